// Runs inside a network namespace of its own (scripts/netns): the station's sockets on
// their fixed module ports (30718, 30704), with simulated controllers and modules on
// loopback addresses of their own. The station's MAC query to every module is a
// broadcast, which stays inside the namespace.
#include <gtest/gtest.h>

#include <algorithm>

#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>

#include "core/guests/terminals.h"
#include "core/rooms/room_list.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/station_sockets.h"
#include "devicelink/tests/station_fixture.h"
#include "devicelink/network/xport_setup_records.h"
#include "platform/message_ids.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

namespace zento::station_test {
namespace {

using testkit::SimModuleOptions;
using testkit::SimModuleQuery;
using testkit::SimModuleUdp;
using testkit::SimRoomController;

constexpr uint64_t Mac5 = 0x0200000000A5;

uint32_t Ip(const char* text) { return QHostAddress(QString::fromLatin1(text)).toIPv4Address(); }

// A discovery reply as a module sends it.
QByteArray Discovery_Reply(uint8_t byte0, uint64_t mac) {
  QByteArray bytes(30, '\0');
  bytes[0] = static_cast<char>(byte0);
  bytes[3] = static_cast<char>(0xF7);
  bytes[6] = 0x0B;
  bytes[7] = 0x06;
  for (int i = 0; i < 6; ++i) bytes[24 + i] = static_cast<char>((mac >> (8 * (5 - i))) & 0xFF);
  return bytes;
}

class StationSocketsTest : public StationFixture {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "binds the fixed module ports: runs only inside scripts/netns";
    StationFixture::SetUp();
    // The namespace's own address besides loopback, so that queries go out.
    Local_IP_List = {QStringLiteral("127.0.0.1"), QStringLiteral("10.99.0.1")};
    // The simulated modules bind the same ports on their own addresses.
    Settings.UDP_PORT.Reuse_Addr = true;
    Settings.GPI_PORT.Reuse_Addr = true;
    Settings.CONTR_YES = false;  // the test clock must not make the controllers look silent
    sockets_ = std::make_unique<TStation_Sockets>(&window_);
  }
  void TearDown() override {
    if (sockets_) {
      sockets_->Close_Sockets();
      EXPECT_TRUE(sockets_->Kill_All_Threads());
      sockets_.reset();
    }
    controllers_.clear();
    modules_.clear();
    StationFixture::TearDown();
  }

  // Start-up stage two: the server and the output socket; the server's listening opens
  // the discovery socket.
  void Start() {
    PostMessage(sockets_->handle(), WM_OPEN_TCP_SERVER, 0, 0);
    PostMessage(sockets_->handle(), WM_OPEN_GPIO, 0, 0);
    ASSERT_TRUE(processUntil([&] {
      return Server().State() == TSocket_State::Listening && Modules().UDP_Connected() &&
             Modules().Gpio_Connected() && !Modules().Mac_Query_Waiting();
    }));
  }

  TRoom_Controller_Server& Server() { return sockets_->Server(); }
  TModule_Link& Modules() { return sockets_->Modules(); }
  // The output exchange of the room's connection, which the module link keeps.
  TGpio_Exchange& Exchange(const TRoom* room) { return *Modules().Gpio_Exchange_Of(room); }

  SimModuleUdp& Module(const char* address, uint64_t mac, uint8_t type = 1) {
    SimModuleOptions options;
    options.address = QHostAddress(QString::fromLatin1(address));
    options.mac = mac;
    options.module_type = type;
    modules_.push_back(std::make_unique<SimModuleUdp>(options));
    QString error;
    EXPECT_TRUE(modules_.back()->open(&error)) << error.toStdString();
    return *modules_.back();
  }

  SimRoomController& Controller(const char* address) {
    controllers_.push_back(std::make_unique<SimRoomController>(QHostAddress(QString::fromLatin1(address))));
    controllers_.back()->connectToStation(QHostAddress(QHostAddress::LocalHost), Server().Port());
    return *controllers_.back();
  }

  // The station took the controller's connection and ended it.
  bool Refused(SimRoomController& controller) {
    return processUntil([&] { return controller.disconnectCount() >= 1; }, 5000);
  }

  // A room with a live connection from a simulated controller.
  TClientThread* Connect_Room(TRoom* room, const char* address) {
    room->CONNECT_ALLOWED = true;
    SimRoomController& controller = Controller(address);
    if (!controller.waitForConnected(5000) || !processUntil([&] { return room->THREAD != nullptr; }, 5000))
      return nullptr;
    return room->THREAD;
  }

  std::unique_ptr<TStation_Sockets> sockets_;
  std::vector<std::unique_ptr<SimModuleUdp>> modules_;
  std::vector<std::unique_ptr<SimRoomController>> controllers_;
};

TEST_F(StationSocketsTest, AControllerIsTakenOnlyAfterItsModuleAnsweredTheMacQuery) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.5"), Mac5);
  SimModuleUdp& stranger_module = Module("127.0.0.9", 0x0200000000A9);
  SimModuleUdp& room_module = Module("127.0.0.5", Mac5);
  Start();

  // No room has the address: closed at once, and its module is asked for its MAC.
  SimRoomController& stranger = Controller("127.0.0.9");
  EXPECT_TRUE(Refused(stranger));
  EXPECT_TRUE(stranger_module.waitForQueries(SimModuleQuery::Mac_Query, 1, 5000));
  // Its reply names no room: the module joins the newly found devices.
  EXPECT_TRUE(processUntil([] { return New_Devices_List.Count() == 1; }, 5000));
  EXPECT_EQ(Server().Thread_Count(), 0);

  // The room is known but its module has not answered: the same.
  SimRoomController& controller = Controller("127.0.0.5");
  EXPECT_TRUE(Refused(controller));
  EXPECT_TRUE(room_module.waitForQueries(SimModuleQuery::Mac_Query, 1, 5000));
  ASSERT_TRUE(processUntil([&] { return room->CONNECT_ALLOWED; }, 5000));
  EXPECT_EQ(room->MODULE_FIRMWARE, QStringLiteral("6.a"));
  EXPECT_EQ(room->MODULE_PROBLEM, 1);
  EXPECT_FALSE(room->PLAIN_MODULE);

  // The next attempt is taken and consumes the confirmation.
  main_window_->clear();
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), Server().Port());
  ASSERT_TRUE(processUntil([&] { return room->THREAD != nullptr; }, 5000));
  EXPECT_EQ(Server().Thread_Count(), 1);
  EXPECT_EQ(Server().Connected_Rooms(), 1);
  EXPECT_FALSE(room->CONNECT_ALLOWED);
  EXPECT_EQ(Room_Changed_Masks(room).value(0), 0x3u);
  EXPECT_TRUE(controller.isConnected());
  EXPECT_EQ(stranger_module.receivedCount(SimModuleQuery::Mac_Query), 1);
}

TEST_F(StationSocketsTest, TheModuleSocketsShowTheirStateAndAPortInUse) {
  Start();
  EXPECT_EQ(window_.udp_label, QStringLiteral("UDP: <b><font color=\"clBlue\">Connected"));
  EXPECT_EQ(window_.udp_hint, QStringLiteral("UDP 0.0.0.0:30718 ($77FE)"));
  EXPECT_EQ(window_.gpio_label, QStringLiteral("GPIO: <b><font color=\"clBlue\">Connected"));
  EXPECT_EQ(window_.gpio_hint, QStringLiteral("GPIO 0.0.0.0:30704 ($77F0)"));
  Modules().Close_UDP();
  EXPECT_EQ(window_.udp_label, QStringLiteral("UDP: <b><font color=\"clRed\">Closed"));

  // Another program holds the port.
  QUdpSocket other;
  ASSERT_TRUE(other.bind(QHostAddress(QHostAddress::AnyIPv4), 30718, QAbstractSocket::DontShareAddress));
  Modules().Open_UDP();
  EXPECT_EQ(Modules().UDP_State(), TSocket_State::Closed);
  ASSERT_EQ(window_.calls().size(), 1);
  EXPECT_EQ(window_.calls()[0], QStringLiteral("Show_Error_Box(TCP or UDP port: 30718 seems to be occupied by "
                                             "another\rprogram. Select some other port number from "
                                             "Settings!, ERROR (W_UDP))"));
}

