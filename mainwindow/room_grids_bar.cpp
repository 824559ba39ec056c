// TRoom_Grids: the bar over the room column's header (search, delete, sort and floor
// filter, menu, key, group and special-devices buttons) and the counters of the status
// bar.
#include <QAction>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>
#include <QUrl>
#include <QWidgetAction>

#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/grid_balloons.h"
#include "mainwindow/views/grid_images.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/modal_window_scope.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/services/key_card_windows.h"
#include "mainwindow/services/people_windows.h"
#include "platform/date_time.h"

namespace zento {

namespace {

// The floors the filter offers.
constexpr int Floor_Filter_Max = 99;
// The bar's buttons sit in one line below the search field.
constexpr int Bar_Buttons_Top = 18;

// A label that answers a click.
class TClick_Label : public QLabel {
 public:
  using QLabel::QLabel;
  // May stay empty; a click then does just what a plain QLabel does.
  std::function<void()> On_Click;

 protected:
  // The base class handles the press first, then a left press runs On_Click. It reacts on press,
  // not on release.
  void mousePressEvent(QMouseEvent* event) override {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && On_Click) On_Click();
  }
};

// Index 0 picks English and 2 German; any other value falls to Greek. Mind the argument order:
// English, Greek, German.
QString Bar_Word(const char16_t* en, const char16_t* el, const char16_t* de) {
  return QString::fromUtf16(Language_Index == 0 ? en : Language_Index == 2 ? de : el);
}

}  // namespace

// The button belongs to parent and starts at the fixed square size. It has no position yet;
// Add_Bar_Button gives it one.
TRxSpeedButton* TRoom_Grids::New_Bar_Button(QWidget* parent, const char* name, int glyph, const QString& hint) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetFlat(true);
  button->SetGlyph(QPixmap::fromImage(Grid_Images().BAR_16.Image(glyph)));
  button->setToolTip(hint);
  // Square: the bar's thirteen buttons fit the room column's width.
  button->setFixedSize(18, 18);
  return button;
}

