/*
 * Builds and runs the settings page of one output: a column of radio buttons chooses the rule, and
 * the controls beside them hold its details. Show_Sheet loads a TOutput_Sheet into the controls
 * and Sheet reads one back, while Update_IO_Controls decides what can be used under the checked
 * rule. Settings that step through values on a click live in members, and Show_Labels writes their
 * texts. The flag showing_ marks changes made by the code, so that they are not taken for the
 * user's. Clicks that matter outside the page go out through optional callbacks.
 */
#include "workstation/roomwindow/form_a_room_cs_outputs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "components/rx_switch.h"
#include "components/time_edit.h"
#include "platform/date_time.h"

namespace zento::ws {

namespace {

// Only the time of day counts: Time_Of drops the date, and seconds are not shown.
void Show_Time_Of_Day(TTimeEdit* edit, TDateTime time) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Time(Time_Of(time), hour, minute, second, msec);
  edit->SetValueHour(hour);
  edit->SetValueMin(minute);
}

QString Hh_Mm(TDateTime time) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Time(Time_Of(time), hour, minute, second, msec);
  // Two digits each, filled with zeros, so five past seven reads 07:05.
  return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// A flat button that looks like a label and can be clicked. Its object name carries no output
// number, so pages share these names; look one up from its own page, not from a common parent.
QPushButton* Coded_Label(QWidget* parent, const char* name) {
  auto* label = new QPushButton(parent);
  label->setObjectName(QLatin1String(name));
  label->setFlat(true);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

// The button's text as rich text is not shown by a push button: the markup is dropped.
QString Plain(const QString& markup) {
  // remove edits in place, so it works on a copy; "<b>On</b>" becomes "On". The pattern is static
  // and compiled only once.
  QString text = markup;
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  return text.remove(tags);
}

}  // namespace

// Builds the controls once, with captions fixed in the given language. The clickable labels stay
// blank until Show_Labels runs, so call Show_Sheet before the page is shown. Widgets and button
// groups are children of the page and are deleted with it.
TOutput_Page_CS::TOutput_Page_CS(int output, int language, QWidget* parent)
    : QWidget(parent), output_(output), language_(language) {
  setObjectName(QStringLiteral("IO%1_Page").arg(output));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  // Qt treats radio buttons with the same parent as one exclusive set. The page has four
  // independent sets, so each gets its own group; without them, choosing Heat would uncheck the
  // rule.
  auto* radios = new QButtonGroup(this);
  for (int r = 0; r < Output_Radio_Count; ++r) {
    auto* radio = new QRadioButton(Output_Radio_Caption(r, language), this);
    radio->setObjectName(QStringLiteral("IO%1_Radio%2").arg(output).arg(r));
    // The index r is at once the group id, the place in Radios and the grid row, so the three must
    // stay in step.
    radios->addButton(radio, r);
    Radios[static_cast<std::size_t>(r)] = radio;
    grid->addWidget(radio, r, 0);
    // clicked comes from the user's clicks and not from setChecked, so loading a sheet does not
    // trigger the callback. The callback may be unset, hence the test.
    connect(radio, &QRadioButton::clicked, this, [this] {
      if (Radio_Clicked) Radio_Clicked();
    });
  }
  Switch = new TRxSwitch(this);
  Switch->setObjectName(QStringLiteral("IO%1_Switch").arg(output));
  // The caption follows the switch in either case, but Switched is called only when the code is
  // not itself setting the position. Without that test, showing a state would be reported as a
  // command to change it.
  Switch->OnOn = [this](QObject*) {
    Switch->SetCaption(Switch_State_Text(true, language_));
    if (!showing_ && Switched) Switched(true);
  };
  Switch->OnOff = [this](QObject*) {
    Switch->SetCaption(Switch_State_Text(false, language_));
    if (!showing_ && Switched) Switched(false);
  };
  grid->addWidget(Switch, 0, 1);

  // Time switch.
  auto* open_at = new QLabel(Output_Text(Text_Open_At, language), this);
  Open_At = new TTimeEdit(this);
  Open_At_Old = new QLabel(this);
  Open_At_Old->setToolTip(QStringLiteral("old value"));
  auto* close_at = new QLabel(Output_Text(Text_Close_At, language), this);
  close_at->setObjectName(QStringLiteral("IO%1_Close_At_Label").arg(output));
  Close_At = new TTimeEdit(this);
  Close_At_Old = new QLabel(this);
  Close_At_Old->setToolTip(QStringLiteral("old value"));
  Timer_Filter = Coded_Label(this, "Timer_Filter");
  // The click only changes the member and the text; nobody is told, and the new value is picked up
  // when Sheet is called.
  connect(Timer_Filter, &QPushButton::clicked, this, [this] {
    timer_filter_ = Next_Filter_Value(timer_filter_);
    Show_Labels();
  });
  // A changed time leaves the value it had visible under the edit.
  connect(Open_At, &QLineEdit::textEdited, this, [this] { Open_At_Old->show(); });
  // textEdited reports typing only, not text set by the code, so the old value stays hidden while
  // a sheet is loaded.
  connect(Close_At, &QLineEdit::textEdited, this, [this] { Close_At_Old->show(); });
  auto* time_row = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{open_at, Open_At, Open_At_Old, close_at, Close_At, Close_At_Old,
                                                    Timer_Filter})
    time_row->addWidget(w);
  time_row->addStretch(1);
  // The radio constants double as grid rows, which puts each rule's controls beside its radio
  // button.
  grid->addLayout(time_row, Radio_Time_Switch, 1);

