// The workstation's key writer against the real ZENTO_CS program inside a network
// namespace of its own, on a copy of the template database: the workstation's link,
// dispatcher and writer in the test, a simulated desk encoder on the HID receiver and a
// simulated controller for the room. A key from the wizard is stored in the room's row,
// reaches the controller with the card's bytes and moves the card serial on; with the
// controller away the key stops before the encoder. A key request of the PMS that the
// station routes to this workstation's encoder is written here and the PMS gets its answer.
#include "workstation/tests/support/ws_station_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>

#include <signal.h>

#include "core/services/service_slot.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_encoder.h"
#include "testkit/sim_pms.h"
#include "workstation/client_key_writer.h"
#include "workstation/client_settings.h"
#include "workstation/server_link.h"
#include "workstation/ws_encoders.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws_key_writer_test {
namespace {

using namespace zento::test;
using testkit::SimEncoder;
using testkit::SimModuleUdp;
using testkit::SimPms;
using testkit::SimRoomController;

constexpr quint16 Key_Pms_Port = 5005;  // the setting's default, at the default 127.0.0.1

// Goes into both the room's row and the simulated module's options, so the two must stay equal for
// the station to tie the module to this room.
constexpr uint64_t Key_Room_Mac = 0x0200000000C7;
const char Key_Room_Address[] = "127.0.0.9";
constexpr int32_t Key_Room_Number = 109;

// Adds one room to the station's database and holds the workstation side as a chain: the link, the
// encoders that ask it for its state, the writer that uses both, and the service installation that
// refers to the writer. Tests start the station first, then call Start_Workstation.
class WsKeyWriterTest : public WsStationFixture {
 protected:
  void SetUp() override {
    WsStationFixture::SetUp();
    // A skip or fatal failure in the base SetUp only leaves that function, so it has to be checked
    // here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                    {Key_Room_Number, static_cast<qint64>(Key_Room_Mac)}, &room_aa_));
  }
  void TearDown() override {
    // Users go before what they use: the installation refers to the writer, the writer holds a raw
    // pointer to the encoders, and the callbacks reach through link_. A test that has already
    // reset some of these loses nothing, as resetting an empty unique_ptr does nothing.
    install_.reset();
    writer_.reset();
    encoders_.reset();
    link_.reset();
    WsStationFixture::TearDown();
  }

  // The workstation's link in its record phase, its writer on a simulated HID encoder.
  void Start_Workstation() {
    link_ = std::make_unique<ws::TServer_Link>(ws_folder_);
    // Set before Link_Up, so requests the dispatcher raises while the records are still loading
    // already have a way out.
    link_->Dispatcher().Send_Request = [this](const TReq_Bytes& request) { return link_->Send_Request_Rec(request); };
    // Waiting for the room itself, not just a connection, means the model can resolve room_aa_
    // before any key is started. A failed assertion returns only from this helper, which is why
    // callers check HasFatalFailure afterwards.
    ASSERT_TRUE(Link_Up(*link_, QStringLiteral("WSKEYS"), [&] { return ws::Get_Room_By_AA(room_aa_) != nullptr; }, 30000))
        << Log_Text();

    auto sim = std::make_unique<SimEncoder>(0x03EB, 0x2402);
    // The raw pointer is taken before the move hands ownership to encoders_; it lets tests inspect
    // the card and frames, and is valid only while encoders_ lives.
    encoder_ = sim.get();
    encoders_ = std::make_unique<ws::TWs_Encoders>(std::make_unique<testkit::FakeEncoderTransport>(0x0403, 0x6001, false),
                                                   std::move(sim));
    encoders_->Link_Connected = [this] { return link_->Connected(); };
    writer_ = std::make_unique<ws::TClient_key_writer>(encoders_.get());
    writer_->Link_Connected_Fn = [this] { return link_->Connected(); };
    writer_->Send_Request_Fn = [this](const TReq_Bytes& request) { return link_->Send_Request_Rec(request); };
    install_ = std::make_unique<TService_Install<ws::TWs_Key_Writer_Service>>(*writer_);
    // Started last, once the callbacks and the installed writer are in place, so nothing the
    // encoders report meets a half-wired workstation.
    encoders_->Start();
    ASSERT_TRUE(processUntil([&] { return encoders_->Hid_Present(); }, 5000));
  }

