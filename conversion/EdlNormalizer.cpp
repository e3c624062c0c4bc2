#include "conversion/EdlNormalizer.h"

#include "conversion/Text.h"

namespace tarvelin {

void NormalizeEdlText(std::u16string& workText)
{
    const bool endsInBreak =
        !workText.empty() && (workText.back() == u'\r' || workText.back() == u'\n');
    if (hasOnlyCrLfBreaks(workText) && (workText.empty() || endsInBreak)) return;
    std::u16string normalised;
    normalised.reserve(workText.size() + 2);
    ForEachLine(workText, [&](std::size_t begin, std::size_t end) {
        normalised.append(workText, begin, end - begin);
        normalised += u"\r\n";
    });
    workText = std::move(normalised);
}

}  // namespace tarvelin
