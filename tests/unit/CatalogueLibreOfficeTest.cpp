// The catalogue template through LibreOffice, as a user keeps it: the template's workbook and CSV
// saved again by LibreOffice, and the workbook's Katalog sheet filled in by a script first, read
// back as catalogues. A private LibreOffice profile keeps parallel runs apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "conversion/Text.h"
#include "conversion/WorkCatalogue.h"
#include "export/CatalogueFile.h"
#include "export/CatalogueTemplate.h"
#include "tests/support/TempDir.h"

namespace tarvelin {
namespace {

const CatalogueTemplateFiles kFiles = {
    {u"01 ÜBERFLUG CHRISROE.WAV", u"01 ÜBERFLUG CHRISROE"},
    {u"SFX; \"WELLE\".WAV", u"SFX; \"WELLE\""},
    {u"0123.WAV", u"0123"},
    {u"LIB_*.MP3", u"LIB_*"},
};

class CatalogueLibreOfficeTest : public ::testing::Test {
protected:
    // Converts file into an .xlsx in the folder "lo" with LibreOffice; returns the new file.
    std::string saveWithLibreOffice(const std::string& file, const std::string& filter = "")
    {
        const std::string profile = "file://" + m_folder.file("profile");
        const std::string out = m_folder.file("lo");
        std::string command = std::string("timeout 240 '") + TARVELIN_SOFFICE +
                              "' -env:UserInstallation=" + profile + " --headless ";
        if (!filter.empty()) command += "--infilter='" + filter + "' ";
        command += "--convert-to xlsx --outdir '" + out + "' '" + file + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const std::string name = std::filesystem::path(file).stem().string() + ".xlsx";
        return (std::filesystem::path(out) / name).string();
    }

    testsupport::TempDir m_folder{"tarvelin-catalogue-lo"};
};

void expectTemplateEntries(const WorkCatalogue& catalogue)
{
    ASSERT_EQ(catalogue.Entries().size(), kFiles.size());
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        const CatalogueEntry& entry = catalogue.Entries()[i];
        EXPECT_EQ(entry.file, kFiles[i].first);
        EXPECT_EQ(entry.title, kFiles[i].second);
        EXPECT_EQ(entry.row, i + 2);
    }
}

TEST_F(CatalogueLibreOfficeTest, TemplateWorkbookSavedAgain)
{
    const std::string workbook = m_folder.file("vorlage.xlsx");
    WriteCatalogueXlsx(workbook, TemplateEntries(kFiles));
    const WorkCatalogue catalogue = LoadWorkCatalogue(saveWithLibreOffice(workbook));
    expectTemplateEntries(catalogue);
    for (const CatalogueEntry& entry : catalogue.Entries()) EXPECT_TRUE(entry.music);
}

TEST_F(CatalogueLibreOfficeTest, TemplateCsvSavedAsWorkbook)
{
    const std::string csv =
        m_folder.write("tabelle.csv", FormatCatalogueCsv(TemplateEntries(kFiles)));
    // ";" between fields, double quotes, UTF-8, from the first line; every column as text.
    const WorkCatalogue catalogue = LoadWorkCatalogue(
        saveWithLibreOffice(csv, "CSV:59,34,76,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2/8/2/9/2/10/2/11/2"));
    expectTemplateEntries(catalogue);
}

TEST_F(CatalogueLibreOfficeTest, FilledKatalogSheetSavedAgain)
{
    const std::string workbook = m_folder.file("folge.xlsx");
    WriteCatalogueXlsx(workbook, TemplateEntries(kFiles));
    // Another sheet in front, as in the exported workbook; then Komponist, Verlag and Musik filled.
    const std::string script =
        "import openpyxl, sys\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "book.create_sheet('Ausgang GEMA VB', 0)\n"
        "sheet = book['Katalog']\n"
        "sheet['C2'] = 'Chris Röe'\n"
        "sheet['F2'] = 'Eigenverlag'\n"
        "sheet['G3'] = 12345\n"
        "sheet['K3'] = 'nein'\n"
        "book.save(sys.argv[1])\n";
    const std::string scriptFile = m_folder.write("fill.py", script);
    ASSERT_EQ(
        std::system(
            (std::string(TARVELIN_PYTHON3) + " '" + scriptFile + "' '" + workbook + "'").c_str()),
        0);
    const WorkCatalogue catalogue = LoadWorkCatalogue(saveWithLibreOffice(workbook));
    expectTemplateEntries(catalogue);
    EXPECT_EQ(catalogue.Entries()[0].composer, u"Chris Röe");
    EXPECT_EQ(catalogue.Entries()[0].publisher, u"Eigenverlag");
    EXPECT_TRUE(catalogue.Entries()[0].music);
    EXPECT_EQ(catalogue.Entries()[1].archiveNumber, u"12345");
    EXPECT_FALSE(catalogue.Entries()[1].music);
    EXPECT_EQ(catalogue.Find(u"LIB_0042.MP3"), &catalogue.Entries()[3]);
}

}  // namespace
}  // namespace tarvelin
