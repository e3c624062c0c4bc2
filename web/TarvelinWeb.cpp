// The page's core: one conversion session behind a small C interface for the worker.
//
// The worker script (web/worker.js) calls these functions and nothing else. The session keeps
// what the window keeps between presses: the raw-text buffer of the last loaded list, the track
// choice, the work catalogue and the rows of the last computation for the report, saving and
// exporting. Results are handed back in a reply of three UTF-16 slots, a text (cue lines or the
// cells of rows and report tables), a message (the German failure text as the error box shows it)
// and a description (the report's head and columns as JSON), and a count, which the worker reads
// straight from memory. Nothing here touches the page; the files it writes live in the module's
// own memory.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/Capacity.h"
#include "conversion/ConversionError.h"
#include "conversion/ConversionSession.h"
#include "conversion/Messages.h"
#include "conversion/ReportColumns.h"
#include "conversion/Text.h"
#include "conversion/Timecode.h"
#include "export/CatalogueFile.h"
#include "export/CueListText.h"
#include "export/CueListXlsx.h"
#include "export/MusicReportText.h"

namespace {

using tarvelin::ConversionSession;

// Outcomes of the calls below.
constexpr int kDone = 0;
constexpr int kFailed = 1;      // the message slot holds the failure
constexpr int kLoadFailed = 2;  // loading failed; buffer and cue lines are as they were
constexpr int kWarned = 3;      // done, and the message slot holds a warning

// Separates the cells of the text slot.
constexpr char16_t kCellSeparator = u'\0';

// Files the page refuses before they replace the loaded list: they cannot be a list.
constexpr std::u16string_view kEmptyFileMessage = u"Die Datei %s ist leer";
constexpr std::u16string_view kBinaryFileMessage =
    u"Die Datei %s ist keine EDL: Sie enthält keinen Text";
constexpr std::u16string_view kNoEventMessage =
    u"Die Datei %s ist keine EDL: Sie enthält kein Ereignis mit Timecodes";
// The gap within one use of the report: a number of seconds from 0 on.
constexpr std::u16string_view kNegativeGapMessage =
    u"Die Lücke zwischen zwei Teilen eines Einsatzes ist mindestens 0 Sekunden";
// How many bytes at the start of a file tell whether it is text.
constexpr std::size_t kSniffBytes = 4096;

ConversionSession g_session;

// What the last call hands back to the worker.
struct Reply {
    std::u16string text;
    std::u16string message;
    std::u16string description;
    std::size_t count = 0;
} g_reply;

int failed(int outcome)
{
    g_reply.message = tarvelin::WithFullStop(tarvelin::FailureMessage(std::current_exception()));
    return outcome;
}

int refused(std::u16string_view message, std::u16string_view fileName)
{
    g_reply.message = tarvelin::WithFullStop(tarvelin::formatMessage(message, fileName));
    return kLoadFailed;
}

// A number the user typed on the page: "23,976" and "23.976" alike. The decimal separator is
// the point when the text has one and no comma, else the comma, as in a German locale.
char16_t decimalSeparatorOf(std::u16string_view text)
{
    return text.find(u'.') != std::u16string_view::npos &&
                   text.find(u',') == std::u16string_view::npos
               ? u'.'
               : u',';
}

// A file with a NUL byte is no text, unless it is UTF-16 with its byte-order mark.
bool looksBinary(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false;
    return bytes.substr(0, kSniffBytes).find('\0') != std::string_view::npos;
}

// The cue lines of the session's last opening into the text slot, joined by LF as the cue-line
// area shows them. A failed extraction keeps the lines found before it and says so.
int cueLinesReply(const tarvelin::CueLineResult& cues)
{
    g_reply.count = cues.cueLines.size();
    g_reply.text = g_session.CueLineText(u"\n");
    if (!cues.extractionFailed) {
        return kDone;
    }
    g_reply.message = std::u16string(tarvelin::kExtractionFailedMessage);
    return kFailed;
}

void appendCell(std::u16string_view cell)
{
    g_reply.text += cell;
    g_reply.text += kCellSeparator;
}

// ---- The report's description, as JSON --------------------------------------------------------

void appendJsonString(std::u16string& out, std::u16string_view text)
{
    out += u'"';
    for (const char16_t unit : text) {
        if (unit == u'"' || unit == u'\\') {
            out += u'\\';
            out += unit;
        } else if (unit < 0x20) {
            constexpr std::u16string_view kHex = u"0123456789abcdef";
            out += u"\\u00";
            out += kHex[unit >> 4];
            out += kHex[unit & 0xF];
        } else {
            out += unit;
        }
    }
    out += u'"';
}

void appendJsonKey(std::u16string& out, std::u16string_view key)
{
    if (out.back() != u'{') out += u',';
    appendJsonString(out, key);
    out += u':';
}

// How the page sets a column: numbers right-aligned, timecodes unbroken, the title first on a
// phone's card.
std::u16string_view kindOf(tarvelin::ReportField field)
{
    using tarvelin::ReportField;
    switch (field) {
        case ReportField::Number:
        case ReportField::Duration:
        case ReportField::Uses:
            return u"\"number\"";
        case ReportField::Title:
            return u"\"title\"";
        case ReportField::In:
        case ReportField::Out:
            return u"\"timecode\"";
        default:
            return u"\"text\"";
    }
}

// A report table: its column names, their kinds, and how many rows its cells in
// the text slot make. Appends the cells.
template <typename Item>
void appendTable(std::u16string& json, std::u16string_view key,
                 const std::vector<tarvelin::ReportColumn>& columns, const std::vector<Item>& items)
{
    appendJsonKey(json, key);
    json += u"{\"columns\":[";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) json += u',';
        appendJsonString(json, columns[i].name);
    }
    json += u"],\"kinds\":[";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) json += u',';
        json += kindOf(columns[i].field);
    }
    json += u"],\"rows\":";
    json += tarvelin::DecimalText(static_cast<std::int64_t>(items.size()));
    json += u'}';
    for (const Item& item : items) {
        for (const tarvelin::ReportColumn& column : columns) {
            appendCell(tarvelin::CellText(item, column.field));
        }
    }
}

