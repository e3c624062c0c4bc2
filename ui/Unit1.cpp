/*
 * Builds the main window and runs its handlers between the controls and the conversion session.
 * The constructor sets icons, controls, menu, handlers, timer and dialog filters, fixes the size
 * and, for a running program, takes the single-instance lock. Opening an EDL goes
 * Session.OpenFile, then FillCueLines (cue area, Label10, report window). "Rechnen TC" sends the
 * cue text to Session.Compute and shows the rows, Label11 and the report. Saving and exporting
 * write Session.Rows with Session.Report. Dropped files are classified by DroppedFileOf and loaded
 * once the event loop is back.
 */
#include "ui/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "conversion/Capacity.h"
#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "conversion/Text.h"
#include "export/CueListText.h"
#include "export/CueListXlsx.h"
#include "generated/Product.h"
#include "net/Maker.h"
#include "ui/About.h"
#include "ui/CueLineEdit.h"
#include "ui/CueListModel.h"
#include "ui/Info.h"
#include "ui/InstanceGuard.h"
#include "ui/MessageBox.h"
#include "ui/StatusBar.h"
#include "ui/TarvelinApplication.h"
#include "ui/Texts.h"
#include "ui/Unit4.h"

using tarvelin::ui::BoxIcon;
using tarvelin::ui::MessageBox;
namespace texts = tarvelin::ui::texts;

// The destructor clears this only when it points at the window being destroyed, so a Skip window
// does not clear the main window's pointer.
TForm1* Form1 = nullptr;

namespace {

// The single-instance lock, held from FormCreate until the process ends.
std::unique_ptr<InstanceGuard> InstanceMutex;

// Shows a title count; the label keeps its right edge and grows to the left, so a count of
// four digits and more does not run into the caption beside it.
void showTitleCount(QLabel* label, std::size_t count)
{
    // The right edge is taken before adjustSize changes the width. With x 600 and width 40 the
    // right edge is 640; a new width of 60 moves the label to x 580.
    const int right = label->x() + label->width();
    label->setText(QString::fromStdU16String(tarvelin::TitleCountText(count)));
    label->adjustSize();
    label->move(right - label->width(), label->y());
}

}  // namespace

