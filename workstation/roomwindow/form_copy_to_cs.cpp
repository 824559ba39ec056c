/*
 * Runs two modal room pickers over a shared list style: one ticks rooms, to send them copy
 * requests or to hand back a family pair, and the other picks a single twin. Each constructor
 * fills its list, and the free functions at the end of each part place the form, run it and change
 * the caller's values only after an accepted close. When copying, the ticked rooms become requests
 * that are sent in turn while the form stays open. Both forms hold a window slot while shown,
 * through which close and sync messages can reach them.
 */
#include "workstation/roomwindow/form_copy_to_cs.h"

#include <QCheckBox>
#include <QColor>
#include <QPalette>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "platform/message_ids.h"
#include "workstation/roomwindow/picker_marks_logic.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

// A listed room's marks as the item's icon, from the workstation's image list.
void Show_Picker_Marks(QListWidgetItem& item, const TPicker_Room& room, bool copy_to) {
  TPicker_Item_Facts facts;
  facts.Is_Virtual = room.Is_Virtual;
  facts.Pms_Enabled = room.Pms_Enabled;
  facts.Staff_Key = room.Staff_Key;
  facts.Is_Rented = room.Is_Rented;
  facts.Is_Twin = room.Twin_AA != 0;
  const TPicker_Item_Look look = Picker_Item_Look(facts, Server_Options.PROT_SYNC, copy_to);
  const QImage marks = Picker_Marks_Image(look, copy_to, Grid_Images().IMG_16);
  item.setIcon(QIcon(QPixmap::fromImage(marks)));
  // The icon size belongs to the whole list, so the last item marked sets it for all rows. Without
  // it Qt would scale the marks down to its default icon size. An item not yet in a list has no
  // list to size.
  if (QListWidget* list = item.listWidget()) list->setIconSize(marks.size());
}

}  // namespace

namespace {

QListWidget* Room_List(QWidget* parent, int columns) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QStringLiteral("Select_Rooms_Box"));
  list->setFlow(QListView::TopToBottom);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setUniformItemSizes(true);
  // Cells share 520 pixels by whole division: 4 columns give 130 each, and the twin picker's 6
  // give 86. Items run down a column before wrapping to the next.
  list->setGridSize(QSize(520 / columns, 18));
  return list;
}

void Place(QWidget* owner, const QRect& at, QWidget* form) {
  // Without an owner or a clicked spot the position is left to Qt.
  if (owner != nullptr && !at.isNull()) Place_Form_At_Rect(owner, at, form, 2, 0);
}

}  // namespace

// ===== the copy-to picker

