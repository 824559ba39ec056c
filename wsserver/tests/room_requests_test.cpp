// The room requests of a workstation: checking arriving customers in, room and device
// queries, outputs, key slots and commands of request 9, moves, deletions, service
// requests and alarm sounds.

#include "requests_fixture.h"

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/outputs/io_names.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/message_recorder.h"
#include "wsserver/people_windows.h"

namespace zento {
namespace {

using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimWorkstation;

// A typical test fills the in-memory lists, and the database where rows are needed, readies a
// workstation, sends raw requests and compares the answering records, the calls the fakes recorded
// and the state of the rooms.
class RoomRequestsTest : public RequestsFixture {
 protected:
  // Gives the wParam, or with `lparam` the lParam, of the recorded messages with that id. Events
  // are processed first because messages may still be queued. Reading does not consume them, so
  // the same id can be read once for each parameter.
  QList<uint32_t> main_messages(unsigned msg, bool lparam = false) {
    QCoreApplication::processEvents();
    QList<uint32_t> out;
    for (const testkit::ReceivedMessage& m : main_window_->of(msg))
      out << static_cast<uint32_t>(lparam ? m.lParam : m.wParam);
    return out;
  }
};

// Request 6 names an ARRIVAL_CUSTS row and record 10 answers it. Result 3 is a customer without a
// row, 1 a row whose ROOM_AA is null or names no room; otherwise the result of
// Move_Arrival_Cust_To_Room is passed on.
TEST_F(RoomRequestsTest, AnArrivingCustomerIsCheckedIntoTheRoomOfHisRow) {
  add_room(1, 101);
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, HMERA_OUT, ORA_IN, ORA_OUT) "
                      "values (50, 'Tour', '2024-03-01', '2024-03-05', '14:00', '11:00')"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA, IS_SHARE) "
                      "values (60, 50, 'Smith', 1, '2024-03-02', '2024-03-04', 700, 1)"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ROOM_AA) values (61, 50, 1)"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA) values (62, 50)"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ROOM_AA) values (63, 50, 999)"));
  // Differs from the 1 and 3 expected without a move, so a 2 in the answer shows that the
  // routine's own result came through.
  arrivals_.fake.move_result = 2;
  auto ws = ready_workstation();

  // Row 60 has its own dates, and these (2 to 4 March) reach the move, not the group's 1 to 5
  // March. Row 61 has no ONOMA and is moved under the name Unknown.
  struct Case {
    int32_t cust;
    bool force;
    int result;
    int32_t group;
    QString move_call;  // empty: the room was not asked
  } cases[] = {
      {0, false, 3, 0, ""},
      {999, false, 3, 0, ""},
      {62, false, 1, 50, ""},
      {63, false, 1, 50, ""},
      {60, true, 2, 50, "Move_Arrival_Cust_To_Room(1, 60, 50, 700, Smith, 2024-03-02, 2024-03-04, 1, 1)"},
      {61, false, 2, 50, "Unknown"},
  };
  for (const Case& c : cases) {
    arrivals_.fake.clear();
    const auto answer = ask(*ws, SimRequest(6).i32(1, c.cust).u8(5, c.force ? 1 : 0), 10);
    ASSERT_TRUE(answer.has_value()) << c.cust;
    EXPECT_EQ(answer->integer(QStringLiteral("result")), c.result) << c.cust;
    EXPECT_EQ(answer->integer(QStringLiteral("cust_aa")), c.cust);
    EXPECT_EQ(answer->integer(QStringLiteral("group_aa")), c.group) << c.cust;
    const QStringList moves = arrivals_.fake.calls(QStringLiteral("Move_Arrival_Cust_To_Room"));
    if (c.move_call.isEmpty()) {
      EXPECT_TRUE(moves.isEmpty()) << c.cust;
    } else {
      ASSERT_EQ(moves.size(), 1) << c.cust;
      EXPECT_TRUE(moves[0].contains(c.move_call)) << moves[0].toStdString();
    }
  }
}

