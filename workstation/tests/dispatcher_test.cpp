// The record dispatcher: frames cut from any split of the stream, records into the
// model, and the window messages and answers each record gives.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <array>
#include <memory>

#include "core/frames/room_status_words.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_key_writer.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "workstation/client_settings.h"
#include "workstation/model_dump.h"
#include "workstation/record_dispatcher.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_settings.h"

namespace zento::ws::test {
namespace {

// A window that records the messages it gets.
class Recorder : public QObject, public MessageReceiver {
 public:
  // Puts this object's handle into the window slot, so a message the dispatcher addresses to that
  // slot ends up in got. The recorder must therefore exist before the record under test is
  // dispatched.
  explicit Recorder(TWindow_Slot slot) : MessageReceiver(this), slot_(slot) { Window_Handles[slot] = handle(); }
  // Empties the slot again, so nothing is addressed to a destroyed object once the test's scope
  // ends.
  ~Recorder() override { Window_Handles[slot_] = No_Window; }
  intptr_t handleMessage(unsigned msg, uintptr_t w, intptr_t l) override {
    got.push_back({msg, w, l});
    return 0;
  }
  struct Message {
    unsigned msg;
    uintptr_t w;
    intptr_t l;
    // Lets EXPECT_EQ compare whole vectors of messages, which checks their number and order as
    // well as their content.
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> got;

 private:
  TWindow_Slot slot_;
};

// Posted messages wait in Qt's queue until events are processed. A test calls this before it reads
// a recorder; without it a posted message would be missing and a check for no messages would prove
// nothing.
void Pump() { QCoreApplication::processEvents(); }

class Dispatcher : public ModelTest {
 protected:
  // The core application has to exist before events can be processed. Window_Handles is global, so
  // it is emptied before each test. Requests are collected in a vector and reported as sent.
  void SetUp() override {
    testkit::Ensure_Core_Application();
    ModelTest::SetUp();
    Window_Handles = {};
    dispatcher.Send_Request = [this](const TReq_Bytes& request) {
      requests.push_back(request);
      return true;
    };
  }
  static QByteArray Frames(std::initializer_list<TSrv_Rec> records) {
    QByteArray bytes;
    for (const TSrv_Rec& rec : records) bytes += rec.Frame();
    return bytes;
  }
  static TSrv_Rec Room_Rec(const TSrv_Room& room) { return Encode_Srv_Room(room); }
  // The hotel of the model tests, as the station's records carry it.
  static QByteArray Hotel_Stream() {
    // Nine frames: five rooms, guests, guest keys, the clear record and the family record. The
    // rooms come first because the later records refer to rooms 1, 20, 21 and 22.
    TSrv_Room master = Image(20, 120);
    master.Status_Word2 = 1u << status_word::W2_IS_VIRTUAL;
    TSrv_Room m1 = Image(21, 121), m2 = Image(22, 122);
    // The members name their parent here and the family record below names the members, so the
    // link is given from both ends. The dump shows it as parent=20/20 and family=21,22.
    m1.Family_Parent_AA = m2.Family_Parent_AA = 20;
    TSrv_PMS_Guests guests;
    guests.Mode = 3;
    guests.Command = PMS_GUESTS_ADD;
    // Guest 500 is entered for room 1 and guest 501 for room 20 only. The dump also expects 500 in
    // the twin room 2 and 501 in the members 21 and 22, so the spreading must happen on the
    // receiving side.
    guests.Guests[0] = {true, QStringLiteral("Ann"), 0, 0, 500, 1};
    guests.Guests[1] = {true, QStringLiteral("Bob"), 0, 0, 501, 20};
    TSrv_PMS_Guest_Keys keys;
    keys.Mode = 3;
    // Two keys, 11 and 12; the zeros are unused places and do not appear in the dump, which shows
    // 500:11+12.
    keys.Guests[0] = {500, 1, {11, 12, 0, 0, 0, 0, 0, 0}};
    TSrv_Family_Room family{false, 20, true, 21, 22, false, false};
    return Frames({Room_Rec(Twin_Image(1, 101, 2)), Room_Rec(Twin_Image(2, 102, 1)), Room_Rec(master), Room_Rec(m1),
                   Room_Rec(m2), Encode_Srv_PMS_Guests(guests), Encode_Srv_PMS_Guest_Keys(keys),
                   TSrv_Rec(TSrv_Bytes{SRV_CLEAR_PMS_DATA, 1}), Encode_Srv_Family_Room(family)});
  }

