// The music report saved on its own, without the cue list: the window's Musikfolge offers it
// beside the cue list's files, which carry the report after the list.
//
// The text file is the report part of the cue list's text file (the head, the Musikfolge, the
// Summen and "Keine Musik"), the workbook its sheets "Musikfolge", "Summen", "Keine Musik" (when
// a catalogue marks files as not music) and "Katalog". Both replace the target only when complete.
// A report that could not be built is written as its head and the reason, as in the list's files.
#pragma once

#include <filesystem>
#include <string>

#include "conversion/MusicReport.h"

namespace tarvelin {

// The text in UTF-8 with CR LF, without a byte-order mark.
std::string FormatMusicReportFile(const MusicReportOutcome& outcome);

// Write the text (UTF-8 with a byte-order mark) or the workbook. Throw ConversionError
// "Die Datei %s konnte nicht geschrieben werden." with the reason; an existing file then stays.
void WriteMusicReportText(const std::filesystem::path& path, const MusicReportOutcome& outcome);
void WriteMusicReportXlsx(const std::filesystem::path& path, const MusicReportOutcome& outcome);

}  // namespace tarvelin
