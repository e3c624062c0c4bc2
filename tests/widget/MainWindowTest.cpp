// Drives the main window offscreen: its layout against the fixed table, the tab order, the
// enabling of its buttons, the mode texts of the check box, the top-level error box, and the
// whole road from opening an EDL to the saved text file and the exported workbook.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "generated/Product.h"
#include "tests/support/WindowSeams.h"
#include "ui/CueListModel.h"
#include "ui/FileDialog.h"
#include "ui/MainWindowPicture.h"
#include "ui/Startup.h"
#include "ui/StatusBar.h"
#include "ui/TarvelinApplication.h"
#include "ui/Unit1.h"

namespace product = tarvelin::product;
using tarvelin::testsupport::BoxRecorder;
using tarvelin::testsupport::DialogScript;
using tarvelin::ui::BoxIcon;
using tarvelin::ui::FileDialog;

namespace {

// Folder of the test fixtures, fixed when the test is built; fixture paths are formed by appending
// to it, as loadTwelveTitles does with "/fixtures/zwoelf-titel.edl".
const QString kDataDir = QStringLiteral(TARVELIN_TEST_DATA_DIR);

// Takes the URLs the window hands to the desktop instead of starting programs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The handler is registered by slot name, so the slot below must keep the name open and its
    // single const QUrl& parameter. Tests create the catcher before they click, so the URL is
    // caught when it is handed over.
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
        }
    }
    // Removes all three registrations when the catcher leaves scope, so a later test that has no
    // catcher does not send its URLs to a destroyed object.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
    }
    // URLs in the order they arrived; tests check the count and the first entry.
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

// A status bar that counts how often each panel's text is painted.
class CountingStatusBar : public TStatusBar {
public:
    // One counter per panel, indexed like paintPanelText's index, all starting at zero.
    int paints[kPanelCount] = {};

protected:
    void paintPanelText(QPainter& painter, int index) override
    {
        // Counts before delegating, so the base class still draws the text and the bar looks the
        // same as a real one.
        ++paints[index];
        TStatusBar::paintPanelText(painter, index);
    }
};

std::unique_ptr<TForm1> newForm()
{
    // Each test owns its window through the unique_ptr, and the window is destroyed when the test
    // returns. The window has no parent and passes InstanceCheck::Skip, and one test creates a
    // second window alongside the first.
    return std::make_unique<TForm1>(nullptr, TForm1::InstanceCheck::Skip);
}

// Finds a control by object name. If no control has that name, qFatal stops the whole run with the
// name instead of returning null, so a renamed control is reported at once rather than crashing a
// later line.
template <typename T>
T* child(TForm1& form, const char* name)
{
    T* found = form.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("no control %s", name);
    }
    return found;
}

QStringList areaLines(const TForm1& form)
{
    const QString text = form.RichEdit2->toPlainText();
    // Splitting an empty string gives one empty element, so an empty area is mapped to an empty
    // list instead; twelve loaded titles give twelve entries.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The saved text file's lines, without the byte-order mark.
QStringList savedTextLines(const QString& path)
{
    QFile saved(path);
    // A missing or unreadable file yields an empty list, so size comparisons on it fail.
    if (!saved.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text = QString::fromUtf8(saved.readAll());
    // The byte-order mark survives UTF-8 decoding as the first character, so it would otherwise
    // stick to the first line.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // Lines are split on CRLF, so a file ending in CRLF gives a trailing empty element;
    // savingWithoutAReportSaysWhy counts on that last empty entry.
    return text.split(QStringLiteral("\r\n"));
}

// Every sheet of a workbook as read_xlsx.py --all dumps it.
QStringList workbookDump(const QString& path)
{
    QProcess reader;
    // Runs the workbook reader with --all, so every sheet is dumped, each sheet starting with a
    // "sheet" line followed by its "cell" lines.
    reader.start(QStringLiteral(TARVELIN_PYTHON3),
                 {QStringLiteral(TARVELIN_SOURCE_DIR "/tests/support/read_xlsx.py"),
                  QStringLiteral("--all"), path});
    // A reader that runs longer than sixty seconds or exits with a nonzero code gives an empty
    // dump, so every contains check made on it fails.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        return {};
    }
    // One entry per output line; a cell line has six tab-separated fields, with the coordinate
    // second and the value last.
    return QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// The lines of the text file from the Musikfolge's header on (below the head).
QStringList reportPart(const QStringList& lines)
{
    // Starts at one because each line is judged together with the line before it. The header is
    // the first line starting with "Nr " right after an empty line, and everything from it to the
    // end is returned, so the summary table that follows is part of the result. For ["x", "", "Nr
    // Titel"] the loop matches at i = 2. Without a match the result is empty.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i - 1].isEmpty() && lines[i].startsWith(QStringLiteral("Nr "))) {
            return lines.mid(i);
        }
    }
    return {};
}

