// The program on the desktop: keyboard use of the main window once the list has rows, Enter on
// a focused button, an EDL opened from the command line or dropped on the window (a work
// catalogue dropped there as well), the secondary
// windows as modal dialogs of the main window that do not stay minimised, accessible names,
// icon sizes and a focus frame that leaves the caption alone.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

#include "net/CheckUnit.h"
#include "tests/support/WindowSeams.h"
#include "ui/About.h"
#include "ui/CueListModel.h"
#include "ui/Info.h"
#include "ui/Musikfolge.h"
#include "ui/Musikspuren.h"
#include "ui/Startup.h"
#include "ui/StatusBar.h"
#include "ui/TarvelinApplication.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"

using tarvelin::testsupport::BoxRecorder;
using tarvelin::testsupport::DialogAnswer;

namespace {

// Widget tests that drive the real main window and its dialogs through simulated keys, clicks,
// drag-and-drop events and grabbed images. They check focus order, how files are opened, the
// window flags of the dialogs, accessible names, icon sizes and focus painting. The helpers below
// give a shown, active main window, find the control that holds focus, build URL drops and collect
// a window's named controls. Many tests create a BoxRecorder and a DialogAnswer first. These
// record message boxes (text, icon, caption) and answer file dialogs with a preset path while
// counting how often one is asked. main themes the application before any slot runs, so size and
// pixel checks see the program's own styling.
const QString kDataDir = QStringLiteral(TARVELIN_TEST_DATA_DIR);
// The fixture with twelve titles; tests that load it expect 12 list rows and the label text
// "Anzahl Titel: 12".
const QString kTwelveTitles = kDataDir + QStringLiteral("/fixtures/zwoelf-titel.edl");

// Passes InstanceCheck::Skip to the window. If activation fails it only warns, so later focus
// checks use QTRY to wait instead of failing at once.
std::unique_ptr<TForm1> shownForm()
{
    auto form = std::make_unique<TForm1>(nullptr, TForm1::InstanceCheck::Skip);
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the main window did not become active");
    }
    return form;
}

// Returns the form member that stands for the current focus, or nullptr when no widget has focus,
// so the result can be compared directly with fields such as form.Button3.
QWidget* focusedControl(const TForm1& form)
{
    QWidget* focus = QApplication::focusWidget();
    // The editable box hands its focus to its line edit.
    if (focus != nullptr && form.ComboBox1->isAncestorOf(focus)) {
        return form.ComboBox1;
    }
    return focus;
}

// Sends Tab to whichever widget holds focus at that moment, not to the form, so each call
// continues from where the last one left off; pass Qt::ShiftModifier to walk backwards.
QWidget* pressTab(const TForm1& form, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    return focusedControl(form);
}

// Each string is parsed with QUrl as it stands. An empty list gives mime data whose URL list is
// empty. The caller keeps ownership, because the drag events below only borrow the pointer.
std::unique_ptr<QMimeData> urlData(const QStringList& urls)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> list;
    for (const QString& url : urls) list << QUrl(url);
    data->setUrls(list);
    return data;
}

// Drags data onto target and drops it there, as a file manager would; true when accepted.
bool dragAndDrop(QWidget* target, const QMimeData* data)
{
    // The centre of the target, in the target's own coordinates, is used for both events.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // As with a real drag, a target that refuses the enter event never receives the drop, so a
    // refusal returns false at this point.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// An empty string when the widget has no accessible interface; callers treat that the same as an
// empty name.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// The controls of a window a user can reach or read: buttons, labels, text areas, lists, boxes.
QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> controls;
    // findChildren searches all descendants. Widgets inside a nested top-level window, unnamed
    // widgets and Qt's internal "qt_" parts are skipped, so only the window's own named controls
    // count.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        const bool isControl = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                               qobject_cast<QLabel*>(widget) != nullptr ||
                               qobject_cast<QAbstractScrollArea*>(widget) != nullptr ||
                               qobject_cast<QComboBox*>(widget) != nullptr ||
                               qobject_cast<TStatusBar*>(widget) != nullptr;
        // A QScrollArea is also a QAbstractScrollArea but is left out, so plain scroll containers
        // need no name while text areas and lists still do.
        if (isControl && qobject_cast<QScrollArea*>(widget) == nullptr) {
            controls << widget;
        }
    }
    return controls;
}

}  // namespace

