#include "conversion/CuePatterns.h"

#include "conversion/AudioExtensions.h"

namespace tarvelin {

namespace {

// Source in, source out, record in, record out, one blank apart.
constexpr auto kEventPrefix = [] {
    PatternText<4 * kTimecodeGroup.size() + 3> text;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) text.append(u" ");
        text.append(kTimecodeGroup);
    }
    return text;
}();

// The lazy gap crosses lines: the clip name stands on a comment line below the event.
constexpr NamePatternParts kExtractionParts{kEventPrefix.view(), u".*?", u"."};
constexpr auto kExtractionText =
    buildNamePattern<namePatternLength(kExtractionParts)>(kExtractionParts);
static_assert(kExtractionText.view() ==
              u"(\\d{2}:\\d{2}:\\d{2}:\\d{2}) (\\d{2}:\\d{2}:\\d{2}:\\d{2}) "
              u"(\\d{2}:\\d{2}:\\d{2}:\\d{2}) (\\d{2}:\\d{2}:\\d{2}:\\d{2}).*?("
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+.MP3|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+.WAV|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+.M4A|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+.AIFF|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+.AIF|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+.NEW)");

// In and Out six blanks apart, a lazy gap, then the title. Neither the gap nor the one character
// before the extension may be a line break, so a match never reaches past the end of its line.
constexpr auto kNotLineBreak = [] {
    PatternText<kLineBreaks.size() + 3> text;
    text.append(u"[^");
    text.append(kLineBreaks);
    text.append(u"]");
    return text;
}();
constexpr auto kCueLinePrefix = [] {
    PatternText<2 * kTimecodeGroup.size() + 6> text;
    text.append(kTimecodeGroup);
    text.append(u"      ");
    text.append(kTimecodeGroup);
    return text;
}();
constexpr auto kCueLineGap = [] {
    PatternText<kNotLineBreak.view().size() + 2> text;
    text.append(kNotLineBreak.view());
    text.append(u"*?");
    return text;
}();
constexpr NamePatternParts kCueLineParts{kCueLinePrefix.view(), kCueLineGap.view(),
                                         kNotLineBreak.view()};
constexpr auto kCueLineText = buildNamePattern<namePatternLength(kCueLineParts)>(kCueLineParts);
static_assert(kCueLineText.view() ==
              u"(\\d{2}:\\d{2}:\\d{2}:\\d{2})      (\\d{2}:\\d{2}:\\d{2}:\\d{2})[^\r\n]*?("
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+[^\r\n]MP3|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+[^\r\n]WAV|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+[^\r\n]M4A|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+[^\r\n]AIFF|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+[^\r\n]AIF|"
              u"[ -_A-Z\u00C0-\u00D6\u00D8-\u00DF\u0152\u0160\u0178\u017D]+[^\r\n]NEW)");

}  // namespace

const std::u16string_view kExtractionPattern = kExtractionText.view();
const std::u16string_view kCueLinePattern = kCueLineText.view();

}  // namespace tarvelin
