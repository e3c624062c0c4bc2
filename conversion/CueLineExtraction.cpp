#include "conversion/CueLineExtraction.h"

#include <cstddef>
#include <optional>

#include "conversion/ClipNames.h"
#include "conversion/Text.h"
#include "conversion/TimecodeRun.h"
#include "conversion/Windows1252.h"

namespace tarvelin {

namespace {

constexpr std::u16string_view kAfterRecordIn = u"      ";     // six blanks
constexpr std::u16string_view kAfterRecordOut = u"        ";  // eight blanks

// Avid ends a comment line after 82 characters with a blank and goes on in the next line after
// "* ". A line this long that ends in a blank may have been cut so.
constexpr std::size_t kWrappedLineLength = 80;

// The characters of either kind of text: UTF-16 as it stands, bytes as Windows-1252.
void appendCharacters(std::u16string& out, std::u16string_view text)
{
    out += text;
}

void appendCharacters(std::u16string& out, std::string_view bytes)
{
    for (const char byte : bytes) out += Windows1252ToUnicode(static_cast<unsigned char>(byte));
}

template <typename Char>
bool isWrapped(std::basic_string_view<Char> line)
{
    return line.size() >= kWrappedLineLength && line.back() == ' ';
}

// A line that goes on with a wrapped comment: it begins with an asterisk and holds no colon, so
// it is neither an event line nor a comment of its own.
template <typename Char>
bool continuesComment(std::basic_string_view<Char> line)
{
    return !line.empty() && line[0] == '*' &&
           line.find(static_cast<Char>(':')) == std::basic_string_view<Char>::npos;
}

// The name of the comment on `line`, its label ending at nameStart; `following` reads the lines
// after it. A name without an audio extension whose line was wrapped goes on in the next line:
// the blank at the line end, the line break, the asterisk and one blank after it are dropped.
template <typename Char>
std::u16string commentName(std::basic_string_view<Char> line, std::size_t nameStart,
                           LineReader<Char> following)
{
    std::u16string name;
    appendCharacters(name, line.substr(nameStart));
    std::basic_string_view<Char> next;
    while (isWrapped(line) &&
           LastAudioExtensionEnd(std::u16string_view(name)) == std::u16string_view::npos &&
           following.Next(next) && continuesComment(next)) {
        name.pop_back();
        appendCharacters(name, next.substr(next.size() > 1 && next[1] == ' ' ? 2 : 1));
        line = next;
    }
    while (!name.empty() && (name.back() == u' ' || name.back() == u'\t')) name.pop_back();
    return name;
}

// One event while its comment lines are read: its record timecodes and its clip name so far.
struct Event {
    std::size_t recordIn = 0;                // where the record-in timecode starts in the text
    std::size_t recordOut = 0;               // and the record-out timecode
    std::optional<std::u16string> fromName;  // its first FROM CLIP NAME comment
    std::optional<std::u16string> toName;    // its first TO CLIP NAME comment
};

// The event's cue line, when its clip is an audio file.
template <typename Char>
void appendCueLine(std::basic_string_view<Char> text, const Event& event,
                   std::vector<std::u16string>& cueLines)
{
    const std::optional<std::u16string>& name = event.fromName ? event.fromName : event.toName;
    if (!name) return;
    const std::size_t clipEnd = LastAudioExtensionEnd(std::u16string_view(*name));
    if (clipEnd == std::u16string_view::npos) return;
    constexpr std::size_t kTimecode = EventTimecodes::kTimecodeLength;
    std::u16string line;
    line.reserve(2 * kTimecode + kAfterRecordIn.size() + kAfterRecordOut.size() + clipEnd);
    appendCharacters(line, text.substr(event.recordIn, kTimecode));
    line += kAfterRecordIn;
    appendCharacters(line, text.substr(event.recordOut, kTimecode));
    line += kAfterRecordOut;
    line.append(*name, 0, clipEnd);
    cueLines.push_back(std::move(line));
}

template <typename Char>
void extract(std::basic_string_view<Char> text, std::vector<std::u16string>& cueLines)
{
    std::optional<Event> event;
    LineReader<Char> reader(text);
    std::size_t begin = 0;
    std::size_t end = 0;
    while (reader.Next(begin, end)) {
        const std::size_t run = EventTimecodes::Find(text, begin, end);
        if (run != std::basic_string_view<Char>::npos) {
            if (event) appendCueLine(text, *event, cueLines);
            event = Event{EventTimecodes::TimecodeAt(run, 2), EventTimecodes::TimecodeAt(run, 3),
                          std::nullopt, std::nullopt};
            continue;
        }
        if (!event || event->fromName) continue;  // before the first event, or its name known
        const std::basic_string_view<Char> line = text.substr(begin, end - begin);
        const ClipCommentLabel label = ReadClipCommentLabel(line);
        if (label.kind == ClipComment::From) {
            event->fromName = commentName(line, label.nameStart, reader);
        } else if (label.kind == ClipComment::To && !event->toName) {
            event->toName = commentName(line, label.nameStart, reader);
        }
    }
    if (event) appendCueLine(text, *event, cueLines);
}

}  // namespace

void ExtractCueLines(std::u16string_view text, std::vector<std::u16string>& cueLines)
{
    extract(text, cueLines);
}

void ExtractCueLinesFromWindows1252(std::string_view bytes, std::vector<std::u16string>& cueLines)
{
    extract(bytes, cueLines);
}

}  // namespace tarvelin