// QtTest runs each private slot as one test in declaration order; a slot ending in _data supplies
// the rows for the slot of the same name.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void tabLeavesTheFilledListBothWays();
    void enterPressesTheFocusedButton();
    void commandLineNamesTheFile_data();
    void commandLineNamesTheFile();
    void openedFileLoadsAsFromTheDialog();
    void unloadableFileGivesTheDialogsMessage();
    void dropOfOneFileOpensItAndOthersAreRefused_data();
    void dropOfOneFileOpensItAndOthersAreRefused();
    void dropOnTheCueLineAreaOpensTheFile();
    void dialogsAreModalAndBelongToTheMainWindow();
    void minimisedDialogComesBack();
    void everyControlHasAnAccessibleName();
    void iconsOfMenuAndOkButtonsAreTwentyFourPixels();
    void focusFrameLeavesTheCaptionAlone();
    void captionsFitTheirButtons();
    void probeThreadThatCannotStartShowsTheErrorBox();
};

void DesktopTest::tabLeavesTheFilledListBothWays()
{
    BoxRecorder boxes;
    auto form = shownForm();
    // The file is loaded first, and the Button5 click below fills the list, which also enables
    // Button3 and Button4 so they can take part in the tab order.
    form->OpenEdl(kTwelveTitles);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(form->ListView1Model->rowCount(), 12);
    QVERIFY(form->Button3->isEnabled() && form->Button4->isEnabled());

    form->ListView1->setFocus();
    QTRY_COMPARE(focusedControl(*form), form->ListView1);
    form->ListView1->setCurrentIndex(form->ListView1Model->index(0, 0));
    // The arrow keys move inside the list and keep the focus there.
    QTest::keyClick(form->ListView1, Qt::Key_Down);
    QCOMPARE(form->ListView1->currentIndex().row(), 1);
    QCOMPARE(focusedControl(*form), form->ListView1);

    // Starting from the list, the tab chain has eight stops and closes on itself: Button3,
    // Button4, Button1, RichEdit2, Button5, ComboBox1, CheckBox1, then the list again.
    QCOMPARE(pressTab(*form), form->Button3);
    QCOMPARE(pressTab(*form), form->Button4);
    QCOMPARE(pressTab(*form), form->Button1);
    QCOMPARE(pressTab(*form), form->RichEdit2);
    QCOMPARE(pressTab(*form), form->Button5);
    QCOMPARE(pressTab(*form), form->ComboBox1);
    QCOMPARE(pressTab(*form), form->CheckBox1);
    QCOMPARE(pressTab(*form), form->ListView1);

    // Shift+Tab walks the same order backwards, out of the list as well.
    form->Button4->setFocus();
    // Starting at Button4, eight Shift+Tab presses should visit the reverse chain and end on
    // Button4 again.
    const QList<QWidget*> backwards = {form->Button3,   form->ListView1, form->CheckBox1,
                                       form->ComboBox1, form->Button5,   form->RichEdit2,
                                       form->Button1,   form->Button4};
    for (QWidget* expected : backwards) {
        QCOMPARE(pressTab(*form, Qt::ShiftModifier), expected);
    }
    // No message box may appear during the whole walk.
    QVERIFY(boxes.boxes.empty());
}

