/*
 * Runs one modal editor window for a device's outputs and leaves the contents of the output pages
 * to the derived editor's hooks. Open_On reads the device into load_ and fills the controls;
 * Ok_BtnClick collects them again and hands both to Apply_Device_Editor, so load_ must keep the
 * state at opening. A hand switch acts at once, not on Save: it locks the controls until an answer
 * message or Timer1 ends the wait. filling_ mutes the switches while code moves them. Edit clears
 * device_ at its end, after which the click and message handlers do nothing.
 */
#include "devicewindows/device_editor_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "components/msg_box.h"
#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "components/tab_painter.h"
#include "components/window_helpers.h"
#include "components/window_helpers_logic.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_window_ref.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "database/data_module.h"
#include "devicewindows/device_editor_widgets.h"
#include "mainwindow/views/grid_layout_logic.h"
#include "platform/message_ids.h"
#include "roomwindows/form_a_room_device_logic.h"
#include "roomwindows/room_outputs_rules.h"

namespace zento {

namespace {

// The special-devices grid's column of the output a page shows (0 none).
int Out_Column_Of_Slot(int slot) {
  const TGrid_Layout layout{Settings.MON_IO, Settings.NORMAL_IO, Settings.TEMP_SHOW};
  // The search starts at column 1, which leaves 0 free to mean that the output has no column in
  // this layout.
  for (int col = 1; col < Special_Col_Count(layout); ++col)
    if (Special_Output_Of_Column(layout, col) == IO_Of_Slot(slot)) return col;
  return 0;
}

// Without a data module there is nobody to ask, and the right counts as granted.
bool Edit_Allowed(int right) { return !dm1 || dm1->Is_Allowed(right); }

}  // namespace

TDevice_Editor_Frame::TDevice_Editor_Frame(QWidget* parent, TDevice_Editor editor)
    : TDialogBase(parent), MessageReceiver(this), editor_(editor) {
  setModal(true);
}

TDevice_Editor_Frame::~TDevice_Editor_Frame() = default;

// Runs once per window; what depends on the device or the language is filled in by Open_On. The
// output pages are added in slot order and page "Other" last, so a tab index is the page number
// minus one.
void TDevice_Editor_Frame::Build_Frame() {
  auto* top = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  Number_Label = new QLabel(this);
  RoomEdit = New_Number_Edit(this);
  Room_Letter = New_Letter_Edit(this);
  Description_Label = new QLabel(this);
  CustomerEdit = New_Description_Edit(this, QStringLiteral("CustomerEdit"));
  Hint_Label = new QLabel(this);
  Info_Label = new QLabel(this);
  Info_Label->setObjectName(QStringLiteral("Info_Label"));
  Info_Label->setMinimumWidth(170);
  header->addWidget(Number_Label, 0, 0);
  header->addWidget(RoomEdit, 0, 1);
  header->addWidget(Room_Letter, 0, 2);
  header->addWidget(Description_Label, 0, 3);
  header->addWidget(CustomerEdit, 0, 4);
  header->addWidget(Info_Label, 0, 5, 2, 1);
  header->addWidget(Hint_Label, 1, 1, 1, 4);
  header->setColumnStretch(4, 1);
  top->addLayout(header);

  IO_Panel = new QTabWidget(this);
  IO_Panel->setObjectName(QStringLiteral("IO_Panel"));
  // The selected page blue with white text, the others pale, a disabled one embossed.
  new TTab_Painter(IO_Panel, QColor(228, 225, 242));
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    auto* page = new QWidget(IO_Panel);
    page->setObjectName(QStringLiteral("IO%1_Page").arg(slot));
    auto* switch_ = new TRxSwitch(page);
    switch_->setObjectName(QStringLiteral("IO%1_Switch").arg(slot));
    switch_->OnOn = [this, slot](QObject*) { IO_Switched(slot, true); };
    switch_->OnOff = [this, slot](QObject*) { IO_Switched(slot, false); };
    // Both pointers are stored before Build_Page, so the hook can already use IO_Switch and Pages
    // for its slot. The frame gives the switch no place in a layout; that is left to the hook.
    IO_Switch[static_cast<std::size_t>(slot - 1)] = switch_;
    Pages[static_cast<std::size_t>(slot - 1)] = page;
    Build_Page(slot, page);
    IO_Panel->addTab(page, Slot_Caption(slot));
  }
  Other_Page = new QWidget(IO_Panel);
  Other_Page->setObjectName(QStringLiteral("Other_Page"));
  auto* other = new QGridLayout(Other_Page);
  Temp_Label = new QLabel(Other_Page);
  Temp_Edit = new QDoubleSpinBox(Other_Page);
  Temp_Edit->setObjectName(QStringLiteral("Temp_Edit"));
  Temp_Edit->setRange(-20.0, 20.0);
  Temp_Edit->setDecimals(1);
  Temp_Edit->setSingleStep(0.5);
  other->addWidget(Temp_Label, 0, 0);
  other->addWidget(Temp_Edit, 0, 1);
  Names_Label = new QLabel(Other_Page);
  other->addWidget(Names_Label, 1, 0, 1, 2);
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const auto s = static_cast<std::size_t>(slot - 1);
    IO_Label[s] = new QLabel(Slot_Caption(slot), Other_Page);
    IO_Label[s]->setObjectName(QStringLiteral("IO%1_Label").arg(slot));
    IO_Name[s] = New_Description_Edit(Other_Page, QStringLiteral("IO%1_Name").arg(slot));
    connect(IO_Name[s], &QLineEdit::textChanged, this, [this, slot] { Name_Changed(slot); });
    other->addWidget(IO_Label[s], 2 + (slot - 1), 0);
    other->addWidget(IO_Name[s], 2 + (slot - 1), 1);
  }
  auto* extras = new QWidget(Other_Page);
  other->addWidget(extras, 0, 2, 12, 1);
  Build_Other(extras);
  other->setColumnStretch(2, 1);
  IO_Panel->addTab(Other_Page, QString());
  // Connected after the last addTab: the first added tab becomes the current one and would
  // otherwise call Page_Changed on a half-built window.
  connect(IO_Panel, &QTabWidget::currentChanged, this, [this](int index) { Page_Changed(index + 1); });
  top->addWidget(IO_Panel, 1);

  Bar32 = new QProgressBar(this);
  Bar32->setObjectName(QStringLiteral("Bar32"));
  Bar32->setRange(0, Answer_Wait_Ticks);
  Bar32->setTextVisible(false);
  Bar32->setFixedHeight(6);
  Bar32->hide();
  top->addWidget(Bar32);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const QString& name, auto click) {
    auto* b = new TRxSpeedButton(this);
    b->setObjectName(name);
    b->setFixedSize(110, 28);
    b->OnClick = [this, click](QObject*) { (this->*click)(); };
    buttons->addWidget(b);
    return b;
  };
  OpenPortBtn = button(QStringLiteral("OpenPortBtn"), &TDevice_Editor_Frame::OpenPortBtnClick);
  UdpTest_Btn = button(QStringLiteral("UdpTest_Btn"), &TDevice_Editor_Frame::UdpTest_BtnClick);
  UdpTest_Btn->SetCaption(QStringLiteral("UDP"));
  // Lock_Controls skips a widget with this property, so the UDP test stays usable during an answer
  // wait.
  UdpTest_Btn->setProperty("lockable", QStringLiteral("no"));
  buttons->addStretch();
  Ok_Btn = button(QStringLiteral("Ok_Btn"), &TDevice_Editor_Frame::Ok_BtnClick);
  Close_Btn = button(QStringLiteral("Close_Btn"), &TDevice_Editor_Frame::Close_BtnClick);
  top->addLayout(buttons);

  Timer1 = new QTimer(this);
  // The longest wait is this interval times Answer_Wait_Ticks, the range of Bar32, because one
  // tick moves the bar by one.
  Timer1->setInterval(Answer_Tick_Ms);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  // The panel is in no layout and lies over the other controls. The geometry set here is only a
  // start; WM_NET_SYNC fits it to the window's size at that moment.
  PROTEL_STOP_PANEL = new QLabel(Sync_Close_Text(editor_), this);
  PROTEL_STOP_PANEL->setObjectName(QStringLiteral("PROTEL_STOP_PANEL"));
  PROTEL_STOP_PANEL->setAlignment(Qt::AlignCenter);
  PROTEL_STOP_PANEL->setAutoFillBackground(true);
  PROTEL_STOP_PANEL->setStyleSheet(
      QStringLiteral("background: rgb(255, 255, 200); color: rgb(200, 0, 0); font-size: 20pt; font-weight: bold;"
                     "border: 3px ridge rgb(160, 160, 160);"));
  PROTEL_STOP_PANEL->setGeometry(104, 96, 480, 176);
  PROTEL_STOP_PANEL->hide();
}

