/*
 * Builds the help dialog: a bottom strip with the OK button sits under a tab widget of two pages,
 * and each page holds a scroll box over a content widget whose minimum height makes it scroll. The
 * first page's four SVG pictures are rendered into fixed places when the dialog is constructed.
 * The second page's single picture stays empty until the dialog is first shown; then setVisible
 * fills it from MainWindowPicture. OK accepts the dialog, and Escape is given no button.
 */
#include "ui/Info.h"

#include "ui/DialogSupport.h"
#include "ui/MainWindowPicture.h"
#include "ui/Texts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The shared instance pointer declared extern in the header; it starts null and nothing in this
// file assigns it.
TTForm2* TForm2 = nullptr;

namespace {

// The two children fill this exactly: PageControl1 takes heights 0 to 518 and Panel2 the remaining
// 34 (518 + 34 = 552), both 795 wide.
constexpr QSize kHelpClientSize(795, 552);
// One arrow click or wheel line moves the first page by this many pixels; the second page keeps
// the scroll bar's default step.
constexpr int kScrollStep = 43;
// The bottom of the lowest picture, Image7: 1102 + 397 = 1499; making the content shorter would
// cut that picture off.
constexpr int kSettingsContentHeight = 1499;

// A picture at a fixed place inside a scroll box's content.
QLabel* addPicture(QWidget* content, const char* name, const QRect& geometry, const QString& svg)
{
    auto* label = new QLabel(content);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    // The SVG is rendered at the label's own size, so changing a geometry also changes the
    // resolution of its picture.
    label->setPixmap(tarvelin::ui::svgPixmap(svg, geometry.size()));
    label->setAccessibleName(tarvelin::ui::texts::kAccessibleHelpPicture.toString());
    return label;
}

// A scroll box filling a tab page that scrolls only vertically; the content follows the thumb
// while it is dragged.
QScrollArea* addScrollBox(QWidget* page, const char* name, QWidget* content)
{
    auto* box = new QScrollArea(page);
    box->setObjectName(QString::fromLatin1(name));
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With a resizable widget the content is stretched to the viewport, but never below the
    // minimum height its caller sets, which is what makes the vertical bar appear.
    box->setWidgetResizable(true);
    box->setWidget(content);
    box->verticalScrollBar()->setTracking(true);
    // The layout makes the box fill the whole tab page, with no margin around it.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    return box;
}

}  // namespace

TTForm2::TTForm2(QWidget* parent) : QDialog(parent, tarvelin::ui::kDialogFlags)
{
    tarvelin::ui::setUpFixedDialog(this, "TForm2", tarvelin::ui::texts::kHelpCaption.toString(),
                                   tarvelin::ui::tahomaFont(8), kHelpClientSize);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::NoFrame);
    Panel2->setGeometry(0, 518, 795, 34);

    OKBtn = new QPushButton(tarvelin::ui::texts::kOk.toString(), Panel2);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(315, 2, 85, 30);
    tarvelin::ui::setCheckIcon(OKBtn);
    // Default button, so Enter triggers OK.
    OKBtn->setDefault(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 0, 795, 518);

    // Created without a parent; addTab below reparents the page into PageControl1, which then owns
    // it.
    TabSheet = new QWidget;
    TabSheet->setObjectName(QStringLiteral("TabSheet"));
    auto* settings = new QWidget;
    settings->setMinimumHeight(kSettingsContentHeight);
    Image3 = addPicture(settings, "Image3", QRect(195, 16, 221, 35),
                        QStringLiteral(":/help/edl_manager_title.svg"));
    Image1 = addPicture(settings, "Image1", QRect(40, 63, 539, 625),
                        QStringLiteral(":/help/edl_manager_main.svg"));
    Image2 = addPicture(settings, "Image2", QRect(152, 702, 326, 400),
                        QStringLiteral(":/help/edl_options_comments.svg"));
    Image7 = addPicture(settings, "Image7", QRect(152, 1102, 324, 397),
                        QStringLiteral(":/help/edl_options_options.svg"));
    JvScrollBox1 = addScrollBox(TabSheet, "JvScrollBox1", settings);
    JvScrollBox1->verticalScrollBar()->setSingleStep(kScrollStep);
    PageControl1->addTab(TabSheet, tarvelin::ui::texts::kHelpSettingsTab.toString());

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* usage = new QWidget;
    // Matches Image4's height of 700 at top 0, so the scroll range covers exactly that picture.
    usage->setMinimumHeight(700);
    Image4 = new QLabel(usage);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(24, 0, 715, 700);
    // Centred, so the picture from MainWindowPicture sits in the middle of the 715 by 700 label.
    Image4->setAlignment(Qt::AlignCenter);
    Image4->setAccessibleName(tarvelin::ui::texts::kAccessibleHelpPicture.toString());
    JvScrollBox2 = addScrollBox(TabSheet1, "JvScrollBox2", usage);
    PageControl1->addTab(TabSheet1, tarvelin::ui::texts::kHelpUsageTab.toString());

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(OKBtn); });
    // Escape does not close the help window; only OK and the title bar's close button do.
    tarvelin::ui::setEscapeButton(this, nullptr);
    tarvelin::ui::keepOnScreen(this);
}

void TTForm2::OKBtnClick(QObject* /*Sender*/)
{
    // accept only hides the dialog, so the tab and scroll positions remain for the next opening.
    accept();
}

void TTForm2::setVisible(bool visible)
{
    // This runs only on the change from hidden to shown; a repeated setVisible(true) while the
    // dialog is open neither re-renders the picture nor moves the window.
    if (visible && !isVisible()) {
        // The annotated main window is rendered when it is first needed rather than at start-up,
        // where it would delay the first window.
        if (Image4->pixmap().isNull()) Image4->setPixmap(MainWindowPicture());
        tarvelin::ui::centreOverOwner(this);
    }
    // The base call comes last, so the picture and position are set before the window appears.
    QDialog::setVisible(visible);
}
