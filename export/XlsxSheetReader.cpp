/*
 * Reads one sheet's cells into a CatalogueTableBuilder by streaming the sheet part through
 * SheetHandler. The handler follows the sheetData, row and c elements and finds each cell's
 * position from its reference or from its place after the previous cell. It gathers the value or
 * inline string and turns it into text by cell type, then sets each non-empty text in the table.
 * Broken references and indexes throw with the part's name, and overlong values go to the table's
 * length check.
 */
#include "export/XlsxSheetReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "conversion/CatalogueLimits.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/CatalogueTableBuilder.h"
#include "export/XlsxArchive.h"
#include "export/XlsxParts.h"
#include "export/XmlPart.h"

namespace tarvelin {

namespace {

// The largest row and column a sheet can have (XFD1048576).
constexpr std::size_t kSheetRows = 1'048'576;
constexpr std::size_t kSheetColumns = 16'384;

constexpr std::size_t kNoNumber = static_cast<std::size_t>(-1);

// The value of decimal digits up to max, or kNoNumber.
std::size_t decimal(std::string_view text, std::size_t max)
{
    // At most ten digits are accepted, which keeps the value below 10^10. A value over max, such
    // as "1048577" for rows, gives kNoNumber.
    if (text.empty() || text.size() > 10) return kNoNumber;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return kNoNumber;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value <= max ? value : kNoNumber;
}

// A row number of a sheet, or 0 when text is none.
std::size_t rowNumber(std::string_view text)
{
    const std::size_t row = decimal(text, kSheetRows);
    return row == kNoNumber ? 0 : row;
}

struct CellReference {
    std::size_t row = 0;  // 0 when the reference is no cell reference
    std::size_t column = 0;
};

// "C5": column 3, row 5.
CellReference cellReference(std::string_view text)
{
    std::size_t letters = 0;
    std::size_t column = 0;
    // At most three letters are read, in either case. "XFD" is 24·676 + 6·26 + 4 = 16384, the last
    // column, while "XFE" is over the limit and gives no reference.
    while (letters < text.size() && letters < 3) {
        char c = text[letters];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        ++letters;
    }
    // The rest must be the digits of a valid row, so "C0", "C5x" and "$C$5" all give row 0.
    const std::size_t row = rowNumber(text.substr(letters));
    if (letters == 0 || column > kSheetColumns || row == 0) return {};
    return {row, column};
}

class SheetHandler : public XmlHandler {
public:
    SheetHandler(const std::string& part, const std::vector<std::u16string>& sharedStrings,
                 CatalogueTableBuilder& table)
        : m_part(fromUtf8(part)), m_shared(sharedStrings), m_table(table)
    {
    }

    void Start(const XmlName& name, const XmlAttributes& attributes) override
    {
        if (!IsSpreadsheetNamespace(name.space)) return;
        const std::string_view local = name.local;
        // Inside an inline string every element goes to m_inlineText, so its <r> and <t> are not
        // taken for sheet elements.
        if (m_inInline) {
            m_inlineText.Start(local);
        } else if (local == "sheetData") {
            m_inData = true;
        } else if (!m_inData) {
            return;
        } else if (local == "row") {
            const char* r = attributes.Plain("r");
            // A row without r follows the previous row, while an unreadable r gives 0 and throws.
            // Columns restart at 1 in each row.
            m_row = r != nullptr ? rowNumber(r) : m_row + 1;
            if (m_row == 0) broken();
            m_nextColumn = 1;
        } else if (local == "c") {
            startCell(attributes);
        } else if (local == "v" && m_inCell) {
            m_inValue = true;
        } else if (local == "is" && m_inCell) {
            m_inInline = true;
            m_hasInline = true;
        }
    }

    void End(const XmlName& name) override
    {
        if (!IsSpreadsheetNamespace(name.space)) return;
        const std::string_view local = name.local;
        // End tags inside an inline string go to m_inlineText until its own </is>.
        if (m_inInline && local != "is") {
            m_inlineText.End(local);
        } else if (local == "is") {
            m_inInline = false;
        } else if (local == "v") {
            m_inValue = false;
        } else if (local == "c" && m_inCell) {
            endCell();
        } else if (local == "sheetData") {
            m_inData = false;
        }
    }

    void Text(std::string_view text) override
    {
        if (m_inInline) {
            m_inlineText.Text(text);
            // Both bounds count raw UTF-8 bytes, three per allowed character, and are checked as
            // the text arrives.
            if (m_inlineText.TooLong(3 * kCatalogueMaxCellCharacters)) tooLong();
        } else if (m_inValue) {
            m_value += text;
            if (m_value.size() > 3 * kCatalogueMaxCellCharacters) tooLong();
        }
    }

private:
    [[noreturn]] void broken() const
    {
        ThrowCatalogueError(m_table.SourceName(),
                            formatMessage(kCatalogueBrokenPartReason, m_part));
    }
    // Has the table check a length of one over the maximum for the current cell's row.
    void tooLong() const { m_table.CheckCellLength(m_cell.row, kCatalogueMaxCellCharacters + 1); }

