// The key writer on its real road: the link to a scripted station that answers the key
// requests as the main station does (testkit/sim_station.h), the record dispatcher, and
// a simulated desk encoder under the real USB encoder thread (testkit/sim_encoder.h).
// The writer's own timer runs in real time here.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

#include "core/frames/byte_fields.h"
#include "core/frames/key_job_record.h"
#include "core/services/service_slot.h"
#include "platform/message_ids.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_encoder.h"
#include "testkit/sim_station.h"
#include "testkit/sim_wait.h"
#include "workstation/client_key_writer.h"
#include "workstation/client_settings.h"
#include "workstation/server_link.h"
#include "workstation/ws_encoders.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {
namespace {

using namespace keycards;
using testkit::SimEncoder;
using testkit::SimServerRecord;
using testkit::SimStation;
using testkit::simWaitUntil;

// The AA is what the model looks the room up by; the number is what the room is called. They
// differ here so that a mix-up shows.
constexpr int32_t Room_AA = 7;
constexpr int32_t Room_Number = 101;

// Joins the real link, dispatcher, encoder thread and key writer, with a simulated station at one
// end and a simulated encoder at the other. The message recorder stands in for the wizard's
// window. Since answers arrive over a socket, a thread and timers, tests wait for a condition
// instead of checking at once.
class KeyRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    Reset_Client_Settings(folder);
    Reset_Server_Options();
    // The model is global, so anything left by an earlier test is dropped before it is set up
    // again.
    Model_Done(true);
    Model_Init();
    Window_Handles.fill(No_Window);
    Server_Addr = QStringLiteral("127.0.0.1");
    Client_TLS = false;

    // The answers must be scripted before the station starts, because the link asks for them as
    // soon as it connects.
    station = std::make_unique<SimStation>();
    station->answers["GETFILELIST"] = {"LIST=\r\n"};
    station->answers["GETPARAMSLIST"] = {"PARAMS=DATABASEPATH\r\n"};
    station->answers["DATABASEPATH#GIVE"] = {"DATABASEPATH=/srv/x.fdb\r\n"};
    // Record 3 with the hotel code, then the room.
    station->records_after_hello =
        SimServerRecord(3).u8(1, 0x5A).u8(2, 0x43).u8(3, 0x53).frame() + SimServerRecord::room(1, Room_AA, Room_Number).frame();
    station->key_road.enabled = true;
    ASSERT_TRUE(station->start());
    // The port is known once the station listens, and the link needs it before Start.
    Server_Port = station->port();

    link = std::make_unique<TServer_Link>(folder);
    link->Computer_Name = QStringLiteral("desk-pc");
    link->Dispatcher().Send_Request = [this](const TReq_Bytes& request) { return link->Send_Request_Rec(request); };
    link->Start();
    // Waits for the room as well as the session: the records follow the hello, so the session can
    // be ready before the room is in the model.
    ASSERT_TRUE(simWaitUntil([] { return Session_Ready && Get_Room_By_AA(Room_AA) != nullptr; }, 5000));

