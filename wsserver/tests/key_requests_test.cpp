// The key requests of a workstation: key writes through the rooms and their waits, key
// reports and their events, card serials, a written key's data, an arriving customer's
// key, PMS key jobs and the erasing of extra keys.

#include "requests_fixture.h"

#include "core/frames/byte_fields.h"
#include "core/frames/key_job_record.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_slots.h"
#include "core/rooms/room_notices.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace {

using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimWorkstation;

// Gives the tests below one key write request and the means to read its traces: which rooms it was
// passed to, with which bytes, and which record-6 answers came back to the workstation.
class KeyRequestsTest : public RequestsFixture {
 protected:
  // Request 2 holds the room at offset 1, the key type at 5, the position at 6 and 29 packet bytes
  // from 7. The bytes rise from 0x10 to 0x2C, so a shifted, cut or reordered packet no longer
  // equals packet_hex().
  static SimRequest write_key(int32_t room_aa, int key_type, int position) {
    SimRequest r(2);
    r.i32(1, room_aa).u8(5, key_type).u8(6, position);
    for (int i = 0; i < 29; ++i) r.u8(7 + i, 0x10 + i);
    return r;
  }
  // Must build the same 29 bytes as write_key; change the two together, or the comparison of the
  // written packets fails.
  static QString packet_hex() {
    QByteArray bytes;
    for (int i = 0; i < 29; ++i) bytes.append(char(0x10 + i));
    return QString::fromLatin1(bytes.toHex());
  }
  // The record-6 answers received after `from`, as "room:result".
  static QStringList key_answers(const SimWorkstation& ws, int from = 0) {
    // Passing the record count taken earlier as the start leaves out answers to previous requests,
    // so a test can check one step on its own.
    QStringList out;
    for (int i = from; i < ws.records().size(); ++i)
      if (ws.records()[i].type == 6)
        out << QStringLiteral("%1:%2").arg(ws.records()[i].integer(QStringLiteral("room_aa")))
                   .arg(ws.records()[i].integer(QStringLiteral("result")));
    return out;
  }
  // The rooms stand in the order of the calls and repeats are kept, so comparing the whole list
  // checks the order and shows a room written twice.
  QStringList dummy_rooms() const {
    QStringList rooms;
    for (const QStringList& args : main_.fake.argsOf(QStringLiteral("WRITE_TO_DUMMY_Proc"))) rooms << args[0];
    return rooms;
  }
};

