// The cue list computation: cue-line text in, cue rows (In, Out, Länge, Music Titles) out.
//
// Every line of the text (CR LF, LF CR, CR or LF end a line) gives at most one row: its first
// In and Out timecodes six blanks apart, and as the title the text after that Out up to and
// including the line's last audio extension (the separator blanks in front kept). A line
// without an audio extension after its Out gives no row. Each row is filled cell by cell, with
// its duration computed at the frame rate in the chosen display mode. The first failure ends
// the run: rows before it stay complete, the failing row keeps In and Out only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

struct CueRow {
    std::u16string in;
    std::u16string out;
    std::u16string length;
    std::u16string title;

    friend bool operator==(const CueRow&, const CueRow&) = default;
};

enum class CueColumn { In, Out, Length, Title };

// Where the rows go: the window's list model, or a plain vector.
class CueRowList {
public:
    virtual ~CueRowList() = default;
    // Appends an empty row at the end.
    virtual void AppendRow() = 0;
    // Sets one cell of the last row.
    virtual void SetLastRowCell(CueColumn column, std::u16string text) = 0;
    // The run of ComputeCueRows has ended (also by a failure): a list that reports its rows in
    // batches reports the rest now.
    virtual void EndRows() {}
};

class VectorCueRowList : public CueRowList {
public:
    void AppendRow() override { rows.emplace_back(); }
    void SetLastRowCell(CueColumn column, std::u16string text) override;

    std::vector<CueRow> rows;
};

// Appends one row per cue line of cueText.
void ComputeCueRows(std::u16string_view cueText, std::u16string_view rateText,
                    bool minutesAndSeconds, char16_t decimalSeparator, CueRowList& rows);

}  // namespace tarvelin
