// The parts of a workbook that lead to its cells: the package's relationships, the workbook's
// list of sheets and the shared texts.
//
// A workbook names its main part in "_rels/.rels", its sheets in that part and where each sheet
// and the shared texts lie in the main part's relationships. Excel, LibreOffice and strict OOXML
// write different namespaces and sometimes absolute targets; both are read. The cells themselves
// are XlsxSheetReader's business; the choice of the catalogue's sheet is CatalogueXlsx's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

class XlsxArchive;

struct XlsxRelationship {
    std::string id;
    std::string type;    // the relationship type's last path segment ("worksheet")
    std::string target;  // the part it points to, as a name in the archive
};

struct XlsxSheet {
    std::u16string name;
    std::string relationshipId;
    bool hidden = false;
};

// The relationships of part `source` (from its "_rels/<name>.rels" part), targets resolved
// against the source's folder; internal targets only. Empty when there is no such part.
std::vector<XlsxRelationship> ReadXlsxRelationships(XlsxArchive& archive,
                                                    const std::string& source);

// The sheets listed in the workbook part, in the workbook's order. Throws when there is no
// such part.
std::vector<XlsxSheet> ReadXlsxSheets(XlsxArchive& archive, const std::string& workbookPart);

// The shared texts, in order; every text of a cell of the sheet counts against the bounds.
std::vector<std::u16string> ReadXlsxSharedStrings(XlsxArchive& archive, const std::string& part);

// A text of the workbook with Excel's escapes "_xHHHH_" put back as the characters they stand
// for ("_x000D_" a carriage return, "_x005F_" the low line that keeps a literal escape).
std::u16string XlsxUnescapedText(std::string_view utf8);

// The text of a string element (<si> of the shared texts, <is> of a cell): its <t> elements,
// directly in it or in its runs <r>, without those of phonetic hints <rPh>. The owner calls
// Start and End for the elements inside the string element and Text for all text in it; text
// beyond maxBytes is refused by TooLong.
class XlsxStringText {
public:
    void Start(std::string_view local);
    void End(std::string_view local);
    void Text(std::string_view text);
    bool TooLong(std::size_t maxBytes) const { return m_text.size() > maxBytes; }
    // The text so far, unescaped, and a fresh start.
    std::u16string Take();

private:
    std::string m_text;
    int m_phonetic = 0;
    bool m_inText = false;
};

// Whether an element's namespace is that of spreadsheet content (transitional or strict; none
// at all is taken too, as some writers leave it out).
bool IsSpreadsheetNamespace(std::string_view space);

}  // namespace tarvelin
