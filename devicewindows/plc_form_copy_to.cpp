/*
 * Shows the copy list and carries out what its TPLC_Copy_Session decides. A click reads the ticks
 * into the session where they matter, lets the session change its state, and has Show_Session
 * redraw the widgets from it. Apply queues the packet on the rooms' connections and starts Timer1;
 * answers arrive in handleMessage, and either the last one or the timer ends the wait. Row i of
 * the list box and entry i of the session must stay the same room throughout.
 */
#include "devicewindows/plc_form_copy_to.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "components/window_helpers_logic.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "devicelink/connection/client_thread.h"
#include "devicewindows/device_editor_rules.h"
#include "platform/message_ids.h"

namespace zento {

// Stored in showEvent and reset by the destructor.
std::atomic<WindowHandle> PLC_Copy_Window_Handle{No_Window};

namespace {

// The entry's pictures: two squares for a suite twin, a clock while waiting, a tick
// when done.
QIcon Copy_Entry_Icon(bool twin, TPLC_Copy_Mark mark) {
  QPixmap pixmap(34, 16);
  // A new pixmap has undefined content, so it is cleared first. The squares end at x 14 and the
  // marks begin near 19, so a twin can show both.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (twin) {
    painter.setPen(Qt::darkBlue);
    painter.drawRect(1, 4, 6, 8);
    painter.drawRect(8, 4, 6, 8);
  }
  if (mark == TPLC_Copy_Mark::Waiting) {
    painter.setPen(QPen(QColor(200, 140, 0), 2));
    painter.drawEllipse(19, 2, 12, 12);
    painter.drawLine(25, 8, 25, 4);
    painter.drawLine(25, 8, 28, 8);
  } else if (mark == TPLC_Copy_Mark::Done) {
    painter.setPen(QPen(QColor(0, 150, 0), 3));
    painter.drawLine(19, 8, 23, 13);
    painter.drawLine(23, 13, 31, 3);
  }
  return QIcon(pixmap);
}

// Copies plain values out of the records, skipping null ones, so the session keeps AA numbers and
// no room pointers.
QList<TPLC_Copy_Room> Copy_Rooms() {
  QList<TPLC_Copy_Room> rooms;
  for (const TRoom* room : Rooms_List.RawList()) {
    if (!room) continue;
    rooms.append({room->AA, Get_Room_Number_Str3(room), room->XPORT_TYPE, room->IS_VIRTUAL, Is_Twin_Room(room)});
  }
  return rooms;
}

}  // namespace