// The report of the last computation: the description (head lines, tables, totals) as JSON in
// the description slot, the cells of its tables in the text slot, table after table. The page
// shows the Musikfolge and the Summen with the columns of the text file, which is what
// "Speichern als Text" writes; "Keine Musik" with the sheet's, under a heading of that name.
void describeReport(const tarvelin::MusicReportOutcome& outcome)
{
    using namespace tarvelin;
    std::u16string& json = g_reply.description;
    json = u"{";
    appendJsonKey(json, u"head");
    json += u'[';
    bool first = true;
    for (const auto& [label, value] : ReportHeadLines(outcome)) {
        if (!first) json += u',';
        first = false;
        json += u'[';
        appendJsonString(json, label);
        json += u',';
        appendJsonString(json, value);
        json += u']';
    }
    json += u']';
    if (!outcome.report) {
        appendJsonKey(json, u"reason");
        appendJsonString(json, outcome.reason);
        json += u'}';
        return;
    }
    const MusicReport& report = *outcome.report;
    const bool withCatalogue = report.withCatalogue;
    appendJsonKey(json, u"withCatalogue");
    json += withCatalogue ? u"true" : u"false";
    appendJsonKey(json, u"uses");
    json += DecimalText(report.totalUses);
    appendJsonKey(json, u"works");
    json += DecimalText(static_cast<std::int64_t>(report.totals.size()));
    appendJsonKey(json, u"music");
    appendJsonString(json, FormatReportDuration(report.totalSeconds));
    appendJsonKey(json, u"skipped");
    appendJsonString(json, report.skippedRows > 0 ? SkippedRowsNote(report.skippedRows) : u"");
    appendTable(json, u"useTable", ColumnsIn(kUseColumns, kInText, withCatalogue), report.uses);
    const std::vector<ReportColumn> totalColumns = ColumnsIn(kTotalColumns, kInText, withCatalogue);
    appendTable(json, u"totalTable", totalColumns, report.totals);
    // The total line: its label first, the uses and the duration in their columns.
    appendJsonKey(json, u"totalLine");
    json += u'[';
    for (std::size_t i = 0; i < totalColumns.size(); ++i) {
        if (i > 0) json += u',';
        const ReportField field = totalColumns[i].field;
        appendJsonString(json, i == 0                       ? std::u16string(kTotalLineLabel)
                               : field == ReportField::Uses ? DecimalText(report.totalUses)
                               : field == ReportField::Duration
                                   ? FormatReportDuration(report.totalSeconds)
                                   : u"");
    }
    json += u']';
    appendTable(json, u"nonMusicTable", ColumnsIn(kNonMusicColumns, kInSheet, true),
                report.nonMusic);
    json += u'}';
}

