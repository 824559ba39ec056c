// The I/O state datagram, when it is sent, and the module's answer taken into the room.

#include "devicelink/tests/io_fixture.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/rooms/room_notices.h"
#include "core/routines/address_routines.h"
#include "database/query_data_set.h"
#include "database/tests/template_module_fixture.h"
#include "devicelink/connection/client_thread.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/message_recorder.h"

namespace zento::iotest {
namespace {

const uint32_t Module_IP = IP_Str_To_Int(QStringLiteral("10.99.0.5"));

QByteArray Bytes(const char* hex) { return QByteArray::fromHex(hex); }

// --- the datagram

TEST(IoStateDatagram, EncodesMasksAndStatesOfTheModulesOutputs) {
  // A datagram is nine bytes: the command 1b, a four-byte mask of the outputs to set and four
  // bytes with their states, both lowest byte first. Output n is bit n - 1. Row four, traced:
  // outputs 1, 3, 4, 8 and 9 are 0 or 1, so the mask is 0x18d, sent as 8d 01; of these 1, 4 and 8
  // are on, giving 0x89. A state of 2 leaves its mask bit clear.
  struct Case {
    TIO_States states;
    // Outputs past this number get no bit whatever their state: row two has nine outputs on, but
    // with a count of 3 only 07 appears in mask and states.
    int count;
    const char* want;
  };
  const Case cases[] = {
      {{1, 0, 0, 0, 0, 0, 0, 0, 0}, 3, "1b 07 00 00 00 01 00 00 00"},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, "1b 07 00 00 00 07 00 00 00"},
      {{2, 2, 2, 2, 2, 2, 2, 2, 1}, 9, "1b 00 01 00 00 00 01 00 00"},
      {{1, 2, 0, 1, 2, 2, 2, 1, 0}, 9, "1b 8d 01 00 00 89 00 00 00"},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, "1b ff 01 00 00 00 00 00 00"},
      {{2, 2, 2, 0, 0, 0, 0, 0, 0}, 3, "1b 00 00 00 00 00 00 00 00"},
      {{7, -1, 1, 0, 0, 0, 0, 0, 0}, 3, "1b 04 00 00 00 04 00 00 00"},  // not a state: kept
  };
  for (const Case& c : cases) {
    const QByteArray datagram = Encode_IO_States(c.states, c.count);
    EXPECT_EQ(datagram.toHex(' '), QByteArray(c.want));
  }
  EXPECT_EQ(IO_States_Datagram_Text(Bytes("1b07000000010000ab")), QStringLiteral("1B 07 00 00 00 01 00 00 AB"));
}

// --- sending

class IoSendTest : public IoFixture {
 protected:
  void SetUp() override {
    IoFixture::SetUp();
    // Sending needs a local address other than loopback, so the fixture supplies one; the tests
    // that want the refusal replace or clear this list.
    Local_IP_List = {QStringLiteral("10.99.0.1")};
    room = Add_Record(1);
    room->PLAIN_MODULE = true;  // outputs 1..3, all manual
    room->Set_IP(Module_IP);
  }
  void TearDown() override {
    // Tests point THREAD at a thread object on their own stack, which is gone by now. It is
    // cleared before the base class frees the room lists, so that the record does not carry a
    // dangling pointer into that step.
    room->THREAD = nullptr;
    IoFixture::TearDown();
  }

  TRoom* room = nullptr;
  FakeGpioSender sender;
};

TEST_F(IoSendTest, TogglingOutputOneOfAPlainModuleSendsExactlyItsDatagram) {
  TIO_States states = Build(room);
  EXPECT_EQ(states, (TIO_States{0, 0, 0, 0, 0, 0, 0, 0, 0}));
  states[0] = IO_WANT_ON;  // the operator switches output 1 on
  // The last two arguments are "send even without a difference" and "no connection thread needed".
  // The room has no thread here, so the second must be true; the first can stay false because
  // output 1 is wanted on while the room holds it as off.
  Send_IO_States(sender, room, states, false, true);
  ASSERT_EQ(sender.sent.size(), 1);
  EXPECT_EQ(sender.sent[0].first, 1);
  // The mask 07 names all three outputs, not just the toggled one: outputs 2 and 3 are 0 in the
  // built states, which means off and not keep.
  EXPECT_EQ(sender.sent[0].second, Bytes("1b0700000001000000"));
}

