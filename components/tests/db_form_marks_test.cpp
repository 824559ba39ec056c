// The form-wide helpers over the data-aware controls: Focus_Field_Control finds each by
// its field, Form_Is_Modified sees a change in each, Reset_Form_Modified clears it.

#include <functional>

#include "components/db_date_edit.h"
#include "components/my_db_check_box.h"
#include "components/my_db_edit.h"
#include "components/my_db_list_box.h"
#include "components/my_memo.h"
#include "components/rx_db_combo_box.h"
#include "components/rx_db_combo_edit.h"
#include "components/tests/db_controls_fixture.h"
#include "components/window_helpers.h"

namespace zento::test {
namespace {

using DBFormMarksTest = DBControlsTest;

// Binds a data-aware control of the form to a field.
template <typename Control>
QWidget* Bind_Marks_Control(Control* control, TDataSource* source, const char* field) {
  // The source is set before the field name, and the call is resolved at compile time, so a
  // control needs no shared base class, only SetDataSource and SetDataField.
  control->SetDataSource(source);
  control->SetDataField(QString::fromLatin1(field));
  return control;
}

// Runs one table of controls through the same steps: build, show, find by field, change, reset.
// SetUp is called anew for each row, so a change typed into one control cannot show up as a
// modified form in the next.
TEST_F(DBFormMarksTest, EachControlIsFoundByItsFieldAndItsChangeSeenAndCleared) {
  struct Row {
    const char* name;
    const char* field;  // none: not bound
    std::function<QWidget*(QWidget* form, TDataSource* source)> make;
    std::function<void(QWidget*)> change;  // none: the control keeps no mark
  } rows_of_controls[] = {
      {"TMyDBEdit", "NAME", [](QWidget* f, TDataSource* s) { return Bind_Marks_Control(new TMyDBEdit(f), s, "NAME"); },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_X); }},
      {"TRxDBComboEdit", "NAME", [](QWidget* f, TDataSource* s) { return Bind_Marks_Control(new TRxDBComboEdit(f), s, "NAME"); },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_X); }},
      {"TDBDateEdit", "WHEN",
       [](QWidget* f, TDataSource* s) {
         auto* edit = new TDBDateEdit(f);
         // Fixes the widget's locale instead of leaving it to the machine that runs the test.
         edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
         return Bind_Marks_Control(edit, s, "WHEN");
       },
       [](QWidget* w) {
         auto* edit = static_cast<QLineEdit*>(w);
         // A selection left by the focus change would be replaced by the typed digit; without one,
         // and with the cursor at 0, the key acts on the first position.
         edit->deselect();
         edit->setCursorPosition(0);
         QTest::keyClick(w, Qt::Key_1);
       }},
      {"TMyDBCheckBox", "FLAG", [](QWidget* f, TDataSource* s) { return Bind_Marks_Control(new TMyDBCheckBox("Paid", f), s, "FLAG"); },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
      {"TRxDBComboBox", "NAME",
       [](QWidget* f, TDataSource* s) {
         auto* combo = new TRxDBComboBox(f);
         combo->SetEnableValues(false);
         // The record's NAME is "no", the first item, so Key_Right has a following item, "yes", to
         // move to.
         combo->SetItems({"no", "yes"});
         return Bind_Marks_Control(combo, s, "NAME");
       },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_Right); }},
      {"TMyDBListBox", "NUM",
       [](QWidget* f, TDataSource* s) {
         auto* list = new TMyDBListBox(f);
         // The record's NUM is 3, so the bound value is one of the items.
         list->SetItems({"1", "2", "3"});
         return Bind_Marks_Control(list, s, "NUM");
       },
       nullptr},
      {"TMyMemo", nullptr, [](QWidget* f, TDataSource*) { return new TMyMemo(f); },
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_X); }},
  };
  for (const Row& row : rows_of_controls) {
    SCOPED_TRACE(row.name);
    SetUp();
    // The control is made before Show_Form, which runs the loading steps over the form and adds
    // the edit that follows it.
    QWidget* control = row.make(form.get(), source.get());
    control->setObjectName("Control");
    control->setGeometry(10, 50, 150, 60);
    Show_Form();
    if (row.field != nullptr) {
      // Focus starts on another widget, so finding it on the control afterwards proves that the
      // helper moved it.
      Focus(after);
      EXPECT_TRUE(Focus_Field_Control(form.get(), QString::fromLatin1(row.field).toLower()));
      EXPECT_EQ(Focused(), "Control");
    } else {
      Focus(control);
    }
    // Loading the record, showing the form and moving the focus must not count as a change.
    EXPECT_FALSE(Form_Is_Modified(form.get()));
    if (!row.change) continue;
    row.change(control);
    EXPECT_TRUE(Form_Is_Modified(form.get()));
    Reset_Form_Modified(form.get());
    EXPECT_FALSE(Form_Is_Modified(form.get()));
  }
}

}  // namespace
}  // namespace zento::test
