/*
 * Turns cue rows into a music report: each row's In and Out are read at an exact form of the rate,
 * rows are grouped by their cleaned file name, and sorted rows of one name merge into a use while
 * each starts within the gap after the largest Out so far. The uses are then ordered by In and
 * numbered; with a catalogue each takes its work's details or is tallied under non-music instead.
 * Totals per file and overall add the rounded seconds of the uses with an overflow check.
 * TryBuildMusicReport turns a ConversionError from the build into a reason.
 */
#include "conversion/MusicReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "conversion/AudioExtensions.h"
#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "conversion/ReportTime.h"
#include "conversion/Text.h"
#include "conversion/Timecode.h"
#include "conversion/WorkCatalogue.h"

namespace tarvelin {

namespace {

// Everything from this text on is cut from a title; findIgnoringCase matches it regardless of
// ASCII letter case.
constexpr std::u16string_view kDissolveDebris = u" TO CLIP NAME:";
// Kept in upper case because equalIgnoringCase converts only its first argument.
constexpr std::array<std::u16string_view, 3> kCopySuffixWords = {u"SUB", u"COPY", u"NEW"};

// Only ASCII a to z change; umlauts and all other code units pass unchanged.
char16_t upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// upperCaseWord must already be upper case, since only text is converted before comparing.
bool equalIgnoringCase(std::u16string_view text, std::u16string_view upperCaseWord)
{
    return text.size() == upperCaseWord.size() &&
           std::equal(text.begin(), text.end(), upperCaseWord.begin(),
                      [](char16_t a, char16_t b) { return upper(a) == b; });
}

// A linear scan that returns the first match or npos; an empty word matches at 0.
std::size_t findIgnoringCase(std::u16string_view text, std::u16string_view upperCaseWord)
{
    for (std::size_t at = 0; at + upperCaseWord.size() <= text.size(); ++at) {
        if (equalIgnoringCase(text.substr(at, upperCaseWord.size()), upperCaseWord)) {
            return at;
        }
    }
    return std::u16string_view::npos;
}

// Only spaces count as blanks, so tabs stay; an empty or all-space text gives an empty view.
std::u16string_view trimBlanks(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// The length of the text before a copy suffix ".SUB.01" that ends it, if one does.
std::optional<std::size_t> copySuffixStart(std::u16string_view name)
{
    // Counts the trailing digits. For "X.SUB.01" that is 2, the dot before them passes, front is
    // "X.SUB" and the result is 1, the length of "X".
    std::size_t digits = 0;
    while (digits < name.size() && name[name.size() - 1 - digits] >= u'0' &&
           name[name.size() - 1 - digits] <= u'9') {
        ++digits;
    }
    // The digits need a dot before them, so at least one more character must exist.
    if (digits == 0 || digits + 1 > name.size() || name[name.size() - 1 - digits] != u'.') {
        return std::nullopt;
    }
    const std::u16string_view front = name.substr(0, name.size() - 1 - digits);
    for (const std::u16string_view word : kCopySuffixWords) {
        // The word must follow a dot inside front, which requires front to be longer than the
        // word.
        if (front.size() > word.size() && front[front.size() - word.size() - 1] == u'.' &&
            equalIgnoringCase(front.substr(front.size() - word.size()), word)) {
            return front.size() - word.size() - 1;
        }
    }
    return std::nullopt;
}

// index keeps the list order for the final tie break; row points into the caller's span, which
// must stay alive during the build.
struct TimedRow {
    std::size_t index;
    std::u16string fileName;
    TimecodeValue in;
    TimecodeValue out;
    const CueRow* row;
};

// Both pointers point into the vector timed, which is not resized once the merge starts, so they
// stay valid.
struct OpenUse {
    const TimedRow* first;
    const TimedRow* latest;  // the row with the largest Out so far
};

std::int64_t checkedSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // Sums of rounded seconds that pass the 64-bit range fail the whole report instead of
    // wrapping.
    if (__builtin_add_overflow(a, b, &sum)) {
        throw ConversionError(std::u16string(kReportTooLongMessage));
    }
    return sum;
}

}  // namespace

std::u16string ReportFileName(std::u16string_view title)
{
    std::u16string_view name = trimBlanks(title);
    const std::size_t debris = findIgnoringCase(name, kDissolveDebris);
    if (debris != std::u16string_view::npos) {
        name = trimBlanks(name.substr(0, debris));
    }
    // Suffixes are removed as often as they end the name: "A.COPY.02.SUB.01" becomes "A.COPY.02",
    // then "A". ".SUB.01" stays whole because nothing would be left.
    while (const auto start = copySuffixStart(name)) {
        const std::u16string_view rest = trimBlanks(name.substr(0, *start));
        if (rest.empty()) {
            break;
        }
        name = rest;
    }
    return std::u16string(name);
}

std::u16string ReportWorkTitle(std::u16string_view fileName)
{
    // Only the last dot counts; a name without one is returned untrimmed.
    const std::size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string_view::npos) {
        return std::u16string(fileName);
    }
    const std::u16string_view rest = trimBlanks(fileName.substr(0, dot));
    // A work title drops the extension of an audio clip, in any letter case.
    const std::u16string_view extension = fileName.substr(dot + 1);
    const bool audio = std::any_of(
        kAudioExtensions.begin(), kAudioExtensions.end(),
        [extension](std::u16string_view known) { return equalIgnoringCase(extension, known); });
    // "Theme.wav" gives "Theme" when wav is listed; ".wav" stays whole because nothing is left
    // before the dot.
    return std::u16string(audio && !rest.empty() ? rest : fileName);
}

