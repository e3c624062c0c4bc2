// The German texts of the program that more than one front end shows, each stated once, and the
// full-stop rule of the error box.
//
// A failure of loading, computing or extracting carries one of these texts in its
// ConversionError (with "%s" put in place where the text has one). The window, the command-line
// tool and the page show them as they stand; only the error box and the command-line tool's
// failure report add the full stop (WithFullStop). The captions the window and the page share
// stand here too: ui/Texts.h takes them from here, and the page's build writes them into its
// files. Texts only one front end shows live with it (ui/Texts.h, cli/Commands.h).
#pragma once

#include <string>
#include <string_view>

namespace tarvelin {

// Loading: the full file name, then the system's reason (SystemErrorText).
inline constexpr std::u16string_view kCannotOpenMessage =
    u"Datei %s kann nicht geöffnet werden. %s";
inline constexpr std::u16string_view kCannotLoadMessage = u"Stream konnte nicht geladen werden";
// A file with more characters than the raw-text buffer holds.
inline constexpr std::u16string_view kTooLargeMessage =
    u"Die Datei ist zu groß: höchstens 16.777.215 Zeichen";

// Extraction: any failure while the cue lines are searched.
inline constexpr std::u16string_view kExtractionFailedMessage = u"Error: Falsche Format";

// Number reading and timecode arithmetic; %s is the text that could not be read.
inline constexpr std::u16string_view kNotAFloatMessage = u"'%s' ist kein gültiger Gleitkommawert";
inline constexpr std::u16string_view kNotAnIntegerMessage = u"'%s' ist kein gültiger Integerwert";
inline constexpr std::u16string_view kDivisionByZeroMessage = u"Division durch Null";
inline constexpr std::u16string_view kInvalidFloatOperationMessage =
    u"Ungültige Gleitkommaoperation";

// The music report: a rate not above zero (%s the rate text), a rate too small for the exact
// arithmetic, and a total beyond the 64-bit range of seconds.
inline constexpr std::u16string_view kReportRateNotAboveZeroMessage =
    u"Keine Musikfolge: Die Bildrate '%s' ist nicht größer als null";
inline constexpr std::u16string_view kReportRateTooSmallMessage =
    u"Die Musikfolge kann bei dieser Bildrate nicht berechnet werden";
inline constexpr std::u16string_view kReportTooLongMessage =
    u"Die Gesamtdauer der Musikfolge ist zu groß";

// Failures that are not the conversion's own: memory ran out, or a failure without any text.
inline constexpr std::u16string_view kOutOfMemoryMessage = u"Nicht genügend Arbeitsspeicher";
inline constexpr std::u16string_view kUnknownFailureMessage = u"Unbekannter Fehler";

// Saving the cue list when the music report cannot be built; %s is the reason.
inline constexpr std::u16string_view kSavedWithoutReportMessage =
    u"Die Cue-Liste wurde ohne Musikfolge gespeichert. %s.";

// The cue-line area refuses a text beyond its capacity.
inline constexpr std::u16string_view kCueLinesTooLongMessage =
    u"Der Text ist zu lang: die Titelliste fasst höchstens 16.777.215 Zeichen.";

// The captions of the main window that the page shows as well.
inline constexpr std::u16string_view kTitleCount = u"Anzahl Titel: %s";
inline constexpr std::u16string_view kInputEdlCaption = u"Eingang EDL Datei";
inline constexpr std::u16string_view kOpenEdlCaption = u"Öffnen EDL";
inline constexpr std::u16string_view kFilmCaption = u"Film:";
inline constexpr std::u16string_view kFpsCaption = u"fps";
inline constexpr std::u16string_view kWithoutFramesCaption = u"Ohne frames";
inline constexpr std::u16string_view kWithFramesCaption = u"Mit frames";
inline constexpr std::u16string_view kMinutesSecondsCaption = u"00:00";
inline constexpr std::u16string_view kFullTimecodeCaption = u"00:00:00:00";
inline constexpr std::u16string_view kComputeCodeCaption = u"Rechnen TC Code";
inline constexpr std::u16string_view kComputeCaption = u"Rechnen TC";
inline constexpr std::u16string_view kOutputGemaCaption = u"Ausgang GEMA VB";
inline constexpr std::u16string_view kSaveAsTextCaption = u"Speichern als Text";
inline constexpr std::u16string_view kExportExcelCaption = u"Nach Excel exportieren";
inline constexpr std::u16string_view kCueLinesName = u"Cue-Zeilen";
inline constexpr std::u16string_view kFrameRateName = u"Bildrate (fps)";
inline constexpr std::u16string_view kDefaultListName = u"Musikliste";

// "Anzahl Titel: " and the count.
inline std::u16string TitleCountText(std::size_t count)
{
    const std::string digits = std::to_string(count);
    std::u16string text(kTitleCount.substr(0, kTitleCount.find(u"%s")));
    text.append(digits.begin(), digits.end());
    return text;
}

// The message as the error box shows it: a full stop is appended unless the message already
// ends in a character at or below "." in code order (an empty message gets one).
inline std::u16string WithFullStop(std::u16string message)
{
    if (message.empty() || message.back() > u'.') message += u'.';
    return message;
}

}  // namespace tarvelin
