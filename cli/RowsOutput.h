// What "rows", "convert" and "report" of tarvelin-cli share: the decimal separator, running the
// cue list computation in the session, writing the window's files and reporting a failure the
// way the window's error box does.
//
// The separator comes from --decimal, or else from the environment's locale (LC_ALL, then
// LC_NUMERIC, then LANG, the first one set): "," for a German locale (de, de_DE, de_AT, ...),
// "." for every other (C, POSIX, en_US, ...). Nothing here parses files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/CliSupport.h"
#include "conversion/ConversionSession.h"

namespace tarvelin::cli {

// The separator a locale name stands for ("de_DE.UTF-8" -> ',', "C" -> '.').
char16_t DecimalSeparatorForLocale(std::string_view localeName);

// --decimal SEP (exactly one character), else the environment's locale. Throws UsageError.
char16_t DecimalSeparatorFrom(const ParsedArgs& parsed);

// The session's computation with --fps (default "25"), --timecode and the separator of the
// command line.
ComputeOutcome ComputeFromArgs(ConversionSession& session, std::u16string_view cueText,
                               const ParsedArgs& parsed);

// The window's files from the session's last computation: the cue list with the music report
// after it as a text table (to the --output file with a byte-order mark, or to standard output)
// or as a workbook (--output).
void WriteListWithReport(OutputFormat format, const std::optional<std::string>& output,
                         const ConversionSession& session);

// Writes bytes to the --output file (replacing it atomically) or else to standard output.
void WriteOutput(const std::optional<std::string>& output, const std::string& bytes);

// Writes the message to standard error with the full stop the error box appends.
void ReportFailure(const std::u16string& message);

}  // namespace tarvelin::cli
