/*
 * Grows a CatalogueTable row by row and cell by cell for the catalogue readers. It checks the
 * bounds of CatalogueLimits.h as it grows and keeps running counts of cells and characters over
 * the whole table.
 */
#include "export/CatalogueTableBuilder.h"

#include "conversion/CatalogueLimits.h"

namespace tarvelin {

void CatalogueTableBuilder::Fail(std::u16string_view reason, std::size_t row) const
{
    // Row 0 means no row is at fault, so the message carries only the reason.
    ThrowCatalogueError(m_sourceName,
                        row == 0 ? std::u16string(reason) : CatalogueRowReason(row, reason));
}

void CatalogueTableBuilder::CheckRow(std::size_t row) const
{
    if (row > kCatalogueMaxRows) Fail(CatalogueBoundReason(CatalogueBound::Rows));
}

void CatalogueTableBuilder::CheckCellLength(std::size_t row, std::size_t length) const
{
    if (length > kCatalogueMaxCellCharacters) {
        Fail(CatalogueBoundReason(CatalogueBound::CellCharacters), row);
    }
}

void CatalogueTableBuilder::AddRow(std::size_t row)
{
    CheckRow(row);
    // Rows count from 1; going from row 2 to row 5 leaves rows 3 and 4 empty.
    if (m_table.size() < row) m_table.resize(row);
}

void CatalogueTableBuilder::Set(std::size_t row, std::size_t column, std::u16string text)
{
    AddRow(row);
    CheckCellLength(row, text.size());
    if (column > kCatalogueMaxColumns) {
        Fail(CatalogueBoundReason(CatalogueBound::Columns), row);
    }
    std::vector<std::u16string>& cells = m_table[row - 1];
    if (cells.size() < column) {
        // Padding cells count too: setting column 5 of an empty row adds 5.
        m_cells += column - cells.size();
        if (m_cells > kCatalogueMaxCells) {
            Fail(CatalogueBoundReason(CatalogueBound::Cells));
        }
        cells.resize(column);
    }
    std::u16string& cell = cells[column - 1];
    // A replaced cell counts only its new text: 3 characters replaced by 7 add 4.
    m_characters = m_characters - cell.size() + text.size();
    if (m_characters > kCatalogueMaxCharacters) {
        Fail(CatalogueBoundReason(CatalogueBound::Characters));
    }
    cell = std::move(text);
}

}  // namespace tarvelin
