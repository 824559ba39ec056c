// A room's and a device's settings uploaded in parts, and the changes of request 9 to
// lists of rooms: what the room and device become, what is stored, who is told.

#include "requests_fixture.h"

#include <QCoreApplication>

#include <functional>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/key_slots.h"
#include "core/outputs/auto_links.h"
#include "core/outputs/io_names.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_change_mask.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

using testkit::SimRequest;
using testkit::SimWorkstation;

// Request offsets of the room upload's parts (the image offset + 2).
namespace room_part {
// Fields lie back to back where their sizes show it: the 30-character name takes 31 bytes, so 11
// leads to Number at 42, and the 8-byte Rented at 49 leads to To_Free at 57.
constexpr int Name = 11, Number = 42, Floor = 47, Rented = 49, To_Free = 57, Temp_Ofs = 65, Wheelchair = 73,
              Key_Type = 74, Key_Flag_8 = 75, PMS_Enabled = 101, Is_Virtual = 102;
}
namespace block_part {
// Kind_Flags is the first of six single-byte flags, 5 to 10, with Magnetic right after them.
// Room_AA is filled only in the block of output 1, and the suite twin's AA follows it four bytes
// later.
constexpr int Key_A = 3, Key_B = 4, Kind_Flags = 5, Magnetic = 11, Open_Minutes = 31, Flags = 36, Key_Delay = 38,
              Pre_Wait = 44, Pre_Exec = 48, Start_Timers = 68, Variant = 69, Multi_Kind = 77, Multi_Flag = 78,
              Room_AA = 79;
}

class UploadRequestsTest : public RequestsFixture {
 protected:
  using Edit = std::function<void(SimRequest&)>;
  using Block_Edit = std::function<void(int n, SimRequest&)>;

  // The eleven parts of a room upload in the order a workstation sends them.
  static QList<SimRequest> room_upload(int32_t aa, int32_t number, const QString& name, const Edit& general = {},
                                       const Block_Edit& block = {}, const QString& message = QString()) {
    QList<SimRequest> parts;
    SimRequest first(9);
    // Byte 1 tells the parts apart: 1 is the general part, 2 the message, 3 an output block with
    // its output number in byte 2. The general part carries the room's number but not its AA.
    first.u8(1, 1).str(room_part::Name, 30, name).i32(room_part::Number, number);
    // The edits run after the defaults are set, so a test can overwrite any of them.
    if (general) general(first);
    parts << first;
    parts << SimRequest(9).u8(1, 2).str(2, 100, message);
    for (int n = 1; n <= 9; ++n) {
      SimRequest out(9);
      out.u8(1, 3).u8(2, n);
      // The AA travels in the first output block alone, so a later block by itself does not say
      // which room it is for.
      if (n == 1) out.i32(block_part::Room_AA, aa);
      if (block) block(n, out);
      parts << out;
    }
    return parts;
  }
  static void send_all(SimWorkstation& ws, const QList<SimRequest>& parts) {
    // The parts go out back to back without waiting for answers; the wait comes once, after the
    // last.
    for (const SimRequest& part : parts) ws.sendRequest(part);
    settle(ws);
  }

  // The room-changed messages the main window received, as "AA:mask" in hex.
  QStringList room_changes() {
    // Reading also empties the list, so each call returns what came since the one before, and a
    // call whose result is dropped serves as a reset. Only the mask is in hex; the AA is decimal,
    // as in "30:1001".
    QCoreApplication::processEvents();
    QStringList out;
    for (const testkit::ReceivedMessage& m : main_window_->of(WM_ROOM_CHANGED))
      out << QStringLiteral("%1:%2").arg(static_cast<int32_t>(m.wParam)).arg(m.lParam, 0, 16);
    main_window_->clear();
    return out;
  }
  int events(int32_t aa, int code, const QString& data0) {
    return db(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = ? and DATA0 = ?"),
              {aa, code, data0})
        .toInt();
  }
};