// Covers how one request spreads to several rooms and how the answers return: a write goes out
// once for each reached room, and the workstation hears of a room only when that room's answer is
// pushed.
TEST_F(KeyRequestsTest, AKeyWriteReachesTheReachableRoomsAndEachWaitsForItsOwnAnswer) {
  TRoom* a = add_room(1, 101);
  TRoom* b = add_room(2, 102);
  a->IS_VIRTUAL = b->IS_VIRTUAL = true;
  link_twins(a, b);
  TRoom* lone = add_room(3, 103);
  lone->IS_VIRTUAL = true;
  // Room 4 is not set virtual, so a write to room 3 is expected to reach room 3 alone, while rooms
  // 1 and 2, both virtual, are both reached.
  link_twins(lone, add_room(4, 104));  // an offline twin
  TRoom* let_parent = add_room(10, 900);
  TRoom* m1 = add_room(11, 901);
  TRoom* m2 = add_room(12, 902);
  m1->IS_VIRTUAL = m2->IS_VIRTUAL = true;
  make_family(let_parent, {m1, m2});
  // The rented parent passes the key on to its members: a write to 10 reaches 10, 11 and 12.
  // Parent 20 is left unrented, so a write to it stays with 20 although its member 21 is virtual.
  let_parent->IS_RENTED = true;
  TRoom* free_parent = add_room(20, 910);
  TRoom* m3 = add_room(21, 911);
  m3->IS_VIRTUAL = true;
  make_family(free_parent, {m3});
  auto ws = ready_workstation();

  struct Case {
    int32_t room;
    QStringList reached;
  } cases[] = {
      {1, {"1", "2"}},
      {3, {"3"}},
      {10, {"10", "11", "12"}},
      {20, {"20"}},
  };
  for (const Case& c : cases) {
    // The recorded calls are dropped before each case, because the wait below compares the number
    // of all recorded calls with the rooms of this case.
    main_.fake.clear();
    ws->sendRequest(write_key(c.room, 0, 4));
    ASSERT_TRUE(ws->waitFor([&] { return dummy_rooms().size() == c.reached.size(); })) << c.room;
    EXPECT_EQ(dummy_rooms(), c.reached) << c.room;
    // The last argument is the position 4 given to write_key; it has to be the same for each room
    // reached.
    for (const QStringList& args : main_.fake.argsOf(QStringLiteral("WRITE_TO_DUMMY_Proc")))
      EXPECT_EQ(args.mid(1), (QStringList{"-1", "4"}));
    for (const QString& hex : main_.fake.dummy_packets) EXPECT_EQ(hex, packet_hex());
  }
  // Seven rooms have been written to by now, but no controller answer has been pushed, so the
  // workstation must not have a result yet.
  settle(*ws);
  EXPECT_TRUE(key_answers(*ws).isEmpty());

  // Every room waits for its own answer; a later request never dropped an earlier one,
  // and an answer is given once.
  for (int32_t room : {1, 2, 3, 10, 11, 12, 20, 1}) ws_server->Push_Key_Write_Answer(1, room);
  // No write went to room 4, so nothing waits for it and this push yields no record.
  ws_server->Push_Key_Write_Answer(1, 4);
  settle(*ws);
  // Nine pushes give seven answers: the second push for room 1 finds its wait already ended, and
  // room 4 never had one. The result 1 is the first argument of the push.
  EXPECT_EQ(key_answers(*ws), (QStringList{"1:1", "2:1", "3:1", "10:1", "11:1", "12:1", "20:1"}));
}

// Checks the two ways a write ends without a controller answer, both with result 0: at once for an
// offline room, and after Key_Write_Wait_Ms for a room that stays silent.
TEST_F(KeyRequestsTest, AnOfflineRoomIsAnsweredAtOnceAndAnUnansweredWriteEndsAfterItsWait) {
  add_room(1, 101)->IS_VIRTUAL = true;
  add_room(2, 102)->IS_VIRTUAL = true;
  auto ws = ready_workstation();
  ws->sendRequest(write_key(1, 0, 1));
  // Both packets go out, but they share the one pending entry of room 1. That is why a single 1:0
  // is expected further down, not two.
  ws->sendRequest(write_key(1, 1, 2));  // the same room: still one wait
  ASSERT_TRUE(ws->waitFor([&] { return dummy_rooms().size() == 2; }));

  // From here on the fake reports rooms as offline. The write to room 2 is answered with 0 and not
  // passed on, so the count of written rooms stays at 2.
  writers_.fake.room_online_result = -2;
  ASSERT_TRUE(ask(*ws, write_key(2, 0, 1), 6).has_value());
  EXPECT_EQ(key_answers(*ws), QStringList{"2:0"});
  EXPECT_TRUE(logged(QStringLiteral("είναι ανενεργό δωμάτιο και δε θα στείλω")));
  EXPECT_EQ(dummy_rooms().size(), 2);

  // The write of room 1 still waits; past the wait the next request ends it with 0.
  now_ms += TWs_Requests::Key_Write_Wait_Ms;
  // Moving the clock sends nothing by itself here; the next request makes the server look at old
  // waits. The order matters: the expired wait of room 1 is answered before the new request for
  // room 2, giving 1:0 and then 2:0.
  const int before = ws->records().size();
  ws->sendRequest(write_key(2, 0, 1));
  ASSERT_TRUE(ws->waitFor([&] { return key_answers(*ws, before).size() == 2; }));
  EXPECT_EQ(key_answers(*ws, before), (QStringList{"1:0", "2:0"}));
  // This answer comes after the wait of room 1 was closed with 0. It must not produce a second,
  // contradicting result for the same write.
  ws_server->Push_Key_Write_Answer(1, 1);
  settle(*ws);
  EXPECT_EQ(key_answers(*ws, before).size(), 2);
}

