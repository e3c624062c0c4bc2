// The page's core: one conversion session behind a small C interface for the worker.
//
// The worker script (web/worker.js) calls these functions and nothing else. The session keeps
// what the window keeps between presses: the raw-text buffer of the last loaded list and the
// rows of the last computation for saving and exporting. Results are handed back in a reply of
// two UTF-16 slots, a text (cue lines or row cells) and a message (the German failure text as
// the error box shows it), and a count, which the worker reads straight from memory. Nothing
// here touches the page; the files it writes live in the module's own memory.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include "conversion/Capacity.h"
#include "conversion/ConversionError.h"
#include "conversion/ConversionSession.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/CueListText.h"
#include "export/CueListXlsx.h"

namespace {

using tarvelin::ConversionSession;

// Outcomes of the calls below.
constexpr int kDone = 0;
constexpr int kFailed = 1;      // the message slot holds the failure
constexpr int kLoadFailed = 2;  // loading failed; buffer and cue lines are as they were
constexpr int kWarned = 3;      // done, and the message slot holds a warning

// The frame rate reads with a decimal comma, as in a German locale.
constexpr char16_t kDecimalSeparator = u',';

// Separates the cells of the row slot.
constexpr char16_t kCellSeparator = u'\0';

ConversionSession g_session;

// What the last call hands back to the worker.
struct Reply {
    std::u16string text;
    std::u16string message;
    std::size_t count = 0;
} g_reply;

int failed(int outcome)
{
    g_reply.message = tarvelin::WithFullStop(tarvelin::FailureMessage(std::current_exception()));
    return outcome;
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

// "Öffnen EDL" with a chosen file: the bytes replace the buffer, then the extraction runs. On a
// load failure nothing changes.
int tv_open_edl(const unsigned char* bytes, std::size_t size)
{
    try {
        return cueLinesReply(
            g_session.OpenBytes(std::string(reinterpret_cast<const char*>(bytes), size)));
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

// "Öffnen EDL" with the dialog cancelled: the buffer is extracted again.
int tv_reopen_edl()
{
    try {
        return cueLinesReply(g_session.Reopen());
    } catch (...) {
        return failed(kFailed);
    }
}

// "Rechnen TC": rows of the cue-line text at the rate, four cells per row in the text slot. A
// failure keeps the rows before it and the failing row's In and Out.
int tv_compute(const char16_t* cueText, std::size_t cueLength, const char16_t* rateText,
               std::size_t rateLength, int minutesAndSeconds)
{
    const tarvelin::ComputeOutcome outcome = g_session.Compute(
        std::u16string_view(cueText, cueLength), std::u16string_view(rateText, rateLength),
        minutesAndSeconds != 0, kDecimalSeparator);
    g_reply.count = outcome.rows;
    g_reply.text.clear();
    for (const tarvelin::CueRow& row : g_session.Rows()) {
        for (const std::u16string* cell : {&row.in, &row.out, &row.length, &row.title}) {
            g_reply.text += *cell;
            g_reply.text += kCellSeparator;
        }
    }
    if (!outcome.failure) {
        return kDone;
    }
    g_reply.message = tarvelin::WithFullStop(*outcome.failure);
    return kFailed;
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
std::size_t tv_count()
{
    return g_reply.count;
}

}  // extern "C"
