/*
 * Runs a TWorkstation_Server against simulated workstations on local TCP connections and checks
 * which records reach which of them, in what order and with what content. Pushes start either from
 * the INIT step that a new connection sets off through the station hooks, or from Handle_Message,
 * which takes a notice and a room, row or number packed into its two integer parameters. The model
 * lives in global lists and Settings, so a test that checks the INIT data must fill them before
 * its workstation connects. Tests of later pushes let the INIT records settle and clear them
 * first, so that what arrives afterwards comes from the push alone.
 */
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include "core/events/gs_object.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "database/arrival_rows.h"
#include "platform/message_ids.h"
#include "server_fixture.h"
#include "wsserver/room_records.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/workstation_server.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_data_module.h"

using namespace zento;
using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimWorkstation;

namespace {

class PushesTest : public ServerFixture {
 protected:
  // The base fixture comes first because station, folder and log belong to it. The port number and
  // the link key are read once the server is open, as the workstations need both to connect.
  void SetUp() override {
    ServerFixture::SetUp();
    // Port 0 makes the system choose a free port, so runs do not collide; the real number is read
    // back from Server_Port below.
    Settings.CLI_PORT.Port = 0;
    TWorkstation_Server::TWindow_Side window;
    // A fixed count that comes back as "connected" in the counters record, type 40.
    window.Connected_Rooms = [] { return 3; };
    window.Log = [this](const QString& text, int, int) { log << text; };
    ws_server = std::make_unique<TWorkstation_Server>(station, folder.path(), window);
    ws_server->Open_Terminals_Server();
    ASSERT_NE(ws_server->Server(), nullptr);
    port = ws_server->Server()->Server_Port();
    // Taken from the folder the server was built on, so both ends work with the same link key.
    key = Load_Or_Create_Link_Key(folder.path());
    // The hooks reach the server through the member pointer at the time of the call, so no
    // workstation may connect while ws_server is empty.
    station.on_init = [this](const Who_Ref& who) { ws_server->SEND_ALL_ROOMS_TO_CLIENT(who); };
    station.on_rights = [this](const Who_Ref& who) { ws_server->Push_Hotel_Keys(who); };
  }
  void TearDown() override {
    // The server goes before the base fixture, since it was built on station and the folder, which
    // the base takes down.
    ws_server.reset();
    ServerFixture::TearDown();
  }

  // Adds to the end of Rooms_List, and the INIT data sends the rooms in that list order. The AA is
  // the key by which rooms are looked up; the number is what people see, and TITLE is its text
  // form.
  TRoom* add_room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  // 0x7F000001 is 127.0.0.1. The simulated workstations share that address, so the local port is
  // what tells one connection from another.
  Who_Ref who_of(const SimWorkstation& ws) const { return Make_Who_Ref(0x7F000001, ws.localPort()); }
  static QList<int> types(const QList<SimRecord>& records) {
    QList<int> out;
    for (const SimRecord& r : records) out << r.type;
    return out;
  }
  // Runs the events a while: the queued INIT steps and the records in flight.
  void settle(SimWorkstation& ws, int ms = 200) { ws.waitFor([] { return false; }, ms); }

