/*
 * Runs the open and save dialogs, or a handler installed for tests, and builds suggested save
 * names. Execute tries the program-wide handler first, then a real QFileDialog configured from the
 * dialog's fields; either way an empty path means cancelled.
 */
#include "ui/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "ui/Texts.h"

namespace tarvelin::ui {

namespace {

FileDialog::Handler& currentDialogHandler()
{
    // One handler for the whole program; it stays empty until setHandler installs one.
    static FileDialog::Handler handler;
    return handler;
}

QString runRealDialog(QWidget* parent, const FileDialog& dialog)
{
    QFileDialog box(parent, dialog.Title);
    box.setNameFilter(dialog.Filter);
    box.setDefaultSuffix(dialog.DefaultExt);
    if (dialog.mode() == FileDialog::Mode::Open) {
        box.setAcceptMode(QFileDialog::AcceptOpen);
        box.setFileMode(QFileDialog::ExistingFile);
    } else {
        box.setAcceptMode(QFileDialog::AcceptSave);
        box.setFileMode(QFileDialog::AnyFile);
    }
    if (!dialog.FileName.isEmpty()) {
        const QFileInfo suggested(dialog.FileName);
        // A relative suggestion keeps the dialog's default folder and only pre-fills the name.
        if (suggested.isAbsolute()) {
            box.setDirectory(suggested.absolutePath());
        }
        box.selectFile(suggested.fileName());
    }
    // Cancelling or selecting nothing returns an empty path.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return {};
    }
    return box.selectedFiles().constFirst();
}

}  // namespace

bool FileDialog::Execute(QWidget* parent)
{
    const QString chosen =
        currentDialogHandler() ? currentDialogHandler()(*this) : runRealDialog(parent, *this);
    // An empty path from a handler also counts as cancelled, and FileName keeps its earlier value.
    if (chosen.isEmpty()) {
        return false;
    }
    FileName = chosen;
    return true;
}

QString SuggestedFileName(const QString& listFileName, const QString& suffix,
                          const QString& extension)
{
    // With suffix " Musikfolge", extension "txt" and list "Folder/Film.edl", this gives Film
    // Musikfolge.txt inside the list's absolute folder.
    const QString name = suffix + QLatin1Char('.') + extension;
    if (listFileName.isEmpty()) {
        return texts::kDefaultListName.toString() + name;
    }
    const QFileInfo list(listFileName);
    return list.absoluteDir().filePath(list.completeBaseName() + name);
}

FileDialog::Handler FileDialog::setHandler(Handler handler)
{
    // Returns the handler that was installed before, so a test can put it back.
    return std::exchange(currentDialogHandler(), std::move(handler));
}

}  // namespace tarvelin::ui
