// Drives the main window's music entries offscreen: the menu items, the Musikfolge window with the
// report of the last computation, loading a work catalogue from the menu, and the choice of music
// tracks. The report's rules are the core's (its unit and golden tests); here one click of each
// entry must fill the controls from the session.
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "conversion/ReportColumns.h"
#include "tests/support/WindowSeams.h"
#include "ui/Musikfolge.h"
#include "ui/Musikspuren.h"
#include "ui/ReportTableModel.h"
#include "ui/Startup.h"
#include "ui/TarvelinApplication.h"
#include "ui/Unit1.h"

using tarvelin::testsupport::BoxRecorder;
using tarvelin::testsupport::DialogScript;
using tarvelin::ui::BoxIcon;

namespace {

// Every fixture path below is built on this folder, which the build passes in as
// TARVELIN_TEST_DATA_DIR; the reference files under cases/fixture-spuren belong to kTracksList.
const QString kDataDir = QStringLiteral(TARVELIN_TEST_DATA_DIR);
const QString kTracksList = kDataDir + QStringLiteral("/fixtures/spuren.edl");
const QString kTracksCatalogue =
    kDataDir + QStringLiteral("/catalogue-cases/spuren-csv-utf8-bom/catalogue.csv");

// Takes the URLs the window hands to the desktop instead of starting programs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt keeps one handler per URL scheme, so while a catcher lives every file URL the program
    // opens arrives in open() and no program is started; the destructor removes the handler again,
    // whichever object set it.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // In the order the URLs arrived, so a test can compare the whole sequence at once.
    std::vector<QUrl> urls;
public slots:
    // Qt finds this slot by the name "open" given in the constructor; renaming it breaks the
    // handler without a compile error.
    void open(const QUrl& url) { urls.push_back(url); }
};

// Each test builds its own form, and the unique_ptr destroys it when the test ends, so no state
// passes between test functions.
std::unique_ptr<TForm1> newForm()
{
    return std::make_unique<TForm1>(nullptr, TForm1::InstanceCheck::Skip);
}

// Splitting an empty text would give one empty line, so an empty area is returned as an empty list
// to compare equal with an empty reference file.
QStringList areaLines(const TForm1& form)
{
    const QString text = form.RichEdit2->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// An unreadable file gives an empty list, which callers check where a missing fixture must fail.
// Empty parts are skipped, so a trailing newline or blank lines in a reference file do not count
// as lines.
QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The list with the music tracks, computed at 25 fps.
void openAndCompute(TForm1& form)
{
    // The list must be open and the rate set before Button5 is clicked; the computation reads
    // both, and the Musikfolge tests read its outcome through Session.Report().
    form.OpenEdl(kTracksList);
    form.ComboBox1->setCurrentText(QStringLiteral("25"));
    QTest::mouseClick(form.Button5, Qt::LeftButton);
}

TMusikfolgeForm* openMusikfolge(TForm1& form)
{
    // The pointer is read after trigger(), and a second call returns the same window (checked in
    // musikfolgeShowsTheLastComputation), so closing hides the window rather than destroying it.
    form.Musikfolge1->trigger();
    return form.MusikfolgeForm;
}

QStringList headers(const QAbstractItemModel& model)
{
    QStringList names;
    for (int column = 0; column < model.columnCount(); ++column) {
        names << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return names;
}

// The expected header is taken from the core's own column list, as shown in the sheet, so these
// tests follow any change there; withCatalogue chooses the variant with the catalogue's columns.
QStringList namesOf(std::span<const tarvelin::ReportColumn> columns, bool withCatalogue)
{
    QStringList names;
    for (const std::u16string& name :
         tarvelin::ColumnNames(columns, tarvelin::kInSheet, withCatalogue)) {
        names << QString::fromStdU16String(name);
    }
    return names;
}

// The cells of one column of a table, by its header.
QStringList columnOf(const QAbstractItemModel& model, const QString& header)
{
    // indexOf gives -1 for an unknown header; the loop condition then stops at once, so a missing
    // column yields an empty list rather than an error.
    const int column = static_cast<int>(headers(model).indexOf(header));
    QStringList cells;
    for (int row = 0; column >= 0 && row < model.rowCount(); ++row) {
        cells << model.data(model.index(row, column), Qt::DisplayRole).toString();
    }
    return cells;
}

// A tab hidden with setTabVisible still counts in count(), so only visible tabs are collected;
// "Keine Musik" is hidden until a catalogue is loaded.
QStringList visibleTabs(const QTabWidget& tabs)
{
    QStringList captions;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        if (tabs.isTabVisible(tab)) captions << tabs.tabText(tab);
    }
    return captions;
}

// Runs `answer` on the Musikspuren dialog once it is open and modal.
void whenTracksDialogOpens(std::function<void(TMusikspurenForm&)> answer)
{
    // The zero timer is queued before the menu entry is triggered and fires inside the dialog's
    // own event loop, when the dialog is the active modal widget. A failing QVERIFY here only
    // leaves the lambda, but QTest still marks the test as failed.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<TMusikspurenForm*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        answer(*dialog);
    });
}

void chooseTracks(TForm1& form, const QString& list)
{
    whenTracksDialogOpens([list](TMusikspurenForm& dialog) {
        dialog.Edit1->setText(list);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    });
    // trigger() returns only after the answer has closed the dialog, so the session is already
    // updated on the next line.
    form.Musikspuren1->trigger();
}

}  // namespace

class MusicMenuTest : public QObject {
    Q_OBJECT

private slots:
    void entriesStandFirstWithTheirIcons();
    void musikfolgeShowsTheLastComputation();
    void musikfolgeBeforeAnyComputationSaysSo();
    void musikfolgeSavesTheReportAlone();
    void catalogueFromTheMenuFillsTheOpenWindow();
    void unusableCatalogueKeepsTheOneBefore();
    void trackChoiceReadsTheListAgain();
    void badTrackListIsRefusedAndChangesNothing();
};

void MusicMenuTest::entriesStandFirstWithTheirIcons()
{
    auto form = newForm();
    // The first four entries, compared as pointers, must be exactly these actions in this order.
    const QList<QAction*> actions = form->M1->actions();
    QCOMPARE(actions.mid(0, 4), (QList<QAction*>{form->Musikfolge1, form->Werkkatalog1,
                                                 form->Musikspuren1, form->N2}));
    QVERIFY(form->N2->isSeparator());
    // One row per new entry: its action, the object name it must carry, and the index of its
    // picture in ImageList1.
    const struct {
        QAction* action;
        const char* name;
        ImageIndex icon;
    } entries[] = {{form->Musikfolge1, "Musikfolge1", kImageMusicReport},
                   {form->Werkkatalog1, "Werkkatalog1", kImageCatalogue},
                   {form->Musikspuren1, "Musikspuren1", kImageTracks}};
    for (const auto& entry : entries) {
        QCOMPARE(entry.action->objectName(), QLatin1String(entry.name));
        // Equal cache keys prove the entry shows the very icon stored in ImageList1, not merely a
        // similar picture.
        QCOMPARE(entry.action->icon().cacheKey(), form->ImageList1[entry.icon].cacheKey());
        QVERIFY(entry.action->isIconVisibleInMenu());
        // The picture is in the resources and draws something.
        const QImage picture = entry.action->icon().pixmap(QSize(24, 24)).toImage();
        QVERIFY2(!picture.isNull(), entry.name);
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) opaque += qAlpha(picture.pixel(x, y)) > 128;
        }
        // Of the 24 × 24 = 576 pixels, more than 100 (about 17 %) must be more than half opaque,
        // so an empty or nearly empty picture fails.
        QVERIFY2(opaque > 100, entry.name);
    }
    // Three pictures of their own, none of the older entries'.
    for (int index = 0; index < kImageMusicReport; ++index) {
        for (const auto& entry : entries) {
            QVERIFY(form->ImageList1[index].cacheKey() != entry.action->icon().cacheKey());
        }
    }
}

void MusicMenuTest::musikfolgeShowsTheLastComputation()
{
    // boxes collects every message box shown during the test; an empty list at the end means none
    // appeared.
    BoxRecorder boxes;
    auto form = newForm();
    openAndCompute(*form);
    TMusikfolgeForm* window = openMusikfolge(*form);
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    // The window is not modal and the main form stays enabled, so both can be used side by side.
    QVERIFY(!window->isModal());
    QVERIFY(form->isEnabled());
    QCOMPARE(window->windowTitle(), QStringLiteral("Musikfolge"));
    // Equal minimum and maximum sizes would mean a fixed-size window.
    QVERIFY(window->minimumSize() != window->maximumSize());  // resizable

    // The window must show the same outcome the session returns for the last computation.
    const tarvelin::MusicReportOutcome expected = form->Session.Report();
    QVERIFY(expected.report.has_value());
    QVERIFY(window->PageControl1->isVisible());
    QCOMPARE(visibleTabs(*window->PageControl1), (QStringList{"Musikfolge", "Summen"}));
    QCOMPARE(window->ListView1Model->rowCount(), static_cast<int>(expected.report->uses.size()));
    // As many uses as the independent reference counts for the list at this rate.
    const QStringList reference =
        fileLines(kDataDir + QStringLiteral("/cases/fixture-spuren/report-fps25.tsv"));
    QVERIFY(!reference.isEmpty());
    // In the reference the uses come first, after one header row, and the totals begin with the
    // first line starting "Titel\t". If that line has index 12, the uses number 12 − 1 = 11.
    const auto totals = std::find_if(reference.begin(), reference.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Titel\t"));
    });
    QCOMPARE(window->ListView1Model->rowCount(),
             static_cast<int>(std::distance(reference.begin(), totals)) - 1);
    QCOMPARE(headers(*window->ListView1Model), namesOf(tarvelin::kUseColumns, false));
    QCOMPARE(columnOf(*window->ListView1Model, QStringLiteral("Datei")).first(),
             QString::fromStdU16String(expected.report->uses.front().fileName));
    // The Summen end with the "Gesamt" line.
    QCOMPARE(window->ListView2Model->rowCount(),
             static_cast<int>(expected.report->totals.size()) + 1);
    QCOMPARE(columnOf(*window->ListView2Model, QStringLiteral("Titel")).last(),
             QStringLiteral("Gesamt"));
    QCOMPARE(columnOf(*window->ListView2Model, QStringLiteral("Einsätze")).last(),
             QString::number(expected.report->totalUses));

    const QString head = window->Label1->text();
    for (const QString& part :
         {QStringLiteral("Produktion:"), QStringLiteral("DOKU FOLGE 3 SPUREN"),
          QStringLiteral("25 fps"), QStringLiteral("Musik gesamt:")}) {
        // On a failure the whole head is printed, so the missing part can be seen.
        QVERIFY2(head.contains(part), qPrintable(head));
    }
    QVERIFY(window->Label2->isVisible());  // no catalogue yet
    QVERIFY(window->Button1->isEnabled() && window->Button2->isEnabled());

    // A new computation shows in the open window; closing hides it, and it comes back as it was.
    form->RichEdit2->setPlainText(form->RichEdit2->toPlainText().section(QLatin1Char('\n'), 0, 1));
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    QCOMPARE(window->ListView1Model->rowCount(),
             static_cast<int>(form->Session.Report().report->uses.size()));
    QVERIFY(window->ListView1Model->rowCount() < static_cast<int>(expected.report->uses.size()));
    // Another list renames the production in the head at once.
    form->OpenEdl(kDataDir + QStringLiteral("/fixtures/zwoelf-titel.edl"));
    QVERIFY(window->Label1->text().contains(QStringLiteral("ZWOELF TITEL")));
    // Escape hides the window; reopening it returns the same object with its content.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(openMusikfolge(*form), window);
    QVERIFY(window->isVisible());
    QVERIFY(boxes.boxes.empty());
}

void MusicMenuTest::musikfolgeBeforeAnyComputationSaysSo()
{
    BoxRecorder boxes;
    auto form = newForm();
    // A list is opened but nothing is computed, so the session has no report yet.
    form->OpenEdl(kTracksList);
    TMusikfolgeForm* window = openMusikfolge(*form);
    QVERIFY(!window->PageControl1->isVisible());
    QVERIFY(window->Label4->isVisible());
    QCOMPARE(window->Label4->text(),
             QStringLiteral("Noch keine Musikfolge: zuerst „Rechnen TC“ drücken."));
    QVERIFY(window->Label1->text().contains(QStringLiteral("DOKU FOLGE 3 SPUREN")));
    // With no report both save buttons are disabled.
    QVERIFY(!window->Button1->isEnabled());
    QVERIFY(!window->Button2->isEnabled());

    // A rate below zero computes rows but no report: the report's own reason.
    form->ComboBox1->setCurrentText(QStringLiteral("-25"));
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    // The report's own reason replaces the "Noch keine" text in the already open window, and the
    // tabs stay hidden.
    QCOMPARE(window->Label4->text(),
             QStringLiteral("Keine Musikfolge: Die Bildrate '-25' ist nicht größer als null"));
    QVERIFY(!window->PageControl1->isVisible());
    QVERIFY(boxes.boxes.empty());
}