void loadTwelveTitles(TForm1& form, DialogScript& dialogs)
{
    // The answer is queued before the click, because the click opens the scripted file dialog,
    // which takes its answer from the queue.
    dialogs.answers.push_back(kDataDir + QStringLiteral("/fixtures/zwoelf-titel.edl"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
}

}  // namespace

// Each private slot is run as one test function by QTest::qExec. A slot ending in _data fills the
// rows for the slot of the same name, which then runs once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void controlsStandWhereTheTableSays_data();
    void controlsStandWhereTheTableSays();
    void windowMenuListAndStatusBar();
    void tabOrderFollowsTheTableAndSkipsDisabledButtons();
    void computeIsEnabledByAnyChangeAndStaysEnabled();
    void saveAndExportAreEnabledByRowChangesOnly();
    void rowsOfARunAreReportedOnce();
    void titleCountsGrowToTheLeft();
    void checkBoxTextsFollowALeftPressNotTheState();
    void errorBoxAppendsFullStop_data();
    void errorBoxAppendsFullStop();
    void uncaughtFailuresReachTheErrorBox();
    void openComputeSaveReadBack();
    void cancelledOpenRebuildsTheAreaFromTheBuffer();
    void failedOpenChangesNothing();
    void exportWritesAWorkbookAndOpensIt();
    void failedSaveKeepsWhatWasThere();
    void savedTextAndWorkbookCarryTheReport();
    void savingWithoutAReportSaysWhy();
    void logoOpensTheWebsite();
    void statusBarRepaintsOnlyAChangedPanel();
    void pictureShowsTheWindowWithStepNumbers();
};

void MainWindowTest::controlsStandWhereTheTableSays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // width or height -1: sized to its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    // The row's name is used both as the row tag and as the name column, so a failing row reports
    // the name of the control.
    auto row = [](const char* name, QRect geometry, const QString& text, int size, bool bold) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << text << size << bold;
    };
    row("Image4", QRect(7, 0, 35, 35), QString(), 8, false);
    row("Label10", QRect(348, 13, -1, -1), QStringLiteral("Anzahl Titel: 0"), 10, false);
    row("Label1", QRect(454, 10, -1, -1), QStringLiteral("Eingang EDL Datei"), 12, false);
    row("Button1", QRect(591, 4, 117, 30), QStringLiteral("Öffnen EDL"), 10, true);
    // The two large areas are empty when the window opens; the cue list starts out as an empty
    // table.
    row("RichEdit2", QRect(6, 39, 711, 250), QString(), 8, false);
    row("Label6", QRect(8, 297, -1, -1), QStringLiteral("Film:"), 12, false);
    row("ComboBox1", QRect(47, 297, 44, 21), QStringLiteral("25"), 8, false);
    row("Label4", QRect(98, 298, -1, -1), QStringLiteral("fps"), 12, false);
    row("Label5", QRect(135, 298, -1, -1), QStringLiteral("Ohne frames"), 12, false);
    row("CheckBox1", QRect(238, 298, 105, 20), QStringLiteral("00:00"), 10, false);
    row("Label11", QRect(348, 299, -1, -1), QStringLiteral("Anzahl Titel: 0"), 10, false);
    row("Label3", QRect(455, 296, -1, -1), QStringLiteral("Rechnen TC Code"), 12, false);
    row("Button5", QRect(591, 293, 117, 30), QStringLiteral("Rechnen TC"), 10, true);
    row("ListView1", QRect(6, 326, 711, 250), QString(), 8, false);
    row("Label2", QRect(199, 585, -1, -1), QStringLiteral("Ausgang GEMA VB"), 12, false);
    row("Button3", QRect(355, 580, 155, 30), QStringLiteral("Speichern als Text"), 10, true);
    row("Button4", QRect(514, 580, 194, 30), QStringLiteral("Nach Excel exportieren"), 10, true);
    // The status bar spans the whole client width at the bottom; 615 plus its height of 20 is the
    // client height of 635.
    row("StatusBar1", QRect(0, 615, 733, 20), QString(), 8, false);
}

void MainWindowTest::controlsStandWhereTheTableSays()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    auto form = newForm();
    // child stops the run if a control in the table does not exist.
    QWidget* control = child<QWidget>(*form, name.toLatin1().constData());
    // Every control is a direct child of ClientArea, so the positions in the table are relative to
    // it and not to the window with its menu bar.
    QCOMPARE(control->parentWidget(), form->ClientArea);
    QCOMPARE(control->pos(), geometry.topLeft());
    // Rows with width -1 are compared against the size hint, that is, the size the control's own
    // text needs.
    if (geometry.width() >= 0) {
        QCOMPARE(control->size(), geometry.size());
    } else {
        QCOMPARE(control->size(), control->sizeHint());
    }
    QCOMPARE(control->font().pointSize(), pointSize);
    QCOMPARE(control->font().bold(), bold);
    // Every control uses the same family, so the check does not vary from row to row.
    QCOMPARE(control->font().family(), QStringLiteral("Tahoma"));

    QString shown;
    // The shown text is read according to the kind of widget. A table view or status bar matches
    // none of these, so shown stays empty, which is why those rows expect an empty text.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        shown = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        shown = button->text();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        shown = combo->currentText();
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        shown = edit->toPlainText();
    }
    QCOMPARE(shown, text);
}