TForm_Copy_To_CS::TForm_Copy_To_CS(const TRoom& source, TCopy_To_Values values,
                                   std::function<bool(const TReq_Bytes&)> send, int language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      MessageReceiver(this),
      source_(source),
      values_(values),
      send_(std::move(send)),
      language_(language) {
  setObjectName(QStringLiteral("Form_Copy_To_CS"));
  resize(540, 300);
  auto* layout = new QVBoxLayout(this);
  Select_Rooms_Box = Room_List(this, 4);
  layout->addWidget(Select_Rooms_Box, 1);
  auto* row = new QHBoxLayout;
  To_All_Check = new QCheckBox(this);
  To_All_Check->setObjectName(QStringLiteral("To_All_Check"));
  Sel_Count_Label = new QLabel(this);
  Sel_Count_Label->setObjectName(QStringLiteral("Sel_Count_Label"));
  Invert_Selected = new QPushButton(this);
  Invert_Selected->setObjectName(QStringLiteral("Invert_Selected"));
  Bar32 = new QProgressBar(this);
  Bar32->setObjectName(QStringLiteral("Bar32"));
  Bar32->setTextVisible(false);
  Bar32->hide();
  SaveBtn = new QPushButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  CloseBtn = new QPushButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  row->addWidget(To_All_Check);
  row->addWidget(Sel_Count_Label);
  row->addWidget(Invert_Selected);
  row->addWidget(Bar32, 1);
  row->addWidget(SaveBtn);
  row->addWidget(CloseBtn);
  layout->addLayout(row);
  const TCopy_To_Captions captions = Copy_To_Captions(values_.Mode, language);
  To_All_Check->setText(captions.All_Rooms);
  Invert_Selected->setText(captions.Invert_Selected);
  SaveBtn->setText(captions.Save);
  CloseBtn->setText(captions.Close);
  // True for the modes that only pick rooms for the caller. Ticks name the rooms, while the
  // selection only says which ticks Invert_Selected flips; with that button hidden, a single
  // selected row is enough.
  const bool picks = !Copy_To_Applies(values_.Mode);
  To_All_Check->setVisible(!picks);
  Invert_Selected->setVisible(!picks);
  Select_Rooms_Box->setSelectionMode(picks ? QAbstractItemView::SingleSelection
                                           : QAbstractItemView::ExtendedSelection);
  // itemChanged comes for icons, colours and ticks set by code too. ticking_ shuts those out, so
  // only the user's own ticks reach Item_Ticked.
  connect(Select_Rooms_Box, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!ticking_) Item_Ticked(Select_Rooms_Box->row(item));
  });
  // The ticks are hidden but not cleared, so they come back as they were when this box is
  // unticked.
  connect(To_All_Check, &QCheckBox::toggled, this, [this](bool on) {
    Bar32->hide();
    Select_Rooms_Box->setVisible(!on);
    Invert_Selected->setVisible(!on);
    Sel_Count_Label->setVisible(!on);
    Select_Rooms_Box->setEnabled(!on);
  });
  connect(Invert_Selected, &QPushButton::clicked, this, [this] {
    Bar32->hide();
    // Each flip would otherwise run Item_Ticked and recount the list; with the guard the count is
    // made once, after the last flip.
    ticking_ = true;
    for (QListWidgetItem* item : Select_Rooms_Box->selectedItems())
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    ticking_ = false;
    Show_Count(true);
  });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    if (CloseBtn->isEnabled()) reject();
  });
  // A pair of zeros ticks nothing, so the form opens with an empty choice.
  Fill({});
}

TForm_Copy_To_CS::~TForm_Copy_To_CS() {
  // done has normally freed the slot already; this covers a form destroyed without it. The handle
  // is compared before it is released.
  if (Window_Of(WIN_COPY_TO) == handle()) Window_Handles[WIN_COPY_TO] = No_Window;
  releaseHandle();
}

// Rebuilds the list from the source room and values, ticking the rooms of the given pair. It can
// be called again on a form already filled, as the family picker does, and earlier ticks are then
// lost.
void TForm_Copy_To_CS::Fill(const std::array<int32_t, 2>& family) {
  ticking_ = true;
  Select_Rooms_Box->clear();
  for (const TCopy_To_Item& entry : Copy_To_CS_Items(source_, values_)) {
    auto* item = new QListWidgetItem(entry.Text, Select_Rooms_Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // 0 stands for an unused place in the pair, so an entry with AA 0 must not match it: {12, 0}
    // ticks room 12 and nothing else.
    const bool member = entry.Room.AA != 0 && (entry.Room.AA == family[0] || entry.Room.AA == family[1]);
    item->setCheckState(member ? Qt::Checked : Qt::Unchecked);
    // The AA travels with the item, so SaveBtnClick and Chosen_Pair read rooms from the rows
    // without going back to the entries they came from.
    item->setData(Qt::UserRole, entry.Room.AA);
    if (entry.Room.AA != 0) Show_Picker_Marks(*item, entry.Room, true);
    if (entry.Room.Is_Virtual) {
      item->setBackground(QColor(255, 255, 0));
      // The yellow ground is fixed whatever the palette, so the text is fixed too and stays
      // readable where the palette's text is light.
      item->setForeground(Qt::black);
    }
  }
  ticking_ = false;
  if (Select_Rooms_Box->count() > 0) Select_Rooms_Box->setCurrentRow(0);
  Show_Count(false);
}

int TForm_Copy_To_CS::Ticked() const {
  int ticked = 0;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i)
    if (Select_Rooms_Box->item(i)->checkState() == Qt::Checked) ++ticked;
  return ticked;
}

void TForm_Copy_To_CS::Show_Count(bool changed) {
  Sel_Count_Label->setText(Copy_To_Count_Text(Ticked(), Select_Rooms_Box->count(), changed, language_));
}

