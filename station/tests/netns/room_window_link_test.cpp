// The room windows against simulated room controllers under the real connection threads,
// inside a network namespace of their own and on a copy of the template database: the
// packet debug window shows the status frames its device sends, marks the changed byte and
// stops the device's service request; a check-out in the room window is saved and, with
// the after-vacant rule, reaches the room's controller as a dirty command. Beside the real
// workstation server, a simulated workstation hears of the window's changes (the room
// with its mask, the hotel record after a new alarm limit, the erase of a room's PMS
// guests), and its upload of the edited room closes the window. Behind the real forwarding,
// a simulated FIAS interface receives the check-in with this station's name.
#include "mainwindow/tests/netns/station_link_fixture.h"

#include <QCheckBox>
#include <QRect>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_rx_spin_edit.h"
#include "core/guests/pms_guests.h"
#include "core/routines/program_folders.h"
#include "core/services/workstation_push.h"
#include "pms/fc_list_handler.h"
#include "pms/pms_link.h"
#include "components/rx_speed_button.h"
#include "components/rx_switch.h"
#include "core/frames/status_bits.h"
#include "core/outputs/io_channel.h"
#include "devicelink/outputs/io_outputs.h"
#include "roomwindows/form_a_room_outputs.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "platform/message_ids.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_debug_pkt.h"
#include "roomwindows/form_debug_pkt_logic.h"
#include "station/adapters/station_packet_debug.h"
#include "station/adapters/station_window_handles.h"
#include "station/workstation_link.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/sim_fias_interface.h"
#include "testkit/sim_wait.h"
#include "testkit/sim_workstation.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/tcp_dm.h"
#include "wsserver/workstation_server.h"

namespace zento::link_test {
namespace {

using testkit::SimPacket;
using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimRoomController;
using testkit::SimWorkstation;

constexpr uint64_t Window_Mac_101 = 0x020000000C01;
const char Window_Address_101[] = "127.0.0.31";

class RoomWindowLinkTest : public StationLinkFixture {
 public:
  static void SetUpTestSuite() { testkit::Test_Application(); }

 protected:
  void SetUp() override {
    StationLinkFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install<TWindowHandlesService>(&handles_);
    Install<TPacketDebugWindowService>(&debug_window_);
    installed_ = true;
    room_ = Saved_Room(101, Window_Mac_101);
    ASSERT_NE(room_, nullptr);
    if (With_Room_102()) {
      const int32_t first_aa = room_->AA;
      second_ = Saved_Room(102, Mac_Of_102());  // the model is loaded again
      ASSERT_NE(second_, nullptr);
      room_ = Get_Room_By_AA(first_aa);
      ASSERT_NE(room_, nullptr);
    }
    module_ = Open_Module(Window_Address_101, Window_Mac_101);
    ASSERT_FALSE(HasFailure());
    Start_Link();
    Connect_Controller_Of(room_, controller_);
    // The station asks the clean state at connect; that answer and a first report are
    // handled before a test begins.
    ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Dirty, 5000));
    QTest::qWait(100);
    Report(SimPacket::status());
  }
  // Room 102 as well, saved before the link starts, with its module's MAC (0: none).
  virtual bool With_Room_102() const { return false; }
  virtual uint64_t Mac_Of_102() const { return 0; }
  void TearDown() override {
    if (TForm_debug_pkt* form = Debug_Pkt_Form()) {
      form->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Free_Room_Window();
    if (installed_) {
      Remove<TPacketDebugWindowService>(&debug_window_);
      Remove<TWindowHandlesService>(&handles_);
    }
    controller_.disconnectFromStation();
    module_.reset();
    StationLinkFixture::TearDown();
  }

  // One report, handled by the room's connection thread.
  void Report(const SimPacket& packet) {
    const int64_t handled = TClientThread::Frames_Handled();
    controller_.sendPacket(packet);
    ASSERT_TRUE(Handled_Frames(handled, 1));
    QTest::qWait(30);
  }

  // The ROOMS row's IS_RENTED and CUSTOMER_NAME, read on a connection of its own.
  std::pair<int, QString> Rented_Row(int32_t aa) {
    FbAttachment attachment;
    if (!attachment.attach(copy_.params())) return {-1, {}};
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() ||
        !statement.prepare(transaction, QStringLiteral("select IS_RENTED, CUSTOMER_NAME from ROOMS where AA = ?")) ||
        !statement.execute(transaction, {aa}) || !statement.hasRow()) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return {-1, {}};
    }
    std::pair<int, QString> out{statement.row().value(0).toInt(), statement.row().value(1).toString().trimmed()};
    transaction.commit();
    return out;
  }

  // The first value of a query's first row as a number, on a connection of its own; 0
  // without a row, -1 on a failure.
  double Query(const QString& sql, const FbParams& values = {}) {
    FbAttachment attachment;
    if (!attachment.attach(copy_.params())) return -1;
    FbTransaction transaction(attachment);
    FbStatement statement(attachment);
    if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, values)) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return -1;
    }
    const double out = statement.hasRow() ? statement.row().value(0).toDouble() : 0;
    transaction.commit();
    return out;
  }

  TStation_Window_Handles handles_;
  TStation_Packet_Debug_Window debug_window_;
  bool installed_ = false;
  testkit::ScopedFakeDialogs dialogs_;
  std::unique_ptr<testkit::SimModuleUdp> module_;
  SimRoomController controller_{QHostAddress(QString::fromLatin1(Window_Address_101))};
  TRoom* room_ = nullptr;
  TRoom* second_ = nullptr;
};