TEST_F(KeyRequestsTest, KeyReportsAreLoggedAndStoredWithTheirRemoteText) {
  Settings.LOG_KEYS = true;
  // The two stored texts have their own languages: with 0 for DATA0 and 1 for DATA1 the rows below
  // expect English in DATA0 and Greek in DATA1.
  Settings.DATA0_LANG = 0;
  Settings.DATA1_LANG = 1;
  add_room(1, 101);
  // Staff number 40 can be looked up and 77 cannot. The report for 77 is still logged and stored,
  // with the bare number in place of a name.
  TStaffRec* cleaner = New_Staff_Rec();
  cleaner->AA = 40;
  cleaner->SURNAME = QStringLiteral("Papa");
  cleaner->NAME = QStringLiteral("Eleni");
  Staff_List.Add(cleaner);
  auto ws = ready_workstation();

  // The meaning of aa depends on the event: a room for 21, 22 and 24, a staff number for 23. Event
  // 23 is therefore stored with room 0, and as event 59; the others keep their room and number.
  struct Case {
    int32_t aa;
    int event;
    int kind;
    int type;
    QString log;
    int stored_room;
    int stored_event;
    QString data0;
    QString data1;
  } cases[] = {
      {1, 21, 1, 2, "Αντίγραφο κλειδιού 3", 1, 21, "replica key 3 created by remote QUARLEN",
       "Αντίγραφο κλειδιού 3 από απομακρυσμένο QUARLEN"},
      {1, 22, 2, 10, "Δημιουργία κλειδιού 5", 1, 22, "Key 5 created by remote QUARLEN",
       "Δημιουργία κλειδιού 5 από απομακρυσμένο QUARLEN"},
      {40, 23, 2, 3, "Δημιουργία κλειδιού καθαρίστριας Papa Eleni", 0, 59,
       "Cleaner Key Papa Eleni created by remote QUARLEN",
       "Δημιουργία κλειδιού καθαρίστριας Papa Eleni από απομακρυσμένο QUARLEN"},
      {77, 23, 2, 8, "Δημιουργία κλειδιού πρόσβασης μέσω δικτύου (κωδικός δε βρέθηκε: 77)", 0, 59,
       "Net Key 77 created by remote QUARLEN", "Δημιουργία κλειδιού πρόσβασης μέσω δικτύου 77 από απομακρυσμένο QUARLEN"},
      {0, 23, 2, 5, "Δημιουργία κλειδιού Master", 0, 59, "Master Key created by remote QUARLEN",
       "Δημιουργία κλειδιού Master από απομακρυσμένο QUARLEN"},
      {1, 24, 3, 0, "Δημιουργία κλειδιού Υπαλλήλου shop", 1, 24, "Shop employee key created by remote QUARLEN",
       "Δημιουργία κλειδιού Υπαλλήλου Shop από απομακρυσμένο QUARLEN"},
  };
  for (const Case& c : cases) {
    ws->sendRequest(SimRequest(3).i32(1, c.aa).u8(5, c.event).u8(6, c.kind).u8(7, c.type));
    EXPECT_TRUE(ws->waitFor([&] { return logged(c.log); })) << c.log.toStdString();
  }
  // A report is never answered.
  settle(*ws);
  EXPECT_TRUE(types_after(*ws, 0).isEmpty());
  // Run_Sql has to come before the queries below. Each of them expects exactly one row, so a
  // report stored twice fails as well as a missing one.
  Run_Sql();
  for (const Case& c : cases) {
    EXPECT_EQ(db(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = ? and DATA0 = ? "
                                "and DATA1 = ?"),
                 {c.stored_room, c.stored_event, c.data0, c.data1})
                  .toInt(),
              1)
        << c.data0.toStdString();
  }
}

