/*
 * Runs the editing life of one database row in a modal window, while derived classes supply the
 * query, the input checks and the values added before the post. Open_Row() builds the data set and
 * attaches source_, whose state changes move the window from View to Edit; a refused lock moves it
 * to Locked. Saving and closing both end in done(), which decides whether to stay, save or cancel.
 * by_save_ tells it that a save was asked for, and closing_ lets the final call through to the
 * base class.
 */
#include "people/windows/arrival_editor.h"

#include <QKeyEvent>

#include <algorithm>

#include "components/msg_box.h"
#include "components/msg_box_logic.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "database/query_data_set.h"
#include "database/services/message_box.h"

namespace zento {

namespace {

bool Editing(const TDataSet& data_set) {
  return data_set.State() == TDataSetState::dsEdit || data_set.State() == TDataSetState::dsInsert;
}

}  // namespace

TArrival_Editor::TArrival_Editor(QWidget* parent, bool customer, std::atomic<WindowHandle>* handle_global)
    : TRoom_Dialog(parent), customer_(customer), language_(Active_Language()) {
  Handle_Global = handle_global;
  setWindowFlag(Qt::FramelessWindowHint);
  const TGroup_Editor_Texts texts = Group_Editor_Texts(language_);
  Mode_Label = new TRxLabel(this);
  Mode_Label->setObjectName(QStringLiteral("Mode_Label"));
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  SaveBtn->setVisible(false);
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(texts.Close);
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  source_.OnStateChange = [this](TDataSource&) { Editing_Changed(); };
  Set_Mode(TArrival_Editor_Mode::View);
}

// The source is detached first, so the close no longer reports to a window being destroyed, and
// source_, which outlives data_set_, keeps no pointer to it.
TArrival_Editor::~TArrival_Editor() {
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
}

bool TArrival_Editor::Open_Row(int32_t aa) {
  if (!dm1 || !DB_INIT.load()) return false;
  if (!dm1->New_DataSet_And_Trans(data_set_, transaction_, FbTransactionOptions::readOnlyCommitted())) return false;
  Setup_Data_Set(*data_set_, aa);
  data_set_->BeforePost = [this](TDataSet&) { Before_Post(); };
  data_set_->OnEditError = [this](TDataSet&, const QString&) { Edit_Refused(); };
  if (!data_set_->Open()) return false;
  // An id of 0 or above must find its row; a negative one opens the query only to append to it.
  if (aa >= 0 && data_set_->IsEmpty()) return false;
  source_.SetDataSet(data_set_.get());
  if (aa < 0) {
    if (!data_set_->Append()) return false;
    // Append leaves the data set in insert state, which Editing_Changed() ignores, so the mode is
    // set here.
    Set_Mode(TArrival_Editor_Mode::New);
  }
  return true;
}

void TArrival_Editor::Set_Mode(TArrival_Editor_Mode mode) {
  mode_ = mode;
  const TArrival_Editor_Mode_Label label = Arrival_Editor_Mode_Label(mode, customer_, language_);
  Mode_Label->SetCaption(label.Text);
  QPalette palette = Mode_Label->palette();
  // Indexed by label.Colour, so the order must follow that enum.
  const QColor colours[] = {Qt::black, Qt::red, Qt::blue, QColor(0, 128, 0)};
  palette.setColor(QPalette::WindowText, colours[static_cast<int>(label.Colour)]);
  Mode_Label->setPalette(palette);
  // Starts from the window's font, not the label's, so repeated mode changes do not add up: 9
  // points with a Font_Delta of 0 give 11 each time.
  QFont font = this->font();
  font.setBold(true);
  font.setPointSize(std::max(6, font.pointSize() + 2 + label.Font_Delta));
  Mode_Label->setFont(font);
  SaveBtn->setVisible(mode == TArrival_Editor_Mode::New || mode == TArrival_Editor_Mode::Edit);
}

void TArrival_Editor::Start_Edit() {
  if (data_set_ && data_set_->State() == TDataSetState::dsBrowse) data_set_->Edit();
}

// Acts once per edit: an insert keeps its New mode, and the test of mode_ stops later state
// changes from setting the hints again.
void TArrival_Editor::Editing_Changed() {
  if (!data_set_ || data_set_->State() != TDataSetState::dsEdit || mode_ == TArrival_Editor_Mode::Edit) return;
  Set_Mode(TArrival_Editor_Mode::Edit);
  Texts_To_Hints();
}

void TArrival_Editor::Edit_Refused() {
  // Another operator holds the row: it is only viewed.
  if (!data_set_ || !data_set_->Last_Error().isLockConflict()) return;
  // This hides the save button, so SaveBtnClick() can only close from here on.
  Set_Mode(TArrival_Editor_Mode::Locked);
  data_set_->ReadOnly = true;
  const TGroup_Editor_Texts texts = Group_Editor_Texts(language_);
  Msg_Box(texts.Locked, texts.Error_Caption, Msg_Icon_Error);
}

void TArrival_Editor::SaveBtnClick() {
  if (!Database_Ready(Msg_Icon_Error)) return;
  if (SaveBtn->isVisible() && SaveBtn->isEnabled()) {
    // Set before accept(), because done() runs inside that call and reads it.
    by_save_ = true;
    accept();
  } else if (CloseBtn->isEnabled()) {
    close();
  }
}

// Checks, posts and commits in that order; false keeps the window open with the input as typed. A
// row that is not being edited skips the post.
bool TArrival_Editor::Save_Row() {
  QWidget* focus = nullptr;
  const TGroup_Input_Fault fault = Check_Input(focus);
  if (fault != TGroup_Input_Fault::None) {
    const QString text = Group_Input_Fault_Text(fault, customer_, language_);
    if (!text.isEmpty()) Msg_Box(text, Group_Editor_Texts(language_).Error_Caption, Msg_Icon_Error);
    if (focus) focus->setFocus();
    return false;
  }
  if (Editing(*data_set_) && !data_set_->Post()) {
    // The database refused the row: its message, the input stays.
    Msg_Box(data_set_->Last_Error_Text(), QString(), Msg_Icon_Error);
    return false;
  }
  // Read after the post, since a new row gets its AA in Before_Post().
  saved_aa_ = data_set_->FieldByName(QStringLiteral("AA"))->AsInteger();
  if (transaction_ && transaction_->isActive()) transaction_->commit();
  return true;
}

// The result passed in counts only once closing_ is set or when there is no data set; otherwise
// the action chosen here decides between Accepted and Rejected.
void TArrival_Editor::done(int result) {
  if (closing_ || !data_set_) {
    TRoom_Dialog::done(result);
    return;
  }
  const bool by_save = by_save_;
  // Cleared at once, so that after a refused save a plain close is not taken for another save.
  by_save_ = false;
  TArrival_Editor_Close action = Arrival_Editor_Close_Action(Form_Is_Modified(this), by_save);
  if (action == TArrival_Editor_Close::Ask)
    action = Arrival_Editor_Answer_Action(
        Msg_Box_Result(Group_Editor_Texts(language_).Save_Question, Arrival_Editor_Question_Flags, QString()));
  switch (action) {
    case TArrival_Editor_Close::Stay:
      return;
    case TArrival_Editor_Close::Save:
      if (!Save_Row()) return;
      closing_ = true;
      TRoom_Dialog::done(Accepted);
      return;
    case TArrival_Editor_Close::Cancel_Edit:
    // An answer that still comes back as Ask is treated as a cancel.
    case TArrival_Editor_Close::Ask:
      source_.SetDataSet(nullptr);
      data_set_->Cancel();
      closing_ = true;
      TRoom_Dialog::done(Rejected);
      return;
  }
}

void TArrival_Editor::Net_Sync(int32_t) {
  // The data changed elsewhere: nothing saved, nothing asked.
  source_.SetDataSet(nullptr);
  if (data_set_) data_set_->Close();
  if (transaction_ && transaction_->isActive()) transaction_->rollback();
  // Any later done() now goes straight to the base class, without the save question.
  closing_ = true;
  TRoom_Dialog::done(Rejected);
}

bool TArrival_Editor::Form_Key(QKeyEvent* key) {
  if (key->modifiers() != Qt::NoModifier) return false;
  if (key->key() == Qt::Key_F9) {
    SaveBtnClick();
    return true;
  }
  // With a drop-down open, Escape is left unhandled here; otherwise it counts as handled even when
  // the close button is disabled.
  if (key->key() == Qt::Key_Escape && !Form_Has_Open_DropDown(this)) {
    if (CloseBtn->isEnabled() && CloseBtn->isVisible()) close();
    return true;
  }
  return false;
}

}  // namespace zento
