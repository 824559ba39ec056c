// The data-aware edit: the trimmed text it stores, a reformatting that is no change, the
// number rules of numeric fields, the typing language of text fields, Escape and paste.

#include "components/my_db_edit.h"

#include <QClipboard>

#include "components/tests/db_controls_fixture.h"
#include "components/window_helpers.h"
#include "platform/format_settings.h"

namespace zento::test {
namespace {

// Types, pastes and moves the focus in a TMyDBEdit bound to one field, then compares the edit's
// text, the field, the dataset's state and the beeps counted by the fake dialogs. Text goes from
// the keyboard through the edit's own filters into the edit, and reaches the field when the focus
// moves to another control; Post then ends the dataset's edit state. The table-driven tests run
// SetUp again for each row and make the edit afterwards, because Make_Edit takes the form and
// source as they are at that moment.
class MyDBEditTest : public DBControlsTest {
 protected:
  // The form is the parent and so owns the edit; callers don't delete it.
  TMyDBEdit* Make_Edit(const char* field) {
    auto* edit = new TMyDBEdit(form.get());
    edit->setObjectName("Edit");
    edit->setGeometry(10, 50, 150, 24);
    edit->SetDataSource(source.get());
    edit->SetDataField(QString::fromLatin1(field));
    return edit;
  }
  // Types text at the caret (QTest types ASCII only; other letters go as text events).
  static void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
      if (ch.unicode() < 128) {
        QTest::keyClick(w, ch.toLatin1());
      } else {
        // The letter travels as the event's text under an unknown key code, and the edit sees it
        // as it would see a typed one.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
      }
    }
  }
  void Caret(TMyDBEdit* edit, int position) {
    edit->deselect();
    edit->setCursorPosition(position);
  }
};

TEST_F(MyDBEditTest, TheStoredTextIsTrimmedAsHowToTrimSays) {
  struct Row {
    // All rows type two spaces, "ab" and one space; stored is what the field holds after the edit
    // is left.
    my_trim_type trim;
    const char* stored;
  } rows_of_trims[] = {{trim_str_both, "ab"}, {trim_str_left, "ab "}, {trim_str_none, "  ab "}};
  for (const Row& row : rows_of_trims) {
    SCOPED_TRACE(row.stored);
    SetUp();
    TMyDBEdit* edit = Make_Edit("NAME");
    edit->SetHowToTrim(row.trim);
    edit->SetShape1_Visible(true);
    Show_Form();
    Focus(edit);
    edit->selectAll();
    Type(edit, "  ab ");
    // Typing alone puts the dataset into edit state, before anything has been written to the
    // field.
    EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(edit->Shape1()->isVisible());
    EXPECT_TRUE(Form_Is_Modified(form.get()));
    Focus(after);  // leaving writes the field
    EXPECT_EQ(Field("NAME")->AsString(), row.stored);
    // Leaving the edit only fills the field. The marker and the form's modified flag last until
    // the record is posted.
    ASSERT_TRUE(rows->Post());
    EXPECT_FALSE(edit->Shape1()->isVisible());
    EXPECT_FALSE(Form_Is_Modified(form.get()));
  }
}

TEST_F(MyDBEditTest, EnteringAndLeavingAFormattedNumberIsNoChange) {
  Field("PRICE")->DisplayFormat = "#,##0.00";
  Set_Field("PRICE", 1234.5);
  // Posting brings the dataset back to browse state, so that an edit state found at the end could
  // only come from entering or leaving.
  ASSERT_TRUE(rows->Post());
  TMyDBEdit* edit = Make_Edit("PRICE");
  edit->SetShape1_Visible(true);
  Show_Form();
  EXPECT_EQ(edit->Text(), "1,234.50");
  Focus(edit);
  // The display format applies only while the edit has no focus. The text changes on entry and on
  // exit, and neither change may count as the user's.
  EXPECT_EQ(edit->Text(), "1234.5");
  Focus(after);
  EXPECT_EQ(edit->Text(), "1,234.50");
  EXPECT_FALSE(edit->isModified());
  EXPECT_FALSE(edit->Shape1()->isVisible());
  EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
  EXPECT_FALSE(Form_Is_Modified(form.get()));
}

struct TypingRow {
  const char* name;
  const char* field;
  FbValue value;
  std::function<void(TMyDBEdit&)> setup;  // also places the caret
  QString typed;
  QString text_after;
  int beeps;
};