void DesktopTest::enterPressesTheFocusedButton()
{
    BoxRecorder boxes;
    DialogAnswer dialogs;
    auto form = shownForm();
    // The preset path is answered by the next file dialog; dialogs.asked counts how often one was
    // shown.
    dialogs.path = kTwelveTitles;

    // Return comes from the main keyboard and Enter from the keypad; each press on the focused
    // Button1 must open exactly one dialog.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        form->Button1->setFocus();
        QTRY_COMPARE(focusedControl(*form), form->Button1);
        const int before = dialogs.asked;
        QTest::keyClick(form->Button1, key);
        QCOMPARE(dialogs.asked, before + 1);
    }
    // Both opens loaded the fixture, so the count label reads 12.
    QCOMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 12"));

    form->Button5->setFocus();
    QTRY_COMPARE(focusedControl(*form), form->Button5);
    QTest::keyClick(form->Button5, Qt::Key_Return);
    QCOMPARE(form->ListView1Model->rowCount(), 12);
    QCOMPARE(form->Label11->text(), QStringLiteral("Anzahl Titel: 12"));

    // Enter in the cue-line area is a line break, not a button press.
    form->ListView1Model->clear();
    form->RichEdit2->setFocus();
    QTRY_COMPARE(focusedControl(*form), form->RichEdit2);
    const int lines = form->RichEdit2->document()->blockCount();
    QTest::keyClick(form->RichEdit2, Qt::Key_Return);
    QCOMPARE(form->RichEdit2->document()->blockCount(), lines + 1);
    QCOMPARE(form->ListView1Model->rowCount(), 0);
    QVERIFY(boxes.boxes.empty());
}

void DesktopTest::commandLineNamesTheFile_data()
{
    // Each row gives the program's arguments and the file name expected from them. A file URL is
    // decoded to a local path (%20 becomes a space). A colon in a relative name is kept as part of
    // the name. Only the first extra argument counts. With no extra argument the result is a null
    // QString.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    const QString program = QStringLiteral("tarvelin");
    QTest::newRow("no_file") << QStringList{program} << QString();
    QTest::newRow("absolute_path") << QStringList{program, QStringLiteral("/daten/Film 1.edl")}
                                   << QStringLiteral("/daten/Film 1.edl");
    QTest::newRow("relative_path")
        << QStringList{program, QStringLiteral("film.EDL")} << QStringLiteral("film.EDL");
    QTest::newRow("file_url") << QStringList{program, QStringLiteral("file:///daten/Film%201.edl")}
                              << QStringLiteral("/daten/Film 1.edl");
    QTest::newRow("path_with_colon")
        << QStringList{program, QStringLiteral("Akt:1.edl")} << QStringLiteral("Akt:1.edl");
    QTest::newRow("first_of_two") << QStringList{program, QStringLiteral("a.edl"),
                                                 QStringLiteral("b.edl")}
                                  << QStringLiteral("a.edl");
}

void DesktopTest::commandLineNamesTheFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QCOMPARE(CommandLineEdlFile(arguments), file);
}

void DesktopTest::openedFileLoadsAsFromTheDialog()
{
    BoxRecorder boxes;
    DialogAnswer dialogs;
    dialogs.path = kTwelveTitles;
    auto byDialog = shownForm();
    QTest::mouseClick(byDialog->Button1, Qt::LeftButton);

    auto byName = shownForm();
    // The same file is opened by name on a second window so that its result can be compared field
    // by field with the first window, which loaded it through the dialog.
    byName->OpenEdlLater(kTwelveTitles);
    // Loaded once the event loop runs again, not during the call.
    QCOMPARE(byName->RichEdit2->toPlainText(), QString());
    QTRY_COMPARE(byName->RichEdit2->toPlainText(), byDialog->RichEdit2->toPlainText());
    QVERIFY(!byName->RichEdit2->toPlainText().isEmpty());
    QCOMPARE(byName->Label10->text(), byDialog->Label10->text());
    QCOMPARE(byName->edlFileName(), kTwelveTitles);
    // The loaded data behind RichEdit1() must also be equal, not only the visible text.
    QVERIFY(byName->RichEdit1() == byDialog->RichEdit1());
    QVERIFY(byName->Button5->isEnabled());
    QVERIFY(boxes.boxes.empty());
}