  TRecord_Dispatcher dispatcher;
  std::vector<TReq_Bytes> requests;
  testkit::ScopedFakeDebugLog log;
};

// Rooms that share guests show the same number after the hash: #1 for the twins 1 and 2, #2 for
// the family 20, 21 and 22.
const char* const Hotel_Dump =
    "1 101 kind=0 twin=2/2 parent=0/0 sharers=#1(500:11+12)\n"
    "2 102 kind=0 twin=1/1 parent=0/0 sharers=#1(500:11+12)\n"
    "20 120 kind=0 twin=0/0 parent=0/0 family=21,22 sharers=#2(501)\n"
    "21 121 kind=0 twin=0/0 parent=20/20 sharers=#2(501)\n"
    "22 122 kind=0 twin=0/0 parent=20/20 sharers=#2(501)";

TEST_F(Dispatcher, TheSameModelFromAnySplitOfTheStream) {
  const QByteArray stream = Hotel_Stream();
  dispatcher.Dispatch_Bytes(stream);
  EXPECT_EQ(Model_Dump().toStdString(), Hotel_Dump);

  // Ends the first run's model, so the next comparison cannot pass on rooms left from the run
  // before.
  Model_Done(true);
  TRecord_Dispatcher byte_by_byte;
  // With one byte per call a frame is complete only at its last byte, so the dispatcher has to
  // keep the unfinished part between calls. A new dispatcher starts with nothing pending from the
  // first run.
  for (char byte : stream) byte_by_byte.Dispatch_Bytes(QByteArray(1, byte));
  EXPECT_EQ(Model_Dump().toStdString(), Hotel_Dump);

  Model_Done(true);
  TRecord_Dispatcher after_garbage;
  // The false start lies 924 bytes before the real stream. The dispatcher must give it up and
  // still find the first true frame, or room 1 would be missing from the dump.
  QByteArray garbage(1024, '\x55');
  garbage[100] = char(Frame_Start);  // a false start
  after_garbage.Dispatch_Bytes(garbage + stream.left(700));
  // Complete frames are taken in the call that brings them, so what stays pending is less than one
  // frame.
  EXPECT_LT(after_garbage.Pending(), Srv_Frame_Size);
  after_garbage.Dispatch_Bytes(stream.mid(700));
  EXPECT_EQ(Model_Dump().toStdString(), Hotel_Dump);
  EXPECT_EQ(after_garbage.Pending(), 0u);
}

// The line the demo and a technician wait for: once the INIT data's record 31 follows the
// rooms, with their count, and not before.
TEST_F(Dispatcher, RecordThirtyOneSaysOnTheErrorOutputThatTheRoomsArrived) {
  const QByteArray stream = Hotel_Stream();
  // Leaves out the last two of the nine frames, the clear record and the family record. The cast
  // keeps the subtraction signed, as QByteArray sizes are.
  const qsizetype rooms_end = stream.size() - static_cast<qsizetype>(2 * Srv_Frame_Size);
  testing::internal::CaptureStderr();
  dispatcher.Dispatch_Bytes(stream.left(rooms_end));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the rooms alone say nothing";
  // GetCapturedStderr ends the capture, so the second half of the stream needs a capture of its
  // own.
  testing::internal::CaptureStderr();
  dispatcher.Dispatch_Bytes(stream.mid(rooms_end));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "RerezaDE_zentonet: the station's rooms arrived (record 31, 5 rooms)\n");
}

TEST_F(Dispatcher, RoomUpdatesTellTheOpenWindows) {
  dispatcher.Dispatch_Bytes(Hotel_Stream());
  Recorder main(WIN_MAIN), room(WIN_ROOM), wizard(WIN_KEY_WRITE);
  struct Case {
    const char* name;
    TSrv_Room image;
    std::vector<Recorder::Message> room_got, wizard_got, main_got;
  };
  // Each image is built on the one before it, so each step changes one thing in the room that the
  // model already holds. Reordering the cases would mix several changes into one and alter the
  // expected messages.
  TSrv_Room renamed = Twin_Image(1, 105, 2, ROOM_REC_CHANGED);
  renamed.Change_Mask = 0x20;
  TSrv_Room keyed = Twin_Image(1, 105, 2, ROOM_REC_CHANGED);
  keyed.Key_Id[0] = 9;
  TSrv_Room io = keyed;
  io.IO_On_Mask = 5;
  TSrv_Room online = io;
  online.Link = ROOM_LINK_CONNECTED;
  TSrv_Room untwinned = online;
  // Clearing the flag on room 1 ends the pair for room 2 as well, which is why the wizard expects
  // one message for each room.
  Set_Room_Flag(untwinned.FAC[0], Twin_Flag, false);
  // The last number sent to the main window is a mask of columns: 0x20 comes through from the
  // record's Change_Mask, and 0x02 is added by the change of the link.
  const Case cases[] = {
      {"main change", renamed, {{WM_SYNC_CAME, 1, 0}}, {}, {{WM_ROOM_PRESENCY, 1, 0x20}}},
      {"keys", keyed, {{WM_ROOM_KEYS_CHANGED, 1, 0}}, {}, {{WM_ROOM_PRESENCY, 1, 0}}},
      {"outputs", io, {{WM_ROOM_IO_UPDATE, 1, 5}}, {}, {{WM_ROOM_PRESENCY, 1, 0}}},
      {"online", online, {}, {}, {{WM_ROOM_PRESENCY, 1, 0x02}}},
      {"twin gone", untwinned, {{WM_SYNC_CAME, 1, 0}}, {{WM_WIZARD_ROOM_CHANGED, 1, 1}, {WM_WIZARD_ROOM_CHANGED, 2, 1}},
       {{WM_ROOM_PRESENCY, 1, 0}}},
  };
  for (const Case& c : cases) {
    room.got.clear();
    wizard.got.clear();
    main.got.clear();
    dispatcher.Dispatch_Record(Room_Rec(c.image));
    Pump();
    EXPECT_EQ(room.got, c.room_got) << c.name;
    EXPECT_EQ(wizard.got, c.wizard_got) << c.name;
    EXPECT_EQ(main.got, c.main_got) << c.name;
  }
  // With MONITOR_IO an online change repaints columns 0..3.
  Monitor_IO = true;
  main.got.clear();
  TSrv_Room offline = untwinned;
  offline.Link = ROOM_LINK_NONE;
  dispatcher.Dispatch_Record(Room_Rec(offline));
  Pump();
  // 0x0F has bits 0 to 3 set, where the link change in the table, with the switch off, gave bit 1
  // alone.
  EXPECT_EQ(main.got, (std::vector<Recorder::Message>{{WM_ROOM_PRESENCY, 1, 0x0F}}));
  Monitor_IO = false;
  // A delete tells the room window that its room is gone.
  room.got.clear();
  dispatcher.Dispatch_Record(Room_Rec(Image(1, 105, ROOM_REC_DELETED)));
  Pump();
  // The last parameter is 1 for a deleted room; the changes above sent the same message with 0.
  EXPECT_EQ(room.got, (std::vector<Recorder::Message>{{WM_SYNC_CAME, 1, 1}}));
  EXPECT_EQ(Room(1), nullptr);
}

TEST_F(Dispatcher, KeyJobsOfTheStationAreAnsweredByTheWritersState) {
  TSrv_Bytes bytes{};
  bytes[0] = SRV_KEY_JOB;
  // Each byte holds its own index, so a byte copied to the wrong place shows up. Byte 68 is
  // cleared because the answer puts its code there, and byte 1 is the sub code.
  for (std::size_t i = 1; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  bytes[68] = 0;
  bytes[1] = 1;
  // No writer on this workstation: busy, code 24.
  dispatcher.Dispatch_Record(TSrv_Rec(bytes));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0][0], 21);
  EXPECT_EQ(requests[0][1], 6);
  EXPECT_EQ(requests[0][68], 24);
  // The answer carries the job back unchanged from byte 2 to byte 222; only byte 68 is replaced by
  // the code.
  for (std::size_t i = 2; i <= 222; ++i)
    if (i != 68) {
      EXPECT_EQ(requests[0][i], bytes[i]) << i;
    }
  testkit::ScopedFakeWsKeyWriter fake_writer;
  testkit::FakeWsKeyWriter& writer = fake_writer.fake;
  Recorder writer_window(WIN_KEY_READ);
  writer.window = writer_window.handle();
  writer.busy = true;
  dispatcher.Dispatch_Record(TSrv_Rec(bytes));
  // A busy writer gives the same code as a missing one.
  EXPECT_EQ(requests.back()[68], 24);
  writer.busy = false;
  dispatcher.Dispatch_Record(TSrv_Rec(bytes));
  EXPECT_EQ(writer.count("Start_Server_Job"), 1);
  // A job that was started is answered with 2 in this byte, where a refusal has 6.
  EXPECT_EQ(requests.back()[1], 2);
  // Sub 4 with an idle writer: not busy as it should be, code 9.
  bytes[1] = 4;
  dispatcher.Dispatch_Record(TSrv_Rec(bytes));
  EXPECT_EQ(requests.back()[1], 6);
  EXPECT_EQ(requests.back()[68], 9);
  // Four jobs went in and four answers came out: one for each, whether started or refused.
  EXPECT_EQ(requests.size(), 4u);
  // Records 4 and 6 reach the writer only while it is busy.
  dispatcher.Dispatch_Record(Encode_Srv_Card_Serial({77}));
  Pump();
  EXPECT_TRUE(writer_window.got.empty());
  writer.busy = true;
  dispatcher.Dispatch_Record(Encode_Srv_Card_Serial({77}));
  dispatcher.Dispatch_Record(Encode_Srv_Key_Write_Result({5, KEY_WRITE_DONE}));
  Pump();
  // The expected order is the reverse of the dispatch order: the write result has to reach the
  // window ahead of the card serial. Comparing the whole vector pins this.
  EXPECT_EQ(writer_window.got, (std::vector<Recorder::Message>{{WM_XPORT_ANSWER, 1, 5}, {WM_CARD_SERIAL, 77, 0}}));
}

TEST_F(Dispatcher, HotelKeysSetTheOptionsAndShowOnlyTheHotelCode) {
  TSrv_Hotel_Keys keys;
  // The three keys have no byte in common, so a single byte in the template or the log tells which
  // key it came from.
  keys.HOTEL = {0xA1, 0xB2, 0xC3};
  keys.MASTER = {0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61};
  keys.MKEY_PATT = {0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78};
  keys.GS_SHOW = 1;
  keys.Reserved_Slot = 5;
  keys.Temperature_Column = false;
  dispatcher.Dispatch_Record(Encode_Srv_Hotel_Keys(keys));
  EXPECT_TRUE(Session_Ready);
  EXPECT_EQ(Server_Options.Reserved_Slot, 5);
  EXPECT_EQ(Room_Grid_Col_Count(), 14);
  EXPECT_EQ(Event_Images[3], 1);  // GS_SHOW bit 0 without operators
  // The places checked fit a template with HOTEL in bytes 1 to 3, MKEY_PATT in 4 to 11 and MASTER
  // in 12 to 19, so 0x61, the last MASTER byte, is at 19.
  EXPECT_EQ(Hotel_Key_Template[1], 0xA1);
  EXPECT_EQ(Hotel_Key_Template[4], 0x71);
  EXPECT_EQ(Hotel_Key_Template[19], 0x61);
  const QStringList lines = log.fake.lines();
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("<b>Read</b>: HOTEL KEYS=a1 b2 c3")), 1);
  for (const QString& line : lines) {
    // Looks for the first byte of MASTER and of MKEY_PATT in hexadecimal. The hotel code a1 b2 c3
    // contains neither pair of digits, so the permitted line does not match.
    EXPECT_FALSE(line.contains(QStringLiteral("5a"), Qt::CaseInsensitive)) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("71"))) << line.toStdString();
  }
}