  std::unique_ptr<TWorkstation_Server> ws_server;
};

TEST_F(PushesTest, TheINITDataComesInOrder) {
  TRoom* r101 = add_room(1, 101);
  add_room(2, 102);
  TRoom* parent = add_room(3, 900);
  parent->IS_VIRTUAL = true;
  TRoom* member = add_room(4, 901);
  member->FAMILY_PARENT = parent;
  // A family is linked in both directions: the member points to its parent and the parent lists
  // its members. Both must be set for the model to be consistent.
  parent->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member});
  r101->IS_RENTED = true;
  r101->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  // Five guests are one more than a guest record holds, so the list needs two: 700 to 703 in the
  // first and 704 alone in the second.
  for (int i = 0; i < 5; ++i) {
    auto guest = std::make_unique<TPMS_Guest>();
    guest->PMS_AA = 700 + i;
    guest->ROOM_AA = 1;
    r101->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
  r101->Slot(1).KEY = 55;
  r101->Slot(1).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{1, 2});
  // The same key number 55 in slot 1 of the first room and slot 3 of the second makes it an extra
  // key, which INIT reports in record 32 with sub-code 5.
  Get_Room_By_AA(2)->Slot(3).KEY = 55;
  r101->Lock_Live()->FIRE_ALARM = true;
  for (int aa : {10, 11}) {
    auto* staff = New_Staff_Rec();
    staff->AA = aa;
    Staff_List.Add(staff);
  }
  station.groups = {TArrival_Group_Row{20, 0, 0, QStringLiteral("G"), 0, 0, false}};
  station.custs = {TArrival_Cust_Row{}, TArrival_Cust_Row{}};
  // Customer 30 belongs to the listed group 20 and is sent. Customer 31 points to group 21, which
  // is not in the list, and so one record 9 is expected, not two.
  station.custs[0].AA = 30, station.custs[0].GROUP_AA = 20;
  station.custs[1].AA = 31, station.custs[1].GROUP_AA = 21;  // of another group
  auto* terminal = New_Terminal_Rec();
  terminal->PC_IP = 0x7F000001;
  terminal->XPORT_MAC = {0x01020304, 0x0506};
  Terminals_List.Add(terminal);

  // The model has to be complete at this point, because connecting with the no-INIT flag off is
  // what starts the INIT data.
  auto ws = ready_workstation(QString(), false);
  ASSERT_TRUE(ws->waitFor([&] { return !ws->recordsOfType(39).isEmpty(); }));
  // Record 39 closes the INIT data; the extra wait lets a surplus record arrive and break the
  // exact list below.
  settle(*ws);
  // Four rooms, then 2 and 3, seven records of named settings, 31 and 37, two guest records each
  // followed by its keys in a 30, two staff, one group, one customer, the extra keys, the counters
  // and last the alarm sound: 26 in all.
  const QList<int> want = {1, 1, 1, 1, 2, 3, 33, 33, 33, 33, 33, 33, 33, 31, 37, 16, 30, 16, 30, 7, 7, 8, 9, 32, 40, 39};
  EXPECT_EQ(types(ws->records()), want);
  const QList<SimRecord> rooms = ws->recordsOfType(1);
  EXPECT_EQ(rooms[0].integer(QStringLiteral("aa")), 1);  // list order
  EXPECT_EQ(rooms[3].integer(QStringLiteral("aa")), 4);
  EXPECT_EQ(rooms[0].integer(QStringLiteral("sub_code")), 1);
  EXPECT_EQ(ws->recordsOfType(16)[1].integer(QStringLiteral("pms_aa.1")), 704);
  EXPECT_EQ(ws->recordsOfType(32)[0].integer(QStringLiteral("sub_code")), 5);
  EXPECT_EQ(ws->recordsOfType(32)[0].integer(QStringLiteral("room_slot.1")), 3);
  EXPECT_EQ(ws->recordsOfType(40)[0].integer(QStringLiteral("connected")), 3);
  EXPECT_EQ(ws->recordsOfType(40)[0].integer(QStringLiteral("rooms")), 4);
  EXPECT_EQ(ws->recordsOfType(39)[0].integer(QStringLiteral("sound")), 3);
  // Without operators every workstation holds every right: the codes go out.
  EXPECT_EQ(ws->recordsOfType(3)[0].integer(QStringLiteral("hotel.1")), Settings.HOTEL[0]);
  // Field names count from 1 and the arrays from 0, so master.8 is MASTER[7].
  EXPECT_EQ(ws->recordsOfType(3)[0].integer(QStringLiteral("master.8")), Settings.MASTER[7]);
  EXPECT_EQ(ws->badFrames(), 0);

  // The no-INIT flag sends none of it.
  auto quiet = ready_workstation(QString(), true);
  settle(*quiet);
  EXPECT_TRUE(quiet->records().isEmpty());
}

