// The size limits of the texts the program takes in, stated once for every front end.
#pragma once

#include <cstddef>

namespace tarvelin {

// Most characters the raw-text buffer and the cue-line area hold. A file counts with its line
// break characters as they stand in it, without a byte-order mark.
inline constexpr std::size_t kTextCapacity = 16'777'215;

// Most bytes a list may have before it is refused unread. In 8-bit, UTF-8 and UTF-16 files no
// character takes more than three bytes, so a larger file would exceed the capacity anyway;
// only an RTF document could still fit, and one that large is refused as well.
inline constexpr std::size_t kMaxFileBytes = 4 * kTextCapacity;

}  // namespace tarvelin
