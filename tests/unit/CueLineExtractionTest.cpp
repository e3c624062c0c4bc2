// Extraction of cue lines from an EDL's text, and the golden cases: every list under
// tests/data/cases loaded and extracted, compared with the expected cue lines an independent
// reference wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "conversion/ClipNames.h"
#include "conversion/CueLineExtraction.h"
#include "conversion/EdlLoader.h"
#include "conversion/EdlPipeline.h"
#include "conversion/PatternMatcher.h"
#include "conversion/Text.h"
#include "conversion/TimecodeRun.h"
#include "tests/support/GoldenFolders.h"

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::u16string>;

// An Avid File_32 event line: number, reel, track, cut, four timecodes with a trailing blank.
std::u16string eventLine(std::u16string_view recordIn, std::u16string_view recordOut,
                         std::u16string_view track = u"A")
{
    // The fixed prefix and the six-wide track field keep every column in place whatever the track
    // letter. For "A", five blanks follow, so the cut letter, the two source timecodes, the record
    // in and the record out always land at the same offsets. Only the third and fourth timecodes
    // vary, and those are the ones a cue line takes.
    std::u16string line = u"000001  REEL                             ";
    line += track;
    line += std::u16string(6 - track.size(), u' ');
    line += u"C        00:00:00:00 00:00:01:00 ";
    line += recordIn;
    line += u" ";
    line += recordOut;
    // bare() relies on the last two units being CR LF when it strips them.
    line += u" \r\n";
    return line;
}

// ExtractCueLines appends to the vector it is given (see AppendsToExistingLines), so starting from
// an empty vector makes the result hold only the cue lines of text.
Lines extract(std::u16string_view text)
{
    Lines cueLines;
    ExtractCueLines(text, cueLines);
    return cueLines;
}

// Builds the expected form of a cue line: record in, six blanks, record out, eight blanks, then
// the name exactly as extracted, leading blank included. For example, cue(u"01:00:00:00",
// u"01:00:05:00", u" X.MP3") gives "01:00:00:00      01:00:05:00         X.MP3", with nine blanks
// before the name.
std::u16string cue(std::u16string_view in, std::u16string_view out, std::u16string_view clip)
{
    return std::u16string(in) + u"      " + std::u16string(out) + u"        " +
           std::u16string(clip);
}

// A line without its CR LF.
std::u16string bare(std::u16string line)
{
    // Removes the last two units without checking them, so it must only get lines that end in CR
    // LF, such as eventLine's output. The tests then add LF, CR or LF CR themselves to try the
    // other breaks.
    line.resize(line.size() - 2);
    return line;
}

// One table row: tag is printed through SCOPED_TRACE so a failure names its case, raw is the list
// text, and cueLines holds the expected lines in order.
struct Case {
    const char* tag;
    std::u16string raw;
    Lines cueLines;
};

void expectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const Lines got = extract(c.raw);
        // ASSERT_EQ returns from expectCases on a count mismatch, so the element loop below never
        // reads past the shorter vector; the cases after that one go unchecked in that run.
        ASSERT_EQ(got.size(), c.cueLines.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Comparing the UTF-8 forms gives gtest narrow strings to print when two lines differ.
            EXPECT_EQ(toUtf8(got[i]), toUtf8(c.cueLines[i]));
        }
    }
}

// Two neighbouring events on track A. b starts at 01:00:05:00, where a ends, so a cue line that
// took the wrong event's timecodes shows up as cueA against cueB.
const std::u16string a = eventLine(u"01:00:00:00", u"01:00:05:00");
const std::u16string b = eventLine(u"01:00:05:00", u"01:00:09:12");

std::u16string cueA(std::u16string_view clip)
{
    return cue(u"01:00:00:00", u"01:00:05:00", clip);
}

std::u16string cueB(std::u16string_view clip)
{
    return cue(u"01:00:05:00", u"01:00:09:12", clip);
}

