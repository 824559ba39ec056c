/*
 * Builds and runs the modal window that shows, edits, reads, writes, copies and prints one room's
 * PLC program. controls_ is the state behind the widgets: a click changes it through the functions
 * of form_plc_logic.h, and Show_Controls then copies it back to the widgets with their signals
 * blocked. Read and Save only hand a request to the room's connection thread; the answer arrives
 * later as WM_PLC_ANSWER in handleMessage, and a program shown from it takes the cover off and
 * enables Save.
 */
#include "devicewindows/form_plc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "components/msg_box.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "components/window_helpers_logic.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "core/routines/program_folders.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicewindows/device_editor_rules.h"
#include "devicewindows/device_editor_widgets.h"
#include "devicewindows/plc_form_copy_to.h"
#include "platform/message_ids.h"

namespace zento {

// Stored in showEvent and cleared by compare and exchange in done and in the destructor, so that a
// window clears its own handle and not that of another one.
std::atomic<WindowHandle> PLC_Window_Handle{No_Window};

namespace {

// An output's name, drawn rotated by 45 degrees when longer than one character.
class TPLC_Output_Name final : public QWidget {
 public:
  TPLC_Output_Name(QWidget* parent, const QString& name) : QWidget(parent), name_(name) {
    setFixedSize(24, PLC_Name_Rotated(name) ? 70 : 20);
    setToolTip(name);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!PLC_Name_Rotated(name_)) {
      painter.drawText(rect(), Qt::AlignCenter, name_);
      return;
    }
    // The y axis points down, so the origin moves near the bottom left corner, from where the turn
    // by -45 degrees lets the text climb to the right.
    painter.translate(4, height() - 4);
    painter.rotate(-45);
    painter.drawText(0, 0, name_);
  }

 private:
  QString name_;
};

QLabel* State_Icon(QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setFixedSize(14, 14);
  return icon;
}

// The radius of 7 is half the 14 pixel side set in State_Icon, which makes the square label look
// round.
void Show_State(QLabel* icon, bool on) {
  icon->setStyleSheet(on ? QStringLiteral("background: #00c000; border-radius: 7px;")
                         : QStringLiteral("background: #c0c0c0; border-radius: 7px;"));
}

void Show_Box(QCheckBox* box, const TPLC_Box& state) {
  // Showing a state must not pass for a change by the operator, so the box emits nothing
  // meanwhile.
  const QSignalBlocker block(box);
  box->setEnabled(state.Enabled);
  box->setChecked(state.Checked);
  box->setVisible(state.Visible);
}

}  // namespace