// Can run again for another device, so it first stops what an earlier edit may have left running.
// language_, right_, load_ and page_enabled_ must be set before the hooks are called, because
// these work from them.
void TDevice_Editor_Frame::Open_On(TRoom* device, int col) {
  device_ = device;
  language_ = Active_Language();
  closed_by_sync_ = false;
  waiting_ = false;
  PROTEL_STOP_PANEL->hide();
  Timer1->stop();
  Timer2->stop();
  Bar32->hide();
  right_ = Edit_Allowed(Editor_Right());
  // Taken before a control is filled, so Kinds_At_Open holds the kinds from before the edit, which
  // Edit puts back when it is cancelled.
  load_ = Device_Editor_Load_Of(*device, editor_);
  Set_Texts(language_);
  Ok_Btn->SetCaption(Save_Caption(language_));
  Close_Btn->SetCaption(editor_ == TDevice_Editor::Automation ? Automation_Close_Caption(language_)
                                                               : Close_Caption(language_));
  if (editor_ == TDevice_Editor::Automation) {
    const TButton_Widths widths = Automation_Button_Widths(language_);
    Ok_Btn->setFixedWidth(widths.Save);
    Close_Btn->setFixedWidth(widths.Close);
  }
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    IO_Panel->setTabText(slot - 1, Slot_Caption(slot));
    IO_Label[static_cast<std::size_t>(slot - 1)]->setText(Slot_Caption(slot));
    page_enabled_[static_cast<std::size_t>(slot - 1)] =
        Output_Page_Enabled(slot, Settings.MOD_KIND, device->PLAIN_MODULE);
    IO_Panel->setTabEnabled(slot - 1, page_enabled_[static_cast<std::size_t>(slot - 1)]);
    Pages[static_cast<std::size_t>(slot - 1)]->setEnabled(page_enabled_[static_cast<std::size_t>(slot - 1)]);
  }
  IO_Panel->setTabText(Device_Other_Page - 1, Other_Page_Caption(editor_, language_));
  Other_Page->setEnabled(right_);
  // The header.
  RoomEdit->setValue(load_.Header.Number);
  Room_Letter->setText(load_.Header.Letter);
  CustomerEdit->setText(load_.Header.Description);
  Temp_Edit->setValue(load_.Header.Temp_Ofs);
  // Number and letter are unlocked together, since Check_Device_Save looks for another device with
  // the same pair.
  const bool numbers = Number_Editable(right_, Settings.LOCK_RN);
  RoomEdit->setEnabled(numbers);
  Room_Letter->setEnabled(numbers);
  Info_Label->setText(Html_Lines(load_.Info));
  // The pages.
  filling_ = true;
  // filling_ is up over this loop, so a switch moved by the filling sends no command to the
  // device.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    Load_Page(slot, load_.Pages[static_cast<std::size_t>(slot - 1)]);
    // A switch needs a device thread to carry its command as well as an enabled page. Whether it
    // may move is set separately through Set_Switch_Movable.
    IO_Switch[static_cast<std::size_t>(slot - 1)]->setEnabled(device->THREAD != nullptr &&
                                                              page_enabled_[static_cast<std::size_t>(slot - 1)]);
    Apply_Enables(slot);
  }
  Load_Other();
  Show_Switches();
  filling_ = false;
  // The first page.
  TFirst_Page_Facts facts;
  facts.MON_IO = Settings.MON_IO;
  facts.NORMAL_IO = Settings.NORMAL_IO;
  facts.TEMP_SHOW = Settings.TEMP_SHOW;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot)
    facts.Out_Columns[static_cast<std::size_t>(slot - 1)] = Out_Column_Of_Slot(slot);
  // The page follows from the clicked column; the page shown last goes in as well, as a 1-based
  // number like the result.
  const int page = First_Page(facts, col, editor_, IO_Panel->currentIndex() + 1);
  IO_Panel->setCurrentIndex(page - 1);
  // Called by hand because setCurrentIndex emits nothing when the page is already the current one.
  // When the page does change, the hook runs twice.
  Page_Changed(page);
  // The names.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const auto s = static_cast<std::size_t>(slot - 1);
    // An output without a stored name shows its slot caption as text. A changed text also retitles
    // the tab through Name_Changed.
    IO_Name[s]->setText(load_.Named[s] ? load_.Names[s] : Slot_Caption(slot));
  }
  Show_Connection_Buttons(0);
  CustomerEdit->setFocus();
  adjustSize();
}