MusicReportOutcome TryBuildMusicReport(std::span<const CueRow> rows, std::u16string_view rateText,
                                       char16_t decimalSeparator, double gapSeconds,
                                       const WorkCatalogue* catalogue)
{
    MusicReportOutcome outcome;
    // Set before the build, so the head carries the rate even when the build fails.
    outcome.head.rateText = rateText;
    try {
        outcome.report = BuildMusicReport(rows, rateText, decimalSeparator, gapSeconds, catalogue);
    } catch (const ConversionError& error) {
        outcome.reason = error.message();
    }
    return outcome;
}

std::u16string SkippedRowsNote(std::size_t count)
{
    const std::string number = std::to_string(count);
    // A count of exactly 1 takes the singular.
    return std::u16string(number.begin(), number.end()) +
           (count == 1 ? u" Zeile übersprungen" : u" Zeilen übersprungen") +
           u": Out liegt nicht nach In.";
}

std::u16string FormatReportDuration(std::int64_t seconds)
{
    const bool negative = seconds < 0;
    // Negating in unsigned arithmetic keeps the smallest int64 value from overflowing.
    const std::uint64_t whole =
        negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const auto twoDigits = [](std::uint64_t value) {
        const std::string text = std::to_string(value);
        return std::u16string(text.size() < 2 ? 1 : 0, u'0') +
               std::u16string(text.begin(), text.end());
    };
    // Minutes are not wrapped into hours: 3724 seconds gives "62:04".
    return (negative ? u"-" : u"") + twoDigits(whole / 60) + u':' + twoDigits(whole % 60);
}