  // Outgoing customer.
  Open_Seconds = new QSpinBox(this);
  // A spin box moves a value outside its range to the nearest end: a stored 0 shows as 1, and
  // Sheet then returns 1.
  Open_Seconds->setRange(1, 9999);
  auto* exit_row = new QHBoxLayout;
  exit_row->addWidget(new QLabel(Output_Text(Text_Open_For, language), this));
  exit_row->addWidget(Open_Seconds);
  exit_row->addWidget(new QLabel(Output_Text(Text_Seconds, language), this));
  exit_row->addStretch(1);
  grid->addLayout(exit_row, Radio_Customer_Exit, 1);

  // Thermostat.
  Heat = new QRadioButton(Output_Text(Text_Heat, language), this);
  Cool = new QRadioButton(Output_Text(Text_Cool, language), this);
  auto* heat_cool = new QButtonGroup(this);
  heat_cool->addButton(Heat);
  heat_cool->addButton(Cool);
  One_Limit = new QRadioButton(Output_Text(Text_One_Limit, language), this);
  Two_Limits = new QRadioButton(Output_Text(Text_Two_Limits, language), this);
  auto* style = new QButtonGroup(this);
  style->addButton(One_Limit);
  style->addButton(Two_Limits);
  // All three limits share one range, 5 to 30 with one decimal. A loaded value outside it is
  // clamped, so 3 shows, and is read back, as 5.
  auto limit_spin = [this] {
    auto* spin = new QDoubleSpinBox(this);
    spin->setRange(5, 30);
    spin->setSingleStep(0.5);
    spin->setDecimals(1);
    return spin;
  };
  Limit = limit_spin();
  Limit_In = limit_spin();
  Limit_Out = limit_spin();
  Thermo_Filter = Coded_Label(this, "Thermo_Filter");
  connect(Thermo_Filter, &QPushButton::clicked, this, [this] {
    thermo_filter_ = Next_Filter_Value(thermo_filter_);
    Show_Labels();
  });
  Rented_Filter = Coded_Label(this, "Rented_Filter");
  connect(Rented_Filter, &QPushButton::clicked, this, [this] {
    rented_filter_ = Next_Filter_Value(rented_filter_);
    Show_Labels();
  });
  Door = new QCheckBox(Output_Text(Text_Door, language), this);
  Ac_Switch = new QCheckBox(Output_Text(Text_Ac_Switch, language), this);
  Follow_Me = new QCheckBox(Output_Text(Text_Follow_Me, language), this);
  Follow_Me->setObjectName(QStringLiteral("IO%1_Follow_Me").arg(output));
  connect(Follow_Me, &QCheckBox::clicked, this, [this] {
    if (Follow_Clicked) Follow_Clicked();
  });
  // The number of limits decides which limit controls are usable, so these clicks are reported
  // like a change of rule.
  connect(One_Limit, &QRadioButton::clicked, this, [this] {
    if (Radio_Clicked) Radio_Clicked();
  });
  connect(Two_Limits, &QRadioButton::clicked, this, [this] {
    if (Radio_Clicked) Radio_Clicked();
  });
  auto* thermo = new QGridLayout;
  thermo->addWidget(Heat, 0, 0);
  thermo->addWidget(Cool, 0, 1);
  thermo->addWidget(One_Limit, 1, 0);
  thermo->addWidget(Limit, 1, 1);
  thermo->addWidget(Thermo_Filter, 1, 2);
  thermo->addWidget(Two_Limits, 2, 0);
  thermo->addWidget(new QLabel(Output_Text(Text_Customer_In, language).remove(QRegularExpression(QStringLiteral("<[^>]*>"))), this), 2, 1);
  thermo->addWidget(Limit_In, 2, 2);
  thermo->addWidget(new QLabel(Output_Text(Text_Customer_Out, language).remove(QRegularExpression(QStringLiteral("<[^>]*>"))), this), 2, 3);
  thermo->addWidget(Limit_Out, 2, 4);
  thermo->addWidget(Rented_Filter, 3, 0);
  thermo->addWidget(new QLabel(Output_Text(Text_Not_If_Open, language), this), 3, 1);
  thermo->addWidget(Door, 3, 2);
  thermo->addWidget(Ac_Switch, 3, 3);
  thermo->addWidget(Follow_Me, 4, 0, 1, 4);
  grid->addLayout(thermo, Radio_Thermostat, 1);