// One upload form has three outcomes. A name given to a vacant room lets it, a blank name for a
// let room vacates it and erases its guests, and a blank name for a vacant room only changes its
// settings.
TEST_F(UploadRequestsTest, ARoomUploadLetsVacatesAndAnnouncesTheRoom) {
  Settings.DO_FC = true;
  TRoom* vacant = add_room(2, 102);
  TRoom* let = add_room(3, 103);
  let->CUSTOMER_NAME = QStringLiteral("Brown");
  let->HMERA_RENTED = 45000;
  let->HMERA_TO_FREE = 45003;
  // Guests 700 and 701 exist in memory and, through the inserts below, in the table, so the
  // erasing can be checked in both places.
  add_guests(let, 700, 2);
  for (int32_t pms : {700, 701})
    exec(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (?, ?, ?)"), {pms, "Guest", 3});
  TRoom* virtual_room = add_room(4, 104);
  auto asking = ready_workstation();
  auto other = ready_workstation();

  struct Case {
    TRoom* room;
    QString name;
    bool is_virtual;
    // Code 1 is logged with the new guest's name and code 2 with the departing one, since the name
    // uploaded then is blank.
    int event;  // 0 none
    QString event_text;
    QString mask;
    QString notice;
    bool guests_erased;
  } cases[] = {
      {vacant, "  Smith ", false, 1, "Smith", "10001", "FC_Send_Check_In_Cust(2, 0, DESK-1)", false},
      {let, "   ", false, 2, "Brown", "10001", "FC_Send_Check_Out_Cust(3, 0, 0)", true},
      {virtual_room, "", true, 0, "", "3ffff", "", false},
  };
  for (const Case& c : cases) {
    // What the earlier case left behind is cleared, so the exact comparisons below see this upload
    // alone.
    pms_.fake.clear();
    room_changes();
    const int before = other->records().size();
    const int32_t number = c.room->ROOM_NAME;
    // Every case sends the same two dates, though the room being vacated must not keep them.
    send_all(*asking, room_upload(c.room->AA, number, c.name, [&](SimRequest& r) {
      r.f64(room_part::Rented, 45100).f64(room_part::To_Free, 45102).u8(room_part::Is_Virtual, c.is_virtual ? 1 : 0);
    }));
    // The name alone decides, after trimming: "  Smith " lets the room as "Smith", while three
    // blanks count as no name.
    const bool rented = !c.name.trimmed().isEmpty();
    EXPECT_EQ(c.room->IS_RENTED, rented) << number;
    EXPECT_EQ(c.room->CUSTOMER_NAME, c.name.trimmed()) << number;
    // Vacating sets both dates to 0 in spite of the uploaded 45100 and 45102. The virtual room,
    // which was not let before, keeps the uploaded values without being rented.
    EXPECT_EQ(c.room->HMERA_RENTED, c.guests_erased ? 0 : 45100) << number;
    EXPECT_EQ(c.room->HMERA_TO_FREE, c.guests_erased ? 0 : 45102) << number;
    if (c.event != 0) {
      EXPECT_EQ(events(c.room->AA, c.event, c.event_text), 1) << number;
    }
    // The whole list is compared, so a second message for the same upload fails too.
    EXPECT_EQ(room_changes(), QStringList{QStringLiteral("%1:%2").arg(c.room->AA).arg(c.mask)});
    EXPECT_EQ(pms_.fake.calls(), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice}) << number;
    if (c.guests_erased) {
      EXPECT_EQ(db(QStringLiteral("select count(*) from PMS_CUSTS where ROOM_AA = 3")).toInt(), 0);
      EXPECT_FALSE(Room_Has_PMS_Guests(c.room, 1));
      // The erased guests at every workstation.
      for (SimWorkstation* ws : {asking.get(), other.get()}) {
        // The workstation that did not upload must hear of the erasing as well; its search starts
        // at the records it had before this case.
        ASSERT_TRUE(ws->waitForRecord(16, 5000, ws == other.get() ? before : 0).has_value());
        const auto erased = ws->recordsOfType(16).last();
        EXPECT_EQ(erased.integer(QStringLiteral("command")), 4);
        EXPECT_EQ(erased.integer(QStringLiteral("room_aa.1")), 3);
      }
    }
  }
  EXPECT_FALSE(virtual_room->NEED_CLEAN);
  Run_Sql();
  for (const Case& c : cases) {
    EXPECT_EQ(db(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {c.room->AA}).toInt(),
              c.name.trimmed().isEmpty() ? 0 : 1)
        << c.room->AA;
  }
  EXPECT_EQ(db(QStringLiteral("select IS_VIRTUAL from ROOMS where AA = 4")).toInt(), 1);
}

