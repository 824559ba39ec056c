/*
 * Lets the operator enter a new arrival group or change an existing one. The two functions at the
 * end build the form, place it, fill it and run it modally, returning whether it was accepted. An
 * edit keeps the group and a snapshot of its fields; Save passes the current values and that
 * snapshot to Group_Save, whose verdict is to close, to show a fault or to send. After a send the
 * base class waits for the answer and closes the form.
 */
#include "workstation/people/form_group_cs.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "components/date_edit.h"
#include "components/mei_blotter.h"
#include "components/my_edit.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/wire_text.h"

namespace zento::ws {

TForm_Group::TForm_Group(TArrival_Editor_Links links, QWidget* parent)
    : TArrival_Editor_CS(WIN_GROUP, true, std::move(links), parent) {
  setObjectName(QStringLiteral("Form_Group"));
  auto* grid = new QGridLayout;
  MyDBEdit1 = Editor_Name_Edit(meiBlotter1, "MyDBEdit1", 35);
  DBDateEdit1 = Editor_Date_Edit(meiBlotter1, "DBDateEdit1");
  TimeEdit1 = Editor_Time_Edit(meiBlotter1, "TimeEdit1");
  DBDateEdit2 = Editor_Date_Edit(meiBlotter1, "DBDateEdit2");
  TimeEdit2 = Editor_Time_Edit(meiBlotter1, "TimeEdit2");
  grid->addWidget(new QLabel(Group_Name_Label(language_), meiBlotter1), 0, 0);
  grid->addWidget(MyDBEdit1, 0, 1, 1, 2);
  grid->addWidget(new QLabel(Editor_Arrival_Text(language_), meiBlotter1), 1, 0);
  grid->addWidget(DBDateEdit1, 1, 1);
  grid->addWidget(TimeEdit1, 1, 2);
  grid->addWidget(new QLabel(Editor_Departure_Text(language_), meiBlotter1), 2, 0);
  grid->addWidget(DBDateEdit2, 2, 1);
  grid->addWidget(TimeEdit2, 2, 2);
  Fields()->addLayout(grid);
  TimeEdit2->SetEnterAsTab(false);  // Enter there saves
  TimeEdit2->installEventFilter(this);
  Set_New_Mode(Group_New_Mode_Text(language_));
}

bool TForm_Group::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the key here, so one Enter does not act a second time in the field or the
  // dialog.
  if (watched == TimeEdit2 && Is_Plain_Enter(event)) {
    SaveBtnClick();
    return true;
  }
  // The Save caption follows the focus of the last field, where Enter saves. The event itself is
  // passed on.
  if (watched == TimeEdit2 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    SaveBtn->setText(Editor_Save_Caption(language_, event->type() == QEvent::FocusIn));
  return TArrival_Editor_CS::eventFilter(watched, event);
}

void TForm_Group::Preset_New() {
  TimeEdit1->SetTextNoEvent(Editor_Time_Text(Server_Options.R_TIME));
  TimeEdit2->SetTextNoEvent(Editor_Time_Text(Server_Options.L_TIME));
  Set_New_Mode(Group_New_Mode_Text(language_));
}

void TForm_Group::Edit(const TArrival_Group_Req& group) {
  group_ = group;
  TimeEdit1->SetTextNoEvent(Editor_Time_Text(group.ORA_IN));
  TimeEdit2->SetTextNoEvent(Editor_Time_Text(group.ORA_OUT));
  MyDBEdit1->setText(TWire_Text<QString>::From_Bytes(group.ONOMA.data(), group.ONOMA.size()));
  Set_Editor_Date(DBDateEdit1, group.HMERA_IN);
  Set_Editor_Date(DBDateEdit2, group.HMERA_OUT);
  // Taken from the filled fields, not from the group, so that rounding is not seen as a change: a
  // time of 0.7504 shows as "18:00" and reads back as 0.75. It must therefore follow all the field
  // settings.
  opened_ = Values();
  Set_Edit_Mode();
}

TGroup_Editor_Values TForm_Group::Values() const {
  return {MyDBEdit1->text(), Editor_Date_Of(DBDateEdit1), Editor_Date_Of(DBDateEdit2),
          Editor_Time_Of(TimeEdit1->text()), Editor_Time_Of(TimeEdit2->text())};
}

void TForm_Group::SaveBtnClick() {
  // Enter in the last field comes here without the button, so this check stops a second request
  // during a wait.
  if (!SaveBtn->isEnabled()) return;
  Timeout1->stop();
  // A new group has no snapshot to be compared with.
  const TGroup_Save save = Group_Save(Values(), Edit_Mode() ? &opened_ : nullptr, group_.AA, language_);
  switch (save.Step) {
    // Accepted without a request, so the caller gets true here too.
    case TEditor_Step::Close: accept(); return;
    case TEditor_Step::Fault:
      if (!save.Message.isEmpty()) Show_Box(save.Message);
      if (save.Fault == TGroup_Input_Fault::No_Name) {
        MyDBEdit1->setFocus();
        MyDBEdit1->selectAll();
      } else if (save.Fault == TGroup_Input_Fault::Time_Order) {
        TimeEdit1->setFocus();
        TimeEdit1->selectAll();
      } else {
        // Faults other than a missing name or the order of times lead to the arrival date.
        DBDateEdit1->setFocus();
      }
      return;
    case TEditor_Step::Send:
      // The departure field shows the date that is really sent, which Group_Save may have set.
      Set_Editor_Date(DBDateEdit2, save.Request.HMERA_OUT);
      Send_And_Wait(Encode_Arrival_Group(save.Request), save.Request.Action);
      return;
  }
}

bool New_Group_CS(QWidget* parent, const QRect& rect, const TArrival_Editor_Links& links) {
  TForm_Group form(links, parent);
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 0, 1);
  form.Preset_New();
  return form.exec() == QDialog::Accepted;
}

bool Edit_Group_CS(QWidget* parent, const QRect& rect, const TArrival_Group_Req& group,
                   const TArrival_Editor_Links& links) {
  TForm_Group form(links, parent);
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 0, 0);
  form.Edit(group);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
