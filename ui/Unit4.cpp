/*
 * Builds the terms dialog: a read-only text in an upper raised panel and an OK button in a lower
 * strip, together 693 by 465. The constructor lays them out, fills the text from the terms lines
 * and sends Memo1's events through eventFilter. BitBtn3Click sets m_closingByOk only around its
 * accept(), and closeEvent lets the window close only while that flag is set. reject does nothing,
 * so Escape is ignored, and eventFilter stops Enter in the text from reaching the default button.
 * setVisible centres the dialog whenever it goes from hidden to shown and gives the text the
 * focus.
 */
#include "ui/Unit4.h"

#include "ui/DialogSupport.h"
#include "ui/Texts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

TForm4* Form4 = nullptr;

namespace {

// Matches the two panels stacked: 420 + 45 = 465.
constexpr QSize kTermsClientSize(693, 465);

// The warranty terms, line by line.
QString termsText()
{
    QStringList lines;
    for (const QStringView line : tarvelin::ui::texts::kTermsLines) lines.append(line.toString());
    // join puts LF only between lines, so the text ends without a trailing line break.
    return lines.join(QLatin1Char('\n'));
}

QFrame* raisedPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

bool isEnterKey(const QEvent* event)
{
    // ShortcutOverride is checked too, because accepting it is what stops Enter from acting as a
    // shortcut.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    tarvelin::ui::setUpFixedDialog(this, "Form4", tarvelin::ui::texts::kTermsCaption.toString(),
                                   tarvelin::ui::tahomaFont(8), kTermsClientSize);

    Panel1 = raisedPanel(this, "Panel1", QRect(0, 0, 693, 420));
    Panel2 = raisedPanel(this, "Panel2", QRect(0, 420, 693, 45));

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(1, 1, 691, 418);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(QFont(QStringLiteral("Times New Roman"), 14));
    // A narrow margin, so that all twenty lines fit the area without a scroll bar.
    Memo1->document()->setDocumentMargin(1);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setTabChangesFocus(true);
    Memo1->setPlainText(termsText());
    Memo1->installEventFilter(this);
    Memo1->setAccessibleName(tarvelin::ui::texts::kAccessibleTerms.toString());

    BitBtn3 = new QPushButton(tarvelin::ui::texts::kOk.toString(), Panel2);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(291, 8, 75, 30);
    tarvelin::ui::setCheckIcon(BitBtn3);
    BitBtn3->setDefault(true);

    setTabOrder(Memo1, BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(BitBtn3); });
    tarvelin::ui::setEscapeButton(this, nullptr);
    tarvelin::ui::keepOnScreen(this);
}

void TForm4::BitBtn3Click(QObject* /*Sender*/)
{
    // closeEvent accepts a close only while this flag is set.
    m_closingByOk = true;
    accept();
    m_closingByOk = false;
}

void TForm4::setVisible(bool visible)
{
    // The dialog is centred only on the change from hidden to shown, so calling show again does
    // not move it.
    if (visible && !isVisible()) tarvelin::ui::centreOnDesktop(this);
    QDialog::setVisible(visible);
    if (visible) Memo1->setFocus(Qt::OtherFocusReason);
}

void TForm4::reject()
{
    // The terms can only be confirmed, never declined: nothing but OK closes the window.
}

void TForm4::closeEvent(QCloseEvent* event)
{
    if (m_closingByOk)
        event->accept();
    else
        event->ignore();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the text area must not reach the dialog, which would press the default button.
    if (watched == Memo1 && isEnterKey(event)) {
        event->accept();
        // Only the KeyPress is consumed; the accepted ShortcutOverride passes on, so Enter arrives
        // as a KeyPress and is consumed here.
        return event->type() == QEvent::KeyPress;
    }
    return QDialog::eventFilter(watched, event);
}
