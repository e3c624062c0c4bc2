/*
 * A wrapping plain-text editor that refuses typing or pasting that would take its text past
 * kTextCapacity characters, and shows a warning box instead. Dropped files are refused here so the
 * window can open them.
 */
#include "ui/CueLineEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "conversion/Capacity.h"
#include "ui/MessageBox.h"
#include "ui/Texts.h"

CueLineEdit::CueLineEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// For the text "abc" the document reports 4, so this returns 3; an empty editor gives 0.
qsizetype CueLineEdit::characterCount() const
{
    // The document counts one paragraph separator after the last block as well.
    return document()->characterCount() - 1;
}

QString CueLineEdit::capacityMessage()
{
    return tarvelin::ui::texts::kCapacityExceeded.toString();
}

bool CueLineEdit::acceptsLength(qsizetype totalLength)
{
    // A length exactly at capacity is accepted; anything over it warns over the top-level window
    // and returns false.
    if (totalLength <= static_cast<qsizetype>(tarvelin::kTextCapacity)) {
        return true;
    }
    tarvelin::ui::MessageBox::show(window(), capacityMessage(), tarvelin::ui::BoxIcon::Warning);
    return false;
}

void CueLineEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Only printable typed text is checked, so Backspace, arrows and other editing keys pass
    // straight through. The new length is the current count, minus the selection being replaced,
    // plus what is typed.
    if (!typed.isEmpty() && typed.front().isPrint() &&
        !acceptsLength(characterCount() - textCursor().selectedText().size() + typed.size())) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool CueLineEdit::canInsertFromMimeData(const QMimeData* source) const
{
    // Files dropped here are for the window to open, not text to insert.
    return source->hasText() && !source->hasUrls();
}

void CueLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        return;
    }
    const QString text = source->text();
    // Same length rule as for typing: the pasted text replaces the current selection.
    if (!acceptsLength(characterCount() - textCursor().selectedText().size() + text.size())) {
        return;
    }
    // The text is inserted as plain text at the cursor, replacing any selection.
    textCursor().insertText(text);
    ensureCursorVisible();
}