// Creates the widgets, menus and connections, mostly with empty texts that Apply_Language_Texts
// fills in later. The order of the place calls is the order of the buttons from left to right, so
// moving a block moves its button.
void TRoom_Grids::Build_Bar() {
  BtnContainer = new QWidget(PanelAsCaption1);
  BtnContainer->setObjectName(QStringLiteral("BtnContainer"));
  BtnContainer->setAutoFillBackground(true);

  auto* label = new TClick_Label(BtnContainer);
  label->setObjectName(QStringLiteral("Label4"));
  label->setGeometry(3, 1, 96, 16);
  label->setCursor(Qt::PointingHandCursor);
  label->On_Click = [this] { Switch_Search_Mode(); };
  Label4 = label;
  // This property is the store of the search mode: 1 searches by room, 0 is the other mode.
  // Search_Changed, Switch_Search_Mode and Apply_Language_Texts read it back.
  Label4->setProperty("Tag", 0);
  Search_Edit = new TMyEdit(BtnContainer);
  Search_Edit->setObjectName(QStringLiteral("Search_Edit"));
  Search_Edit->setGeometry(100, 1, 158, 17);
  Search_Edit->OnChange = [this](QObject*) { Search_Changed(); };

  auto place = [this](TRxSpeedButton* button) { Add_Bar_Button(button); };
  // The texts of the bar and its menus: Apply_Language_Texts.
  BTN_DELETE = New_Bar_Button(BtnContainer, "BTN_DELETE", 0, QString());
  place(BTN_DELETE);
  connect(BTN_DELETE, &QAbstractButton::clicked, this,
          [this] { Delete_Current_Room(QGuiApplication::queryKeyboardModifiers()); });

  BTN_ASC = New_Bar_Button(BtnContainer, "BTN_ASC", 1, QString());
  // Must come before place, which reads the width to find where the next button starts.
  BTN_ASC->setFixedSize(30, 18);  // the glyph and the drop-down mark
  place(BTN_ASC);
  BTN_ASC_Menu = new QMenu(BTN_ASC);
  BTN_ASC_Menu->setObjectName(QStringLiteral("BTN_ASC_Menu"));
  TBXLabelItem1 = BTN_ASC_Menu->addSection(QString());
  TBXLabelItem1->setObjectName(QStringLiteral("TBXLabelItem1"));
  TBX_Rooms_Asc = BTN_ASC_Menu->addAction(QString());
  TBX_Rooms_Asc->setObjectName(QStringLiteral("TBX_Rooms_Asc"));
  TBX_Cust_Asc = BTN_ASC_Menu->addAction(QString());
  TBX_Cust_Asc->setObjectName(QStringLiteral("TBX_Cust_Asc"));
  TBX_Cust_Desc = BTN_ASC_Menu->addAction(QString());
  TBX_Cust_Desc->setObjectName(QStringLiteral("TBX_Cust_Desc"));
  for (QAction* item : {TBX_Rooms_Asc, TBX_Cust_Asc, TBX_Cust_Desc}) item->setCheckable(true);
  connect(TBX_Rooms_Asc, &QAction::triggered, this, [this] { Sort_Rooms(TRoom_Sort::Rooms_Asc, true); });
  connect(TBX_Cust_Asc, &QAction::triggered, this, [this] { Sort_Rooms(TRoom_Sort::Customers_Asc, true); });
  connect(TBX_Cust_Desc, &QAction::triggered, this, [this] { Sort_Rooms(TRoom_Sort::Customers_Desc, true); });
  TBXLabelItem2 = BTN_ASC_Menu->addSection(QString());
  TBXLabelItem2->setObjectName(QStringLiteral("TBXLabelItem2"));
  auto* floor_item = new QWidgetAction(BTN_ASC_Menu);
  Orofos_Edit = new QSpinBox(BTN_ASC_Menu);
  Orofos_Edit->setObjectName(QStringLiteral("Orofos_Edit"));
  Orofos_Edit->setRange(-1, Floor_Filter_Max);
  // A new spin box holds 0, so this changes its text. It is done before the connection below, so
  // building the bar does not run the floor filter. -1, the lowest value, stands for no filter.
  Orofos_Edit->setValue(-1);
  floor_item->setDefaultWidget(Orofos_Edit);
  BTN_ASC_Menu->addAction(floor_item);
  // cleanText leaves out the prefix, so a box showing "Floor: 3" passes "3" on in every language.
  connect(Orofos_Edit, &QSpinBox::textChanged, this, [this] { Set_Floor_Filter(Floor_Of_Text(Orofos_Edit->cleanText())); });
  TBXItem1 = BTN_ASC_Menu->addAction(QString());
  TBXItem1->setObjectName(QStringLiteral("TBXItem1"));
  connect(TBXItem1, &QAction::triggered, this, [this] {
    Orofos_Edit->setValue(-1);
    // setValue signals only when the box changes. If it already shows -1, this direct call is what
    // makes sure the filter is removed.
    Set_Floor_Filter(-1);
  });
  BTN_ASC->SetDropDownMenu(BTN_ASC_Menu);
  BTN_ASC->SetMarkDropDown(true);
  // Needs the button and the three sort actions, so it comes after they are made.
  Update_Sort_Items();

  Menu_Btn = New_Bar_Button(BtnContainer, "Menu_Btn", 8, QString());
  place(Menu_Btn);
  TBXPopupMenu1 = new QMenu(Menu_Btn);
  TBXPopupMenu1->setObjectName(QStringLiteral("TBXPopupMenu1"));
  MoveToRoom_Item = TBXPopupMenu1->addAction(QString());
  MoveToRoom_Item->setObjectName(QStringLiteral("MoveToRoom_Item"));
  connect(MoveToRoom_Item, &QAction::triggered, this, [this] { Move_To_Room(); });
  InHouse_Item = TBXPopupMenu1->addAction(QStringLiteral("Πελάτες/Προσωπικό σε δωμάτια"));
  InHouse_Item->setObjectName(QStringLiteral("InHouse_Item"));
  connect(InHouse_Item, &QAction::triggered, this, [] { People_Windows().Show_Custs_In_Rooms(); });
  HelpItem = TBXPopupMenu1->addAction(QStringLiteral("Help"));
  HelpItem->setObjectName(QStringLiteral("HelpItem"));
  connect(HelpItem, &QAction::triggered, this, [this] { Help_Click(); });
  Menu_Btn->SetDropDownMenu(TBXPopupMenu1);

  BTN_KEY_READ = New_Bar_Button(BtnContainer, "BTN_KEY_READ", 4, QString());
  place(BTN_KEY_READ);
  connect(BTN_KEY_READ, &QAbstractButton::clicked, this, [this] { Key_Read_Click(); });
  BTN_KEY_WRITE = New_Bar_Button(BtnContainer, "BTN_KEY_WRITE", 5, QString());
  place(BTN_KEY_WRITE);
  connect(BTN_KEY_WRITE, &QAbstractButton::clicked, this, [this] { Key_Write_Click(); });
  Groups_Btn = New_Bar_Button(BtnContainer, "Groups_Btn", 6, QString());
  place(Groups_Btn);
  connect(Groups_Btn, &QAbstractButton::clicked, this, [this] { Groups_Click(); });
  SPECIAL_BTN = New_Bar_Button(BtnContainer, "SPECIAL_BTN", 7, QString());
  place(SPECIAL_BTN);
  connect(SPECIAL_BTN, &QAbstractButton::clicked, this, [this] { Toggle_Special_Panel(); });
}

