// PatternError: how the matcher rejects a pattern, and the limits of its dialect.
//
// The parser and the compiler throw a PatternError for a pattern outside the dialect or beyond
// the limits below; the message names the offending position. This header holds nothing that
// parses or matches, so the matcher's stages can include it without the matcher's front.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "conversion/ConversionError.h"

namespace tarvelin {

// A pattern outside the dialect. position() is the offending code unit's index in the pattern.
class PatternError : public ConversionError {
public:
    PatternError(std::u16string message, std::size_t position)
        : ConversionError(std::move(message)), m_position(position)
    {
    }
    std::size_t position() const noexcept { return m_position; }

private:
    std::size_t m_position;
};

namespace pattern {

// The most groups a pattern may have ("more than 14 groups" otherwise).
inline constexpr int kMaxGroups = 14;
// The largest count "{n}" accepts; larger counts would only inflate the compiled program.
inline constexpr int kMaxRepeatCount = 1000;
// Programs larger than this are rejected; the two fixed patterns need about a hundred.
inline constexpr std::size_t kMaxInstructions = 4000;

}  // namespace pattern

}  // namespace tarvelin
