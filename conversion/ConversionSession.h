// ConversionSession: the state and the steps of one conversion, for every front end.
//
// The window, tarvelin-cli and the page each hold one session and only translate between their
// inputs and it. Its steps are the user's: open a list ("Öffnen EDL": load it into the raw-text
// buffer and extract its cue lines; a cancelled dialog extracts the buffer again), compute the
// cue rows of a cue-line text ("Rechnen TC", with the rate text, the display mode and the
// decimal separator; the rows, how many of them completed and the rate as read are kept), and
// build the music report of that computation for saving. Options that shape these steps are
// members, set once and used by every front end. Failures of loading throw ConversionError and
// change nothing; a failed extraction or computation keeps what it found before the failure and
// says so. FailureMessage (ConversionError.h) turns any failure into the user's German text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/CueRows.h"
#include "conversion/EdlPipeline.h"
#include "conversion/MusicReport.h"
#include "conversion/TrackChoice.h"
#include "conversion/WorkCatalogue.h"

namespace tarvelin {

// What a computation gave: its rows, and the message of the failure that ended it.
struct ComputeOutcome {
    std::size_t rows = 0;
    std::optional<std::u16string> failure;
};

class ConversionSession {
public:
    // Loads a list into the raw-text buffer, replacing it, and extracts its cue lines. A list
    // that cannot be loaded throws ConversionError; buffer and cue lines stay as they were.
    // The list's file name (without its folder) names the production when the list has no TITLE.
    const CueLineResult& OpenFile(const std::string& path);
    const CueLineResult& OpenBytes(std::string bytes, std::u16string_view fileName = {});
    const CueLineResult& OpenText(std::u16string text);
    // "Öffnen EDL" with the dialog cancelled: the buffer is normalised and extracted again.
    const CueLineResult& Reopen();

    // The raw-text buffer (the window's RichEdit1).
    const EdlBuffer& Buffer() const { return m_buffer; }
    // The cue lines of the last opening.
    const CueLineResult& CueLines() const { return m_cues; }
    // Those cue lines joined with the separator between them.
    std::u16string CueLineText(std::u16string_view separator = u"\r\n") const;

    // "Rechnen TC": the rows of a cue-line text (any line breaks) at the rate, durations as
    // minutes and seconds or as full timecode. A failure ends the run: the rows before it stay,
    // the failing row keeps In and Out only, and the outcome carries the failure's message.
    ComputeOutcome Compute(std::u16string_view cueText, std::u16string_view rateText,
                           bool minutesAndSeconds, char16_t decimalSeparator);
    const std::vector<CueRow>& Rows() const { return m_rows; }
    // The rows the last computation completed: all of them, or those before a failing row.
    std::size_t CompletedRows() const { return m_completedRows; }

    // The audio channels whose events give cue lines; the empty choice takes every event. Takes
    // effect at the next opening or re-extraction.
    void SetTracks(const TrackChoice& tracks) { m_tracks = tracks; }
    const TrackChoice& Tracks() const { return m_tracks; }

    // The work catalogue the report takes titles, details and the music/not-music mark from;
    // none gives the report as the file names say.
    void SetCatalogue(std::optional<WorkCatalogue> catalogue)
    {
        m_catalogue = std::move(catalogue);
    }
    const std::optional<WorkCatalogue>& Catalogue() const { return m_catalogue; }

    // The gap within one use of the report, in seconds (>= 0).
    void SetReportGap(double seconds) { m_reportGap = seconds; }
    double ReportGap() const { return m_reportGap; }
    // The music report of the completed rows, at the rate and separator the computation read,
    // with its head (the production, the rate, the list's length, the day it is written) and the
    // rows of the catalogue sheet the exported workbook carries for filling in: the loaded
    // catalogue's rows, then one new row for each file of the report that no row names (Titel
    // from the file name, Musik "ja"), in order of first use.
    MusicReportOutcome Report() const;

private:
    const CueLineResult& open(EdlBuffer buffer, std::u16string listName);

    EdlBuffer m_buffer;
    std::u16string m_listName;  // the opened list's file name, without its folder
    CueLineResult m_cues;
    TrackChoice m_tracks;
    std::optional<WorkCatalogue> m_catalogue;
    std::vector<CueRow> m_rows;
    std::size_t m_completedRows = 0;
    std::u16string m_rateText;
    char16_t m_decimalSeparator = u',';
    double m_reportGap = kDefaultReportGapSeconds;
};

}  // namespace tarvelin