// Writes the rows with the music report of the completed ones. Without a report (a rate not
// above zero) the rows are still written, the file says why, and so does the warning.
template <typename Write>
int writeRows(const char* path, Write write)
{
    try {
        const tarvelin::MusicReportOutcome report = g_session.Report();
        write(std::string(path), g_session.Rows(), report);
        if (report.report) {
            return kDone;
        }
        g_reply.message =
            tarvelin::formatMessage(tarvelin::kSavedWithoutReportMessage, report.reason);
        return kWarned;
    } catch (...) {
        return failed(kFailed);
    }
}

}  // namespace

extern "C" {

// Refuses a file of this many bytes before it is read, with the capacity message.
int tv_check_size(double bytes)
{
    if (bytes <= static_cast<double>(tarvelin::kMaxFileBytes)) {
        return kDone;
    }
    g_reply.message = tarvelin::WithFullStop(std::u16string(tarvelin::kTooLargeMessage));
    return kLoadFailed;
}

// "Öffnen EDL" with a chosen file: the bytes replace the buffer, then the extraction runs. A file
// that cannot be loaded, is empty, is no text or holds no event with timecodes changes nothing:
// the list is opened in a new session that takes the place of the old one only when it is one.
int tv_open_edl(const unsigned char* bytes, std::size_t size, const char16_t* name,
                std::size_t nameLength)
{
    const std::u16string_view fileName(name, nameLength);
    const std::string_view content(reinterpret_cast<const char*>(bytes), size);
    if (content.empty()) return refused(kEmptyFileMessage, fileName);
    if (looksBinary(content)) return refused(kBinaryFileMessage, fileName);
    try {
        ConversionSession opened;
        opened.SetTracks(g_session.Tracks());
        opened.SetCatalogue(g_session.Catalogue());
        opened.SetReportGap(g_session.ReportGap());
        const tarvelin::CueLineResult& cues = opened.OpenBytes(std::string(content), fileName);
        if (cues.cueLines.empty() && cues.facts.firstRecordIn.empty()) {
            return refused(kNoEventMessage, fileName);
        }
        g_session = std::move(opened);
        return cueLinesReply(g_session.CueLines());
    } catch (...) {
        return failed(kLoadFailed);
    }
}

// A file the browser could not read: the window's message with its name and the reason.
int tv_open_failed(const char16_t* name, std::size_t nameLength, const char16_t* reason,
                   std::size_t reasonLength)
{
    g_reply.message = tarvelin::WithFullStop(tarvelin::formatMessage(
        tarvelin::kCannotOpenMessage,
        {std::u16string_view(name, nameLength), std::u16string_view(reason, reasonLength)}));
    return kLoadFailed;
}

// Whether a list has been loaded (its cue lines can be extracted again).
int tv_has_list()
{
    return g_session.Buffer().IsEmpty() ? 0 : 1;
}

// The loaded list extracted again, with the current track choice.
int tv_reopen_edl()
{
    try {
        return cueLinesReply(g_session.Reopen());
    } catch (...) {
        return failed(kFailed);
    }
}

// The music tracks ("A10-A13"; empty for all): the choice as it reads back in the text slot, or
// the message of a list that is none, which changes nothing.
int tv_set_tracks(const char16_t* text, std::size_t length)
{
    try {
        const tarvelin::TrackChoice tracks =
            tarvelin::TrackChoice::Parse(std::u16string_view(text, length));
        g_session.SetTracks(tracks);
        g_reply.text = tracks.Text();
        return kDone;
    } catch (...) {
        return failed(kFailed);
    }
}

// The work catalogue from a file's bytes: its name in the text slot and its rows in the count.
// A catalogue that cannot be read changes nothing.
int tv_set_catalogue(const unsigned char* bytes, std::size_t size, const char16_t* name,
                     std::size_t nameLength)
{
    try {
        tarvelin::WorkCatalogue catalogue = tarvelin::ReadWorkCatalogue(
            std::string_view(reinterpret_cast<const char*>(bytes), size),
            std::u16string_view(name, nameLength));
        g_reply.text = catalogue.SourceName();
        g_reply.count = catalogue.Entries().size();
        g_session.SetCatalogue(std::move(catalogue));
        return kDone;
    } catch (...) {
        return failed(kFailed);
    }
}

int tv_clear_catalogue()
{
    g_session.SetCatalogue(std::nullopt);
    return kDone;
}

// The gap within one use of the report, in seconds, as typed ("1", "0,5"). Takes effect at the
// next report; a text that is no number from 0 on changes nothing.
int tv_set_gap(const char16_t* text, std::size_t length)
{
    const std::u16string_view gapText(text, length);
    try {
        const double gap = tarvelin::ReadRate(gapText, decimalSeparatorOf(gapText));
        if (!(gap >= 0)) {
            g_reply.message = tarvelin::WithFullStop(std::u16string(kNegativeGapMessage));
            return kFailed;
        }
        g_session.SetReportGap(gap);
        return kDone;
    } catch (...) {
        return failed(kFailed);
    }
}

// "Rechnen TC": rows of the cue-line text (any line breaks) at the rate ("23,976" or "23.976"),
// four cells per row in the text slot. A failure keeps only the rows it completed, and the
// message says why the others are missing.
int tv_compute(const char16_t* cueText, std::size_t cueLength, const char16_t* rateText,
               std::size_t rateLength, int minutesAndSeconds)
{
    const std::u16string_view rate(rateText, rateLength);
    const tarvelin::ComputeOutcome outcome =
        g_session.Compute(std::u16string_view(cueText, cueLength), rate, minutesAndSeconds != 0,
                          decimalSeparatorOf(rate));
    const std::size_t completed = g_session.CompletedRows();
    g_reply.count = completed;
    g_reply.text.clear();
    for (std::size_t index = 0; index < completed; ++index) {
        const tarvelin::CueRow& row = g_session.Rows()[index];
        for (const std::u16string* cell : {&row.in, &row.out, &row.length, &row.title}) {
            appendCell(*cell);
        }
    }
    if (!outcome.failure) {
        return kDone;
    }
    g_reply.message = tarvelin::WithFullStop(*outcome.failure);
    return kFailed;
}

// The music report of the last computation: its description and the cells of its tables.
int tv_report()
{
    try {
        g_reply.text.clear();
        describeReport(g_session.Report());
        return kDone;
    } catch (...) {
        return failed(kFailed);
    }
}

// "Speichern als Text" and "Nach Excel exportieren": the rows of the last computation written
// to path in the module's file system with the music report, exactly as the window writes them.
int tv_save_text(const char* path)
{
    return writeRows(path, [](const std::string& target, const auto& rows, const auto& report) {
        tarvelin::WriteCueListText(target, rows, report);
    });
}

int tv_export_xlsx(const char* path)
{
    return writeRows(path, [](const std::string& target, const auto& rows, const auto& report) {
        tarvelin::WriteCueListXlsx(target, rows, report);
    });
}

const char16_t* tv_text()
{
    return g_reply.text.data();
}
std::size_t tv_text_length()
{
    return g_reply.text.size();
}
const char16_t* tv_message()
{
    return g_reply.message.data();
}
std::size_t tv_message_length()
{
    return g_reply.message.size();
}
const char16_t* tv_description()
{
    return g_reply.description.data();
}
std::size_t tv_description_length()
{
    return g_reply.description.size();
}
std::size_t tv_count()
{
    return g_reply.count;
}

}  // extern "C"