// Puts a button at the running position and moves that on by the button's width plus a gap of 1.
// Starting from 2, an 18 wide button takes 2 to 19 and the next starts at 21; the 30 wide sort
// button there puts its follower at 52. Buttons are not moved again, so a later change of width
// would leave a gap or an overlap. BtnContainer becomes the owner.
void TRoom_Grids::Add_Bar_Button(QAbstractButton* button) {
  button->setParent(BtnContainer);
  button->move(bar_next_x_, Bar_Buttons_Top);
  bar_next_x_ += button->width() + 1;
  // Qt hides a widget when its parent changes, so a button brought in from elsewhere has to be
  // shown again.
  button->show();
}

// ===== the language

QString TRoom_Grids::Special_Devices_Word() {
  return Bar_Word(u"Special devices", u"Ειδικές συσκευές", u"Spezialgeraete");
}

// Can be run again at each language change, since it only sets texts and asks for repaints. It
// touches widgets of the bar, the special panel and the balloons, so all of these must have been
// built before.
void TRoom_Grids::Apply_Language_Texts() {
  BTN_DELETE->setToolTip(Bar_Word(u"Delete room", u"Διαγραφή δωματίου", u"Zimmer loeschen"));
  const QString sort = Bar_Word(u"Sort", u"Ταξινόμηση", u"Sortieren");
  const QString filter = Bar_Word(u"Floor filter", u"Φίλτρο ορόφου", u"Etagenfilter");
  BTN_ASC->setToolTip(sort + QLatin1Char('/') + filter);
  TBXLabelItem1->setText(sort);
  TBXLabelItem2->setText(filter);
  const auto item = [](QAction* action, const QString& text) {
    action->setText(text);
    action->setToolTip(text);
  };
  item(TBX_Rooms_Asc, Bar_Word(u"Rooms ascending", u"Δωμάτια αύξουσα", u"Zimmer aufsteigend"));
  item(TBX_Cust_Asc, Bar_Word(u"Customers ascending", u"Πελάτες αύξουσα", u"Gaeste aufsteigend"));
  item(TBX_Cust_Desc, Bar_Word(u"Customers descending", u"Πελάτες φθίνουσα", u"Gaeste absteigend"));
  Orofos_Edit->setPrefix(Bar_Word(u"Floor: ", u"Όροφος: ", u"Etage: "));
  Orofos_Edit->setToolTip(filter);
  TBXItem1->setText(Bar_Word(u"No filter", u"Χωρίς φίλτρο", u"Kein Filter"));
  MoveToRoom_Item->setText(Bar_Word(u"Move to other room", u"Μετακίνηση σε άλλο δωμάτιο", u"In anderes Zimmer verlegen"));
  BTN_KEY_READ->setToolTip(Bar_Word(u"Read a key", u"Ανάγνωση κάρτας", u"Karte lesen"));
  BTN_KEY_WRITE->setToolTip(Bar_Word(u"Write a key", u"Εγγραφή κάρτας", u"Karte schreiben"));
  Groups_Btn->setToolTip(Bar_Word(u"Groups", u"Γκρουπ", u"Gruppen"));
  SPECIAL_BTN->setToolTip(Special_Devices_Word());
  Special_Btn_Delete->setToolTip(Bar_Word(u"Delete device", u"Διαγραφή συσκευής", u"Geraet loeschen"));
  // The title is looked up by its object name because no member holds it; renaming the label would
  // leave its text untranslated without an error.
  if (auto* title = Special_Panel->findChild<QLabel*>(QStringLiteral("Special_Title"))) title->setText(Special_Devices_Word());
  // Takes the search mode from the Tag, so a language change keeps the mode the operator chose.
  Label4->setText(Search_Label_Text(Label4->property("Tag").toInt() == 1, Language_Index));
  Staff_Hint->Apply_Language_Texts();
  Cool_Facs->Apply_Language_Texts();
  // The headers draw their words in the active language.
  if (!Settings.MON_IO)
    for (int col = 1; col <= 10 && col < Grid1->ColCount(); ++col) Grid1->InvalidateCell(col, 0);
  Special_Grid->InvalidateRow(0);
}

