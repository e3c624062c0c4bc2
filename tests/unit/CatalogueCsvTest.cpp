// Work catalogues kept as CSV text: encodings, separators, quotes and line ends as spreadsheets
// and scripts write them, and texts that must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "conversion/WorkCatalogue.h"
#include "export/CatalogueCsv.h"
#include "export/CatalogueFile.h"
#include "tests/support/CatalogueReading.h"

namespace tarvelin {
namespace {

// The fixtures folder comes from the TARVELIN_TEST_DATA_DIR definition given at build time.
const std::filesystem::path kFixtures = std::filesystem::path(TARVELIN_TEST_DATA_DIR) / "catalogue";

std::string fixture(const std::string& name)
{
    // A missing fixture reads as an empty string, which then fails the size assertions in the
    // tests below.
    std::ifstream in(kFixtures / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string failure(std::string_view bytes)
{
    // Gives only the reason the catalogue is refused with, which is why RefusedTexts lists bare
    // reasons without the file-name lead-in.
    return testsupport::CatalogueFailure(bytes, u"werke.csv");
}

TEST(CatalogueCsvTest, GermanExcel)
{
    const WorkCatalogue catalogue = ReadWorkCatalogue(fixture("german-excel.csv"), u"werke.csv");
    const std::vector<CatalogueEntry>& entries = catalogue.Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].file, u"01 ÜBERFLUG CHRISROE.WAV");
    EXPECT_EQ(entries[0].title, u"Überflug");
    EXPECT_EQ(entries[0].composer, u"Chris Röe");
    EXPECT_EQ(entries[0].publisher, u"Eigenverlag");
    EXPECT_EQ(entries[0].usage, u"Hintergrund");
    EXPECT_EQ(entries[1].file, u"BBC_*.WAV");
    EXPECT_EQ(entries[1].archiveNumber, u"BBC 123");
    EXPECT_TRUE(entries[1].music);
    EXPECT_EQ(entries[2].file, u"SFX; WELLE.WAV");
    EXPECT_FALSE(entries[2].music);
    EXPECT_EQ(entries[3].file, u"SONG \"BLAU\".MP3");
    EXPECT_EQ(entries[3].title, u"Song \"Blau\"");
    EXPECT_EQ(entries[3].lyricist, u"Jörg Fuß");
    EXPECT_EQ(entries[3].publisher, u"Verlag €uro");
    EXPECT_EQ(entries[3].workNumber, u"1234567-001");
    EXPECT_EQ(entries[3].isrc, u"DE-A12-24-00001");
    EXPECT_EQ(entries[4].title, u"Erste\nZweite");  // a line break in a cell stays
    // row counts lines of the file, header and the empty row included, so a user can find the
    // entry in the spreadsheet.
    EXPECT_EQ(entries[4].row, 7u);                  // after an empty row
    // The entry's file name "BBC_*.WAV" works as a pattern: a concrete name matching it returns a
    // pointer into Entries(), not a copy.
    EXPECT_EQ(catalogue.Find(u"BBC_00412.WAV"), &entries[1]);
}

TEST(CatalogueCsvTest, Utf8WithCommas)
{
    const WorkCatalogue catalogue = ReadWorkCatalogue(fixture("utf8-comma.csv"), u"werke.csv");
    const std::vector<CatalogueEntry>& entries = catalogue.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].file, u"Track, One.wav");
    EXPECT_EQ(entries[0].composer, u"Zoë Ünal");
    EXPECT_EQ(entries[0].publisher, u"Łódź Music");
    EXPECT_FALSE(entries[1].music);
    EXPECT_EQ(entries[2].title, u"Straße");
    EXPECT_EQ(catalogue.Find(u"VOICE_12.WAV"), &entries[1]);
}

