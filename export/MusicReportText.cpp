/*
 * Builds the report's text forms from its lines and column lists. tableOf filters a column list
 * for one form through ColumnsIn, takes the header from ColumnNames and takes each line's cells
 * from CellText. The TSV writer escapes these cells and joins them with TAB. The text writer
 * passes them, together with ReportRightAligned, to FormatTextTable. ReportHeadLines and
 * ReportTotalLine serve both these writers and the workbook's sheets.
 */
#include "export/MusicReportText.h"

#include "conversion/ReportColumns.h"
#include "conversion/Text.h"
#include "export/RowsTsv.h"
#include "export/TextTable.h"

namespace tarvelin {

namespace {

constexpr std::string_view kTextLineEnd = "\r\n";

// Each cell is escaped, the cells are joined in UTF-16, and the line is converted once; it ends in
// LF, unlike the CR LF of the text file.
void appendTsvLine(std::string& out, const std::vector<std::u16string>& cells)
{
    std::u16string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            line += u'\t';
        }
        line += EscapeTsvCell(cells[i]);
    }
    out += toUtf8(line);
    out += '\n';
}

// The cells of a line of the columns that appear in the form.
template <typename Line>
std::vector<std::u16string> cellsOf(const Line& line, const std::vector<ReportColumn>& columns)
{
    std::vector<std::u16string> cells;
    cells.reserve(columns.size());
    for (const ReportColumn& column : columns) cells.push_back(CellText(line, column.field));
    return cells;
}

// A table of the form: its header line, then one line per item.
template <typename Item>
ReportTableLines tableOf(std::span<const ReportColumn> table, ReportForm form, bool withCatalogue,
                         const std::vector<Item>& items)
{
    // Header and cells both follow the order of ColumnsIn, so ColumnNames has to name the same
    // columns in the same order or headers would stand over the wrong cells.
    const std::vector<ReportColumn> columns = ColumnsIn(table, form, withCatalogue);
    ReportTableLines lines = {ColumnNames(table, form, withCatalogue)};
    for (const Item& item : items) lines.push_back(cellsOf(item, columns));
    return lines;
}

}  // namespace

// The three overloads share tableOf; they only fix the line type that CellText is called with.
ReportTableLines ReportTable(std::span<const ReportColumn> columns, ReportForm form,
                             bool withCatalogue, const std::vector<ReportUse>& uses)
{
    return tableOf(columns, form, withCatalogue, uses);
}

ReportTableLines ReportTable(std::span<const ReportColumn> columns, ReportForm form,
                             bool withCatalogue, const std::vector<ReportTotal>& totals)
{
    return tableOf(columns, form, withCatalogue, totals);
}

ReportTableLines ReportTable(std::span<const ReportColumn> columns, ReportForm form,
                             bool withCatalogue, const std::vector<ReportNonMusic>& nonMusic)
{
    return tableOf(columns, form, withCatalogue, nonMusic);
}

std::vector<bool> ReportRightAligned(std::span<const ReportColumn> columns, ReportForm form,
                                     bool withCatalogue)
{
    // One flag per column in ColumnsIn's order, so it lines up with the cells tableOf builds for
    // the same arguments.
    std::vector<bool> right;
    for (const ReportColumn& column : ColumnsIn(columns, form, withCatalogue)) {
        right.push_back(column.field == ReportField::Number ||
                        column.field == ReportField::Duration ||
                        column.field == ReportField::Seconds || column.field == ReportField::Uses);
    }
    return right;
}

std::vector<std::u16string> ReportTotalLine(const MusicReport& report, ReportForm form)
{
    std::vector<std::u16string> line;
    // One cell per column keeps the line as wide as the Summen table. With the columns Titel,
    // Einsätze, Gesamtdauer and Sekunden and totals of 12 uses and 754 s, it reads the label,
    // "12", the duration of 754 s and "754".
    for (const ReportColumn& column : ColumnsIn(kTotalColumns, form, report.withCatalogue)) {
        switch (column.field) {
            case ReportField::Title:
                line.emplace_back(kTotalLineLabel);
                break;
            case ReportField::Uses:
                line.push_back(DecimalText(report.totalUses));
                break;
            case ReportField::Duration:
                line.push_back(FormatReportDuration(report.totalSeconds));
                break;
            case ReportField::Seconds:
                line.push_back(DecimalText(report.totalSeconds));
                break;
            default:
                line.emplace_back();
        }
    }
    return line;
}

