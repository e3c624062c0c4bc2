/*
 * Finds the catalogue's worksheet in an .xlsx archive and reads it. The package relationships name
 * the workbook part. The workbook's sheet list and relationships then pick the worksheet part and
 * the optional shared-strings part. XlsxSheetReader feeds every cell into a CatalogueTableBuilder,
 * whose table is returned. A step that finds nothing it needs throws the catalogue's error naming
 * the file.
 */
#include "export/CatalogueXlsx.h"

#include <algorithm>
#include <string>
#include <vector>

#include "conversion/CatalogueLimits.h"
#include "conversion/LetterCase.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/CatalogueTableBuilder.h"
#include "export/XlsxArchive.h"
#include "export/XlsxParts.h"
#include "export/XlsxSheetReader.h"

namespace tarvelin {

namespace {

constexpr std::string_view kDefaultWorkbookPart = "xl/workbook.xml";

// Both the id and the type must match, so a sheet entry whose id leads to a part of another type
// yields null.
const XlsxRelationship* relationshipOf(const std::vector<XlsxRelationship>& relationships,
                                       std::string_view id, std::string_view type)
{
    const auto found =
        std::find_if(relationships.begin(), relationships.end(),
                     [&](const XlsxRelationship& r) { return r.id == id && r.type == type; });
    return found != relationships.end() ? &*found : nullptr;
}

// The worksheet part of the catalogue: the sheet named "Katalog", else the first visible one,
// else the first.
std::string catalogueSheetPart(const std::vector<XlsxSheet>& sheets,
                               const std::vector<XlsxRelationship>& relationships)
{
    const XlsxRelationship* named = nullptr;
    const XlsxRelationship* visible = nullptr;
    const XlsxRelationship* first = nullptr;
    // One pass keeps the first match of each kind, and the name wins even when that sheet is
    // hidden: a hidden "katalog" after a visible "Daten" gives katalog, and without it Daten. The
    // result is an empty string when no sheet reaches a worksheet part.
    for (const XlsxSheet& sheet : sheets) {
        const XlsxRelationship* part =
            relationshipOf(relationships, sheet.relationshipId, "worksheet");
        if (part == nullptr) continue;  // a chart sheet, or a sheet without its part
        if (named == nullptr && EqualIgnoringCase(sheet.name, kCatalogueSheetName)) named = part;
        if (visible == nullptr && !sheet.hidden) visible = part;
        if (first == nullptr) first = part;
    }
    const XlsxRelationship* chosen = named ? named : visible ? visible : first;
    return chosen != nullptr ? chosen->target : std::string();
}

}  // namespace

CatalogueTable ReadCatalogueXlsx(std::string_view bytes, std::u16string_view fileName)
{
    XlsxArchive archive(bytes, fileName);
    std::string workbook(kDefaultWorkbookPart);
    // The empty name reads the package-level relationships; the first officeDocument entry
    // replaces the default path.
    for (const XlsxRelationship& relationship : ReadXlsxRelationships(archive, "")) {
        if (relationship.type == "officeDocument") {
            workbook = relationship.target;
            break;
        }
    }
    if (!archive.Has(workbook)) {
        // An archive with content.xml and mimetype but no workbook part is reported as an
        // OpenDocument spreadsheet rather than as a missing part.
        if (archive.Has("content.xml") && archive.Has("mimetype")) {
            ThrowCatalogueError(fileName, kCatalogueOpenDocumentReason);
        }
        ThrowCatalogueError(fileName,
                            formatMessage(kCatalogueMissingPartReason, fromUtf8(workbook)));
    }
    const std::vector<XlsxSheet> sheets = ReadXlsxSheets(archive, workbook);
    const std::vector<XlsxRelationship> relationships = ReadXlsxRelationships(archive, workbook);
    const std::string sheet = catalogueSheetPart(sheets, relationships);
    if (sheet.empty()) ThrowCatalogueError(fileName, kCatalogueNoSheetReason);

    // A workbook without a shared-strings part hands the sheet reader an empty list.
    std::vector<std::u16string> shared;
    const auto strings =
        std::find_if(relationships.begin(), relationships.end(),
                     [](const XlsxRelationship& r) { return r.type == "sharedStrings"; });
    if (strings != relationships.end()) shared = ReadXlsxSharedStrings(archive, strings->target);

    CatalogueTableBuilder table(fileName);
    ReadXlsxSheet(archive, sheet, shared, table);
    return table.Take();
}

}  // namespace tarvelin