// TableShape joins cells with "|" and rows with " / ". For example "a;b\r\nc;d\r\n" gives "a|b /
// c|d"; a final line break adds no row, but lines left empty still count as rows.
TEST(CatalogueCsvTest, Shapes)
{
    const struct {
        const char* tag;
        std::string bytes;
        std::string shape;
    } cases[] = {
        {"semicolon", "a;b\r\nc;d\r\n", "a|b / c|d"},
        {"tab", "a\tb,c\nd\te", "a|b,c / d|e"},
        {"comma", "a,b;c\n", "a|b;c"},
        {"first_separator_wins", "a,b;c\nd,e;f", "a|b;c / d|e;f"},
        {"separator_in_quotes_skipped", "\"x;y\",z\n1,2", "x;y|z / 1|2"},
        {"separator_after_blank_lines", "\n  \na;b,c\n", " /    / a|b,c"},
        {"no_separator", "Datei\nA.WAV\n", "Datei / A.WAV"},
        {"excel_separator_line", "sep=,\na;b,c\n", "a;b|c"},
        {"separator_line_any_case", "SEP=\t\r\na\tb", "a|b"},
        {"cr_only", "a;b\rc;d\r", "a|b / c|d"},
        {"lf_cr_one_break", "a\n\rb", "a / b"},
        {"empty_lines_are_rows", "a\n\n\nb\n", "a /  /  / b"},
        {"last_line_without_break", "a;b\nc;d", "a|b / c|d"},
        {"trailing_separator", "a;\n;", "a| / |"},
        {"doubled_quotes", "\"say \"\"hi\"\"\";x", "say \"hi\"|x"},
        {"line_break_in_quotes", "\"one\r\ntwo\";x\ny", "one\r\ntwo|x / y"},
        {"text_after_closing_quote", "\"ab\"cd;e", "abcd|e"},
        {"quote_inside_field", "ab\"cd;e", "ab\"cd|e"},
        {"empty_quoted", "\"\";x", "|x"},
        {"utf8_bom", "\xEF\xBB\xBF\xC3\xA4;b", "ä|b"},
        {"utf8_without_bom", "\xC3\xA4;\xE2\x82\xAC", "ä|€"},
        {"windows_1252", "\xE4;\x80;\x9F", "ä|€|Ÿ"},
        {"mixed_is_windows_1252", "\xC3\xA4;\xE4", "Ã¤|ä"},
        {"utf16_le",
         std::string("\xFF\xFE"
                     "a\0;\0\xE4\0\n\0b\0",
                     12),
         "a|ä / b"},
        {"utf16_be", std::string("\xFE\xFF\0a\0\t\0b", 8), "a|b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(testsupport::TableShape(ReadCatalogueCsv(c.bytes, u"k.csv")), c.shape);
    }
}

TEST(CatalogueCsvTest, RefusedTexts)
{
    const struct {
        const char* tag;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"empty_file", "", "Die Datei ist leer"},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
         "Die Datei ist weder eine Excel-Arbeitsmappe (.xlsx) noch eine CSV-Textdatei"},
        {"legacy_excel", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest",
         "Arbeitsmappen im alten Excel-Format (.xls) und verschlüsselte Arbeitsmappen werden "
         "nicht gelesen; bitte als .xlsx oder .csv speichern"},
        {"blank_only", "\r\n ; \r\n", "Die Tabelle enthält keine Zeilen"},
        {"no_file_column", "Titel;Komponist\nA;B\n", "Die erste Zeile nennt keine Spalte 'Datei'"},
        {"unclosed_quote", "Datei;Titel\nA.WAV;ok\nB.WAV;\"open\nand on\n",
         "Zeile 3: Ein Anführungszeichen wird bis zum Dateiende nicht geschlossen"},
        {"cell_of_a_megabyte", "Datei;Titel\nA.WAV;" + std::string(1 << 20, 'x'),
         "Zeile 2: Eine Zelle hat mehr als 32.767 Zeichen"},
        {"quoted_cell_of_a_megabyte", "Datei\n\"" + std::string(1 << 20, '\n') + "\"",
         "Zeile 2: Eine Zelle hat mehr als 32.767 Zeichen"},
        {"many_columns", "Datei" + std::string(300, ';'), "Zeile 1: mehr als 256 Spalten"},
        {"million_rows", "Datei\n" + std::string(1'000'000, '\n'),
         "Die Tabelle hat mehr als 100.000 Zeilen"},
        {"many_cells",
         "Datei\n" +
             [] {
                 // 10,000 rows of 251 cells give 2,510,000 cells. That crosses the 2,000,000-cell
                 // limit while staying within 100,000 rows and 256 columns.
                 std::string rows;
                 for (int i = 0; i < 10'000; ++i) rows += std::string(250, ';') + "\n";
                 return rows;
             }(),
         "Die Tabelle hat mehr als 2.000.000 Zellen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(failure(c.bytes), c.reason);
    }
}

TEST(CatalogueCsvTest, FileOfAHundredMegabytesIsRefusedBeforeReading)
{
    std::string bytes = "Datei\n";
    // 100 << 20 is 104,857,600 bytes, past the 64 MB the message names.
    bytes.resize(100 << 20, 'x');
    try {
        ReadWorkCatalogue(bytes, u"werke.csv");
        // Reached only if ReadWorkCatalogue returns; the expected path is the ConversionError
        // below.
        ADD_FAILURE() << "read";
    } catch (const ConversionError& error) {
        // Unlike the RefusedTexts reasons, the full message begins with the catalogue's name.
        EXPECT_EQ(std::string(error.what()),
                  "Der Werkkatalog werke.csv kann nicht gelesen werden: Die Datei ist größer als "
                  "64 MB");
    }
}

}  // namespace
}  // namespace tarvelin
