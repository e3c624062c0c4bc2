// The German texts the windows show: captions, messages, menu items and the terms, in one place.
//
// The windows take every user-visible text from here, so a wording is changed once and the
// tests compare against the same constants. Texts the page or the command-line tool shows as
// well (the main window's captions, the core's messages) are stated in conversion/Messages.h and
// only named here; layouts, fonts and names of controls stay in the windows.
#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <string_view>

#include "conversion/Messages.h"
#include "conversion/ReportColumns.h"

namespace tarvelin::ui::texts {

// A text of conversion/Messages.h as the windows take it.
constexpr QStringView shared(std::u16string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// Program-wide boxes.
inline constexpr QStringView kAlreadyRunning = u"Das Programm ist bereits gestartet!!";
inline constexpr QStringView kThemeMissing = u"Stil '%1' nicht gefunden";
inline constexpr QStringView kClose = u"Schließen";
inline constexpr QStringView kOk = u"OK";
inline constexpr QStringView kThreadCreateFailed = u"Fehler beim Erzeugen des Thread: %1";

// The command line of the program.
inline constexpr QStringView kCommandLineDescription =
    u"Erstellt aus einer Avid-EDL die Musikliste für die GEMA.";
inline constexpr QStringView kCommandLineFile = u"EDL-Datei, die nach dem Start geladen wird";

// The main window.
inline constexpr QStringView kMainCaption = u" %1 v.%2";  // product name, version
inline constexpr QStringView kInputEdl = shared(kInputEdlCaption);
inline constexpr QStringView kOpenEdl = shared(kOpenEdlCaption);
inline constexpr QStringView kFilm = shared(kFilmCaption);
inline constexpr QStringView kFps = shared(kFpsCaption);
inline constexpr QStringView kWithoutFrames = shared(kWithoutFramesCaption);
inline constexpr QStringView kWithFrames = shared(kWithFramesCaption);
inline constexpr QStringView kMinutesSeconds = shared(kMinutesSecondsCaption);
inline constexpr QStringView kFullTimecode = shared(kFullTimecodeCaption);
inline constexpr QStringView kComputeCode = shared(kComputeCodeCaption);
inline constexpr QStringView kCompute = shared(kComputeCaption);
inline constexpr QStringView kOutputGema = shared(kOutputGemaCaption);
inline constexpr QStringView kSaveAsText = shared(kSaveAsTextCaption);
inline constexpr QStringView kExportExcel = shared(kExportExcelCaption);
inline constexpr QStringView kStatusVersion = u"Version %1";
inline constexpr QStringView kMenu = u"Menü";
inline constexpr QStringView kMenuHelp = u"     Hilfe";
inline constexpr QStringView kMenuTerms = u"     Garantie";
inline constexpr QStringView kMenuAbout = u"     Über";
inline constexpr QStringView kMenuQuit = u"     Beenden";
inline constexpr QStringView kMenuMusicReport = u"     Musikfolge…";
inline constexpr QStringView kMenuCatalogue = u"     Werkkatalog laden…";
inline constexpr QStringView kMenuTracks = u"     Musikspuren…";
inline constexpr QStringView kOpenTitle = u"Öffnen";
inline constexpr QStringView kOpenFilter = u"EDL  (*.edl)";
inline constexpr QStringView kSaveTitle = u"Speichern unter";
inline constexpr QStringView kSaveFilter = u"EDL-Text (*.txt)";
inline constexpr QStringView kExportFilter = u"Excel-Arbeitsmappe (*.xlsx)";
inline constexpr QStringView kDefaultListName = shared(tarvelin::kDefaultListName);
inline constexpr QStringView kCatalogueTitle = u"Werkkatalog laden";
inline constexpr QStringView kCatalogueFilter = u"Werkkatalog (%1)";  // the patterns
inline constexpr QStringView kCapacityExceeded = shared(kCueLinesTooLongMessage);

// Accessible names of the main window's controls that show no caption of their own.
inline constexpr QStringView kAccessibleLogo = u"Logo, öffnet die Website";
inline constexpr QStringView kAccessibleCueLines = shared(kCueLinesName);
inline constexpr QStringView kAccessibleFrameRate = shared(kFrameRateName);
inline constexpr QStringView kAccessibleDisplayMode = u"Anzeige der Länge";
inline constexpr QStringView kAccessibleCueList = u"Cue-Liste (Ausgang GEMA VB)";
inline constexpr QStringView kAccessibleStatusBar = u"Statusleiste";
inline constexpr QStringView kAccessibleTerms = u"Garantiebestimmungen, Text";
inline constexpr QStringView kAccessibleHelpPicture = u"Bild der Hilfe";
inline constexpr QStringView kAccessibleIcon = u"Programmsymbol";

// The Musikfolge window: the music report of the last computation.
inline constexpr QStringView kReportCaption = u"Musikfolge";
inline constexpr QStringView kReportUsesTab = u"Musikfolge";
inline constexpr QStringView kReportTotalsTab = u"Summen";
inline constexpr QStringView kReportNonMusicTab = shared(kNonMusicCaption);
inline constexpr QStringView kReportNoCatalogue =
    u"Kein Werkkatalog geladen: Titel aus den Dateinamen (Menü: Werkkatalog laden…).";
inline constexpr QStringView kReportNotComputed =
    u"Noch keine Musikfolge: zuerst „Rechnen TC“ drücken.";
inline constexpr QStringView kReportFileSuffix = u" Musikfolge";  // "<list> Musikfolge.txt"
inline constexpr QStringView kReportSaveTitle = u"Musikfolge speichern";
inline constexpr QStringView kReportTextFilter = u"Text (*.txt)";
inline constexpr QStringView kReportExportTitle = u"Musikfolge nach Excel exportieren";
inline constexpr QStringView kAccessibleReportHead = u"Kopf der Musikfolge";
inline constexpr QStringView kAccessibleReportUses = u"Musikfolge, ein Einsatz je Zeile";
inline constexpr QStringView kAccessibleReportTotals = u"Summen je Werk";
inline constexpr QStringView kAccessibleReportNonMusic = u"Dateien, die keine Musik sind";
inline constexpr QStringView kAccessibleReportSkipped = u"Hinweis auf übersprungene Zeilen";
inline constexpr QStringView kAccessibleReportMissing = u"Grund, warum keine Musikfolge da ist";

// The Musikspuren dialog: the audio channels whose events give cue lines.
inline constexpr QStringView kTracksCaption = u"Musikspuren";
inline constexpr QStringView kTracksPrompt =
    u"Audiospuren mit Musik, z. B. A10-A13 oder A9, A11-A12";
inline constexpr QStringView kTracksHint = u"Leer: alle Spuren. Die geladene EDL wird neu gelesen.";
inline constexpr QStringView kCancel = u"Abbrechen";

// The help window.
inline constexpr QStringView kHelpCaption = u"Hilfe";
inline constexpr QStringView kHelpSettingsTab = u"EDL Settings";
inline constexpr QStringView kHelpUsageTab = u"Tarvelin";

// The about window.
inline constexpr QStringView kAboutCaption = u"Über Tarvelin";
inline constexpr QStringView kAboutProduct = u"Produktname:";
inline constexpr QStringView kAboutVersion = u"Version:";
inline constexpr QStringView kAboutRights = u"Copyright:";
inline constexpr QStringView kAboutRightsNotice = u"© 2026 Tarvelin";
inline constexpr QStringView kAboutContact = u"Kontakt:";
inline constexpr QStringView kAboutWebsite = u"Website:";

// The terms window: its caption and the twenty lines of its text. The heading is indented with
// blanks so that it stands near the middle of the text area.
inline constexpr QStringView kTermsCaption = u"Garantiebestimmungen";
inline constexpr std::array<QStringView, 20> kTermsLines = {
    u"    ",
    u"                                               Garantiebestimmungen",
    u"",
    u" ",
    u" ",
    u"",
    u"",
    u"DIE SOFTWARE WIRD GELIEFERT, WIE SIE IST, OHNE JEDE",
    u"GEWÄHRLEISTUNG. FÜR DIE LEISTUNG DER SOFTWARE UND FÜR",
    u"DIE ERGEBNISSE, DIE DURCH IHRE NUTZUNG ODER DURCH DIE",
    u"NUTZUNG DES BEGLEITMATERIALS ERZIELT WERDEN, WIRD",
    u"KEINE GARANTIE ÜBERNOMMEN. ES WIRD WEDER AUSDRÜCKLICH",
    u"NOCH STILLSCHWEIGEND EINE GEWÄHRLEISTUNG ODER GARANTIE",
    u"DAFÜR ÜBERNOMMEN, DASS DIE SOFTWARE KEINE SCHUTZRECHTE",
    u"DRITTER VERLETZT, NOCH DAFÜR, DASS SIE MARKTGÄNGIG",
    u"ODER FÜR EINEN BESTIMMTEN ZWECK GEEIGNET IST. DER",
    u"LIEFERANT HAFTET IN KEINEM FALL FÜR DIREKTE ODER",
    u"INDIREKTE SCHÄDEN, FOLGE- ODER BESONDERE SCHÄDEN, AUCH",
    u"FÜR ENTGANGENEN GEWINN ODER ENTGANGENE EINSPARUNGEN.",
    u"",
};

}  // namespace tarvelin::ui::texts
