// tarvelin-cli extract: the cue lines of an edit decision list, as "Öffnen EDL" produces them.

#include <iostream>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/CueInput.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin::cli {

int RunExtract(const std::vector<std::string>& args)
{
    const ParsedArgs parsed = ParseArgs(args, std::span<const OptionSpec>());
    RequirePositional(parsed, 1);

    ConversionSession session;
    const bool extracted = OpenEdlInput(session, parsed.positional[0]);
    const std::vector<std::u16string>& cueLines = session.CueLines().cueLines;
    WriteLinesUtf8(std::cout, cueLines);
    std::cout.flush();
    std::cerr << toUtf8(TitleCountText(cueLines.size())) << '\n';
    return extracted ? 0 : 1;
}

}  // namespace tarvelin::cli
