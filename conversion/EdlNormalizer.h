// Normalisation of the raw-text buffer before its cue lines are extracted.
//
// The extraction reads the list's event and comment lines as they stand, so normalising cuts
// nothing out of them any more: it only brings the text into the form the buffer keeps, every
// line followed by CR LF (the last one too). A loaded list is in that form already; normalising
// it again changes nothing, so a cancelled "Öffnen EDL" gives the cue lines of the load before.
#pragma once

#include <string>

namespace tarvelin {

// Rewrites every line break of workText (CR LF, LF CR, a lone CR or a lone LF) as CR LF and ends
// a last line that has none with CR LF.
void NormalizeEdlText(std::u16string& workText);

}  // namespace tarvelin
