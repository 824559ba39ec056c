/*
 * Lets the operator edit one staff member's network key access in a modal window.
 * Show_Staff_Access_Form builds the form on the stack, calls Fill and runs it. Fill copies the
 * room list and the member's record and passes them through the plain functions of the logic unit
 * into the widgets. Edits stay in the widgets until SaveBtnClick reads them back, writes the
 * record and hands it to dm1. staff_access_handle is set from showEvent to hideEvent, so a sender
 * of WM_STAFF_SYNC can find the window, which handleMessage may then cancel.
 */
#include "people/windows/form_select_staff_access.h"

#include <QKeyEvent>
#include <QListWidgetItem>

#include <mutex>

#include "components/date_edit.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr int Access_Columns = 5;
constexpr int Access_Column_Width = 118;
constexpr int Access_Item_Height = 18;
// Five columns of 118 plus two side margins of 12 give 614 pixels.
constexpr int Access_Width = Access_Columns * Access_Column_Width + 24;

// One handle serves the whole program, so code that clears it first checks that it still holds its
// own window.
WindowHandle staff_access_handle = No_Window;

// The parent owns the label. It is sized to its caption here because the layout places labels with
// move(), which sets no size.
TMyLabel* Access_Label(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->adjustSize();
  return label;
}

// The room list as the window reads it (main thread: Rooms_List is read freely there).
QList<TStaff_Access_Room> Access_Rooms() {
  // Plain values are copied out, so the later sorting and text building do not touch the TRoom
  // objects.
  QList<TStaff_Access_Room> rooms;
  for (TRoom* room : Rooms_List.RawList()) {
    TStaff_Access_Room item;
    item.AA = room->AA;
    item.Xport_Type = room->XPORT_TYPE;
    item.Number_Text = Get_Room_Number_Str(room);
    item.Title = room->TITLE;
    item.Customer_Name = room->CUSTOMER_NAME;
    const std::size_t kind = static_cast<std::size_t>(room->XPORT_TYPE);
    // The sign is tested before the index is used, as -1 would become a huge unsigned number. A
    // type outside the name table leaves Kind_Name empty.
    if (room->XPORT_TYPE >= 0 && kind < Settings.Device_Kind_Names.size()) item.Kind_Name = Settings.Device_Kind_Names[kind];
    item.Is_Virtual = room->IS_VIRTUAL;
    item.Is_Twin = Is_Twin_Room(room);
    // The room's own flag counts only while PROT_SYNC is on.
    item.Pms_Controlled = Settings.PROT_SYNC && room->PMS_ENABLED;
    rooms << item;
  }
  return rooms;
}

}  // namespace

WindowHandle Staff_Access_Handle() { return staff_access_handle; }

