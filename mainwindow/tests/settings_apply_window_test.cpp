// The settings command of the main window: the dialog opens under right 8 with the modal
// flag on, and once it closed only what its changes touch restarts: the daily timer, the
// grids' layout, the PMS link, the login mode, the room-controller server (bounded wait,
// reopened whatever the wait gave), the e-mails and the room rows. The room-controller
// server is a fake here; the real sockets are the namespace test's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/events/event_codes.h"
#include "core/guests/logged_user.h"
#include "core/notices/email_notices.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/daily_timer.h"
#include "mainwindow/daily_timer_logic.h"
#include "mainwindow/form1.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/station_desk.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_main_command_windows.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The room-controller server as the restart sees it: it closes at once, never (its
// threads do not end) or throws.
class FakeRoomServer final : public TRoom_Server_Control {
 public:
  // Never models threads that outlive the socket: the port goes to 0 but Closed() stays false, so
  // a caller that waits on it has to give up by itself.
  enum class TClose { At_Once, Never, Throws };
  TPort_Setting listening;  // port 0: closed
  TClose close = TClose::At_Once;
  // Only the two closing calls are recorded, in order; the const queries are not, so polling
  // Closed() during the wait leaves this list unchanged.
  QStringList calls;

  TPort_Setting Listening_Setting() const override { return listening; }
  bool Socket_Closed() const override { return listening.Port == 0; }
  bool Closed() const override { return Socket_Closed() && close != TClose::Never; }
  void Close_Socket() override {
    // Recorded before the throw, so a close that fails still shows up in calls; listening then
    // keeps its port, because the line that clears it is not reached.
    calls << QStringLiteral("Close_Socket");
    if (close == TClose::Throws) throw std::runtime_error("Address already in use");
    listening.Port = 0;
  }
  void Kill_All_Threads() override { calls << QStringLiteral("Kill_All_Threads"); }
};

// Whether the events list shows the events of that group now.
bool Settings_Apply_Group_Shown(int group) {
  // The answer comes from the first code of the group that is found among 0 to 69; the group's
  // other codes are not looked at.
  for (int code = 0; code < 70; ++code)
    if (Event_Group_Of(code) == group) return Event_Image_Of(code) >= 0;
  // A group without codes must fail the test here, as the false below would satisfy an
  // EXPECT_FALSE by accident.
  ADD_FAILURE() << "no event of group " << group;
  return false;
}

class SettingsApplyWindowTest : public testkit::QtAppTest {
 protected:
  // Settings, user, event images and clock are put into a known state before the form is built, so
  // its constructor already works with them.
  void SetUp() override {
    Reset_Settings();
    Reset_Logged_User();
    Init_Event_Images();
    // The clock stands at 09:30, so an interval computed from Now() in a test equals the one the
    // window computed a moment earlier.
    Set_Test_Now(From_QDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 30))));
    form_ = std::make_unique<TForm1>();
    // Over the window's own boxes.
    boxes_ = std::make_unique<testkit::ScopedFakeMessageBox>();
    // The fake starts out listening on exactly what Settings holds; any TCP restart in a test
    // therefore comes from a difference the test made itself.
    server_.listening = Settings.TCP_PORT;
    form_->Settings_Command.Room_Server = [this] { return &server_; };
    form_->Settings_Command.Socket_Messages = sockets_.handle();
    // Short enough that the case whose threads never end costs little time, yet long enough to be
    // measured as a lower bound.
    form_->Settings_Command.Room_Server_Wait_Ms = 50;
    form_->Settings_Command.Users_Item_Visible = [this](bool visible) { users_item_ << visible; };
    form_->Settings_Command.Update_New_Devices_Button = [this] { ++new_devices_button_; };
    // Drops whatever was recorded while the form was built, so the counts in a test start at zero.
    pms_.fake.clear();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the fake was laid over the window's own boxes, so it
    // goes while the window still exists.
    boxes_.reset();
    form_.reset();
    Clear_Email_List();
    // Both room lists hold plain pointers to records that rooms_ owns, so they are emptied before
    // rooms_.clear() frees the records.
    Grid_Rooms_List.Clear();
    Rooms_List.Clear();
    rooms_.clear();
    Reset_Room_Rows();
    Reset_Settings();
    Reset_Logged_User();
    Init_Event_Images();
    Reset_Test_Clock();
  }

  // The socket messages the command posted.
  QList<unsigned> Socket_Messages() {
    QList<unsigned> out;
    for (const testkit::ReceivedMessage& m : sockets_.received()) out << m.msg;
    return out;
  }
  // Goes through the real button, so the connection from the button to the command is tested along
  // with the command.
  void Click() { form_->CONFIGURE_BTN->click(); }

  testkit::ScopedFakeAdminWindows dialog_;
  testkit::ScopedFakePmsInterfaces pms_;
  std::unique_ptr<testkit::ScopedFakeMessageBox> boxes_;
  // The command posts to this recorder's handle instead of opening sockets, so a test sees which
  // sockets would be reopened and in what order.
  testkit::MessageRecorder sockets_;
  FakeRoomServer server_;
  std::unique_ptr<TForm1> form_;
  QList<bool> users_item_;
  int new_devices_button_ = 0;
  std::vector<std::unique_ptr<TRoom>> rooms_;
};