TEST_F(StationSocketsTest, ASecondConnectionBeforeTheQueryWentOutAsksNoSecondTime) {
  SimModuleUdp& module = Module("127.0.0.9", 0x0200000000A9);
  Start();
  std::unique_ptr<QTcpSocket> first, second;
  const intptr_t first_handle = Accepted_From(QStringLiteral("127.0.0.9"), first);
  const intptr_t second_handle = Accepted_From(QStringLiteral("127.0.0.9"), second);
  ASSERT_GE(first_handle, 0);
  ASSERT_GE(second_handle, 0);
  Server().Session_Available(first_handle);
  EXPECT_TRUE(Modules().Mac_Query_Waiting());
  Server().Session_Available(second_handle);
  EXPECT_TRUE(Closed_By_Station(*first));
  EXPECT_TRUE(Closed_By_Station(*second));
  EXPECT_TRUE(module.waitForQueries(SimModuleQuery::Mac_Query, 1, 5000));
  QThread::msleep(200);
  QCoreApplication::processEvents();
  EXPECT_EQ(module.receivedCount(SimModuleQuery::Mac_Query), 1);
  EXPECT_FALSE(Modules().Mac_Query_Waiting());
}

TEST_F(StationSocketsTest, ADiscoveryReplyCountsOnlyForAnOpenQueryAndNeverMovesAKnownRoom) {
  windows_.flags.show_data = true;
  windows_.flags.w_udp = true;
  Start();
  TTerminal_Rec* terminal = New_Terminal_Rec();
  terminal->XPORT_MAC = {0x000000B1, 0x0200};
  Terminals_List.Add(terminal);
  TRoom* terminal_mac_room = Add_Room(1, QStringLiteral("127.0.0.21"), 0x0200000000B1);
  TRoom* moved = Add_Room(2, QStringLiteral("127.0.0.22"), 0x0200000000B2);
  TRoom* no_address = Add_Room(3, QStringLiteral("0.0.0.0"), 0x0200000000B3);
  TRoom* plain = Add_Room(4, QStringLiteral("127.0.0.24"), 0x0200000000B4);

  struct Case {
    const char* name;
    const char* query;   // the query asked: an address, or "all"
    const char* sender;
    QByteArray reply;
    uint32_t tick_after;  // ms between the query and the reply
    TRoom* room;          // the room of the reply's MAC, when it has one
    bool confirmed;
    int new_devices;      // newly found devices after the reply
  };
  const Case cases[] = {
      {"terminal's module", "127.0.0.21", "127.0.0.21", Discovery_Reply(1, 0x0200000000B1), 0,
       terminal_mac_room, false, 0},
      {"byte 0 = 17", "127.0.0.24", "127.0.0.24", Discovery_Reply(17, 0x0200000000B4), 0, plain, false, 0},
      {"byte 0 = 18", "127.0.0.24", "127.0.0.24", Discovery_Reply(18, 0x0200000000B4), 0, plain, false, 0},
      {"too late", "127.0.0.24", "127.0.0.24", Discovery_Reply(1, 0x0200000000B4), 5001, plain, false, 0},
      {"not the address asked", "127.0.0.23", "127.0.0.24", Discovery_Reply(1, 0x0200000000B4), 0, plain, false, 0},
      {"known MAC from another address", "all", "127.0.0.30", Discovery_Reply(1, 0x0200000000B2), 0, moved, false,
       1},
      {"room without an address", "all", "127.0.0.23", Discovery_Reply(2, 0x0200000000B3), 0, no_address, true, 1},
      {"unknown MAC", "127.0.0.40", "127.0.0.40", Discovery_Reply(1, 0x0200000000C0), 4999, nullptr, false, 2},
      {"the room's own module", "127.0.0.24", "127.0.0.24", Discovery_Reply(1, 0x0200000000B4), 0, plain, true, 2},
  };
  uint32_t tick = 3000000000u;  // far from the real clock's queries of the start
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set_Test_Tick_Count(tick);
    Modules().Ask_For_MAC_Address(std::string_view(c.query) == "all" ? 0 : Ip(c.query));
    tick += c.tick_after;
    Set_Test_Tick_Count(tick);
    const uint32_t ip_before = c.room ? c.room->IP() : 0;
    Modules().UDP_Datagram(c.reply, Ip(c.sender), 30718);
    if (c.room) {
      EXPECT_EQ(c.room->CONNECT_ALLOWED, c.confirmed);
      EXPECT_EQ(c.room->IP(), c.confirmed ? Ip(c.sender) : ip_before);
      EXPECT_EQ(c.room->MODULE_FIRMWARE.isEmpty(), !c.confirmed);
    }
    EXPECT_EQ(New_Devices_List.Count(), c.new_devices);
    tick += 10000;  // every query of this case has run out
  }
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("TERMINAL MAC found")), 1);
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("answered from IP 127.0.0.30, old IP: 127.0.0.22, is it a replacement?")),
            1);
  // The newly found devices carry the module's address and firmware.
  const TRoom* found = New_Devices_List.RawList().value(1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->IP(), Ip("127.0.0.40"));
  EXPECT_EQ(found->MODULE_FIRMWARE, QStringLiteral("6.b"));
  EXPECT_GE(window_.new_devices_updates, 2);
}