TEST_F(PushesTest, BulkPushesRefuseEveryWorkstationAtOnce) {
  struct Case {
    std::function<void()> push;
    const char* line;
  };
  // A notice target left at its defaults has IP 0 and stands for all workstations. Single changes
  // accept it; the bulk pushes below must refuse it.
  const Who_Ref all{};
  for (const Case& c : {Case{[&] { ws_server->SEND_ALL_ROOMS_TO_CLIENT(all); }, "*** SEND_ALL_ROOMS_TO_CLIENT (Client IP = 0) ***"},
                        Case{[&] { ws_server->Push_All_Staff(all); }, "****>> Cannot send all Staff data to all clients <<"},
                        Case{[&] { ws_server->Push_All_Groups(all); }, "****>> cannot send all Groups to ALL clients <<"},
                        Case{[&] { ws_server->SEND_ALL_PMS_DATA(all); }, "****>> SEND_ALL_PMS_DATA (Client IP = 0) cannot send ***"},
                        Case{[&] { ws_server->Push_All_Other_Rooms(all); }, "****>> cannot send all OTHER Rooms to ALL clients <<"},
                        Case{[&] { ws_server->Push_Alarm_Sounds(all); }, "****>> cannot send ALARM sounds to ALL clients <<"}}) {
    // Emptied for each case, as the comparison wants exactly one line from one push.
    log.clear();
    c.push();
    EXPECT_EQ(log, QStringList{QLatin1String(c.line)});
  }
}

TEST_F(PushesTest, ARoomChangeReachesTheLoggedInWorkstationsOnly) {
  Settings.MULTI_USER = true;
  TRoom* room = add_room(5, 205);
  auto logged_in = ready_workstation(QStringLiteral("anna"));
  auto other = ready_workstation(QStringLiteral("admin"));
  // Ready but without a user. With MULTI_USER on, that is not enough to be sent room data.
  auto not_logged = ready_workstation();
  SimWorkstation text_phase;
  // This one opens the connection and goes no further, so it must not receive a single byte, not
  // even a frame it could not read yet.
  text_phase.connectTo(port, key);
  ASSERT_TRUE(text_phase.waitForConnected());
  settle(*logged_in);
  // The text_phase connection is not cleared: its raw bytes have to be empty from the very start.
  for (SimWorkstation* ws : {logged_in.get(), other.get(), not_logged.get()}) ws->clearRecords();

  // The fields are the receiver, the sub-code and the mask of changed parts; an empty receiver
  // means everyone entitled.
  const TClient_Notice all{Who_Ref{}, 2, 0x1002};
  ASSERT_TRUE(ws_server->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&all),
                                        reinterpret_cast<intptr_t>(room)));
  ASSERT_TRUE(logged_in->waitFor([&] { return !logged_in->recordsOfType(1).isEmpty() && !other->recordsOfType(1).isEmpty(); }));
  const SimRecord rec = logged_in->recordsOfType(1)[0];
  EXPECT_EQ(rec.integer(QStringLiteral("sub_code")), 2);
  EXPECT_EQ(rec.integer(QStringLiteral("mask")), 0x1002);
  EXPECT_EQ(rec.integer(QStringLiteral("number")), 205);
  // Absence can only be shown by waiting: without this pause the empty lists would prove nothing.
  settle(*not_logged);
  EXPECT_TRUE(not_logged->records().isEmpty());
  EXPECT_TRUE(text_phase.rawBytes().isEmpty());

  // To one workstation: the first match only; a deleted room carries its AA.
  const TClient_Notice one{who_of(*other), 4, 0};
  // With sub-code 4 the second parameter is the number 5 itself, the AA, and not the address of a
  // room, since a deleted room has no object left to point to.
  ws_server->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&one), 5);
  // Two counts the change sent to everyone plus this record; the other logged-in workstation stays
  // at one.
  ASSERT_TRUE(other->waitFor([&] { return other->recordsOfType(1).size() == 2; }));
  EXPECT_EQ(other->recordsOfType(1)[1].integer(QStringLiteral("sub_code")), 4);
  settle(*logged_in);
  EXPECT_EQ(logged_in->recordsOfType(1).size(), 1);
}

