// The data-aware combo box: values stored in place of the items, the case-sensitive
// search, and the frame of the operator's change until the record is posted or cancelled.

#include "components/rx_db_combo_box.h"

#include "components/tests/db_controls_fixture.h"
#include "components/window_helpers.h"

namespace zento::test {
namespace {

// The tests bind a combo to one field of the fixture's dataset and drive it from both sides: keys
// sent to the combo have to reach the field and the dataset's state, while Post, Cancel and
// Set_Field have to change what the combo shows. The dataset, the source and the form come from
// the fixture, and the combo is a child of that form. Where keys are sent, the items are set
// first, then the form is shown and the combo focused.
class RxDBComboBoxTest : public DBControlsTest {
 protected:
  TRxDBComboBox* Make_Combo(const char* field) {
    auto* combo = new TRxDBComboBox(form.get());
    combo->setObjectName("Combo");
    combo->setGeometry(10, 50, 150, 24);
    combo->SetDataSource(source.get());
    combo->SetDataField(QString::fromLatin1(field));
    return combo;
  }
};

TEST_F(RxDBComboBoxTest, WithValuesTheItemShowsTheStoredValueAndWritesItsOwn) {
  Set_Field("NUM", 12);
  ASSERT_TRUE(rows->Post());
  TRxDBComboBox* combo = Make_Combo("NUM");
  combo->SetItems({"Room A", "Room B"});
  // Values pair with Items by position: the stored 12 is entry 1, hence "Room B", and Key_Left
  // goes to entry 0, which writes 11.
  combo->SetValues({"11", "12"});
  Show_Form();
  EXPECT_EQ(combo->Text(), "Room B");
  EXPECT_EQ(combo->ComboValue(), "12");

  Focus(combo);
  QTest::keyClick(combo, Qt::Key_Left);  // with UpDown the item before: Room A
  EXPECT_EQ(combo->Text(), "Room A");
  EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
  ASSERT_TRUE(rows->Post());
  EXPECT_EQ(Field("NUM")->AsInteger(), 11);

  // A value that no entry of Values holds shows no item.
  Set_Field("NUM", 13);
  EXPECT_EQ(combo->ItemIndex(), -1);
}

struct CaseRow {
  bool case_sensitive;
  int index;
};

TEST_F(RxDBComboBoxTest, CaseSensitiveKeepsABCFromMatchingAbc) {
  Set_Field("NAME", "abc");
  ASSERT_TRUE(rows->Post());
  // The stored "abc" differs from item 1, "ABC", in case alone, so the search gives 1 in the first
  // pass and -1 in the second.
  for (const CaseRow& row : {CaseRow{false, 1}, CaseRow{true, -1}}) {
    SCOPED_TRACE(row.case_sensitive ? "case-sensitive" : "without regard to case");
    TRxDBComboBox combo(form.get());
    // With the values off, the field's text is looked up among the items themselves.
    combo.SetEnableValues(false);
    combo.SetCaseSensitive(row.case_sensitive);
    combo.SetItems({"XYZ", "ABC"});
    combo.SetDataSource(source.get());
    combo.SetDataField("NAME");
    EXPECT_EQ(combo.ItemIndex(), row.index);
  }
}

TEST_F(RxDBComboBoxTest, TheFrameShowsFromTheFirstChangeUntilThePostOrTheCancel) {
  for (bool post : {true, false}) {
    SCOPED_TRACE(post ? "posted" : "cancelled");
    // The first pass posts "yes" while the second expects "no" after its Cancel, so each pass
    // needs the fixture set up anew.
    SetUp();
    TRxDBComboBox* combo = Make_Combo("NAME");
    combo->SetEnableValues(false);
    combo->SetItems({"no", "yes"});
    combo->SetShape1_Visible(true);
    Show_Form();
    Focus(combo);
    EXPECT_FALSE(combo->Shape1()->isVisible());
    EXPECT_FALSE(Form_Is_Modified(form.get()));
    QTest::keyClick(combo, Qt::Key_Right);  // steps to "yes"
    EXPECT_EQ(combo->Text(), "yes");
    EXPECT_TRUE(combo->Shape1()->isVisible());
    EXPECT_TRUE(Form_Is_Modified(form.get()));
    if (post) {
      ASSERT_TRUE(rows->Post());
      EXPECT_EQ(Field("NAME")->AsString(), "yes");
    } else {
      rows->Cancel();
      EXPECT_EQ(combo->Text(), "no");
    }
    EXPECT_FALSE(combo->Shape1()->isVisible());
    EXPECT_FALSE(combo->Modified_Mark());
  }
}

TEST_F(RxDBComboBoxTest, EscapeShowsTheFieldAgainAndAReadOnlyRecordKeepsItsValue) {
  TRxDBComboBox* combo = Make_Combo("NAME");
  combo->SetEnableValues(false);
  combo->SetItems({"no", "yes"});
  int escapes = 0;
  combo->ByPressedEscapeEvent = [&](QObject*) { escapes++; };
  Show_Form();
  Focus(combo);
  QTest::keyClick(combo, Qt::Key_Right);
  EXPECT_EQ(combo->Text(), "yes");
  QTest::keyClick(combo, Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(combo->Text(), "no");
  // Back to browse before the dataset turns read-only, so that the dsBrowse below tells of the
  // refused key and not of a leftover edit.
  rows->Cancel();

  rows->ReadOnly = true;
  QTest::keyClick(combo, Qt::Key_Right);
  EXPECT_EQ(combo->Text(), "no");
  EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Focused(), "Combo");
}

}  // namespace
}  // namespace zento::test
