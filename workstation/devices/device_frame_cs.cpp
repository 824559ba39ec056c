/*
 * Shows one device in a modal form, with a tab per output and a tab of common values, in one of
 * two variants fixed at construction. Build creates the controls once; Edit loads a device through
 * Open_On, runs the dialog and then lets go of the device. Values pass from load_ to the controls
 * in Load_values and come back through Save_Values when the save button is pressed. Moving an
 * output switch instead sends its request at once and locks the main controls until an answer or a
 * timeout. While filling_ is set, control changes are not taken for the user's.
 */
#include "workstation/devices/device_frame_cs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

#include "components/msg_box.h"
#include "components/rx_switch.h"
#include "components/tab_painter.h"
#include "components/window_helpers.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_room.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

// Slots count from 1 and arrays from 0, so callers pass slot - 1; an index below 0 would turn into
// a huge size_t.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

constexpr double Seconds_A_Day = 86400.0;

// Only the part after the whole days counts: 45000.5 gives 0.5, which is 43200 seconds or 12:00.
// Rounding can reach 86400 just before midnight, and the remainder turns that into 00:00 instead
// of a time past the end of the day.
QTime Time_Of(double date_time) {
  const double fraction = date_time - std::floor(date_time);
  return QTime(0, 0).addSecs(static_cast<int>(std::lround(fraction * Seconds_A_Day)) % 86400);
}
// The reverse of Time_Of without the day: 06:00 is 21600 seconds and gives 0.25.
double Day_Fraction(const QTime& time) { return QTime(0, 0).secsTo(time) / Seconds_A_Day; }

// Language 1 picks the Greek text, any other number the English one.
QString Text_Of(int language, const char* english, const char* greek) {
  return language == 1 ? QString::fromUtf8(greek) : QString::fromUtf8(english);
}

// A label shows the texts' carriage returns as line breaks.
QString Shown(QString text) {
  // The pair has to go first; replacing single carriage returns before it would turn one "\r\n"
  // into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// The automation editor's radios in their rows; the special editor's are its kinds 0..6.
constexpr int Special_Radio_Count = 7;

// A label that flips its value on a click or a double click.
class TToggle_Filter final : public QObject {
 public:
  // The filter belongs to the parent given here, so it lives as long as the label it watches. Qt
  // reports a double click as release, double click, release; each of them flips, and three flips
  // leave the value changed once.
  TToggle_Filter(QObject* parent, std::function<void()> flip) : QObject(parent), flip_(std::move(flip)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->isEnabled()) flip_();
      // Swallowed even when the label is disabled, so such a click neither flips the value nor
      // reaches the label.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> flip_;
};

QSpinBox* New_Spin(QWidget* parent, int minimum, int maximum) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(minimum, maximum);
  return spin;
}

}  // namespace

// The editor kind decides which controls Build creates, so it cannot change later. One form can be
// opened for many devices in turn, because Open_On refills the same controls.
TDevice_Frame_CS::TDevice_Frame_CS(TDevice_Editor editor, TDevice_Frame_Links links, QWidget* parent)
    : TDialogBase(parent), MessageReceiver(this), editor_(editor), links_(std::move(links)) {
  setObjectName(editor == TDevice_Editor::Automation ? QStringLiteral("Form_automaton_settings_CS")
                                                     : QStringLiteral("Form_a_device_CS"));
  Build();
}

TDevice_Frame_CS::~TDevice_Frame_CS() {
  // Set before anything else, so that Name_Changed and the output update in handleMessage do
  // nothing while the form is being taken apart. The window slot is cleared only if it still holds
  // this form's handle, as another window may have registered itself there.
  destroying_ = true;
  if (Window_Of(WIN_ROOM) == handle()) Window_Handles[WIN_ROOM] = No_Window;
  releaseHandle();
}

// Each editor asks for its own right. Without a callback in links_ the answer is yes.
bool TDevice_Frame_CS::Right() const {
  const int id = editor_ == TDevice_Editor::Automation ? Automation_Right : Special_Right;
  return links_.Is_Action_Allowed ? links_.Is_Action_Allowed(id) : true;
}

int TDevice_Frame_CS::Language() const { return Language_Flag; }

void TDevice_Frame_CS::Trace(const QString& routine) {
  if (links_.Log_Debug) links_.Log_Debug(routine);
}

// A callback in links_ takes the place of the normal message box when one is set.
void TDevice_Frame_CS::Show_Box(const QString& text, const QString& caption, int flags) {
  if (links_.Show_Message) links_.Show_Message(text, caption, flags);
  else Msg_Box(text, caption, flags);
}

// ===== building

void TDevice_Frame_CS::Build() {
  auto* layout = new QVBoxLayout(this);
  auto* header = new QGridLayout;
  RoomEdit = New_Spin(this, 1, 9999);
  RoomEdit->setObjectName(QStringLiteral("RoomEdit"));
  Room_Letter = new QLineEdit(this);
  Room_Letter->setObjectName(QStringLiteral("Room_Letter"));
  Room_Letter->setMaxLength(1);
  // The pattern allows an empty field or one letter from A to F in either case; the handler below
  // then turns it into a capital.
  Room_Letter->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Fa-f]?")), Room_Letter));
  // textEdited comes from the user's typing only, not from setText, so writing the capital back
  // does not call this handler again.
  connect(Room_Letter, &QLineEdit::textEdited, this, [this](const QString& t) { Room_Letter->setText(t.toUpper()); });
  Room_Letter->setFixedWidth(30);
  CustomerEdit = new QLineEdit(this);
  CustomerEdit->setObjectName(QStringLiteral("CustomerEdit"));
  CustomerEdit->setMaxLength(30);
  // Quotation marks, single or double, cannot be typed into the description; the output names in
  // Build_Other follow the same rule.
  CustomerEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\"]*")), CustomerEdit));
  IP_Label = new QLabel(this);
  IP_Label->setObjectName(QStringLiteral("IP_Label"));
  DeviceType_Label = new QLabel(this);
  DeviceType_Label->setObjectName(QStringLiteral("DeviceType_Label"));
  auto* number_label = new QLabel(this);
  number_label->setObjectName(QStringLiteral("Number_Label"));
  auto* description_label = new QLabel(this);
  description_label->setObjectName(QStringLiteral("Description_Label"));
  auto* hint_label = new QLabel(this);
  hint_label->setObjectName(QStringLiteral("Hint_Label"));
  header->addWidget(DeviceType_Label, 0, 0);
  header->addWidget(number_label, 1, 0);
  header->addWidget(RoomEdit, 1, 1);
  header->addWidget(Room_Letter, 1, 2);
  header->addWidget(description_label, 1, 3);
  header->addWidget(CustomerEdit, 1, 4);
  header->addWidget(IP_Label, 0, 5, 3, 1);
  header->addWidget(hint_label, 2, 1, 1, 4);
  header->setColumnStretch(4, 1);
  layout->addLayout(header);

  IO_Panel = new QTabWidget(this);
  IO_Panel->setObjectName(QStringLiteral("IO_Panel"));
  // The selected page blue with white text, the others pale, a disabled one embossed.
  new TTab_Painter(IO_Panel, QColor(228, 225, 242));
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) Build_Page(slot);
  Build_Other();
  // Only output pages are remembered, as slots from 1 up. The last tab, with the common values, is
  // left out, so Device_First_Page gets the output page that was last in front.
  connect(IO_Panel, &QTabWidget::currentChanged, this, [this](int index) {
    if (index >= 0 && index < Device_Output_Slots) last_page_ = index + 1;
  });
  layout->addWidget(IO_Panel, 1);

  auto* bottom = new QHBoxLayout;
  OpenPortBtn = new QPushButton(this);
  OpenPortBtn->setObjectName(QStringLiteral("OpenPortBtn"));
  Bar32 = new QProgressBar(this);
  Bar32->setObjectName(QStringLiteral("Bar32"));
  // The bar's full length equals the number of ticks in a wait, so Timer1Timer can show the tick
  // count without scaling it.
  Bar32->setRange(0, Switch_Wait_Ticks);
  Bar32->setTextVisible(false);
  Bar32->hide();
  Ok_Btn = new QPushButton(this);
  Ok_Btn->setObjectName(editor_ == TDevice_Editor::Automation ? QStringLiteral("Ok_Btn") : QStringLiteral("OkBtn"));
  Close_Btn = new QPushButton(this);
  Close_Btn->setObjectName(editor_ == TDevice_Editor::Automation ? QStringLiteral("Close_Btn")
                                                                 : QStringLiteral("CloseBtn"));
  bottom->addWidget(OpenPortBtn);
  bottom->addWidget(Bar32, 1);
  bottom->addStretch();
  bottom->addWidget(Ok_Btn);
  bottom->addWidget(Close_Btn);
  bottom->setContentsMargins(0, 0, 5, 0);
  layout->addLayout(bottom);
  connect(Ok_Btn, &QPushButton::clicked, this, [this] { Ok_BtnClick(); });
  connect(Close_Btn, &QPushButton::clicked, this, [this] { Close_BtnClick(); });
  connect(OpenPortBtn, &QPushButton::clicked, this, [this] { OpenPortBtnClick(); });

  // This label is in no layout, so it can lie over the other controls. Sync_Came sizes it to the
  // form and raises it before showing it.
  PROTEL_STOP_PANEL = new QLabel(this);
  PROTEL_STOP_PANEL->setObjectName(QStringLiteral("PROTEL_STOP_PANEL"));
  PROTEL_STOP_PANEL->setAlignment(Qt::AlignCenter);
  PROTEL_STOP_PANEL->setAutoFillBackground(true);
  PROTEL_STOP_PANEL->setStyleSheet(QStringLiteral("background: rgb(255,255,200); font-weight: bold; font-size: 14pt;"
                                                  "border: 2px solid gray;"));
  PROTEL_STOP_PANEL->setGeometry(104, 96, 480, 176);
  PROTEL_STOP_PANEL->hide();

  // Timer1 ticks every 100 ms during the wait for a switch answer. Timer2 fires once, a second
  // after it starts, and closes the form so that the notice from Sync_Came can be read first.
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  Timer2->setSingleShot(true);
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  resize(760, 600);
}