// Groups and customers go to every ready workstation with sub-codes 1 to 3; group 0, a
// customer without a group and any other sub-code are never sent.
TEST_F(PushesTest, ArrivalGroupsAndCustomersGoOutOnlyWithAGroupAndAKnownSubCode) {
  auto ws = ready_workstation();
  settle(*ws);
  ws->clearRecords();
  const auto group = [&](int32_t aa, uint8_t sub_code) {
    const TClient_Notice notice{Who_Ref{}, sub_code, 0};
    // In order: AA, arrival, departure, name, two times of day as fractions (0.5 is noon) and the
    // automatic PMS flag.
    TArrival_Group_Row row{aa, 46000, 46002, QStringLiteral("PMS"), 0.5, 0.5, true};
    ws_server->Handle_Message(WM_GROUP_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
                              reinterpret_cast<intptr_t>(&row));
  };
  const auto customer = [&](int32_t aa, int32_t group_aa, uint8_t sub_code) {
    const TClient_Notice notice{Who_Ref{}, sub_code, 0};
    TArrival_Cust_Row row;
    row.AA = aa, row.GROUP_AA = group_aa;
    ws_server->Handle_Message(WM_CUSTOMER_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
                              reinterpret_cast<intptr_t>(&row));
  };
  // The four refused pushes go first. Had one of them been sent, it would arrive ahead of the two
  // good ones and spoil the {8, 9} list.
  group(0, 1);
  group(5, 4);
  customer(7, 0, 1);
  customer(7, 5, 4);
  group(5, 1);
  customer(7, 5, 3);
  ASSERT_TRUE(ws->waitFor([&] { return ws->records().size() >= 2; }));
  settle(*ws);
  const QList<SimRecord> records = ws->records();
  ASSERT_EQ(types(records), (QList<int>{8, 9}));
  EXPECT_EQ(records[0].integer(QStringLiteral("aa")), 5);
  EXPECT_EQ(records[1].integer(QStringLiteral("status")), 3);
  EXPECT_EQ(records[1].integer(QStringLiteral("group_aa")), 5);

  // A server that no longer listens sends nothing.
  ws->clearRecords();
  // The workstation was ready until now, so the silence that follows comes from the closed server.
  // Both pushes use known sub-codes and a real group.
  ws_server->Close_Terminals_Server();
  group(5, 2);
  customer(7, 5, 2);
  settle(*ws);
  EXPECT_TRUE(ws->records().isEmpty());
}