TForm_select_staff_access::TForm_select_staff_access(QWidget* parent, TStaffRec* staff)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), staff_(staff) {
  setObjectName(QStringLiteral("Form_select_staff_access"));
  // Kept as a copy so that handleMessage can compare ids without reading the record; it stays -1
  // when there is no member.
  if (staff_) shown_aa_ = staff_->AA;
  const TStaff_Access_Texts texts = Staff_Access_Texts(Language_Index);
  setWindowTitle(texts.Heading);
  Heading_Label = Access_Label(this, "Heading_Label", texts.Heading);
  QFont bold = Heading_Label->font();
  bold.setBold(true);
  Heading_Label->setFont(bold);
  Heading_Label->adjustSize();

  Select_Rooms_Box = new TRxCheckListBox(this);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  // Selection and check marks are separate: Inverse works on the selected rows, Save stores the
  // checked ones.
  Select_Rooms_Box->SetMultiSelect(true);
  Select_Rooms_Box->SetItemHeight(Access_Item_Height);
  // Five columns, filled top to bottom as a multi-column list box.
  Select_Rooms_Box->setFlow(QListView::TopToBottom);
  Select_Rooms_Box->setWrapping(true);
  Select_Rooms_Box->setResizeMode(QListView::Adjust);
  Select_Rooms_Box->setGridSize(QSize(Access_Column_Width, Access_Item_Height));
  // Update_Counter writes to Counter_Label, which is made just below, so no row may be added or
  // checked before that.
  Select_Rooms_Box->OnStateChange = [this](QObject*, int) { Update_Counter(); };

  Counter_Label = Access_Label(this, "Counter_Label", Staff_Access_Counter(0, 0, false));
  All_Check = new TMyCheckBox(texts.All, this);
  All_Check->setObjectName(QStringLiteral("All_Check"));
  All_Check->setEnabled(false);
  // setChecked() in code does not emit clicked, so the rows follow a click on the box and not a
  // change made by the program.
  connect(All_Check, &QCheckBox::clicked, this, [this] { AllCheckClick(); });
  Inverse_Btn = new TRxSpeedButton(this);
  Inverse_Btn->setObjectName(QStringLiteral("Inverse_Btn"));
  Inverse_Btn->SetCaption(texts.Inverse);
  Inverse_Btn->setEnabled(false);
  Inverse_Btn->OnClick = [this](QObject*) { InverseBtnClick(); };

  From_Label = Access_Label(this, "From_Label", texts.From);
  ApoEdit1 = new TTimeEdit(this);
  ApoEdit1->setObjectName(QStringLiteral("ApoEdit1"));
  To_Label = Access_Label(this, "To_Label", texts.To);
  MexriEdit1 = new TTimeEdit(this);
  MexriEdit1->setObjectName(QStringLiteral("MexriEdit1"));
  // Hooked up once both fields exist, since Update_Warning reads the two of them. It also needs
  // Warning_Label, so no time may be set until that label is made.
  ApoEdit1->OnChange = [this](QObject*) { Update_Warning(); };
  MexriEdit1->OnChange = [this](QObject*) { Update_Warning(); };
  Valid_Label = Access_Label(this, "Valid_Label", texts.Valid_Till);
  DateEdit1 = new TDateEdit(this);
  DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
  Warning_Label = Access_Label(this, "Warning_Label", texts.From_After_To);
  QPalette warning = Warning_Label->palette();
  warning.setColor(QPalette::WindowText, Qt::red);
  Warning_Label->setPalette(warning);
  Warning_Label->hide();
  Note_Label = new TMyJvHTLabel(this);
  Note_Label->setObjectName(QStringLiteral("Note_Label"));
  Note_Label->SetAutoSize(true);
  Note_Label->SetCaption(texts.Note);

  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(QStringLiteral("[Esc] ") + texts.Close);
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };

  // Layout: heading, the list, its counter and choices, then the times and the buttons.
  Heading_Label->move(12, 10);
  Select_Rooms_Box->setGeometry(12, 34, Access_Width - 24, 12 * Access_Item_Height + 6);
  // The list starts at 34 and is 12 * 18 + 6 = 222 high, so bottom() is 255 and the next line of
  // controls starts at 263. Each later step adds to y, and the final y sets the window height.
  int y = Select_Rooms_Box->geometry().bottom() + 8;
  Counter_Label->move(12, y + 4);
  All_Check->setGeometry(120, y, 90, 24);
  Inverse_Btn->setGeometry(220, y, 150, 24);
  y += 34;
  From_Label->move(12, y + 4);
  ApoEdit1->setGeometry(60, y, 60, 24);
  To_Label->move(134, y + 4);
  MexriEdit1->setGeometry(160, y, 60, 24);
  Valid_Label->move(240, y + 4);
  DateEdit1->setGeometry(310, y, 120, 24);
  y += 28;
  Warning_Label->move(12, y);
  y += 20;
  Note_Label->move(12, y);
  y += 26;
  SaveBtn->setGeometry(Access_Width - 12 - 250, y, 120, 28);
  CloseBtn->setGeometry(Access_Width - 12 - 120, y, 120, 28);
  setFixedSize(Access_Width, y + 28 + 12);
}

// Covers a window destroyed while still shown: by the time the base destructor hides it, this
// class's hideEvent is no longer called.
TForm_select_staff_access::~TForm_select_staff_access() {
  if (staff_access_handle == handle()) staff_access_handle = No_Window;
}

// Without a member it stops after clearing, so filled_ stays false and the two choice controls
// stay disabled. Otherwise the rows are built from items_ in the same order, so index i means the
// same entry in both.
void TForm_select_staff_access::Fill() {
  Select_Rooms_Box->clear();
  items_.clear();
  if (!staff_) return;
  if (!Rooms_List.RawList().isEmpty()) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    Decode_Time(staff_->ACCESS_APO, hour, minute, second, msec);
    // Two digits each, so five past eight reads "08:05"; seconds are dropped.
    ApoEdit1->SetText(QString::asprintf("%.2d:%.2d", hour, minute));
    Decode_Time(staff_->ACCESS_MEXRI, hour, minute, second, msec);
    MexriEdit1->SetText(QString::asprintf("%.2d:%.2d", hour, minute));
    DateEdit1->SetDate(To_QDateTime(staff_->ACCESS_VALID_TILL).date());
  }
  QList<int32_t> net_rooms;
  {
    // The lock is held just for the copy, and the rows are built from that copy without it. A null
    // NET_ROOMS gives an empty list, hence no checked row.
    std::lock_guard<std::mutex> lock(staff_->Lock);
    if (staff_->NET_ROOMS) net_rooms = *staff_->NET_ROOMS;
  }
  items_ = Staff_Access_Items(Access_Rooms(), net_rooms);
  for (const TStaff_Access_Item& item : items_) {
    auto* row = new QListWidgetItem(item.Text, Select_Rooms_Box);
    // The id travels with the row, and SaveBtnClick takes it from there rather than from items_.
    row->setData(Qt::UserRole, item.AA);
    if (item.Is_Virtual) row->setBackground(QColor(0xFF, 0xFF, 0x99));
    if (item.Is_Twin || item.Pms_Controlled) {
      QFont font = row->font();
      font.setItalic(item.Is_Twin);
      font.setUnderline(item.Pms_Controlled);
      row->setFont(font);
    }
  }
  for (int i = 0; i < items_.size(); ++i) Select_Rooms_Box->SetChecked(i, items_[i].Checked);
  // Set before Update_Counter runs below, which would otherwise still show the placeholder instead
  // of the totals.
  filled_ = true;
  All_Check->setEnabled(true);
  Inverse_Btn->setEnabled(true);
  // NoUpdate makes the first row current without selecting it, so Inverse has nothing to flip
  // until the operator selects rows.
  if (!items_.isEmpty()) Select_Rooms_Box->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  Update_Counter();
  Update_Warning();
}