// Builds the widgets, lets the rules fill in what is enabled and visible, shows the result and
// covers the table last. Nothing is asked from the controller here; that waits for Read. A null
// room is accepted and leaves the brackets in the title empty.
TForm_PLC::TForm_PLC(QWidget* parent, TRoom* room)
    : TDialogBase(parent), MessageReceiver(this), room_(room), language_(Active_Language()) {
  setObjectName(QStringLiteral("Form_PLC"));
  setModal(true);
  setWindowTitle(PLC_Window_Caption());
  template_folder_ = Program_Folder;
  auto* top = new QVBoxLayout(this);
  Title_Label = new QLabel(Html_Lines(PLC_Title_Text(room ? room->TITLE : QString(), language_)), this);
  Title_Label->setObjectName(QStringLiteral("Title_Label"));
  QFont title_font = Title_Label->font();
  title_font.setBold(true);
  title_font.setPointSize(title_font.pointSize() + 2);
  Title_Label->setFont(title_font);
  top->addWidget(Title_Label);

  auto* table = new QWidget(this);
  auto* grid = new QGridLayout(table);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(0);
  // Grid columns: 0 name, 1 kind, 2 push or hold label, 3 to 10 the boxes of outputs 1 to 8, 11
  // presence, 12 input state.
  constexpr int First_Box_Col = 3;
  grid->addWidget(new QLabel(PLC_Kind_Label(language_), table), 0, 1);
  grid->addWidget(new QLabel(PLC_Operating_Label(language_), table), 0, First_Box_Col + PLC_Outputs);
  for (int j = 1; j <= PLC_Outputs; ++j) {
    const auto jj = static_cast<std::size_t>(j - 1);
    // Settings.PLC_OUT is indexed by the output's number and the widget arrays from 0, so output 1
    // joins PLC_OUT[1] with Output_Name[0]. The inputs below work the same way.
    Output_Name[jj] = new TPLC_Output_Name(table, PLC_Name(Settings.PLC_OUT[static_cast<std::size_t>(j)], j));
    Output_Name[jj]->setObjectName(QStringLiteral("OUT_Name%1").arg(j));
    grid->addWidget(Output_Name[jj], 0, First_Box_Col + j - 1, Qt::AlignBottom | Qt::AlignHCenter);
    Output_State[jj] = State_Icon(table);
    grid->addWidget(Output_State[jj], 1, First_Box_Col + j - 1, Qt::AlignHCenter);
  }
  const QStringList kinds = PLC_Kind_Texts(language_);
  for (int i = 1; i <= PLC_Inputs; ++i) {
    const auto ii = static_cast<std::size_t>(i - 1);
    const int line = 2 + (i - 1) * 2;
    Input_Name[ii] = new QLabel(PLC_Name(Settings.PLC_IN[static_cast<std::size_t>(i)], i), table);
    Input_Name[ii]->setObjectName(QStringLiteral("IN_Name%1").arg(i));
    Input_Name[ii]->setMinimumWidth(70);
    grid->addWidget(Input_Name[ii], line, 0, 2, 1);
    Kind_Box[ii] = new QComboBox(table);
    Kind_Box[ii]->setObjectName(QStringLiteral("IN_Combo%1").arg(i));
    Kind_Box[ii]->addItems(kinds);
    Kind_Box[ii]->setMinimumWidth(170);
    grid->addWidget(Kind_Box[ii], line, 1, 2, 1);
    // activated comes from a choice by the operator and not from setCurrentIndex, so showing a
    // program does not clear its boxes through Change_PLC_Kind. It also comes when the same kind
    // is chosen again, which clears the row too.
    connect(Kind_Box[ii], &QComboBox::activated, this, [this, i](int kind) {
      Change_PLC_Kind(controls_, i, kind);
      Show_Controls();
    });
    Push_Label[ii] = new QLabel(PLC_Push_Label(language_), table);
    Hold_Label[ii] = new QLabel(PLC_Hold_Label(language_), table);
    grid->addWidget(Push_Label[ii], line, 2);
    grid->addWidget(Hold_Label[ii], line + 1, 2);
    for (int j = 1; j <= PLC_Outputs; ++j) {
      const auto jj = static_cast<std::size_t>(j - 1);
      for (int l = 0; l < 2; ++l) {
        auto* box = new QCheckBox(table);
        box->setObjectName(QStringLiteral("%1_%2_%3").arg(l == 0 ? QStringLiteral("P") : QStringLiteral("H")).arg(i).arg(j));
        grid->addWidget(box, line + l, First_Box_Col + j - 1, Qt::AlignHCenter);
        // One click can lock or free boxes of other inputs, so the whole window is shown again and
        // not just this box.
        connect(box, &QCheckBox::clicked, this, [this, i, l, j](bool checked) {
          Click_PLC_Box(controls_, i, l, j, checked);
          Show_Controls();
        });
        (l == 0 ? Push : Hold)[ii][jj] = box;
      }
    }
    Presence[ii] = new QCheckBox(table);
    Presence[ii]->setObjectName(QStringLiteral("Pelatis%1").arg(i));
    grid->addWidget(Presence[ii], line, First_Box_Col + PLC_Outputs, 2, 1);
    connect(Presence[ii], &QCheckBox::clicked, this, [this, i](bool checked) {
      Click_PLC_Box(controls_, i, 2, 0, checked);
      Show_Controls();
    });
    Input_State[ii] = State_Icon(table);
    grid->addWidget(Input_State[ii], line, First_Box_Col + PLC_Outputs + 1, 2, 1);
  }
  // The rows light up under the mouse (an event filter on the row's name label).
  for (int i = 1; i <= PLC_Inputs; ++i) {
    Input_Name[static_cast<std::size_t>(i - 1)]->installEventFilter(this);
    // WA_Hover makes Qt send the HoverEnter and HoverLeave events that eventFilter waits for.
    Input_Name[static_cast<std::size_t>(i - 1)]->setAttribute(Qt::WA_Hover);
  }
  top->addWidget(table);

  auto* follow = new QHBoxLayout;
  Follow_Label = new QLabel(PLC_Follow_Caption(language_), this);
  Follow_Label->setToolTip(PLC_Follow_Hint());
  follow->addWidget(Follow_Label);
  for (int k = 2; k <= PLC_Outputs; ++k) {
    auto* radio = new QRadioButton(QString::number(k), this);
    radio->setObjectName(QStringLiteral("Follow%1").arg(k));
    // Auto exclusion would not let the last checked radio be unchecked, but no followed output is
    // a valid state. Choose_PLC_Follow keeps the choice single instead.
    radio->setAutoExclusive(false);
    radio->setToolTip(PLC_Follow_Hint());
    // A click on the checked radio unchecks the widget, but k is marked again and shown, so a
    // click never removes the choice.
    connect(radio, &QRadioButton::clicked, this, [this, k](bool) {
      Choose_PLC_Follow(controls_, k);
      Show_Controls();
    });
    Follow[static_cast<std::size_t>(k - 2)] = radio;
    follow->addWidget(radio);
  }
  follow->addStretch();
  top->addLayout(follow);

  auto* times = new QHBoxLayout;
  for (int d = 1; d <= 3; ++d) {
    auto* label = new QLabel(QStringLiteral("D%1").arg(d), this);
    label->setToolTip(PLC_Delay_Hint(d, language_));
    auto* spin = new QSpinBox(this);
    spin->setObjectName(QStringLiteral("D%1").arg(d));
    spin->setRange(0, PLC_Delay_Max_Secs);
    // The step holds for the arrows; a typed value in between is accepted and rounded down to
    // whole units when the packet is built.
    spin->setSingleStep(PLC_Delay_Unit_Secs);
    spin->setToolTip(PLC_Delay_Hint(d, language_));
    connect(spin, &QSpinBox::valueChanged, this, [this](int) { Take_Delays(); });
    D[static_cast<std::size_t>(d - 1)] = spin;
    times->addWidget(label);
    times->addWidget(spin);
  }
  times->addStretch();
  top->addLayout(times);

  auto* buttons = new QHBoxLayout;
  // Each call adds its button to the row at once, so the order of the calls is the order on
  // screen.
  const auto button = [this, buttons](const QString& name, const QString& caption, void (TForm_PLC::*click)()) {
    auto* b = new TRxSpeedButton(this);
    b->setObjectName(name);
    b->SetCaption(caption);
    b->setFixedSize(105, 28);
    b->OnClick = [this, click](QObject*) { (this->*click)(); };
    buttons->addWidget(b);
    return b;
  };
  Read_Btn = button(QStringLiteral("Read_Btn"), PLC_Button_Caption(TPLC_Button::Read, language_), &TForm_PLC::ReadBtnClick);
  Clear_Btn = button(QStringLiteral("Clear_Btn"), PLC_Button_Caption(TPLC_Button::Clear, language_), &TForm_PLC::ClearBtnClick);
  Print_Btn = button(QStringLiteral("Print_Btn"), PLC_Button_Caption(TPLC_Button::Print, language_), &TForm_PLC::PrintBtnClick);
  Copy_Btn = button(QStringLiteral("Copy_Btn"), PLC_Button_Caption(TPLC_Button::Copy_To, language_), &TForm_PLC::CopyToBtnClick);
  buttons->addStretch();
  Save_Btn = button(QStringLiteral("Save_Btn"), Save_Caption(language_), &TForm_PLC::SaveBtnClick);
  Close_Btn = button(QStringLiteral("Close_Btn"), Close_Caption(language_), &TForm_PLC::CloseBtnClick);
  top->addLayout(buttons);

  // Until a read answer has been shown the settings are covered.
  Cover_Panel = new QLabel(PLC_Cover_Text(language_), table);
  // The cover is a child of the table but stands outside its grid, so it can lie over all the
  // rows; Set_Covered gives it its size.
  Cover_Panel->setObjectName(QStringLiteral("Cover_Panel"));
  Cover_Panel->setAlignment(Qt::AlignCenter);
  Cover_Panel->setAutoFillBackground(true);
  QFont cover_font = Cover_Panel->font();
  cover_font.setPointSize(cover_font.pointSize() + 4);
  Cover_Panel->setFont(cover_font);
  Cover_Panel->setStyleSheet(QStringLiteral("background: #e4e1f2; border: 1px solid #808080;"));
  Apply_PLC_Rules(controls_);
  Show_Controls();
  Set_Covered(true);
}

// Covers a window destroyed without passing through done. The handle is copied to a variable
// because a failed exchange writes the value it found back into it.
TForm_PLC::~TForm_PLC() {
  WindowHandle mine = handle();
  PLC_Window_Handle.compare_exchange_strong(mine, No_Window);
}

// isVisible is also false while the window itself is hidden, so this is true only for a shown
// window with its cover on.
bool TForm_PLC::Covered() const { return Cover_Panel->isVisible(); }

// No layout sizes the cover, so it takes the table's present size each time it is put on. Save is
// switched off with it, so that controls not yet filled by a read do not replace the controller's
// program.
void TForm_PLC::Set_Covered(bool covered) {
  Cover_Panel->setVisible(covered);
  if (covered) {
    Cover_Panel->setGeometry(Cover_Panel->parentWidget()->rect());
    Cover_Panel->raise();
  }
  Save_Btn->setEnabled(!covered);
}

// Copies the whole of controls_ to the widgets. Call it after every change of controls_ that does
// not come from the widget showing it.
void TForm_PLC::Show_Controls() {
  for (std::size_t i = 0; i < PLC_Inputs; ++i) {
    const TPLC_Input& in = controls_.Inputs[i];
    {
      const QSignalBlocker block(Kind_Box[i]);
      Kind_Box[i]->setCurrentIndex(in.Kind);
      Kind_Box[i]->setEnabled(in.Kind_Enabled);
      // QComboBox has no call to disable a single item, but the items of its default model can be
      // disabled.
      if (auto* model = qobject_cast<QStandardItemModel*>(Kind_Box[i]->model()))
        for (int k = 0; k < PLC_Kind_Count; ++k)
          if (QStandardItem* item = model->item(k)) item->setEnabled(in.Kind_Items[static_cast<std::size_t>(k)]);
    }
    for (std::size_t j = 0; j < PLC_Outputs; ++j) {
      Show_Box(Push[i][j], in.Push[j]);
      Show_Box(Hold[i][j], in.Hold[j]);
    }
    Hold_Label[i]->setVisible(in.Hold_Line);
    Show_Box(Presence[i], in.Presence);
    Presence[i]->setText(PLC_Presence_Text(in.Presence_Caption, language_));
    // Bit i belongs to input i + 1, so a state byte of 0x05 lights inputs 1 and 3.
    Show_State(Input_State[i], (controls_.Input_States & (1u << i)) != 0);
  }
  for (std::size_t j = 0; j < PLC_Outputs; ++j) Show_State(Output_State[j], (controls_.Output_States & (1u << j)) != 0);
  for (std::size_t k = 0; k < Follow.size(); ++k) {
    const QSignalBlocker block(Follow[k]);
    Follow[k]->setEnabled(controls_.Follow[k].Enabled);
    Follow[k]->setChecked(controls_.Follow[k].Checked);
  }
  for (std::size_t d = 0; d < D.size(); ++d) {
    // Needed because Take_Delays copies all three boxes on any change: without the block, setting
    // the first box would write the old values of the other two over the new ones in controls_.
    const QSignalBlocker block(D[d]);
    D[d]->setValue(controls_.Delay_Secs[d]);
  }
}

