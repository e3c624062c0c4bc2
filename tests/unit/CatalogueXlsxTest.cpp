// Work catalogues kept as Excel workbooks: what Excel, strict OOXML, LibreOffice and the program's
// own template write, the cells as texts, and hostile workbooks refused within the bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"
#include "conversion/WorkCatalogue.h"
#include "export/CatalogueFile.h"
#include "export/CatalogueTemplate.h"
#include "export/CatalogueXlsx.h"
#include "export/XlsxSheetReader.h"
#include "tests/support/CatalogueReading.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipBuilder.h"

namespace tarvelin {
namespace {

using testsupport::BuildZip;
using testsupport::SmallZipEntry;
using testsupport::ZipEntry;

// Transitional SpreadsheetML main namespace used for the workbook, sheet and shared-text parts.
// StrictAndPrefixedNamespaces uses the strict namespace instead, to show that the reader accepts
// both.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Namespace of relationship types and of the r: prefix that binds a sheet element to its
// relationship Id.
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Namespace of every .rels part, both the package root's and the workbook's.
constexpr const char* kPackage = "http://schemas.openxmlformats.org/package/2006/relationships";
// Target that workbookRelationships gives rId1. bookWithLargePart compares a part name against it
// to tell whether the large part is the sheet.
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";

// Package root relationships. The reader locates the workbook through this officeDocument
// relationship, not through a fixed path.
std::string rootRelationships()
{
    return std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") + kPackage +
           "\"><Relationship Id=\"rId1\" Type=\"" + kRelationships +
           "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
}

// Declares one sheet whose r:id rId1 must match the worksheet relationship written by
// workbookRelationships.
std::string workbookOfOneSheet()
{
    return std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships +
           "\"><sheets><sheet name=\"Tabelle1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

// With sharedStrings set, an rId2 relationship names xl/sharedStrings.xml. Without it, no
// shared-text part is declared.
std::string workbookRelationships(bool sharedStrings)
{
    std::string xml = std::string("<Relationships xmlns=\"") + kPackage +
                      "\"><Relationship Id=\"rId1\" Type=\"" + kRelationships +
                      "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (sharedStrings) {
        xml += std::string("<Relationship Id=\"rId2\" Type=\"") + kRelationships +
               "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    return xml + "</Relationships>";
}

// Wraps already-built row markup into a worksheet. An empty argument gives a sheet with no rows.
std::string sheetOf(const std::string& rows)
{
    return std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>" + rows +
           "</sheetData></worksheet>";
}

// Builds an inline-string cell, which needs no shared-text part. The text is inserted unescaped,
// so callers pass plain text or ready-made markup.
std::string inlineCell(const std::string& reference, const std::string& text)
{
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// A workbook of one sheet with the given parts replaced or added.
std::string book(const std::string& sheet, const std::string& sharedStrings = "")
{
    // Part names are the archive entry names. The sheet sits at the path that rId1 targets, so the
    // reader finds it through the relationships.
    std::vector<std::pair<std::string, std::string>> parts = {
        {"_rels/.rels", rootRelationships()},
        {"xl/workbook.xml", workbookOfOneSheet()},
        {"xl/_rels/workbook.xml.rels", workbookRelationships(!sharedStrings.empty())},
        {kSheetPart, sheet},
    };
    // An empty sharedStrings argument means no shared-text part and no rId2 relationship. Every
    // test that needs that part therefore passes non-empty markup.
    if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
    return BuildZip(parts);
}

// Returns the German failure text of reading the bytes as werke.xlsx, or "(no error)" when reading
// succeeds, as the last check of HostileWorkbooksAreRefused shows.
std::string failure(std::string_view bytes)
{
    return testsupport::CatalogueFailure(bytes, u"werke.xlsx");
}

TEST(CatalogueXlsxTest, ExcelStyleWorkbook)
{
    // Three sheets: a hidden first one, a chart sheet and the catalogue third. The
    // markup-compatibility block and the defined names are extra markup around the sheet list.
    const std::string workbook =
        std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships +
        "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
        "mc:Ignorable=\"x15\"><mc:AlternateContent><mc:Choice Requires=\"x15\"/>"
        "</mc:AlternateContent><sheets>"
        "<sheet name=\"Notizen\" sheetId=\"1\" state=\"hidden\" r:id=\"rId1\"/>"
        "<sheet name=\"Diagramm\" sheetId=\"2\" r:id=\"rId5\"/>"
        "<sheet name=\"katalog\" sheetId=\"3\" r:id=\"rId3\"/></sheets>"
        "<definedNames><definedName name=\"_xlnm._FilterDatabase\">katalog!A1:C3"
        "</definedName></definedNames></workbook>";
    // rId3 has an absolute, percent-encoded target. The %20 resolves to the archive entry
    // "xl/worksheets/Kata log.xml". rId5 is a chartsheet relationship, not a worksheet.
    const std::string relationships =
        std::string("<Relationships xmlns=\"") + kPackage + "\"><Relationship Id=\"rId1\" Type=\"" +
        kRelationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
        "<Relationship Id=\"rId5\" Type=\"" + kRelationships +
        "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>" + "<Relationship Id=\"rId3\" Type=\"" +
        kRelationships + "/worksheet\" Target=\"/xl/worksheets/Kata%20log.xml\"/>" +
        "<Relationship Id=\"rId4\" Type=\"" + kRelationships +
        "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    // Four shared texts. Index 1 is rich text whose runs "Ti"+"tel" join to "Titel", and its
    // phonetic rPh run is left out. Index 2 holds escapes: _x000D_ becomes a carriage return,
    // while _x005F_ stands for a literal underscore, so the following "_x0041_" stays as written.
    const std::string shared =
        std::string("<sst xmlns=\"") + kMain + "\" count=\"4\" uniqueCount=\"4\">" +
        "<si><t>Datei</t></si>" +
        "<si><r><rPr><b/></rPr><t>Ti</t></r><r><t xml:space=\"preserve\">tel</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>PHONETIC</t></rPh></si>" +
        "<si><t>LINE_x000D__x005F_x0041_.WAV</t></si>" + "<si><t>Musik</t></si></sst>";
    // The cell after B1 has no r attribute and takes column C. Rows 2 and 5 are absent, and the
    // row without r becomes row 4. Cells are typed as string, boolean, number, error and formula;
    // D1's cached value "Komponist" is used, not its formula. The c element in extLst lies in
    // another namespace and is not a cell.
    const std::string sheet =
        std::string("<worksheet xmlns=\"") + kMain +
        "\" xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
        "<dimension ref=\"A1:D6\"/><sheetData>"
        "<row r=\"1\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"s\"><v>1</v></c><c t=\"s\"><v>3</v></c><c r=\"D1\" t=\"str\">"
        "<f>\"Kom\"&amp;\"ponist\"</f><v>Komponist</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c><c r=\"B3\" t=\"inlineStr\"><is><r><t>A</t>"
        "</r><r><t>B</t></r></is></c><c r=\"C3\" t=\"b\"><v>0</v></c>"
        "<c r=\"D3\"><v>1.2345678E7</v></c></row>"
        "<row><c r=\"A4\" t=\"inlineStr\"><is><t>&#x4E2D;.WAV</t></is></c><c r=\"C4\" t=\"b\">"
        "<v>1</v></c><c r=\"D4\" s=\"2\"><v>0.1</v></c></row>"
        "<row r=\"6\"><c r=\"A6\" t=\"e\"><v>#N/A</v></c><c r=\"B6\"><f>NOW()</f></c></row>"
        "</sheetData><extLst><ext uri=\"x\"><c r=\"Z9\" t=\"inlineStr\" "
        "xmlns=\"urn:other\"><is><t>not a cell</t></is></c></ext></extLst></worksheet>";
    // The hidden first sheet holds "Falsch". Its absence from the expected table shows that the
    // third sheet, reached through rId3, is the one read.
    const std::string bytes = BuildZip(std::vector<std::pair<std::string, std::string>>{
        {"_rels/.rels", rootRelationships()},
        {"xl/workbook.xml", workbook},
        {"xl/_rels/workbook.xml.rels", relationships},
        {"xl/sharedStrings.xml", shared},
        {"xl/worksheets/sheet1.xml", sheetOf(inlineCell("A1", "Falsch"))},
        {"xl/worksheets/Kata log.xml", sheet},
    });
    // Missing rows appear as empty rows between the slashes. Booleans read as 0 and 1, 1.2345678E7
    // reads as 12345678, and the character reference becomes 中.
    EXPECT_EQ(testsupport::TableShape(ReadCatalogueXlsx(bytes, u"k.xlsx")),
              "Datei|Titel|Musik|Komponist /  / LINE\r_x0041_.WAV|AB|0|12345678 / "
              "中.WAV||1|0.1 /  / #N/A");
    // Only rows 3, 4 and 6 carry data, so the header row and the empty rows yield no entries.
    const WorkCatalogue catalogue = ReadWorkCatalogue(bytes, u"k.xlsx");
    ASSERT_EQ(catalogue.Entries().size(), 3u);
    // The Musik column's boolean 0 reads as not music. In the next entry, 1 reads as music.
    EXPECT_FALSE(catalogue.Entries()[0].music);
    EXPECT_EQ(catalogue.Entries()[0].composer, u"12345678");
    EXPECT_TRUE(catalogue.Entries()[1].music);
    // An entry records its row number in the sheet (6), not its position among the entries.
    EXPECT_EQ(catalogue.Entries()[2].row, 6u);
}

TEST(CatalogueXlsxTest, StrictAndPrefixedNamespaces)
{
    // Strict OOXML namespaces, used here with x: and rel: prefixes instead of default namespaces.
    const std::string strictMain = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const std::string strictRelationships =
        "http://purl.oclc.org/ooxml/officeDocument/relationships";
    // The workbook target is absolute (/book/main.xml), and its relationships are looked up in
    // book/_rels/main.xml.rels. The sheet target "./sheets/../sheets/s.xml" resolves to
    // book/sheets/s.xml, yet the entry is stored in upper case.
    const std::string bytes = BuildZip(std::vector<std::pair<std::string, std::string>>{
        {"_rels/.rels", std::string("<Relationships xmlns=\"") + kPackage +
                            "\"><Relationship Id=\"a\" Type=\"" + strictRelationships +
                            "/officeDocument\" Target=\"/book/main.xml\"/></Relationships>"},
        {"book/main.xml", "<x:workbook xmlns:x=\"" + strictMain + "\" xmlns:rel=\"" +
                              strictRelationships +
                              "\"><x:sheets><x:sheet name=\"S\" sheetId=\"1\" rel:id=\"s1\"/>"
                              "</x:sheets></x:workbook>"},
        {"book/_rels/main.xml.rels", std::string("<Relationships xmlns=\"") + kPackage +
                                         "\"><Relationship Id=\"s1\" Type=\"" +
                                         strictRelationships +
                                         "/worksheet\" Target=\"./sheets/../sheets/s.xml\"/>"
                                         "</Relationships>"},
        {"BOOK/SHEETS/S.XML", "<x:worksheet xmlns:x=\"" + strictMain +
                                  "\"><x:sheetData><x:row r=\"1\"><x:c r=\"B1\" "
                                  "t=\"inlineStr\"><x:is><x:t>Datei</x:t></x:is></x:c></x:row>"
                                  "</x:sheetData></x:worksheet>"},
    });
    // The only cell is B1, so column A shows as empty before "Datei". The upper-case entry name
    // was matched.
    EXPECT_EQ(testsupport::TableShape(ReadCatalogueXlsx(bytes, u"k.xlsx")), "|Datei");
}

TEST(CatalogueXlsxTest, LibreOfficeWorkbook)
{
    std::ifstream in(
        std::filesystem::path(TARVELIN_TEST_DATA_DIR) / "catalogue" / "libreoffice.xlsx",
        std::ios::binary);
    // Reads the whole test-data workbook into memory as bytes.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const WorkCatalogue catalogue = ReadWorkCatalogue(bytes, u"libreoffice.xlsx");
    const std::vector<CatalogueEntry>& entries = catalogue.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].file, u"SCORE_01.WAV");
    EXPECT_EQ(entries[0].composer, u"Chris Röe");
    EXPECT_EQ(entries[0].archiveNumber, u"12345678");
    EXPECT_EQ(entries[0].workNumber, u"1234567-001");
    // A number cell reads as its shortest text, here "0.1".
    EXPECT_EQ(entries[1].archiveNumber, u"0.1");
    EXPECT_TRUE(entries[1].music);   // the number 1
    EXPECT_FALSE(entries[2].music);  // the number 0
    EXPECT_EQ(entries[3].file, u"Zwei; Teile.wav");
    EXPECT_EQ(entries[3].title, u"Zeile eins\nZeile zwei");  // a line break in a cell stays
    EXPECT_FALSE(entries[3].music);
}

// Each case maps a stored cell value to the text the reader produces. Up to 1E+15 and down to
// 0.0001 a number is written in full. Beyond those (1E+16, 0.00001) it is written with an
// exponent, and at most 17 significant digits are kept. Text that is no number, and the empty
// string, pass through unchanged.
TEST(CatalogueXlsxTest, NumberTexts)
{
    const struct {
        std::string_view stored;
        std::u16string_view text;
    } cases[] = {
        {"12345678", u"12345678"},
        {"1.2345678E7", u"12345678"},
        {"0.1", u"0.1"},
        {"0.30000000000000004", u"0.30000000000000004"},
        {"-2.5", u"-2.5"},
        {"0", u"0"},
        {"100", u"100"},
        {"1E+21", u"1e+21"},
        {"1000000", u"1000000"},
        {"1E+15", u"1000000000000000"},
        {"1E+16", u"1e+16"},
        {"0.0001", u"0.0001"},
        {"0.00001", u"1e-05"},
        {"0.001", u"0.001"},
        {"123456789012345678", u"1.2345678901234568e+17"},
        {"4.4999999999999998E-2", u"0.045"},
        {"abc", u"abc"},
        {"", u""},
    };
    for (const auto& c : cases) {
        // Labels any failing expectation with the stored value it came from.
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(XlsxNumberText(c.stored), c.text);
    }
}

TEST(CatalogueXlsxTest, TemplateReadsBackAsItsEntries)
{
    // File names and titles that are hard to hold in a table: ones with semicolons and quotes, a
    // leading "=", a character outside the BMP, a leading zero that must stay text, and a
    // 300-character name.
    const CatalogueTemplateFiles files = {
        {u"01 ÜBERFLUG CHRISROE.WAV", u"01 ÜBERFLUG CHRISROE"},
        {u"SFX; \"WELLE\".WAV", u"SFX; \"WELLE\""},
        {u"=SUMME(A1).MP3", u"=SUMME(A1)"},
        {u"WHY?.WAV", u"WHY?"},
        {u"\U0001F3B5 NOTE.M4A", u"\U0001F3B5 NOTE"},
        {u"0123.WAV", u"0123"},
        {std::u16string(300, u'L') + u".WAV", std::u16string(300, u'L')},
    };
    testsupport::TempDir folder;
    const std::string workbook = folder.file("katalog.xlsx");
    // Writes the template workbook and formats the same entries as CSV, so both can be read back
    // and compared.
    WriteCatalogueXlsx(workbook, TemplateEntries(files));
    const std::string csv = FormatCatalogueCsv(TemplateEntries(files));
    // The CSV begins with a UTF-8 byte-order mark and uses semicolons and CRLF. A field with a
    // semicolon or quote is quoted, with inner quotes doubled. The template's Musik column is
    // filled with "ja".
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF"
                        "Datei;Titel;Komponist;Textdichter;Bearbeiter;Verlag;"
                        "Archiv-Nr.;GEMA-Werknummer;ISRC;Nutzungsart;Musik\r\n"
                        "01 ÜBERFLUG CHRISROE.WAV;01 ÜBERFLUG CHRISROE;;;;;;;;;ja\r\n"
                        "\"SFX; \"\"WELLE\"\".WAV\";\"SFX; \"\"WELLE\"\"\";;;;;;;;;ja\r\n"));