std::string FormatMusicReportTsv(const MusicReport& report)
{
    const bool withCatalogue = report.withCatalogue;
    std::string out;
    // Sections are parted by a bare LF: the uses, then the totals with the Gesamt line directly
    // under them, then the non-music lines only when there are any.
    for (const TextTableLine& line : tableOf(kUseColumns, kInTsv, withCatalogue, report.uses)) {
        appendTsvLine(out, line);
    }
    out += '\n';
    for (const TextTableLine& line : tableOf(kTotalColumns, kInTsv, withCatalogue, report.totals)) {
        appendTsvLine(out, line);
    }
    appendTsvLine(out, ReportTotalLine(report, kInTsv));
    if (!report.nonMusic.empty()) {
        out += '\n';
        // The non-music table always takes the catalogue's columns, whatever withCatalogue says.
        for (const TextTableLine& line : tableOf(kNonMusicColumns, kInTsv, true, report.nonMusic)) {
            appendTsvLine(out, line);
        }
    }
    return out;
}

std::vector<std::array<std::u16string, 2>> ReportHeadLines(const MusicReportOutcome& outcome)
{
    const ReportHead& head = outcome.head;
    // The pointer is null when the report could not be built; the music values then stand empty,
    // while the head's own values remain.
    const MusicReport* report = outcome.report ? &*outcome.report : nullptr;
    std::vector<std::array<std::u16string, 2>> lines = {
        {u"Produktion:", head.production},
        {u"Bildrate:", head.rateText.empty() ? u"" : head.rateText + u" fps"},
        {u"Länge:", head.programmeSeconds ? FormatReportDuration(*head.programmeSeconds) : u""},
        {u"Musik gesamt:", report ? FormatReportDuration(report->totalSeconds) : u""},
        {u"Einsätze:", report ? DecimalText(report->totalUses) : u""},
        {u"Werke:", report ? DecimalText(static_cast<std::int64_t>(report->totals.size())) : u""},
    };
    // The head thus has seven lines, or eight when there is a catalogue name, and Datum is always
    // last.
    if (!head.catalogueName.empty()) lines.push_back({u"Werkkatalog:", head.catalogueName});
    lines.push_back({u"Datum:", head.date});
    return lines;
}

std::string FormatMusicReportText(const MusicReportOutcome& outcome)
{
    std::string out(kTextLineEnd);
    std::vector<TextTableLine> head;
    for (const auto& [label, value] : ReportHeadLines(outcome)) head.push_back({label, value});
    out += FormatTextTable(head);
    out += kTextLineEnd;
    // Without a report, the reason follows the head and its empty line, and nothing else is
    // written.
    if (!outcome.report) {
        out += toUtf8(outcome.reason);
        out += kTextLineEnd;
        return out;
    }
    const MusicReport& report = *outcome.report;
    const bool withCatalogue = report.withCatalogue;
    out += FormatTextTable(tableOf(kUseColumns, kInText, withCatalogue, report.uses),
                           ReportRightAligned(kUseColumns, kInText, withCatalogue));
    // The note follows the Musikfolge directly, before the empty line that parts it from the
    // Summen.
    if (report.skippedRows > 0) {
        out += toUtf8(SkippedRowsNote(report.skippedRows));
        out += kTextLineEnd;
    }
    out += kTextLineEnd;
    std::vector<TextTableLine> totals =
        tableOf(kTotalColumns, kInText, withCatalogue, report.totals);
    // The Gesamt line joins the totals before formatting, so it is aligned with their columns.
    totals.push_back(ReportTotalLine(report, kInText));
    out += FormatTextTable(totals, ReportRightAligned(kTotalColumns, kInText, withCatalogue));
    if (!report.nonMusic.empty()) {
        out += kTextLineEnd;
        out += FormatTextTable(tableOf(kNonMusicColumns, kInText, true, report.nonMusic),
                               ReportRightAligned(kNonMusicColumns, kInText, true));
    }
    return out;
}

}  // namespace tarvelin
