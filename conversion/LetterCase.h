// Letter case without a locale: the simple upper case of one UTF-16 code unit.
//
// Names the user writes by hand (file names and patterns of the work catalogue, its column
// names, the track choice) are compared with letter case ignored, so that "Musik_01.wav" finds
// "MUSIK_01.WAV". The mapping covers the letters such names use: ASCII, Latin-1 and Latin
// Extended-A (every letter of Windows-1252 among them), basic Greek and Cyrillic. Each letter maps
// to one letter, so the lengths of compared texts stay equal; "ß" keeps its form (its upper case
// is two letters). Dotless i and long s map to I and S, as their simple upper case says. Other
// characters stay as they are. Nothing here depends on the system's locale.
#pragma once

#include <string>
#include <string_view>

namespace tarvelin {

constexpr char16_t SimpleUpperCase(char16_t c)
{
    const auto shifted = [c](int by) { return static_cast<char16_t>(c - by); };
    const bool odd = (c & 1) != 0;
    if (c < 0x80) return c >= u'a' && c <= u'z' ? shifted(0x20) : c;
    if (c == 0xB5) return u'\u039C';  // micro sign: Greek capital mu
    if (c >= 0xE0 && c <= 0xFE) return c == 0xF7 ? c : shifted(0x20);
    if (c == 0xFF) return u'\u0178';
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return u'I';
        if (c == 0x17F) return u'S';
        if (c == 0x138 || c == 0x149) return c;  // kra and n with apostrophe have no capital
        // Pairs start on an even code point except in the two runs 0x139-0x148 and 0x179-0x17E.
        const bool evenRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return odd != evenRun ? shifted(1) : c;
    }
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? u'\u03A3' : shifted(0x20);
    if (c == 0x3AC) return u'\u0386';
    if (c >= 0x3AD && c <= 0x3AF) return shifted(0x25);
    if (c == 0x3CC) return u'\u038C';
    if (c == 0x3CD || c == 0x3CE) return shifted(0x3F);
    if (c >= 0x430 && c <= 0x44F) return shifted(0x20);
    if (c >= 0x450 && c <= 0x45F) return shifted(0x50);
    return c;
}

// The text with every code unit in its simple upper case.
inline std::u16string SimpleUpperCase(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper) c = SimpleUpperCase(c);
    return upper;
}

// Whether two texts are equal with letter case ignored.
constexpr bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (SimpleUpperCase(a[i]) != SimpleUpperCase(b[i])) return false;
    }
    return true;
}

}  // namespace tarvelin
