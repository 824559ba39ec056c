/*
 * Builds and runs the modal editor of one arrival customer. Each of the two entry functions at the
 * end creates the form, places it, fills it with Prepare_New or Prepare_Edit and enters exec()
 * only when that returns true. On Save, Values() gathers the fields and Cust_Save decides whether
 * the form closes, reports a fault or sends a request through the base class. cust_ keeps the
 * group and customer numbers the request needs, and opened_ keeps the fields as an edit first
 * showed them.
 */
#include "workstation/people/form_pelatis_cs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "components/date_edit.h"
#include "components/mei_blotter.h"
#include "components/my_edit.h"
#include "components/window_helpers.h"
#include "wsserver/wire/wire_text.h"

namespace zento::ws {

// The form starts in new-customer mode, and Prepare_Edit switches it over once its fields are
// filled.
TForm_Pelatis_CS::TForm_Pelatis_CS(TArrival_Editor_Links links, QWidget* parent)
    : TArrival_Editor_CS(WIN_ARRIVAL_CUST, false, std::move(links), parent) {
  setObjectName(QStringLiteral("Form_Pelatis_CS"));
  auto* grid = new QGridLayout;
  MyDBEdit1 = Editor_Name_Edit(meiBlotter1, "MyDBEdit1", 30);
  MyDBEdit4 = new TMyEdit(meiBlotter1);
  MyDBEdit4->setObjectName(QStringLiteral("MyDBEdit4"));
  MyDBEdit4->SetTextNoEvent(QStringLiteral("1"));
  MyDBEdit4->setMaxLength(1);
  // With a maximum length of 1 and no "0" among the accepted characters, a typed count runs from 1
  // to 9.
  MyDBEdit4->SetCharsToAccept(QStringLiteral("123456789"));
  MyDBEdit4->SetEnterAsTab(true);
  MyDBEdit4->setFixedWidth(30);
  RoomsCombo = new QComboBox(meiBlotter1);
  RoomsCombo->setObjectName(QStringLiteral("RoomsCombo"));
  Label8 = new QLabel(Cust_Room_Label(language_), meiBlotter1);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label8->setToolTip(Cust_Room_Hint(language_).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  Label8->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the click is picked up in eventFilter.
  Label8->installEventFilter(this);
  GroupName_Label = new QLabel(meiBlotter1);
  GroupName_Label->setObjectName(QStringLiteral("GroupName_Label"));
  DBDateEdit1 = Editor_Date_Edit(meiBlotter1, "DBDateEdit1");
  DBDateEdit2 = Editor_Date_Edit(meiBlotter1, "DBDateEdit2");
  DBDateEdit2->SetEnterAsTab(false);  // Enter there saves
  DBDateEdit2->installEventFilter(this);
  grid->addWidget(new QLabel(QStringLiteral("Group"), meiBlotter1), 0, 0);
  grid->addWidget(GroupName_Label, 0, 1, 1, 3);
  grid->addWidget(new QLabel(Cust_Name_Label(language_), meiBlotter1), 1, 0);
  grid->addWidget(MyDBEdit1, 1, 1, 1, 3);
  grid->addWidget(new QLabel(Cust_Persons_Label(language_), meiBlotter1), 2, 0);
  grid->addWidget(MyDBEdit4, 2, 1);
  grid->addWidget(Label8, 2, 2);
  grid->addWidget(RoomsCombo, 2, 3);
  grid->addWidget(new QLabel(Editor_Arrival_Text(language_), meiBlotter1), 3, 0);
  grid->addWidget(DBDateEdit1, 3, 1);
  grid->addWidget(new QLabel(Editor_Departure_Text(language_), meiBlotter1), 3, 2);
  grid->addWidget(DBDateEdit2, 3, 3);
  Fields()->addLayout(grid);
  Set_New_Mode(Cust_New_Mode_Text(language_));
}

// Enter in the departure edit is consumed here, so it saves once and goes no further. The label's
// click and the focus changes still pass on to the base class.
bool TForm_Pelatis_CS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBDateEdit2 && Is_Plain_Enter(event)) {
    SaveBtnClick();
    return true;
  }
  if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) RoomsCombo->setCurrentIndex(-1);
  if (watched == DBDateEdit2 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    SaveBtn->setText(event->type() == QEvent::FocusIn ? Cust_Enter_Save_Caption(language_)
                                                      : Editor_Save_Caption(language_, false));
  return TArrival_Editor_CS::eventFilter(watched, event);
}

// Depends on cust_ and on the edit mode, so both prepare methods set these before calling it. A
// new customer is passed as 0.
void TForm_Pelatis_CS::Fill_Rooms_Combo() {
  RoomsCombo->clear();
  for (const TCust_Room_Entry& entry : Cust_Room_Entries(cust_.GROUP_AA, Edit_Mode() ? cust_.AA : 0))
    RoomsCombo->addItem(entry.Text, entry.Room_AA);
  // Qt selects the first item added to an empty combo box; without this reset a new customer would
  // start with a room nobody chose.
  RoomsCombo->setCurrentIndex(-1);
  // findData returns -1 for a room that is not among the entries, which leaves the combo without a
  // choice.
  if (Edit_Mode() && cust_.ROOM_AA > 0) RoomsCombo->setCurrentIndex(RoomsCombo->findData(cust_.ROOM_AA));
}