TEST_F(Dispatcher, RecordsThatChangeNothing) {
  dispatcher.Dispatch_Bytes(Hotel_Stream());
  const std::string before = Model_Dump().toStdString();
  for (uint8_t type : {uint8_t{5}, uint8_t{22}, uint8_t{38}, uint8_t{42}, uint8_t{200}}) {
    TSrv_Bytes bytes{};
    bytes[0] = type;
    bytes[1] = 1;
    dispatcher.Dispatch_Record(TSrv_Rec(bytes));
  }
  // A login answer without a login window is dropped.
  TSrv_Bytes login{};
  login[0] = SRV_LOGIN_RESULT;
  dispatcher.Dispatch_Record(TSrv_Rec(login));
  Pump();
  EXPECT_EQ(Model_Dump().toStdString(), before);
  EXPECT_TRUE(requests.empty());
}

// The login window takes the answer before the next record: the rights that follow it in
// the same arrival are the new operator's.
TEST_F(Dispatcher, TheRightsAfterALoginAnswerInOneArrivalAreTaken) {
  testkit::ScopedFakeWsMainView view;
  // Nobody is logged in at first, so operator 12 can only come from the login answer itself.
  view.fake.user = 0;
  class Login_Window : public QObject, public MessageReceiver {
   public:
    explicit Login_Window(testkit::FakeWsMainView& v) : MessageReceiver(this), view_(v) {
      Window_Handles[WIN_LOGIN] = handle();
    }
    ~Login_Window() override { Window_Handles[WIN_LOGIN] = No_Window; }
    intptr_t handleMessage(unsigned msg, uintptr_t w, intptr_t) override {
      // Other messages return before w is touched, because only the login answer carries a pointer
      // in it.
      if (msg != WM_LOGIN_ANSWER) return 0;
      // The sender hands over a heap block through w. The receiver owns it from here, and the
      // unique_ptr frees it on return.
      std::unique_ptr<std::array<uint8_t, 21>> block(reinterpret_cast<std::array<uint8_t, 21>*>(w));
      // The operator's number is stored low byte first: for 12 the bytes are 12 and 0, giving 12 |
      // (0 << 8) = 12.
      view_.user = static_cast<int32_t>((*block)[1] | ((*block)[2] << 8));
      return 0;
    }
    testkit::FakeWsMainView& view_;
  } window(view.fake);
  TSrv_Login_Result login;
  login.AA = 12;
  login.User_Name = QStringLiteral("maria");
  TSrv_Allowed_Commands rights;
  rights.User_AA = 12;
  rights.First = true;
  rights.Command_Ids = {16, -1};
  // Both frames go in with one call and no Pump between or after them. If the login answer were
  // only posted, the user would still be 0 when the rights record is handled.
  dispatcher.Dispatch_Bytes(Frames({Encode_Srv_Login_Result(login), Encode_Srv_Allowed_Commands(rights)}));
  EXPECT_EQ(view.fake.user, 12);
  EXPECT_EQ(view.fake.count(QStringLiteral("Load_Rights")), 1);
  EXPECT_TRUE(dispatcher.Rights_Arrived);
}

