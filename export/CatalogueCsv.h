// Reading a work catalogue kept as CSV text, as Excel, LibreOffice or a script writes it.
//
// The encoding: UTF-8 with or without its byte-order mark, UTF-16 with its mark (Excel's "Unicode
// text"), and otherwise Windows-1252 (what German Excel writes as "CSV (Trennzeichen-getrennt)"):
// a text that is valid UTF-8 throughout is read as UTF-8. A first line "sep=X", which Excel
// writes and reads to name the separator, names it; otherwise the separator is the first ";",
// TAB or "," outside quotes in the first line that is not blank (";" when it has none). Fields
// follow RFC 4180: a field in double quotes may hold separators, line breaks and doubled quotes;
// text after a closing quote belongs to the field, and a quote inside an unquoted field is taken
// as it stands. Lines end in CR LF, LF or CR. Each line (a record) is one row, empty ones too,
// so row numbers are those a spreadsheet shows. What the cells mean is WorkCatalogue's business.
#pragma once

#include <string_view>

#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// The rows of the text. Throws ConversionError naming fileName for an empty or binary file (one
// holding NUL bytes), a quote that is never closed, and a table beyond the bounds of
// CatalogueLimits.h.
CatalogueTable ReadCatalogueCsv(std::string_view bytes, std::u16string_view fileName);

}  // namespace tarvelin
