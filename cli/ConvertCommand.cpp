// tarvelin-cli convert: from an edit decision list straight to the cue list, as "Öffnen EDL"
// followed by "Rechnen TC" produce it, written as TSV rows, or as the window saves and exports
// it: a text table or a workbook, both with the music report after the list.

#include <array>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/CueInput.h"
#include "cli/RowsOutput.h"
#include "cli/SessionOptions.h"
#include "export/RowsTsv.h"

namespace tarvelin::cli {

namespace {

constexpr std::array<OptionSpec, 7> kConvertOptions = {{
    {"fps", true},
    {"timecode", false},
    {"decimal", true},
    {"format", true},
    {"output", true},
    {"tracks", true},
    {"catalogue", true},
}};

void writeRows(OutputFormat format, const std::optional<std::string>& output,
               const ConversionSession& session)
{
    if (format == OutputFormat::Tsv) {
        WriteOutput(output, FormatRowsTsv(session.Rows()));
    } else {
        WriteListWithReport(format, output, session);
    }
}

}  // namespace

int RunConvert(const std::vector<std::string>& args)
{
    const ParsedArgs parsed = ParseArgs(WithLongOutputOption(args), kConvertOptions);
    RequirePositional(parsed, 1);
    const OutputFormat format = OutputFormatFrom(parsed);
    const std::optional<std::string> output = parsed.value("output");
    DecimalSeparatorFrom(parsed);  // a bad --decimal is a usage error before any input is read

    ConversionSession session;
    ApplySessionOptions(session, parsed);
    const bool extracted = OpenEdlInput(session, parsed.positional[0]);
    const ComputeOutcome outcome = ComputeFromArgs(session, session.CueLineText(), parsed);
    if (outcome.failure) {
        // Standard output shows the rows so far; a file is not written from a failed run, so an
        // earlier file of that name stays as it was.
        if (!output) {
            writeRows(format, output, session);
        }
        ReportFailure(*outcome.failure);
        return 1;
    }
    writeRows(format, output, session);
    return extracted ? 0 : 1;
}

}  // namespace tarvelin::cli
