/*
 * Edits one group row in a modal window, either an existing row or a new one. Open_Group or
 * Open_New_Group must succeed before the window is run, since they open the row that the
 * data-bound name and date controls work on. The two time edits are not bound: they are filled by
 * hand on opening, start the edit through Time_Changed, and reach the row in Before_Post.
 * Check_Input reads both kinds of control, and the Show functions at the end place the window and
 * turn its outcome into a result for the caller.
 */
#include "people/windows/form_group.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

#include "components/db_date_edit.h"
#include "components/msg_box.h"
#include "components/my_db_edit.h"
#include "components/my_label.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "database/services/message_box.h"
#include "platform/format_settings.h"

namespace zento {

std::atomic<WindowHandle> Group_Editor_Handle{No_Window};

namespace {

constexpr int Group_Width = 380;
constexpr int Group_Label_Width = 96;


}  // namespace

TForm_Group::TForm_Group(QWidget* parent) : TArrival_Editor(parent, false, &Group_Editor_Handle) {
  setObjectName(QStringLiteral("Form_Group"));
  const TGroup_Editor_Texts texts = Group_Editor_Texts(language_);
  const auto label = [this](const char* name, const QString& caption, int y) {
    auto* made = new TMyLabel(this);
    made->setObjectName(QString::fromLatin1(name));
    made->SetCaption(caption);
    made->setGeometry(8, y, Group_Label_Width, 24);
    made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return made;
  };
  // The fields start at 8 + 96 + 8 = 112, which leaves the name edit 380 - 112 - 8 = 260 wide.
  const int field_x = 8 + Group_Label_Width + 8;
  Mode_Label->setGeometry(8, 6, Group_Width - 16, 26);
  Label1 = label("Label1", QStringLiteral("Group Name"), 40);
  DBEdit1 = new TMyDBEdit(this);
  DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
  DBEdit1->setGeometry(field_x, 40, Group_Width - field_x - 8, 24);
  DBEdit1->SetCharCase(ecUpperCase);
  DBEdit1->SetCharsToReject(Arrival_Name_Refused_Chars());
  DBEdit1->SetMaxLength(35);
  DBEdit1->SetDataSource(&source_);
  DBEdit1->SetDataField(QStringLiteral("ONOMA"));
  const auto date_row = [&](const char* label_name, const QString& caption, const char* date_name,
                            const char* field, const char* time_name, int y, TDBDateEdit*& date, TTimeEdit*& time) {
    label(label_name, caption, y);
    date = new TDBDateEdit(this);
    date->setObjectName(QString::fromLatin1(date_name));
    date->setGeometry(field_x, y, 130, 24);
    date->SetDataSource(&source_);
    date->SetDataField(QString::fromLatin1(field));
    date->SetEnterAsTab(true);
    time = new TTimeEdit(this);
    time->setObjectName(QString::fromLatin1(time_name));
    time->setGeometry(field_x + 138, y, 70, 24);
    TTimeEdit* edit = time;
    // The control's pointer is captured by value, so each handler marks the time edit it was made
    // for.
    time->OnChange = [this, edit](QObject*) { Time_Changed(edit); };
  };
  date_row("Label2", texts.Arrival, "DBDateEdit1", "HMERA_IN", "TimeEdit1", 72, DBDateEdit1, TimeEdit1);
  // date_row does not hand back the label it makes, so it is found again by object name; the name
  // here must match the one passed above.
  Label2 = findChild<TMyLabel*>(QStringLiteral("Label2"));
  date_row("Label3", texts.Departure, "DBDateEdit2", "HMERA_OUT", "TimeEdit2", 104, DBDateEdit2, TimeEdit2);
  Label3 = findChild<TMyLabel*>(QStringLiteral("Label3"));
  // TimeEdit2 is left out because Enter in it saves, see Form_Key.
  TimeEdit1->SetEnterAsTab(true);
  SaveBtn->setGeometry(8, 142, 170, 30);
  CloseBtn->setGeometry(Group_Width - 8 - 170, 142, 170, 30);
  setFixedSize(Group_Width, 180);
  focus_connection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Focus_Changed(now); });
}

TForm_Group::~TForm_Group() {
  // The window hides as it goes: no caption changes then.
  disconnect(focus_connection_);
}

void TForm_Group::Setup_Data_Set(TQueryDataSet& data_set, int32_t aa) { dm1->Setup_Arrival_Group_Data_Set(data_set, aa); }

bool TForm_Group::Open_Group(int32_t group_aa) {
  // Negative ids are turned away here because Open_Row(-1) is how Open_New_Group asks for a new
  // row.
  if (group_aa < 0 || !Open_Row(group_aa)) return false;
  const auto time_text = [this](const char* field) {
    return Format_Date_Time(QStringLiteral("hh:nn"), Data_Set()->FieldByName(QString::fromLatin1(field))->AsDateTime());
  };
  // Filled without the change event: Time_Changed would start an edit on a row the user has not
  // touched.
  TimeEdit1->SetTextNoEvent(time_text("ORA_IN"));
  TimeEdit2->SetTextNoEvent(time_text("ORA_OUT"));
  // Comes after all the controls are filled, so that the loaded values are the state later changes
  // are measured against.
  Reset_Form_Modified(this);
  Texts_To_Hints();
  return true;
}

