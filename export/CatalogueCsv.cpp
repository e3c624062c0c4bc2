/*
 * Turns the bytes of a CSV catalogue into a CatalogueTable. ReadCatalogueCsv picks the encoding
 * from a byte-order mark or, without one, from whether the bytes are valid UTF-8, then hands the
 * text to a CsvReader over bytes or over UTF-16 units. The reader settles the separator once, then
 * walks records and fields in a single pass. It gathers each field's raw units in m_raw and
 * decodes them only when handing the cell to the CatalogueTableBuilder, which tracks the rows and
 * enforces the limits.
 */
#include "export/CatalogueCsv.h"

#include <cstring>
#include <string>

#include "conversion/CatalogueLimits.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "conversion/Windows1252.h"
#include "export/CatalogueTableBuilder.h"

namespace tarvelin {

namespace {

enum class Encoding { Utf8, Windows1252, Utf16 };

// Whether bytes are UTF-8 throughout: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut off at the end.
bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        unsigned char low = 0x80;  // the allowed range of the second byte
        unsigned char high = 0xBF;
        // Lead bytes C0 and C1 could only start overlong forms of ASCII, and F5 to FF lie beyond
        // U+10FFFF, so they fall to the final else.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            // E0 with a second byte below A0 would encode below U+0800, which is overlong; ED with
            // one above 9F would encode a surrogate (D800 to DFFF).
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            // F0 with a second byte below 90 would be overlong (below U+10000); F4 with one above
            // 8F would pass U+10FFFF.
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // All continuation bytes must lie inside the text: a two-byte lead at the last index has i
        // + 1 equal to the size and is refused.
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::u16string decode(std::string_view raw, Encoding encoding)
{
    if (encoding == Encoding::Utf8) return fromUtf8(raw);
    std::u16string text(raw.size(), u'\0');
    for (std::size_t i = 0; i < raw.size(); ++i) {
        text[i] = Windows1252ToUnicode(static_cast<unsigned char>(raw[i]));
    }
    return text;
}

std::u16string decode(std::u16string_view raw, Encoding)
{
    return std::u16string(raw);
}

std::u16string utf16Text(std::string_view bytes, bool bigEndian)
{
    // An odd last byte has no partner and is dropped by the halving.
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return text;
}

// One pass over the text, record by record, into the table.
template <typename Char>
class CsvReader {
public:
    using View = std::basic_string_view<Char>;

    CsvReader(View text, Encoding encoding, CatalogueTableBuilder& table)
        : m_text(text), m_encoding(encoding), m_table(table)
    {
    }

    void Run()
    {
        std::size_t at = 0;
        // A sep line moves the start past itself; otherwise the separator is sought from the start
        // and nothing is consumed.
        if (!readSeparatorLine(at)) m_separator = findSeparator(at);
        // The sep line is not counted, so the first record is row 1 either way.
        std::size_t row = 1;
        while (at < m_text.size()) {
            at = readRecord(at, row);
            // A break at the very end leaves at equal to the size, so no empty row follows the
            // last line.
            if (at < m_text.size()) at = afterBreak(at);
            ++row;
        }
    }

private:
    // A UTF-8 cell may take three bytes for each of its characters.
    static constexpr std::size_t kMaxRawCell =
        kCatalogueMaxCellCharacters * (sizeof(Char) == 1 ? 3 : 1);

    char16_t at(std::size_t i) const { return CodeUnit(m_text[i]); }
    bool isBreak(std::size_t i) const { return at(i) == u'\r' || at(i) == u'\n'; }

    // Past the line break at i: CR LF and LF CR are one break, as everywhere in the program.
    std::size_t afterBreak(std::size_t i) const
    {
        const char16_t pair = at(i) == u'\r' ? u'\n' : u'\r';
        return i + 1 < m_text.size() && at(i + 1) == pair ? i + 2 : i + 1;
    }

    // Excel's "sep=X" line.
    bool readSeparatorLine(std::size_t& position)
    {
        constexpr std::u16string_view kLabel = u"SEP=";
        if (m_text.size() < kLabel.size() + 1) return false;
        for (std::size_t i = 0; i < kLabel.size(); ++i) {
            char16_t c = at(i);
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
            if (c != kLabel[i]) return false;
        }
        const std::size_t end = kLabel.size() + 1;
        // The separator must be followed by the end of the line or of the text, and it may not be
        // a quote; "sep=;x" is an ordinary first line.
        if (at(kLabel.size()) == u'"' || (end < m_text.size() && !isBreak(end))) return false;
        m_separator = at(kLabel.size());
        position = end < m_text.size() ? afterBreak(end) : end;
        return true;
    }