// Request 8 takes a room, a byte of bits and a purpose. For a room, bit 1 brings record 11, bit 2
// nine records 12, bit 4 record 15, bit 8 records 16 and 30, and bit 16 record 13. So 1 | 2 | 16
// gives one 11, nine 12s and one 13.
TEST_F(RoomRequestsTest, AQueryAnswersWhatItsBitsAndPurposeAskFor) {
  TRoom* room = add_room(1, 101);
  room->IN_MSG = QStringLiteral("Welcome");
  room->NET_USERNAME = QStringLiteral("guest101");
  room->NET_PASSWORD = QStringLiteral("pw101");
  // Six guests do not fit one record 16: 700 to 703 fill the first, 704 and 705 begin the second.
  add_guests(room, 700, 6);
  TStaffRec* cleaner = New_Staff_Rec();
  cleaner->AA = 40;
  cleaner->SURNAME = QStringLiteral("Papa");
  cleaner->NAME = QStringLiteral("Eleni");
  Staff_List.Add(cleaner);
  room->Slot(6).STAFF_OWNER = cleaner;
  TRoom* controller = add_room(30, 3000, XPORT_AUTOMATION);
  // Has no IO_LINKS, to show that the linked-room records 36 then stay away while the three name
  // records 34 still come.
  add_room(31, 3100, XPORT_AUTOMATION);
  add_room(40, 4000, XPORT_PARKING);
  controller->IO_LINKS = std::make_unique<TIO_Links>();
  // The linked rooms have AA 100 to 134 and need two records 36: 100 to 129 in the first, 130 to
  // 134 in the second. Index 1 of IO_LINKS is reported as list 2.
  for (int i = 0; i < 35; ++i) (*controller->IO_LINKS)[1] << add_room(100 + i, 200 + i);
  Set_IO_Name(30, 2, QStringLiteral("Pump"), false);
  const QList<int> outputs(9, 12);
  auto ws = ready_workstation();

  // The device queries with purpose 9 or 10 end with a record 35. For the parking device, bits 4
  // and 8 bring neither owners nor guests. Room 999 gets nothing, even with 31, the five bits
  // together.
  struct Case {
    int32_t aa;
    int what;
    int purpose;
    QList<int> types;
  } cases[] = {
      {1, 1 | 2 | 16, 1, QList<int>{11} + outputs + QList<int>{13}},
      {1, 4 | 8, 7, {15, 16, 16, 30, 30}},
      {30, 2, 9, outputs + QList<int>{34, 34, 34, 36, 36, 35}},
      {31, 2, 9, outputs + QList<int>{34, 34, 34, 35}},
      {40, 2 | 4 | 8, 10, outputs + QList<int>{35}},
      {40, 16, 9, {13, 35}},
      {999, 31, 1, {}},
  };
  for (const Case& c : cases) {
    const int before = ws->records().size();
    ws->sendRequest(SimRequest(8).i32(1, c.aa).u8(5, c.what).u8(6, c.purpose));
    // A second query whose answer marks the end of the first one's.
    ws->sendRequest(SimRequest(8).i32(1, 1).u8(5, 16).u8(6, 99));
    // Relies on requests being answered in order: once the purpose 99 record is in, nothing of the
    // first answer is still on its way, so even an empty answer is proved without a fixed delay.
    ASSERT_TRUE(ws->waitFor([&] {
      for (int i = before; i < ws->records().size(); ++i)
        if (ws->records()[i].type == 13 && ws->records()[i].integer(QStringLiteral("purpose")) == 99) return true;
      return false;
    }));
    QList<int> got;  // without the second query's answer
    for (int i = before; i + 1 < ws->records().size(); ++i) got << ws->records()[i].type;
    EXPECT_EQ(got, c.types) << c.aa << "/" << c.what << "/" << c.purpose;
    for (int i = before; i < before + got.size(); ++i) {
      const SimRecord& r = ws->records()[i];
      if (r.type == 11 || r.type == 12 || r.type == 13 || r.type == 15 || r.type == 35) {
        EXPECT_EQ(r.integer(QStringLiteral("purpose")), c.purpose) << r.type;
      } else if (r.type == 16 || r.type == 30) {
        EXPECT_EQ(r.integer(QStringLiteral("mode")), c.purpose) << r.type;
      }
    }
  }
  // Records pile up over the cases and the marker queries add only 13s, so index 0 belongs to the
  // first case that brought the type: room 1 for 11, 15 and 16, controller 30 for 34 and 36.
  const SimRecord details = ws->recordsOfType(11)[0];
  EXPECT_EQ(details.text(QStringLiteral("net_user")), QStringLiteral("guest101"));
  const SimRecord owners = ws->recordsOfType(15)[0];
  EXPECT_EQ(owners.integer(QStringLiteral("owned.6")), 1);
  EXPECT_EQ(owners.integer(QStringLiteral("staff_aa.6")), 40);
  EXPECT_EQ(owners.integer(QStringLiteral("owned.1")), 0);
  const QList<SimRecord> guests = ws->recordsOfType(16);
  EXPECT_EQ(guests[0].integer(QStringLiteral("command")), 1);
  EXPECT_EQ(guests[1].integer(QStringLiteral("pms_aa.2")), 705);
  EXPECT_EQ(guests[1].integer(QStringLiteral("present.3")), 0);
  EXPECT_EQ(ws->recordsOfType(30)[1].integer(QStringLiteral("key.1.1")), 5005);
  const QList<SimRecord> names = ws->recordsOfType(34);
  // The first record names outputs 3, 1 and 2.
  EXPECT_EQ(names[0].integer(QStringLiteral("output.3")), 2);
  EXPECT_EQ(names[0].text(QStringLiteral("name.3")), QStringLiteral("Pump"));
  EXPECT_EQ(names[0].integer(QStringLiteral("present.1")), 0);
  const QList<SimRecord> linked = ws->recordsOfType(36);
  EXPECT_EQ(linked[0].integer(QStringLiteral("list")), 2);
  EXPECT_EQ(linked[0].integer(QStringLiteral("room.30")), 129);
  EXPECT_EQ(linked[1].integer(QStringLiteral("room.5")), 134);
}