TEST_F(UploadRequestsTest, OutputBlocksBecomeTheRoomsOutputs) {
  TRoom* room = add_room(2, 102);
  // Output 7 has a countdown in progress, so its row can show that asking to start the timers
  // again leaves it alone.
  room->IO[6].IO_PREPAY_ACTIVE = 0x10;  // its pre-run timers are running already
  room->Lock_Live()->IO_RUN[6].PRE_WAIT_MS = 1234;
  auto ws = ready_workstation();

  struct Case {
    int kind_flag;  // block offset 3..8 set, 0 none
    // Magnetic matters together with kind flag 8: the flag alone gives kind 6, with magnetic 1 it
    // gives kind 7.
    int magnetic;
    bool key_a, key_b;
    bool multi;
    int pre_wait_minutes;
    bool start_timers;
    int variant;
    int flags_in;
    // expected
    int kind;
    // Key A and B together give 2, B alone 1, A alone 0, and neither 3.
    int key_kind;
    // Without a start request 0x10 is dropped and 0x20 is kept from the uploaded flags, so 0x30
    // becomes 0x20 and 0x10 becomes 0. With one, 0x10 is set, and 0x20 joins it when the variant
    // is 0.
    int flags;
    // A start loads the pre-wait in milliseconds: 5 minutes give 300000. Output 7 keeps 1234
    // because its timers were already running. Rows with -1 are not compared.
    int32_t pre_wait_ms;  // the countdown; -1: as before
  } cases[] = {
      {3, 0, true, true, false, 2, false, 0, 0x30, 1, 2, 0x20, -1},
      {4, 0, false, true, false, 3, false, 0, 0, 2, 1, 0, -1},
      {5, 0, false, false, false, 4, false, 0, 0, 3, 3, 0, -1},
      {6, 0, true, false, false, 5, true, 1, 0, 4, 0, 0x10, 300000},
      {7, 0, false, false, false, 6, true, 0, 0, 5, 3, 0x30, 360000},
      {8, 0, false, false, false, 7, false, 0, 0, 6, 3, 0, -1},
      {8, 1, false, false, false, 8, true, 0, 0, 7, 3, 0x30, 1234},
      {0, 0, false, false, true, 9, false, 0, 0, 8, 3, 0, -1},
      {0, 0, false, false, false, 10, false, 0, 0x10, 0, 3, 0, -1},
  };
  send_all(*ws, room_upload(2, 102, "", {}, [&](int n, SimRequest& r) {
    const Case& c = cases[n - 1];
    // The number is an offset in the block, and 2 makes it a request offset: flag 3 is written at
    // 5, which is Kind_Flags. The resulting kind is the flag less 2, so 3 gives 1 and 7 gives 5.
    if (c.kind_flag != 0) r.u8(2 + c.kind_flag, 1);
    r.i32(block_part::Magnetic, c.magnetic).u8(block_part::Key_A, c.key_a).u8(block_part::Key_B, c.key_b);
    r.u8(block_part::Multi_Kind, c.multi).u8(block_part::Multi_Flag, 0x21);
    // Pre-exec is a minute longer than pre-wait, and every output has its own values, so swapped
    // fields or blocks cannot pass.
    r.i32(block_part::Pre_Wait, c.pre_wait_minutes).i32(block_part::Pre_Exec, c.pre_wait_minutes + 1);
    r.u8(block_part::Start_Timers, c.start_timers).u8(block_part::Variant, c.variant);
    r.i16(block_part::Flags, c.flags_in).i16(block_part::Open_Minutes, 100 + n).i16(block_part::Key_Delay, 10 + n);
  }));
  for (int n = 1; n <= 9; ++n) {
    const Case& c = cases[n - 1];
    const TIO_Channel& io = room->IO[n - 1];
    EXPECT_EQ(io.IO_KIND, c.kind) << n;
    EXPECT_EQ(io.IO_KEY_KIND, c.key_kind) << n;
    // The upload carries minutes and the channel holds seconds: 2 becomes 120.
    EXPECT_EQ(io.IO_PRE_WAIT, c.pre_wait_minutes * 60) << n;
    EXPECT_EQ(io.IO_PRE_EXEC, (c.pre_wait_minutes + 1) * 60) << n;
    EXPECT_EQ(io.IO_PREPAY_ACTIVE, c.flags) << n;
    EXPECT_EQ(io.IO_OPEN_MINUTES, 100 + n) << n;
    EXPECT_EQ(io.IO_KEY_DELAY, 10 + n) << n;
    // Each block carries 0x21, but the value is compared only for the output of the multi kind.
    if (c.multi) {
      EXPECT_EQ(io.IO_MULTI_FLAG, 0x21);
    }
    if (c.pre_wait_ms >= 0) {
      EXPECT_EQ(room->Lock_Live()->IO_RUN[n - 1].PRE_WAIT_MS, c.pre_wait_ms) << n;
    }
    // IO_IDX counts from 1 while the IO array counts from 0, so output n is stored under n and
    // lives at n - 1.
    const QVariant stored = db(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = 2 and IO_IDX = ?"), {n});
    EXPECT_EQ(stored.toInt(), c.kind) << n;
    EXPECT_EQ(db(QStringLiteral("select IO_PRE_WAIT from IOS_SLAVE where ROOM_DB_AA = 2 and IO_IDX = ?"), {n}).toInt(),
              c.pre_wait_minutes * 60)
        << n;
  }
}

// The cases build on each other: the first links room 103, the second moves the link to 104 and
// must free 103, and the third drops the link.
TEST_F(UploadRequestsTest, TheKeyFlagsNameTheSuiteTwinAndTheKeyType) {
  TRoom* room = add_room(2, 102);
  TRoom* twin = add_room(3, 103);
  TRoom* other = add_room(4, 104);
  auto ws = ready_workstation();
  struct Case {
    bool twin_flag;
    int32_t twin_aa;
    int key_type;
    TRoom* twin_after;
    // Key types 2 and 3 end up as flags 10 and 11, which is 8 plus the type; type 7 ends up as
    // flag 9.
    int key_type_flag;
  } cases[] = {
      {true, 3, 3, twin, 11},
      {true, 4, 2, other, 10},
      {false, 4, 7, nullptr, 9},
  };
  for (const Case& c : cases) {
    send_all(*ws, room_upload(
                      2, 102, "",
                      [&](SimRequest& r) {
                        // The byte three after Key_Flag_8, at 78, says whether the room has a twin
                        // at all.
                        r.u8(room_part::Key_Type, c.key_type).u8(room_part::Key_Flag_8 + 3, c.twin_flag);
                      },
                      [&](int n, SimRequest& r) {
                        // The twin's AA follows the room's own. The third case still sends 4 here,
                        // but with the twin flag off it must not link anything.
                        if (n == 1) r.i32(block_part::Room_AA + 4, c.twin_aa);
                      }));
    EXPECT_EQ(room->TWIN, c.twin_after) << c.twin_aa;
    for (TRoom* r : {twin, other}) {
      // The link has two ends, so both candidates are checked each time: the chosen one points
      // back and carries the twin flag, the other does neither.
      EXPECT_EQ(r->TWIN == room, r == c.twin_after) << r->AA;
      EXPECT_EQ(Test_FAC_Flag(r->FAC1(), Twin_Room_Flag), r == c.twin_after) << r->AA;
    }
    EXPECT_EQ(Key_Type_Of_Room(room), c.key_type_flag);
  }
}

TEST_F(UploadRequestsTest, AnUploadAppliesOnlyWhenEveryPartCameSinceItsStart) {
  TRoom* a = add_room(2, 102);
  TRoom* b = add_room(3, 103);
  auto ws = ready_workstation();
  // A complete upload of room 102, then an output 9 alone, an upload of room 103 that
  // lost its output 4, and one that lost its message part.
  send_all(*ws, room_upload(2, 102, "First"));
  EXPECT_EQ(a->CUSTOMER_NAME, QStringLiteral("First"));
  struct Case {
    QString name;
    // Index 0 is the general part, 1 the message, and 2 to 10 the outputs 1 to 9, so dropping
    // index 5 loses output 4. "Lone" leaves only index 10, the output 9 that would complete an
    // upload.
    QList<int> dropped;  // indexes of the parts not sent
  } cases[] = {{"Lone", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"Second", {5}}, {"Third", {1}}};
  for (const Case& c : cases) {
    // Cleared for each case, so every incomplete upload must log its own message.
    log.clear();
    QList<SimRequest> parts;
    const QList<SimRequest> all = room_upload(3, 103, c.name);
    for (int i = 0; i < all.size(); ++i)
      if (!c.dropped.contains(i)) parts << all[i];
    send_all(*ws, parts);
    // The parts of room 102's finished upload must not be used again, and an incomplete upload
    // must not reach room 103 either.
    EXPECT_EQ(a->CUSTOMER_NAME, QStringLiteral("First")) << c.name.toStdString();
    EXPECT_TRUE(b->CUSTOMER_NAME.isEmpty()) << c.name.toStdString();
    EXPECT_TRUE(logged(QStringLiteral("room settings dropped"))) << c.name.toStdString();
  }
  // A complete upload after the dropped ones is applied, so no leftover parts get in its way.
  send_all(*ws, room_upload(3, 103, "Fourth"));
  EXPECT_EQ(b->CUSTOMER_NAME, QStringLiteral("Fourth"));
}

// Room and device are guarded by different rights. The first set, without 3, changes the device
// but not the room; the second, 3 alone, does the opposite, so "Smith" stays on the device.
TEST_F(UploadRequestsTest, AnUploadNeedsTheEditRightOfTheRecordItNames) {
  Settings.MULTI_USER = true;
  TRoom* room = add_room(2, 102);
  TRoom* controller = add_room(30, 3000, XPORT_AUTOMATION);
  controller->CUSTOMER_NAME = QStringLiteral("Boiler");
  struct Case {
    std::vector<int32_t> rights;
    QString name;
    QString room_after;
    QString device_after;
  } cases[] = {{{1, 4, 5, 7}, "Smith", "", "Smith"}, {{3}, "Jones", "Jones", "Smith"}};
  for (const Case& c : cases) {
    // The rights are set before the workstation connects, and each case takes a new one, so its
    // records begin empty.
    station.commands = c.rights;
    auto ws = ready_workstation(QStringLiteral("anna"));
    send_all(*ws, room_upload(2, 102, c.name));
    // A device upload is request 22: a header with AA, name and number, then nine output blocks.
    // Unlike a room's, its header names the record by AA.
    ws->sendRequest(SimRequest(22).u8(1, 1).i32(2, 30).str(6, 30, c.name).i32(37, 3000));
    for (int n = 1; n <= 9; ++n) ws->sendRequest(SimRequest(22).u8(1, 3).u8(2, n));
    settle(*ws);
    EXPECT_EQ(room->CUSTOMER_NAME, c.room_after);
    EXPECT_EQ(controller->CUSTOMER_NAME, c.device_after);
    // One refusal for the whole upload, not one for each of its parts.
    ASSERT_EQ(ws->recordsOfType(41).size(), 1);
    EXPECT_EQ(ws->recordsOfType(41).last().text(QStringLiteral("text")), QStringLiteral("Access denied."));
  }
}

TEST_F(UploadRequestsTest, ListsOfRoomsTakeOutputsKeyOptionsFloorPMSAndOffset) {
  Settings.MON_IO = true;
  TRoom* source = add_room(1, 101);
  TRoom* a = add_room(2, 102);
  TRoom* b = add_room(3, 103);
  for (int n = 1; n <= 9; ++n) {
    // Outputs 3, 6 and 9 are unused and the rest are thermostats. Output 3 alone is on, which
    // tells it from the other unused ones in what is sent.
    source->IO[n - 1].IO_KIND = n % 3 == 0 ? IO_KIND_UNUSED : IO_KIND_THERMOSTAT;
    source->IO[n - 1].IO_ON = n == 3;
    source->IO[n - 1].IO_PRE_WAIT = 120;
    source->IO[n - 1].IO_THERMO_FOLLOWME_IO9 = true;
  }
  // Output 1 of this room already has the kind to be copied and a countdown at 5, so the copy must
  // not restart it.
  a->IO[0].IO_KIND = IO_KIND_THERMOSTAT;
  a->Lock_Live()->IO_RUN[0].PRE_WAIT_MS = 5;
  // The floor is already the one the third request sets, so that request must announce room 3
  // alone.
  a->OROFOS = 2;
  auto ws = ready_workstation();

  struct Case {
    SimRequest request;
    QStringList changes;
    QStringList io;
    QString check;
  };
  std::vector<Case> cases;
  // The source is room 1, followed by a count and the rooms 2, 1 and 3. The source stands in its
  // own list and nothing is sent for it. In the strings a thermostat shows as 2, the unused output
  // that is on as 1, and the others as 0.
  cases.push_back({SimRequest(9).u8(1, 4).i32(2, 1).u8(6, 3).i32(7, 2).i32(11, 1).i32(15, 3), {},
                   {"2:2,2,1,2,2,0,2,2,0", "3:2,2,1,2,2,0,2,2,0"}, "outputs"});
  // Key options: wheelchair (flag 21), key type 10, flags 1 and 8.
  int32_t word = 0;
  for (int flag : {21, 10, 1, 8}) Set_FAC_Flag(word, flag, true);
  cases.push_back({SimRequest(9).u8(1, 5).i32(2, word).u8(6, 2).i32(7, 2).i32(11, 3), {"2:1", "3:1"}, {}, "keys"});
  cases.push_back({SimRequest(9).u8(1, 9).i32(2, 2).u8(6, 2).i32(7, 2).i32(11, 3), {"3:1"}, {}, "floor"});
  // The list holds room 2 and an AA that does not exist, which is passed over without stopping the
  // request. Room 3 is not listed and stays without PMS.
  cases.push_back({SimRequest(9).u8(1, 10).u8(2, 1).u8(3, 2).i32(4, 2).i32(8, 999), {"2:1"}, {}, "pms"});
  // A new temperature offset is stored, but no room-changed message goes out for it.
  cases.push_back({SimRequest(9).u8(1, 11).f64(2, 1.5).u8(10, 2).i32(11, 2).i32(15, 3), {}, {}, "offset"});
  for (const Case& c : cases) {
    room_changes();
    io_sends.clear();
    main_.fake.clear();
    ws->sendRequest(c.request);
    settle(*ws);
    EXPECT_EQ(room_changes(), c.changes) << c.check.toStdString();
    EXPECT_EQ(io_sends, c.io) << c.check.toStdString();
    // With the outputs shown in the grid, a copy of outputs repaints it.
    EXPECT_EQ(main_.fake.count(QStringLiteral("Repaint_Room_Grid")), c.io.isEmpty() ? 0 : 1) << c.check.toStdString();
  }
  Run_Sql();
  for (TRoom* r : {a, b}) {
    for (int n = 1; n <= 9; ++n) {
      EXPECT_EQ(r->IO[n - 1].IO_KIND, source->IO[n - 1].IO_KIND) << n;
      // The source sets this on all nine outputs, but output 9 cannot follow itself, so the copy
      // leaves it off there.
      EXPECT_EQ(r->IO[n - 1].IO_THERMO_FOLLOWME_IO9, n < 9) << n;
    }
    EXPECT_EQ(db(QStringLiteral("select IO_PRE_WAIT from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = 5"), {r->AA}).toInt(),
              120);
    EXPECT_EQ(r->FAC1(), word) << r->AA;
    EXPECT_EQ(r->OROFOS, 2);
    EXPECT_EQ(r->TEMP_OFS, 1.5);
    EXPECT_EQ(db(QStringLiteral("select OROFOS from ROOMS where AA = ?"), {r->AA}).toInt(), 2);
    EXPECT_EQ(db(QStringLiteral("select TEMP_OFS from ROOMS where AA = ?"), {r->AA}).toDouble(), 1.5);
  }
  // The first output of a kept kind keeps its countdown; a changed kind restarts it.
  EXPECT_EQ(a->Lock_Live()->IO_RUN[0].PRE_WAIT_MS, 5);
  EXPECT_EQ(a->Lock_Live()->IO_RUN[1].PRE_WAIT_MS, 120000);
  EXPECT_TRUE(a->PMS_ENABLED);
  EXPECT_FALSE(b->PMS_ENABLED);

}

// Each room sets up one reason for refusing or allowing a key to be shared, and all requests aim
// at the same target, so the target's keys at the end show what got through.
TEST_F(UploadRequestsTest, AKeySlotIsSharedOrTheWorkstationHearsWhyNot) {
  TRoom* let = add_room(1, 101);
  let->IS_RENTED = true;
  let->Slot(2).KEY = 501;
  TRoom* vacant = add_room(2, 102);
  vacant->Slot(1).KEY = 502;
  TRoom* borrower = add_room(3, 103);  // holds key 503 of room 104, which lost it
  add_room(4, 104);
  borrower->Slot(1).KEY = 503;
  borrower->Slot(1).OWNER = false;
  // The first entry of the list is the chief room, here AA 4. That room exists but no longer has
  // the key, which gives the refusal naming 104.
  borrower->Slot(1).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{4, 3});
  TRoom* orphan = add_room(5, 105);
  orphan->Slot(1).KEY = 505;
  // The chief room listed first, 99, does not exist, which has a refusal of its own.
  orphan->Slot(1).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{99, 5});
  TRoom* staff_room = add_room(6, 106);
  staff_room->IS_RENTED = true;
  staff_room->Slot(3).KEY = 506;
  TStaffRec* cleaner = New_Staff_Rec();
  cleaner->AA = 40;
  Staff_List.Add(cleaner);
  // The slot belongs to a staff member, so it is refused although the room is let.
  staff_room->Slot(3).STAFF_OWNER = cleaner;
  TRoom* target = add_room(7, 107);
  TRoom* target_twin = add_room(8, 108);
  link_twins(target, target_twin);
  auto ws = ready_workstation();

  struct Case {
    // An empty slot (room 2, slot 4) and an AA of 0 end without a word. The one successful request
    // comes last.
    int32_t aa;
    int slot;
    QString refusal;  // empty: shared, or nothing to do
  } cases[] = {
      {2, 1, "The key does not belong to anyone"},
      {3, 1, "There is no key in the selected position\rin the chief room 104"},
      {5, 1, "Could not find the room in which the key belongs to"},
      {6, 3, "This feature is not available for network key"},
      {2, 4, ""},
      {0, 1, ""},
      {1, 2, ""},
  };
  for (const Case& c : cases) {
    const int before = ws->records().size();
    log.clear();
    // The source room and slot, then a count of 3 and the targets 7, 8 and 1. They include the
    // target's twin and the source room itself.
    ws->sendRequest(SimRequest(9).u8(1, 12).i32(2, c.aa).u8(6, c.slot).u8(7, 3).i32(8, 7).i32(12, 8).i32(16, 1));
    settle(*ws);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(types_after(*ws, before), QList<int>{}) << c.aa;
    } else {
      ASSERT_EQ(types_after(*ws, before), QList<int>{41}) << c.aa;
      EXPECT_EQ(ws->records().last().text(QStringLiteral("text")), c.refusal);
      EXPECT_TRUE(logged(c.refusal)) << c.aa;
    }
  }
  // Only room 101's key reached the target and, as a twin, its twin; nothing else moved.
  EXPECT_EQ(Find_Key_Slot(target, 501, false) > 0, true);
  EXPECT_EQ(Find_Key_Slot(target_twin, 501, false) > 0, true);
  EXPECT_EQ(let->Slot(2).SHARE_LIST->count(7), 1);
  // Room 8 was asked for by name, yet the list counts only room 7: the twin holds the key through
  // its partner and gets no entry of its own.
  EXPECT_EQ(let->Slot(2).SHARE_LIST->count(8), 0);
  for (int32_t key : {502, 503, 505, 506}) EXPECT_EQ(Find_Key_Slot(target, key, false), 0) << key;
  // The refusals go to the workstation that asked, so no message box opens.
  EXPECT_TRUE(message_boxes_.fake.calls().isEmpty());
}