// A burst of pushes, room changes with other records among them: every workstation gets
// the records, byte for byte and in order, that the same pushes gave one at a time.
TEST_F(PushesTest, ABurstOfRoomChangesReachesEveryWorkstationWholeAndInOrder) {
  std::vector<TRoom*> rooms;
  // AA 1 to 40 with numbers 101 to 140; the count 40 comes back in the counters record.
  for (int aa = 1; aa <= 40; ++aa) rooms.push_back(add_room(aa, 100 + aa));
  std::vector<std::unique_ptr<SimWorkstation>> all;
  for (int i = 0; i < 3; ++i) all.push_back(ready_workstation());
  // Waits until the server itself counts three connections, so the burst cannot start with one of
  // them missing.
  ASSERT_TRUE(all.front()->waitFor([&] { return ws_server->Server()->Connected_Count() == 3; }));
  for (auto& ws : all) settle(*ws);
  for (auto& ws : all) ws->clearRecords();

  // Each kind of record: the push, and the record it sends (which the order of the burst
  // must keep).
  struct Kind {
    const char* name;
    std::function<void(int i)> push;
    std::function<TSrv_Rec(int i)> record;
  };
  // Walks round the 40 rooms: push 45 takes index 5, which is the room with AA 6.
  const auto room_of = [&](int i) { return rooms[static_cast<std::size_t>(i) % rooms.size()]; };
  // Puts the push number into the mask so that two changes of the same room still differ. The
  // highest, 999, is 0x3E7 and stays below the 0x1000 bit, giving 0x13E7.
  const auto mask_of = [](int i) { return static_cast<int32_t>(0x1000 | i); };
  const std::vector<Kind> kinds = {
      {"room changed",
       [&](int i) {
         const TClient_Notice notice{Who_Ref{}, ROOM_PUSH_CHANGED, mask_of(i)};
         ws_server->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
                                   reinterpret_cast<intptr_t>(room_of(i)));
       },
       [&](int i) { return Encode_Room(*room_of(i), ROOM_PUSH_CHANGED, mask_of(i)); }},
      {"room deleted",
       [&](int i) {
         const TClient_Notice notice{Who_Ref{}, ROOM_PUSH_DELETED, 0};
         // AAs from 1009 up belong to no room in the list, and each delete in the burst has its
         // own, so a swapped pair would show.
         ws_server->Handle_Message(WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice), 1000 + i);
       },
       [](int i) { return Encode_Room_Deleted(1000 + i); }},
      {"alarm sound", [&](int i) { ws_server->Send_Alarm_Sound(true, false, i % 4); },
       [](int i) { return Encode_Alarm_Sound(true, false, i % 4); }},
      {"counters", [&](int) { ws_server->Push_Alive_Counters(Who_Ref{}); },
       [](int) { return Encode_Room_Counters(3, 40); }},
  };
  // Among ten pushes the one ending in 9 is a delete and the one ending in 8 an alarm sound; 7,
  // 57, 107 and so on are counters. That makes 100 deletes, 100 sounds, 20 counters and 780 room
  // changes in 1000.
  const auto kind_of = [&](int i) -> const Kind& {
    if (i % 10 == 9) return kinds[1];
    if (i % 10 == 8) return kinds[2];
    if (i % 50 == 7) return kinds[3];
    return kinds[0];
  };
  // Encoded before the burst. This holds because nothing alters the rooms or the connected count
  // between here and the pushes.
  QList<QByteArray> expected;
  for (int i = 0; i < 1000; ++i) {
    const TSrv_Rec rec = kind_of(i).record(i);
    expected << QByteArray(reinterpret_cast<const char*>(rec.Bytes().data()), static_cast<qsizetype>(rec.Bytes().size()));
  }
  // The whole burst in one turn of the event loop, as a queue of messages brings it.
  for (int i = 0; i < 1000; ++i) kind_of(i).push(i);

  for (auto& ws : all) {
    // A minimum is enough to go on; the settling and the exact size check after it catch
    // duplicates.
    ASSERT_TRUE(ws->waitFor([&] { return ws->records().size() >= expected.size(); }, 20000))
        << ws->records().size() << " of " << expected.size();
    settle(*ws);
    QList<QByteArray> got;
    for (const SimRecord& record : ws->records()) got << record.bytes;
    // Must stop the test on a difference, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
      ASSERT_EQ(got[i], expected[i]) << "record " << i << " (" << kind_of(static_cast<int>(i)).name << ")";
    EXPECT_EQ(ws->badFrames(), 0);
  }
}

TEST_F(PushesTest, HotelCodesFollowTheOperatorsKeyRights) {
  Settings.MULTI_USER = true;
  Settings.HOTEL = {1, 2, 3};
  Settings.MASTER = {11, 12, 13, 14, 15, 16, 17, 18};
  struct Case {
    const char* user;
    std::vector<int32_t> rights;
    int hotel1, master1;
  };
  // By these cases 24 opens the hotel codes alone, 36 opens hotel and master codes, 1 and 3 open
  // neither, and admin gets both with an empty list.
  for (const Case& c : {Case{"anna", {1, 3}, 0, 0}, Case{"anna", {24}, 1, 0}, Case{"anna", {36}, 1, 11},
                        Case{"admin", {}, 1, 11}}) {
    station.commands = c.rights;
    auto ws = ready_workstation(QLatin1String(c.user));
    ws_server->Push_Hotel_Keys(who_of(*ws));
    auto rec = ws->waitForRecord(3);
    ASSERT_TRUE(rec.has_value());
    // The number of rights is printed because three cases share the user anna; the lists hold 2, 1
    // and 1 entries.
    EXPECT_EQ(rec->integer(QStringLiteral("hotel.1")), c.hotel1) << c.user << c.rights.size();
    EXPECT_EQ(rec->integer(QStringLiteral("master.1")), c.master1) << c.user << c.rights.size();
  }
}

