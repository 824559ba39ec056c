/*
 * Runs a modal list of rooms in one of two ways, decided by Copy_To_Applies for the mode. When it
 * applies, SaveBtnClick copies the values to the chosen rooms and leaves the dialog open;
 * otherwise it gathers the ticked AAs in result_ and accepts. The entry routines at the end fill a
 * TCopy_To_Values, run the form and, for the choosing modes, hand the result back. Row i of the
 * list box stands for items_[i] throughout, and the enabled state of CloseBtn doubles as the flag
 * that closing is allowed.
 */
#include "roomwindows/form_copy_to.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QProgressBar>

#include "components/loading_state.h"
#include "components/my_label.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "roomwindows/room_picker_items.h"

namespace zento {

std::atomic<WindowHandle> Copy_To_Window_Handle{No_Window};

namespace {

constexpr int Copy_To_Width = 320;
constexpr int Copy_To_List_Height = 380;

}  // namespace

TForm_Copy_To::TForm_Copy_To(const TCopy_To_Values& values, TRoom* source, const QList<int32_t>& share_list,
                             const QList<int32_t>& members, QWidget* parent)
    : TRoom_Dialog(parent), values_(values), source_(source) {
  Handle_Global = &Copy_To_Window_Handle;
  setObjectName(QStringLiteral("Form_Copy_To"));
  const int language = Active_Language();
  const bool applies = Copy_To_Applies(values_.Mode);
  const TCopy_To_Captions captions = Copy_To_Captions(values_.Mode, language);
  setWindowTitle(source_ ? source_->TITLE : QString());

  Select_Rooms_Box = new TRxCheckListBox(this);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->setGeometry(6, 6, Copy_To_Width - 12, Copy_To_List_Height);
  // Several rows can be highlighted only in the apply group, where Invert_SelectedClick works on
  // the highlighted rows.
  Select_Rooms_Box->SetMultiSelect(applies);
  int y = 6 + Copy_To_List_Height + 6;

  To_All_Check = new QCheckBox(captions.All_Rooms, this);
  To_All_Check->setObjectName(QStringLiteral("To_All_Check"));
  To_All_Check->setGeometry(6, y, 150, 22);
  To_All_Check->setVisible(applies);
  QObject::connect(To_All_Check, &QCheckBox::clicked, this, [this] { To_All_CheckClick(); });
  Invert_Selected = new TRxSpeedButton(this);
  Invert_Selected->setObjectName(QStringLiteral("Invert_Selected"));
  Invert_Selected->SetCaption(captions.Invert_Selected);
  Invert_Selected->setGeometry(Copy_To_Width - 6 - 150, y, 150, 24);
  Invert_Selected->setVisible(applies);
  Invert_Selected->OnClick = [this](QObject*) { Invert_SelectedClick(); };
  y += 28;
  Sel_Count_Label = new TMyLabel(this);
  Sel_Count_Label->setObjectName(QStringLiteral("Sel_Count_Label"));
  Sel_Count_Label->setGeometry(6, y, Copy_To_Width - 12, 18);
  y += 22;
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(6, y, Copy_To_Width - 12, 14);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(applies);
  y += 20;
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(captions.Save);
  SaveBtn->setGeometry(6, y, 150, 30);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(captions.Close);
  CloseBtn->setGeometry(Copy_To_Width - 6 - 150, y, 150, 30);
  CloseBtn->OnClick = [this](QObject*) { close(); };
  // y has advanced for hidden controls as well, so the height is the same in both groups: 392
  // below the list, then 28, 22 and 20 more make 462, plus 36 gives 498.
  setFixedSize(Copy_To_Width, y + 36);

  // Without a source room items_ stays empty, and the dialog shows an empty list and no title.
  if (source_) {
    TCopy_To_Request request;
    request.Mode = values_.Mode;
    request.Prot_Sync = Settings.PROT_SYNC;
    request.Share_List = share_list;
    items_ = Copy_To_Items(Picker_Rooms(), Picker_Room_Of(*source_), request);
  }
  // Rows are added in the order of items_ and must stay in it, because ticks are later read by
  // index and matched to items_[i].
  for (const TCopy_To_Item& item : items_) {
    auto* row = new QListWidgetItem(item.Text, Select_Rooms_Box);
    Dress_Picker_Item(*row, item.Room, Settings.PROT_SYNC, true);
  }
  if (values_.Mode == Choose_Family_Rooms)
    for (int i = 0; i < items_.size(); ++i)
      if (members.contains(items_[i].Room.AA)) Select_Rooms_Box->SetChecked(i, true);
  if (!items_.isEmpty()) Select_Rooms_Box->setCurrentRow(0);
  // Connected after the family's members were ticked, so these first ticks do not run through
  // Item_Ticked and are not counted as a change.
  Select_Rooms_Box->OnStateChange = [this](QObject*, int index) { Item_Ticked(index); };
  Show_Count(false);
  Run_Loaded_Steps(this);
}

TForm_Copy_To::~TForm_Copy_To() = default;

int TForm_Copy_To::Ticked_Count() const {
  int ticked = 0;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->Checked(i)) ++ticked;
  return ticked;
}