void TRoom_Grids::Place_Bar() {
  // As wide as the room column and one pixel lower than the header row, whose last pixel line
  // stays uncovered. The width comes from layout_, so Setup_Room_Grid reads the layout before it
  // calls this.
  BtnContainer->setGeometry(0, 0, Room_Col_Width(layout_, 0), Room_Grid_Header_Height - 1);
  BtnContainer->raise();
}

// Brings the menu marks, the glyph and the caption in line with Room_Sort and Floor_Filter, which
// hold the real state. Code that changes either of them has to call this for the button to follow.
void TRoom_Grids::Update_Sort_Items() {
  TBX_Rooms_Asc->setChecked(Room_Sort == TRoom_Sort::Rooms_Asc);
  TBX_Cust_Asc->setChecked(Room_Sort == TRoom_Sort::Customers_Asc);
  TBX_Cust_Desc->setChecked(Room_Sort == TRoom_Sort::Customers_Desc);
  // The image index is the sort order.
  BTN_ASC->setProperty("ImageIndex", static_cast<int>(Room_Sort));
  // The glyphs of the sort orders follow one another from 1: order 0 shows glyph 1, the one the
  // button was made with, and order 2 shows glyph 3. A further order would run into glyph 4, which
  // is the key reading button's.
  BTN_ASC->SetGlyph(QPixmap::fromImage(Grid_Images().BAR_16.Image(1 + static_cast<int>(Room_Sort))));
  // With a floor filter the caption names the floor shown.
  BTN_ASC->SetCaption(Floor_Filter == -1 ? QString() : QString::number(Floor_Filter));
}

// ===== counters

void TRoom_Grids::Update_Room_Counters() {
  const int connected = links_.Connected_Rooms ? links_.Connected_Rooms() : 0;
  Rooms_Count_Label->setText(Rooms_Count_Text(connected, Guest_Room_Count(), Language_Index));
  counters_changed_ = true;
  counters_changed_at_ = Get_Tick_Count();
}

// Refreshes the room counters first, with or without a filter, so each call also restarts the
// clock read by Counters_Changed_Ms. The filter's own count shows while a floor is chosen; -1
// hides it.
void TRoom_Grids::Update_Filter_Label() {
  Update_Room_Counters();
  if (Floor_Filter == -1) {
    Filter_Count_Label->hide();
    return;
  }
  Filter_Count_Label->setText(Filter_Count_Text(static_cast<int>(Grid_Rooms_List.Count()), Language_Index));
  Filter_Count_Label->show();
}

