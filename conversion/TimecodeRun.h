// Finding runs of timecodes in a line: Count groups "dd:dd:dd:dd" (d an ASCII digit), each two
// apart by Blanks blanks. An event line of an edit decision list holds four of them one blank
// apart (source in, source out, record in, record out); a cue line begins with two of them six
// blanks apart (In, Out).
//
// Every run has a colon as its third character, so the search goes from colon to colon (passing
// over text without one many characters at a time) and compares the run's shape where the colon
// could be its first. Each comparison looks at no more characters than a run has, so the search
// stays linear however the text is made. It reads UTF-16 text and 8-bit text as its bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/Text.h"

namespace tarvelin {

template <std::size_t Count, std::size_t Blanks>
class TimecodeRun {
public:
    static constexpr std::size_t kTimecodeLength = 11;
    static constexpr std::size_t kLength = Count * kTimecodeLength + (Count - 1) * Blanks;

    // Where timecode k (from 0) of a run starting at `start` begins.
    static constexpr std::size_t TimecodeAt(std::size_t start, std::size_t k)
    {
        return start + k * (kTimecodeLength + Blanks);
    }

    // The start of the first run lying wholly in text[from, end), or npos.
    template <typename Char>
    static std::size_t Find(std::basic_string_view<Char> text, std::size_t from, std::size_t end)
    {
        constexpr std::size_t kFirstColon = 2;
        for (std::size_t colon = FindUnit(text, from + kFirstColon, end, ':');
             colon + kLength - kFirstColon <= end; colon = FindUnit(text, colon + 1, end, ':')) {
            const std::size_t start = colon - kFirstColon;
            if (shapeAt(text, start)) return start;
        }
        return std::basic_string_view<Char>::npos;
    }

private:
    // What stands at position i of a run: a digit, a colon or a blank.
    static constexpr char kindAt(std::size_t i)
    {
        const std::size_t k = i % (kTimecodeLength + Blanks);
        if (k >= kTimecodeLength) return ' ';
        return k == 2 || k == 5 || k == 8 ? ':' : 'd';
    }

    template <typename Char>
    static bool shapeAt(std::basic_string_view<Char> text, std::size_t start)
    {
        for (std::size_t i = 0; i < kLength; ++i) {
            const char16_t c = CodeUnit(text[start + i]);
            const char kind = kindAt(i);
            if (kind == 'd' ? c < u'0' || c > u'9' : c != static_cast<char16_t>(kind)) {
                return false;
            }
        }
        return true;
    }
};

// Source in, source out, record in, record out on an event line.
using EventTimecodes = TimecodeRun<4, 1>;
// In and Out at the start of a cue line.
using CueLineTimecodes = TimecodeRun<2, 6>;

}  // namespace tarvelin
