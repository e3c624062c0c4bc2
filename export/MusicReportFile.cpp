/*
 * Writes the music report without the cue list, either as text or as a workbook with the report's
 * sheets and the Katalog sheet, each through an atomic write.
 */
#include "export/MusicReportFile.h"

#include <string_view>

#include "export/AtomicFile.h"
#include "export/CatalogueSheet.h"
#include "export/MusicReportText.h"
#include "export/MusicReportXlsx.h"
#include "export/XlsxFile.h"

namespace tarvelin {

namespace {

constexpr std::string_view kReportLineEnd = "\r\n";

}  // namespace

std::string FormatMusicReportFile(const MusicReportOutcome& outcome)
{
    std::string text = FormatMusicReportText(outcome);
    // Without the list above it, the empty line that parts the report from it goes.
    if (text.starts_with(kReportLineEnd)) text.erase(0, kReportLineEnd.size());
    return text;
}

void WriteMusicReportText(const std::filesystem::path& path, const MusicReportOutcome& outcome)
{
    WriteTextFileAtomically(path, FormatMusicReportFile(outcome));
}

void WriteMusicReportXlsx(const std::filesystem::path& path, const MusicReportOutcome& outcome)
{
    WriteXlsxAtomically(path, [&outcome](lxw_workbook* book) {
        return AddMusicReportSheets(book, outcome) &&
               AddCatalogueSheet(book, outcome.catalogueRows);
    });
}

}  // namespace tarvelin
