/*
 * Fills a libxlsxwriter workbook with the report's sheets Musikfolge and Summen, and also Keine
 * Musik when files are marked as not music. One set of formats is made per workbook and shared by
 * all of these sheets. Each sheet gets a SheetWriter, which keeps writing only while every call
 * has succeeded. writeTable lays out a header and the lines, with counts and durations as numeric
 * cells and the rest as text. XlsxCellText, which other sheets use too, cuts a text to the cell
 * limit.
 */
#include "export/MusicReportXlsx.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "conversion/ReportColumns.h"
#include "conversion/Text.h"
#include "export/MusicReportText.h"

namespace tarvelin {

namespace {

// Excel's limit on the characters one cell can hold.
constexpr std::size_t kMaxCellCharacters = 32767;
// Durations are written as fractions of a day, the unit of spreadsheet times.
constexpr double kSecondsPerDay = 86400;
constexpr double kMinNameWidth = 12;
constexpr double kMaxNameWidth = 60;
constexpr double kTimecodeWidth = 13;
constexpr double kDurationWidth = 12;
constexpr double kDetailWidth = 16;

// The member order matters, because formatsOf fills the members by position.
struct Formats {
    lxw_format* header;
    lxw_format* text;
    lxw_format* number;
    lxw_format* duration;
    lxw_format* boldText;
    lxw_format* boldNumber;
    lxw_format* boldDuration;
};

Formats formatsOf(lxw_workbook* book)
{
    const auto make = [book](const char* numberFormat, bool bold) {
        lxw_format* format = workbook_add_format(book);
        format_set_num_format(format, numberFormat);
        if (bold) {
            format_set_bold(format);
        }
        return format;
    };
    // Positional, in the member order of Formats; header and boldText have the same settings but
    // are separate formats. "[mm]:ss" counts elapsed minutes past 60, so 3725 s reads 62:05.
    return {make("@", true), make("@", false), make("0", false),     make("[mm]:ss", false),
            make("@", true), make("0", true),  make("[mm]:ss", true)};
}

// Adds two characters of margin and holds the result between 12 and 60: a longest of 5 gives 12,
// 30 gives 32, and 100 gives 60.
double nameWidth(std::size_t longest)
{
    return std::clamp(static_cast<double>(longest) + 2, kMinNameWidth, kMaxNameWidth);
}

// Writes cells of one sheet and remembers whether every write succeeded.
class SheetWriter {
public:
    // A null sheet starts as failed, so text, number and width never pass it on to libxlsxwriter.
    explicit SheetWriter(lxw_worksheet* sheet) : m_sheet(sheet), m_ok(sheet != nullptr) {}