  // Creates the variable or overwrites its value with 1, so it works whether or not the template
  // database already has the row.
  bool Set_Flag(const char* name) {
    return Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, 1) matching (VAR_NAME)"),
               {QString::fromLatin1(name)});
  }
  // The room's controller behind its module, taken by the station.
  void Take_Controller(SimModuleUdp& module, SimRoomController& controller) {
    controller.setReconnectInterval(300);
    controller.connectToStation(QHostAddress(QHostAddress::LocalHost), 1200);
    ASSERT_TRUE(processUntil([&] { return Controller_Taken(module, controller); }, Start_Timeout_Ms));
  }

  // The caller handle is the recorder's, so the writer's result and key number messages land in
  // wizard_, where Ended and Last_Code read them.
  ws::TWrite_Start Customer_Key() const {
    ws::TWrite_Start start;
    start.caller = wizard_.handle();
    start.room_number = Key_Room_Number;
    start.room_aa = room_aa_;
    start.key_type = 0;
    start.access = 0x023;
    start.persons = 2;
    return start;
  }
  // Judges only the newest result, because the writer may post codes that do not end the job; with
  // no result yet the job counts as running.
  bool Ended() {
    const QList<testkit::ReceivedMessage> results = wizard_.of(ws::WM_WRITER_RESULT);
    return !results.isEmpty() && keycards::Ends_Job(static_cast<int>(results.last().lParam));
  }
  // Needs at least one recorded result, so call it only after Ended has returned true.
  intptr_t Last_Code() { return wizard_.of(ws::WM_WRITER_RESULT).last().lParam; }
  // Returns -1 when the value is null, which keeps a missing serial distinct from a stored 0.
  int64_t Serial_Var() {
    const FbValue value = Value(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = 'L_SERIAL'"), {});
    return value.isNull() ? -1 : value.toInt64();
  }

  int room_aa_ = 0;
  testkit::ScopedFakeWsMainView view_;
  testkit::MessageRecorder wizard_;
  std::unique_ptr<ws::TServer_Link> link_;
  SimEncoder* encoder_ = nullptr;
  std::unique_ptr<ws::TWs_Encoders> encoders_;
  std::unique_ptr<ws::TClient_key_writer> writer_;
  std::unique_ptr<TService_Install<ws::TWs_Key_Writer_Service>> install_;
};