  // Activation.
  Presence = Coded_Label(this, "Presence");
  connect(Presence, &QPushButton::clicked, this, [this] {
    presence_ = Next_Presence_Value(presence_);
    Show_Labels();
  });
  Time_Control = new QCheckBox(Output_Text(Text_Time_Control, language), this);
  All_Day = new QRadioButton(Output_Text(Text_All_Day, language), this);
  Interval = new QRadioButton(Output_Text(Text_Interval, language), this);
  auto* day = new QButtonGroup(this);
  day->addButton(All_Day);
  day->addButton(Interval);
  From = new TTimeEdit(this);
  To = new TTimeEdit(this);
  Wait_Minutes = new QSpinBox(this);
  Wait_Minutes->setRange(1, 10080);
  Run_Minutes = new QSpinBox(this);
  Run_Minutes->setRange(1, 9999);
  // Connected after setRange, because raising the minimum to 1 changes the value and would already
  // count as an edit. Unlike clicked, valueChanged also fires on setValue, hence the test of
  // showing_.
  connect(Wait_Minutes, &QSpinBox::valueChanged, this, [this] {
    if (!showing_) wait_changed_ = true;
  });
  connect(Run_Minutes, &QSpinBox::valueChanged, this, [this] {
    if (!showing_) run_changed_ = true;
  });
  // Update_IO_Controls reads Time_Control and Interval, so a click on any of the three is reported
  // through the same callback as a change of rule.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Time_Control, All_Day, Interval})
    connect(b, &QAbstractButton::clicked, this, [this] {
      if (Radio_Clicked) Radio_Clicked();
    });
  auto* activation = new QGridLayout;
  activation->addWidget(Presence, 0, 0, 1, 2);
  activation->addWidget(Time_Control, 0, 2);
  activation->addWidget(All_Day, 1, 0);
  activation->addWidget(Interval, 1, 1);
  activation->addWidget(From, 1, 2);
  activation->addWidget(new QLabel(Output_Text(Text_To, language), this), 1, 3);
  activation->addWidget(To, 1, 4);
  activation->addWidget(new QLabel(Output_Text(Text_Every, language), this), 2, 0);
  activation->addWidget(Wait_Minutes, 2, 1);
  activation->addWidget(new QLabel(Output_Text(Text_Minutes_Open_For, language), this), 2, 2);
  activation->addWidget(Run_Minutes, 2, 3);
  activation->addWidget(new QLabel(Output_Text(Text_Minutes, language), this), 2, 4);
  grid->addLayout(activation, Radio_Activation, 1);