    // The encoder on the USB thread, or on the HID receiver (the USB chip unplugged).
    std::unique_ptr<testkit::FakeEncoderTransport> usb, hid;
    // Exactly one of the two transports carries the simulated encoder. The other is a plain fake
    // passed false, which stands for an unplugged device.
    if (Hid_Encoder()) {
      auto sim = std::make_unique<SimEncoder>(0x03EB, 0x2402);
      // The raw pointer is taken before ownership moves on to the encoders object; it stays usable
      // until TearDown resets that object.
      encoder = sim.get();
      hid = std::move(sim);
      usb = std::make_unique<testkit::FakeEncoderTransport>(0x0403, 0x6001, false);
    } else {
      auto sim = std::make_unique<SimEncoder>(0x0403, 0x6001);
      encoder = sim.get();
      usb = std::move(sim);
      hid = std::make_unique<testkit::FakeEncoderTransport>(0x03EB, 0x2402, false);
    }
    encoders = std::make_unique<TWs_Encoders>(std::move(usb), std::move(hid));
    encoders->Link_Connected = [this] { return link->Connected(); };
    writer = std::make_unique<TClient_key_writer>(encoders.get());
    // The writer reaches the link and the screen through these functions, so the tests can record
    // popups, shown cards and debug lines.
    writer->Link_Connected_Fn = [this] { return link->Connected(); };
    writer->Send_Request_Fn = [this](const TReq_Bytes& request) { return link->Send_Request_Rec(request); };
    writer->Show_Write_Key_Msg_Fn = [this](int i, int n) { popups << QStringLiteral("%1 / %2").arg(i).arg(n); };
    writer->Show_Key_Card_Fn = [this](const TPacketo& key) { cards << key.Get_Magic_Number(); };
    writer->Debug_On_Fn = [] { return true; };
    writer->Debug_Fn = [this](const QString& line) { debug << line; };
    // Installed after its functions are set, so nobody can find a half-prepared writer through the
    // service slot.
    install = std::make_unique<TService_Install<TWs_Key_Writer_Service>>(*writer);
    encoders->Start();
    // The device is opened in the background after Start, so a write begun at once could find no
    // encoder.
    ASSERT_TRUE(simWaitUntil([this] { return Hid_Encoder() ? encoders->Hid_Present() : encoders->Usb_Open(); }, 5000));
    ASSERT_EQ(Server_Options.HOTEL, (std::array<uint8_t, 3>{0x5A, 0x43, 0x53}));
  }
  // Takes things down from user to used: the service slot refers to the writer, the writer to the
  // encoders, and both call into the link, which talks to the station.
  void TearDown() override {
    install.reset();
    writer.reset();
    encoders.reset();
    link.reset();
    station.reset();
    Window_Handles.fill(No_Window);
    Model_Done(true);
  }

  // SetUp asks this after the object is fully constructed, so the override in KeyRoadHid takes
  // effect.
  virtual bool Hid_Encoder() const { return false; }

  // A guest key order whose results go to the recorder, as the wizard's window would receive them.
  TWrite_Start Customer() const {
    TWrite_Start start;
    start.caller = wizard.handle();
    start.room_number = Room_Number;
    start.room_aa = Room_AA;
    start.key_type = 0;
    start.access = 0x023;
    start.persons = 2;
    return start;
  }
  // The result codes so far, in order of arrival.
  QList<intptr_t> Codes() {
    QList<intptr_t> codes;
    for (const testkit::ReceivedMessage& m : wizard.of(WM_WRITER_RESULT)) codes << m.lParam;
    return codes;
  }
  // Looks at the last code, since a job also reports progress codes that do not end it. A test
  // that starts a second job must clear the recorder first, or the old final code counts as the
  // new one.
  bool Ended() {
    const QList<intptr_t> codes = Codes();
    return !codes.isEmpty() && Ends_Job(static_cast<int>(codes.last()));
  }
  // Skips the first request, which does not belong to the key job. The cast keeps codes above 127
  // positive where char is signed.
  QList<int> Request_Codes() const {
    QList<int> codes;
    for (const QByteArray& r : station->requests.mid(1)) codes << uint8_t(r[0]);
    return codes;
  }

  QTemporaryDir dir;
  std::unique_ptr<SimStation> station;
  std::unique_ptr<TServer_Link> link;
  SimEncoder* encoder = nullptr;
  std::unique_ptr<TWs_Encoders> encoders;
  std::unique_ptr<TClient_key_writer> writer;
  std::unique_ptr<TService_Install<TWs_Key_Writer_Service>> install;
  testkit::MessageRecorder wizard;
  QStringList popups;
  QStringList debug;
  QList<uint32_t> cards;
  testkit::ScopedFakeDebugLog log;
};