TEST_F(SettingsApplyWindowTest, TheDailyTimeAloneSetsTheDailyTimerAndTouchesNoSocket) {
  // The link is on before the dialog opens and the record is then cleared, so a needless restart
  // would show as a new Free or Create call.
  Settings.PROT_SYNC = true;
  form_->Start_PMS_Link();
  pms_.fake.clear();
  dialog_.fake.settings_result.ok = true;
  // While_Open runs while the fake dialog is up and stands for the user's edits. 14 * 3600 * 1000
  // is 50,400,000 ms, or 14:00, which is later than the fixed 09:30 (34,200,000 ms).
  dialog_.fake.While_Open = [] { Settings.B_TIME_Ms = 14 * 3600 * 1000; };
  EXPECT_EQ(form_->CONFIGURE_BTN->objectName(), QStringLiteral("CONFIGURE_BTN"));
  EXPECT_EQ(form_->CONFIGURE_BTN->parent(), form_->Room_Grids().BtnContainer);
  Click();
  EXPECT_EQ(dialog_.fake.count("Show_Settings_Form"), 1);
  // The expected value comes from the same pure function, so this checks that the new time reached
  // the timer, not the arithmetic.
  EXPECT_EQ(form_->Daily_Timer().Interval(),
            static_cast<int>(Daily_Timer_Interval_Ms(Time_Of_Day_Ms(Now()), 14 * 3600 * 1000)));
  EXPECT_TRUE(server_.calls.isEmpty());
  EXPECT_TRUE(Socket_Messages().isEmpty());
  // None of the counts can be negative, so a sum of 0 proves that each of the three is 0.
  EXPECT_EQ(pms_.fake.count("Create_FIAS_Client") + pms_.fake.count("Free_FIAS_Client") +
                pms_.fake.count("FC_Clients_Set_Debug_Level"),
            0);
  // Empty means the callback did not run at all, not even to repeat the present visibility.
  EXPECT_TRUE(users_item_.isEmpty());
  EXPECT_EQ(new_devices_button_, 0);
}