void DesktopTest::unloadableFileGivesTheDialogsMessage()
{
    QTemporaryDir dir;
    // The temporary directory starts out empty, so this path names a file that does not exist.
    const QString missing = dir.filePath(QStringLiteral("fehlt.edl"));
    BoxRecorder boxes;
    DialogAnswer dialogs;
    dialogs.path = missing;
    auto form = shownForm();
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    // Opening through the dialog produces exactly one box, which becomes the reference for the
    // open by name.
    QCOMPARE(boxes.boxes.size(), std::size_t{1});

    form->OpenEdlLater(missing);
    QTRY_COMPARE(boxes.boxes.size(), std::size_t{2});
    // The open by name must report the failure with the same text and icon, and the text must
    // include the path.
    QCOMPARE(boxes.boxes[1].text, boxes.boxes[0].text);
    QCOMPARE(boxes.boxes[1].icon, boxes.boxes[0].icon);
    QVERIFY(boxes.boxes[1].text.contains(missing));
    // After the failure the count stays at zero and no file name is kept.
    QCOMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 0"));
    QVERIFY(form->edlFileName().isEmpty());
}

void DesktopTest::dropOfOneFileOpensItAndOthersAreRefused_data()
{
    // A drop is accepted only for a single local file ending in .edl, .csv or .xlsx, in any letter
    // case. Other extensions such as .md and .xls are refused, and so are two files, a web URL, a
    // folder URL with a trailing slash and an empty list.
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<bool>("accepted");
    const QString edl = QUrl::fromLocalFile(kTwelveTitles).toString();
    QTest::newRow("one_edl") << QStringList{edl} << true;
    QTest::newRow("upper_case_extension")
        << QStringList{QUrl::fromLocalFile(QStringLiteral("/tmp/FILM.EDL")).toString()} << true;
    QTest::newRow("text_file")
        << QStringList{QUrl::fromLocalFile(kDataDir + QStringLiteral("/edl-samples/SOURCES.md"))
                           .toString()}
        << false;
    QTest::newRow("two_edls") << QStringList{edl, edl} << false;
    QTest::newRow("web_address") << QStringList{QStringLiteral("http://tarvelin.example/a.edl")}
                                 << false;
    QTest::newRow("folder_named_edl")
        << QStringList{QUrl::fromLocalFile(QStringLiteral("/tmp/ordner.edl/")).toString()} << false;
    QTest::newRow("no_files") << QStringList{} << false;
    const QString catalogues = kDataDir + QStringLiteral("/catalogue-cases/");
    QTest::newRow("catalogue_csv")
        << QStringList{QUrl::fromLocalFile(catalogues + "spuren-csv-utf8-bom/catalogue.csv")
                           .toString()}
        << true;
    QTest::newRow("catalogue_xlsx")
        << QStringList{QUrl::fromLocalFile(catalogues + "12-16-xlsx-libreoffice/catalogue.xlsx")
                           .toString()}
        << true;
    QTest::newRow("upper_case_catalogue")
        << QStringList{QUrl::fromLocalFile(QStringLiteral("/tmp/WERKE.CSV")).toString()} << true;
    QTest::newRow("old_excel_file")
        << QStringList{QUrl::fromLocalFile(QStringLiteral("/tmp/werke.xls")).toString()} << false;
}