TEST_F(RoomWindowLinkTest, TheDebugWindowShowsItsDevicesFramesMarksAChangeAndStopsTheService) {
  Show_Debug_Pkt(room_->AA);
  TForm_debug_pkt* form = Debug_Pkt_Form();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), room_->AA);

  SimPacket packet = SimPacket::status();
  Report(packet);
  ASSERT_TRUE(processUntil([&] { return !form->Logic().View().Lines[0].isEmpty(); }, 5000))
      << "the frame never reached the window";
  EXPECT_FALSE(form->Logic().View().Lines[0].contains(QStringLiteral("<b>"))) << "the first line is unmarked";

  // D5 changed: that byte and the checksum W that follows it are marked, nothing else.
  packet.d[4] = 0x3C;
  Report(packet);
  ASSERT_TRUE(processUntil([&] { return !form->Logic().View().Lines[1].isEmpty(); }, 5000));
  const QString newest = form->Logic().View().Lines[0];
  const QString mark_3c = QStringLiteral("<b><font color=\"clBlue\">3C<font color=\"clBlack\"></b>");
  EXPECT_EQ(newest.count(QStringLiteral("<b>")), 2) << newest.toStdString();
  EXPECT_EQ(newest.indexOf(mark_3c), 6 * 4) << newest.toStdString();
  EXPECT_TRUE(newest.trimmed().endsWith(QStringLiteral("</b>"))) << newest.toStdString();
  EXPECT_FALSE(form->Logic().View().Lines[1].contains(QStringLiteral("<b>")));

  // Paused: the frames stop.
  form->Logic().Set_Paused(true);
  const auto before = form->Logic().View().Lines;
  packet.d[4] = 0x3D;
  Report(packet);
  QTest::qWait(100);
  EXPECT_EQ(form->Logic().View().Lines, before);
  form->Logic().Set_Paused(false);

  const int sent = controller_.receivedCount(testkit::Sim_Stop_Need_Service);
  form->Stop_Service_Btn->click();
  ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Stop_Need_Service, 5000, sent + 1));
  EXPECT_EQ(controller_.lastReceived(testkit::Sim_Stop_Need_Service)->y, 0);
  // The service input that is still reported right after the stop is passed over.
  SimPacket service = SimPacket::status();
  service.z3 = 0x20;
  Report(service);
  EXPECT_EQ(room_->Live_Snapshot().NEED_SERVICE, 0);

  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Get_Debug_Pkt_Room_AA(), 0);
  EXPECT_EQ(handles_.Packet_Debug_Window(), No_Window);
}

TEST_F(RoomWindowLinkTest, ACheckOutIsSavedAndTheVacantRoomsControllerGetsTheDirtyCommand) {
  Report(SimPacket::status());
  room_->IS_RENTED = true;
  room_->CUSTOMER_NAME = QStringLiteral("Maria");
  ASSERT_GT(dm1->Save_Room(room_), 0);
  ASSERT_TRUE(processUntil([&] { return Rented_Row(room_->AA).first == 1; }, 5000));
  Settings.AFT_VACANT = true;
  DB_INIT = true;
  const int sent = controller_.receivedCount(testkit::Sim_Dirty);

  QTimer::singleShot(0, [] { Room_Window().GO_Btn->click(); });
  EXPECT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_FALSE(room_->IS_RENTED);
  ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Dirty, 5000, sent + 1));
  EXPECT_EQ(controller_.lastReceived(testkit::Sim_Dirty)->y & 0x7F, 1) << "the room is to be cleaned";
  EXPECT_TRUE(processUntil([&] { return Rented_Row(room_->AA) == std::pair<int, QString>{0, QString()}; }, 5000))
      << Rented_Row(room_->AA).first << " " << Rented_Row(room_->AA).second.toStdString();
}

// The room window's switches on the station's real module socket: one I/O state datagram
// to the room's module on 30704 with output 1 on and the others kept; the module's answer
// comes back as 1606 through the module link and moves the switches, or a silent or
// refusing module leaves the stored states and the message after eight ticks.
TEST_F(RoomWindowLinkTest, AHandSwitchReachesTheModuleAndItsAnswerOrSilenceReachesTheWindow) {
  Room_Outputs_Station.Send_IO_States = [this](TRoom* room, const TIO_States& states) {
    Send_IO_States(Modules(), room, states, true, false);
  };
  const auto restore = qScopeGuard([] { Room_Outputs_Station = {}; });
  const struct {
    testkit::SimIoAnswer answer;
    bool switch_on;   // output 1's switch after the wait
    bool message;     // "Room device does not respond."
  } cases[] = {{testkit::SimIoAnswer::Answer, true, false},
               {testkit::SimIoAnswer::Silent, false, true},
               {testkit::SimIoAnswer::Refuse, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer == testkit::SimIoAnswer::Answer   ? "answering"
                 : c.answer == testkit::SimIoAnswer::Silent ? "silent"
                                                            : "refusing");
    for (TIO_Channel& io : room_->IO) {
      io.IO_KIND = IO_KIND_UNUSED;
      io.IO_ON = false;
    }
    module_->setOutputStates(0b1000);  // output 4 is on at the module
    module_->setIoAnswer(c.answer);
    module_->clearReceived();
    dialogs_.fake.clear();
    bool waited = false, on1 = false, on4 = false;
    QTimer::singleShot(0, [&] {
      TForm_a_room& form = Room_Window();
      QTest::mouseClick(form.IO(1).Switch, Qt::LeftButton);
      waited = form.Waiting_Answer();
      processUntil([&] { return !form.Waiting_Answer(); }, 5000);
      on1 = form.IO(1).Switch->StateOn();
      on4 = form.IO(4).Switch->StateOn();
      form.CloseBtnClick();
    });
    Edit_Room(nullptr, QRect(), room_, false, 1);
    EXPECT_TRUE(waited);
    ASSERT_EQ(module_->receivedCount(testkit::SimModuleQuery::Io_State), 1);
    const QByteArray datagram = module_->received().constLast().bytes;
    ASSERT_EQ(datagram.size(), 9) << datagram.toHex(' ').toStdString();
    EXPECT_EQ(static_cast<uint8_t>(datagram[0]), 0x1B);
    EXPECT_EQ(on1, c.switch_on);
    EXPECT_EQ(on4, c.answer == testkit::SimIoAnswer::Answer) << "the module's own state of output 4";
    EXPECT_EQ(dialogs_.fake.messages().join('\n').contains(QStringLiteral("Room device does not respond.")), c.message)
        << dialogs_.fake.messages().join('\n').toStdString();
    if (c.message) {
      EXPECT_TRUE(dialogs_.fake.messages().constLast().startsWith(QStringLiteral("ATTENTION|")));
    }
  }
}