TEST_F(SettingsApplyWindowTest, TheRoomServerIsReopenedOnTheNewPortWhateverItsCloseGave) {
  struct Case {
    const char* name;
    FakeRoomServer::TClose close;
    bool box;  // the failure is shown
  };
  const Case cases[] = {
      {"closes at once", FakeRoomServer::TClose::At_Once, false},
      {"its threads never end: the wait ends at its bound", FakeRoomServer::TClose::Never, false},
      {"the close fails", FakeRoomServer::TClose::Throws, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left the port at 0 or still open, so each case puts the server back
    // to the current setting.
    server_.listening = Settings.TCP_PORT;
    server_.close = c.close;
    server_.calls.clear();
    sockets_.clear();
    boxes_->fake.clear();
    // Changed elsewhere (a workstation), then the dialog is cancelled.
    Settings.TCP_PORT.Port = 1201;
    // Nothing changes while the dialog is open, so a comparison of Settings before and after it
    // would find no difference; the restart has to come from comparing Settings with what the
    // server listens on.
    dialog_.fake.settings_result.ok = false;
    QElapsedTimer elapsed;
    elapsed.start();
    Click();
    // A generous ceiling that only catches an endless wait; the floor of 50 ms below is
    // Room_Server_Wait_Ms and proves that the wait was really used up.
    EXPECT_LT(elapsed.elapsed(), 3000);
    if (c.close == FakeRoomServer::TClose::Never) {
      EXPECT_GE(elapsed.elapsed(), 50);
    }
    // The exception leaves the closing sequence at once, so Kill_All_Threads is missing in that
    // case alone.
    EXPECT_EQ(server_.calls, c.close == FakeRoomServer::TClose::Throws
                                 ? QStringList{"Close_Socket"}
                                 : QStringList({"Close_Socket", "Kill_All_Threads"}));
    // The open message is expected in all three cases, the failed close included, otherwise the
    // station would stay without its server.
    EXPECT_EQ(Socket_Messages(), QList<unsigned>{WM_OPEN_TCP_SERVER});
    // A null override cursor means that the hourglass was taken back on each path, the one through
    // the exception included.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass goes";
    // The middle part is the exception's own text, passed on unchanged to the box.
    EXPECT_EQ(boxes_->fake.messages(), c.box ? QStringList{"CHANGE of TCP PORT|Address already in use|16"}
                                            : QStringList{});
    // Without this the next case would start listening on 1201, the change to 1201 would be no
    // difference, and nothing would restart.
    Settings.TCP_PORT.Port = 1200;
  }
  // A closed server is only opened; the address options count as the port does.
  server_.close = FakeRoomServer::TClose::At_Once;
  server_.calls.clear();
  sockets_.clear();
  // Only the port is cleared, the options stay equal: a server that is not listening has nothing
  // to close, so just the open message is expected.
  server_.listening = Settings.TCP_PORT;
  server_.listening.Port = 0;
  Click();
  EXPECT_TRUE(server_.calls.isEmpty());
  EXPECT_EQ(Socket_Messages(), QList<unsigned>{WM_OPEN_TCP_SERVER});
  sockets_.clear();
  server_.listening = Settings.TCP_PORT;
  // The port numbers are equal here, so the restart can only come from the differing address
  // option.
  server_.listening.Reuse_Addr = !Settings.TCP_PORT.Reuse_Addr;
  Click();
  EXPECT_EQ(server_.calls, QStringList({"Close_Socket", "Kill_All_Threads"}));
  EXPECT_EQ(Socket_Messages(), QList<unsigned>{WM_OPEN_TCP_SERVER});
}

TEST_F(SettingsApplyWindowTest, TheModulePortsReopenWhenTheirOptionsChange) {
  dialog_.fake.While_Open = [] {
    // Flipped instead of set to a fixed value, so the option changes whatever its default is.
    Settings.UDP_PORT.Exclusive_Addr = !Settings.UDP_PORT.Exclusive_Addr;
    Settings.GPI_PORT.Reuse_Addr = !Settings.GPI_PORT.Reuse_Addr;
  };
  Click();
  // One message per changed port, UDP before GPIO; the TCP server, whose setting did not change,
  // is left alone.
  EXPECT_EQ(Socket_Messages(), QList<unsigned>({WM_OPEN_UDP_DISCOVERY, WM_OPEN_GPIO}));
  EXPECT_TRUE(server_.calls.isEmpty());
}

TEST_F(SettingsApplyWindowTest, ThePmsLinkFollowsItsSettings) {
  struct Case {
    const char* name;
    bool on_before;
    std::function<void()> change;
    // The expected calls in order: a changed port or address must free the old client before it
    // creates the new one.
    QStringList calls;
  };
  const std::vector<Case> cases = {
      {"switched on", false, [] { Settings.PROT_SYNC = true; }, {"Create_FIAS_Client()"}},
      {"switched off", true, [] { Settings.PROT_SYNC = false; }, {"Free_FIAS_Client()"}},
      {"another port", true, [] { Settings.FIAS_PORT = static_cast<uint16_t>(Settings.FIAS_PORT + 1); },
       {"Free_FIAS_Client()", "Create_FIAS_Client()"}},
      {"another address", true, [] { Settings.FIAS_IP[3] = static_cast<uint8_t>(Settings.FIAS_IP[3] + 1); },
       {"Free_FIAS_Client()", "Create_FIAS_Client()"}},
      {"unchanged", true, [] {}, {}},
      {"the other interfaces' debug level", true, [this] { pms_.fake.fc_debug_level = 3; },
       {"FC_Clients_Set_Debug_Level()"}},
  };
  // The port and address edits add up from case to case; that does no harm, as each adds 1 to the
  // value of the moment and so still differs from it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.PROT_SYNC = c.on_before;
    // Back to 0 for each case, so the level 3 set by the last one is a change.
    pms_.fake.fc_debug_level = 0;
    form_->Start_PMS_Link();
    dialog_.fake.settings_result.ok = true;
    dialog_.fake.While_Open = c.change;
    // Cleared after Start_PMS_Link, so the client made for on_before is not mistaken for one made
    // by the command.
    pms_.fake.clear();
    Click();
    QStringList link_calls;
    // Other calls to the interfaces are left out, so the comparison covers just the client and the
    // debug level.
    for (const QString& call : pms_.fake.calls())
      if (call.contains(u"FIAS_Client") || call.contains(u"Debug_Level")) link_calls << call;
    EXPECT_EQ(link_calls, c.calls);
    // Ends the link, so the next case's Start_PMS_Link begins without a client left over from this
    // one.
    form_->Stop_PMS_Link();
  }
  // Cancel restarts no link.
  Settings.PROT_SYNC = false;
  dialog_.fake.settings_result.ok = false;
  dialog_.fake.While_Open = [] { Settings.PROT_SYNC = true; };
  pms_.fake.clear();
  Click();
  EXPECT_EQ(pms_.fake.count("Create_FIAS_Client"), 0);
}