void TForm_Copy_To_CS::Item_Ticked(int row) {
  Bar32->setValue(0);
  // A limit of 0 means none. The new tick is already counted here: with a limit of 2, a third one
  // makes Ticked() 3 and that row is unticked, leaving the first two.
  const int limit = Copy_To_Tick_Limit(values_.Mode);
  // A tick past the limit is taken back.
  if (limit > 0 && Ticked() > limit && row >= 0) {
    // Unticking by code raises itemChanged again, and without the guard this function would run
    // inside itself.
    ticking_ = true;
    Select_Rooms_Box->item(row)->setCheckState(Qt::Unchecked);
    ticking_ = false;
  }
  Show_Count(true);
}

// The pair follows list order, not the order of ticking: rows 5 and then 2 ticked give row 2
// first. Places without a ticked room stay 0.
std::array<int32_t, 2> TForm_Copy_To_CS::Chosen_Pair() const {
  std::array<int32_t, 2> pair{};
  std::size_t at = 0;
  for (int i = 0; i < Select_Rooms_Box->count() && at < pair.size(); ++i)
    if (Select_Rooms_Box->item(i)->checkState() == Qt::Checked)
      pair[at++] = Select_Rooms_Box->item(i)->data(Qt::UserRole).toInt();
  return pair;
}

void TForm_Copy_To_CS::SaveBtnClick() {
  // The family picker sends nothing; the caller reads the pair after the accepted close.
  if (!Copy_To_Applies(values_.Mode) && values_.Mode == Choose_Family_Rooms) {
    accept();
    return;
  }
  // With the all-rooms box on, each listed row is taken whatever its tick.
  std::vector<int32_t> rooms;
  for (int i = 0; i < Select_Rooms_Box->count(); ++i) {
    QListWidgetItem* item = Select_Rooms_Box->item(i);
    if (To_All_Check->isChecked() || item->checkState() == Qt::Checked) rooms.push_back(item->data(Qt::UserRole).toInt());
  }
  // The disabled close button also marks sending in progress: done, Escape and the messages all
  // respect it, so the form stays up even if a send lets other events run.
  SaveBtn->setEnabled(false);
  CloseBtn->setEnabled(false);
  // The upper end is at least 1 because a QProgressBar with the range 0..0 shows a moving busy bar
  // instead of a value.
  Bar32->setRange(0, std::max(1, Select_Rooms_Box->count()));
  Bar32->show();
  // The send function may be empty, as in a form opened for a family pair, and calling an empty
  // std::function throws.
  for (const TReq_Bytes& request : Copy_To_Requests(source_, values_, rooms))
    if (send_) send_(request);
  Bar32->setValue(Bar32->maximum());
  SaveBtn->setEnabled(true);
  CloseBtn->setEnabled(true);
}

void TForm_Copy_To_CS::showEvent(QShowEvent* event) {
  Window_Handles[WIN_COPY_TO] = handle();
  QDialog::showEvent(event);
}

void TForm_Copy_To_CS::done(int result) {
  if (!CloseBtn->isEnabled()) return;  // not while sending
  // The slot is freed at closing and not only at destruction, so nothing is sent through it to a
  // form that is already hidden.
  if (Window_Of(WIN_COPY_TO) == handle()) Window_Handles[WIN_COPY_TO] = No_Window;
  QDialog::done(result);
}

void TForm_Copy_To_CS::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape is handled here; combinations go to QDialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (CloseBtn->isEnabled()) reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

intptr_t TForm_Copy_To_CS::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  // This goes through done, so a message that comes while requests are being sent closes nothing.
  if (msg == WM_CLOSE_NOW || msg == WM_SYNC_CAME) reject();
  return 0;
}

bool Copy_To_CS(QWidget* owner, const QRect& at, const TRoom* source, const TCopy_To_Values& values,
                const std::function<bool(const TReq_Bytes&)>& send, int language) {
  if (source == nullptr) return false;
  TForm_Copy_To_CS form(*source, values, send, language, owner);
  Place(owner, at, &form);
  return form.exec() == QDialog::Accepted;
}

bool Select_Family_Rooms_CS(QWidget* owner, const QRect& at, const TRoom* source, std::array<int32_t, 2>& family,
                            int language) {
  if (source == nullptr) return false;
  TCopy_To_Values values;
  values.Mode = Choose_Family_Rooms;
  TForm_Copy_To_CS form(*source, values, {}, language, owner);
  // The constructor has filled the list without ticks; this second fill shows the current pair.
  form.Fill(family);
  Place(owner, at, &form);
  // Any other way out leaves the caller's pair as it was. On acceptance both places are replaced,
  // so a room whose tick was removed drops out and the order may change.
  if (form.exec() != QDialog::Accepted) return false;
  family = form.Chosen_Pair();
  return true;
}

