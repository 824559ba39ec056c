// The data-aware date and combo edits: the date written with the field's time of day,
// the guarded paste that writes at once, Escape with the calendar open, DefaultToday on
// an empty field, the combo edit's click that acts as its button, its Modified mark over
// refreshes and the characters its field takes.

#include "components/db_date_edit.h"
#include "components/rx_db_combo_edit.h"

#include <QClipboard>

#include "components/shape_frame.h"
#include "components/tests/db_controls_fixture.h"

namespace zento::test {
namespace {

// The value that WHEN holds in the first record before an edit. Its time, 14:30, is what the tests
// look for after just the day has changed.
const TDateTime Stored_Arrival = Encode_Date_Time(2024, 3, 15, 14, 30, 0);

class DBDateEditTest : public DBControlsTest {
 protected:
  // The form owns the edit. The German locale fixes the texts the tests compare with, and the
  // object name is what Focused() is compared with later.
  TDBDateEdit* Make_Edit() {
    auto* edit = new TDBDateEdit(form.get());
    edit->setObjectName("Date");
    edit->setLocale(QLocale(QLocale::German, QLocale::Germany));
    edit->setGeometry(10, 50, 150, 24);
    edit->SetDataSource(source.get());
    edit->SetDataField("WHEN");
    return edit;
  }
  // Places the caret with nothing selected, so typed digits go over the ones at that place: "16"
  // at 0 turns 15.03.2024 into 16.03.2024. With the whole text selected they would replace the
  // date.
  static void Caret(QLineEdit* edit, int position) {
    edit->deselect();
    edit->setCursorPosition(position);
  }
};

TEST_F(DBDateEditTest, AnEditedDateKeepsTheTimeOfDayOfItsField) {
  struct Row {
    const char* name;
    std::function<void(TDBDateEdit*)> edit;
    TDateTime written;
  } rows_of_edits[] = {
      {"typed day", [](TDBDateEdit* e) { Caret(e, 0); QTest::keyClicks(e, "16"); }, Encode_Date_Time(2024, 3, 16, 14, 30, 0)},
      {"keypad plus", [](TDBDateEdit* e) { QTest::keyClick(e, Qt::Key_Plus, Qt::KeypadModifier); },
       Encode_Date_Time(2024, 3, 16, 14, 30, 0)},
      {"today key", [](TDBDateEdit* e) { QTest::keyClick(e, Qt::Key_T); },
       Combine_Date_Time(From_QDate(QDate::currentDate()), Encode_Time(14, 30, 0))},
      {"text deleted", [](TDBDateEdit* e) { e->selectAll(); QTest::keyClick(e, Qt::Key_Delete); }, No_Date},
  };
  for (const Row& row : rows_of_edits) {
    SCOPED_TRACE(row.name);
    // The fixture is set up again for each row, so that an edit made by one row isn't the starting
    // point of the next.
    SetUp();
    TDBDateEdit* edit = Make_Edit();
    Show_Form();
    EXPECT_EQ(edit->text(), "15.03.2024");
    // The edit is read-only while the dataset is browsing; the first change puts the dataset into
    // edit state, which is checked after the row's action.
    EXPECT_TRUE(edit->isReadOnly()) << "browsing";
    Focus(edit);
    row.edit(edit);
    EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(edit->isModified());
    Focus(after);  // leaving writes the field
    // A deleted text must leave the field null, not a date of zero with the old time, so this row
    // asks for null instead of comparing a value.
    if (row.written == No_Date) {
      EXPECT_TRUE(Field("WHEN")->IsNull());
    } else {
      EXPECT_EQ(Field("WHEN")->AsDateTime(), row.written);
    }
  }
}

// With AutoEdit on, the pasted day is joined with the stored 14:30 and reaches the field while the
// edit still has the focus. With it off, neither the state nor the field nor the text may change.
TEST_F(DBDateEditTest, APasteNeedsAnEditableSourceAndWritesTheDateAtOnce) {
  for (bool auto_edit : {false, true}) {
    SCOPED_TRACE(auto_edit ? "AutoEdit on" : "AutoEdit off");
    SetUp();
    source->AutoEdit = auto_edit;
    TDBDateEdit* edit = Make_Edit();
    // The shape is switched on before the form shows, and later marks whether the record has been
    // changed through this edit.
    edit->SetShape1_Visible(true);
    Show_Form();
    Focus(edit);
    QApplication::clipboard()->setText("16.03.2024");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    if (auto_edit) {
      EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
      EXPECT_EQ(Field("WHEN")->AsDateTime(), Encode_Date_Time(2024, 3, 16, 14, 30, 0)) << "before leaving";
      EXPECT_EQ(edit->text(), "16.03.2024");
      EXPECT_TRUE(edit->Shape1()->isVisible());
    } else {
      EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
      EXPECT_EQ(Field("WHEN")->AsDateTime(), Stored_Arrival);
      EXPECT_EQ(edit->text(), "15.03.2024");
    }
    // Typing and "today" are guarded the same way.
    Caret(edit, 0);
    QTest::keyClicks(edit, "17");
    QTest::keyClick(edit, Qt::Key_T);
    EXPECT_EQ(rows->State(), auto_edit ? TDataSetState::dsEdit : TDataSetState::dsBrowse);
    // The text is compared just for AutoEdit off. With it on, the last key has put today's date
    // there, which differs with each run.
    if (!auto_edit) {
      EXPECT_EQ(edit->text(), "15.03.2024");
    }
  }
}

// One key has two steps here. The first Escape closes the calendar and drops its 17th, leaving the
// typed 16th in the edit; the second drops the 16th and shows the field's 15th, fully selected.
TEST_F(DBDateEditTest, EscapeClosesTheCalendarFirstThenShowsTheFieldAgain) {
  TDBDateEdit* edit = Make_Edit();
  Show_Form();
  Focus(edit);
  Caret(edit, 0);
  QTest::keyClicks(edit, "16");
  ASSERT_EQ(edit->text(), "16.03.2024");
  edit->OpenPopup(true);
  ASSERT_TRUE(edit->GetPopupVisible());
  QTest::keyClick(edit, Qt::Key_Right);  // the calendar moves to the 17th
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(edit->GetPopupVisible());
  EXPECT_EQ(edit->text(), "16.03.2024");
  EXPECT_EQ(Field("WHEN")->AsDateTime(), Stored_Arrival);
  EXPECT_EQ(Focused(), "Date");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->text(), "15.03.2024");
  EXPECT_EQ(edit->selectedText(), edit->text());
  // After the second Escape nothing is pending, so leaving the edit must not write, and the field
  // keeps both its date and its time.
  Focus(after);
  EXPECT_EQ(Field("WHEN")->AsDateTime(), Stored_Arrival);
}

TEST_F(DBDateEditTest, APickedDateGoesIntoTheFieldOnlyWhereTheRecordMayBeEdited) {
  for (bool auto_edit : {true, false}) {
    SCOPED_TRACE(auto_edit ? "AutoEdit on" : "AutoEdit off");
    SetUp();
    source->AutoEdit = auto_edit;
    TDBDateEdit* edit = Make_Edit();
    edit->SetShape1_Visible(true);
    Show_Form();
    Focus(edit);
    // The calendar opens even where the record may not be edited; it is taking the date that is
    // refused. The edit then shows the field's date and not the picked one.
    edit->OpenPopup(true);
    ASSERT_TRUE(edit->GetPopupVisible());
    QTest::keyClick(edit, Qt::Key_Right);
    edit->ClosePopup(true);
    if (auto_edit) {
      EXPECT_EQ(Field("WHEN")->AsDateTime(), Encode_Date_Time(2024, 3, 16, 14, 30, 0)) << "at once";
      EXPECT_EQ(edit->text(), "16.03.2024");
      EXPECT_TRUE(edit->Shape1()->isVisible());
    } else {
      EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
      EXPECT_EQ(edit->text(), "15.03.2024");
      EXPECT_FALSE(edit->Shape1()->isVisible());
    }
  }
}

TEST_F(DBDateEditTest, DefaultTodayFillsAnEmptyFieldWhenEditingStarts) {
  const TDateTime now = Encode_Date_Time(2024, 6, 10, 9, 15, 0);
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty field" : "field with a date");
    SetUp();
    if (empty) {
      Set_Field("WHEN", FbValue());
      // The post ends the edit that emptied the field, so the dataset is browsing again and the
      // Edit below really starts a new one.
      ASSERT_TRUE(rows->Post());
    }
    TDBDateEdit* edit = Make_Edit();
    edit->DefaultToday = true;
    Show_Form();
    // The clock is fixed just around the call that reads it, which lets the test expect an exact
    // time: the field receives 10 June with 9:15, not the day alone. It is reset at once so that
    // later steps see the real time.
    Set_Test_Now(now);
    ASSERT_TRUE(rows->Edit());
    Reset_Test_Clock();
    EXPECT_EQ(Field("WHEN")->AsDateTime(), empty ? now : Stored_Arrival);
    EXPECT_EQ(edit->text(), empty ? "10.06.2024" : "15.03.2024");
    // Filling in the default doesn't count as a change by the user, so the edit isn't marked
    // modified.
    EXPECT_FALSE(edit->isModified());
  }
}

