/*
 * Checks the writers that turn cue rows into a CR LF text table, an xlsx workbook, TSV and
 * music-report files, along with the helpers that read cue-line text from a file and add the full
 * stop to error messages. Files are written into a TempDir, whose names() listing shows that
 * neither a successful nor a failed write leaves a temporary file behind. Failures arrive as
 * ConversionError, and failureOf returns its message. Workbooks are read back by running a Python
 * reader script through popen and matching its dump, which has one tab-separated line per sheet,
 * frozen pane, column width or cell. kRows and kReportRows are the shared inputs, and withHead
 * adds the head a session would supply before a report is formatted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "conversion/WorkCatalogue.h"
#include "export/CueListText.h"
#include "export/CueListXlsx.h"
#include "export/MusicReportFile.h"
#include "export/MusicReportText.h"
#include "export/RowsTsv.h"
#include "tests/support/TempDir.h"

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

using TempFolder = testsupport::TempDir;

// Reads the whole file as bytes; a missing or unreadable file gives an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps the bytes unchanged. The temporary stream is flushed and closed at the end
    // of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs f and returns the message of a ConversionError it throws, or an empty string when f returns
// normally. Any other exception passes through and fails the test.
template <typename F>
std::string failureOf(F&& f)
{
    try {
        f();
    } catch (const ConversionError& e) {
        return e.what();
    }
    return "";
}

// Three rows with the edge cases the writers must handle: a title behind leading blanks, a title
// holding CR LF with a length over 99 minutes, and a row whose length and title are empty.
const std::vector<CueRow> kRows = {
    {u"10:00:00:00", u"10:00:16:06", u"00:16", u"        SONG.WAV"},
    {u"10:01:00:00", u"11:41:00:00", u"100:00", u"  AB\r\nC.WAV"},
    {u"10:02:00:00", u"10:02:10:00", u"", u""},  // a row whose computation failed
};

TEST(CueListWriterTest, TextTableAlignsColumnsAndTrimsTitles)
{
    // Each column is as wide as its longest cell plus two blanks, and the last column is not
    // padded. In and Out take 11 characters plus two; Länge takes the 6 of "100:00", so "00:16"
    // gets three blanks. Titles lose their leading blanks, and CR LF becomes two blanks. The empty
    // row ends after Out with no trailing blanks, and with no rows the headers alone set the
    // widths.
    EXPECT_EQ(FormatCueListText(kRows),
              "In           Out          Länge   Music Titles\r\n"
              "10:00:00:00  10:00:16:06  00:16   SONG.WAV\r\n"
              "10:01:00:00  11:41:00:00  100:00  AB  C.WAV\r\n"
              "10:02:00:00  10:02:10:00\r\n");
    EXPECT_EQ(FormatCueListText({}), "In  Out  Länge  Music Titles\r\n");
}

TEST(CueListWriterTest, TextTablePadsByCharactersNotBytes)
{
    // Widths count characters, not UTF-16 units or bytes. "Ü" and U+1D11E are two characters, as
    // wide as "In", although U+1D11E takes two units and four bytes. "x" is then padded to the
    // three characters of "Out" plus two blanks.
    const std::vector<CueRow> rows = {{u"Ü\U0001D11E", u"x", u"y", u" T"}};
    EXPECT_EQ(FormatCueListText(rows),
              "In  Out  Länge  Music Titles\r\n"
              "Ü\U0001D11E  x    y      T\r\n");
}

TEST(CueListWriterTest, TextFileCarriesAByteOrderMarkAndKeepsPermissions)
{
    TempFolder folder;
    const fs::path target = folder.path() / "Liste.txt";
    writeFile(target, "old content");
    ::chmod(target.c_str(), 0640);

    // The existing file was given mode 0640 first, so the checks below show whether rewriting it
    // keeps the mode bits.
    WriteCueListText(target, kRows);
    // The written file is the UTF-8 byte-order mark followed by exactly the formatted table.
    EXPECT_EQ(readFile(target), "\xEF\xBB\xBF" + FormatCueListText(kRows));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Only the target is left in the folder, so no temporary file survives a successful write.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Liste.txt"});
}

TEST(CueListWriterTest, FailedWritesNameTheFileAndLeaveNothingBehind)
{
    TempFolder folder;
    // The parent folder does not exist. Both writers must fail with the same German message, which
    // names the full path and the system's reason.
    const fs::path missing = folder.path() / "fehlt" / "Liste.txt";
    const std::string missingFolder = "Die Datei " + missing.string() +
                                      " konnte nicht geschrieben werden. Das System kann die "
                                      "angegebene Datei nicht finden";
    EXPECT_EQ(failureOf([&] { WriteCueListText(missing, kRows); }), missingFolder);
    EXPECT_EQ(failureOf([&] { WriteCueListXlsx(missing, kRows); }), missingFolder);

    // A folder in the way cannot be replaced; it stays, and no temporary file is left.
    const fs::path folderInTheWay = folder.path() / "Liste.xlsx";
    // A non-empty folder sits at the target path. Both writers must fail, the folder and its file
    // must stay untouched, and nothing else may be left beside it.
    fs::create_directory(folderInTheWay);
    writeFile(folderInTheWay / "inside", "x");
    EXPECT_NE(failureOf([&] { WriteCueListText(folderInTheWay, kRows); }), "");
    EXPECT_NE(failureOf([&] { WriteCueListXlsx(folderInTheWay, kRows); }), "");
    EXPECT_EQ(readFile(folderInTheWay / "inside"), "x");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Liste.xlsx"});
}

std::string runReader(const fs::path& xlsx, const std::string& options = "")
{
    // TARVELIN_PYTHON3 and TARVELIN_TEST_DATA_DIR are string macros from the build, joined in by
    // literal concatenation. Each path is quoted so that blanks in it survive the shell.
    const std::string command = "\"" TARVELIN_PYTHON3 "\" \"" TARVELIN_TEST_DATA_DIR
                                "/../support/read_xlsx.py\" " +
                                options + " \"" + xlsx.string() + "\"";
    // pclose is the deleter, so the pipe is closed on return. A failed popen leaves the pointer
    // null; the loop then does not run and the result is empty, which the callers report as a
    // missing reader.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        out.append(buffer, n);
    }
    return out;
}

std::string runReaderOnAllSheets(const fs::path& xlsx)
{
    return runReader(xlsx, "--all");
}

TEST(CueListWriterTest, SpreadsheetReadsBackAsTextCells)
{
    TempFolder folder;
    const fs::path target = folder.path() / "Liste.xlsx";
    writeFile(target, "old content");
    std::vector<CueRow> rows = kRows;
    rows.push_back({u"10:03:00:00", u"10:03:01:00", u"00:01", u"        MÜLLER 01.WAV"});
    WriteCueListXlsx(target, rows);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Liste.xlsx"});

    // The dump has one line per sheet, frozen pane, column width and cell. Width lines are split
    // off because their values are compared as numbers, not as text.
    const std::string dump = runReader(target);
    ASSERT_FALSE(dump.empty()) << "python3 with openpyxl is needed to read the workbook back";
    std::istringstream lines(dump);
    std::vector<std::string> widths;
    std::string cells;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("width\t", 0) == 0) {
            // "width\t" plus the column letter and a tab make eight characters, so substr(8) keeps
            // just the width value.
            widths.push_back(line.substr(8));
        } else {
            cells += line + "\n";
        }
    }
    // Every cell is a string ("s") with the text format "@", so timecodes stay text. The header
    // row is bold with the pane frozen at A2. Titles lose their leading blanks, and the CR LF
    // inside a title stays in the cell, shown escaped by the reader. Row 4 has no C or D cell
    // because that row's length and title are empty.
    EXPECT_EQ(cells,
              "sheet\tAusgang GEMA VB\n"
              "freeze\tA2\n"
              "cell\tA1\ts\t@\tbold\tIn\n"
              "cell\tB1\ts\t@\tbold\tOut\n"
              "cell\tC1\ts\t@\tbold\tLänge\n"
              "cell\tD1\ts\t@\tbold\tMusic Titles\n"
              "cell\tA2\ts\t@\tplain\t10:00:00:00\n"
              "cell\tB2\ts\t@\tplain\t10:00:16:06\n"
              "cell\tC2\ts\t@\tplain\t00:16\n"
              "cell\tD2\ts\t@\tplain\tSONG.WAV\n"
              "cell\tA3\ts\t@\tplain\t10:01:00:00\n"
              "cell\tB3\ts\t@\tplain\t11:41:00:00\n"
              "cell\tC3\ts\t@\tplain\t100:00\n"
              "cell\tD3\ts\t@\tplain\tAB\\r\\nC.WAV\n"
              "cell\tA4\ts\t@\tplain\t10:02:00:00\n"
              "cell\tB4\ts\t@\tplain\t10:02:10:00\n"
              "cell\tA5\ts\t@\tplain\t10:03:00:00\n"
              "cell\tB5\ts\t@\tplain\t10:03:01:00\n"
              "cell\tC5\ts\t@\tplain\t00:01\n"
              "cell\tD5\ts\t@\tplain\tMÜLLER 01.WAV\n");
    ASSERT_EQ(widths.size(), 4u);
    for (int column = 0; column < 3; ++column) {
        // The two timecode columns and the length column must be at least 11 wide, and the title
        // column at least 30.
        EXPECT_GE(std::stod(widths[column]), 11.0) << "column " << column;
    }
    EXPECT_GE(std::stod(widths[3]), 30.0);
}

TEST(CueListWriterTest, SpreadsheetCutsTitlesAtTheCellLimit)
{
    TempFolder folder;
    const fs::path target = folder.path() / "Lang.xlsx";
    // A title of 40004 characters: the cell keeps only the first 32767, the per-cell text limit of
    // the spreadsheet, so the ".WAV" is cut off.
    std::u16string title(40000, u'A');
    title += u".WAV";
    WriteCueListXlsx(target, {{u"10:00:00:00", u"10:00:01:00", u"00:01", title}});
    const std::string dump = runReader(target);
    const std::string cut = "cell\tD2\ts\t@\tplain\t" + std::string(32767, 'A') + "\n";
    EXPECT_NE(dump.find(cut), std::string::npos);
}

// Two rows of one song back to back, a row whose Out is not after its In, and a use of over an
// hour that ends one frame past a whole second.
const std::vector<CueRow> kReportRows = {
    {u"10:00:00:00", u"10:00:16:06", u"00:16", u"        SONG.WAV"},
    {u"10:00:16:06", u"10:00:20:00", u"00:03", u"        SONG.WAV"},
    {u"10:01:00:00", u"10:01:00:00", u"00:01", u"        NULL.MP3"},
    {u"10:02:00:00", u"11:04:03:01", u"62:03", u"        LANG.MP3"},
};

// The head a session gives the report: production, the list's length and the day.
MusicReportOutcome withHead(MusicReportOutcome outcome)
{
    outcome.head.production = u"FILM 3";
    // 3900 seconds appears in the report head as the Länge 65:00.
    outcome.head.programmeSeconds = 3900;
    outcome.head.date = u"13.12.2026";
    return outcome;
}

TEST(CueListWriterTest, TextFileCarriesTheMusicReportAfterTheList)
{
    // Frame rate "25", with ',' as the separator. SONG's two back-to-back rows merge into one use
    // of 20 seconds. The NULL.MP3 row, whose Out equals its In, is skipped with the note. LANG
    // runs 1 hour 2 minutes 3 seconds and 1 frame and shows as 62:04, so a started second counts
    // as a whole one. Musik gesamt is 20 + 3724 = 3744 seconds, shown as 62:24.
    const MusicReportOutcome report = withHead(TryBuildMusicReport(kReportRows, u"25", u','));
    EXPECT_EQ(FormatCueListText(kReportRows, report),
              FormatCueListText(kReportRows) +
                  "\r\n"
                  "Produktion:    FILM 3\r\n"
                  "Bildrate:      25 fps\r\n"
                  "Länge:         65:00\r\n"
                  "Musik gesamt:  62:24\r\n"
                  "Einsätze:      2\r\n"
                  "Werke:         2\r\n"
                  "Datum:         13.12.2026\r\n"
                  "\r\n"
                  "Nr  Titel  In           Out          Dauer\r\n"
                  " 1  SONG   10:00:00:00  10:00:20:00  00:20\r\n"
                  " 2  LANG   10:02:00:00  11:04:03:01  62:04\r\n"
                  "1 Zeile übersprungen: Out liegt nicht nach In.\r\n"
                  "\r\n"
                  "Titel   Einsätze  Gesamtdauer\r\n"
                  "SONG           1        00:20\r\n"
                  "LANG           1        62:04\r\n"
                  "Gesamt         2        62:24\r\n");

    // A frame rate of -25 gives no report. The head keeps only the frame rate as given, the other
    // labels stay empty because withHead is not applied, and the reason takes the place of the
    // tables.
    const MusicReportOutcome none = TryBuildMusicReport(kReportRows, u"-25", u',');
    EXPECT_FALSE(none.report.has_value());
    EXPECT_EQ(FormatCueListText(kReportRows, none),
              FormatCueListText(kReportRows) +
                  "\r\n"
                  "Produktion:\r\n"
                  "Bildrate:      -25 fps\r\n"
                  "Länge:\r\n"
                  "Musik gesamt:\r\n"
                  "Einsätze:\r\n"
                  "Werke:\r\n"
                  "Datum:\r\n"
                  "\r\n"
                  "Keine Musikfolge: Die Bildrate '-25' ist nicht größer als null\r\n");
}

// With a catalogue the text file's Musikfolge shows the works' details and the note, the Summen
// their composer and publisher, and the files marked as no music follow in a table of their own.
TEST(CueListWriterTest, TextFileWithACatalogue)
{
    // The first row names the columns. The LANG* row with Musik "nein" marks LANG.MP3 as no music,
    // so it leaves the totals and appears in the Keine Musik table. SONG.WAV takes its title,
    // composer and publisher from the catalogue.
    const WorkCatalogue catalogue =
        WorkCatalogue::FromTable({{u"Datei", u"Titel", u"Komponist", u"Verlag", u"Musik"},
                                  {u"SONG.WAV", u"Das Lied", u"A. Bach", u"Edition Nord", u"ja"},
                                  {u"LANG*", u"", u"", u"", u"nein"}},
                                 u"katalog.csv");
    const MusicReportOutcome report =
        withHead(TryBuildMusicReport(kReportRows, u"25", u',', 1, &catalogue));
    const std::string text = FormatCueListText(kReportRows, report);
    // Only these fragments are checked, and the streamed output prints the whole text when one of
    // them is missing.
    for (const char* part : {
             "Nr  Titel     Datei     In           Out          Dauer  Komponist  Textdichter  "
             "Bearbeiter  Verlag        Archiv-Nr.  GEMA-Werknummer  ISRC  Nutzungsart  Hinweis\r\n"
             " 1  Das Lied  SONG.WAV  10:00:00:00  10:00:20:00  00:20  A. Bach",
             "Titel     Komponist  Verlag        Einsätze  Gesamtdauer\r\n"
             "Das Lied  A. Bach    Edition Nord         1        00:20\r\n"
             "Gesamt                                    1        00:20\r\n"
             "\r\n"
             "Keine Musik  Einsätze  Gesamtdauer\r\n"
             "LANG.MP3            1        62:04\r\n",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

TEST(CueListWriterTest, ReportTsvIsTheCommandLineForm)
{
    const MusicReportOutcome report = TryBuildMusicReport(kReportRows, u"25", u',');
    ASSERT_TRUE(report.report.has_value());
    // The TSV gives each duration again as whole seconds. LANG's 3723 seconds and one frame count
    // as 3724.
    EXPECT_EQ(FormatMusicReportTsv(*report.report),
              "Nr\tTitel\tDatei\tIn\tOut\tDauer\tSekunden\n"
              "1\tSONG\tSONG.WAV\t10:00:00:00\t10:00:20:00\t00:20\t20\n"
              "2\tLANG\tLANG.MP3\t10:02:00:00\t11:04:03:01\t62:04\t3724\n"
              "\n"
              "Titel\tDatei\tEinsätze\tGesamtdauer\tSekunden\n"
              "SONG\tSONG.WAV\t1\t00:20\t20\n"
              "LANG\tLANG.MP3\t1\t62:04\t3724\n"
              "Gesamt\t\t2\t62:24\t3744\n");
    // With no rows the report still exists: both headers, the blank line between them, and a
    // Gesamt row of zero uses and zero seconds.
    const MusicReportOutcome empty = TryBuildMusicReport({}, u"25", u',');
    EXPECT_EQ(FormatMusicReportTsv(*empty.report),
              "Nr\tTitel\tDatei\tIn\tOut\tDauer\tSekunden\n\n"
              "Titel\tDatei\tEinsätze\tGesamtdauer\tSekunden\n"
              "Gesamt\t\t0\t00:00\t0\n");
}

TEST(CueListWriterTest, WorkbookCarriesTheReportSheets)
{
    TempFolder folder;
    const fs::path target = folder.path() / "Liste.xlsx";
    WriteCueListXlsx(target, kReportRows, withHead(TryBuildMusicReport(kReportRows, u"25", u',')));
    const std::string dump = runReaderOnAllSheets(target);
    ASSERT_FALSE(dump.empty()) << "python3 with openpyxl is needed to read the workbook back";
    const auto has = [&dump](const std::string& line) {
        return dump.find(line + "\n") != std::string::npos;
    };
    // The cue list's sheet comes first and stays as it was.
    EXPECT_EQ(dump.rfind("sheet\tAusgang GEMA VB\n", 0), 0u);
    // Only Musikfolge and Summen must exist. If no Katalog sheet were written, find would return
    // npos, which is greater than any position.
    const std::size_t uses = dump.find("sheet\tMusikfolge\n");
    const std::size_t totals = dump.find("sheet\tSummen\n");
    const std::size_t catalogue = dump.find("sheet\tKatalog\n");
    ASSERT_NE(uses, std::string::npos);
    ASSERT_NE(totals, std::string::npos);
    EXPECT_LT(uses, totals);
    EXPECT_LT(totals, catalogue);
    // The head over the Musikfolge, an empty row, then the table.
    for (const char* line : {"cell\tA1\ts\t@\tbold\tProduktion:", "cell\tB1\ts\t@\tplain\tFILM 3",
                             "cell\tB2\ts\t@\tplain\t25 fps", "cell\tB3\ts\t@\tplain\t65:00",
                             "cell\tA7\ts\t@\tbold\tDatum:", "cell\tB7\ts\t@\tplain\t13.12.2026"}) {
        EXPECT_TRUE(has(line)) << line;
    }
    // With seven head rows and an empty row, the Musikfolge header is row 9 and the first use is
    // row 10. The header spans fifteen columns, A to O.
    const char* usesHeader[] = {"Nr",         "Titel",       "Datei",      "In",
                                "Out",        "Dauer",       "Komponist",  "Textdichter",
                                "Bearbeiter", "Verlag",      "Archiv-Nr.", "GEMA-Werknummer",
                                "ISRC",       "Nutzungsart", "Hinweis"};
    for (int column = 0; column < 15; ++column) {
        const std::string cell = std::string(1, static_cast<char>('A' + column)) + "9";
        EXPECT_TRUE(has("cell\t" + cell + "\ts\t@\tbold\t" + usesHeader[column])) << cell;
    }
    // Nr and counts are numbers ("n", format "0"). Durations are times ("d" with [mm]:ss) that the
    // reader prints in seconds, and the skip note is a General text cell in row 13. The lines from
    // A1 Titel onward belong to the Summen sheet; they can be found anywhere in the dump, and its
    // Gesamt row is bold, with 2 uses and 3744 seconds.
    for (const char* line : {
             "cell\tA10\tn\t0\tplain\t1",
             "cell\tB10\ts\t@\tplain\tSONG",
             "cell\tC10\ts\t@\tplain\tSONG.WAV",
             "cell\tD10\ts\t@\tplain\t10:00:00:00",
             "cell\tE10\ts\t@\tplain\t10:00:20:00",
             "cell\tF10\td\t[mm]:ss\tplain\t20s",
             "cell\tF11\td\t[mm]:ss\tplain\t3724s",
             "cell\tA13\ts\tGeneral\tplain\t1 Zeile übersprungen: Out liegt nicht nach In.",
             "cell\tA1\ts\t@\tbold\tTitel",
             "cell\tC1\ts\t@\tbold\tKomponist",
             "cell\tF1\ts\t@\tbold\tGesamtdauer",
             "cell\tA3\ts\t@\tplain\tLANG",
             "cell\tE3\tn\t0\tplain\t1",
             "cell\tA4\ts\t@\tbold\tGesamt",
             "cell\tE4\tn\t0\tbold\t2",
             "cell\tF4\td\t[mm]:ss\tbold\t3744s",
         }) {
        EXPECT_TRUE(has(line)) << line;
    }
    EXPECT_EQ(dump.find("cell\tG10"), std::string::npos);  // the details are left to the user
    EXPECT_EQ(dump.find("freeze\tnone"), std::string::npos);

    // Frame rate 0 gives no report. The reason fills A10 of the Musikfolge as General text, and
    // the Summen sheet follows straight after it in the dump.
    WriteCueListXlsx(target, kReportRows, TryBuildMusicReport(kReportRows, u"0", u','));
    const std::string without = runReaderOnAllSheets(target);
    EXPECT_NE(without.find("cell\tA10\ts\tGeneral\tplain\tKeine Musikfolge: Die Bildrate '0' ist "
                           "nicht größer als null\nsheet\tSummen"),
              std::string::npos);
}

// The report saved alone: the text file is the report part of the list's file, opening with the
// head; the workbook has the report's sheets and the catalogue, and no sheet of the cue list.
TEST(CueListWriterTest, ReportAloneIsTheReportPartOfTheListsFiles)
{
    // SONG.WAV has an empty Musik value, yet its composer shows up in the uses below.
    // head.catalogueName and catalogueRows are set by hand so that the head names the catalogue
    // and the Katalog sheet lists its entries.
    const WorkCatalogue catalogue = WorkCatalogue::FromTable({{u"Datei", u"Komponist", u"Musik"},
                                                              {u"SONG.WAV", u"A. Bach", u""},
                                                              {u"LANG*", u"", u"nein"}},
                                                             u"katalog.csv");
    MusicReportOutcome report =
        withHead(TryBuildMusicReport(kReportRows, u"25", u',', 1, &catalogue));
    report.head.catalogueName = u"katalog.csv";
    report.catalogueRows = catalogue.Entries();
    TempFolder folder;
    const fs::path text = folder.path() / "FILM 3 Musikfolge.txt";
    WriteMusicReportText(text, report);
    const std::string listFile = FormatCueListText(kReportRows, report);
    // The report part is the list file after the cue table and the CR LF of the blank line between
    // them, hence the + 2. The text file is that part behind a byte-order mark.
    const std::string reportPart = listFile.substr(FormatCueListText(kReportRows).size() + 2);
    EXPECT_EQ(readFile(text), "\xEF\xBB\xBF" + reportPart);
    EXPECT_EQ(reportPart.rfind("Produktion:    FILM 3\r\n", 0), 0u) << reportPart;
    EXPECT_NE(reportPart.find("Werkkatalog:   katalog.csv\r\n"), std::string::npos);

    const fs::path book = folder.path() / "FILM 3 Musikfolge.xlsx";
    WriteMusicReportXlsx(book, report);
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"FILM 3 Musikfolge.txt", "FILM 3 Musikfolge.xlsx"}));
    const std::string dump = runReaderOnAllSheets(book);
    ASSERT_FALSE(dump.empty()) << "python3 with openpyxl is needed to read the workbook back";
    std::vector<std::string> sheets;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("sheet\t", 0) == 0) sheets.push_back(line.substr(6));
    }
    EXPECT_EQ(sheets, (std::vector<std::string>{"Musikfolge", "Summen", "Keine Musik", "Katalog"}));
    // B7 holds the catalogue name, and G11 holds the first use's composer, column G being
    // Komponist. The A2 line with LANG.MP3 is a cell row in the no-music listing.
    for (const char* line :
         {"cell\tB1\ts\t@\tplain\tFILM 3", "cell\tB7\ts\t@\tplain\tkatalog.csv",
          "cell\tG11\ts\t@\tplain\tA. Bach", "cell\tA2\ts\t@\tplain\tLANG.MP3"}) {
        EXPECT_NE(dump.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump;
    }

    // Without a report: the head and the reason; "Keine Musik" has nothing to list.
    const MusicReportOutcome none = withHead(TryBuildMusicReport(kReportRows, u"0", u','));
    WriteMusicReportText(text, none);
    EXPECT_EQ(
        readFile(text),
        "\xEF\xBB\xBF" +
            FormatCueListText(kReportRows, none).substr(FormatCueListText(kReportRows).size() + 2));
    WriteMusicReportXlsx(book, none);
    const std::string without = runReaderOnAllSheets(book);
    EXPECT_EQ(without.find("sheet\tKeine Musik"), std::string::npos);
    EXPECT_NE(without.find("Keine Musikfolge: Die Bildrate '0' ist nicht größer als null"),
              std::string::npos);
}

TEST(CueListWriterTest, ReportAloneFailsLikeTheListsFiles)
{
    // The report-alone writers fail like the list writers: the same message for a missing folder,
    // and a folder in the target's place stays with its content, with nothing else left behind.
    TempFolder folder;
    const MusicReportOutcome report = TryBuildMusicReport(kReportRows, u"25", u',');
    const fs::path missing = folder.path() / "fehlt" / "Musikfolge.txt";
    const std::string expected = "Die Datei " + missing.string() +
                                 " konnte nicht geschrieben werden. Das System kann die "
                                 "angegebene Datei nicht finden";
    EXPECT_EQ(failureOf([&] { WriteMusicReportText(missing, report); }), expected);
    const fs::path kept = folder.path() / "Musikfolge.xlsx";
    fs::create_directory(kept);
    writeFile(kept / "inside", "x");
    EXPECT_NE(failureOf([&] { WriteMusicReportXlsx(kept, report); }), "");
    EXPECT_EQ(readFile(kept / "inside"), "x");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Musikfolge.xlsx"});
}

TEST(CueListWriterTest, TsvEscapesEveryCellSeparator)
{
    // The title holds a tab, a backslash and CR LF, any of which would break a TSV row. Each
    // becomes a backslash escape, the backslash itself doubled, while the leading blanks stay.
    // Empty cells give empty fields, and no rows give no text at all.
    const std::vector<CueRow> rows = {
        {u"10:00:00:00", u"10:00:16:06", u"00:16", u"        A\tB\\C\r\nD.WAV"},
        {u"10:01:00:00", u"10:01:10:00", u"", u""},
    };
    EXPECT_EQ(FormatRowsTsv(rows),
              "10:00:00:00\t10:00:16:06\t00:16\t        A\\tB\\\\C\\r\\nD.WAV\n"
              "10:01:00:00\t10:01:10:00\t\t\n");
    EXPECT_EQ(FormatRowsTsv({}), "");
}

// Cue-line text from a file: UTF-8 without its leading byte-order mark, its lines by the one line
// rule (LF CR is one break) joined with CR LF.
TEST(CueListWriterTest, CueLineTextOfAFileJoinsLinesWithCrLf)
{
    // Each of CR LF, LF CR, a lone CR and a lone LF is one break, and a final break adds no empty
    // line. In "a\n\n\r\rb" the first LF stands alone, the following LF CR is one break, and the
    // last CR is another, three in all. Only a leading byte-order mark is dropped, and a byte that
    // is not UTF-8 becomes U+FFFD.
    const struct {
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"", u""},
        {"a", u"a"},
        {"\xEF\xBB\xBF"
         "a\nb\n",
         u"a\r\nb"},
        {"a\r\nb\rc\n", u"a\r\nb\r\nc"},
        {"a\n\n\r\rb", u"a\r\n\r\n\r\nb"},
        {"a\xEF\xBB\xBF", u"a\uFEFF"},  // only a leading mark is dropped
        {"\xC3\x9C\xFF", u"Ü\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(WithCrLfBreaks(TextOfUtf8File(c.bytes))), toUtf8(c.text)) << c.bytes;
    }
}

// In these cases a full stop is added unless the message already ends in a full stop, a hyphen or
// an apostrophe. A slash still gets one, and an empty message becomes ".".
TEST(CueListWriterTest, FullStopIsAppendedAsTheErrorBoxDoes)
{
    const struct {
        const char16_t* message;
        const char16_t* shown;
    } cases[] = {
        {u"Division durch Null", u"Division durch Null."},
        {u"'' ist kein gültiger Gleitkommawert", u"'' ist kein gültiger Gleitkommawert."},
        {u"Schon da.", u"Schon da."},
        {u"Endet mit -", u"Endet mit -"},
        {u"Endet mit '", u"Endet mit '"},
        {u"Endet mit /", u"Endet mit /."},
        {u"", u"."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(WithFullStop(c.message)), toUtf8(c.shown));
    }
}

}  // namespace
}  // namespace tarvelin
