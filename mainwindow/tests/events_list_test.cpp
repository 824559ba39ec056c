// The events list of the main window without its widget: which lines it keeps, in which
// order, what the workstations hear, where the selection goes, and clearing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

#include "core/events/event_codes.h"
#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "mainwindow/station_events_list_logic.h"
#include "mainwindow/views/events_grid.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives a bare TStation_Events_List and reads back its rows, its current row and what it posts to
// the main window. A MessageRecorder takes that window's place, so a posted line arrives as a raw
// pointer in lParam which the test side has to take back and free. The settings, the event images
// and the shown kinds are global, so they are set up before a test and put back after it. One test
// lays a TEvents_Grid over the list to show rows and selection passing both ways, and the last one
// checks the look worked out for a single line without any list.
class EventsListTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_ = Settings;
    // With AUTO_ROW at 0 an added line does not report its room, so the tests see no side effect
    // of adding until one switches it on.
    Settings.AUTO_ROW = 0;
    Init_Event_Images();
    // All thirty low bits are set, one bit for an event group, so no line is held back until a
    // test clears a bit.
    Apply_GS_SHOW(0x3FFFFFFF);
    setMainWindowHandle(main_window.handle());
  }
  void TearDown() override {
    // The handle is global and the recorder dies with the fixture, so the handle must not outlive
    // it.
    setMainWindowHandle(No_Window);
    // Copies that a test left uncollected have no other owner; without this call they would leak.
    Free_Posted_Lines();
    Settings = saved_;
    Init_Event_Images();
    // Has to come after the settings are restored, because it reads the mask from them.
    Apply_GS_SHOW(Settings.GS_SHOW);
  }

  // A line of an event with an image, told apart by its extra text.
  static std::unique_ptr<TGS_Object> Line(const QString& tag, int code = EV_BALCONY_ALARM, int32_t room_aa = -1) {
    auto line = std::make_unique<TGS_Object>(nullptr, tag, QStringLiteral("event"), 1, code);
    line->ROOM_AA = room_aa;
    return line;
  }

  // The extra texts of the lines, row 0 first ("" for an empty row).
  QStringList Tags() const {
    QStringList out;
    for (int row = 0; row < list.Row_Count(); ++row) out << (list.Line(row) ? list.Line(row)->EXTRA_TEXT : QString());
    return out;
  }

  // The codes of the lines posted to the workstations so far; the copies are freed.
  QList<int> Free_Posted_Lines() {
    QList<int> codes;
    for (const testkit::ReceivedMessage& m : main_window.take()) {
      // The cast below is valid for this message alone; in another one lParam need not be a line.
      if (m.msg != WM_EVENT_TO_CLIENTS) continue;
      // The receiver owns the copy. It is deleted at the end of this pass, so its code is read
      // before that, and a second call finds only messages posted since.
      std::unique_ptr<TGS_Object> copy(reinterpret_cast<TGS_Object*>(m.lParam));
      codes << copy->CODE;
    }
    return codes;
  }

  testkit::MessageRecorder main_window;
  TStation_Events_List list;
  TSettings saved_;
};