    // The workbook and the CSV must both read back as the same entries.
    for (const WorkCatalogue& catalogue :
         {LoadWorkCatalogue(workbook), ReadWorkCatalogue(csv, u"katalog.csv")}) {
        SCOPED_TRACE(toUtf8(catalogue.SourceName()));
        ASSERT_EQ(catalogue.Entries().size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            CatalogueEntry expected;
            expected.file = files[i].first;
            expected.title = files[i].second;
            // Row 1 holds the header, so entry i sits in sheet row i+2.
            expected.row = i + 2;
            EXPECT_EQ(catalogue.Entries()[i], expected);
            // Find must return the stored entry itself, not a copy.
            EXPECT_EQ(catalogue.Find(files[i].first), &catalogue.Entries()[i]);
        }
    }
    // The source name is the file name only, without the temporary folder.
    EXPECT_EQ(LoadWorkCatalogue(workbook).SourceName(), u"katalog.xlsx");
}

TEST(CatalogueXlsxTest, EmptyTemplateHasItsHeader)
{
    testsupport::TempDir folder;
    const std::string workbook = folder.file("leer.xlsx");
    // An empty template still writes its header row. Reading it back gives zero entries rather
    // than the "no Datei column" failure.
    WriteCatalogueXlsx(workbook, {});
    EXPECT_TRUE(LoadWorkCatalogue(workbook).Entries().empty());
    EXPECT_TRUE(ReadWorkCatalogue(FormatCatalogueCsv({}), u"leer.csv").Entries().empty());
}