    void startCell(const XmlAttributes& attributes)
    {
        if (const char* r = attributes.Plain("r")) {
            m_cell = cellReference(r);
            if (m_cell.row == 0) broken();
        } else {
            // Without r, the cell takes the current row and the column after the previous cell:
            // after <c r="B3">, a bare <c> is C3.
            if (m_row == 0 || m_nextColumn > kSheetColumns) broken();
            m_cell = {m_row, m_nextColumn};
        }
        const char* type = attributes.Plain("t");
        // A cell without t is a number.
        m_type = type != nullptr ? type : "n";
        m_value.clear();
        m_hasInline = false;
        m_inCell = true;
    }

    void endCell()
    {
        m_inCell = false;
        // The next bare cell follows this one, even when this one had an explicit reference.
        m_nextColumn = m_cell.column + 1;
        std::u16string text = cellText();
        if (!text.empty()) m_table.Set(m_cell.row, m_cell.column, std::move(text));
    }

    std::u16string cellText()
    {
        if (m_hasInline) return m_inlineText.Take();
        if (m_type == "s") {
            // decimal returns kNoNumber for non-digits and for values over size, and the size
            // itself is refused below, so any index that reaches m_shared is in range.
            const std::size_t index = decimal(m_value, m_shared.size());
            if (index >= m_shared.size()) broken();
            return m_shared[index];
        }
        if (m_type == "str" || m_type == "inlineStr") return XlsxUnescapedText(m_value);
        // A boolean's "0" stays "0", and any other non-empty value becomes "1".
        if (m_type == "b") return m_value.empty() ? u"" : (m_value == "0" ? u"0" : u"1");
        if (m_type == "e" || m_type == "d") return fromUtf8(m_value);
        // Every other type, "n" included, goes through XlsxNumberText.
        return XlsxNumberText(m_value);
    }

    std::u16string m_part;
    const std::vector<std::u16string>& m_shared;
    CatalogueTableBuilder& m_table;
    bool m_inData = false;
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_inInline = false;
    bool m_hasInline = false;
    std::size_t m_row = 0;
    std::size_t m_nextColumn = 1;
    CellReference m_cell;
    std::string m_type;
    std::string m_value;
    XlsxStringText m_inlineText;
};

}  // namespace

std::u16string XlsxNumberText(std::string_view value)
{
    // Trailing whitespace is dropped. An all-whitespace value gives npos plus one, which is 0, an
    // empty view that from_chars refuses, so the value comes back unchanged.
    const std::string_view trimmed = value.substr(0, value.find_last_not_of(" \t\r\n") + 1);
    double number = 0;
    const auto read = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    // Text that is not wholly one finite number, such as "12abc" or "inf", is returned as it came.
    if (read.ec != std::errc() || read.ptr != trimmed.data() + trimmed.size() ||
        !std::isfinite(number)) {
        return fromUtf8(value);
    }
    // The shortest digits, from the scientific form "d.ddde+XX".
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string scientific(buffer, written.ptr);
    const bool negative = scientific.front() == '-';
    const std::size_t e = scientific.find('e');
    // For 12.5, "1.25e+01" gives digits "125" and exponent 1, so the point goes after two digits:
    // "12.5". For 1000000, "1e+06" gives "1" and six zeros. For 0.0005, "5e-04" gives "0.0005".
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const auto count = static_cast<int>(digits.size());
    std::string fixed = negative ? "-" : "";
    if (exponent >= count - 1) {
        fixed += digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
    } else if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        fixed += digits.substr(0, point) + '.' + digits.substr(point);
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent) - 1, '0') + digits;
    }
    // As a spreadsheet user reads numbers: plain digits, with a point where needed, from a
    // ten-thousandth up to sixteen digits (1000000 stays 1000000, a GEMA-Werknummer its
    // digits); beyond that the scientific form ("1e+20", "1.5e-07").
    return fromUtf8(exponent >= -4 && exponent < 16 ? fixed : scientific);
}

void ReadXlsxSheet(XlsxArchive& archive, const std::string& part,
                   const std::vector<std::u16string>& sharedStrings, CatalogueTableBuilder& table)
{
    SheetHandler handler(part, sharedStrings, table);
    // A sheet part that is absent from the archive is an error, unlike absent shared texts.
    if (!ReadXmlPart(archive, part, handler)) {
        ThrowCatalogueError(archive.SourceName(),
                            formatMessage(kCatalogueMissingPartReason, fromUtf8(part)));
    }
}

}  // namespace tarvelin
