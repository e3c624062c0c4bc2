// WindowSeams: stand-ins for the windows' modal seams in widget tests.
//
// BoxRecorder records every message box instead of showing it; DialogAnswer answers every file
// dialog with one path, DialogScript each dialog with the next of prepared paths. Each installs its
// handler for its lifetime and puts the previous one back when destroyed, however the test ends.
// They decide nothing about what a window shows.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ui/FileDialog.h"
#include "ui/MessageBox.h"

namespace tarvelin::testsupport {

class BoxRecorder {
public:
    // observer, when given, also sees every box as it is recorded.
    explicit BoxRecorder(std::function<void(const ui::BoxRequest&)> observer = {});
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // The texts of the recorded boxes, in order.
    QStringList texts() const;

    std::vector<ui::BoxRequest> boxes;

private:
    ui::MessageBox::Handler m_previous;
};

class DialogAnswer {
public:
    DialogAnswer();
    ~DialogAnswer();
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    QString path;   // the answer; empty: the user cancels
    int asked = 0;  // how many dialogs were shown

private:
    ui::FileDialog::Handler m_previous;
};

// Answers the file dialogs with prepared paths in order (none left, or an empty one: the user
// cancels) and keeps what each dialog asked with.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    std::vector<QString> answers;
    std::vector<QString> askedFilters;
    std::vector<QString> askedNames;
    std::vector<QString> askedTitles;

private:
    ui::FileDialog::Handler m_previous;
};

}  // namespace tarvelin::testsupport
