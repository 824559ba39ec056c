// The workstation's events list: record 0 through the dispatcher (a filtered code adds no
// line but still plays its sound), the line as the station sent it, the 100-line limit
// with the newest on row 0, the return to row 0 after 16 idle seconds while the grids
// panel shows, a click on a line selecting its room's grid row, clearing after the
// question; and on the main window: Panel1 with GS_Grid fed by the link, and the debug
// list cleared by a double click.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "components/my_jvht_list_box.h"
#include "core/services/service_slot.h"
#include "mainwindow/views/events_grid.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/record_dispatcher.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/ws_events_list_logic.h"
#include "workstation/windows/ws_events_panel.h"
#include "workstation/ws_language.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {
namespace {

// The main window's slot, recording the sounds it is asked to play.
class Main_Window_Recorder : public QObject, public MessageReceiver {
 public:
  // Takes the main window's place in Window_Handles, so that messages for WIN_MAIN arrive here;
  // the destructor empties the slot, or later messages would go to a dead object.
  Main_Window_Recorder() : MessageReceiver(this) { Window_Handles[WIN_MAIN] = handle(); }
  ~Main_Window_Recorder() override { Window_Handles[WIN_MAIN] = No_Window; }
  intptr_t handleMessage(unsigned msg, uintptr_t w, intptr_t) override {
    // The sound number travels in the first parameter; other messages are answered with 0 and not
    // kept.
    if (msg == WM_ALARM_PLAY) sounds.push_back(static_cast<int>(w));
    return 0;
  }
  std::vector<int> sounds;
};

// Builds a record 0 with fixed texts. A room_aa above 0 makes it a room's line (device kind 0 and
// a room label); with the default 0 the kind is -1 and the label a placeholder.
TSrv_Event_Line Event(uint8_t code, const QString& extra, bool play = false, int32_t sound = 0, int32_t room_aa = 0) {
  TSrv_Event_Line line;
  line.Device_Kind = room_aa > 0 ? 0 : -1;
  line.Room_Label = room_aa > 0 ? QStringLiteral("Room 101") : QStringLiteral("**** ??? ****");
  line.Date = QStringLiteral("02/03/2024");
  line.Time = QStringLiteral("10:11:12");
  line.Image = 7;
  line.Event_Name = QStringLiteral("Fire");
  line.Extra_Text = extra;
  line.Code = code;
  line.Room_AA = room_aa;
  line.Play = play;
  line.Sound = sound;
  return line;
}

// SetUp gives image 5 to code 13 and leaves -1 for code 14; that entry is what makes one shown and
// the other filtered.
constexpr uint8_t Shown_Code = 13;
constexpr uint8_t Filtered_Code = 14;

class WsEventsListTest : public test::ModelTest {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    ModelTest::SetUp();
    // Written by hand and not built from a mask, so that exactly one code has an image; TearDown
    // rebuilds the shared table.
    Event_Images.fill(-1);
    Event_Images[Shown_Code] = 5;
    // Stands in for the main window's part of the path: the dispatcher calls the installed view
    // service, and the view passes the line to the list.
    view_.on_event_line = [this](const TSrv_Event_Line& line) { list_.Add_Event_Line(line); };
    Install<TWs_Main_View_Service>(&view_);
  }
  void TearDown() override {
    // The service is taken out before the fixture's own members go, since it points at view_.
    Remove<TWs_Main_View_Service>(&view_);
    Build_Event_Image_Table(0);
    ModelTest::TearDown();
  }
  // Sends the line the whole way: encoded as the station's record, read by the dispatcher, then
  // one turn of the event loop so that messages still queued are handled before the test looks.
  void Dispatch(const TSrv_Event_Line& line) {
    dispatcher_.Dispatch_Record(Encode_Srv_Event_Line(line));
    QCoreApplication::processEvents();
  }
  // The extra texts of the lines, row 0 first ("" for an empty row).
  QStringList Tags() const {
    QStringList out;
    for (int row = 0; row < list_.Row_Count(); ++row) out << (list_.Line(row) ? list_.Line(row)->EXTRA_TEXT : QString());
    return out;
  }

  // Declared before view_, whose callback uses it, so it is destroyed after it.
  TWs_Events_List list_;
  testkit::FakeWsMainView view_;
  TRecord_Dispatcher dispatcher_;
  Main_Window_Recorder main_window_;
};

TEST_F(WsEventsListTest, AFilteredCodeAddsNoLineButStillPlaysItsSound) {
  struct Case {
    uint8_t code;
    bool play;
    int32_t sound;
    bool line;
  } const cases[] = {
      {Shown_Code, false, 0, true},
      {Shown_Code, true, 3, true},
      {Filtered_Code, true, 6, false},
      {Filtered_Code, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code) << ", play " << c.play);
    list_.Clear();
    main_window_.sounds.clear();
    Dispatch(Event(c.code, QStringLiteral("x"), c.play, c.sound));
    // A cleared list still has one empty row, so Tags gives one empty string and not an empty list
    // when the code is filtered.
    EXPECT_EQ(Tags(), QStringList{c.line ? QStringLiteral("x") : QString()});
    EXPECT_EQ(main_window_.sounds, c.play ? std::vector<int>{c.sound} : std::vector<int>{});
  }
}

