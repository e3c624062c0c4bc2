/*
 * Builds a Program from a parsed Syntax by emitting instructions backwards, starting from the
 * final match. Each fragment is emitted after the code that follows it and takes that code's index
 * as its continuation. compile emits the match, then the save that closes group 0, then the whole
 * pattern, and last the save that opens group 0, which becomes the entry point. Each character
 * test appends its set to Program::sets. Every instruction goes through emit, which enforces
 * kMaxInstructions.
 */
#include "conversion/PatternProgram.h"

#include "conversion/PatternError.h"

namespace tarvelin::pattern {

namespace {

using Op = Instruction::Op;

// Compiles each fragment in front of its known continuation, so no jump needs patching except
// the back edge of a loop.
class Compiler {
public:
    Program compile(const Syntax& syntax)
    {
        m_program.groupCount = syntax.groupCount;
        // Emitted first so that everything else can continue into it; slot 1 is the end of group 0
        // and slot 0 its start.
        const int match = emit(Op::kMatch, -1);
        const int end = emit(Op::kSave, match, 1);
        m_program.start = emit(Op::kSave, alternatives(syntax.alternatives, end), 0);
        return std::move(m_program);
    }

private:
    int emit(Op op, int next, int arg = -1, int alt = -1)
    {
        // The check runs before the push, so a program holds at most kMaxInstructions entries. The
        // error always reports position 0.
        if (m_program.instructions.size() >= kMaxInstructions)
            throw PatternError(u"Pattern error at position 0: pattern too large", 0);
        m_program.instructions.push_back(Instruction{op, next, alt, arg});
        return static_cast<int>(m_program.instructions.size()) - 1;
    }

    int test(const CharSet& set, int next)
    {
        // Every test appends its own copy of the set, even a repeated one: "\d{4}" adds four
        // identical sets.
        m_program.sets.push_back(set);
        return emit(Op::kTest, next, static_cast<int>(m_program.sets.size()) - 1);
    }

    int alternatives(const std::vector<Sequence>& alternatives, int next)
    {
        // Alternatives are built from the last one back. For A|B|C the result is Split(A, Split(B,
        // C)), so A is preferred and C is tried last. The vector must not be empty;
        // parseAlternatives always yields at least one sequence.
        int entry = sequence(alternatives.back(), next);
        for (std::size_t i = alternatives.size() - 1; i-- > 0;) {
            const int preferred = sequence(alternatives[i], next);
            entry = emit(Op::kSplit, preferred, -1, entry);
        }
        return entry;
    }

    int sequence(const Sequence& nodes, int next)
    {
        // Nodes are compiled last to first, so each node's continuation is the already compiled
        // rest of the sequence.
        for (std::size_t i = nodes.size(); i > 0; --i) next = node(nodes[i - 1], next);
        return next;
    }

    int node(const Node& node, int next)
    {
        if (node.kind == Node::Kind::kGroup) {
            // Group n saves into slots 2n and 2n+1; group 3 uses slots 6 and 7.
            const int close = emit(Op::kSave, next, 2 * node.group + 1);
            return emit(Op::kSave, alternatives(node.alternatives, close), 2 * node.group);
        }
        switch (node.quantifier) {
            case Quantifier::kOnce:
                return test(node.set, next);
            case Quantifier::kExactly:
                // "{3}" chains three tests. "{0}" returns next unchanged, so the item matches
                // nothing and consumes nothing.
                for (int i = 0; i < node.count; ++i) next = test(node.set, next);
                return next;
            case Quantifier::kGreedyPlus: {
                // The test is emitted with no continuation and then patched to a split that
                // prefers looping back into the test over leaving to next.
                const int loop = test(node.set, -1);
                m_program.instructions[loop].next = emit(Op::kSplit, loop, -1, next);
                return loop;
            }
            case Quantifier::kLazyStar: {
                // The split prefers next (stop early); its other branch is a test that loops back
                // to the split.
                const int split = emit(Op::kSplit, next);
                m_program.instructions[split].alt = test(node.set, split);
                return split;
            }
        }
        return next;
    }

    Program m_program;
};

}  // namespace

Program compilePattern(const Syntax& syntax)
{
    return Compiler().compile(syntax);
}

Program compilePattern(std::u16string_view pattern)
{
    return compilePattern(parsePattern(pattern));
}

}  // namespace tarvelin::pattern
