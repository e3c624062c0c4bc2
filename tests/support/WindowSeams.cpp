/*
 * Replaces the message-box and file-dialog handlers with recording or scripted ones for an
 * object's lifetime: each constructor installs a lambda capturing this and keeps the handler it
 * replaced, and each destructor puts that one back. Objects that overlap must end in reverse order
 * of creation, and copying is refused because the lambda points at this.
 */
#include "tests/support/WindowSeams.h"

#include <utility>

namespace tarvelin::testsupport {

BoxRecorder::BoxRecorder(std::function<void(const ui::BoxRequest&)> observer)
{
    m_previous = ui::MessageBox::setHandler(
        [this, observer = std::move(observer)](QWidget*, const ui::BoxRequest& box) {
            boxes.push_back(box);
            if (observer) observer(box);
        });
}

BoxRecorder::~BoxRecorder()
{
    ui::MessageBox::setHandler(std::move(m_previous));
}

QStringList BoxRecorder::texts() const
{
    QStringList texts;
    for (const ui::BoxRequest& box : boxes) texts.append(box.text);
    return texts;
}

DialogAnswer::DialogAnswer()
{
    m_previous = ui::FileDialog::setHandler([this](const ui::FileDialog&) {
        ++asked;
        // path is read at each dialog, so a test can change the answer between dialogs.
        return path;
    });
}

DialogAnswer::~DialogAnswer()
{
    ui::FileDialog::setHandler(std::move(m_previous));
}

DialogScript::DialogScript()
{
    m_previous = ui::FileDialog::setHandler([this](const ui::FileDialog& dialog) {
        askedFilters.push_back(dialog.Filter);
        askedNames.push_back(dialog.FileName);
        askedTitles.push_back(dialog.Title);
        if (answers.empty()) return QString();
        const QString answer = answers.front();
        // Answers are consumed from the front, in the order they were prepared.
        answers.erase(answers.begin());
        return answer;
    });
}

DialogScript::~DialogScript()
{
    ui::FileDialog::setHandler(std::move(m_previous));
}

}  // namespace tarvelin::testsupport