// A workbook of one sheet whose part `name` (the sheet or the shared texts) is prefix, unit
// repeated, suffix; made as it is packed.
std::string bookWithLargePart(const std::string& name, const std::string& prefix,
                              const std::string& unit, std::size_t repeat,
                              const std::string& suffix)
{
    ZipEntry large;
    large.name = name;
    large.prefix = prefix;
    large.unit = unit;
    large.repeat = repeat;
    large.suffix = suffix;
    // When the large part is not the sheet, it is the shared-text part. The workbook then declares
    // it, and a small sheet refers to shared index 0 so that the part is actually read.
    const bool shared = name != kSheetPart;
    std::vector<ZipEntry> entries = {
        SmallZipEntry("_rels/.rels", rootRelationships()),
        SmallZipEntry("xl/workbook.xml", workbookOfOneSheet()),
        SmallZipEntry("xl/_rels/workbook.xml.rels", workbookRelationships(shared)), large};
    if (shared)
        entries.push_back(SmallZipEntry(kSheetPart, sheetOf("<row><c t=\"s\"><v>0</v></c></row>")));
    return BuildZip(entries);
}

std::string bookWithLargeSheet(const std::string& prefix, const std::string& unit,
                               std::size_t repeat, const std::string& suffix)
{
    return bookWithLargePart(kSheetPart, prefix, unit, repeat, suffix);
}