// Builds the tab of one output. Both variants share the control members but put them under
// different radios, and some controls exist in one variant only. Code that uses those must test
// the pointer or branch on editor_ first.
void TDevice_Frame_CS::Build_Page(int slot) {
  const bool automation = editor_ == TDevice_Editor::Automation;
  TOutput_Page_Controls& c = Out[At(slot - 1)];
  c.Page = new QWidget;
  // The slot is the position of the page, and the IO number is what the device calls the output.
  // Arrays of pages, switches and names go by slot; the object names here and the room lists go by
  // IO number.
  const int io = IO_Of_Slot(slot);
  const QString n = QString::number(io);
  auto* grid = new QGridLayout(c.Page);
  grid->setVerticalSpacing(2);
  c.Label = new QLabel(Slot_Caption(slot), c.Page);
  c.Switch = new TRxSwitch(c.Page);
  c.Switch->setObjectName(QStringLiteral("IO%1_Switch").arg(n));
  // The callbacks keep the slot and look the page up again in Out when they run, since c is a
  // local reference that ends with this method.
  c.Switch->OnOn = [this, slot](QObject*) { IO_Switched(slot, true); };
  c.Switch->OnOff = [this, slot](QObject*) { IO_Switched(slot, false); };
  grid->addWidget(c.Label, 0, 0);
  grid->addWidget(c.Switch, 0, 1, Qt::AlignLeft);
  c.Radios_Group = new QButtonGroup(c.Page);
  const int count = automation ? Automation_Radio_Count : Special_Radio_Count;
  for (int r = 0; r < count; ++r) {
    auto* radio = new QRadioButton(c.Page);
    radio->setObjectName(QStringLiteral("IO%1_Radio%2").arg(n).arg(r));
    // The button id is the radio's index, so checkedId gives the rule kind directly. Radios and
    // Rows are filled in step and share that index.
    c.Radios_Group->addButton(radio, r);
    c.Radios.push_back(radio);
    auto* row = new QWidget(c.Page);
    auto* h = new QHBoxLayout(row);
    c.Rows.push_back(row);
    // The settings of a rule sit indented under its radio.
    h->setContentsMargins(24, 0, 0, 0);
    // Grid row 0 holds the caption and the switch. Radio r takes row 2r + 1 and its settings the
    // row below: radio 0 uses rows 1 and 2, radio 3 uses rows 7 and 8.
    grid->addWidget(radio, 2 * r + 1, 0, 1, 2);
    grid->addWidget(row, 2 * r + 2, 0, 1, 2);
  }
  // idClicked is sent for the user's clicks and not for setChecked, which is why Load_values has
  // to call Main_IO_Radio_Click itself.
  connect(c.Radios_Group, &QButtonGroup::idClicked, this, [this, slot](int) {
    Trace(QStringLiteral("  in RadioButton1Click"));
    Main_IO_Radio_Click(slot);
  });
  const auto row_of = [&c](int radio) { return static_cast<QHBoxLayout*>(c.Rows[At(radio)]->layout()); };
  // While Load_values fills the page, each box that changes would otherwise work out the enabling
  // from half-filled controls. Load_values does it once at the end instead.
  const auto changed = [this, slot] {
    if (!filling_) Main_IO_Radio_Click(slot);
  };
  // Makes a check box whose change refreshes the enabling of the whole page. That is needed
  // because some boxes decide whether others can be used, as the customer exit, trap and (*) boxes
  // do in the automation editor.
  const auto check = [&](QHBoxLayout* h, const QString& name) {
    auto* box = new QCheckBox(c.Page);
    box->setObjectName(name);
    h->addWidget(box);
    connect(box, &QCheckBox::toggled, this, changed);
    return box;
  };
  // Time switch.
  {
    // The two editors number their rules differently, so the row is chosen by editor while the
    // members stay the same. Page_Values can then read the times without asking which editor it
    // is.
    QHBoxLayout* h = row_of(automation ? Auto_Time_Switch : 1);
    c.Open_At = new QTimeEdit(c.Page);
    c.Open_At->setObjectName(QStringLiteral("IO%1_Open_At").arg(n));
    c.Close_At = new QTimeEdit(c.Page);
    c.Close_At->setObjectName(QStringLiteral("IO%1_Close_At").arg(n));
    c.Open_At_Old = new QLabel(c.Page);
    c.Close_At_Old = new QLabel(c.Page);
    for (QTimeEdit* edit : {c.Open_At, c.Close_At}) edit->setDisplayFormat(QStringLiteral("hh:mm"));
    h->addWidget(new QLabel(QStringLiteral("Open at"), c.Page));
    h->addWidget(c.Open_At);
    h->addWidget(c.Open_At_Old);
    h->addWidget(new QLabel(QStringLiteral("Close after"), c.Page));
    h->addWidget(c.Close_At);
    h->addWidget(c.Close_At_Old);
    h->addStretch();
    // The label beside the field holds the loaded time and appears at the first change by the
    // user. It stays visible even if the old time is entered again, until the next load hides it.
    connect(c.Open_At, &QTimeEdit::timeChanged, this, [this, slot] {
      if (!filling_) Out[At(slot - 1)].Open_At_Old->show();
    });
    connect(c.Close_At, &QTimeEdit::timeChanged, this, [this, slot] {
      if (!filling_) Out[At(slot - 1)].Close_At_Old->show();
    });
  }
  // The customer's exit (special kind 2) or the couple rule (automation kind 7).
  {
    QHBoxLayout* h = row_of(automation ? Auto_Magnet : 2);
    if (automation) {
      c.Customer_Exit = check(h, QStringLiteral("IO%1_Customer_Exit").arg(n));
      c.Customer_Exit->setText(QStringLiteral("Trigger of outgoing customer (*)"));
      c.Or_Label = new QLabel(QStringLiteral("or"), c.Page);
      h->addWidget(c.Or_Label);
      c.Magnet_Trap = check(h, QStringLiteral("IO%1_Magnet_Trap").arg(n));
      c.Magnet_Trap->setText(QStringLiteral("Open by magnetic trap (mini bar)"));
    }
    h->addWidget(new QLabel(automation ? QStringLiteral("Open for X sec, X=") : QStringLiteral("Open for"), c.Page));
    c.Open_Seconds = New_Spin(c.Page, 1, 9999);
    c.Open_Seconds->setObjectName(QStringLiteral("IO%1_Open_Seconds").arg(n));
    h->addWidget(c.Open_Seconds);
    if (!automation) h->addWidget(new QLabel(QStringLiteral("seconds"), c.Page));
    // In the automation editor this label belongs to the couple rule; the special editor creates
    // it further down in the row of radio 4. Either way there is one per page, and it uses the
    // same member.
    if (automation) {
      c.Prepay_Toggle = new QLabel(c.Page);
      c.Prepay_Toggle->setObjectName(QStringLiteral("Prepay_Active_Check%1").arg(n));
      h->addWidget(c.Prepay_Toggle);
    }
    h->addStretch();
  }
  // Thermostat.
  {
    QHBoxLayout* h = row_of(automation ? Auto_Thermostat : 3);
    c.Heating = new QRadioButton(QStringLiteral("Heating"), c.Page);
    c.Cooling = new QRadioButton(QStringLiteral("Cooling"), c.Page);
    auto* group = new QButtonGroup(c.Page);
    group->addButton(c.Heating);
    group->addButton(c.Cooling);
    c.Limit = new QDoubleSpinBox(c.Page);
    c.Limit->setObjectName(QStringLiteral("IO%1_Limit").arg(n));
    // The spin box limits whatever it is given, so a stored limit of 35.0 shows as 30.0 and is
    // read back as 30.0 by Page_Values.
    c.Limit->setRange(5.0, 30.0);
    c.Limit->setSingleStep(0.5);
    c.Limit->setDecimals(1);
    c.Limit->setValue(18.0);
    h->addWidget(c.Heating);
    h->addWidget(c.Cooling);
    h->addWidget(new QLabel(QStringLiteral("limit"), c.Page));
    h->addWidget(c.Limit);
    h->addWidget(new QLabel(QStringLiteral("°C"), c.Page));
    if (!automation) {
      h->addWidget(new QLabel(QStringLiteral("not if open"), c.Page));
      c.Door = check(h, QStringLiteral("IO%1_DoorOpen_Check").arg(n));
      c.Door->setText(QStringLiteral("Door"));
      // Only the object name depends on the IO number; the member and its meaning in Page_Values
      // are the same for all outputs.
      c.Ac_Switch = check(h, io <= 3 ? QStringLiteral("IO%1_BalkonOpen_Check").arg(n) : QStringLiteral("IO%1_Thermo_AC").arg(n));
      c.Ac_Switch->setText(QStringLiteral("AC switch"));
    }
    h->addStretch();
  }
  // The rented rooms (automation kind 4) or the customer's activation (special kind 4).
  {
    QHBoxLayout* h = row_of(automation ? Auto_Valve : 4);
    if (!automation) {
      c.Prepay_Toggle = new QLabel(c.Page);
      c.Prepay_Toggle->setObjectName(QStringLiteral("Prepay_Active_Check%1").arg(n));
      h->addWidget(c.Prepay_Toggle);
    }
    h->addStretch();
  }
  // Key.
  {
    QHBoxLayout* h = row_of(automation ? Auto_Key : 5);
    c.Internal = check(h, QStringLiteral("IO%1_Internal").arg(n));
    c.Internal->setText(QStringLiteral("Internal"));
    c.External = check(h, QStringLiteral("IO%1_External").arg(n));
    c.External->setText(QStringLiteral("External"));
    if (automation) {
      c.Asterisk = check(h, QStringLiteral("IO%1_Asterisk").arg(n));
      c.Asterisk->setText(QStringLiteral("(*)"));
    }
    h->addWidget(new QLabel(automation ? QStringLiteral("Close after x seconds, x=")
                                       : QStringLiteral("Close after x seconds, x= (end of stimul.)"),
                            c.Page));
    c.Key_Delay = New_Spin(c.Page, 0, 9999);
    c.Key_Delay->setObjectName(QStringLiteral("IO%1_Key_Delay").arg(n));
    h->addWidget(c.Key_Delay);
    if (automation) {
      c.Timer_Toggle = new QLabel(c.Page);
      c.Timer_Toggle->setObjectName(QStringLiteral("Start_or_End_of_Stimulation%1").arg(n));
      h->addWidget(c.Timer_Toggle);
    }
    h->addStretch();
  }
  // Inputs.
  {
    QHBoxLayout* h = row_of(automation ? Auto_Inputs : 6);
    const char* names[4] = {"general in", "fire in", "break in", "bath in"};
    // The order of these names is the order of the Inputs array in TDevice_Page, so a name must
    // not move without its index. The alarm boxes below follow the same rule.
    for (int i = 0; i < 4; ++i) {
      c.Inputs[At(i)] = check(h, QStringLiteral("IO%1_Input%2").arg(n).arg(i + 1));
      c.Inputs[At(i)]->setText(QString::fromLatin1(names[i]));
    }
    if (automation) {
      h->addWidget(new QLabel(QStringLiteral("Open after x secs, x="), c.Page));
      c.Pre_Wait = New_Spin(c.Page, 0, 9999);
      c.Pre_Wait->setObjectName(QStringLiteral("IO%1_Pre_Wait").arg(n));
      h->addWidget(c.Pre_Wait);
    }
    h->addStretch();
  }
  if (automation) {
    {
      QHBoxLayout* h = row_of(Auto_Room_Alarms);
      const char* names[6] = {"general in", "fire in", "break in", "bath in", "balkoni door", "high temp"};
      for (int i = 0; i < 6; ++i) {
        c.Alarms[At(i)] = check(h, QStringLiteral("IO%1_Alarm%2").arg(n).arg(i + 1));
        c.Alarms[At(i)]->setText(QString::fromLatin1(names[i]));
      }
      h->addStretch();
    }
    {
      QHBoxLayout* h = row_of(Auto_Room_Output);
      c.Out_Spin = New_Spin(c.Page, 1, 9);
      c.Out_Spin->setObjectName(QStringLiteral("IO%1_Out_Spin").arg(n));
      h->addWidget(c.Out_Spin);
      h->addStretch();
    }
    // The associated rooms with their buttons.
    c.Rooms_Caption = new QLabel(c.Page);
    c.Rooms_Caption->setTextFormat(Qt::RichText);
    c.Rooms_Box = new QListWidget(c.Page);
    c.Rooms_Box->setObjectName(QStringLiteral("Rooms%1_Box").arg(n));
    c.Rooms_Box->setFlow(QListView::TopToBottom);
    c.Rooms_Box->setWrapping(true);
    c.Rooms_Box->setResizeMode(QListView::Adjust);
    c.Rooms_Box->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.Rooms_Box->setMinimumHeight(110);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(c.Rooms_Caption);
    buttons->addStretch();
    const char* names[4] = {"All_check_Btn", "None_Check_Btn", "Clear_Selected3", "Invert_Selected3"};
    for (int b = 0; b < 4; ++b) {
      auto* button = new QPushButton(c.Page);
      button->setObjectName(QString::fromLatin1(names[b]));
      c.List_Buttons[At(b)] = button;
      buttons->addWidget(button);
      // The button's index b becomes the action number in List_Button, so the order of the names
      // above decides what each button does.
      connect(button, &QPushButton::clicked, this, [this, slot, b] { List_Button(slot, b); });
    }
    // The last radio's settings end at row 2 * count, so the buttons and the room list take the
    // two rows after it.
    grid->addLayout(buttons, 2 * count + 1, 0, 1, 2);
    grid->addWidget(c.Rooms_Box, 2 * count + 2, 0, 1, 2);
  }
  grid->setColumnStretch(1, 1);
  // rowCount gives the first unused row. Letting that one stretch pushes the content to the top of
  // the page.
  grid->setRowStretch(grid->rowCount(), 1);
  for (QLabel* toggle : {c.Prepay_Toggle, c.Timer_Toggle}) {
    if (!toggle) continue;
    toggle->setTextFormat(Qt::RichText);
    toggle->setCursor(Qt::PointingHandCursor);
  }
  if (c.Prepay_Toggle)
    c.Prepay_Toggle->installEventFilter(new TToggle_Filter(c.Prepay_Toggle, [this, slot] {
      TOutput_Page_Controls& p = Out[At(slot - 1)];
      // The label has no state of its own, so the value lives in Prepay_Value and the text is made
      // from it. Page_Values reads the value, not the text; the timer label below works the same
      // way.
      p.Prepay_Value = p.Prepay_Value ? 0 : 1;
      p.Prepay_Toggle->setText(editor_ == TDevice_Editor::Automation ? Prepay_Toggle_Text(p.Prepay_Value, Language())
                                                                    : Presence_Toggle_Text(p.Prepay_Value, Language()));
    }));
  if (c.Timer_Toggle)
    c.Timer_Toggle->installEventFilter(new TToggle_Filter(c.Timer_Toggle, [this, slot] {
      TOutput_Page_Controls& p = Out[At(slot - 1)];
      p.Timer_Value = p.Timer_Value ? 0 : 1;
      p.Timer_Toggle->setText(Timer_Effective_Toggle_Text(p.Timer_Value, Language()));
    }));
  // Pages are added in slot order, so tab index and slot differ by one. Build_Other adds its tab
  // afterwards and gets the index Device_Output_Slots, which Set_Lang_Str uses to set its caption.
  IO_Panel->addTab(c.Page, Slot_Caption(slot));
}

void TDevice_Frame_CS::Build_Other() {
  TabSheet_Others = new QWidget;
  TabSheet_Others->setObjectName(QStringLiteral("TabSheet_Others"));
  auto* grid = new QGridLayout(TabSheet_Others);
  auto* temp_label = new QLabel(TabSheet_Others);
  temp_label->setObjectName(QStringLiteral("Temp_Label"));
  Temp_Edit = new QDoubleSpinBox(TabSheet_Others);
  Temp_Edit->setObjectName(QStringLiteral("Temp_Edit"));
  Temp_Edit->setRange(-20.0, 20.0);
  Temp_Edit->setSingleStep(0.5);
  Temp_Edit->setDecimals(1);
  grid->addWidget(temp_label, 0, 0);
  grid->addWidget(Temp_Edit, 0, 1);
  int row = 1;
  if (editor_ == TDevice_Editor::Automation) {
    auto* disable_label = new QLabel(TabSheet_Others);
    disable_label->setObjectName(QStringLiteral("Disable_Label"));
    disable_label->setTextFormat(Qt::RichText);
    grid->addWidget(disable_label, row, 0);
    const char* names[4] = {"DISABLE_FIRE_BOX", "DISABLE_BATH_BOX", "DISABLE_RADAR_BOX", "DISABLE_BALKONI_BOX"};
    auto* boxes = new QHBoxLayout;
    // Only the automation editor fills this array. The special editor leaves the pointers null, so
    // Set_E tests them before use.
    for (int i = 0; i < 4; ++i) {
      auto* box = new QComboBox(TabSheet_Others);
      box->setObjectName(QString::fromLatin1(names[i]));
      Disable_Boxes[At(i)] = box;
      boxes->addWidget(box);
    }
    grid->addLayout(boxes, row, 1);
    ++row;
  }
  auto* names_label = new QLabel(TabSheet_Others);
  names_label->setObjectName(QStringLiteral("Names_Label"));
  grid->addWidget(names_label, row++, 0);
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    auto* edit = new QLineEdit(TabSheet_Others);
    edit->setObjectName(QStringLiteral("IO%1_Name").arg(slot));
    edit->setMaxLength(30);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\"]*")), edit));
    IO_Name[At(slot - 1)] = edit;
    grid->addWidget(new QLabel(Slot_Caption(slot), TabSheet_Others), row, 0, Qt::AlignRight);
    grid->addWidget(edit, row++, 1);
    // textChanged comes for setText as well as for typing, so the tab caption follows the name in
    // both cases.
    connect(edit, &QLineEdit::textChanged, this, [this, slot] { Name_Changed(slot); });
  }
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(2, 1);
  IO_Panel->addTab(TabSheet_Others, QStringLiteral("Other"));
}

// Sets all texts that depend on the language, at each opening, so a new language shows the next
// time the form opens. It reads load_.Kind to decide on the activation rule, so load_ must be
// filled before this call.
void TDevice_Frame_CS::Set_Lang_Str() {
  Trace(QStringLiteral("  in Set_Lang_Str"));
  const int language = Language();
  const bool automation = editor_ == TDevice_Editor::Automation;
  setWindowTitle(automation ? Text_Of(language, "Automation", "Αυτοματισμός")
                            : Text_Of(language, "Device data", "Στοιχεία συσκευής"));
  findChild<QLabel*>(QStringLiteral("Number_Label"))
      ->setText(Shown(automation ? Text_Of(language, "Automation\rnumber", "Αριθμός\rαυτοματισμού")
                                 : Text_Of(language, "Device\rnumber", "Αριθμός\rσυσκευής")));
  findChild<QLabel*>(QStringLiteral("Description_Label"))->setText(Shown(Text_Of(language, "Display\rLabel", "Ετικέτα")));
  findChild<QLabel*>(QStringLiteral("Hint_Label"))
      ->setText(Text_Of(language, "number 1..9999, letter A,B,C,D,E,F", "αριθμός 1..9999, γράμμα A,B,C,D,E,F"));
  findChild<QLabel*>(QStringLiteral("Temp_Label"))->setText(Text_Of(language, "Temperature offset:", "Διόρθωση θερμοκρασίας:"));
  findChild<QLabel*>(QStringLiteral("Names_Label"))->setText(Text_Of(language, "Name of outputs", "Ονόματα εξόδων"));
  IO_Panel->setTabText(Device_Output_Slots, Other_Page_Caption(editor_, language));
  OpenPortBtn->setText(Text_Of(language, "Open door", "Άνοιγμα πόρτας"));
  Ok_Btn->setText(Save_Caption(language));
  Close_Btn->setText(automation ? Automation_Close_Caption(language) : Close_Caption(language));
  if (automation) {
    const TButton_Widths widths = Automation_Button_Widths(language);
    Ok_Btn->setFixedWidth(widths.Save);
    Close_Btn->setFixedWidth(widths.Close);
    DeviceType_Label->setText(QStringLiteral("Automation"));
    findChild<QLabel*>(QStringLiteral("Disable_Label"))->setText(Text_Of(language, "<b>Disable</b><br>alarms", "<b>Απενεργοποίηση</b><br>συναγερμών"));
    for (QComboBox* box : Disable_Boxes) {
      // Clearing the box loses its choice, so the index is kept and put back after the new texts
      // are in. A box still empty at the first opening gives -1 and starts on the first entry, No.
      const int index = box->currentIndex();
      box->clear();
      box->addItems({No_Text(language), Yes_Text(language)});
      box->setCurrentIndex(index < 0 ? 0 : index);
    }
  }
  const bool activation = Special_Activation_Shown(load_.Kind);
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    TOutput_Page_Controls& c = Out[At(slot - 1)];
    for (std::size_t r = 0; r < c.Radios.size(); ++r)
      c.Radios[r]->setText(automation ? Automation_Radio_Caption(static_cast<int>(r), language)
                                      : Special_Radio_Caption(static_cast<int>(r), language));
    for (QLabel* old : {c.Open_At_Old, c.Close_At_Old}) old->setToolTip(Old_Value_Hint(language));
    if (automation) {
      c.Rooms_Caption->setText(QStringLiteral("(*) <u>Associated rooms</u>"));
      c.List_Buttons[0]->setText(QStringLiteral("✓"));
      c.List_Buttons[0]->setToolTip(QStringLiteral("All checked"));
      c.List_Buttons[1]->setText(QStringLiteral("✗"));
      c.List_Buttons[1]->setToolTip(QStringLiteral("None checked"));
      c.List_Buttons[2]->setText(QStringLiteral("Clear selected"));
      c.List_Buttons[3]->setText(QStringLiteral("Invert selected"));
    } else {
      // Radio 4 of the special editor suits some device kinds only, so it is hidden or shown again
      // for each device, together with its settings row.
      c.Radios[4]->setVisible(activation);
      c.Rows[4]->setVisible(activation);
    }
  }
}

// ===== opening

bool TDevice_Frame_CS::Edit(QWidget* owner, const QRect& rect, TRoom* device, int column) {
  // Blocks in exec until the form closes and returns true only when the save button accepted it.
  // An empty device list or a null device returns false without showing anything.
  Trace(editor_ == TDevice_Editor::Automation ? QStringLiteral("Handle_Automato_Settings")
                                              : QStringLiteral("Device_Settings"));
  {
    // The lock covers just this check and is released at the end of the block, before exec.
    // Holding it through the dialog would keep other users of the list waiting as long as the form
    // is open.
    std::lock_guard lock(Devices_List.Lock);
    if (Devices_List.Items.empty() || !device) return false;
  }
  Open_On(device, column);
  if (owner && !rect.isEmpty()) Place_Form_At_Rect(owner, rect, this, 0, 0);
  Trace(QStringLiteral("  before showmodal"));
  const int result = exec();
  // do_cleaning.
  Trace(QStringLiteral("  do_cleaning"));
  Timer1->stop();
  // The form can be closed by a message while a switch answer is still due. The wait is then ended
  // here and the controls are enabled again, while device_ is still set for Set_E to read.
  if (wait_.Waiting() && !destroying_) {
    wait_.End();
    Set_E(true);
    Bar32->hide();
  }
  // The form uses the room only while it is open and does not own it. With the pointer null,
  // handleMessage and the button handlers ignore whatever comes late.
  device_ = nullptr;
  Clear_Cur_Room_Sharers();
  if (editor_ == TDevice_Editor::Automation) Clear_IO_Rooms();
  return result == QDialog::Accepted;
}

// Takes over a device in a fixed order: load_ first, since all later steps read it, then texts,
// room lists, values and names. Set_E comes last, because the controls filled before it are
// switched on or off by the link state and the user's right.
void TDevice_Frame_CS::Open_On(TRoom* device, int column) {
  Trace(QStringLiteral("  do_my_create"));
  device_ = device;
  load_ = Device_Frame_Load_Of(*device, editor_);
  Set_Lang_Str();
  PROTEL_STOP_PANEL->hide();
  wait_.End();
  Bar32->hide();
  filling_ = true;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    // Radio 0 is the fallback choice. Load_values checks a radio only for a kind the editor has,
    // and without this the page could keep the radio of the device shown before.
    Out[At(slot - 1)].Radios[0]->setChecked(true);
    IO_Panel->setTabEnabled(slot - 1, load_.Page_Enabled[At(slot - 1)]);
  }
  filling_ = false;
  IP_Label->setText(Shown(load_.Info));
  if (editor_ == TDevice_Editor::Automation) Fill_Select_Rooms_Box();
  Load_values();
  const int page = Device_First_Page(column, editor_, last_page_);
  IO_Panel->setCurrentIndex(page - 1);
  CustomerEdit->setFocus();
  Set_IO_Names();
  Set_E(true);
}

// Rebuilds the room list on each output page from one common set of items and ticks the rooms
// linked to that output. The box is hidden when there are no rooms to offer.
void TDevice_Frame_CS::Fill_Select_Rooms_Box() {
  Trace(QStringLiteral("  in Fill_Select_Rooms_Box"));
  const QList<TAssociated_Room_Item> items = Associated_Room_Items();
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    QListWidget* box = Out[At(slot - 1)].Rooms_Box;
    box->clear();
    box->setVisible(!items.isEmpty());
    // Linked rooms are stored by IO number and not by page slot; Save_Values uses the same index
    // on the way back.
    const std::vector<int32_t>& linked = load_.Rooms[At(IO_Of_Slot(slot) - 1)];
    for (const TAssociated_Room_Item& entry : items) {
      auto* item = new QListWidgetItem(entry.Text, box);
      // The room's id travels with the row, so Save_Values can collect the ticked ids without
      // reading them out of the shown text.
      item->setData(Qt::UserRole, entry.AA);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      const bool ticked = std::find(linked.begin(), linked.end(), entry.AA) != linked.end();
      item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    box->setGridSize(QSize(110, 18));
  }
}

// Copies load_ into the controls. It runs again for each opening, so values that depend on a
// condition are set in both directions instead of relying on a fresh control.
void TDevice_Frame_CS::Load_values() {
  Trace(QStringLiteral("  in Load_values"));
  // With this set, IO_Switched returns at once, so showing a stored switch state cannot send a
  // command to the device. The time and check box handlers stay quiet as well.
  filling_ = true;
  const bool edit = Right();
  const bool automation = editor_ == TDevice_Editor::Automation;
  RoomEdit->setEnabled(Number_Editable(edit, Server_Options.LOCK_RN));
  Room_Letter->setEnabled(Number_Editable(edit, Server_Options.LOCK_RN));
  RoomEdit->setValue(load_.Number);
  Room_Letter->setText(load_.Letter);
  CustomerEdit->setText(load_.Description);
  DeviceType_Label->setText(automation ? QStringLiteral("Automation") : load_.Kind_Name);
  Temp_Edit->setValue(load_.Temp_Ofs);
  if (automation)
    for (int i = 0; i < 4; ++i) Disable_Boxes[At(i)]->setCurrentIndex(load_.Alarm_Disables[At(i)] ? 1 : 0);
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    TOutput_Page_Controls& c = Out[At(slot - 1)];
    const TDevice_Page& p = load_.Pages[At(slot - 1)];
    c.Switch->SetStateOn(load_.On[At(slot - 1)]);
    c.Switch->SetCaption(Switch_Caption(load_.On[At(slot - 1)]));
    c.Switch->updateGeometry();
    // A stored kind outside the editor's radios is skipped, which leaves radio 0 checked from
    // Open_On.
    if (p.Radio >= 0 && p.Radio < static_cast<int>(c.Radios.size())) c.Radios[At(p.Radio)]->setChecked(true);
    c.Open_At->setTime(Time_Of(p.Open_At));
    c.Close_At->setTime(Time_Of(p.Close_At));
    // Taken from the field after its time is set, so the old value is written in the same format
    // as the one beside it.
    c.Open_At_Old->setText(c.Open_At->text());
    c.Close_At_Old->setText(c.Close_At->text());
    c.Open_At_Old->hide();
    c.Close_At_Old->hide();
    c.Open_Seconds->setValue(p.Open_Seconds);
    c.Prepay_Value = p.Prepay_Active ? 1 : 0;
    if (c.Prepay_Toggle)
      c.Prepay_Toggle->setText(automation ? Prepay_Toggle_Text(c.Prepay_Value, Language())
                                          : Presence_Toggle_Text(c.Prepay_Value, Language()));
    (p.Heating ? c.Heating : c.Cooling)->setChecked(true);
    c.Limit->setValue(p.Limit);
    c.Internal->setChecked(p.Internal);
    c.External->setChecked(p.External);
    c.Key_Delay->setValue(p.Key_Delay);
    for (int i = 0; i < 4; ++i) c.Inputs[At(i)]->setChecked(p.Inputs[At(i)]);
    if (automation) {
      c.Customer_Exit->setChecked(p.Customer_Exit);
      c.Magnet_Trap->setChecked(p.Magnet_Trap);
      c.Asterisk->setChecked(p.Asterisk);
      c.Timer_Value = p.Timer_Effective ? 1 : 0;
      c.Timer_Toggle->setText(Timer_Effective_Toggle_Text(c.Timer_Value, Language()));
      c.Pre_Wait->setValue(p.Pre_Wait);
      for (int i = 0; i < 6; ++i) c.Alarms[At(i)]->setChecked(p.Alarms[At(i)]);
      c.Out_Spin->setValue(p.Out_Spin);
      // "break in" and "balkoni door" red while the station disables them at rented rooms.
      const std::array<std::pair<int, bool>, 2> red{{{2, load_.Alarm_Red[0]}, {4, load_.Alarm_Red[1]}}};
      for (const auto& [index, on] : red) {
        // The empty style matters as much as the red one, since the box may still be red from the
        // device shown before.
        c.Alarms[At(index)]->setStyleSheet(on ? QStringLiteral("color: red;") : QString());
        c.Alarms[At(index)]->setToolTip(on ? Disabled_Rented_Hint() : QString());
      }
    } else {
      c.Door->setChecked(p.Door);
      c.Ac_Switch->setChecked(p.Ac_Switch);
    }
  }
  filling_ = false;
  // Without the right, the special editor blocks the whole page of common values. The automation
  // editor leaves it open here.
  TabSheet_Others->setEnabled(editor_ == TDevice_Editor::Automation || edit);
  // Done after filling_ is cleared and all values are in, because the enabling depends on the
  // radio and on several boxes together.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) Main_IO_Radio_Click(slot);
}

void TDevice_Frame_CS::Set_IO_Names() {
  Trace(QStringLiteral("  in Set_IO_Names"));
  for (int slot = 1; slot <= Device_Output_Slots; ++slot)
    IO_Name[At(slot - 1)]->setText(load_.Named[At(slot - 1)] ? load_.Names[At(slot - 1)] : QString());
  // An edit that already held the same text sends no textChanged, for example when it was empty
  // and stays empty. Calling Name_Changed for all slots gives such pages their caption too.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) Name_Changed(slot);
}

// Shows the output's name both on the tab and beside the switch, with the caption for a blank name
// left to Page_Caption_Of_Name.
void TDevice_Frame_CS::Name_Changed(int slot) {
  if (destroying_) return;
  const QString caption = Page_Caption_Of_Name(IO_Name[At(slot - 1)]->text(), slot);
  IO_Panel->setTabText(slot - 1, caption);
  Out[At(slot - 1)].Label->setText(caption);
}

// ===== enabling