TEST_F(IoSendTest, NothingGoesOutWithoutSocketAddressThreadOrLocalAddress) {
  TIO_States states{1, 0, 0};
  sender.connected = false;
  // The calls in this test are forced, so an empty result cannot come from the states being equal
  // to the room's. Each step takes away one precondition and puts the earlier one back where the
  // next step needs it.
  Send_IO_States(sender, room, states, true, true);
  sender.connected = true;
  Send_IO_States(sender, room, states, true, false);  // no thread, and one is needed
  room->Set_IP(0);
  Send_IO_States(sender, room, states, true, true);
  Send_IO_States(sender, nullptr, states, true, true);
  room->Set_IP(Module_IP);
  // A loopback address does not count as a local address, so this list is treated like the empty
  // one further down. The two debug flags are raised just before the call so that the refusal
  // leaves a line to check.
  Local_IP_List = {QStringLiteral("127.0.0.1")};
  windows.flags.debug_panel = true;
  windows.flags.gpio_ping = true;
  Send_IO_States(sender, room, states, true, true);
  EXPECT_TRUE(sender.sent.isEmpty());
  EXPECT_TRUE(windows.debug_log.lines().contains(
      QStringLiteral("1|2|101:  (dont need thread) -  ** ERROR - There is no computer IP address")))
      << windows.debug_log.lines().join(u'\n').toStdString();
  Local_IP_List.clear();
  Send_IO_States(sender, room, states, true, true);
  EXPECT_TRUE(sender.sent.isEmpty());
}

TEST_F(IoSendTest, WithAThreadOnlyADifferenceIsSentAndTheExchangeStateFollows) {
  TClientThread thread(-1);
  room->THREAD = &thread;
  // A new thread counts as silent, and with CONTR_YES set a silent thread would get a back-off
  // instead of a datagram. Turning it off lets this test see the comparison of states alone.
  Settings.CONTR_YES = false;
  windows.flags.debug_panel = true;
  windows.flags.gpio_ping = true;

  // Wanted 0 equals the room's IO_ON of false, and a keep value is no difference whatever the
  // output does, so the unforced call finds nothing to send.
  TIO_States states{0, 0, IO_WANT_KEEP};
  Send_IO_States(sender, room, states, false, false);
  EXPECT_TRUE(sender.sent.isEmpty()) << "the module already has these states";

  room->IO[2].IO_ON = true;
  states = {0, 0, 0};  // output 3 is to go off
  Send_IO_States(sender, room, states, false, false);
  ASSERT_EQ(sender.sent.size(), 1);
  EXPECT_EQ(sender.sent[0].second, Bytes("1b0700000000000000"));
  // The Greek text says that the first difference was found at IO 3. Outputs are counted from 1 in
  // the log, while IO[2] is the same output in the array.
  EXPECT_TRUE(windows.debug_log.lines().contains(QStringLiteral("1|2|101: Βρήκα την πρώτη διαφορά στο ΙΟ 3")));
  const QString sent_line = windows.debug_log.lines().filter(QStringLiteral("GPIO -> ")).value(0);
  EXPECT_TRUE(sent_line.startsWith(QStringLiteral("1|2|101: GPIO -> (10.99.0.5): 1B 07 00 00 00 00 00 00 00 [time ")))
      << sent_line.toStdString();

  // Forced, the same states go out again.
  Send_IO_States(sender, room, states, true, false);
  EXPECT_EQ(sender.sent.size(), 2);

  // Another room's lines stay out of the log when the filter shows one room only.
  windows.flags.debug_filter_aa = 5;
  windows.debug_log.clear();
  Send_IO_States(sender, room, states, true, false);
  EXPECT_TRUE(windows.debug_log.lines().isEmpty());

  TGpio_Exchange& exchange = *sender.Gpio_Exchange_Of(room);
  // Reset to idle first, so that the 1 seen next comes from the following call and not from the
  // sends before it.
  exchange.Set_Gpio_State(0);
  Send_IO_States(sender, room, states, true, false);
  EXPECT_EQ(exchange.Gpio_State(), 1) << "waiting for the answer";
  // The room now matches the wanted all-off states again, so the unforced call has nothing to send
  // and takes the exchange from waiting back to idle.
  room->IO[2].IO_ON = false;
  Send_IO_States(sender, room, states, false, false);
  EXPECT_EQ(exchange.Gpio_State(), 0) << "nothing to send";
  sender.sends = false;
  Send_IO_States(sender, room, states, true, false);
  EXPECT_EQ(exchange.Gpio_State(), 1) << "a datagram the socket refused is waited for too, and so counts a try";
}

