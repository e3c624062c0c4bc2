// The table of a work catalogue as its readers fill it, within the bounds of CatalogueLimits.h.
//
// The CSV and the workbook reader put every cell they read here; a cell beyond a bound ends the
// reading at once with the German message that names the file (and the row), so no reader holds
// more than the bounds allow. What the cells mean is WorkCatalogue's business.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "conversion/WorkCatalogue.h"

namespace tarvelin {

class CatalogueTableBuilder {
public:
    explicit CatalogueTableBuilder(std::u16string_view sourceName) : m_sourceName(sourceName) {}

    // Puts text into row `row`, column `column` (both from 1), replacing what stood there; rows
    // and cells before it are added empty.
    void Set(std::size_t row, std::size_t column, std::u16string text);
    // Makes sure row `row` exists (an empty line of a CSV text is an empty row).
    void AddRow(std::size_t row);
    // Refuses a cell of row `row` that will hold at least `length` characters.
    void CheckCellLength(std::size_t row, std::size_t length) const;
    // Refuses a row number beyond the bound.
    void CheckRow(std::size_t row) const;

    std::u16string_view SourceName() const { return m_sourceName; }
    CatalogueTable Take() { return std::move(m_table); }

    // Throws the catalogue's error with reason, for the row when row is not 0.
    [[noreturn]] void Fail(std::u16string_view reason, std::size_t row = 0) const;

private:
    std::u16string_view m_sourceName;
    CatalogueTable m_table;
    std::size_t m_cells = 0;
    std::size_t m_characters = 0;
};

}  // namespace tarvelin
