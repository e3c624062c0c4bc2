// The work catalogue (Werkkatalog): what the user knows about the works behind the file names of
// the music report, kept in a spreadsheet per production or per library.
//
// The catalogue is built from a table of texts, the first non-empty row naming the columns (see
// kCatalogueColumnNames); the readers of .xlsx and .csv files that make such a table live in
// export/ (CatalogueFile.h). Each later row with a Datei cell is one entry; Find gives the first
// entry, in the catalogue's order, whose Datei matches a report's file name. The catalogue does
// not build the report: it only answers for a file name.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvelin {

// The columns of a catalogue, in the order the template writes them.
enum class CatalogueColumn {
    File,
    Title,
    Composer,
    Lyricist,
    Arranger,
    Publisher,
    ArchiveNumber,
    WorkNumber,
    Isrc,
    Usage,
    Music
};
inline constexpr std::array<std::u16string_view, 11> kCatalogueColumnNames = {
    u"Datei",      u"Titel",           u"Komponist", u"Textdichter", u"Bearbeiter", u"Verlag",
    u"Archiv-Nr.", u"GEMA-Werknummer", u"ISRC",      u"Nutzungsart", u"Musik"};

// What the catalogue says of a work beyond its title; the report carries it for each use.
struct WorkDetails {
    std::u16string composer;       // Komponist
    std::u16string lyricist;       // Textdichter
    std::u16string arranger;       // Bearbeiter
    std::u16string publisher;      // Verlag
    std::u16string archiveNumber;  // Archiv-Nr.
    std::u16string workNumber;     // GEMA-Werknummer
    std::u16string isrc;           // ISRC
    std::u16string usage;          // Nutzungsart

    friend bool operator==(const WorkDetails&, const WorkDetails&) = default;
};

// One row of the catalogue: a file (or pattern), its title, its details and the music mark.
struct CatalogueEntry : WorkDetails {
    std::u16string file;   // "Datei" as written: a file name or a pattern with * and ?
    std::u16string title;  // "Titel"
    bool music = true;     // "Musik": false for nein/no/n/0 (letter case and blanks around ignored)
    std::size_t row = 0;   // its row in the spreadsheet, from 1 (a header in the first row is 1)

    friend bool operator==(const CatalogueEntry&, const CatalogueEntry&) = default;
};

// The text field of an entry that a column fills (nullptr for Musik).
std::u16string* CatalogueField(CatalogueEntry& entry, CatalogueColumn column);
const std::u16string* CatalogueField(const CatalogueEntry& entry, CatalogueColumn column);

// A spreadsheet's cells as texts: table[i][j] is row i + 1, column j + 1; rows may differ in
// length, and a missing cell reads as empty.
using CatalogueTable = std::vector<std::vector<std::u16string>>;

// The rows the catalogue template lists: a report's distinct files (Datei) in order of first
// use, each with its title (Titel) as the report gives it.
using CatalogueTemplateFiles = std::vector<std::pair<std::u16string, std::u16string>>;

// The Musik cell of a row as the catalogue writers write it: "ja" for music, "nein" for not.
inline constexpr std::u16string_view kCatalogueTemplateMusic = u"ja";
inline constexpr std::u16string_view kCatalogueTemplateNoMusic = u"nein";
inline std::u16string_view CatalogueMusicText(const CatalogueEntry& entry)
{
    return entry.music ? kCatalogueTemplateMusic : kCatalogueTemplateNoMusic;
}

// Those files as catalogue rows to be filled in: Datei and Titel, music, the rest empty.
std::vector<CatalogueEntry> TemplateEntries(const CatalogueTemplateFiles& files);

class WorkCatalogue {
public:
    WorkCatalogue() = default;

    // Reads the table: the first row that is not empty names the columns, with letter case,
    // blanks, hyphens and full stops in their names ignored ("Archiv-Nr.", "Archiv-Nr",
    // "ArchivNr" and "archiv nr" are one column), in any order; unknown columns are ignored and
    // "Datei" is required. Empty rows are skipped, and so are rows whose Datei cell is empty:
    // they hold notes, not works. Every cell loses the blanks around it and keeps everything
    // else, line breaks too. table[i] is row i + 1 of the spreadsheet.
    // Throws ConversionError with a German message naming sourceName (and the row, where a row
    // is at fault) when the table has no such header or is beyond the
    // bounds of CatalogueLimits.h.
    static WorkCatalogue FromTable(const CatalogueTable& table, std::u16string_view sourceName);

    // The first entry whose Datei matches fileName (MatchesFilePattern), in catalogue order.
    const CatalogueEntry* Find(std::u16string_view fileName) const;
    const std::vector<CatalogueEntry>& Entries() const { return m_entries; }
    // The file name the catalogue was read from.
    const std::u16string& SourceName() const { return m_sourceName; }

private:
    std::vector<CatalogueEntry> m_entries;
    std::u16string m_sourceName;
    // Datei in upper case, for the entries without * or ?: the first entry of each name.
    std::unordered_map<std::u16string, std::size_t> m_exact;
    // The entries whose Datei holds * or ?, in catalogue order, with the pattern in upper case.
    std::vector<std::pair<std::size_t, std::u16string>> m_patterns;
};

// Whether fileName matches pattern: "*" stands for any run of characters (also none), "?" for
// one character, every other character for itself with letter case ignored (SimpleUpperCase).
// The whole name must match. Greedy with one step back to the last "*", so a pattern costs at
// most its length times the name's, and hostile patterns such as "*a*a*a*b" stay linear.
bool MatchesFilePattern(std::u16string_view pattern, std::u16string_view fileName);

}  // namespace tarvelin