// 0 stands for no planned room, the same value cust_ has by default.
int32_t TForm_Pelatis_CS::Selected_Room_AA() const {
  return RoomsCombo->currentIndex() < 0 ? 0 : RoomsCombo->currentData().toInt();
}

// Departure comes before arrival in the parameters, and both are doubles, so the compiler will not
// notice a swap.
bool TForm_Pelatis_CS::Prepare_New(int32_t group_aa, double departure, double arrival, const QString& group_name) {
  if (group_aa < 1) {
    Show_Box(Cust_Group_Not_Found_Text(language_));
    return false;
  }
  cust_ = {};
  cust_.GROUP_AA = group_aa;
  GroupName_Label->setText(group_name);
  Fill_Rooms_Combo();
  Set_Editor_Date(DBDateEdit1, arrival);
  Set_Editor_Date(DBDateEdit2, departure);
  Set_New_Mode(Cust_New_Mode_Text(language_));
  return true;
}

bool TForm_Pelatis_CS::Prepare_Edit(const TArrival_Cust_Req& cust, const QString& group_name) {
  cust_ = cust;
  edit_ = true;
  if (cust.GROUP_AA < 1) {
    Show_Box(Cust_Group_Not_Given_Text(language_));
    return false;
  }
  Fill_Rooms_Combo();
  GroupName_Label->setText(group_name);
  MyDBEdit1->setText(TWire_Text<QString>::From_Bytes(cust.ONOMA.data(), cust.ONOMA.size()));
  MyDBEdit4->setText(QString::number(cust.ATOMA));
  Set_Editor_Date(DBDateEdit1, cust.HMERA_IN);
  Set_Editor_Date(DBDateEdit2, cust.HMERA_OUT);
  // Taken from the filled fields and not from cust, so whatever the edits change while showing a
  // value does not count as a change by the user. It has to follow the last field set above.
  opened_ = Values();
  Set_Edit_Mode();
  return true;
}

TCust_Editor_Values TForm_Pelatis_CS::Values() const {
  return {MyDBEdit1->text(), MyDBEdit4->text(), Editor_Date_Of(DBDateEdit1),
          Editor_Date_Of(DBDateEdit2), Selected_Room_AA()};
}

// Enter in the departure edit calls this directly, without the button, hence the check that the
// button is enabled.
void TForm_Pelatis_CS::SaveBtnClick() {
  if (!SaveBtn->isEnabled()) return;
  Timeout1->stop();
  // A null pointer tells Cust_Save that the customer is new; opened_ has no meaning outside edit
  // mode.
  const TCust_Save save = Cust_Save(Values(), Edit_Mode() ? &opened_ : nullptr, cust_.AA, cust_.GROUP_AA, language_);
  MyDBEdit4->setText(save.Persons);
  switch (save.Step) {
    case TEditor_Step::Close: accept(); return;
    case TEditor_Step::Fault:
      if (!save.Message.isEmpty()) Show_Box(save.Message);
      // Only a missing name leads back to the name edit; the other faults put the focus on the
      // arrival date, even when there is no message to show.
      if (save.Fault == TGroup_Input_Fault::No_Name) {
        MyDBEdit1->setFocus();
        MyDBEdit1->selectAll();
      } else {
        DBDateEdit1->setFocus();
        DBDateEdit1->selectAll();
      }
      return;
    case TEditor_Step::Send:
      // Shows the departure exactly as the request carries it, taken after the checks.
      Set_Editor_Date(DBDateEdit2, save.Request.HMERA_OUT);
      Send_And_Wait(Encode_Arrival_Cust(save.Request), save.Request.Action);
      return;
  }
}

bool New_Arrival_Cust_CS(QWidget* parent, const QRect& rect, int32_t group_aa, double departure, double arrival,
                         const QString& group_name, const TArrival_Editor_Links& links) {
  TForm_Pelatis_CS form(links, parent);
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 0, 1);
  if (!form.Prepare_New(group_aa, departure, arrival, group_name)) return false;
  return form.exec() == QDialog::Accepted;
}

// True means the dialog was accepted, not that something was sent: saving an unchanged customer
// takes the Close step, which also accepts.
bool Edit_Arrival_Cust_CS(QWidget* parent, const QRect& rect, const TArrival_Cust_Req& cust, const QString& group_name,
                          const TArrival_Editor_Links& links) {
  TForm_Pelatis_CS form(links, parent);
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 0, 0);
  if (!form.Prepare_Edit(cust, group_name)) return false;
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
