// Fuzz target: the track choice and the channels of events.
//
// The first line of the input is a track list, the other lines event lines and AUD lines; bytes
// are taken as Latin-1 characters for the UTF-16 readers. A list is read or refused with its
// German message; a list that is read gives a canonical text that reads as the same choice. An
// event line gives the same channels from its bytes as from its text, never channel 0, and an
// AUD line adds channels only to what it is given; an event on a chosen channel is admitted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "conversion/TrackChoice.h"

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

std::u16string latin1(std::string_view bytes)
{
    std::u16string text;
    for (const char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvelin;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    LineReader<char> lines(input);
    std::string_view list;
    if (!lines.Next(list)) return 0;

    TrackChoice choice;
    try {
        choice = TrackChoice::Parse(latin1(list));
        require(TrackChoice::Parse(choice.Text()) == choice);
        require(choice.IsEmpty() == choice.Text().empty());
    } catch (const ConversionError& error) {
        require(error.message().starts_with(u"Ungültige Spurauswahl '"));
    }

    std::string_view line;
    while (lines.Next(line)) {
        EventChannels channels = ReadEventChannels(line);
        require(ReadEventChannels(latin1(line)) == channels);
        require(!channels.audio.test(0));
        EventChannels before = channels;
        EventChannels fromText = channels;
        const bool aud = AddAudLineChannels(line, channels);
        require(AddAudLineChannels(latin1(line), fromText) == aud && fromText == channels);
        require(channels.picture == before.picture && !channels.audio.test(0) &&
                (channels.audio & before.audio) == before.audio);
        require(aud || channels == before);
        for (int n = 1; n <= kMaxAudioChannel; ++n) {
            if (channels.audio.test(static_cast<std::size_t>(n)) && choice.Contains(n)) {
                require(choice.Admits(channels));
            }
        }
    }
    return 0;
}
