// The plain interchange form of the command-line tool: cue rows written as tab-separated lines.
//
// Rows are written one per line, the four cells exactly as computed (titles untrimmed) and
// separated by a TAB, lines ended by LF; inside a cell TAB, CR, LF and backslash are written as
// "\t", "\r",
// "\n" and "\\", so every row is one line and the cells can be recovered exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conversion/CueRows.h"
#include "conversion/Messages.h"

namespace tarvelin {

// A cell with TAB, CR, LF and backslash written as "\t", "\r", "\n" and "\\".
std::u16string EscapeTsvCell(std::u16string_view cell);

// Rows as TAB-separated UTF-8 lines.
std::string FormatRowsTsv(const std::vector<CueRow>& rows);

}  // namespace tarvelin
