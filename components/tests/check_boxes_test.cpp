// The check boxes and the radio button: the read-only box, the state colours, the radio
// group's change events and the data-aware box framed through one edit of the record.

#include "components/my_check_box.h"
#include "components/my_db_check_box.h"
#include "components/my_radio_button.h"

#include "components/tests/db_controls_fixture.h"
#include "components/window_helpers.h"

namespace zento::test {
namespace {

// Gives the form a window colour of its own, so that a box which takes its parent's colour can be
// told from one that shows lime or yellow.
class CheckBoxesTest : public DBControlsTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the form is used straight after it.
    DBControlsTest::SetUp();
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    form->setPalette(palette);
  }
  static constexpr TColor Form_Color = Rgb_Color(0x20, 0x40, 0x60);
};

TEST_F(CheckBoxesTest, AReadOnlyBoxIgnoresTheOperatorButNotTheProgram) {
  auto* box = new TMyCheckBox("Parking", form.get());
  box->setObjectName("Box");
  box->setGeometry(10, 50, 150, 24);
  int changes = 0;
  box->OnChanged = [&](QObject* sender) {
    EXPECT_EQ(sender, box);
    changes++;
  };
  Show_Form();
  EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
  box->SetReadOnly(true);
  EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
  Focus(box);
  QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(changes, 0);
  // Read-only holds back the mouse and the keyboard only: a call from the program still changes
  // the state and fires OnChanged.
  box->SetChecked(true);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(changes, 1);

  box->SetReadOnly(false);
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(changes, 2);
}

struct StateColourCase {
  const char* name;
  bool checked;
  bool focused;
  bool enabled;
  TColor color;
};

TEST_F(CheckBoxesTest, TheStateColoursComeBeforeTheFocusColoursAndADisabledBoxTakesItsParents) {
  auto* box = new TMyCheckBox("Breakfast", form.get());
  box->setObjectName("Box");
  box->setGeometry(10, 50, 150, 24);
  box->SetChange_Color_On_Check(true);
  Show_Form();
  const StateColourCase cases[] = {
      {"checked and focused", true, true, true, clLime},
      {"checked, not focused", true, false, true, clLime},
      {"unchecked and focused: the enter colour", false, true, true, clYellow},
      {"unchecked, not focused: the parent's colour", false, false, true, Form_Color},
      {"checked but disabled: the parent's colour", true, false, false, Form_Color},
  };
  for (const StateColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Enabled again before the focus is given, because a disabled widget cannot take it; the
    // case's own enabled state is set last, when the box already has its focus and its tick.
    box->setEnabled(true);
    Focus(c.focused ? static_cast<QWidget*>(box) : before);
    // Setting the opposite state first makes the next call a real change, whatever the case before
    // left behind.
    box->SetChecked(!c.checked);
    box->SetChecked(c.checked);
    box->setEnabled(c.enabled);
    EXPECT_EQ(box->Color(), c.color);
    if (c.color == clLime) {
      EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 255, 0));
    }
  }
}

TEST_F(CheckBoxesTest, CheckingARadioButtonTellsItAndTheOneCheckedBefore) {
  auto* first = new TMyRadioButton("USB", form.get());
  auto* second = new TMyRadioButton("HID", form.get());
  first->setGeometry(10, 50, 150, 24);
  second->setGeometry(10, 80, 150, 24);
  first->SetChecked(true);  // while the form builds: no events
  QStringList heard;
  first->OnChanged = [&](QObject*) { heard << QStringLiteral("USB %1").arg(first->Checked()); };
  second->OnChanged = [&](QObject*) { heard << QStringLiteral("HID %1").arg(second->Checked()); };
  Show_Form();
  // The first tick was set before the handlers were attached, and showing the form must not report
  // it late.
  EXPECT_TRUE(heard.isEmpty());
  second->SetChange_Color_On_Check(true);
  second->SetChecked(true);
  // Sorted because the test does not fix which of the two buttons reports first.
  heard.sort();
  EXPECT_EQ(heard, QStringList({"HID 1", "USB 0"}));
  EXPECT_EQ(second->Color(), clLime);
  // The button that lost its tick is back on the form's colour, and its own colour switch was
  // never turned on.
  EXPECT_EQ(first->Color(), Form_Color);
}

TEST_F(CheckBoxesTest, ADataAwareBoxToggledTwiceStaysFramedUntilThePost) {
  auto* box = new TMyDBCheckBox("Paid", form.get());
  box->setObjectName("Box");
  box->setGeometry(10, 50, 150, 24);
  box->SetShape1_Visible(true);
  box->SetDataSource(source.get());
  box->SetDataField("FLAG");
  Show_Form();
  EXPECT_FALSE(box->Checked());
  Focus(box);
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Shape1()->isVisible());
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_FALSE(box->Checked());
  EXPECT_TRUE(box->Shape1()->isVisible()) << "changed during this edit, even if back where it began";
  EXPECT_TRUE(Form_Is_Modified(form.get()));
  // The third toggle leaves the box checked, so the Post has a true to write: false, true, false,
  // true.
  QTest::keyClick(box, Qt::Key_Space);
  ASSERT_TRUE(rows->Post());
  EXPECT_TRUE(Field("FLAG")->AsBoolean());
  EXPECT_FALSE(box->Shape1()->isVisible());
  EXPECT_FALSE(Form_Is_Modified(form.get()));

  // Cleared from outside; a read-only box keeps its state.
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->Modified_Mark());
  Reset_Form_Modified(form.get());
  EXPECT_FALSE(box->Shape1()->isVisible());
  // Clearing the mark did not end the edit. Cancel does, and brings back the posted true, which is
  // why the read-only box below is expected to stay checked and the rows in dsBrowse.
  rows->Cancel();
  box->SetReadOnly(true);
  EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
  QTest::keyClick(box, Qt::Key_Space);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
}

TEST_F(CheckBoxesTest, ADataAwareBoxReadsTextFieldsByItsValues) {
  // ValueChecked and ValueUnchecked are lists split at semicolons and matched without regard to
  // case: "n" finds N and is unchecked, while "maybe" stands in neither list and gives the partial
  // state.
  struct Row {
    const char* text;
    Qt::CheckState state;
  } rows_of_texts[] = {{"Y", Qt::Checked}, {"n", Qt::Unchecked}, {"maybe", Qt::PartiallyChecked}};
  auto* box = new TMyDBCheckBox(form.get());
  box->ValueChecked = "Y;YES";
  box->ValueUnchecked = "N;NO";
  box->SetDataSource(source.get());
  box->SetDataField("NAME");
  for (const Row& row : rows_of_texts) {
    SCOPED_TRACE(row.text);
    Set_Field("NAME", row.text);
    EXPECT_EQ(box->checkState(), row.state);
  }
  // Drops the texts tried above, so the box reads the stored record again before the operator's
  // key.
  rows->Cancel();
  Show_Form();
  Focus(box);
  QTest::keyClick(box, Qt::Key_Space);  // the record's "no" is unchecked: now checked
  ASSERT_TRUE(rows->Post());
  // Of the list "Y;YES" the first value is the one written to the field.
  EXPECT_EQ(Field("NAME")->AsString(), "Y");
}

}  // namespace
}  // namespace zento::test
