// The workstation's notice window: which record 9 entries show it (the entry's flag,
// MINIMA_SHO of the station, MINIMA_SHOW of this desk), its texts as a table over
// on-hold, CLEAN_ROOM_STATUS, PROT_SYNC and FIAS_DATE, the room text of twins and family
// masters, and the slide and its timing on a test clock (the timer's ticks), a second
// notice refilling it and sliding it in again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <optional>

#include "components/desktop_routines.h"
#include "components/my_image.h"
#include "components/rx_label.h"
#include "core/frames/room_status_words.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/record_dispatcher.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/windows/form_minima_wnd.h"
#include "workstation/windows/form_minima_wnd_logic.h"
#include "workstation/ws_links.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {
namespace {

// The notice texts part their lines with \r while the label shows \n, so the table test replaces
// one with the other before it compares.
const QString Clean_Inspected = QStringLiteral("***\rRoom should be Clean and Inspected\r***");
const QString Manually = QStringLiteral("***\rPlease Move customer manually\r***");
const QString Not_Arrived = QStringLiteral("***\rCustomer not arrived yet\r***");
const QString Checked_Out = QStringLiteral("***\rCustomer Checked Out?\r***");

// Customer() puts its people into this group, so each model that gets a record 9 needs the group
// first.
constexpr int32_t Group_AA = 70;
// Whole numbers are days and the fraction is the time of day, so adding 0.5 means noon of the same
// day.
constexpr double Fias_Date = 45400;  // the PMS's business day

// Two ways lead to the window here: record 9 through the dispatcher, for the conditions, and
// direct calls of the notice functions, for the texts and the slide.
class WsMinimaWndTest : public test::ModelTest {
 protected:
  // The base is the model fixture and not QtAppTest, so the suite sees to the application object
  // itself; no widget can be made without one.
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    // The base comes first because it prepares the model whose group list is filled below.
    ModelTest::SetUp();
    saved_show_ = Minima_Show;
    auto group = New_Group_Rec();
    group->AA = Group_AA;
    Groups_List.Items.push_back(std::move(group));
    // The dispatcher does not know the window and calls this hook. Without it a record 9 would
    // change the model and show nothing.
    dispatcher_.Show_Notice = Show_Notice_For_Room_AA;
  }
  void TearDown() override {
    // The window outlives a single notice, so it has to be freed here or the next test would find
    // it.
    Free_Notice_Window();
    Minima_Show = saved_show_;
    ModelTest::TearDown();
  }
  // Record 9 adding a customer of room 5.
  void Customer(int32_t aa, bool notice, bool on_hold, double arrival, int32_t room_aa = 5) {
    TSrv_Arrival_Cust cust;
    cust.Status = PEOPLE_ADDED;
    cust.AA = aa;
    cust.GROUP_AA = Group_AA;
    cust.HMERA_IN = arrival;
    cust.ONOMA = QStringLiteral("Anna Pappa");
    cust.ROOM_AA = room_aa;
    cust.ON_HOLD = on_hold;
    cust.Show_Notice = notice;
    // Encoded to bytes and dispatched like a record from the station, so the decoding is tested
    // along with the notice.
    dispatcher_.Dispatch_Record(Encode_Srv_Arrival_Cust(cust));
  }
  // The instruction of the window, or none when it is not shown.
  static std::optional<QString> Shown_Text() {
    // The window is missing before the first notice and hidden after one has ended. Both count as
    // not shown.
    TForm_minima_wnd* window = Notice_Window();
    if (!window || !window->isVisible()) return std::nullopt;
    return window->Msg_Label->Caption();
  }

  TRecord_Dispatcher dispatcher_;
  bool saved_show_ = true;
};