// Returns false for a null device without opening, and for every end other than Save.
bool TDevice_Editor_Frame::Edit(QWidget* owner, const QRect& rect, TRoom* device, int col) {
  if (!device) return false;
  Open_On(device, col);
  adjustSize();
  Place_Form_At_Rect(owner, rect, this, 0, pmDropDown);
  const bool saved = exec() == QDialog::Accepted;
  // A cancelled edit puts the rule kinds back to those at opening. After a network sync the kinds
  // read at opening may be outdated, so they are not written over the device.
  if (!saved && !closed_by_sync_ && device_) Restore_Device_Kinds(*device_, load_.Kinds_At_Open);
  // The window can close in the middle of a wait, and done() has then stopped Timer1. Ending the
  // wait here unlocks the controls for the next opening; it must come before device_ is cleared,
  // because Show_Switches reads the device.
  if (waiting_) End_Answer_Wait(false);
  device_ = nullptr;
  return saved;
}

// Nothing is written to the device until the check has passed; a refusal leaves the window open
// with the input as it was. Pages are collected for every slot, the disabled ones included.
void TDevice_Editor_Frame::Ok_BtnClick() {
  if (!device_) return;
  TDevice_Header_Values header;
  header.Number = RoomEdit->value();
  header.Letter = Room_Letter->text();
  header.Description = CustomerEdit->text();
  header.Temp_Ofs = Temp_Edit->value();
  const TDevice_Save_Check check = Check_Device_Save(*device_, header, language_);
  if (check.Check != TDevice_Check::Ok) {
    Msg_Box(check.Text, check.Caption, check.Flags);
    if (check.Focus_Number && isVisible() && RoomEdit->isEnabled()) RoomEdit->setFocus();
    return;
  }
  TDevice_Editor_Save save;
  save.Header = header;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const auto s = static_cast<std::size_t>(slot - 1);
    save.Pages[s] = Page_Values(slot);
    save.Names[s] = IO_Name[s]->text();
  }
  // Adds what only the derived editor knows, so it has to run before the values are applied.
  Save_Extras(save);
  Apply_Device_Editor(*device_, load_, save);
  accept();
}

