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

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/Text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // What stands at each position of a run: a digit ('d'), a colon or a blank.
    static constexpr std::array<char, kLength> kShape = [] {
        std::array<char, kLength> shape{};
        for (std::size_t i = 0; i < kLength; ++i) {
            const std::size_t k = i % (kTimecodeLength + Blanks);
            shape[i] = k >= kTimecodeLength ? ' ' : k == 2 || k == 5 || k == 8 ? ':' : 'd';
        }
        return shape;
    }();

#if defined(__SSE2__)
    // The positions of the run's digits, colons and blanks, as bit masks over its bytes.
    struct ShapeMasks {
        std::uint64_t digits = 0;
        std::uint64_t colons = 0;
        std::uint64_t blanks = 0;
    };
    static constexpr ShapeMasks kMasks = [] {
        ShapeMasks masks;
        for (std::size_t i = 0; i < kLength; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            (kShape[i] == 'd'   ? masks.digits
             : kShape[i] == ':' ? masks.colons
                                : masks.blanks) |= bit;
        }
        return masks;
    }();
    static constexpr std::size_t kBlocks = (kLength + 15) / 16;

    // The run's shape in 8-bit text, sixteen bytes at a time; the bytes after it are read but
    // not looked at, so the text must reach that far.
    static bool shapeAtBytes(const char* at)
    {
        const __m128i zero = _mm_set1_epi8('0');
        const __m128i nine = _mm_set1_epi8(9);
        const __m128i colon = _mm_set1_epi8(':');
        const __m128i blank = _mm_set1_epi8(' ');
        std::uint64_t digits = 0;
        std::uint64_t colons = 0;
        std::uint64_t blanks = 0;
        for (std::size_t block = 0; block < kBlocks; ++block) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * block));
            const __m128i offset = _mm_sub_epi8(v, zero);
            const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, nine), offset);
            const auto shift = static_cast<unsigned>(16 * block);
            digits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(digit))} << shift;
            colons |= std::uint64_t{static_cast<std::uint16_t>(
                          _mm_movemask_epi8(_mm_cmpeq_epi8(v, colon)))}
                      << shift;
            blanks |= std::uint64_t{static_cast<std::uint16_t>(
                          _mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)))}
                      << shift;
        }
        return (digits & kMasks.digits) == kMasks.digits &&
               (colons & kMasks.colons) == kMasks.colons &&
               (blanks & kMasks.blanks) == kMasks.blanks;
    }
#endif

    template <typename Char>
    static bool shapeAt(std::basic_string_view<Char> text, std::size_t start)
    {
#if defined(__SSE2__)
        if constexpr (sizeof(Char) == 1) {
            if (start + 16 * kBlocks <= text.size()) return shapeAtBytes(text.data() + start);
        }
#endif
        const Char* at = text.data() + start;
        for (std::size_t i = 0; i < kLength; ++i) {
            const char16_t c = CodeUnit(at[i]);
            if (kShape[i] == 'd' ? static_cast<char16_t>(c - u'0') > 9
                                 : c != static_cast<char16_t>(kShape[i])) {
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