// Controllers that connect while a MAC query waits are asked with it, each once, and each
// module's reply is taken.
TEST_F(StationSocketsTest, AddressesThatFindAQueryWaitingAreAskedWithIt) {
  Start();  // the query to every module at the start is over before the modules are there
  const char* addresses[] = {"127.0.0.31", "127.0.0.32", "127.0.0.33"};
  std::vector<TRoom*> rooms;
  std::vector<SimModuleUdp*> modules;
  for (int i = 0; i < 3; ++i) {
    const uint64_t mac = 0x0200000000D1 + i;
    rooms.push_back(Add_Room(10 + i, QString::fromLatin1(addresses[i]), mac));
    modules.push_back(&Module(addresses[i], mac));
  }
  EXPECT_TRUE(Modules().Post_Ask_For_MAC_Address(Ip(addresses[0])));
  for (const char* address : {addresses[1], addresses[2], addresses[1]})
    EXPECT_FALSE(Modules().Post_Ask_For_MAC_Address(Ip(address)));
  ASSERT_TRUE(processUntil([&] {
    return std::all_of(rooms.begin(), rooms.end(), [](TRoom* r) { return r->CONNECT_ALLOWED; });
  }, 5000));
  for (SimModuleUdp* module : modules) EXPECT_EQ(module->receivedCount(SimModuleQuery::Mac_Query), 1);

  // Once handled, nothing is left waiting: the next query asks its own address only.
  EXPECT_TRUE(Modules().Post_Ask_For_MAC_Address(Ip(addresses[2])));
  ASSERT_TRUE(modules[2]->waitForQueries(SimModuleQuery::Mac_Query, 2, 5000));
  EXPECT_EQ(modules[0]->receivedCount(SimModuleQuery::Mac_Query), 1);
  EXPECT_EQ(modules[1]->receivedCount(SimModuleQuery::Mac_Query), 1);
}