// With MULTI_USER on, right 1 shows the room and right 3 in addition fills in the internet name
// and password. With right 1 alone record 11 still comes, but with both texts empty; without right
// 1 the answer is record 41.
TEST_F(RoomRequestsTest, TheInternetCredentialsGoOnlyToASessionThatMayEditRooms) {
  Settings.MULTI_USER = true;
  TRoom* room = add_room(1, 101);
  room->NET_USERNAME = QStringLiteral("guest101");
  room->NET_PASSWORD = QStringLiteral("pw101");
  struct Case {
    std::vector<int32_t> rights;
    QString user;
  } cases[] = {{{1}, ""}, {{1, 3}, "guest101"}};
  for (const Case& c : cases) {
    // Set before the workstation is readied, with a new one for each case, so the test does not
    // depend on rights changing within a running session.
    station.commands = c.rights;
    auto ws = ready_workstation(QStringLiteral("anna"));
    const auto details = ask(*ws, SimRequest(8).i32(1, 1).u8(5, 1).u8(6, 1), 11);
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->text(QStringLiteral("net_user")), c.user);
    EXPECT_EQ(details->text(QStringLiteral("net_password")), c.user.isEmpty() ? QString() : QStringLiteral("pw101"));
  }
  // Without right 1 the room is not shown at all.
  station.commands = {4};
  auto ws = ready_workstation(QStringLiteral("anna"));
  const auto denied = ask(*ws, SimRequest(8).i32(1, 1).u8(5, 1).u8(6, 1), 41);
  ASSERT_TRUE(denied.has_value());
  EXPECT_TRUE(ws->recordsOfType(11).isEmpty());
}

