/*
 * Checks ComputeCueRows, which scans EDL text for cue lines and appends one CueRow per line with
 * In, Out, a length worked out from a rate string, and the clip title. Each test builds its text
 * with cueLine and lines and runs ComputeCueRows into a VectorCueRowList. It then compares the
 * rows through describe, so a mismatch prints every field. The cases pin down the title rules, the
 * length arithmetic for whole, fractional, negative and large values, and the failure rule that a
 * ConversionError ends the run but keeps the rows appended so far. A second test sets the rows
 * beside the matches that PatternMatcher finds for kOriginalCueLinePattern on the same text.
 */
#include "conversion/CueRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/ConversionError.h"
#include "conversion/PatternMatcher.h"
#include "conversion/Text.h"

namespace tarvelin {
namespace {

// Gap widths the cue-line format fixes: exactly six blanks between In and Out and eight before the
// clip text; a gap of five blanks gives no row.
constexpr std::u16string_view kSix = u"      ";
constexpr std::u16string_view kEight = u"        ";

// A cue line as the extraction writes it: In, six blanks, Out, eight blanks, the clip text.
std::u16string cueLine(std::u16string_view in, std::u16string_view out, std::u16string_view clip)
{
    // The clip text is appended as given, so a leading blank in clip becomes a ninth blank at the
    // start of the expected title.
    return std::u16string(in) + std::u16string(kSix) + std::u16string(out) +
           std::u16string(kEight) + std::u16string(clip);
}

// Joins the parts with CR LF between them and none after the last, so an empty part makes an empty
// line and the text never ends with a break.
std::u16string lines(std::initializer_list<std::u16string> parts)
{
    std::u16string text;
    for (const auto& part : parts) {
        if (!text.empty()) {
            text += u"\r\n";
        }
        text += part;
    }
    return text;
}

// Renders each row as [in|out|length|title] in UTF-8, so EXPECT_EQ on two renderings shows every
// field of every row when they differ.
std::string describe(const std::vector<CueRow>& rows)
{
    std::string out;
    for (const CueRow& row : rows) {
        out += "[" + toUtf8(row.in) + "|" + toUtf8(row.out) + "|" + toUtf8(row.length) + "|" +
               toUtf8(row.title) + "]\n";
    }
    return out;
}

// One table entry: the text fed in, the rate string and minutes-and-seconds flag passed on, and
// the rows expected, in order.
struct RowsCase {
    const char* name;
    std::u16string text;
    const char16_t* rate;
    bool minutesAndSeconds;
    std::vector<CueRow> expected;
};

// The title always begins with the eight blanks of the gap, hence blanks + clip text in every
// expected row. A title stops at the last extension on its line, never crosses a line break, and
// any text after the extension is left out.
std::vector<RowsCase> rowsCases()
{
    // At 25 frames a second, 10:00:16:06 minus 10:00:00:00 is 16 × 25 + 6 = 406 frames: 00:16 in
    // minutes and seconds, 00:00:16:06 in full.
    const std::u16string in = u"10:00:00:00";
    const std::u16string out = u"10:00:16:06";
    const std::u16string blanks = u"        ";
    // At 29,97 the ten minutes count 600 × 29.97 = 17982 frames, which in whole frames of 29 is
    // 620 seconds and 2 frames, 00:10:20:02. At 12,5 three seconds are 37.5 frames, rounded to the
    // even 38, which at 12 a second is 3 seconds and 2 frames.
    return {
        {"regular_line_minutes_and_seconds",
         cueLine(in, out, u" SONG.WAV"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" SONG.WAV"}}},
        {"regular_line_full_timecode",
         cueLine(in, out, u" SONG.WAV"),
         u"25",
         false,
         {{in, out, u"00:00:16:06", blanks + u" SONG.WAV"}}},
        {"clip_text_without_leading_blank_keeps_eight_blanks",
         cueLine(in, out, u"A.MP3"),
         u"24",
         true,
         {{in, out, u"00:16", blanks + u"A.MP3"}}},
        {"umlauts_and_other_capitals_stay_in_the_title",
         lines({cueLine(in, out, u" MÜLLER - LIED.MP3"), cueLine(in, out, u" GROßE FREIHEIT.WAV"),
                cueLine(in, out, u" SEÑORITA ØRESUND ŒUVRE ŠŽŸ.AIFF")}),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" MÜLLER - LIED.MP3"},
          {in, out, u"00:16", blanks + u" GROßE FREIHEIT.WAV"},
          {in, out, u"00:16", blanks + u" SEÑORITA ØRESUND ŒUVRE ŠŽŸ.AIFF"}}},
        {"every_character_stays_in_the_title",
         cueLine(in, out, u" Müller – Song | Take ~2.wav"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" Müller – Song | Take ~2.wav"}}},
        {"lower_case_extension_gives_its_row_and_leaves_the_next_line",
         lines({cueLine(in, u"10:00:05:00", u" song.mp3"),
                cueLine(u"10:01:00:00", u"10:01:10:00", u" B.WAV")}),
         u"25",
         true,
         {{in, u"10:00:05:00", u"00:05", blanks + u" song.mp3"},
          {u"10:01:00:00", u"10:01:10:00", u"00:10", blanks + u" B.WAV"}}},
        {"umlaut_before_the_dot_is_part_of_the_title",
         lines({cueLine(in, u"10:00:05:00", u" XÜ.MP3"), cueLine(in, out, u" NEXT.NEW")}),
         u"25",
         true,
         {{in, u"10:00:05:00", u"00:05", blanks + u" XÜ.MP3"},
          {in, out, u"00:16", blanks + u" NEXT.NEW"}}},
        {"a_line_without_timecodes_gives_no_row",
         lines({cueLine(in, u"10:00:05:00", u" Xé.MP3"), u"NEXT.NEW"}),
         u"25",
         true,
         {{in, u"10:00:05:00", u"00:05", blanks + u" Xé.MP3"}}},
        {"line_break_is_never_the_character_before_the_extension",
         lines({cueLine(in, out, u" SONG"), u"MP3"}) + u"\n" + u"WAV",
         u"25",
         true,
         {}},
        {"lone_cr_and_lone_lf_end_a_line_too",
         cueLine(in, out, u" a.mp3") + u"\r" + cueLine(in, out, u" A.MP3") + u"\n" +
             cueLine(in, out, u" b.wav") + u"\n" + u"LOST.WAV",
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" a.mp3"},
          {in, out, u"00:16", blanks + u" A.MP3"},
          {in, out, u"00:16", blanks + u" b.wav"}}},
        {"no_extension_gives_no_row", cueLine(in, out, u" SONG.MOV"), u"25", true, {}},
        {"extension_letters_inside_a_name_stay",
         cueLine(in, out, u" MP3 COLLECTION 01.WAV"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" MP3 COLLECTION 01.WAV"}}},
        {"copy_suffix_and_text_after_the_extension_are_left_out",
         lines({cueLine(in, out, u" X.WAV.NEW.01"), cueLine(in, out, u" DJI_0010.NEW.01"),
                cueLine(in, out, u" Y.MP3 WITH SPLITS")}),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" X.WAV"}, {in, out, u"00:16", blanks + u" Y.MP3"}}},
        {"one_row_per_line_with_its_first_timecodes",
         cueLine(in, u"10:00:05:00", u" A.WAV ") + cueLine(in, out, u" B.WAV"),
         u"25",
         true,
         {{in, u"10:00:05:00", u"00:05", blanks + u" A.WAV " + cueLine(in, out, u" B.WAV")}}},
        {"last_occurrence_of_the_same_extension_counts",
         cueLine(in, out, u" A.MP3 B.MP3"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" A.MP3 B.MP3"}}},
        {"aiff_keeps_its_whole_extension",
         cueLine(in, out, u" X.AIFF"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" X.AIFF"}}},
        {"aif_is_a_title_of_its_own",
         cueLine(in, out, u" X.AIF"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" X.AIF"}}},
        {"m4a_and_new",
         lines({cueLine(in, out, u" A.M4A"), cueLine(in, out, u" B.NEW")}),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" A.M4A"}, {in, out, u"00:16", blanks + u" B.NEW"}}},
        {"five_blanks_between_timecodes_give_no_row",
         in + u"     " + out + std::u16string(kEight) + u" SONG.WAV",
         u"25",
         true,
         {}},
        {"text_before_the_in_timecode_is_ignored",
         u"Notiz: " + cueLine(in, out, u" SONG.WAV"),
         u"25",
         true,
         {{in, out, u"00:16", blanks + u" SONG.WAV"}}},
        {"rows_keep_the_order_of_the_lines",
         lines({cueLine(u"01:00:00:00", u"01:00:01:00", u" A.WAV"), u"",
                cueLine(u"02:00:00:00", u"02:00:02:00", u" B.WAV")}),
         u"25",
         false,
         {{u"01:00:00:00", u"01:00:01:00", u"00:00:01:00", blanks + u" A.WAV"},
          {u"02:00:00:00", u"02:00:02:00", u"00:00:02:00", blanks + u" B.WAV"}}},
        {"out_before_in_is_negative",
         cueLine(u"10:00:10:00", u"10:00:00:00", u" A.WAV"),
         u"25",
         false,
         {{u"10:00:10:00", u"10:00:00:00", u"00:00:-10:00", blanks + u" A.WAV"}}},
        {"out_before_in_minutes_and_seconds",
         cueLine(u"10:00:10:00", u"10:00:00:00", u" A.WAV"),
         u"25",
         true,
         {{u"10:00:10:00", u"10:00:00:00", u"00:-10", blanks + u" A.WAV"}}},
        {"under_a_second_backwards_reads_one_second",
         cueLine(u"10:00:00:10", u"10:00:00:00", u" A.WAV"),
         u"25",
         true,
         {{u"10:00:00:10", u"10:00:00:00", u"00:01", blanks + u" A.WAV"}}},
        {"fractional_rate_counts_real_and_formats_whole",
         cueLine(u"00:00:00:00", u"00:10:00:00", u" A.WAV"),
         u"29,97",
         false,
         {{u"00:00:00:00", u"00:10:00:00", u"00:10:20:02", blanks + u" A.WAV"}}},
        {"twelve_and_a_half_frames_round_half_to_even",
         cueLine(u"00:00:00:00", u"00:00:03:00", u"A.WAV"),
         u"12,5",
         false,
         {{u"00:00:00:00", u"00:00:03:00", u"00:00:03:02", blanks + u"A.WAV"}}},
        {"an_hour_and_more_counts_minutes",
         cueLine(u"00:00:00:00", u"01:02:03:00", u"A.WAV"),
         u"25",
         true,
         {{u"00:00:00:00", u"01:02:03:00", u"62:03", blanks + u"A.WAV"}}},
        {"blanks_around_the_rate",
         cueLine(in, out, u"A.WAV"),
         u" 25 ",
         true,
         {{in, out, u"00:16", blanks + u"A.WAV"}}},
        {"empty_text", u"", u"25", true, {}},
        {"nothing_recognisable_is_no_failure", u"Hallo\r\n12:34", u"abc", true, {}},
    };
}

