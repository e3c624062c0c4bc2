/*
 * Builds a lookup catalogue of music works from a table of text cells and finds the entry for a
 * file name. FromTable checks the table against the catalogue bounds and takes the first non-empty
 * row as the header. It maps known column names to their positions and turns each following row
 * that has a file name into a CatalogueEntry. File names with "*" or "?" become patterns kept in
 * row order, and the rest go into an exact-name map. Both are keyed in upper case, and Find
 * returns the entry of the earliest row whose name or pattern matches.
 */
#include "conversion/WorkCatalogue.h"

#include <algorithm>
#include <optional>

#include "conversion/CatalogueLimits.h"
#include "conversion/LetterCase.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin {

namespace {

// The characters trimmed from cells and dropped from column names, the no-break space among them.
constexpr std::u16string_view kBlanks = u" \t\r\n\u00A0";

// Cell values, after trimming and upper-casing, that mark a row as not music.
constexpr std::array<std::u16string_view, 4> kNotMusicWords = {u"NEIN", u"NO", u"N", u"0"};

std::u16string_view trimmed(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::u16string_view::npos) return {};
    // An all-blank text returns an empty view here, before npos could reach the subtraction.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A column name as compared: upper case, without blanks, hyphens and full stops.
std::u16string columnKey(std::u16string_view name)
{
    // For example, "Archiv-Nr." gives "ARCHIVNR", so spacing, hyphens (also U+2010 and U+2011) and
    // full stops in a header cell do not matter.
    std::u16string key;
    for (const char16_t c : name) {
        if (kBlanks.find(c) == std::u16string_view::npos && c != u'-' && c != u'.' &&
            c != u'\u2010' && c != u'\u2011') {
            key += SimpleUpperCase(c);
        }
    }
    return key;
}

std::optional<CatalogueColumn> columnNamed(std::u16string_view name)
{
    const std::u16string key = columnKey(name);
    // The position in kCatalogueColumnNames is taken as the CatalogueColumn value; each known name
    // is normalised again on every call.
    for (std::size_t i = 0; i < kCatalogueColumnNames.size(); ++i) {
        if (key == columnKey(kCatalogueColumnNames[i])) return static_cast<CatalogueColumn>(i);
    }
    return std::nullopt;
}

bool isMusic(std::u16string_view cell)
{
    const std::u16string word = SimpleUpperCase(trimmed(cell));
    // Anything else counts as music, including an empty cell or a row too short to reach the
    // column.
    return std::find(kNotMusicWords.begin(), kNotMusicWords.end(), word) == kNotMusicWords.end();
}

bool isEmptyRow(const std::vector<std::u16string>& row)
{
    // A row with no cells at all also counts as empty.
    return std::all_of(row.begin(), row.end(),
                       [](const std::u16string& cell) { return trimmed(cell).empty(); });
}

bool isPattern(std::u16string_view file)
{
    return file.find_first_of(u"*?") != std::u16string_view::npos;
}

// The wildcard match on texts whose letters are compared through fold (identity for texts
// already in upper case).
template <typename Fold>
bool matches(std::u16string_view pattern, std::u16string_view name, Fold fold)
{
    constexpr std::size_t npos = std::u16string_view::npos;
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = npos;  // the last "*" passed, and where its run would end now
    std::size_t resume = 0;
    // A greedy match that remembers only the last star: on a mismatch, the star takes one more
    // character and matching restarts after it. Tracing "A*C" on "ABC": "A" matches, the star is
    // passed at n 1, and "B" fails against "C", so n moves to 2. Then "C" matches and the pattern
    // is used up, giving true.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || fold(pattern[p]) == fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

// Checks the table's shape against the bounds before anything is kept.
void checkBounds(const CatalogueTable& table, std::u16string_view sourceName)
{
    // Row 0 stands for a table-wide bound; rows are reported one-based.
    const auto fail = [sourceName](CatalogueBound bound, std::size_t row = 0) {
        const std::u16string reason = CatalogueBoundReason(bound);
        ThrowCatalogueError(sourceName, row == 0 ? reason : CatalogueRowReason(row, reason));
    };
    // The row count is checked before the walk over rows; the cell and character totals are
    // checked only after it.
    if (table.size() > kCatalogueMaxRows) fail(CatalogueBound::Rows);
    std::size_t cells = 0;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::vector<std::u16string>& row = table[i];
        if (row.size() > kCatalogueMaxColumns) fail(CatalogueBound::Columns, i + 1);
        cells += row.size();
        for (const std::u16string& cell : row) {
            if (cell.size() > kCatalogueMaxCellCharacters) {
                fail(CatalogueBound::CellCharacters, i + 1);
            }
            characters += cell.size();
        }
    }
    if (cells > kCatalogueMaxCells) fail(CatalogueBound::Cells);
    if (characters > kCatalogueMaxCharacters) fail(CatalogueBound::Characters);
}

}  // namespace

std::u16string* CatalogueField(CatalogueEntry& entry, CatalogueColumn column)
{
    switch (column) {
        case CatalogueColumn::File:
            return &entry.file;
        case CatalogueColumn::Title:
            return &entry.title;
        case CatalogueColumn::Composer:
            return &entry.composer;
        case CatalogueColumn::Lyricist:
            return &entry.lyricist;
        case CatalogueColumn::Arranger:
            return &entry.arranger;
        case CatalogueColumn::Publisher:
            return &entry.publisher;
        case CatalogueColumn::ArchiveNumber:
            return &entry.archiveNumber;
        case CatalogueColumn::WorkNumber:
            return &entry.workNumber;
        case CatalogueColumn::Isrc:
            return &entry.isrc;
        case CatalogueColumn::Usage:
            return &entry.usage;
        case CatalogueColumn::Music:
            // Music has no text field; FromTable reads it through isMusic instead, and the nullptr
            // tells its field loop to pass it over.
            break;
    }
    return nullptr;
}

