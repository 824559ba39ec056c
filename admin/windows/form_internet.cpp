/*
 * Builds the dialog for the Internet charge and access settings and moves its values between the
 * controls and the global Settings. On opening, the stored values become a TInternet_Choice that
 * sets the controls; on saving, Choice() reads the controls back and Internet_Stored_Of turns the
 * choice into stored values. Settings is changed in memory first, then dm1 stores it, and a
 * failure puts the earlier copy back. A switch of the mode radios runs Mode_Changed, which enables
 * just the controls that mode uses.
 */
#include "admin/windows/form_internet.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_cur_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/rx_speed_button.h"
#include "components/rx_spin_edit.h"
#include "core/events/language.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

// Fills the struct by position, so the order here must stay that of the fields in
// TInternet_Stored. The result is a copy, which lets Save_BtnClick keep it as the state to go back
// to.
TInternet_Stored Stored_Settings() {
  const TSettings& s = Settings;
  return {s.INTER_TYPE, s.INTER_VUN, s.INTER_TUN, s.INTER_POSO, s.INTER_SESS, s.INTER_IDLE};
}

// Changes the values in memory only; storing them is left to dm1->Save_Internet_Settings().
void Put_Settings(const TInternet_Stored& stored) {
  TSettings& s = Settings;
  s.INTER_TYPE = stored.INTER_TYPE;
  s.INTER_VUN = stored.INTER_VUN;
  s.INTER_TUN = stored.INTER_TUN;
  s.INTER_POSO = stored.INTER_POSO;
  s.INTER_SESS = stored.INTER_SESS;
  s.INTER_IDLE = stored.INTER_IDLE;
}

// The parent owns the radio and deletes it, so the form can keep plain pointers.
TMyRadioButton* New_Radio(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
  auto* radio = new TMyRadioButton(parent);
  radio->setObjectName(name);
  radio->setText(text);
  radio->setGeometry(geometry);
  return radio;
}

}  // namespace

TForm_Internet::TForm_Internet(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_Internet"));
  const TInternet_Texts texts = Internet_Texts(Language_Index);
  setWindowTitle(texts.Caption);
  // The mode radios are one group; each unit pair is a group of its own.
  auto* modes = new QButtonGroup(this);
  NoInternet_Radio = New_Radio(this, QStringLiteral("NoInternet_Radio"), texts.No_Access, {16, 12, 280, 22});
  FreeInternet_Radio = New_Radio(this, QStringLiteral("FreeInternet_Radio"), texts.Free, {16, 38, 280, 22});
  Volume_Radio = New_Radio(this, QStringLiteral("Volume_Radio"), texts.Volume, {16, 64, 160, 22});
  Time_Radio = New_Radio(this, QStringLiteral("Time_Radio"), texts.Time, {16, 116, 160, 22});
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(NoInternet_Radio), static_cast<QAbstractButton*>(FreeInternet_Radio),
                             static_cast<QAbstractButton*>(Volume_Radio), static_cast<QAbstractButton*>(Time_Radio)})
    modes->addButton(b);
  // Qt makes radio buttons under one parent exclude each other unless they sit in button groups,
  // so without these groups picking a unit would clear the mode.
  auto* volume_units = new QButtonGroup(this);
  Kb_Radio = New_Radio(this, QStringLiteral("Kb_Radio"), texts.Kilobyte, {190, 64, 150, 22});
  MB_Radio = New_Radio(this, QStringLiteral("MB_Radio"), texts.Megabyte, {190, 88, 150, 22});
  volume_units->addButton(Kb_Radio);
  volume_units->addButton(MB_Radio);
  auto* time_units = new QButtonGroup(this);
  Minute_Radio = New_Radio(this, QStringLiteral("Minute_Radio"), texts.Minute, {190, 116, 150, 22});
  Hour_Radio = New_Radio(this, QStringLiteral("Hour_Radio"), texts.Hour, {190, 140, 150, 22});
  time_units->addButton(Minute_Radio);
  time_units->addButton(Hour_Radio);

  Label2 = new TMyLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->SetCaption(texts.Price);
  Label2->setGeometry(16, 176, 160, 22);
  Ammount_Edit = new TMyCurEdit(this);
  Ammount_Edit->setObjectName(QStringLiteral("Ammount_Edit"));
  Ammount_Edit->SetAllow_Negatives(false);
  Ammount_Edit->setGeometry(190, 174, 110, 24);

  // Holds minutes in spite of its name; Internet_Stored_Of multiplies by 60 on saving. Three
  // characters are enough for the limit of 720, as two are for the idle limit of 60.
  Session_Timeout_Secs_Edit = new TRxSpinEdit(this);
  Session_Timeout_Secs_Edit->setObjectName(QStringLiteral("Session_Timeout_Secs_Edit"));
  Session_Timeout_Secs_Edit->SetMinValue(0);
  Session_Timeout_Secs_Edit->SetMaxValue(Max_Session_Minutes);
  Session_Timeout_Secs_Edit->setMaxLength(3);
  Session_Timeout_Secs_Edit->setGeometry(16, 216, 70, 24);
  Label1 = new TMyJvHTLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->SetCaption(texts.Session_Help.join(QStringLiteral("<br>")));
  Label1->setGeometry(96, 212, 330, 100);
  Idle_Timeout_Secs_Edit = new TRxSpinEdit(this);
  Idle_Timeout_Secs_Edit->setObjectName(QStringLiteral("Idle_Timeout_Secs_Edit"));
  Idle_Timeout_Secs_Edit->SetMinValue(0);
  Idle_Timeout_Secs_Edit->SetMaxValue(Max_Idle_Minutes);
  Idle_Timeout_Secs_Edit->setMaxLength(2);
  Idle_Timeout_Secs_Edit->setGeometry(16, 324, 70, 24);
  JvHTLabel1 = new TMyJvHTLabel(this);
  JvHTLabel1->setObjectName(QStringLiteral("JvHTLabel1"));
  JvHTLabel1->SetCaption(texts.Idle_Help.join(QStringLiteral("<br>")));
  JvHTLabel1->setGeometry(96, 320, 330, 86);

  Save_Btn = new TRxSpeedButton(this);
  Save_Btn->setObjectName(QStringLiteral("Save_Btn"));
  Save_Btn->SetCaption(texts.Save);
  Save_Btn->setGeometry(190, 420, 116, 30);
  Save_Btn->OnClick = [this](QObject*) { Save_BtnClick(); };
  Close_Btn = new TRxSpeedButton(this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->SetCaption(texts.Close);
  Close_Btn->setGeometry(312, 420, 116, 30);
  Close_Btn->OnClick = [this](QObject*) { Close_BtnClick(); };
  setFixedSize(440, 462);

  // Internet_Choice_Of gives No_Access for an unknown stored type, so one mode radio gets checked
  // whatever Settings holds.
  const TInternet_Choice choice = Internet_Choice_Of(Stored_Settings());
  switch (choice.Mode) {
    case TInternet_Mode::No_Access: NoInternet_Radio->setChecked(true); break;
    case TInternet_Mode::Free: FreeInternet_Radio->setChecked(true); break;
    case TInternet_Mode::Volume: Volume_Radio->setChecked(true); break;
    case TInternet_Mode::Time: Time_Radio->setChecked(true); break;
  }
  (choice.Megabyte ? MB_Radio : Kb_Radio)->setChecked(true);
  (choice.Hour ? Hour_Radio : Minute_Radio)->setChecked(true);
  Session_Timeout_Secs_Edit->SetAsInteger(choice.Session_Minutes);
  Idle_Timeout_Secs_Edit->SetAsInteger(choice.Idle_Minutes);
  Ammount_Edit->SetValue(choice.Price);
  // Connected only after the radios are set, so filling the form does not trigger it; the direct
  // call below sets the first enabled state. A switch of mode toggles two buttons and so runs
  // Mode_Changed twice, which still ends right because it reads the radios afresh.
  QObject::connect(modes, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool) { Mode_Changed(); });
  Mode_Changed();
  Run_Loaded_Steps(this);
}

