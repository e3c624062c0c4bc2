// Opening a work catalogue: a file's bytes to a WorkCatalogue, whatever spreadsheet form it has.
//
// The form is told by the content, not by the name: a zip archive ("PK\3\4") is read as an Excel
// workbook (CatalogueXlsx), an old or encrypted Excel file (a compound document) is refused with a
// hint to save it as .xlsx or .csv, and anything else is read as CSV text (CatalogueCsv). This is
// the one road the window, the command-line tool and the page take to a catalogue.
#pragma once

#include <string>
#include <string_view>

#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// The catalogue in bytes; fileName names it in the messages and becomes its SourceName(). Throws
// ConversionError with the German message of CatalogueLimits.h's kind.
WorkCatalogue ReadWorkCatalogue(std::string_view bytes, std::u16string_view fileName);

// Reads the file at path (at most kCatalogueMaxFileBytes) and then as above, named by the file
// name part of path. A file that cannot be opened gets the program's usual message with the full
// file name.
WorkCatalogue LoadWorkCatalogue(const std::string& path);

}  // namespace tarvelin