TForm1::TForm1(QWidget* parent, InstanceCheck check) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::kMainCaption.toString().arg(QLatin1String(tarvelin::product::kName),
                                                      QLatin1String(tarvelin::product::kVersion)));
    setWindowIcon(QIcon(QStringLiteral(":/app_icon.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // The order must match the ImageIndex enum, since icons are looked up by those indexes.
    ImageList1 = {QIcon(QStringLiteral(":/icons/open_folder.svg")),
                  QIcon(QStringLiteral(":/icons/calculator.svg")),
                  QIcon(QStringLiteral(":/icons/text_page.svg")),
                  QIcon(QStringLiteral(":/icons/spreadsheet.svg")),
                  QIcon(QStringLiteral(":/icons/help.svg")),
                  QIcon(QStringLiteral(":/icons/notepad.svg")),
                  QIcon(QStringLiteral(":/icons/info.svg")),
                  QIcon(QStringLiteral(":/icons/cross.svg")),
                  QIcon(QStringLiteral(":/icons/check.svg")),
                  QIcon(QStringLiteral(":/icons/music_report.svg")),
                  QIcon(QStringLiteral(":/icons/catalogue.svg")),
                  QIcon(QStringLiteral(":/icons/tracks.svg"))};

    createControls();
    createMenu();
    connectHandlers();

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(25);
    // A coarse timer may drift by up to 5 % of its interval; the ticker moves one pixel a tick.
    Timer1.setTimerType(Qt::PreciseTimer);

    OpenDialog1.Filter = texts::kOpenFilter.toString();
    OpenDialog1.Title = texts::kOpenTitle.toString();
    SaveDialog1.Filter = texts::kSaveFilter.toString();
    SaveDialog1.DefaultExt = QStringLiteral("txt");
    SaveDialog1.Title = texts::kSaveTitle.toString();
    // Gives a filter of "Werkkatalog (*.xlsx *.csv)" from kCatalogueExtensions, so the dialog and
    // drops accept the same extensions.
    QStringList cataloguePatterns;
    for (const char* extension : kCatalogueExtensions) {
        cataloguePatterns << QStringLiteral("*.") + QLatin1String(extension);
    }
    OpenDialog2.Filter = texts::kCatalogueFilter.toString().arg(cataloguePatterns.join(u' '));
    OpenDialog2.Title = texts::kCatalogueTitle.toString();
    setAcceptDrops(true);

    // The window takes the size of its menu bar and client area and keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Activating now fixes the window's size before the first show, where showEvent centres the
    // window by its frame size.
    layout()->activate();

    // A Skip window, only rendered, never touches the lock.
    if (check == InstanceCheck::Run) {
        FormCreate(this);
    }
}

TForm1::~TForm1()
{
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // The base filter's result is returned, so the checkbox still receives the press and toggles
    // as usual.
    if (watched == CheckBox1 && press) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        CheckBox1MouseDown(CheckBox1, mouse->button(), mouse->modifiers(), at.x(), at.y());
    } else if (watched == Image4 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Counts as a click only when the left button is released inside the logo, as a button
        // would.
        if (mouse->button() == Qt::LeftButton &&
            Image4->rect().contains(mouse->position().toPoint())) {
            Image4Click(Image4);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Runs only on the first show that the program itself asks for. Later shows coming from the
    // window system, such as restoring from minimised, neither re-centre the window nor reopen the
    // terms.
    if (m_shown || event->spontaneous()) {
        return;
    }
    m_shown = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        const QSize outer = frameGeometry().size();
        // On an available area of 1920 x 1040 at 0,0 the centre is (959, 519). A frame of 750 x
        // 700 then moves to (584, 169).
        move(desktop.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
    // The terms window comes first; a failure in it must not keep the main window away.
    try {
        FormShow(this);
    } catch (...) {
        TarvelinApplication::ReportFailure(std::current_exception());
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    event->accept();
}

void TForm1::FormCreate(QObject*)
{
    InstanceMutex = InstanceGuard::acquire(InstanceGuard::executableName());
    // owned() is false when another running copy holds the lock.
    if (!InstanceMutex->owned()) {
        MessageBox::show(nullptr, texts::kAlreadyRunning.toString());
        TarvelinApplication::requestEnd();
        // The lock is dropped so that this ending copy holds nothing, and the quit follows through
        // the queued request.
        InstanceMutex.reset();
    }
}

void TForm1::FormShow(QObject*)
{
    if (Form4 != nullptr) {
        Form4->exec();
    }
}

void TForm1::FormClose(QObject*)
{
    // Closing the window ends the program the same way "Beenden" (B1Click) does.
    TarvelinApplication::requestEnd();
}

void TForm1::B1Click(QObject*)
{
    TarvelinApplication::requestEnd();
}

void TForm1::K1Click(QObject*)
{
    if (TForm2 != nullptr) {
        TForm2->exec();
    }
}

void TForm1::Garantie1Click(QObject*)
{
    if (Form4 != nullptr) {
        Form4->exec();
    }
}

void TForm1::About1Click(QObject*)
{
    if (AboutBox != nullptr) {
        AboutBox->exec();
    }
}

void TForm1::Image4Click(QObject*)
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(tarvelin::maker::kWebsite)));
}

void TForm1::RichEdit2Change(QObject*)
{
    Button5->setEnabled(true);
}

void TForm1::ListView1Change(QObject*)
{
    Button3->setEnabled(true);
    Button4->setEnabled(true);
}

void TForm1::Button1Click(QObject*)
{
    if (OpenDialog1.Execute(this)) {
        OpenEdl(OpenDialog1.FileName);
        return;
    }
    // A cancelled dialog still rebuilds the cue-line area from the buffer.
    stern(RichEdit2);
    FillCueLines();
}

void TForm1::OpenEdl(const QString& fileName)
{
    // The name is encoded in the local 8-bit form for the file system. It is stored only after
    // OpenFile returns, so a load that throws keeps the previous name for suggested output files.
    Session.OpenFile(QFile::encodeName(fileName).toStdString());
    m_edlFileName = fileName;
    FillCueLines();
}

void TForm1::OpenEdlLater(const QString& fileName)
{
    // A zero-delay single shot runs after the current event, such as a drop or start-up, has
    // returned to the loop.
    QTimer::singleShot(0, this, Guarded([this, fileName] { OpenEdl(fileName); }));
}

DroppedFile DroppedFileOf(const QMimeData* data)
{
    // Exactly one URL is accepted; two dragged files give None.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) {
        return {};
    }
    const QString path = url.toLocalFile();
    const QFileInfo file(path);
    if (file.isDir()) {
        return {};
    }
    // The suffix is the text after the last dot, compared without case: "Film.EDL" is an EDL and
    // "liste.tar.csv" a catalogue.
    const auto named = [&file](const char* extension) {
        return file.suffix().compare(QLatin1String(extension), Qt::CaseInsensitive) == 0;
    };
    if (named("edl")) {
        return {DroppedFile::Kind::Edl, path};
    }
    if (std::any_of(std::begin(kCatalogueExtensions), std::end(kCatalogueExtensions), named)) {
        return {DroppedFile::Kind::Catalogue, path};
    }
    return {};
}

namespace {

void acceptOpenableFile(QDragMoveEvent* event)
{
    // Enter and move both check, so the cursor shows a refusal over the whole window.
    if (DroppedFileOf(event->mimeData()).kind != DroppedFile::Kind::None) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    acceptOpenableFile(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event)
{
    acceptOpenableFile(event);
}

void TForm1::dropEvent(QDropEvent* event)
{
    // The data is checked again on drop, since only a file of a known kind is loaded.
    const DroppedFile file = DroppedFileOf(event->mimeData());
    if (file.kind == DroppedFile::Kind::None) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Loaded after the drop has ended, so a message box does not hold up the file manager.
    if (file.kind == DroppedFile::Kind::Edl) {
        OpenEdlLater(file.path);
    } else {
        LoadCatalogueLater(file.path);
    }
}

void TForm1::stern(QObject*)
{
    Session.Reopen();
}

void TForm1::FillCueLines()
{
    RichEdit2->clear();
    // The cue lines are joined with "\n", one block per line in the area.
    setCueLineText(QString::fromStdU16String(Session.CueLineText(u"\n")));
    // The text is still shown before the box, so the user sees what was extracted.
    if (Session.CueLines().extractionFailed) {
        MessageBox::show(
            this,
            QString::fromUtf16(tarvelin::kExtractionFailedMessage.data(),
                               static_cast<qsizetype>(tarvelin::kExtractionFailedMessage.size())));
    }
    const QTextDocument* document = RichEdit2->document();
    // An empty document still has one block, so it counts 0 instead of 1; three lines count 3.
    showTitleCount(Label10,
                   document->isEmpty() ? 0 : static_cast<std::size_t>(document->blockCount()));
    // The report's head names the list now loaded.
    refreshMusikfolge();
}

void TForm1::setCueLineText(const QString& text)
{
    // When the area refuses the length, lastIndexOf finds the last break at or before position
    // kTextCapacity. With a capacity of 10 and "abcd\nefgh\nijkl", the break at 9 keeps
    // "abcd\nefgh". No break there (-1), or one at 0, leaves the area empty.
    if (RichEdit2->acceptsLength(text.size())) {
        RichEdit2->setPlainText(text);
        return;
    }
    // Keep the whole lines that fit; the user has been told the rest is missing.
    const qsizetype cut =
        text.lastIndexOf(QLatin1Char('\n'), static_cast<qsizetype>(tarvelin::kTextCapacity));
    RichEdit2->setPlainText(cut > 0 ? text.left(cut) : QString());
}

void TForm1::CheckBox1MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // This runs on the press, before the box toggles, so it writes the captions for the state the
    // click will bring. A box checked now becomes unchecked and shows full timecode with "Mit
    // frames".
    if (CheckBox1->isChecked()) {
        Label5->setText(texts::kWithFrames.toString());
        CheckBox1->setText(texts::kFullTimecode.toString());
    } else {
        Label5->setText(texts::kWithoutFrames.toString());
        CheckBox1->setText(texts::kMinutesSeconds.toString());
    }
    Label5->adjustSize();
}

void TForm1::Button5Click(QObject*)
{
    // The list is cleared first, so a Compute that throws leaves it empty instead of showing old
    // rows.
    ListView1Model->clear();
    // The area's lines with a line break between them, characters exactly as they stand.
    QString cueText = RichEdit2->document()->toRawText();
    // toRawText separates blocks with U+2029, so the breaks are turned back into "\n".
    cueText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // A German locale passes ','. An empty separator falls back to '.'.
    const QString decimalPoint = QLocale::system().decimalPoint();
    const tarvelin::ComputeOutcome outcome = Session.Compute(
        cueText.toStdU16String(), ComboBox1->currentText().toStdU16String(), CheckBox1->isChecked(),
        decimalPoint.isEmpty() ? u'.' : decimalPoint.front().unicode());
    ListView1Model->ShowRows(Session.Rows());
    // This is set even when the computation fails, so the report window shows the rows computed
    // before the failure.
    m_computed = true;
    refreshMusikfolge();
    if (outcome.failure) {
        // The error box shows it; the rows before the failing one and its In and Out stay.
        throw tarvelin::ConversionError(*outcome.failure);
    }
    // Reached only without a failure; after one, Label11 keeps its previous count.
    showTitleCount(Label11, outcome.rows);
    ListView1->viewport()->update();
}

QString TForm1::suggestedOutputName(const QString& extension) const
{
    return tarvelin::ui::SuggestedFileName(m_edlFileName, {}, extension);
}

std::filesystem::path TForm1::localPath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

void TForm1::warnWithoutReport(const tarvelin::MusicReportOutcome& report)
{
    // The warning appears only when no report came with the written file, with the report's reason
    // put into the message.
    if (!report.report) {
        MessageBox::show(this,
                         QString::fromStdU16String(tarvelin::formatMessage(
                             tarvelin::kSavedWithoutReportMessage, report.reason)),
                         BoxIcon::Warning);
    }
}

// A failed write throws with the German reason and leaves an existing file as it was. Without a
// music report (a rate not above zero) the list is still written, the file says why, and so
// does a warning.
void TForm1::Button3Click(QObject*)
{
    // Set on every save, so the proposed name follows the EDL loaded now.
    SaveDialog1.FileName = suggestedOutputName(QStringLiteral("txt"));
    if (SaveDialog1.Execute(this)) {
        // The report is fetched once, so the file and the warning speak of the same outcome.
        const tarvelin::MusicReportOutcome report = Session.Report();
        tarvelin::WriteCueListText(localPath(SaveDialog1.FileName), Session.Rows(), report);
        warnWithoutReport(report);
    }
}

void TForm1::Button4Click(QObject*)
{
    // A fresh dialog on each export, with its filter, extension, title and name set here.
    tarvelin::ui::FileDialog dialog(tarvelin::ui::FileDialog::Mode::Save);
    dialog.Filter = texts::kExportFilter.toString();
    dialog.DefaultExt = QStringLiteral("xlsx");
    dialog.Title = texts::kExportExcel.toString();
    dialog.FileName = suggestedOutputName(QStringLiteral("xlsx"));
    if (!dialog.Execute(this)) {
        return;
    }
    const tarvelin::MusicReportOutcome report = Session.Report();
    tarvelin::WriteCueListXlsx(localPath(dialog.FileName), Session.Rows(), report);
    warnWithoutReport(report);
    // Reached only when the write did not throw; it opens the new workbook with the system's
    // program for it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(dialog.FileName));
}
