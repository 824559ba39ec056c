/*
 * Shows the PMS guests of one room in a modal grid and lets the user check one out or move him to
 * another room. The guests are held twice, in rows_ and as records of MEM_DB in the same order;
 * Put_Row and Delete_Row change both together, so record n is rows_[n - 1]. Fill loads them before
 * the window is shown; after that the buttons and the notices reaching handleMessage change single
 * rows, found by PMS_AA. The window's handle is published on show and withdrawn in done or the
 * destructor.
 */
#include "people/windows/form_room_pms_custs.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/main_window_flags.h"
#include "core/services/workstation_push.h"
#include "database/data_module.h"
#include "database/mem_data_set.h"
#include "database/services/message_box.h"
#include "mainwindow/views/grid_images.h"
#include "people/windows/form_select_to_move_form.h"
#include "platform/message_ids.h"
#include "wsserver/people_windows.h"

namespace zento {

namespace {

constexpr int Custs_Width = 560;
constexpr int Custs_Height = 260;
constexpr int Right_Unrestricted_Edit = 3;
constexpr int Right_Move_To_Room = 28;
// Counted from 0 over the visible columns: KEYS is hidden, so DUMMY_KEYS, which follows LEAVE, is
// 4. Adding or hiding a field before it shifts this number.
constexpr int Keys_Column = 4;  // PMS_AA, PMS_NAME, ARRIVE, LEAVE, DUMMY_KEYS

// False while there is no data module, so both buttons are then created disabled.
bool Allowed(int right) { return dm1 && dm1->Is_Allowed(right); }

}  // namespace

TForm_Room_pms_custs::TForm_Room_pms_custs(QWidget* parent, TRoom* room)
    : TDialogBase(parent), MessageReceiver(this), room_(room), room_aa_(room ? room->AA : 0),
      mem_(std::make_unique<TMemDataSet>()) {
  setObjectName(QStringLiteral("Form_Room_pms_custs"));
  setFixedSize(Custs_Width, Custs_Height);
  const TRoom_Pms_Custs_Texts texts = Room_Pms_Custs_Texts(Language_Index, Get_Room_Number_Str(room_));
  setWindowTitle(texts.Caption);

  MEM_DB = mem_.get();
  MEM_DB->setObjectName(QStringLiteral("MEM_DB"));
  // Put_Row appends its values by position, so the fields must be added in the same order as the
  // values there.
  TField& code = MEM_DB->AddField(QStringLiteral("PMS_AA"), TFieldType::ftInteger);
  code.DisplayLabel = texts.Code;
  code.DisplayFormat = QStringLiteral("#,##0;; ");
  code.SetDisplayWidth(6);
  TField& name = MEM_DB->AddField(QStringLiteral("PMS_NAME"), TFieldType::ftString, 30);
  name.DisplayLabel = texts.Customer;
  name.SetDisplayWidth(17);
  TField& arrive = MEM_DB->AddField(QStringLiteral("ARRIVE"), TFieldType::ftDateTime);
  arrive.DisplayLabel = texts.Arrival;
  arrive.DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
  arrive.SetDisplayWidth(14);
  TField& leave = MEM_DB->AddField(QStringLiteral("LEAVE"), TFieldType::ftDateTime);
  leave.DisplayLabel = texts.Departure;
  leave.DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
  leave.SetDisplayWidth(14);
  // Holds the key mask, which Draw_Keys reads by name. The visible DUMMY_KEYS carries only a space
  // and gives the key pictures a column to be painted in.
  TField& keys = MEM_DB->AddField(QStringLiteral("KEYS"), TFieldType::ftInteger);
  keys.Visible = false;
  TField& dummy = MEM_DB->AddField(QStringLiteral("DUMMY_KEYS"), TFieldType::ftString, 1);
  dummy.DisplayLabel = QStringLiteral(" ");
  dummy.SetDisplayWidth(9);
  MEM_DB->Open();
  source_.SetDataSet(MEM_DB);

  RxDBGrid1 = new TRxDBGrid(this);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->setGeometry(6, 6, Custs_Width - 12, Custs_Height - 70);
  RxDBGrid1->SetDataSource(&source_);
  RxDBGrid1->SetReadOnly(true);
  RxDBGrid1->OnDrawColumnCell = [this](QObject*, const QRect& rect, int data_col, TMyColumn*, TGridDrawState) {
    if (data_col == Keys_Column) Draw_Keys(RxDBGrid1->Canvas().painter, rect, false);
  };
  RxDBGrid1->OnAfterDrawTitleEvent = [this](QObject*, TField* field, const QRect& rect) {
    if (field && field->FieldName() == QLatin1String("DUMMY_KEYS")) Draw_Keys(RxDBGrid1->Canvas().painter, rect, true);
  };

  dbg_Label = new TMyLabel(this);
  dbg_Label->setObjectName(QStringLiteral("dbg_Label"));
  dbg_Label->setGeometry(6, Custs_Height - 60, Custs_Width - 12, 16);
  dbg_Label->SetCaption(Pms_Custs_Debug_Line(room_));
  dbg_Label->setVisible(Main_Window_Flags().Debug_Panel_Shown());

  Remove_Btn = new TRxSpeedButton(this);
  Remove_Btn->setObjectName(QStringLiteral("Remove_Btn"));
  Remove_Btn->SetCaption(texts.Remove);
  Remove_Btn->setGeometry(6, Custs_Height - 40, 180, 32);
  Remove_Btn->OnClick = [this](QObject*) { Remove_Btn_Click(); };
  Remove_Btn->setEnabled(Allowed(Right_Unrestricted_Edit));
  Move_Btn = new TRxSpeedButton(this);
  Move_Btn->setObjectName(QStringLiteral("Move_Btn"));
  Move_Btn->SetCaption(texts.Move);
  Move_Btn->setGeometry(192, Custs_Height - 40, 180, 32);
  Move_Btn->OnClick = [this](QObject*) { Move_Btn_Click(); };
  Move_Btn->setEnabled(Allowed(Right_Move_To_Room));
  Run_Loaded_Steps(this);
}

TForm_Room_pms_custs::~TForm_Room_pms_custs() {
  WindowHandle mine = handle();
  // Swaps in No_Window only if the handle is still this window's, so another window's handle
  // stored since is left alone. After a normal close done has already cleared it and nothing
  // changes here.
  PMS_Customers_Window_Handle.compare_exchange_strong(mine, No_Window);
  // Detaches the source while the data set still exists; mem_ is destroyed only after this body.
  source_.SetDataSet(nullptr);
}

int32_t TForm_Room_pms_custs::Twin_AA() const {
  const TRoom* twin = Twin_Of(room_);
  return twin ? twin->AA : 0;
}

void TForm_Room_pms_custs::Fill() {
  MEM_DB->EmptyTable();
  rows_.clear();
  // Goes through Put_Row, so a guest listed twice under one PMS_AA gives a single row with the
  // later entry's values.
  for (const TPms_Cust_Row& row : Pms_Cust_Rows(room_)) Put_Row(row);
  if (!rows_.empty()) MEM_DB->First();
}

int TForm_Room_pms_custs::Row_Index(int32_t pms_aa) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].PMS_AA == pms_aa) return static_cast<int>(i);
  return -1;
}

