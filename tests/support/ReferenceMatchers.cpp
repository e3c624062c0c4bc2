/*
 * Runs PCRE2 on the 16-bit text and RE2 on its Latin-1 form through one loop shape that hands
 * every match's group spans to a callback. Each searcher compiles its pattern once in the
 * constructor and keeps the engine objects in its Impl. forEachMatch cuts the subject at its first
 * U+0000 and searches from an advancing start. It turns engine positions into GroupSpans with
 * unset groups as {-1, -1}, may drop a match through lentTimecodesAt, then moves past the match.
 * latin1Pattern and toLatin1 produce RE2's 8-bit pattern and subject.
 */
#include "tests/support/ReferenceMatchers.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <re2/re2.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tarvelin::testsupport {
namespace {

std::u16string_view untilNul(std::u16string_view text)
{
    return text.substr(0, std::min(text.find(u'\0'), text.size()));
}

std::string_view untilNul(std::string_view text)
{
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

GroupSpans unsetSpans()
{
    GroupSpans spans;
    // Every slot starts unset, so groups the engine leaves out and slots past the pattern's group
    // count read {-1, -1}.
    spans.spans.fill({-1, -1});
    return spans;
}

}  // namespace

std::string toLatin1(std::u16string_view text)
{
    std::string result(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "café" becomes four bytes, the last 0xE9; any code unit above 0xFF, each half
        // of a surrogate pair included, throws.
        if (text[i] > 0xFF) throw std::invalid_argument("character above U+00FF");
        result[i] = static_cast<char>(static_cast<unsigned char>(text[i]));
    }
    return result;
}

// RE2 searches Latin-1 text, in which no character lies above U+00FF: class members above it can
// never match there and are left out (a range reaching past U+00FF ends at U+00FF). Anything
// else above U+00FF cannot be written in Latin-1 and is refused.
std::string latin1Pattern(std::u16string_view pattern)
{
    std::u16string kept;
    bool inClass = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (!inClass) {
            kept += c;
            if (c == u'[') {
                inClass = true;
                // A leading ^ is copied at once so it is not taken as a class member.
                if (i + 1 < pattern.size() && pattern[i + 1] == u'^') kept += pattern[++i];
            }
            continue;
        }
        if (c == u']') {
            inClass = false;
            kept += c;
            continue;
        }
        // A range is a member, '-', and a character other than ']'; a '-' just before ']' is kept
        // as a literal on the next step.
        const bool range =
            i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']';
        const char16_t high = range ? pattern[i + 2] : c;
        // Example: a class from a to U+0130 keeps the range a to U+00FF, while a member or range
        // starting above U+00FF is dropped whole, so a class of U+0130 and x keeps only x.
        if (c <= 0xFF) {
            kept += c;
            if (range) {
                kept += u'-';
                kept += std::min<char16_t>(high, 0xFF);
            }
        }
        if (range) i += 2;
    }
    // Characters above U+00FF outside a class are still in kept, so toLatin1 throws
    // invalid_argument for them.
    return toLatin1(kept);
}

// ---- PCRE2 ----------------------------------------------------------------------------------

struct Pcre2Searcher::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* matchData = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    int groups = 0;

    ~Impl()
    {
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(matchData);
        pcre2_code_free(code);
    }
};

Pcre2Searcher::Pcre2Searcher(std::u16string_view pattern, bool jit, Pcre2Limits limits)
    : m_impl(std::make_unique<Impl>())
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // PCRE2_DOTALL gives the '.' that accepts line breaks; with no other option the match stays
    // case-sensitive.
    m_impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                 PCRE2_DOTALL, &error, &offset, nullptr);
    // m_impl is fully built before this body runs, so a throw here destroys Impl and releases what
    // was already created.
    if (m_impl->code == nullptr) throw std::invalid_argument("PCRE2 rejects the pattern");
    pcre2_pattern_info(m_impl->code, PCRE2_INFO_CAPTURECOUNT, &m_impl->groups);
    // GroupSpans has 15 slots, group 0 plus 14, so a pattern with 15 or more groups is refused.
    if (m_impl->groups >= kMaxGroupSpans) throw std::invalid_argument("too many groups");
    if (jit && pcre2_jit_compile(m_impl->code, PCRE2_JIT_COMPLETE) != 0)
        throw std::runtime_error("PCRE2 JIT is not available");
    m_impl->matchData = pcre2_match_data_create_from_pattern(m_impl->code, nullptr);
    m_impl->context = pcre2_match_context_create(nullptr);
    if (limits == Pcre2Limits::Raised) {
        // A backtracking search of a long list needs far more steps than the defaults allow.
        const auto unlimited = std::numeric_limits<std::uint32_t>::max();
        pcre2_set_match_limit(m_impl->context, unlimited);
        pcre2_set_depth_limit(m_impl->context, unlimited);
        pcre2_set_heap_limit(m_impl->context, unlimited);
    }
    if (jit) {
        // The JIT stack starts at 64 KiB and may grow to 256 MiB; assigning it to the match
        // context makes each pcre2_match use it.
        m_impl->jitStack = pcre2_jit_stack_create(64 * 1024, 256 * 1024 * 1024, nullptr);
        pcre2_jit_stack_assign(m_impl->context, nullptr, m_impl->jitStack);
    }
}

