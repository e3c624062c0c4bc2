// The columns of the cue list and of the music report's tables, stated once for every writer:
// the text file, the workbook, the TSV forms, the window's list and the page. Each column names
// the field it shows and the forms it appears in, without and with a work catalogue; the cell
// functions give every field's text, so the writers only choose the columns of their form.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/MusicReport.h"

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
inline constexpr unsigned kInAll = kInText | kInTsv | kInSheet;

enum class ReportField {
    Number,
    Title,
    File,
    In,
    Out,
    Duration,
    Seconds,
    Composer,
    Lyricist,
    Arranger,
    Publisher,
    ArchiveNumber,
    WorkNumber,
    Isrc,
    Usage,
    Note,
    Uses,
};

struct ReportColumn {
    std::u16string_view name;
    ReportField field;
    unsigned forms;               // without a catalogue
    unsigned formsWithCatalogue;  // with one
};

// The Musikfolge: one line per use of a work. The sheet always has the columns for the details
// GEMA asks for; the text and TSV forms show them when a catalogue fills them.
inline constexpr std::array<ReportColumn, 16> kUseColumns{{
    {u"Nr", ReportField::Number, kInAll, kInAll},
    {u"Titel", ReportField::Title, kInAll, kInAll},
    {u"Datei", ReportField::File, kInTsv | kInSheet, kInAll},
    {u"In", ReportField::In, kInAll, kInAll},
    {u"Out", ReportField::Out, kInAll, kInAll},
    {u"Dauer", ReportField::Duration, kInAll, kInAll},
    {u"Sekunden", ReportField::Seconds, kInTsv, kInTsv},
    {u"Komponist", ReportField::Composer, kInSheet, kInAll},
    {u"Textdichter", ReportField::Lyricist, kInSheet, kInAll},
    {u"Bearbeiter", ReportField::Arranger, kInSheet, kInAll},
    {u"Verlag", ReportField::Publisher, kInSheet, kInAll},
    {u"Archiv-Nr.", ReportField::ArchiveNumber, kInSheet, kInAll},
    {u"GEMA-Werknummer", ReportField::WorkNumber, kInSheet, kInAll},
    {u"ISRC", ReportField::Isrc, kInSheet, kInAll},
    {u"Nutzungsart", ReportField::Usage, kInSheet, kInAll},
    {u"Hinweis", ReportField::Note, kInSheet, kInAll},
}};

// The Summen: one line per file name, then the total line.
inline constexpr std::array<ReportColumn, 7> kTotalColumns{{
    {u"Titel", ReportField::Title, kInAll, kInAll},
    {u"Datei", ReportField::File, kInTsv | kInSheet, kInTsv | kInSheet},
    {u"Komponist", ReportField::Composer, kInSheet, kInText | kInSheet},
    {u"Verlag", ReportField::Publisher, kInSheet, kInText | kInSheet},
    {u"Einsätze", ReportField::Uses, kInAll, kInAll},
    {u"Gesamtdauer", ReportField::Duration, kInAll, kInAll},
    {u"Sekunden", ReportField::Seconds, kInTsv, kInTsv},
}};
inline constexpr std::u16string_view kTotalLineLabel = u"Gesamt";

// "Keine Musik": the files a catalogue marks as not music. The sheet of that name heads its
// first column "Datei"; the text and TSV tables head it "Keine Musik".
inline constexpr std::u16string_view kNonMusicCaption = u"Keine Musik";
inline constexpr std::array<ReportColumn, 5> kNonMusicColumns{{
    {u"Keine Musik", ReportField::File, 0, kInText | kInTsv},
    {u"Datei", ReportField::File, 0, kInSheet},
    {u"Einsätze", ReportField::Uses, 0, kInAll},
    {u"Gesamtdauer", ReportField::Duration, 0, kInAll},
    {u"Sekunden", ReportField::Seconds, 0, kInTsv},
}};

// The columns that appear in the form, in order.
std::vector<ReportColumn> ColumnsIn(std::span<const ReportColumn> columns, ReportForm form,
                                    bool withCatalogue);
std::vector<std::u16string> ColumnNames(std::span<const ReportColumn> columns, ReportForm form,
                                        bool withCatalogue = false);

// The text of a field: durations as "MM:SS", seconds and counts in decimal.
std::u16string CellText(const ReportUse& use, ReportField field);
std::u16string CellText(const ReportTotal& total, ReportField field);
std::u16string CellText(const ReportNonMusic& other, ReportField field);

// A whole number in decimal.
std::u16string DecimalText(std::int64_t value);

}  // namespace tarvelin