    void text(lxw_row_t row, lxw_col_t column, std::u16string_view value, lxw_format* format)
    {
        const std::string cell = XlsxCellText(value);
        m_ok = m_ok &&
               worksheet_write_string(m_sheet, row, column, cell.c_str(), format) == LXW_NO_ERROR;
    }
    void number(lxw_row_t row, lxw_col_t column, double value, lxw_format* format)
    {
        m_ok = m_ok && worksheet_write_number(m_sheet, row, column, value, format) == LXW_NO_ERROR;
    }
    // The rows down to this one stay while scrolling.
    void freezeBelow(lxw_row_t row) { worksheet_freeze_panes(m_sheet, row + 1, 0); }
    void width(lxw_col_t first, lxw_col_t last, double value)
    {
        m_ok = m_ok && worksheet_set_column(m_sheet, first, last, value, nullptr) == LXW_NO_ERROR;
    }
    bool ok() const { return m_ok; }

private:
    lxw_worksheet* m_sheet;
    // Turns false at the first failed call and stays false, and every write after that is skipped.
    bool m_ok;
};

// The head above the Musikfolge: label and value, then an empty row. Returns the next row.
lxw_row_t writeHead(SheetWriter& sheet, const Formats& formats, const MusicReportOutcome& outcome)
{
    // With seven head lines these fill rows 0 to 6; row 7 stays empty, and the table's header goes
    // to row 8.
    lxw_row_t row = 0;
    for (const auto& [label, value] : ReportHeadLines(outcome)) {
        sheet.text(row, 0, label, formats.boldText);
        sheet.text(row, 1, value, formats.text);
        ++row;
    }
    return row + 1;
}

// Chosen by the line's type for the Number and Uses cells; for a use it is its number field.
double countOf(const ReportUse& use)
{
    return use.number;
}
double countOf(const ReportTotal& total)
{
    return total.uses;
}
double countOf(const ReportNonMusic& other)
{
    return other.uses;
}

// One cell of a report line: Nr and counts as numbers, durations as time values, the rest as
// text.
template <typename Line>
void writeCell(SheetWriter& sheet, const Formats& formats, lxw_row_t row, lxw_col_t column,
               const Line& line, ReportField field, std::int64_t seconds)
{
    switch (field) {
        case ReportField::Number:
        case ReportField::Uses:
            sheet.number(row, column, countOf(line), formats.number);
            break;
        case ReportField::Duration:
            // Seconds become a fraction of a day: 90 s is 90 / 86400 ≈ 0.00104, which shows as
            // 01:30.
            sheet.number(row, column, static_cast<double>(seconds) / kSecondsPerDay,
                         formats.duration);
            break;
        // Every other field, In and Out among them, is written as the text that CellText gives.
        default:
            sheet.text(row, column, CellText(line, field), formats.text);
    }
}

lxw_col_t columnCount(const std::vector<ReportColumn>& columns)
{
    return static_cast<lxw_col_t>(columns.size());
}

// The widths of the columns: names as wide as the longest (within bounds), timecodes and
// durations fixed, the details a usual width.
void setWidths(SheetWriter& sheet, const std::vector<ReportColumn>& columns,
               const std::vector<std::size_t>& longest)
{
    // Number, timecode, Duration and Uses columns get fixed widths. Details get at least 16, or
    // more for long content: a longest of 30 gives 32.
    for (lxw_col_t column = 0; column < columnCount(columns); ++column) {
        switch (columns[column].field) {
            case ReportField::Number:
                sheet.width(column, column, 6);
                break;
            case ReportField::Title:
            case ReportField::File:
                sheet.width(column, column, nameWidth(longest[column]));
                break;
            case ReportField::In:
            case ReportField::Out:
                sheet.width(column, column, kTimecodeWidth);
                break;
            case ReportField::Duration:
            case ReportField::Uses:
                sheet.width(column, column, kDurationWidth);
                break;
            default:
                sheet.width(column, column, std::max(kDetailWidth, nameWidth(longest[column])));
        }
    }
}

// A table of report lines under a header row that stays while scrolling; returns the row after
// the last line.
template <typename Line>
lxw_row_t writeTable(SheetWriter& sheet, const Formats& formats, lxw_row_t top,
                     std::span<const ReportColumn> table, bool withCatalogue,
                     const std::vector<Line>& lines)
{
    // The longest text of each column is tracked alongside the writes, and it decides the widths
    // once all the lines are done.
    const std::vector<ReportColumn> columns = ColumnsIn(table, kInSheet, withCatalogue);
    std::vector<std::size_t> longest(columns.size(), 0);
    for (lxw_col_t column = 0; column < columnCount(columns); ++column) {
        sheet.text(top, column, columns[column].name, formats.header);
    }
    // Freezing below the header keeps it in view while scrolling, together with anything above it
    // such as the head.
    sheet.freezeBelow(top);
    lxw_row_t row = top + 1;
    for (const Line& line : lines) {
        for (lxw_col_t column = 0; column < columnCount(columns); ++column) {
            writeCell(sheet, formats, row, column, line, columns[column].field, line.seconds);
            longest[column] =
                std::max(longest[column], CellText(line, columns[column].field).size());
        }
        ++row;
    }
    setWidths(sheet, columns, longest);
    return row;
}

bool writeUses(lxw_workbook* book, const Formats& formats, const MusicReportOutcome& outcome)
{
    SheetWriter sheet(workbook_add_worksheet(book, "Musikfolge"));
    const lxw_row_t top = writeHead(sheet, formats, outcome);
    // Without a report the table keeps its header with the plain columns, and the reason stands in
    // the first cell of the row under it.
    const bool withCatalogue = outcome.report && outcome.report->withCatalogue;
    if (!outcome.report) {
        writeTable(sheet, formats, top, kUseColumns, false, std::vector<ReportUse>());
        sheet.text(top + 1, 0, outcome.reason, nullptr);
        return sheet.ok();
    }
    const lxw_row_t end =
        writeTable(sheet, formats, top, kUseColumns, withCatalogue, outcome.report->uses);
    if (outcome.report->skippedRows > 0) {
        // One empty row is left between the last use and the note.
        sheet.text(end + 1, 0, SkippedRowsNote(outcome.report->skippedRows), nullptr);
    }
    return sheet.ok();
}

bool writeTotals(lxw_workbook* book, const Formats& formats, const MusicReportOutcome& outcome)
{
    SheetWriter sheet(workbook_add_worksheet(book, "Summen"));
    if (!outcome.report) {
        writeTable(sheet, formats, 0, kTotalColumns, false, std::vector<ReportTotal>());
        sheet.text(1, 0, outcome.reason, nullptr);
        return sheet.ok();
    }
    const MusicReport& report = *outcome.report;
    const lxw_row_t row =
        writeTable(sheet, formats, 0, kTotalColumns, report.withCatalogue, report.totals);
    const std::vector<ReportColumn> columns =
        ColumnsIn(kTotalColumns, kInSheet, report.withCatalogue);
    // The Gesamt line sits right under the last total. Only the Uses and Duration columns get bold
    // numbers; the rest of the line stays empty apart from the label in column 0.
    sheet.text(row, 0, kTotalLineLabel, formats.boldText);
    for (lxw_col_t column = 0; column < columnCount(columns); ++column) {
        if (columns[column].field == ReportField::Uses) {
            sheet.number(row, column, report.totalUses, formats.boldNumber);
        } else if (columns[column].field == ReportField::Duration) {
            sheet.number(row, column, static_cast<double>(report.totalSeconds) / kSecondsPerDay,
                         formats.boldDuration);
        }
    }
    return sheet.ok();
}

// "Keine Musik": the files a catalogue marks as not music, when there are any.
bool writeNonMusic(lxw_workbook* book, const Formats& formats, const MusicReportOutcome& outcome)
{
    // Returns true without adding a sheet, so such a workbook simply has no Keine Musik sheet.
    if (!outcome.report || outcome.report->nonMusic.empty()) return true;
    SheetWriter sheet(workbook_add_worksheet(book, "Keine Musik"));
    writeTable(sheet, formats, 0, kNonMusicColumns, true, outcome.report->nonMusic);
    return sheet.ok();
}

}  // namespace

std::string XlsxCellText(std::u16string_view text)
{
    std::size_t units = 0;
    std::size_t characters = 0;
    // Counts characters with a surrogate pair as one. Text of 40000 characters from the Basic
    // Multilingual Plane keeps 32767 UTF-16 units, an emoji counts once for its two units, and a
    // high surrogate without its low one counts alone.
    while (units < text.size() && characters < kMaxCellCharacters) {
        const bool pair = text[units] >= 0xD800 && text[units] <= 0xDBFF &&
                          units + 1 < text.size() && text[units + 1] >= 0xDC00 &&
                          text[units + 1] <= 0xDFFF;
        units += pair ? 2 : 1;
        ++characters;
    }
    return toUtf8(text.substr(0, units));
}

bool AddMusicReportSheets(lxw_workbook* book, const MusicReportOutcome& outcome)
{
    const Formats formats = formatsOf(book);
    // Each sheet is tried even if an earlier one failed, because the results are gathered first
    // and writeNonMusic stands left of the &&.
    const bool uses = writeUses(book, formats, outcome);
    const bool totals = writeTotals(book, formats, outcome);
    return writeNonMusic(book, formats, outcome) && uses && totals;
}

}  // namespace tarvelin
