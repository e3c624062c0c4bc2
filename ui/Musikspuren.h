// TMusikspurenForm: the dialog "Musikspuren", the audio channels whose events give cue lines.
//
// One text field for a track list such as "A10-A13" or "A9, A11-A12" (empty: every track) with
// OK and "Abbrechen". OK reads the list (TrackChoice::Parse); a list that cannot be read is
// refused with its German message in the error box and the dialog stays open with the text
// marked, so nothing changes until the list is right. What the choice then does to the loaded
// list is the main window's business. Escape cancels, as "Abbrechen" does.
//
// Controls: Label1 the prompt, Edit1 the track list, Label2 the hint, OKBtn, CancelBtn.
#pragma once

#include <QDialog>

#include "conversion/TrackChoice.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TMusikspurenForm : public QDialog {
    Q_OBJECT

public:
    explicit TMusikspurenForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void OKBtnClick(QObject* Sender);
    void CancelBtnClick(QObject* Sender);

    // Puts the choice into the text field, as its canonical text.
    void SetChoice(const tarvelin::TrackChoice& choice);
    // The choice read by the last OK.
    const tarvelin::TrackChoice& Choice() const { return m_choice; }

    void setVisible(bool visible) override;

private:
    tarvelin::TrackChoice m_choice;
};
