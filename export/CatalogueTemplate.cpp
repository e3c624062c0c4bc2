/*
 * Turns catalogue entries into the template as CSV text or as a workbook. FormatCatalogueCsv
 * writes the byte-order mark, a header from kCatalogueColumnNames, then one record per entry, with
 * every field passing appendField for quoting. The workbook leaves all its cells to
 * AddCatalogueSheet inside an atomic write.
 */
#include "export/CatalogueTemplate.h"

#include "conversion/Text.h"
#include "export/CatalogueSheet.h"
#include "export/XlsxFile.h"

namespace tarvelin {

namespace {

constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCsvSeparator = ';';
constexpr std::string_view kCsvLineEnd = "\r\n";

// Quotes only when needed and doubles each quote inside, so Ein "Lied" becomes "Ein ""Lied"""
// while a plain title goes out unchanged; the test runs on the UTF-8 bytes because every character
// it looks for is a single byte.
void appendField(std::string& out, std::u16string_view field)
{
    const std::string text = toUtf8(field);
    if (text.find_first_of("\";\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendRecord(std::string& out, const CatalogueEntry& entry)
{
    for (std::size_t c = 0; c < kCatalogueColumnNames.size(); ++c) {
        if (c > 0) out += kCsvSeparator;
        // The cast relies on CatalogueColumn counting 0, 1, 2 … in the order of
        // kCatalogueColumnNames, and the dereference below relies on CatalogueField giving a value
        // for every column but Music.
        const auto column = static_cast<CatalogueColumn>(c);
        if (column == CatalogueColumn::Music) {
            appendField(out, CatalogueMusicText(entry));
        } else {
            appendField(out, *CatalogueField(entry, column));
        }
    }
    out += kCsvLineEnd;
}

}  // namespace

std::string FormatCatalogueCsv(std::span<const CatalogueEntry> rows)
{
    std::string out(kCsvByteOrderMark);
    for (std::size_t c = 0; c < kCatalogueColumnNames.size(); ++c) {
        if (c > 0) out += kCsvSeparator;
        appendField(out, kCatalogueColumnNames[c]);
    }
    out += kCsvLineEnd;
    for (const CatalogueEntry& entry : rows) appendRecord(out, entry);
    return out;
}

void WriteCatalogueXlsx(const std::filesystem::path& path, std::span<const CatalogueEntry> rows)
{
    WriteXlsxAtomically(path, [rows](lxw_workbook* book) { return AddCatalogueSheet(book, rows); });
}

}  // namespace tarvelin