// "Connect now" in the dialog stores the PMS link's settings, has the window note them and
// makes the client: closing the dialog must not make it a second time, nor free it.
TEST_F(SettingsApplyWindowTest, AClientMadeByConnectNowIsKeptWhenTheDialogCloses) {
  // With the link off before, a second Create would be the mistake to expect; with it on and the
  // port changed, a Free followed by a Create.
  for (const bool on_before : {false, true}) {
    SCOPED_TRACE(on_before ? "the link was on" : "the link was off");
    Settings.PROT_SYNC = on_before;
    form_->Start_PMS_Link();
    dialog_.fake.settings_result.ok = true;
    dialog_.fake.While_Open = [this] {
      Settings.PROT_SYNC = true;
      Settings.FIAS_PORT = static_cast<uint16_t>(Settings.FIAS_PORT + 1);
      // Has to come after the new port is stored: the noted settings are what the closing dialog
      // compares with, and noting them earlier would leave the old port as a difference.
      form_->Keep_Fias_Settings();
      Pms_Interfaces().Create_FIAS_Client();
    };
    pms_.fake.clear();
    Click();
    EXPECT_EQ(pms_.fake.count("Create_FIAS_Client"), 1) << "only the dialog's own";
    EXPECT_EQ(pms_.fake.count("Free_FIAS_Client"), 0);
    form_->Stop_PMS_Link();
  }
  // Outside the dialog there is nothing to note.
  form_->Keep_Fias_Settings();
}

