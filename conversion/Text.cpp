/*
 * Converts between UTF-16 and UTF-8, fills message patterns, and finds code units and line breaks.
 * When SSE2 is available, loops scan eight UTF-16 units or sixteen bytes at a time, and a plain
 * loop handles the rest. Splitting, rejoining with CR LF and the CR LF check all go through
 * ForEachLine, so they share one break rule. Decoding puts U+FFFD in place of bad input instead of
 * failing.
 */
#include "conversion/Text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvelin {

namespace {

#if defined(__SSE2__)
// A mask of the code units among the eight at p that equal one of the two in a and b (a and b
// may be the same), two mask bits a unit.
unsigned unitsEqual(const char16_t* p, __m128i a, __m128i b)
{
    // Unaligned load, so p need not sit on a 16-byte boundary.
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, a), _mm_cmpeq_epi16(v, b))));
}
#endif

// The first position in [from, end) holding a or b, or end.
std::size_t findEither(std::u16string_view text, std::size_t from, std::size_t end, char16_t a,
                       char16_t b)
{
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    // The bound i + 8 <= end keeps each load inside [from, end); the scalar loop below finishes
    // the last 0 to 7 units.
    for (; i + 8 <= end; i += 8) {
        if (const unsigned mask = unitsEqual(text.data() + i, va, vb); mask != 0) {
            // Each matching unit sets two adjacent mask bits, so the lowest set bit divided by two
            // is the unit's index within the block.
            return i + static_cast<std::size_t>(__builtin_ctz(mask)) / 2;
        }
    }
#endif
    for (; i < end; ++i) {
        if (text[i] == a || text[i] == b) return i;
    }
    return end;
}

// appendUtf8 calls this only with values up to 0x10FFFF that are not surrogates, so the four-byte
// branch never gets a lead byte above 0xF4.
void appendCodePoint(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// For U+1F600, c - 0x10000 = 0xF600, which gives the high unit 0xD800 + 0x3D = 0xD83D and the low
// unit 0xDC00 + 0x200 = 0xDE00.
void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    appendUtf8(out, text);
    return out;
}

void appendUtf8(std::string& out, std::u16string_view text)
{
    // Reserves one byte per unit, which is exact for ASCII text; longer sequences grow the string
    // as needed.
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A run of ASCII goes in as one piece.
        std::size_t end = i;
        while (end < text.size() && text[end] < 0x80) ++end;
        if (end > i) {
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            for (std::size_t k = i; k < end; ++k) out[at + (k - i)] = static_cast<char>(text[k]);
            // Set to the run's last index because the for loop's ++i moves past it.
            i = end - 1;
            continue;
        }
        char32_t c = text[i];
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A lone high or low surrogate cannot be encoded, so it becomes U+FFFD.
            c = 0xFFFD;
        }
        appendCodePoint(out, c);
    }
}