void TForm_select_staff_access::Update_Counter() {
  int checked = 0;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i) checked += Select_Rooms_Box->Checked(i) ? 1 : 0;
  Counter_Label->SetCaption(Staff_Access_Counter(checked, Select_Rooms_Box->count(), filled_));
  // The new text may be wider than the one before, as from "9 / 40" to "10 / 40".
  Counter_Label->adjustSize();
}

// Compares minutes of the day: 22:00 to 06:00 is 1320 against 360 and warns, while equal times do
// not. The warning does not block Save.
void TForm_select_staff_access::Update_Warning() {
  const bool warn =
      Staff_Access_Warns(ApoEdit1->ValueHour(), ApoEdit1->ValueMin(), MexriEdit1->ValueHour(), MexriEdit1->ValueMin());
  Warning_Label->setVisible(warn);
}

// Gives every row the state the box has after the click, replacing choices made row by row.
void TForm_select_staff_access::AllCheckClick() {
  for (int i = 0; i < Select_Rooms_Box->count(); ++i) Select_Rooms_Box->SetChecked(i, All_Check->isChecked());
  Update_Counter();
}

// Flips the selected rows and leaves the others alone: with rows 2 and 3 selected and only 2
// checked, 3 ends up checked and 2 not.
void TForm_select_staff_access::InverseBtnClick() {
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->item(i)->isSelected()) Select_Rooms_Box->SetChecked(i, !Select_Rooms_Box->Checked(i));
  Update_Counter();
}

// While DB_INIT is not set it shows a message and returns before touching the record, and the
// window stays open with the choices intact.
void TForm_select_staff_access::SaveBtnClick() {
  if (!staff_) return;
  if (!DB_INIT.load()) {
    const TLang_Table& table = Lang_Table_Of(Language_Index);
    Msg_Box(table[115], table[2], Msg_Icon_Info);
    return;
  }
  QList<int32_t> checked;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->Checked(i)) checked << Select_Rooms_Box->item(i)->data(Qt::UserRole).toInt();
  const TStaff_Access_Saved saved =
      Staff_Access_Save(checked, ApoEdit1->ValueHour(), ApoEdit1->ValueMin(), MexriEdit1->ValueHour(),
                        MexriEdit1->ValueMin(), From_QDate(DateEdit1->Date()));
  {
    // Replacing or resetting the pointer frees the old list, so it is done under the same lock
    // that Fill takes to copy it. No checked room is stored as a null pointer, not as an empty
    // list.
    std::lock_guard<std::mutex> lock(staff_->Lock);
    if (saved.Rooms.isEmpty())
      staff_->NET_ROOMS.reset();
    else
      staff_->NET_ROOMS = std::make_unique<QList<int32_t>>(saved.Rooms);
  }
  staff_->ACCESS_APO = saved.Apo;
  staff_->ACCESS_MEXRI = saved.Mexri;
  staff_->ACCESS_VALID_TILL = saved.Valid_Till;
  // The data module logs a refused save; the member keeps what was chosen, as the
  // connection threads already read it.
  if (dm1) dm1->Save_Staff(staff_, true, -1, false);
  accept();
}

intptr_t TForm_select_staff_access::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  (void)lParam;
  // reject() makes Show_Staff_Access_Form return false, and edits not yet saved are dropped with
  // the widgets.
  if (msg == WM_STAFF_SYNC && Staff_Window_Closes_On_Sync(wParam, shown_aa_)) reject();
  return 0;
}

void TForm_select_staff_access::keyPressEvent(QKeyEvent* event) {
  // Escape counts only without modifiers, while Return and the keypad's Enter save with any. Other
  // keys go on to the base class.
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

void TForm_select_staff_access::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Published after the base class has handled the event, and withdrawn in hideEvent before the
  // base class handles that one.
  staff_access_handle = handle();
}

void TForm_select_staff_access::hideEvent(QHideEvent* event) {
  if (staff_access_handle == handle()) staff_access_handle = No_Window;
  TDialogBase::hideEvent(event);
}

// Fill comes before placing and exec(), so the window opens with its rows in it. Since exec()
// blocks, the form can live on the stack, but staff must stay valid until it returns.
bool Show_Staff_Access_Form(QWidget* owner, const QRect& rect, TStaffRec* staff) {
  if (!staff) return false;
  TForm_select_staff_access form(owner, staff);
  form.Fill();
  Place_Form_At_Rect(owner, rect, &form, 2, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento
