// The track choice and the channels of events: the list the user types, event lines and AUD
// lines as CMX 3600, Avid and other editors write them, and every event of the real sample lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "conversion/TimecodeRun.h"
#include "conversion/TrackChoice.h"

namespace tarvelin {
namespace {

// "1,2+" for audio channels 1 and 2 with picture.
std::string describe(const EventChannels& channels)
{
    std::string text;
    // Walks channels 1 to kMaxAudioChannel in ascending order, so the text lists channels sorted
    // however they were set, and bit 0 of the set is never read.
    for (int n = 1; n <= kMaxAudioChannel; ++n) {
        if (!channels.audio.test(static_cast<std::size_t>(n))) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(n);
    }
    // The picture flag only appends '+': picture alone gives "+", and no channel and no picture
    // give the empty string, which is how the cases below spell an event with no known track.
    return channels.picture ? text + "+" : text;
}

// Each case pairs what the user types with the normalised Text(). Letter case is ignored, blanks,
// commas and semicolons all separate items, reversed ranges turn round, a bare number takes an A,
// and leading zeros drop. Neighbouring or repeated tracks merge: "A2,A1,A2" keeps only A1 and A2,
// which touch, so it prints as "A1-A2".
TEST(TrackChoiceTest, ParsesLists)
{
    const struct {
        std::u16string_view list;
        std::u16string_view text;
    } cases[] = {
        {u"A10-A13", u"A10-A13"},
        {u"A9,A11-A12", u"A9, A11-A12"},
        {u"a1, a3-a4", u"A1, A3-A4"},
        {u"  A1 A3 ; A5  ", u"A1, A3, A5"},
        {u"A13-A10", u"A10-A13"},
        {u"10-12,A99", u"A10-A12, A99"},
        {u"A1,A2", u"A1-A2"},
        {u"A2,A1,A2", u"A1-A2"},
        {u"A05", u"A5"},
        {u"A1-A99", u"A1-A99"},
        {u"", u""},
        {u"  ,  ", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.list));
        const TrackChoice choice = TrackChoice::Parse(c.list);
        EXPECT_EQ(choice.Text(), c.text);
        EXPECT_EQ(choice.IsEmpty(), c.text.empty());
        // Parsing the normalised text again must give an equal choice, so Text() round-trips
        // through Parse.
        EXPECT_EQ(TrackChoice::Parse(choice.Text()), choice);
    }
    const TrackChoice choice = TrackChoice::Parse(u"A9,A11-A12");
    EXPECT_TRUE(choice.Contains(9));
    EXPECT_FALSE(choice.Contains(10));
    EXPECT_TRUE(choice.Contains(12));
    // Numbers outside 1 to 99 are asked about directly to show that Contains bounds its argument
    // rather than indexing with it.
    EXPECT_FALSE(choice.Contains(0));
    EXPECT_FALSE(choice.Contains(100));
}

// A list that cannot be parsed throws ConversionError naming the whole list and then the piece
// that failed. Two kinds are told apart: a piece that is not a track at all, and a well-formed
// track whose number lies outside A1 to A99. The latter includes a number too long for any integer
// type. For "A10 - A 13" the blamed piece is "A10 - A": the blank before "13" ends it, so the
// range has no end.
TEST(TrackChoiceTest, RefusesBadLists)
{
    const struct {
        std::u16string_view list;
        std::string message;
    } cases[] = {
        {u"V1", "Ungültige Spurauswahl 'V1': 'V1' ist keine Tonspur (A1 bis A99)"},
        {u"A1,V", "Ungültige Spurauswahl 'A1,V': 'V' ist keine Tonspur (A1 bis A99)"},
        {u"A1A2", "Ungültige Spurauswahl 'A1A2': 'A1A2' ist keine Tonspur (A1 bis A99)"},
        {u"A", "Ungültige Spurauswahl 'A': 'A' ist keine Tonspur (A1 bis A99)"},
        {u"A3-", "Ungültige Spurauswahl 'A3-': 'A3-' ist keine Tonspur (A1 bis A99)"},
        {u"-A3", "Ungültige Spurauswahl '-A3': '-A3' ist keine Tonspur (A1 bis A99)"},
        {u"A10 - A 13",
         "Ungültige Spurauswahl 'A10 - A 13': 'A10 - A' ist keine Tonspur (A1 bis A99)"},
        {u"A0", "Ungültige Spurauswahl 'A0': Tonspur A0 gibt es nicht (A1 bis A99)"},
        {u"A1-A100", "Ungültige Spurauswahl 'A1-A100': Tonspur A100 gibt es nicht (A1 bis A99)"},
        {u"A99999999999999999999",
         "Ungültige Spurauswahl 'A99999999999999999999': Tonspur A99999999999999999999 gibt es "
         "nicht (A1 bis A99)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.list));
        // A list that parses is itself a failure. The caught message is compared word for word, so
        // rewording a German message changes these expectations.
        try {
            TrackChoice::Parse(c.list);
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Each event line goes through the byte reader and, after fromUtf8, through the UTF-16 reader, and
// both must give the same channels. The cases fix the spellings: A is channel 1, An is channel n,
// AA is channels 1 and 2, V is picture, B is channel 1 with picture, and "/V" adds picture. Lower
// case and tabs are accepted, as are reels holding blanks or named like a track. An unknown track,
// A100, a missing transition, missing timecodes and a speed line give no channels.
TEST(TrackChoiceTest, EventLines)
{
    const struct {
        const char* tag;
        const char* line;
        const char* channels;
    } cases[] = {
        {"cmx_audio_1",
         "002  TC_R1_V6 A     C        00:00:00:00 00:00:00:00 01:00:00:00 01:04:24:06 ", "1"},
        {"cmx_channel_ten",
         "002  BFD_CHIL A10   C        01:00:00:20 01:00:01:05 01:00:11:04 01:00:11:19 ", "10"},
        {"cmx_stereo",
         "002  AX       AA    C        00:00:00:00 00:01:30:00 00:00:00:00 00:01:30:00", "1,2"},
        {"cmx_picture",
         "001  AX       V     C        01:00:00:00 01:00:59:24 00:00:00:00 00:00:59:24", "+"},
        {"cmx_dissolve",
         "006  TC_R1_V6 A12   D    002 00:00:00:00 00:00:00:00 01:04:24:06 01:04:24:08 ", "12"},
        {"cmx_wipe", "007  AX       AA    W001 025 00:00:00:00 00:00:01:00 00:00:10:00 00:00:11:00",
         "1,2"},
        {"file32",
         "000003  BOONE_SMITH_ON_CAMERA_HOST_-720P A7    C        01:01:43:05 01:01:57:00 "
         "01:00:07:26 01:00:21:21 ",
         "7"},
        {"four_digit_number",
         "0001  Z125C001_220217_ROLX    A2    C         15:51:58:10 "
         "15:52:02:16 00:00:00:00 00:00:04:06",
         "2"},
        {"irregular_spacing_with_picture",
         "001    AX  AA/V  C  00:38:44:19 00:38:55:00 00:00:00:00 "
         "00:00:10:06",
         "1,2+"},
        {"none", "004  AX       NONE  C        00:38:59:03 00:39:06:02 00:00:10:05 00:00:17:04",
         ""},
        {"b_is_audio_one_with_picture",
         "005  AX       B     C        00:00:00:00 00:00:01:00 "
         "00:00:00:00 00:00:01:00",
         "1+"},
        {"a_with_picture",
         "005  AX       A2/V  C        00:00:00:00 00:00:01:00 00:00:00:00 "
         "00:00:01:00",
         "2+"},
        {"premiere_short_reel",
         "001  AX V     C        01:00:04:05 01:00:05:12 00:59:53:11 00:59:54:18", "+"},
        {"lower_case",
         "001  ax       a3    c        00:00:00:00 00:00:01:00 00:00:00:00 00:00:01:00", "3"},
        {"reel_with_blanks",
         "001  MY REEL A1  A4    C        00:00:00:00 00:00:01:00 00:00:00:00 "
         "00:00:01:00",
         "4"},
        {"reel_named_like_a_track",
         "001  A2       V     C        00:00:00:00 00:00:01:00 "
         "00:00:00:00 00:00:01:00",
         "+"},
        {"tabs", "001\tAX\tA5\tC\t00:00:00:00 00:00:01:00 00:00:00:00 00:00:01:00", "5"},
        {"channel_beyond_99",
         "001  AX       A100  C        00:00:00:00 00:00:01:00 00:00:00:00 "
         "00:00:01:00",
         ""},
        {"unknown_track",
         "001  AX       X     C        00:00:00:00 00:00:01:00 00:00:00:00 "
         "00:00:01:00",
         ""},
        {"no_transition", "001  AX       A3    00:00:00:00 00:00:01:00 00:00:00:00 00:00:01:00",
         ""},
        {"no_timecodes", "001  AX       A3    C", ""},
        {"speed_line", "M2   Z682_156       000.0                01:00:10:21 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string bytes = c.line;
        EXPECT_EQ(describe(ReadEventChannels(std::string_view(bytes))), c.channels);
        EXPECT_EQ(describe(ReadEventChannels(fromUtf8(bytes))), c.channels);
    }
}

// AddAudLineChannels reports whether the line is an AUD line and adds the channels it names to the
// set it is given. The line may start with blanks; "AUDIO" and a line starting with "*" are not
// AUD lines. "AUD  0  100  X" still counts as an AUD line but adds nothing, because 0 and 100 are
// out of range and X is no number.
TEST(TrackChoiceTest, AudLines)
{
    const struct {
        const char* line;
        bool isAud;
        const char* channels;  // added to channel 1
    } cases[] = {
        {"AUD  3    4", true, "1,3,4"},
        {"AUD  3    ", true, "1,3"},
        {"aud 4", true, "1,4"},
        {"  AUD\tA7 A8", true, "1,7,8"},
        {"AUD", true, "1"},
        {"AUD  0  100  X", true, "1"},
        {"AUDIO LEVEL AT 00:38:59:03", false, "1"},
        {"* AUD 3", false, "1"},
        {"", false, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EventChannels bytes;
        // Channel 1 is set beforehand so that every expectation shows the call adds to the set and
        // never clears it, including on lines it rejects.
        bytes.audio.set(1);
        EventChannels text = bytes;
        EXPECT_EQ(AddAudLineChannels(std::string_view(c.line), bytes), c.isAud);
        EXPECT_EQ(AddAudLineChannels(fromUtf8(c.line), text), c.isAud);
        EXPECT_EQ(describe(bytes), c.channels);
        // Besides the return value, both readers must leave identical sets.
        EXPECT_EQ(bytes, text);
    }
}

// A default choice is empty and admits even a picture-only event. A parsed choice admits an event
// only when they share an audio channel: A2 meets the stereo event on channel 2, A3-A4 misses it,
// and A1 refuses a picture-only event because it carries no audio.
TEST(TrackChoiceTest, AdmitsEventsOnChosenChannels)
{
    EventChannels stereo;
    stereo.audio.set(1).set(2);
    EventChannels picture;
    picture.picture = true;
    EXPECT_TRUE(TrackChoice().Admits(picture));
    EXPECT_TRUE(TrackChoice::Parse(u"A2").Admits(stereo));
    EXPECT_FALSE(TrackChoice::Parse(u"A3-A4").Admits(stereo));
    EXPECT_FALSE(TrackChoice::Parse(u"A1").Admits(picture));
}

// Every event line of the real sample lists names a track the reader knows: audio channels,
// picture, or NONE (whose channels come from its AUD line).
TEST(TrackChoiceTest, EveryEventOfTheSampleListsHasItsTrack)
{
    // TARVELIN_TEST_DATA_DIR comes from the build; every file ending in .edl in its edl-samples
    // folder is read.
    const std::filesystem::path folder =
        std::filesystem::path(TARVELIN_TEST_DATA_DIR) / "edl-samples";
    std::size_t events = 0;
    std::size_t audio = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".edl") continue;
        // Opened in binary mode, so the reader sees the file's bytes exactly, line endings
        // included.
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        LineReader<char> reader(bytes);
        std::string_view line;
        while (reader.Next(line)) {
            // Only lines in which EventTimecodes::Find locates timecodes count as events; every
            // other line is skipped.
            if (EventTimecodes::Find(line, 0, line.size()) == std::string_view::npos) continue;
            ++events;
            const EventChannels channels = ReadEventChannels(line);
            audio += channels.audio.any() ? 1 : 0;
            // A NONE event carries no channels on its own line, so it is exempted by a plain
            // substring check.
            const bool none = line.find(" NONE ") != std::string_view::npos;
            EXPECT_TRUE(channels.audio.any() || channels.picture || none)
                << file.path().filename() << ": " << line;
        }
    }
    // The lower bounds make sure most events were found. Without them, an empty or missing sample
    // folder would let the loop above pass without checking anything.
    EXPECT_GT(events, 2000u);
    EXPECT_GT(audio, 1500u);
}

}  // namespace
}  // namespace tarvelin
