/*
 * Lists the operators in a read-only grid, runs the edit, new, erase and rights actions, and
 * follows changes announced by the workstation server. An action sets busy_, opens its dialogs
 * and, after a change, refreshes the list or informs the peers. Notices that arrive meanwhile wait
 * in queue_ until Become_Idle clears busy_ and applies them, so an action that has set busy_ must
 * end there. Showing the window opens the list and publishes its handle for notices; hiding it
 * withdraws the handle and closes the list.
 */
#include "people/windows/form_users.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "database/query_data_set.h"
#include "database/services/message_box.h"
#include "people/services/operator_peers.h"
#include "people/windows/form_a_user.h"
#include "people/windows/form_user_rights.h"
#include "platform/message_ids.h"
#include "wsserver/people_windows.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

namespace {

constexpr int Users_Width = 560;
constexpr int Users_Height = 440;

// The column of the editor's focus field for each grid column.
QString Field_Of_Column(int column) {
  // The numbers follow the column order that Open_List sets up. Column 0 and numbers outside the
  // three fall back to USERNAME.
  switch (column) {
    case 1: return QStringLiteral("IS_ADMIN");
    case 2: return QStringLiteral("IS_ERASED");
    default: return QStringLiteral("USERNAME");
  }
}

}  // namespace

TForm_Users::TForm_Users(QWidget* parent) : TDialogBase(parent), MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_Users"));
  const TUsers_Texts texts = Users_Texts(Language_Index);
  setWindowTitle(QStringLiteral("Users"));
  // The handlers reach the three dialogs through these members, so assigning another function
  // replaces a dialog without touching the handlers.
  Edit_User = Edit_User_Form;
  New_User = New_User_Form;
  User_Rights = Show_User_Rights_Form;

  RxDBGrid1 = new TRxDBGrid(this);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->SetReadOnly(true);
  RxDBGrid1->SetDataSource(&source_);
  RxDBGrid1->setGeometry(8, 8, Users_Width - 16, Users_Height - 110);
  RxDBGrid1->SetTitleButtons(true);
  RxDBGrid1->OnCheckButton = [](QObject*, int, TField*, bool& enabled) { enabled = false; };
  RxDBGrid1->OnGetBtnParams = [](QObject*, TField* field, QFont&, TColor&, TColor&, TSortMarker& marker, bool) {
    if (field && field->FieldName() == QLatin1String("USERNAME")) marker = smUp;
  };
  RxDBGrid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int row) {
    // Rows below Title_Offset belong to the title, so a double click there opens no editor.
    if (row >= RxDBGrid1->Title_Offset()) EditBtnClick();
  };
  RxDBGrid1->installEventFilter(this);
  // A scroll area gets its mouse events at the viewport, and that is the object eventFilter tests
  // for.
  RxDBGrid1->viewport()->installEventFilter(this);

  Warning_Panel = new TMyLabel(this);
  Warning_Panel->setObjectName(QStringLiteral("Warning_Panel"));
  Warning_Panel->setWordWrap(true);
  Warning_Panel->setAutoFillBackground(true);
  QPalette red = Warning_Panel->palette();
  red.setColor(QPalette::Window, Qt::red);
  red.setColor(QPalette::WindowText, Qt::white);
  Warning_Panel->setPalette(red);
  Warning_Panel->SetCaption(texts.No_Admin_Warning);
  Warning_Panel->setGeometry(8, Users_Height - 100, Users_Width - 16, 44);
  Warning_Panel->hide();

  const int y = Users_Height - 8 - 32;
  // Takes a member function pointer, so one lambda wires four different handlers. The x positions
  // step by 108: a width of 104 and a gap of 4.
  const auto button = [this, y](const QString& name, const QString& caption, int x, auto click) {
    auto* b = new TRxSpeedButton(this);
    b->setObjectName(name);
    b->SetCaption(caption);
    b->setGeometry(x, y, 104, 32);
    b->OnClick = [this, click](QObject*) { (this->*click)(); };
    return b;
  };
  EditBtn = button(QStringLiteral("EditBtn"), texts.Edit, 8, &TForm_Users::EditBtnClick);
  NewBtn = button(QStringLiteral("NewBtn"), texts.New, 116, &TForm_Users::NewBtnClick);
  RightsBtn = button(QStringLiteral("RightsBtn"), texts.Rights, 224, &TForm_Users::RightsBtnClick);
  EraseBtn = button(QStringLiteral("EraseBtn"), texts.Erase, 332, &TForm_Users::EraseBtnClick);
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(texts.Close);
  CloseBtn->setGeometry(Users_Width - 8 - 104, y, 104, 32);
  CloseBtn->OnClick = [this](QObject*) { close(); };
  // Without dm1 the && stops before Is_Allowed is called. The edit button has no check here
  // because its answer depends on the selected row, which EditBtnClick judges. The handlers test
  // isEnabled themselves, so the shortcuts obey these settings too.
  const bool allowed = dm1 != nullptr;
  NewBtn->setEnabled(allowed && dm1->Is_Allowed(31));
  EraseBtn->setEnabled(allowed && dm1->Is_Allowed(32));
  RightsBtn->setEnabled(allowed && dm1->Is_Allowed(33));
  setFixedSize(Users_Width, Users_Height);
  Run_Loaded_Steps(this);
}

TForm_Users::~TForm_Users() {
  destroying_ = true;
  // The handle is compared first, so that one published by another window is not wiped out.
  if (Operators_Window_Handle.load() == handle()) Operators_Window_Handle.store(No_Window);
  // The grid's source lets go of the data set before it is closed and destroyed.
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
}

// The data set is created at the first showing and reused later, since hideEvent closes it but
// keeps the object. On a failed step the method returns before the source is attached.
void TForm_Users::Open_List() {
  if (!dm1 || !DB_INIT.load()) return;
  if (!data_set_) {
    if (!dm1->New_DataSet_And_Trans(data_set_, transaction_, FbTransactionOptions::readOnlyCommitted())) return;
    dm1->Setup_Operators_Data_Set(*data_set_);
  }
  if (!data_set_->Active() && !data_set_->Open()) return;
  source_.SetDataSet(data_set_.get());
  const TUsers_Texts texts = Users_Texts(Language_Index);
  // Runs at each showing; without the clearing, a second one would add the three columns again.
  RxDBGrid1->Columns().Clear();
  const struct {
    const char* field;
    QString title;
    int width;
  } columns[] = {{"USERNAME", texts.Column_User, 166}, {"IS_ADMIN", texts.Column_Admin, 107},
                 {"IS_ERASED", texts.Column_Erased, 80}};
  for (const auto& c : columns) {
    TMyColumn* column = RxDBGrid1->Columns().Add();
    column->SetFieldName(QString::fromLatin1(c.field));
    column->Title().SetCaption(c.title);
    column->SetWidth(c.width);
  }
  RxDBGrid1->LayoutChanged();
  Update_Warning();
}

// 0 stands for no current row, whether the list is closed or empty.
int32_t TForm_Users::Current_AA() const {
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty()) return 0;
  return data_set_->FieldByName(QStringLiteral("AA"))->AsInteger();
}

bool TForm_Users::Connection_Lost() {
  if (dm1 && DB_INIT.load()) return false;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  Msg_Box(table[115], table[2], Msg_Icon_Info);
  return true;
}

void TForm_Users::Update_Warning() { Warning_Panel->setVisible(dm1 && Users_Warning_Shown(dm1->Users_State())); }

// Callers that need a certain row pass its AA and compare Current_AA afterwards; -1 is passed when
// no particular row is wanted.
void TForm_Users::Refresh(int32_t wanted_aa) {
  if (!data_set_ || !data_set_->Active()) return;
  dm1->Refresh_DataSet(*data_set_, wanted_aa);
}

// Remembers the AA, refreshes and compares. If operator 12 was selected and the cursor stands on
// 15 afterwards, the user is told and the caller gets false, so it does not act on the wrong
// operator. On true the fields are freshly read.
bool TForm_Users::Reread_Current() {
  const int32_t aa = Current_AA();
  Refresh(-1);
  // The test against 0 rules out an empty list, where 0 == 0 would pass as the same row.
  if (Current_AA() == aa && aa != 0) {
    Update_Warning();
    return true;
  }
  const TUsers_Texts texts = Users_Texts(Language_Index);
  Msg_Box(texts.Row_Gone, texts.Row_Gone_Caption, Msg_Icon_Info);
  return false;
}

// Reads the fields unchecked, so the data set must be open and on a row. The handlers pass 7 after
// an edit, 6 for a new operator and 8 for an erase.
TOperator_Block_Values TForm_Users::Current_Values(uint8_t operation) const {
  TOperator_Block_Values values;
  values.Operation = operation;
  values.AA = Current_AA();
  values.USERNAME = data_set_->FieldByName(QStringLiteral("USERNAME"))->AsString();
  values.IS_ADMIN = data_set_->FieldByName(QStringLiteral("IS_ADMIN"))->AsInteger() == 1;
  values.IS_ERASED = data_set_->FieldByName(QStringLiteral("IS_ERASED"))->AsInteger() == 1;
  values.GS_SHOW = data_set_->FieldByName(QStringLiteral("GS_SHOW"))->AsInteger();
  return values;
}

