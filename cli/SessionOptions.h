// The options that shape the conversion session, as tarvelin-cli's commands read them:
// --tracks LIST, the audio channels whose events give cue lines ("A10-A13", "A9,A11-A12"), and
// --catalogue FILE, the work catalogue (.xlsx or .csv) the report takes its works from.
#pragma once

#include "cli/CliSupport.h"
#include "conversion/ConversionSession.h"

namespace tarvelin::cli {

// Sets the options given on the command line. A track list that cannot be read is a bad command
// line (UsageError, its German message); a catalogue that cannot be used throws its German
// ConversionError (exit 1), before any list is read.
void ApplySessionOptions(ConversionSession& session, const ParsedArgs& parsed);

}  // namespace tarvelin::cli
