/*
 * Builds the German texts of catalogue failures: counts with dots as thousands separators, the
 * reason each table bound gives with its number, a reason with its row number, and the thrown
 * error that names the file.
 */
#include "conversion/CatalogueLimits.h"

#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"

namespace tarvelin {

std::u16string GermanCount(std::size_t count)
{
    const std::string digits = std::to_string(count);
    std::u16string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before each digit that starts a group of three counted from the right:
        // 1234567 gives 1.234.567, and 999 gets none.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += u'.';
        text += static_cast<char16_t>(digits[i]);
    }
    return text;
}

std::u16string Megabytes(std::size_t bytes)
{
    // Shifting by 20 bits truncates to whole mebibytes: 64 << 20 gives 64, and anything under one
    // gives 0.
    return GermanCount(bytes >> 20);
}

std::u16string CatalogueBoundReason(CatalogueBound bound)
{
    switch (bound) {
        case CatalogueBound::Rows:
            return formatMessage(kCatalogueTooManyRowsReason, GermanCount(kCatalogueMaxRows));
        case CatalogueBound::Columns:
            return formatMessage(kCatalogueTooManyColumnsReason, GermanCount(kCatalogueMaxColumns));
        case CatalogueBound::CellCharacters:
            return formatMessage(kCatalogueCellTooLongReason,
                                 GermanCount(kCatalogueMaxCellCharacters));
        case CatalogueBound::Cells:
            return formatMessage(kCatalogueTooManyCellsReason, GermanCount(kCatalogueMaxCells));
        case CatalogueBound::Characters:
            break;
    }
    // Characters, and any value outside the listed enumerators, reach this return.
    return formatMessage(kCatalogueTooMuchTextReason, GermanCount(kCatalogueMaxCharacters));
}

std::u16string CatalogueRowReason(std::size_t row, std::u16string_view reason)
{
    return formatMessage(kCatalogueRowReason, {GermanCount(row), reason});
}

void ThrowCatalogueError(std::u16string_view sourceName, std::u16string_view reason)
{
    throw ConversionError(formatMessage(kCatalogueUnreadableMessage, {sourceName, reason}));
}

}  // namespace tarvelin