TEST_F(IoSendTest, ASilentControllerGetsNoDatagramButABackOff) {
  TClientThread thread(-1);
  room->THREAD = &thread;
  ASSERT_TRUE(thread.No_Data()) << "a new connection thread counts as silent";
  // Output 1 differs from the room, so without the silence check this call would send. That makes
  // the empty list below proof of the check itself.
  TIO_States states{1, 0, 0};
  Send_IO_States(sender, room, states, false, false);
  EXPECT_TRUE(sender.sent.isEmpty());
  TGpio_Exchange& exchange = *sender.Gpio_Exchange_Of(room);
  exchange.Set_Gpio_State(0);
  Send_IO_States(sender, room, states, false, false);
  // State 2 is the back-off. It takes one try, and Gpio_Delay_Done tells when it is over.
  EXPECT_EQ(exchange.Gpio_State(), 2);
  // Without controllers the outputs are driven anyway.
  Settings.CONTR_YES = false;
  Send_IO_States(sender, room, states, false, false);
  EXPECT_EQ(sender.sent.size(), 1);
  EXPECT_EQ(exchange.Gpio_State(), 1);
}

// --- the exchange of a connection

class GpioExchangeTest : public IoFixture {
 public:
  // The fixture derives from IoFixture and not from CoreAppTest, so it does not inherit the suite
  // set-up the message tests rely on. It passes the calls on explicitly, and both must stay
  // paired.
  static void SetUpTestSuite() { CoreAppTest::SetUpTestSuite(); }
  static void TearDownTestSuite() { CoreAppTest::TearDownTestSuite(); }
};

TEST_F(GpioExchangeTest, TheAnswerTimeOutTheBackOffTheTriesAndTheTicks) {
  TGpio_Exchange exchange(7);
  exchange.Set_Gpio_State(1);
  EXPECT_EQ(exchange.Gpio_State(), 1);
  EXPECT_FALSE(exchange.Gpio_Answer_Timeout());
  // The limit is exclusive: 6000 ms after the state was set the answer is still awaited, and at
  // 6001 ms it has timed out. The clock is the test tick, so no real time passes.
  After_Ms(6000);
  EXPECT_FALSE(exchange.Gpio_Answer_Timeout());
  After_Ms(1);
  EXPECT_TRUE(exchange.Gpio_Answer_Timeout());

  // A back-off of n = 1..9 ticks ends at the (n + 1)-th call, one try less.
  EXPECT_EQ(exchange.Gpio_Tries(), 3);
  exchange.Set_Gpio_State(2);
  EXPECT_EQ(exchange.Gpio_State(), 2);
  EXPECT_EQ(exchange.Gpio_Tries(), 2);
  // Starts at 1 because the call that returns true ends the loop without being counted in its
  // body. With n = 1 the first call gives false and the second true, so calls is 2; with n = 9 it
  // is 10. The length varies, hence a range.
  int calls = 1;
  while (!exchange.Gpio_Delay_Done()) ++calls;
  EXPECT_GE(calls, 2);
  EXPECT_LE(calls, 10);
  exchange.Reset_Gpio_Tries();
  EXPECT_EQ(exchange.Gpio_Tries(), 3);

  // The packet debug window showing the device hears of every new exchange tick.
  testkit::MessageRecorder debug_window;
  windows.handles.packet_debug_window = debug_window.handle();
  // This matches the 7 given to the exchange's constructor; the window is told about the device it
  // is showing, and wParam carries the same number.
  windows.packet_debug.room_aa = 7;
  const uint32_t before = Get_Tick_Count();
  exchange.Set_Last_Gpio_Tick(before);
  After_Ms(10);
  exchange.Stamp_Gpio_Tick();
  const QList<testkit::ReceivedMessage> times = debug_window.of(WM_DEBUG_IO_TIME);
  ASSERT_FALSE(times.isEmpty());
  EXPECT_EQ(times.last().wParam, 7u);
  // The last message carries the tick from before the 10 ms step, not the moment of the stamp,
  // which would be before + 10.
  EXPECT_EQ(times.last().lParam, static_cast<intptr_t>(before));
  exchange.Set_Gpio_Answered(true);
  EXPECT_TRUE(exchange.Gpio_Answered());
}