bool TForm_Group::Open_New_Group(const QString& field_name, const QString& text) {
  if (!Open_Row(-1)) return false;
  TimeEdit1->SetTextNoEvent(Format_Date_Time(QStringLiteral("hh:nn"), Settings.R_TIME));
  TimeEdit2->SetTextNoEvent(Format_Date_Time(QStringLiteral("hh:nn"), Settings.L_TIME));
  // An empty name means no preset, and a name the row does not have is skipped. The reset below
  // comes after the preset, so the preset alone does not count as a change.
  if (!field_name.isEmpty())
    if (TField* field = Data_Set()->FindField(field_name)) field->SetAsString(text);
  Reset_Form_Modified(this);
  return true;
}

void TForm_Group::Time_Changed(TTimeEdit* edit) {
  // The tag marks this edit as changed. The edit has no data source that would put the row into
  // edit state, so Start_Edit is called by hand.
  edit->Tag = 1;
  Start_Edit();
}

void TForm_Group::Focus_Changed(QWidget* now) {
  // The caption names the key that saves at this moment: Enter while TimeEdit2 has the focus, as
  // in Form_Key, and F9 otherwise.
  SaveBtn->SetCaption(Arrival_Editor_Save_Caption(now == TimeEdit2, false, language_));
}

void TForm_Group::Texts_To_Hints() {
  // Gives the controls that are line edits their own text as a tooltip; a control of another class
  // is passed over by the cast.
  for (QWidget* edit : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBDateEdit1),
                        static_cast<QWidget*>(DBDateEdit2), static_cast<QWidget*>(TimeEdit1),
                        static_cast<QWidget*>(TimeEdit2)})
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setToolTip(line->text());
}

TGroup_Input_Fault TForm_Group::Check_Input(QWidget*& focus) {
  TQueryDataSet& rows = *Data_Set();
  // Brings text still being typed in the bound controls into the fields; without it the checks
  // below would read the old values.
  rows.UpdateRecord();
  TField* arrival = rows.FieldByName(QStringLiteral("HMERA_IN"));
  TField* departure = rows.FieldByName(QStringLiteral("HMERA_OUT"));
  TGroup_Input input;
  input.Name = rows.FieldByName(QStringLiteral("ONOMA"))->AsString();
  input.Has_Arrival = !arrival->IsNull();
  input.Arrival = arrival->AsDateTime();
  input.Has_Departure = !departure->IsNull();
  input.Departure = departure->AsDateTime();
  input.Time_In = TimeEdit1->Time();
  input.Time_Out = TimeEdit2->Time();
  // The check may also complete the input: when the departure was empty it can set Has_Departure
  // and Departure, which the next step writes to the row unless the row is merely being browsed.
  const TGroup_Input_Fault fault = Check_Group_Input(input);
  // An empty departure is the arrival's day.
  if (departure->IsNull() && input.Has_Departure && rows.State() != TDataSetState::dsBrowse)
    departure->SetAsDateTime(input.Departure);
  // Picks the control to correct. With no fault, or one not listed here, focus keeps the value the
  // caller gave it.
  switch (fault) {
    case TGroup_Input_Fault::No_Name: focus = DBEdit1; break;
    case TGroup_Input_Fault::No_Arrival:
    case TGroup_Input_Fault::Arrival_Later: focus = DBDateEdit1; break;
    case TGroup_Input_Fault::Time_Order: focus = TimeEdit1; break;
    default: break;
  }
  return fault;
}

void TForm_Group::Before_Post() {
  TQueryDataSet& rows = *Data_Set();
  rows.FieldByName(QStringLiteral("ORA_IN"))->SetAsDateTime(TimeEdit1->Time());
  rows.FieldByName(QStringLiteral("ORA_OUT"))->SetAsDateTime(TimeEdit2->Time());
  TField* aa = rows.FieldByName(QStringLiteral("AA"));
  // A null id marks a new row, which takes its number just before the post; an existing group
  // keeps its id.
  if (aa->IsNull()) aa->SetAsInteger(dm1->Next_Arrival_Group_AA());
  TField* auto_pms = rows.FieldByName(QStringLiteral("IS_AUTO_PMS"));
  if (auto_pms->IsNull()) auto_pms->SetAsInteger(0);
}

bool TForm_Group::Form_Key(QKeyEvent* key) {
  if (QApplication::focusWidget() == TimeEdit2 && key->modifiers() == Qt::NoModifier &&
      (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    SaveBtnClick();
    return true;
  }
  return TArrival_Editor::Form_Key(key);
}

int Show_Group_Editor(QWidget* owner, const QRect& rect, int32_t group_aa, const QString& focus_field) {
  // Without a database the answer is 0, the same as for an editor closed without saving, and no
  // message is shown.
  if (!dm1 || !DB_INIT.load()) return 0;
  TForm_Group form(owner);
  if (!form.Open_Group(group_aa)) {
    const TGroup_Editor_Texts texts = Group_Editor_Texts(Active_Language());
    Msg_Box(texts.Not_Found, texts.Error_Caption, Msg_Icon_Error);
    return 2;
  }
  form.Place_At(owner, rect, 0, 0);
  if (!focus_field.isEmpty()) Focus_Field_Control(&form, focus_field);
  return form.exec() == QDialog::Accepted ? 1 : 0;
}

bool Show_New_Group_Editor(QWidget* owner, const QRect& rect, const QString& field_name, const QString& text,
                           int32_t& new_group_aa) {
  TForm_Group form(owner);
  if (!form.Open_New_Group(field_name, text)) return false;
  form.Place_At(owner, rect, 0, 1);
  if (form.exec() != QDialog::Accepted) return false;
  // Written only after an accepted close; on every false return the caller's variable is
  // unchanged.
  new_group_aa = form.Saved_AA();
  return true;
}

}  // namespace zento
