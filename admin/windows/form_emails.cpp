/*
 * Lists the e-mail recipient groups in a read-only grid and adds, edits or erases them through
 * separate editors and dm1. The data set is opened when the window is shown and closed when it is
 * hidden. Buttons, shortcut keys and a double click lead to the same three click handlers, which
 * first make sure of the connection. After a successful change the handler refreshes the list and
 * passes an Email_Rcpt_Obj_Cmd to Apply_Email_Rcpt_Cmd(), so that the groups held outside this
 * window follow the database.
 */
#include "admin/windows/form_emails.h"

#include <QKeyEvent>

#include <algorithm>

#include "admin/windows/form_an_email.h"
#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/notices/email_notices.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "database/query_data_set.h"
#include "database/services/message_box.h"

namespace zento {

namespace {

constexpr int Emails_Width = 640;
constexpr int Emails_Height = 300;

}  // namespace

TForm_Emails::TForm_Emails(QWidget* parent) : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Form_Emails"));
  const TEmails_Texts texts = Emails_Texts(Language_Index);
  // The click handlers open the editors through these two members, not by calling the functions
  // directly.
  Edit_Group = Edit_Email_Group;
  New_Group = New_Email_Group;
  RxDBGrid1 = new TRxDBGrid(this);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->SetReadOnly(true);
  RxDBGrid1->SetDataSource(&source_);
  RxDBGrid1->setGeometry(8, 8, Emails_Width - 16, Emails_Height - 60);
  RxDBGrid1->SetTitleButtons(true);
  RxDBGrid1->OnCheckButton = [](QObject*, int, TField*, bool& enabled) { enabled = false; };
  RxDBGrid1->OnGetBtnParams = [](QObject*, TField* field, QFont&, TColor&, TColor&, TSortMarker& marker, bool) {
    if (field && field->FieldName() == QLatin1String("NAME")) marker = smUp;
  };
  RxDBGrid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int col, int row) {
    // A double click on the title row or the indicator column is ignored; one on a data cell opens
    // the editor.
    if (row >= RxDBGrid1->Title_Offset() && col >= RxDBGrid1->Indicator_Offset()) EditBtnClick();
  };
  const int y = Emails_Height - 8 - 32;
  const auto button = [this, y](const QString& name, const QString& caption, int x) {
    auto* b = new TRxSpeedButton(this);
    b->setObjectName(name);
    b->SetCaption(caption);
    b->setGeometry(x, y, 120, 32);
    return b;
  };
  EditBtn = button(QStringLiteral("EditBtn"), texts.Edit, 8);
  AppendBtn = button(QStringLiteral("AppendBtn"), texts.New, 134);
  EraseBtn = button(QStringLiteral("EraseBtn"), texts.Erase, 260);
  CloseBtn = button(QStringLiteral("CloseBtn"), texts.Close, Emails_Width - 128);
  EditBtn->OnClick = [this](QObject*) { EditBtnClick(); };
  AppendBtn->OnClick = [this](QObject*) { AppendBtnClick(); };
  EraseBtn->OnClick = [this](QObject*) { EraseBtnClick(); };
  CloseBtn->OnClick = [this](QObject*) { close(); };
  // Without dm1 both buttons start disabled. EditBtn stays enabled, and its right is tested at the
  // click with a message.
  AppendBtn->setEnabled(dm1 && dm1->Is_Allowed(Email_Add_Command));
  EraseBtn->setEnabled(dm1 && dm1->Is_Allowed(Email_Erase_Command));
  setFixedSize(Emails_Width, Emails_Height);
  Run_Loaded_Steps(this);
}

TForm_Emails::~TForm_Emails() {
  // The source lets go of the data set before it is closed, so the grid is no longer attached to
  // it at that moment.
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
}

