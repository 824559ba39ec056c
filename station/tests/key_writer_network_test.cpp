// The station's key writers over real loopback links, on a copy of the template database
// through a real SQL thread: writer 2 on a simulated network card encoder (its frames
// reach the writer through the encoder's connection thread), and a rented family parent
// (a virtual room) with its twin and two members, each a simulated room controller, that
// all get the key.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTcpServer>

#include <memory>

#include "core/frames/room_commands.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/db_thread.h"
#include "database/room_key_columns.h"
#include "devicelink/connection/client_thread.h"
#include "keycards/form_key_read_logic.h"
#include "keycards/key_bytes.h"
#include "keycards/key_kinds.h"
#include "keycards/key_writer.h"
#include "keycards/key_writer_station.h"
#include "keycards/key_writers.h"
#include "station/adapters/station_window_handles.h"
#include "station/station_encoders.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_encoder.h"
#include "testkit/sim_network_encoder.h"
#include "testkit/sim_room_controller.h"
#include "testkit/template_data_module.h"

namespace zento {
namespace {

using keycards::Caller_Write_Wizard;
using keycards::KR_Accepted;
using keycards::KR_All_Written;
using keycards::KR_Frame_Sent;
using keycards::KR_Key_Stored;
using keycards::KR_No_Echo;
using keycards::KR_Room_Timeout;
using keycards::KR_Rooms_Begun;
using keycards::Tkey_writer;

using testkit::SimNetworkEncoder;
using testkit::SimRoomController;

// Keeps the descriptors of the connections it accepts, as the station's server does.
class Link_Server : public QTcpServer {
 public:
  QList<qintptr> handles;

 protected:
  void incomingConnection(qintptr handle) override { handles << handle; }
};

class KeyWriterNetworkTest : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Settings.CONTR_YES = true;
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Settings.DEF_PROSBA = 0x0123;
    setMainWindowHandle(main_window_.handle());
    QString why;
    ASSERT_TRUE(db_.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&db_.module());
    sql_ = Make_DB_Thread(db_.module());
    DB_Thread = sql_.get();
    sql_->start();
    DB_INIT = true;
    ASSERT_TRUE(server_.listen(QHostAddress(QHostAddress::LocalHost), 0));
    // The desk encoders stay idle: writer 2 goes to the network.
    encoders_ = std::make_unique<TStation_Encoders>(std::make_unique<testkit::SimEncoder>(),
                                                    std::make_unique<testkit::SimEncoder>(0x03EB, 0x2402));
  }
  // Ends the controllers' connection threads: a test whose services the threads call
  // (the window handles) ends them before those services go.
  void Stop_Connections() {
    for (TClientThread* thread : threads_) {
      thread->Set_Room(nullptr);
      thread->Kill_Thread();
      EXPECT_TRUE(waitForThreadEnd(thread, QDeadlineTimer(10000)));
      delete thread;
    }
    threads_.clear();
    for (TRoom* room : Rooms_List.RawList()) room->THREAD = nullptr;
  }

  void TearDown() override {
    Stop_Connections();
    controllers_.clear();
    encoder_.reset();
    encoders_.reset();
    DB_INIT = false;
    if (sql_) {
      sql_->Stop();
      EXPECT_TRUE(sql_->wait(20000));
    }
    DB_Thread = nullptr;
    sql_.reset();
    Remove<TDataModuleService>(&db_.module());
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    Reset_Settings();
  }

  // A room (or device) saved to ROOMS and put in the lists, in ascending AA.
  TRoom* Saved_Room(int32_t number, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = -1;
    room->ROOM_NAME = number;
    room->XPORT_TYPE = kind;
    room->TITLE = QString::number(number);
    room->AA = db_.module().Save_Room(room);
    Rooms_List.Add(room);
    if (kind != XPORT_ROOM) Devices_List.Add(room);
    EXPECT_GT(room->AA, 0);
    return room;
  }
  // The controller connects from its own address; the station's connection thread takes
  // it over for the room.
  void Link(TRoom* room, SimRoomController& controller) {
    const qsizetype before = server_.handles.size();
    controller.connectToStation(QHostAddress(QHostAddress::LocalHost), server_.serverPort());
    ASSERT_TRUE(processUntil([&] { return server_.handles.size() > before; }, 5000));
    ASSERT_TRUE(controller.waitForConnected(5000));
    auto* thread = new TClientThread(server_.handles[before]);
    thread->Set_Room(room);
    room->THREAD = thread;
    threads_ << thread;
    thread->start();
  }
  SimRoomController& Linked_Controller(TRoom* room, const char* address) {
    controllers_.push_back(std::make_unique<SimRoomController>(QHostAddress(QString::fromLatin1(address))));
    Link(room, *controllers_.back());
    return *controllers_.back();
  }

