#include "export/CatalogueTemplate.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <memory>

#include "conversion/FileBytes.h"
#include "conversion/Text.h"
#include "export/AtomicFile.h"
#include "export/CatalogueSheet.h"

namespace tarvelin {

namespace {

constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCsvSeparator = ';';
constexpr std::string_view kCsvLineEnd = "\r\n";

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
    AtomicFileReplacement target(path);
    const auto close = [](lxw_workbook* book) { workbook_close(book); };
    std::unique_ptr<lxw_workbook, decltype(close)> book(workbook_new(target.tempPath().c_str()),
                                                        close);
    if (book == nullptr) target.Fail(u"Die Arbeitsmappe konnte nicht angelegt werden.");
    const bool ok = AddCatalogueSheet(book.get(), rows);
    errno = 0;
    const bool closed = workbook_close(book.release()) == LXW_NO_ERROR;
    const int error = errno;
    if (!closed || !ok) {
        target.Fail(error != 0 ? SystemErrorText(error) : std::u16string(u"Schreibfehler."));
    }
    target.Commit();
}

}  // namespace tarvelin
