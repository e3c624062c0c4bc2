// The cells of one worksheet of a workbook, as texts, into a catalogue's table.
//
// Each cell with a value becomes the text a user sees in it: a shared or inline text (rich text
// runs joined), the text result of a formula, a number as its shortest decimal text ("12345678",
// "0.1"), a truth value as 1 or 0 (its value in Excel), an error as its code ("#NV"); a formula
// without a stored result reads as empty. Cells and rows that the sheet leaves out ("C5" after
// "A3") stay empty in the table. Which sheet is read is CatalogueXlsx's business.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

class CatalogueTableBuilder;
class XlsxArchive;

// Reads the worksheet part into table. Throws ConversionError naming the file when the sheet is
// damaged (a reference to a shared text that does not exist, a cell reference that is not one)
// or beyond the bounds.
void ReadXlsxSheet(XlsxArchive& archive, const std::string& part,
                   const std::vector<std::u16string>& sharedStrings, CatalogueTableBuilder& table);

// A number cell's stored value as its shortest decimal text: the fewest digits that read back as
// the same double, as plain digits from 10^-4 up to below 10^16 ("1000000", "0.0001") and in the
// scientific form beyond ("1e+21", "1e-05"), as a spreadsheet user and Python's repr write them.
// A value that is no number stays as it stands.
std::u16string XlsxNumberText(std::string_view value);

}  // namespace tarvelin
