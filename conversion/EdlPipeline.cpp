/*
 * Builds the raw-text buffer from bytes, a file or a text, and runs the cue-line extraction over
 * whichever form the buffer holds at that moment. FromBytes keeps 8-bit text as its bytes and
 * decodes any other text at once. Text() decodes kept bytes on its first call and then releases
 * them, so from then on the buffer holds only text. Every extraction goes through extractWith,
 * which turns an extraction failure into a flag on the result instead of an exception.
 */
#include "conversion/EdlPipeline.h"

#include <new>
#include <utility>

#include "conversion/ConversionError.h"
#include "conversion/CueLineExtraction.h"
#include "conversion/EdlLoader.h"
#include "conversion/EdlNormalizer.h"

namespace tarvelin {

namespace {

// Runs one extraction into a fresh result. A ConversionError or std::bad_alloc keeps the lines
// gathered before it and sets extractionFailed. Any other exception propagates to the caller.
template <typename Extract>
CueLineResult extractWith(Extract extract)
{
    CueLineResult result;
    try {
        extract(result);
    } catch (const ConversionError&) {
        result.extractionFailed = true;
    } catch (const std::bad_alloc&) {
        result.extractionFailed = true;
    }
    return result;
}

}  // namespace

EdlBuffer EdlBuffer::FromBytes(std::string bytes)
{
    EdlBuffer buffer;
    if (IsEightBitText(bytes)) {
        // Each kept byte is one character, so the byte count is the text's length, and that is
        // what is compared with kTextCapacity.
        if (bytes.size() > kTextCapacity) {
            throw ConversionError(std::u16string(kTooLargeMessage));
        }
        buffer.m_bytes = std::move(bytes);
        buffer.m_eightBit = true;
    } else {
        buffer.m_text = DecodeEdlText(bytes);
    }
    return buffer;
}

EdlBuffer EdlBuffer::FromFile(const std::string& path)
{
    return FromBytes(ReadEdlBytes(path));
}

EdlBuffer EdlBuffer::FromText(std::u16string text)
{
    EdlBuffer buffer;
    buffer.m_text = std::move(text);
    NormalizeEdlText(buffer.m_text);
    return buffer;
}

const std::u16string& EdlBuffer::Text() const
{
    if (m_eightBit) {
        // Mutable members let this const call switch forms. Swapping with an empty string also
        // frees the bytes' capacity. Once m_eightBit is cleared, later calls and ExtractCueLines
        // read m_text.
        m_text = DecodeEdlText(m_bytes);
        std::string().swap(m_bytes);
        m_eightBit = false;
    }
    return m_text;
}

CueLineResult EdlBuffer::ExtractCueLines(const TrackChoice& tracks) const
{
    if (m_eightBit) {
        return extractWith([&](CueLineResult& result) {
            ExtractCueLinesFromWindows1252(m_bytes, result.cueLines, &result.facts, &tracks);
        });
    }
    return extractWith([&](CueLineResult& result) {
        tarvelin::ExtractCueLines(m_text, result.cueLines, &result.facts, &tracks);
    });
}

CueLineResult ExtractCueLinesFrom(std::u16string_view workText)
{
    return extractWith(
        [&](CueLineResult& result) { ExtractCueLines(workText, result.cueLines, &result.facts); });
}

OpenedEdl OpenEdlText(std::u16string bufferText)
{
    // The buffer is built first, so a loading failure throws before any extraction, and the
    // extraction then reads the form the buffer actually stores.
    OpenedEdl opened{EdlBuffer::FromText(std::move(bufferText)), {}};
    opened.cues = opened.buffer.ExtractCueLines();
    return opened;
}

OpenedEdl OpenEdlBytes(std::string_view bytes)
{
    OpenedEdl opened{EdlBuffer::FromBytes(std::string(bytes)), {}};
    opened.cues = opened.buffer.ExtractCueLines();
    return opened;
}

OpenedEdl OpenEdlFile(const std::string& path)
{
    OpenedEdl opened{EdlBuffer::FromFile(path), {}};
    opened.cues = opened.buffer.ExtractCueLines();
    return opened;
}

}  // namespace tarvelin
