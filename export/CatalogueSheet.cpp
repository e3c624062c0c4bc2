/*
 * Writes catalogue rows into a new libxlsxwriter sheet: a bold header from kCatalogueColumnNames,
 * then one row per entry, then the column widths and text format, a filter and the Musik
 * drop-down. Each libxlsxwriter result is folded into ok, so a single refusal makes the function
 * return false, while the header row is frozen in any case.
 */
#include "export/CatalogueSheet.h"

#include <algorithm>
#include <string>

#include "conversion/Text.h"
#include "export/CatalogueTemplate.h"
#include "export/CatalogueXlsx.h"
#include "export/MusicReportXlsx.h"

namespace tarvelin {

namespace {

constexpr double kCatalogueMinNameWidth = 14;
constexpr double kCatalogueMaxNameWidth = 60;
constexpr double kCatalogueDetailWidth = 16;
constexpr double kCatalogueMusicWidth = 8;

// Widths in character units: two more than the longest text, held between 14 and 60. For example
// 30 characters give 32, 5 give 14 and 100 give 60.
double catalogueNameWidth(std::size_t longest)
{
    return std::clamp(static_cast<double>(longest) + 2, kCatalogueMinNameWidth,
                      kCatalogueMaxNameWidth);
}

// The Musik column: a drop-down of "ja" and "nein" that still takes any other text, with a
// note of the rule when something else is typed.
bool offerMusicChoice(lxw_worksheet* sheet, lxw_col_t column)
{
    std::string yes = "ja";
    std::string no = "nein";
    // libxlsxwriter's value_list ends with a null pointer; the strings it points to live until the
    // call below returns.
    char* choices[] = {yes.data(), no.data(), nullptr};
    lxw_data_validation validation{};
    validation.validate = LXW_VALIDATION_TYPE_LIST;
    validation.value_list = choices;
    // The information style shows the message but keeps the typed value, so texts such as "no" or
    // "0" still reach the catalogue reader.
    validation.error_type = LXW_VALIDATION_ERROR_TYPE_INFORMATION;
    std::string title = "Musik";
    std::string message = "\"nein\", \"no\", \"n\" oder \"0\": keine Musik; alles andere: Musik.";
    validation.error_title = title.data();
    validation.error_message = message.data();
    // The range runs from row 1 to the sheet's last row, so the header has no drop-down and rows
    // the user adds later get one too.
    return worksheet_data_validation_range(sheet, 1, column, LXW_ROW_MAX - 1, column,
                                           &validation) == LXW_NO_ERROR;
}

}  // namespace

bool AddCatalogueSheet(lxw_workbook* book, std::span<const CatalogueEntry> rows)
{
    // The header takes one of the LXW_ROW_MAX rows.
    if (rows.size() + 1 > LXW_ROW_MAX) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, toUtf8(kCatalogueSheetName).c_str());
    if (sheet == nullptr) return false;
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    lxw_format* header = workbook_add_format(book);
    format_set_num_format(header, "@");
    format_set_bold(header);

    bool ok = true;
    const auto write = [&](lxw_row_t row, CatalogueColumn column, std::u16string_view value,
                           lxw_format* format) {
        const std::string cell = XlsxCellText(value);
        // Once a write fails, ok stays false and the short-circuit skips every later write.
        ok = ok && worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), cell.c_str(),
                                          format) == LXW_NO_ERROR;
    };
    for (std::size_t c = 0; c < kCatalogueColumnNames.size(); ++c) {
        // The enum's order is that of kCatalogueColumnNames, so the index c serves both as the
        // position of the name and as the column number.
        write(0, static_cast<CatalogueColumn>(c), kCatalogueColumnNames[c], header);
    }
    std::size_t longestFile = 0;
    std::size_t longestTitle = 0;
    lxw_row_t row = 1;
    for (const CatalogueEntry& entry : rows) {
        for (std::size_t c = 0; c < kCatalogueColumnNames.size(); ++c) {
            const auto column = static_cast<CatalogueColumn>(c);
            const std::u16string_view value =
                column == CatalogueColumn::Music
                    ? CatalogueMusicText(entry)
                    : std::u16string_view(*CatalogueField(entry, column));
            // Empty values stay blank cells; the column's text format set below still applies when
            // the user types into them.
            if (!value.empty()) write(row, column, value, text);
        }
        longestFile = std::max(longestFile, entry.file.size());
        longestTitle = std::max(longestTitle, entry.title.size());
        ++row;
    }
    const auto column = [](CatalogueColumn c) { return static_cast<lxw_col_t>(c); };
    const lxw_col_t music = column(CatalogueColumn::Music);
    // The widths come after the loop because it measures the longest Datei and Titel (in UTF-16
    // units). The filter ends at row - 1, the last data row, or covers the header alone when there
    // are no rows.
    ok =
        ok &&
        worksheet_set_column(sheet, 0, 0, catalogueNameWidth(longestFile), text) == LXW_NO_ERROR &&
        worksheet_set_column(sheet, 1, 1, catalogueNameWidth(longestTitle), text) == LXW_NO_ERROR &&
        worksheet_set_column(sheet, 2, music - 1, kCatalogueDetailWidth, text) == LXW_NO_ERROR &&
        worksheet_set_column(sheet, music, music, kCatalogueMusicWidth, text) == LXW_NO_ERROR &&
        worksheet_autofilter(sheet, 0, 0, row - 1, music) == LXW_NO_ERROR &&
        offerMusicChoice(sheet, music);
    worksheet_freeze_panes(sheet, 1, 0);
    return ok;
}

}  // namespace tarvelin
