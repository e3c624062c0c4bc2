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

// The work catalogue (Werkkatalog): every failure is kCatalogueUnreadableMessage with the file
// name (without its folder) and one of the reasons below, whose own "%s" are filled in first.
// A reason that concerns one row is put into kCatalogueRowReason with the row number as the
// spreadsheet shows it. Numbers in reasons come from the limits in CatalogueLimits.h.
inline constexpr std::u16string_view kCatalogueUnreadableMessage =
    u"Der Werkkatalog %s kann nicht gelesen werden: %s";
inline constexpr std::u16string_view kCatalogueRowReason = u"Zeile %s: %s";
inline constexpr std::u16string_view kCatalogueEmptyFileReason = u"Die Datei ist leer";
inline constexpr std::u16string_view kCatalogueNoRowsReason = u"Die Tabelle enthält keine Zeilen";
inline constexpr std::u16string_view kCatalogueNoFileColumnReason =
    u"Die erste Zeile nennt keine Spalte 'Datei'";

inline constexpr std::u16string_view kCatalogueFileTooLargeReason =
    u"Die Datei ist größer als %s MB";
inline constexpr std::u16string_view kCatalogueTooManyRowsReason =
    u"Die Tabelle hat mehr als %s Zeilen";
inline constexpr std::u16string_view kCatalogueTooManyColumnsReason = u"mehr als %s Spalten";
inline constexpr std::u16string_view kCatalogueCellTooLongReason =
    u"Eine Zelle hat mehr als %s Zeichen";
inline constexpr std::u16string_view kCatalogueTooManyCellsReason =
    u"Die Tabelle hat mehr als %s Zellen";
inline constexpr std::u16string_view kCatalogueTooMuchTextReason =
    u"Die Tabelle enthält mehr als %s Zeichen Text";
inline constexpr std::u16string_view kCatalogueUnclosedQuoteReason =
    u"Ein Anführungszeichen wird bis zum Dateiende nicht geschlossen";
inline constexpr std::u16string_view kCatalogueNotTextReason =
    u"Die Datei ist weder eine Excel-Arbeitsmappe (.xlsx) noch eine CSV-Textdatei";
inline constexpr std::u16string_view kCatalogueLegacyWorkbookReason =
    u"Arbeitsmappen im alten Excel-Format (.xls) und verschlüsselte Arbeitsmappen werden nicht "
    u"gelesen; bitte als .xlsx oder .csv speichern";
inline constexpr std::u16string_view kCatalogueOpenDocumentReason =
    u"OpenDocument-Tabellen (.ods) werden nicht gelesen; bitte als .xlsx oder .csv speichern";
inline constexpr std::u16string_view kCatalogueBrokenArchiveReason =
    u"Die Arbeitsmappe ist beschädigt (das ZIP-Archiv ist nicht lesbar)";
inline constexpr std::u16string_view kCatalogueMissingPartReason =
    u"Die Arbeitsmappe ist unvollständig: %s fehlt";
inline constexpr std::u16string_view kCatalogueNoSheetReason =
    u"Die Arbeitsmappe enthält kein Tabellenblatt";
inline constexpr std::u16string_view kCatalogueBrokenPartReason =
    u"Die Arbeitsmappe ist beschädigt: %s ist fehlerhaft";
inline constexpr std::u16string_view kCatalogueDoctypeReason =
    u"%s enthält eine DOCTYPE- oder Entity-Deklaration; solche Dateien werden aus "
    u"Sicherheitsgründen nicht gelesen";
inline constexpr std::u16string_view kCatalogueTooDeepReason =
    u"%s ist tiefer als %s Ebenen verschachtelt";
inline constexpr std::u16string_view kCataloguePartTooLargeReason =
    u"%s ist entpackt größer als %s MB";
inline constexpr std::u16string_view kCatalogueUnpackedTooLargeReason =
    u"Die Arbeitsmappe ist entpackt größer als %s MB";

// The track choice (Musikspuren): %s the list as typed, then the fault.
inline constexpr std::u16string_view kTrackChoiceInvalidMessage = u"Ungültige Spurauswahl '%s': %s";
inline constexpr std::u16string_view kTrackChoiceNotATrackReason =
    u"'%s' ist keine Tonspur (A1 bis A99)";
inline constexpr std::u16string_view kTrackChoiceOutOfRangeReason =
    u"Tonspur %s gibt es nicht (A1 bis A99)";

// The message as the error box shows it: a full stop is appended unless the message already
// ends in a character at or below "." in code order (an empty message gets one).
inline std::u16string WithFullStop(std::u16string message)
{
    if (message.empty() || message.back() > u'.') message += u'.';
    return message;
}

}  // namespace tarvelin
