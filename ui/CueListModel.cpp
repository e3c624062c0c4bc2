/*
 * A read-only, display-only table model that reads cue rows through a pointer to a vector owned
 * elsewhere. rows() gives an empty list when nothing is shown, so every accessor works before
 * ShowRows and after clear.
 */
#include "ui/CueListModel.h"

#include "conversion/ReportColumns.h"

using tarvelin::CueRow;

namespace {

const std::u16string& cell(const CueRow& row, int column)
{
    // Column 0 is in, 1 is out, 2 is length, and every other column, 3 included, gives the title.
    switch (column) {
        case 0:
            return row.in;
        case 1:
            return row.out;
        case 2:
            return row.length;
        default:
            return row.title;
    }
}

}  // namespace

CueListModel::CueListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CueListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows().size());
}

int CueListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CueListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end and every role other than display yield an empty value.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    return QString::fromStdU16String(
        cell(rows()[static_cast<std::size_t>(index.row())], index.column()));
}

QVariant CueListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // A section outside the header table's range gets no text.
    if (section < 0 || section >= kColumnCount) {
        return {};
    }
    return QString::fromStdU16String(
        std::u16string(tarvelin::kCueListColumns[static_cast<std::size_t>(section)]));
}

Qt::ItemFlags CueListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CueListModel::ShowRows(const std::vector<CueRow>& rows)
{
    beginResetModel();
    // Only the address is kept; the caller must keep the vector alive and unchanged.
    m_rows = &rows;
    endResetModel();
    if (!rows.empty()) {
        // Covers the whole table, from cell (0,0) to the last row and column, after the reset has
        // finished.
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1), {Qt::DisplayRole});
    }
}

void CueListModel::clear()
{
    beginResetModel();
    m_rows = nullptr;
    endResetModel();
}

const std::vector<CueRow>& CueListModel::rows() const
{
    // A static empty list keeps the returned reference valid when no rows are shown.
    static const std::vector<CueRow> kNone;
    return m_rows != nullptr ? *m_rows : kNone;
}