void MusicMenuTest::musikfolgeSavesTheReportAlone()
{
    BoxRecorder boxes;
    // dialogs answers the file dialogs in order from answers and records each dialog's filter,
    // suggested name and title; the third click below finds no answer left, which the test treats
    // as a cancelled dialog.
    DialogScript dialogs;
    UrlCatcher desktop;
    QTemporaryDir folder;
    auto form = newForm();
    openAndCompute(*form);
    TMusikfolgeForm* window = openMusikfolge(*form);

    const QString text = folder.filePath(QStringLiteral("bericht.txt"));
    dialogs.answers.push_back(text);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QCOMPARE(dialogs.askedFilters.at(0), QStringLiteral("Text (*.txt)"));
    // The suggested name is the list's base name plus " Musikfolge" in the list's folder:
    // spuren.edl gives "spuren Musikfolge.txt".
    QCOMPARE(
        dialogs.askedNames.at(0),
        QFileInfo(kTracksList).absoluteDir().filePath(QStringLiteral("spuren Musikfolge.txt")));
    QFile saved(text);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The text starts with the UTF-8 byte order mark EF BB BF followed by the head, and its lines
    // end in CR LF, as the "\r\nNr " check shows.
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBFProduktion:"), bytes.left(40).constData());
    QVERIFY(bytes.contains("\r\nNr "));

    const QString book = folder.filePath(QStringLiteral("bericht.xlsx"));
    dialogs.answers.push_back(book);
    QTest::mouseClick(window->Button2, Qt::LeftButton);
    QCOMPARE(dialogs.askedFilters.at(1), QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    QVERIFY(dialogs.askedNames.at(1).endsWith(QStringLiteral("/spuren Musikfolge.xlsx")));
    QVERIFY(QFile(book).size() > 0);
    // After the workbook is written it is handed to the desktop, exactly once; the text file is
    // not opened.
    QCOMPARE(desktop.urls, std::vector<QUrl>{QUrl::fromLocalFile(book)});

    // A cancelled dialog writes nothing.
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    // Still only the two files written above.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    QVERIFY(boxes.boxes.empty());
}

void MusicMenuTest::catalogueFromTheMenuFillsTheOpenWindow()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    auto form = newForm();
    openAndCompute(*form);
    TMusikfolgeForm* window = openMusikfolge(*form);
    // Before a catalogue every composer cell is empty; a missing column would also give an empty
    // list here.
    QVERIFY(
        columnOf(*window->ListView1Model, QStringLiteral("Komponist")).join(QString()).isEmpty());

    dialogs.answers.push_back(kTracksCatalogue);
    form->Werkkatalog1->trigger();
    QCOMPARE(dialogs.askedFilters.at(0), QStringLiteral("Werkkatalog (*.xlsx *.csv)"));
    QCOMPARE(dialogs.askedTitles.at(0), QStringLiteral("Werkkatalog laden"));
    // On a failure the text of every recorded box is printed.
    QVERIFY2(boxes.boxes.empty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
    QVERIFY(form->Session.Catalogue().has_value());

    // The open window shows the report with the catalogue at once.
    QVERIFY(columnOf(*window->ListView1Model, QStringLiteral("Komponist"))
                .contains(QStringLiteral("Chris Roe")));
    QVERIFY(columnOf(*window->ListView1Model, QStringLiteral("Hinweis"))
                .contains(QStringLiteral("nicht im Katalog")));
    QCOMPARE(headers(*window->ListView2Model), namesOf(tarvelin::kTotalColumns, true));
    // With a catalogue the third tab appears, listing the uses that are no music.
    QCOMPARE(visibleTabs(*window->PageControl1),
             (QStringList{"Musikfolge", "Summen", "Keine Musik"}));
    const tarvelin::MusicReportOutcome expected = form->Session.Report();
    QCOMPARE(window->ListView3Model->rowCount(),
             static_cast<int>(expected.report->nonMusic.size()));
    QVERIFY(columnOf(*window->ListView3Model, QStringLiteral("Datei"))
                .contains(QStringLiteral("INTERVIEW FISCHER T012.WAV")));
    QVERIFY(window->Label1->text().contains(QStringLiteral("Werkkatalog:")));
    QVERIFY(window->Label1->text().contains(QStringLiteral("catalogue.csv")));
    QVERIFY(!window->Label2->isVisible());

    // The choice lasts: a closed window opened again shows the catalogue's report.
    window->hide();
    // A hidden window shown again must keep the catalogue's report and its third tab.
    openMusikfolge(*form);
    QVERIFY(visibleTabs(*window->PageControl1).contains(QStringLiteral("Keine Musik")));
    QVERIFY(boxes.boxes.empty());
}

void MusicMenuTest::unusableCatalogueKeepsTheOneBefore()
{
    BoxRecorder boxes;
    DialogScript dialogs;
    QTemporaryDir folder;
    auto form = newForm();
    openAndCompute(*form);
    // Loading directly bypasses the file dialog, so the single answer queued below is used by the
    // menu entry.
    form->LoadCatalogue(kTracksCatalogue);
    TMusikfolgeForm* window = openMusikfolge(*form);
    const int rows = window->ListView3Model->rowCount();

    const QString bad = folder.filePath(QStringLiteral("ohne-datei.csv"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A header row without a "Datei" column, which the catalogue reader refuses.
    file.write("Titel;Komponist\r\nLied;Bach\r\n");
    file.close();
    dialogs.answers.push_back(bad);
    form->Werkkatalog1->trigger();
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].icon, BoxIcon::Error);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("Der Werkkatalog ohne-datei.csv kann nicht gelesen werden: Die erste "
                            "Zeile nennt keine Spalte 'Datei'"));
    // After the refusal the earlier catalogue stays in the session and in the window, with the
    // same rows on the "Keine Musik" tab.
    QCOMPARE(form->Session.Catalogue()->SourceName(), u"catalogue.csv");
    QCOMPARE(window->ListView3Model->rowCount(), rows);
    QVERIFY(window->Label1->text().contains(QStringLiteral("catalogue.csv")));

    // A cancelled dialog keeps it as well.
    form->Werkkatalog1->trigger();
    QCOMPARE(form->Session.Catalogue()->SourceName(), u"catalogue.csv");
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
}

