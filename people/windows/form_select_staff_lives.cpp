/*
 * Chooses the room for one of a staff member's two lodgings in a modal window.
 * Show_Staff_Lives_Form builds the form, and Fill shows the present room with its key slots and
 * lists the candidate rooms. Save passes the chosen row to Set_Staff_Lives_In_Room and closes on
 * success. Clear acts at once through Staff_Leave_Room and leaves the window open, so cleared_
 * remembers it and closing then counts as accepted. staff_lives_handle holds the window while it
 * is shown, for WM_STAFF_SYNC.
 */
#include "people/windows/form_select_staff_lives.h"

#include <QKeyEvent>
#include <QListWidgetItem>
#include <QPixmap>

#include "components/msg_box.h"
#include "components/my_image.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/rx_custom_list_box.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_members.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr int Lives_Columns = 6;
constexpr int Lives_Column_Width = 70;
constexpr int Lives_Item_Height = 18;
// Six columns of 70 plus two margins of 12 give 444 pixels.
constexpr int Lives_Width = Lives_Columns * Lives_Column_Width + 24;
// A slot picture is 7 wide, so a step of 9 leaves a gap of 2.
constexpr int Lives_Slot_Step = 9;

WindowHandle staff_lives_handle = No_Window;

// Any value but 2 means the first lodging, the same rule the constructor applies to which_. An id
// of 0 stands for no lodging.
int32_t Lodging_Of(const TStaffRec* staff, int which) { return which == 2 ? staff->ROOM_DB_AA2 : staff->ROOM_DB_AA; }

// The room list as the window reads it (main thread).
QList<TStaff_Lives_Room> Lives_Rooms(const TStaffRec* staff) {
  // Gathers facts for each room and drops none; the choice of rooms is left to Staff_Lives_Items.
  QList<TStaff_Lives_Room> rooms;
  for (TRoom* room : Rooms_List.RawList()) {
    TStaff_Lives_Room item;
    item.AA = room->AA;
    item.Number_Text = Get_Room_Number_Str(room);
    item.Title = room->TITLE;
    TLodging_Room_Facts& facts = item.Facts;
    facts.Xport_Type = room->XPORT_TYPE;
    facts.Has_Twin = Is_Twin_Room(room);
    facts.Is_Virtual = room->IS_VIRTUAL;
    facts.Pms_Controlled = Settings.PROT_SYNC && room->PMS_ENABLED;
    facts.Is_Rented = room->IS_RENTED;
    facts.Has_Staff_Key = Room_Has_Staff_Key(room);
    // One slot without an owner is enough. Slots count from 1, here and in the calls below.
    for (int n = 1; n <= Key_Slot_Count; ++n)
      if (!room->Slot(n).STAFF_OWNER) facts.Has_Free_Owner_Slot = true;
    // Either lodging counts, not just the one being edited.
    facts.Is_Members_Lodging = room->AA == staff->ROOM_DB_AA || room->AA == staff->ROOM_DB_AA2;
    rooms << item;
  }
  return rooms;
}

}  // namespace

WindowHandle Staff_Lives_Handle() { return staff_lives_handle; }