// The serial is kept as two 16-bit halves. The stored pair 2 and 65535 stands for 2 * 65536 +
// 65535 = 196607, so the next serial is 196608: the low half wraps to 0 and carries into the high
// half.
TEST_F(KeyRequestsTest, CardSerialsCountOnFromTheStoredCounter) {
  exec(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('L_SERIAL', 65535) matching (VAR_NAME)"));
  exec(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('H_SERIAL', 2) matching (VAR_NAME)"));
  auto ws = ready_workstation();
  const auto first = ask(*ws, SimRequest(4), 4);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->integer(QStringLiteral("serial")), 3 * 65536);
  const auto second = ask(*ws, SimRequest(4), 4);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->integer(QStringLiteral("serial")), 3 * 65536 + 1);
  // Both halves must be written back after the carry: the second serial, 196609, leaves 1 in the
  // low half and 3 in the high half.
  EXPECT_EQ(db(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = 'L_SERIAL'")).toInt(), 1);
  EXPECT_EQ(db(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = 'H_SERIAL'")).toInt(), 3);
}

TEST_F(KeyRequestsTest, KeyDataSetsTheSlotInTheRoomsTheKeyReachesAndThePMSRow) {
  TRoom* room = add_room(1, 101);
  TRoom* twin = add_room(2, 102);
  link_twins(room, twin);
  TRoom* parent = add_room(10, 900);
  TRoom* member = add_room(11, 901);
  make_family(parent, {member});
  parent->IS_RENTED = true;
  TRoom* other = add_room(5, 105);
  // Each room starts with the same flags and with LOCAL set in both slots, so a slot the request
  // touches can be told from one it must leave alone.
  for (TRoom* r : {room, twin, parent, member}) {
    r->IS_RENTED = true;
    r->Slot(1).FAC = r->Slot(4).FAC = 0x00F0;
    r->Slot(1).LOCAL = true;
    r->Slot(4).LOCAL = true;
  }
  room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  auto guest = std::make_unique<TPMS_Guest>();
  guest->PMS_AA = 700;
  guest->ROOM_AA = 1;
  room->PMS_GUESTS->Guests.push_back(std::move(guest));
  auto ws = ready_workstation();

  // Key type 9 goes to slot 4 and replaces its flags; key type 7 goes to slot 1 and leaves the
  // flags at 0x00F0. The first case also names a PMS guest and, in its share text, the room
  // numbered 105.
  struct Case {
    int32_t room;
    int key_type;
    int32_t key_id;
    int32_t pms_aa;
    QString share;
    int slot;
    std::vector<TRoom*> reached;
    bool flags_set;
  } cases[] = {
      {1, 9, 9001, 700, "105", 4, {room, twin}, true},
      {10, 7, 9002, 0, "", 1, {parent, member}, false},
  };
  const int32_t bits = 0x0A5;
  for (const Case& c : cases) {
    const auto answer = ask(*ws,
                            SimRequest(5).i32(1, c.room).u8(5, c.key_type).i32(6, bits).i32(10, c.key_id)
                                .i32(14, c.pms_aa).str(18, 40, c.share),
                            6);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("room_aa")), c.room);
    // Result 2 marks the answer to key data; the key write answers above carry 0 or 1 in the same
    // record type.
    EXPECT_EQ(answer->integer(QStringLiteral("result")), 2);
    for (TRoom* r : c.reached) {
      EXPECT_EQ(r->Slot(c.slot).KEY, c.key_id) << r->AA;
      EXPECT_FALSE(r->Slot(c.slot).LOCAL) << r->AA;
      EXPECT_EQ(r->Slot(c.slot).FAC, c.flags_set ? FAC_Flags_From_Bits(bits, 0x00F0) : 0x00F0) << r->AA;
    }
  }
  // Key type 7 left slot 4 of the family alone.
  EXPECT_EQ(member->Slot(4).KEY, 0);
  EXPECT_TRUE(member->Slot(4).LOCAL);
  // The PMS guest's key and its row; the listed room shares the key.
  ASSERT_TRUE(Find_Room_PMS_Guest(700, room)->KEYS);
  EXPECT_TRUE(Find_Room_PMS_Guest(700, room)->KEYS->contains(9001));
  // The row keeps the bits as they were sent, 0x0A5, while the slot holds what FAC_Flags_From_Bits
  // makes of them together with the old flags.
  EXPECT_EQ(db(QStringLiteral("select FAC from PMS_KEYS where PMS_AA = 700 and KEY1 = 9001")).toInt(), bits);
  // Room 5 has the number 105 from the share text, so the key must be found in one of its slots
  // although it is neither a twin nor a family member.
  EXPECT_EQ(Find_Key_Slot(other, 9001, false) > 0, true);
  // The room and its twin are redrawn.
  QCoreApplication::processEvents();
  // The redraw notices are read from the window's received messages, which is why the events are
  // processed first.
  QList<uintptr_t> changed;
  for (const testkit::ReceivedMessage& m : main_window_->of(1595)) changed << m.wParam;
  EXPECT_TRUE(changed.contains(Room_Message_Param(room)));
  EXPECT_TRUE(changed.contains(Room_Message_Param(twin)));
}

TEST_F(KeyRequestsTest, AnArrivingCustomersKeyIsStoredByNumberAndErasedByZeros) {
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA) values (50, 'Tour')"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA) values (60, 50, 'Guest')"));
  auto ws = ready_workstation();
  // Key bytes 1..20 as five words, the first byte of each in its high byte.
  const std::array<int32_t, 5> words{0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10, 0x11121314};
  // The key id: the third byte of word 2 and the third, second and first bytes of word 3
  // as they lie in the request (little-endian): 06, 0A, 0B, 0C.
  const int32_t key_id = 0x060A0B0C;
  // The cases build on each other through the one customer row: the first stores key 3, the second
  // overwrites it with zeros, and number 8 lies past the last key, 7, so it is dropped without a
  // notice.
  struct Case {
    int number;
    std::array<int32_t, 5> words;
    int32_t stored_key;
  } cases[] = {{3, words, key_id}, {3, {}, 0}, {8, words, 0}};
  for (const Case& c : cases) {
    // The wait below needs exactly one notice, so those of the case before must be gone.
    arrivals_.fake.clear();
    SimRequest r(7);
    r.i32(1, 60).u8(5, c.number).i32(26, 0).str(30, 40, QString());
    for (int i = 0; i < 5; ++i) r.i32(6 + 4 * i, c.words[i]);
    ws->sendRequest(r);
    if (c.number > 7) {
      settle(*ws);
      EXPECT_EQ(arrivals_.fake.count(QStringLiteral("Notify_Arrival_Cust_Changed")), 0);
      continue;
    }
    ASSERT_TRUE(ws->waitFor([&] { return arrivals_.fake.count(QStringLiteral("Notify_Arrival_Cust_Changed")) == 1; }));
    EXPECT_EQ(arrivals_.fake.calls(QStringLiteral("Notify_Arrival_Cust_Changed")), QStringList{"Notify_Arrival_Cust_Changed(60, 0, 0, 0)"});
    const QVariantList row = db(QStringLiteral("select KEY3, BYTES_KEY3_D1D4, BYTES_KEY3_D5D8, BYTES_KEY3_D9D12, "
                                               "BYTES_KEY3_D13D16, BYTES_KEY3_D17D20 from ARRIVAL_CUSTS where AA = 60"))
                                .toList();
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(row[0].toInt(), c.stored_key);
    // A null column also reads as 0 through toInt, so the erasing case accepts either form of an
    // empty key.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(row[1 + i].toInt(), c.words[i]) << i;
  }
}