void TForm_PLC::Take_Delays() {
  for (std::size_t d = 0; d < D.size(); ++d) controls_.Delay_Secs[d] = D[d]->value();
}

// An empty packet returns before anything changes, so the controls and the cover stay as they are.
bool TForm_PLC::Show_Packet(const TPLC_Packeto& packet) {
  if (!Packet_To_Controls(packet, controls_)) return false;
  Show_Controls();
  Set_Covered(false);
  return true;
}

// Only sends the request; without a room or a connection thread the click does nothing.
void TForm_PLC::ReadBtnClick() {
  if (room_ && room_->THREAD) room_->THREAD->SEND_READ_PLC();
}

// Clears the window only; the controller keeps its program until Save, and the cover stays as it
// is.
void TForm_PLC::ClearBtnClick() {
  Clear_PLC_Controls(controls_);
  Show_Controls();
}

// One loop fills both name lists, which relies on there being as many outputs as inputs.
TPLC_Print_Facts TForm_PLC::Print_Facts() const {
  TPLC_Print_Facts facts;
  facts.Room_Title = room_ ? room_->TITLE : QString();
  facts.Language = language_;
  for (int n = 1; n <= PLC_Inputs; ++n) {
    facts.Input_Names[static_cast<std::size_t>(n - 1)] = PLC_Name(Settings.PLC_IN[static_cast<std::size_t>(n)], n);
    facts.Output_Names[static_cast<std::size_t>(n - 1)] = PLC_Name(Settings.PLC_OUT[static_cast<std::size_t>(n)], n);
  }
  return facts;
}