void MainWindowTest::windowMenuListAndStatusBar()
{
    auto form = newForm();
    QCOMPARE(form->windowTitle(),
             QStringLiteral(" Tarvelin v.") + QLatin1String(product::kVersion));
    // Height 635 is the status bar's top at 615 plus its height of 20.
    QCOMPARE(form->ClientArea->size(), QSize(733, 635));
    // Equal minimum and maximum sizes fix the window's size, so the layout in the table cannot be
    // disturbed by resizing.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));

    QCOMPARE(form->M1->title(), QStringLiteral("Menü"));
    QStringList items;
    // Every action is checked: none has a shortcut, and only the non-separators carry an icon.
    for (const QAction* action : form->M1->actions()) {
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QVERIFY(action->shortcut().isEmpty());
        QCOMPARE(action->icon().isNull(), action->isSeparator());
    }
    // Each item text starts with five spaces.
    QCOMPARE(items, QStringList({QStringLiteral("     Musikfolge…"),
                                 QStringLiteral("     Werkkatalog laden…"),
                                 QStringLiteral("     Musikspuren…"), QStringLiteral("-"),
                                 QStringLiteral("     Hilfe"), QStringLiteral("     Garantie"),
                                 QStringLiteral("     Über"), QStringLiteral("-"),
                                 QStringLiteral("     Beenden")}));
    QCOMPARE(form->N1->objectName(), QStringLiteral("N1"));
    // N1 is the second separator, at index 7 right before the last item; counting from zero, index
    // 3 is the first separator.
    QCOMPARE(form->M1->actions().at(7), form->N1);

    QCOMPARE(form->ComboBox1->count(), 3);
    QCOMPARE(form->ComboBox1->itemText(0), QStringLiteral("24"));
    QCOMPARE(form->ComboBox1->itemText(2), QStringLiteral("30"));
    // The box is editable, so any typed text reaches the computation, as the "abc" and "-25" tests
    // rely on.
    QVERIFY(form->ComboBox1->isEditable());
    QVERIFY(form->CheckBox1->isChecked());
    // Timer1 has an interval of 25 ms but is not running while the window is idle.
    QCOMPARE(form->Timer1.interval(), 25);
    QVERIFY(!form->Timer1.isActive());
    // The text buffer behind the area (RichEdit1) is empty before anything is opened.
    QVERIFY(form->RichEdit1().empty());

    QStringList headers;
    for (int column = 0; column < 4; ++column) {
        headers
            << form->ListView1Model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The three time columns are 75 pixels wide and the title column 450, giving 675 in all.
        QCOMPARE(form->ListView1->columnWidth(column), column < 3 ? 75 : 450);
    }
    QCOMPARE(headers, QStringList({"In", "Out", "Länge", "Music Titles"}));
    QVERIFY(form->ListView1->showGrid());
    QCOMPARE(form->ListView1->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(form->ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);

    QCOMPARE(form->StatusBar1->panelText(3),
             QStringLiteral("Version ") + QLatin1String(product::kVersion));
    QCOMPARE(form->StatusBar1->panelFrameRect(1).left(), 70);
    QCOMPARE(form->StatusBar1->panelFrameRect(2).left(), 140);
    QCOMPARE(form->StatusBar1->panelFrameRect(3).left(), 605);
    // right() is inclusive, so 732 is the last pixel of a bar 733 pixels wide.
    QCOMPARE(form->StatusBar1->panelFrameRect(3).right(), 732);
    QCOMPARE(form->StatusBar1->panelAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(form->StatusBar1->panelAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void MainWindowTest::tabOrderFollowsTheTableAndSkipsDisabledButtons()
{
    auto form = newForm();
    // The window must be shown and active before keyboard focus moves, so Tab presses have an
    // effect.
    form->show();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Focus arrives through queued events, so the check retries until Button1 has it.
    QTRY_COMPARE(QApplication::focusWidget(), form->Button1);

    // Presses Tab on the current focus widget the given number of times and records where focus
    // lands after each press.
    auto walk = [&form](int steps) {
        QList<QWidget*> seen;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The editable box hands its focus to its line edit.
            if (form->ComboBox1->isAncestorOf(focus)) {
                focus = form->ComboBox1;
            }
            seen << focus;
        }
        return seen;
    };
    // At the start Button3, Button4 and Button5 are disabled, so four presses visit only the other
    // controls and skip them.
    const QList<QWidget*> disabled = walk(4);
    QCOMPARE(disabled,
             (QList<QWidget*>{form->RichEdit2, form->ComboBox1, form->CheckBox1, form->ListView1}));

    for (QWidget* button : {form->Button3, form->Button4, form->Button5}) {
        button->setEnabled(true);
    }
    // Focus goes back to Button1 so that the second walk starts where the first one did.
    form->Button1->setFocus();
    // Eight presses visit all eight controls and end on Button1 again, which shows that the chain
    // wraps around and that Button5 sits between the input area and the rate box.
    const QList<QWidget*> enabled = walk(8);
    QCOMPARE(enabled,
             (QList<QWidget*>{form->RichEdit2, form->Button5, form->ComboBox1, form->CheckBox1,
                              form->ListView1, form->Button3, form->Button4, form->Button1}));
}

void MainWindowTest::computeIsEnabledByAnyChangeAndStaysEnabled()
{
    auto form = newForm();
    QVERIFY(form->Button1->isEnabled());
    // Button5 starts disabled and is enabled by the first edit of the area. Emptying the area
    // again leaves it enabled.
    QVERIFY(!form->Button5->isEnabled());
    QTest::keyClick(form->RichEdit2, Qt::Key_X);
    QCOMPARE(form->RichEdit2->toPlainText(), QStringLiteral("x"));
    QVERIFY(form->Button5->isEnabled());
    QTest::keyClick(form->RichEdit2, Qt::Key_Backspace);
    QVERIFY(form->RichEdit2->toPlainText().isEmpty());
    QVERIFY(form->Button5->isEnabled());
}

void MainWindowTest::saveAndExportAreEnabledByRowChangesOnly()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    auto form = newForm();
    // Clearing an empty list and computing nothing report no row change.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // Button5 is still disabled here, and a mouse click on a disabled button does nothing, so the
    // handler is called directly to run a computation over the empty area.
    form->Button5Click(form->Button5);
    QVERIFY(!form->Button3->isEnabled());
    QVERIFY(!form->Button4->isEnabled());

    // A cue line holds In, Out and the title, separated by runs of spaces.
    form->RichEdit2->setPlainText(QStringLiteral("10:00:00:00      10:00:16:06         TITLE.MP3"));
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 1);
    QVERIFY(form->Button3->isEnabled());
    QVERIFY(form->Button4->isEnabled());

    // A later run without rows empties the list and leaves both enabled.
    form->RichEdit2->clear();
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 0);
    QCOMPARE(form->Label11->text(), QStringLiteral("Anzahl Titel: 0"));
    QVERIFY(form->Button3->isEnabled());
    QVERIFY(form->Button4->isEnabled());
    // Neither the run that produced a row nor the run that produced none showed a box.
    QVERIFY(boxes.boxes.empty());

    // Selecting a row is a row change too.
    auto second = newForm();
    // A row built directly and shown without a computation, so only the selection can enable the
    // buttons afterwards.
    const std::vector<tarvelin::CueRow> one = {{u"10:00:00:00", u"10:00:01:00", u"00:01", u"A"}};
    second->ListView1Model->ShowRows(one);
    // The buttons are disabled first, so enabling them can only come from the selection below.
    second->Button3->setEnabled(false);
    second->Button4->setEnabled(false);
    second->ListView1->selectRow(0);
    QVERIFY(second->Button3->isEnabled());
    QVERIFY(second->Button4->isEnabled());
}

