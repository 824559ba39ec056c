// The keys panel and the Internet panel of the room window's "Facilities" page.
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "core/language.h"
#include "platform/cp1253.h"
#include "roomwindows/room_internet_rules.h"
#include "roomwindows/room_window_pictures.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"
#include "workstation/roomwindow/form_a_room_cs_keys_logic.h"
#include "workstation/roomwindow/form_copy_to_cs.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

namespace {

// The erase question alone uses this value. The questions about extra rooms pass 4 | 32, without
// the part that moves the default to the second button.
constexpr int Yes_No_Question_Second_Default = 4 | 32 | 256;
constexpr int Answer_Yes = 6;
constexpr int Stop_Icon = 16;

QString Error_Caption() { return QStringLiteral("ERROR"); }

// The pictures beside the air condition, breakfast, lunch and dinner ticks: the room data
// page's air condition and a plate marked with the meal's letter. A disabled label draws
// its picture in grey.
QPixmap Access_Picture(int index) {
  // Index 0 is the one picture taken from the image list; 1 to 3 are drawn here. Any other index
  // would read outside meals below.
  if (index == 0) return QPixmap::fromImage(Room_Facility_Pictures().Image(Picture_Air_Condition));
  static const char meals[] = {'B', 'L', 'D'};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(200, 110, 0), 1.5));
  painter.setBrush(QColor(255, 236, 200));
  painter.drawEllipse(QRectF(1, 1, 14, 14));
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  // The meals start at index 1, hence the minus one: index 1 gives 'B' and index 3 gives 'D'.
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(QLatin1Char(meals[index - 1])));
  return pixmap;
}

// Calls enter when the mouse comes over the control and leave when it goes.
class THover_Watch : public QObject {
 public:
  // The control becomes the watch's parent, so Qt deletes the watch together with it. That is why
  // callers create one with new and keep no pointer. The callbacks must only use what lives as
  // long as the control.
  THover_Watch(QWidget* control, std::function<void()> enter, std::function<void()> leave)
      : QObject(control), enter_(std::move(enter)), leave_(std::move(leave)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Both events are only observed: the filter returns false at the end, so the control still
    // gets them and keeps its own hover drawing.
    if (event->type() == QEvent::Enter) enter_();
    if (event->type() == QEvent::Leave) leave_();
    return false;
  }

 private:
  std::function<void()> enter_, leave_;
};

}  // namespace