TEST_F(KeyRoad, ACustomerKeyFromTheWizard) {
  ASSERT_TRUE(writer->Start_Write(Customer()));
  // The result can reach the window before the station has read the last request, so the count is
  // awaited too: the skipped first request plus the five of the job.
  ASSERT_TRUE(simWaitUntil([this] { return Ended() && station->requests.size() >= 6; }, 5000));
  EXPECT_EQ(Codes(), (QList<intptr_t>{KR_Frame_Sent, KR_Rooms_Begun, KR_Key_Stored, KR_All_Written}));
  // The order matters: the room is asked for first (21), then the serial is fetched (4), and
  // request 2 goes out after the encoder has written the card.
  EXPECT_EQ(Request_Codes(), (QList<int>{21, 4, 2, 5, 3}));
  EXPECT_EQ(uint8_t(station->requests[1][1]), 3);  // is the room online?
  EXPECT_EQ(encoder->Frames_Written('n'), 1);
  // The card holds the key with the station's serial and the hotel code of record 3.
  const std::optional<SimEncoder::Card> card = encoder->Card_On();
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ((*card)[0], 0xB1);
  EXPECT_EQ((*card)[1], 0x5A);
  // The array counts from 0, so these are D6, D10 and D12 with bytes of the serial 0x01020304.
  EXPECT_EQ((*card)[5], 0x01);
  EXPECT_EQ((*card)[9], 0x02);
  EXPECT_EQ((*card)[11], 0x04);
  // The request 2 the room controller gets carries the same bytes.
  const QByteArray write = station->requestsOf(2).value(0);
  // In the request D1 sits at byte 9 and D20 at byte 28 (7 + 2 + 20 - 1).
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(uint8_t(write[7 + 2 + n - 1]), (*card)[std::size_t(n - 1)]) << n;
  EXPECT_FALSE(writer->Is_Busy());
}

TEST_F(KeyRoad, ARoomThatIsOfflineOrSilentGetsNothingOnTheEncoder) {
  // Here the station answers that the room is offline; with -1 further down it does not answer at
  // all.
  station->key_road.online = 0;
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 2000));
  EXPECT_EQ(Codes().last(), KR_Room_Offline);

  // Without this, Ended would be true at once from the first job's final code.
  wizard.clear();
  station->key_road.online = -1;
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 4000));
  EXPECT_EQ(Codes().last(), KR_Client_Asked_Room_Alive);
  // The writer must give up by itself within 3 seconds, before the test's own wait of 4 seconds
  // runs out.
  EXPECT_LE(clock.elapsed(), 3000);
  EXPECT_EQ(encoder->Frames_Written('n'), 0);
}

// The encoder on the HID receiver (its frame analyzer passes the refusal 'r').
class KeyRoadHid : public KeyRoad {
 protected:
  bool Hid_Encoder() const override { return true; }
};

TEST_F(KeyRoadHid, ACustomerKeyOnTheHidEncoderAndItsDebugLines) {
  // Turns the byte log on, as the test would otherwise have no encoder lines to search.
  encoders->Debug_Usb = [] { return true; };
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 5000)) << debug.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Codes().last(), KR_All_Written);
  EXPECT_EQ(encoder->Frames_Written('n'), 1);
  // "debug usb" shows the encoder's bytes, never the hotel code or the key's number.
  EXPECT_GT(log.fake.linesWith(QStringLiteral("HID <-")), 0);
  // The serial is 0x01020304 and its lower three bytes are neighbours in D10 to D12, so a leak
  // would read "02 03 04". The hotel code is likewise contiguous in D2 to D4.
  for (const QString& line : log.fake.lines() + debug) {
    EXPECT_FALSE(line.contains(QStringLiteral("5A 43 53"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("02 03 04"))) << line.toStdString();
  }
}

TEST_F(KeyRoadHid, AWriteTheEncoderRefusesTakesANewSerialNextTime) {
  // Three failed writes are enough for the writer to give up and report KR_Write_Failed.
  encoder->Fail_Writes(3);
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 5000)) << debug.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Codes().last(), KR_Write_Failed);
  // The room controller must not learn of a key that is on no card.
  EXPECT_EQ(station->requestsOf(2).size(), 0);
  encoder->Fail_Writes(0);
  wizard.clear();
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 5000)) << debug.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Codes().last(), KR_All_Written);
  // One request 4 for each try: the serial of the refused write is not used again.
  EXPECT_EQ(station->requestsOf(4).size(), 2);
}

TEST_F(KeyRoad, ASilentEncoderTimesOutAndTheSameSerialIsWrittenAgain) {
  encoder->Set_Silent(true);
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 4000));
  EXPECT_EQ(Codes().last(), KR_No_Echo);
  // A slow encoder that answers within the state's 1.2 s is waited for.
  encoder->Set_Silent(false);
  encoder->Set_Slow(true);
  wizard.clear();
  ASSERT_TRUE(writer->Start_Write(Customer()));
  ASSERT_TRUE(simWaitUntil([this] { return encoder->Frames_Written('n') >= 1; }, 3000));
  // The condition is never true, so this is a plain pause of half a second, well within the 1.2 s
  // limit.
  simWaitUntil([] { return false; }, 500);
  encoder->Release();
  ASSERT_TRUE(simWaitUntil([this] { return Ended(); }, 5000));
  EXPECT_EQ(Codes().last(), KR_All_Written);
  // Unlike after a refused write, the second try keeps the serial, so the station was asked for
  // one just once.
  EXPECT_EQ(station->requestsOf(4).size(), 1);  // the serial of the silent try
}