TEST_F(PushesTest, EventLinesKeyAnswersCountersAndMessages) {
  Settings.MUTESND = 1;  // fire muted
  auto a = ready_workstation();
  auto b = ready_workstation(QString(), true);
  settle(*a);
  for (int code : {13, 14}) {
    auto* line = new TGS_Object(nullptr, QString(), QStringLiteral("E"), 1, code);
    ws_server->Handle_Message(WM_EVENT_TO_CLIENTS, 0, reinterpret_cast<intptr_t>(line));
  }
  ASSERT_TRUE(a->waitFor([&] { return a->recordsOfType(0).size() == 2; }));
  // Code 13 is silenced by bit 1 of MUTESND. Code 14 still plays, with sound number 0, so the play
  // field and not the sound number tells whether there is a sound.
  EXPECT_EQ(a->recordsOfType(0)[0].integer(QStringLiteral("play")), 0);
  EXPECT_EQ(a->recordsOfType(0)[1].integer(QStringLiteral("play")), 1);
  EXPECT_EQ(a->recordsOfType(0)[1].integer(QStringLiteral("sound")), 0);

  // Only the waiting entries of that room are answered, once.
  Ttcp_dm_Client* client_a = ws_server->Server()->Find_Client(who_of(*a));
  ASSERT_NE(client_a, nullptr);
  // Pairs of room AA and a waiting flag: two rooms wait for an answer, and room 17 has a second
  // entry that does not wait.
  client_a->Pending_Key_Writes = {{17, true}, {18, true}, {17, false}};
  ws_server->Handle_Message(WM_ROOM_KEY_RESULT_TO_CLIENTS, 1, 17);
  // The repeated result finds no waiting entry for room 17 any more, so it must not produce a
  // second record.
  ws_server->Handle_Message(WM_ROOM_KEY_RESULT_TO_CLIENTS, 1, 17);
  ASSERT_TRUE(a->waitForRecord(6).has_value());
  settle(*a);
  EXPECT_EQ(a->recordsOfType(6).size(), 1);
  EXPECT_EQ(a->recordsOfType(6)[0].integer(QStringLiteral("room_aa")), 17);
  // The answered entry is gone; the other room still waits.
  ASSERT_EQ(client_a->Pending_Key_Writes.size(), 2u);
  EXPECT_EQ(client_a->Pending_Key_Writes[0].Room_AA, 18);
  EXPECT_TRUE(client_a->Pending_Key_Writes[0].Waiting);
  // Workstation b has no entry for the room, so the result is not broadcast to it.
  EXPECT_TRUE(b->recordsOfType(6).isEmpty());

  // The message box finds its workstation by computer name, whatever the case.
  EXPECT_TRUE(ws_server->Send_Msg_To_Terminal(QStringLiteral("desk-1"), QStringLiteral("Hello")));
  EXPECT_FALSE(ws_server->Send_Msg_To_Terminal(QStringLiteral("other"), QStringLiteral("Hello")));
  ASSERT_TRUE(a->waitForRecord(41).has_value());
}