// Runs every table case on a fresh list; SCOPED_TRACE names the case in any failure.
TEST(CueRowsTest, OneRowPerCueLine)
{
    for (const RowsCase& c : rowsCases()) {
        SCOPED_TRACE(c.name);
        VectorCueRowList rows;
        // The decimal mark u',' is what lets rates such as 29,97 and 12,5 in the table parse.
        ComputeCueRows(c.text, c.rate, c.minutesAndSeconds, u',', rows);
        EXPECT_EQ(describe(rows.rows), describe(c.expected));
    }
}

// The cue-line pattern as it stood before the mends: its title class lacks lower-case letters,
// Ä, Ö, Ü and every other character beyond the low line, its gap and the character before the
// extension may be line breaks, and the first extension alternative that fits wins. Kept here so
// that the difference the mends make stays documented beside the mended results.
constexpr std::u16string_view kOriginalCueLinePattern =
    u"(\\d{2}:\\d{2}:\\d{2}:\\d{2})      (\\d{2}:\\d{2}:\\d{2}:\\d{2}).*?"
    u"([ -_A-Z]+.MP3|[ -_A-Z]+.WAV|[ -_A-Z]+.M4A|[ -_A-Z]+.AIFF|[ -_A-Z]+.AIF|[ -_A-Z]+.NEW)";