// A missing template and one that does not load get different messages, and both end the print
// before a report is prepared.
void TForm_PLC::PrintBtnClick() {
  const QString path = template_folder_ + QStringLiteral("plc.frf");
  const QString attention = Text_Of_Language({"ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"}, language_);
  if (!QFile::exists(path)) {
    Msg_Box(PLC_Template_Missing_Text(path, language_), attention, Msg_Warning_Icon);
    return;
  }
  TTemplate_Report sheet;
  if (!sheet.Load(path, nullptr)) {
    Msg_Box(PLC_Template_Broken_Text(path, language_), attention, Msg_Warning_Icon);
    return;
  }
  // The callback holds copies, so the values it gives do not depend on later changes in this
  // window.
  const TPLC_Controls controls = controls_;
  const TPLC_Print_Facts facts = Print_Facts();
  sheet.Set_Row_Count(PLC_Report_Rows);
  sheet.OnGetValue = [controls, facts](const QString& name, int row, QString& value) {
    return PLC_Report_Value(controls, facts, name, row, value);
  };
  if (sheet.Prepare()) Preview_Report(sheet.Prepared(), this);
}

// Sends what the window holds now, saved or not, in a packet of its own; packet_ is left to Save.
void TForm_PLC::CopyToBtnClick() {
  TPLC_Packeto packet;
  Controls_To_Packet(controls_, packet);
  const QRect at(Copy_Btn->mapTo(this, QPoint(0, 0)), Copy_Btn->size());
  PLC_Copy_To(this, at, room_, packet);
}

// The spin boxes are read once more so that the packet matches what they show. Without a room or a
// thread the packet is built but not sent.
void TForm_PLC::SaveBtnClick() {
  Take_Delays();
  Controls_To_Packet(controls_, packet_);
  if (room_ && room_->THREAD) room_->THREAD->SEND_WRITE_PLC(packet_);
}

// Escape comes here too through keyPressEvent, so a disabled Close button stops both.
void TForm_PLC::CloseBtnClick() {
  if (Close_Btn->isEnabled()) reject();
}

// Returns 1 for each WM_PLC_ANSWER, even one for another room, and 0 for any other message. wParam
// carries the AA of the room the answer belongs to.
intptr_t TForm_PLC::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg != WM_PLC_ANSWER) return 0;
  const bool this_room = room_ && static_cast<uintptr_t>(room_->AA) == wParam;
  if (lParam == 1 && this_room && room_->THREAD) {
    // The connection thread waits while this runs: its packet is read and emptied here.
    TClientThread* thread = room_->THREAD;
    if (!PLC_Packet_Empty(thread->PLC_Pckt())) {
      // The answer is copied before the thread's packet is emptied, so the display works on its
      // own data and the same answer is not taken twice.
      const TPLC_Packeto answer = thread->PLC_Pckt();
      thread->Clear_PLC_Pckt();
      Show_Packet(answer);
    }
  } else if (lParam == 2) {
    // The write may have gone to another room through the copy window, so the acknowledgement is
    // passed on before this_room counts. The handle is loaded once, so the tested value is the one
    // used.
    if (const WindowHandle copy = PLC_Copy_Window_Handle.load(); copy != No_Window)
      SendMessage(copy, WM_PLC_ANSWER, wParam, lParam);
    if (this_room) Save_Btn->setEnabled(true);
  }
  return 1;
}

// While the mouse is over a name, the label shows the input's number in large type; on leaving,
// the configured name returns. The event always goes on to the base class.
bool TForm_PLC::eventFilter(QObject* watched, QEvent* event) {
  for (std::size_t i = 0; i < PLC_Inputs; ++i) {
    if (watched != Input_Name[i]) continue;
    if (event->type() == QEvent::HoverEnter) {
      Input_Name[i]->setStyleSheet(QStringLiteral("background: white; font-size: 18pt; font-weight: bold;"));
      Input_Name[i]->setText(QString::number(i + 1));
    } else if (event->type() == QEvent::HoverLeave) {
      Input_Name[i]->setStyleSheet(QString());
      Input_Name[i]->setText(PLC_Name(Settings.PLC_IN[i + 1], static_cast<int>(i + 1)));
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

void TForm_PLC::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    CloseBtnClick();
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_PLC::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  PLC_Window_Handle.store(handle());
  // The constructor put the cover on before the layout had sized the table, so it is fitted again
  // here.
  if (Covered()) Set_Covered(true);
}

// The handle is given up before the base class ends the dialog, so that answers are no longer
// directed to a closing window.
void TForm_PLC::done(int result) {
  WindowHandle mine = handle();
  PLC_Window_Handle.compare_exchange_strong(mine, No_Window);
  TDialogBase::done(result);
}

// exec returns only when the window has closed, so the form can live on the stack; edits that were
// not saved end with it.
void Show_PLC_Settings(QWidget* owner, const QRect& rect, TRoom* room) {
  if (!room) return;
  TForm_PLC form(owner, room);
  form.adjustSize();
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
