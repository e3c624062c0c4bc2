/*
 * Builds, on demand, an automaton whose states are sets of a program's test instructions. A test
 * belongs to a state when it can consume the character at a position and still reach a match over
 * the text after it. The constructor precomputes, for every instruction, the tests and match
 * reachable over input-free split and save edges. It also splits the UTF-16 code units into
 * classes that no character set distinguishes, and sizes a state budget from a byte budget. intern
 * numbers states densely, computeStep fills one transition and buildSuccess fills one state's
 * success bits lazily; reset forgets all states.
 */
#include "conversion/MatcherDfa.h"

#include <algorithm>

namespace tarvelin::pattern {

namespace {

using Op = Instruction::Op;

constexpr std::size_t kMinCapacity = 130;
// State numbers must fit into the two bytes MatcherEngine keeps per position.
constexpr std::size_t kMaxCapacity = 1u << 16;

// Rounds up to whole 64-bit words: 64 bits need 1 word, 65 need 2 and 0 need 0.
std::size_t words(std::size_t bits)
{
    return (bits + 63) / 64;
}

void setBit(std::uint64_t* bits, std::size_t index)
{
    bits[index >> 6] |= std::uint64_t{1} << (index & 63);
}

}  // namespace

ReverseDfa::ReverseDfa(const Program& program, std::size_t cacheBytes) : m_program(program)
{
    const auto& code = program.instructions;
    // m_testOf maps an instruction index to its test number, or -1 for a non-test; m_testPc is the
    // inverse, so state bit t stands for instruction m_testPc[t].
    m_testOf.assign(code.size(), -1);
    for (std::size_t pc = 0; pc < code.size(); ++pc) {
        if (code[pc].op != Op::kTest) continue;
        m_testOf[pc] = static_cast<int>(m_testPc.size());
        m_testPc.push_back(static_cast<int>(pc));
    }
    // At least one word, so every state occupies a non-empty slice of m_states and of the hashed
    // vectors.
    m_testWords = std::max<std::size_t>(1, words(m_testPc.size()));
    m_pcWords = words(code.size());

    // Closures over the input-free edges. A split or save only ever leads to an instruction
    // emitted before it or to a test, so one pass in emission order sees every target done.
    m_closure.assign(code.size() * m_testWords, 0);
    // A test's closure is its own bit and a match's closure is its match flag; every other
    // instruction starts empty.
    m_closureMatches.assign(code.size(), 0);
    for (std::size_t pc = 0; pc < code.size(); ++pc) {
        if (code[pc].op == Op::kTest) setBit(&m_closure[pc * m_testWords], m_testOf[pc]);
        if (code[pc].op == Op::kMatch) m_closureMatches[pc] = 1;
    }
    for (std::size_t pc = 0; pc < code.size(); ++pc) {
        const Instruction& in = code[pc];
        if (in.op != Op::kSplit && in.op != Op::kSave) continue;
        for (const int target : {in.next, in.op == Op::kSplit ? in.alt : -1}) {
            if (target < 0) continue;
            const auto t = static_cast<std::size_t>(target);
            // Example: a split whose next is 3 and whose alt is test 4 gets 3's finished closure
            // ORed with test 4's bit.
            for (std::size_t w = 0; w < m_testWords; ++w)
                m_closure[pc * m_testWords + w] |= m_closure[t * m_testWords + w];
            if (m_closureMatches[t]) m_closureMatches[pc] = 1;
        }
    }

    // Character classes: a new class starts wherever some test's range starts or ends.
    std::vector<std::size_t> starts = {0};
    for (const CharSet& set : program.sets) {
        for (const auto& [low, high] : set.ranges()) {
            // Each range adds its first code unit and the one after its last as class boundaries.
            // Example: a single set a-z gives boundaries 0, 0x61 and 0x7B, so there are three
            // classes.
            starts.push_back(low);
            starts.push_back(static_cast<std::size_t>(high) + 1);
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // A range ending at 0xFFFF puts 0x10000 into the list, which is not a code unit and so starts
    // no class.
    if (starts.back() == 0x10000) starts.pop_back();
    m_classOf.resize(0x10000);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : 0x10000;
        std::fill(m_classOf.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                  m_classOf.begin() + static_cast<std::ptrdiff_t>(end),
                  static_cast<std::uint16_t>(k));
        // The first code unit of a class stands for the whole class, because every set holds
        // either all of a class or none of it.
        m_classSample.push_back(static_cast<char16_t>(starts[k]));
    }
    m_classCount = starts.size();

    // Estimated bytes per state: the test and success words at 8 bytes each, 4 bytes per class for
    // the transition row, and a fixed 64. Example: 100 tests, 300 instructions and 20 classes give
    // 8*(2+5)+80+64 = 200 bytes, so a 1048576-byte budget allows 5242 states, which lies within
    // the clamp's range.
    const std::size_t stateBytes = 8 * (m_testWords + m_pcWords) + 4 * m_classCount + 64;
    m_capacity = std::clamp(cacheBytes / stateBytes, kMinCapacity, kMaxCapacity);
}

std::size_t ReverseDfa::BitsHash::operator()(const std::vector<std::uint64_t>& bits) const noexcept
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    // Mixes each word into the running hash in order, so equal bit vectors always land on the same
    // index entry.
    for (const std::uint64_t word : bits) {
        hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    }
    return static_cast<std::size_t>(hash);
}

// With no test bits set, only instructions that reach a match without input succeed, which is the
// situation at the subject's end.
int ReverseDfa::endState()
{
    return intern(std::vector<std::uint64_t>(m_testWords, 0));
}

std::vector<std::uint64_t> ReverseDfa::stateBits(int state) const
{
    const auto begin = m_states.begin() + static_cast<std::ptrdiff_t>(state * m_testWords);
    return {begin, begin + static_cast<std::ptrdiff_t>(m_testWords)};
}

// Returns the existing number for known bits. A new state appends its bits, a row of unknown (-1)
// transitions, whether the program's start can reach a match from it, and an unbuilt success row.
// Its number equals m_canStart's size before the push.
int ReverseDfa::intern(const std::vector<std::uint64_t>& bits)
{
    const auto found = m_index.find(bits);
    if (found != m_index.end()) return found->second;
    const int state = static_cast<int>(m_canStart.size());
    m_states.insert(m_states.end(), bits.begin(), bits.end());
    m_transitions.resize(m_transitions.size() + m_classCount, -1);
    m_canStart.push_back(reachesMatch(bits.data(), m_program.start) ? 1 : 0);
    m_success.resize(m_success.size() + m_pcWords, 0);
    m_successReady.push_back(0);
    m_index.emplace(bits, state);
    return state;
}

void ReverseDfa::reset()
{
    // Numbers restart at 0. The constructor's tables, classes and capacity stay as they are.
    m_states.clear();
    m_transitions.clear();
    m_canStart.clear();
    m_success.clear();
    m_successReady.clear();
    m_index.clear();
}

bool ReverseDfa::reachesMatch(const std::uint64_t* stateBits, int pc) const
{
    const auto p = static_cast<std::size_t>(pc);
    // Reaches a match either directly over input-free edges or through a test in its closure that
    // is set in the given state.
    if (m_closureMatches[p]) return true;
    const std::uint64_t* closure = &m_closure[p * m_testWords];
    for (std::size_t w = 0; w < m_testWords; ++w) {
        if (closure[w] & stateBits[w]) return true;
    }
    return false;
}

int ReverseDfa::computeStep(int state, char16_t c)
{
    // Because no set splits a class, the sample decides membership for every code unit of the
    // class. A test joins the new state when its set holds the sample and its successor reaches a
    // match given the state after this position. The result is stored in the state's transition
    // row.
    const std::uint16_t characterClass = m_classOf[c];
    const char16_t sample = m_classSample[characterClass];
    std::vector<std::uint64_t> bits(m_testWords, 0);
    const std::uint64_t* after = &m_states[static_cast<std::size_t>(state) * m_testWords];
    for (std::size_t t = 0; t < m_testPc.size(); ++t) {
        const Instruction& in = m_program.instructions[static_cast<std::size_t>(m_testPc[t])];
        if (m_program.sets[static_cast<std::size_t>(in.arg)].contains(sample) &&
            reachesMatch(after, in.next)) {
            setBit(bits.data(), t);
        }
    }
    const int next = intern(bits);
    m_transitions[static_cast<std::size_t>(state) * m_classCount + characterClass] = next;
    return next;
}

void ReverseDfa::buildSuccess(std::size_t state)
{
    // Marks every instruction that reaches a match given this state's tests. It is computed once
    // per state, and m_successReady records that.
    std::uint64_t* success = &m_success[state * m_pcWords];
    const std::uint64_t* bits = &m_states[state * m_testWords];
    for (std::size_t pc = 0; pc < m_program.instructions.size(); ++pc) {
        if (reachesMatch(bits, static_cast<int>(pc))) setBit(success, pc);
    }
    m_successReady[state] = 1;
}

}  // namespace tarvelin::pattern