std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            c = b & 0x1F;
            minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            c = b & 0x0F;
            minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
            minimum = 0x10000;
        } else {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        // This holds only when the last continuation byte lies inside the text.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
            } else {
                c = (c << 6) | (cb & 0x3F);
            }
        }
        if (ok && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            ok = false;
        }
        if (!ok) {
            out += u'\uFFFD';
            // Only the lead byte is consumed, so the bytes after it are read again as new
            // sequences. For example, E2 82 41 gives U+FFFD, U+FFFD and then 'A'.
            ++i;
            continue;
        }
        appendUtf16(out, c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u16string formatMessage(std::u16string_view pattern,
                             std::initializer_list<std::u16string_view> arguments)
{
    std::u16string out;
    auto argument = arguments.begin();
    std::size_t from = 0;
    // The loop stops when either the placeholders or the arguments run out. Extra "%s" are kept
    // literally and extra arguments are dropped.
    for (std::size_t at = pattern.find(u"%s");
         at != std::u16string_view::npos && argument != arguments.end();
         at = pattern.find(u"%s", from)) {
        out += pattern.substr(from, at - from);
        out += *argument++;
        // The search resumes after the placeholder, in the pattern and not in the inserted
        // argument.
        from = at + 2;
    }
    out += pattern.substr(from);
    return out;
}

std::size_t FindUnit(std::u16string_view text, std::size_t from, std::size_t end, char16_t c)
{
    return findEither(text, from, end, c, c);
}

std::size_t FindUnit(std::string_view bytes, std::size_t from, std::size_t end, char c)
{
    // Returns early so memchr is never given a length wrapped below zero.
    if (from >= end) return end;
    const void* found = std::memchr(bytes.data() + from, c, end - from);
    return found == nullptr
               ? end
               : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
}

std::size_t FindLastUnit(std::u16string_view text, std::size_t end, char16_t c)
{
    std::size_t i = std::min(end, text.size());
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
    // Each step examines the eight units just before i, going backward, so the first hit is in the
    // block nearest end.
    for (; i >= 8; i -= 8) {
        if (const unsigned mask = unitsEqual(text.data() + i - 8, wanted, wanted); mask != 0) {
            // The highest set bit belongs to the last matching unit. mask is nonzero here, so
            // __builtin_clz has a defined result.
            return i - 8 + static_cast<std::size_t>(31 - __builtin_clz(mask)) / 2;
        }
    }
#endif
    while (i > 0) {
        if (text[--i] == c) return i;
    }
    return std::u16string_view::npos;
}

std::size_t FindLastUnit(std::string_view bytes, std::size_t end, char c)
{
    for (std::size_t i = std::min(end, bytes.size()); i > 0;) {
        if (bytes[--i] == c) return i;
    }
    return std::string_view::npos;
}

std::size_t FindLineBreak(std::u16string_view text, std::size_t from)
{
    return findEither(text, from, text.size(), u'\r', u'\n');
}

std::size_t FindLineBreak(std::string_view bytes, std::size_t from)
{
    const std::size_t n = bytes.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Byte compares set one mask bit per byte, so, unlike findEither, the bit index is the offset
    // itself.
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#endif
    for (; i < n; ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') return i;
    }
    return n;
}

bool hasOnlyCrLfBreaks(std::u16string_view text)
{
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        // Units above CR cannot be CR or LF, so they are skipped at once. An empty text gives
        // true.
        if (c > u'\r') continue;
        if (c == u'\n') return false;
        if (c == u'\r') {
            if (i + 1 == n || text[i + 1] != u'\n') return false;
            // Skips the LF of a CR LF pair so it is not taken as a lone LF.
            ++i;
        }
    }
    return true;
}

std::u16string WithCrLfBreaks(std::u16string_view text)
{
    std::u16string joined;
    joined.reserve(text.size() + text.size() / 16);
    bool first = true;
    ForEachLine(text, [&](std::size_t begin, std::size_t end) {
        // The separator goes before every line but the first, so a break at the text's end is
        // dropped: "a\nb\n" gives "a\r\nb".
        if (!first) joined += u"\r\n";
        first = false;
        joined.append(text.substr(begin, end - begin));
    });
    return joined;
}

std::u16string TextOfUtf8File(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Only one leading mark is removed; a second one is decoded as U+FEFF.
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return fromUtf8(bytes);
}

std::vector<std::u16string> SplitLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    ForEachLine(text, [&](std::size_t begin, std::size_t end) {
        // Empty lines between breaks are kept: "a\r\n\r\nb" gives "a", "" and "b". An empty text
        // gives no lines.
        lines.emplace_back(text.substr(begin, end - begin));
    });
    return lines;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines, std::u16string_view separator)
{
    std::size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + separator.size();  // room for a final break
    std::u16string text;
    text.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += separator;
        text += lines[i];
    }
    return text;
}

std::u16string JoinLinesCrLf(const std::vector<std::u16string>& lines)
{
    std::u16string text = JoinLines(lines, u"\r\n");
    // A list holding one empty line still yields "\r\n"; only an empty list gives the empty text.
    if (!lines.empty()) text += u"\r\n";
    return text;
}

}  // namespace tarvelin