void TForm_Room_pms_custs::Put_Row(const TPms_Cust_Row& row) {
  const int at = Row_Index(row.PMS_AA);
  // A guest already listed is overwritten in place, which keeps the order of the rows. Records
  // count from 1 and rows_ from 0, hence at + 1. DUMMY_KEYS is not written, as it stays a space.
  if (at >= 0) {
    rows_[at] = row;
    MEM_DB->SetRecNo(at + 1);
    MEM_DB->Edit();
    MEM_DB->FieldByName(QStringLiteral("PMS_NAME"))->SetAsString(row.Name);
    MEM_DB->FieldByName(QStringLiteral("ARRIVE"))->SetAsDateTime(row.Arrive);
    MEM_DB->FieldByName(QStringLiteral("LEAVE"))->SetAsDateTime(row.Leave);
    MEM_DB->FieldByName(QStringLiteral("KEYS"))->SetAsInteger(row.Keys);
    MEM_DB->Post();
    return;
  }
  rows_.push_back(row);
  MEM_DB->AppendRecord({FbValue(row.PMS_AA), FbValue(row.Name), FbValue::timestamp(row.Arrive),
                        FbValue::timestamp(row.Leave), FbValue(row.Keys), FbValue(QStringLiteral(" "))});
}

void TForm_Room_pms_custs::Delete_Row(int32_t pms_aa) {
  const int at = Row_Index(pms_aa);
  // An id that is not listed changes nothing, so callers need not check first whether a notice has
  // already taken the row away.
  if (at < 0) return;
  MEM_DB->SetRecNo(at + 1);
  MEM_DB->Delete();
  rows_.erase(rows_.begin() + at);
}