// Request 29 makes the credentials with 1 in its first byte and deletes them with 2; both are
// answered with the room's details, record 11. Without right 3 the answer is record 41 and the
// room keeps its empty name.
TEST_F(RoomRequestsTest, AWorkstationsInternetRequestMakesOrDeletesTheCredentialsWithRightThree) {
  Settings.MULTI_USER = true;
  TRoom* room = add_room(1, 101);
  room->CUSTOMER_NAME = QStringLiteral("Papas");
  station.commands = {1};
  auto refused = ready_workstation(QStringLiteral("anna"));
  const auto denied = ask(*refused, SimRequest(29).u8(1, 1).i32(2, 1).str(6, 30, QStringLiteral("Papas")), 41);
  ASSERT_TRUE(denied.has_value());
  EXPECT_TRUE(room->NET_USERNAME.isEmpty());

  station.commands = {1, 3};
  auto ws = ready_workstation(QStringLiteral("anna"));
  const auto made = ask(*ws, SimRequest(29).u8(1, 1).i32(2, 1).str(6, 30, QStringLiteral("Papas")), 11);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->text(QStringLiteral("net_user")), room->NET_USERNAME);
  // Only the beginning of the name is compared, and of the password only its length; the rest of
  // either is left open here.
  EXPECT_TRUE(room->NET_USERNAME.startsWith(QStringLiteral("PAPAS1101"))) << room->NET_USERNAME.toStdString();
  EXPECT_EQ(made->text(QStringLiteral("net_password")).size(), 10);
  const auto deleted = ask(*ws, SimRequest(29).u8(1, 2).i32(2, 1), 11);
  ASSERT_TRUE(deleted.has_value());
  EXPECT_TRUE(deleted->text(QStringLiteral("net_user")).isEmpty());
  EXPECT_TRUE(room->NET_USERNAME.isEmpty());
}

TEST_F(RoomRequestsTest, OutputsAreSetManualAndTheirStatesGoOnlyToTheAskingWorkstation) {
  TRoom* room = add_room(1, 101);
  // Starting with thermostats everywhere makes both a changed and a kept kind visible below.
  for (TIO_Channel& io : room->IO) io.IO_KIND = IO_KIND_THERMOSTAT;
  auto asking = ready_workstation();
  auto other = ready_workstation();
  SimRequest r(9);
  r.u8(1, 6).i32(2, 1);
  const int flags[9] = {1, 1, 1, 0, 1, 0, 0, 0, 0};
  const int states[9] = {1, 0, 5, 1, 1, 0, 0, 0, 0};
  // Byte 5 + i is the flag of output i and its four-byte state starts at 11 + 4 * i: output 1 uses
  // bytes 6 and 15, output 9 bytes 14 and 47.
  for (int i = 1; i <= 9; ++i) r.u8(5 + i, flags[i - 1]).i32(11 + 4 * i, states[i - 1]);
  asking->sendRequest(r);
  ASSERT_TRUE(asking->waitFor([&] { return !io_sends.isEmpty(); }));
  // An output without its flag goes out as 2 whatever state the request held: output 4 has state 1
  // but flag 0, so it is sent as 2. Flagged outputs keep their value.
  EXPECT_EQ(io_sends, QStringList{"1:1,0,5,2,1,2,2,2,2"});
  // Outputs 1, 2 and 5, flagged with 0 or 1, lose the thermostat kind. Output 3, flagged with 5,
  // keeps it, and so do the unflagged ones.
  const uint8_t kinds[9] = {IO_KIND_UNUSED, IO_KIND_UNUSED, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT, IO_KIND_UNUSED,
                            IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT, IO_KIND_THERMOSTAT};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(room->IO[i].IO_KIND, kinds[i]) << i + 1;
  // The module's answer.
  ws_server->Push_IO_States(1);
  ASSERT_TRUE(asking->waitForRecord(14).has_value());
  // The first push answered the request, so this one finds nobody waiting and the asker's count
  // stays at 1.
  ws_server->Push_IO_States(1);
  settle(*other);
  EXPECT_EQ(asking->recordsOfType(14).size(), 1);
  EXPECT_TRUE(other->recordsOfType(14).isEmpty());
}

