/*
 * Helpers shared by the dialogs for placing a window before it appears, rendering SVG resources at
 * the screen's pixel ratio, and giving buttons their icon. Two small event filters, each parented
 * to its dialog, catch Escape presses and minimising. centreOverOwner prefers the parent's window,
 * then the active window, and otherwise falls back to centreOnDesktop.
 */
#include "ui/DialogSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

namespace tarvelin::ui {

namespace {

qreal screenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, pictures are rendered at ratio 1.
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The frame's size once the window has been shown; before that only the client size is known.
QSize outerSize(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    // Until the native window exists, the frame geometry is not reliable, so the client size is
    // used instead.
    return frame.isValid() && window->testAttribute(Qt::WA_WState_Created) ? frame.size()
                                                                           : window->size();
}

void centreIn(QWidget* window, const QRect& area)
{
    const QSize size = outerSize(window);
    // A 400 by 300 window in an area centred on (960, 540) moves to (760, 390).
    window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

// Restores a watched window whenever it becomes minimised while it is shown.
class OnScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            // keepOnScreen installs this filter only on widgets, so the cast holds.
            auto* window = static_cast<QWidget*>(watched);
            if (window->isVisible() && window->isMinimized()) {
                // After the window manager has finished with the change it asked for.
                QTimer::singleShot(0, window, [window] {
                    // The window is the timer's context, so the call is dropped if the window is
                    // destroyed first; the state is checked again because it may have changed by
                    // then.
                    if (!window->isVisible() || !window->isMinimized()) return;
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                    window->show();
                    window->raise();
                    window->activateWindow();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Gives Escape on a watched dialog one meaning: press the button, or, without one, nothing.
class EscapeKey : public QObject {
public:
    EscapeKey(QObject* parent, QAbstractButton* button) : QObject(parent), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every event other than an Escape key press passes on unchanged.
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return QObject::eventFilter(watched, event);
        if (m_button) m_button->click();
        // Escape is consumed even when there is no button, so QDialog never sees it and never
        // rejects.
        return true;
    }

private:
    // The pointer becomes null if the button is deleted, so a deleted button is never clicked.
    QPointer<QAbstractButton> m_button;
};

QRect availableArea(const QWidget* window)
{
    // Uses the window's own screen, then the primary screen; with neither, the rectangle is empty.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

QPixmap svgPixmap(const QString& path, QSize size)
{
    QSvgRenderer renderer(path);
    // An unreadable file or an empty size gives a null pixmap.
    if (!renderer.isValid() || size.isEmpty()) return {};
    const qreal ratio = screenRatio();
    // At ratio 2, a 70 by 70 request makes a 140 by 140 pixel image that is painted into a 70 by
    // 70 logical rectangle.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap svgPixmapFitted(const QString& path, QSize box)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    // A 200 by 100 picture fitted into a 76 by 70 box comes out 76 by 38.
    return svgPixmap(path, renderer.defaultSize().scaled(box, Qt::KeepAspectRatio));
}

QFont tahomaFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void setUpFixedDialog(QDialog* dialog, const char* name, const QString& caption, const QFont& font,
                      QSize size)
{
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(caption);
    dialog->setWindowIcon(programIcon());
    dialog->setFont(font);
    dialog->setFixedSize(size);
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/app_icon.svg"));
}

QIcon checkIcon()
{
    return QIcon(QStringLiteral(":/icons/check.svg"));
}

void setCheckIcon(QPushButton* button)
{
    button->setIcon(checkIcon());
    button->setIconSize(kIconSize);
}

void keepOnScreen(QWidget* dialog)
{
    // The filter is parented to the dialog, so it is deleted along with it.
    dialog->installEventFilter(new OnScreenKeeper(dialog));
}

void setEscapeButton(QDialog* dialog, QAbstractButton* button)
{
    dialog->installEventFilter(new EscapeKey(dialog, button));
}

void centreOverOwner(QWidget* dialog)
{
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!owner) {
        owner = QApplication::activeWindow();
        // The dialog itself does not count as its own owner.
        if (owner == dialog) owner = nullptr;
    }
    // A hidden owner gives no sensible centre, so the desktop is used instead.
    if (owner && owner->isVisible())
        centreIn(dialog, owner->frameGeometry());
    else
        centreOnDesktop(dialog);
}

void centreOnDesktop(QWidget* dialog)
{
    const QRect area = availableArea(dialog);
    // With no screen the area is invalid and the window stays where it is.
    if (area.isValid()) centreIn(dialog, area);
}

}  // namespace tarvelin::ui
