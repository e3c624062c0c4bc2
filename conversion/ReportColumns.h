// The columns of the cue list and of the music report's tables, stated once for every writer:
// the text file, the workbook, the TSV forms, the window's list and the page.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

// In, Out, Länge, Music Titles: the cue rows' cells in this order.
inline constexpr std::array<std::u16string_view, 4> kCueListColumns{u"In", u"Out", u"Länge",
                                                                    u"Music Titles"};

// The forms of the report a column appears in.
enum ReportForm : unsigned {
    kInText = 1,   // the aligned tables of "Speichern als Text"
    kInTsv = 2,    // tarvelin-cli report's TAB-separated form
    kInSheet = 4,  // the workbook's sheets
};

struct ReportColumn {
    std::u16string_view name;
    unsigned forms;
};

// The Musikfolge: one line per use of a work. The sheet has empty columns for the details GEMA
// asks for, to be filled in.
inline constexpr std::array<ReportColumn, 13> kUseColumns{{
    {u"Nr", kInText | kInTsv | kInSheet},
    {u"Titel", kInText | kInTsv | kInSheet},
    {u"Datei", kInTsv | kInSheet},
    {u"In", kInText | kInTsv | kInSheet},
    {u"Out", kInText | kInTsv | kInSheet},
    {u"Dauer", kInText | kInTsv | kInSheet},
    {u"Sekunden", kInTsv},
    {u"Komponist", kInSheet},
    {u"Textdichter", kInSheet},
    {u"Bearbeiter", kInSheet},
    {u"Verlag", kInSheet},
    {u"Archiv-Nr.", kInSheet},
    {u"Nutzungsart", kInSheet},
}};

// The Summen: one line per file name, then the total line.
inline constexpr std::array<ReportColumn, 5> kTotalColumns{{
    {u"Titel", kInText | kInTsv | kInSheet},
    {u"Datei", kInTsv | kInSheet},
    {u"Einsätze", kInText | kInTsv | kInSheet},
    {u"Gesamtdauer", kInText | kInTsv | kInSheet},
    {u"Sekunden", kInTsv},
}};
inline constexpr std::u16string_view kTotalLineLabel = u"Gesamt";

// The names of the columns that appear in the form, in order.
inline std::vector<std::u16string> ColumnNames(std::span<const ReportColumn> columns,
                                               ReportForm form)
{
    std::vector<std::u16string> names;
    for (const ReportColumn& column : columns) {
        if ((column.forms & form) != 0) names.emplace_back(column.name);
    }
    return names;
}

}  // namespace tarvelin