TEST_F(EventsListTest, TheNewestLineComesFirstAndTheOldestGoesAtTheLimit) {
  // With a limit of 3 and five lines added, the rows hold 5, 4 and 3. A limit of 0 or below acts
  // like 1: the newest line is still kept.
  struct Case {
    int max_eve;
    int added;
    int kept;
  } const cases[] = {{100, 100, 100}, {100, 101, 100}, {3, 5, 3}, {1, 2, 1}, {0, 2, 1}, {-5, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MAX_EVE " << c.max_eve << ", " << c.added << " lines");
    Settings.MAX_EVE = c.max_eve;
    list.Clear();
    for (int n = 1; n <= c.added; ++n) list.Add_Event_Line(Line(QString::number(n)));
    ASSERT_EQ(list.Row_Count(), c.kept);
    EXPECT_EQ(list.Line(0)->EXTRA_TEXT, QString::number(c.added));
    EXPECT_EQ(list.Line(c.kept - 1)->EXTRA_TEXT, QString::number(c.added - c.kept + 1));
    // The count covers dropped lines too, and collecting here lets the next case start from zero
    // messages.
    EXPECT_EQ(Free_Posted_Lines().size(), c.added) << "every line goes to the workstations";
  }
}

TEST_F(EventsListTest, AHiddenKindReachesTheWorkstationsButNotTheList) {
  const int group = Event_Group_Of(EV_BALCONY_ALARM);
  // A negative group would make the shift below undefined, so the test stops here in that case.
  ASSERT_GE(group, 0);
  Apply_GS_SHOW(0x3FFFFFFFu & ~(1u << group));
  list.Add_Event_Line(Line(QStringLiteral("hidden")));
  // A list without lines still has one empty row, hence one empty string and not an empty result.
  EXPECT_EQ(Tags(), QStringList{""});
  EXPECT_EQ(Free_Posted_Lines(), QList<int>{EV_BALCONY_ALARM});

  list.Add_Event_Line(nullptr);
  list.Set_Destroying(true);
  list.Add_Event_Line(Line(QStringLiteral("late")));
  EXPECT_EQ(Tags(), QStringList{""});
  EXPECT_TRUE(Free_Posted_Lines().isEmpty()) << "nothing is posted for no line or while closing";
}

TEST_F(EventsListTest, AfterClearingTheFirstLineTakesTheEmptyRow) {
  list.Add_Event_Line(Line(QStringLiteral("a")));
  list.Add_Event_Line(Line(QStringLiteral("b")));
  list.Clear();
  EXPECT_EQ(Tags(), QStringList{""});
  list.Add_Event_Line(Line(QStringLiteral("c")));
  EXPECT_EQ(Tags(), QStringList{"c"});
  list.Add_Event_Line(Line(QStringLiteral("d")));
  EXPECT_EQ(Tags(), (QStringList{"d", "c"}));
  // A row that holds a line gives a single space as its text, which sets it apart from the empty
  // row left by clearing.
  EXPECT_EQ(list.Text(0), QStringLiteral(" "));
}

TEST_F(EventsListTest, TheSelectionFollowsTheNewLineOnlyFromTheTop) {
  struct Case {
    int selected;
    int after;
  } const cases[] = {{-1, 0}, {0, 0}, {2, 2}, {5, 5}, {6, 0}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    list.Clear();
    for (int n = 0; n < 5; ++n) list.Add_Event_Line(Line(QString::number(n)));
    list.Set_Row(c.selected);
    list.Add_Event_Line(Line(QStringLiteral("new")));
    EXPECT_EQ(list.Row(), c.after);
  }
}

TEST_F(EventsListTest, AwayFromTheTopTheListReturnsOnTheSixteenthTick) {
  ASSERT_EQ(Events_Return_Ticks, 16) << "the count exceeds 15";
  for (int n = 0; n < 4; ++n) list.Add_Event_Line(Line(QString::number(n)));
  list.Set_Row(3);
  // Fifteen ticks, one short of the return.
  for (int tick = 1; tick < Events_Return_Ticks; ++tick) list.Events_Back_To_Top();
  EXPECT_EQ(list.Row(), 3);
  list.GS_GridColRowClick(0, 3, true);
  EXPECT_EQ(list.Return_Counter(), 0) << "a click starts the count again";
  // Without the restart by the click, the first of these ticks would be the sixteenth and would
  // move the selection.
  for (int tick = 1; tick < Events_Return_Ticks; ++tick) list.Events_Back_To_Top();
  EXPECT_EQ(list.Row(), 3);
  list.Events_Back_To_Top();
  EXPECT_EQ(list.Row(), 0);
  EXPECT_EQ(list.Return_Counter(), 0);
  list.Events_Back_To_Top();
  EXPECT_EQ(list.Return_Counter(), 0) << "no count on the first row";
}

TEST_F(EventsListTest, TheRoomOfALineIsShownOnAClickAndWithAutoRow) {
  QList<int32_t> shown;
  list.On_Show_Room = [&](int32_t aa) { shown << aa; };
  list.Add_Event_Line(Line(QStringLiteral("a"), EV_BALCONY_ALARM, 12));
  Settings.AUTO_ROW = 1;
  // The newest line is row 0, so b reports 13 as it is added and a, now in row 1, is the line
  // clicked below. Of the three clicks just one reports 12.
  list.Add_Event_Line(Line(QStringLiteral("b"), EV_BALCONY_ALARM, 13));
  list.GS_GridColRowClick(0, 1, true);
  list.GS_GridColRowClick(0, 1, false);
  list.GS_GridColRowClick(1, 1, true);
  EXPECT_EQ(shown, (QList<int32_t>{13, 12}));
}

TEST_F(EventsListTest, ClearingAsksFirstAndKeepsTheListOnNo) {
  testkit::ScopedFakeMessageBox boxes;
  list.Add_Event_Line(Line(QStringLiteral("a")));
  // An answer of 7 leaves the list as it is, and 6 clears it.
  boxes.fake.answer = 7;
  list.GS_Clear_ItemClick();
  EXPECT_EQ(Tags(), QStringList{"a"});
  boxes.fake.answer = 6;
  list.GS_Clear_ItemClick();
  EXPECT_EQ(Tags(), QStringList{""});
  ASSERT_EQ(boxes.fake.messages().size(), 2);
  EXPECT_EQ(boxes.fake.messages()[0], QStringLiteral("DELETE EVENTS|Clear Events list? (not from disk)|292"));
}

TEST_F(EventsListTest, TheGridFollowsTheListAndItsPopupClearsIt) {
  testkit::ScopedFakeMessageBox boxes;
  // The popup's clear item asks the same question, so the answer must be ready before the action
  // is triggered.
  boxes.fake.answer = 6;
  TEvents_Grid grid(list);
  for (int n = 0; n < 3; ++n) list.Add_Event_Line(Line(QString::number(n)));
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cells(0, 2), QStringLiteral(" "));
  ASSERT_TRUE(grid.SetRow(2));
  EXPECT_EQ(list.Row(), 2) << "the list hears the grid's selection";
  for (int tick = 0; tick < Events_Return_Ticks; ++tick) list.Events_Back_To_Top();
  EXPECT_EQ(grid.Row(), 0) << "and the grid the list's return to the top";
  QAction* clear = grid.PopupMenu1()->findChild<QAction*>(QStringLiteral("GS_Clear_Item"));
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->text(), QStringLiteral("Clear events")) << "in the active language";
  Set_Language(LANG_GREEK);
  grid.Apply_Language_Texts();
  EXPECT_EQ(clear->text(), QStringLiteral("Διαγραφή συμβάντων"));
  // The language is global and this fixture does not restore it, so the test does so itself.
  Set_Language(LANG_ENGLISH);
  clear->trigger();
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_TRUE(grid.Cells(0, 0).isEmpty());
}