  bool Start(Tkey_writer* writer, int32_t number, int kind) {
    const bool started = writer->Logic().Start(caller_.handle(), Caller_Write_Wizard, number, 0, 0, kind,
                                               Settings.DEF_PROSBA, 2, false, 0, false, 0);
    if (started) writer->Logic().Begin_Next_Key();
    return started;
  }
  // The result codes the caller got so far (1639 lParam), forgotten then.
  QList<int> Codes() {
    QList<int> codes;
    for (const auto& m : caller_.take())
      if (m.msg == WM_WRITE_KEY_ERROR) codes << static_cast<int>(m.lParam);
    return codes;
  }
  // Runs the events until the caller heard the code; the codes heard meanwhile.
  QList<int> Codes_Until(int last) {
    QList<int> codes;
    processUntil([&] {
      codes << Codes();
      return codes.contains(last);
    });
    return codes;
  }
  // A column of the room's stored row, once the SQL thread has written it.
  QVariant Stored(const TRoom* room, const QString& column, const QVariant& expected) {
    QVariant value;
    processUntil(
        [&] {
          value = db_.module().QFind(QStringLiteral("select ") + column + QStringLiteral(" from ROOMS where AA=?"),
                                     {room->AA});
          return value == expected;
        },
        5000);
    return value;
  }
  // The room was announced with message 1595 (mask 1, its names and keys).
  bool Announced(const TRoom* room) {
    for (const auto& m : main_window_.of(WM_ROOM_CHANGED))
      if (m.wParam == Room_Message_Param(room) && m.lParam == 1) return true;
    return false;
  }

  testkit::TemplateDataModule db_;
  std::unique_ptr<TDB_Thread> sql_;
  Link_Server server_;
  std::unique_ptr<TStation_Encoders> encoders_;
  std::unique_ptr<SimNetworkEncoder> encoder_;
  std::vector<std::unique_ptr<SimRoomController>> controllers_;
  QList<TClientThread*> threads_;
  testkit::MessageRecorder caller_;
  testkit::MessageRecorder main_window_;
};