const std::u16string* CatalogueField(const CatalogueEntry& entry, CatalogueColumn column)
{
    // Shares the mutable overload's switch and returns its pointer as const.
    return CatalogueField(const_cast<CatalogueEntry&>(entry), column);
}

WorkCatalogue WorkCatalogue::FromTable(const CatalogueTable& table, std::u16string_view sourceName)
{
    checkBounds(table, sourceName);
    // Empty rows before the header are skipped; empty rows after it have no file name and are
    // dropped below.
    const auto header = std::find_if_not(table.begin(), table.end(), isEmptyRow);
    if (header == table.end()) ThrowCatalogueError(sourceName, kCatalogueNoRowsReason);

    // The column each known name stands in, by CatalogueColumn.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::array<std::size_t, kCatalogueColumnNames.size()> columnAt;
    columnAt.fill(kNone);
    for (std::size_t i = 0; i < header->size(); ++i) {
        const std::optional<CatalogueColumn> column = columnNamed((*header)[i]);
        if (!column) continue;
        // A column named twice: the first one counts (a copied column left in by mistake).
        std::size_t& at = columnAt[static_cast<std::size_t>(*column)];
        if (at == kNone) at = i;
    }
    // A table without a File column throws even when it has other known columns.
    if (columnAt[static_cast<std::size_t>(CatalogueColumn::File)] == kNone) {
        ThrowCatalogueError(sourceName, kCatalogueNoFileColumnReason);
    }

    WorkCatalogue catalogue;
    catalogue.m_sourceName = std::u16string(sourceName);
    const auto cellOf = [&columnAt](const std::vector<std::u16string>& row,
                                    CatalogueColumn column) -> std::u16string_view {
        const std::size_t at = columnAt[static_cast<std::size_t>(column)];
        // Cells beyond the end of a short row read as empty, and so do columns the header lacks,
        // since kNone is never below a row size.
        return at < row.size() ? std::u16string_view(row[at]) : std::u16string_view();
    };
    for (auto row = header + 1; row != table.end(); ++row) {
        CatalogueEntry entry;
        entry.file = std::u16string(trimmed(cellOf(*row, CatalogueColumn::File)));
        // Rows without a file name are skipped, but they still count in the row number of later
        // entries.
        if (entry.file.empty()) continue;
        // Starts at the second column because the file name is already set.
        for (std::size_t c = 1; c < kCatalogueColumnNames.size(); ++c) {
            const auto column = static_cast<CatalogueColumn>(c);
            if (std::u16string* field = CatalogueField(entry, column)) {
                *field = std::u16string(trimmed(cellOf(*row, column)));
            }
        }
        entry.music = isMusic(cellOf(*row, CatalogueColumn::Music));
        // The one-based position in the whole table, counting the header and any rows before it.
        entry.row = static_cast<std::size_t>(row - table.begin()) + 1;
        const std::size_t index = catalogue.m_entries.size();
        std::u16string key = SimpleUpperCase(entry.file);
        if (isPattern(key)) {
            catalogue.m_patterns.emplace_back(index, std::move(key));
        } else {
            // try_emplace keeps the first row for a repeated exact name. A later duplicate still
            // lands in m_entries, but Find never reaches it through the map.
            catalogue.m_exact.try_emplace(std::move(key), index);
        }
        catalogue.m_entries.push_back(std::move(entry));
    }
    return catalogue;
}

const CatalogueEntry* WorkCatalogue::Find(std::u16string_view fileName) const
{
    const std::u16string name = SimpleUpperCase(fileName);
    const auto exact = m_exact.find(name);
    // The earliest row wins, so only patterns from rows before the exact match are tried. The
    // loop's break relies on m_patterns being filled in ascending index order. For example, a row
    // "*.WAV" before a row "SONG.WAV" gives the pattern's entry for "song.wav".
    const std::size_t limit = exact != m_exact.end() ? exact->second : m_entries.size();
    // Pattern and name are both upper case already, so no folding is needed.
    const auto same = [](char16_t c) { return c; };
    for (const auto& [index, pattern] : m_patterns) {
        if (index >= limit) break;
        if (matches(pattern, name, same)) return &m_entries[index];
    }
    // Without an exact match, limit equals the entry count and this gives nullptr.
    return limit < m_entries.size() ? &m_entries[limit] : nullptr;
}

bool MatchesFilePattern(std::u16string_view pattern, std::u16string_view fileName)
{
    // Neither side is upper-cased beforehand here, so each compared character goes through
    // SimpleUpperCase.
    return matches(pattern, fileName, [](char16_t c) { return SimpleUpperCase(c); });
}

std::vector<CatalogueEntry> TemplateEntries(const CatalogueTemplateFiles& files)
{
    std::vector<CatalogueEntry> entries;
    entries.reserve(files.size());
    // One entry per file and title pair, in the order of files; the other fields keep the entry's
    // defaults.
    for (const auto& [file, title] : files) {
        CatalogueEntry entry;
        entry.file = file;
        entry.title = title;
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace tarvelin