// No value means that nothing has changed since Counters_Sent, which differs from 0, a change just
// now.
std::optional<qint64> TRoom_Grids::Counters_Changed_Ms() const {
  if (!counters_changed_) return std::nullopt;
  // Subtracting in 32 bits keeps the result right when the tick count wraps round: a change stored
  // at 4294967000 and read at 200 gives 496 milliseconds. A plain 64-bit difference would be
  // negative there.
  return static_cast<qint64>(static_cast<uint32_t>(Get_Tick_Count() - static_cast<uint32_t>(counters_changed_at_)));
}

// ===== search

void TRoom_Grids::Search_Changed() {
  const bool room_mode = Label4->property("Tag").toInt() == 1;
  if (const std::optional<int> row = Search_Grid_Row(Search_Edit->text(), room_mode, Grid1->RowCount()))
    Grid1->SetRow(*row);
}

void TRoom_Grids::Switch_Search_Mode() {
  // Works out the new mode, not the present one: a Tag of 0 gives true, and 1 gives false.
  const bool room_mode = Label4->property("Tag").toInt() != 1;
  Label4->setProperty("Tag", room_mode ? 1 : 0);
  Label4->setText(Search_Label_Text(room_mode, Language_Index));
  // The old text was typed for the other mode and may hold characters the new one does not accept,
  // so it is cleared before the accepted set changes.
  Search_Edit->SetTextNoEvent(QString());
  Search_Edit->SetCharsToAccept(Search_Chars_To_Accept(room_mode));
  if (Search_Edit->isVisible() && Search_Edit->isEnabled()) Search_Edit->setFocus();
}

// One flag drives both key buttons, reading as well as writing, and the other drives the panel
// button together with the device delete button.
void TRoom_Grids::Set_Key_Buttons(bool key_write, bool special) {
  BTN_KEY_WRITE->setEnabled(key_write);
  BTN_KEY_READ->setEnabled(key_write);
  SPECIAL_BTN->setEnabled(special);
  Special_Btn_Delete->setEnabled(special);
}

// Grid1 calls this on a key press, so a search text does not linger once the operator moves on by
// keyboard.
void TRoom_Grids::Search_Edit_Clear() { Search_Edit->SetTextNoEvent(QString()); }

// ===== the small buttons

// The key wizards are modal windows of the main window: the auto-logout waits meanwhile.
void TRoom_Grids::Key_Read_Click() {
  if (!Settings.CONTR_YES) return;
  // The scope lasts until the function returns, so it covers the whole wizard; it has to be
  // declared before the window is shown.
  TModal_Window_Scope modal_window;
  Key_Card_Windows().Show_Key_Read_Wizard();
}

void TRoom_Grids::Key_Write_Click() {
  // The setting is tested first, so without it the operator's rights are not even asked for.
  if (!Settings.CONTR_YES || !CheckRights({23, 24, 25, 36})) return;
  TModal_Window_Scope modal_window;
  // Modal() answers true from here until the wizard call returns.
  modal_ = true;
  Key_Card_Windows().Show_Key_Write_Wizard();
  modal_ = false;
}

void TRoom_Grids::Groups_Click() {
  if (!Settings.CONTR_YES) return;
  // The database is tested before the rights, so an operator without right 10 also gets this
  // message when it is not ready.
  if (!DB_INIT) {
    Message_Box().Show_Message(Database_Lost_Text(Language_Index), Database_Error_Caption(Language_Index),
                               Msg_Icon_Error);
    return;
  }
  if (!CheckRights({10})) return;
  modal_ = true;
  // Passes the header cell of column 2, in Grid1's own coordinates, along with the grid they refer
  // to.
  People_Windows().Show_Groups_Form(Grid1, Grid1->Cell_Rect_In_Widget(2, 0));
  modal_ = false;
}

void TRoom_Grids::Help_Click() {
  // Without the link, or with an empty address, the click does nothing and no browser opens.
  const QString address = links_.Help_Address ? links_.Help_Address() : QString();
  if (!address.isEmpty()) QDesktopServices::openUrl(QUrl(address));
}

}  // namespace zento
