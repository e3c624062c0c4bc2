// The conversion session every front end holds: opening a list, extracting again, computing the
// rows of a cue-line text and building the report of that computation, and the German text of
// any failure.

#include "conversion/ConversionSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/Capacity.h"
#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "tests/support/TempDir.h"

namespace tarvelin {
namespace {

const std::string kList =
    "TITLE: SESSION\r\n"
    "000001  A  A     C        00:00:00:00 00:00:10:00 01:00:00:00 01:00:10:00 \r\n"
    "* FROM CLIP NAME:  SONG A.MP3\r\n"
    "000002  B  V     C        00:00:00:00 00:00:10:00 01:00:10:00 01:00:20:00 \r\n"
    "* FROM CLIP NAME:  TOTALE.MOV\r\n"
    "000003  C  A2    C        00:00:00:00 00:00:05:00 01:00:20:00 01:00:25:00 \r\n"
    "* FROM CLIP NAME:  WIESE.WAV\r\n";

const std::vector<std::u16string> kCueLines = {
    u"01:00:00:00      01:00:10:00         SONG A.MP3",
    u"01:00:20:00      01:00:25:00         WIESE.WAV",
};

TEST(ConversionSessionTest, OpensFilesBytesAndTextAlike)
{
    const testsupport::TempDir dir;
    const std::string path = dir.file("liste.edl");
    std::ofstream(path, std::ios::binary) << kList;
    for (const char* road : {"file", "bytes", "text"}) {
        SCOPED_TRACE(road);
        ConversionSession session;
        const CueLineResult& cues = road == std::string("file") ? session.OpenFile(path)
                                    : road == std::string("bytes")
                                        ? session.OpenBytes(kList)
                                        : session.OpenText(fromUtf8(kList));
        EXPECT_EQ(cues.cueLines, kCueLines);
        EXPECT_FALSE(cues.extractionFailed);
        EXPECT_EQ(toUtf8(session.Buffer().Text()), kList);
        EXPECT_EQ(session.CueLineText(u"\n"), kCueLines[0] + u"\n" + kCueLines[1]);
        // A cancelled "Öffnen EDL" extracts the buffer again.
        EXPECT_EQ(session.Reopen().cueLines, kCueLines);
    }
}

TEST(ConversionSessionTest, AListThatCannotBeLoadedChangesNothing)
{
    ConversionSession session;
    session.OpenBytes(kList);
    const testsupport::TempDir dir;
    EXPECT_THROW(session.OpenFile(dir.file("fehlt.edl")), ConversionError);
    EXPECT_THROW(session.OpenBytes(std::string(kTextCapacity + 1, 'A')), ConversionError);
    EXPECT_EQ(session.CueLines().cueLines, kCueLines);
    EXPECT_EQ(toUtf8(session.Buffer().Text()), kList);
}

struct ComputeCase {
    const char* tag;
    std::u16string cueText;
    std::u16string rate;
    char16_t separator;
    double gap;
    std::size_t rows;
    std::size_t completed;
    std::optional<std::u16string> failure;
    // The report of the completed rows: its uses and total seconds, or why there is none.
    int uses;
    std::int64_t seconds;
    std::u16string reason;
};

std::vector<ComputeCase> computeCases()
{
    const std::u16string three =
        u"00:00:00:00      00:00:00:05         ERSTES.MP3\n"
        u"00:00:00:00      00:00:01:00         ZWEITES.MP3\r"
        u"00:00:02:00      00:00:02:05         DRITTES.MP3\r\n";
    const std::u16string stereo =
        u"01:00:00:00      01:00:10:00         SONG A.MP3\r\n"
        u"01:00:00:00      01:00:10:00         SONG A.MP3\r\n"
        u"01:00:10:12      01:00:15:12         SONG A.MP3\r\n";
    return {
        {"every_row_completes", three, u"25", u',', 1, 3, 3, std::nullopt, 3, 3, u""},
        // At 1E15 frames per second the second row's duration leaves the 32-bit range: the
        // report keeps to the first row.
        {"a_failing_row_ends_the_run", three, u"1E15", u'.', 1, 2, 1,
         u"'1E15' ist kein gültiger Integerwert", 1, 1, u""},
        {"a_rate_that_is_no_number", three, u"abc", u',', 1, 1, 0,
         u"'abc' ist kein gültiger Gleitkommawert", 0, 0,
         u"'abc' ist kein gültiger Gleitkommawert"},
        {"rate_below_zero_computes_but_makes_no_report", three, u"-25", u',', 1, 3, 3, std::nullopt,
         0, 0, u"Keine Musikfolge: Die Bildrate '-25' ist nicht größer als null"},
        {"the_rate_reads_with_the_separator", stereo, u"29,97", u',', 1, 3, 3, std::nullopt, 1, 16,
         u""},
        {"the_gap_joins_the_cut_to_the_pair", stereo, u"25", u',', 1, 3, 3, std::nullopt, 1, 16,
         u""},
        {"a_smaller_gap_keeps_it_apart", stereo, u"25", u',', 0.25, 3, 3, std::nullopt, 2, 15, u""},
        {"no_cue_line", u"Notiz\r\n", u"25", u',', 1, 0, 0, std::nullopt, 0, 0, u""},
    };
}

TEST(ConversionSessionTest, ComputesRowsAndTheReportOfTheCompletedOnes)
{
    for (const ComputeCase& c : computeCases()) {
        SCOPED_TRACE(c.tag);
        ConversionSession session;
        session.SetReportGap(c.gap);
        const ComputeOutcome outcome = session.Compute(c.cueText, c.rate, true, c.separator);
        EXPECT_EQ(outcome.rows, c.rows);
        EXPECT_EQ(session.Rows().size(), c.rows);
        EXPECT_EQ(session.CompletedRows(), c.completed);
        EXPECT_EQ(outcome.failure.value_or(u"-"), c.failure.value_or(u"-"));
        if (c.failure && !session.Rows().empty()) {
            EXPECT_TRUE(session.Rows().back().length.empty());  // the failing row: In and Out
        }
        const MusicReportOutcome report = session.Report();
        ASSERT_EQ(report.report.has_value(), c.reason.empty()) << toUtf8(report.reason);
        if (report.report) {
            EXPECT_EQ(report.report->totalUses, c.uses);
            EXPECT_EQ(report.report->totalSeconds, c.seconds);
        } else {
            EXPECT_EQ(toUtf8(report.reason), toUtf8(c.reason));
        }
    }
}

// The report is that of the last computation at the rate it read, whatever the front end shows
// since; a new computation replaces rows and rate.
TEST(ConversionSessionTest, TheReportFollowsTheLastComputation)
{
    ConversionSession session;
    // 40 frames: 1.6 seconds at 25 frames a second, 0.8 at 50; a started second counts.
    const std::u16string line = u"00:00:00:00      00:00:00:40         A.WAV";
    session.Compute(line, u"25", true, u',');
    ASSERT_TRUE(session.Report().report);
    EXPECT_EQ(session.Report().report->totalSeconds, 2);
    session.Compute(line, u"50", false, u',');
    EXPECT_EQ(session.Report().report->totalSeconds, 1);
    EXPECT_EQ(toUtf8(session.Rows().front().length), "00:00:00:40");
    session.Compute(line, u"0", true, u',');
    EXPECT_FALSE(session.Report().report);
}

// The head above the Musikfolge: the list's TITLE, else its file name; its length from the first
// record In to the last record Out of all its events; the catalogue's name and the rows of the
// workbook's Katalog sheet: the catalogue's own rows, then the files no row names.
TEST(ConversionSessionTest, TheReportSaysWhatItIsOf)
{
    ConversionSession session;
    session.OpenBytes(kList, u"folge3.edl");
    session.Compute(session.CueLineText(), u"25", true, u',');
    MusicReportOutcome report = session.Report();
    EXPECT_EQ(toUtf8(report.head.production), "SESSION");
    EXPECT_EQ(report.head.programmeSeconds, 25);
    EXPECT_EQ(toUtf8(report.head.rateText), "25");
    EXPECT_EQ(report.head.date.size(), 10u);
    ASSERT_EQ(report.catalogueRows.size(), 2u);
    EXPECT_EQ(toUtf8(report.catalogueRows[0].file + u"|" + report.catalogueRows[0].title),
              "SONG A.MP3|SONG A");

    session.OpenBytes(kList.substr(kList.find('\n') + 1), u"folge3.edl");
    EXPECT_EQ(toUtf8(session.Report().head.production), "folge3.edl");

    session.SetCatalogue(WorkCatalogue::FromTable(
        {{u"Datei", u"Titel", u"Musik"}, {u"song a.mp3", u"Lied A", u""}, {u"X*", u"", u"nein"}},
        u"serie.xlsx"));
    session.Compute(session.CueLineText(), u"25", true, u',');
    report = session.Report();
    EXPECT_EQ(toUtf8(report.head.catalogueName), "serie.xlsx");
    ASSERT_TRUE(report.report);
    EXPECT_EQ(toUtf8(report.report->uses[0].title), "Lied A");
    EXPECT_EQ(toUtf8(report.report->uses[1].note), "nicht im Katalog");
    ASSERT_EQ(report.catalogueRows.size(), 3u);
    EXPECT_EQ(toUtf8(report.catalogueRows[2].file), "WIESE.WAV");

    // Cue lines typed without a list: no production and no length.
    ConversionSession typed;
    typed.Compute(kCueLines[0], u"25", true, u',');
    EXPECT_TRUE(typed.Report().head.production.empty());
    EXPECT_FALSE(typed.Report().head.programmeSeconds);
}

// A track choice keeps the events on the chosen audio channels, at the next opening or
// re-extraction.
TEST(ConversionSessionTest, TheTrackChoiceKeepsTheChosenChannels)
{
    ConversionSession session;
    session.OpenBytes(kList);
    session.SetTracks(TrackChoice::Parse(u"A2"));
    EXPECT_EQ(session.Reopen().cueLines, std::vector<std::u16string>{kCueLines[1]});
    session.SetTracks(TrackChoice());
    EXPECT_EQ(session.Reopen().cueLines, kCueLines);
}

TEST(ConversionSessionTest, EveryFailureHasAGermanText)
{
    const auto messageOf = [](auto failure) {
        try {
            throw failure;
        } catch (...) {
            return toUtf8(FailureMessage(std::current_exception()));
        }
    };
    EXPECT_EQ(messageOf(ConversionError(u"Division durch Null")), "Division durch Null");
    EXPECT_EQ(messageOf(std::bad_alloc()), "Nicht genügend Arbeitsspeicher");
    EXPECT_EQ(messageOf(std::runtime_error("Kaputt")), "Kaputt");
    EXPECT_EQ(messageOf(42), "Unbekannter Fehler");
    EXPECT_EQ(toUtf8(WithFullStop(FailureMessage(std::make_exception_ptr(std::bad_alloc())))),
              "Nicht genügend Arbeitsspeicher.");
}

}  // namespace
}  // namespace tarvelin
