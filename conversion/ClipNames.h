// Clip names as an edit decision list's comments give them, and the audio files among them.
//
// A clip-name comment is a line that begins with "FROM CLIP NAME:" or "TO CLIP NAME:", with no
// asterisk or an asterisk and up to two blanks in front ("*FROM", "* FROM", "*  FROM"), letter
// case ignored. Its name is the rest of the line after the colon; one blank right after the colon
// belongs to the label. A name is an audio file when it holds an audio extension: a dot, then
// MP3, WAV, M4A, AIFF, AIF or NEW in any letter case, then the end of the text or a character
// that is not an ASCII letter or digit. The ".NEW" of an Avid copy suffix (".NEW.01") is none.
//
// Used by the extraction (EDL → cue lines) and by the reading of cue lines (→ rows); both look
// for the same extensions. The functions read UTF-16 text, and 8-bit text as its bytes (every
// character they look for is ASCII, and no other byte stands for one). Nothing here splits
// lines or builds cue lines.
#pragma once

#include <cstddef>
#include <string_view>
#include "conversion/AudioExtensions.h"
#include "conversion/LetterCase.h"
#include "conversion/Text.h"

namespace tarvelin {

// Whether c stands for the character `upper` (an ASCII capital or any other ASCII character) with
// letter case ignored: its simple upper case is `upper` (so also dotless i for I, long s for S).
constexpr bool EqualsIgnoringCase(char16_t c, char16_t upper)
{
    return SimpleUpperCase(c) == upper;
}

enum class ClipComment { None, From, To };

struct ClipCommentLabel {
    ClipComment kind = ClipComment::None;
    std::size_t nameStart = 0;  // where the name begins in the line
};

namespace clipnames {

template <typename Char>
bool startsWithIgnoringCase(std::basic_string_view<Char> text, std::u16string_view upperPrefix)
{
    if (text.size() < upperPrefix.size()) return false;
    for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
        if (!EqualsIgnoringCase(CodeUnit(text[i]), upperPrefix[i])) return false;
    }
    return true;
}

constexpr bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The end of the audio extension whose dot stands at `dot`, or npos.
template <typename Char>
std::size_t extensionEndAt(std::basic_string_view<Char> text, std::size_t dot)
{
    const std::basic_string_view<Char> rest = text.substr(dot + 1);
    for (const std::u16string_view extension : kAudioExtensions) {
        if (!startsWithIgnoringCase(rest, extension)) continue;
        const std::size_t end = dot + 1 + extension.size();
        if (end == text.size()) return end;
        const char16_t next = CodeUnit(text[end]);
        if (isAsciiLetterOrDigit(next)) continue;  // ".AIF" of ".AIFF", ".MP3X"
        // ".NEW.01": Avid's copy suffix, not an extension.
        if (extension == u"NEW" && next == u'.' && end + 1 < text.size() &&
            CodeUnit(text[end + 1]) >= u'0' && CodeUnit(text[end + 1]) <= u'9') {
            continue;
        }
        return end;
    }
    return std::basic_string_view<Char>::npos;
}

}  // namespace clipnames

// Whether the line begins with a clip-name label, and where its name begins.
template <typename Char>
ClipCommentLabel ReadClipCommentLabel(std::basic_string_view<Char> line)
{
    constexpr std::u16string_view kFromLabel = u"FROM CLIP NAME:";
    constexpr std::u16string_view kToLabel = u"TO CLIP NAME:";
    std::size_t at = 0;
    if (!line.empty() && line[0] == '*') {
        at = 1;
        // Up to two blanks between the asterisk and the words.
        for (int blanks = 0; blanks < 2 && at < line.size() && line[at] == ' '; ++blanks) ++at;
    }
    const std::basic_string_view<Char> rest = line.substr(at);
    ClipCommentLabel label;
    if (clipnames::startsWithIgnoringCase(rest, kFromLabel)) {
        label = {ClipComment::From, at + kFromLabel.size()};
    } else if (clipnames::startsWithIgnoringCase(rest, kToLabel)) {
        label = {ClipComment::To, at + kToLabel.size()};
    } else {
        return {};
    }
    if (label.nameStart < line.size() && line[label.nameStart] == ' ') ++label.nameStart;
    return label;
}

// One past the last character of the last audio extension in text, or npos when it has none.
template <typename Char>
std::size_t LastAudioExtensionEnd(std::basic_string_view<Char> text)
{
    constexpr std::size_t npos = std::basic_string_view<Char>::npos;
    for (std::size_t dot = FindLastUnit(text, text.size(), '.'); dot != npos;
         dot = FindLastUnit(text, dot, '.')) {
        const std::size_t end = clipnames::extensionEndAt(text, dot);
        if (end != npos) return end;
    }
    return npos;
}

}  // namespace tarvelin