// The label may follow the asterisk directly, after one or two blanks, or stand without an
// asterisk, in any letter case, with a dotless ı counting as I. It takes at most one blank after
// its colon, so "*FROM CLIP NAME:  TITLE.MP3" gives " TITLE.MP3" while "* FROM CLIP NAME:
// TITLE.MP3" gives "TITLE.MP3". Three blanks, a blank before the asterisk, or another label such
// as SOURCE FILE gives no cue line. Trailing blanks and tabs are cut from the name.
TEST(CueLineExtractionTest, CommentLabelsAndTheBlankAfterThem)
{
    expectCases({
        {"two_blanks_give_leading_blank",
         a + u"*FROM CLIP NAME:  TITLE.MP3\r\n",
         {cueA(u" TITLE.MP3")}},
        {"one_blank_gives_none", a + u"* FROM CLIP NAME: TITLE.MP3\r\n", {cueA(u"TITLE.MP3")}},
        {"no_blank", a + u"*  FROM CLIP NAME:TITLE.MP3\r\n", {cueA(u"TITLE.MP3")}},
        {"without_asterisk", a + u"FROM CLIP NAME:  TITLE.MP3\r\n", {cueA(u" TITLE.MP3")}},
        {"three_blanks_after_asterisk_is_no_label", a + u"*   FROM CLIP NAME:  TITLE.MP3\r\n", {}},
        {"blank_before_asterisk_is_no_label", a + u" * FROM CLIP NAME:  TITLE.MP3\r\n", {}},
        {"label_in_any_case", a + u"*from Clip name:  TITLE.MP3\r\n", {cueA(u" TITLE.MP3")}},
        {"dotless_i_is_an_i", a + u"*FROM CL\u0131P NAME:  TITLE.MP3\r\n", {cueA(u" TITLE.MP3")}},
        {"trailing_blanks_and_tabs_dropped",
         a + u"*FROM CLIP NAME:  TITLE.WAV \t \r\n",
         {cueA(u" TITLE.WAV")}},
        {"other_comments_are_no_names",
         a + u"* SOURCE FILE: X.WAV\r\n* FROM CLIP: /MEDIA/Y.WAV\r\n",
         {}},
    });
}

TEST(CueLineExtractionTest, AudioExtensionsAndCopySuffixes)
{
    // Puts the name behind event a in the label form with one blank after the asterisk and two
    // after the colon, so every expected name starts with one blank.
    auto name = [](std::u16string_view clip) {
        return a + u"* FROM CLIP NAME:  " + std::u16string(clip) + u"\r\n";
    };
    expectCases({
        {"every_extension",
         name(u"A.WAV") + b + u"*FROM CLIP NAME:  B.M4A\r\n",
         {cueA(u" A.WAV"), cueB(u" B.M4A")}},
        {"aiff_whole", name(u"ATMO.AIFF"), {cueA(u" ATMO.AIFF")}},
        {"aif", name(u"ATMO.AIF"), {cueA(u" ATMO.AIF")}},
        {"any_letter_case", name(u"Song Title.mp3"), {cueA(u" Song Title.mp3")}},
        {"mixed_case_extension", name(u"x.Wav"), {cueA(u" x.Wav")}},
        {"new", name(u"JINGLE.NEW"), {cueA(u" JINGLE.NEW")}},
        {"video_copy_suffix_is_no_music", name(u"DJI_0010.NEW.01"), {}},
        {"production_sound_copy", name(u"75F-4.NEW.01"), {}},
        {"music_with_copy_suffix", name(u"TITLE.WAV.NEW.01"), {cueA(u" TITLE.WAV")}},
        {"sub_suffix", name(u"X.MP3.SUB.01"), {cueA(u" X.MP3")}},
        {"text_after_extension", name(u"X.WAV WITH SPLITS"), {cueA(u" X.WAV")}},
        {"letter_after_extension", name(u"X.MP3S"), {}},
        {"digit_after_extension", name(u"X.WAV2"), {}},
        {"no_dot", name(u"X MP3"), {}},
        {"inner_extension_letters_stay",
         name(u"22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF"),
         {cueA(u" 22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF")}},
        {"earlier_extension_inside_name",
         name(u"X MP3 COLLECTION.WAV"),
         {cueA(u" X MP3 COLLECTION.WAV")}},
        {"last_extension_counts", name(u"A.MP3 B.WAV (EDIT)"), {cueA(u" A.MP3 B.WAV")}},
        {"video", name(u"TOTALE.MOV"), {}},
    });
}

