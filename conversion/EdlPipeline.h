// The road from an edit decision list to its cue lines, the first half of the conversion, for
// every front end: the window ("Öffnen EDL"), tarvelin-cli (extract, convert) and the page.
//
// Loading gives the raw-text buffer (EdlBuffer, the window's RichEdit1): the list's text with
// every line followed by CR LF. Normalisation keeps that form (EdlNormalizer), so the buffer is
// the normalised scratch text and the extraction's subject at once, and extracting from it again
// (a cancelled "Öffnen EDL") gives the same cue lines. A usual list (8-bit text) is kept as its
// bytes, one byte a Windows-1252 character: its cue lines are read straight from them, and its
// text is decoded only when it is asked for.
//
// Loading failures are thrown (ConversionError) before anything else happens. A failure of the
// extraction is no exception here: the lines found before it are kept and the result says so,
// for the front end to show kExtractionFailedMessage. Standard library only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/CueLineExtraction.h"
#include "conversion/TrackChoice.h"

namespace tarvelin {

struct CueLineResult {
    std::vector<std::u16string> cueLines;  // one per music event, in the order of the list
    bool extractionFailed = false;         // the search stopped at a failure
    ListFacts facts;                       // what the music report's head says of the list
};

class EdlBuffer {
public:
    EdlBuffer() = default;

    // A list's bytes, from a file or handed over by the browser. Throws ConversionError
    // (kTooLargeMessage) when its text exceeds the capacity.
    static EdlBuffer FromBytes(std::string bytes);
    // Reads a file as FromBytes. Throws ConversionError when it cannot be opened or read.
    static EdlBuffer FromFile(const std::string& path);
    // A text as the buffer: normalised.
    static EdlBuffer FromText(std::u16string text);

    // The buffer's text, every line followed by CR LF.
    const std::u16string& Text() const;
    bool IsEmpty() const { return m_eightBit ? m_bytes.empty() : m_text.empty(); }

    // One cue line per music event; with a track choice, per music event on a chosen channel.
    CueLineResult ExtractCueLines(const TrackChoice& tracks = {}) const;

private:
    // 8-bit text: m_bytes until the text is first asked for, then m_text.
    mutable std::string m_bytes;
    mutable std::u16string m_text;
    mutable bool m_eightBit = false;
};

struct OpenedEdl {
    EdlBuffer buffer;
    CueLineResult cues;
};

// Searches a buffer text for its cue lines (the extraction).
CueLineResult ExtractCueLinesFrom(std::u16string_view workText);

// Normalises a loaded buffer text and extracts its cue lines.
OpenedEdl OpenEdlText(std::u16string bufferText);

// Decodes a file's bytes (the browser hands them over) or reads a file, then as OpenEdlText.
OpenedEdl OpenEdlBytes(std::string_view bytes);
OpenedEdl OpenEdlFile(const std::string& path);

}  // namespace tarvelin
