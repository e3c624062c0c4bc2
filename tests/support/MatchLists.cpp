/*
 * Collects every match of a pattern in a subject as lists of group spans from the program's
 * PatternMatcher, the reference backtracker and PCRE2, so tests can compare them with ==. Each
 * walk records groups 0 to the group count for each match and picks its next start from that
 * match: its end for the plain walks, its start plus one for the restart walks. The matcher's
 * plain walk runs twice, copying the subject and in place, and the two must agree.
 */
#include "tests/support/MatchLists.h"

#include <memory>
#include <stdexcept>

#include "conversion/PatternMatcher.h"
#include "conversion/PatternProgram.h"
#include "tests/support/ReferenceBacktracker.h"
#include "tests/support/ReferenceMatchers.h"

namespace tarvelin::testsupport {

MatchList patternMatcherMatches(std::u16string_view pattern, std::u16string_view subject)
{
    PatternMatcher matcher(pattern);
    return patternMatcherMatches(matcher, subject);
}

namespace {

std::vector<Span> groupsOf(const PatternMatcher& matcher)
{
    std::vector<Span> groups;
    // Group 0 through GroupCount inclusive, so a pattern with 3 groups yields 4 spans per match.
    for (int n = 0; n <= matcher.GroupCount(); ++n) groups.push_back(matcher.GroupSpan(n));
    return groups;
}

MatchList walk(PatternMatcher& matcher, std::u16string_view subject, bool inPlace)
{
    MatchList matches;
    for (bool found = inPlace ? matcher.ExecInPlace(subject) : matcher.Exec(subject); found;
         found = matcher.ExecNext())
        matches.push_back(groupsOf(matcher));
    return matches;
}

std::vector<Span> referenceGroups(const pattern::Program& program,
                                  const std::vector<std::ptrdiff_t>& slots)
{
    std::vector<Span> groups;
    for (int n = 0; n <= program.groupCount; ++n) {
        // Slots hold two entries per group, the start at 2n and the end at 2n+1; a negative value
        // on either side turns the whole group into the unset {-1, -1}.
        const std::ptrdiff_t start = slots[static_cast<std::size_t>(2 * n)];
        const std::ptrdiff_t end = slots[static_cast<std::size_t>(2 * n + 1)];
        groups.emplace_back(start < 0 || end < 0 ? Span{-1, -1} : Span{start, end});
    }
    return groups;
}

}  // namespace

MatchList patternMatcherMatches(PatternMatcher& matcher, std::u16string_view subject)
{
    MatchList copied = walk(matcher, subject, false);
    const MatchList inPlace = walk(matcher, subject, true);
    if (inPlace != copied) {
        throw std::logic_error("Exec and ExecInPlace disagree: " + describe(copied) + " vs " +
                               describe(inPlace));
    }
    return copied;
}

MatchList referenceMatches(std::u16string_view pattern, std::u16string_view subject)
{
    return referenceMatches(pattern::compilePattern(pattern), subject);
}

MatchList referenceMatches(const pattern::Program& program, std::u16string_view subject,
                           SearchBudget* budget)
{
    // Text after the first U+0000 is never searched; with none, find gives npos and substr keeps
    // the whole view.
    subject = subject.substr(0, subject.find(u'\0'));
    MatchList matches;
    std::vector<std::ptrdiff_t> slots;
    std::size_t from = 0;
    while (from <= subject.size() && referenceSearch(program, subject, from, slots, budget)) {
        std::vector<Span> groups = referenceGroups(program, slots);
        // The next start is the match end, plus one when the match is empty: [3,7) continues at 7
        // and [3,3) at 4, so an empty match cannot repeat forever.
        from = static_cast<std::size_t>(groups[0].second + (groups[0].first == groups[0].second));
        matches.push_back(std::move(groups));
    }
    return matches;
}

MatchList patternMatcherRestarts(PatternMatcher& matcher, std::u16string_view subject)
{
    MatchList matches;
    // Each restart is one past the previous match start, so a match at [5,9) is followed by a
    // search from 6, inside it.
    for (bool found = matcher.ExecInPlace(subject); found;
         found = matcher.ExecFrom(static_cast<std::size_t>(matcher.GroupSpan(0).first) + 1))
        matches.push_back(groupsOf(matcher));
    return matches;
}

MatchList referenceRestarts(const pattern::Program& program, std::u16string_view subject)
{
    subject = subject.substr(0, subject.find(u'\0'));
    MatchList matches;
    std::vector<std::ptrdiff_t> slots;
    std::size_t from = 0;
    while (from <= subject.size() && referenceSearch(program, subject, from, slots)) {
        matches.push_back(referenceGroups(program, slots));
        from = static_cast<std::size_t>(slots[0]) + 1;
    }
    return matches;
}

bool pcre2Matches(std::u16string_view pattern, std::u16string_view subject, MatchList& matches,
                  bool* gaveUp)
{
    matches.clear();
    if (gaveUp) *gaveUp = false;
    std::unique_ptr<Pcre2Searcher> pcre2;
    try {
        pcre2 = std::make_unique<Pcre2Searcher>(pattern, false, Pcre2Limits::Default);
    } catch (const std::invalid_argument&) {
        return false;
    }
    // The searcher fills all of its fixed spans; only groups 0 to the group count are copied, so
    // each match has the same length as in the other lists.
    const auto spans = static_cast<std::ptrdiff_t>(pcre2->groupCount()) + 1;
    try {
        pcre2->forEachMatch(subject, [&](const GroupSpans& match) {
            matches.emplace_back(match.spans.begin(), match.spans.begin() + spans);
        });
    } catch (const Pcre2GaveUp&) {
        if (gaveUp) *gaveUp = true;
        matches.clear();
        return false;
    } catch (const std::runtime_error&) {
        matches.clear();
        return false;
    }
    return true;
}

std::string describe(const MatchList& matches)
{
    std::string out;
    for (const auto& groups : matches) {
        out += '{';
        for (const Span& span : groups)
            out += '[' + std::to_string(span.first) + ',' + std::to_string(span.second) + ')';
        out += "} ";
    }
    // Each match is shown as braces around its half-open spans, for example {[0,4)[-1,-1)} ; an
    // empty list reads no match.
    return out.empty() ? "no match" : out;
}

}  // namespace tarvelin::testsupport