// The controller's link closes while the window is open: the real connection thread's
// 1646 shows the room without address, offers "UDP test" and takes away "Open door".
TEST_F(RoomWindowLinkTest, TheControllersLinkClosingShowsTheRoomOffline) {
  QString line;
  bool udp_test = false, open_door = true, open_door_before = false;
  QTimer::singleShot(0, [&] {
    TForm_a_room& form = Room_Window();
    open_door_before = form.OpenPortBtn->isEnabled();
    controller_.disconnectFromStation();
    processUntil([&] { return form.Label7->Caption().contains(QStringLiteral("0.0.0.0")); }, 10000);
    line = form.Label7->Caption();
    udp_test = !form.UdpTest_Btn->isHidden();
    open_door = form.OpenPortBtn->isEnabled();
    form.CloseBtnClick();
  });
  Edit_Room(nullptr, QRect(), room_, false, 1);
  EXPECT_TRUE(open_door_before);
  EXPECT_TRUE(line.contains(QStringLiteral("IP: <b>0.0.0.0"))) << line.toStdString();
  EXPECT_TRUE(udp_test);
  EXPECT_FALSE(open_door);
}

// "UDP test": the window asks the main window (1593, the room's address as the rooms hold
// it); the main window hands it to the link's sockets, and the module gets the query.
TEST_F(RoomWindowLinkTest, UdpTestMakesTheRoomsModuleReceiveTheQuery) {
  const uint32_t ip = room_->IP();
  ASSERT_NE(ip, 0u);
  QTimer::singleShot(0, [&] {
    TForm_a_room& form = Room_Window();
    form.UdpTest_BtnClick();
    form.CloseBtnClick();
  });
  Edit_Room(nullptr, QRect(), room_, false, 1);
  const auto asked = recorder_->Of(WM_UDP_ASK_FOR_MAC_ADDRESS);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].wParam, ip);
  const int queries = module_->receivedCount(testkit::SimModuleQuery::Mac_Query);
  link_->Sockets()->handleMessage(WM_UDP_ASK_FOR_MAC_ADDRESS, asked[0].wParam, 0);
  EXPECT_TRUE(module_->waitForQueries(testkit::SimModuleQuery::Mac_Query, queries + 1, 5000));
}

// "Open door": the controller gets command 105 with 0, and its report of the door relay
// logs "Door opened by PC" (event 59).
TEST_F(RoomWindowLinkTest, OpenDoorReachesTheControllerAndItsReportLogsTheEvent) {
  Settings.DIV_VAL = 3;
  const int sent = controller_.receivedCount(testkit::Sim_Open_Door);
  QTimer::singleShot(0, [&] {
    TForm_a_room& form = Room_Window();
    form.OpenPortBtnClick();
    EXPECT_EQ(room_->Live_Snapshot().OPEN_DOOR_WAIT, 4);
    form.CloseBtnClick();
  });
  Edit_Room(nullptr, QRect(), room_, false, 1);
  ASSERT_TRUE(controller_.waitForCommand(testkit::Sim_Open_Door, 5000, sent + 1));
  EXPECT_EQ(controller_.lastReceived(testkit::Sim_Open_Door)->y, 0);
  SimPacket opened = SimPacket::status();
  opened.z4 |= Status_Mask(Z4_DOOR_RELAY);
  const int marker = room_->Live_Snapshot().OPEN_DOOR_WAIT;
  Report(opened);
  EXPECT_TRUE(room_->Live_Snapshot().DOOR_RELAY) << "marker before the report " << marker;
  EXPECT_TRUE(processUntil(
      [&] {
        return Query(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = 59 and "
                                    "(DATA0 like '%Door opened by PC%' or DATA1 like '%Door opened by PC%')"),
                     {room_->AA}) >= 1;
      },
      5000));
}