void TForm_Copy_To::Show_Count(bool changed) {
  Sel_Count_Label->SetCaption(
      Copy_To_Count_Text(Ticked_Count(), static_cast<int>(items_.size()), changed, Active_Language()));
}

// Undoes a tick that goes over the mode's limit; a limit of 0 or less means none. With a limit of
// 2, a third tick makes Ticked_Count 3, that row is unticked again and the two earlier ones stay.
// ticking_ makes a nested call from SetChecked return at once.
void TForm_Copy_To::Item_Ticked(int index) {
  if (ticking_) return;
  const int limit = Copy_To_Tick_Limit(values_.Mode);
  if (limit > 0 && Select_Rooms_Box->Checked(index) && Ticked_Count() > limit) {
    ticking_ = true;
    Select_Rooms_Box->SetChecked(index, false);
    ticking_ = false;
  }
  Show_Count(true);
}

// Ticks are kept while the list is hidden, so clearing the box brings back the earlier choice.
void TForm_Copy_To::To_All_CheckClick() {
  const bool all = To_All_Check->isChecked();
  // Drawn grey while disabled; the count and the inversion mean nothing then.
  Select_Rooms_Box->setEnabled(!all);
  Select_Rooms_Box->setVisible(!all);
  Invert_Selected->setVisible(!all);
  Sel_Count_Label->setVisible(!all);
}

// Toggles the highlighted rows, not the whole list: with rows 0 to 2 highlighted and row 1 ticked,
// rows 0 and 2 end up ticked. ticking_ holds Item_Ticked back during the loop, and the count is
// shown once afterwards.
void TForm_Copy_To::Invert_SelectedClick() {
  ticking_ = true;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->item(i)->isSelected()) Select_Rooms_Box->ToggleCheck(i);
  ticking_ = false;
  Show_Count(true);
}

// Both buttons are disabled for the length of the loop, which also blocks closing through
// Closing_Allowed.
void TForm_Copy_To::SaveBtnClick() {
  SaveBtn->setEnabled(false);
  CloseBtn->setEnabled(false);
  ProgressBar1->setRange(0, static_cast<int>(items_.size()));
  ProgressBar1->setValue(0);
  const bool applies = Copy_To_Applies(values_.Mode);
  // "All" means each room in items_, whatever is ticked, and not rooms the list left out. The box
  // is hidden in the choose group, so it is ignored there.
  const bool all = applies && To_All_Check->isChecked();
  // Starts empty on each run; the loop then appends in list order.
  result_.clear();
  for (int i = 0; i < items_.size(); ++i) {
    ProgressBar1->setValue(i + 1);
    if (!all && !Select_Rooms_Box->Checked(i)) continue;
    if (applies) Copy_To_Room(values_, source_, items_[i].Room.AA);
    else result_.append(items_[i].Room.AA);
  }
  // Has to come before accept(), which ends in done(); while CloseBtn is disabled, done() drops
  // the call and the dialog would stay open.
  CloseBtn->setEnabled(true);
  if (applies) {
    SaveBtn->setEnabled(true);
    return;
  }
  accept();
}

bool TForm_Copy_To::Closing_Allowed() const { return CloseBtn->isEnabled(); }