void TForm_Room_pms_custs::Refresh_Row(int32_t pms_aa) {
  TPms_Cust_Row row;
  if (Pms_Cust_Row_Of(room_, pms_aa, row))
    Put_Row(row);
  else
    Delete_Row(pms_aa);
}

int TForm_Room_pms_custs::Current_Row() const {
  const int rec_no = MEM_DB->RecNo();
  // Record 3 of 3 gives index 2; record 0, or a number past the end, gives -1.
  return rec_no >= 1 && rec_no <= static_cast<int>(rows_.size()) ? rec_no - 1 : -1;
}

// Called after the two buttons' work only: a window emptied by a notice, or opened on a room
// without guests, stays open.
void TForm_Room_pms_custs::Close_If_Empty() {
  if (rows_.empty()) reject();
}

void TForm_Room_pms_custs::Remove_Btn_Click() {
  const int at = Current_Row();
  // The method is public and can be called without the button, so the button's state is tested
  // here too.
  if (at < 0 || !Remove_Btn->isEnabled()) return;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  if (!DB_INIT.load()) {
    Msg_Box(table[115], table[2], Msg_Icon_Info);
    return;
  }
  const TRoom_Pms_Custs_Texts texts = Room_Pms_Custs_Texts(Language_Index, QString());
  // No is the default button, so pressing Enter at once does not check the guest out.
  const int yes_no = int{Msg_Set_Yes_No} | int{Msg_Icon_Question} | int{Msg_Default_Button2};
  if (Msg_Box_Result(texts.Remove_Question, yes_no, QString()) != mrYes) return;
  // Kept as an id because the row's index may no longer hold once the check-out returns. Row_Index
  // is asked again below, and if the row has gone by then the click ends without a push.
  const int32_t pms_aa = rows_[at].PMS_AA;
  // A check-out that fails keeps the row and tells nobody.
  if (PMS_Guest_Check_Out(room_, pms_aa, true, 3) != CHECK_OUT_DONE || Row_Index(pms_aa) < 0) return;
  Delete_Row(pms_aa);
  // Tells the other workstations that the guest left room_aa_; -1 takes the place of a new room.
  if (TWorkstationPushService* push = Workstation_Push()) push->Send_PMS_Guest_Moved(pms_aa, room_aa_, -1);
  Close_If_Empty();
}

void TForm_Room_pms_custs::Move_Btn_Click() {
  const int at = Current_Row();
  if (at < 0 || !Move_Btn->isEnabled() || !Room_Has_PMS_Guests(room_, 1)) return;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  if (!DB_INIT.load()) {
    Msg_Box(table[115], table[2], Msg_Icon_Info);
    return;
  }
  const int32_t pms_aa = rows_[at].PMS_AA;
  if (pms_aa == 0) return;
  const QRect cell = RxDBGrid1->CellRect(1, RxDBGrid1->Row());
  // False leaves the row as it is. After a move the row is looked up afresh by id, so it does not
  // matter if it was deleted while the move window was open.
  if (!Show_Move_To_Room_Form(RxDBGrid1, cell, room_, pms_aa)) return;
  Delete_Row(pms_aa);
  Close_If_Empty();
}