TEST_F(SettingsApplyWindowTest, SwitchingOperatorsOnLogsOutAndShowsTheOperatorsItem) {
  Logged_User_AA = Master_User_AA;
  Logged_User_Admin = true;
  QList<int> looks;
  // Collects the picture number of each lock look, so the test can tell which lock was shown
  // without a status bar.
  form_->Desk().Login().On_Lock_Look = [&](const TLock_Look& look) { looks << look.Picture; };
  dialog_.fake.settings_result.ok = true;
  dialog_.fake.While_Open = [] { Settings.MULTI_USER = true; };
  Click();
  EXPECT_EQ(Logged_User_AA, 0);
  EXPECT_FALSE(Logged_User_Admin);
  EXPECT_EQ(form_->Desk().Login().Countdown(), 0);
  // Exactly one call for this click; the list keeps growing, which is why it reads {true, false}
  // after the second one.
  EXPECT_EQ(users_item_, QList<bool>{true});
  EXPECT_EQ(looks, QList<int>{7}) << "the logged-out lock";

  // Off again (an administrator opens the dialog): the master is the operator.
  Logged_User_AA = 4;
  Logged_User_Admin = true;
  Settings.AUTO_LOG = false;
  dialog_.fake.While_Open = [] { Settings.MULTI_USER = false; };
  Click();
  EXPECT_EQ(Logged_User_AA, Master_User_AA);
  EXPECT_TRUE(Allow_Clean_Edit);
  EXPECT_EQ(users_item_, QList<bool>({true, false}));
  // Only the final look counts here, however many were shown on the way to it.
  EXPECT_EQ(looks.last(), 5);
}

TEST_F(SettingsApplyWindowTest, TheOperatorsOwnEventsFilterFollowsPuGsShow) {
  Settings.MULTI_USER = true;
  Settings.AUTO_LOG = false;
  Settings.PU_GSSHOW = false;
  Logged_User_AA = 4;
  Logged_User_Admin = true;
  // Bit n stands for group n: 1u << 8 is 256, so group 8 is shown and its neighbour 9 is hidden
  // once the operator's own filter applies.
  Logged_User_GS_SHOW = 1u << 8;
  dialog_.fake.settings_result.ok = true;
  dialog_.fake.While_Open = [] { Settings.PU_GSSHOW = true; };
  Click();
  EXPECT_TRUE(Settings_Apply_Group_Shown(8));
  EXPECT_FALSE(Settings_Apply_Group_Shown(9));
  dialog_.fake.While_Open = [] { Settings.PU_GSSHOW = false; };
  Click();
  EXPECT_TRUE(Settings_Apply_Group_Shown(9)) << "the common filter again";
  // MULTI_USER was on throughout, so neither click may touch the operators item.
  EXPECT_TRUE(users_item_.isEmpty());
}

TEST_F(SettingsApplyWindowTest, MailNoticesSwitchedOffFreeTheWaitingMails) {
  for (bool stays_on : {true, false}) {
    SCOPED_TRACE(stays_on ? "on" : "off");
    Settings.EMAIL_HAS = true;
    // The pass with notices left on keeps its two mails, so the list is emptied for the next pass
    // to start with exactly two again.
    Clear_Email_List();
    Emails_List.Add(new Email_Obj(QStringLiteral("<tr></tr>"), QStringLiteral("a@example.org")));
    Emails_List.Add(new Email_Obj(QStringLiteral("<tr></tr>"), QStringLiteral("b@example.org")));
    dialog_.fake.settings_result.ok = false;  // whatever the dialog's result
    dialog_.fake.While_Open = [stays_on] { Settings.EMAIL_HAS = stays_on; };
    Click();
    EXPECT_EQ(Emails_List.Count(), stays_on ? 2 : 0);
  }
}

