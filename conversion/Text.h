// Small helpers for the core's text type: UTF-16 in std::u16string, one char16_t a character.
//
// Conversions to and from UTF-8 for files, the command line and messages, and the one rule that
// splits a text into lines. Nothing here knows about EDLs or timecodes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tarvelin {

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
// The same, appended to out.
void appendUtf8(std::string& out, std::u16string_view text);

// UTF-8 to UTF-16. A malformed sequence becomes one U+FFFD per offending byte.
std::u16string fromUtf8(std::string_view text);

// A character of UTF-16 text, or a byte of 8-bit text, as a code unit (a byte as its value).
template <typename Char>
constexpr char16_t CodeUnit(Char c)
{
    return static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

// The first position in [from, end) holding c, or end.
std::size_t FindUnit(std::u16string_view text, std::size_t from, std::size_t end, char16_t c);
std::size_t FindUnit(std::string_view bytes, std::size_t from, std::size_t end, char c);

// The last position before `end` holding c, or npos.
std::size_t FindLastUnit(std::u16string_view text, std::size_t end, char16_t c);
std::size_t FindLastUnit(std::string_view bytes, std::size_t end, char c);

// The first position from `from` holding a CR or an LF, or the text's size.
std::size_t FindLineBreak(std::u16string_view text, std::size_t from);
std::size_t FindLineBreak(std::string_view bytes, std::size_t from);

// The line rule of every text the program takes in: CR LF, LF CR, a lone CR and a lone LF each
// end one line; a break at the very end starts no further line. A LineReader hands out the lines
// of a text (or of 8-bit text as its bytes) by that rule, in order; copies read on independently
// (to look ahead).
template <typename Char>
class LineReader {
public:
    using View = std::basic_string_view<Char>;

    explicit LineReader(View text) : m_text(text) {}

    // The next line without its break, as [begin, end) in the text; false after the last one.
    bool Next(std::size_t& begin, std::size_t& end)
    {
        const std::size_t n = m_text.size();
        if (m_next >= n) return false;
        begin = m_next;
        end = FindLineBreak(m_text, m_next);
        m_next = end;
        if (end < n) {
            const Char pair = m_text[end] == '\r' ? '\n' : '\r';
            m_next += (end + 1 < n && m_text[end + 1] == pair) ? 2 : 1;
        }
        return true;
    }
    bool Next(View& line)
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        if (!Next(begin, end)) return false;
        line = m_text.substr(begin, end - begin);
        return true;
    }

private:
    View m_text;
    std::size_t m_next = 0;
};
LineReader(std::u16string_view)->LineReader<char16_t>;
LineReader(std::string_view)->LineReader<char>;

// Calls line(begin, end) for the characters of every line by that rule, in order. On a text
// whose breaks are all CR LF this is the plain split at CR LF.
template <typename LineFn>
void ForEachLine(std::u16string_view text, LineFn&& line)
{
    LineReader<char16_t> reader(text);
    std::size_t begin = 0;
    std::size_t end = 0;
    while (reader.Next(begin, end)) line(begin, end);
}

// The lines of a text by that rule.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The lines of a text by that rule, joined with CR LF between them (none after the last).
std::u16string WithCrLfBreaks(std::u16string_view text);

// The text of a UTF-8 file: a leading byte-order mark dropped, the rest decoded.
std::u16string TextOfUtf8File(std::string_view bytes);

// Joins lines, each followed by CR LF (the last one too); no lines give the empty text.
std::u16string JoinLinesCrLf(const std::vector<std::u16string>& lines);

// Joins lines with the separator between them (none after the last).
std::u16string JoinLines(const std::vector<std::u16string>& lines, std::u16string_view separator);

// Whether every line break in text is CR LF: each CR is followed by LF and each LF follows a CR.
// Such a text splits into lines and joins with CR LF again unchanged, up to a break at its end.
bool hasOnlyCrLfBreaks(std::u16string_view text);

// Puts the arguments in place of the message pattern's "%s", the first argument for the first
// one and so on. Only the pattern is searched, so an argument holding "%s" stays as it is.
std::u16string formatMessage(std::u16string_view pattern,
                             std::initializer_list<std::u16string_view> arguments);
inline std::u16string formatMessage(std::u16string_view pattern, std::u16string_view argument)
{
    return formatMessage(pattern, {argument});
}

}  // namespace tarvelin