// Command 7 of request 9 clears the KEY of a slot in the named room and also in its twin, or in
// the family members if the named parent is let. A parent that is not let is cleared alone.
TEST_F(RoomRequestsTest, AKeySlotIsErasedInTheRoomsTheKeyReaches) {
  TRoom* room = add_room(1, 101);
  TRoom* twin = add_room(2, 102);
  link_twins(room, twin);
  TRoom* parent = add_room(10, 900);
  TRoom* member = add_room(11, 901);
  make_family(parent, {member});
  TRoom* free_parent = add_room(20, 910);
  TRoom* free_member = add_room(21, 911);
  make_family(free_parent, {free_member});
  // The keys are 41, 42, 50, 51, 60 and 61, distinct and not zero, so an erased slot reads 0 and a
  // kept one shows its own value.
  for (TRoom* r : {room, twin, parent, member, free_parent, free_member}) r->Slot(3).KEY = 40 + r->AA;
  parent->IS_RENTED = true;
  auto ws = ready_workstation();
  struct Case {
    int32_t aa;
    int slot;
    QList<TRoom*> erased;
  } cases[] = {{1, 3, {room, twin}}, {10, 3, {parent, member}}, {20, 3, {free_parent}}, {21, 8, {}}};
  for (const Case& c : cases) {
    ws->sendRequest(SimRequest(9).u8(1, 7).i32(2, c.aa).u8(6, c.slot));
    settle(*ws);
  }
  // Checked once, after the four requests. Only free_member keeps its key, 61: its parent is not
  // let, and the request for the member itself named slot 8, not 3.
  for (TRoom* r : {room, twin, parent, member, free_parent, free_member}) {
    const bool erased = r != free_member;
    EXPECT_EQ(r->Slot(3).KEY, erased ? 0 : 40 + r->AA) << r->AA;
  }
}

// Command 8 of request 9 carries a room command in byte 6 and its parameters in bytes 7 and 11.
// Depending on the command, it runs a main window routine or goes to the controller through
// Send_Command; the workstation gets no record back.
TEST_F(RoomRequestsTest, RoomCommandsRunTheirRoutinesAndEveryOtherGoesToTheRoomsController) {
  add_room(1, 101);
  TRoom* connected = add_room(2, 102);
  testkit::ScopedFakeDeviceLink link;
  // The fake thread makes room 2 count as connected, while room 1 stays without a connection.
  connected->THREAD = testkit::FakeDeviceLink::Fake_Thread();
  auto ws = ready_workstation();
  // Room 0 with 107 is the bulk form: parameter 3 and parameter2 0x1F arrive as (31, 3), second
  // one first. For 90 the parameter picks the alarm, and 5 matches none. Commands 90, 104 and 114
  // work without a connection. 105 goes out with 0 although 9 was given, while 50 keeps its 7.
  struct Case {
    int32_t aa;
    int command;
    int parameter;
    int parameter2;
    QStringList calls;       // of the main window
    QStringList link_calls;  // of the controller network
  } cases[] = {
      {0, 107, 3, 0x1F, {"Send_Dirty_To_Rooms(31, 3)"}, {}},
      {1, 90, 1, 0, {"Ack_Balcony_Alarm(1)"}, {}},
      {1, 90, 2, 0, {"Ack_Radar_Alarm(1)"}, {}},
      {1, 90, 3, 0, {"Ack_Bath_Alarm(1)"}, {}},
      {1, 90, 4, 0, {"Ack_Fire_Alarm(1)"}, {}},
      {1, 90, 5, 0, {}, {}},
      {1, 104, 0, 0, {"Handle_Out_Of_Order(1)"}, {}},
      {1, 114, 0, 0, {"Stop_Need_Service(1)"}, {}},
      {999, 104, 0, 0, {}, {}},
      // Without a controller connection nothing is sent.
      {1, 107, 2, 0, {}, {}},
      {1, 116, 0, 0, {}, {}},
      {1, 50, 7, 0, {}, {}},
      {2, 107, 2, 0, {"Handle_Clean_With_OnHold(2, 2)"}, {}},
      {2, 116, 0, 0, {"Send_Make_My_Room_If_Set(2)"}, {}},
      {2, 105, 9, 0, {}, {"Send_Command(2, 105, 0)"}},
      {2, 50, 7, 0, {}, {"Send_Command(2, 50, 7)"}},
      {2, 100, 0, 0, {}, {"Send_Command(2, 100, 0)"}},
      {2, 200, 4, 0, {}, {"Send_Command(2, 200, 4)"}},
  };
  for (const Case& c : cases) {
    main_.fake.clear();
    link.fake.clear();
    const int before = ws->records().size();
    ws->sendRequest(SimRequest(9).u8(1, 8).i32(2, c.aa).u8(6, c.command).u8(7, c.parameter).u8(11, c.parameter2));
    // Several rows expect nothing to happen, which only waiting can show.
    settle(*ws);
    EXPECT_EQ(main_.fake.calls(), c.calls) << c.aa << ": " << c.command << "/" << c.parameter;
    EXPECT_EQ(link.fake.calls(), c.link_calls) << c.aa << ": " << c.command << "/" << c.parameter;
    EXPECT_EQ(types_after(*ws, before), QList<int>{}) << c.command;
  }
  // The door waits for the controller's answer for one division more than the setting.
  EXPECT_EQ(connected->Lock_Live()->OPEN_DOOR_WAIT, Settings.DIV_VAL + 1);
  // The bulk command logs its parameters as three hexadecimal digits: 3 as 003 and 31 as 01F.
  EXPECT_TRUE(logged(QStringLiteral("μαζικά σκούπα flag1=003, flag2=01F")));
  // The fake link ends with this body while the room is still in Rooms_List, so the room must not
  // keep the fake thread.
  connected->THREAD = nullptr;
}