void TForm_Room_pms_custs::Draw_Keys(QPainter* painter, const QRect& rect, bool title) {
  if (!painter) return;
  const TGrid_Images& images = Grid_Images();
  // Each slot takes the picture's width plus a gap of 2. With a picture 7 wide the step is 9, and
  // slot 3 is drawn at rect.left() + 19.
  const int step = images.IMG_7x12.Width() + 2;
  // The title shows the room's seven slot pictures; a row the pictures of its guest's keys.
  const int32_t mask = title ? 0 : static_cast<int32_t>(MEM_DB->FieldByName(QStringLiteral("KEYS"))->AsInteger());
  for (int n = 1; n <= 7; ++n) {
    bool held = false;
    const int picture = title ? Key_Slot_Image(room_, n, held) : Guest_Key_Picture(mask, n);
    if (picture >= 0)
      painter->drawImage(rect.left() + (n - 1) * step + 1, rect.top() + 2, images.IMG_7x12.Image(picture));
  }
}

intptr_t TForm_Room_pms_custs::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_PMS_CUSTS_CHANGED) {
    std::unique_ptr<TPMS_Cust_Notice> notice;
    // lParam 1 hands the notice over: the pointer frees it on every return below. With another
    // lParam it still belongs to the sender and is only read.
    if (lParam == 1) notice.reset(reinterpret_cast<TPMS_Cust_Notice*>(wParam));
    const TPMS_Cust_Notice* n = reinterpret_cast<const TPMS_Cust_Notice*>(wParam);
    if (!n) return 0;
    const TPms_Cust_Notice_Step step = Pms_Cust_Notice_Step(n->Kind, n->Room_AA, n->Other_AA, room_aa_, Twin_AA());
    if (step.Close_Move_Window) PostMessage(Move_Room_Wnd_Handle.load(), WM_CLOSE, 0, 0);
    // The deletion must come before the refresh. For a move between this room and its twin both
    // are set, and the refresh then adds the row again if the guest is in room_; the other way
    // round his fresh row would be lost.
    if (step.Delete_Row) Delete_Row(n->PMS_AA);
    if (step.Refresh_Row) Refresh_Row(n->PMS_AA);
    return 0;
  }
  if (msg == WM_NET_SYNC) {
    const int32_t aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
    // Twin_AA() is 0 for a room without a twin, so an id of 0 must be ruled out first or it would
    // match and close the window.
    if (aa != 0 && (aa == room_aa_ || aa == Twin_AA())) {
      PostMessage(Move_Room_Wnd_Handle.load(), WM_CLOSE, 0, 0);
      reject();
    }
  }
  return 0;
}

void TForm_Room_pms_custs::keyPressEvent(QKeyEvent* event) {
  // Esc with a modifier held is passed on to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_Room_pms_custs::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Spontaneous show events come from the window system, such as on restoring a minimised window;
  // only a show made by the program publishes the handle.
  if (!event->spontaneous()) PMS_Customers_Window_Handle = handle();
}

void TForm_Room_pms_custs::done(int result) {
  // The handle is withdrawn before the base class ends the dialog, so senders that read it from
  // then on no longer find this window.
  WindowHandle mine = handle();
  PMS_Customers_Window_Handle.compare_exchange_strong(mine, No_Window);
  TDialogBase::done(result);
}

void Show_Room_PMS_Custs_Form(QWidget* owner, const QRect& rect, TRoom* room) {
  if (!room) return;
  TForm_Room_pms_custs form(owner, room);
  // Filled before exec shows the window, so the rows are complete before the handle is published
  // and notices can arrive through it.
  form.Fill();
  Place_Form_At_Rect(owner, rect, &form, 2, pmDropDown);
  form.exec();
}

}  // namespace zento