// A run's rows reach the list at once: one reset and one change over all of them; a failing run
// shows its rows too, the failing one with In and Out only.
void MainWindowTest::rowsOfARunAreReportedOnce()
{
    BoxRecorder boxes;
    auto form = newForm();
    form->RichEdit2->setPlainText(
        QStringLiteral("10:00:00:00      10:00:16:06         A.MP3\n"
                       "10:01:00:00      10:01:02:00         B.WAV\n"
                       "10:02:00:00      10:02:05:00         C.NEW"));
    // The spies are attached before the click, so only the signals of this run are counted; the
    // spy named inserted counts model resets.
    QSignalSpy inserted(form->ListView1Model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(form->ListView1Model, &QAbstractItemModel::dataChanged);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 3);
    QCOMPARE(inserted.count(), 2);  // emptied, then the new rows
    // One dataChanged signal covers the whole block, from row 0, column 0 to row 2, column 3, that
    // is, all four columns of the three rows.
    QCOMPARE(changed.count(), 1);
    const auto topLeft = changed[0][0].value<QModelIndex>();
    const auto bottomRight = changed[0][1].value<QModelIndex>();
    QCOMPARE(std::pair(topLeft.row(), topLeft.column()), std::pair(0, 0));
    QCOMPARE(std::pair(bottomRight.row(), bottomRight.column()), std::pair(2, 3));
    // Row 1 runs from 10:01:00:00 to 10:01:02:00, which is two seconds, so its length is 00:02.
    QCOMPARE(form->ListView1Model->index(1, 2).data().toString(), QStringLiteral("00:02"));

    // A rate that is not a number makes the first row fail. The list then holds only that row,
    // which shows that the run stops there.
    form->ComboBox1->setCurrentText(QStringLiteral("abc"));
    inserted.clear();
    changed.clear();
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 1);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(form->ListView1Model->index(0, 1).data().toString(), QStringLiteral("10:00:16:06"));
    QVERIFY(form->ListView1Model->index(0, 2).data().toString().isEmpty());
    // The failure is reported in exactly one box.
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
}

// From four digits on a count would run into the caption beside it: both counts keep their right
// edge and grow to the left.
void MainWindowTest::titleCountsGrowToTheLeft()
{
    BoxRecorder boxes;
    auto form = newForm();
    // The right edges are recorded before the counts change, so growth to the left can be measured
    // against them.
    const int right10 = form->Label10->geometry().right();
    const int right11 = form->Label11->geometry().right();
    std::u16string list;
    QString cueLines;
    // 2047 entries give a four-digit count, the case in which a count would run into its caption.
    for (int i = 0; i < 2047; ++i) {
        list +=
            u"000001  A  A     C        00:00:00:00 00:00:01:00 01:00:00:00 01:00:01:00 \r\n"
            u"* FROM CLIP NAME:  SONG.MP3\r\n";
        cueLines += QStringLiteral("01:00:00:00      01:00:01:00         SONG.MP3\n");
    }
    // The list is loaded into the session directly and the cue lines are filled from it, so
    // Label10 gets its count without the file dialog.
    form->Session.OpenText(list);
    form->FillCueLines();
    // The area gets matching cue lines, so the computation that follows also yields 2047 rows for
    // Label11.
    form->RichEdit2->setPlainText(cueLines);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    // Each tuple holds a count label, the caption to its right, and the right edge recorded before
    // the change.
    for (const auto& [count, neighbour, right] :
         {std::tuple(form->Label10, form->Label1, right10),
          std::tuple(form->Label11, form->Label3, right11)}) {
        QCOMPARE(count->text(), QStringLiteral("Anzahl Titel: 2047"));
        QCOMPARE(count->geometry().right(), right);
        // The right edge stays left of the caption's x, so the two do not overlap.
        QVERIFY(count->geometry().right() < neighbour->x());
        // The label is at least as wide as its text needs, so no digit is cut off.
        QVERIFY(count->width() >= count->sizeHint().width());
    }
    QVERIFY(boxes.boxes.empty());
}

void MainWindowTest::checkBoxTextsFollowALeftPressNotTheState()
{
    auto form = newForm();
    // The window is shown so that clicks reach the box at a position inside it.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCheckBox* box = form->CheckBox1;
    const QPoint inside(8, 10);

    // The box starts checked. A left press unchecks it and switches both texts to the frame mode,
    // with the label resized to its new text.
    QTest::mouseClick(box, Qt::LeftButton, {}, inside);
    QVERIFY(!box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("00:00:00:00"));
    QCOMPARE(form->Label5->text(), QStringLiteral("Mit frames"));
    QCOMPARE(form->Label5->size(), form->Label5->sizeHint());

    // A right press switches the texts but not the state.
    QTest::mouseClick(box, Qt::RightButton, {}, inside);
    QVERIFY(!box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("00:00"));
    QCOMPARE(form->Label5->text(), QStringLiteral("Ohne frames"));

    // The keyboard switches the state but not the texts.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isChecked());
    QCOMPARE(box->text(), QStringLiteral("00:00"));
    QCOMPARE(form->Label5->text(), QStringLiteral("Ohne frames"));

    // The next computation uses the state, whatever the texts say.
    QTest::mouseClick(box, Qt::RightButton, {}, inside);
    form->RichEdit2->setPlainText(QStringLiteral("10:00:00:00      10:00:16:06         TITLE.MP3"));
    form->Button5Click(form->Button5);
    // The box is checked, so frames are left out: 10:00:00:00 to 10:00:16:06 gives 00:16 and drops
    // the six frames, even though the texts show the frame mode.
    QCOMPARE(form->ListView1Model->rows().at(0).length, u"00:16");
}

// In these rows a full stop is added unless the last character is a full stop or one that comes
// before it in ASCII. A quote, comma and hyphen come before it and are kept as they are. A
// question mark, a digit and an umlaut come after it and get the stop. An empty message becomes
// just ".".
void MainWindowTest::errorBoxAppendsFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain_word_gets_stop") << "Division durch Null"
                                          << "Division durch Null.";
    QTest::newRow("stop_kept") << "Fertig."
                               << "Fertig.";
    QTest::newRow("quote_is_below_stop") << "'x' ist kein gültiger Integerwert'"
                                         << "'x' ist kein gültiger Integerwert'";
    QTest::newRow("comma_is_below_stop") << "Zeile 1,"
                                         << "Zeile 1,";
    QTest::newRow("hyphen_is_below_stop") << "Ende -"
                                          << "Ende -";
    QTest::newRow("question_mark_is_above") << "Wirklich?"
                                            << "Wirklich?.";
    QTest::newRow("digit_is_above") << "Zeile 12"
                                    << "Zeile 12.";
    QTest::newRow("umlaut_is_above") << "Größe"
                                     << "Größe.";
    QTest::newRow("empty_gets_stop") << ""
                                     << ".";
}

void MainWindowTest::errorBoxAppendsFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // ErrorBoxText only builds the text, so no box is shown and no recorder is needed.
    QCOMPARE(ErrorBoxText(message), shown);
}

void MainWindowTest::uncaughtFailuresReachTheErrorBox()
{
    BoxRecorder boxes;
    auto form = newForm();
    form->RichEdit2->setPlainText(
        QStringLiteral("10:00:00:00      10:00:16:06         EINS.MP3\n"
                       "10:00:20:00      10:00:30:00         ZWEI.MP3"));
    // A rate that is not a number fails the first row and raises an error nobody catches in the
    // handler; the box shows it with a full stop added.
    form->ComboBox1->setEditText(QStringLiteral("abc"));
    QTest::mouseClick(form->Button5, Qt::LeftButton);

    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    // The caption and icon are fixed for every error box, whichever message it carries.
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Tarvelin"));
    QCOMPARE(boxes.boxes[0].icon, BoxIcon::Error);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("'abc' ist kein gültiger Gleitkommawert."));
    // The failing row keeps In and Out; the count keeps its old text.
    QCOMPARE(form->ListView1Model->rowCount(), 1);
    QCOMPARE(form->ListView1Model->rows()[0].in, u"10:00:00:00");
    QCOMPARE(form->ListView1Model->rows()[0].out, u"10:00:16:06");
    QVERIFY(form->ListView1Model->rows()[0].length.empty());
    QCOMPARE(form->Label11->text(), QStringLiteral("Anzahl Titel: 0"));

    // A failure escaping an event handler goes through the application's notify.
    class Throwing : public QObject {
    public:
        // Every event throws, so the exception has to leave through QCoreApplication::sendEvent,
        // where the application's notify turns it into a box.
        bool event(QEvent*) override { throw std::runtime_error("Kaputt"); }
    } throwing;
    QEvent event(QEvent::User);
    // The failed delivery reports false, and the box shows the exception's message with a full
    // stop added, "Kaputt.".
    QCOMPARE(QCoreApplication::sendEvent(&throwing, &event), false);
    QCOMPARE(boxes.boxes.size(), std::size_t{2});
    QCOMPARE(boxes.boxes[1].text, QStringLiteral("Kaputt."));
}

void MainWindowTest::openComputeSaveReadBack()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    QTemporaryDir folder;
    auto form = newForm();

    loadTwelveTitles(*form, dialogs);
    // The filter of the first dialog has two spaces before the pattern.
    QCOMPARE(dialogs.askedFilters.at(0), QStringLiteral("EDL  (*.edl)"));
    const QStringList lines = areaLines(*form);
    // The fixture yields one area line per title, twelve in all.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0],
             QStringLiteral("01:10:00:00      01:11:20:01         TITEL 01 - KAPITEL 1.MP3"));
    QCOMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 12"));
    QVERIFY(form->Button5->isEnabled());

    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 12);
    QCOMPARE(form->Label11->text(), QStringLiteral("Anzahl Titel: 12"));
    const tarvelin::CueRow& first = form->ListView1Model->rows()[0];
    QCOMPARE(first.in, u"01:10:00:00");
    QCOMPARE(first.out, u"01:11:20:01");
    // 01:10:00:00 to 01:11:20:01 is one minute, twenty seconds and one frame; the box is checked,
    // so the frame is dropped, giving 01:20.
    QCOMPARE(first.length, u"01:20");
    // The title keeps the nine spaces that separate it from Out in the area line.
    QCOMPARE(first.title, u"         TITEL 01 - KAPITEL 1.MP3");
    QCOMPARE(
        form->ListView1Model->data(form->ListView1Model->index(0, 3), Qt::DisplayRole).toString(),
        QStringLiteral("         TITEL 01 - KAPITEL 1.MP3"));

    const QString target = folder.filePath(QStringLiteral("liste.txt"));
    dialogs.answers.push_back(target);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    // The save dialog is the second one asked. The name it proposes is the opened EDL's name with
    // .txt in place of .edl.
    QCOMPARE(dialogs.askedFilters.at(1), QStringLiteral("EDL-Text (*.txt)"));
    QVERIFY(dialogs.askedNames.at(1).endsWith(QStringLiteral("/fixtures/zwoelf-titel.txt")));
    // If a box did appear, its text is printed with the failure.
    QVERIFY2(boxes.boxes.empty(),
             qPrintable(boxes.boxes.empty() ? QString() : boxes.boxes[0].text));

    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The byte-order mark is removed here, the same way savedTextLines does it.
    QString text = QString::fromUtf8(saved.readAll());
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // The cue list ends at the empty line before the music report.
    const QStringList savedLines = text.left(text.indexOf(QStringLiteral("\r\n\r\n")) + 2)
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus one line for each of the twelve rows gives 13.
    QCOMPARE(savedLines.size(), 13);
    for (const char* header : {"In", "Out", "Länge", "Music Titles"}) {
        QVERIFY(savedLines[0].contains(QString::fromUtf8(header)));
    }
    for (int row = 0; row < 12; ++row) {
        const tarvelin::CueRow& cue = form->ListView1Model->rows()[static_cast<std::size_t>(row)];
        for (const std::u16string& cell : {cue.in, cue.out, cue.length}) {
            QVERIFY(savedLines[row + 1].contains(QString::fromStdU16String(cell)));
        }
        // The title is compared without its leading spaces, so the file does not have to keep
        // them.
        QVERIFY(savedLines[row + 1].endsWith(QString::fromStdU16String(cue.title).trimmed()));
    }
}

void MainWindowTest::cancelledOpenRebuildsTheAreaFromTheBuffer()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    auto form = newForm();
    loadTwelveTitles(*form, dialogs);
    // The loaded lines are recorded before the area is edited, so the rebuilt area can be compared
    // with them.
    const QStringList loaded = areaLines(*form);
    form->RichEdit2->setPlainText(QStringLiteral("bearbeitet"));

    // No answer is queued, so the scripted dialog returns nothing.
    QTest::mouseClick(form->Button1, Qt::LeftButton);  // the dialog is cancelled
    QCOMPARE(areaLines(*form), loaded);
    QCOMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 12"));
    QVERIFY(boxes.boxes.empty());
}

void MainWindowTest::failedOpenChangesNothing()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    auto form = newForm();
    loadTwelveTitles(*form, dialogs);
    form->RichEdit2->setPlainText(QStringLiteral("bearbeitet"));
    // The buffer is recorded after the area was edited, so any change that the failed open makes
    // to it is detected.
    const std::u16string buffer = form->RichEdit1();

    // A file name in the temporary folder that the test expects not to exist.
    dialogs.answers.push_back(QDir::temp().filePath(QStringLiteral("gibt-es-nicht-4711.edl")));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].icon, BoxIcon::Error);
    // The message is checked in pieces, because the full path differs from machine to machine.
    QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Datei ")) &&
                 boxes.boxes[0].text.contains(QStringLiteral("gibt-es-nicht-4711.edl")) &&
                 boxes.boxes[0].text.contains(QStringLiteral("kann nicht geöffnet werden.")),
             qPrintable(boxes.boxes[0].text));
    // The area keeps its edit, the count stays at twelve and the buffer is unchanged.
    QCOMPARE(form->RichEdit2->toPlainText(), QStringLiteral("bearbeitet"));
    QCOMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 12"));
    QVERIFY(form->RichEdit1() == buffer);
}

void MainWindowTest::exportWritesAWorkbookAndOpensIt()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    UrlCatcher desktop;
    QTemporaryDir folder;
    auto form = newForm();
    loadTwelveTitles(*form, dialogs);
    // Unchecked means frames are shown, so lengths in the workbook have four fields, such as
    // 00:01:20:01 for the first row.
    form->CheckBox1->setChecked(false);
    QTest::mouseClick(form->Button5, Qt::LeftButton);

    const QString target = folder.filePath(QStringLiteral("liste.xlsx"));
    dialogs.answers.push_back(target);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QVERIFY(boxes.boxes.empty());
    // The proposed name is the opened EDL's name with .xlsx.
    QVERIFY(dialogs.askedNames.back().endsWith(QStringLiteral("zwoelf-titel.xlsx")));
    // After saving, the workbook is opened exactly once, through its file URL.
    QCOMPARE(desktop.urls.size(), std::size_t{1});
    QCOMPARE(desktop.urls[0], QUrl::fromLocalFile(target));

    QProcess reader;
    reader.start(QStringLiteral(TARVELIN_PYTHON3),
                 {QStringLiteral(TARVELIN_SOURCE_DIR "/tests/support/read_xlsx.py"), target});
    QVERIFY(reader.waitForFinished(60000));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    const QStringList dump =
        QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Looks up a cell by its coordinate in lines of six tab-separated fields and returns the last
    // field, or "<missing>" if there is no such cell.
    auto cellValue = [&dump](const QString& coordinate) {
        for (const QString& line : dump) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            if (parts.size() == 6 && parts[0] == QLatin1String("cell") && parts[1] == coordinate) {
                return parts[5];
            }
        }
        return QStringLiteral("<missing>");
    };
    QCOMPARE(cellValue(QStringLiteral("A1")), QStringLiteral("In"));
    QCOMPARE(cellValue(QStringLiteral("D1")), QStringLiteral("Music Titles"));
    // Row 1 holds the headers, so cue i is found in sheet row i + 2, and the twelve cues fill rows
    // 2 to 13.
    for (int row = 0; row < 12; ++row) {
        const tarvelin::CueRow& cue = form->ListView1Model->rows()[static_cast<std::size_t>(row)];
        const QString line = QString::number(row + 2);
        QCOMPARE(cellValue(QLatin1Char('A') + line), QString::fromStdU16String(cue.in));
        QCOMPARE(cellValue(QLatin1Char('B') + line), QString::fromStdU16String(cue.out));
        QCOMPARE(cellValue(QLatin1Char('C') + line), QString::fromStdU16String(cue.length));
        QCOMPARE(cellValue(QLatin1Char('D') + line),
                 QString::fromStdU16String(cue.title).trimmed());
    }
    QCOMPARE(cellValue(QStringLiteral("C2")), QStringLiteral("00:01:20:01"));
    // There is nothing after the twelfth cue.
    QCOMPARE(cellValue(QStringLiteral("A14")), QStringLiteral("<missing>"));
}

void MainWindowTest::failedSaveKeepsWhatWasThere()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    UrlCatcher desktop;
    QTemporaryDir folder;
    auto form = newForm();
    loadTwelveTitles(*form, dialogs);
    QTest::mouseClick(form->Button5, Qt::LeftButton);

    // The chosen name is taken by a folder with a file in it: nothing can replace it.
    const QString target = folder.filePath(QStringLiteral("liste.txt"));
    // A folder with a file in it takes the chosen name, so the save cannot replace it.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("liste.txt")));
    QFile kept(target + QStringLiteral("/alt.txt"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("alte Liste");
    kept.close();

    // Both buttons try the same target. Each must show exactly one error box, keep alt.txt as it
    // was and leave only liste.txt in the folder.
    for (QPushButton* button : {form->Button3, form->Button4}) {
        // The boxes of the previous round are cleared, so the count of one refers to this round
        // alone.
        boxes.boxes.clear();
        dialogs.answers.push_back(target);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), std::size_t{1});
        QCOMPARE(boxes.boxes[0].icon, BoxIcon::Error);
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("konnte nicht geschrieben werden")),
                 qPrintable(boxes.boxes[0].text));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("alte Liste"));
        kept.close();
        // No half-written temporary file is left beside it.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("liste.txt")});
    }
    // A failed export opens nothing.
    QVERIFY(desktop.urls.empty());
}

void MainWindowTest::savedTextAndWorkbookCarryTheReport()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    UrlCatcher desktop;
    QTemporaryDir folder;
    auto form = newForm();
    // Typed into the area: a stereo pair, a cut placed right after it, another work.
    form->RichEdit2->setPlainText(QStringLiteral(
        "01:00:00:00      01:00:10:00         SONG A.MP3\n"
        "01:00:00:00      01:00:10:00         SONG A.MP3\n"
        "01:00:10:00      01:00:15:12         SONG A.MP3.SUB.01 TO CLIP NAME:  SONG A.MP3\n"
        "01:00:20:00      01:00:30:00         WIESE.WAV"));
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    // The four typed lines give four rows.
    QCOMPARE(form->ListView1Model->rowCount(), 4);
    // The report keeps the rate of the computation, not what the box says now.
    form->ComboBox1->setEditText(QStringLiteral("abc"));

    const QString text = folder.filePath(QStringLiteral("liste.txt"));
    dialogs.answers.push_back(text);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const QStringList report = reportPart(savedTextLines(text));
    // Nine lines from the report header to the end of the file.
    QCOMPARE(report.size(), 9);
    QCOMPARE(report[0].split(QLatin1Char(' '), Qt::SkipEmptyParts),
             (QStringList{"Nr", "Titel", "In", "Out", "Dauer"}));
    // The pair and the cut are expected as one entry from 01:00:00:00 to 01:00:15:12, with its
    // extension gone. Together with WIESE the total is 00:16 plus 00:10, giving 00:26.
    QCOMPARE(report[1], QStringLiteral(" 1  SONG A  01:00:00:00  01:00:15:12  00:16"));
    QCOMPARE(report[2], QStringLiteral(" 2  WIESE   01:00:20:00  01:00:30:00  00:10"));
    QCOMPARE(report[3], QString());
    QCOMPARE(report[4].split(QLatin1Char(' '), Qt::SkipEmptyParts),
             (QStringList{"Titel", "Einsätze", "Gesamtdauer"}));
    QCOMPARE(report[7].split(QLatin1Char(' '), Qt::SkipEmptyParts),
             (QStringList{"Gesamt", "2", "00:26"}));

    const QString book = folder.filePath(QStringLiteral("liste.xlsx"));
    dialogs.answers.push_back(book);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    const QStringList dump = workbookDump(book);
    // B2 shows 25 fps, the rate used by the computation, although the box now says "abc".
    // Durations use the format [mm]:ss. All three sheets must be present.
    for (const char* line :
         {"sheet\tMusikfolge", "cell\tB2\ts\t@\tplain\t25 fps", "cell\tB10\ts\t@\tplain\tSONG A",
          "cell\tC10\ts\t@\tplain\tSONG A.MP3", "cell\tF10\td\t[mm]:ss\tplain\t16s",
          "cell\tB11\ts\t@\tplain\tWIESE", "sheet\tSummen", "cell\tA4\ts\t@\tbold\tGesamt",
          "cell\tF4\td\t[mm]:ss\tbold\t26s", "sheet\tKatalog"}) {
        QVERIFY2(dump.contains(QString::fromUtf8(line)), line);
    }
    QVERIFY2(boxes.boxes.empty(),
             qPrintable(boxes.boxes.empty() ? QString() : boxes.boxes[0].text));
}