// Request 15 names source, destination and PMS guest, and record 21 repeats them with result and
// text. PMS number 0 moves the whole rental, another number a single guest; destination -1 takes
// that guest out instead of moving him.
TEST_F(RoomRequestsTest, MovesAnswerTheirResultWithItsText) {
  TRoom* let = add_room(1, 101);
  let->IS_RENTED = true;
  let->CUSTOMER_NAME = QStringLiteral("Smith");
  TRoom* free_room = add_room(2, 102);
  TRoom* other_let = add_room(3, 103);
  other_let->IS_RENTED = true;
  TStaffRec* cleaner = New_Staff_Rec();
  cleaner->AA = 40;
  Staff_List.Add(cleaner);
  TRoom* staff_room = add_room(4, 104);
  staff_room->IS_RENTED = true;
  staff_room->Slot(2).STAFF_OWNER = cleaner;
  TRoom* staff_free = add_room(5, 105);
  // A STAFF_OWNER in a slot is enough for staff to count as living there: room 5 is not let and is
  // still refused as a destination.
  staff_free->Slot(2).STAFF_OWNER = cleaner;
  TRoom* with_guests = add_room(6, 106);
  add_guests(with_guests, 700, 2);
  TRoom* pms_room = add_room(7, 107);
  pms_room->PMS_ENABLED = true;
  TRoom* member = add_room(8, 108);
  make_family(add_room(9, 900), {member});
  member->FAMILY_PARENT->IS_RENTED = true;
  auto ws = ready_workstation();

  // Room 6 shows how the PMS number steers the checks: with 0 its guests block the move (6), 999
  // and -5 match no guest (8), and 700 is found but room 2 is not PMS_ENABLED (9). Room 1 has no
  // guest list, hence 7. A removal still checks the source room and the guest.
  struct Case {
    int32_t source;
    int32_t destination;
    int32_t pms;
    int result;
    QString text;
  } cases[] = {
      {999, 2, 0, 1, "source room not found"},
      {1, 999, 0, 2, "dest room not found"},
      {1, 3, 0, 3, "The \"dest\" room is not empty. Select another one."},
      {4, 2, 0, 4, "Staff is living in \"source\" room !"},
      {1, 5, 0, 5, "Staff is living in \"dest\" room !"},
      {6, 2, 0, 6, "PMS customer is found in \"source\" room"},
      {1, 7, 700, 7, "No sharing list found"},
      {6, 7, 999, 8, "PMS ID not found"},
      {6, 2, 700, 9, "Moving PMS customer to not PMS-controlled room"},
      {8, 3, 0, 3, "The \"dest\" room is not empty. Select another one."},  // the let parent moves
      {6, -1, -5, 8, "PMS ID not found"},
      {999, -1, 700, 1, "source room not found"},
      {6, -1, 999, 8, "PMS ID not found"},
  };
  for (const Case& c : cases) {
    const auto answer = ask(*ws, SimRequest(15).i32(1, c.source).i32(5, c.destination).i32(9, c.pms), 21);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("result")), c.result) << c.source << ">" << c.destination;
    EXPECT_EQ(answer->text(QStringLiteral("text")), c.text) << c.source << ">" << c.destination;
    EXPECT_EQ(answer->integer(QStringLiteral("pms_aa")), c.pms);
    EXPECT_EQ(answer->integer(QStringLiteral("source")), c.source);
    EXPECT_EQ(answer->integer(QStringLiteral("destination")), c.destination);
  }

  // The successful moves: one PMS guest moved or removed to every workstation, the rest to
  // the asker.
  auto other = ready_workstation();
  // The order matters: guest 700 can be removed from room 7 only because the row before moved him
  // there. These rows also need the refused moves above to have left the rooms unchanged.
  struct Done {
    int32_t source;
    int32_t destination;
    int32_t pms;
    bool to_all;
  } done[] = {{1, 2, 0, false}, {6, 7, 700, true}, {7, -1, 700, true}};
  for (const Done& d : done) {
    const int others_before = other->records().size();
    const auto answer = ask(*ws, SimRequest(15).i32(1, d.source).i32(5, d.destination).i32(9, d.pms), 21);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("result")), 0) << d.source << ">" << d.destination;
    EXPECT_TRUE(answer->text(QStringLiteral("text")).isEmpty());
    // Gives a record sent to everyone time to reach the other workstation; without the wait its
    // absence would prove nothing.
    settle(*other);
    bool reached_other = false;
    for (int i = others_before; i < other->records().size(); ++i) reached_other |= other->records()[i].type == 21;
    EXPECT_EQ(reached_other, d.to_all) << d.source << ">" << d.destination;
  }
  EXPECT_TRUE(free_room->IS_RENTED);
  EXPECT_FALSE(let->IS_RENTED);
  EXPECT_EQ(Find_Room_PMS_Guest(700, pms_room), nullptr);
  EXPECT_EQ(Find_Room_PMS_Guest(700, with_guests), nullptr);
}

