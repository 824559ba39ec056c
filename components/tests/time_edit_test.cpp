/*
 * Runs the time editor on a real, active form with real key presses and focus changes. Keys step
 * or edit the part at the caret, leaving the field repairs and bounds the text, and refused keys
 * are counted as beeps by the fake dialogs. A second edit exists only to take the focus away.
 */
#include "components/time_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>

#include "components/form_base.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The form owns both edits, so the raw pointers are valid only as long as the current form. The
// fake dialogs are declared first and so outlive it.
class TimeEditTest : public testkit::QtAppTest {
 public:
  void SetUp() override {
    form = std::make_unique<TFormBase>();
    edit = new TTimeEdit(form.get());
    edit->setObjectName("TimeEdit1");
    edit->setGeometry(10, 10, 80, 21);
    other = new TMyEdit(form.get());
    other->setObjectName("Edit1");
    other->setGeometry(10, 40, 80, 21);
    Run_Loaded_Steps(form.get());
    // Focus changes need an active window, so the form is shown and activated before the edit
    // takes the focus.
    ASSERT_TRUE(testkit::Show_Active(form.get()));
    edit->setFocus();
  }

  testkit::ScopedFakeDialogs dialogs;
  std::unique_ptr<TFormBase> form;
  TTimeEdit* edit = nullptr;
  TMyEdit* other = nullptr;
};

// One scenario: prepare the editor, set text and caret, type the keys one by one, optionally
// leave, then compare text and beeps.
struct TimeCase {
  const char* name;
  std::function<void(TTimeEdit&)> setup;
  QString text;
  int caret;
  QString typed;
  bool leave;
  QString text_after;
  int beeps;
};

TEST_F(TimeEditTest, StepsRepairsAndBounds) {
  const TimeCase cases[] = {
      {"the minute wraps to its minimum, the hour is not carried", {}, "23:59", 3, "+", false, "23:00", 0},
      {"hour 00 with minus stays", {}, "00:00", 0, "-", false, "00:00", 0},
      {"equal hour bounds leave the hour unbounded",
       [](TTimeEdit& e) {
         e.SetMinValueHour(5);
         // Equal bounds switch the limit off, so 23 steps on to 24 instead of wrapping.
         e.SetMaxValueHour(5);
       },
       "23:00", 1, "+", false, "24:00", 0},
      {"a typed 7 left alone becomes 07", {}, "  :  ", 0, "7", true, "07:00", 0},
      {"all blanks become 00:00", {}, "  :  ", 0, "", true, "00:00", 0},
      {"25 becomes 00 on leaving", {}, "25:30", 0, "", true, "00:30", 0},
      {"editor off: digits beep and plus still steps", [](TTimeEdit& e) { e.SetEditorEnabled(false); }, "10:00", 0,
       "5+", false, "11:00", 1},
      {"read-only beeps on plus", [](TTimeEdit& e) { e.setReadOnly(true); }, "10:00", 0, "+", false, "10:00", 1},
      {"a letter beeps", {}, "10:00", 0, "x", false, "10:00", 1},
      {"seconds step at caret 6 within their bounds",
       [](TTimeEdit& e) {
         e.SetNeedSeconds(true);
         // 30 + 1 is above this maximum, so the seconds go back to 00. In the next case two steps
         // of 15 take 30 to 45 and then to 60, which wraps to 00; the second step needs the caret
         // still in the minutes.
         e.SetMaxValueSec(30);
       },
       "00:00:30", 6, "+", false, "00:00:00", 0},
      {"steps keep the caret and use the increment", [](TTimeEdit& e) { e.IncrementMin = 15; }, "08:30", 4, "++",
       false, "08:00", 0},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds a fresh form for each case, so bounds and read-only flags do not leak into the next
    // one. Assigning the new form destroys the old one with its edits.
    SetUp();
    // An empty std::function throws when called, so cases without preparation are skipped here.
    if (c.setup) c.setup(*edit);
    edit->SetText(c.text);
    edit->deselect();
    edit->setCursorPosition(c.caret);
    // Reset after the preparation, so that only typing and leaving are counted.
    dialogs.fake.beeps = 0;
    for (QChar ch : c.typed) QTest::keyClick(edit, ch.toLatin1());
    if (c.leave) other->setFocus();
    EXPECT_EQ(edit->Text(), c.text_after);
    EXPECT_EQ(dialogs.fake.beeps, c.beeps);
  }
}

TEST_F(TimeEditTest, TimeValueIsComputedFromTheRepairedParts) {
  // Setting the text does not bound it. Time() works out its value from a repaired reading and
  // leaves the text alone.
  edit->SetText("25:30");
  EXPECT_DOUBLE_EQ(edit->Time(), Encode_Time(0, 30, 0));  // the hour taken as its minimum, before leaving
  EXPECT_EQ(edit->Text(), "25:30");
  edit->SetText("7 :5 ");
  EXPECT_DOUBLE_EQ(edit->Time(), Encode_Time(7, 5, 0));
  EXPECT_EQ(edit->ValueHour(), 0);  // "7 " read as it stands is no number: the minimum
  edit->SetValueMin(61);            // out of range: the minimum
  EXPECT_EQ(edit->Text(), "00:00");  // and the hour written as it reads
}

TEST_F(TimeEditTest, BoundsSettersRefuseOutOfRangeValues) {
  edit->SetMaxValueMin(30);
  EXPECT_EQ(edit->MaxValueMin(), 30);
  // A lowered maximum can be raised again up to 59; the 60 that follows leaves it there.
  edit->SetMaxValueMin(59);
  EXPECT_EQ(edit->MaxValueMin(), 59);
  edit->SetMaxValueMin(60);
  EXPECT_EQ(edit->MaxValueMin(), 59);
  edit->SetMaxValueHour(24);
  EXPECT_EQ(edit->MaxValueHour(), 23);
  edit->SetMinValueSec(-1);
  EXPECT_EQ(edit->MinValueSec(), 0);
}

TEST_F(TimeEditTest, EveryStepFiresOnChange) {
  int changes = 0;
  // Attached after the form is set up, so the count covers the key press alone: one step, one
  // event.
  edit->OnChange = [&](QObject*) { changes++; };
  edit->setCursorPosition(0);
  QTest::keyClick(edit, '+');
  EXPECT_EQ(edit->Text(), "01:00");
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace zento