// Each connection thread has its own exchange; a thread that ended leaves nothing for a
// later one (which may get the same address).
TEST_F(GpioExchangeTest, EachConnectionStartsWithAFreshExchange) {
  TGpio_Exchanges exchanges;
  TRoom* room = Add_Record(1);
  EXPECT_EQ(exchanges.Of(room), nullptr) << "no connection, no exchange";
  TClientThread first(-1);
  room->THREAD = &first;
  TGpio_Exchange* exchange = exchanges.Of(room);
  ASSERT_NE(exchange, nullptr);
  // Asking again while the thread is the same must give the same object, otherwise state and tries
  // would be lost between calls.
  EXPECT_EQ(exchanges.Of(room), exchange);
  exchange->Set_Gpio_State(2);
  exchange->Set_Gpio_Answered(true);
  exchanges.Forget(&first);
  // THREAD still points at the same thread, so Of makes a new exchange under the same address. The
  // pointer must be fetched again here, as the one from before Forget belongs to the dropped
  // exchange.
  exchange = exchanges.Of(room);
  EXPECT_EQ(exchange->Gpio_State(), 0);
  EXPECT_EQ(exchange->Gpio_Tries(), 3);
  EXPECT_FALSE(exchange->Gpio_Answered());
  // The thread is a local of this test and IoFixture's TearDown does not clear the pointer, so it
  // has to be done before the test returns.
  room->THREAD = nullptr;
}

// --- the module's answer

using Posted = testkit::ReceivedMessage;

// Runs On_Gpio_Datagram against a room stored in the test database, so one answer can be checked
// in four places: the room's IO array, the IOS_SLAVE rows, the NEW_LOG events and the messages to
// the main window and the device editor.
class IoAnswerTest : public test::TemplateModuleTest {
 public:
  static void SetUpTestSuite() { CoreAppTest::SetUpTestSuite(); }
  static void TearDownTestSuite() { CoreAppTest::TearDownTestSuite(); }

 protected:
  void SetUp() override {
    test::TemplateModuleTest::SetUp();
    Reset_Settings();
    Set_Test_Tick_Count(Start_Tick);
    setMainWindowHandle(main.handle());
    windows.handles.device_editor_window = editor.handle();
    room = addRecord(1);
    room->TITLE = QStringLiteral("101");
    room->PLAIN_MODULE = false;
    room->Set_IP(Module_IP);
    // One row for each of the nine outputs, kind 0 (manual) and off, so that a stored state has a
    // row to land in and a later IO_ON of 1 can only come from an answer.
    for (int n = 1; n <= 9; ++n)
      exec(QStringLiteral("insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND, IO_ON) values (1, ?, 0, 0)"), {n});
  }
  void TearDown() override {
    room->THREAD = nullptr;
    // The handle belongs to a recorder that is destroyed with this fixture, so it is withdrawn
    // from the global before that happens.
    setMainWindowHandle(No_Window);
    Reset_Test_Clock();
    Reset_Settings();
    test::TemplateModuleTest::TearDown();
  }