TForm_select_staff_lives::TForm_select_staff_lives(QWidget* parent, TStaffRec* staff, int which)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), staff_(staff),
      which_(which == 2 ? 2 : 1) {
  setObjectName(QStringLiteral("Form_select_staff_lives"));
  if (staff_) shown_aa_ = staff_->AA;
  const TStaff_Lives_Texts texts = Staff_Lives_Texts(Language_Index);
  setWindowTitle(texts.Heading);
  Heading_Label = new TMyLabel(this);
  Heading_Label->setObjectName(QStringLiteral("Heading_Label"));
  Heading_Label->SetCaption(texts.Heading);
  QFont bold = Heading_Label->font();
  bold.setBold(true);
  Heading_Label->setFont(bold);
  Heading_Label->adjustSize();
  Heading_Label->move(12, 10);

  NowIn_Label = new TMyJvHTLabel(this);
  NowIn_Label->setObjectName(QStringLiteral("NowIn_Label"));
  NowIn_Label->SetAutoSize(true);
  NowIn_Label->move(12, 36);
  NowIn_Label->hide();
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    auto* image = new TMyImage(this);
    image->setObjectName(QStringLiteral("Slot_Img%1").arg(n));
    // Slot 1 sits at x 200, slot 2 at 209 and so on, all beside the label of the present room.
    image->setGeometry(200 + (n - 1) * Lives_Slot_Step, 34, 7, 12);
    image->hide();
    Slot_Imgs << image;
  }
  Owner_Mark = new TMyLabel(this);
  Owner_Mark->setObjectName(QStringLiteral("Owner_Mark"));
  Owner_Mark->setAutoFillBackground(true);
  QPalette mark = Owner_Mark->palette();
  mark.setColor(QPalette::Window, Qt::blue);
  Owner_Mark->setPalette(mark);
  Owner_Mark->hide();

  Select_Rooms_Box = new TRxCustomListBox(this);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->SetItemHeight(Lives_Item_Height);
  Select_Rooms_Box->setFlow(QListView::TopToBottom);
  Select_Rooms_Box->setWrapping(true);
  Select_Rooms_Box->setResizeMode(QListView::Adjust);
  Select_Rooms_Box->setGridSize(QSize(Lives_Column_Width, Lives_Item_Height));
  Select_Rooms_Box->setGeometry(12, 58, Lives_Width - 24, 10 * Lives_Item_Height + 6);

  int y = Select_Rooms_Box->geometry().bottom() + 6;
  Note_Label = new TMyLabel(this);
  Note_Label->setObjectName(QStringLiteral("Note_Label"));
  Note_Label->setWordWrap(true);
  // Carriage returns become line feeds, so the note's line breaks are in the form Qt uses.
  Note_Label->SetCaption(QString(texts.Note).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  QFont small = Note_Label->font();
  small.setPointSize(7);
  Note_Label->setFont(small);
  Note_Label->setGeometry(12, y, Lives_Width - 24, 40);
  y += 46;

  ClearBtn = new TRxSpeedButton(this);
  ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
  ClearBtn->SetCaption(texts.Clear);
  ClearBtn->OnClick = [this](QObject*) { ClearBtnClick(); };
  ClearBtn->setGeometry(12, y, 110, 28);
  // Offered only if there is a lodging to give up.
  ClearBtn->setVisible(staff_ && Lodging_Of(staff_, which_) != 0);
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  SaveBtn->setGeometry(Lives_Width - 12 - 230, y, 110, 28);
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(QStringLiteral("[Esc] ") + texts.Close);
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  CloseBtn->setGeometry(Lives_Width - 12 - 110, y, 110, 28);
  setFixedSize(Lives_Width, y + 28 + 12);
}

// Does the work of hideEvent for a window destroyed while shown, when that override is no longer
// reached.
TForm_select_staff_lives::~TForm_select_staff_lives() {
  if (staff_lives_handle == handle()) staff_lives_handle = No_Window;
}

// An id of 0 and an id with no room end alike: now_in_aa_ becomes 0, and the label, slot pictures
// and mark are hidden. SaveBtnClick later passes now_in_aa_ on as the room the member is in.
void TForm_select_staff_lives::Show_Now_In(int32_t room_aa) {
  const TRoom* room = room_aa ? Get_Room_By_AA(room_aa) : nullptr;
  now_in_aa_ = room ? room_aa : 0;
  NowIn_Label->SetCaption(Staff_Lives_Now_In(which_, Language_Index, room ? Get_Room_Number_Str3(room) : QString()));
  NowIn_Label->setVisible(room != nullptr);
  // Hidden first, because the loop shows it only on finding a slot owned by this member.
  Owner_Mark->hide();
  const TGrid_Images& images = Grid_Images();
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    // Slot numbers start at 1, list positions at 0.
    TMyImage* image = Slot_Imgs[n - 1];
    image->setVisible(room != nullptr);
    if (!room) continue;
    bool held = false;
    image->SetPicture(QPixmap::fromImage(images.IMG_7x12.Image(Key_Slot_Image(room, n, held))));
    if (room->Slot(n).STAFF_OWNER == staff_) {
      // The blue bar is as wide as the picture and starts 2 pixels below its last line. If the
      // member owns several slots, it ends up under the last one.
      Owner_Mark->setGeometry(image->x(), image->geometry().bottom() + 2, 7, 3);
      Owner_Mark->show();
    }
  }
}