// A host that answers the MAC query with ever new MACs fills the list of new devices up
// to its limit and no further; the drops are logged once a minute with their count.
TEST_F(StationSocketsTest, NewDevicesStopAtTheLimitAndTheDropsAreLoggedOnceAMinute) {
  Start();
  uint32_t tick = 3000000000u;  // far from the real clock's queries of the start
  auto ask = [&] {
    Set_Test_Tick_Count(tick);
    Modules().Ask_For_MAC_Address(0);
  };
  auto reply = [&](uint64_t mac, const char* sender) {
    Modules().UDP_Datagram(Discovery_Reply(1, mac), Ip(sender), 30718);
  };
  const uint64_t first_mac = 0x020000100000;
  ask();
  for (int n = 0; n < New_Devices_Limit; ++n) reply(first_mac + n, "127.0.0.50");
  ASSERT_EQ(New_Devices_List.Count(), New_Devices_Limit);
  const QString full = QStringLiteral("The list of new devices is full (1000): ");
  EXPECT_EQ(Debug_Lines_With(full), 0);

  struct Step {
    const char* name;
    uint32_t after_ms;  // since the step before
    uint64_t mac;
    const char* sender;
    int lines;         // lines about the full list so far
    const char* line;  // the newest of them, when this step wrote it
  };
  const Step steps[] = {
      {"a new MAC past the limit", 0, first_mac + 5000, "127.0.0.51", 1, "1 found since not listed"},
      {"another within the minute", 1000, first_mac + 5001, "127.0.0.52", 1, nullptr},
      {"a listed MAC from another address", 1000, first_mac + 7, "127.0.0.53", 1, nullptr},
      {"still within the minute", 57999, first_mac + 5002, "127.0.0.54", 1, nullptr},
      {"a minute after the line", 1, first_mac + 5003, "127.0.0.55", 2, "3 found since not listed"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    tick += step.after_ms;
    ask();  // the query of the step before has run out
    reply(step.mac, step.sender);
    EXPECT_EQ(New_Devices_List.Count(), New_Devices_Limit);
    EXPECT_EQ(Debug_Lines_With(full), step.lines);
    if (step.line) {
      EXPECT_EQ(Debug_Lines_With(full + QLatin1String(step.line) + QStringLiteral(", the last MAC ")), 1);
      EXPECT_EQ(Debug_Lines_With(QStringLiteral(" from IP ") + QLatin1String(step.sender)), 1);
    }
  }
  // The listed device took the address it answered from; the first found stay.
  EXPECT_EQ(New_Devices_List.RawList()[7]->IP(), Ip("127.0.0.53"));
  EXPECT_EQ(New_Devices_List.RawList()[0]->MAC_Low(), static_cast<uint32_t>(first_mac));
}

TEST_F(StationSocketsTest, APlainModuleIsAskedForItsPinSetupAndGivenOutputsOrANewSetup) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.5"), Mac5);
  SimModuleUdp& module = Module("127.0.0.5", Mac5, /*type=*/0);
  Start();

  // The right pin setup: the output states go out at once, forced, with no connection.
  Modules().Ask_For_MAC_Address(room->IP());
  ASSERT_TRUE(module.waitForQueries(SimModuleQuery::Pin_Setup_Request, 1, 5000));
  EXPECT_TRUE(room->PLAIN_MODULE);
  EXPECT_TRUE(room->CONNECT_ALLOWED);
  ASSERT_TRUE(module.waitForQueries(SimModuleQuery::Io_State, 1, 5000));
  EXPECT_EQ(module.received().back().bytes, QByteArray::fromHex("1B0700000000000000"));
  EXPECT_EQ(module.receivedCount(SimModuleQuery::Pin_Setup_Write), 0);

  // Another pin setup: the module is given the room module's setup (and restarts).
  QByteArray other(TXport_Setup_record_7::Size, '\0');
  module.setPinRecord(other);
  Modules().Ask_For_MAC_Address(room->IP());
  ASSERT_TRUE(module.waitForQueries(SimModuleQuery::Pin_Setup_Write, 1, 5000));
  EXPECT_EQ(module.restarts(), 1);
  TXport_Setup_record_7 written;
  ASSERT_TRUE(written.Load(module.pinRecord()));
  EXPECT_TRUE(written.Is_Room_Pin_Setup());
  EXPECT_EQ(module.receivedCount(SimModuleQuery::Io_State), 1);
}

TEST_F(StationSocketsTest, AModuleThatAnswersItsOutputsKeepsItsConnection) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.5"), Mac5);
  SimModuleUdp& module = Module("127.0.0.5", Mac5, /*type=*/0);
  Start();
  TClientThread* thread = Connect_Room(room, "127.0.0.5");
  ASSERT_NE(thread, nullptr);
  uint32_t tick = 3000000000u;
  Set_Test_Tick_Count(tick);

  // The first datagram goes out forced; the answer makes the exchange idle again.
  Modules().Gpio_Step(room);
  ASSERT_TRUE(module.waitForQueries(SimModuleQuery::Io_State, 1, 5000));
  ASSERT_TRUE(processUntil([&] { return Exchange(room).Gpio_Answered(); }, 5000));
  EXPECT_EQ(Exchange(room).Gpio_State(), 0);
  for (int i = 0; i < 10; ++i) {
    tick += 6001;
    Set_Test_Tick_Count(tick);
    Modules().Gpio_Step(room);
  }
  EXPECT_EQ(room->THREAD, thread);
  EXPECT_EQ(Exchange(room).Gpio_Tries(), 3);
  EXPECT_TRUE(controllers_.back()->isConnected());
}