// Room 102 with a module and a controller of its own, for the group copy.
constexpr uint64_t Window_Mac_102 = 0x020000000C02;
const char Window_Address_102[] = "127.0.0.32";

class RoomWindowGroupCopyTest : public RoomWindowLinkTest {
 protected:
  bool With_Room_102() const override { return true; }
  uint64_t Mac_Of_102() const override { return Window_Mac_102; }
  void SetUp() override {
    RoomWindowLinkTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    module_102_ = Open_Module(Window_Address_102, Window_Mac_102);
    ASSERT_FALSE(HasFailure());
    Connect_Controller_Of(second_, controller_102_);
    QTest::qWait(100);
  }
  void TearDown() override {
    controller_102_.disconnectFromStation();
    module_102_.reset();
    RoomWindowLinkTest::TearDown();
  }
  std::unique_ptr<testkit::SimModuleUdp> module_102_;
  SimRoomController controller_102_{QHostAddress(QString::fromLatin1(Window_Address_102))};
};

// "To all" with Yes: room 102 gets the rules in IOS_SLAVE and its module one datagram
// with the edited room's switch for the output that became manual; the edited room's own
// module gets nothing from the copy.
TEST_F(RoomWindowGroupCopyTest, ToAllCopiesTheRulesAndSendsEachTargetsModuleOneDatagram) {
  Room_Outputs_Station.Send_IO_States = [this](TRoom* room, const TIO_States& states) {
    Send_IO_States(Modules(), room, states, true, false);
  };
  const auto restore = qScopeGuard([] { Room_Outputs_Station = {}; });
  for (TRoom* room : {room_, second_})
    for (TIO_Channel& io : room->IO) io.IO_KIND = IO_KIND_THERMOSTAT;
  room_->IO[0].IO_KIND = IO_KIND_UNUSED;
  room_->IO[0].IO_ON = true;
  DB_INIT = true;
  module_->clearReceived();
  module_102_->clearReceived();
  dialogs_.fake.answer(6);
  QTimer::singleShot(0, [&] {
    TForm_a_room& form = Room_Window();
    form.To_All_Check->click();
    form.OkBtnClick();
  });
  EXPECT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_TRUE(dialogs_.fake.messages().join('\n').contains(
      QStringLiteral("You have selected to copy automation settings to many rooms.\rIs it ok to continue ?")));
  EXPECT_EQ(second_->IO[0].IO_KIND, IO_KIND_UNUSED);
  EXPECT_TRUE(processUntil(
      [&] {
        return Query(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = 1"),
                     {second_->AA}) == 0 &&
               Query(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = 2"),
                     {second_->AA}) == static_cast<double>(IO_KIND_THERMOSTAT);
      },
      5000));
  ASSERT_TRUE(module_102_->waitForQueries(testkit::SimModuleQuery::Io_State, 1, 5000));
  QTest::qWait(200);
  EXPECT_EQ(module_102_->receivedCount(testkit::SimModuleQuery::Io_State), 1);
  EXPECT_TRUE(module_102_->outputStates() & 1) << "output 1 on, as the edited room's switch";
  EXPECT_EQ(module_->receivedCount(testkit::SimModuleQuery::Io_State), 0);
}