void DesktopTest::dropOfOneFileOpensItAndOthersAreRefused()
{
    QFETCH(QStringList, urls);
    QFETCH(bool, accepted);
    BoxRecorder boxes;
    auto form = shownForm();
    QVERIFY(form->acceptDrops());
    const auto data = urlData(urls);
    // The upper-case rows name files under /tmp that this test never creates; for them only
    // acceptance is checked, because neither branch below matches their paths.
    QCOMPARE(dragAndDrop(form.get(), data.get()), accepted);
    if (accepted && urls.constFirst().endsWith(QLatin1String("zwoelf-titel.edl"))) {
        QTRY_COMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 12"));
        QCOMPARE(form->edlFileName(), kTwelveTitles);
    } else if (accepted && urls.constFirst().contains(QLatin1String("catalogue-cases"))) {
        // Loaded as the work catalogue; the list stays as it was.
        QTRY_VERIFY(form->Session.Catalogue().has_value());
        // The catalogue keeps the dropped file's name as its source, so the name converted from
        // UTF-16 must equal the last part of the URL, for example "catalogue.csv".
        QCOMPARE(QString::fromStdU16String(form->Session.Catalogue()->SourceName()),
                 QUrl(urls.constFirst()).fileName());
        QVERIFY(form->edlFileName().isEmpty());
        QVERIFY2(boxes.boxes.empty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    } else if (!accepted) {
        // A zero wait runs queued events once, so a load that a refused drop had wrongly scheduled
        // would show up in the checks that follow.
        QTest::qWait(0);
        QVERIFY(form->edlFileName().isEmpty());
        QVERIFY(boxes.boxes.empty());
    }
}

void DesktopTest::dropOnTheCueLineAreaOpensTheFile()
{
    BoxRecorder boxes;
    auto form = shownForm();
    const auto data = urlData({QUrl::fromLocalFile(kTwelveTitles).toString()});
    // A file manager also offers the path as text; the area must not insert it.
    data->setText(kTwelveTitles);
    // The drop goes to the viewport, which is where the text area receives mouse and drag events.
    QVERIFY(dragAndDrop(form->RichEdit2->viewport(), data.get()));
    QTRY_COMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: 12"));
    // The fixture's name must not appear in the text, which proves the text part of the mime data
    // was ignored.
    QVERIFY(!form->RichEdit2->toPlainText().contains(QStringLiteral("zwoelf-titel")));

    // Plain text still drops into the area as text.
    QMimeData text;
    text.setText(QStringLiteral("neue Zeile"));
    // The cursor is moved to the end before the text drop.
    form->RichEdit2->moveCursor(QTextCursor::End);
    QVERIFY(dragAndDrop(form->RichEdit2->viewport(), &text));
    QVERIFY(form->RichEdit2->toPlainText().contains(QStringLiteral("neue Zeile")));
    QVERIFY(boxes.boxes.empty());
}

void DesktopTest::dialogsAreModalAndBelongToTheMainWindow()
{
    QTemporaryDir lockDir;
    // The lock directory is pointed at a fresh temporary folder before the program windows are
    // created.
    qputenv("TARVELIN_LOCK_DIR", QFile::encodeName(lockDir.path()));
    CreateProgramWindows();
    // Cleanup is declared after lockDir, so it is destroyed first. It tears down the windows and
    // the variable while the folder still exists, including when a failed QCOMPARE returns early.
    struct Cleanup {
        ~Cleanup()
        {
            DestroyProgramWindows();
            qunsetenv("TARVELIN_LOCK_DIR");
        }
    } cleanup;

    struct Case {
        QDialog* dialog;
        bool closeButton;
    };
    // Form4 must show no close button and no system menu. TForm2 and AboutBox keep a close button.
    // None of the three may have a minimise, maximise or help button.
    for (const Case& c : {Case{Form4, false}, Case{TForm2, true}, Case{AboutBox, true}}) {
        QCOMPARE(c.dialog->parentWidget(), static_cast<QWidget*>(Form1));
        QVERIFY(c.dialog->isWindow());
        const Qt::WindowFlags flags = c.dialog->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), c.closeButton);
        if (!c.closeButton) {
            QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        }

        bool modalWhileShown = false;
        // With a zero delay the timer fires inside exec's nested event loop, so the checks run
        // while the dialog is shown. It then closes the dialog: through BitBtn3 for Form4, by
        // accept for the others.
        QTimer::singleShot(0, c.dialog, [&] {
            modalWhileShown = c.dialog->isVisible() && c.dialog->isModal() &&
                              QApplication::activeModalWidget() == c.dialog;
            if (auto* terms = qobject_cast<TForm4*>(c.dialog)) {
                terms->BitBtn3Click(terms->BitBtn3);
            } else {
                c.dialog->accept();
            }
        });
        // exec blocks until the timer's lambda has closed the dialog, so modalWhileShown has been
        // set by the time the next line runs.
        c.dialog->exec();
        QVERIFY(modalWhileShown);
        QVERIFY(!c.dialog->isVisible());
    }
}