// Creates the controls and their connections once. Apart from the fixed signs on the buttons and
// two tooltips, the texts, ticks and rows are filled in by Show_Key_Slot, which must run before
// the panel shows anything useful and again after a change of language, room or slot.
QWidget* TForm_a_room_CS::Build_Keys_Panel(QWidget* page) {
  auto* panel = new QWidget(page);
  panel->setObjectName(QStringLiteral("Keys_Panel"));
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  Key_Prev_Btn = new QPushButton(QStringLiteral("<"), panel);
  Key_Prev_Btn->setObjectName(QStringLiteral("Key_Prev_Btn"));
  Key_Next_Btn = new QPushButton(QStringLiteral(">"), panel);
  Key_Next_Btn->setObjectName(QStringLiteral("Key_Next_Btn"));
  Key_Num_Label = new QLabel(panel);
  Key_Num_Label->setObjectName(QStringLiteral("Key_Num_Label"));
  Key_Num_Label->setAlignment(Qt::AlignCenter);
  Key_Id_Label = new QLabel(panel);
  Key_Id_Label->setObjectName(QStringLiteral("Key_Id_Label"));
  Key_Id_Label->setAlignment(Qt::AlignCenter);
  // The lambda captures this rather than the slot number, so each click steps from the slot shown
  // at that moment.
  connect(Key_Prev_Btn, &QPushButton::clicked, this, [this] { Show_Key_Slot(Previous_Key_Slot(slot_)); });
  connect(Key_Next_Btn, &QPushButton::clicked, this, [this] { Show_Key_Slot(Next_Key_Slot(slot_)); });
  grid->addWidget(Key_Prev_Btn, 0, 0);
  grid->addWidget(Key_Num_Label, 0, 1);
  grid->addWidget(Key_Next_Btn, 0, 2);
  grid->addWidget(Key_Id_Label, 1, 0, 1, 3);
  // The access ticks in two columns, a picture left of the first four.
  auto* access = new QWidget(panel);
  access->setObjectName(QStringLiteral("Access_Panel"));
  auto* access_grid = new QGridLayout(access);
  access_grid->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < Access.size(); ++i) {
    Access[i] = new QCheckBox(access);
    Access[i]->setObjectName(QStringLiteral("Access%1").arg(i + 1));
    // The ticks show what the key carries: never edited here.
    Access[i]->setEnabled(false);
    Access[i]->setProperty("lockable", false);
    // Six rows to a column, with column 0 left for the pictures: tick 0 lands in row 0, column 1,
    // and tick 7 in row 1, column 2.
    access_grid->addWidget(Access[i], static_cast<int>(i % 6), 1 + static_cast<int>(i / 6));
  }
  for (std::size_t i = 0; i < Access_Images.size(); ++i) {
    Access_Images[i] = new QLabel(access);
    Access_Images[i]->setObjectName(QStringLiteral("Access%1_Image").arg(i + 1));
    Access_Images[i]->setFixedSize(16, 16);
    Access_Images[i]->setPixmap(Access_Picture(static_cast<int>(i)));
    // Picture i takes the row of tick i. This holds only while the pictures number no more than
    // the six ticks of the first column.
    access_grid->addWidget(Access_Images[i], static_cast<int>(i), 0);
  }
  Key_Settings_Note = new QLabel(access);
  Key_Settings_Note->setObjectName(QStringLiteral("Key_Settings_Note"));
  Key_Settings_Note->setWordWrap(true);
  // Row 6 is the first one free under the six rows of ticks.
  access_grid->addWidget(Key_Settings_Note, 6, 0, 1, 3);
  // The access block spans rows 2 to 7 of the outer grid, which is why the erase button below goes
  // to row 8.
  grid->addWidget(access, 2, 0, 6, 3);
  Erase_Key_Btn = new QPushButton(panel);
  Erase_Key_Btn->setObjectName(QStringLiteral("Erase_Key_Btn"));
  connect(Erase_Key_Btn, &QPushButton::clicked, this, [this] { Erase_Key_BtnClick(); });
  Erasing_Keys_Label = new QLabel(panel);
  Erasing_Keys_Label->setObjectName(QStringLiteral("Erasing_Keys_Label"));
  grid->addWidget(Erase_Key_Btn, 8, 0, 1, 3);
  // The label takes the same cell as the erase button, so the two overlap whenever both are
  // visible.
  grid->addWidget(Erasing_Keys_Label, 8, 0, 1, 3);
  Extra_Rooms_Grid = new QListWidget(panel);
  Extra_Rooms_Grid->setObjectName(QStringLiteral("Extra_Rooms_Grid"));
  Extra_Rooms_Grid->setMaximumHeight(90);
  grid->addWidget(Extra_Rooms_Grid, 9, 0, 1, 3);
  Extra_Add_Btn = new QPushButton(QStringLiteral("+"), panel);
  Extra_Add_Btn->setObjectName(QStringLiteral("Extra_Add_Btn"));
  Extra_Del_Btn = new QPushButton(QStringLiteral("-"), panel);
  Extra_Del_Btn->setObjectName(QStringLiteral("Extra_Del_Btn"));
  Extra_Del_Btn->setToolTip(QStringLiteral("Delete selected extra key"));
  Extra_Del_All_Btn = new QPushButton(QStringLiteral("--"), panel);
  Extra_Del_All_Btn->setObjectName(QStringLiteral("Extra_Del_All_Btn"));
  Extra_Del_All_Btn->setToolTip(QStringLiteral("Delete all extra keys\r\n(does not erase main key)"));
  connect(Extra_Add_Btn, &QPushButton::clicked, this, [this] { Extra_Add_BtnClick(); });
  // The two delete buttons share one method; the flag tells the selected row from the whole list.
  connect(Extra_Del_Btn, &QPushButton::clicked, this, [this] { Extra_Remove(false); });
  connect(Extra_Del_All_Btn, &QPushButton::clicked, this, [this] { Extra_Remove(true); });
  grid->addWidget(Extra_Add_Btn, 10, 0);
  grid->addWidget(Extra_Del_Btn, 10, 1);
  grid->addWidget(Extra_Del_All_Btn, 10, 2);
  return panel;
}