class RxDBComboEditTest : public DBControlsTest {
 protected:
  // The field is a parameter because the tests need both a text field and a number field, which
  // take different characters.
  TRxDBComboEdit* Make_Edit(const char* field) {
    auto* edit = new TRxDBComboEdit(form.get());
    edit->setObjectName("Combo");
    edit->setGeometry(10, 50, 150, 24);
    edit->SetDataSource(source.get());
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
  }
};

// The first row is the one combination where a click acts as the button. Each of the others
// changes one setting of it, so each setting is shown to prevent the click by itself.
TEST_F(RxDBComboEditTest, AClickIntoTheTextActsAsTheButtonOnlyWithoutTyping) {
  struct Row {
    bool direct_input, always_drop_down, read_only;
    int clicks;
  } rows_of_settings[] = {
      {false, true, false, 1},
      {true, true, false, 0},
      {false, false, false, 0},
      {false, true, true, 0},
  };
  for (const Row& row : rows_of_settings) {
    SCOPED_TRACE(testing::Message() << "DirectInput " << row.direct_input << ", AlwaysDropDown "
                                    << row.always_drop_down << ", ReadOnly " << row.read_only);
    SetUp();
    TRxDBComboEdit* edit = Make_Edit("NAME");
    edit->SetDirectInput(row.direct_input);
    edit->AlwaysDropDown = row.always_drop_down;
    edit->SetReadOnly(row.read_only);
    int clicks = 0;
    edit->OnButtonClick = [&](QObject*) { ++clicks; };
    Show_Form();
    // The point lies 10 pixels from the left edge, in the text and not on the button, so a counted
    // click comes from the text area.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, edit->height() / 2));
    EXPECT_EQ(clicks, row.clicks);
  }
}