// NoInternet_Radio is not tested, because No_Access is the default of the struct. Disabled
// controls are read too, so the unit and price are kept even in a mode that does not use them.
TInternet_Choice TForm_Internet::Choice() const {
  TInternet_Choice choice;
  if (FreeInternet_Radio->isChecked()) choice.Mode = TInternet_Mode::Free;
  if (Volume_Radio->isChecked()) choice.Mode = TInternet_Mode::Volume;
  if (Time_Radio->isChecked()) choice.Mode = TInternet_Mode::Time;
  choice.Megabyte = MB_Radio->isChecked();
  choice.Hour = Hour_Radio->isChecked();
  choice.Price = Ammount_Edit->Value();
  choice.Session_Minutes = Session_Timeout_Secs_Edit->AsInteger();
  choice.Idle_Minutes = Idle_Timeout_Secs_Edit->AsInteger();
  return choice;
}

// With Free, for example, both unit pairs and the price are disabled while the time-outs and their
// help stay enabled. Controls are disabled but not cleared, so going back to a mode brings its
// values back.
void TForm_Internet::Mode_Changed() {
  const TInternet_Enabled enabled = Internet_Enabled(Choice().Mode);
  Kb_Radio->setEnabled(enabled.Volume_Units);
  MB_Radio->setEnabled(enabled.Volume_Units);
  Minute_Radio->setEnabled(enabled.Time_Units);
  Hour_Radio->setEnabled(enabled.Time_Units);
  Label2->setEnabled(enabled.Price);
  Ammount_Edit->setEnabled(enabled.Price);
  for (QWidget* w : {static_cast<QWidget*>(Session_Timeout_Secs_Edit), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(Idle_Timeout_Secs_Edit), static_cast<QWidget*>(JvHTLabel1)})
    w->setEnabled(enabled.Timeouts);
}

void TForm_Internet::Save_BtnClick() {
  // Save_Internet_Settings() takes no arguments, so the new values have to be in Settings before
  // the call; this copy is what a failure restores.
  const TInternet_Stored before = Stored_Settings();
  Put_Settings(Internet_Stored_Of(Choice()));
  if (dm1 && dm1->Save_Internet_Settings()) {
    // The rows are stored: now the workstations get the new settings.
    PostMessage(mainWindowHandle(), WM_SEND_HOTEL_KEYS, 0, 0);
    Saved = true;
  } else {
    Put_Settings(before);
    Msg_Box(dm1 ? dm1->Last_Settings_Error().message() : QString(), QString(), Msg_Icon_Info);
  }
  // Closes the window after a failure as well, so the dialog result does not tell whether the save
  // worked; Saved does, and Show_Internet_Form returns that.
  accept();
}

// Esc with no modifier stops here even when Close is disabled or hidden, so the base class gets no
// chance to close the dialog on it. Other keys go on to the base.
void TForm_Internet::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
    if (Close_Btn->isEnabled() && Close_Btn->isVisible()) Close_BtnClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

bool Show_Internet_Form(QWidget* owner) {
  TForm_Internet form(owner);
  form.exec();
  return form.Saved;
}

}  // namespace zento