void MainWindowTest::savingWithoutAReportSaysWhy()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    UrlCatcher desktop;
    QTemporaryDir folder;
    auto form = newForm();
    // The session decides which rows the report covers (ConversionSessionTest); the window
    // saves what it says. A rate below zero computes rows but makes no report: the list is
    // saved, the file and a warning say why.
    form->RichEdit2->setPlainText(
        QStringLiteral("00:00:00:00      00:00:00:05         ERSTES.MP3\n"
                       "00:00:00:00      00:00:01:00         ZWEITES.MP3\n"
                       "00:00:02:00      00:00:02:05         DRITTES.MP3"));
    const QString text = folder.filePath(QStringLiteral("liste.txt"));
    form->ComboBox1->setEditText(QStringLiteral("-25"));
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 3);
    QVERIFY(boxes.boxes.empty());
    dialogs.answers.push_back(text);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    const QString reason =
        QStringLiteral("Keine Musikfolge: Die Bildrate '-25' ist nicht größer als null");
    const QStringList lines = savedTextLines(text);
    // The file ends with an empty line, the reason and the empty element left by the final CRLF.
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{QString(), reason, QString()}));
    QCOMPARE(lines[4], QString());
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    // Saving without a report is only a warning, and its text is the fixed sentence, the reason
    // and a full stop.
    QCOMPARE(boxes.boxes[0].icon, BoxIcon::Warning);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Die Cue-Liste wurde ohne Musikfolge gespeichert. ") + reason +
                 QLatin1Char('.'));

    const QString book = folder.filePath(QStringLiteral("liste.xlsx"));
    dialogs.answers.push_back(book);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    // The workbook has the reason in A10 and gives a second warning.
    QVERIFY(workbookDump(book).contains(QStringLiteral("cell\tA10\ts\tGeneral\tplain\t") + reason));
    QCOMPARE(boxes.boxes.size(), std::size_t{2});
}

void MainWindowTest::logoOpensTheWebsite()
{
    UrlCatcher desktop;
    auto form = newForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The logo shows a pointing hand cursor.
    QCOMPARE(form->Image4->cursor().shape(), Qt::PointingHandCursor);
    // A left click on the middle of the 35 by 35 logo hands over one URL. A right click hands over
    // none.
    QTest::mouseClick(form->Image4, Qt::LeftButton, {}, QPoint(17, 17));
    QCOMPARE(desktop.urls.size(), std::size_t{1});
    QCOMPARE(desktop.urls[0], QUrl(QStringLiteral("http://tarvelin.example/")));
    QTest::mouseClick(form->Image4, Qt::RightButton, {}, QPoint(17, 17));
    QCOMPARE(desktop.urls.size(), std::size_t{1});
}

void MainWindowTest::statusBarRepaintsOnlyAChangedPanel()
{
    // The bar is used on its own, outside any window, so only its own panels paint.
    CountingStatusBar bar;
    bar.resize(733, 20);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Waits until panel 2 has been painted once, so the counts start from a settled bar.
    QTRY_VERIFY(bar.paints[2] > 0);

    // Processes the pending events, so any repaint that was asked for has happened, then returns a
    // copy of the counts.
    auto settled = [&bar] {
        QCoreApplication::processEvents();
        return std::vector<int>(std::begin(bar.paints), std::end(bar.paints));
    };
    bar.setPanelText(2, QStringLiteral("Neuigkeiten"));
    const std::vector<int> afterChange = settled();
    // Setting the same text again causes no further paint.
    bar.setPanelText(2, QStringLiteral("Neuigkeiten"));
    QCOMPARE(settled(), afterChange);

    // Changing panel 0 repaints panel 0, while panels 2 and 3 keep their counts; panel 1 is not
    // checked.
    bar.setPanelText(0, QStringLiteral("09.12.2026"));
    const std::vector<int> afterDate = settled();
    QVERIFY(afterDate[0] > afterChange[0]);
    QCOMPARE(afterDate[2], afterChange[2]);
    QCOMPARE(afterDate[3], afterChange[3]);
    QCOMPARE(bar.panelText(0), QStringLiteral("09.12.2026"));
}

void MainWindowTest::pictureShowsTheWindowWithStepNumbers()
{
    // The picture has the size given by the two constants.
    const QImage picture = MainWindowPicture().toImage();
    QCOMPARE(picture.size(), QSize(kMainWindowPictureWidth, kMainWindowPictureHeight));
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            // Counts strongly red pixels: red above 180, with green and blue both below 60.
            red += colour.red() > 180 && colour.green() < 60 && colour.blue() < 60;
        }
    }
    // Five filled step circles, each a few hundred pixels.
    QVERIFY2(red > 5 * 150, qPrintable(QString::number(red)));
}

int main(int argc, char** argv)
{
    // The tests create the application first. They rely on its notify showing escaping exceptions
    // in the error box, as uncaughtFailuresReachTheErrorBox checks.
    TarvelinApplication app(argc, argv);
    // Fonts and theme are set up once before any test runs, so every window the tests create
    // shares them.
    LoadProgramFonts();
    ApplyTheme(QString::fromLatin1(kThemeName));
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
