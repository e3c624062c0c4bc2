// The choice of music tracks, and the audio channels an event of an edit decision list lies on.
//
// A documentary's list holds sound effects, voice-over and production sound beside the music; the
// music often lies on a few audio channels (A10-A13). The user names those channels as a
// TrackChoice, and only events on one of them give cue lines. An event's channels come from the
// track field of its event line, as CMX 3600 and Avid write it, and from an "AUD" line right after
// the event (CMX 3600 names channels 3 and 4 there). The extraction applies the choice; nothing
// here reads a whole list. The readers take UTF-16 text and 8-bit text as its bytes (every
// character they look at is ASCII).
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace tarvelin {

inline constexpr int kMaxAudioChannel = 99;
// Audio channels 1 to 99: bit n is channel n (bit 0 is never set).
using AudioChannels = std::bitset<kMaxAudioChannel + 1>;

struct EventChannels {
    AudioChannels audio;
    bool picture = false;

    friend bool operator==(const EventChannels&, const EventChannels&) = default;
};

// The audio channels the user chose; empty means every event counts.
class TrackChoice {
public:
    TrackChoice() = default;

    // Reads a list such as "A10-A13", "A9,A11-A12" or "a1, a3 - a4": channels and ranges of
    // channels 1 to 99, each written with or without its "A" (any letter case), separated by
    // commas, semicolons or blanks; a range may run either way. A list of blanks only is the
    // empty choice. Throws ConversionError "Ungültige Spurauswahl '<list>': <reason>" naming
    // the first item that is not a channel or lies outside 1 to 99.
    static TrackChoice Parse(std::u16string_view list);

    bool IsEmpty() const { return m_channels.none(); }
    bool Contains(int channel) const;
    // Whether an event on these channels counts: always for the empty choice, otherwise when
    // one of its audio channels is chosen.
    bool Admits(const EventChannels& channels) const;
    // The choice as canonical text: channels in order, neighbours joined into ranges, ", "
    // between items ("A9, A11-A12"); the empty choice gives "".
    std::u16string Text() const;

    friend bool operator==(const TrackChoice&, const TrackChoice&) = default;

private:
    AudioChannels m_channels;
};

// The channels of an event line: the track field before its four timecodes, found from the right
// past the transition ("C", "D", "Wnnn", "K", "KB", "KO" and a duration after it), so reel names
// of any length and irregular spacing are read alike. "A" is channel 1, "A2" to "A99" the channel
// of that number, "AA" channels 1 and 2, "B" channel 1 with picture, "V" picture only, "NONE"
// nothing; a "/V" suffix adds picture. Letter case is ignored. A line without four timecodes or
// with a track field of another form gives no channel.
EventChannels ReadEventChannels(std::u16string_view eventLine);
EventChannels ReadEventChannels(std::string_view eventLine);

// When line is an AUD line ("AUD" and blanks, then channel numbers: "AUD  3    4"), adds its
// channels and returns true; otherwise changes nothing and returns false. Numbers outside 1 to
// 99 and other words on the line are passed over.
bool AddAudLineChannels(std::u16string_view line, EventChannels& channels);
bool AddAudLineChannels(std::string_view line, EventChannels& channels);

}  // namespace tarvelin
