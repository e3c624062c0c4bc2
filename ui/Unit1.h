// TForm1: the main window "Tarvelin v." and the version, the program's one working window.
//
// It binds one conversion session to the controls: "Öffnen EDL" opens an EDL in the session and
// shows one cue line per music event, "Rechnen TC" has the session turn the cue lines into the
// cue list, and the list is saved as text or exported to a spreadsheet, each with the session's
// music report. The handlers only read the controls, call the session and write the controls;
// every rule about EDLs and timecodes lives in conversion/. The controls are built in
// Unit1Controls.cpp. The menu shows the music report in its own window, loads a work catalogue
// and chooses the music tracks (Unit1Music.cpp), and opens the help, terms and about windows.
// Creating the window runs the single-instance guard (FormCreate) unless the window is only an
// offscreen picture. An EDL named on the command line or dropped on the window is loaded as if
// chosen in "Öffnen EDL"; a dropped .xlsx or .csv is loaded as the work catalogue.
//
// Controls and their roles:
//   Image4     the maker's logo; a click opens the maker's website
//   Label10    first title count: number of cue lines after "Öffnen EDL"
//   Label1     "Eingang EDL Datei"
//   Button1    "Öffnen EDL"
//   RichEdit1  the raw-text buffer: the loaded EDL's lines, each followed by CR LF, kept by the
//              session (never visible, not a widget)
//   RichEdit2  the cue-line area, editable by the user
//   Label6     "Film:"
//   ComboBox1  the frame-rate box
//   Label4     "fps"
//   Label5     "Ohne frames" / "Mit frames", follows the display mode
//   CheckBox1  the display mode: checked gives minutes and seconds, unchecked full timecode
//   Label11    second title count: number of cue rows after "Rechnen TC"
//   Label3     "Rechnen TC Code"
//   Button5    "Rechnen TC"
//   ListView1  the cue list (In, Out, Länge, Music Titles) over ListView1Model
//   Label2     "Ausgang GEMA VB"
//   Button3    "Speichern als Text"
//   Button4    "Nach Excel exportieren"
//   StatusBar1 date, time, ticker and version panels
//   MainMenu1  the menu bar: M1 "Menü" with Musikfolge1, Werkkatalog1, Musikspuren1, N2
//              (separator), K1, Garantie1, About1, N1 (separator), B1
//   ImageList1 the icons of buttons and menu items
//   Timer1     the 25 ms status bar timer, off at start
//   IdHTTP1    the HTTP client that fetches the ticker text
//   OpenDialog2     the file-open dialog of "Werkkatalog laden…"
//   MusikfolgeForm  the window "Musikfolge", made when first opened, then hidden and reused
//   MusikspurenForm the dialog "Musikspuren", made when first opened
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/ConversionSession.h"
#include "net/TickerDownload.h"
#include "ui/CueLineEdit.h"
#include "ui/FileDialog.h"

class CueListModel;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QMimeData;
class QPushButton;
class QTableView;
class TMusikfolgeForm;
class TMusikspurenForm;
class TStatusBar;
namespace tarvelin::net {
class TInetCheckThread;
}