// Pins the length of the literal, so any edit to the pattern stops the build.
static_assert(kOriginalCueLinePattern.size() == 145);

// In, Out and title of every match, as "in|out|title".
std::vector<std::string> originalRows(std::u16string_view text)
{
    // Exec finds the first match and ExecNext each further one, so rows lists every match in text
    // order; a match may reach across a line break.
    PatternMatcher matcher(kOriginalCueLinePattern);
    std::vector<std::string> rows;
    for (bool found = matcher.Exec(text); found; found = matcher.ExecNext())
        rows.push_back(
            toUtf8(matcher.Match(1) + u"|" + matcher.Match(2) + u"|" + matcher.Match(3)));
    return rows;
}

// Runs ComputeCueRows at rate 25 with minutes and seconds and keeps only In, Out and title, the
// fields both sides can be compared on.
std::vector<std::string> mendedRows(std::u16string_view text)
{
    VectorCueRowList rows;
    ComputeCueRows(text, u"25", true, u',', rows);
    std::vector<std::string> result;
    for (const CueRow& row : rows.rows)
        result.push_back(toUtf8(row.in + u"|" + row.out + u"|" + row.title));
    return result;
}

// The class [ -_A-Z] holds the characters from blank to low line plus the capitals, so Ü or ß
// cannot be part of a title and the match starts after it. With a lower-case extension or Ü before
// the dot, the lazy gap runs on into the next line and its WAV.
TEST(CueRowsTest, MendedPatternBesideTheOriginalOne)
{
    const std::u16string a = u"10:00:00:00      10:00:05:00        ";
    const std::u16string b = u"10:01:00:00      10:01:09:00        ";
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::string> original;
        std::vector<std::string> mended;
    };
    // The unescaped dot in kOriginalCueLinePattern takes any character, so a blank before MP3
    // already ends " X MP3" there. For DJI_0010.NEW.01 that pattern stops at .NEW, while
    // ComputeCueRows gives no row for the line.
    const Case cases[] = {
        {"umlaut_in_the_name",
         a + u" MÜLLER - LIED.MP3",
         {"10:00:00:00|10:00:05:00|LLER - LIED.MP3"},
         {"10:00:00:00|10:00:05:00|         MÜLLER - LIED.MP3"}},
        {"sharp_s_and_accent",
         a + u" GROßE FREIHEIT.MP3\r\n" + b + u" CAFÉ DEL MAR.WAV",
         {"10:00:00:00|10:00:05:00|E FREIHEIT.MP3", "10:01:00:00|10:01:09:00| DEL MAR.WAV"},
         {"10:00:00:00|10:00:05:00|         GROßE FREIHEIT.MP3",
          "10:01:00:00|10:01:09:00|         CAFÉ DEL MAR.WAV"}},
        {"umlaut_before_the_dot",
         a + u" XÜ.MP3\r\n" + b + u" NEXT.WAV",
         {"10:00:00:00|10:00:05:00|10:01:00:00      10:01:09:00         NEXT.WAV"},
         {"10:00:00:00|10:00:05:00|         XÜ.MP3", "10:01:00:00|10:01:09:00|         NEXT.WAV"}},
        {"lower_case_extension",
         a + u" song.mp3\r\n" + b + u" NEXT.WAV",
         {"10:00:00:00|10:00:05:00|10:01:00:00      10:01:09:00         NEXT.WAV"},
         {"10:00:00:00|10:00:05:00|         song.mp3",
          "10:01:00:00|10:01:09:00|         NEXT.WAV"}},
        {"extension_letters_inside_a_name",
         a + u" X MP3 COLLECTION.WAV",
         {"10:00:00:00|10:00:05:00|         X MP3"},
         {"10:00:00:00|10:00:05:00|         X MP3 COLLECTION.WAV"}},
        {"video_copy_suffix",
         a + u" DJI_0010.NEW.01",
         {"10:00:00:00|10:00:05:00|         DJI_0010.NEW"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(originalRows(c.text), c.original);
        EXPECT_EQ(mendedRows(c.text), c.mended);
    }
}

// ComputeCueRows appends to the list and leaves the rows already in it, so the new row is at index
// 1; a caller that wants only new rows has to clear the list first.
TEST(CueRowsTest, AppendsToRowsAlreadyThere)
{
    VectorCueRowList rows;
    rows.rows.push_back({u"a", u"b", u"c", u"d"});
    ComputeCueRows(cueLine(u"10:00:00:00", u"10:00:16:06", u"A.WAV"), u"25", true, u',', rows);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(toUtf8(rows.rows[1].length), "00:16");
}

struct FailureCase {
    const char* name;
    std::u16string text;
    const char16_t* rate;
    std::vector<CueRow> expected;
    const char16_t* message;
};

// The failing line's row is already in the list with In and Out but an empty length and title, and
// no later line gets a row.
TEST(CueRowsTest, FirstFailureEndsTheRunAndKeepsTheRowsSoFar)
{
    const std::u16string two = lines({cueLine(u"00:00:00:00", u"00:00:01:00", u"A.WAV"),
                                      cueLine(u"00:00:00:00", u"00:00:02:00", u"B.WAV")});
    const CueRow firstFailing = {u"00:00:00:00", u"00:00:01:00", u"", u""};
    // A rate between zero and one parses but fails as a division by zero. At rate 10000, 99 hours
    // are 99 × 3600 × 10000 = 3564000000 frames, beyond the 2147483647 of a signed 32-bit int, so
    // A.WAV keeps its full row and B.WAV fails.
    const FailureCase cases[] = {
        {"rate_not_a_number",
         two,
         u"abc",
         {firstFailing},
         u"'abc' ist kein gültiger Gleitkommawert"},
        {"rate_with_the_wrong_decimal_mark",
         two,
         u"29.97",
         {firstFailing},
         u"'29.97' ist kein gültiger Gleitkommawert"},
        {"rate_zero_fails_on_the_empty_counts",
         two,
         u"0",
         {firstFailing},
         u"'' ist kein gültiger Gleitkommawert"},
        {"rate_below_one", two, u"0,5", {firstFailing}, u"Division durch Null"},
        {"count_beyond_sixty_four_bits",
         two,
         u"1E300",
         {firstFailing},
         u"'1E300' ist kein gültiger Integerwert"},
        {"count_in_exponent_notation",
         two,
         u"1E15",
         {firstFailing},
         u"'1E15' ist kein gültiger Integerwert"},
        {"duration_beyond_thirty_two_bits",
         lines({cueLine(u"00:00:00:00", u"00:00:01:00", u"A.WAV"),
                cueLine(u"00:00:00:00", u"99:00:00:00", u"B.WAV"),
                cueLine(u"00:00:00:00", u"00:00:01:00", u"C.WAV")}),
         u"10000",
         {{u"00:00:00:00", u"00:00:01:00", u"00:01", u"        A.WAV"},
          {u"00:00:00:00", u"99:00:00:00", u"", u""}},
         u"'3564000000' ist kein gültiger Integerwert"},
        {"negative_duration_beyond_thirty_two_bits",
         cueLine(u"99:00:00:00", u"00:00:00:00", u"A.WAV"),
         u"10000",
         {{u"99:00:00:00", u"00:00:00:00", u"", u""}},
         u"'-3564000000' ist kein gültiger Integerwert"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        VectorCueRowList rows;
        std::u16string message;
        // If nothing is thrown, message stays empty and the comparison below fails; rows is
        // checked after the catch, so rows appended before the throw stay visible.
        try {
            ComputeCueRows(c.text, c.rate, true, u',', rows);
        } catch (const ConversionError& e) {
            message = e.message();
        }
        EXPECT_EQ(toUtf8(message), toUtf8(c.message));
        EXPECT_EQ(describe(rows.rows), describe(c.expected));
    }
}

// The decimal mark comes from the caller: with '.' the rate 29.97 gives 10:20, and 29,97 throws.
TEST(CueRowsTest, DecimalSeparatorIsTheCallersChoice)
{
    const std::u16string text = cueLine(u"00:00:00:00", u"00:10:00:00", u"A.WAV");
    VectorCueRowList rows;
    ComputeCueRows(text, u"29.97", true, u'.', rows);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(toUtf8(rows.rows[0].length), "10:20");
    EXPECT_THROW(ComputeCueRows(text, u"29,97", true, u'.', rows), ConversionError);
}

}  // namespace
}  // namespace tarvelin