TEST_F(KeyRequestsTest, KeyJobPhasesAreAnsweredAsTheWorkstationsJobGoesOn) {
  TRoom* room = add_room(1, 101);
  room->IS_VIRTUAL = true;
  TRoom* twin = add_room(2, 102);
  link_twins(room, twin);
  add_room(3, 103)->IS_VIRTUAL = true;
  Settings.PMSKAEACH = true;
  // These six values come back in the phase 2 answer as Kind, Key_Number, Room_AA, Room_Letter,
  // Room_Number and Value. Room 3 is virtual and has no twin, so that answer also says Ready.
  writers_.fake.fias_key = {1, 4, 3, 'B', 103, 77};
  auto ws = ready_workstation();
  namespace off = key_job_offset;

  // Phase 2 with result 0 gets the key to make, in phase 4; with a result of 3 the PMS is told and
  // the workstation gets nothing. Phase 3 checks a room. Phase 6 passes the result on only for a
  // PMS job. Phase 7 ends one key: key 1 of 3 is followed by phase 1 for the next, key 3 of 3 by
  // no record.
  struct Case {
    int phase;
    int current;
    int count;
    int result;
    bool from_pms;
    int32_t room_aa;
    int answer_phase;  // -1 none
    QStringList pms_calls;
  } cases[] = {
      {2, 1, 3, 0, true, 0, 4, {}},
      {2, 1, 1, 3, true, 0, -1, {"FIAS_Answer_Key_Job(3)"}},
      {2, 1, 1, 5, true, 0, -1, {}},
      {3, 1, 1, 0, false, 1, 4, {}},
      {3, 1, 1, 0, false, 3, 4, {}},
      {5, 1, 1, 0, true, 0, -1, {}},
      {6, 1, 1, 9, true, 0, -1, {"FIAS_Answer_Key_Job(9)"}},
      {6, 1, 1, 9, false, 0, -1, {}},
      {7, 1, 3, 0, true, 0, 1, {"FIAS_Send_KA_OK_For_Job(4660)"}},
      {7, 3, 3, 0, true, 0, -1, {"FIAS_Send_KA_OK_For_Job(4660)"}},
      {7, 3, 3, 0, false, 0, -1, {}},
  };
  for (const Case& c : cases) {
    pms_.fake.clear();
    // The job offsets count from the start of the job, and the request code takes byte 0, hence
    // the 1 added to each. The answer is read in the same way.
    SimRequest r(21);
    r.u8(1 + off::Phase, c.phase).u8(1 + off::Key_Index, c.current).u8(1 + off::Key_Total, c.count);
    r.u8(1 + off::Key_Count, c.count).i32(1 + off::Result, c.result).u8(1 + off::From_PMS, c.from_pms ? 1 : 0);
    r.i32(1 + off::Room_AA, c.room_aa).i32(1 + off::Key_Id, 4660).u8(1 + off::Key_Type, 'A');
    r.i32(1 + off::G_Number, 812);
    // Several cases are answered with record 29; counting from here keeps an earlier answer from
    // passing for this one.
    const int before = ws->records().size();
    ws->sendRequest(r);
    if (c.answer_phase < 0) {
      settle(*ws);
      EXPECT_TRUE(types_after(*ws, before).isEmpty()) << c.phase;
      EXPECT_EQ(pms_.fake.calls(), c.pms_calls) << c.phase;
      continue;
    }
    const auto answer = ws->waitForRecord(29, 5000, before);
    ASSERT_TRUE(answer.has_value()) << c.phase;
    const auto job = [&](std::size_t k) { return static_cast<uint8_t>(answer->bytes[int(1 + k)]); };
    const auto job32 = [&](std::size_t k) {
      return Bytes_Get_Int32(reinterpret_cast<const uint8_t*>(answer->bytes.constData()) + 1 + k);
    };
    EXPECT_EQ(job(off::Phase), c.answer_phase) << c.phase;
    EXPECT_EQ(job32(off::G_Number), 812) << "the job is copied";
    EXPECT_EQ(pms_.fake.calls(), c.pms_calls) << c.phase;
    if (c.phase == 2) {
      EXPECT_EQ(writers_.fake.calls(QStringLiteral("Fias_Key_Creation")).last(), QStringLiteral("Fias_Key_Creation(812, 3)"));
      EXPECT_EQ(job(off::From_PMS), 1);
      EXPECT_EQ(job32(off::Result), 0);
      EXPECT_EQ(job(off::Kind), 1);
      EXPECT_EQ(job32(off::Key_Number), 4);
      EXPECT_EQ(job32(off::Room_AA), 3);
      EXPECT_EQ(job(off::Room_Letter), 'B');
      EXPECT_EQ(job32(off::Room_Number), 103);
      EXPECT_EQ(job32(off::Value), 77);
      EXPECT_EQ(job(off::Ready), 1);
    } else if (c.phase == 3) {
      // Room 1 is virtual but its twin is offline; room 3 has no twin.
      EXPECT_EQ(job(off::Ready), c.room_aa == 3 ? 1 : 0) << c.room_aa;
      EXPECT_EQ(job32(off::Twin_AA), c.room_aa == 1 ? 2 : 0) << c.room_aa;
    } else {
      // The next key starts from a reset job: the index goes from 1 to 2, the total from 3 to 1,
      // the key type from A to D, and Result and Ready are cleared.
      EXPECT_EQ(job(off::Key_Index), 2);
      EXPECT_EQ(job(off::Key_Total), 1);
      EXPECT_EQ(job(off::Key_Type), 'D');
      EXPECT_EQ(job32(off::Result), 0);
      EXPECT_EQ(job(off::Ready), 0);
    }
  }
  // A later key of a job asks the key creation for the job's key count.
  SimRequest later(21);
  // Key_Total and Key_Count differ here, unlike in the cases above where both are set to the same
  // count.
  later.u8(1 + off::Phase, 2).u8(1 + off::Key_Index, 2).u8(1 + off::Key_Total, 1).u8(1 + off::Key_Count, 3);
  ASSERT_TRUE(ask(*ws, later, 29).has_value());
  // The second argument is expected to be 1, which equals Key_Total and not the Key_Count of 3.
  // The first is 0 because this job leaves G_Number unset.
  EXPECT_EQ(writers_.fake.calls(QStringLiteral("Fias_Key_Creation")).last(), QStringLiteral("Fias_Key_Creation(0, 1)"));
}