// The real workstation server beside the link, as start-up stage two makes it; the main
// window's room-changed messages reach it as the main window passes them.
class RoomWindowWorkstationTest : public RoomWindowLinkTest {
 protected:
  void SetUp() override {
    RoomWindowLinkTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Settings.CLI_PORT.Port = 0;
    Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    ws_link_ = std::make_unique<TWorkstation_Link>([this] { return link_ ? link_->Sockets() : nullptr; });
    Install<TWorkstationPushService>(&ws_link_->Server());
    pushing_ = true;
    ws_link_->Server().Open_Terminals_Server();
    ASSERT_NE(ws_link_->Server().Server(), nullptr);
    ws_.connectTo(ws_link_->Server().Server()->Server_Port(), Load_Or_Create_Link_Key(Program_Folder));
    ASSERT_TRUE(ws_.waitForConnected());
    ws_.sendReady();
    ws_.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa-bb"), true,
                  QStringLiteral("desk-1"));
    ws_.waitFor([] { return false; }, 300);  // the hello handled
  }
  bool With_Room_102() const override { return true; }
  void TearDown() override {
    ws_.disconnectFromStation();
    if (pushing_) Remove<TWorkstationPushService>(&ws_link_->Server());
    if (ws_link_) {
      ws_link_->Stop();
      ws_link_.reset();
    }
    RoomWindowLinkTest::TearDown();
  }

  // The main window's messages for the workstations since the last pass (the rooms that
  // changed, the hotel's options), handed to the link as the main window hands them.
  void Pass_Room_Changes() {
    QCoreApplication::processEvents();
    for (const Message& m : recorder_->take())
      if (m.msg == WM_ROOM_CHANGED || m.msg == WM_HOTEL_KEYS_TO_CLIENTS) ws_link_->Handle_Message(m.msg, m.wParam, m.lParam);
  }
  // The room pushes (record 1) this workstation got since `after`, as "AA:sub code:mask".
  QStringList Room_Pushes(int after) const {
    QStringList out;
    for (int i = after; i < ws_.records().size(); ++i) {
      const SimRecord& r = ws_.records()[i];
      if (r.type == 1)
        out << QStringLiteral("%1:%2:%3")
                   .arg(r.integer(QStringLiteral("aa")))
                   .arg(r.integer(QStringLiteral("sub_code")))
                   .arg(static_cast<uint32_t>(r.integer(QStringLiteral("mask"))), 0, 16);
    }
    return out;
  }
  // A room upload in its eleven parts, as a workstation sends it: the name and number
  // in the first, the message in the second, the nine output blocks after them.
  void Upload_Room(const TRoom* room, const QString& name) {
    SimRequest first(9);
    first.u8(1, 1).str(11, 30, name).i32(42, room->ROOM_NAME);
    ws_.sendRequest(first);
    ws_.sendRequest(SimRequest(9).u8(1, 2).str(2, 100, QString()));
    for (int n = 1; n <= 9; ++n) {
      SimRequest block(9);
      block.u8(1, 3).u8(2, n);
      if (n == 1) block.i32(79, room->AA);
      ws_.sendRequest(block);
    }
  }

  std::unique_ptr<TWorkstation_Link> ws_link_;
  bool pushing_ = false;
  SimWorkstation ws_;
};

TEST_F(RoomWindowWorkstationTest, ACheckInReachesTheWorkstationWithItsMask) {
  DB_INIT = true;
  const int before = ws_.records().size();
  QTimer::singleShot(0, [] {
    Room_Window().CustomerEdit->setText(QStringLiteral("Maria"));
    Room_Window().OkBtnClick();
  });
  ASSERT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  Pass_Room_Changes();
  // Sub-code 2, a changed room, with the window's change mask.
  const QString pushed = QStringLiteral("%1:2:10001").arg(room_->AA);
  EXPECT_TRUE(processUntil([&] { return Room_Pushes(before).contains(pushed); }, 5000)) << Room_Pushes(before).join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(processUntil([&] { return Rented_Row(room_->AA) == std::pair<int, QString>{1, QStringLiteral("Maria")}; }, 5000));
}