Pcre2Searcher::~Pcre2Searcher() = default;

int Pcre2Searcher::groupCount() const
{
    return m_impl->groups;
}

std::size_t Pcre2Searcher::forEachMatch(std::u16string_view subject, const MatchCallback& onMatch,
                                        MatchRule rule)
{
    subject = untilNul(subject);
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    std::size_t matches = 0;
    std::size_t start = 0;
    while (start <= subject.size()) {
        const int rc = pcre2_match(m_impl->code, text, subject.size(), start, 0, m_impl->matchData,
                                   m_impl->context);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        // Limit errors are told apart from other negative codes so that callers can treat a search
        // that gave up differently from one that failed.
        if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
            rc == PCRE2_ERROR_HEAPLIMIT)
            throw Pcre2GaveUp("PCRE2 gave up at its limit");
        if (rc < 0) throw std::runtime_error("PCRE2 search failed");
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(m_impl->matchData);
        GroupSpans spans = unsetSpans();
        for (int g = 0; g <= m_impl->groups && g < kMaxGroupSpans; ++g) {
            if (ovector[2 * g] == PCRE2_UNSET) continue;
            spans.spans[static_cast<std::size_t>(g)] = {
                static_cast<std::ptrdiff_t>(ovector[2 * g]),
                static_cast<std::ptrdiff_t>(ovector[2 * g + 1])};
        }
        // A dropped match is neither counted nor reported, and the next search starts at the
        // timecodes found in its gap.
        if (rule == MatchRule::OwnTimecodes) {
            const std::size_t later = lentTimecodesAt(subject, spans);
            if (later != std::u16string_view::npos) {
                start = later;
                continue;
            }
        }
        ++matches;
        onMatch(spans);
        // ovector[0] and ovector[1] are group 0's bounds: [4,9) resumes at 9, [4,4) at 5.
        start = ovector[1] == ovector[0] ? ovector[1] + 1 : ovector[1];
    }
    return matches;
}

// ---- RE2 ------------------------------------------------------------------------------------

struct Re2Searcher::Impl {
    std::unique_ptr<re2::RE2> re;
    std::vector<re2::StringPiece> groups;
};

Re2Searcher::Re2Searcher(std::u16string_view pattern) : m_impl(std::make_unique<Impl>())
{
    re2::RE2::Options options;
    // Latin-1 makes each subject byte one character, so offsets match the UTF-16 positions one to
    // one.
    options.set_encoding(re2::RE2::Options::EncodingLatin1);
    options.set_dot_nl(true);
    options.set_case_sensitive(true);
    options.set_log_errors(false);
    // Room for the lazy DFA on long subjects, so it does not fall back to the slower NFA.
    options.set_max_mem(int64_t{256} << 20);
    m_impl->re = std::make_unique<re2::RE2>(latin1Pattern(pattern), options);
    if (!m_impl->re->ok()) throw std::invalid_argument("RE2 rejects the pattern");
    m_impl->groups.resize(static_cast<std::size_t>(m_impl->re->NumberOfCapturingGroups()) + 1);
}

Re2Searcher::~Re2Searcher() = default;

std::size_t Re2Searcher::forEachMatch(std::string_view latin1Subject, const MatchCallback& onMatch,
                                      MatchRule rule)
{
    const std::string_view subject = untilNul(latin1Subject);
    const re2::StringPiece text(subject.data(), subject.size());
    auto& groups = m_impl->groups;
    const int groupCount = static_cast<int>(groups.size());
    std::size_t matches = 0;
    std::size_t start = 0;
    // Match searches unanchored from start to the end while still seeing the whole text as
    // context.
    while (start <= subject.size() &&
           m_impl->re->Match(text, start, subject.size(), re2::RE2::UNANCHORED, groups.data(),
                             groupCount)) {
        GroupSpans spans = unsetSpans();
        for (int g = 0; g < groupCount && g < kMaxGroupSpans; ++g) {
            const re2::StringPiece& group = groups[static_cast<std::size_t>(g)];
            // An unset group comes back with a null data pointer.
            if (group.data() == nullptr) continue;
            // Offsets are pointer differences from the cut subject's start, which is also where
            // the searched text begins.
            const std::ptrdiff_t from = group.data() - subject.data();
            spans.spans[static_cast<std::size_t>(g)] = {
                from, from + static_cast<std::ptrdiff_t>(group.size())};
        }
        if (rule == MatchRule::OwnTimecodes) {
            const std::size_t later = lentTimecodesAt(subject, spans);
            if (later != std::string_view::npos) {
                start = later;
                continue;
            }
        }
        ++matches;
        onMatch(spans);
        const auto [matchStart, matchEnd] = spans.spans[0];
        start = static_cast<std::size_t>(matchEnd == matchStart ? matchEnd + 1 : matchEnd);
    }
    return matches;
}

}  // namespace tarvelin::testsupport