void MusicMenuTest::trackChoiceReadsTheListAgain()
{
    BoxRecorder boxes;
    auto form = newForm();
    form->OpenEdl(kTracksList);
    const QString cases = kDataDir + QStringLiteral("/cases/fixture-spuren/");
    QCOMPARE(areaLines(*form), fileLines(cases + QStringLiteral("cue-lines.txt")));
    // Overwriting the area shows that a choice reads the list file again instead of filtering the
    // text in the area.
    form->RichEdit2->setPlainText(QStringLiteral("bearbeitet"));

    chooseTracks(*form, QStringLiteral("A10-A13"));
    QCOMPARE(form->Session.Tracks().Text(), u"A10-A13");
    const QStringList music = fileLines(cases + QStringLiteral("cue-lines-tracksA10-A13.txt"));
    // The choice must really drop lines, or the comparison below would prove nothing.
    QVERIFY(music.size() < fileLines(cases + QStringLiteral("cue-lines.txt")).size());
    QCOMPARE(areaLines(*form), music);
    // The counter in Label10 follows the number of lines in the area.
    QCOMPARE(form->Label10->text(), QStringLiteral("Anzahl Titel: %1").arg(music.size()));

    // The dialog shows the choice again; Escape leaves everything as it is.
    form->RichEdit2->setPlainText(QStringLiteral("bearbeitet"));
    QString shown;
    whenTracksDialogOpens([&shown](TMusikspurenForm& dialog) {
        shown = dialog.Edit1->text();
        // Escape cancels the dialog: neither the choice nor the edited area changes.
        QTest::keyClick(dialog.Edit1, Qt::Key_Escape);
    });
    form->Musikspuren1->trigger();
    QCOMPARE(shown, QStringLiteral("A10-A13"));
    QCOMPARE(form->RichEdit2->toPlainText(), QStringLiteral("bearbeitet"));

    // The choice lasts for the next list; an empty one takes every track again.
    form->OpenEdl(kTracksList);
    // The choice stays in the session and filters a list opened later.
    QCOMPARE(areaLines(*form), music);
    // An empty choice clears the selection, and every track's lines come back.
    chooseTracks(*form, QString());
    QVERIFY(form->Session.Tracks().IsEmpty());
    QCOMPARE(areaLines(*form), fileLines(cases + QStringLiteral("cue-lines.txt")));
    QVERIFY(boxes.boxes.empty());
}

void MusicMenuTest::badTrackListIsRefusedAndChangesNothing()
{
    BoxRecorder boxes;
    auto form = newForm();
    form->OpenEdl(kTracksList);
    const QStringList lines = areaLines(*form);
    bool stayedOpen = false;
    whenTracksDialogOpens([&stayedOpen](TMusikspurenForm& dialog) {
        // A range across two different letters is refused: the dialog stays open with its whole
        // text selected, which is checked while it is still modal, and is then cancelled.
        dialog.Edit1->setText(QStringLiteral("A10-B13"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        stayedOpen = dialog.isVisible() && dialog.Edit1->selectedText() == dialog.Edit1->text();
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    form->Musikspuren1->trigger();
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(boxes.boxes[0].icon, BoxIcon::Error);
    QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Ungültige Spurauswahl 'A10-B13'")),
             qPrintable(boxes.boxes[0].text));
    // After the refusal and the cancel, no choice is stored and the area is unchanged.
    QVERIFY(form->Session.Tracks().IsEmpty());
    QCOMPARE(areaLines(*form), lines);

    // Without a list the choice is kept and typed cue lines stay.
    auto empty = newForm();
    empty->RichEdit2->setPlainText(QStringLiteral("getippt"));
    chooseTracks(*empty, QStringLiteral("A1"));
    QCOMPARE(empty->Session.Tracks().Text(), u"A1");
    QCOMPARE(empty->RichEdit2->toPlainText(), QStringLiteral("getippt"));
}

int main(int argc, char** argv)
{
    // The program's application class, fonts and theme are set up before any form is built, so the
    // widgets are tested as they look in the program.
    TarvelinApplication app(argc, argv);
    LoadProgramFonts();
    ApplyTheme(QString::fromLatin1(kThemeName));
    MusicMenuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MusicMenuTest.moc"