// Covers close() and the window's own close button; done() repeats the test for accept() and
// reject(), which do not pass through here.
void TForm_Copy_To::closeEvent(QCloseEvent* event) {
  if (!Closing_Allowed()) {
    event->ignore();
    return;
  }
  TRoom_Dialog::closeEvent(event);
}

void TForm_Copy_To::done(int result) {
  if (!Closing_Allowed()) return;
  TRoom_Dialog::done(result);
}

bool TForm_Copy_To::Form_Key(QKeyEvent* key) {
  // Goes through close(), so Esc obeys the same block as the Close button. Shift+Esc is left
  // unhandled.
  if (key->key() == Qt::Key_Escape && !(key->modifiers() & Qt::ShiftModifier)) {
    close();
    return true;
  }
  return false;
}

// ===== the entry routines

namespace {

// The result of exec() is not needed, since the copying happens inside the dialog while it is
// open.
void Run_Apply_Picker(QWidget* owner, const QRect& rect, TRoom* source, const TCopy_To_Values& values) {
  if (!source) return;
  TForm_Copy_To form(values, source, {}, {}, owner);
  form.Place_At(owner, rect, 2, 0);
  form.exec();
}

}  // namespace

// Like the three routines after it, sets the mode and the values that belong to it; the remaining
// fields of TCopy_To_Values keep their defaults.
void Copy_Facilities_To(QWidget* owner, const QRect& rect, TRoom* source, const std::array<bool, 8>& facilities,
                        bool amea_access, int category) {
  TCopy_To_Values values;
  values.Mode = Copy_Facilities;
  values.Facilities = facilities;
  values.Amea_Access = amea_access;
  values.Category = category;
  Run_Apply_Picker(owner, rect, source, values);
}

void Copy_Floor_To(QWidget* owner, const QRect& rect, TRoom* source, int32_t floor) {
  TCopy_To_Values values;
  values.Mode = Copy_Floor;
  values.Floor = floor;
  Run_Apply_Picker(owner, rect, source, values);
}

void Copy_PMS_Flag_To(QWidget* owner, const QRect& rect, TRoom* source, bool pms_flag) {
  TCopy_To_Values values;
  values.Mode = Copy_PMS_Flag;
  values.Pms_Flag = pms_flag;
  Run_Apply_Picker(owner, rect, source, values);
}

void Copy_Temp_Offset_To(QWidget* owner, const QRect& rect, TRoom* source, double offset) {
  TCopy_To_Values values;
  values.Mode = Copy_Temp_Offset;
  values.Temp_Offset = offset;
  Run_Apply_Picker(owner, rect, source, values);
}

void Select_Extra_Rooms(QWidget* owner, const QRect& rect, TRoom* source, int slot,
                        std::unique_ptr<QList<int32_t>>& chosen) {
  if (!source) return;
  TCopy_To_Values values;
  values.Mode = Choose_Extra_Rooms;
  TForm_Copy_To form(values, source, Slot_Share_List(*source, slot), {}, owner);
  form.Place_At(owner, rect, 2, 0);
  if (form.exec() != QDialog::Accepted) return;
  // An OK without ticks clears chosen to null instead of storing an empty list, so callers must
  // test the pointer before reading it.
  if (form.Result().isEmpty()) chosen.reset();
  else chosen = std::make_unique<QList<int32_t>>(form.Result());
}

bool Select_Family_Rooms(QWidget* owner, const QRect& rect, TRoom* source,
                         std::unique_ptr<QList<TRoom*>>& members) {
  if (!source) return false;
  TCopy_To_Values values;
  values.Mode = Choose_Family_Rooms;
  QList<int32_t> current;
  // members may be null, meaning no family yet; the dialog then opens without ticks. The dialog
  // works with AAs, so the room pointers are turned into AAs here and rebuilt from the ticked AAs
  // after OK.
  if (members)
    for (const TRoom* member : *members) current.append(member->AA);
  TForm_Copy_To form(values, source, {}, current, owner);
  form.Place_At(owner, rect, 2, 0);
  if (form.exec() != QDialog::Accepted) return false;
  const QList<int32_t> ticked = form.Result();
  Rooms_From_AA_List(&ticked, members);
  return true;
}

}  // namespace zento