// Writer 2 on the network card encoder writes a room key: the frame goes out on the
// encoder's link, the echo and confirmation come back through its connection thread
// with its AA, and the key is pushed to the room, which stores it. An encoder that does
// not answer ends the job without a push.
TEST_F(KeyWriterNetworkTest, WriterTwoOnTheNetworkCardEncoder) {
  TRoom* device = Saved_Room(3, XPORT_QUARLEN);
  TRoom* room = Saved_Room(101);
  encoder_ = std::make_unique<SimNetworkEncoder>(QHostAddress(QStringLiteral("127.0.0.21")));
  Link(device, encoder_->controller());
  SimRoomController& controller = Linked_Controller(room, "127.0.0.22");
  Tkey_writer* writer = encoders_->Writers().Writer(2);
  writer->Set_Device(2, device->AA);
  writer->Set_Hid(false);

  struct Case {
    const char* name;
    bool silent;
    QList<int> codes;
  };
  const Case cases[] = {
      {"written and pushed", false, {KR_Accepted, KR_Frame_Sent, KR_Rooms_Begun, KR_Key_Stored, KR_All_Written}},
      {"silent encoder", true, {KR_Accepted, KR_Frame_Sent, KR_No_Echo}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    encoder_->encoder().Take_Card();
    encoder_->encoder().Set_Silent(c.silent);
    controller.clearReceived();
    main_window_.clear();
    const int frames_before = encoder_->encoder().Frames_Written('n');
    ASSERT_TRUE(Start(writer, 101, 0));
    EXPECT_EQ(Codes_Until(c.codes.last()), c.codes);
    EXPECT_FALSE(writer->Is_Busy());
    EXPECT_EQ(encoder_->encoder().Frames_Written('n'), frames_before + 1);
    if (c.codes.last() != KR_All_Written) {
      EXPECT_EQ(controller.receivedCount(CMD_WRITE_KEY), 0);
      continue;
    }
    ASSERT_TRUE(encoder_->encoder().Card_On().has_value());
    const testkit::SimEncoder::Card card = *encoder_->encoder().Card_On();
    const auto pushed = controller.lastReceived(CMD_WRITE_KEY);
    ASSERT_TRUE(pushed.has_value());
    EXPECT_EQ(pushed->d, card) << "the room gets the bytes on the card";
    EXPECT_EQ(controller.receivedCount(CMD_SAVE_ID), 1);
    const int32_t key_id = card[5] << 24 | card[9] << 16 | card[10] << 8 | card[11];
    EXPECT_EQ(room->Slot(1).KEY, key_id);
    EXPECT_EQ(Stored(room, Slot_Key_Column(1), key_id).toInt(), key_id);
    EXPECT_TRUE(Announced(room));
  }
}

// A rented family parent (a virtual room) with its twin and two members, each member and
// the twin on its own controller: the writer waits for every room, then the same slot,
// FAC word and key id are in all four, in memory and stored (the parent by the station's
// own key write for virtual rooms, the others by their controllers' answers and the
// writer's save of the extra rooms), and each is announced; a member whose controller
// does not answer ends the job with the room time-out.
TEST_F(KeyWriterNetworkTest, AFamilyParentWithItsTwinAndTwoMembers) {
  TRoom* device = Saved_Room(3, XPORT_QUARLEN);
  TRoom* parent = Saved_Room(200);
  TRoom* twin = Saved_Room(201);
  TRoom* member1 = Saved_Room(202);
  TRoom* member2 = Saved_Room(203);
  parent->IS_VIRTUAL = true;
  parent->IS_RENTED = true;
  parent->TWIN = twin;
  twin->TWIN = parent;
  Set_Family_Rooms(parent, std::make_unique<QList<TRoom*>>(QList<TRoom*>{member1, member2}));
  encoder_ = std::make_unique<SimNetworkEncoder>(QHostAddress(QStringLiteral("127.0.0.30")));
  Link(device, encoder_->controller());
  TRoom* const linked[] = {twin, member1, member2};
  SimRoomController* controllers[3] = {};
  const char* addresses[] = {"127.0.0.31", "127.0.0.32", "127.0.0.33"};
  for (int i = 0; i < 3; ++i) controllers[i] = &Linked_Controller(linked[i], addresses[i]);
  Tkey_writer* writer = encoders_->Writers().Writer(2);
  writer->Set_Device(2, device->AA);

  constexpr int Slot = 4;  // the slot of key kind 9
  for (bool member_silent : {false, true}) {
    SCOPED_TRACE(member_silent);
    controllers[2]->setAnswer(CMD_WRITE_KEY, member_silent ? testkit::SimAnswer::Silent : testkit::SimAnswer::Echo);
    for (SimRoomController* controller : controllers) controller->clearReceived();
    main_window_.clear();
    ASSERT_TRUE(Start(writer, 200, 9));
    if (member_silent) {
      EXPECT_EQ(Codes_Until(KR_Room_Timeout).last(), KR_Room_Timeout);
      EXPECT_FALSE(writer->Is_Busy());
      continue;
    }
    EXPECT_EQ(Codes_Until(KR_All_Written),
              (QList<int>{KR_Accepted, KR_Frame_Sent, KR_Rooms_Begun, KR_Key_Stored, KR_All_Written}));
    ASSERT_TRUE(encoder_->encoder().Card_On().has_value());
    const testkit::SimEncoder::Card card = *encoder_->encoder().Card_On();
    const int32_t key_id = card[5] << 24 | card[9] << 16 | card[10] << 8 | card[11];
    const int32_t fac = parent->Slot(Slot).FAC;
    for (int i = 0; i < 3; ++i) {
      const auto pushed = controllers[i]->lastReceived(CMD_WRITE_KEY);
      ASSERT_TRUE(pushed.has_value()) << linked[i]->ROOM_NAME;
      EXPECT_EQ(pushed->d, card) << linked[i]->ROOM_NAME;
    }
    for (const TRoom* room : {parent, twin, member1, member2}) {
      SCOPED_TRACE(room->ROOM_NAME);
      EXPECT_EQ(room->Slot(Slot).KEY, key_id);
      EXPECT_EQ(room->Slot(Slot).FAC, fac);
      EXPECT_EQ(Stored(room, Slot_Key_Column(Slot), key_id).toInt(), key_id);
      EXPECT_EQ(Stored(room, Slot_Flags_Column(Slot), fac).toInt(), fac);
      EXPECT_TRUE(Announced(room));
    }
  }
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// The read-key wizard on writer 2's network card encoder reads back the card just written:
// its read command goes out on the encoder's link, and the echo and the card come back
// through the encoder's connection thread to the station's key read window, the wizard.
TEST_F(KeyWriterNetworkTest, TheReadWizardReadsTheCardBackOnTheNetworkCardEncoder) {
  TStation_Window_Handles station_handles;
  TService_Install<TWindowHandlesService> handles_installed{station_handles};
  TRoom* device = Saved_Room(3, XPORT_QUARLEN);
  TRoom* room = Saved_Room(101);
  encoder_ = std::make_unique<SimNetworkEncoder>(QHostAddress(QStringLiteral("127.0.0.21")));
  Link(device, encoder_->controller());
  Linked_Controller(room, "127.0.0.22");
  Tkey_writer* writer = encoders_->Writers().Writer(2);
  writer->Set_Device(2, device->AA);
  writer->Set_Hid(false);
  ASSERT_TRUE(Start(writer, 101, 0));
  ASSERT_EQ(Codes_Until(KR_All_Written).last(), KR_All_Written);
  const uint32_t key_id = static_cast<uint32_t>(room->Slot(1).KEY);

  keycards::TKey_Read_Wizard_Logic wizard;
  wizard.Writers = {nullptr, &writer->Logic()};
  wizard.Prepare();
  EXPECT_EQ(Window_Handles().Key_Read_Window(), No_Window);
  wizard.Shown();
  EXPECT_EQ(Window_Handles().Key_Read_Window(), wizard.handle());
  wizard.Next_Click();
  ASSERT_EQ(wizard.Page(), 2);
  ASSERT_TRUE(processUntil([&] { return wizard.Page() != 2 && wizard.Page() != 3; }, 5000));
  ASSERT_EQ(wizard.Page(), 4) << wizard.View().label1.toStdString();
  EXPECT_EQ(encoder_->encoder().Frames_Written('l'), 1);
  EXPECT_TRUE(wizard.View().label1.contains(u"KEY 1"));
  EXPECT_TRUE(wizard.View().label1.contains(u"\rRoom number: 101\r"));
  EXPECT_EQ(wizard.View().label5, QString::number(key_id));
  EXPECT_FALSE(writer->Is_Busy());

  // "Repeat" with the card held by no room but by an arrival customer: the wizard asks
  // the database's arrival list.
  room->Slot(1).KEY = 0;
  db_.module().QFind(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, PMS_AA, ROOM_AA, KEY1) "
                                    "values (5, 7, 'Arriving guest', 9000, ?, ?)"),
                     {room->AA, static_cast<int32_t>(key_id)});
  wizard.Next_Click();
  ASSERT_TRUE(processUntil([&] { return wizard.Page() != 2 && wizard.Page() != 3; }, 5000));
  ASSERT_EQ(wizard.Page(), 4);
  EXPECT_TRUE(wizard.View().label1.contains(u"(in Arrival List)\rArriving guest")) << wizard.View().label1.toStdString();
  EXPECT_FALSE(wizard.View().label1.contains(u"INVALID KEY"));

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  wizard.Closed(folder.filePath(QStringLiteral("Layouts.ini")));
  EXPECT_EQ(Window_Handles().Key_Read_Window(), No_Window);
  Stop_Connections();
}

}  // namespace
}  // namespace zento