// Nothing inside a name is cut out: AUD, the channel marks " 3     4 " and " 1     2 ",
// punctuation, letters beyond ASCII and a NUL unit all stay. The NUL case passes explicit lengths,
// 7 and 8, because the literal would otherwise end at the NUL. In the first case the last comment
// has no line break, so the end of the text also ends a name.
TEST(CueLineExtractionTest, EveryCharacterOfANameStays)
{
    auto name = [](std::u16string_view clip) {
        return a + u"* FROM CLIP NAME:  " + std::u16string(clip) + u"\r\n";
    };
    expectCases({
        {"aud_inside_names",
         name(u"AUDIENCE APPLAUSE.WAV") + b + u"*FROM CLIP NAME:  CLAUDIA.MP3",
         {cueA(u" AUDIENCE APPLAUSE.WAV"), cueB(u" CLAUDIA.MP3")}},
        {"channel_marks_inside_a_name",
         name(u"TAKE 3     4 AND 1     2 .WAV"),
         {cueA(u" TAKE 3     4 AND 1     2 .WAV")}},
        {"punctuation", name(u"A \u2013 B | C ~ D.WAV"), {cueA(u" A \u2013 B | C ~ D.WAV")}},
        {"letters_beyond_ascii",
         name(u"Müller, Café – Straße.mp3"),
         {cueA(u" Müller, Café – Straße.mp3")}},
        {"nul_is_ordinary",
         name(std::u16string(u"A\0B.MP3", 7)),
         {cueA(std::u16string(u" A\0B.MP3", 8))}},
    });
}

// Each event yields at most one cue line, taken from its first FROM CLIP NAME comment even when
// that names video; such an event yields nothing, and a later FROM under it is not used. FROM wins
// over TO in either order, and a TO alone is taken. Comments before the first event belong to no
// event. Any line holding four colon timecodes split by single blanks counts as an event, even a
// comment line. Semicolons or a double blank break the run, but digits glued to its ends do not.
// CR LF, LF, CR and LF CR all end lines.
TEST(CueLineExtractionTest, OneCueLinePerEventWithItsOwnTimecodes)
{
    expectCases({
        {"first_from_comment_counts_whatever_it_names",
         a + u"*FROM CLIP NAME:  TOTALE.MOV\r\n*FROM CLIP NAME:  SONG.MP3\r\n",
         {}},
        {"video_event_keeps_its_timecodes_to_itself",
         a + u"*FROM CLIP NAME:  TOTALE.MOV\r\n" + b + u"*FROM CLIP NAME:  SONG.MP3\r\n",
         {cueB(u" SONG.MP3")}},
        {"from_before_to",
         a + u"* TO CLIP NAME:  FERN.WAV\r\n* FROM CLIP NAME:  NAH.WAV \r\n",
         {cueA(u" NAH.WAV")}},
        {"trailing_blank_glues_nothing",
         a + u"* FROM CLIP NAME:  NAH.WAV \r\n* TO CLIP NAME:  FERN.WAV\r\n",
         {cueA(u" NAH.WAV")}},
        {"dissolve_from_black_takes_to",
         u"040  BL       V     C        00:00:00:00 00:00:00:00 01:00:00:00 01:00:00:00 \r\n" + a +
             u"* TO CLIP NAME:  TC R1 V6 TEMP2 ST MX.WAV\r\n",
         {cueA(u" TC R1 V6 TEMP2 ST MX.WAV")}},
        {"neither_comment", a + u"* SOURCE FILE: X.WAV\r\n", {}},
        {"other_comments_between",
         a + u"* PATCH TC_R1_V7: FROM SOURCE 2 TO RECORD 12\r\n* A12 VOL =  +3.0 DB  PAN L100\r\n"
             u"AUD  3    4\r\n* FROM CLIP NAME:  SONG.WAV \r\n* SOURCE FILE: SONG.WAV\r\n"
             u"* LOC: 01:00:01:00 RED NEW MARKER\r\n",
         {cueA(u" SONG.WAV")}},
        {"comment_before_the_first_event", u"* FROM CLIP NAME:  X.MP3\r\n" + a, {}},
        {"comment_with_four_timecodes_is_an_event",
         a + u"*FROM CLIP NAME:  SONG.MP3\r\n" +
             u"*COMMENT: 00:00:00:00 00:00:01:00 02:00:00:00 02:00:01:00\r\n" +
             u"*FROM CLIP NAME:  NEXT.WAV\r\n",
         {cueA(u" SONG.MP3"), cue(u"02:00:00:00", u"02:00:01:00", u" NEXT.WAV")}},
        {"semicolon_timecodes_are_no_event",
         u"001  R A C 00:00:00;00 00:00:01;00 01:00:00;00 01:00:01;00 \r\n"
         u"*FROM CLIP NAME:  DROP.WAV\r\n",
         {}},
        {"two_blanks_between_timecodes_are_no_event",
         u"001  R A C 00:00:00:00 00:00:01:00  01:00:00:00 01:00:01:00\r\n"
         u"*FROM CLIP NAME:  WIDE.WAV\r\n",
         {}},
        {"digits_around_the_timecodes",
         u"1100:00:00:00 00:00:01:00 01:00:00:00 01:00:05:007\r\n*FROM CLIP NAME:  X.MP3\r\n",
         {cueA(u" X.MP3")}},
        {"every_line_break",
         bare(a) + u"\n*FROM CLIP NAME:  A.MP3\r" + bare(b) + u"\n\r*FROM CLIP NAME:  B.MP3",
         {cueA(u" A.MP3"), cueB(u" B.MP3")}},
    });
    // Twelve events give twelve lines, in order.
    std::u16string raw;
    // Twelve events, with the seconds field running 00 to 11 and a zero added below ten: i = 3
    // gives n = "03" and the event 01:00:03:00 to 01:00:03:10. Going past ten checks that count
    // and order hold for two-digit numbers too.
    Lines expected;
    for (int i = 0; i < 12; ++i) {
        const std::u16string n = fromUtf8((i < 10 ? "0" : "") + std::to_string(i));
        raw += eventLine(u"01:00:" + n + u":00", u"01:00:" + n + u":10");
        raw += u"*FROM CLIP NAME:  TITEL " + n + u".WAV\r\n";
        expected.push_back(
            cue(u"01:00:" + n + u":00", u"01:00:" + n + u":10", u" TITEL " + n + u".WAV"));
    }
    EXPECT_EQ(extract(raw), expected);
}