// Frame for large sheets, whose repeated unit lies between these two pieces.
const std::string kSheetStart = std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>";
const std::string kSheetEnd = "</sheetData></worksheet>";

TEST(CatalogueXlsxTest, HostileWorkbooksAreRefused)
{
    // A valid one-cell workbook. It is also cut in half for the truncated_zip case.
    const std::string good = book(sheetOf("<row r=\"1\">" + inlineCell("A1", "Datei") + "</row>"));
    // Left without </sst> so callers can append further items and the closing tag.
    const std::string shared = std::string("<sst xmlns=\"") + kMain + "\"><si><t>Datei</t></si>";
    ZipEntry withWrongChecksum = SmallZipEntry("xl/workbook.xml", workbookOfOneSheet());
    withWrongChecksum.wrongChecksum = true;
    // Declares 10 bytes for an entry whose content is longer, so the stored and actual sizes
    // disagree.
    ZipEntry withSmallSize = SmallZipEntry("xl/workbook.xml", workbookOfOneSheet());
    withSmallSize.declaredSize = 10;
    // Each case pairs a tag, a workbook, and the exact message it must fail with. For example,
    // zip_bomb packs 300 × 1024 units of 1 KiB, about 300 MiB, past the 256 MB bound of one part.
    // cell_of_100_megabytes repeats "x" 100 << 20 times, far over 32,767 characters. deep_nesting
    // opens 100,000 elements against a depth of 64. Both DOCTYPE cases are refused by their
    // declaration alone, whatever they would expand to. An oversized start tag, an unknown entity,
    // shared index 1 in a one-item table, and a reference such as "1A" all count as a broken part.
    const struct {
        const char* tag;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"zip_bomb", bookWithLargeSheet(kSheetStart, std::string(1024, ' '), 300 * 1024, kSheetEnd),
         "xl/worksheets/sheet1.xml ist entpackt größer als 256 MB"},
        {"million_rows",
         bookWithLargeSheet(kSheetStart + "<row>" + inlineCell("A1", "Datei") + "</row>",
                            "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>", 1'000'000,
                            kSheetEnd),
         "Die Tabelle hat mehr als 100.000 Zeilen"},
        {"cell_of_100_megabytes",
         bookWithLargeSheet(kSheetStart + "<row><c r=\"A1\" t=\"inlineStr\"><is><t>Datei</t></is>"
                                          "</c></row><row><c r=\"B2\" t=\"inlineStr\"><is><t>",
                            "x", 100 << 20, "</t></is></c></row>" + kSheetEnd),
         "Zeile 2: Eine Zelle hat mehr als 32.767 Zeichen"},
        {"shared_text_of_100_megabytes",
         bookWithLargePart("xl/sharedStrings.xml", shared + "<si><t>", "x", 100 << 20,
                           "</t></si></sst>"),
         "Eine Zelle hat mehr als 32.767 Zeichen"},
        {"deep_nesting", bookWithLargeSheet(kSheetStart, "<a>", 100'000, ""),
         "xl/worksheets/sheet1.xml ist tiefer als 64 Ebenen verschachtelt"},
        {"billion_laughs",
         book(sheetOf(""),
              "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\">"
              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
              "<sst><si><t>&c;</t></si></sst>"),
         "xl/sharedStrings.xml enthält eine DOCTYPE- oder Entity-Deklaration; solche Dateien "
         "werden aus Sicherheitsgründen nicht gelesen"},
        {"external_entity", book("<!DOCTYPE w SYSTEM \"file:///etc/passwd\"><worksheet/>"),
         "xl/worksheets/sheet1.xml enthält eine DOCTYPE- oder Entity-Deklaration; solche Dateien "
         "werden aus Sicherheitsgründen nicht gelesen"},
        {"start_tag_of_40_megabytes",
         bookWithLargeSheet(kSheetStart + "<row x=\"", "y", 40 << 20, "\"/>" + kSheetEnd),
         "Die Arbeitsmappe ist beschädigt: xl/worksheets/sheet1.xml ist fehlerhaft"},
        {"broken_xml", book(kSheetStart + "<row><c>"),
         "Die Arbeitsmappe ist beschädigt: xl/worksheets/sheet1.xml ist fehlerhaft"},
        {"undefined_entity", book(sheetOf("<row>&nbsp;</row>")),
         "Die Arbeitsmappe ist beschädigt: xl/worksheets/sheet1.xml ist fehlerhaft"},
        {"shared_text_missing",
         book(sheetOf("<row><c t=\"s\"><v>1</v></c></row>"), shared + "</sst>"),
         "Die Arbeitsmappe ist beschädigt: xl/worksheets/sheet1.xml ist fehlerhaft"},
        {"no_cell_reference", book(sheetOf("<row><c r=\"1A\"><v>1</v></c></row>")),
         "Die Arbeitsmappe ist beschädigt: xl/worksheets/sheet1.xml ist fehlerhaft"},
        {"broken_zip", "PK\x03\x04" + std::string(200, '\x7F'),
         "Die Arbeitsmappe ist beschädigt (das ZIP-Archiv ist nicht lesbar)"},
        {"truncated_zip", good.substr(0, good.size() / 2),
         "Die Arbeitsmappe ist beschädigt (das ZIP-Archiv ist nicht lesbar)"},
        {"wrong_checksum", BuildZip({withWrongChecksum}),
         "Die Arbeitsmappe ist beschädigt (das ZIP-Archiv ist nicht lesbar)"},
        {"size_understated", BuildZip({withSmallSize}),
         "Die Arbeitsmappe ist beschädigt (das ZIP-Archiv ist nicht lesbar)"},
        {"empty_zip", BuildZip(std::vector<ZipEntry>{}),
         "Die Arbeitsmappe ist beschädigt (das ZIP-Archiv ist nicht lesbar)"},
        {"no_workbook", BuildZip({SmallZipEntry("[Content_Types].xml", "<Types/>")}),
         "Die Arbeitsmappe ist unvollständig: xl/workbook.xml fehlt"},
        {"open_document",
         BuildZip({SmallZipEntry("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
                   SmallZipEntry("content.xml", "<office:document-content/>")}),
         "OpenDocument-Tabellen (.ods) werden nicht gelesen; bitte als .xlsx oder .csv speichern"},
        {"no_worksheet",
         BuildZip(std::vector<std::pair<std::string, std::string>>{
             {"xl/workbook.xml", std::string("<workbook xmlns=\"") + kMain + "\"/>"}}),
         "Die Arbeitsmappe enthält kein Tabellenblatt"},
        {"sheet_part_missing",
         BuildZip(std::vector<std::pair<std::string, std::string>>{
             {"xl/workbook.xml", workbookOfOneSheet()},
             {"xl/_rels/workbook.xml.rels", workbookRelationships(false)}}),
         "Die Arbeitsmappe ist unvollständig: xl/worksheets/sheet1.xml fehlt"},
        {"no_file_column", book(sheetOf("<row>" + inlineCell("A1", "Titel") + "</row>")),
         "Die erste Zeile nennt keine Spalte 'Datei'"},
    };
    // The trace names the case whose message differs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(failure(c.bytes), c.reason);
    }
    // The untouched good workbook reads without failure, so each refusal above comes from what its
    // case changes.
    EXPECT_EQ(failure(good), "(no error)");
}