// A key job for a terminal's desk encoder reaches that terminal's workstation only, and
// a receiver that names no connection (or every one) is refused.
TEST_F(PushesTest, AKeyJobGoesToTheOneTerminalItNames) {
  auto a = ready_workstation();
  auto b = ready_workstation(QString(), true);
  settle(*a);
  Key_Job_Rec job{};
  // Steps of 7 modulo 256 give different neighbours, so a shifted, cut or reordered job cannot
  // pass the byte comparison.
  for (std::size_t i = 0; i < job.size(); ++i) job[i] = static_cast<uint8_t>(i * 7 + 1);
  job[0] = 1;
  EXPECT_TRUE(ws_server->Send_Key_Job_Rec(who_of(*a), job));
  const auto got = a->waitForRecord(29);
  ASSERT_TRUE(got.has_value());
  // Byte 0 of the record is its type, and the job follows unchanged from byte 1.
  EXPECT_EQ(got->bytes.mid(1, int(job.size())), QByteArray(reinterpret_cast<const char*>(job.data()), int(job.size())));
  // An empty receiver, the right address without a port, and the right address with a port that
  // neither workstation uses.
  for (const Who_Ref& who : {Who_Ref{}, Make_Who_Ref(0x7F000001, 0), Make_Who_Ref(0x7F000001, 1)})
    EXPECT_FALSE(ws_server->Send_Key_Job_Rec(who, job)) << who.IP << ":" << who.PORT;
  settle(*b);
  EXPECT_TRUE(b->recordsOfType(29).isEmpty());
  EXPECT_EQ(a->recordsOfType(29).size(), 1);
}

TEST_F(PushesTest, CountersWithNobodyReadySendNothing) {
  SimWorkstation text_phase;
  text_phase.connectTo(port, key);
  ASSERT_TRUE(text_phase.waitForConnected());
  ws_server->Handle_Message(WM_ALIVE_ROOMS_TO_CLIENTS, 0, 0);
  settle(text_phase);
  EXPECT_TRUE(text_phase.rawBytes().isEmpty());
  // The log line is written even though no connection was ready to get the counters.
  EXPECT_TRUE(log.contains(QStringLiteral("====>> sending ALIVE ROOMS to all clients <<")));
  EXPECT_EQ(ws_server->Terminals_Server_State_Text(),
            QStringLiteral("Terminals: <b><font color=\"clBlue\">Listening</font></b>"));
}

}  // namespace

