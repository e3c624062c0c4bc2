// The controls of the main window: their kinds, names, places, fonts, icons, tab order and
// accessible names, the menu, and the handlers each control's events call. Fixed positions at
// 96 dots per inch, as the window's layout has always been.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include "conversion/Messages.h"
#include "generated/Product.h"
#include "ui/CueLineEdit.h"
#include "ui/CueListModel.h"
#include "ui/DialogSupport.h"
#include "ui/StatusBar.h"
#include "ui/TarvelinApplication.h"
#include "ui/Texts.h"
#include "ui/Unit1.h"

namespace texts = tarvelin::ui::texts;

namespace {

// The fixed client size: the status bar placed at top 615 with height 20 ends exactly at 635, and
// it spans the full 733 width.
constexpr int kClientWidth = 733;
constexpr int kClientHeight = 635;

// The text for both counter labels before anything is counted: whatever TitleCountText gives for
// zero.
QString titleCount0()
{
    return QString::fromStdU16String(tarvelin::TitleCountText(0));
}

// Sets the object name and the absolute geometry in one step and returns the pointer with its own
// type, so place(new QComboBox(area), ...) yields a QComboBox* the caller can keep configuring.
template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

}  // namespace

// Every control is a child of ClientArea at fixed coordinates, and the area's fixed size sets the
// window's client size. Button icons are read from ImageList1 here, so it must already hold them.
void TForm1::createControls()
{
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(kClientWidth, kClientHeight);
    // Children that set no font of their own inherit this one.
    ClientArea->setFont(tarvelin::ui::tahomaFont(8));
    ClientArea->setAutoFillBackground(true);
    setCentralWidget(ClientArea);
    QWidget* area = ClientArea;

    // Labels are only moved; adjustSize takes width and height from the text and font, so the
    // sizes of longer captions need no fixed numbers.
    auto label = [area](const char* name, const QString& text, int left, int top, int size) {
        auto* control = new QLabel(text, area);
        control->setObjectName(QLatin1String(name));
        control->setFont(tarvelin::ui::tahomaFont(size));
        control->move(left, top);
        control->adjustSize();
        return control;
    };
    // Every button is 30 high, bold Tahoma 10, with a 24 by 24 icon taken from ImageList1 at the
    // given index.
    auto button = [this, area](const char* name, const QString& text, int left, int top, int width,
                               ImageIndex icon) {
        auto* control = place(new QPushButton(text, area), name, left, top, width, 30);
        control->setFont(tarvelin::ui::tahomaFont(10, true));
        control->setIcon(ImageList1[icon]);
        control->setIconSize(QSize(24, 24));
        // Enter presses a focused button, as Space does.
        control->setAutoDefault(true);
        return control;
    };

    // The SVG is rendered once to a 35 by 35 pixmap; the hand cursor suggests a click, which
    // reaches this window through the event filter installed in connectHandlers.
    Image4 = place(new QLabel(area), "Image4", 7, 0, 35, 35);
    Image4->setAlignment(Qt::AlignCenter);
    Image4->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(QSize(35, 35)));
    Image4->setCursor(Qt::PointingHandCursor);
    Label10 = label("Label10", titleCount0(), 348, 13, 10);
    Label1 = label("Label1", texts::kInputEdl.toString(), 454, 10, 12);
    Button1 = button("Button1", texts::kOpenEdl.toString(), 591, 4, 117, kImageOpenFolder);

    RichEdit2 = place(new CueLineEdit(area), "RichEdit2", 6, 39, 711, 250);
    RichEdit2->setFont(tarvelin::ui::tahomaFont(8));

    Label6 = label("Label6", texts::kFilm.toString(), 8, 297, 12);
    // Editable with three preset rates; index 1 selects "25". NoInsert keeps typed rates out of
    // the list, so it always offers just these three.
    ComboBox1 = place(new QComboBox(area), "ComboBox1", 47, 297, 44, 21);
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("30")});
    ComboBox1->setCurrentIndex(1);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Label4 = label("Label4", texts::kFps.toString(), 98, 298, 12);
    Label5 = label("Label5", texts::kWithoutFrames.toString(), 135, 298, 12);
    CheckBox1 = place(new QCheckBox(texts::kMinutesSeconds.toString(), area), "CheckBox1", 238, 298,
                      105, 20);
    CheckBox1->setFont(tarvelin::ui::tahomaFont(10));
    // Starts checked.
    CheckBox1->setChecked(true);
    Label11 = label("Label11", titleCount0(), 348, 299, 10);
    Label3 = label("Label3", texts::kComputeCode.toString(), 455, 296, 12);
    Button5 = button("Button5", texts::kCompute.toString(), 591, 293, 117, kImageCalculator);
    // Starts disabled, as Button3 and Button4 do.
    Button5->setEnabled(false);

    // The form, not the view, is the model's parent, so the model is owned by the form.
    ListView1Model = new CueListModel(this);
    ListView1 = place(new QTableView(area), "ListView1", 6, 326, 711, 250);
    ListView1->setModel(ListView1Model);
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows can be selected but never edited in place.
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control; the arrow keys move inside it.
    ListView1->setTabKeyNavigation(false);
    ListView1->setWordWrap(false);
    ListView1->setTextElideMode(Qt::ElideRight);
    ListView1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListView1->verticalHeader()->hide();
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows keep a fixed height of 17 pixels; the hidden row header shows no numbers.
    ListView1->verticalHeader()->setDefaultSectionSize(17);
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListView1->horizontalHeader()->setHighlightSections(false);
    // One width per column; the loop reads kColumnCount entries, so the array needs at least that
    // many. 75 + 75 + 75 + 450 = 675 leaves 36 of the view's 711 pixels for frame and scroll bar.
    const int widths[] = {75, 75, 75, 450};
    for (int column = 0; column < CueListModel::kColumnCount; ++column) {
        ListView1->setColumnWidth(column, widths[column]);
    }

    Label2 = label("Label2", texts::kOutputGema.toString(), 199, 585, 12);
    Button3 = button("Button3", texts::kSaveAsText.toString(), 355, 580, 155, kImageTextPage);
    Button3->setEnabled(false);
    Button4 = button("Button4", texts::kExportExcel.toString(), 514, 580, 194, kImageSpreadsheet);
    Button4->setEnabled(false);

    StatusBar1 = place(new TStatusBar(area), "StatusBar1", 0, 615, kClientWidth, 20);
    StatusBar1->setPanelText(
        3, texts::kStatusVersion.toString().arg(QLatin1String(tarvelin::product::kVersion)));

    // The status bar and the logo never take focus, so Tab skips them.
    for (QWidget* passive : {static_cast<QWidget*>(StatusBar1), static_cast<QWidget*>(Image4)}) {
        passive->setFocusPolicy(Qt::NoFocus);
    }
    // The chain runs Button1, RichEdit2, Button5, ComboBox1, CheckBox1, ListView1, Button3,
    // Button4: the compute button comes right after the text, before the rate and checkbox it
    // uses.
    setTabOrder(Button1, RichEdit2);
    setTabOrder(RichEdit2, Button5);
    setTabOrder(Button5, ComboBox1);
    setTabOrder(ComboBox1, CheckBox1);
    setTabOrder(CheckBox1, ListView1);
    setTabOrder(ListView1, Button3);
    setTabOrder(Button3, Button4);
    // Tab in the cue-line area moves on to the next control instead of inserting a tab character.
    RichEdit2->setTabChangesFocus(true);
    Button1->setFocus();
    // Must run last: it uses every control created above.
    setAccessibleNames();
}

