/*
 * Turns cue rows into tab-separated UTF-8 text: each cell goes through EscapeTsvCell, the cells
 * are joined in the order in, out, length, title, and every line ends with an LF.
 */
#include "export/RowsTsv.h"

#include "conversion/Text.h"

namespace tarvelin {

std::u16string EscapeTsvCell(std::u16string_view cell)
{
    std::u16string out;
    // The output is at least as long as the input, because each escape only adds one unit.
    out.reserve(cell.size());
    for (const char16_t c : cell) {
        switch (c) {
            case u'\t':
                out += u"\\t";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\\':
                out += u"\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string FormatRowsTsv(const std::vector<CueRow>& rows)
{
    std::string out;
    // No rows give an empty string, while a row of four empty cells still gives three TABs and an
    // LF.
    for (const CueRow& row : rows) {
        std::u16string line = EscapeTsvCell(row.in);
        line += u'\t';
        line += EscapeTsvCell(row.out);
        line += u'\t';
        line += EscapeTsvCell(row.length);
        line += u'\t';
        line += EscapeTsvCell(row.title);
        out += toUtf8(line);
        out += '\n';
    }
    return out;
}

}  // namespace tarvelin