  // Key, inputs and alarm inputs.
  Key_Internal = new QCheckBox(Output_Text(Text_Internal, language), this);
  Key_External = new QCheckBox(Output_Text(Text_External, language), this);
  Delay_Seconds = new QSpinBox(this);
  Delay_Seconds->setRange(0, 9999);
  auto* key_row = new QHBoxLayout;
  key_row->addWidget(Key_Internal);
  key_row->addWidget(Key_External);
  // The desk's own English caption of the delay.
  const QString delay = language == 0 ? QStringLiteral("Close after\rx seconds, x=\r(after stimulation)")
                                      : Plain(Output_Text(Text_Key_Delay, language));
  // The caption's line breaks become spaces to keep it on one line. replace edits in place, so it
  // needs a copy of the constant text.
  auto* delay_label = new QLabel(QString(delay).replace(QLatin1Char('\r'), QLatin1Char(' ')), this);
  delay_label->setObjectName(QStringLiteral("IO%1_Delay_Label").arg(output));
  key_row->addWidget(delay_label);
  key_row->addWidget(Delay_Seconds);
  key_row->addStretch(1);
  grid->addLayout(key_row, Radio_Key, 1);
  Remote_Name = Coded_Label(this, "Remote_Name");
  connect(Remote_Name, &QPushButton::clicked, this, [this] {
    input_label_ = Next_Input_Kind(input_label_);
    Show_Labels();
  });
  grid->addWidget(Remote_Name, Radio_Input, 1, Qt::AlignLeft);
  auto* alarms = new QHBoxLayout;
  // The order here gives each check box its index in the sheet's Alarms, so moving an entry would
  // put a caption on another alarm's setting. The loop runs to Alarms.size(), which must not
  // exceed these six.
  static constexpr int alarm_texts[6] = {Text_General_In, Text_Fire, Text_Break_In, Text_Bath, Text_Balcony_Door,
                                         Text_High_Temperature};
  for (std::size_t i = 0; i < Alarms.size(); ++i) {
    Alarms[i] = new QCheckBox(Plain(Output_Text(alarm_texts[i], language)), this);
    alarms->addWidget(Alarms[i]);
  }
  alarms->addStretch(1);
  grid->addLayout(alarms, Radio_Alarm_Inputs, 1);
  Alarm_Note = new QLabel(Underline_Explanation_Text(), this);
  Alarm_Note->setObjectName(QStringLiteral("IO%1_Alarm_Note").arg(output));
  Alarm_Note->setTextFormat(Qt::RichText);
  // The radio buttons fill rows 0 to Output_Radio_Count - 1, so the note is directly below them,
  // and the empty row after it takes the spare height.
  grid->addWidget(Alarm_Note, Output_Radio_Count, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(Output_Radio_Count + 1, 1);
}

// The buttons only display the members, so this must run after each change to one of them.
void TOutput_Page_CS::Show_Labels() {
  Remote_Name->setText(Plain(Input_Kind_Text(input_label_)));
  Timer_Filter->setText(Plain(Timer_Filter_Text(timer_filter_, language_)));
  Thermo_Filter->setText(Plain(Thermo_Filter_Text(thermo_filter_, language_)));
  Rented_Filter->setText(Plain(Timer_Filter_Text(rented_filter_, language_)));
  // When Presence_Text returns false the button keeps the text it had.
  QString presence;
  if (Presence_Text(presence_, language_, presence)) Presence->setText(Plain(presence));
}

// Every control is loaded, including those of rules not chosen, so nothing of an earlier sheet
// remains. It does not touch the switch or what is enabled; Show_Switch and Update_IO_Controls do
// that.
void TOutput_Page_CS::Show_Sheet(const TOutput_Sheet& sheet) {
  showing_ = true;
  // In an exclusive group, unchecking the checked button has no effect; it goes off when another
  // is checked.
  for (int r = 0; r < Output_Radio_Count; ++r) Radios[static_cast<std::size_t>(r)]->setChecked(r == sheet.Radio);
  // A rule the page cannot show opens as a switch.
  if (sheet.Radio == Radio_None) Radios[Radio_Manual]->setChecked(true);
  input_label_ = sheet.Input_Label;
  Show_Time_Of_Day(Open_At, sheet.Open_At);
  Show_Time_Of_Day(Close_At, sheet.Close_At);
  Open_At_Old->setText(Hh_Mm(sheet.Open_At));
  Close_At_Old->setText(Hh_Mm(sheet.Close_At));
  // The old values were just set to the loaded times and appear only once the user types in the
  // edit above.
  Open_At_Old->hide();
  Close_At_Old->hide();
  timer_filter_ = sheet.Timer_Filter;
  Open_Seconds->setValue(sheet.Open_Seconds);
  Heat->setChecked(sheet.Heat);
  // Both buttons are set because unchecking Heat alone would be ignored by its group; checking
  // Cool is what moves the choice. The same holds for the limit and interval pairs.
  Cool->setChecked(!sheet.Heat);
  Limit->setValue(sheet.Limit);
  Limit_In->setValue(sheet.Limit_In);
  Limit_Out->setValue(sheet.Limit_Out);
  thermo_filter_ = sheet.Thermo_Filter;
  One_Limit->setChecked(sheet.One_Limit);
  Two_Limits->setChecked(!sheet.One_Limit);
  rented_filter_ = sheet.Rented_Filter;
  Door->setChecked(sheet.Stop_By_Door);
  Ac_Switch->setChecked(sheet.Stop_By_Balcony);
  Follow_Me->setChecked(sheet.Follow_Me);
  presence_ = sheet.Presence;
  Time_Control->setChecked(sheet.Time_Control);
  Interval->setChecked(sheet.Interval);
  All_Day->setChecked(!sheet.Interval);
  Wait_Minutes->setValue(sheet.Wait_Minutes);
  Run_Minutes->setValue(sheet.Run_Minutes);
  // Also clears edits made on the sheet shown before, so the flags speak only of this one.
  wait_changed_ = run_changed_ = false;
  Show_Time_Of_Day(From, sheet.From);
  Show_Time_Of_Day(To, sheet.To);
  Key_Internal->setChecked(sheet.Key_Internal);
  Key_External->setChecked(sheet.Key_External);
  Delay_Seconds->setValue(sheet.Delay_Seconds);
  for (std::size_t i = 0; i < Alarms.size(); ++i) Alarms[i]->setChecked(sheet.Alarms[i]);
  Show_Labels();
  // An early return added above would have to clear this too, or the switch and the minute edits
  // would stay silent.
  showing_ = false;
}

// Radio_None comes back while no rule is checked, as before the first Show_Sheet.
int TOutput_Page_CS::Checked_Radio() const {
  for (int r = 0; r < Output_Radio_Count; ++r)
    if (Radios[static_cast<std::size_t>(r)]->isChecked()) return r;
  return Radio_None;
}

// Collects all controls, also disabled or hidden ones, so the values count only together with
// Radio. The switch's position is not part of the sheet. A sheet loaded with Radio_None reads back
// as Radio_Manual, since that is the button Show_Sheet checks.
TOutput_Sheet TOutput_Page_CS::Sheet() const {
  TOutput_Sheet sheet;
  sheet.Radio = Checked_Radio();
  sheet.Input_Label = input_label_;
  sheet.Open_At = Open_At->Time();
  sheet.Close_At = Close_At->Time();
  sheet.Timer_Filter = timer_filter_;
  sheet.Open_Seconds = Open_Seconds->value();
  sheet.Heat = Heat->isChecked();
  sheet.Limit = Limit->value();
  sheet.Limit_In = Limit_In->value();
  sheet.Limit_Out = Limit_Out->value();
  sheet.Thermo_Filter = thermo_filter_;
  sheet.One_Limit = One_Limit->isChecked();
  sheet.Rented_Filter = rented_filter_;
  sheet.Stop_By_Door = Door->isChecked();
  sheet.Stop_By_Balcony = Ac_Switch->isChecked();
  sheet.Follow_Me = Follow_Me->isChecked();
  sheet.Presence = presence_;
  sheet.Time_Control = Time_Control->isChecked();
  sheet.Interval = Interval->isChecked();
  sheet.Wait_Minutes = Wait_Minutes->value();
  sheet.Run_Minutes = Run_Minutes->value();
  // These say that the user touched the minutes, not that they differ: going from 10 to 11 and
  // back still leaves the flag true.
  sheet.Wait_Changed = wait_changed_;
  sheet.Run_Changed = run_changed_;
  sheet.From = From->Time();
  sheet.To = To->Time();
  sheet.Key_Internal = Key_Internal->isChecked();
  sheet.Key_External = Key_External->isChecked();
  sheet.Delay_Seconds = Delay_Seconds->value();
  for (std::size_t i = 0; i < Alarms.size(); ++i) sheet.Alarms[i] = Alarms[i]->isChecked();
  return sheet;
}

// Gathers the page's present choices into a state, lets Output_Enables decide, and applies the
// answer. It must run again whenever a choice, the right to edit or the page's own enabling
// changes.
void TOutput_Page_CS::Update_IO_Controls(bool right_edit, bool io9_exists, bool follow_offered) {
  TOutput_Controls_State state;
  state.Output = output_;
  state.Radio = Checked_Radio();
  state.Right_Edit = right_edit;
  state.IO9_Exists = io9_exists;
  state.Time_Control = Time_Control->isChecked();
  state.Interval = Interval->isChecked();
  state.One_Limit = One_Limit->isChecked();
  state.Follow_Me = Follow_Me->isChecked();
  const TOutput_Enables e = Output_Enables(state);
  // Disabling a child explicitly outlasts its parent's state: if this runs while the page is
  // disabled, enabling the page later does not bring the radio buttons back until it runs again.
  for (QRadioButton* radio : Radios) radio->setEnabled(right_edit && isEnabled());
  // The switch is made read-only instead of disabled, and the cursor tells whether it can be
  // moved.
  Switch->ReadOnly = !e.Switch_Movable;
  Switch->setCursor(e.Switch_Movable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  for (QWidget* w : std::initializer_list<QWidget*>{Open_At, Close_At, Timer_Filter}) w->setEnabled(e.Time_Switch);
  Open_Seconds->setEnabled(e.Customer_Exit);
  Heat->setEnabled(e.Thermo_Group);
  Cool->setEnabled(e.Thermo_Group);
  // These are hidden, not greyed, when the rule has no use for them.
  for (QWidget* w : std::initializer_list<QWidget*>{Rented_Filter, One_Limit, Two_Limits}) w->setVisible(e.Thermo_Balloon);
  for (QWidget* w : std::initializer_list<QWidget*>{Door, Ac_Switch}) w->setEnabled(e.Thermo_Doors);
  One_Limit->setEnabled(e.One_Limit_Radio);
  Two_Limits->setEnabled(e.Two_Limit_Radio);
  Limit->setEnabled(e.One_Limit_Controls);
  Thermo_Filter->setEnabled(e.One_Limit_Controls);
  Limit_In->setEnabled(e.Two_Limit_Controls);
  Limit_Out->setEnabled(e.Two_Limit_Controls);
  Follow_Me->setVisible(e.Follow_Me_Shown && follow_offered);
  Follow_Me->setEnabled(e.Follow_Me_Enabled && follow_offered);
  // A tick left on a hidden box would still be returned by Sheet. setChecked emits no clicked, so
  // Follow_Clicked is not called.
  if (!follow_offered) Follow_Me->setChecked(false);
  Presence->setEnabled(e.Presence_Label);
  Time_Control->setEnabled(e.Time_Control_Check);
  for (QWidget* w : std::initializer_list<QWidget*>{All_Day, Interval, Wait_Minutes, Run_Minutes})
    w->setEnabled(e.Presence_Timer);
  From->setEnabled(e.Presence_Interval);
  To->setEnabled(e.Presence_Interval);
  Key_Internal->setEnabled(e.Key_Group);
  Key_External->setEnabled(e.Key_Group);
  // The delay has its own condition, apart from the two key boxes in the same row.
  Delay_Seconds->setEnabled(e.Delay);
  for (QCheckBox* alarm : Alarms) alarm->setEnabled(e.Alarm_Group);
  Alarm_Note->setEnabled(e.Alarm_Group);
  Remote_Name->setEnabled(e.Input_Label);
}

// Shows a state that comes from outside without calling Switched. The caption is set here as well,
// so it is right even if the switch was already in that position and its handlers did not run.
void TOutput_Page_CS::Show_Switch(bool on) {
  showing_ = true;
  Switch->SetStateOn(on);
  Switch->SetCaption(Switch_State_Text(on, language_));
  showing_ = false;
}

}  // namespace zento::ws
