/*
 * Reads the commands' inputs, with "-" meaning standard input, and opens an EDL in a
 * ConversionSession. Standard input is read in 64 KiB chunks under the same byte cap as a file,
 * and cue-line text is decoded and given CR LF breaks before its length is checked against the
 * cue-line area.
 */
#include "cli/CueInput.h"

#include <iostream>

#include "cli/CliSupport.h"
#include "conversion/Capacity.h"
#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin::cli {

namespace {

std::string readStandardInput()
{
    std::string bytes;
    char buffer[65536];
    // The read of the last, partial chunk fails, but gcount still holds its length, so that tail
    // is appended; the loop ends once gcount is 0.
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
        // Checked after each chunk, so at most one chunk beyond the cap is held before the throw.
        if (bytes.size() > kMaxFileBytes) {
            throw ConversionError(std::u16string(kTooLargeMessage));
        }
    }
    return bytes;
}

}  // namespace

std::string ReadInputBytes(const std::string& path)
{
    return path == "-" ? readStandardInput() : ReadInputFile(path);
}

std::u16string ReadCueLineInput(const std::string& path)
{
    // The length is taken after the breaks become CR LF, so every LF-only break counts one
    // character more.
    std::u16string text = WithCrLfBreaks(TextOfUtf8File(ReadInputBytes(path)));
    if (text.size() > kTextCapacity) {
        throw ConversionError(std::u16string(kTooLargeMessage));
    }
    return text;
}

bool OpenEdlInput(ConversionSession& session, const std::string& path)
{
    const CueLineResult& cues =
        path == "-" ? session.OpenBytes(readStandardInput()) : session.OpenFile(path);
    if (cues.extractionFailed) {
        std::cerr << toUtf8(kExtractionFailedMessage) << '\n';
    }
    return !cues.extractionFailed;
}

}  // namespace tarvelin::cli