TEST(CatalogueXlsxTest, UnpackedBytesCountAcrossParts)
{
    // Three parts of 200 MB, each within its own bound: the third passes the bound of the whole.
    const auto large = [](const std::string& name, const std::string& prefix,
                          const std::string& suffix) {
        // Pads each part with 200 × 1024 runs of 1,024 spaces, which is 200 MiB of whitespace
        // between a valid start and end.
        ZipEntry entry;
        entry.name = name;
        entry.prefix = prefix;
        entry.unit = std::string(1024, ' ');
        entry.repeat = 200 * 1024;
        entry.suffix = suffix;
        return entry;
    };
    const std::string bytes = BuildZip({
        large("_rels/.rels", std::string("<Relationships xmlns=\"") + kPackage + "\">",
              "<Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/>"
              "</Relationships>"),
        large("xl/workbook.xml", std::string("<workbook xmlns=\"") + kMain + "\">", "</workbook>"),
        large("xl/_rels/workbook.xml.rels", "<Relationships>", "</Relationships>"),
    });
    // The message names the whole workbook, not a part. The three parts of 200 MiB each stay under
    // the per-part bound but together pass 512 MB.
    EXPECT_EQ(failure(bytes), "Die Arbeitsmappe ist entpackt größer als 512 MB");
}

}  // namespace
}  // namespace tarvelin
