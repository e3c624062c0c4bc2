// The conversion's two patterns in the matcher's dialect: the extraction pattern (EDL text →
// cue lines) and the cue-line pattern (cue lines → rows), as the program's original rules wrote
// them, with the name class and the .AIF alternative of AudioExtensions.h.
//
// The extraction and the reading of cue lines now read the lines directly (they keep every
// character of a name and one event to one cue line); the patterns remain the subjects the
// pattern matcher is built, tested, fuzzed and measured for, and the reference the whole-process
// benchmark holds the extraction against.
#pragma once

#include <string_view>

namespace tarvelin {

// Four timecodes one blank apart, a lazy gap, one clip-text alternative per audio extension.
// Groups: 1 source in, 2 source out, 3 record in, 4 record out, 5 clip text.
extern const std::u16string_view kExtractionPattern;

// Two timecodes six blanks apart, a lazy gap within the line, one title alternative per audio
// extension. Groups: 1 In, 2 Out, 3 title.
extern const std::u16string_view kCueLinePattern;

}  // namespace tarvelin