TEST_F(WsKeyWriterTest, AWizardKeyIsStoredPushedToTheControllerAndCounted) {
  const testkit::SimModuleOptions options = Room_Module_Options(Key_Room_Address, Key_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  SimRoomController controller(options.address);
  Take_Controller(module, controller);
  if (HasFatalFailure()) return;
  Start_Workstation();
  if (HasFatalFailure()) return;
  // Read before the write starts, since the final check only compares against this value and does
  // not expect a particular step.
  const int64_t serial_before = Serial_Var();

  ASSERT_TRUE(writer_->Start_Write(Customer_Key()));
  ASSERT_TRUE(processUntil([&] { return Ended(); }, 15000));
  EXPECT_EQ(Last_Code(), keycards::KR_All_Written);
  const QList<testkit::ReceivedMessage> numbers = wizard_.of(ws::WM_WRITER_KEY_NUMBER);
  ASSERT_FALSE(numbers.isEmpty());
  // Kept unsigned so that widening it for the KEY1 comparison stays positive: 0x80000001 is
  // compared as 2147483649, not as a negative number.
  const auto magic = static_cast<uint32_t>(numbers.last().lParam);
  EXPECT_NE(magic, 0u);

  // The room's row holds the key, the controller got the card's bytes, the serial moved on.
  ASSERT_TRUE(processUntil([&] { return Value(QStringLiteral("select KEY1 from ROOMS where AA = ?"), {room_aa_}).toInt64() ==
                                        static_cast<qint64>(magic); },
                           5000));
  const std::optional<SimEncoder::Card> card = encoder_->Card_On();
  ASSERT_TRUE(card.has_value());
  const auto pushed = controller.lastReceived(100);
  ASSERT_TRUE(pushed.has_value());
  // Compares the first 20 bytes by position; the streamed index shows which one differs.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pushed->d[std::size_t(i)], (*card)[std::size_t(i)]) << i;
  EXPECT_NE(Serial_Var(), serial_before);

  // The writer goes before the link stops because its callbacks send through link_, and the link
  // stops before the station is told to end. The encoders stay until TearDown.
  install_.reset();
  writer_.reset();
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

// No module or controller is created here, yet Start_Workstation still succeeds because the room
// comes from its database row. Only the controller's absence can therefore stop the key.
TEST_F(WsKeyWriterTest, WithTheControllerAwayNothingReachesTheEncoder) {
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  Start_Workstation();
  if (HasFatalFailure()) return;
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(writer_->Start_Write(Customer_Key()));
  ASSERT_TRUE(processUntil([&] { return Ended(); }, 5000));
  // Tighter than the 5000 ms wait above, so a job that ends late, say after 3000 ms, fails here
  // with its measured time instead of as a plain timeout.
  EXPECT_LE(clock.elapsed(), 2600);
  // Either code is accepted, as the job may end with the offline result or with the one for the
  // room-alive question.
  EXPECT_TRUE(Last_Code() == keycards::KR_Room_Offline || Last_Code() == ws::KR_Client_Asked_Room_Alive) << Last_Code();
  EXPECT_EQ(encoder_->Frames_Written('n'), 0);

  install_.reset();
  writer_.reset();
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

TEST_F(WsKeyWriterTest, APmsKeyRequestForThisEncoderIsWrittenHere) {
  for (const char* flag : {"PROT_SYNC", "FIAS_CKEYS"}) ASSERT_TRUE(Set_Flag(flag));
  ASSERT_TRUE(Run(QStringLiteral("update ROOMS set PMS_ENABLED = 1 where AA = ?"), {room_aa_}));
  // This workstation's terminal row owns encoder 7.
  ASSERT_TRUE(Run(QStringLiteral("insert into TERMINALS (PC_IP, ONOMA, QUARLEN_ID) values (?, ?, ?)"),
                  {static_cast<qint64>(0x7F000001), QStringLiteral("Desk"), 7}));
  const testkit::SimModuleOptions options = Room_Module_Options(Key_Room_Address, Key_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));
  SimPms pms;
  // Listening begins before the station is launched, so its connection attempt finds the port
  // open.
  ASSERT_TRUE(pms.listen(QHostAddress::LocalHost, Key_Pms_Port));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(processUntil([&] { return pms.receivedIds().contains(QStringLiteral("LA")); }, Database_Start_Timeout_Ms));
  // The condition is never true, so this simply runs the event loop for 1.5 seconds to let the
  // exchange after LA settle; the result is ignored on purpose.
  processUntil([] { return false; }, 1500);
  SimRoomController controller(options.address);
  Take_Controller(module, controller);
  if (HasFatalFailure()) return;
  Start_Workstation();
  if (HasFatalFailure()) return;

  const QDate today = QDate::currentDate();
  const QString ga = today.toString(QStringLiteral("yyMMdd"));
  // The day is added to the date before formatting, so a stay over the end of a month or year
  // still gives a valid six-digit field.
  const QString gd = today.addDays(1).toString(QStringLiteral("yyMMdd"));
  pms.sendRecord(QStringLiteral("NS|DA") + ga + QStringLiteral("|TI010000|"));
  pms.sendRecord(QStringLiteral("GI|RN%1|G#55|GNSmith|GFJohn|GA").arg(Key_Room_Number) + ga + QStringLiteral("|GD") + gd +
                 QStringLiteral("|GSN|"));
  // The key request must follow the check-in, so the test waits until the station has stored the
  // room as rented.
  ASSERT_TRUE(processUntil([&] { return Value(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {room_aa_}).toInt() == 1; },
                           10000));
  // Emptied just before the request, so a KA record found below cannot be left over from earlier
  // traffic.
  pms.clearReceived();
  // KC7 names encoder 7, the number in this workstation's terminal row, which is what brings the
  // request here; G#55 repeats the reservation number from the check-in.
  pms.sendRecord(QStringLiteral("KR|KC7|RN%1|KTN|WSFRONT1|G#55|").arg(Key_Room_Number));
  ASSERT_TRUE(processUntil(
      [&] {
        for (const QString& record : pms.received())
          if (record.startsWith(QStringLiteral("KA|"))) return true;
        return false;
      },
      30000))
      << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  QString answer;
  // Keeps the last KA record if there are several; the wait above has already ensured that at
  // least one exists.
  for (const QString& record : pms.received())
    if (record.startsWith(QStringLiteral("KA|"))) answer = record;
  EXPECT_EQ(SimPms::field(answer, QStringLiteral("AS")), QStringLiteral("OK")) << answer.toStdString();
  // Exactly one such frame shows the request was written once, not repeated for the PMS answer.
  EXPECT_EQ(encoder_->Frames_Written('n'), 1);
  const std::optional<SimEncoder::Card> card = encoder_->Card_On();
  ASSERT_TRUE(card.has_value());
  const auto pushed = controller.lastReceived(100);
  ASSERT_TRUE(pushed.has_value());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pushed->d[std::size_t(i)], (*card)[std::size_t(i)]) << i;
  // The writer must be idle again once the PMS has its answer, or the next key could not start.
  EXPECT_FALSE(writer_->Is_Busy());

  install_.reset();
  writer_.reset();
  link_->Stop();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento::ws_key_writer_test
