// Extraction: one cue line per event of an edit decision list whose clip is an audio file.
//
// An event is a line that holds four timecodes one blank apart (source in, source out, record
// in, record out). Its clip name is the name of its first FROM CLIP NAME comment among the lines
// up to the next event; an event without one (a dissolve from black) takes its first TO CLIP
// NAME comment. Comment lines that Avid wrapped are read whole. When the name holds an audio
// extension, the event gives the cue line: the record-in timecode, six blanks, the record-out
// timecode, eight blanks and the clip text (the name up to its last audio extension, with the
// blank that stood before it when the comment had two). The caller owns the list.
// A chosen set of music tracks (TrackChoice) keeps only the events on those audio channels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/TrackChoice.h"

namespace tarvelin {

// What the list says of the production, beside its cue lines: the text of its TITLE line, and the
// earliest record In and the latest record Out over all its events (video, sound, music), empty
// without events.
struct ListFacts {
    std::u16string title;
    std::u16string firstRecordIn;
    std::u16string lastRecordOut;

    friend bool operator==(const ListFacts&, const ListFacts&) = default;
};

// Appends one cue line per music event of the text, in the order of the events, and fills facts
// when given. With a track choice only events on a chosen audio channel (their track field, and
// any AUD line among their lines) give cue lines.
void ExtractCueLines(std::u16string_view text, std::vector<std::u16string>& cueLines,
                     ListFacts* facts = nullptr, const TrackChoice* tracks = nullptr);

// The same for 8-bit text held as its bytes, each byte one Windows-1252 character: the cue lines
// are those of the decoded text, and only their characters are decoded.
void ExtractCueLinesFromWindows1252(std::string_view bytes, std::vector<std::u16string>& cueLines,
                                    ListFacts* facts = nullptr,
                                    const TrackChoice* tracks = nullptr);

}  // namespace tarvelin
