/*
 * A QApplication that catches any exception escaping event delivery and shows its message in the
 * error box over the active window. It also keeps a process-wide flag that records a requested end
 * and queues the event loop's quit.
 */
#include "ui/TarvelinApplication.h"

#include <QMetaObject>

#include "conversion/ConversionError.h"
#include "conversion/Messages.h"
#include "ui/MessageBox.h"

namespace {

bool g_endRequested = false;

}  // namespace

TarvelinApplication::TarvelinApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TarvelinApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // After a failure the event counts as not handled, and delivery of later events goes on.
        ReportFailure(std::current_exception());
    }
    return false;
}

QString ErrorBoxText(const QString& message)
{
    return QString::fromStdU16String(tarvelin::WithFullStop(message.toStdU16String()));
}

QString FailureMessage(std::exception_ptr failure)
{
    return QString::fromStdU16String(tarvelin::FailureMessage(failure));
}

void TarvelinApplication::ReportFailure(std::exception_ptr failure)
{
    tarvelin::ui::MessageBox::show(QApplication::activeWindow(),
                                   ErrorBoxText(FailureMessage(std::move(failure))),
                                   tarvelin::ui::BoxIcon::Error);
}

void TarvelinApplication::requestEnd()
{
    // The flag is set even without an application object, so endRequested still reports it. The
    // quit is queued, so the current handler finishes before the loop ends.
    g_endRequested = true;
    if (QCoreApplication::instance() != nullptr) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
}

bool TarvelinApplication::endRequested()
{
    return g_endRequested;
}