void TDevice_Frame_CS::Main_IO_Radio_Click(int slot) {
  Trace(QStringLiteral("  in Main_IO_Radio_Click ") + QString::number(IO_Of_Slot(slot)));
  if (slot < 1 || slot > Device_Output_Slots) return;
  TOutput_Page_Controls& c = Out[At(slot - 1)];
  const bool page_enabled = load_.Page_Enabled[At(slot - 1)];
  // checkedId gives -1 when no radio is checked; that is treated as kind 0.
  const int radio = std::max(0, c.Radios_Group->checkedId());
  const auto set = [](std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
      if (w) w->setEnabled(on);
  };
  if (editor_ == TDevice_Editor::Automation) {
    TAutomation_Page_State state;
    state.Right = Right();
    state.Page_Enabled = page_enabled;
    state.Radio = radio;
    state.Customer_Exit = c.Customer_Exit->isChecked();
    state.Magnet_Trap = c.Magnet_Trap->isChecked();
    state.Asterisk = c.Asterisk->isChecked();
    const TAutomation_Enables e = Automation_Enables(state);
    // The switch gets ReadOnly here and is not disabled, because its enabled state belongs to
    // Set_E, which ties it to the link. The two conditions can then change without undoing each
    // other.
    c.Switch->ReadOnly = !e.Switch_Movable;
    c.Switch->setCursor(e.Switch_Movable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    for (QRadioButton* r : c.Radios) r->setEnabled(e.Radios);
    set({c.Open_At, c.Close_At}, e.Time_Switch);
    set({c.Customer_Exit, c.Magnet_Trap, c.Or_Label}, e.Magnet_Group);
    set({c.Open_Seconds}, e.Magnet_Time);
    set({c.Prepay_Toggle}, e.Prepay_Toggle);
    set({c.Internal}, e.Key_Group);
    set({c.Asterisk}, e.Asterisk);
    set({c.External}, e.External);
    set({c.Key_Delay, c.Timer_Toggle}, e.Key_Delay);
    set({c.Pre_Wait}, e.Pre_Wait);
    for (QCheckBox* box : c.Inputs) box->setEnabled(e.Inputs);
    set({c.Heating, c.Cooling, c.Limit}, e.Thermostat);
    for (QCheckBox* box : c.Alarms) box->setEnabled(e.Alarms);
    set({c.Out_Spin}, e.Out_Spin);
    set({c.Rooms_Box, c.Rooms_Caption}, e.Room_List);
    c.Rooms_Box->setStyleSheet(e.Room_List ? QString() : QStringLiteral("background: rgb(192,192,192);"));
    for (QPushButton* b : c.List_Buttons) b->setEnabled(e.List_Buttons);
  } else {
    TSpecial_Page_State state;
    state.Right = Right();
    state.Page_Enabled = page_enabled;
    state.Radio = radio;
    const TSpecial_Enables e = Special_Enables(state);
    c.Switch->ReadOnly = !e.Switch_Movable;
    c.Switch->setCursor(e.Switch_Movable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    for (QRadioButton* r : c.Radios) r->setEnabled(e.Radios);
    set({c.Open_At, c.Close_At}, e.Time_Switch);
    set({c.Open_Seconds}, e.Open_For);
    set({c.Heating, c.Cooling, c.Limit, c.Door, c.Ac_Switch}, e.Thermostat);
    set({c.Prepay_Toggle}, e.Activation);
    set({c.Internal, c.External}, e.Key_Group);
    for (QCheckBox* box : c.Inputs) box->setEnabled(e.Inputs);
    set({c.Key_Delay}, e.Key_Delay);
  }
}

// Locks or unlocks the form's main controls. With false it blocks saving, closing and further
// switching while an answer is due. With true a control still needs its own conditions: the
// switches need a link and an enabled page, the radios an enabled page and the right.
void TDevice_Frame_CS::Set_E(bool on) {
  Trace(QStringLiteral("  in Set_E"));
  const bool right = Right();
  OpenPortBtn->setEnabled(on && device_ && device_->Link == ROOM_LINK_CONNECTED);
  Ok_Btn->setEnabled(on);
  Close_Btn->setEnabled(on);
  CustomerEdit->setEnabled(on);
  Temp_Edit->setEnabled(on);
  for (QLineEdit* edit : IO_Name) edit->setEnabled(on);
  for (QComboBox* box : Disable_Boxes)
    if (box) box->setEnabled(on);
  // Number and letter stay locked without the right or under the station's LOCK_RN option,
  // whatever the state of the form. Ok_BtnClick looks at this enabled state when it saves.
  const bool numbers = on && Number_Editable(right, Server_Options.LOCK_RN);
  RoomEdit->setEnabled(numbers);
  Room_Letter->setEnabled(numbers);
  const bool connected = device_ && device_->Link == ROOM_LINK_CONNECTED;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    TOutput_Page_Controls& c = Out[At(slot - 1)];
    const bool page = load_.Page_Enabled[At(slot - 1)];
    c.Switch->setEnabled(on && page && connected);
    for (QRadioButton* r : c.Radios) r->setEnabled(on && page && right);
  }
}

// ===== values

TDevice_Page TDevice_Frame_CS::Page_Values(int slot) const {
  const TOutput_Page_Controls& c = Out[At(slot - 1)];
  // Starting from the loaded page keeps all fields that this editor has no control for, so saving
  // does not reset them.
  TDevice_Page p = load_.Pages[At(slot - 1)];
  const bool automation = editor_ == TDevice_Editor::Automation;
  p.Radio = std::max(0, c.Radios_Group->checkedId());
  // A time left as it was keeps its stored date-time.
  if (c.Open_At->time() != Time_Of(p.Open_At)) p.Open_At = Day_Fraction(c.Open_At->time());
  // Comparing with the loaded time matters because Day_Fraction gives no day. A stored 45000.5
  // left at 12:00 stays 45000.5, while a change to 06:00 stores 0.25.
  if (c.Close_At->time() != Time_Of(p.Close_At)) p.Close_At = Day_Fraction(c.Close_At->time());
  p.Open_Seconds = c.Open_Seconds->value();
  p.Prepay_Active = c.Prepay_Value;
  p.Heating = c.Heating->isChecked();
  p.Limit = c.Limit->value();
  p.Internal = c.Internal->isChecked();
  p.External = c.External->isChecked();
  p.Key_Delay = c.Key_Delay->value();
  for (int i = 0; i < 4; ++i) p.Inputs[At(i)] = c.Inputs[At(i)]->isChecked();
  if (automation) {
    p.Customer_Exit = c.Customer_Exit->isChecked();
    p.Magnet_Trap = c.Magnet_Trap->isChecked();
    p.Asterisk = c.Asterisk->isChecked();
    p.Timer_Effective = c.Timer_Value;
    p.Pre_Wait = c.Pre_Wait->value();
    for (int i = 0; i < 6; ++i) p.Alarms[At(i)] = c.Alarms[At(i)]->isChecked();
    p.Out_Spin = c.Out_Spin->value();
  } else {
    p.Door = c.Door->isChecked();
    p.Ac_Switch = c.Ac_Switch->isChecked();
  }
  return p;
}

// Collects the whole form into one record without changing anything, so Ok_BtnClick can check it
// first and send it afterwards. It includes pages that are disabled, with the values their
// controls hold.
TDevice_Frame_Save TDevice_Frame_CS::Save_Values() const {
  TDevice_Frame_Save save;
  save.AA = load_.AA;
  save.Number = RoomEdit->value();
  save.Letter = Room_Letter->text();
  save.Description = CustomerEdit->text();
  save.Temp_Ofs = Temp_Edit->value();
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    save.Pages[At(slot - 1)] = Page_Values(slot);
    save.On[At(slot - 1)] = Out[At(slot - 1)].Switch->StateOn();
    save.Names[At(slot - 1)] = IO_Name[At(slot - 1)]->text();
    if (editor_ == TDevice_Editor::Automation) {
      // The list starts empty in the new record, so only the rooms ticked now are sent, and a room
      // whose tick was removed drops out.
      std::vector<int32_t>& rooms = save.Rooms[At(IO_Of_Slot(slot) - 1)];
      const QListWidget* box = Out[At(slot - 1)].Rooms_Box;
      for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->checkState() == Qt::Checked) rooms.push_back(box->item(i)->data(Qt::UserRole).toInt());
    }
  }
  if (editor_ == TDevice_Editor::Automation)
    for (int i = 0; i < 4; ++i) save.Alarm_Disables[At(i)] = Disable_Boxes[At(i)]->currentIndex() == 1;
  return save;
}

// ===== buttons, switches and messages

void TDevice_Frame_CS::Ok_BtnClick() {
  if (!device_) return;
  const TDevice_Frame_Save save = Save_Values();
  const bool taken = Device_Number_Taken(save.AA, save.Number, Letter_Of_Text(save.Letter));
  const TDevice_Save_Check check = Device_Save_Check(true, taken, Language(), Msg_Info_Icon);
  if (check.Check != TDevice_Check::Ok) {
    Show_Box(check.Check == TDevice_Check::Duplicate ? Device_Number_Exists_Text(Language()) : check.Text,
             check.Caption, check.Flags);
    // The cursor goes to the number only when the field can take it; a locked number cannot be
    // corrected there.
    if (check.Focus_Number && isVisible() && RoomEdit->isEnabled()) RoomEdit->setFocus();
    return;
  }
  Trace(QStringLiteral("  in Save_values"));
  const bool automation = editor_ == TDevice_Editor::Automation;
  // Save with the number and letter as they stood when the edits are locked.
  TDevice_Frame_Save sent = save;
  // The fields may not show the stored values exactly: RoomEdit starts at 1, so a stored 0 would
  // appear as 1. Taking both from load_ keeps a locked number from changing by a mere save.
  if (!RoomEdit->isEnabled()) {
    sent.Number = load_.Number;
    sent.Letter = load_.Letter;
  }
  // The requests go out in the order the builder gives them, and the form closes without waiting
  // for an answer to them.
  for (const TReq_Bytes& request : automation ? Automation_Save_Requests(sent) : Device_Save_Requests(sent))
    if (links_.Send_Request) links_.Send_Request(request);
  accept();
}