TEST_F(WsEventsListTest, TheLineIsTheStationsOwnWithItsDateAndTime) {
  Dispatch(Event(Shown_Code, QStringLiteral("by Maria"), false, 0, 12));
  const TGS_Object* line = list_.Line(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->DEVICE_KIND, 0);
  EXPECT_EQ(line->ROOM_LABEL, QStringLiteral("Room 101"));
  EXPECT_EQ(line->DATE_STR, QStringLiteral("02/03/2024")) << "not the time it arrived here";
  EXPECT_EQ(line->TIME_STR, QStringLiteral("10:11:12"));
  EXPECT_EQ(line->IMAGE, 7);
  EXPECT_EQ(line->EVENT_NAME, QStringLiteral("Fire"));
  EXPECT_EQ(line->EXTRA_TEXT, QStringLiteral("by Maria"));
  EXPECT_EQ(line->CODE, Shown_Code);
  EXPECT_EQ(line->ROOM_AA, 12);
}

TEST_F(WsEventsListTest, TheHundredAndFirstLineDropsTheOldestAndTheNewestIsRowZero) {
  for (int n = 1; n <= Events_Max_Lines; ++n) Dispatch(Event(Shown_Code, QString::number(n)));
  ASSERT_EQ(list_.Row_Count(), 100);
  EXPECT_EQ(list_.Line(0)->EXTRA_TEXT, QStringLiteral("100"));
  EXPECT_EQ(list_.Line(99)->EXTRA_TEXT, QStringLiteral("1"));
  Dispatch(Event(Shown_Code, QStringLiteral("101")));
  ASSERT_EQ(list_.Row_Count(), 100);
  EXPECT_EQ(list_.Line(0)->EXTRA_TEXT, QStringLiteral("101"));
  EXPECT_EQ(list_.Line(99)->EXTRA_TEXT, QStringLiteral("2")) << "the oldest went";
  EXPECT_EQ(list_.Row(), 0) << "the newest line is selected";
}

TEST_F(WsEventsListTest, SixteenIdleSecondsWithTheGridsShownSelectRowZero) {
  for (int n = 0; n < 5; ++n) list_.Add_Event_Line(Event(Shown_Code, QString::number(n)));
  list_.Set_Row(3);
  // Thirty ticks are well past the limit of 16, so the row would have moved if a hidden grids
  // panel counted.
  for (int second = 1; second <= 30; ++second) list_.Sec_Timer_Tick(false);
  EXPECT_EQ(list_.Row(), 3) << "no count while another panel shows";
  // Fifteen ticks, one short of the limit. The click then sets the count back to zero, so fifteen
  // more still leave row 3, and only the sixteenth after the click moves the selection.
  for (int second = 1; second < Events_Return_Seconds; ++second) list_.Sec_Timer_Tick(true);
  EXPECT_EQ(list_.Row(), 3);
  list_.GS_GridColRowClick(0, 3, true);
  for (int second = 1; second < Events_Return_Seconds; ++second) list_.Sec_Timer_Tick(true);
  EXPECT_EQ(list_.Row(), 3) << "a click starts the count again";
  list_.Sec_Timer_Tick(true);
  EXPECT_EQ(list_.Row(), 0);

  // A new line while a lower row is selected leaves the selection on its row number.
  list_.Set_Row(2);
  // Row 2 now holds the line that was in row 1: the selection keeps its number and not its line.
  list_.Add_Event_Line(Event(Shown_Code, QStringLiteral("new")));
  EXPECT_EQ(list_.Row(), 2);
  EXPECT_EQ(list_.Line(0)->EXTRA_TEXT, QStringLiteral("new"));
}

TEST_F(WsEventsListTest, ALeftClickOnALineSelectsItsRoomsRowOfTheGrid) {
  Add(Image(30, 101));
  Add(Image(31, 102));
  Sort_Grid_Rooms();
  std::vector<int> rows;
  list_.Select_Grid_Row = [&](int row) { rows.push_back(row); };
  list_.Add_Event_Line(Event(Shown_Code, QStringLiteral("a"), false, 0, 31));
  list_.Add_Event_Line(Event(Shown_Code, QStringLiteral("b"), false, 0, 99));  // not in the grid
  list_.Add_Event_Line(Event(Shown_Code, QStringLiteral("c")));                 // no room
  // The newest line is on top: a is in row 2, b in row 1, c in row 0. Only a has a room that the
  // grid lists, and the last call, a click that is not the left button, must not report it again.
  list_.GS_GridColRowClick(0, 2, true);
  list_.GS_GridColRowClick(0, 1, true);
  list_.GS_GridColRowClick(0, 0, true);
  list_.GS_GridColRowClick(0, 2, false);
  EXPECT_EQ(rows, std::vector<int>{Index_To_Row(Find_Grid_Room_By_AA_Idx(31))});
  EXPECT_EQ(rows.front(), 2) << "room 102 is the second data row";
}

