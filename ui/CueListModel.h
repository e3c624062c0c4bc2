// CueListModel: the rows of the cue list (In, Out, Länge, Music Titles) as a Qt table model.
//
// It shows the rows of a computation where they are kept (the conversion session), without a
// copy: ShowRows() puts them into the list at once, one reset of the views, so a list of a
// quarter of a million rows appears as quickly as a short one. Rows that appear are reported as
// changed data too (the list's "row changed" notification). Clearing reports only a reset. The
// model is read-only for views.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "conversion/CueRows.h"
#include "conversion/ReportColumns.h"

class CueListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumnCount = static_cast<int>(tarvelin::kCueListColumns.size());

    explicit CueListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows these rows, which must stay where they are until the next ShowRows or clear().
    void ShowRows(const std::vector<tarvelin::CueRow>& rows);
    // Removes every row.
    void clear();
    const std::vector<tarvelin::CueRow>& rows() const;

private:
    const std::vector<tarvelin::CueRow>* m_rows = nullptr;
};