TEST_F(RxDBComboEditTest, ModifiedSurvivesARefreshWithTheSameTextButNotAnotherRecord) {
  ASSERT_TRUE(rows->AppendRecord({4, "yes", 1.0, FbValue::boolean(true), FbValue()}));
  rows->First();
  TRxDBComboEdit* edit = Make_Edit("NAME");
  edit->SetShape1_Visible(true);
  Show_Form();
  EXPECT_EQ(edit->text(), "no");
  EXPECT_TRUE(edit->isReadOnly()) << "browsing";
  Focus(edit);
  // Moves the caret to the end without selecting, so the typed x is added to "no"; over a
  // selection it would replace it.
  edit->end(false);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
  EXPECT_EQ(edit->text(), "nox");
  EXPECT_TRUE(edit->isModified());
  Set_Field("NAME", "nox");  // the record refreshed, showing the text the edit has
  EXPECT_TRUE(edit->isModified());
  EXPECT_TRUE(edit->Shape1()->isVisible());
  // Posting ends the edit of the record, and this is what clears the mark and hides the shape,
  // unlike the refresh before it.
  ASSERT_TRUE(rows->Post());
  EXPECT_FALSE(edit->isModified());
  EXPECT_FALSE(edit->Shape1()->isVisible());

  Focus(after);
  rows->Next();
  EXPECT_EQ(edit->text(), "yes");
  EXPECT_FALSE(edit->isModified());
  EXPECT_FALSE(edit->Shape1()->isVisible());
}

// The first key has to pass two checks. A letter in the number field is refused with a beep and
// starts no edit, so the dataset stays in browse state. With AutoEdit off a valid letter is
// ignored without a beep.
TEST_F(RxDBComboEditTest, TypingStartsAnEditWithCharactersTheFieldTakes) {
  struct Row {
    const char* field;
    bool auto_edit;
    Qt::Key key;
    const char* text_after;
    TDataSetState state;
    int beeps;
  } rows_of_keys[] = {
      {"NUM", true, Qt::Key_5, "35", TDataSetState::dsEdit, 0},
      {"NUM", true, Qt::Key_A, "3", TDataSetState::dsBrowse, 1},
      {"NAME", true, Qt::Key_A, "noa", TDataSetState::dsEdit, 0},
      {"NAME", false, Qt::Key_A, "no", TDataSetState::dsBrowse, 0},
  };
  for (const Row& row : rows_of_keys) {
    SCOPED_TRACE(testing::Message() << row.field << " " << row.text_after);
    SetUp();
    source->AutoEdit = row.auto_edit;
    TRxDBComboEdit* edit = Make_Edit(row.field);
    Show_Form();
    Focus(edit);
    edit->end(false);
    // The beeps are counted as a difference, so the result doesn't depend on ones recorded
    // earlier.
    const int beeps_before = dialogs.fake.beeps;
    QTest::keyClick(edit, row.key);
    EXPECT_EQ(edit->text(), row.text_after);
    EXPECT_EQ(rows->State(), row.state);
    EXPECT_EQ(dialogs.fake.beeps - beeps_before, row.beeps);
    // Escape without a handler shows the field's value again.
    QTest::keyClick(edit, Qt::Key_Escape);
    // One side is made a std::string so that the names are compared as text; two char pointers
    // would be compared by address.
    EXPECT_EQ(edit->text(), row.field == std::string("NUM") ? "3" : "no");
    EXPECT_EQ(edit->selectedText(), edit->text());
  }
}

}  // namespace
}  // namespace zento::test