TEST_F(Dispatcher, AnswerCodeSevenReachesTheGroupsWindow) {
  Recorder groups(WIN_GROUPS);
  TSrv_Cust_Check_In answer;
  answer.Result = 7;
  dispatcher.Dispatch_Record(Encode_Srv_Cust_Check_In(answer));
  Pump();
  // The result code travels in the first parameter of the message.
  EXPECT_EQ(groups.got, (std::vector<Recorder::Message>{{WM_GROUP_MOVE_ANSWER, 7, 0}}));
}

TEST_F(Dispatcher, OperatorsAreLoggedByNameNeverByPassword) {
  TSrv_Operators operators;
  operators.Sub_Code = 0;
  operators.Count = 1;
  TOperator_Entry entry;
  entry.AA = 3;
  entry.USERNAME = QStringLiteral("maria");
  entry.PSWD = QStringLiteral("s3cr3t");
  operators.Entries.push_back(entry);
  dispatcher.Dispatch_Record(Encode_Srv_Operators(operators));
  // This match proves that the record was logged at all, so the zero count for the password below
  // does not just mean an empty log.
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("AA=3, username=maria")), 1);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("s3cr3t")), 0);
}

TEST_F(Dispatcher, ExtraKeysOfSlotSevenAreRemovedAndAnnounced) {
  dispatcher.Dispatch_Bytes(Hotel_Stream());
  Recorder room(WIN_ROOM);
  TSrv_Extra_Keys add;
  add.Sub_Code = EXTRA_KEY_ADDED;
  // The entry names slot 7 of room 21 and slot 7 of its parent, room 20. Slots count from 1 in the
  // record and from 0 in Slot_Shares, hence index 6 below.
  add.Entries.push_back({9, 21, 7, 20, 7});
  dispatcher.Dispatch_Record(Encode_Srv_Extra_Keys(add));
  // An assertion, since the removal would prove nothing if the key had not been added first.
  ASSERT_NE(Room(21)->Slot_Shares[6], nullptr);
  TSrv_Extra_Keys remove = add;
  remove.Sub_Code = EXTRA_KEY_DELETED;
  dispatcher.Dispatch_Record(Encode_Srv_Extra_Keys(remove));
  Pump();
  EXPECT_EQ(Room(21)->Slot_Shares[6], nullptr);
  EXPECT_EQ(Room(20)->Slot_Shares[6], nullptr);
  // Needed because the loop below would also pass with no messages at all.
  EXPECT_FALSE(room.got.empty());
  for (const auto& m : room.got) EXPECT_EQ(m.msg, WM_KEY_SHARES_CHANGED);
}

}  // namespace
}  // namespace zento::ws::test
