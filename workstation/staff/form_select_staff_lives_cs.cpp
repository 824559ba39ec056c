/*
 * Runs the modal dialog that picks one room for a member: the one he lives in or, for kind 2, a
 * second one his key also opens. Fill shows his present room with its key slots at the top and
 * lists the other rooms that may be offered. It also stores the present room's id, which Save and
 * Clear put into their requests, so it has to run before them. Both only send; handleMessage then
 * closes the dialog or reports that the room is full. The handle is registered in Window_Handles
 * while the dialog is shown.
 */
#include "workstation/staff/form_select_staff_lives_cs.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <mutex>

#include "components/msg_box.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_list_rules.h"
#include "platform/message_ids.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

constexpr int Lives_Width = 539;
constexpr int Lives_Height = 300;

// The list keeps the room order of the station's lists.
class TRoom_Item final : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  // QListWidget sorts its items through this operator, so overriding it replaces the default
  // comparison of the texts.
  bool operator<(const QListWidgetItem& other) const override { return Compare_Room_Order(text(), other.text()) < 0; }
};

}  // namespace

// Any kind other than 2 is stored as 1, so the later tests against 2 cover both cases. The labels
// for the present room, its slots and the marker start hidden and appear only if Fill finds such a
// room.
TForm_select_staff_lives_CS::TForm_select_staff_lives_CS(QWidget* parent, int32_t staff_aa, int kind)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), staff_aa_(staff_aa),
      kind_(kind == 2 ? 2 : 1), language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_select_staff_lives_CS"));
  const TStaff_Lives_CS_Texts texts = Staff_Lives_CS_Texts(language_);
  setFixedSize(Lives_Width, Lives_Height);
  // The frameless window draws its own border. The frame covers the whole client area, so it is
  // created first: children made later stack above it and keep receiving the mouse.
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setGeometry(0, 0, Lives_Width, Lives_Height);
  Label1 = new QLabel(kind_ == 2 ? texts.Opens_Also : texts.Lives_In, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setGeometry(10, 8, 150, 20);
  NowIn_Label = new QLabel(this);
  NowIn_Label->setObjectName(QStringLiteral("NowIn_Label"));
  NowIn_Label->setTextFormat(Qt::RichText);
  NowIn_Label->hide();
  for (std::size_t s = 0; s < Image_Key.size(); ++s) {
    Image_Key[s] = new QLabel(this);
    Image_Key[s]->setObjectName(QStringLiteral("Image_Key%1").arg(s + 1));
    Image_Key[s]->hide();
  }
  Shape1 = new QFrame(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setStyleSheet(QStringLiteral("background:red;"));
  Shape1->hide();
  Select_Rooms_Box = new QListWidget(this);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->setFlow(QListView::TopToBottom);
  Select_Rooms_Box->setWrapping(true);
  Select_Rooms_Box->setResizeMode(QListView::Adjust);
  Select_Rooms_Box->setSortingEnabled(true);
  // A cell is (539 - 40) / 6 = 83 pixels wide, so six columns take 498 of the list's 519 pixels.
  Select_Rooms_Box->setGridSize(QSize((Lives_Width - 40) / 6, 18));
  Select_Rooms_Box->setGeometry(10, 50, Lives_Width - 20, 170);
  Label2 = new QLabel(texts.Rooms_Note, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(10, 222, Lives_Width - 20, 34);
  ClearBtn = new QPushButton(texts.Clear, this);
  ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
  ClearBtn->setGeometry(10, Lives_Height - 36, 96, 28);
  SaveBtn = new QPushButton(texts.Save, this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->setGeometry(Lives_Width - 210, Lives_Height - 36, 96, 28);
  CloseBtn = new QPushButton(texts.Close, this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setGeometry(Lives_Width - 106, Lives_Height - 36, 96, 28);
  connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearBtnClick(); });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
  // The first press of the double click already makes the row current and selected, which is what
  // SaveBtnClick looks for.
  connect(Select_Rooms_Box, &QListWidget::itemDoubleClicked, this, [this] { SaveBtnClick(); });
}

TForm_select_staff_lives_CS::~TForm_select_staff_lives_CS() {
  if (Window_Of(WIN_STAFF_LIVES) == handle()) Window_Handles[WIN_STAFF_LIVES] = No_Window;
}

// Reads the member's two room ids under the staff lock and releases it before taking the room
// lock, so the two are not held together. The room lock then stays until the end, because the loop
// works on the shared room records themselves.
void TForm_select_staff_lives_CS::Fill() {
  Select_Rooms_Box->clear();
  int32_t first = 0, second = 0;
  {
    std::scoped_lock lock(Staff_List.Lock);
    // The comma joins both assignments under the if; for a member not found both ids stay 0 and no
    // present room is shown.
    if (const TStaff_Rec* staff = Get_Staff_By_AA(staff_aa_)) first = staff->ROOM_DB_AA, second = staff->ROOM_DB_AA2;
  }
  const int32_t own = kind_ == 2 ? second : first;
  // Clearing makes sense only with a room to leave, so the button is hidden without one.
  ClearBtn->setVisible(own > 0);
  std::scoped_lock lock(Rooms_List.Lock);
  const TGrid_Images& images = Grid_Images();
  for (const auto& room : Rooms_List.Items) {
    if (room->AA == own && own > 0) {
      present_aa_ = room->AA;
      NowIn_Label->setText(Label1->text() + QStringLiteral(": <b>") + Room_Padded_Number_Text(room.get()) +
                           QStringLiteral("</b>"));
      // The label must have its final size and place before its right edge is read below, or the
      // slot pictures would overlap the text.
      NowIn_Label->adjustSize();
      NowIn_Label->move(170, 10);
      NowIn_Label->show();
      int x = NowIn_Label->geometry().right() + 5;
      for (int s = 1; s <= Key_Slots; ++s) {
        // Slots count from 1 but the labels from 0, so Image_Key needs at least Key_Slots entries.
        QLabel* slot = Image_Key[static_cast<std::size_t>(s - 1)];
        slot->setPixmap(QPixmap::fromImage(images.IMG_7x12.Image(Room_Key_Slot_Image(room.get(), s, nullptr))));
        slot->setGeometry(x, 10, 9, 14);
        slot->show();
        x += 10;
      }
      // The marker under his slot, only when the slot owners are known (record 15).
      marked_slot_ = cur_room_data.Has_Data && cur_room_data.Room_AA == room->AA
                         ? Member_Slot(cur_room_data.Slot_Block, staff_aa_)
                         : 0;
      // Slot 0 means that he was not found or that the owners of this room are not loaded; the
      // marker then stays hidden.
      if (marked_slot_ > 0) {
        const QRect under = Image_Key[static_cast<std::size_t>(marked_slot_ - 1)]->geometry();
        // Centres a bar of 7 pixels under a picture of 9: for a slot at x 300 the centre is 304,
        // so the bar covers 301..307.
        Shape1->setGeometry(under.center().x() - 3, under.bottom() + 2, 7, 4);
        Shape1->show();
      }
      continue;
    }
    // The room of the other kind is left out as well, so the same room cannot be chosen as both
    // his first and his second.
    if (room->AA == first || room->AA == second) continue;
    int staff_slots = 0;
    // Relies on the staff flags of the slots being consecutive state numbers from DS_SLOT_STAFF
    // on.
    for (int s = 0; s < Key_Slots; ++s) staff_slots += room->State(DS_SLOT_STAFF + s) ? 1 : 0;
    TLodging_Room_Facts facts;
    facts.Xport_Type = room->XPORT_TYPE;
    facts.Has_Twin = room->TWIN_AA != 0;
    facts.Is_Virtual = false;  // a family master is listed, and drawn yellow
    facts.Pms_Controlled = Server_Options.PROT_SYNC && room->State(DS_PMS_ENABLED);
    facts.Is_Rented = room->Is_Rented();
    facts.Has_Staff_Key = staff_slots >= 1;
    // Six staff keys still leave one of the seven slots; with seven there is no place for another
    // owner.
    facts.Has_Free_Owner_Slot = staff_slots <= 6;
    if (!Lodging_Room_Offered(facts)) continue;
    // Made without a parent, so the item is complete with id and colours when addItem inserts it
    // and passes it to the list.
    auto* item = new TRoom_Item(Room_Padded_Number_Text(room.get()));
    item->setData(Qt::UserRole, room->AA);
    if (room->State(DS_IS_VIRTUAL)) {
      item->setBackground(QColor(Qt::yellow));
      item->setForeground(QColor(Qt::black));
    }
    if (room->Is_Rented()) item->setIcon(QIcon(QPixmap::fromImage(images.IMG_16.Image(33))));
    Select_Rooms_Box->addItem(item);
  }
  Select_Rooms_Box->sortItems();
}

// Sends the choice and leaves the window open for the answer. With an empty list there is nothing
// to choose, so Save just closes it as a cancel; otherwise a missing choice brings a message and
// the dialog stays.
void TForm_select_staff_lives_CS::SaveBtnClick() {
  QListWidgetItem* chosen = Select_Rooms_Box->currentItem();
  // A row can remain current after its selection is removed, so being current alone does not count
  // as a choice.
  if (!chosen || !chosen->isSelected()) {
    if (Select_Rooms_Box->count() == 0) {
      reject();
      return;
    }
    const TStaff_Lives_CS_Texts texts = Staff_Lives_CS_Texts(language_);
    Msg_Box(texts.Select_Room, texts.Error, 16);
    return;
  }
  // Kept for the "no space" message, since the user may have moved to another row by the time the
  // answer comes.
  chosen_text_ = chosen->text();
  Ws_Staff_Env.Send(Lives_Choose_Request(kind_, staff_aa_, chosen->data(Qt::UserRole).toInt(), present_aa_));
}

void TForm_select_staff_lives_CS::ClearBtnClick() { Ws_Staff_Env.Send(Lives_Clear_Request(kind_, staff_aa_, present_aa_)); }

void TForm_select_staff_lives_CS::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Escape) {
      if (CloseBtn->isEnabled()) reject();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      SaveBtnClick();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

// Code 4 says that the room was full: the message names it and the dialog stays open for another
// choice. Code 1 accepts and any other value rejects. A change notice accepts only if it is about
// this member.
intptr_t TForm_select_staff_lives_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_CLOSE_NOW) {
    if (lParam == 4) {
      const TStaff_Lives_CS_Texts texts = Staff_Lives_CS_Texts(language_);
      // Replaces in a copy, because replace() changes the string it is called on and the texts are
      // const.
      Msg_Box(QString(texts.No_Space).replace(QStringLiteral("%s"), chosen_text_), texts.Error, 16);
    } else {
      lParam == 1 ? accept() : reject();
    }
  } else if (msg == WM_STAFF_CHANGED && static_cast<int32_t>(static_cast<uint32_t>(wParam)) == staff_aa_) {
    accept();
  }
  return 0;
}

void TForm_select_staff_lives_CS::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Registered when shown and not in the constructor, so a dialog that was built but not opened is
  // not entered.
  Window_Handles[WIN_STAFF_LIVES] = handle();
}

void TForm_select_staff_lives_CS::done(int result) {
  // Runs for accept and reject alike, and leaves the entry alone if it already names another
  // window.
  if (Window_Of(WIN_STAFF_LIVES) == handle()) Window_Handles[WIN_STAFF_LIVES] = No_Window;
  TDialogBase::done(result);
}

// Refuses id 0 and unknown members before building anything. The dialog lives on the stack for one
// use, and only the result of exec is handed back: true after accept(), false after Close or Esc.
bool Show_Staff_Lives_CS(QWidget* parent, const QRect& rect, int32_t staff_aa, int kind) {
  if (staff_aa == 0 || !Get_Staff_By_AA(staff_aa)) return false;
  TForm_select_staff_lives_CS form(parent, staff_aa, kind);
  form.Fill();
  Place_Form_At_Rect(parent, rect, &form, 2, 0);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
