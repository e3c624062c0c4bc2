// The music report (Musikfolge) that a producer files with GEMA: one line per use of a work with
// its duration in whole seconds, and the totals per work.
//
// Built from the cue rows of a completed computation and the rate text that computation read, so
// edits of the cue lines count. Rows of the same file name that touch, overlap or lie at most the
// gap tolerance apart become one use (stereo pairs, cuts placed back to back); a started second
// counts. With a work catalogue each file takes the details of the first catalogue row that
// matches it (Titel, Komponist, Verlag, ...); files a row marks as not music leave the Musikfolge
// and the Summen and are listed under "Keine Musik". Pure function of its inputs: no window, no
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/CueRows.h"
#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// Default gap tolerance between two rows of one use, in seconds.
inline constexpr double kDefaultReportGapSeconds = 1.0;

// The note (Hinweis) on a use whose file no catalogue row names, when a catalogue is loaded.
inline constexpr std::u16string_view kNotInCatalogueNote = u"nicht im Katalog";

struct ReportUse {
    int number = 0;           // "Nr", from 1 in order of In, music uses only
    std::u16string title;     // "Titel": the catalogue's, else the file name without its extension
    std::u16string fileName;  // "Datei": the title cell trimmed, Avid debris removed
    std::u16string in;        // In timecode text of the use's first row
    std::u16string out;       // Out timecode text of the row with the largest Out
    double inSeconds = 0;
    double outSeconds = 0;
    std::int64_t seconds = 0;  // Out - In rounded up to whole seconds
    WorkDetails work;          // from the catalogue; empty without a matching row
    std::u16string note;       // "Hinweis"

    friend bool operator==(const ReportUse&, const ReportUse&) = default;
};

struct ReportTotal {
    std::u16string title;
    std::u16string fileName;
    int uses = 0;
    std::int64_t seconds = 0;  // sum of the rounded seconds of its uses
    WorkDetails work;

    friend bool operator==(const ReportTotal&, const ReportTotal&) = default;
};

// A file the catalogue marks as not music, with its uses (joined by the same rule).
struct ReportNonMusic {
    std::u16string fileName;
    int uses = 0;
    std::int64_t seconds = 0;

    friend bool operator==(const ReportNonMusic&, const ReportNonMusic&) = default;
};

struct MusicReport {
    std::vector<ReportUse> uses;      // in order of In, ties by file name (code units)
    std::vector<ReportTotal> totals;  // one per file name, in order of its first use
    int totalUses = 0;
    std::int64_t totalSeconds = 0;
    std::size_t skippedRows = 0;           // rows whose Out is not after their In ("übersprungen")
    std::vector<ReportNonMusic> nonMusic;  // "Keine Musik", in order of first use
    bool withCatalogue = false;            // a catalogue was applied
};

// The head above the Musikfolge: what the report is of.
struct ReportHead {
    std::u16string production;  // the list's TITLE line, else its file name
    std::u16string rateText;    // the rate as the computation read it
    // First record In to last record Out over all events of the list; none for cue-line text.
    std::optional<std::int64_t> programmeSeconds;
    std::u16string date;           // the day the report is written, "TT.MM.JJJJ"
    std::u16string catalogueName;  // the catalogue's file name, empty without one
};

// Builds the report. rateText is read with decimalSeparator as the computation read it; a rate
// not above zero throws ConversionError with a German message. gapSeconds >= 0. Rows whose Out is
// not after their In, or whose timecodes are not HH:MM:SS:FF, are left out and counted.
MusicReport BuildMusicReport(std::span<const CueRow> rows, std::u16string_view rateText,
                             char16_t decimalSeparator,
                             double gapSeconds = kDefaultReportGapSeconds,
                             const WorkCatalogue* catalogue = nullptr);

// A report, or why there is none: the cue list is saved either way, and says why.
struct MusicReportOutcome {
    std::optional<MusicReport> report;
    std::u16string reason;  // why there is no report, when there is none
    ReportHead head;
    // The rows of the catalogue sheet of the exported workbook, to be filled in and loaded again.
    std::vector<CatalogueEntry> catalogueRows;
};

// BuildMusicReport, its failure kept as the reason.
MusicReportOutcome TryBuildMusicReport(std::span<const CueRow> rows, std::u16string_view rateText,
                                       char16_t decimalSeparator,
                                       double gapSeconds = kDefaultReportGapSeconds,
                                       const WorkCatalogue* catalogue = nullptr);

// Seconds from one timecode text to another at the rate text, rounded up; none when either is
// no timecode, the rate is not above zero or the second does not lie after the first.
std::optional<std::int64_t> SpanSeconds(std::u16string_view from, std::u16string_view to,
                                        std::u16string_view rateText, char16_t decimalSeparator);

// Whole seconds as "MM:SS", at least two digits each; an hour or more as total minutes ("62:04").
std::u16string FormatReportDuration(std::int64_t seconds);

// "Datei" of a title cell: trimmed of blanks, cut before " TO CLIP NAME:" (debris of dissolve
// comments), then rid of Avid copy suffixes such as ".SUB.01" or ".COPY.02" as often as they
// end it, unless nothing would be left. Letter case is ignored.
std::u16string ReportFileName(std::u16string_view title);

// "Titel" of a file name: without its last extension when that is an audio extension of the cue
// list (or ".NEW") and something is left, trimmed.
std::u16string ReportWorkTitle(std::u16string_view fileName);

// The line that says how many rows the report left out and why ("3 Zeilen übersprungen: ...").
std::u16string SkippedRowsNote(std::size_t count);

}  // namespace tarvelin
