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
    const std::size_t at = out.size();
    out.resize(at + bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[at + i] = Windows1252ToUnicode(static_cast<unsigned char>(bytes[i]));
    }
}

template <typename Char>
std::basic_string_view<Char> trimEnd(std::basic_string_view<Char> text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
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

// The clip text of the comment on `line`, its label ending at nameStart: its name up to the
// last audio extension, or empty when the name has none. `following` reads the lines after it.
// A name without an audio extension whose line was wrapped goes on in the next line: the blank
// at the line end, the line break, the asterisk and one blank after it are dropped. Only a music
// clip's text is decoded.
template <typename Char>
std::u16string commentClip(std::basic_string_view<Char> line, std::size_t nameStart,
                           LineReader<Char> following)
{
    if (!isWrapped(line)) {
        const std::basic_string_view<Char> name = trimEnd(line.substr(nameStart));
        const std::size_t clipEnd = LastAudioExtensionEnd(name);
        std::u16string clip;
        if (clipEnd != std::basic_string_view<Char>::npos) {
            appendCharacters(clip, name.substr(0, clipEnd));
        }
        return clip;
    }
    std::u16string name;
    appendCharacters(name, line.substr(nameStart));
    // No audio extension starts before this: the name so far had none, and one can start at most
    // four characters before a join (".AIF" + "F"), so each join looks at its own part only.
    std::size_t unchecked = 0;
    std::basic_string_view<Char> next;
    while (isWrapped(line) &&
           LastAudioExtensionEnd(std::u16string_view(name).substr(unchecked)) ==
               std::u16string_view::npos &&
           following.Next(next) && continuesComment(next)) {
        name.pop_back();
        unchecked = name.size() > 4 ? name.size() - 4 : 0;
        appendCharacters(name, next.substr(next.size() > 1 && next[1] == ' ' ? 2 : 1));
        line = next;
    }
    const std::size_t clipEnd = LastAudioExtensionEnd(trimEnd(std::u16string_view(name)));
    name.resize(clipEnd == std::u16string_view::npos ? 0 : clipEnd);
    return name;
}

// One event while its comment lines are read: its record timecodes and its clip name so far.
struct Event {
    EventChannels channels;     // read only when tracks are chosen
    std::size_t recordIn = 0;   // where the record-in timecode starts in the text
    std::size_t recordOut = 0;  // and the record-out timecode
    // The clip texts of its first FROM CLIP NAME and TO CLIP NAME comments (empty for a name
    // without an audio extension).
    std::optional<std::u16string> fromClip;
    std::optional<std::u16string> toClip;
};

// The event's cue line, when its clip is an audio file.
template <typename Char>
void appendCueLine(std::basic_string_view<Char> text, const Event& event,
                   std::vector<std::u16string>& cueLines)
{
    const std::optional<std::u16string>& clip = event.fromClip ? event.fromClip : event.toClip;
    if (!clip || clip->empty()) return;
    constexpr std::size_t kTimecode = EventTimecodes::kTimecodeLength;
    std::u16string line;
    line.reserve(2 * kTimecode + kAfterRecordIn.size() + kAfterRecordOut.size() + clip->size());
    appendCharacters(line, text.substr(event.recordIn, kTimecode));
    line += kAfterRecordIn;
    appendCharacters(line, text.substr(event.recordOut, kTimecode));
    line += kAfterRecordOut;
    line += *clip;
    cueLines.push_back(std::move(line));
}

// The TITLE line's text: after "TITLE:" (letter case ignored), blanks trimmed.
template <typename Char>
std::optional<std::u16string> listTitle(std::basic_string_view<Char> line)
{
    constexpr std::u16string_view kTitle = u"TITLE:";
    if (line.size() < kTitle.size()) return std::nullopt;
    for (std::size_t i = 0; i < kTitle.size(); ++i) {
        if (!EqualsIgnoringCase(CodeUnit(line[i]), kTitle[i])) return std::nullopt;
    }
    std::u16string title;
    appendCharacters(title, line.substr(kTitle.size()));
    const std::size_t first = title.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return std::u16string();
    return title.substr(first, title.find_last_not_of(u" \t") - first + 1);
}

// The earliest record In and the latest record Out of the list's events, where they stand in the
// text. Timecodes of two digits a field compare in time order as their characters do.
template <typename Char>
class RecordRange {
public:
    explicit RecordRange(std::basic_string_view<Char> text) : m_text(text) {}

    void widen(const Event& event)
    {
        if (m_in == kNone || m_text.substr(event.recordIn, kLength) < m_text.substr(m_in, kLength))
            m_in = event.recordIn;
        if (m_out == kNone ||
            m_text.substr(event.recordOut, kLength) > m_text.substr(m_out, kLength))
            m_out = event.recordOut;
    }

    void fill(ListFacts& facts) const
    {
        if (m_in == kNone) return;
        appendCharacters(facts.firstRecordIn, m_text.substr(m_in, kLength));
        appendCharacters(facts.lastRecordOut, m_text.substr(m_out, kLength));
    }

private:
    static constexpr std::size_t kNone = std::basic_string_view<Char>::npos;
    static constexpr std::size_t kLength = EventTimecodes::kTimecodeLength;
    std::basic_string_view<Char> m_text;
    std::size_t m_in = kNone;
    std::size_t m_out = kNone;
};

template <typename Char>
void extract(std::basic_string_view<Char> text, std::vector<std::u16string>& cueLines,
             ListFacts* facts, const TrackChoice* tracks)
{
    const bool chosen = tracks != nullptr && !tracks->IsEmpty();
    // An event on no chosen channel gives no cue line.
    const auto finish = [&](const Event& done) {
        if (!chosen || tracks->Admits(done.channels)) appendCueLine(text, done, cueLines);
    };
    std::optional<Event> event;
    bool titleSeen = false;
    RecordRange<Char> range(text);
    LineReader<Char> reader(text);
    std::size_t begin = 0;
    std::size_t end = 0;
    while (reader.Next(begin, end)) {
        const std::size_t run = EventTimecodes::Find(text, begin, end);
        if (run != std::basic_string_view<Char>::npos) {
            if (event) finish(*event);
            event = Event{{},
                          EventTimecodes::TimecodeAt(run, 2),
                          EventTimecodes::TimecodeAt(run, 3),
                          std::nullopt,
                          std::nullopt};
            if (chosen) event->channels = ReadEventChannels(text.substr(begin, end - begin));
            range.widen(*event);
            continue;
        }
        const std::basic_string_view<Char> line = text.substr(begin, end - begin);
        if (!event && !titleSeen && facts != nullptr) {
            if (auto title = listTitle(line)) {
                facts->title = std::move(*title);
                titleSeen = true;
            }
        }
        if (event && chosen) AddAudLineChannels(line, event->channels);
        if (!event || event->fromClip) continue;  // before the first event, or its name known
        const ClipCommentLabel label = ReadClipCommentLabel(line);
        if (label.kind == ClipComment::From) {
            event->fromClip = commentClip(line, label.nameStart, reader);
        } else if (label.kind == ClipComment::To && !event->toClip) {
            event->toClip = commentClip(line, label.nameStart, reader);
        }
    }
    if (event) finish(*event);
    if (facts != nullptr) range.fill(*facts);
}

}  // namespace

void ExtractCueLines(std::u16string_view text, std::vector<std::u16string>& cueLines,
                     ListFacts* facts, const TrackChoice* tracks)
{
    extract(text, cueLines, facts, tracks);
}

void ExtractCueLinesFromWindows1252(std::string_view bytes, std::vector<std::u16string>& cueLines,
                                    ListFacts* facts, const TrackChoice* tracks)
{
    extract(bytes, cueLines, facts, tracks);
}

}  // namespace tarvelin