std::optional<std::int64_t> SpanSeconds(std::u16string_view from, std::u16string_view to,
                                        std::u16string_view rateText, char16_t decimalSeparator)
{
    const auto in = ReadTimecodeValue(from);
    const auto out = ReadTimecodeValue(to);
    double rateValue = 0;
    // Every failure here gives none rather than an exception, so a caller can show a blank span.
    try {
        rateValue = ReadRate(rateText, decimalSeparator);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    // !(rateValue > 0) also rejects NaN.
    if (!in || !out || !(rateValue > 0) || !std::isfinite(rateValue)) return std::nullopt;
    const ExactRate rate = ExactRateOf(rateValue);
    if (CompareTimes(*out, *in, rate) <= 0) return std::nullopt;
    try {
        return SecondsRoundedUp(*in, *out, rate);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

MusicReport BuildMusicReport(std::span<const CueRow> rows, std::u16string_view rateText,
                             char16_t decimalSeparator, double gapSeconds,
                             const WorkCatalogue* catalogue)
{
    const double rateValue = ReadRate(rateText, decimalSeparator);
    // NaN fails this test as well and is reported with the rate text.
    if (!(rateValue > 0)) {
        throw ConversionError(formatMessage(kReportRateNotAboveZeroMessage, rateText));
    }
    const ExactRate rate = ExactRateOf(rateValue);
    const ExactGap gap = ExactGapOf(gapSeconds);
    MusicReport report;

    std::vector<TimedRow> timed;
    timed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto in = ReadTimecodeValue(rows[i].in);
        const auto out = ReadTimecodeValue(rows[i].out);
        // Unreadable or non-increasing rows are counted for SkippedRowsNote, not thrown.
        if (!in || !out || CompareTimes(*out, *in, rate) <= 0) {
            ++report.skippedRows;
            continue;
        }
        timed.push_back({i, ReportFileName(rows[i].title), *in, *out, &rows[i]});
    }

    // Rows of one file name in order of In, then Out; the list order breaks remaining ties.
    std::sort(timed.begin(), timed.end(), [&rate](const TimedRow& a, const TimedRow& b) {
        // Sorting by file name first makes the rows of one file adjacent, so the merge below only
        // compares with the last use.
        if (a.fileName != b.fileName) {
            return a.fileName < b.fileName;
        }
        if (const int byIn = CompareTimes(a.in, b.in, rate); byIn != 0) {
            return byIn < 0;
        }
        if (const int byOut = CompareTimes(a.out, b.out, rate); byOut != 0) {
            return byOut < 0;
        }
        return a.index < b.index;
    });

    // A row joins the open use of its file name while it starts at most the gap after the
    // largest Out so far; otherwise it opens the next use.
    std::vector<OpenUse> uses;
    // With a gap of 1 s, rows 10 to 20 s and 20.5 to 30 s of one file join into a single use from
    // 10 to 30 s.
    for (const TimedRow& row : timed) {
        OpenUse* current = uses.empty() ? nullptr : &uses.back();
        if (current != nullptr && current->first->fileName == row.fileName &&
            AtMostGapAfter(row.in, current->latest->out, gap, rate)) {
            // latest only moves forward, so a row lying inside an earlier one cannot shorten the
            // use.
            if (CompareTimes(row.out, current->latest->out, rate) > 0) {
                current->latest = &row;
            }
        } else {
            uses.push_back({&row, &row});
        }
    }

    // Uses of different files interleave again by the In of their first row; the file name breaks
    // ties.
    std::sort(uses.begin(), uses.end(), [&rate](const OpenUse& a, const OpenUse& b) {
        if (const int byIn = CompareTimes(a.first->in, b.first->in, rate); byIn != 0) {
            return byIn < 0;
        }
        return a.first->fileName < b.first->fileName;
    });

    report.withCatalogue = catalogue != nullptr;
    std::map<std::u16string, std::size_t> totalOf;
    std::map<std::u16string, std::size_t> nonMusicOf;
    for (const OpenUse& use : uses) {
        ReportUse entry;
        entry.fileName = use.first->fileName;
        entry.in = use.first->row->in;
        entry.out = use.latest->row->out;
        entry.inSeconds = ApproximateSeconds(use.first->in, rate);
        entry.outSeconds = ApproximateSeconds(use.latest->out, rate);
        // Each use is rounded up on its own; totals add these rounded values, not raw spans.
        entry.seconds = SecondsRoundedUp(use.first->in, use.latest->out, rate);

        const CatalogueEntry* work =
            catalogue != nullptr ? catalogue->Find(entry.fileName) : nullptr;
        // Non-music files get no number and no total; the index map keeps their entries in order
        // of first use.
        if (work != nullptr && !work->music) {
            const auto [slot, added] =
                nonMusicOf.try_emplace(entry.fileName, report.nonMusic.size());
            if (added) report.nonMusic.push_back({entry.fileName, 0, 0});
            ReportNonMusic& other = report.nonMusic[slot->second];
            ++other.uses;
            other.seconds = checkedSum(other.seconds, entry.seconds);
            continue;
        }
        // Numbers count music uses only, so they stay gapless when non-music uses are skipped.
        entry.number = static_cast<int>(report.uses.size()) + 1;
        entry.title =
            work != nullptr && !work->title.empty() ? work->title : ReportWorkTitle(entry.fileName);
        if (work != nullptr) {
            // Copies just the WorkDetails part of the catalogue entry.
            entry.work = static_cast<const WorkDetails&>(*work);
        } else if (catalogue != nullptr) {
            entry.note = kNotInCatalogueNote;
        }

        const auto [slot, added] = totalOf.try_emplace(entry.fileName, report.totals.size());
        if (added) {
            // A total takes the title and work details of the first use of its file.
            report.totals.push_back({entry.title, entry.fileName, 0, 0, entry.work});
        }
        ReportTotal& total = report.totals[slot->second];
        ++total.uses;
        total.seconds = checkedSum(total.seconds, entry.seconds);
        report.totalSeconds = checkedSum(report.totalSeconds, entry.seconds);
        report.uses.push_back(std::move(entry));
    }
    report.totalUses = static_cast<int>(report.uses.size());
    return report;
}

}  // namespace tarvelin
