/*
 * Edits the output rules of one device, with one page of controls per output slot. Controls are
 * built once, then filled by Load_Page and read back by Page_Values, with TDevice_Page carrying
 * the values both ways. The checked kind radio decides which fields are usable, so Apply_Enables
 * runs again after each click on one. Slots count from 1, while the arrays behind them count from
 * 0. Edit_Special_Device is the way in and reuses a single form.
 */
#include "devicewindows/form_a_device.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "devicewindows/device_editor_widgets.h"
#include "platform/date_time.h"
#include "roomwindows/room_outputs_rules.h"

namespace zento {

namespace {

// The pointer turns null by itself when the form is destroyed along with its parent window, so the
// next edit builds a new form instead of using a dead one.
QPointer<TForm_a_device> device_form;

}  // namespace

// Build_Frame is called from this body and not left to the base constructor: virtual calls made
// during base construction would not reach the overrides of this class, and pages_ would not exist
// yet.
TForm_a_device::TForm_a_device(QWidget* parent) : TDevice_Editor_Frame(parent, TDevice_Editor::Special) {
  setObjectName(QStringLiteral("Form_a_device"));
  Build_Frame();
}

// Lays the page out so that the fields of kind k sit beside their radio: radios fill column 0 from
// row 1, so kind 3 is in row 4, and its group goes to row 4, column 1. Row 8 holds the closing
// delay, which has no radio of its own. The slot's IO_Switch must exist before this runs.
void TForm_a_device::Build_Page(int slot, QWidget* page) {
  TPage_Controls& c = P(slot);
  auto* grid = new QGridLayout(page);
  grid->addWidget(IO_Switch[static_cast<std::size_t>(slot - 1)], 0, 0);
  c.Radios = new QButtonGroup(page);
  for (int kind = 0; kind <= 6; ++kind) {
    auto* radio = new QRadioButton(page);
    radio->setObjectName(QStringLiteral("IO%1_Kind%2").arg(slot).arg(kind));
    // The button id equals the kind, and so does the index in c.Radio. The group makes the seven
    // radios of a page exclude one another.
    c.Radios->addButton(radio, kind);
    c.Radio[static_cast<std::size_t>(kind)] = radio;
    grid->addWidget(radio, 1 + kind, 0);
  }
  // idClicked answers to a click and not to setChecked, so loading a page does not come through
  // here.
  connect(c.Radios, &QButtonGroup::idClicked, this, [this, slot](int) { RadioButton1Click(slot); });
  // Kind 1: the times.
  auto* times = new QHBoxLayout;
  c.Open_At_Label = new QLabel(page);
  c.Open_At = new QTimeEdit(page);
  c.Open_At->setDisplayFormat(QStringLiteral("hh:mm"));
  c.Open_At_Old = new QLabel(page);
  c.Close_At_Label = new QLabel(page);
  c.Close_At = new QTimeEdit(page);
  c.Close_At->setDisplayFormat(QStringLiteral("hh:mm"));
  c.Close_At_Old = new QLabel(page);
  for (QWidget* w : {static_cast<QWidget*>(c.Open_At_Label), static_cast<QWidget*>(c.Open_At),
                     static_cast<QWidget*>(c.Open_At_Old), static_cast<QWidget*>(c.Close_At_Label),
                     static_cast<QWidget*>(c.Close_At), static_cast<QWidget*>(c.Close_At_Old)})
    times->addWidget(w);
  times->addStretch();
  grid->addLayout(times, 2, 1);
  // Capturing c by reference is sound because it refers to an element of the member array pages_,
  // which stays in place as long as the form lives. The old time appears as soon as the edit
  // differs from what was loaded.
  connect(c.Open_At, &QTimeEdit::timeChanged, this, [&c] { c.Open_At_Old->show(); });
  connect(c.Close_At, &QTimeEdit::timeChanged, this, [&c] { c.Close_At_Old->show(); });
  // Kind 2: the seconds.
  auto* open_for = new QHBoxLayout;
  c.Open_For_Label = new QLabel(page);
  c.Open_Seconds = new QSpinBox(page);
  // The spin box clamps what it is given: a stored 0 is shown as 1 and is read back as 1.
  c.Open_Seconds->setRange(1, 9999);
  c.Seconds_Label = new QLabel(page);
  open_for->addWidget(c.Open_For_Label);
  open_for->addWidget(c.Open_Seconds);
  open_for->addWidget(c.Seconds_Label);
  open_for->addStretch();
  grid->addLayout(open_for, 3, 1);
  // Kind 3: the thermostat.
  c.Thermo_Group = new QGroupBox(page);
  auto* thermo = new QHBoxLayout(c.Thermo_Group);
  // These two radios have the group box as parent and are not in c.Radios, so they exclude each
  // other without disturbing the choice of kind.
  c.Heating = new QRadioButton(c.Thermo_Group);
  c.Cooling = new QRadioButton(c.Thermo_Group);
  c.Limit_Label = new QLabel(c.Thermo_Group);
  c.Limit = new QDoubleSpinBox(c.Thermo_Group);
  // A limit outside the range is pulled to its nearer end on loading, for example 3.0 to 5.0.
  c.Limit->setRange(5.0, 30.0);
  c.Limit->setSingleStep(0.5);
  c.Limit->setDecimals(1);
  c.Limit->setSuffix(QStringLiteral(" °C"));
  c.Not_If_Open = new QLabel(c.Thermo_Group);
  c.Door = new QCheckBox(c.Thermo_Group);
  c.Ac_Switch = new QCheckBox(c.Thermo_Group);
  for (QWidget* w : {static_cast<QWidget*>(c.Heating), static_cast<QWidget*>(c.Cooling),
                     static_cast<QWidget*>(c.Limit_Label), static_cast<QWidget*>(c.Limit),
                     static_cast<QWidget*>(c.Not_If_Open), static_cast<QWidget*>(c.Door),
                     static_cast<QWidget*>(c.Ac_Switch)})
    thermo->addWidget(w);
  grid->addWidget(c.Thermo_Group, 4, 1);
  // Kind 4: the presence toggle.
  auto* presence = new QHBoxLayout;
  c.Prepay_Toggle = new QLabel(page);
  c.Prepay_Toggle->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal, so its mouse events are caught in eventFilter.
  c.Prepay_Toggle->installEventFilter(this);
  c.Pelati = new QLabel(QStringLiteral("πελάτη"), page);
  presence->addWidget(c.Prepay_Toggle);
  presence->addWidget(c.Pelati);
  presence->addStretch();
  grid->addLayout(presence, 5, 1);
  // Kind 5: the readers.
  c.Key_Group = new QGroupBox(page);
  auto* key = new QHBoxLayout(c.Key_Group);
  c.Internal = new QCheckBox(c.Key_Group);
  c.External = new QCheckBox(c.Key_Group);
  key->addWidget(c.Internal);
  key->addWidget(c.External);
  grid->addWidget(c.Key_Group, 6, 1);
  // Kind 6: the inputs.
  c.Input_Group = new QGroupBox(page);
  auto* inputs = new QHBoxLayout(c.Input_Group);
  for (std::size_t i = 0; i < c.Inputs.size(); ++i) {
    c.Inputs[i] = new QCheckBox(c.Input_Group);
    inputs->addWidget(c.Inputs[i]);
  }
  grid->addWidget(c.Input_Group, 7, 1);
  auto* delay = new QHBoxLayout;
  c.Key_Delay_Label = new QLabel(page);
  c.Key_Delay = new QSpinBox(page);
  c.Key_Delay->setRange(0, 9999);
  delay->addWidget(c.Key_Delay_Label);
  delay->addWidget(c.Key_Delay);
  delay->addStretch();
  grid->addLayout(delay, 8, 1);
  grid->setColumnStretch(1, 1);
}

void TForm_a_device::Build_Other(QWidget* other) {
  auto* layout = new QVBoxLayout(other);
  DeviceType_Label = new QLabel(other);
  DeviceType_Label->setObjectName(QStringLiteral("DeviceType_Label"));
  QFont font = DeviceType_Label->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 4);
  DeviceType_Label->setFont(font);
  layout->addWidget(DeviceType_Label);
  layout->addStretch();
}