TEST_F(UploadRequestsTest, ADeviceUploadRewritesTheDeviceItsLinksAndItsOutputNames) {
  TRoom* controller = add_room(30, 3000, XPORT_AUTOMATION);
  controller->CUSTOMER_NAME = QStringLiteral("Boiler");
  TRoom* old_room = add_room(40, 400);
  // The link lists are created before the first link is added. The old link on output 4 is set up
  // in memory and in AUTO_REL, as the upload has to remove both.
  New_IO_Links(controller);
  Add_IO_Link(controller, 4, old_room);
  exec(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (30, 40, 4)"));
  // 35 rooms, AA 41 to 75, are more than one list part can carry, since a part holds 30.
  for (int32_t aa = 41; aa <= 75; ++aa) add_room(aa, 400 + aa - 40);
  TRoom* gate = add_room(80, 8000, XPORT_PARKING);
  auto ws = ready_workstation();

  const auto header = [](int32_t aa, int32_t number, const QString& name) {
    return SimRequest(22).u8(1, 1).i32(2, aa).str(6, 30, name).i32(37, number).f64(42, 2.345).i32(50, 6);
  };
  const auto list = [](int n, int32_t first, int count) {
    SimRequest r(22);
    // Byte 1 is 4 for a list, the output number stands at 7, and up to 30 room AAs follow from 11,
    // four bytes each. Entries left at 0 name no room.
    r.u8(1, 4).i32(7, n);
    for (int i = 0; i < count && i < 30; ++i) r.i32(11 + 4 * i, first + i);
    return r;
  };
  // A header empties the lists sent before it.
  ws->sendRequest(list(1, 41, 3));
  ws->sendRequest(header(30, 3000, "x"));
  ws->sendRequest(list(2, 41, 2));
  ws->sendRequest(header(30, 3001, "Pool"));
  ws->sendRequest(list(2, 44, 2));
  // Lists for one output add up: 30 rooms here and 5 in the next part make 35. Output 12 does not
  // exist and room 999 is unknown, so those two lists add nothing.
  ws->sendRequest(list(3, 41, 30));
  ws->sendRequest(list(3, 71, 5));
  ws->sendRequest(list(12, 41, 5));
  ws->sendRequest(list(5, 999, 1));
  for (int n = 1; n <= 9; ++n) {
    SimRequest r(22);
    r.u8(1, 3).u8(2, n);
    // Request offsets: the block's + 2.
    if (n == 3) r.u8(33, 1).u8(35, 1).u8(36, 1).str(57, 30, "Pump");  // key trigger, key B, asterisk: OUT2
    // Byte 45 stands for 0x01 and byte 50, five further on, for 0x20; together they make the 0x21
    // checked below.
    if (n == 5) r.u8(44, 1).u8(45, 1).u8(50, 1);                      // multi, bits 0x01 and 0x20
    if (n == 7) r.u8(51, 1).i16(52, 2).i16(55, 45);                   // room output 2, pre-wait 45
    ws->sendRequest(r);
  }
  settle(*ws);
  EXPECT_EQ(controller->ROOM_NAME, 3001);
  EXPECT_EQ(controller->CUSTOMER_NAME, QStringLiteral("Pool"));
  // The offset is rounded to two decimals: 2.345 becomes 2.35.
  EXPECT_EQ(controller->TEMP_OFS, 2.35);
  EXPECT_EQ(controller->SET_FLAGS, 6);
  EXPECT_EQ(events(30, 19, QStringLiteral("old number: 3000")), 1);
  EXPECT_EQ(controller->IO[2].IO_KIND, 5);
  EXPECT_EQ(controller->IO[2].IO_KEY_KIND, 1);
  EXPECT_TRUE(controller->IO[2].IO_ASTERISK_FLAG);
  EXPECT_EQ(controller->IO[4].IO_KIND, 8);
  EXPECT_EQ(controller->IO[4].IO_MULTI_FLAG, 0x21);
  EXPECT_EQ(controller->IO[6].IO_KIND, 9);
  // The uploaded room output 2 is kept counting from 0, as 1. The 45 beside it is stored as it
  // came, not multiplied by 60 as in a room upload.
  EXPECT_EQ(controller->IO[6].IO_PRE_EXEC, 1);
  EXPECT_EQ(controller->IO[6].IO_PRE_WAIT, 45);
  const auto rows = [&](int n) {
    return db(QStringLiteral("select count(*) from AUTO_REL where A_AA = 30 and WHICH_IO = ?"), {n}).toInt();
  };
  // Output 1's list was sent before a header and is gone. Output 2 has only the two rooms sent
  // after the last header, and output 4 lost its old link because no list came for it.
  const int expected_rows[9] = {0, 2, 35, 0, 0, 0, 0, 0, 0};
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(rows(n), expected_rows[n - 1]) << n;
    EXPECT_EQ((*controller->IO_LINKS)[n - 1].size(), expected_rows[n - 1]) << n;
  }
  // The room at the other end must forget the device too, or it would keep a link that the device
  // no longer has.
  EXPECT_TRUE(old_room->AUTO_REL == nullptr || old_room->AUTO_REL->isEmpty());
  EXPECT_EQ(db(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = 30 and IO_IDX = 3")).toInt(), 5);
  // The name came with block 3 but belongs to OUT2, so it is stored under index 2.
  EXPECT_EQ(db(QStringLiteral("select NAME from IO_NAMES where ROOM_DB_AA = 30 and IO_IDX = 2")).toString(),
            QStringLiteral("Pump"));
  EXPECT_EQ(room_changes().last(), QStringLiteral("30:1001"));

  // Named after itself, the output's name goes; another device takes its own layout.
  ws->sendRequest(header(30, 3001, "Pool"));
  for (int n = 1; n <= 9; ++n) ws->sendRequest(SimRequest(22).u8(1, 3).u8(2, n).str(57, 30, n == 3 ? "OUT2" : ""));
  // A parking device sends its blocks as part 5, with other offsets than part 3. Block 1 sets byte
  // 24 and becomes kind 3, the others set byte 4 and block 2 becomes kind 1. The name sent with
  // block 1 is stored under index 3.
  ws->sendRequest(header(80, 8000, "Gate"));
  for (int n = 1; n <= 9; ++n)
    ws->sendRequest(SimRequest(22).u8(1, 5).u8(2, n).u8(n == 1 ? 24 : 4, 1).u8(29, 1).str(43, 30, n == 1 ? "Barrier" : ""));
  settle(*ws);
  // An invalid value means there is no row: a name equal to the output's own, OUT2, is removed
  // rather than stored.
  EXPECT_FALSE(db(QStringLiteral("select NAME from IO_NAMES where ROOM_DB_AA = 30 and IO_IDX = 2")).isValid());
  EXPECT_EQ(gate->CUSTOMER_NAME, QStringLiteral("Gate"));
  EXPECT_EQ(gate->IO[0].IO_KIND, 3);
  EXPECT_EQ(gate->IO[1].IO_KIND, 1);
  EXPECT_TRUE(gate->IO[0].IO_STOP_BY_DOOR);
  EXPECT_EQ(db(QStringLiteral("select NAME from IO_NAMES where ROOM_DB_AA = 80 and IO_IDX = 3")).toString(),
            QStringLiteral("Barrier"));
  // The number was sent again unchanged, and event 19 is logged only for a change such as 3000 to
  // 3001 above.
  EXPECT_EQ(events(80, 19, QStringLiteral("old number: 8000")), 0);
}

}  // namespace
}  // namespace zento