TEST_F(RoomWindowWorkstationTest, AnUploadOfTheEditedRoomClosesTheWindowAndAnotherRoomsChangesNothing) {
  DB_INIT = true;
  bool still_open_after_other = false;
  bool covered = false;
  QTimer::singleShot(0, [&] {
    TForm_a_room& form = Room_Window();
    form.CustomerEdit->setText(QStringLiteral("Window"));
    Upload_Room(second_, QStringLiteral("Other"));
    processUntil([&] { return second_->IS_RENTED; }, 5000);
    QTest::qWait(200);
    still_open_after_other = form.isVisible() && !form.PROTEL_STOP_PANEL->isVisible() && !form.ClosedBySync();
    Upload_Room(room_, QStringLiteral("Smith"));
    covered = processUntil([&] { return form.PROTEL_STOP_PANEL->isVisible(); }, 5000);
  });
  EXPECT_FALSE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_TRUE(second_->IS_RENTED);
  EXPECT_TRUE(still_open_after_other);
  EXPECT_TRUE(covered);
  EXPECT_TRUE(Room_Window().ClosedBySync());
  EXPECT_EQ(room_->CUSTOMER_NAME, QStringLiteral("Smith")) << "the workstation's values stay";
  EXPECT_TRUE(processUntil([&] { return Rented_Row(room_->AA) == std::pair<int, QString>{1, QStringLiteral("Smith")}; }, 5000))
      << Rented_Row(room_->AA).second.toStdString();
}

TEST_F(RoomWindowWorkstationTest, ANewAlarmLimitIsStoredAndTheHotelRecordGoesToTheWorkstation) {
  DB_INIT = true;
  const double limit = Settings.ZESTO_ORIO + 2.5;
  const int before = ws_.records().size();
  QTimer::singleShot(0, [limit] {
    Room_Window().Zesto_Alarm_Spin->SetValue(limit);
    Room_Window().OkBtnClick();
  });
  Edit_Room(nullptr, QRect(), room_, false, 1);
  Pass_Room_Changes();
  EXPECT_DOUBLE_EQ(Settings.ZESTO_ORIO, limit);
  EXPECT_TRUE(ws_.waitForRecord(3, 5000, before).has_value()) << "record 3 after 1621";
  EXPECT_TRUE(processUntil(
      [&] {
        return std::abs(Query(QStringLiteral("select VAR_VALUE from FLOAT_VARS where VAR_NAME = 'ZESTO_ORIO'")) -
                        limit) < 0.001;
      },
      5000));
}

TEST_F(RoomWindowWorkstationTest, ACheckOutOfARoomWithPMSGuestsErasesThemHereAndAtTheWorkstation) {
  DB_INIT = true;
  room_->IS_RENTED = true;
  room_->CUSTOMER_NAME = QStringLiteral("Brown");
  room_->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  for (int32_t pms : {700, 701}) {
    auto guest = std::make_unique<TPMS_Guest>();
    guest->PMS_AA = pms;
    guest->ROOM_AA = room_->AA;
    guest->NAME = QStringLiteral("Guest %1").arg(pms);
    room_->PMS_GUESTS->Guests.push_back(std::move(guest));
    Query(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (?, ?, ?)"),
          {pms, QStringLiteral("Guest"), room_->AA});
  }
  ASSERT_GT(dm1->Save_Room(room_), 0);
  const int before = ws_.records().size();
  QTimer::singleShot(0, [] { Room_Window().GO_Btn->click(); });
  ASSERT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  EXPECT_FALSE(Room_Has_PMS_Guests(room_, 1));
  const auto erased = ws_.waitForRecord(16, 5000, before);
  ASSERT_TRUE(erased.has_value()) << "the room erase";
  EXPECT_EQ(erased->integer(QStringLiteral("command")), 4);
  EXPECT_EQ(erased->integer(QStringLiteral("room_aa.1")), room_->AA);
  EXPECT_TRUE(processUntil(
      [&] { return Query(QStringLiteral("select count(*) from PMS_CUSTS where ROOM_AA = ?"), {room_->AA}) == 0; },
      5000));
}