  // Delivers what was posted; gives the main window's and the editor's messages.
  QList<Posted> Main_Messages() {
    // Posted messages reach the recorder only when events are processed. Taking them also empties
    // the recorder, so each call gives just what came since the one before.
    QCoreApplication::processEvents();
    return main.take();
  }
  QList<Posted> Editor_Messages() {
    QCoreApplication::processEvents();
    return editor.take();
  }
  // The stored events, "code|DATA0|DATA1".
  QStringList Events() {
    // When the query cannot be set up or opened, a text line is returned instead of an empty list,
    // so a database failure cannot pass for "no events". Ordering by AA keeps the order of
    // logging.
    QStringList lines;
    std::unique_ptr<TQueryDataSet> rows;
    std::unique_ptr<FbTransaction> transaction;
    if (!module->New_DataSet_And_Trans(rows, transaction)) return {QStringLiteral("no dataset")};
    rows->SelectSQL = QStringLiteral("select GEGONOS, DATA0, DATA1 from NEW_LOG where ROOM_AA = 1 order by AA");
    if (!rows->Open()) return {QStringLiteral("no select")};
    for (rows->First(); !rows->Eof(); rows->Next())
      lines << QStringLiteral("%1|%2|%3")
                   .arg(rows->FieldValue(QStringLiteral("GEGONOS")).toString(), rows->FieldValue(QStringLiteral("DATA0")).toString(),
                        rows->FieldValue(QStringLiteral("DATA1")).toString());
    rows->Close();
    transaction->commit();
    return lines;
  }
  int Stored_IO_On(int n) {
    return module->QFind(QStringLiteral("select IO_ON from IOS_SLAVE where ROOM_DB_AA = 1 and IO_IDX = ?"), {n}).toInt();
  }
  QList<bool> IO_On() const {
    QList<bool> on;
    for (const TIO_Channel& io : room->IO) on << io.IO_ON;
    return on;
  }

  testkit::LinkFakes windows;
  testkit::MessageRecorder main;
  testkit::MessageRecorder editor;
  FakeGpioSender link;
  TRoom* room = nullptr;
};

TEST_F(IoAnswerTest, TheAnswerSetsTheOutputsLogsTheSwitchedOutputAndTellsTheWindows) {
  Settings.IO1_SAVE_L = true;
  // An answer is five bytes: 1b and a four-byte state mask, lowest byte first, without the second
  // mask of the sent datagram. Here 01 means that output 1 is on and the other eight are off.
  On_Gpio_Datagram(link, Bytes("1b01000000"), Module_IP);
  EXPECT_EQ(IO_On(), (QList<bool>{true, false, false, false, false, false, false, false, false}));
  EXPECT_EQ(Events(), QStringList{QStringLiteral("52|ON|Ανοιχτό")});
  EXPECT_EQ(Stored_IO_On(1), 1);
  EXPECT_EQ(Main_Messages(), (QList<Posted>{{WM_ROOM_CHANGED, Room_Message_Param(room), 0x10000},
                                            {WM_IO_STATES_TO_CLIENTS, 0, 1}}));
  EXPECT_EQ(Editor_Messages(), (QList<Posted>{{WM_GPIO_ANSWER, 1, 0}}));

  // The same answer again changes nothing; the editor still hears of it.
  On_Gpio_Datagram(link, Bytes("1b01000000"), Module_IP);
  EXPECT_EQ(Events().size(), 1);
  EXPECT_TRUE(Main_Messages().isEmpty());
  EXPECT_EQ(Editor_Messages().size(), 1);

  // Off again; output 2 goes on without its log switch, and output 9 (byte 2) too.
  On_Gpio_Datagram(link, Bytes("1b02010000"), Module_IP);
  // Byte 1 is 02, bit 1, which is output 2; byte 2 is 01, bit 8 of the whole mask, which is output
  // 9.
  EXPECT_EQ(IO_On(), (QList<bool>{false, true, false, false, false, false, false, false, true}));
  EXPECT_EQ(Events(), (QStringList{QStringLiteral("52|ON|Ανοιχτό"), QStringLiteral("53|OFF|Κλειστό")}));
  EXPECT_EQ(Stored_IO_On(1), 0);
  // The log switches govern only the events: output 2 has none in the log, yet its new state is
  // stored.
  EXPECT_EQ(Stored_IO_On(2), 1);
  EXPECT_EQ(Stored_IO_On(9), 1);
}