TPLC_Form_Copy_To::TPLC_Form_Copy_To(QWidget* parent, const TRoom* source, const TPLC_Packeto& packet)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), source_(source), packet_(packet) {
  setObjectName(QStringLiteral("PLC_Form_Copy_To"));
  setModal(true);
  const int language = Active_Language();
  auto* top = new QVBoxLayout(this);
  Rooms_List_Box = new QListWidget(this);
  Rooms_List_Box->setObjectName(QStringLiteral("Rooms_List"));
  Rooms_List_Box->setFlow(QListView::TopToBottom);
  Rooms_List_Box->setWrapping(true);
  Rooms_List_Box->setResizeMode(QListView::Adjust);
  Rooms_List_Box->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Rooms_List_Box->setMinimumSize(5 * 100, 320);
  Rooms_List_Box->setGridSize(QSize(96, 20));
  Rooms_List_Box->setIconSize(QSize(34, 16));
  top->addWidget(Rooms_List_Box);
  Progress_Bar = new QProgressBar(this);
  Progress_Bar->setObjectName(QStringLiteral("Progress_Bar"));
  Progress_Bar->setTextVisible(false);
  Progress_Bar->setFixedHeight(8);
  top->addWidget(Progress_Bar);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const QString& name, const QString& caption, void (TPLC_Form_Copy_To::*click)()) {
    auto* b = new TRxSpeedButton(this);
    b->setObjectName(name);
    b->SetCaption(caption);
    b->setFixedSize(100, 28);
    b->OnClick = [this, click](QObject*) { (this->*click)(); };
    buttons->addWidget(b);
    return b;
  };
  All_Btn = button(QStringLiteral("All_Btn"), PLC_Copy_All_Caption(language), &TPLC_Form_Copy_To::All_BtnClick);
  None_Btn = button(QStringLiteral("None_Btn"), PLC_Copy_None_Caption(language), &TPLC_Form_Copy_To::None_BtnClick);
  Invert_Btn = button(QStringLiteral("Invert_Btn"), PLC_Copy_Invert_Caption(language), &TPLC_Form_Copy_To::Invert_BtnClick);
  buttons->addStretch();
  Apply_Btn = button(QStringLiteral("Apply_Btn"), PLC_Copy_Apply_Caption(language), &TPLC_Form_Copy_To::Apply_BtnClick);
  Close_Btn = button(QStringLiteral("Close_Btn"), Close_Caption(language), &TPLC_Form_Copy_To::Close_BtnClick);
  top->addLayout(buttons);
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(PLC_Copy_Wait_Ms);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  // A null source is passed as AA 0. The loop below adds items in entry order, which is what ties
  // a row number to an entry index.
  session_.Entries = PLC_Copy_Entries(Copy_Rooms(), source ? source->AA : 0);
  for (const TRoom_AA& entry : session_.Entries) {
    auto* item = new QListWidgetItem(entry.Text, Rooms_List_Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  if (Rooms_List_Box->count() > 0) Rooms_List_Box->setCurrentRow(0);
  Show_Session();
}

TPLC_Form_Copy_To::~TPLC_Form_Copy_To() {
  // The handle is cleared only if it is still this window's; one stored since by another copy list
  // stays in place.
  WindowHandle mine = handle();
  PLC_Copy_Window_Handle.compare_exchange_strong(mine, No_Window);
}

// A tick made by the user lives only in the list item until this runs. Without it Show_Session
// would draw the session's older flags over the user's choice.
void TPLC_Form_Copy_To::Take_Checks() {
  for (int i = 0; i < session_.Entries.size() && i < Rooms_List_Box->count(); ++i)
    session_.Entries[i].Checked = Rooms_List_Box->item(i)->checkState() == Qt::Checked;
}

void TPLC_Form_Copy_To::Show_Session() {
  for (int i = 0; i < session_.Entries.size() && i < Rooms_List_Box->count(); ++i) {
    const TRoom_AA& entry = session_.Entries[i];
    QListWidgetItem* item = Rooms_List_Box->item(i);
    item->setCheckState(entry.Checked ? Qt::Checked : Qt::Unchecked);
    item->setIcon(Copy_Entry_Icon(entry.Twin, PLC_Copy_Mark_Of(entry)));
  }
  Progress_Bar->setVisible(session_.Progress_Shown);
  // QProgressBar with a range of 0 to 0 turns into a busy indicator, so the maximum is at least 1
  // even when no room accepted the packet.
  Progress_Bar->setRange(0, std::max(session_.Progress_Max, 1));
  Progress_Bar->setValue(session_.Progress);
  const TPLC_Copy_Buttons& b = session_.Buttons;
  Apply_Btn->setEnabled(b.Apply);
  Close_Btn->setEnabled(b.Close);
  All_Btn->setEnabled(b.All);
  None_Btn->setEnabled(b.None);
  Invert_Btn->setEnabled(b.Invert);
}

void TPLC_Form_Copy_To::Show_Marks(const QList<int32_t>& sent, const QList<int32_t>& acknowledged) {
  Take_Checks();
  session_.Apply([&sent](int32_t aa) { return sent.contains(aa); });
  for (const int32_t aa : acknowledged) session_.Acknowledge(aa);
  Show_Session();
}

void TPLC_Form_Copy_To::Check(int entry, bool checked) {
  if (entry >= 0 && entry < Rooms_List_Box->count())
    Rooms_List_Box->item(entry)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The ticks need not be read first, because every flag is overwritten.
void TPLC_Form_Copy_To::All_BtnClick() {
  session_.Check_All(true);
  Show_Session();
}

void TPLC_Form_Copy_To::None_BtnClick() {
  session_.Check_All(false);
  Show_Session();
}

void TPLC_Form_Copy_To::Invert_BtnClick() {
  // Rows that are not highlighted must keep their ticks through the redraw, so these are read
  // before the flip.
  Take_Checks();
  QList<int> selected;
  for (const QModelIndex& index : Rooms_List_Box->selectionModel()->selectedIndexes()) selected << index.row();
  session_.Invert(selected);
  Show_Session();
}

void TPLC_Form_Copy_To::Apply_BtnClick() {
  Take_Checks();
  const TPLC_Packeto packet = packet_;
  session_.Apply([&packet](int32_t aa) {
    // The room is looked up again by AA at the moment of sending. A missing room, or one whose
    // connection is absent or ending, answers false and stays unmarked.
    TRoom* room = Get_Room_By_AA(aa);
    if (!room || !room->THREAD || room->THREAD->Is_Ending()) return false;
    room->THREAD->SEND_WRITE_PLC(packet);
    return true;
  });
  Show_Session();
  // Started even if nothing was sent: no answer will come then, and only the timeout enables All,
  // None and Invert again. A second Apply during the wait restarts the full interval.
  Timer1->start();
}

void TPLC_Form_Copy_To::Close_BtnClick() {
  // The base reject is called by name because this class's reject leads back here and would
  // recurse without end.
  if (session_.May_Close() && Close_Btn->isEnabled()) TDialogBase::reject();
}

void TPLC_Form_Copy_To::Timer1Timer() {
  Timer1->stop();
  session_.Wait_Ended();
  Show_Session();
}

// A network sync counts as handled even when Close is disabled and the list stays open. For a PLC
// answer wParam is the room's AA, and the timer stops only when Acknowledge reports the last
// awaited answer. An answer after the timeout still marks its room.
intptr_t TPLC_Form_Copy_To::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_NET_SYNC) {
    Close_BtnClick();
    return 1;
  }
  if (msg != WM_PLC_ANSWER || lParam != 2 || wParam == 0) return 0;
  if (session_.Acknowledge(static_cast<int32_t>(wParam))) Timer1->stop();
  Show_Session();
  return 1;
}

void TPLC_Form_Copy_To::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Close_BtnClick();
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TPLC_Form_Copy_To::reject() { Close_BtnClick(); }

void TPLC_Form_Copy_To::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  PLC_Copy_Window_Handle.store(handle());
}

void PLC_Copy_To(QWidget* owner, const QRect& rect, const TRoom* source, const TPLC_Packeto& packet) {
  if (!source) return;
  TPLC_Form_Copy_To form(owner, source, packet);
  // Sized before it is placed, so the placement works with the final size. exec then blocks until
  // the list closes.
  form.adjustSize();
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