TEST_F(SettingsApplyWindowTest, AChangedRoomListRebuildsTheRowsAndTheNewDevicesButton) {
  // The record stays owned by rooms_ and Rooms_List gets a plain pointer, so rooms_ must outlive
  // the lists' use of it.
  const auto add_room = [this](int number) {
    rooms_.push_back(std::unique_ptr<TRoom>(New_Room_Rec()));
    TRoom* room = rooms_.back().get();
    room->AA = number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    // Integer division: 101 / 100 and 102 / 100 both give 1, so the two rooms share a value here
    // and their order depends on something else.
    room->OROFOS = static_cast<int16_t>(number / 100);
    Rooms_List.Add(room);
  };
  dialog_.fake.settings_result.room_list_changed = true;
  // Added in descending order, so a grid list that merely copied Rooms_List would start with 102
  // and fail the order check.
  dialog_.fake.While_Open = [&] {
    add_room(102);
    add_room(101);
  };
  Click();
  ASSERT_EQ(Grid_Rooms_List.Count(), 2);
  EXPECT_EQ(Grid_Rooms_List.RawList()[0]->ROOM_NAME, 101) << "in the sort order";
  // One row more than the two rooms.
  EXPECT_EQ(form_->Room_Grids().Grid1->RowCount(), 3);
  EXPECT_EQ(new_devices_button_, 1);
}

TEST_F(SettingsApplyWindowTest, TheOutputMonitorLayoutLaysBothGridsOut) {
  // Read from the window instead of written as a number, so the way back is checked against
  // whatever the normal layout has.
  const int normal_columns = form_->Room_Grids().Grid1->ColCount();
  dialog_.fake.settings_result.ok = true;
  dialog_.fake.While_Open = [] { Settings.MON_IO = true; };
  Click();
  EXPECT_EQ(form_->Room_Grids().Grid1->ColCount(), 11);
  EXPECT_EQ(form_->Room_Grids().Special_Grid->ColCount(), 10);
  dialog_.fake.While_Open = [] { Settings.MON_IO = false; };
  Click();
  EXPECT_EQ(form_->Room_Grids().Grid1->ColCount(), normal_columns);
}

TEST_F(SettingsApplyWindowTest, TheDialogIsModalGuardedAndNeverOpensTwice) {
  bool modal_while_open = false;
  dialog_.fake.While_Open = [&] {
    modal_while_open = Station_Flags().Modal_Window_Open();
    // Calls the handler directly, so the command itself must refuse the second opening; a disabled
    // button would not be enough.
    form_->CONFIGURE_BTNClick();  // a second command meanwhile
  };
  Click();
  EXPECT_EQ(dialog_.fake.count("Show_Settings_Form"), 1);
  EXPECT_TRUE(modal_while_open);
  EXPECT_FALSE(Station_Flags().Modal_Window_Open());
  // Without rows the dialog opens over the button bar.
  const QWidget* bar = form_->Room_Grids().BtnContainer;
  // The dialog's rectangle is in the form's coordinates, so the bar's own top left corner is
  // mapped up to the form first.
  EXPECT_EQ(dialog_.fake.rect, QRect(bar->mapTo(form_.get(), QPoint(0, 0)), bar->size()));

  // An operator without right 8: no dialog.
  Settings.MULTI_USER = true;
  Settings.AUTO_LOG = false;
  Logged_User_AA = 4;
  Logged_User_Admin = false;
  form_->Desk().Login().Show_Denied = [](const QString&, const QString&) {};
  // The first click's opening is still counted, so without this the zero below could not hold.
  dialog_.fake.clear();
  Click();
  EXPECT_EQ(dialog_.fake.count("Show_Settings_Form"), 0);
}

}  // namespace
}  // namespace zento
