/*
 * A fixed-size dialog for entering a track choice as text. SetChoice stores a TrackChoice and
 * shows its text, selected. OK parses the edited text back into the stored choice and accepts only
 * if parsing does not throw. Cancel and Escape reject and leave the stored choice as it was.
 */
#include "ui/Musikspuren.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "ui/DialogSupport.h"
#include "ui/TarvelinApplication.h"
#include "ui/Texts.h"

namespace texts = tarvelin::ui::texts;

namespace {

constexpr QSize kTracksClientSize(392, 142);

QLabel* addLabel(QWidget* parent, const char* name, QStringView text, int top)
{
    auto* label = new QLabel(text.toString(), parent);
    label->setObjectName(QLatin1String(name));
    label->move(12, top);
    // Only the label's position is fixed; its size follows its text.
    label->adjustSize();
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, QStringView caption, const QRect& place)
{
    auto* button = new QPushButton(caption.toString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

}  // namespace

TMusikspurenForm::TMusikspurenForm(QWidget* parent) : QDialog(parent, tarvelin::ui::kDialogFlags)
{
    tarvelin::ui::setUpFixedDialog(this, "MusikspurenForm", texts::kTracksCaption.toString(),
                                   tarvelin::ui::tahomaFont(8), kTracksClientSize);

    Label1 = addLabel(this, "Label1", texts::kTracksPrompt, 12);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 32, 368, 24);
    Edit1->setFont(tarvelin::ui::tahomaFont(10));
    Edit1->setClearButtonEnabled(true);
    Edit1->setAccessibleName(texts::kTracksCaption.toString());
    Label2 = addLabel(this, "Label2", texts::kTracksHint, 64);

    OKBtn = addButton(this, "OKBtn", texts::kOk, QRect(94, 100, 95, 30));
    tarvelin::ui::setCheckIcon(OKBtn);
    OKBtn->setDefault(true);
    CancelBtn = addButton(this, "CancelBtn", texts::kCancel, QRect(199, 100, 105, 30));
    CancelBtn->setIcon(QIcon(QStringLiteral(":/icons/cross.svg")));
    CancelBtn->setIconSize(tarvelin::ui::kIconSize);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(OKBtn); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(CancelBtn); });
    tarvelin::ui::setEscapeButton(this, CancelBtn);
    tarvelin::ui::keepOnScreen(this);
}

void TMusikspurenForm::SetChoice(const tarvelin::TrackChoice& choice)
{
    m_choice = choice;
    Edit1->setText(QString::fromStdU16String(choice.Text()));
    // With the text selected, typing replaces the whole list.
    Edit1->selectAll();
}

void TMusikspurenForm::OKBtnClick(QObject*)
{
    try {
        // m_choice is assigned only when Parse returns; if it throws, the previous choice is kept.
        m_choice = tarvelin::TrackChoice::Parse(Edit1->text().toStdU16String());
    } catch (...) {
        // The dialog stays open with the list marked, to be put right or cancelled.
        TarvelinApplication::ReportFailure(std::current_exception());
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    // Reached only after a successful parse, so an accepted dialog always holds the parsed choice.
    accept();
}

void TMusikspurenForm::CancelBtnClick(QObject*)
{
    reject();
}

void TMusikspurenForm::setVisible(bool visible)
{
    // Called on each change from hidden to shown, before the base class shows the dialog.
    if (visible && !isVisible()) tarvelin::ui::centreOverOwner(this);
    QDialog::setVisible(visible);
}
