// ReportTableModel: one table of the music report (Musikfolge, Summen or Keine Musik) as a Qt
// table model for the Musikfolge window.
//
// It shows the cells the report's writers give (ReportTable in export/MusicReportText.h), so the
// window's columns are exactly those of the workbook: the first line names the columns, the
// others are the rows. Numbers, durations and counts stand right-aligned; a closing line (the
// Summen's "Gesamt") can be bold. Read-only for views; it knows nothing about the report itself.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <string>
#include <vector>

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Lines = std::vector<std::vector<std::u16string>>;

    explicit ReportTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shows the table: lines[0] the column names, then the rows. rightAligned[i] aligns column i
    // to the right; boldLastRow sets the last row in bold.
    void ShowTable(const Lines& lines, const std::vector<bool>& rightAligned,
                   bool boldLastRow = false);

private:
    QVariant alignmentOf(std::size_t column) const;

    QStringList m_headers;
    std::vector<QStringList> m_rows;
    std::vector<bool> m_rightAligned;
    bool m_boldLastRow = false;
};
