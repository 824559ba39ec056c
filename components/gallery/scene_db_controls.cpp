// Scene "db_controls": a guest's record form on a memory dataset with the data-aware
// edit (focused, just changed by the operator and framed), date edit, combo edit, combo
// box with values, check box and list box, beside the own spin edit, memo, check box
// and radio buttons, and a read-only and a disabled field.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "components/db_date_edit.h"
#include "components/form_base.h"
#include "components/gallery/gallery_scenes.h"
#include "components/loading_state.h"
#include "components/my_check_box.h"
#include "components/my_db_check_box.h"
#include "components/my_db_edit.h"
#include "components/my_db_list_box.h"
#include "components/my_memo.h"
#include "components/my_radio_button.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_db_combo_box.h"
#include "components/rx_db_combo_edit.h"
#include "database/mem_data_set.h"
#include "platform/date_time.h"

namespace {

using namespace zento;

// The form owns the guest's record; its controls go before the dataset they show.
class TGuestForm : public TFormBase {
 public:
  // Builds the record before any control is bound: fields first, then opening, then the single
  // row, and last the source that the controls listen to.
  TGuestForm() {
    guest.AddField("SURNAME", TFieldType::ftString, 30);
    guest.AddField("ARRIVAL", TFieldType::ftDateTime);
    guest.AddField("COUNTRY", TFieldType::ftString, 20);
    guest.AddField("ROOM_KIND", TFieldType::ftInteger);
    guest.AddField("PAID", TFieldType::ftBoolean);
    guest.AddField("FLOOR", TFieldType::ftString, 10);
    guest.Open();
    // The values go by position, so they must follow the order of the AddField calls: surname,
    // arrival, country, room kind, paid, floor.
    guest.AppendRecord({FbValue("Papadopoulos"), FbValue::timestamp(Encode_Date_Time(2024, 3, 15, 14, 30, 0)),
                        FbValue("Greece"), FbValue(12), FbValue::boolean(true), FbValue("Second")});
    guest.First();
    source.SetDataSet(&guest);
  }
  // Members are destroyed before the QWidget base deletes its children, so without this the
  // controls would outlive the source and dataset they point to.
  ~TGuestForm() override {
    // Direct children only: each of them deletes its own children, and a grandchild in the list
    // would be deleted twice. The loop runs over a separate list, so the deletions do not disturb
    // it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  }

  // Declared before the source, and so destroyed after it, because the source holds a pointer to
  // this dataset.
  TMemDataSet guest;
  TDataSource source;
};

// Returns the control in its own type, so that Build can go on with setters that only this kind of
// control has. The field name must be one of those added in the form's constructor.
template <typename Control>
Control* Bind_Guest_Control(Control* control, TGuestForm* form, const char* name, const char* field) {
  control->setObjectName(name);
  control->SetDataSource(&form->source);
  control->SetDataField(field);
  return control;
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TGuestForm>();
  form->setWindowTitle("Guest");
  form->resize(640, 400);
  TGuestForm* f = form.get();
  // Fields start at 12 + 140 + 3 = 155, the same left edge that the check box and the list, placed
  // by hand, use below.
  auto row = [f](int y, const char* caption, QWidget* field, int width = 220) {
    zento::gallery::Place_Row(f, y, caption, field, 140, width);
  };

  auto* surname = Bind_Guest_Control(new TMyDBEdit(f), f, "SurnameEdit", "SURNAME");
  surname->SetShape1_Visible(true);
  row(12, "Surname (changed)", surname);

  auto* arrival = Bind_Guest_Control(new TDBDateEdit(f), f, "ArrivalEdit", "ARRIVAL");
  arrival->setLocale(QLocale(QLocale::Greek, QLocale::Greece));
  arrival->SetShape1_Visible(true);
  row(46, "Arrival", arrival, 130);

  auto* country = Bind_Guest_Control(new TRxDBComboEdit(f), f, "CountryEdit", "COUNTRY");
  country->SetDirectInput(false);
  country->SetGlyphKind(gkEllipsis);
  row(80, "Country (picked)", country);

  auto* kind = Bind_Guest_Control(new TRxDBComboBox(f), f, "RoomKindCombo", "ROOM_KIND");
  kind->SetItems({"Single", "Double", "Suite"});
  // Pairs with the items by position: the record's room kind 12 is the second value and so shows
  // as "Double". Both lists must keep the same length and order.
  kind->SetValues({"11", "12", "13"});
  row(114, "Room kind", kind, 150);

  auto* paid = Bind_Guest_Control(new TMyDBCheckBox("Paid in advance", f), f, "PaidBox", "PAID");
  paid->setGeometry(155, 148, 220, 24);

  auto* floor = Bind_Guest_Control(new TMyDBListBox(f), f, "FloorList", "FLOOR");
  // No separate values here: the list holds the texts themselves, and the record's "Second" is its
  // third row.
  floor->SetItems({"Ground", "First", "Second", "Third"});
  floor->setGeometry(155, 180, 150, 76);
  auto* floor_caption = new QLabel("Floor", f);
  floor_caption->setGeometry(12, 183, 140, 20);

  auto* nights = new TMyRxSpinEdit(f);
  nights->setObjectName("NightsSpin");
  // The limits are set before the value, so that 3 is put into a range already in force.
  nights->SetMinValue(1);
  nights->SetMaxValue(60);
  nights->SetValue(3);
  row(268, "Nights", nights, 80);

  auto* discount = new TMyRxSpinEdit(f);
  discount->setObjectName("DiscountSpin");
  discount->SetValueType(vtFloat);
  discount->SetDecimal(2);
  discount->SetValue(12.5);
  discount->setEnabled(false);
  row(302, "Discount (disabled)", discount, 80);

  // Bound to the same field as the first edit, so both show the one record's surname.
  auto* read_only = Bind_Guest_Control(new TMyDBEdit(f), f, "ReadOnlySurname", "SURNAME");
  read_only->SetReadOnly(true);
  row(336, "Surname (read-only)", read_only);

  auto* notes = new TMyMemo(f);
  notes->setObjectName("NotesMemo");
  notes->SetText("Late arrival.\nQuiet room, away from the lift.");
  notes->setGeometry(400, 12, 220, 90);

  auto* smoker = new TMyCheckBox("Smoker", f);
  smoker->setObjectName("SmokerBox");
  smoker->SetChange_Color_On_Check(true);
  smoker->SetChecked(true);
  smoker->setGeometry(400, 114, 200, 24);

  auto* card = new TMyRadioButton("Card", f);
  card->setObjectName("CardRadio");
  card->setGeometry(400, 148, 100, 24);
  auto* cash = new TMyRadioButton("Cash", f);
  cash->setObjectName("CashRadio");
  cash->setGeometry(510, 148, 100, 24);
  card->SetChecked(true);

  // Called when all controls are bound and placed, so that the loaded steps find the complete
  // form.
  Run_Loaded_Steps(f);
  return form;
}

void Shown(QWidget& window) {
  window.activateWindow();
  auto* surname = window.findChild<TMyDBEdit*>("SurnameEdit");
  if (surname == nullptr) return;
  surname->setFocus();
  // Focus arrives through events, so they are processed until it does: at most 50 rounds of about
  // 20 ms, roughly a second. After that the scene goes on even without focus.
  for (int i = 0; i < 50 && !surname->hasFocus(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // Puts the cursor at the end with nothing selected; a selected surname would be replaced by the
  // letter, where now "Papadopoulos" only gains an "s".
  surname->end(false);
  // The operator types a letter: the record goes into edit state and the field is framed.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
  // Sent directly and not posted: the edit handles it before the call returns, which is why an
  // event on the stack will do.
  QCoreApplication::sendEvent(surname, &press);
}

// The second function is needed for the framed, edited state in the picture; Build alone leaves
// the record untouched.
const zento::gallery::Scene_Registrar registrar{
    "db_controls", "a record form of the data-aware controls, one framed, beside the own spin edit, memo and buttons",
    Build, Shown};

}  // namespace
