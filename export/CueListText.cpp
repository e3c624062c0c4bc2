/*
 * Renders the cue list as an aligned text table, with the header from kCueListColumns and one line
 * per row holding In, Out, length and title. The report's text can follow it, and either form is
 * written through an atomic text file write.
 */
#include "export/CueListText.h"

#include "conversion/ReportColumns.h"
#include "export/AtomicFile.h"
#include "export/TextTable.h"

namespace tarvelin {

// Drops only leading U+0020 spaces: "  Intro " becomes "Intro ", and a title made only of spaces
// becomes empty.
std::u16string TitleForExport(const std::u16string& title)
{
    const std::size_t first = title.find_first_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : title.substr(first);
}

std::string FormatCueListText(const std::vector<CueRow>& rows)
{
    std::vector<TextTableLine> lines;
    lines.reserve(rows.size() + 1);
    lines.emplace_back(kCueListColumns.begin(), kCueListColumns.end());
    for (const CueRow& row : rows) {
        lines.push_back({row.in, row.out, row.length, TitleForExport(row.title)});
    }
    return FormatTextTable(lines);
}

std::string FormatCueListText(const std::vector<CueRow>& rows, const MusicReportOutcome& report)
{
    // The report text opens with its own CR LF, which gives the empty line between the list and
    // the report.
    return FormatCueListText(rows) + FormatMusicReportText(report);
}

void WriteCueListText(const std::filesystem::path& path, const std::vector<CueRow>& rows)
{
    WriteTextFileAtomically(path, FormatCueListText(rows));
}

void WriteCueListText(const std::filesystem::path& path, const std::vector<CueRow>& rows,
                      const MusicReportOutcome& report)
{
    WriteTextFileAtomically(path, FormatCueListText(rows, report));
}

}  // namespace tarvelin
