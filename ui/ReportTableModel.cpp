/*
 * Turns the report writers' UTF-16 cell lines into a read-only, flat Qt table. ShowTable copies
 * the first line into the column headers and the remaining lines into rows of QStrings, inside a
 * model reset so attached views reload everything at once. data and headerData then answer only
 * from these copies: alignment comes per column from the rightAligned flags, and bold applies to
 * the final row when asked for. Any valid parent index has no rows or columns.
 */
#include "ui/ReportTableModel.h"

#include <QFont>

namespace {

// Keeps the cells in their order; an empty line gives an empty list.
QStringList textsOf(const std::vector<std::u16string>& cells)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(cells.size()));
    for (const std::u16string& cell : cells) texts.append(QString::fromStdU16String(cell));
    return texts;
}

}  // namespace

ReportTableModel::ReportTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, which keeps the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    // rowCount and columnCount with their default root parent give the table's size, so an index
    // outside it gets an empty variant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            const QStringList& cells = m_rows[row];
            // A row may hold fewer cells than there are headers. With 4 headers and a row of 3
            // cells, column 3 shows empty text instead of reading past the list.
            return index.column() < cells.size() ? cells[index.column()] : QString();
        }
        case Qt::TextAlignmentRole:
            return alignmentOf(column);
        case Qt::FontRole:
            // With 5 rows, only row 4 is bold.
            if (m_boldLastRow && row + 1 == m_rows.size()) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column headers carry text; row headers and out-of-range sections get an empty variant.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return m_headers[section];
    }
    if (role == Qt::TextAlignmentRole) {
        return alignmentOf(static_cast<std::size_t>(section));
    }
    return {};
}

QVariant ReportTableModel::alignmentOf(std::size_t column) const
{
    // A column without a flag falls back to the left; with 2 flags, column 3 is left-aligned.
    const bool right = column < m_rightAligned.size() && m_rightAligned[column];
    return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
}

Qt::ItemFlags ReportTableModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ReportTableModel::ShowTable(const Lines& lines, const std::vector<bool>& rightAligned,
                                 bool boldLastRow)
{
    beginResetModel();
    // No lines at all leave no headers and no rows, so the view shows an empty table with zero
    // columns.
    m_headers = lines.empty() ? QStringList() : textsOf(lines.front());
    m_rows.clear();
    for (std::size_t i = 1; i < lines.size(); ++i) m_rows.push_back(textsOf(lines[i]));
    m_rightAligned = rightAligned;
    m_boldLastRow = boldLastRow;
    endResetModel();
}
