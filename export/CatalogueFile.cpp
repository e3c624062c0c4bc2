/*
 * Opens a catalogue from bytes or from a path. The size limit is checked first, then the first
 * bytes pick the xlsx or the CSV reader, and the table either one returns goes to
 * WorkCatalogue::FromTable. LoadWorkCatalogue reads the file and names it by its file name part
 * before taking the same road.
 */
#include "export/CatalogueFile.h"

#include <filesystem>

#include "conversion/CatalogueLimits.h"
#include "conversion/FileBytes.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/CatalogueCsv.h"
#include "export/CatalogueXlsx.h"

namespace tarvelin {

namespace {

// A zip archive's first record: a part, or the end of an empty archive.
constexpr std::string_view kZipMagic = "PK\x03\x04";
// An archive with no parts starts with its end record, so it goes to the xlsx reader rather than
// being read as CSV text.
constexpr std::string_view kEmptyZipMagic = "PK\x05\x06";
// The compound document format of .xls workbooks and of encrypted .xlsx files.
constexpr std::string_view kCompoundDocumentMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

WorkCatalogue ReadWorkCatalogue(std::string_view bytes, std::u16string_view fileName)
{
    // ReadWorkCatalogue takes bytes from any caller, so the limit is checked here as well as when
    // a file is read.
    if (bytes.size() > kCatalogueMaxFileBytes) {
        ThrowCatalogueError(fileName, formatMessage(kCatalogueFileTooLargeReason,
                                                    Megabytes(kCatalogueMaxFileBytes)));
    }
    if (bytes.starts_with(kCompoundDocumentMagic)) {
        ThrowCatalogueError(fileName, kCatalogueLegacyWorkbookReason);
    }
    const CatalogueTable table = bytes.starts_with(kZipMagic) || bytes.starts_with(kEmptyZipMagic)
                                     ? ReadCatalogueXlsx(bytes, fileName)
                                     : ReadCatalogueCsv(bytes, fileName);
    return WorkCatalogue::FromTable(table, fileName);
}

WorkCatalogue LoadWorkCatalogue(const std::string& path)
{
    // Messages name only the last part of the path: Musik/Katalog.xlsx gives Katalog.xlsx.
    const std::u16string fileName = fromUtf8(std::filesystem::path(path).filename().string());
    const std::string bytes =
        ReadFileBytes(path, kCatalogueMaxFileBytes,
                      formatMessage(kCatalogueUnreadableMessage,
                                    {fileName, formatMessage(kCatalogueFileTooLargeReason,
                                                             Megabytes(kCatalogueMaxFileBytes))}));
    return ReadWorkCatalogue(bytes, fileName);
}

}  // namespace tarvelin