void TForm_select_staff_lives::Fill() {
  Select_Rooms_Box->clear();
  items_.clear();
  // With no member or no rooms, the list stays empty and the present room is not looked up.
  if (!staff_ || Rooms_List.RawList().isEmpty()) return;
  Show_Now_In(Lodging_Of(staff_, which_));
  items_ = Staff_Lives_Items(Lives_Rooms(staff_));
  for (const TStaff_Lives_Item& item : items_) {
    auto* row = new QListWidgetItem(item.Text, Select_Rooms_Box);
    row->setData(Qt::UserRole, item.AA);
    // Rented rooms stand out in bold.
    if (item.Is_Rented) {
      QFont font = row->font();
      font.setBold(true);
      row->setFont(font);
    }
  }
  // Without a selection flag Qt may also select the row, depending on the selection mode, so Save
  // can have a choice from the start, unlike in the access window.
  if (!items_.isEmpty()) Select_Rooms_Box->setCurrentRow(0);
}

void TForm_select_staff_lives::SaveBtnClick() {
  if (!staff_) return;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  if (!DB_INIT.load()) {
    Msg_Box(table[115], table[2], Msg_Icon_Info);
    return;
  }
  const TStaff_Lives_Texts texts = Staff_Lives_Texts(Language_Index);
  QListWidgetItem* chosen = Select_Rooms_Box->currentItem();
  // A row can stay current after being deselected; that counts as no choice.
  if (chosen && !chosen->isSelected()) chosen = nullptr;
  // Only Set_Room goes on past the switch, and chosen is dereferenced there, so
  // Staff_Lives_Save_Step must return it only when a row was chosen.
  switch (Staff_Lives_Save_Step(chosen != nullptr, Select_Rooms_Box->count())) {
    case TStaff_Lives_Save::Close: CloseBtnClick(); return;
    case TStaff_Lives_Save::Ask_For_Room: Msg_Box(texts.Select_Room, texts.Error, Msg_Icon_Error); return;
    case TStaff_Lives_Save::Set_Room: break;
  }
  // On failure the window stays open with a message in which the row's text replaces "%s", so
  // another room can be tried.
  if (Set_Staff_Lives_In_Room(staff_, now_in_aa_, chosen->data(Qt::UserRole).toInt(), which_)) {
    accept();
    return;
  }
  Msg_Box(QString(texts.No_Space).replace(QStringLiteral("%s"), chosen->text()), texts.Error, Msg_Icon_Error);
}

void TForm_select_staff_lives::ClearBtnClick() {
  if (!staff_) return;
  if (!DB_INIT.load()) {
    const TLang_Table& table = Lang_Table_Of(Language_Index);
    Msg_Box(table[115], table[2], Msg_Icon_Info);
    return;
  }
  // If the room was not left, the display and cleared_ stay as they were.
  if (!Staff_Leave_Room(staff_, which_)) return;
  Show_Now_In(0);
  NowIn_Label->SetCaption(Staff_Lives_Now_In(which_, Language_Index, QString()));
  ClearBtn->hide();
  // The change is already made, so Close can no longer undo it and must report it.
  cleared_ = true;
}

// Accepting after a clear makes Show_Staff_Lives_Form return true, so its caller learns of the
// change even though Save was not used.
void TForm_select_staff_lives::CloseBtnClick() {
  if (cleared_)
    accept();
  else
    reject();
}

intptr_t TForm_select_staff_lives::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  (void)lParam;
  // Goes through CloseBtnClick and not straight to reject(), so that an earlier clear is still
  // reported.
  if (msg == WM_STAFF_SYNC && static_cast<intptr_t>(wParam) == shown_aa_) CloseBtnClick();
  return 0;
}

void TForm_select_staff_lives::keyPressEvent(QKeyEvent* event) {
  // Handled here because QDialog's own Escape handling rejects, which would hide an earlier clear
  // from the caller.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
    CloseBtnClick();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    SaveBtnClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_select_staff_lives::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  staff_lives_handle = handle();
}

void TForm_select_staff_lives::hideEvent(QHideEvent* event) {
  // Cleared only if it is still this window's handle, so another window's entry is left in place.
  if (staff_lives_handle == handle()) staff_lives_handle = No_Window;
  TDialogBase::hideEvent(event);
}

// True means the lodging was set or cleared; false means no change was made here, or there was no
// member.
bool Show_Staff_Lives_Form(QWidget* owner, const QRect& rect, TStaffRec* staff, int which) {
  if (!staff) return false;
  TForm_select_staff_lives form(owner, staff, which);
  form.Fill();
  Place_Form_At_Rect(owner, rect, &form, 2, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento
