// The music report in its text forms: the TAB-separated form of "tarvelin-cli report" and the
// aligned tables that "Speichern als Text" writes after the cue list.
//
// A report that cannot be built (a rate not above zero) is carried as its German reason, so that
// the cue list can still be saved and the file says why the report is missing.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/CueRows.h"
#include "conversion/MusicReport.h"
#include "conversion/ReportColumns.h"

namespace tarvelin {

// "Nr Titel Datei In Out Dauer Sekunden" (with a catalogue also its details and Hinweis), one
// line per use, an empty line, "Titel Datei Einsätze Gesamtdauer Sekunden", one line per file
// name and the "Gesamt" line; with files a catalogue marks as not music an empty line, "Keine
// Musik Einsätze Gesamtdauer Sekunden" and one line per such file. TAB-separated UTF-8 with LF
// line ends. Inside a cell TAB, CR, LF and backslash are written as "\t", "\r", "\n", "\\".
std::string FormatMusicReportTsv(const MusicReport& report);

// For the text file: an empty line, the head (Produktion, Bildrate, Länge, Musik gesamt,
// Einsätze, Werke, the catalogue's name, Datum), an empty line, the Musikfolge (Nr, Titel, In,
// Out, Dauer; with a catalogue also Datei, its details and Hinweis), the note on skipped rows, an
// empty line and the Summen (Titel, Einsätze, Gesamtdauer, then "Gesamt"; with a catalogue also
// Komponist and Verlag), then an empty line and "Keine Musik" when a catalogue marks files as
// not music; without a report the head and the reason. UTF-8, CR LF.
std::string FormatMusicReportText(const MusicReportOutcome& outcome);

// A table of the report as the form shows it: the names of the columns that appear in the form,
// then one line of cells per item. For the text and TSV forms and the window's tables.
using ReportTableLines = std::vector<std::vector<std::u16string>>;
ReportTableLines ReportTable(std::span<const ReportColumn> columns, ReportForm form,
                             bool withCatalogue, const std::vector<ReportUse>& uses);
ReportTableLines ReportTable(std::span<const ReportColumn> columns, ReportForm form,
                             bool withCatalogue, const std::vector<ReportTotal>& totals);
ReportTableLines ReportTable(std::span<const ReportColumn> columns, ReportForm form,
                             bool withCatalogue, const std::vector<ReportNonMusic>& nonMusic);

// Whether each column of the form stands right-aligned: numbers, durations and counts.
std::vector<bool> ReportRightAligned(std::span<const ReportColumn> columns, ReportForm form,
                                     bool withCatalogue);

// The "Gesamt" line under the Summen in the form's columns: the label, the uses, the duration
// and the seconds where the form has them, the other cells empty.
std::vector<std::u16string> ReportTotalLine(const MusicReport& report, ReportForm form);

// The head above the Musikfolge as label and value, for the text file and the sheet.
std::vector<std::array<std::u16string, 2>> ReportHeadLines(const MusicReportOutcome& outcome);

}  // namespace tarvelin