namespace {

// A network key written for a staff member lodging in two rooms: his record is stored and
// pushed, and the card waits as a package in each room, in the slot of his old network key
// or else the first free one; another kind at the same level changes only the rooms.
TEST_F(PushesTest, AWrittenStaffKeyIsStoredPushedAndWaitsInHisRooms) {
  // Within this scope database calls go to a fake that lists them, so both the calls and their
  // order can be compared.
  testkit::ScopedFakeDataModule dm;
  TRoom* first = add_room(1, 101);
  TRoom* second = add_room(2, 102);
  TRoom* other = add_room(3, 103);
  auto* staff = New_Staff_Rec();
  staff->AA = 40;
  staff->PROSBASI = 1;
  staff->KEY1 = 500;
  staff->ROOM_DB_AA = 1;
  staff->ROOM_DB_AA2 = 2;
  Staff_List.Add(staff);
  first->Slot(1).KEY = 77;  // a guest's
  // His current key, 500, sits in slot 2, and that match decides where the new card waits in this
  // room.
  first->Slot(2).KEY = 500;
  first->Slot(2).STAFF_OWNER = staff;
  second->Slot(1).KEY = 88;
  // In the second room he owns slot 4, but no slot holds key 500. Ownership alone does not attract
  // the card, which goes to slot 2, the first without a key.
  second->Slot(4).STAFF_OWNER = staff;
  // Set on all three rooms so that the flag being cleared in his two, and kept in the third, can
  // be seen.
  first->SAVED_ID = second->SAVED_ID = other->SAVED_ID = true;

  auto ws = ready_workstation(QString(), false);
  ASSERT_TRUE(ws->waitFor([&] { return !ws->recordsOfType(40).isEmpty(); }));
  settle(*ws);
  // INIT has already sent his staff record, so the push is judged by the increase over this count.
  const qsizetype staff_records = ws->recordsOfType(7).size();

  // Kind 8 at level 1, the same level as his PROSBASI, replaces KEY1 with 600.
  ASSERT_TRUE(ws_server->Save_Written_Staff_Key(staff, 8, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 600, 1));
  EXPECT_EQ(staff->KEY1, 600);
  EXPECT_EQ(staff->ACCESS_VALID_TILL, Date());
  // The staff record is stored before the rooms, and the third room is not saved at all.
  EXPECT_EQ(dm.fake.calls(), (QStringList{QStringLiteral("Save_Staff_Record(40)"), QStringLiteral("Save_Room(1)"),
                                          QStringLiteral("Save_Room(2)")}));
  // The 26 letters are cut to the 20 bytes of a package, A to T.
  const QByteArray card("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(first->Slot(2).PACKAGE, card);
  EXPECT_TRUE(first->Slot(1).PACKAGE.isEmpty());
  EXPECT_EQ(second->Slot(2).PACKAGE, card);  // the first slot without a key
  EXPECT_TRUE(first->HAS_PACKAGES && second->HAS_PACKAGES);
  EXPECT_FALSE(first->SAVED_ID || second->SAVED_ID);
  EXPECT_TRUE(other->SAVED_ID);
  EXPECT_TRUE(ws->waitFor([&] { return ws->recordsOfType(7).size() == staff_records + 1; }));

  // A cleaner's card at the same level: the record stays as it is.
  dm.fake.clear();
  // Emptied as well as the call list, so that leftovers of the first write do not mix with the
  // second.
  first->Slot(2).PACKAGE.clear();
  ASSERT_TRUE(ws_server->Save_Written_Staff_Key(staff, 3, QStringLiteral("K1"), 601, 1));
  EXPECT_EQ(staff->KEY1, 600);
  EXPECT_EQ(dm.fake.calls(), (QStringList{QStringLiteral("Save_Room(1)"), QStringLiteral("Save_Room(2)")}));
  // Slots 1 and 2 of this room were given keys, so slot 3 is its first free one. A text shorter
  // than 20 bytes is filled up with zeros.
  EXPECT_EQ(first->Slot(3).PACKAGE, QByteArray("K1").leftJustified(20, '\0'));
  EXPECT_FALSE(ws_server->Save_Written_Staff_Key(nullptr, 8, QString(), 1, 1));
}

// Changed port settings reopen the workstation port through one routine: every
// connection goes and the server listens on the CLI_PORT setting as it is now.
TEST_F(PushesTest, ReopenListensAgainOnThePortSettingAndEndsEveryConnection) {
  auto ws = ready_workstation();
  // A port that is free now.
  QTcpServer probe;
  // The system picks the port; the number is noted and the probe closed so that the server can
  // bind to it.
  ASSERT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
  const uint16_t next_port = probe.serverPort();
  probe.close();
  Settings.CLI_PORT.Port = next_port;
  ASSERT_TRUE(ws_server->Reopen());
  EXPECT_EQ(ws_server->Server()->Server_Port(), next_port);
  EXPECT_EQ(ws_server->Terminals_Server_Hint(), QStringLiteral("Port %1").arg(next_port));
  EXPECT_TRUE(ws->waitForDisconnected());
  // The fixture's port is where new simulated workstations connect, so it has to follow the
  // server.
  port = next_port;
  auto again = ready_workstation();
  EXPECT_TRUE(again->isConnected());
  // One and not two: the connection from before the reopening no longer counts.
  EXPECT_TRUE(again->waitFor([&] { return ws_server->Server()->Connected_Count() == 1; }));

  // Without a server there is nothing to reopen.
  TWorkstation_Server unopened(station, folder.path(), TWorkstation_Server::TWindow_Side{});
  // Open_Terminals_Server was not called on this object, so Reopen reports false and does not
  // start listening by itself.
  EXPECT_FALSE(unopened.Reopen());
}

}  // namespace