// Builds the account labels and the four buttons in one row. The labels stay without a caption
// until Show_Net_Credentials runs, which also decides whether "new" and "delete" are enabled.
QWidget* TForm_a_room_CS::Build_Internet_Panel(QWidget* page) {
  Internet_Panel = new QWidget(page);
  Internet_Panel->setObjectName(QStringLiteral("Internet_Panel"));
  auto* row = new QHBoxLayout(Internet_Panel);
  row->setContentsMargins(0, 0, 0, 0);
  // This label type is used because Show_Net_Credentials gives it captions with font colour
  // markup.
  Net_User_Label = new TMyJvHTLabel(Internet_Panel);
  Net_User_Label->setObjectName(QStringLiteral("Net_User_Label"));
  Net_User_Label->setMinimumSize(160, 18);
  Net_Pass_Label = new TMyJvHTLabel(Internet_Panel);
  Net_Pass_Label->setObjectName(QStringLiteral("Net_Pass_Label"));
  Net_Pass_Label->setMinimumSize(100, 18);
  Net_New_Btn = new QPushButton(QStringLiteral("new"), Internet_Panel);
  Net_New_Btn->setObjectName(QStringLiteral("Net_New_Btn"));
  Net_Del_Btn = new QPushButton(QStringLiteral("delete"), Internet_Panel);
  Net_Del_Btn->setObjectName(QStringLiteral("Net_Del_Btn"));
  Net_Print_Btn = new QPushButton(QStringLiteral("print"), Internet_Panel);
  Net_Print_Btn->setObjectName(QStringLiteral("Net_Print_Btn"));
  Net_Print2_Btn = new QPushButton(QStringLiteral("*"), Internet_Panel);
  Net_Print2_Btn->setObjectName(QStringLiteral("Net_Print2_Btn"));
  // Hovering a button shows its balloon 89 pixels left of it, below it; leaving hides it.
  for (auto [button, text] : {std::pair{Net_New_Btn, Internet_Text_Hint_New}, std::pair{Net_Del_Btn, Internet_Text_Hint_Delete},
                              std::pair{Net_Print_Btn, Internet_Text_Hint_Print},
                              std::pair{Net_Print2_Btn, Internet_Text_Hint_Print2}}) {
    // The watch is owned by its button, so the pointer is dropped here.
    new THover_Watch(
        button,
        [this, button, text] { CoolHint1.ShowHint(Internet_Text(text, link_.Language), QPoint(-89, button->height()), button); },
        [this] { CoolHint1.HideHint(); });
  }
  // There is no template designer at a desk: Alt-click previews too, and the context
  // menu (window managers take Alt-click) offers the same preview.
  for (auto [button, name] : {std::pair{Net_Print_Btn, Internet_Sheet_Template}, std::pair{Net_Print2_Btn, Internet_Pair_Template}}) {
    button->setProperty("lockable", false);
    // The template name is captured by copy, since the loop variable is gone by the time of a
    // click.
    connect(button, &QPushButton::clicked, this, [this, name] { Print_Net_Credentials(name); });
    // The action copies the button's text, so the buttons must have their captions before this
    // loop.
    auto* preview = new QAction(button->text(), button);
    connect(preview, &QAction::triggered, this, [this, name] { Print_Net_Credentials(name); });
    button->addAction(preview);
    button->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  // true creates an account and false deletes it; both go through the same request.
  connect(Net_New_Btn, &QPushButton::clicked, this, [this] { Net_Credentials(true); });
  connect(Net_Del_Btn, &QPushButton::clicked, this, [this] { Net_Credentials(false); });
  row->addWidget(Net_User_Label);
  row->addWidget(Net_Pass_Label);
  row->addWidget(Net_New_Btn);
  row->addWidget(Net_Del_Btn);
  row->addWidget(Net_Print_Btn);
  row->addWidget(Net_Print2_Btn);
  row->addStretch(1);
  return Internet_Panel;
}

// Redraws the whole panel for slot n and makes it the current one. The texts come first because
// they need no room; the part from the room follows the null test. The other methods of the panel
// act on slot_, so changing the slot by any other way would leave the screen and the requests
// apart.
void TForm_a_room_CS::Show_Key_Slot(int n) {
  // A number out of range falls back to the first slot, so 0 and Key_Slots + 1 both show slot 1.
  // The index n - 1 further down depends on it.
  if (n < 1 || n > Key_Slots) n = 1;
  slot_ = n;
  const int language = link_.Language;
  const TKey_Slot_Buttons arrows = Key_Slot_Buttons(n);
  Key_Prev_Btn->setEnabled(arrows.Prev);
  Key_Next_Btn->setEnabled(arrows.Next);
  Key_Num_Label->setText(Key_Num_Text(n, language));
  Erase_Key_Btn->setText(Key_Panel_Text(Key_Text_Erase_Key, language));
  Erasing_Keys_Label->setText(Key_Panel_Text(Key_Text_Erasing_Keys, language));
  static constexpr int access_texts[6] = {Key_Text_Air, Key_Text_Breakfast, Key_Text_Lunch,
                                          Key_Text_Dinner, Key_Text_Door, Key_Text_Parking};
  for (std::size_t i = 0; i < 6; ++i) Access[i]->setText(Key_Panel_Text(access_texts[i], language));
  // S1..S5 are the access kinds 5..9 of the device kinds' names.
  for (std::size_t i = 6; i < 11; ++i) {
    // Tick 6 reads Kind_Names[5] and falls back to "ACCESS1"; tick 10 reads Kind_Names[9] and
    // falls back to "ACCESS5".
    const QString& kind = Kind_Names[i - 1];
    Access[i]->setText(kind.isEmpty() ? QStringLiteral("ACCESS%1").arg(i - 5) : kind);
  }
  Access[11]->setText(Key_Panel_Text(Key_Text_Automation, language));
  Key_Settings_Note->setText(Key_Panel_Text(Key_Text_Settings_From_Key, language));
  // The rows are added again below, so without this clear each redraw would append to the previous
  // slot's rows.
  Extra_Rooms_Grid->clear();
  // The three buttons start disabled, so leaving early without a room keeps them off.
  Extra_Add_Btn->setEnabled(false);
  Extra_Del_Btn->setEnabled(false);
  Extra_Del_All_Btn->setEnabled(false);
  if (room_ == nullptr) return;
  // Slots count from 1 and the array from 0.
  const int32_t key_id = room_->Key_Id[static_cast<std::size_t>(n - 1)];
  Key_Id_Label->setText(QString::number(key_id));
  const std::array<bool, 12> ticks = Key_Access_Ticks(*room_, n);
  for (std::size_t i = 0; i < ticks.size(); ++i) Access[i]->setChecked(ticks[i]);
  // A picture follows its tick: an access the key lacks gets a disabled label and so a grey
  // picture.
  for (std::size_t i = 0; i < Access_Images.size(); ++i) Access_Images[i]->setEnabled(ticks[i]);
  // A staff room shows the member of the slot in the customer edit, with the person of
  // the member's kind.
  const bool staff_room = room_->State(DS_STAFF_OWNER);
  // Outside a staff room the kind is 0, which hides the person below.
  const int kind = staff_room ? Slot_Staff_Kind(cur_room_data, n) : 0;
  // Turning the slots of a staff room replaces the edit's text each time, with an empty text for a
  // slot no member owns. In other rooms the edit is left alone.
  if (staff_room) Customer_Edit->setText(Slot_Staff_Name(cur_room_data, n));
  // Kinds start at 1 and images at 0, so kind 1 shows image 0. Kind 0 must not get here, as it
  // would ask for image -1.
  if (kind != 0) Person_Img->setPixmap(QPixmap::fromImage(Room_Staff_Pictures().Image(kind - 1)));
  Person_Img->setVisible(kind != 0);
  // Extra rooms hang on a key, so a slot whose key id is 0 offers no adding.
  Extra_Add_Btn->setEnabled(key_id != 0);
  const QStringList rows = Extra_Room_Rows(*room_, n);
  Extra_Rooms_Grid->addItems(rows);
  Extra_Del_Btn->setEnabled(!rows.isEmpty());
  // The first row is the owner itself, so a single row leaves no list of extra rooms to clear.
  // With two rows or more the button comes on.
  Extra_Del_All_Btn->setEnabled(rows.size() > 1);
}

// Asks the station to erase the key of the shown slot. Nothing in the window changes here: the
// method only sends the request, and a missing room, right or confirmation ends it with nothing
// sent.
void TForm_a_room_CS::Erase_Key_BtnClick() {
  if (room_ == nullptr || !editor_.CONTR_YES) return;
  // The rule weighs the multi-user mode, the erase option and the user's own right together. A
  // refusal shows no message.
  if (!Erase_Key_Allowed(editor_.MULTI_USER, editor_.DELKEYENAB, editor_.Right_Erase_Keys)) return;
  // Any answer but yes cancels, and that includes closing the box.
  if (Msg_Box_Result(Room_CS_Msg(Msg_Erase_Key, link_.Language, QString::number(slot_)), Yes_No_Question_Second_Default,
                     Attention_Caption(link_.Language)) != Answer_Yes)
    return;
  if (link_.Send_Request) link_.Send_Request(Erase_Key_Request(room_->AA, slot_));
}

// Opens the room chooser for the shown slot. The owner is looked up only as a gate: the chooser
// gets this window's room and slot, not the owner found here.
void TForm_a_room_CS::Extra_Add_BtnClick() {
  if (room_ == nullptr) return;
  const TKey_Owner owner = Key_Owner_For_Add(*room_, slot_, link_.Language);
  if (!owner.Error.isEmpty()) {
    Msg_Box(owner.Error, Error_Caption(), Stop_Icon);
    // Redraws the slot after the refusal, so that the panel shows the model's present state.
    Show_Key_Slot(slot_);
    return;
  }
  TCopy_To_Values values;
  values.Mode = Choose_Extra_Rooms;
  values.Slot = slot_;
  // The chooser receives the send function and does the sending itself; this method sends nothing.
  Copy_To_CS(this, Extra_Add_Btn->geometry(), room_, values, link_.Send_Request, link_.Language);
}

// Removes the selected extra room, or all of them, from the key of the shown slot. Both ways first
// find the owner, because the requests name the owner's room and slot. If slot 2 here holds a key
// that sits in slot 1 of the owner, slot 1 is sent.
void TForm_a_room_CS::Extra_Remove(bool all) {
  if (room_ == nullptr || slot_ < 1 || slot_ > Key_Slots) return;
  const int language = link_.Language;
  const TKey_Owner owner = Key_Owner_For_Remove(*room_, slot_, language);
  if (!owner.Error.isEmpty()) {
    Msg_Box(owner.Error, Key_Error_Caption(language), Stop_Icon);
    return;
  }
  // No owner and no error text means there is nothing to remove, so it ends without a message. The
  // test also guards owner.Owner, which is dereferenced below.
  if (owner.Owner == nullptr || Extra_Rooms_Grid->count() == 0) return;
  if (all) {
    if (Msg_Box_Result(Room_CS_Msg(Msg_Remove_All_Extra, language), 4 | 32, Attention_Caption(language)) != Answer_Yes)
      return;
    if (link_.Send_Request) link_.Send_Request(Remove_All_Extra_Rooms_Request(owner.Owner->AA, owner.Owner_Slot));
    return;
  }
  const QListWidgetItem* item = Extra_Rooms_Grid->currentItem();
  // With no row selected there is nothing to ask about.
  if (item == nullptr) return;
  QString row = item->text();
  // Extra_Room_Rows marks the first row with a star that is no part of the room's name: "*12B"
  // must become "12B" before it is parsed.
  if (row.startsWith(QLatin1Char('*'))) row.remove(0, 1);
  // Extra_Room_Of_Row returns null both for a text it cannot parse and for a room it cannot find.
  // Parsing first lets the two cases have their own messages.
  if (!Parse_Extra_Room_Row(row)) {
    Msg_Box(Room_CS_Msg(Msg_Bad_Room_Name, language, row), Key_Error_Caption(language), Stop_Icon);
    return;
  }
  const TRoom* extra = Extra_Room_Of_Row(row);
  if (extra == nullptr) {
    Msg_Box(Room_CS_Msg(Msg_Room_Not_Found, language, row), Key_Error_Caption(language), Stop_Icon);
    return;
  }
  if (Msg_Box_Result(Room_CS_Msg(Msg_Remove_Extra, language, row), 4 | 32, Attention_Caption(language)) != Answer_Yes)
    return;
  // The extra room goes by its AA, not by the row's text, so the station need not parse a name.
  if (link_.Send_Request)
    link_.Send_Request(Remove_Extra_Room_Request(owner.Owner->AA, owner.Owner_Slot, extra->AA));
}

// Fills both account labels from cur_room_data, red without an account and blue with one. It reads
// what is stored there and asks the station for nothing.
void TForm_a_room_CS::Show_Net_Credentials() {
  const TRoom_CS_Details details = Cur_Room_Details(cur_room_data);
  if (details.Net_User.isEmpty()) {
    Net_User_Label->SetCaption(QStringLiteral("<font color=\"clRed\">") + Internet_No_Account_Text(link_.Language) +
                               QStringLiteral("</font>"));
    Net_Pass_Label->SetCaption(QStringLiteral("<font color=\"clRed\">") + Internet_Hidden_Password() +
                               QStringLiteral("</font>"));
  } else {
    // The caption is markup, so the name and the password are escaped: a password "a<b" would
    // otherwise be taken for the start of a tag and shown wrongly.
    Net_User_Label->SetCaption(QStringLiteral("<font color=\"clBlue\">") + details.Net_User.toHtmlEscaped() +
                               QStringLiteral("</font>"));
    Net_Pass_Label->SetCaption(QStringLiteral("<font color=\"clBlue\">") + details.Net_Password.toHtmlEscaped() +
                               QStringLiteral("</font>"));
  }
  // Rights count only in multi-user mode; with MULTI_USER off both buttons are enabled whatever
  // Right_Edit_Room says.
  const bool right = editor_.Right_Edit_Room || !editor_.MULTI_USER;
  Net_New_Btn->setEnabled(right);
  Net_Del_Btn->setEnabled(right);
}

// Sends one request for either action. The labels are not touched here; they show the new state
// only when Show_Net_Credentials runs on fresh details.
void TForm_a_room_CS::Net_Credentials(bool create) {
  if (room_ == nullptr) return;
  const int language = link_.Language;
  const QString customer = Customer_Edit->text();
  if (create) {
    // With an account already present "new" does nothing and says nothing; the old account has to
    // be deleted first.
    if (!Cur_Room_Details(cur_room_data).Net_User.isEmpty()) return;
    // The station makes the name from the customer's; without a name there is none.
    if (!Net_Customer_Name_Usable(customer)) {
      Msg_Box(Room_CS_Msg(Msg_No_Customer_Name, language), Error_Caption(), Stop_Icon);
      return;
    }
  }
  // The station makes or deletes the credentials, tells the RADIUS service and answers
  // with the room's details.
  TNet_Credentials_Req request;
  request.Action = create ? NET_CREDENTIALS_NEW : NET_CREDENTIALS_DELETE;
  request.Room_AA = room_->AA;
  // The cut to 30 comes before the encoding, and code page 1253 uses one byte per character, so 30
  // characters make 30 bytes. Deleting sends the name as well, without the check above.
  request.Customer = Cp1253_Encode(QStringView(customer).left(30)).toStdString();
  if (link_.Send_Request) link_.Send_Request(Encode_Net_Credentials(request));
}

}  // namespace zento::ws