// A move that passes the request's checks but does not happen (a rental of a room that is
// not let, a PMS guest listed in a room that is not let and in no other) answers result
// 10 to the asker alone, tells no other workstation and no PMS customers window, leaves
// the rooms as they were and logs why.
TEST_F(RoomRequestsTest, AMoveThatDoesNotHappenIsAnsweredAsAFailureToTheAskerAlone) {
  TRoom* free_room = add_room(1, 101);
  TRoom* other_free = add_room(2, 102);
  TRoom* stale = add_room(3, 103);
  // add_guests also marks the room as let, so the flag has to be taken back after this call, not
  // before it.
  add_guests(stale, 800, 1);
  stale->IS_RENTED = false;  // the guest list outlived the rental
  TRoom* pms_room = add_room(4, 104);
  // Gets the request past the check that answers 9, so that the failure comes from the move
  // itself.
  pms_room->PMS_ENABLED = true;
  testkit::MessageRecorder pms_customers;
  PMS_Customers_Window_Handle = pms_customers.handle();
  auto ws = ready_workstation();
  auto other = ready_workstation();

  struct Case {
    int32_t source;
    int32_t destination;
    int32_t pms;
    const char* logged;
  } cases[] = {
      {1, 2, 0, "move of room from 101 to 102 failed"},
      {3, 4, 800, "move of PMS customer 800 from 103 to 104 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    const int others_before = other->records().size();
    const auto answer = ask(*ws, SimRequest(15).i32(1, c.source).i32(5, c.destination).i32(9, c.pms), 21);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("result")), 10);
    EXPECT_TRUE(answer->text(QStringLiteral("text")).isEmpty());
    EXPECT_EQ(answer->integer(QStringLiteral("pms_aa")), c.pms);
    settle(*other);
    for (int i = others_before; i < other->records().size(); ++i) EXPECT_NE(other->records()[i].type, 21);
    EXPECT_TRUE(logged(QString::fromUtf8(c.logged)));
  }
  // Lets a notice that is still queued reach the recorder before the list is expected to be empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(pms_customers.of(WM_PMS_CUSTS_CHANGED).isEmpty());
  EXPECT_FALSE(free_room->IS_RENTED);
  EXPECT_FALSE(other_free->IS_RENTED);
  EXPECT_FALSE(pms_room->IS_RENTED);
  EXPECT_NE(Find_Room_PMS_Guest(800, stale), nullptr);
  EXPECT_EQ(Find_Room_PMS_Guest(800, pms_room), nullptr);
  // The recorder ends with this body, so the global must not keep its handle.
  PMS_Customers_Window_Handle = No_Window;
}

