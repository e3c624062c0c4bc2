// Bad inputs through the real main window: every row starts from a window that already holds
// twelve cue lines, a computed list and a saved file, does one thing a user might do with a bad
// file or text, and checks the box the user sees and that nothing else was lost.
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>

#include "conversion/Capacity.h"
#include "conversion/Messages.h"
#include "tests/support/FullDisk.h"
#include "tests/support/WindowSeams.h"
#include "ui/CueLineEdit.h"
#include "ui/CueListModel.h"
#include "ui/TarvelinApplication.h"
#include "ui/Unit1.h"

using tarvelin::testsupport::BoxRecorder;
using tarvelin::testsupport::DialogAnswer;

// A row's text from a folder or an input: the file to open, the rate to type, the box to expect.
using Step = std::function<QString(const QString&)>;

namespace {

// Comes from the build, like the unit tests' data folder; fixtures and expected cue lines are read
// from below it.
const QString kDataDir = QStringLiteral(TARVELIN_TEST_DATA_DIR);

// Keeps the exported workbook from being opened in another program.
class UrlSink : public QObject {
    Q_OBJECT
public:
    // Registers this object for file URLs, so a file URL handed to QDesktopServices calls open()
    // instead of starting another program. The destructor removes the handler, so it holds only
    // while the object lives.
    UrlSink() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlSink() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    // Its name must match the "open" given to setUrlHandler; the empty body drops the URL.
    void open(const QUrl&) {}
};

// QVERIFY and QCOMPARE return from this helper only, but a failure is still recorded against the
// running test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // "(unreadable)" stands in for a file that cannot be opened, so a comparison against expected
    // bytes fails instead of matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// File access with the rights of an ordinary user while it lives, when the test runs as root.
class OrdinaryUser {
public:
    // Acts only when asked and when the effective user id is 0. setfsuid and setfsgid change just
    // the ids used for file permission checks, so root's bypass of permission bits stops while the
    // window keeps running.
    explicit OrdinaryUser(bool wanted) : m_active(wanted && ::geteuid() == 0)
    {
        if (m_active) {
            ::setfsuid(65534);
            ::setfsgid(65534);
        }
    }
    // Returns the file-system ids to 0. That was their value, because m_active is true only when
    // the effective uid was 0.
    ~OrdinaryUser()
    {
        if (m_active) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    // Not copyable, so the ids are switched and restored exactly once.
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_active;
};

// What one row does to the window.
enum class Action { Open, Compute, Save, Export, Paste };

// How the window must look afterwards.
enum class Outcome {
    KeepsEverything,  // a box; area, counts, list and the file on disk as before
    NewCueLines,      // no box; the area holds the given lines, the list and its count stay
    FailingFirstRow,  // a box; the list holds only the failing row with In and Out
};

// The message box text for a file the loader refuses.
QString cannotOpen(const QString& path, const QString& reason)
{
    return QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht geöffnet werden. ") +
           reason + QLatin1Char('.');
}

// The error box's text for a failed save or export: the file, the system's reason, a full stop.
Step notWritten(const QString& reason)
{
    // Returns a Step, so the expected text can be completed with whatever path the row's prepare
    // step chose at run time.
    return [reason](const QString& path) {
        return QStringLiteral("Die Datei ") + path +
               QStringLiteral(" konnte nicht geschrieben werden. ") + reason + u'.';
    };
}

QStringList lines(const QString& text)
{
    // Splitting an empty QString gives one empty item, so empty text is mapped to an empty list.
    // That lets an empty area compare equal to no titles.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

const QStringList kTwelveTitles = [] {
    QStringList titles;
    for (int i = 1; i <= 12; ++i) {
        titles.append(QStringLiteral("TITEL %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    return titles;
}();

}  // namespace

// QTest data columns need these types registered as metatypes.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Step)

class BadInputWindowTest : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before and cleanup after every data row, so each row starts from a freshly
    // loaded and computed window.
    void init();
    void cleanup();
    void badInputLosesNothing_data();
    void badInputLosesNothing();
    void cueLineAreaAtCapacityIsComputed();

private:
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_saved;          // a file saved earlier, holding kSavedBytes
    QStringList m_areaLines;  // the twelve cue lines of the loaded list
    // The computed list as it stood after init, which each outcome compares with the list
    // afterwards.
    std::vector<tarvelin::CueRow> m_rows;
};

namespace {
const QByteArray kSavedBytes = "schon gespeichert";
}

void BadInputWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Others get read and execute on the folder so it stays reachable while file access runs as an
    // ordinary user. Write stays with the owner.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ExeOther | QFile::ReadOther);
    m_saved = m_dir->filePath(QStringLiteral("liste.txt"));
    writeFile(m_saved, kSavedBytes);

    BoxRecorder boxes;
    DialogAnswer dialog;
    m_form = std::make_unique<TForm1>(nullptr, TForm1::InstanceCheck::Skip);
    // DialogAnswer hands this path to the file dialog that Button1 opens. Button5 then computes
    // the list, and no box may appear.
    dialog.path = kDataDir + QStringLiteral("/fixtures/zwoelf-titel.edl");
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QTest::mouseClick(m_form->Button5, Qt::LeftButton);
    QVERIFY(boxes.texts().isEmpty());
    m_areaLines = lines(m_form->RichEdit2->toPlainText());
    m_rows = m_form->ListView1Model->rows();
    QCOMPARE(m_areaLines.size(), 12);
    QCOMPARE(m_rows.size(), std::size_t{12});
}

void BadInputWindowTest::cleanup()
{
    if (m_dir) {
        // A row may have left the folder read-only. Restoring owner write lets the temporary
        // folder delete its contents.
        QFile::setPermissions(m_dir->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The window is destroyed before the folder it may still refer to.
    m_form.reset();
    m_dir.reset();
}

void BadInputWindowTest::badInputLosesNothing_data()
{
    QTest::addColumn<Action>("action");
    // Prepares the input in the folder and returns the path the dialog answers (Open, Save,
    // Export) or the text the row types (Compute: the rate; Paste: the text).
    QTest::addColumn<Step>("prepare");
    QTest::addColumn<bool>("ordinaryUser");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<Outcome>("outcome");
    // The box text for the path or text from prepare; empty: no box.
    QTest::addColumn<Step>("message");
    // For NewCueLines: the titles the area's lines end with.
    QTest::addColumn<QStringList>("titles");

    using Make = Step;
    using Text = Step;
    // An empty expected text means no box may appear.
    const Text none = [](const QString&) { return QString(); };
    // The refused integer in count_beyond_64_bit is printed with the system locale's decimal
    // point, so the expectation reads it from the same place.
    const QString decimal = QLocale::system().decimalPoint();
    // Points at a file under the test data, ignoring the row's folder; file below instead writes
    // the given bytes into that folder when the row is prepared.
    const auto fixture = [](const char* name) -> Make {
        return [name](const QString&) {
            return kDataDir + QStringLiteral("/fixtures/") + QLatin1String(name);
        };
    };
    const auto file = [](const char* name, QByteArray bytes) -> Make {
        return [name, bytes](const QString& dir) {
            const QString path = dir + QLatin1Char('/') + QLatin1String(name);
            writeFile(path, bytes);
            return path;
        };
    };
    const Text tooLarge = [](const QString&) {
        return QString::fromStdU16String(std::u16string(tarvelin::kTooLargeMessage)) +
               QLatin1Char('.');
    };
    // For a Compute row the input is the typed rate, so the expected message quotes exactly what
    // was typed.
    const auto notAFloat = [](const QString& rate) {
        return QStringLiteral("'") + rate + QStringLiteral("' ist kein gültiger Gleitkommawert.");
    };

    QTest::newRow("missing_file")
        << Action::Open << Make([](const QString& d) { return d + QStringLiteral("/fehlt.edl"); })
        << false << false << Outcome::KeepsEverything << Text([](const QString& p) {
               return cannotOpen(p, QStringLiteral("Das System kann die angegebene Datei nicht "
                                                   "finden"));
           })
        << QStringList();
    // A folder whose name ends in .edl, so only its kind, not its name, sets it apart from a list.
    QTest::newRow("directory") << Action::Open << Make([](const QString& d) {
        QDir(d).mkdir(QStringLiteral("ordner.edl"));
        return d + QStringLiteral("/ordner.edl");
    }) << false << false << Outcome::KeepsEverything
                               << Text([](const QString& p) {
                                      return cannotOpen(
                                          p, QStringLiteral(
                                                 "Der angegebene Name ist ein Ordner und keine "
                                                 "Datei"));
                                  })
                               << QStringList();
    // A copy of the good fixture with every permission bit cleared. ordinaryUser is set because
    // root would read it anyway.
    QTest::newRow("no_read_permission")
        << Action::Open << Make([](const QString& d) {
               const QString path = d + QStringLiteral("/gesperrt.edl");
               QFile::copy(kDataDir + QStringLiteral("/fixtures/zwoelf-titel.edl"), path);
               QFile::setPermissions(path, QFileDevice::Permissions());
               return path;
           })
        << true << false << Outcome::KeepsEverything << Text([](const QString& p) {
               return cannotOpen(p, QStringLiteral("Zugriff verweigert"));
           })
        << QStringList();
    // One byte more than kTextCapacity is refused with kTooLargeMessage; log_of_200_mb checks the
    // same with 200 << 20 = 209,715,200 bytes set by resize.
    QTest::newRow("over_capacity")
        << Action::Open
        << file("voll.edl", QByteArray(static_cast<qsizetype>(tarvelin::kTextCapacity) + 1, 'A'))
        << false << false << Outcome::KeepsEverything << tooLarge << QStringList();
    QTest::newRow("log_of_200_mb") << Action::Open << Make([](const QString& d) {
        const QString path = d + QStringLiteral("/log.edl");
        QFile log(path);
        log.open(QIODevice::WriteOnly);
        log.resize(200 << 20);
        return path;
    }) << false << false << Outcome::KeepsEverything
                                   << tooLarge << QStringList();
    // The files below load; what they hold replaces the cue lines, as any opened list does.
    QTest::newRow("empty_file") << Action::Open << file("leer.edl", QByteArray()) << false << false
                                << Outcome::NewCueLines << none << QStringList();
    // The length is given, so exactly these seven bytes are taken. The loop adds 4096 bytes of
    // i*131 mod 256; 131 is odd, so every run of 256 steps covers each byte value once (i = 2
    // gives 6). The file loads, yields no cue lines and sets the count to zero.
    QByteArray binary(
        "\x7F"
        "ELF\x02\x01\x01",
        7);
    for (int i = 0; i < 4096; ++i) {
        binary.append(static_cast<char>((i * 131) & 0xFF));
    }
    QTest::newRow("binary_file") << Action::Open << file("programm.edl", binary) << false << false
                                 << Outcome::NewCueLines << none << QStringList();
    // The expected titles come from the CP1252 case's cue-line file, so a UTF-16 list with BOM
    // must give the same lines. CR characters are removed before splitting, so CRLF in the
    // expected file does not matter.
    QTest::newRow("utf16_with_bom")
        << Action::Open << fixture("musik-utf16le-bom.edl") << false << false
        << Outcome::NewCueLines << none
        << lines(QString::fromUtf8(
                     readFile(kDataDir +
                              QStringLiteral("/cases/fixture-musik-crlf-cp1252/cue-lines.txt")))
                     .trimmed()
                     .remove(QLatin1Char('\r')));
    QTest::newRow("rtf_file")
        << Action::Open << fixture("musik-rtf.edl") << false << false << Outcome::NewCueLines
        << none
        << lines(QString::fromUtf8(readFile(kDataDir + QStringLiteral("/cases/fixture-musik-rtf/"
                                                                      "cue-lines.txt")))
                     .trimmed()
                     .remove(QLatin1Char('\r')));
    // Puts a single NUL byte right before the first "000003  ", inside the list between two
    // events.
    QByteArray withNul = readFile(kDataDir + QStringLiteral("/fixtures/zwoelf-titel.edl"));
    withNul.insert(withNul.indexOf("000003  "), QByteArray("\0", 1));
    // A NUL is a character like any other: every event keeps its cue line.
    QTest::newRow("nul_bytes")
        << Action::Open << file("nul.edl", withNul) << false << false << Outcome::NewCueLines
        << none
        << lines(QString::fromUtf8(readFile(kDataDir + QStringLiteral("/cases/fixture-zwoelf-titel/"
                                                                      "cue-lines.txt")))
                     .trimmed()
                     .remove(QLatin1Char('\r')));

    // Ten thousand letters are no number at all; 1E400 in the next row is beyond the range of a
    // double. Both are refused as a float, and only the first row keeps In and Out.
    const QString longRate(10'000, QLatin1Char('x'));
    QTest::newRow("rate_of_10000_characters")
        << Action::Compute << Make([longRate](const QString&) { return longRate; }) << false
        << false << Outcome::FailingFirstRow << Text(notAFloat) << QStringList();
    QTest::newRow("rate_beyond_double")
        << Action::Compute << Make([](const QString&) { return QStringLiteral("1E400"); }) << false
        << false << Outcome::FailingFirstRow << Text(notAFloat) << QStringList();
    // 01:11:20:01 at 10^300 frames per second: a count far beyond 64 bits.
    QTest::newRow("count_beyond_64_bit")
        << Action::Compute << Make([](const QString&) { return QStringLiteral("1E300"); }) << false
        << false << Outcome::FailingFirstRow << Text([decimal](const QString&) {
               // 01:11:20:01 is 4280 seconds and one frame, and 4280 × 10^300 + 1 frames is about
               // 4.28 × 10^303. That number is quoted with the locale's decimal point.
               return QStringLiteral("'4") + decimal +
                      QStringLiteral("28E303' ist kein gültiger Integerwert.");
           })
        << QStringList();

    // kTextCapacity characters pasted after the twelve lines already in the area go past capacity,
    // so CueLineEdit refuses the paste and the area stays as it was.
    QTest::newRow("paste_beyond_capacity")
        << Action::Paste << Make([](const QString&) {
               return QString(static_cast<qsizetype>(tarvelin::kTextCapacity), QLatin1Char('A'));
           })
        << false << false << Outcome::KeepsEverything
        << Text([](const QString&) { return CueLineEdit::capacityMessage(); }) << QStringList();

    const QString kAccessDenied = QStringLiteral("Zugriff verweigert");
    const QString kTooLarge = QStringLiteral("Die Datei ist für den Datenträger zu groß");
    // Each write failure is tried for both Save and Export; the tag prefix keeps the row names
    // apart.
    for (const Action action : {Action::Save, Action::Export}) {
        const QByteArray tag = action == Action::Save ? "save_" : "export_";
        // The path is the file saved in init itself, so the check that kSavedBytes is unchanged
        // covers the refused overwrite.
        QTest::newRow(tag + "onto_read_only_file") << action << Make([](const QString& d) {
            const QString path = d + QStringLiteral("/liste.txt");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
            return path;
        }) << false << false << Outcome::KeepsEverything
                                                   << Text(notWritten(kAccessDenied))
                                                   << QStringList();
        QTest::newRow(tag + "onto_full_disk")
            << action << Make([](const QString& d) { return d + QStringLiteral("/liste.txt"); })
            << false << true << Outcome::KeepsEverything << Text(notWritten(kTooLarge))
            << QStringList();
        // The folder loses owner write; cleanup gives it back. ordinaryUser is set because root
        // could still create files in it.
        QTest::newRow(tag + "into_read_only_folder") << action << Make([](const QString& d) {
            QFile::setPermissions(
                d, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            return d + QStringLiteral("/liste.txt");
        }) << true << false << Outcome::KeepsEverything
                                                     << Text(notWritten(kAccessDenied))
                                                     << QStringList();
    }
}

void BadInputWindowTest::badInputLosesNothing()
{
    QFETCH(Action, action);
    QFETCH(Step, prepare);
    QFETCH(bool, ordinaryUser);
    QFETCH(bool, fullDisk);
    QFETCH(Outcome, outcome);
    QFETCH(Step, message);
    QFETCH(QStringList, titles);

    // The two count labels are read before the action so KeepsEverything can compare them
    // afterwards.
    const QString label10 = m_form->Label10->text();
    const QString label11 = m_form->Label11->text();
    // prepare runs before the ordinary-user and full-disk scope opens, so its own setup writes use
    // the normal rights and disk.
    const QString input = prepare(m_dir->path());
    BoxRecorder boxes;
    DialogAnswer dialog;
    UrlSink desktop;
    {
        // Both guards end at the closing brace, so the checks below, including reading the saved
        // file, run with normal rights and a normal disk.
        const OrdinaryUser user(ordinaryUser);
        const tarvelin::testsupport::FullDisk disk(fullDisk);
        switch (action) {
            case Action::Open:
                dialog.path = input;
                QTest::mouseClick(m_form->Button1, Qt::LeftButton);
                break;
            case Action::Compute:
                m_form->ComboBox1->setEditText(input);
                QTest::mouseClick(m_form->Button5, Qt::LeftButton);
                break;
            case Action::Save:
                dialog.path = input;
                QTest::mouseClick(m_form->Button3, Qt::LeftButton);
                break;
            case Action::Export:
                dialog.path = input;
                QTest::mouseClick(m_form->Button4, Qt::LeftButton);
                break;
            case Action::Paste:
                // The text goes through the clipboard and is pasted at the end of the area, so
                // CueLineEdit's capacity check sees the combined size. Clearing the clipboard
                // afterwards keeps the large text from reaching later rows.
                QApplication::clipboard()->setText(input);
                m_form->RichEdit2->moveCursor(QTextCursor::End);
                m_form->RichEdit2->paste();
                QApplication::clipboard()->clear();
                break;
        }
    }

    const QString expectedBox = message(input);
    QCOMPARE(boxes.texts(), expectedBox.isEmpty() ? QStringList() : QStringList{expectedBox});
    // Checked for every row, including those that write to that very path.
    QVERIFY2(readFile(m_saved) == kSavedBytes, "the file saved before is unchanged");

    switch (outcome) {
        case Outcome::KeepsEverything:
            QCOMPARE(lines(m_form->RichEdit2->toPlainText()), m_areaLines);
            QCOMPARE(m_form->Label10->text(), label10);
            QVERIFY(m_form->ListView1Model->rows() == m_rows);
            QCOMPARE(m_form->Label11->text(), label11);
            break;
        // A loaded file replaces only the cue lines: the title count follows the new area, while
        // the computed list and its count stay until the next compute.
        case Outcome::NewCueLines: {
            const QStringList area = lines(m_form->RichEdit2->toPlainText());
            QCOMPARE(area.size(), titles.size());
            for (qsizetype i = 0; i < area.size(); ++i) {
                QVERIFY2(area[i].endsWith(titles[i].trimmed()), qPrintable(area[i]));
            }
            QCOMPARE(m_form->Label10->text(), QStringLiteral("Anzahl Titel: %1").arg(area.size()));
            QVERIFY(m_form->ListView1Model->rows() == m_rows);
            QCOMPARE(m_form->Label11->text(), label11);
            break;
        }
        case Outcome::FailingFirstRow: {
            QCOMPARE(lines(m_form->RichEdit2->toPlainText()), m_areaLines);
            // After a failed compute the list holds one row, with the first row's In and Out and
            // both text fields empty.
            const std::vector<tarvelin::CueRow> expected = {
                {m_rows[0].in, m_rows[0].out, u"", u""}};
            QVERIFY(m_form->ListView1Model->rows() == expected);
            QCOMPARE(m_form->Label11->text(), label11);
            break;
        }
    }
}

// The cue-line area filled to its capacity: "Rechnen TC" counts every line.
void BadInputWindowTest::cueLineAreaAtCapacityIsComputed()
{
#if defined(__SANITIZE_ADDRESS__)
    // Sixteen million characters through a live view take minutes under the sanitizers; the
    // optimised pass runs this case, and the unit tests keep the capacity under them.
    QSKIP("the capacity case runs in the optimised pass");
#endif
    BoxRecorder boxes;
    const QString line = QStringLiteral("10:00:00:00      10:00:16:06         SONG.MP3");
    // How many copies of the line plus its newline fit into kTextCapacity; the line is 45
    // characters, so each takes 46.
    const qsizetype count = static_cast<qsizetype>(tarvelin::kTextCapacity) / (line.size() + 1);
    QString text;
    text.reserve(count * (line.size() + 1));
    for (qsizetype i = 0; i < count; ++i) {
        text += line;
        text += QLatin1Char('\n');
    }
    // Dropping the last newline avoids an empty final line, which would not be a cue line.
    text.chop(1);
    m_form->RichEdit2->setPlainText(text);
    QTest::mouseClick(m_form->Button5, Qt::LeftButton);
    QVERIFY(boxes.texts().isEmpty());
    // Every line must become a row and count in Label11, and no box may appear.
    QCOMPARE(m_form->ListView1Model->rowCount(), static_cast<int>(count));
    QCOMPARE(m_form->Label11->text(), QStringLiteral("Anzahl Titel: %1").arg(count));
    // 10:00:16:06 minus 10:00:00:00 is 16 seconds and 6 frames, which the list shows as "00:16".
    QVERIFY(m_form->ListView1Model->rows().back().length == u"00:16");
}

int main(int argc, char** argv)
{
    // The application object is created before the test object, because the window needs it to
    // exist.
    TarvelinApplication app(argc, argv);
    BadInputWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BadInputWindowTest.moc"