// Sets the captions that depend on the language, and also hides what the device's type does not
// offer. It copes with having no device, in which case the type counts as 0. The presence toggle's
// text is missing here because it depends on the page's value and is set by Load_Page.
void TForm_a_device::Set_Texts(int language) {
  setWindowTitle(Editor_Text("Device data", "Στοιχεία συσκευής", language));
  Number_Label->setText(Html_Lines(Editor_Text("Device\rnumber", "Αριθμός\rσυσκευής", language)));
  Description_Label->setText(Html_Lines(Editor_Text("Display\rLabel", "Περιγραφή\rσυσκευής", language)));
  Hint_Label->setText(Editor_Text("number 1..9999, letter A,B,C,D,E,F", "νούμερο 1..9999, γράμμα A,B,C,D,E,F", language));
  OpenPortBtn->SetCaption(Editor_Text("Open door", "Ανοιγμα πόρτας", language));
  Temp_Label->setText(Editor_Text("Temperature offset:", "Offset θερμοκρασίας:", language));
  Names_Label->setText(Editor_Text("Name of outputs", "Ονομασία των εξόδων", language));
  const int kind = device_ ? device_->XPORT_TYPE : 0;
  DeviceType_Label->setText(Device_Type_Text(kind));
  const bool activation = Special_Activation_Shown(kind);
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    TPage_Controls& c = P(slot);
    for (int k = 0; k <= 6; ++k) c.Radio[static_cast<std::size_t>(k)]->setText(Special_Radio_Caption(k, language));
    c.Open_At_Label->setText(Editor_Text("Open at", "Ανοιγμα", language));
    c.Close_At_Label->setText(Editor_Text("Close after", "Κλείσιμο μετά τις", language));
    c.Open_At_Old->setToolTip(Old_Value_Hint(language));
    c.Close_At_Old->setToolTip(Old_Value_Hint(language));
    c.Open_For_Label->setText(Editor_Text("Open for", "άνοιξε για", language));
    c.Seconds_Label->setText(Editor_Text("seconds", "δευτερόλεπτα", language));
    c.Heating->setText(Editor_Text("Heating", "Θέρμανση", language));
    c.Cooling->setText(Editor_Text("Cooling", "Ψύξη", language));
    c.Limit_Label->setText(Editor_Text("limit", "όριο", language));
    c.Not_If_Open->setText(Editor_Text("not if open", "όχι με ανοιχτή", language));
    c.Door->setText(Editor_Text("Door", "Πόρτα", language));
    c.Ac_Switch->setText(Output_Text(Text_Ac_Switch, language));
    c.Internal->setText(Output_Text(Text_Internal, language));
    c.External->setText(Output_Text(Text_External, language));
    c.Key_Delay_Label->setText(Html_Lines(Editor_Text("Close after\rx seconds, x=\r(end of stimul.)",
                                              "κλείσιμο μετά από\rx δευτερόλ., x =\r(από λήξη διέγερ.)", language)));
    // Box i gets text i, and Load_Page and Page_Values use the same i for page.Inputs. Reordering
    // this list alone would put captions on the wrong stored flags.
    const std::array<int, 4> inputs{Text_General_In, Text_Fire, Text_Break_In, Text_Bath};
    for (std::size_t i = 0; i < inputs.size(); ++i) c.Inputs[i]->setText(Output_Text(inputs[i], language));
    // The radio of kind 4 and its two labels are hidden together, on every page, when the device
    // type has no activation rule.
    c.Radio[4]->setVisible(activation);
    c.Prepay_Toggle->setVisible(activation);
    c.Pelati->setVisible(activation && language == 1);
  }
}

// Fills the controls of one page from its stored values. Enabled states are not touched; they
// depend on the radio checked here, so Apply_Enables has to follow.
void TForm_a_device::Load_Page(int slot, const TDevice_Page& page) {
  TPage_Controls& c = P(slot);
  // Silences the button group while radios are checked by code. The time edits are not silenced,
  // which is why the order further down matters.
  const QSignalBlocker block(c.Radios);
  // Every opening checks the manual radio first; the stored kind's radio then.
  c.Radio[0]->setChecked(true);
  // The clamp keeps the array index valid: a stored 9 selects kind 6 and a stored -2 kind 0.
  c.Radio[static_cast<std::size_t>(std::clamp(page.Radio, 0, 6))]->setChecked(true);
  c.Open_At->setTime(Time_Of_Day(page.Open_At));
  c.Close_At->setTime(Time_Of_Day(page.Close_At));
  // Taken from the edit and not from the page, so the old value has the same rounding to the
  // minute as the field beside it.
  c.Open_At_Old->setText(c.Open_At->time().toString(QStringLiteral("hh:mm")));
  c.Close_At_Old->setText(c.Close_At->time().toString(QStringLiteral("hh:mm")));
  // Must come after setTime, whose timeChanged signal has just shown these labels if the time
  // differed from the previous device's.
  c.Open_At_Old->hide();
  c.Close_At_Old->hide();
  c.Open_Seconds->setValue(page.Open_Seconds);
  (page.Heating ? c.Heating : c.Cooling)->setChecked(true);
  c.Limit->setValue(page.Limit);
  c.Door->setChecked(page.Door);
  c.Ac_Switch->setChecked(page.Ac_Switch);
  c.Prepay_Value = page.Prepay_Active;
  c.Prepay_Toggle->setText(Presence_Toggle_Text(c.Prepay_Value, language_));
  c.Internal->setChecked(page.Internal);
  c.External->setChecked(page.External);
  c.Key_Delay->setValue(page.Key_Delay);
  for (std::size_t i = 0; i < c.Inputs.size(); ++i) c.Inputs[i]->setChecked(page.Inputs[i]);
}