void TDevice_Frame_CS::Close_BtnClick() {
  // The button is disabled during a switch wait, so this test also stops the Escape key, which
  // comes through here as well.
  if (Close_Btn->isEnabled() && isVisible()) reject();
}

void TDevice_Frame_CS::OpenPortBtnClick() {
  if (device_ && links_.Send_Room_Cmd) links_.Send_Room_Cmd(device_->AA, 105, 0);
}

// Sends the new state to the device as soon as the user moves the switch, apart from the save
// button. The form then locks and waits: WM_ROOM_IO_UPDATE ends the wait with the device's real
// state, a timeout puts the switches back.
void TDevice_Frame_CS::IO_Switched(int slot, bool on) {
  Trace(on ? QStringLiteral("  in IO1_SwitchOn") : QStringLiteral("  in IO1_SwitchOff"));
  // This stops calls caused by filling the controls, and calls without a connected device, where
  // no answer could end the wait.
  if (filling_ || !device_ || device_->Link != ROOM_LINK_CONNECTED) return;
  Out[At(slot - 1)].Switch->SetCaption(Switch_Caption(on));
  if (links_.Send_Request)
    links_.Send_Request(Encode_Set_Outputs(Switch_Output_Request(device_->AA, IO_Of_Slot(slot), on)));
  Set_E(false);
  Bar32->setValue(0);
  Bar32->show();
  wait_.Start();
  Timer1->start();
}

void TDevice_Frame_CS::Show_Switches(const std::array<bool, Device_Output_Slots>& on) {
  // Setting the switches here must not look like a move by the user, which would send the device's
  // own state back to it as a new command.
  filling_ = true;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    Out[At(slot - 1)].Switch->SetStateOn(on[At(slot - 1)]);
    Out[At(slot - 1)].Switch->SetCaption(Switch_Caption(on[At(slot - 1)]));
  }
  filling_ = false;
}

// Finishes a wait on either path. After an answer the caller has already shown the device's state;
// after a timeout the switches return to the last known IO_On_Mask, because the move was not
// confirmed.
void TDevice_Frame_CS::End_Wait(bool timed_out) {
  // Stopped before the message is shown, so no further tick can arrive while the user reads it.
  Timer1->stop();
  if (timed_out) {
    if (device_) Show_Switches(Switch_States_By_Page(device_->IO_On_Mask));
    if (isVisible())
      Show_Box(editor_ == TDevice_Editor::Automation ? Automation_No_Answer_Text(Language())
                                                     : Special_No_Answer_Text(Language()),
               QStringLiteral("ATTENTION"), Msg_Info_Icon);
  }
  Set_E(true);
  // Set_E has just enabled the radios by page and right alone, so the rules of each page are
  // applied again on top of that.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) Main_IO_Radio_Click(slot);
  Bar32->hide();
}

// Counts one step of the wait and moves the bar with it. If the wait was ended elsewhere, the
// timer stops itself at the next tick.
void TDevice_Frame_CS::Timer1Timer() {
  Trace(QStringLiteral("  in Timer1Timer"));
  const bool timed_out = wait_.Tick();
  Bar32->setValue(wait_.Ticks());
  if (timed_out) End_Wait(true);
  else if (!wait_.Waiting()) Timer1->stop();
}

void TDevice_Frame_CS::Timer2Timer() {
  Trace(QStringLiteral("  in Timer2Timer"));
  reject();
}

// Closes the form when a synchronisation makes its data out of date. A nonzero lparam closes it at
// once; zero covers the form with a notice and leaves the closing to Timer2 one second later.
// Nothing is saved in either case.
void TDevice_Frame_CS::Sync_Came(intptr_t lparam) {
  Trace(QStringLiteral("  in WM_SYNC_CAME_Proc"));
  // A switch answer still due is given up first as a timeout, so the bar, the timer and the
  // switches are settled before the form closes.
  if (wait_.Time_Out_Now()) {
    Bar32->setValue(Switch_Wait_Ticks);
    End_Wait(true);
  }
  if (lparam != 0) {
    reject();
    return;
  }
  PROTEL_STOP_PANEL->setText(Shown(Device_Sync_Close_Text(editor_)));
  PROTEL_STOP_PANEL->setGeometry(rect().adjusted(8, 8, -8, -8));
  PROTEL_STOP_PANEL->raise();
  PROTEL_STOP_PANEL->show();
  Timer2->start();
}

// Receives the messages posted to this form's handle. Between two openings device_ is null and all
// of them are dropped.
intptr_t TDevice_Frame_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (!device_) return 0;
  if (msg == WM_ROOM_IO_UPDATE) {
    Trace(QStringLiteral("  in WM_ROOM_IO_UPDATE_proc"));
    if (!Message_For_Device(wParam, device_->AA) || destroying_) return 0;
    // The low 16 bits of lParam are the mask of outputs that are on. The switches take it even
    // when no wait is running, so changes made elsewhere show up too.
    Show_Switches(Switch_States_By_Page(static_cast<uint16_t>(lParam)));
    if (wait_.Waiting()) {
      // The wait is ended before End_Wait unlocks the form, so the same answer cannot be followed
      // by a timeout.
      wait_.End();
      End_Wait(false);
    }
  } else if (msg == WM_SYNC_CAME) {
    // A nonzero lParam concerns the form whatever device it shows; with zero the message counts
    // only if it names this device.
    if (lParam != 0 || Message_For_Device(wParam, device_->AA)) Sync_Came(lParam);
  }
  return 0;
}

// Action 0 ticks all rooms and 1 unticks all. Action 2 unticks the selected rows, and 3 turns
// their ticks round. With rows A ticked and B unticked both selected, 3 leaves only B ticked. Rows
// outside the selection keep their ticks under 2 and 3.
void TDevice_Frame_CS::List_Button(int slot, int which) {
  if (slot < 1 || slot > Device_Output_Slots) return;
  QListWidget* box = Out[At(slot - 1)].Rooms_Box;
  for (int i = 0; i < box->count(); ++i) {
    QListWidgetItem* item = box->item(i);
    const bool ticked = item->checkState() == Qt::Checked;
    bool tick = ticked;
    switch (which) {
      case 0: tick = true; break;
      case 1: tick = false; break;
      case 2: if (item->isSelected()) tick = false; break;
      case 3: if (item->isSelected()) tick = !ticked; break;
      default: break;
    }
    item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
  }
}

void TDevice_Frame_CS::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape is kept from the base class, because QDialog would reject on it directly and skip the
    // test in Close_BtnClick. With an open drop-down list or a modifier key it does nothing to the
    // form.
    if (event->modifiers() == Qt::NoModifier && !Form_Has_Open_DropDown(this)) Close_BtnClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TDevice_Frame_CS::showEvent(QShowEvent* event) {
  Trace(QStringLiteral("  in FormShow"));
  // Registered on showing, so messages for WIN_ROOM find this form while it is open; done and the
  // destructor take the entry out again.
  Window_Handles[WIN_ROOM] = handle();
  TDialogBase::showEvent(event);
}

// Both accept and reject end here in QDialog, so this is the one place that undoes showEvent for
// any way of closing. Timer2 has to stop too, or a pending shot could close the form after it was
// opened again for another device.
void TDevice_Frame_CS::done(int result) {
  Trace(QStringLiteral("  in FormClose"));
  if (Window_Of(WIN_ROOM) == handle()) Window_Handles[WIN_ROOM] = No_Window;
  Timer1->stop();
  Timer2->stop();
  TDialogBase::done(result);
}

}  // namespace zento::ws