// Indexes of the icons in TForm1::ImageList1.
enum ImageIndex {
    kImageOpenFolder,
    kImageCalculator,
    kImageTextPage,
    kImageSpreadsheet,
    kImageHelp,
    kImageNotepad,
    kImageInfo,
    kImageCross,
    kImageCheck,
    kImageMusicReport,
    kImageCatalogue,
    kImageTracks,
    kImageCount
};

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Run: the program's main window, guarded against a second copy. Skip: a window that is
    // only rendered (the help window's picture, tests); it takes no lock.
    enum class InstanceCheck { Run, Skip };

    explicit TForm1(QWidget* parent = nullptr, InstanceCheck check = InstanceCheck::Run);
    ~TForm1() override;

    QPushButton* Button1;
    QPushButton* Button3;
    tarvelin::ui::FileDialog OpenDialog1{tarvelin::ui::FileDialog::Mode::Open};
    tarvelin::ui::FileDialog SaveDialog1{tarvelin::ui::FileDialog::Mode::Save};
    QPushButton* Button5;
    CueLineEdit* RichEdit2;
    QTableView* ListView1;
    CueListModel* ListView1Model;
    QLabel* Label4;
    QComboBox* ComboBox1;
    QPushButton* Button4;
    QMenuBar* MainMenu1;
    QMenu* M1;
    QAction* K1;
    QAction* About1;
    std::vector<QIcon> ImageList1;
    TStatusBar* StatusBar1;
    QTimer Timer1;
    QLabel* Label2;
    QLabel* Label6;
    QAction* N1;
    QAction* B1;
    QAction* Garantie1;
    QLabel* Image4;
    QLabel* Label10;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label11;
    QCheckBox* CheckBox1;
    QLabel* Label5;
    tarvelin::net::TickerHttpClient IdHTTP1;
    QAction* Musikfolge1;
    QAction* Werkkatalog1;
    QAction* Musikspuren1;
    QAction* N2;
    tarvelin::ui::FileDialog OpenDialog2{tarvelin::ui::FileDialog::Mode::Open};
    TMusikfolgeForm* MusikfolgeForm = nullptr;
    TMusikspurenForm* MusikspurenForm = nullptr;

    // The central widget holding the controls; its size is the client area, 733 x 635.
    QWidget* ClientArea;

    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void RichEdit2Change(QObject* Sender);
    void CheckBox1MouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                            int X, int Y);
    void Button4Click(QObject* Sender);
    void ListView1Change(QObject* Sender);
    void About1Click(QObject* Sender);
    void K1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void FormCreate(QObject* Sender);
    void B1Click(QObject* Sender);
    void Garantie1Click(QObject* Sender);
    void FormActivate(QObject* Sender);
    void Image4Click(QObject* Sender);
    void Musikfolge1Click(QObject* Sender);
    void Werkkatalog1Click(QObject* Sender);
    void Musikspuren1Click(QObject* Sender);

    // Normalises the raw-text buffer and extracts its cue lines again.
    void stern(QObject* Sender);

    // The conversion behind the window: the buffer, the cue lines, the rows and the report.
    tarvelin::ConversionSession Session;
    // The raw-text buffer, every line followed by CR LF.
    const std::u16string& RichEdit1() const { return Session.Buffer().Text(); }

    // Loads the EDL fileName into the raw-text buffer and fills the cue-line area from it, as
    // "Öffnen EDL" does with the file chosen in its dialog. A file that cannot be loaded throws
    // the loader's failure and changes nothing.
    void OpenEdl(const QString& fileName);

    // Runs OpenEdl(fileName) once the event loop is back, reporting a failure in the error box:
    // for the file named on the command line and for a dropped file.
    void OpenEdlLater(const QString& fileName);

    // Rebuilds the cue-line area and Label10 from the session's cue lines (the part of
    // "Öffnen EDL" after the list is opened).
    void FillCueLines();

    // Loads the work catalogue fileName (.xlsx or .csv) into the session for the music report,
    // as "Werkkatalog laden…" does with the file chosen in its dialog, and shows the new report
    // in an open Musikfolge window. A catalogue that cannot be used throws its German message
    // and the session keeps the catalogue it had.
    void LoadCatalogue(const QString& fileName);
    // Runs LoadCatalogue(fileName) once the event loop is back, reporting a failure in the error
    // box: for a dropped file.
    void LoadCatalogueLater(const QString& fileName);

    // The path of the last EDL loaded, empty before the first.
    QString edlFileName() const { return m_edlFileName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A single local .edl, .xlsx or .csv file may be dropped on the window; every other drop is
    // refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Runs FormActivate on the window's first activation once no modal window is open.
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createMenu();
    void connectHandlers();
    void setAccessibleNames();
    void setCueLineText(const QString& text);
    QString suggestedOutputName(const QString& extension) const;
    static std::filesystem::path localPath(const QString& fileName);

    // The outcome of the connectivity probe: the ticker text, then the clock.
    void InetCheckResult(QObject* Sender, bool aResult);

    // Tells the user that the file was written without a music report, and why.
    void warnWithoutReport(const tarvelin::MusicReportOutcome& report);

    // The report of the last computation, or before the first one the note that there is none.
    tarvelin::MusicReportOutcome musicReport() const;
    // Shows the current report in the Musikfolge window when it is open.
    void refreshMusikfolge();

    QString m_edlFileName;
    bool m_computed = false;
    bool m_shown = false;
    bool m_activated = false;
};

// What a drag's data offers the main window: the one local file it holds, by the kind its
// extension names (letter case ignored), or nothing when the data holds anything else (no file,
// several files, another extension, a folder, a remote address).
struct DroppedFile {
    enum class Kind { None, Edl, Catalogue };
    Kind kind = Kind::None;
    QString path;
};
DroppedFile DroppedFileOf(const QMimeData* data);

// The extensions of the work catalogue's files, without the dot.
inline constexpr const char* kCatalogueExtensions[] = {"xlsx", "csv"};

extern TForm1* Form1;
// The news line of the status bar ticker; empty until the probe's outcome arrives.
extern QString TickerText;
// Where the next tick draws the ticker text's left edge, in ticker-image pixels.
extern int TickerPos;
// The status bar panel that shows the ticker.
extern int TickerPanel;
// The ticker's text when the maker's server does not answer: 70 blanks and a hint.
QString TickerNotice();
// Starts the probe's thread. When the system cannot create it, deletes the probe and shows the
// error box over owner; false then.
bool StartProbeThread(tarvelin::net::TInetCheckThread* probe, QWidget* owner);
