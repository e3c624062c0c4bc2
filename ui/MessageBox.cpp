/*
 * Sends every message box through MessageBox::show, which builds a request captioned with the
 * product name. If a handler was installed with setHandler, it receives the request and no box
 * appears. Otherwise a modal QMessageBox with one button is run. When a certain environment
 * variable is set, the caption and text go to standard error instead.
 */
#include "ui/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <utility>

#include "generated/Product.h"
#include "ui/DialogSupport.h"
#include "ui/Texts.h"

namespace tarvelin::ui {

namespace {

namespace texts = tarvelin::ui::texts;

MessageBox::Handler& currentBoxHandler()
{
    // A function-local static that starts empty; show and setHandler share it.
    static MessageBox::Handler handler;
    return handler;
}

QMessageBox::Icon toQtIcon(BoxIcon icon)
{
    switch (icon) {
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Error:
            return QMessageBox::Critical;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

void showRealBox(QWidget* parent, const BoxRequest& request)
{
    if (qEnvironmentVariableIsSet("TARVELIN_MESSAGEBOX_STDERR")) {
        std::fprintf(stderr, "%s: %s\n", request.caption.toUtf8().constData(),
                     request.text.toUtf8().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(toQtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    parent);
    // A Close request gets a reject-role Close button; any other request gets an accept-role OK
    // button.
    QPushButton* button = request.button == BoxButton::Close
                              ? box.addButton(texts::kClose.toString(), QMessageBox::RejectRole)
                              : box.addButton(texts::kOk.toString(), QMessageBox::AcceptRole);
    box.setDefaultButton(button);
    // The one button is both the default and the Escape button, so Enter and Escape both end the
    // box.
    setEscapeButton(&box, button);
    box.exec();
}

}  // namespace

void MessageBox::show(QWidget* parent, const QString& text, BoxIcon icon, BoxButton button)
{
    const BoxRequest request{QString::fromUtf8(product::kName), text, icon, button};
    if (currentBoxHandler()) {
        currentBoxHandler()(parent, request);
    } else {
        showRealBox(parent, request);
    }
}

MessageBox::Handler MessageBox::setHandler(Handler handler)
{
    // Returns the previous handler, so a caller can put it back afterwards.
    return std::exchange(currentBoxHandler(), std::move(handler));
}

}  // namespace tarvelin::ui