void TForm_Users::Send_Block(const TOperator_Block_Values& values) {
  Operator_Peers().Send_User_Rec_To_All(Operator_Block(values), 0);
}

QRect TForm_Users::Current_Cell(int column) const {
  // A selection inside the title area is lifted to the first data row, so the dialog gets the
  // rectangle of a data cell. The result is in screen coordinates.
  const int row = std::max(RxDBGrid1->Selected_Row(), RxDBGrid1->Title_Offset());
  const QRect cell = RxDBGrid1->CellRect(RxDBGrid1->Indicator_Offset() + column, row);
  return QRect(RxDBGrid1->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

// Every handler that sets busy_ ends here, also after a refusal or a cancelled dialog; otherwise
// notices would pile up in the queue and the buttons would stay dead.
void TForm_Users::Become_Idle() {
  busy_ = false;
  for (const TOperator_Block& block : queue_.Take()) Apply_Sync(block);
}

void TForm_Users::EditBtnClick() {
  // Keys and double clicks come here as well as the button, so its state is tested again. busy_
  // keeps a second action from starting inside the first.
  if (!EditBtn->isEnabled() || !EditBtn->isVisible() || busy_) return;
  if (Connection_Lost()) return;
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty()) return;
  // The dialogs below run their own event loop, in which a notice can arrive. With busy_ set it is
  // queued and does not move the cursor under the dialog.
  busy_ = true;
  if (Reread_Current()) {
    const TUsers_Texts texts = Users_Texts(Language_Index);
    const TOperator_Block_Values row = Current_Values(7);
    switch (Users_Edit_Verdict(Logged_User_Admin, row.IS_ADMIN, row.AA == Logged_User_AA, dm1->Is_Allowed(30))) {
      case TUsers_Edit::Admin_Refused: Msg_Box(texts.Admin_Refused, QString(), Msg_Icon_Info); break;
      case TUsers_Edit::Others_Refused: Msg_Box(texts.Others_Refused, QString(), Msg_Icon_Info); break;
      case TUsers_Edit::Open: {
        // Col counts the indicator column too. With an offset of 1, Col 2 becomes 1, which is
        // IS_ADMIN; the indicator itself would give -1 and is raised to 0.
        const int column = std::max(0, RxDBGrid1->Col() - RxDBGrid1->Indicator_Offset());
        if (Edit_User(this, Current_Cell(column), row.AA, Field_Of_Column(column))) {
          Refresh(row.AA);
          // The peers get the values read back after the edit, and only if the refresh landed on
          // the edited row.
          if (Current_AA() == row.AA) Send_Block(Current_Values(7));
          Update_Warning();
        }
        break;
      }
    }
  }
  Become_Idle();
}

void TForm_Users::NewBtnClick() {
  if (!NewBtn->isEnabled() || !NewBtn->isVisible() || busy_) return;
  if (Connection_Lost()) return;
  busy_ = true;
  int32_t new_aa = 0;
  if (New_User(this, QRect(mapToGlobal(QPoint(0, 0)), size()), new_aa)) {
    // The count is kept by hand here and in EraseBtnClick; the refresh does not touch it in this
    // code.
    ++Users_Count;
    Refresh(new_aa);
    if (Current_AA() == new_aa) Send_Block(Current_Values(6));
    Update_Warning();
  }
  Become_Idle();
}

void TForm_Users::EraseBtnClick() {
  if (!EraseBtn->isEnabled() || !EraseBtn->isVisible() || busy_) return;
  if (Connection_Lost()) return;
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty()) return;
  busy_ = true;
  if (Reread_Current()) {
    const TUsers_Texts texts = Users_Texts(Language_Index);
    // A copy taken before the erase, because the cursor may stand on another operator after
    // Refresh. The peers are sent this copy with IS_ERASED set.
    TOperator_Block_Values row = Current_Values(8);
    switch (Users_Erase_Verdict(dm1->Is_Allowed(32), Logged_User_AA, row.AA)) {
      case TUsers_Erase::No_Access: Msg_Box(texts.Erase_No_Access, QString(), Msg_Icon_Info); break;
      case TUsers_Erase::Self: Msg_Box(texts.Erase_Self, QString(), Msg_Icon_Info); break;
      case TUsers_Erase::Not_Now: Msg_Box(texts.Erase_Not_Now, QString(), Msg_Icon_Info); break;
      case TUsers_Erase::Ask:
        // An answer other than 6 leaves the operator untouched, and the method still reaches
        // Become_Idle.
        if (Msg_Box_Result(texts.Erase_Question, Users_Erase_Question_Flags, QString()) != 6) break;
        row.IS_ERASED = true;
        if (dm1->Erase_Operator(row.AA)) {
          Users_Count = std::max(0, Users_Count - 1);
          Refresh(-1);
          Send_Block(row);
          Update_Warning();
        } else {
          Msg_Box(texts.Erase_Failed, texts.Erase_Failed_Caption, Msg_Icon_Error);
        }
        break;
    }
  }
  Become_Idle();
}