TEST_F(StationSocketsTest, AModuleThatNeverAnswersIsRetriedAndDroppedAfterTheThirdFailure) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.5"), Mac5);
  SimModuleUdp& module = Module("127.0.0.5", Mac5, /*type=*/0);
  module.setIoAnswer(testkit::SimIoAnswer::Silent);
  Start();
  TClientThread* thread = Connect_Room(room, "127.0.0.5");
  ASSERT_NE(thread, nullptr);
  windows_.flags.gpio_ping = true;
  uint32_t tick = 3000000000u;
  Set_Test_Tick_Count(tick);

  Modules().Gpio_Step(room);
  ASSERT_TRUE(module.waitForQueries(SimModuleQuery::Io_State, 1, 5000));
  EXPECT_EQ(Exchange(room).Gpio_State(), 1);
  for (int failure = 1; failure <= 3; ++failure) {
    SCOPED_TRACE(failure);
    tick += 6000;
    Set_Test_Tick_Count(tick);
    Modules().Gpio_Step(room);
    EXPECT_EQ(Exchange(room).Gpio_State(), 1) << "the answer is awaited for 6 s";
    tick += 1;
    Set_Test_Tick_Count(tick);
    Modules().Gpio_Step(room);
    if (failure == 3) break;
    EXPECT_EQ(Exchange(room).Gpio_State(), 2);
    EXPECT_EQ(Exchange(room).Gpio_Tries(), 3 - failure);
    // The back-off of 1..9 ticks, then the states are sent again, forced.
    int steps = 0;
    while (Exchange(room).Gpio_State() == 2 && steps < 20) {
      Modules().Gpio_Step(room);
      ++steps;
    }
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, 10);
    EXPECT_EQ(Exchange(room).Gpio_State(), 1);
    EXPECT_TRUE(module.waitForQueries(SimModuleQuery::Io_State, failure + 1, 5000));
  }
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("105: new resend tries = ")), 2);
  EXPECT_EQ(Debug_Lines_With(QStringLiteral("105: Killing thread because GPIO failed 3 times")), 1);
  EXPECT_EQ(room->THREAD, nullptr);
  // The thread's end takes the room offline once.
  EXPECT_TRUE(controllers_.back()->waitForDisconnected(5000));
  EXPECT_TRUE(processUntil([&] { return Server().Live_Threads() == 0; }, 5000));
  EXPECT_EQ(Server().Connected_Rooms(), 0);
  EXPECT_GE(Room_Changed_Masks(room).count(0x3u), 2) << "bound, then ended";
}

TEST_F(StationSocketsTest, NothingIsAskedReopenedOrExchangedDuringTheNetworkSetup) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.5"), Mac5);
  SimModuleUdp& module = Module("127.0.0.5", Mac5);
  SimModuleUdp& stranger_module = Module("127.0.0.9", 0x0200000000A9);
  Start();
  TClientThread* thread = Connect_Room(room, "127.0.0.5");
  ASSERT_NE(thread, nullptr);

  windows_.flags.network_setup = true;
  Modules().Close_UDP();
  Modules().Close_GPIO();
  PostMessage(sockets_->handle(), WM_OPEN_UDP_DISCOVERY, 0, 0);
  PostMessage(sockets_->handle(), WM_OPEN_GPIO, 0, 0);
  SimRoomController& stranger = Controller("127.0.0.9");
  EXPECT_TRUE(Refused(stranger));
  Modules().Gpio_Step(room);
  QThread::msleep(200);
  QCoreApplication::processEvents();
  EXPECT_EQ(Modules().UDP_State(), TSocket_State::Closed);
  EXPECT_EQ(Modules().GPIO_State(), TSocket_State::Closed);
  EXPECT_EQ(stranger_module.receivedCount(SimModuleQuery::Mac_Query), 0);
  EXPECT_FALSE(Modules().Mac_Query_Waiting());

  // Even with W_GPIO open, the exchange waits for the setup to end.
  windows_.flags.network_setup = false;
  Modules().Open_GPIO();
  windows_.flags.network_setup = true;
  Modules().Gpio_Step(room);
  QThread::msleep(200);
  QCoreApplication::processEvents();
  EXPECT_EQ(module.receivedCount(SimModuleQuery::Io_State), 0);
  EXPECT_EQ(Exchange(room).Gpio_State(), 0);
}

}  // namespace
}  // namespace zento::station_test
