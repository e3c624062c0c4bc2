/*
 * Renders an annotated picture of the main window without showing it. A TForm1 is built off screen
 * and loaded with a built-in example list, and its handlers run as a user would. The form is then
 * grabbed as a pixmap, and a painted title bar is added above it. Five controls are marked with
 * numbered red circles. The result is scaled, keeping its proportions, into a fixed-size
 * transparent pixmap and centred there.
 */
#include "ui/MainWindowPicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <string>
#include <string_view>

#include "ui/Unit1.h"

namespace {

// The example list the picture is filled from: four music events between picture events.
constexpr std::string_view kExampleEdl =
    "TITLE:   BEISPIELFILM R1\r\n"
    "FCM: NON-DROP FRAME\r\n"
    "000001  A001C003                         V     C        10:00:00:00 10:00:06:00 "
    "01:00:00:00 01:00:06:00 \r\n"
    "*FROM CLIP NAME:  A001C003 TOTALE.MOV \r\n"
    "000002  MUSIK_01                         A     C        00:00:00:00 00:00:42:10 "
    "01:00:06:00 01:00:48:10 \r\n"
    "*FROM CLIP NAME:  SOMMERNACHT.MP3 \r\n"
    "000003  MUSIK_02                         NONE  C        00:00:10:00 00:01:15:00 "
    "01:00:48:10 01:01:53:10 \r\n"
    "AUD  3    4\r\n"
    "*FROM CLIP NAME:  STADTLICHTER THEMA.WAV\r\n"
    "000004  B002C011                         V     C        11:20:00:00 11:20:08:00 "
    "01:01:53:10 01:02:01:10 \r\n"
    "*FROM CLIP NAME:  B002C011 HALBTOTALE.MOV\r\n"
    "000005  MUSIK_03                         A     C        00:01:00:00 00:01:31:20 "
    "01:02:01:10 01:02:33:05 \r\n"
    "*FROM CLIP NAME:  REGEN AM MORGEN.M4A\r\n"
    "000006  MUSIK_04                         A     C        00:00:00:00 00:00:12:00 "
    "01:02:33:05 01:02:45:05 \r\n"
    "*FROM CLIP NAME:  ABSPANN JINGLE.AIFF\r\n";

// The painted title bar's height; it is added above the grabbed form and to every control position
// in cornerOf.
constexpr int kCaptionHeight = 26;

void drawCaption(QPainter& painter, const TForm1& form, int width)
{
    const QRect bar(0, 0, width, kCaptionHeight);
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    gradient.setColorAt(0, QColor(0x6f, 0x8f, 0xb5));
    gradient.setColorAt(1, QColor(0x45, 0x66, 0x8f));
    painter.fillRect(bar, gradient);
    // The 18-pixel icon at top 4 leaves 4 pixels below it (4 + 18 + 4 = 26), so it is centred in
    // the bar.
    form.windowIcon().paint(&painter, QRect(5, 4, 18, 18));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The title starts 28 pixels in, past the icon, which ends at 5 + 18 = 23.
    painter.drawText(bar.adjusted(28, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     form.windowTitle());
    // Minimise and close buttons, drawn plainly.
    painter.setPen(QPen(Qt::white, 2));
    // For a width of 800, right is 790; the minimise stroke runs from 754 to 764 at height 17, and
    // the two close strokes cross between 780 and 790, heights 8 to 18.
    const int right = width - 10;
    painter.drawLine(right - 36, 17, right - 26, 17);
    painter.drawLine(right - 10, 8, right, 18);
    painter.drawLine(right - 10, 18, right, 8);
}

void drawStep(QPainter& painter, QPoint centre, int number)
{
    // A circle 22 pixels across; the number is centred in its bounding square below.
    constexpr int kRadius = 11;
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0xd0, 0x10, 0x10));
    painter.drawEllipse(centre, kRadius, kRadius);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(centre.x() - kRadius, centre.y() - kRadius, 2 * kRadius, 2 * kRadius),
                     Qt::AlignCenter, QString::number(number));
}

// Where a control's top-left corner lands in the picture before scaling.
QPoint cornerOf(const TForm1& form, const QWidget* control)
{
    // mapTo gives the control's place in form coordinates; the caption height is added because the
    // grab is drawn 26 pixels lower in the framed pixmap.
    return control->mapTo(&form, QPoint(0, 0)) + QPoint(0, kCaptionHeight);
}

}  // namespace

QPixmap MainWindowPicture()
{
    // A stack object with no parent, destroyed when the function returns, so each call builds a
    // fresh form.
    TForm1 form(nullptr, TForm1::InstanceCheck::Skip);
    form.setAttribute(Qt::WA_DontShowOnScreen);
    // The order matters: the example list is opened into the session first, then FillCueLines and
    // Button5's handler run on it, so the grab shows the form after these calls.
    form.Session.OpenBytes(std::string(kExampleEdl));
    form.FillCueLines();
    form.Button5Click(form.Button5);
    form.ensurePolished();
    // The form is never shown, so nothing would lay it out; it is sized and its layout activated
    // here so that the child geometries read by grab and mapTo are settled.
    form.resize(form.sizeHint());
    if (form.layout() != nullptr) {
        form.layout()->activate();
    }

    const QPixmap window = form.grab();
    QPixmap framed(window.width(), window.height() + kCaptionHeight);
    framed.fill(form.palette().color(QPalette::Window));
    {
        QPainter painter(&framed);
        painter.setRenderHint(QPainter::Antialiasing);
        drawCaption(painter, form, framed.width());
        painter.drawPixmap(0, kCaptionHeight, window);
        // The offsets move each circle's centre just off the control's top-left corner; the
        // numbers 1 to 5 give the order of the steps in the picture.
        drawStep(painter, cornerOf(form, form.Button1) + QPoint(-2, 2), 1);
        drawStep(painter, cornerOf(form, form.ComboBox1) + QPoint(-4, -2), 2);
        drawStep(painter, cornerOf(form, form.CheckBox1) + QPoint(-4, 0), 3);
        drawStep(painter, cornerOf(form, form.Button5) + QPoint(-2, 2), 4);
        drawStep(painter, cornerOf(form, form.Button3) + QPoint(-2, 2), 5);
    }

    QPixmap picture(kMainWindowPictureWidth, kMainWindowPictureHeight);
    picture.fill(Qt::transparent);
    // The frame is fitted inside the fixed size without distortion; for example, a 1000 by 800
    // frame scaled into 500 by 500 becomes 500 by 400 and is drawn at top 50, leaving transparent
    // strips above and below.
    const QPixmap scaled =
        framed.scaled(picture.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.drawPixmap((picture.width() - scaled.width()) / 2,
                       (picture.height() - scaled.height()) / 2, scaled);
    return picture;
}