// On hold, the clean status decides: 0 and 1 ask for a clean and inspected room, 6 asks to move by
// hand. Not on hold, PROT_SYNC off also asks to move by hand; with it on, an arrival after
// FIAS_DATE has not arrived yet, and one at or before it may have checked out. If any of the three
// flags is off, nothing shows.
TEST_F(WsMinimaWndTest, TheNoticeTextsAndWhenTheyShow) {
  struct Case {
    bool notice;       // the entry's flag
    bool minima_sho;   // the station allows notices
    bool minima_show;  // this desk shows them
    bool on_hold;
    uint8_t clean_status;
    bool prot_sync;
    double arrival;
    std::optional<QString> text;  // none: no notice
  };
  const Case cases[] = {
      {true, true, true, true, 1, true, Fias_Date, Clean_Inspected},
      {true, true, true, true, 0, false, Fias_Date + 2, Clean_Inspected},
      {true, true, true, true, 6, true, Fias_Date + 2, Manually},  // on hold in a clean, inspected room
      {true, true, true, false, 1, false, Fias_Date + 2, Manually},  // the PMS link off
      {true, true, true, false, 6, true, Fias_Date + 2, Not_Arrived},
      {true, true, true, false, 6, true, Fias_Date + 0.5, Not_Arrived},  // later that day is after it
      {true, true, true, false, 6, true, Fias_Date, Checked_Out},
      {true, true, true, false, 2, true, Fias_Date - 3, Checked_Out},
      {false, true, true, true, 1, true, Fias_Date, std::nullopt},
      {true, false, true, true, 1, true, Fias_Date, std::nullopt},
      {true, true, false, true, 1, true, Fias_Date, std::nullopt},
  };
  // Raised before each use, so every row adds a customer with a number of its own, from 101 on.
  int32_t aa = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "notice " << c.notice << ", MINIMA_SHO " << c.minima_sho << ", MINIMA_SHOW "
                                    << c.minima_show << ", on hold " << c.on_hold << ", status " << int(c.clean_status)
                                    << ", PROT_SYNC " << c.prot_sync << ", arrival " << c.arrival);
    // Each row begins without a window. Otherwise a notice from the row before would still be
    // visible and the rows that expect none would fail.
    Free_Notice_Window();
    Model_Done(true);
    Model_Init();
    auto group = New_Group_Rec();
    group->AA = Group_AA;
    Groups_List.Items.push_back(std::move(group));
    // AA 5 is the room that Customer() uses when none is given.
    TSrv_Room image = Image(5, 101);
    image.CLEAN_ROOM_STATUS = c.clean_status;
    Add(image);
    // All switches are set before the record is dispatched, as the decision to show is taken
    // during the dispatch.
    Server_Options.MINIMA_SHO = c.minima_sho;
    Server_Options.PROT_SYNC = c.prot_sync;
    Server_Options.FIAS_DATE = Fias_Date;
    Minima_Show = c.minima_show;
    Customer(++aa, c.notice, c.on_hold, c.arrival);
    const std::optional<QString> shown = Shown_Text();
    if (!c.text) {
      EXPECT_FALSE(shown.has_value());
      // The window may not exist in these rows, so the label checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, QString(*c.text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    EXPECT_EQ(Notice_Window()->Room_Label->Caption(), QStringLiteral("101"));
    EXPECT_EQ(Notice_Window()->Customer_Label->Caption(), QStringLiteral("Anna Pappa"));
    // Asked relative to the window, so it tells the picture's own state.
    EXPECT_EQ(Notice_Window()->onHold_Img->isVisibleTo(Notice_Window()), c.on_hold);
  }
}

TEST_F(WsMinimaWndTest, AnUnknownRoomShowsNothing) {
  Server_Options.MINIMA_SHO = true;
  Minima_Show = true;
  // All three flags would let the notice through, so it is the missing room 404 alone that stops
  // it. The null pointer shows that the window was not even made.
  Customer(1, true, true, Fias_Date, 404);
  EXPECT_EQ(Notice_Window(), nullptr);
}

TEST_F(WsMinimaWndTest, TheRoomTextNamesTheTwinAndTheMembersOfARentedMaster) {
  // Each image names the other room's AA as its twin. The link is made after both are in the
  // model, since it needs both ends.
  Add(Twin_Image(1, 101, 2));
  Add(Twin_Image(2, 102, 1));
  Link_Twins();
  EXPECT_EQ(Minima_Notice_Of(*Room(1), QString(), 0, 0).Room_Text, QStringLiteral("101 + 102"));

  TSrv_Room master = Image(20, 120);
  master.Status_Word2 = 1u << status_word::W2_IS_VIRTUAL;
  Add(master);
  TSrv_Room m1 = Image(21, 121), m2 = Image(22, 122);
  // The members point to the master by AA; Link_Families then gives room 20 the Family_List from
  // which its text takes 121 and 122.
  m1.Family_Parent_AA = m2.Family_Parent_AA = 20;
  Add(m1);
  Add(m2);
  Link_Families();
  ASSERT_TRUE(Room(20)->Family_List);
  EXPECT_EQ(Minima_Notice_Of(*Room(20), QString(), 0, 0).Room_Text, QStringLiteral("120")) << "not rented";
  // Set straight in the decoded state. It is the one difference between the two calls, so the
  // rental alone brings the members into the text.
  Room(20)->Decoded[DS_IS_RENTED] = 1;
  EXPECT_EQ(Minima_Notice_Of(*Room(20), QString(), 0, 0).Room_Text, QStringLiteral("120 (121, 122)"));
}

