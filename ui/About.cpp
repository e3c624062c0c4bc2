/*
 * Builds the about dialog: a fixed-size window holding a bevelled panel of caption and value rows,
 * the program's icon with a faded reflection, a clickable logo and an OK button. Captions are
 * right-aligned to one common edge and values left-aligned at another, so every row splits at the
 * same place. The contact label, the website label and the logo all send their clicks to
 * m_openUrl. The constructor fills m_openUrl with the desktop opener before any click can happen,
 * and setUrlOpener can replace it afterwards. Each time the window goes from hidden to shown,
 * setVisible centres it over its owner.
 */
#include "ui/About.h"

#include "generated/Product.h"
#include "net/Maker.h"
#include "ui/DialogSupport.h"
#include "ui/Texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <utility>

namespace texts = tarvelin::ui::texts;

// Starts null; the constructor does not assign it.
TAboutBox* AboutBox = nullptr;

namespace {

// setUpFixedDialog fixes the window at this client size so the user cannot resize it; every
// coordinate below is laid out inside it.
constexpr QSize kAboutClientSize(442, 295);
// Captions end at x 219 and values start at x 242, which leaves the same 23-pixel gap in every
// row.
constexpr int kCaptionRight = 219;
constexpr int kValueLeft = 242;

// A label that runs a function when it is clicked with the left mouse button.
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The function runs only when the release lands inside the label, so pressing and then
        // dragging off the link cancels the click; the base handler runs either way.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

QFont rowFont()
{
    // Every caption and value uses this font by default; only the rights notice value gets a font
    // of its own.
    return QFont(QStringLiteral("Tahoma"), 10, QFont::Bold);
}

QLabel* setUpLabel(QLabel* label, const char* name, const QString& text, const QFont& font)
{
    label->setObjectName(QString::fromLatin1(name));
    // Plain text shows characters such as '<' literally rather than as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(text);
    // Sizing happens after the font and text are set, so width() is the text's real width, which
    // addCaption needs for right alignment.
    label->adjustSize();
    return label;
}

// A caption whose right edge stands at the common caption edge, so the colons line up whatever
// the font's widths.
QLabel* addCaption(QWidget* panel, const char* name, const QString& text, int top)
{
    QLabel* label = setUpLabel(new QLabel(panel), name, text, rowFont());
    // A caption 80 pixels wide moves to x 139, so its right edge lands on 219.
    label->move(kCaptionRight - label->width(), top);
    return label;
}

QLabel* addValue(QWidget* panel, const char* name, const QString& text, int top,
                 const QFont& font = rowFont())
{
    QLabel* label = setUpLabel(new QLabel(panel), name, text, font);
    label->move(kValueLeft, top);
    return label;
}

// Links keep the desktop's highlight colour and a plain background whatever style sheet the
// program's theme applies.
void makeLink(QLabel* label)
{
    // The colour is read once, from the application palette's active highlight, when the label is
    // built.
    const QColor colour = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colour.name()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The program's icon fitted into the upper part of `box`, with a fading mirror image of it below.
QPixmap iconWithReflection(QSize box)
{
    // For the 105-pixel square box used below, iconSide is 70, left is (105-70)/2 = 17, and
    // mirrorHeight is 35.
    const int iconSide = box.height() * 2 / 3;
    const QPixmap icon =
        tarvelin::ui::svgPixmap(QStringLiteral(":/app_icon.svg"), QSize(iconSide, iconSide));
    // The result takes the icon's device pixel ratio, so its physical size is box times that ratio
    // while drawing still uses logical coordinates.
    const qreal ratio = icon.devicePixelRatio();
    QPixmap result(box * ratio);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    // An unreadable icon leaves a fully transparent picture that still has the box's size.
    if (icon.isNull()) return result;

    const int left = (box.width() - iconSide) / 2;
    const int mirrorHeight = box.height() - iconSide;
    QImage mirror = icon.toImage().mirrored(false, true);
    {
        // The painter is scoped so that it finishes with the mirror before the mirror is drawn
        // into the result.
        QPainter fade(&mirror);
        // DestinationIn keeps the mirror's colours and scales its alpha by the gradient's alpha.
        // The top of the reflection is therefore at most 110/255 opaque, and it fades to nothing
        // at mirrorHeight; below that the gradient pads with its last stop, which clears the rest.
        fade.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient gradient(0, 0, 0, mirrorHeight);
        gradient.setColorAt(0, QColor(0, 0, 0, 110));
        gradient.setColorAt(1, QColor(0, 0, 0, 0));
        fade.fillRect(QRectF(0, 0, iconSide, iconSide), gradient);
    }
    QPainter painter(&result);
    painter.drawPixmap(left, 0, icon);
    // Only the top mirrorHeight of the flipped icon is drawn, directly under the icon. The source
    // rectangle is in the image's physical pixels, hence the multiplication by ratio; with a
    // 70-pixel icon, 35 pixels of reflection fill the box down to 105.
    painter.drawImage(QRectF(left, iconSide, iconSide, mirrorHeight), mirror,
                      QRectF(0, 0, mirror.width(), mirrorHeight * ratio));
    return result;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, tarvelin::ui::kDialogFlags)
{
    tarvelin::ui::setUpFixedDialog(this, "AboutBox", texts::kAboutCaption.toString(),
                                   QFont(QStringLiteral("MS Sans Serif"), 8), kAboutClientSize);
    // An empty opener installs the desktop default, so m_openUrl is never empty when a link is
    // clicked.
    setUrlOpener({});

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(8, 3, 441, 249);

    // The row tops are 24, 48, 73, 99 and 124; each value is placed at its caption's top.
    CopyrightLabel = addCaption(Panel1, "CopyrightLabel", texts::kAboutRights.toString(), 73);

    OKButton = new QPushButton(texts::kOk.toString(), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(169, 258, 85, 30);
    tarvelin::ui::setCheckIcon(OKButton);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    Label3 = addCaption(Panel1, "Label3", texts::kAboutProduct.toString(), 24);
    Label5 = addValue(Panel1, "Label5", QString::fromLatin1(tarvelin::product::kName), 24);
    Label4 = addCaption(Panel1, "Label4", texts::kAboutVersion.toString(), 48);
    Label6 = addValue(Panel1, "Label6", QString::fromLatin1(tarvelin::product::kFullVersion), 46);
    Label7 = addCaption(Panel1, "Label7", texts::kAboutContact.toString(), 99);
    // The lambda reads the Label8 member when the click happens, which is after this assignment
    // has finished.
    Label8 = setUpLabel(new ClickLabel(Panel1, [this] { Label8Click(Label8); }), "Label8",
                        QString::fromLatin1(tarvelin::maker::kContact), rowFont());
    Label8->move(kValueLeft, 99);
    makeLink(Label8);
    Label1 = addValue(Panel1, "Label1", texts::kAboutRightsNotice.toString(), 73,
                      QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));

    sImage2 = new QLabel(Panel1);
    sImage2->setObjectName(QStringLiteral("sImage2"));
    sImage2->setGeometry(17, 18, 105, 105);
    sImage2->setAlignment(Qt::AlignCenter);
    // The 105-pixel square label gets the icon in its upper two thirds and the reflection below.
    sImage2->setPixmap(iconWithReflection(sImage2->size()));
    sImage2->setAccessibleName(texts::kAccessibleIcon.toString());

    // A click on the logo opens the website, through the same handler as Label9.
    sImage1 = new ClickLabel(Panel1, [this] { Label9Click(sImage1); });
    sImage1->setObjectName(QStringLiteral("sImage1"));
    sImage1->setGeometry(273, 146, 76, 70);
    sImage1->setAlignment(Qt::AlignCenter);
    // The logo is scaled to fit the 76 by 70 label with its proportions kept.
    sImage1->setPixmap(
        tarvelin::ui::svgPixmapFitted(QStringLiteral(":/logo.svg"), sImage1->size()));
    sImage1->setAccessibleName(texts::kAccessibleLogo.toString());

    Label2 = addCaption(Panel1, "Label2", texts::kAboutWebsite.toString(), 124);

    Label9 = setUpLabel(new ClickLabel(Panel1, [this] { Label9Click(Label9); }), "Label9",
                        QString::fromLatin1(tarvelin::maker::kHost), rowFont());
    Label9->move(kValueLeft, 124);
    makeLink(Label9);
    // Escape does not close the about window; OK, Enter and the title bar's close button do.
    tarvelin::ui::setEscapeButton(this, nullptr);
    // Puts the window back on screen if a window manager minimises it while it is shown.
    tarvelin::ui::keepOnScreen(this);
}

void TAboutBox::Label8Click(QObject* /*Sender*/)
{
    // The contact text gets the mailto: scheme, so the desktop hands it to a mail program.
    m_openUrl(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(tarvelin::maker::kContact)));
}

void TAboutBox::Label9Click(QObject* /*Sender*/)
{
    m_openUrl(QUrl(QString::fromLatin1(tarvelin::maker::kWebsite)));
}

void TAboutBox::setUrlOpener(UrlOpener opener)
{
    // Any empty function falls back to QDesktopServices; its success result is discarded.
    if (opener)
        m_openUrl = std::move(opener);
    else
        m_openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
}

void TAboutBox::setVisible(bool visible)
{
    // Centring happens only on the hidden-to-shown change, so a call while the window is already
    // visible does not move it.
    if (visible && !isVisible()) tarvelin::ui::centreOverOwner(this);
    QDialog::setVisible(visible);
}