void TForm_Users::RightsBtnClick() {
  if (!RightsBtn->isEnabled() || !RightsBtn->isVisible() || busy_) return;
  if (Connection_Lost()) return;
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty()) return;
  busy_ = true;
  // These values are not sent, so the operation is 0; they supply the administrator flag and the
  // AA.
  const TOperator_Block_Values row = Current_Values(0);
  // An administrator gets a message in place of the tree. For others the peers are informed after
  // a save, and then only if a workstation server exists.
  if (row.IS_ADMIN) {
    Msg_Box(Users_Texts(Language_Index).Admins_Have_All, QString(), Msg_Icon_Info);
  } else if (User_Rights(this, Current_Cell(2), row.AA) && Operator_Peers().Workstation_Server_Exists()) {
    Operator_Peers().Send_User_Energeies(row.AA);
  }
  Become_Idle();
}

void TForm_Users::Apply_Sync(const TOperator_Block& block) {
  // With the list closed the block is dropped; Open_List reads the rows again at the next showing.
  if (!data_set_ || !data_set_->Active()) return;
  const TOperator_Block_Values values = Operator_Block_Read(block);
  // The action depends on whether the block concerns the selected operator. Two of the outcomes
  // lead to the same refresh with -1 here.
  switch (Users_Sync_Action(values.Operation, values.AA == Current_AA())) {
    case TUsers_Sync::Ignore: return;
    case TUsers_Sync::Refresh_On_AA: Refresh(values.AA); break;
    case TUsers_Sync::Refresh_In_Place:
    case TUsers_Sync::Refresh_Keep: Refresh(-1); break;
  }
  Update_Warning();
}

intptr_t TForm_Users::handleMessage(unsigned msg, uintptr_t, intptr_t lParam) {
  // Must come before lParam is used, since for another message it need not be a pointer to a
  // notice.
  if (msg != WM_USERS_SYNC) return 0;
  // The workstation server's notice: record 19 from its byte 1, ours to free.
  std::unique_ptr<std::array<uint8_t, Srv_Rec_Size - 1>> notice(
      reinterpret_cast<std::array<uint8_t, Srv_Rec_Size - 1>*>(lParam));
  // The unique_ptr already owns the notice, so it is freed on this early return too.
  if (destroying_ || !notice) return 0;
  TOperator_Block block{};
  // Copies as many bytes as the block holds, so a block must not be longer than Srv_Rec_Size - 1.
  std::copy_n(notice->begin(), block.size(), block.begin());
  if (busy_)
    queue_.Add(block);
  else
    Apply_Sync(block);
  return 0;
}

bool TForm_Users::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of the right button and swallows that event, so the grid does not see it.
  if (watched == RxDBGrid1->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    RightsBtnClick();
    return true;
  }
  return TDialogBase::eventFilter(watched, event);
}

void TForm_Users::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is masked out so that keypad Enter counts as unmodified, and is looked at
  // again below: plus and minus act from the keypad alone, while those of the main block are
  // consumed without effect.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier) {
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F2: EditBtnClick(); return;
      case Qt::Key_F3:
      case Qt::Key_Insert: NewBtnClick(); return;
      case Qt::Key_Plus:
        if (keypad) NewBtnClick();
        return;
      case Qt::Key_F6: RightsBtnClick(); return;
      case Qt::Key_F8: EraseBtnClick(); return;
      case Qt::Key_Minus:
        if (keypad) EraseBtnClick();
        return;
      case Qt::Key_Escape: close(); return;
      default: break;
    }
  }
  TDialogBase::keyPressEvent(event);
}

// The list is opened before the handle is published, so a notice finds it ready. Become_Idle comes
// last and also lifts the busy_ that an earlier hideEvent left set.
void TForm_Users::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Open_List();
  RxDBGrid1->setFocus();
  Operators_Window_Handle.store(handle());
  Become_Idle();
}

void TForm_Users::hideEvent(QHideEvent* event) {
  // Keeps actions and notices off the closed list until the next showEvent. Blocks still queued
  // can be dropped, because that showing reads the list anew.
  busy_ = true;
  if (Operators_Window_Handle.load() == handle()) Operators_Window_Handle.store(No_Window);
  queue_.Clear();
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
  TDialogBase::hideEvent(event);
}

// Blocks until the window closes; the destructor then gives up the handle and the data set.
void Show_Users_Form() {
  TForm_Users form;
  form.exec();
}

}  // namespace zento