// A name line continues onto the next line only when four things hold: it is at least 80
// characters long counting its final blank, it ends in that blank, it has no audio extension yet,
// and the next line starts with an asterisk and holds no colon. The pieces join with the final
// blank and the "* " or "*" dropped, so a word cut at the wrap comes back whole ("...LIGHT FOR M"
// plus "E.MP3"). A name may run over several lines, an event line in between ends it, and TO
// comments wrap the same way.
TEST(CueLineExtractionTest, WrappedCommentsAreReadWhole)
{
    // "* FROM CLIP NAME:  " and a name filled up with X to `length` characters, then `tail`.
    auto filled = [](std::size_t length, std::u16string_view tail) {
        // The label is 19 characters, so length must be at least 19 plus tail.size(). filled(79,
        // u"") is the label and 60 X; with the final blank that makes the 80 characters that allow
        // a wrap. filled(78, u"") makes 79 and does not.
        std::u16string line = u"* FROM CLIP NAME:  ";
        line += std::u16string(length - line.size() - tail.size(), u'X');
        line += tail;
        return line;
    };
    const std::u16string land =
        u"* FROM CLIP NAME:  SFP CD697 AMBIENT INDIE POST ROCK SOUNDTRACK 08 SFP LAND BRIDGE";
    // land must be 82 characters so it lies past the wrap length. substr(18) drops "* FROM CLIP
    // NAME:" and one blank but keeps the name's leading blank, as the extraction does.
    ASSERT_EQ(land.size(), 82u);
    const std::u16string forM = filled(82, u" LIGHT FOR M");
    const std::u16string partOne = filled(82, u" PART ONE");
    // partTwo is a middle line of the same 82 characters: "* ", 71 Y and " PART TWO". substr(2) is
    // what remains of it once its "* " is dropped.
    const std::u16string partTwo = u"* " + std::u16string(71, u'Y') + u" PART TWO";
    ASSERT_EQ(partTwo.size(), 82u);
    expectCases({
        {"extension_on_the_next_line",
         a + land + u" \r\n* .MP3\r\n",
         {cueA(land.substr(18) + u".MP3")}},
        {"word_cut_inside", a + forM + u" \r\n* E.MP3\r\n", {cueA(forM.substr(18) + u"E.MP3")}},
        {"over_two_lines",
         a + partOne + u" \r\n" + partTwo + u" \r\n* PART THREE.WAV\r\n",
         {cueA(partOne.substr(18) + partTwo.substr(2) + u"PART THREE.WAV")}},
        {"asterisk_without_blank",
         a + forM + u" \r\n*E.AIFF\r\n",
         {cueA(forM.substr(18) + u"E.AIFF")}},
        {"eighty_characters_are_enough",
         a + filled(79, u"") + u" \r\n* .MP3\r\n",
         {cueA(filled(79, u"").substr(18) + u".MP3")}},
        {"seventy_nine_are_not", a + filled(78, u"") + u" \r\n* .MP3\r\n", {}},
        {"next_line_without_asterisk", a + land + u" \r\n.MP3\r\n", {}},
        {"next_line_holding_a_colon", a + land + u" \r\n* SOURCE FILE: .MP3\r\n", {}},
        {"line_not_ending_in_a_blank", a + land + u"\r\n* .MP3\r\n", {}},
        {"name_with_extension_is_not_continued",
         a + filled(79, u" DONE.WAV") + u" \r\n* MORE.MP3\r\n",
         {cueA(filled(79, u" DONE.WAV").substr(18))}},
        {"event_line_ends_the_name", a + land + u" \r\n" + b + u"* .MP3\r\n", {}},
        {"to_comment_wraps_too",
         a + u"* TO CLIP NAME:  " + land.substr(19) + u" \r\n* .WAV\r\n",
         {cueA(u" " + land.substr(19) + u".WAV")}},
    });
}

// The extraction as the original rules did it: eight removals, each one pass from left to
// right (case ignored but for the fourth), then every match of the original extraction pattern
// (its name class the blank to the low line and Ä, Ö, Ü; no .AIF). A plain reading of those
// rules, kept so that the difference the mends make stays documented beside the mended results.
Lines originalCueLines(std::u16string text)
{
    // One literal to cut from the text, and whether letter case is ignored while matching it.
    struct Removal {
        std::u16string_view cut;
        bool ignoreCase;
    };
    // The removals run in this order, each on the result of the one before, so an earlier cut
    // decides what later ones can see. " \r\n*" joins any line ending in a blank to the comment
    // after it, which is how a following TO comment ends up inside a name. "AUD" cuts those
    // letters out of names, turning CLAUDIA into CLIA.
    constexpr Removal kRemovals[] = {
        {u"*FROM CLIP NAME: ", true}, {u"* FROM CLIP NAME: ", true}, {u"*  FROM CLIP NAME: ", true},
        {u" \r\n*", false},           {u"FROM CLIP NAME: ", true},   {u"AUD", true},
        {u" 3     4 ", true},         {u" 1     2 ", true},
    };
    for (const Removal& removal : kRemovals) {
        std::u16string kept;
        // A single pass: after a match the scan resumes behind the cut. Text formed where the two
        // sides of a cut meet is not searched again within the same removal.
        for (std::size_t i = 0; i < text.size();) {
            bool found = i + removal.cut.size() <= text.size();
            for (std::size_t k = 0; found && k < removal.cut.size(); ++k) {
                found = removal.ignoreCase ? EqualsIgnoringCase(text[i + k], removal.cut[k])
                                           : text[i + k] == removal.cut[k];
            }
            if (found) {
                i += removal.cut.size();
            } else {
                kept += text[i++];
            }
        }
        text = kept;
    }
    // Inside the brackets, " -_" is a range from the blank to the low line. It takes digits,
    // upper-case letters and most ASCII punctuation, but no lower case and no en dash, and the "."
    // after it is unescaped, so it matches any character. That is why "22 WATER, OCEAN WAVES ...
    // HEAVY.AIFF" gives " 22 WATER, OCEAN WAV": the dot takes the blank before WAVES, and WAV is
    // tried before AIFF. It is also why "SONG TITLE – LIVE.MP3" keeps only " LIVE.MP3".
    constexpr std::u16string_view kClass = u"[ -_A-Z\u00C4\u00D6\u00DC]+.";
    // Groups 1 to 4 are the four timecodes of an event line with single blanks between them. The
    // lazy ".*?" lets group 5 start at the earliest place after them where one of the name
    // alternatives matches.
    std::u16string pattern =
        u"(\\d{2}:\\d{2}:\\d{2}:\\d{2}) (\\d{2}:\\d{2}:\\d{2}:\\d{2}) "
        u"(\\d{2}:\\d{2}:\\d{2}:\\d{2}) (\\d{2}:\\d{2}:\\d{2}:\\d{2}).*?(";
    // Each extension adds one alternative made of the class, the any-character dot and the
    // extension. A bar goes in front of every alternative but the first, which directly follows
    // the opening parenthesis.
    for (const std::u16string_view extension : {u"MP3", u"WAV", u"M4A", u"AIFF", u"NEW"}) {
        if (pattern.back() != u'(') pattern += u'|';
        pattern += kClass;
        pattern += extension;
    }
    pattern += u')';
    // The pattern's length is pinned, so any change to its pieces makes this check fail.
    EXPECT_EQ(pattern.size(), 193u);
    PatternMatcher matcher(pattern);
    Lines cueLines;
    // Exec finds the first match and ExecNext each later one. Groups 3 and 4 are record in and
    // out; group 5 is the name with any leading blank the removals left.
    for (bool found = matcher.Exec(text); found; found = matcher.ExecNext())
        cueLines.push_back(cue(matcher.Match(3), matcher.Match(4), matcher.Match(5)));
    return cueLines;
}

