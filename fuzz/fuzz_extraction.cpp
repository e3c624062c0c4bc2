// Fuzz target: what "Öffnen EDL" does after the file is read — decoding (8-bit text, byte-order
// marks, UTF-16, RTF), the buffer and the extraction of cue lines — and "Rechnen TC" on them.
//
// Decoding ends with the buffer's text or a ConversionError, never with a crash. The buffer's text
// keeps its form (its lines, each ended by CR LF again, give the same text), and extracting from it
// again (a cancelled "Öffnen EDL") gives the same cue lines. The extraction must not fail; every
// cue line has the fixed shape (record-in timecode, six blanks, record-out timecode, eight blanks,
// a clip text without a line break that ends in an audio extension), and every clip text begins
// one clip-name comment's name, that name joined with every asterisk line without a colon after
// it (the most a wrap can join). The cue lines read back by "Rechnen TC" at a rate of 25 never
// fail (two-digit fields keep every duration far inside the 32-bit range) and give one row per
// cue line with its timecodes and, as its title, the eight separator blanks and the clip text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/ClipNames.h"
#include "conversion/ConversionError.h"
#include "conversion/CueRows.h"
#include "conversion/EdlPipeline.h"
#include "conversion/Text.h"

namespace {

bool isTimecode(std::u16string_view text)
{
    if (text.size() != 11) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= u'0' && text[i] <= u'9';
        if (i % 3 == 2 ? text[i] != u':' : !digit) {
            return false;
        }
    }
    return true;
}

constexpr std::size_t kClipStart = 36;

bool isCueLine(std::u16string_view line)
{
    return line.size() > kClipStart && isTimecode(line.substr(0, 11)) &&
           line.substr(11, 6) == u"      " && isTimecode(line.substr(17, 11)) &&
           line.substr(28, 8) == u"        " &&
           line.find_first_of(u"\r\n") == std::u16string_view::npos &&
           tarvelin::LastAudioExtensionEnd(line.substr(kClipStart)) == line.size() - kClipStart;
}

// Every clip-name comment's name with all asterisk lines without a colon that follow it joined
// on, each join dropping one blank at the line end, the break, the asterisk and one blank.
std::vector<std::u16string> joinedCommentNames(std::u16string_view text)
{
    const std::vector<std::u16string> lines = tarvelin::SplitLines(text);
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const tarvelin::ClipCommentLabel label =
            tarvelin::ReadClipCommentLabel(std::u16string_view(lines[i]));
        if (label.kind == tarvelin::ClipComment::None) continue;
        std::u16string name = lines[i].substr(label.nameStart);
        for (std::size_t k = i + 1; k < lines.size() && lines[k].starts_with(u'*') &&
                                    lines[k].find(u':') == std::u16string::npos;
             ++k) {
            if (name.ends_with(u' ')) name.pop_back();
            name += lines[k].substr(lines[k].starts_with(u"* ") ? 2 : 1);
        }
        names.push_back(std::move(name));
    }
    return names;
}

bool beginsACommentName(std::u16string_view clip, const std::vector<std::u16string>& names)
{
    for (const std::u16string& name : names) {
        if (std::u16string_view(name).starts_with(clip)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarvelin::OpenedEdl opened;
    try {
        opened = tarvelin::OpenEdlBytes(bytes);
    } catch (const tarvelin::ConversionError&) {
        return 0;
    }
    const std::u16string& text = opened.buffer.Text();
    if (tarvelin::JoinLinesCrLf(tarvelin::SplitLines(text)) != text ||
        opened.cues.extractionFailed ||
        tarvelin::OpenEdlText(text).cues.cueLines != opened.cues.cueLines) {
        std::abort();
    }

    const std::vector<std::u16string> names = joinedCommentNames(text);
    std::u16string cueText;
    for (const std::u16string& line : opened.cues.cueLines) {
        if (!isCueLine(line) || !beginsACommentName(line.substr(kClipStart), names)) {
            std::abort();
        }
        cueText += line;
        cueText += u"\r\n";
    }
    const std::vector<std::u16string>& cueLines = opened.cues.cueLines;
    tarvelin::VectorCueRowList rows;
    tarvelin::ComputeCueRows(cueText, u"25", true, u',', rows);
    if (rows.rows.size() != cueLines.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < cueLines.size(); ++i) {
        const std::u16string_view line = cueLines[i];
        const tarvelin::CueRow& row = rows.rows[i];
        if (row.in != line.substr(0, 11) || row.out != line.substr(17, 11) ||
            row.title != line.substr(28)) {
            std::abort();
        }
    }
    return 0;
}