TEST_F(WsEventsListTest, ClearingAsksInTheLanguageAndTouchesOnlyTheScreen) {
  testkit::ScopedFakeMessageBox boxes;
  list_.Add_Event_Line(Event(Shown_Code, QStringLiteral("a")));
  // The answer 7 leaves the list alone, 6 clears it.
  boxes.fake.answer = 7;
  list_.GS_Clear_ItemClick();
  EXPECT_EQ(Tags(), QStringList{"a"});
  boxes.fake.answer = 6;
  Set_Language(1);
  list_.GS_Clear_ItemClick();
  // The language is global state and is set back before the ASSERT below, which could leave the
  // test early.
  Set_Language(0);
  EXPECT_EQ(Tags(), QStringList{""}) << "one empty row stays";
  ASSERT_EQ(boxes.fake.messages().size(), 2);
  EXPECT_EQ(boxes.fake.messages()[0], QStringLiteral("DELETE EVENTS|Clear Events list? (not from disk)|292"));
  EXPECT_EQ(boxes.fake.messages()[1],
            QStringLiteral("ΔΙΑΓΡΑΦΗ ΣΥΜΒΑΝΤΩΝ|Θα διαγραφεί η λίστα συμβάντων\r(μόνο από την οθόνη).\rΝα συνεχίσω;|292"));
}

class WsEventsPanelTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // With all bits of the mask set Shown_Code has an image, so its lines pass the form's
    // dispatcher.
    Build_Event_Image_Table(0xFFFFFFFF);
  }
  void TearDown() override { Build_Event_Image_Table(0); }
  QTemporaryDir folder_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(WsEventsPanelTest, TheMainWindowsPanelOneShowsTheLinesOfTheLink) {
  TForm1 form(folder_.path());
  ASSERT_NE(form.Panel1, nullptr);
  EXPECT_EQ(form.Panel1->objectName(), QStringLiteral("Panel1"));
  TEvents_Grid* grid = form.Panel1->GS_Grid;
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->objectName(), QStringLiteral("GS_Grid"));
  EXPECT_EQ(grid->DefaultRowHeight(), 60);
  // The records enter through the form's own link, so the test covers the wiring from dispatcher
  // to panel and not just the list.
  for (int n = 0; n < 3; ++n) form.Link().Dispatcher().Dispatch_Record(Encode_Srv_Event_Line(Event(Shown_Code, QString::number(n))));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(form.Events_List().Line(0)->EXTRA_TEXT, QStringLiteral("2"));
  QAction* clear = grid->PopupMenu1()->findChild<QAction*>(QStringLiteral("GS_Clear_Item"));
  ASSERT_NE(clear, nullptr);

  form.Set_Language_Texts(0);
  EXPECT_EQ(form.Panel1->Caption->text(), QStringLiteral("Events"));
  EXPECT_EQ(clear->text(), QStringLiteral("Clear events"));
  // The panel's texts are set without a language argument, so the active language has to change
  // before the form is told to apply them.
  Set_Language(1);
  form.Set_Language_Texts(1);
  EXPECT_EQ(form.Panel1->Caption->text(), QStringLiteral("Συμβάντα"));
  EXPECT_EQ(clear->text(), QStringLiteral("Διαγραφή συμβάντων"));
  Set_Language(0);
}

TEST_F(WsEventsPanelTest, ADoubleClickClearsTheDebugList) {
  TForm1 form(folder_.path());
  form.resize(1000, 700);
  form.Show_Debug_Panel(true);
  form.show();
  for (int n = 0; n < 3; ++n) form.Log_Debug(QStringLiteral("line %1").arg(n));
  ASSERT_EQ(form.Memo1->Count(), 3);
  // visualRect answers in viewport coordinates, so the double click goes to the viewport and not
  // to the list widget.
  const QRect first = form.Memo1->visualRect(form.Memo1->model()->index(0, 0));
  QTest::mouseDClick(form.Memo1->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(form.Memo1->Count(), 0);
  // Both the widget and the list behind it must be empty, or the old lines could come back with
  // the next one.
  EXPECT_TRUE(form.Debug_List().Lines().isEmpty());
  form.Log_Debug(QStringLiteral("after"));
  EXPECT_EQ(form.Memo1->Count(), 1) << "the list goes on";
}

}  // namespace
}  // namespace zento::ws
