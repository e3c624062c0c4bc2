/*
 * Carries one conversion from opened list to report: an opening loads the buffer and extracts cue
 * lines, Compute turns a cue-line text into rows, and Report reads what both left behind, the cue
 * lines' facts and the stored rows, completed count, rate text and separator.
 */
#include "conversion/ConversionSession.h"

#include <exception>
#include <utility>

#include "conversion/ConversionError.h"
#include "conversion/ReportDate.h"
#include "conversion/Text.h"

namespace tarvelin {

const CueLineResult& ConversionSession::open(EdlBuffer buffer, std::u16string listName)
{
    // Extracting into a local before any move means a throw from it leaves buffer, name and cue
    // lines as they were.
    CueLineResult cues = buffer.ExtractCueLines(m_tracks);
    m_buffer = std::move(buffer);
    m_listName = std::move(listName);
    m_cues = std::move(cues);
    return m_cues;
}

const CueLineResult& ConversionSession::OpenFile(const std::string& path)
{
    // Only '/' splits folders: "lists/a.edl" gives "a.edl"; a path without one is used whole.
    const std::size_t slash = path.find_last_of('/');
    return open(EdlBuffer::FromFile(path),
                fromUtf8(slash == std::string::npos ? path : path.substr(slash + 1)));
}

const CueLineResult& ConversionSession::OpenBytes(std::string bytes, std::u16string_view fileName)
{
    return open(EdlBuffer::FromBytes(std::move(bytes)), std::u16string(fileName));
}

const CueLineResult& ConversionSession::OpenText(std::u16string text)
{
    return open(EdlBuffer::FromText(std::move(text)), {});
}

const CueLineResult& ConversionSession::Reopen()
{
    // Uses the current track choice, so a SetTracks since the last opening takes effect; the list
    // name is kept.
    m_cues = m_buffer.ExtractCueLines(m_tracks);
    return m_cues;
}

std::u16string ConversionSession::CueLineText(std::u16string_view separator) const
{
    return JoinLines(m_cues.cueLines, separator);
}

ComputeOutcome ConversionSession::Compute(std::u16string_view cueText, std::u16string_view rateText,
                                          bool minutesAndSeconds, char16_t decimalSeparator)
{
    VectorCueRowList list;
    ComputeOutcome outcome;
    try {
        ComputeCueRows(cueText, rateText, minutesAndSeconds, decimalSeparator, list);
    } catch (...) {
        // The failure is kept as its message rather than thrown on; the rows gathered before it
        // are still stored below.
        outcome.failure = FailureMessage(std::current_exception());
    }
    m_rows = std::move(list.rows);
    // The failing row is the last one; the report keeps to the rows before it.
    m_completedRows = outcome.failure && !m_rows.empty() ? m_rows.size() - 1 : m_rows.size();
    m_rateText = rateText;
    m_decimalSeparator = decimalSeparator;
    outcome.rows = m_rows.size();
    return outcome;
}

MusicReportOutcome ConversionSession::Report() const
{
    MusicReportOutcome outcome =
        TryBuildMusicReport(std::span<const CueRow>(m_rows).first(m_completedRows), m_rateText,
                            m_decimalSeparator, m_reportGap, m_catalogue ? &*m_catalogue : nullptr);
    ReportHead& head = outcome.head;
    const ListFacts& facts = m_cues.facts;
    head.production = facts.title.empty() ? m_listName : facts.title;
    head.rateText = m_rateText;
    head.programmeSeconds =
        SpanSeconds(facts.firstRecordIn, facts.lastRecordOut, m_rateText, m_decimalSeparator);
    head.date = ReportDateText();
    if (m_catalogue) {
        head.catalogueName = m_catalogue->SourceName();
        outcome.catalogueRows = m_catalogue->Entries();
    }
    if (outcome.report) {
        for (const ReportTotal& total : outcome.report->totals) {
            // Files the catalogue already names get no new row.
            if (m_catalogue && m_catalogue->Find(total.fileName) != nullptr) continue;
            CatalogueEntry entry;
            entry.file = total.fileName;
            entry.title = ReportWorkTitle(total.fileName);
            outcome.catalogueRows.push_back(std::move(entry));
        }
    }
    return outcome;
}

}  // namespace tarvelin