// Request 16 is answered by record 23. The kind of the entry picks the routine, Delete_Room for a
// room and Delete_Special_Device for the automation device; an unknown AA gives -1 without calling
// either.
TEST_F(RoomRequestsTest, DeletionsAnswerTheRoutinesResult) {
  add_room(1, 101);
  add_room(30, 3000, XPORT_AUTOMATION);
  auto ws = ready_workstation();
  struct Case {
    int32_t aa;
    int routine_result;
    int result;
    QString text;
    QStringList calls;
  } cases[] = {
      {999, 0, -1, "not found", {}},
      {1, 0, 0, "", {"Delete_Room(1)"}},
      {30, 1, 1, "exception error", {"Delete_Special_Device(30)"}},
  };
  for (const Case& c : cases) {
    main_.fake.clear();
    main_.fake.delete_room_result = c.routine_result;
    // The routines report differently: the room one a number with 0 for success, the device one a
    // bool. In the row of device 30 the 1 becomes false here, and the answer is 1 with "exception
    // error".
    main_.fake.delete_device_result = c.routine_result == 0;
    const auto answer = ask(*ws, SimRequest(16).i32(1, c.aa), 23);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("result")), c.result) << c.aa;
    EXPECT_EQ(answer->text(QStringLiteral("text")), c.text) << c.aa;
    EXPECT_EQ(main_.fake.calls(), c.calls) << c.aa;
  }
}

// Request 23 passes its number on as the wParam of message 1651. Request 24 becomes message 1598,
// with its number as wParam and its second byte as lParam, if its first byte is 0; the one with 1
// there (number 5) is not passed on.
TEST_F(RoomRequestsTest, ServiceRequestsAndStoppedSoundsGoToTheMainWindow) {
  auto ws = ready_workstation();
  ws->sendRequest(SimRequest(23).i32(1, 17));
  ws->sendRequest(SimRequest(24).u8(1, 0).u8(2, 1).i32(3, 4));
  ws->sendRequest(SimRequest(24).u8(1, 0).u8(2, 0).i32(3, 2));
  ws->sendRequest(SimRequest(24).u8(1, 1).u8(2, 1).i32(3, 5));
  settle(*ws);
  EXPECT_EQ(main_messages(1651), QList<uint32_t>{17});
  EXPECT_EQ(main_messages(1598), (QList<uint32_t>{4, 2}));
  EXPECT_EQ(main_messages(1598, true), (QList<uint32_t>{1, 0}));
  EXPECT_TRUE(types_after(*ws, 0).isEmpty());
}

}  // namespace
}  // namespace zento