TEST_F(WsMinimaWndTest, TheCleanStatePicturesFollowTheRoom) {
  TSrv_Room image = Image(5, 101);
  image.CLEAN_ROOM_STATUS = 4;
  TRoom* room = Add(image);
  TMinima_Notice notice = Minima_Notice_Of(*room, QString(), 0, 0);
  EXPECT_FALSE(notice.Need_Clean);
  EXPECT_EQ(notice.Clean_Status_Image, 2);
  // A notice is built from the room as it is at the call, so after these changes it has to be
  // built anew. Status 4 gave picture 2; status 3 with cleaning needed gives -1, which is no
  // picture's index.
  room->Decoded[DS_NEED_CLEAN] = 1;
  room->CLEAN_ROOM_STATUS = 3;
  notice = Minima_Notice_Of(*room, QString(), 0, 0);
  EXPECT_TRUE(notice.Need_Clean);
  EXPECT_EQ(notice.Clean_Status_Image, -1);
}

TEST_F(WsMinimaWndTest, ItSlidesInByStepsStaysAHundredTicksAndASecondNoticeStartsAgain) {
  TRoom* room = Add(Image(5, 101));
  const QRect area = Get_Work_Area();
  Show_Notice(room, QStringLiteral("Anna"), 1, Fias_Date);
  TForm_minima_wnd* window = Notice_Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->Shape_Set()) << "the outline is cut on the first showing";
  EXPECT_FALSE(window->mask().contains(QPoint(0, 0))) << "the outside colour is left out";
  EXPECT_TRUE(window->mask().contains(QPoint(Minima_Width / 2, Minima_Height / 2)));
  // Left plus width is the first pixel past the work area; QRect::right() would be one less. The
  // window starts there, just out of sight, and ends flush with that edge.
  const int right = area.left() + area.width();
  EXPECT_EQ(window->x(), right);
  EXPECT_EQ(window->y(), area.height() / 2 - window->height() / 2);
  const int target = right - window->width();
  EXPECT_EQ(window->Slide().Target_Left(), target);

  // 320 pixels: five steps of 64, then the window stands and counts.
  int ticks = 0;
  // The ticks are called by hand, so the test does not depend on real time. The limit of 50 ends
  // the loop if the window does not move.
  while (window->x() > target && ticks < 50) {
    window->Timer1Timer();
    ++ticks;
  }
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(window->x(), target);
  // The tick after the last step does not move the window but sets the counter to its full value.
  // The 99 that follow leave it one tick short of hiding.
  window->Timer1Timer();
  EXPECT_EQ(window->Slide().Counter(), TMinima_Slide::Shown_Ticks);
  for (int tick = 1; tick < TMinima_Slide::Shown_Ticks; ++tick) window->Timer1Timer();
  EXPECT_TRUE(window->isVisible()) << "five seconds of 50 ms ticks";

  // A second notice while it shows: refilled, and in again from the right edge.
  Show_Notice(room, QStringLiteral("Bob"), 0, Fias_Date);
  EXPECT_EQ(Notice_Window(), window) << "one window for the program's life";
  EXPECT_EQ(window->Customer_Label->Caption(), QStringLiteral("Bob"));
  EXPECT_FALSE(window->onHold_Img->isVisibleTo(window));
  EXPECT_EQ(window->x(), right);
  // The old notice had one tick left. The counter is back at 0, so the new one gets its full time
  // after sliding in.
  EXPECT_EQ(window->Slide().Counter(), 0);
  // 105 ticks: five steps, one that sets the counter to 100, and 99 that count it down. The next
  // one hides the window and stops the timer.
  for (int tick = 0; tick < 5 + TMinima_Slide::Shown_Ticks; ++tick) window->Timer1Timer();
  EXPECT_TRUE(window->isVisible());
  window->Timer1Timer();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->Timer1->isActive());
}

}  // namespace
}  // namespace zento::ws
