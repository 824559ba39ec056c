// The four-part address edit: which part a run of keys ends in and what each part holds,
// first over plain values, then typed into the widget.

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "admin/windows/ip_parts_edit.h"
#include "admin/windows/ip_parts_edit_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// '\b' stands for Backspace.
void Type(TIP_Parts_State& state, const char* keys) {
  // Every key works on the state the previous one left, so a focus change decides which part
  // receives the next character.
  for (const char* k = keys; *k; ++k) {
    if (*k == '\b')
      IP_Parts_Key(state, TIP_Parts_Key::Backspace);
    else
      IP_Parts_Key(state, TIP_Parts_Key::Character, QLatin1Char(*k));
  }
}

std::string Joined(const TIP_Parts_State& s) {
  return (s.Parts[0] + QLatin1Char('|') + s.Parts[1] + QLatin1Char('|') + s.Parts[2] + QLatin1Char('|') + s.Parts[3])
      .toStdString();
}

// Each case starts from given parts, focus, cursor and selection, and compares only the final
// parts and focus. For "192168" the third digit fills the first part and moves on, then 168 does
// the same, so the focus ends in part 2. For "256" the 6 would make a value above 255, so it is
// dropped and the focus stays with 25.
TEST(IPPartsEditLogic, KeysMoveBetweenThePartsAndKeepEachANumberOf0To255) {
  const struct {
    const char* what;
    const char* start;  // the four parts, '|' between them
    int focus, cursor;
    int sel_start, sel_length;  // in the focused part; -1: none
    const char* keys;
    const char* parts;
    int end_focus;
  } cases[] = {
      {"three digits move on", "|||", 0, 0, -1, 0, "192168", "192|168||", 2},
      {"a whole address", "|||", 0, 0, -1, 0, "10.0,0.7", "10|0|0|7", 3},
      {"dot and comma move on from an empty part", "|||", 0, 0, -1, 0, ".,", "|||", 2},
      {"a value above 255 is refused", "|||", 0, 0, -1, 0, "256", "25|||", 0},
      {"letters and a fourth digit are refused", "|||", 3, 0, -1, 0, "1a2b34", "|||123", 3},
      {"the last part keeps the focus", "1|2|3|", 3, 0, -1, 0, "...", "1|2|3|", 3},
      {"entering a part selects it, typing replaces", "|168|1|", 0, 0, -1, 0, "192" "10", "192|10|1|", 1},
      {"a third digit typed over a selection stays", "123|||", 0, 3, 2, 1, "4", "124|||", 0},
      {"backspace in an empty part goes back", "12|||", 1, 0, -1, 0, "\b", "12|||", 0},
      {"then it deletes at the end of that part", "12|||", 1, 0, -1, 0, "\b\b3", "13|||", 0},
      {"backspace at the start of a part with text stays", "12|34||", 1, 0, -1, 0, "\b", "12|34||", 1},
      {"backspace clears a selection, then goes back", "12|34||", 1, 2, 0, 2, "\b\b", "12|||", 0},
      {"backspace in the first empty part stays", "|||", 0, 0, -1, 0, "\b\b", "|||", 0},
      {"going back and typing on", "1|||", 0, 1, -1, 0, "9.\b\b8", "18|||", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TIP_Parts_State state;
    const QStringList start = QString::fromLatin1(c.start).split(QLatin1Char('|'));
    // The start text has three bars, and split keeps empty pieces, so there are four strings to
    // copy even for "|||".
    for (size_t i = 0; i < state.Parts.size(); ++i) state.Parts[i] = start[static_cast<int>(i)];
    state.Focus = c.focus;
    state.Cursor = c.cursor;
    state.Sel_Start = c.sel_start;
    state.Sel_Length = c.sel_length;
    // The last case shows the rules together: 1 becomes 19, the dot moves to the empty second
    // part, the first Backspace only goes back, the second deletes the 9, and 8 makes 18.
    Type(state, c.keys);
    EXPECT_EQ(Joined(state), c.parts);
    EXPECT_EQ(state.Focus, c.end_focus);
  }
}

TEST(IPPartsEditLogic, ControlKeysAreLeftToThePart) {
  TIP_Parts_State state;
  // False means the key was not used, so the edit can still handle Tab itself. The letter below
  // returns true because it is swallowed, although it changes nothing.
  EXPECT_FALSE(IP_Parts_Key(state, TIP_Parts_Key::Character, QChar(u'\t')));
  EXPECT_TRUE(IP_Parts_Key(state, TIP_Parts_Key::Character, QLatin1Char('x')));
  EXPECT_EQ(Joined(state), "|||");
}

class IPPartsEditTest : public testkit::QtAppTest {};

TEST_F(IPPartsEditTest, TypedKeysMoveTheFocusAndTheValuesFollow) {
  // The four names become the object names of the part edits, in order.
  TIP_Parts_Edit edit({QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")});
  ASSERT_TRUE(testkit::Show_Active(&edit));
  for (int i = 0; i < 4; ++i) edit.Set_Part(i, 0);
  edit.Part_Edit(0)->setFocus();
  // With the first part's content selected, the first typed digit replaces it and is not added to
  // it.
  edit.Part_Edit(0)->selectAll();
  // Each key goes to the part that has the focus at that moment, as on a desktop.
  auto type = [&](const QString& keys) {
    for (QChar ch : keys) {
      // The target is looked up again for each key because the previous key may have moved the
      // focus. The max keeps the index valid if no part has the focus.
      QLineEdit* part = edit.Part_Edit(std::max(0, edit.Focused_Part()));
      if (ch == QLatin1Char('\b'))
        QTest::keyClick(part, Qt::Key_Backspace);
      else
        QTest::keyClicks(part, QString(ch));
    }
  };
  type(QStringLiteral("19216"));
  EXPECT_EQ(edit.Focused_Part(), 1) << "the third digit moved on";
  // The 8 completes 168 and moves to the third part, 1 is typed there, and the dot moves on to the
  // fourth.
  type(QStringLiteral("81."));
  EXPECT_EQ(edit.Focused_Part(), 3);
  type(QStringLiteral("25"));
  EXPECT_EQ(edit.Part(0), 192);
  EXPECT_EQ(edit.Part(1), 168);
  EXPECT_EQ(edit.Part(2), 1);
  EXPECT_EQ(edit.Part(3), 25);
  EXPECT_EQ(edit.Part_Edit(1)->objectName(), QStringLiteral("S2"));
  // Emptying the last part and one Backspace more goes back to the third part.
  type(QStringLiteral("\b\b\b"));
  // Two Backspaces remove the 5 and the 2. The third finds the part empty and only moves the focus
  // back, so the third part still holds its 1.
  EXPECT_EQ(edit.Part_Edit(3)->text(), QString());
  EXPECT_EQ(edit.Focused_Part(), 2);
  // Backspace now deletes that 1, and the 2 takes its place.
  type(QStringLiteral("\b2"));
  EXPECT_EQ(edit.Part(2), 2);
  EXPECT_EQ(edit.Part(3), 0) << "an empty part reads 0";
}

}  // namespace
}  // namespace zento
