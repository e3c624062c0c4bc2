#include "conversion/ConversionSession.h"

#include <exception>
#include <utility>

#include "conversion/ConversionError.h"
#include "conversion/Text.h"

namespace tarvelin {

const CueLineResult& ConversionSession::open(EdlBuffer buffer)
{
    CueLineResult cues = buffer.ExtractCueLines();
    m_buffer = std::move(buffer);
    m_cues = std::move(cues);
    return m_cues;
}

const CueLineResult& ConversionSession::OpenFile(const std::string& path)
{
    return open(EdlBuffer::FromFile(path));
}

const CueLineResult& ConversionSession::OpenBytes(std::string bytes)
{
    return open(EdlBuffer::FromBytes(std::move(bytes)));
}

const CueLineResult& ConversionSession::OpenText(std::u16string text)
{
    return open(EdlBuffer::FromText(std::move(text)));
}

const CueLineResult& ConversionSession::Reopen()
{
    m_cues = m_buffer.ExtractCueLines();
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
    return TryBuildMusicReport(std::span<const CueRow>(m_rows).first(m_completedRows), m_rateText,
                               m_decimalSeparator, m_reportGap);
}

}  // namespace tarvelin