TEST_F(MyDBEditTest, TypedCharactersFollowTheFieldsType) {
  TFormatSettings comma;
  comma.DecimalSeparator = QLatin1Char(',');
  comma.ThousandSeparator = QLatin1Char('.');
  // The separators have to stay swapped while the edits format and filter their text, so this
  // object lives until the end of the test. 12.5 then reads "12,5", with the caret at 4 after its
  // last character.
  ScopedFormatSettings separators(comma);
  const TypingRow cases[] = {
      {"a second decimal comma beeps", "PRICE", 12.5, [](TMyDBEdit& e) { e.setCursorPosition(4); }, ",", "12,5", 1},
      {"the thousand separator types the decimal one, which beeps too", "PRICE", 12.5,
       [](TMyDBEdit& e) { e.setCursorPosition(4); }, ".", "12,5", 1},
      {"a comma replaces a selection that holds the comma", "PRICE", 12.5,
       [](TMyDBEdit& e) { e.setSelection(2, 2); }, ",", "12,", 0},
      {"a comma replacing a selection without one beeps while the rest holds one", "PRICE", 12.5,
       [](TMyDBEdit& e) { e.setSelection(3, 1); }, ",", "12,5", 1},
      {"a minus at position 0 is taken once", "NUM", 15, [](TMyDBEdit& e) { e.setCursorPosition(0); }, "--", "-15", 0},
      {"a plus after the minus is dropped without a beep", "NUM", -15, [](TMyDBEdit& e) { e.setCursorPosition(0); },
       "+", "-15", 0},
      {"a minus at position 1 is dropped without a beep", "NUM", 15, [](TMyDBEdit& e) { e.setCursorPosition(1); },
       "-", "15", 0},
      {"ch_Greek maps a Latin letter on a text field", "NAME", "",
       [](TMyDBEdit& e) { e.SetLang_Type(ch_Greek); }, "ab", QString::fromUtf8("αβ"), 0},
      {"ch_Greek does nothing on an integer field, which refuses the letter", "NUM", 15,
       [](TMyDBEdit& e) {
         e.SetLang_Type(ch_Greek);
         e.setCursorPosition(2);
       },
       "a", "15", 1},
      {"the edit's letter case comes before the language", "NAME", "",
       [](TMyDBEdit& e) {
         e.SetCharCase(ecUpperCase);
         e.SetLang_Type(ch_Greek);
       },
       "a", QString::fromUtf8("Α"), 0},
      {"CharsToReject beeps", "NAME", "", [](TMyDBEdit& e) { e.SetCharsToReject("x"); }, "axb", "ab", 1},
  };
  for (const TypingRow& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Set_Field(c.field, c.value);
    ASSERT_TRUE(rows->Post());
    TMyDBEdit* edit = Make_Edit(c.field);
    Show_Form();
    Focus(edit);
    // Entering selects the whole text, and typing would replace it. The selection is dropped first
    // so that a row's setup decides where the characters go.
    edit->deselect();
    c.setup(*edit);
    // Counting starts here, so a beep from building or entering the edit isn't charged to the
    // typing.
    dialogs.fake.beeps = 0;
    Type(edit, c.typed);
    EXPECT_EQ(edit->Text(), c.text_after);
    EXPECT_EQ(dialogs.fake.beeps, c.beeps);
  }
}

TEST_F(MyDBEditTest, EscapeWithoutAHandlerShowsTheFieldAgain) {
  TMyDBEdit* edit = Make_Edit("NAME");
  int escapes = 0;
  Show_Form();
  Focus(edit);
  Type(edit, "x");
  EXPECT_EQ(edit->Text(), "x");  // the whole text was selected on entry
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->Text(), "no");
  EXPECT_EQ(edit->selectedText(), "no");

  // With a handler assigned, Escape calls it and leaves the text alone: "y" stays, where the
  // field's "no" came back before.
  edit->ByPressedEscapeEvent = [&](QObject*) { escapes++; };
  Type(edit, "y");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(edit->Text(), "y");
}

TEST_F(MyDBEditTest, APasteNeedsADataSourceThatLetsAnEditStart) {
  QGuiApplication::clipboard()->setText("pasted");
  struct Row {
    const char* name;
    bool with_source;
    bool auto_edit;
    bool allow_paste;
    const char* text_after;
  } cases[] = {
      {"without a data source every paste is refused", false, true, true, ""},
      {"AutoEdit off in browse state refuses it", true, false, true, "no"},
      {"Allow_Paste off refuses it", true, true, false, "no"},
      {"AutoEdit on starts the edit", true, true, true, "pasted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    source->AutoEdit = c.auto_edit;
    TMyDBEdit* edit = Make_Edit("NAME");
    // Make_Edit connects the source, so the row without one has to take it away again.
    if (!c.with_source) edit->SetDataSource(nullptr);
    edit->SetAllow_Paste(c.allow_paste);
    Show_Form();
    Focus(edit);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // The accepted paste replaces "no" completely, since entering the edit selected it.
    EXPECT_EQ(edit->Text(), c.text_after);
  }
}

}  // namespace
}  // namespace zento::test