TEST_F(KeyRequestsTest, ExtraKeysAreErasedOneOrAllFromTheOwnersShareList) {
  TRoom* owner = add_room(1, 101);
  TRoom* sharers[] = {add_room(2, 102), add_room(3, 103)};
  // Run before each case, since a case may have erased keys. The owner and both sharers hold the
  // same list object, and room 9 in it was not added by this test, so erasing all has to get past
  // a number without a room.
  const auto share_key = [&] {
    owner->Slot(2).KEY = 77;
    owner->Slot(2).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{1, 2, 3, 9});
    for (TRoom* r : sharers) {
      r->Slot(5).KEY = 77;
      r->Slot(5).OWNER = false;
      r->Slot(5).SHARE_LIST = owner->Slot(2).SHARE_LIST;
    }
  };
  auto ws = ready_workstation();
  // Only the first two cases erase: sub code 3 takes the one room named, 31 takes all sharers.
  // Extra room 0, a slot that shares nothing and sub code 4 must change nothing.
  struct Case {
    int sub_code;
    int slot;
    int32_t extra;
    bool room2_keeps;
    bool room3_keeps;
    QString log;
  } cases[] = {
      {3, 2, 3, true, false, "<b>Terminal says:</b> Erase extra key RN[103] of RN[101] idx 2"},
      {31, 2, 0, false, false, "<b>Terminal says:</b> Erase all extra keys of RN[101] idx 2"},
      {3, 2, 0, true, true, ""},
      {3, 3, 3, true, true, ""},
      {4, 2, 3, true, true, ""},
  };
  for (const Case& c : cases) {
    share_key();
    ws->sendRequest(SimRequest(25).u8(1, c.sub_code).i32(3, 1).u8(7, c.slot).i32(8, c.extra));
    settle(*ws);
    // An empty text means only that the log is not checked; that nothing was erased is shown by
    // the keys below.
    if (!c.log.isEmpty()) {
      EXPECT_TRUE(logged(c.log)) << c.log.toStdString();
    }
    EXPECT_EQ(Get_Room_By_AA(2)->Slot(5).KEY == 77, c.room2_keeps) << c.sub_code << "/" << c.extra;
    EXPECT_EQ(Get_Room_By_AA(3)->Slot(5).KEY == 77, c.room3_keeps) << c.sub_code << "/" << c.extra;
    // The owner's own key must survive each case, even the erasing of all extra keys, although
    // room 1 stands in the share list itself.
    EXPECT_EQ(Get_Room_By_AA(1)->Slot(2).KEY, 77);
  }
}

}  // namespace
}  // namespace zento
