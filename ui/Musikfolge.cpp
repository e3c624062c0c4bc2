/*
 * The non-modal report window. The constructor builds the head labels, three tab pages and the
 * buttons. Each page holds a read-only, row-selecting table backed by its own ReportTableModel.
 * The constructor ends by showing an empty outcome. ShowReport stores an outcome and the list's
 * file name, then refreshes the head and tables from that stored copy and fits the column widths
 * to the window. Both save buttons ask for a path seeded from the stored file name and write the
 * stored outcome. OK and Escape only hide the window, and its first opening sizes and places it.
 */
#include "ui/Musikfolge.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "conversion/ReportColumns.h"
#include "export/MusicReportFile.h"
#include "export/MusicReportText.h"
#include "ui/DialogSupport.h"
#include "ui/FileDialog.h"
#include "ui/ReportTableModel.h"
#include "ui/TarvelinApplication.h"
#include "ui/Texts.h"

namespace texts = tarvelin::ui::texts;
using tarvelin::ui::FileDialog;

namespace {

// The window's first size: Nr to Dauer, Komponist and Verlag of a usual Musikfolge side by side.
constexpr QSize kFirstSize(1120, 640);
// Long titles and file names give way down to this width, so the columns after them stay in
// view; the user may widen them again.
constexpr int kNarrowestFittedColumn = 220;

QLabel* newLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QTableView* newTable(QWidget* page, const char* name, ReportTableModel* model,
                     QStringView accessibleName)
{
    auto* table = new QTableView(page);
    table->setObjectName(QLatin1String(name));
    table->setModel(model);
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab navigation off, Tab moves focus out of the table instead of from cell to cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->verticalHeader()->hide();
    // Rows are fixed at 18 pixels and cannot be resized by the user.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(18);
    table->horizontalHeader()->setHighlightSections(false);
    table->setAccessibleName(accessibleName.toString());
    return table;
}

// Columns as wide as their widest cell or name. When they are wider together than the room,
// the widest give way to one common width (not below kNarrowestFittedColumn) at which the
// columns fit.
void fitColumns(QTableView* table, int room)
{
    // Each column is first sized to its widest cell or header; those widths are the starting point
    // below.
    table->resizeColumnsToContents();
    QHeaderView* header = table->horizontalHeader();
    std::vector<int> widths;
    for (int column = 0; column < header->count(); ++column) {
        widths.push_back(header->sectionSize(column));
    }
    // The summed width if no column were wider than cap.
    const auto total = [&widths](int cap) {
        int sum = 0;
        for (const int width : widths) sum += std::min(width, cap);
        return sum;
    };
    // A binary search for the largest cap between 220 and the widest column at which the capped
    // widths fit the room.
    int low = kNarrowestFittedColumn;
    int high = widths.empty() ? low : *std::max_element(widths.begin(), widths.end());
    // When the columns already fit at their own widths, they are left unchanged.
    if (total(high) <= room) return;
    // Example: widths 100, 400 and 500 with room 700 give a cap of 300, since 100 + 300 + 300 =
    // 700. If even 220 does not fit, low stays at 220 and the columns run past the room.
    while (low < high) {
        // Rounding up ensures that low = cap always moves; with low 5 and high 6 the cap is 6, not
        // 5.
        const int cap = (low + high + 1) / 2;
        if (total(cap) <= room) {
            low = cap;
        } else {
            high = cap - 1;
        }
    }
    for (int column = 0; column < header->count(); ++column) {
        // Only columns wider than the cap shrink; narrower ones keep their content width.
        if (widths[static_cast<std::size_t>(column)] > low) header->resizeSection(column, low);
    }
}

QPushButton* newButton(QWidget* parent, const char* name, QStringView caption, const char* icon)
{
    auto* button = new QPushButton(caption.toString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(tarvelin::ui::tahomaFont(10, true));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(tarvelin::ui::kIconSize);
    button->setMinimumHeight(30);
    button->setAutoDefault(true);
    return button;
}

// The head as rows of two label/value pairs, filled down the first pair of columns first.
QString headTable(const std::vector<std::array<std::u16string, 2>>& lines)
{
    const std::size_t rows = (lines.size() + 1) / 2;
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (std::size_t row = 0; row < rows; ++row) {
        html += QStringLiteral("<tr>");
        for (std::size_t line = row; line < lines.size(); line += rows) {
            // An empty 28-pixel cell separates the two pairs in a row.
            if (line != row) html += QStringLiteral("<td width=\"28\"></td>");
            // Both texts are HTML-escaped, so a name containing < or & shows as typed in the
            // rich-text label.
            html += QStringLiteral("<td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td>")
                        .arg(QString::fromStdU16String(lines[line][0]).toHtmlEscaped(),
                             QString::fromStdU16String(lines[line][1]).toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

std::filesystem::path localPath(const QString& fileName)
{
    // QFile::encodeName converts the name to the local 8-bit file name encoding before it becomes
    // a filesystem path.
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

}  // namespace

TMusikfolgeForm::TMusikfolgeForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MusikfolgeForm"));
    setWindowTitle(texts::kReportCaption.toString());
    setWindowIcon(tarvelin::ui::programIcon());
    setFont(tarvelin::ui::tahomaFont(8));
    setSizeGripEnabled(true);
    resize(kFirstSize);

    auto* layout = new QVBoxLayout(this);
    Label1 = newLabel(this, "Label1");
    Label1->setTextFormat(Qt::RichText);
    Label1->setWordWrap(false);
    Label1->setFont(tarvelin::ui::tahomaFont(9));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1->setAccessibleName(texts::kAccessibleReportHead.toString());
    layout->addWidget(Label1);
    Label2 = newLabel(this, "Label2");
    Label2->setText(texts::kReportNoCatalogue.toString());
    layout->addWidget(Label2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each page gets its own vertical layout, which the caller fills through page->layout().
    auto addPage = [this](const char* name, QStringView caption) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        PageControl1->addTab(page, caption.toString());
        return page;
    };
    ListView1Model = new ReportTableModel(this);
    ListView2Model = new ReportTableModel(this);
    ListView3Model = new ReportTableModel(this);
    TabSheet1 = addPage("TabSheet1", texts::kReportUsesTab);
    ListView1 = newTable(TabSheet1, "ListView1", ListView1Model, texts::kAccessibleReportUses);
    Label3 = newLabel(TabSheet1, "Label3");
    Label3->setAccessibleName(texts::kAccessibleReportSkipped.toString());
    TabSheet1->layout()->addWidget(ListView1);
    TabSheet1->layout()->addWidget(Label3);
    TabSheet2 = addPage("TabSheet2", texts::kReportTotalsTab);
    ListView2 = newTable(TabSheet2, "ListView2", ListView2Model, texts::kAccessibleReportTotals);
    TabSheet2->layout()->addWidget(ListView2);
    TabSheet3 = addPage("TabSheet3", texts::kReportNonMusicTab);
    ListView3 = newTable(TabSheet3, "ListView3", ListView3Model, texts::kAccessibleReportNonMusic);
    TabSheet3->layout()->addWidget(ListView3);
    // The tabs and Label4 both stretch, and showTables makes only one of them visible, so that one
    // takes the spare height.
    layout->addWidget(PageControl1, 1);

    Label4 = newLabel(this, "Label4");
    Label4->setFont(tarvelin::ui::tahomaFont(10));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setAccessibleName(texts::kAccessibleReportMissing.toString());
    layout->addWidget(Label4, 1);

    auto* buttons = new QHBoxLayout;
    Button1 = newButton(this, "Button1", texts::kSaveAsText, ":/icons/text_page.svg");
    Button2 = newButton(this, "Button2", texts::kExportExcel, ":/icons/spreadsheet.svg");
    OKBtn = newButton(this, "OKBtn", texts::kOk, ":/icons/check.svg");
    OKBtn->setMinimumWidth(85);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this,
            Guarded([this](auto&&...) { Button1Click(Button1); }));
    connect(Button2, &QPushButton::clicked, this,
            Guarded([this](auto&&...) { Button2Click(Button2); }));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(OKBtn); });
    // Escape closes the window, as OK does.
    tarvelin::ui::setEscapeButton(this, OKBtn);

    // Starting from an empty outcome sets every label, table and button state before any report
    // arrives.
    ShowReport({}, {});
}

void TMusikfolgeForm::ShowReport(const tarvelin::MusicReportOutcome& outcome,
                                 const QString& listFileName)
{
    // Saving later writes this stored copy, not a newly built report.
    m_outcome = outcome;
    m_listFileName = listFileName;
    showHead();
    showTables();
}

void TMusikfolgeForm::showHead()
{
    Label1->setText(headTable(tarvelin::ReportHeadLines(m_outcome)));
    // The no-catalogue line shows while the head has an empty catalogue name.
    Label2->setVisible(m_outcome.head.catalogueName.empty());
}

void TMusikfolgeForm::showTables()
{
    // Without a report the tabs are hidden, Label4 shows the reason, and both save buttons are
    // disabled.
    const bool hasReport = m_outcome.report.has_value();
    PageControl1->setVisible(hasReport);
    Label4->setVisible(!hasReport);
    Label4->setText(QString::fromStdU16String(m_outcome.reason));
    Label4->setAccessibleDescription(Label4->text());
    Button1->setEnabled(hasReport);
    Button2->setEnabled(hasReport);
    // A default MusicReport stands in when there is none, so the models are emptied instead of
    // keeping the previous rows.
    const tarvelin::MusicReport report = hasReport ? *m_outcome.report : tarvelin::MusicReport();
    const bool withCatalogue = report.withCatalogue;
    using tarvelin::kInSheet;

    ListView1Model->ShowTable(
        tarvelin::ReportTable(tarvelin::kUseColumns, kInSheet, withCatalogue, report.uses),
        tarvelin::ReportRightAligned(tarvelin::kUseColumns, kInSheet, withCatalogue));
    Label3->setVisible(report.skippedRows > 0);
    // The note is cleared when no rows were skipped, so the accessible description below does not
    // keep old text.
    Label3->setText(report.skippedRows > 0
                        ? QString::fromStdU16String(tarvelin::SkippedRowsNote(report.skippedRows))
                        : QString());
    Label3->setAccessibleDescription(Label3->text());

    tarvelin::ReportTableLines totals =
        tarvelin::ReportTable(tarvelin::kTotalColumns, kInSheet, withCatalogue, report.totals);
    // The overall line is appended after the per-work rows, as the last row of the totals table.
    totals.push_back(tarvelin::ReportTotalLine(report, kInSheet));
    ListView2Model->ShowTable(
        totals, tarvelin::ReportRightAligned(tarvelin::kTotalColumns, kInSheet, withCatalogue),
        true);

    // The non-music table is always built with the catalogue columns, whatever withCatalogue says.
    ListView3Model->ShowTable(
        tarvelin::ReportTable(tarvelin::kNonMusicColumns, kInSheet, true, report.nonMusic),
        tarvelin::ReportRightAligned(tarvelin::kNonMusicColumns, kInSheet, true));
    const int nonMusicTab = PageControl1->indexOf(TabSheet3);
    // The tab is hidden when there are no non-music rows; if it was the current tab, the first tab
    // is selected instead.
    PageControl1->setTabVisible(nonMusicTab, !report.nonMusic.empty());
    if (PageControl1->currentIndex() == nonMusicTab && report.nonMusic.empty()) {
        PageControl1->setCurrentIndex(0);
    }
    // The tables' room: the window's width less the frames around them.
    const int room = width() - 50;
    // The columns are fitted only when the tables are refilled, at the width the window has then.
    // At the first size of 1120, each table gets 1070 pixels.
    for (QTableView* table : {ListView1, ListView2, ListView3}) fitColumns(table, room);
}

QString TMusikfolgeForm::askForFile(QStringView filter, QStringView title, const QString& extension)
{
    FileDialog dialog(FileDialog::Mode::Save);
    dialog.Filter = filter.toString();
    dialog.Title = title.toString();
    dialog.DefaultExt = extension;
    // The suggestion is built from the stored list name, the report suffix and the extension.
    dialog.FileName = tarvelin::ui::SuggestedFileName(
        m_listFileName, texts::kReportFileSuffix.toString(), extension);
    // Returns an empty string on cancel, which both button handlers test before writing.
    return dialog.Execute(this) ? dialog.FileName : QString();
}

void TMusikfolgeForm::Button1Click(QObject*)
{
    const QString path =
        askForFile(texts::kReportTextFilter, texts::kReportSaveTitle, QStringLiteral("txt"));
    if (!path.isEmpty()) tarvelin::WriteMusicReportText(localPath(path), m_outcome);
}

void TMusikfolgeForm::Button2Click(QObject*)
{
    const QString path =
        askForFile(texts::kExportFilter, texts::kReportExportTitle, QStringLiteral("xlsx"));
    if (path.isEmpty()) return;
    tarvelin::WriteMusicReportXlsx(localPath(path), m_outcome);
    // After writing, the workbook is opened with the desktop's handler for the file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TMusikfolgeForm::OKBtnClick(QObject*)
{
    // Hiding keeps the window and its report; reopening shows it unchanged.
    hide();
}

void TMusikfolgeForm::setVisible(bool visible)
{
    // Placed over the main window the first time; afterwards where the user left it.
    if (visible && !isVisible() && !m_placed) {
        // Set at once, so later openings keep the size and place the user left.
        m_placed = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The size is clipped to 90 percent of the primary screen's available area in each
            // direction. For example, with 1000 by 700 available, a 1120 by 640 window becomes 900
            // by 630.
            resize(size().boundedTo(screen->availableGeometry().size() * 9 / 10));
        }
        tarvelin::ui::centreOverOwner(this);
    }
    QDialog::setVisible(visible);
}