void TDevice_Editor_Frame::Close_BtnClick() {
  // Lock_Controls disables this button during an answer wait, and the test then keeps Escape,
  // which also comes through here, from closing the window.
  if (Close_Btn->isEnabled() && Close_Btn->isVisible()) reject();
}

void TDevice_Editor_Frame::OpenPortBtnClick() {
  if (device_) Open_Room_Door(*device_, Settings.DIV_VAL);
}

void TDevice_Editor_Frame::UdpTest_BtnClick() {
  if (device_) Ask_Module_Address(*device_);
}

// Changes ReadOnly and the cursor but not the enabled state, which belongs to Open_On and
// Lock_Controls.
void TDevice_Editor_Frame::Set_Switch_Movable(int slot, bool movable) {
  TRxSwitch* sw = IO_Switch[static_cast<std::size_t>(slot - 1)];
  sw->ReadOnly = !movable;
  sw->setCursor(movable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Sets the switches to the state held in the device, so after an unanswered command a switch goes
// back to where the device says it is. The old filling_ is restored instead of cleared, because
// Open_On calls this in the middle of its own filling.
void TDevice_Editor_Frame::Show_Switches() {
  if (!device_) return;
  const bool was = filling_;
  filling_ = true;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    TRxSwitch* sw = IO_Switch[static_cast<std::size_t>(slot - 1)];
    sw->SetStateOn(device_->IO[static_cast<std::size_t>(IO_Of_Slot(slot) - 1)].IO_ON != 0);
    sw->SetCaption(Switch_State_Text(sw->StateOn(), language_));
  }
  filling_ = was;
}

// If the command is not accepted, no wait starts and the controls stay unlocked. Otherwise the
// wait ends in handleMessage with WM_GPIO_ANSWER, or in End_Answer_Wait when the ticks run out.
void TDevice_Editor_Frame::IO_Switched(int slot, bool on) {
  if (filling_ || !device_) return;
  TRxSwitch* sw = IO_Switch[static_cast<std::size_t>(slot - 1)];
  sw->SetCaption(Switch_State_Text(on, language_));
  if (!Switch_Device_Output(*device_, slot, on)) return;
  Lock_Controls(true);
  Bar32->setValue(0);
  Bar32->show();
  waiting_ = true;
  Timer1->start();
}

void TDevice_Editor_Frame::Timer1Timer() {
  Bar32->setValue(Bar32->value() + 1);
  if (Bar32->value() >= Bar32->maximum()) End_Answer_Wait(true);
}

// The timer and waiting_ are cleared before the message box, so neither a tick nor a late answer
// can end the same wait again while it is open. The controls stay locked until the box is gone.
void TDevice_Editor_Frame::End_Answer_Wait(bool show_message) {
  Timer1->stop();
  waiting_ = false;
  Show_Switches();
  if (show_message && isVisible()) Msg_Box(No_Answer_Text(language_), Attention_Caption(language_), Msg_Info_Icon);
  Lock_Controls(false);
  Bar32->hide();
}

void TDevice_Editor_Frame::Lock_Controls(bool lock) {
  if (lock) {
    // A second lock must not run: it would record the already disabled controls as disabled before
    // the wait.
    if (!locked_.empty()) return;
    for (QWidget* w : findChildren<QWidget*>()) {
      const bool lockable = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                            qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                            qobject_cast<QGroupBox*>(w) || qobject_cast<QListWidget*>(w) ||
                            dynamic_cast<TRxSwitch*>(w) || dynamic_cast<TRxSpeedButton*>(w);
      // Tab bars and labels are not in the list, so the operator can still look at other pages
      // during the wait.
      if (!lockable || w->property("lockable").toString() == QLatin1String("no")) continue;
      // Disabling a spin box disables its inner line edit too. Recorded on its own, that edit
      // would be noted as disabled and stay so after the unlock.
      if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
      locked_.emplace_back(w, w->isEnabled());
      w->setEnabled(false);
    }
    return;
  }
  for (const auto& [w, enabled] : locked_) w->setEnabled(enabled);
  locked_.clear();
}

void TDevice_Editor_Frame::Timer2Timer() {
  Timer2->stop();
  reject();
}

// State 3 sets the buttons without looking at the thread; other values, such as the 0 from
// Open_On, derive them from the device as it is now.
void TDevice_Editor_Frame::Show_Connection_Buttons(intptr_t state) {
  if (!device_) return;
  if (state == 3) {
    UdpTest_Btn->show();
    OpenPortBtn->setEnabled(false);
    return;
  }
  const bool connected = device_->THREAD != nullptr && !device_->THREAD->Is_Ending();
  // The UDP test is offered for a device with a known address but no live connection; a thread
  // that is ending counts as none.
  UdpTest_Btn->setVisible(device_->IP() != 0 && !connected);
  OpenPortBtn->setEnabled(device_->THREAD != nullptr && !device_->THREAD->No_Data());
}

void TDevice_Editor_Frame::Name_Changed(int slot) {
  IO_Panel->setTabText(slot - 1, Page_Caption_Of_Name(IO_Name[static_cast<std::size_t>(slot - 1)]->text(), slot));
}

// Messages for other devices are turned away by comparing wParam with the device's AA. The result
// is 1 for a handled message and 0 otherwise.
intptr_t TDevice_Editor_Frame::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (!device_ || wParam != static_cast<uintptr_t>(device_->AA)) return 0;
  switch (msg) {
    case WM_GPIO_ANSWER:
      // An answer outside a wait changes nothing here. Within one, the switches take the device's
      // state before the controls are unlocked.
      if (waiting_) {
        Timer1->stop();
        waiting_ = false;
        Show_Switches();
        Lock_Controls(false);
        Bar32->hide();
      }
      return 1;
    case WM_DEVICE_STATE:
      Show_Connection_Buttons(lParam);
      return 1;
    case WM_NET_SYNC:
      // Set first, so that Edit does not restore the kinds once the window closes. Timer2 starts
      // after a pending wait has been ended, and its single tick rejects the dialog.
      closed_by_sync_ = true;
      PROTEL_STOP_PANEL->setGeometry(4, 4, width() - 8, height() - 8);
      PROTEL_STOP_PANEL->show();
      PROTEL_STOP_PANEL->raise();
      if (waiting_) End_Answer_Wait(true);
      Timer2->start();
      return 1;
    default: return 0;
  }
}

void TDevice_Editor_Frame::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on Escape by itself, even while Close is disabled. Sending the key
  // through Close_BtnClick makes it obey the same lock.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    Close_BtnClick();
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TDevice_Editor_Frame::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Done on show because Open_On can also fill the window without showing it, and then it must not
  // count as the open editor.
  if (device_) Set_Room_Window_Ref(handle(), device_->AA);
}

void TDevice_Editor_Frame::done(int result) {
  Timer1->stop();
  Timer2->stop();
  // The reference is cleared only while it still names this window, so a window registered in the
  // meantime keeps its entry.
  if (Room_Window_Ref().HANDLE == handle()) Set_Room_Window_Ref(No_Window, 0);
  TDialogBase::done(result);
}

}  // namespace zento