void DesktopTest::minimisedDialogComesBack()
{
    auto owner = shownForm();
    TAboutBox about(owner.get());
    TTForm2 help(owner.get());
    TForm4 terms(owner.get());
    // open shows each dialog window-modally without blocking, so the test can minimise it and
    // watch the result.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&about, &help, &terms}) {
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
        // The dialog must leave the minimised state by itself while staying visible and remaining
        // the active modal widget.
        QTRY_VERIFY(!dialog->isMinimized());
        QVERIFY(dialog->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        if (dialog == &terms) {
            terms.BitBtn3Click(terms.BitBtn3);
        } else {
            dialog->accept();
        }
        QVERIFY(!dialog->isVisible());
    }
}

void DesktopTest::everyControlHasAnAccessibleName()
{
    auto form = shownForm();
    TForm4 terms(form.get());
    TTForm2 help(form.get());
    TAboutBox about(form.get());
    TMusikfolgeForm report(form.get());
    TMusikspurenForm tracks(form.get());
    for (QWidget* window :
         std::initializer_list<QWidget*>{form.get(), &terms, &help, &about, &report, &tracks}) {
        const QList<QWidget*> controls = controlsOf(window);
        // At least two named controls are required per window, so a window whose controls were all
        // filtered out cannot pass without any checks.
        QVERIFY2(controls.size() >= 2, qPrintable(window->objectName()));
        for (QWidget* control : controls) {
            QVERIFY2(!accessibleName(control).trimmed().isEmpty(),
                     qPrintable(window->objectName() + QLatin1Char('.') + control->objectName()));
        }
    }
    // Two spot checks confirm exact names beyond the rule that none may be empty.
    QCOMPARE(accessibleName(form->Button3), QStringLiteral("Speichern als Text"));
    QCOMPARE(accessibleName(form->CheckBox1), QStringLiteral("Anzeige der Länge"));
}

void DesktopTest::iconsOfMenuAndOkButtonsAreTwentyFourPixels()
{
    auto form = shownForm();
    // The menu's small icon size comes from its style queried with M1 as the widget, so a size set
    // for that widget alone also counts.
    QCOMPARE(form->M1->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, form->M1), 24);
    // These dialogs are created without a parent; only their buttons' icon settings are read.
    TForm4 terms;
    TTForm2 help;
    TAboutBox about;
    TMusikfolgeForm report;
    TMusikspurenForm tracks;
    for (QPushButton* ok :
         {terms.BitBtn3, help.OKBtn, about.OKButton, report.OKBtn, tracks.OKBtn}) {
        QCOMPARE(ok->iconSize(), QSize(24, 24));
        QVERIFY(!ok->icon().isNull());
    }
    for (QPushButton* button : {form->Button1, form->Button3, form->Button4, form->Button5,
                                report.Button1, report.Button2, tracks.CancelBtn}) {
        QCOMPARE(button->iconSize(), QSize(24, 24));
    }
}