// Reads the page back from the controls without changing them, so it also serves Apply_Enables
// while the operator is still editing.
TDevice_Page TForm_a_device::Page_Values(int slot) const {
  const TPage_Controls& c = Page(slot);
  TDevice_Page page;
  // The first checked radio in the order of the kinds.
  page.Radio = 0;
  // Starts at 1 because kind 0 is the fallback: it results both when its own radio is checked and
  // when none is.
  for (int k = 1; k <= 6; ++k)
    if (c.Radio[static_cast<std::size_t>(k)]->isChecked()) {
      page.Radio = k;
      break;
    }
  // Just the time of day survives: a stored 45000.25 is shown as 06:00 and returned as 0.25,
  // without its date part.
  page.Open_At = Day_Fraction_Of(c.Open_At->time());
  page.Close_At = Day_Fraction_Of(c.Close_At->time());
  page.Open_Seconds = c.Open_Seconds->value();
  page.Heating = c.Heating->isChecked();
  page.Limit = c.Limit->value();
  page.Door = c.Door->isChecked();
  page.Ac_Switch = c.Ac_Switch->isChecked();
  page.Prepay_Active = c.Prepay_Value;
  page.Internal = c.Internal->isChecked();
  page.External = c.External->isChecked();
  page.Key_Delay = c.Key_Delay->value();
  for (std::size_t i = 0; i < c.Inputs.size(); ++i) page.Inputs[i] = c.Inputs[i]->isChecked();
  return page;
}

// Collects the operator's right, the page's own flag and the checked kind, lets Special_Enables
// decide, and spreads the answer over the controls. The rules themselves belong there and not
// here.
void TForm_a_device::Apply_Enables(int slot) {
  TPage_Controls& c = P(slot);
  TSpecial_Page_State state;
  state.Right = right_;
  state.Page_Enabled = page_enabled_[static_cast<std::size_t>(slot - 1)];
  state.Radio = Page_Values(slot).Radio;
  const TSpecial_Enables e = Special_Enables(state);
  Set_Switch_Movable(slot, e.Switch_Movable);
  for (QRadioButton* radio : c.Radio) radio->setEnabled(e.Radios);
  for (QWidget* w : {static_cast<QWidget*>(c.Open_At_Label), static_cast<QWidget*>(c.Open_At),
                     static_cast<QWidget*>(c.Close_At_Label), static_cast<QWidget*>(c.Close_At)})
    w->setEnabled(e.Time_Switch);
  for (QWidget* w : {static_cast<QWidget*>(c.Open_For_Label), static_cast<QWidget*>(c.Open_Seconds),
                     static_cast<QWidget*>(c.Seconds_Label)})
    w->setEnabled(e.Open_For);
  // Disabling a group box disables its children as well, so the thermostat, reader and input
  // fields need no calls of their own.
  c.Thermo_Group->setEnabled(e.Thermostat);
  c.Prepay_Toggle->setEnabled(e.Activation);
  c.Pelati->setEnabled(e.Activation);
  c.Key_Group->setEnabled(e.Key_Group);
  c.Input_Group->setEnabled(e.Inputs);
  c.Key_Delay_Label->setEnabled(e.Key_Delay);
  c.Key_Delay->setEnabled(e.Key_Delay);
}

// The clicked radio is already checked when the signal arrives, so Page_Values sees the new kind.
void TForm_a_device::RadioButton1Click(int slot) { Apply_Enables(slot); }

void TForm_a_device::Prepay_Active_Check3Click(int slot) {
  TPage_Controls& c = P(slot);
  // The event filter sees mouse events of a disabled label too, so without this test a locked page
  // could still be toggled.
  if (!c.Prepay_Toggle->isEnabled()) return;
  // A value other than 1 becomes 1, so an unexpected stored number turns into a valid one at the
  // first click.
  c.Prepay_Value = c.Prepay_Value == 1 ? 0 : 1;
  c.Prepay_Toggle->setText(Presence_Toggle_Text(c.Prepay_Value, language_));
}

// Finds the slot by comparing the watched object with each page's toggle. The event is not
// consumed but handed on to the base class.
bool TForm_a_device::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)
    for (int slot = 1; slot <= Device_Output_Slots; ++slot)
      if (watched == P(slot).Prepay_Toggle) Prepay_Active_Check3Click(slot);
  return TDevice_Editor_Frame::eventFilter(watched, event);
}

bool Edit_Special_Device(QWidget* owner, const QRect& rect, TRoom* device, int col) {
  if (!device || Devices_List.Count() == 0) return false;
  // The window of the first caller becomes the parent. Later calls from other windows keep that
  // parent and pass their own owner to Edit.
  if (!device_form) device_form = new TForm_a_device(owner ? owner->window() : nullptr);
  return device_form->Edit(owner, rect, device, col);
}

}  // namespace zento