// Each case runs one text through both originalCueLines and ExtractCueLines and holds both
// results, so every difference between the two readings is spelled out beside its input.
TEST(CueLineExtractionTest, MendedExtractionBesideTheOriginalOne)
{
    auto name = [](std::u16string_view clip) {
        return a + u"* FROM CLIP NAME:  " + std::u16string(clip) + u"\r\n";
    };
    const std::u16string land =
        u"* FROM CLIP NAME:  SFP CD697 AMBIENT INDIE POST ROCK SOUNDTRACK 08 SFP LAND BRIDGE";
    struct Case {
        const char* tag;
        std::u16string raw;
        Lines original;
        Lines mended;
    };
    // In video_copy_becomes_music the class takes the digits and low line of DJI_0010, and NEW
    // matches before ".01". In wrapped_name, cutting " \r\n*" leaves the blank that followed the
    // asterisk in front of ".MP3".
    const Case cases[] = {
        {"video_copy_becomes_music", name(u"DJI_0010.NEW.01"), {cueA(u" DJI_0010.NEW")}, {}},
        {"name_cut_inside",
         name(u"22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF"),
         {cueA(u" 22 WATER, OCEAN WAV")},
         {cueA(u" 22 WATER, OCEAN WAVES CRASHING ON ROCK, HEAVY.AIFF")}},
        {"next_comment_glued_on",
         a + u"* FROM CLIP NAME:  40 UNDERWATER BUBBLING01.WAV \r\n"
             u"*TO CLIP NAME:  79 WATER,OCEAN WAVES CRASHING.AIFF\r\n",
         {cueA(u" 40 UNDERWATER BUBBLING01.WAVTO CLIP NAME:  79 WATER,OCEAN WAV")},
         {cueA(u" 40 UNDERWATER BUBBLING01.WAV")}},
        {"letters_cut_out", name(u"CLAUDIA.MP3"), {cueA(u" CLIA.MP3")}, {cueA(u" CLAUDIA.MP3")}},
        {"lower_case_loses_the_front",
         name(u"SONG TITLE – LIVE.MP3"),
         {cueA(u" LIVE.MP3")},
         {cueA(u" SONG TITLE – LIVE.MP3")}},
        {"lower_case_is_not_found", name(u"Song Title.mp3"), {}, {cueA(u" Song Title.mp3")}},
        {"wrapped_name",
         a + land + u" \r\n* .MP3\r\n",
         {cueA(land.substr(18) + u" .MP3")},
         {cueA(land.substr(18) + u".MP3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(originalCueLines(c.raw), c.original);
        EXPECT_EQ(extract(c.raw), c.mended);
    }
}

// The buffer keeps the list as loaded, so extracting from it again (a cancelled "Öffnen EDL")
// gives the same cue lines, and the text road and the byte road agree.
TEST(CueLineExtractionTest, BytesAndTextRoadsAgree)
{
    // The hand-made lists cover empty input, a lone break, each break style, a missing final
    // break, a byte-order mark, a NUL byte and bytes that are not UTF-8; every golden list is
    // added below.
    const std::string event =
        "000001  REEL_AUD  A     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00 \r\n";
    std::vector<std::pair<std::string, std::string>> lists = {
        {"empty", ""},
        {"only_a_break", "\r\n"},
        {"crlf", event + "*FROM CLIP NAME:  AUDIO \xC4.MP3\r\n"},
        {"no_final_break", event + "* FROM CLIP NAME:  T.WAV"},
        {"windows_1252", event + "*from clip name:  t \xDF \x96 \x80.WAV\r\n"},
        {"lf_only", event.substr(0, event.size() - 2) + "\n*FROM CLIP NAME:  T.MP3\n"},
        {"lone_cr", event + "AUD  3     4 \r*FROM CLIP NAME:  T.NEW\r"},
        {"utf8_mark", "\xEF\xBB\xBF" + event + "*FROM CLIP NAME:  \xC3\x84.MP3\r\n"},
        {"nul_byte", event + "*FROM CLIP NAME:  T" + std::string("\0", 1) + ".MP3\r\n"},
    };
    testsupport::forEachCaseList([&](const fs::path& folder, const fs::path& list) {
        lists.emplace_back(folder.filename().string(), testsupport::readFile(list));
    });
    for (const auto& [tag, bytes] : lists) {
        SCOPED_TRACE(tag);
        // OpenEdlBytes takes the bytes directly, while fromText goes through DecodeEdlText and
        // OpenEdlText. Their buffers and cue lines must be equal, the byte road must not report a
        // failed extraction, and opening the buffer's text once more must give the same cue lines.
        const OpenedEdl opened = OpenEdlBytes(bytes);
        const OpenedEdl fromText = OpenEdlText(DecodeEdlText(bytes));
        EXPECT_EQ(toUtf8(opened.buffer.Text()), toUtf8(fromText.buffer.Text()));
        EXPECT_EQ(opened.cues.cueLines, fromText.cues.cueLines);
        EXPECT_FALSE(opened.cues.extractionFailed);
        EXPECT_EQ(OpenEdlText(opened.buffer.Text()).cues.cueLines, opened.cues.cueLines);
    }
}

// Beside the cue lines the list tells the production's title and the span of all its events,
// video and sound included, whatever their order.
TEST(CueLineExtractionTest, TitleAndRecordSpanOfTheList)
{
    struct Case {
        const char* tag;
        std::u16string raw;
        ListFacts facts;
    };
    // In the first case the V event comes last yet starts earliest, and b ends latest, so the span
    // is 00:59:58:00 to 01:00:09:12. The title keeps its inner blank and loses the outer ones. A
    // TITLE line after the first event is ignored, and with no events both span fields stay empty.
    const Case cases[] = {
        {"title_and_span",
         u"TITLE:   FOLGE 3 \r\nFCM: NON-DROP FRAME\r\n" + b +
             u"* FROM CLIP NAME:  TOTALE.MOV\r\n" + a + u"* FROM CLIP NAME:  SONG.MP3\r\n" +
             eventLine(u"00:59:58:00", u"01:00:02:00", u"V"),
         {u"FOLGE 3", u"00:59:58:00", u"01:00:09:12"}},
        {"title_in_any_case_and_only_before_the_events",
         u"title:X\r\n" + a + u"TITLE: LATER\r\n",
         {u"X", u"01:00:00:00", u"01:00:05:00"}},
        {"no_events", u"TITLE: LEER\r\n* FROM CLIP NAME:  A.MP3\r\n", {u"LEER", u"", u""}},
        {"no_title", a, {u"", u"01:00:00:00", u"01:00:05:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        std::vector<std::u16string> lines;
        ListFacts facts;
        // Passing facts asks ExtractCueLines to fill them beside the cue lines; the other tests
        // leave this argument out.
        ExtractCueLines(c.raw, lines, &facts);
        EXPECT_EQ(toUtf8(facts.title), toUtf8(c.facts.title));
        EXPECT_EQ(facts.firstRecordIn, c.facts.firstRecordIn);
        EXPECT_EQ(facts.lastRecordOut, c.facts.lastRecordOut);
        // The byte road tells the same.
        EXPECT_EQ(OpenEdlBytes(toUtf8(c.raw)).cues.facts, facts);
    }
}

// Timecode runs are found in 8-bit text sixteen bytes at a time and in UTF-16 text one unit at a
// time: both must find the same run, on texts made of the run's own characters and a stray one.
TEST(CueLineExtractionTest, TimecodeRunsAreFoundAlikeInBytesAndText)
{
    // A linear congruential generator with a fixed seed, so every run builds the same 2000 texts
    // and any failure can be repeated. next() returns the state's upper 16 bits.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    // Fifteen characters are drawn, and % 15 keeps the terminating NUL out. Colon and blank appear
    // twice so they come up more often, and x is the stray character.
    const char alphabet[] = "0123456789::  x";
    // The first run has four timecodes split by single blanks. The second has two timecodes with
    // the six blanks that cue() puts between a cue line's timecodes.
    const std::string runs[] = {"01:02:03:04 05:06:07:08 09:10:11:12 13:14:15:16",
                                "01:02:03:04      05:06:07:08"};
    int found = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const std::size_t length = 40 + next() % 120;
        while (bytes.size() < length) {
            if (next() % 8 == 0) {
                const std::string& run = runs[next() % 2];
                // A prefix of the run at least one whole timecode long: 11 + next() % (size - 10)
                // lies in 11..size, so for the 28-character second run it is 11 to 28 characters.
                // One piece in three then has one character replaced from the alphabet, giving
                // near misses.
                std::string piece = run.substr(0, 11 + next() % (run.size() - 10));
                if (next() % 3 == 0) piece[next() % piece.size()] = alphabet[next() % 15];
                bytes += piece;
            } else {
                bytes += alphabet[next() % 15];
            }
        }
        std::u16string text;
        // Every byte is ASCII, so widening each one to char16_t keeps its value, and both finders
        // see the same characters.
        for (const char c : bytes) text += static_cast<char16_t>(c);
        SCOPED_TRACE(bytes);
        // Both finders search the whole text from 0 and must return the same position, or both
        // npos. ASSERT stops the loop at the first text where they differ, and SCOPED_TRACE prints
        // that text's bytes.
        ASSERT_EQ(EventTimecodes::Find(std::string_view(bytes), 0, bytes.size()),
                  EventTimecodes::Find(std::u16string_view(text), 0, text.size()));
        ASSERT_EQ(CueLineTimecodes::Find(std::string_view(bytes), 0, bytes.size()),
                  CueLineTimecodes::Find(std::u16string_view(text), 0, text.size()));
        found +=
            EventTimecodes::Find(std::string_view(bytes), 0, bytes.size()) != std::string::npos;
        found +=
            CueLineTimecodes::Find(std::string_view(bytes), 0, bytes.size()) != std::string::npos;
    }
    EXPECT_GT(found, 200);  // the texts hold runs often enough to compare finds, not misses
}

TEST(CueLineExtractionTest, AppendsToExistingLines)
{
    Lines cueLines = {u"SCHON DA"};
    // A bare label with one blank after its colon gives the name with no leading blank, and the
    // new line is appended after the line already there.
    ExtractCueLines(u"00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00\r\nFROM CLIP NAME: A.MP3",
                    cueLines);
    EXPECT_EQ(cueLines, (Lines{u"SCHON DA", cue(u"01:00:00:00", u"01:00:01:00", u"A.MP3")}));
}

TEST(CueLineExtractionTest, GoldenCasesMatchReference)
{
    // Counting the golden folders makes the test fail when none are found, rather than pass with
    // nothing compared.
    int compared = 0;
    testsupport::forEachCaseList([&](const fs::path& folder, const fs::path& list) {
        SCOPED_TRACE(folder.filename().string());
        // Each folder's list is opened from its file. Its cue lines, each followed by LF, must
        // equal its cue-lines.txt byte for byte.
        const OpenedEdl opened = OpenEdlFile(list.string());
        EXPECT_FALSE(opened.cues.extractionFailed);
        std::string output;
        for (const auto& line : opened.cues.cueLines) {
            output += toUtf8(line) + "\n";
        }
        EXPECT_EQ(output, testsupport::readFile(folder / "cue-lines.txt"));
        ++compared;
    });
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace tarvelin