// Screen readers take a control's caption as its name; the controls without one get a name here.
void TForm1::setAccessibleNames()
{
    Image4->setAccessibleName(texts::kAccessibleLogo.toString());
    RichEdit2->setAccessibleName(texts::kAccessibleCueLines.toString());
    ComboBox1->setAccessibleName(texts::kAccessibleFrameRate.toString());
    // Its caption shows the format, not what it is for.
    CheckBox1->setAccessibleName(texts::kAccessibleDisplayMode.toString());
    ListView1->setAccessibleName(texts::kAccessibleCueList.toString());
    StatusBar1->setAccessibleName(texts::kAccessibleStatusBar.toString());
}

// One menu with three music items, a separator, help, terms and about, a second separator and
// quit, in that order.
void TForm1::createMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    M1 = MainMenu1->addMenu(texts::kMenu.toString());
    M1->setObjectName(QStringLiteral("M1"));
    auto item = [this](const char* name, const QString& caption, ImageIndex icon) {
        QAction* action = M1->addAction(ImageList1[icon], caption);
        action->setObjectName(QLatin1String(name));
        // Shows the icon even where the application setting would hide icons in menus.
        action->setIconVisibleInMenu(true);
        return action;
    };
    Musikfolge1 = item("Musikfolge1", texts::kMenuMusicReport.toString(), kImageMusicReport);
    Werkkatalog1 = item("Werkkatalog1", texts::kMenuCatalogue.toString(), kImageCatalogue);
    Musikspuren1 = item("Musikspuren1", texts::kMenuTracks.toString(), kImageTracks);
    N2 = M1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    K1 = item("K1", texts::kMenuHelp.toString(), kImageHelp);
    Garantie1 = item("Garantie1", texts::kMenuTerms.toString(), kImageNotepad);
    About1 = item("About1", texts::kMenuAbout.toString(), kImageInfo);
    N1 = M1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    B1 = item("B1", texts::kMenuQuit.toString(), kImageCross);
}

// Must run after createControls and createMenu, since it reads the pointers they set; ListView1
// has a selection model only after setModel.
void TForm1::connectHandlers()
{
    // Each signal's own arguments are dropped; the handler is called with the sender as its only
    // argument.
    auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)(QObject*)) {
        connect(sender, signal, this,
                Guarded([this, sender, handler](auto&&...) { (this->*handler)(sender); }));
    };
    bind(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    bind(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    bind(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    bind(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    bind(RichEdit2, &QPlainTextEdit::textChanged, &TForm1::RichEdit2Change);
    // Both a change to the rows and a change of the selection call the same handler.
    bind(ListView1Model, &QAbstractItemModel::dataChanged, &TForm1::ListView1Change);
    bind(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged,
         &TForm1::ListView1Change);
    bind(K1, &QAction::triggered, &TForm1::K1Click);
    bind(Garantie1, &QAction::triggered, &TForm1::Garantie1Click);
    bind(About1, &QAction::triggered, &TForm1::About1Click);
    bind(B1, &QAction::triggered, &TForm1::B1Click);
    bind(Musikfolge1, &QAction::triggered, &TForm1::Musikfolge1Click);
    bind(Werkkatalog1, &QAction::triggered, &TForm1::Werkkatalog1Click);
    bind(Musikspuren1, &QAction::triggered, &TForm1::Musikspuren1Click);
    bind(&Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    // Events of the checkbox and the logo go through this window's eventFilter.
    CheckBox1->installEventFilter(this);
    Image4->installEventFilter(this);
}
