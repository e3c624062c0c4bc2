// The main window's music menu: the Musikfolge window, loading a work catalogue and choosing the
// music tracks. Each handler reads what the user chose, sets it on the session and shows the
// outcome; the catalogue and the track choice last for the run.

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "export/CatalogueFile.h"
#include "ui/Musikfolge.h"
#include "ui/Musikspuren.h"
#include "ui/TarvelinApplication.h"
#include "ui/Texts.h"
#include "ui/Unit1.h"

namespace texts = tarvelin::ui::texts;

tarvelin::MusicReportOutcome TForm1::musicReport() const
{
    tarvelin::MusicReportOutcome outcome = Session.Report();
    if (!m_computed) {
        // Before the first "Rechnen TC" there are no rows and no rate to report on.
        outcome.report.reset();
        outcome.reason = texts::kReportNotComputed.toString().toStdU16String();
    }
    return outcome;
}

void TForm1::refreshMusikfolge()
{
    if (MusikfolgeForm != nullptr && MusikfolgeForm->isVisible()) {
        MusikfolgeForm->ShowReport(musicReport(), m_edlFileName);
    }
}

void TForm1::Musikfolge1Click(QObject*)
{
    if (MusikfolgeForm == nullptr) {
        MusikfolgeForm = new TMusikfolgeForm(this);
    }
    MusikfolgeForm->ShowReport(musicReport(), m_edlFileName);
    MusikfolgeForm->show();
    MusikfolgeForm->raise();
    MusikfolgeForm->activateWindow();
}

void TForm1::Werkkatalog1Click(QObject*)
{
    // The first time, the dialog starts in the list's folder, where a production's files lie.
    if (OpenDialog2.FileName.isEmpty() && !m_edlFileName.isEmpty()) {
        OpenDialog2.FileName = QFileInfo(m_edlFileName).absolutePath() + QLatin1Char('/');
    }
    if (OpenDialog2.Execute(this)) {
        LoadCatalogue(OpenDialog2.FileName);
    }
}

void TForm1::LoadCatalogue(const QString& fileName)
{
    Session.SetCatalogue(tarvelin::LoadWorkCatalogue(QFile::encodeName(fileName).toStdString()));
    refreshMusikfolge();
}

void TForm1::LoadCatalogueLater(const QString& fileName)
{
    QTimer::singleShot(0, this, Guarded([this, fileName] { LoadCatalogue(fileName); }));
}

void TForm1::Musikspuren1Click(QObject*)
{
    if (MusikspurenForm == nullptr) {
        MusikspurenForm = new TMusikspurenForm(this);
    }
    MusikspurenForm->SetChoice(Session.Tracks());
    if (MusikspurenForm->exec() != QDialog::Accepted) {
        return;
    }
    Session.SetTracks(MusikspurenForm->Choice());
    // The loaded list is read again with the choice, as a cancelled "Öffnen EDL" reads it; without
    // a list the cue-line area keeps what was typed into it.
    if (!RichEdit1().empty()) {
        stern(Musikspuren1);
        FillCueLines();
    }
}