void DesktopTest::focusFrameLeavesTheCaptionAlone()
{
    auto form = shownForm();
    // Button4 is enabled here so that it can take focus without a file being loaded.
    form->Button4->setEnabled(true);
    // Each button is reached with Shift+Tab from the control after it, so the window shows
    // keyboard focus the way it does for a user.
    const std::pair<QPushButton*, QWidget*> steps[] = {{form->Button1, form->RichEdit2},
                                                       {form->Button4, form->Button1}};
    for (const auto& [button, next] : steps) {
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        // The reference image is grabbed while the neighbouring control holds focus, so the only
        // difference in the second grab is the focus.
        const QImage plain = button->grab().toImage();
        QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage();
        QCOMPARE(focused.size(), plain.size());

        // Whatever marks the focus stays in the outer pixels, the button's border with its
        // rounded corners. Inside,
        // the background's gradient may shift by a shade; a frame or dots over the caption
        // would change pixels by far more.
        auto differs = [](QRgb a, QRgb b) {
            // A pixel counts as changed when any channel moves by more than 48 of 255. For
            // example, a shift from 200 to 230 in red is ignored, while 200 to 120 counts.
            return qAbs(qRed(a) - qRed(b)) > 48 || qAbs(qGreen(a) - qGreen(b)) > 48 ||
                   qAbs(qBlue(a) - qBlue(b)) > 48;
        };
        const qreal ratio = focused.devicePixelRatio();
        // The border band is three logical pixels converted to device pixels and rounded up: a
        // ratio of 2 gives 6, and a ratio of 1.25 gives qCeil(3.75) = 4.
        const int edge = qCeil(3 * ratio);
        int changedInside = 0;
        int changedEdge = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (!differs(focused.pixel(x, y), plain.pixel(x, y))) continue;
                const bool inside = x >= edge && y >= edge && x < focused.width() - edge &&
                                    y < focused.height() - edge;
                // Each changed pixel is counted either in the band along the border or in the area
                // inside it.
                ++(inside ? changedInside : changedEdge);
            }
        }
        QCOMPARE(changedInside, 0);
        QVERIFY(changedEdge > 0);  // the focus is visible
    }
}

void DesktopTest::captionsFitTheirButtons()
{
    auto form = shownForm();
    form->Button3->setEnabled(true);
    form->Button4->setEnabled(true);
    form->Button5->setEnabled(true);
    for (QPushButton* button : {form->Button1, form->Button3, form->Button4, form->Button5}) {
        // Also with the wider border of a focused button.
        for (bool focused : {false, true}) {
            if (focused) {
                // Tab as the focus reason lets the style draw the keyboard focus state, which may
                // widen the border.
                button->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(button->hasFocus());
            }
            // ensurePolished makes sure the size hint reflects the applied style before it is
            // compared.
            button->ensurePolished();
            // The caption fits when the size hint's width is no larger than the button's actual
            // width; otherwise the message gives both numbers.
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(QStringLiteral("%1 needs %2 of %3 pixels")
                                    .arg(button->text())
                                    .arg(button->sizeHint().width())
                                    .arg(button->width())));
        }
    }
}

void DesktopTest::probeThreadThatCannotStartShowsTheErrorBox()
{
    BoxRecorder boxes;
    auto form = shownForm();
    // Port 1 on the loopback address is the target the probe is created with.
    auto* probe = new tarvelin::net::TInetCheckThread(QStringLiteral("http://127.0.0.1:1/"));
    QPointer<tarvelin::net::TInetCheckThread> alive(probe);
    probe->setOnResult(form.get(), [](tarvelin::net::TInetCheckThread*, bool) {});
    // A stack below the system's minimum makes the thread's creation fail.
    probe->setStackSize(1);
    // Starting must fail and delete the probe: the QPointer becomes null once the object is gone.
    QVERIFY(!StartProbeThread(probe, form.get()));
    QVERIFY(alive.isNull());
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].icon, tarvelin::ui::BoxIcon::Error);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Tarvelin"));
    // The fixed prefix "Fehler beim Erzeugen des Thread: " is 33 characters long, so a length
    // above 33 means a reason follows it.
    QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Fehler beim Erzeugen des Thread: ")) &&
                 boxes.boxes[0].text.size() > 33,
             qPrintable(boxes.boxes[0].text));
    // After the failed start, Timer1 must not be running.
    QVERIFY(!form->Timer1.isActive());
}

int main(int argc, char** argv)
{
    // The application object comes first. Fonts and the theme are loaded before the tests run, so
    // size and pixel checks see the program's real look. argc and argv go on to qExec so that
    // QtTest's own command-line options still work.
    TarvelinApplication app(argc, argv);
    LoadProgramFonts();
    ApplyTheme(QString::fromLatin1(kThemeName));
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopTest.moc"