    // The first ";", TAB or "," outside quotes in the first line that is not blank.
    char16_t findSeparator(std::size_t i) const
    {
        bool quoted = false;
        bool content = false;
        for (; i < m_text.size(); ++i) {
            const char16_t c = at(i);
            if (c == u'"') {
                // Separators and breaks inside quotes are passed over, so a quoted header name
                // holding a comma does not decide.
                quoted = !quoted;
            } else if (quoted) {
                continue;
            } else if (c == u';' || c == u'\t' || c == u',') {
                return c;
            } else if (c == u'\r' || c == u'\n') {
                // A break ends the search only after a line with content; blank lines and lines of
                // spaces before the header are passed over.
                if (content) break;
            } else if (c != u' ') {
                content = true;
            }
        }
        return u';';
    }

    void append(std::size_t from, std::size_t to, std::size_t row)
    {
        m_raw.append(m_text.substr(from, to - from));
        // Raw units can exceed the character limit by at most three per character in UTF-8, so
        // only a raw length past three times the limit is surely too long. Passing limit + 1 makes
        // CheckCellLength fail with the row, and Set checks the exact count after decoding.
        if (m_raw.size() > kMaxRawCell)
            m_table.CheckCellLength(row, kCatalogueMaxCellCharacters + 1);
    }

    // Reads one field from i into m_raw; returns where it ends (at a separator, a break or the
    // end of the text).
    std::size_t readField(std::size_t i, std::size_t row)
    {
        m_raw.clear();
        const std::size_t n = m_text.size();
        if (i < n && at(i) == u'"') {
            ++i;
            for (;;) {
                const std::size_t quote = FindUnit(m_text, i, n, static_cast<Char>('"'));
                // Fail throws, so a quote that is never closed ends the reading, naming the row
                // where the field began.
                if (quote == n) m_table.Fail(kCatalogueUnclosedQuoteReason, row);
                append(i, quote, row);
                // A doubled quote adds one quote and the quoted part goes on: "a""b" gives a"b.
                if (quote + 1 < n && at(quote + 1) == u'"') {
                    m_raw += static_cast<Char>('"');
                    i = quote + 2;
                } else {
                    i = quote + 1;
                    break;
                }
            }
        }
        // After a closing quote, the text up to the separator joins the field as written: "ab"c
        // gives abc. In an unquoted field this loop takes quotes as they stand.
        std::size_t end = i;
        while (end < n && at(end) != m_separator && !isBreak(end)) ++end;
        append(i, end, row);
        return end;
    }

    std::size_t readRecord(std::size_t i, std::size_t row)
    {
        // An empty line still yields a row with one empty cell, so the row numbers after it stay
        // those of the file.
        m_table.AddRow(row);
        for (std::size_t column = 1;; ++column) {
            i = readField(i, row);
            m_table.Set(row, column, decode(m_raw, m_encoding));
            // Only a separator continues the record; at a break or at the end the position is
            // returned for Run.
            if (i >= m_text.size() || at(i) != m_separator) return i;
            ++i;
        }
    }

    View m_text;
    Encoding m_encoding;
    CatalogueTableBuilder& m_table;
    char16_t m_separator = u';';
    std::basic_string<Char> m_raw;
};

}  // namespace

CatalogueTable ReadCatalogueCsv(std::string_view bytes, std::u16string_view fileName)
{
    CatalogueTableBuilder table(fileName);
    if (bytes.empty()) table.Fail(kCatalogueEmptyFileReason);
    const auto startsWith = [bytes](std::string_view mark) { return bytes.starts_with(mark); };
    // The UTF-16 marks are tested before the NUL check, since UTF-16 text of ASCII characters has
    // a NUL byte in each unit.
    if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        const std::u16string text = utf16Text(bytes.substr(2), startsWith("\xFE\xFF"));
        CsvReader<char16_t>(text, Encoding::Utf16, table).Run();
        return table.Take();
    }
    if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) table.Fail(kCatalogueNotTextReason);
    if (startsWith("\xEF\xBB\xBF")) {
        CsvReader<char>(bytes.substr(3), Encoding::Utf8, table).Run();
    } else {
        // Pure ASCII passes the UTF-8 check; a Windows-1252 umlaut byte such as E4 followed by a
        // plain letter does not, so the file is read as Windows-1252.
        const Encoding encoding = isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
        CsvReader<char>(bytes, encoding, table).Run();
    }
    return table.Take();
}

}  // namespace tarvelin