TEST_F(KeyRoad, AStationJobOfThreeKeysWithTheNextKeyPopup) {
  station->key_road.job_room_aa = Room_AA;
  station->key_road.job_room_number = Room_Number;
  station->key_road.job_key_type = 0;
  // The station starts this job itself, so its outcome is checked through the answers it gets
  // back, not through the wizard's codes.
  station->sendKeyJob("RECEPTION", 3);
  // Three full writes follow each other on real timers, hence the long limit.
  ASSERT_TRUE(simWaitUntil([this] { return station->key_road.job_answers.size() == 3; }, 20000));
  EXPECT_EQ(station->key_road.job_answers,
            (QList<std::pair<int, int>>{{7, KR_All_Written}, {7, KR_All_Written}, {7, KR_All_Written}}));
  EXPECT_EQ(encoder->Frames_Written('n'), 3);
  // The popup announces the next key, so the first key has none.
  EXPECT_EQ(popups, (QStringList{QStringLiteral("2 / 3"), QStringLiteral("3 / 3")}));
  // Each key takes a fresh serial, one higher than the last.
  EXPECT_EQ(cards, (QList<uint32_t>{0x01020304, 0x01020305, 0x01020306}));
  // Each key was accepted first (request 21 sub-code 2).
  int accepted = 0;
  // Adds 1 for a request whose second byte is 2, and 0 otherwise.
  for (const QByteArray& r : station->requestsOf(21)) accepted += uint8_t(r[1]) == 2;
  EXPECT_EQ(accepted, 3);
  EXPECT_FALSE(writer->Is_Busy());
}

TEST_F(KeyRoad, AStationJobWhileBusyAndACancelledJob) {
  // Busy with the read wizard: the job is answered as the client's coder busy.
  ASSERT_TRUE(writer->Reserve_For_Read(wizard.handle()));
  station->sendKeyJob("RECEPTION", 1);
  ASSERT_TRUE(simWaitUntil([this] { return !station->requestsOf(21).isEmpty(); }, 3000));
  const QByteArray busy = station->requestsOf(21).last();
  EXPECT_EQ(uint8_t(busy[1]), 6);
  // The result code sits at byte 68 of the request, the same offset the error records below use.
  EXPECT_EQ(uint8_t(busy[68]), KR_Client_Coder_Busy);
  writer->Release_Read(wizard.handle());
  // Drops the busy answer, so that the final check for no answers concerns the cancelled job
  // alone.
  station->key_road.job_answers.clear();

  // A job waiting for its room: an error record of another job leaves it, its own ends it.
  station->key_road.online = -1;
  station->sendKeyJob("RECEPTION", 1);
  ASSERT_TRUE(simWaitUntil([this] { return writer->Is_Busy(); }, 3000));
  // Differs from the own record further down in the name alone, which shows that the name decides
  // whether a cancel applies.
  SimServerRecord other(29);
  other.u8(1, 1).str(6, 16, "OTHER").i32(68, 9);
  station->write(other.frame());
  // Nothing visible happens when a record is ignored, so the test gives it time to arrive. The
  // pause must stay well below the writer's own time limit for a silent room.
  simWaitUntil([] { return false; }, 200);
  EXPECT_TRUE(writer->Is_Busy());
  SimServerRecord own(29);
  own.u8(1, 1).str(6, 16, "RECEPTION").i32(68, 9);
  station->write(own.frame());
  ASSERT_TRUE(simWaitUntil([this] { return !writer->Is_Busy(); }, 3000));
  // Cancelled, not timed out: nothing went back.
  EXPECT_TRUE(station->key_road.job_answers.isEmpty());
  EXPECT_EQ(encoder->Frames_Written('n'), 0);
}

}  // namespace
}  // namespace zento::ws
