// Walks the golden folders: every cue-lines.txt with expected report files
// report-fps<RATE>[-gap<SECONDS>].tsv (decimal comma), and every work catalogue case, written by
// the independent reference tests/support/reference_report.py. The rows are computed in
// minutes-and-seconds mode, the report built from those before a failing one and written as
// "tarvelin-cli report" does.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "conversion/ConversionError.h"
#include "conversion/ConversionSession.h"
#include "conversion/CueRows.h"
#include "conversion/Text.h"
#include "conversion/Timecode.h"
#include "export/CatalogueFile.h"
#include "export/MusicReportText.h"
#include "export/RowsTsv.h"
#include "tests/support/GoldenFolders.h"

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

std::string reportOf(const std::u16string& cueText, const std::u16string& rate, double gap)
{
    VectorCueRowList rows;
    try {
        ComputeCueRows(cueText, rate, true, u',', rows);
    } catch (const ConversionError&) {
        rows.rows.pop_back();
    }
    return FormatMusicReportTsv(BuildMusicReport(rows.rows, rate, u',', gap));
}

int compareFolders(const fs::path& root)
{
    const std::regex reportName(R"(report-fps([0-9,]+)(?:-gap([0-9,]+))?\.tsv)");
    return testsupport::forEachGoldenFile(
        root, reportName,
        [](const std::u16string& text, const std::smatch& name, const fs::path& expected) {
            SCOPED_TRACE(expected.string());
            const double gap = name[2].matched ? ReadRate(fromUtf8(name[2].str()), u',')
                                               : kDefaultReportGapSeconds;
            EXPECT_EQ(reportOf(text, fromUtf8(name[1].str()), gap),
                      testsupport::readFile(expected));
        });
}

TEST(MusicReportGoldenTest, ReportsMatchTheReferenceForEveryCase)
{
    const fs::path data = TARVELIN_TEST_DATA_DIR;
    EXPECT_GE(compareFolders(data / "report"), 50);
    EXPECT_GE(compareFolders(data / "cases"), 50);
}

// The work catalogue cases: each list opened in a session with its catalogue and a track
// choice, as "tarvelin-cli report --catalogue ... --tracks ..." does, against the report the
// reference wrote: report-fps<RATE>[-tracks<LIST>].tsv.
TEST(MusicReportGoldenTest, ReportsWithACatalogueMatchTheReference)
{
    const std::regex reportName(R"(report-fps([0-9,]+)(?:-tracks(.+))?\.tsv)");
    int compared = 0;
    for (const fs::path& folder :
         testsupport::caseFolders(fs::path(TARVELIN_TEST_DATA_DIR) / "catalogue-cases")) {
        fs::path catalogue = folder / "catalogue.xlsx";
        if (!fs::exists(catalogue)) catalogue = folder / "catalogue.csv";
        for (const auto& file : fs::directory_iterator(folder)) {
            std::smatch name;
            const std::string fileName = file.path().filename().string();
            if (!std::regex_match(fileName, name, reportName)) continue;
            SCOPED_TRACE(file.path().string());
            ConversionSession session;
            session.SetCatalogue(LoadWorkCatalogue(catalogue.string()));
            if (name[2].matched) session.SetTracks(TrackChoice::Parse(fromUtf8(name[2].str())));
            session.OpenFile(testsupport::caseInput(folder)->string());
            const std::u16string rate = fromUtf8(name[1].str());
            session.Compute(session.CueLineText(), rate, true, u',');
            const MusicReportOutcome outcome = session.Report();
            ASSERT_TRUE(outcome.report) << toUtf8(outcome.reason);
            EXPECT_EQ(FormatMusicReportTsv(*outcome.report), testsupport::readFile(file.path()));
            ++compared;
        }
    }
    EXPECT_GE(compared, 20);
}

}  // namespace
}  // namespace tarvelin