void TForm_Emails::Open_List() {
  if (!dm1 || !DB_INIT.load()) return;
  // Created and set up at the first showing only; after a hide the same data set is opened again.
  if (!data_set_) {
    if (!dm1->New_DataSet_And_Trans(data_set_, transaction_, FbTransactionOptions::readOnlyCommitted())) return;
    dm1->Setup_Email_Groups_Data_Set(*data_set_);
  }
  if (!data_set_->Active() && !data_set_->Open()) return;
  source_.SetDataSet(data_set_.get());
  RxDBGrid1->LayoutChanged();
  const int widths[] = {40, 110, 250, 90, 70};  // AA, NAME, ADDRESS, GS_SHOW, ENABLED
  // The loop stops at the shorter of the two lists, so fewer grid columns than the five widths do
  // no harm.
  for (int i = 0; i < RxDBGrid1->Columns().Count() && i < 5; ++i) RxDBGrid1->Columns().Items(i)->SetWidth(widths[i]);
}

// 0 means that there is no current group: no data set, a closed one or an empty list.
int32_t TForm_Emails::Current_AA() const {
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty()) return 0;
  return data_set_->FieldByName(QStringLiteral("AA"))->AsInteger();
}

// Stands first in the conditions of the click handlers, so the code after it can use dm1 without
// testing it again.
bool TForm_Emails::Connection_Lost() {
  if (dm1 && DB_INIT.load()) return false;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  Msg_Box(table[115], table[2], Msg_Icon_Info);
  return true;
}

// Refreshes the list and checks that the cursor is still on the same group, since another operator
// may have erased it. If the id was 7 and is 9 afterwards, the message appears and the caller
// stops instead of acting on the wrong group. Needs dm1 and data_set_ to exist.
bool TForm_Emails::Recheck_Current() {
  const int32_t aa = Current_AA();
  dm1->Refresh_DataSet(*data_set_, -1);
  if (aa != 0 && Current_AA() == aa) return true;
  const TEmails_Texts texts = Emails_Texts(Language_Index);
  Msg_Box(texts.Group_Gone, texts.Attention_Caption, Msg_Icon_Info);
  return false;
}

// Reads the row under the cursor, so the caller must first make sure that this is the group it
// means.
void TForm_Emails::Apply_Current(int command) {
  Email_Rcpt_Obj_Cmd cmd(static_cast<uint8_t>(command), Current_AA());
  cmd.SetName(data_set_->FieldByName(QStringLiteral("NAME"))->AsString());
  cmd.SetAddress(data_set_->FieldByName(QStringLiteral("ADDRESS"))->AsString());
  cmd.GS_SHOW = data_set_->FieldByName(QStringLiteral("GS_SHOW"))->AsInteger();
  cmd.ENABLED = data_set_->FieldByName(QStringLiteral("ENABLED"))->AsInteger() != 0;
  Apply_Email_Rcpt_Cmd(&cmd);
}

void TForm_Emails::AppendBtnClick() {
  // The shortcut keys call this handler directly, bypassing the button, so its enabled and visible
  // state has to be tested here.
  if (Connection_Lost() || !AppendBtn->isEnabled() || !AppendBtn->isVisible() || !data_set_) return;
  if (data_set_->Active() && Email_Group_Add_Refused(data_set_->RecordCount())) {
    const TEmails_Texts texts = Emails_Texts(Language_Index);
    Msg_Box(texts.Too_Many, texts.Error_Caption, Msg_Icon_Info);
    return;
  }
  int32_t new_aa = 0;
  if (!New_Group(this, QRect(mapToGlobal(QPoint(0, 0)), size()), new_aa)) return;
  dm1->Refresh_DataSet(*data_set_, new_aa);
  // The command is sent only if the refresh ended on the new group; otherwise it would carry
  // another row's data.
  if (Current_AA() == new_aa) Apply_Current(EMAIL_RCPT_ADD);
}

