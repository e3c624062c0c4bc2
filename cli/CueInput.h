// The inputs of tarvelin-cli's commands: an edit decision list opened in the conversion session,
// and cue-line text from a file or standard input.
//
// "-" stands for standard input, which is refused beyond the size a file may have. Nothing here
// computes rows or writes output.
#pragma once

#include <string>

#include "conversion/ConversionSession.h"

namespace tarvelin::cli {

// The bytes of a file, or of standard input for "-".
std::string ReadInputBytes(const std::string& path);

// Cue-line text (UTF-8) of a file or of standard input. Throws ConversionError when it holds more
// characters than the cue-line area (its lines counted with CR LF breaks, as the area hands them
// over).
std::u16string ReadCueLineInput(const std::string& path);

// Opens the EDL of a file or of standard input ("-") in the session, as "Öffnen EDL" does. A failed
// extraction keeps the lines found before it, as the window does: the window's message goes to
// standard error and the result is false. Loading failures are thrown.
bool OpenEdlInput(ConversionSession& session, const std::string& path);

}  // namespace tarvelin::cli
