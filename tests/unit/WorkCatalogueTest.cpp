// The work catalogue as data: its columns, its entries, and which entry a file name finds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/CatalogueLimits.h"
#include "conversion/ConversionError.h"
#include "conversion/LetterCase.h"
#include "conversion/Text.h"
#include "conversion/WorkCatalogue.h"

namespace tarvelin {
namespace {

using Table = CatalogueTable;

// Reads the table under the source name "katalog.xlsx", which every expected message quotes, and
// returns the ConversionError text. An accepted table returns "(no error)", so the comparison
// fails with a readable value.
std::string messageOf(const Table& table)
{
    try {
        WorkCatalogue::FromTable(table, u"katalog.xlsx");
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(LetterCaseTest, SimpleUpperCaseOfNameLetters)
{
    const struct {
        char16_t lower;
        char16_t upper;
    } cases[] = {
        {u'a', u'A'},
        {u'z', u'Z'},
        {u'ä', u'Ä'},
        {u'é', u'É'},
        {u'þ', u'Þ'},
        {u'ÿ', u'\u0178'},
        {u'œ', u'Œ'},
        {u'š', u'Š'},
        {u'ž', u'Ž'},
        {u'ł', u'Ł'},
        {u'ň', u'Ň'},
        {u'ő', u'Ő'},
        {u'ı', u'I'},
        {u'ſ', u'S'},
        {u'ς', u'Σ'},
        {u'ά', u'Ά'},
        {u'ώ', u'Ώ'},
        {u'ж', u'Ж'},
        {u'ё', u'Ё'},
        {u'µ', u'\u039C'},
        // Unchanged: capitals, ß, signs and letters without a single capital.
        {u'A', u'A'},
        {u'ß', u'ß'},
        {u'÷', u'÷'},
        {u'1', u'1'},
        {u'\u0138', u'\u0138'},
        {u'\u0149', u'\u0149'},
        {u'\u0178', u'\u0178'},
        {u'_', u'_'},
    };
    for (const auto& c : cases) {
        // The code unit is traced as a number, because a char16_t does not print readably in the
        // trace.
        SCOPED_TRACE(static_cast<int>(c.lower));
        EXPECT_EQ(SimpleUpperCase(c.lower), c.upper);
    }
}

// A pattern must cover the whole name, letter case ignored, though ß never equals SS. '*' matches
// any run including an empty one, and '?' matches exactly one character, which may itself be a
// literal '?'. Several stars must meet their pieces in order, and "*AB" against "AAB" needs the
// star to take back a character after a false start.
TEST(WorkCatalogueTest, FilePatterns)
{
    const struct {
        const char* tag;
        std::u16string_view pattern;
        std::u16string_view name;
        bool matches;
    } cases[] = {
        {"exact", u"MUSIK_01.WAV", u"MUSIK_01.WAV", true},
        {"letter_case_ignored", u"Musik_01.wav", u"MUSIK_01.WAV", true},
        {"umlauts_in_any_case", u"überflug.wav", u"ÜBERFLUG.WAV", true},
        {"sharp_s_is_itself", u"STRASSE.WAV", u"STRAßE.WAV", false},
        {"whole_name_must_match", u"MUSIK", u"MUSIK_01.WAV", false},
        {"star_any_run", u"*CHRISROE.WAV", u"01 TITLE CHRISROE.WAV", true},
        {"star_also_none", u"CHRISROE*.WAV", u"CHRISROE.WAV", true},
        {"star_alone_takes_all", u"*", u"ANYTHING.MP3", true},
        {"star_alone_takes_empty", u"*", u"", true},
        {"question_one_character", u"TRACK_0?.WAV", u"TRACK_07.WAV", true},
        {"question_not_none", u"TRACK_0?.WAV", u"TRACK_0.WAV", false},
        {"question_not_two", u"TRACK_0?.WAV", u"TRACK_012.WAV", false},
        {"several_stars_in_order", u"*BBC*BOLERO*.WAV", u"X BBC Y BOLERO Z.WAV", true},
        {"several_stars_wrong_order", u"*BOLERO*BBC*", u"X BBC Y BOLERO Z.WAV", false},
        {"star_backs_up", u"*AB", u"AAB", true},
        {"trailing_stars", u"A**", u"A", true},
        {"empty_pattern_only_empty", u"", u"A", false},
        {"literal_question_mark_name", u"WHY?.WAV", u"WHY?.WAV", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.matches);
    }
}

TEST(WorkCatalogueTest, HostilePatternEndsOnLongNames)
{
    // Backtracking would try every way to place the stars; the greedy match steps back only to
    // the last one.
    std::u16string pattern;
    // The pattern holds 201 stars: 200 "*A" pieces, then "*B". Against 30000 lower-case a's with
    // no b it must fail, and with a trailing b it must match, because case is ignored. Both calls
    // must finish in test time.
    for (int i = 0; i < 200; ++i) pattern += u"*A";
    pattern += u"*B";
    const std::u16string name(30000, u'a');
    EXPECT_FALSE(MatchesFilePattern(pattern, name));
    EXPECT_TRUE(MatchesFilePattern(pattern, name + u"b"));
}

// Header cells are found by name with letter case and surrounding blanks ignored, in any order,
// and an unknown column such as NOTIZ is skipped. Rows count from 1 with the header as row 1, so
// the first data row is row 2. "nein" in the music column clears the music flag.
TEST(WorkCatalogueTest, ReadsColumnsByNameInAnyOrder)
{
    const Table table = {
        {u"  musik ", u"NOTIZ", u"archiv nr", u"Datei", u"Titel", u"KOMPONIST", u"Textdichter",
         u"Bearbeiter", u"Verlag", u"gema-werknummer", u"isrc", u"Nutzungsart"},
        {u"nein", u"egal", u"BBC 123", u"SFX_01.WAV", u"Welle", u"Anna Berg", u"Tom", u"Ute",
         u"Verlag X", u"1234567-001", u"DE-A12-24-00001", u"Hintergrund"},
    };
    const WorkCatalogue catalogue = WorkCatalogue::FromTable(table, u"k.csv");
    ASSERT_EQ(catalogue.Entries().size(), 1u);
    const CatalogueEntry& entry = catalogue.Entries()[0];
    CatalogueEntry expected;
    expected.file = u"SFX_01.WAV";
    expected.title = u"Welle";
    expected.composer = u"Anna Berg";
    expected.lyricist = u"Tom";
    expected.arranger = u"Ute";
    expected.publisher = u"Verlag X";
    expected.archiveNumber = u"BBC 123";
    expected.workNumber = u"1234567-001";
    expected.isrc = u"DE-A12-24-00001";
    expected.usage = u"Hintergrund";
    expected.music = false;
    expected.row = 2;
    EXPECT_EQ(entry, expected);
    EXPECT_EQ(catalogue.SourceName(), u"k.csv");
}

TEST(WorkCatalogueTest, ArchiveNumberColumnNamesAlike)
{
    // Every spelling here differs only in hyphen, blank, trailing full stop or letter case, and
    // each must reach archiveNumber.
    for (const std::u16string_view name :
         {u"Archiv-Nr.", u"Archiv-Nr", u"ArchivNr", u"archiv nr", u"ARCHIV-NR."}) {
        SCOPED_TRACE(toUtf8(name));
        const WorkCatalogue catalogue =
            WorkCatalogue::FromTable({{u"Datei", std::u16string(name)}, {u"A.WAV", u"77"}}, u"k");
        EXPECT_EQ(catalogue.Entries().at(0).archiveNumber, u"77");
    }
}

// A column named twice (a copy left in by mistake): the first one counts.
TEST(WorkCatalogueTest, TheFirstOfTwoColumnsOfOneNameCounts)
{
    const WorkCatalogue catalogue = WorkCatalogue::FromTable(
        {{u"Datei", u"Titel", u" titel "}, {u"A.WAV", u"Erster", u"Zweiter"}}, u"k");
    EXPECT_EQ(catalogue.Entries().at(0).title, u"Erster");
}

// Only "nein", "no", "n" and "0" mean no music, with case and surrounding blanks ignored. Anything
// else means music, including an empty cell and near misses such as "nee", "00" and "false".
TEST(WorkCatalogueTest, MusicColumn)
{
    const struct {
        std::u16string_view cell;
        bool music;
    } cases[] = {{u"nein", false}, {u"NEIN", false}, {u" No ", false}, {u"n", false},
                 {u"0", false},    {u"ja", true},    {u"", true},      {u"yes", true},
                 {u"nee", true},   {u"00", true},    {u"false", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.cell));
        const WorkCatalogue catalogue = WorkCatalogue::FromTable(
            {{u"Datei", u"Musik"}, {u"A.WAV", std::u16string(c.cell)}}, u"k");
        EXPECT_EQ(catalogue.Entries().at(0).music, c.music);
    }
}

// Rows before the first one with content are skipped, and that row is the header. Cells lose
// surrounding blanks, tabs and no-break spaces but keep line breaks inside. A row without a file,
// like the note row, yields no entry, and missing cells read as empty with music set. Row numbers
// count every table row from 1, blank ones included: A.WAV sits at index 3, so its row is 4, and
// C.WAV at index 6 gives row 7.
TEST(WorkCatalogueTest, RowsAndCells)
{
    const Table table = {
        {},
        {u"", u"  "},
        {u"Datei", u"Titel", u"Komponist"},
        {u" A.WAV\t", u"  Erste\r\nZeile\tund\n\nmehr ", u"\u00A0B\u00A0"},
        {u"", u"nur eine Notiz"},
        {},
        {u"C.WAV"},
        {u"  ", u"", u""},
    };
    const WorkCatalogue catalogue = WorkCatalogue::FromTable(table, u"k");
    ASSERT_EQ(catalogue.Entries().size(), 2u);
    const CatalogueEntry& first = catalogue.Entries()[0];
    EXPECT_EQ(first.file, u"A.WAV");
    EXPECT_EQ(first.title, u"Erste\r\nZeile\tund\n\nmehr");  // kept as written inside
    EXPECT_EQ(first.composer, u"B");
    EXPECT_EQ(first.row, 4u);
    const CatalogueEntry& second = catalogue.Entries()[1];
    EXPECT_EQ(second.file, u"C.WAV");
    EXPECT_EQ(second.title, u"");
    EXPECT_TRUE(second.music);
    EXPECT_EQ(second.row, 7u);
}

// Find returns the first row in table order whose file matches, whether it is written as an exact
// name or as a pattern. "LIB_07.WAV" gets the pattern row above its exact row. "score_01.wav" gets
// "exact" ahead of "SCORE_*", and the second exact row below is never reached.
TEST(WorkCatalogueTest, FindTakesTheFirstMatchingRow)
{
    const Table table = {
        {u"Datei", u"Titel"},
        {u"LIB_*.WAV", u"library"},
        {u"lib_07.wav", u"exact after pattern"},
        {u"SCORE_01.WAV", u"exact"},
        {u"SCORE_*", u"pattern after exact"},
        {u"SCORE_01.WAV", u"second exact"},
        {u"*", u"everything else"},
    };
    const WorkCatalogue catalogue = WorkCatalogue::FromTable(table, u"k");
    const auto titleFor = [&](std::u16string_view name) {
        const CatalogueEntry* entry = catalogue.Find(name);
        return entry != nullptr ? toUtf8(entry->title) : std::string("(none)");
    };
    EXPECT_EQ(titleFor(u"LIB_07.WAV"), "library");
    EXPECT_EQ(titleFor(u"score_01.wav"), "exact");
    EXPECT_EQ(titleFor(u"SCORE_02.WAV"), "pattern after exact");
    EXPECT_EQ(titleFor(u"ANDERS.MP3"), "everything else");

    const WorkCatalogue exactOnly =
        WorkCatalogue::FromTable({{u"Datei"}, {u"A.WAV"}, {u"A*.WAV"}}, u"k");
    // Find returns a pointer into Entries(), so the tests compare addresses. A default-constructed
    // catalogue has no entries and returns nullptr.
    EXPECT_EQ(exactOnly.Find(u"a.wav"), &exactOnly.Entries()[0]);
    EXPECT_EQ(exactOnly.Find(u"AB.WAV"), &exactOnly.Entries()[1]);
    EXPECT_EQ(exactOnly.Find(u"B.WAV"), nullptr);
    EXPECT_EQ(WorkCatalogue().Find(u"A.WAV"), nullptr);
}

// Each table breaks one limit or lacks the file column. tooLong has kCatalogueMaxCellCharacters +
// 1 characters. The messages print limits with a German thousands separator. A table of only blank
// rows has no rows, and "Dateiname" does not count as the file column. The too_many_rows table is
// kCatalogueMaxRows + 1 empty rows, and the expected text shows that this limit is reported rather
// than the missing header.
TEST(WorkCatalogueTest, RefusedTables)
{
    const std::string tooLong = "a" + std::string(kCatalogueMaxCellCharacters, 'b');
    const struct {
        const char* tag;
        Table table;
        std::string message;
    } cases[] = {
        {"no_rows",
         {{}, {u" "}},
         "Der Werkkatalog katalog.xlsx kann nicht gelesen werden: Die Tabelle enthält keine "
         "Zeilen"},
        {"no_file_column",
         {{u"Titel", u"Dateiname"}, {u"A", u"B"}},
         "Der Werkkatalog katalog.xlsx kann nicht gelesen werden: Die erste Zeile nennt keine "
         "Spalte 'Datei'"},

        {"cell_too_long",
         {{u"Datei"}, {u"A"}, {fromUtf8(tooLong)}},
         "Der Werkkatalog katalog.xlsx kann nicht gelesen werden: Zeile 3: Eine Zelle hat mehr "
         "als 32.767 Zeichen"},
        {"too_many_columns",
         {{u"Datei"}, std::vector<std::u16string>(257)},
         "Der Werkkatalog katalog.xlsx kann nicht gelesen werden: Zeile 2: mehr als 256 Spalten"},
        {"too_many_rows", Table(kCatalogueMaxRows + 1),
         "Der Werkkatalog katalog.xlsx kann nicht gelesen werden: Die Tabelle hat mehr als "
         "100.000 Zeilen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(messageOf(c.table), c.message);
    }
}

}  // namespace
}  // namespace tarvelin
