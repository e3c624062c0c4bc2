// tarvelin-cli extract: the cue lines of an edit decision list, as "Öffnen EDL" produces them.

#include <array>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/CueInput.h"
#include "cli/SessionOptions.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin::cli {

int RunExtract(const std::vector<std::string>& args)
{
    constexpr std::array<OptionSpec, 1> kExtractOptions = {{{"tracks", true}}};
    // No WithLongOutputOption here: extract has no --output, and "-o" is refused as an unknown
    // option.
    const ParsedArgs parsed = ParseArgs(args, kExtractOptions);
    RequirePositional(parsed, 1);

    ConversionSession session;
    ApplySessionOptions(session, parsed);
    const bool extracted = OpenEdlInput(session, parsed.positional[0]);
    const std::vector<std::u16string>& cueLines = session.CueLines().cueLines;
    WriteLinesUtf8(std::cout, cueLines);
    // Standard output is flushed before the count goes to standard error, so on one terminal the
    // count follows the lines.
    std::cout.flush();
    std::cerr << toUtf8(TitleCountText(cueLines.size())) << '\n';
    // The lines found are written even when extraction failed; only the exit code shows it.
    return extracted ? 0 : 1;
}

}  // namespace tarvelin::cli
