// TMusikfolgeForm: the window "Musikfolge", the music report of the last "Rechnen TC" on screen.
//
// Above, the report's head (production, rate, length, music total, uses, works, the loaded work
// catalogue, date) and a line when no catalogue is loaded; below, the tabs "Musikfolge" (one row
// per use), "Summen" (one row per work, then "Gesamt") and, when a catalogue marks files as not
// music, "Keine Musik". The tables have the columns of the exported workbook. Without a report the
// window shows why instead of the tabs. The report alone can be saved as text or as a workbook.
//
// The main window builds the report (ConversionSession::Report) and hands it over whenever it may
// have changed; this window only shows and saves what it was given. It is resizable and not modal,
// so it can stay open beside the main window; closing hides it.
//
// Controls and their roles:
//   Label1       the head of the report, two label/value pairs a line
//   Label2       "kein Werkkatalog geladen …", shown while no catalogue is loaded
//   PageControl1 the tabs: TabSheet1 "Musikfolge" (ListView1, Label3 the note on skipped rows),
//                TabSheet2 "Summen" (ListView2), TabSheet3 "Keine Musik" (ListView3)
//   Label4       why there is no report, in place of the tabs
//   Button1      "Speichern als Text"
//   Button2      "Nach Excel exportieren"
//   OKBtn        "OK": closes the window
#pragma once

#include <QDialog>
#include <QString>

#include "conversion/MusicReport.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class ReportTableModel;

class TMusikfolgeForm : public QDialog {
    Q_OBJECT

public:
    explicit TMusikfolgeForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QTableView* ListView1;
    QLabel* Label3;
    QWidget* TabSheet2;
    QTableView* ListView2;
    QWidget* TabSheet3;
    QTableView* ListView3;
    QLabel* Label4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* OKBtn;
    ReportTableModel* ListView1Model;
    ReportTableModel* ListView2Model;
    ReportTableModel* ListView3Model;

    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void OKBtnClick(QObject* Sender);

    // Shows the report. listFileName, the list it is of (empty: none), names the files the save
    // dialogs suggest: "<list> Musikfolge.txt" and ".xlsx" beside it.
    void ShowReport(const tarvelin::MusicReportOutcome& outcome, const QString& listFileName);

    // The report shown.
    const tarvelin::MusicReportOutcome& Report() const { return m_outcome; }

    void setVisible(bool visible) override;

private:
    // Asks for the file to save to, suggesting "<list> Musikfolge.<extension>"; empty when the
    // user cancels.
    QString askForFile(QStringView filter, QStringView title, const QString& extension);
    void showHead();
    void showTables();

    tarvelin::MusicReportOutcome m_outcome;
    QString m_listFileName;
    bool m_placed = false;
};
