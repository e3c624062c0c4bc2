/*
 * Writes the cue list as a workbook: the sheet "Ausgang GEMA VB" with a bold header and the rows
 * as text. The overload with a report adds the report's sheets and the "Katalog" sheet after it.
 * All sheets go through one WriteXlsxAtomically call, whose callback returns whether every
 * libxlsxwriter call went through.
 */
#include "export/CueListXlsx.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <string>

#include "conversion/ReportColumns.h"
#include "export/AtomicFile.h"
#include "export/CatalogueSheet.h"
#include "export/CueListText.h"
#include "export/MusicReportXlsx.h"
#include "export/XlsxFile.h"

namespace tarvelin {

namespace {

constexpr double kTimecodeColumnWidth = 13;
constexpr double kMinTitleWidth = 30;
constexpr double kMaxTitleWidth = 90;

// The cue list's sheet: a bold header row that stays while scrolling, then one text row per cue
// row. False when libxlsxwriter refuses a cell.
bool addCueListSheet(lxw_workbook* book, const std::vector<CueRow>& rows)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Ausgang GEMA VB");
    if (sheet == nullptr) {
        return false;
    }
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    lxw_format* header = workbook_add_format(book);
    format_set_num_format(header, "@");
    format_set_bold(header);

    // Once ok turns false, the && keeps further header cells from being written, and the row loop
    // below stops on it too.
    bool ok = true;
    for (std::size_t column = 0; column < kCueListColumns.size(); ++column) {
        ok = ok && worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                          XlsxCellText(kCueListColumns[column]).c_str(),
                                          header) == LXW_NO_ERROR;
    }
    std::size_t longestTitle = 0;
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const CueRow& row = rows[i];
        const auto line = static_cast<lxw_row_t>(i + 1);
        const std::u16string title = TitleForExport(row.title);
        // The width counts UTF-16 units of the trimmed title: with a longest of 50 the title
        // column gets 52, with 10 it is raised to 30, and above 88 it is held at 90.
        longestTitle = std::max(longestTitle, title.size());
        const std::array<std::string, 4> cells = {XlsxCellText(row.in), XlsxCellText(row.out),
                                                  XlsxCellText(row.length), XlsxCellText(title)};
        for (lxw_col_t column = 0; ok && column < cells.size(); ++column) {
            ok = worksheet_write_string(sheet, line, column, cells[column].c_str(), text) ==
                 LXW_NO_ERROR;
        }
    }
    const double titleWidth =
        std::clamp(static_cast<double>(longestTitle) + 2, kMinTitleWidth, kMaxTitleWidth);
    // Columns 0 to 2 hold the timecodes In, Out and length; column 3 holds the title.
    ok = ok && worksheet_set_column(sheet, 0, 2, kTimecodeColumnWidth, text) == LXW_NO_ERROR &&
         worksheet_set_column(sheet, 3, 3, titleWidth, text) == LXW_NO_ERROR;
    worksheet_freeze_panes(sheet, 1, 0);
    return ok;
}

// The workbook with the cue list's sheet and, when report is given, the report's sheets.
void writeWorkbook(const std::filesystem::path& path, const std::vector<CueRow>& rows,
                   const MusicReportOutcome* report)
{
    // The header row counts too, so a list may hold at most LXW_ROW_MAX − 1 rows. Too long a list
    // is refused before any workbook is built.
    if (rows.size() + 1 > LXW_ROW_MAX) {
        FailToWrite(path, u"Die Liste hat mehr Zeilen, als ein Tabellenblatt aufnehmen kann.");
    }
    WriteXlsxAtomically(path, [&rows, report](lxw_workbook* book) {
        // The short-circuit keeps the sheet order cue list, report, Katalog, and no later sheet is
        // added once one fails.
        return addCueListSheet(book, rows) &&
               (report == nullptr || (AddMusicReportSheets(book, *report) &&
                                      AddCatalogueSheet(book, report->catalogueRows)));
    });
}

}  // namespace

void WriteCueListXlsx(const std::filesystem::path& path, const std::vector<CueRow>& rows)
{
    writeWorkbook(path, rows, nullptr);
}

void WriteCueListXlsx(const std::filesystem::path& path, const std::vector<CueRow>& rows,
                      const MusicReportOutcome& report)
{
    writeWorkbook(path, rows, &report);
}

}  // namespace tarvelin