void TForm_Emails::EditBtnClick() {
  if (Connection_Lost() || !EditBtn->isEnabled() || !EditBtn->isVisible()) return;
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty() || !Recheck_Current()) return;
  if (!dm1->Is_Allowed(Email_Edit_Command)) {
    const TEmails_Texts texts = Emails_Texts(Language_Index);
    Msg_Box(texts.No_Edit_Right, texts.Error_Caption, Msg_Icon_Info);
    return;
  }
  const int32_t aa = Current_AA();
  // A selected row above the first data row is raised to it, so the editor is never placed by a
  // title cell.
  const int row = std::max(RxDBGrid1->Selected_Row(), RxDBGrid1->Title_Offset());
  const QRect cell = RxDBGrid1->CellRect(RxDBGrid1->Col(), row);
  // Col() counts the indicator columns too, so they are subtracted to get an index into Columns().
  // An index out of range leaves shown null, and the editor starts in NAME.
  const int column = RxDBGrid1->Col() - RxDBGrid1->Indicator_Offset();
  const TMyColumn* shown = column >= 0 && column < RxDBGrid1->Columns().Count() ? RxDBGrid1->Columns().Items(column)
                                                                               : nullptr;
  const QString focus = shown ? shown->FieldName() : QStringLiteral("NAME");
  if (!Edit_Group(this, QRect(RxDBGrid1->viewport()->mapToGlobal(cell.topLeft()), cell.size()), aa, focus)) return;
  dm1->Refresh_DataSet(*data_set_, aa);
  // If the refresh left the cursor elsewhere, the group is looked up by id; when that fails too,
  // no update is sent.
  if (Current_AA() != aa) data_set_->Locate(QStringLiteral("AA"), aa);
  if (Current_AA() == aa) Apply_Current(EMAIL_RCPT_UPDATE);
}

void TForm_Emails::EraseBtnClick() {
  if (Connection_Lost() || !EraseBtn->isEnabled() || !EraseBtn->isVisible()) return;
  if (!data_set_ || !data_set_->Active() || data_set_->IsEmpty() || !Recheck_Current()) return;
  const TEmails_Texts texts = Emails_Texts(Language_Index);
  if (!dm1->Is_Allowed(Email_Erase_Command)) {
    Msg_Box(texts.No_Erase_Right, texts.Error_Caption, Msg_Icon_Info);
    return;
  }
  if (Msg_Box_Result(texts.Erase_Question, 292, QString()) != 6) return;
  const int32_t aa = Current_AA();
  if (!dm1->Delete_Email_Group(aa)) {
    Msg_Box(texts.Erase_Failed, texts.Error_Caption, Msg_Icon_Error);
    return;
  }
  dm1->Refresh_DataSet(*data_set_, -1);
  // The id was saved before the delete. Apply_Current() would not do here, because it reads the
  // current row and the erased one is gone.
  Email_Rcpt_Obj_Cmd cmd(EMAIL_RCPT_DELETE, aa);
  Apply_Email_Rcpt_Cmd(&cmd);
}

void TForm_Emails::keyPressEvent(QKeyEvent* event) {
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  // The keypad flag is masked out, so Enter on the keypad works like Return. With Shift, Ctrl or
  // Alt held, the key goes to the base class.
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_F2: EditBtnClick(); return;
      case Qt::Key_Escape: close(); return;
      case Qt::Key_F3:
      case Qt::Key_Insert: AppendBtnClick(); return;
      // Plus adds and minus erases from the keypad only; the same keys on the main block are
      // swallowed without effect.
      case Qt::Key_Plus:
        if (keypad) AppendBtnClick();
        return;
      case Qt::Key_F8: EraseBtnClick(); return;
      case Qt::Key_Minus:
        if (keypad) EraseBtnClick();
        return;
      default: break;
    }
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_Emails::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Open_List();
  // The grid gets the focus so that the arrow keys move through the list at once.
  RxDBGrid1->setFocus();
}

void TForm_Emails::hideEvent(QHideEvent* event) {
  // Same order as in the destructor: detach, then close. The data set object is kept for the next
  // showing.
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
  TDialogBase::hideEvent(event);
}

void Show_Email_Groups() {
  TForm_Emails form;
  form.exec();
}

}  // namespace zento
