// Normalisation of the raw-text buffer: every line followed by CR LF, and nothing else changed,
// so the comment lines and channel markers the extraction reads stay as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/EdlNormalizer.h"
#include "conversion/Text.h"

namespace tarvelin {
namespace {

TEST(EdlNormalizerTest, EveryLineEndsInCrLf)
{
    struct Row {
        const char* tag;
        std::u16string text;
        std::u16string normalised;
    };
    const std::vector<Row> rows = {
        {"empty", u"", u""},
        {"crlf_kept", u"A\r\nB\r\n", u"A\r\nB\r\n"},
        {"final_break_added", u"A\r\nB", u"A\r\nB\r\n"},
        {"lone_lf", u"A\nB\n", u"A\r\nB\r\n"},
        {"lone_cr", u"A\rB", u"A\r\nB\r\n"},
        {"lf_cr_is_one_break", u"A\n\rB\n\r", u"A\r\nB\r\n"},
        {"empty_lines_stay", u"\r\n\n\rA\r\r\n", u"\r\n\r\nA\r\n\r\n"},
        {"comments_and_channels_untouched",
         u"* FROM CLIP NAME:  AUDIENCE.WAV \nAUD  3     4 \n* TO CLIP NAME:  X.WAV",
         u"* FROM CLIP NAME:  AUDIENCE.WAV \r\nAUD  3     4 \r\n* TO CLIP NAME:  X.WAV\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        std::u16string text = row.text;
        NormalizeEdlText(text);
        EXPECT_EQ(toUtf8(text), toUtf8(row.normalised));
        // A second run changes nothing, so a cancelled "Öffnen EDL" extracts the same text.
        NormalizeEdlText(text);
        EXPECT_EQ(toUtf8(text), toUtf8(row.normalised));
    }
}

}  // namespace
}  // namespace tarvelin
