// Reading a work catalogue kept as an Excel workbook (.xlsx), as Excel, LibreOffice or the
// catalogue template writes it.
//
// The catalogue is the worksheet named "Katalog" (letter case ignored, as Excel itself treats
// sheet names; so a workbook exported by the program, whose "Katalog" sheet the user filled in,
// loads as it is), else the first visible worksheet. Its cells become texts as XlsxSheetReader
// describes. The container, the XML and the cells are read within the bounds of
// CatalogueLimits.h (XlsxArchive, XmlPart). What the cells mean is WorkCatalogue's business.
#pragma once

#include <string_view>

#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// The name of the sheet the catalogue is read from, and written to by the template.
inline constexpr std::u16string_view kCatalogueSheetName = u"Katalog";

// The rows of the catalogue's sheet. Throws ConversionError naming fileName for a damaged
// archive or part, a workbook without worksheets, an OpenDocument spreadsheet, a part that
// declares a document type, and anything beyond the bounds.
CatalogueTable ReadCatalogueXlsx(std::string_view bytes, std::u16string_view fileName);

}  // namespace tarvelin