// The real forwarding to the other FIAS interfaces, with one simulated interface on its
// list that asked for the check-ins.
class RoomWindowFiasTest : public RoomWindowLinkTest {
 protected:
  void SetUp() override {
    RoomWindowLinkTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Settings.DO_FC = true;
    saved_computer_name_ = Computer_Name;
    Computer_Name = QStringLiteral("FRONTDESK");
    ASSERT_TRUE(fias_.listen());
    Tifc_dm1::TSetup setup;
    setup.Database = Program_Folder + QStringLiteral("IFC_DB.fdb");
    setup.Forced_Writes = false;
    setup.Main_Connected = [] { return true; };
    fc_cl_data_rec row;
    row.AA = 1;
    row.NAME = QStringLiteral("Kiosk");
    row.IP = QStringLiteral("127.0.0.1");
    row.PORT = fias_.port();
    row.IS_ACTIVE = true;
    {
      Tifc_dm1 db(setup);
      ASSERT_TRUE(db.Connect_Or_Create());
      ASSERT_TRUE(db.Insert_FC_Client(row, 1));
    }
    Open_IFC_DB(setup);
    ifc_open_ = true;
    ASSERT_TRUE(FC_Clients() && FC_Clients()->size() == 1u);
    Install<TPmsInterfacesService>(&pms_);
    pms_installed_ = true;
    // The interface connects and asks for the check-ins (GI with its room number).
    std::array<bool, 69> flags{};
    flags[0] = flags[2] = true;
    FC_Clients_Tick();
    ASSERT_TRUE(fias_.waitConnected());
    Tfc_srv_Client_obj& link = *FC_Clients()->front();
    ASSERT_TRUE(testkit::simWaitUntil([&] { return link.State() == 1; }, 5000));
    fias_.send(testkit::SimFiasInterface::lr(flags));
    fias_.send(testkit::SimFiasInterface::la());
    ASSERT_TRUE(testkit::simWaitUntil([&] { return link.State() == 4; }, 5000));
    FC_Clients_Tick();
    QTest::qWait(150);
    fias_.clearReceived();
  }
  void TearDown() override {
    if (pms_installed_) Remove<TPmsInterfacesService>(&pms_);
    if (ifc_open_) Close_IFC_DB();
    Computer_Name = saved_computer_name_;
    RoomWindowLinkTest::TearDown();
  }
  // A check-in of room 101 in the window.
  void Check_In(const QString& name) {
    QTimer::singleShot(0, [name] {
      Room_Window().CustomerEdit->setText(name);
      Room_Window().OkBtnClick();
    });
    EXPECT_TRUE(Edit_Room(nullptr, QRect(), room_, false, 1));
  }

  testkit::SimFiasInterface fias_;
  TPms_Link pms_;
  bool ifc_open_ = false;
  bool pms_installed_ = false;
  QString saved_computer_name_;
};

TEST_F(RoomWindowFiasTest, ACheckInReachesTheOtherInterfacesWithThisStationsName) {
  DB_INIT = true;
  Check_In(QStringLiteral("Maria"));
  ASSERT_TRUE(fias_.waitReceived(1));
  QTest::qWait(150);
  ASSERT_EQ(fias_.received().size(), 1);
  const testkit::SimFiasInterface::Record& got = fias_.received()[0];
  EXPECT_EQ(got.kind(), 1);
  EXPECT_EQ(got.int32(27), room_->AA);
  EXPECT_EQ(got.text(44, 30), QStringLiteral("Maria"));
  EXPECT_EQ(got.text(10, 16), QStringLiteral("FRONTDESK"));
}

}  // namespace
}  // namespace zento::link_test