TEST_F(IoAnswerTest, OutputEventsOfOutputsTwoAndThreeUseTheLogLanguages) {
  Settings.IO2_SAVE_L = true;
  Settings.IO3_SAVE_L = true;
  Settings.DATA0_LANG = 2;
  Settings.DATA1_LANG = 0;
  On_Gpio_Datagram(link, Bytes("1b06000000"), Module_IP);
  On_Gpio_Datagram(link, Bytes("1b00000000"), Module_IP);
  // Each output has a pair of codes, on then off: 52 and 53, 54 and 55, 56 and 57. Within one
  // answer the events follow the output order, so 06 logs 54 and 56 before the next answer logs 55
  // and 57.
  EXPECT_EQ(Events(), (QStringList{QStringLiteral("54|Geoeffnet|ON"), QStringLiteral("56|Geoeffnet|ON"),
                                   QStringLiteral("55|Geschlossen|OFF"), QStringLiteral("57|Geschlossen|OFF")}));
}

TEST_F(IoAnswerTest, RuleOutputsAreNotSavedAndTheirRunsAndMarksFollowTheirKinds) {
  room->IO[0].IO_KIND = 1;                   // day trigger
  room->IO[1].IO_KIND = IO_KIND_THERMOSTAT;
  room->IO[2].IO_KIND = IO_KIND_KEY;
  {
    // The inner scope releases the guard on the live data before the answer is handled, as that
    // handling changes the same runs.
    auto live = room->Lock_Live();
    for (TIO_Run& run : live->IO_RUN) {
      run.IO_RUN_STATE = IO_STATE_TIMED;
      run.BELOW_MARK[THERMO_LIMIT_OLD].SET = true;
    }
  }
  On_Gpio_Datagram(link, Bytes("1b07000000"), Module_IP);
  // The answer 07 turned all three outputs on, but only kind 0 outputs are written to IOS_SLAVE,
  // so the stored zeros remain.
  EXPECT_EQ(Stored_IO_On(1), 0);
  EXPECT_EQ(Stored_IO_On(2), 0);
  EXPECT_EQ(Stored_IO_On(3), 0);
  const TRoomLive live = room->Live_Snapshot();
  EXPECT_EQ(live.IO_RUN[0].IO_RUN_STATE, IO_STATE_OFF);
  EXPECT_TRUE(live.IO_RUN[0].SWITCH_NOW);
  EXPECT_FALSE(live.IO_RUN[0].BELOW_MARK[THERMO_LIMIT_OLD].SET);
  EXPECT_EQ(live.IO_RUN[1].IO_RUN_STATE, IO_STATE_OFF);
  EXPECT_FALSE(live.IO_RUN[1].SWITCH_NOW) << "the thermostat keeps its marks";
  EXPECT_TRUE(live.IO_RUN[1].BELOW_MARK[THERMO_LIMIT_OLD].SET);
  EXPECT_EQ(live.IO_RUN[2].IO_RUN_STATE, IO_STATE_TIMED) << "a key output's run goes on";
  // No manual output changed: the workstations are not told, the grid is.
  EXPECT_EQ(Main_Messages(), (QList<Posted>{{WM_ROOM_CHANGED, Room_Message_Param(room), 0x10000}}));
}

TEST_F(IoAnswerTest, ADevicesAnswerRepaintsItsDeviceCells) {
  TRoom* door = addRecord(2, XPORT_MAIN_DOOR);
  door->Set_IP(Module_IP + 1);
  On_Gpio_Datagram(link, Bytes("1b01000000"), Module_IP + 1);
  EXPECT_TRUE(door->IO[0].IO_ON);
  // A device posts 0x1000 where a room posts 0x10000. The second message carries the record's AA,
  // here 2, and goes out because output 1 is a manual one.
  EXPECT_EQ(Main_Messages(), (QList<Posted>{{WM_ROOM_CHANGED, Room_Message_Param(door), 0x1000},
                                            {WM_IO_STATES_TO_CLIENTS, 0, 2}}));
}