// ===== the twin picker

TForm_select_twin_room_CS::TForm_select_twin_room_CS(const TRoom& open, bool no_sharers, int32_t current_twin_aa,
                                                     int language, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_select_twin_room_CS"));
  resize(539, 287);
  setAutoFillBackground(true);
  QPalette colours = palette();
  // A TColor keeps blue in its high byte: 11062997 is 0xA8CED5, which gives red D5, green CE and
  // blue A8.
  colours.setColor(QPalette::Window, QColor(0xD5, 0xCE, 0xA8));  // TColor 11062997
  setPalette(colours);
  auto* layout = new QVBoxLayout(this);
  Select_Rooms_Box = Room_List(this, 6);
  Select_Rooms_Box->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(Select_Rooms_Box, 1);
  auto* row = new QHBoxLayout;
  auto* notes = new QVBoxLayout;
  Label1 = new QLabel(Twin_No_Staff_Text(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(Twin_No_Staff_Text(), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setVisible(!no_sharers);
  notes->addWidget(Label1);
  notes->addWidget(Label2);
  SaveBtn = new QPushButton(Picker_Select_Caption(language), this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  CloseBtn = new QPushButton(Copy_To_Captions(Choose_Family_Rooms, language).Close, this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  row->addLayout(notes, 1);
  row->addWidget(SaveBtn);
  row->addWidget(CloseBtn);
  layout->addLayout(row);
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] {
    if (CloseBtn->isEnabled()) reject();
  });
  Candidates = Twin_CS_Candidates(open, no_sharers);
  // Items are added in the order of Candidates and the list is not sorted, so a row number is also
  // an index into Candidates; SaveBtnClick depends on this. The list owns the items created here.
  for (const TPicker_Room& room : Candidates) Show_Picker_Marks(*new QListWidgetItem(room.Title, Select_Rooms_Box), room, false);
  // Comes after the rows exist, since a row cannot be made current in an empty list.
  Select_Rooms_Box->setCurrentRow(Twin_Start_Row(Candidates, current_twin_aa));
}

TForm_select_twin_room_CS::~TForm_select_twin_room_CS() {
  if (Window_Of(WIN_TWIN_SELECT) == handle()) Window_Handles[WIN_TWIN_SELECT] = No_Window;
  releaseHandle();
}

void TForm_select_twin_room_CS::SaveBtnClick() {
  const int row = Select_Rooms_Box->currentRow();
  // currentRow is -1 when no row is current, as in an empty list; the button then closes the form
  // without a choice.
  if (row < 0 || row >= Candidates.size()) {
    reject();
    return;
  }
  // Set before accept, because the caller reads it as soon as exec returns.
  chosen_ = Candidates[row].AA;
  accept();
}

void TForm_select_twin_room_CS::showEvent(QShowEvent* event) {
  Window_Handles[WIN_TWIN_SELECT] = handle();
  QDialog::showEvent(event);
}

void TForm_select_twin_room_CS::done(int result) {
  if (!CloseBtn->isEnabled()) return;
  if (Window_Of(WIN_TWIN_SELECT) == handle()) Window_Handles[WIN_TWIN_SELECT] = No_Window;
  QDialog::done(result);
}

void TForm_select_twin_room_CS::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier) {
    if (event->key() == Qt::Key_Escape) {
      reject();
      return;
    }
    // Enter takes the current row directly, whichever button Qt holds as the default.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      SaveBtnClick();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

intptr_t TForm_select_twin_room_CS::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_CLOSE_NOW || msg == WM_SYNC_CAME) reject();
  return 0;
}

bool Select_Twin_Room_CS(QWidget* owner, const QRect& at, const TRoom* open, bool no_sharers, int32_t& twin_aa,
                         int language) {
  if (open == nullptr) return false;
  // twin_aa works both ways: its value on entry decides the row the list starts on, and it is
  // overwritten only after an accepted choice.
  TForm_select_twin_room_CS form(*open, no_sharers, twin_aa, language, owner);
  Place(owner, at, &form);
  if (form.exec() != QDialog::Accepted) return false;
  twin_aa = form.Chosen_AA();
  return true;
}

}  // namespace zento::ws