TEST(EventLineLookTest, TheBandColourFollowsTheKindAndTheExtraTextIsCut) {
  struct Case {
    int16_t kind;
    QString extra;
    uint32_t colour;
    // The extra text goes on a second line and is cut to 12 characters: "by the cleaner Maria"
    // becomes "by the clean". Without extra text there is no second line, and the event text may
    // wrap instead.
    QString text;
    bool wrap;
  } const cases[] = {
      {-1, QString(), 0xC0C0C0, QStringLiteral("Fire"), true},
      {XPORT_ROOM, QStringLiteral("by the cleaner Maria"), 0xF7F0F7, QStringLiteral("Fire\nby the clean"), false},
      {XPORT_ACCESS1, QStringLiteral("short"), 0x00FFFF, QStringLiteral("Fire\nshort"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TGS_Object line(nullptr, c.extra, QStringLiteral("Fire"), 1, EV_FIRE_ALARM);
    line.DEVICE_KIND = c.kind;
    const TEvent_Line_Look look = Event_Line_Look(line);
    EXPECT_EQ(look.Title_Color, c.colour);
    EXPECT_EQ(look.Event_Text, c.text);
    EXPECT_EQ(look.Word_Wrap, c.wrap);
  }
}

}  // namespace
}  // namespace zento