TEST_F(IoAnswerTest, OnlyTheRoomsModuleSpeaksForIt) {
  Settings.IO1_SAVE_L = true;
  windows.flags.debug_panel = true;
  On_Gpio_Datagram(link, Bytes("1b01000000"), Module_IP + 7);
  On_Gpio_Datagram(link, Bytes("1b01000000"), 0);
  // An unset address is stored as 0, so a plain comparison would match this record with a datagram
  // whose sender is 0. The repeated call below must still find no room.
  TRoom* unknown = addRecord(3);  // a record whose module address is not known yet (0)
  (void)unknown;
  On_Gpio_Datagram(link, Bytes("1b01000000"), 0);
  EXPECT_FALSE(room->IO[0].IO_ON);
  EXPECT_FALSE(unknown->IO[0].IO_ON);
  EXPECT_TRUE(Events().isEmpty());
  EXPECT_TRUE(Main_Messages().isEmpty());
  EXPECT_TRUE(Editor_Messages().isEmpty());
  EXPECT_TRUE(windows.debug_log.lines().contains(
      QStringLiteral("-1|4|  GPIO: room of IP 10.99.0.12 not found (Len=5)")))
      << windows.debug_log.lines().join(u'\n').toStdString();
}

TEST_F(IoAnswerTest, ARefusalOrAnotherLengthChangesNothing) {
  windows.flags.debug_panel = true;
  On_Gpio_Datagram(link, Bytes("ff"), Module_IP);
  On_Gpio_Datagram(link, Bytes("1b010000"), Module_IP);
  On_Gpio_Datagram(link, QByteArray(), Module_IP);
  EXPECT_FALSE(room->IO[0].IO_ON);
  EXPECT_TRUE(Main_Messages().isEmpty());
  EXPECT_TRUE(Editor_Messages().isEmpty());
  // A single ff is the module's refusal; other lengths than five are reported with their size, the
  // empty datagram included. The whole list is compared, so an extra line would fail too.
  EXPECT_EQ(windows.debug_log.lines(), (QStringList{QStringLiteral("1|4|  GPIO said INVALID_COMMAND"),
                                                    QStringLiteral("1|4|101: GPIO unhandled Len=4"),
                                                    QStringLiteral("1|4|101: GPIO unhandled Len=0")}));

  // Another command byte: not taken, and no editor message.
  On_Gpio_Datagram(link, Bytes("1c01000000"), Module_IP);
  EXPECT_FALSE(room->IO[0].IO_ON);
  EXPECT_TRUE(Editor_Messages().isEmpty());
}

TEST_F(IoAnswerTest, TheAnswerIsLoggedWithThePongBox) {
  windows.flags.debug_panel = true;
  windows.flags.gpio_pong = true;
  On_Gpio_Datagram(link, Bytes("1b01000000"), Module_IP);
  const QString line = windows.debug_log.lines().value(0);
  // The five bytes are padded with blanks before the time. The time itself varies, so only the
  // start of the line is compared.
  EXPECT_TRUE(line.startsWith(QStringLiteral("1|4|101: GPIO <- (10.99.0.5): 1B 01 00 00 00             [time ")))
      << line.toStdString();
}

TEST_F(IoAnswerTest, AnAnswerResetsTheRoomThreadsExchange) {
  TClientThread thread(-1);
  room->THREAD = &thread;
  TGpio_Exchange& exchange = *link.Gpio_Exchange_Of(room);
  exchange.Set_Gpio_State(2);  // one try taken
  // Any answer of the right length from the room's address shows that the module is alive, so
  // state and tries are reset from 2 and 2 to 0 and 3 although no output is taken from it.
  On_Gpio_Datagram(link, Bytes("ff00000000"), Module_IP);  // even an answer with another command byte
  EXPECT_EQ(exchange.Gpio_State(), 0);
  EXPECT_EQ(exchange.Gpio_Tries(), 3);
  EXPECT_TRUE(exchange.Gpio_Answered());
}

}  // namespace
}  // namespace zento::iotest
