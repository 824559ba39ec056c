// The room table on the program's own schema: a record saved and loaded back field for
// field, the insert taking its AA, updates and key columns through the SQL thread, and
// the corrections the load makes.

#include "core/keys/fac_flags.h"
#include "core/notices/email_notices.h"
#include "core/rooms/global_lists.h"
#include "core/guests/pms_guests.h"
#include "core/keys/key_content.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/notices/wake_up.h"
#include "database/db_thread.h"
#include "database/tests/template_module_fixture.h"
#include "testkit/temp_database.h"

namespace zento::test {
namespace {


// Saves room records, empties the global lists, loads the tables again and checks the new records
// against the old values. A first save inserts the row and gives the record its AA; with DB_Thread
// set, a later save waits in that thread's queue and reaches the table when the thread runs.
// Related rows such as family members, guests and extra keys refer to a room by its AA, so a test
// saves the room first. The helper here makes a key content whose bytes count up from 0xB1 + seed,
// so that different seeds give different contents.
QByteArray content(uint8_t seed) {
  QByteArray bytes(Key_Content_Size, '\0');
  for (int i = 0; i < Key_Content_Size; ++i) bytes[i] = static_cast<char>(0xB1 + seed + i);
  return bytes;
}

class RoomTableTest : public TemplateModuleTest {
 protected:
  void TearDown() override {
    // DB_Thread points to a thread object that a test owns. It is cleared before the base fixture
    // goes down, so that no late save is queued on an object already destroyed.
    DB_Thread = nullptr;
    TemplateModuleTest::TearDown();
    // Some tests fix the current time; without this the next test would inherit it.
    Reset_Test_Clock();
  }

  // A new record, saved by insert; the caller owns it until it is loaded back.
  std::unique_ptr<TRoom> savedRoom(int32_t number) {
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->ROOM_NAME = number;
    // An insert returns the new AA, which is above 0; a failed save gives -1.
    EXPECT_GT(module->Save_Room(room.get()), 0);
    return room;
  }

  QVariant stored(const QString& column, int32_t aa) {
    // A column name cannot be a query parameter, so it is joined into the text; the AA is passed
    // as a parameter.
    return module->QFind(QStringLiteral("select ") + column + QStringLiteral(" from ROOMS where AA=?"), {aa});
  }

  void reload() {
    // Emptied first, so that a room found afterwards can only have come from the tables. A failed
    // assertion here leaves this helper but not the test, which is why the tests check the pointer
    // they look up.
    Reset_Global_Lists();
    ASSERT_TRUE(module->Load_Rooms()) << readErrorLog().toStdString();
  }

  // Runs what was queued on an SQL thread of its own.
  void runSqlThread(TDB_Thread& thread) {
    thread.start();
    // Stop comes straight after start, yet the queued work must still be done before the thread
    // ends, as the tests read its results next.
    thread.Stop();
    ASSERT_TRUE(thread.wait(20000));
    // From here on a save no longer goes to the finished thread.
    DB_Thread = nullptr;
  }
};

TEST_F(RoomTableTest, ARoomRoundTripsFieldForField) {
  // Fixes the time at noon of day 45000, so that what counts as past does not depend on the day
  // the test runs.
  Set_Test_Now(45000.5);
  // Saved first, because its AA goes into the tested room's TWIN_AA.
  std::unique_ptr<TRoom> twin = savedRoom(102);
  // A family room's clean state is its members': the member carries the one tested.
  std::unique_ptr<TRoom> member(New_Room_Rec());
  member->ROOM_NAME = 103;
  member->NEED_CLEAN = true;
  member->CLEAN_ROOM_STATUS = 2;
  ASSERT_GT(module->Save_Room(member.get()), 0);

  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->ROOM_NAME = 101;
  room->RLETTER = 'B';
  // The low word has its top bit set, so a sign lost or added on the way through the table would
  // show.
  room->Set_MAC(0x89ABCDEFu, 0x0123u);
  room->SAVED_ID = true;
  // The apostrophe and the Greek letters test how the text is passed; beyond 30 characters it is
  // cut, so the loaded name is compared with left(30).
  room->CUSTOMER_NAME = QStringLiteral("O'Neil, Ανδρέας and a name past thirty letters");
  room->ATOMA = 3;
  room->OROFOS = 4;
  room->IS_RENTED = true;
  room->HMERA_RENTED = 44999.25;
  room->HMERA_TO_FREE = 45002.5;
  room->NEED_CLEAN = true;
  room->LAST_CLEANED = 44998.75;
  room->CLEAN_ROOM_STATUS = 2;
  room->LAST_SERVICE = 44990.5;
  {
    // These fields belong to the live state and are written under its lock, which the block gives
    // up before the save runs.
    auto live = room->Lock_Live();
    live->OUT_OF_ORDER = true;
    live->NEED_SERVICE = 1;
    live->MINIBAR_ALARM = true;
  }
  room->TEMP_OFS = -1.254;
  room->IN_MSG = QStringLiteral("Call the desk");
  room->SET_FLAGS = 5;
  room->PMS_ENABLED = true;
  // The load takes this AA only together with the twin flag, set on slot 1 in the loop below.
  room->TWIN_AA = twin->AA;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = room->Slot(n);
    slot.FAC = 0x100 * n;
    if (n == 1) Set_FAC_Flag(slot.FAC, 5, true);  // the twin flag
    slot.KEY = 1000 + n;
    // Slots 2, 4 and 6 are local and 3 and 6 have a local package, so slot 6 has both marks and
    // slot 1 neither; swapped columns would show.
    slot.LOCAL = n % 2 == 0;
    slot.PKG_LOCAL = n % 3 == 0;
    // Slot 4 keeps an empty package, meaning nothing is pending, and slot 7 gets a content of
    // zeros, the erase. The other slots get bytes of their own.
    if (n != 4) slot.PACKAGE = n == 7 ? QByteArray(Key_Content_Size, '\0') : content(static_cast<uint8_t>(n));
  }
  auto* wake = New_Wake_Up_Rec();
  wake->DAILY = true;
  wake->HMERA_ORA = 44000.25;  // in the past, but daily
  wake->MSG = QStringLiteral("Good morning");
  wake->ROOM = room.get();
  room->WAKE_UP = wake;

  const int32_t aa = module->Save_Room(room.get());
  ASSERT_GT(aa, 0);
  EXPECT_EQ(room->AA, aa);
  // Taken off the room before the delete, so that the room is not left with a pointer to a freed
  // record.
  room->WAKE_UP = nullptr;
  delete wake;

  // Inserted after the save because the row needs the AA the room has just been given.
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (?, ?, ?)"),
                                    {aa, QStringLiteral("guest101"), QStringLiteral("s3cret")}));
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)"),
                                    {aa, member->AA}));
  // A member row of a room that was deleted.
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)"),
                                    {aa, 9999}));
  // The AAs are copied out before the records are released. The tested room itself is kept, as the
  // loaded one is compared with it.
  const int32_t twin_aa = twin->AA;
  const int32_t member_aa = member->AA;
  twin.reset();
  member.reset();
  reload();

  TRoom* loaded = Get_Room_By_AA(aa);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ROOM_NAME, 101);
  EXPECT_EQ(loaded->RLETTER, 'B');
  EXPECT_EQ(loaded->MAC_Low(), 0x89ABCDEFu);
  EXPECT_EQ(loaded->MAC_High(), 0x0123u);
  EXPECT_TRUE(loaded->SAVED_ID);
  EXPECT_EQ(loaded->CUSTOMER_NAME, room->CUSTOMER_NAME.left(30));
  EXPECT_EQ(loaded->ATOMA, 3);
  EXPECT_EQ(loaded->OROFOS, 4);
  EXPECT_TRUE(loaded->IS_RENTED);
  EXPECT_DOUBLE_EQ(loaded->HMERA_RENTED, 44999.25);
  EXPECT_DOUBLE_EQ(loaded->HMERA_TO_FREE, 45002.5);
  EXPECT_TRUE(loaded->NEED_CLEAN);
  EXPECT_DOUBLE_EQ(loaded->LAST_CLEANED, 44998.75);
  EXPECT_EQ(loaded->CLEAN_ROOM_STATUS, 2);
  EXPECT_TRUE(Get_Room_By_AA(member_aa)->NEED_CLEAN);
  EXPECT_EQ(Get_Room_By_AA(member_aa)->CLEAN_ROOM_STATUS, 2);
  EXPECT_DOUBLE_EQ(loaded->LAST_SERVICE, 44990.5);
  const TRoomLive live = loaded->Live_Snapshot();
  EXPECT_TRUE(live.OUT_OF_ORDER);
  EXPECT_EQ(live.NEED_SERVICE, 1);
  EXPECT_TRUE(live.MINIBAR_ALARM);
  // Kept to two decimals: -1.254 comes back as -1.25.
  EXPECT_DOUBLE_EQ(loaded->TEMP_OFS, -1.25);
  EXPECT_EQ(loaded->IN_MSG, QStringLiteral("Call the desk"));
  EXPECT_EQ(loaded->SET_FLAGS, 5);
  EXPECT_TRUE(loaded->PMS_ENABLED);
  // The test itself sets none of the next three; they are expected on the loaded record all the
  // same.
  EXPECT_TRUE(loaded->CONNECT_ALLOWED);
  EXPECT_TRUE(loaded->HAS_PACKAGES);
  EXPECT_FALSE(loaded->TITLE.isEmpty());
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    SCOPED_TRACE(n);
    const TKeySlot& slot = loaded->Slot(n);
    EXPECT_EQ(slot.FAC, room->Slot(n).FAC);
    EXPECT_EQ(slot.KEY, 1000 + n);
    EXPECT_EQ(slot.LOCAL, n % 2 == 0);
    EXPECT_EQ(slot.PKG_LOCAL, n % 3 == 0);
    EXPECT_EQ(slot.PACKAGE, room->Slot(n).PACKAGE);  // an erase and "nothing pending" stay apart
  }
  // 44000.25 lies a thousand days back, but a daily call is not dropped as past.
  ASSERT_NE(loaded->WAKE_UP, nullptr);
  EXPECT_TRUE(loaded->WAKE_UP->DAILY);
  EXPECT_EQ(loaded->WAKE_UP->MSG, QStringLiteral("Good morning"));
  EXPECT_EQ(loaded->WAKE_UP->ROOM, loaded);
  // The global list holds the very record the room points to, not a second one.
  EXPECT_EQ(Wake_Up_List, QList<TWake_Up_Rec*>{loaded->WAKE_UP});
  EXPECT_EQ(loaded->NET_USERNAME, QStringLiteral("guest101"));
  EXPECT_EQ(loaded->NET_PASSWORD, QStringLiteral("s3cret"));
  EXPECT_EQ(loaded->TWIN_AA, twin_aa);
  // The stored AA has been turned into a pointer to the loaded twin, which works only once both
  // rooms are there.
  EXPECT_EQ(loaded->TWIN, Get_Room_By_AA(twin_aa));
  ASSERT_NE(loaded->FAMILY_MEMBERS, nullptr);
  // The row for room 9999 has no room behind it and adds no member.
  EXPECT_EQ(*loaded->FAMILY_MEMBERS, QList<TRoom*>{Get_Room_By_AA(member_aa)});
  EXPECT_EQ(Get_Room_By_AA(member_aa)->FAMILY_PARENT, loaded);
  EXPECT_EQ(Rooms_List.Count(), 3);
}

TEST_F(RoomTableTest, TheLoadCorrectsWhatWouldBeWrongLive) {
  Set_Test_Now(45000.5);
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->ROOM_NAME = 201;
  room->Slot(1).FAC = 0;                 // no twin flag: a stored TWIN_AA is ignored
  room->TWIN_AA = 77;
  auto* wake = New_Wake_Up_Rec();
  // One day before the fixed time of 45000.5, and DAILY is not set.
  wake->HMERA_ORA = 44999.5;             // a one-off call of yesterday
  room->WAKE_UP = wake;
  ASSERT_GT(module->Save_Room(room.get()), 0);
  room->WAKE_UP = nullptr;
  delete wake;

  std::unique_ptr<TRoom> family(New_Room_Rec());
  family->ROOM_NAME = 300;
  // A family room without members, so there is no member to take a clean state from.
  family->IS_VIRTUAL = true;
  family->NEED_CLEAN = true;
  family->CLEAN_ROOM_STATUS = 1;
  ASSERT_GT(module->Save_Room(family.get()), 0);

  std::unique_ptr<TRoom> device(New_Room_Rec());
  device->ROOM_NAME = 1;
  device->XPORT_TYPE = XPORT_QUARLEN;
  device->PMS_ENABLED = true;
  ASSERT_GT(module->Save_Room(device.get()), 0);
  // The save corrects the record as well as the row: a device in XPORT_TYPE cannot stay enabled
  // for the PMS.
  EXPECT_FALSE(device->PMS_ENABLED);
  EXPECT_EQ(stored(QStringLiteral("PMS_ENABLED"), device->AA).toInt(), 0);

  const int32_t room_aa = room->AA, family_aa = family->AA, device_aa = device->AA;
  room.reset();
  family.reset();
  device.reset();
  reload();

  TRoom* loaded = Get_Room_By_AA(room_aa);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->WAKE_UP, nullptr);
  EXPECT_TRUE(Wake_Up_List.isEmpty());
  // The passed call is removed from the table too, so it does not come back with the next load.
  EXPECT_TRUE(stored(QStringLiteral("WAKE_HMERA_ORA"), room_aa).isNull());
  EXPECT_EQ(loaded->TWIN_AA, 0);
  TRoom* loaded_family = Get_Room_By_AA(family_aa);
  EXPECT_FALSE(loaded_family->NEED_CLEAN);
  // Saved as 1 and loaded as 6; the stored state of a family room is not taken over.
  EXPECT_EQ(loaded_family->CLEAN_ROOM_STATUS, 6);
  // The device is sorted into Devices_List by its transport, apart from the rooms.
  EXPECT_EQ(Devices_List.Count(), 1);
  EXPECT_EQ(Devices_List.RawList().value(0), Get_Room_By_AA(device_aa));
  // Rooms_List in AA order.
  const QList<TRoom*> rooms = Rooms_List.RawList();
  // Strictly ascending, so a room listed twice would fail as well.
  for (int i = 1; i < rooms.size(); ++i) EXPECT_LT(rooms[i - 1]->AA, rooms[i]->AA);
}

TEST_F(RoomTableTest, UpdatesAndKeyColumnsGoThroughTheSqlThread) {
  // Saved while no thread is set, so this insert is in the table at once.
  std::unique_ptr<TRoom> room = savedRoom(101);
  // The record says 3 and the next line puts 1 in the row, so the value found at the end tells
  // whether the update wrote this column.
  room->CLEAN_ROOM_STATUS = 3;
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("update ROOMS set CLEAN_ROOM_STATUS=1 where AA=?"), {room->AA}));

  // Made but not started: the work stays in the queue, where it can be counted.
  std::unique_ptr<TDB_Thread> thread = Make_DB_Thread(*module);
  DB_Thread = thread.get();
  room->CUSTOMER_NAME = QStringLiteral("Queued");
  room->Slot(7).FAC = 0x7777;
  // With the key at 0, the slot's waiting package is the only source of a key id for the log.
  room->Slot(3).KEY = 0;
  room->Slot(3).PACKAGE = content(9);  // a package that waits: the log shows its key id
  // An update returns the AA the record already has, before the row is written.
  EXPECT_EQ(module->Save_Room(room.get()), room->AA);
  room->Slot(5).KEY = 5555;
  module->DB_ROOM_SAVE_KEYS(room.get(), 8);  // not a slot: all seven
  room->IN_MSG = QStringLiteral("note");
  module->Save_Room_In_Msg(room.get());
  // One entry each for the record, the key columns and the message.
  EXPECT_EQ(thread->queueCount(), 3);
  EXPECT_TRUE(stored(QStringLiteral("CUSTOMER_NAME"), room->AA).toString().isEmpty());

  runSqlThread(*thread);
  EXPECT_EQ(stored(QStringLiteral("CUSTOMER_NAME"), room->AA).toString(), QStringLiteral("Queued"));
  EXPECT_EQ(stored(QStringLiteral("CLEAN_ROOM_STATUS"), room->AA).toInt(), 1);  // left to the room threads
  EXPECT_EQ(stored(QStringLiteral("FAC7"), room->AA).toInt(), 0x7777);
  EXPECT_EQ(stored(QStringLiteral("KEY5"), room->AA).toInt(), 5555);
  EXPECT_EQ(stored(QStringLiteral("IN_MSG"), room->AA).toString(), QStringLiteral("note"));

  const QString log = debug_log.fake.lines().join(u'\n');
  // The prefix p- marks an id computed from the waiting package instead of one read from the slot.
  EXPECT_TRUE(log.contains(QStringLiteral("p-") + QString::number(Key_Id_Of_Content(content(9))))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("(pending) κλειδί"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("Queued")));  // values never reach the log

  const int32_t aa = room->AA;
  room.reset();
  reload();
  EXPECT_EQ(Get_Room_By_AA(aa)->Slot(7).FAC, 0x7777);
  EXPECT_EQ(Get_Room_By_AA(aa)->Slot(3).PACKAGE, content(9));
}

TEST_F(RoomTableTest, SharedKeysLoadIntoOneShareList) {
  std::unique_ptr<TRoom> owner(New_Room_Rec());
  owner->ROOM_NAME = 101;
  owner->Slot(2).KEY = 4242;
  ASSERT_GT(module->Save_Room(owner.get()), 0);
  std::unique_ptr<TRoom> member(New_Room_Rec());
  member->ROOM_NAME = 102;
  member->Slot(5).KEY = 4242;
  ASSERT_GT(module->Save_Room(member.get()), 0);
  // The key, the room it is shared with, the owner room, and then their slots: 5 in the member and
  // 2 in the owner.
  module->Save_Extra_Key(4242, member->AA, owner->AA, 5, 2);
  module->Save_Extra_Key(4242, 9999, owner->AA, 1, 2);  // a room that is gone
  module->Save_Extra_Key(0, member->AA, owner->AA, 5, 2);  // no key: nothing
  // The row of the room that is gone is stored like any other; it is the load that leaves it out.
  // Key 0 stored nothing.
  EXPECT_EQ(module->QFind(QStringLiteral("select count(*) from EXTRA_KEYS")).toInt(), 2);

  const int32_t owner_aa = owner->AA, member_aa = member->AA;
  owner.reset();
  member.reset();
  reload();
  TRoom* loaded_owner = Get_Room_By_AA(owner_aa);
  TRoom* loaded_member = Get_Room_By_AA(member_aa);
  ASSERT_NE(loaded_owner->Slot(2).SHARE_LIST, nullptr);
  // The owner comes first although it has no row of its own here, then the member; 9999 is
  // missing.
  EXPECT_EQ(*loaded_owner->Slot(2).SHARE_LIST, (QList<int32_t>{owner_aa, member_aa}));
  EXPECT_TRUE(loaded_owner->Slot(2).OWNER);
  // One list shared by both slots, so a change made through one room is seen by the other.
  EXPECT_EQ(loaded_member->Slot(5).SHARE_LIST, loaded_owner->Slot(2).SHARE_LIST);
  EXPECT_FALSE(loaded_member->Slot(5).OWNER);

  // Moves the share from the member's slot 5 to slot 1 of room 9998. The delete that follows takes
  // the row of 9999, so a single row is left to read.
  module->Move_Extra_Key(4242, member_aa, 9998, 5, 1);
  module->Delete_Extra_Key(4242, 9999, 2, owner_aa, false, 1);
  EXPECT_EQ(module->QFind(QStringLiteral("select ROOM_DB_AA from EXTRA_KEYS")).toInt(), 9998);
  // Room and slot 0 name no particular share: the row of room 9998, slot 1, goes as well.
  module->Delete_Extra_Key(4242, 0, 2, owner_aa, false, 0);
  EXPECT_EQ(module->QFind(QStringLiteral("select count(*) from EXTRA_KEYS")).toInt(), 0);
}

// The rows that complete the records are read for all rooms at once: rows of several rooms
// stored interleaved (and rows of rooms that are gone) reach their own room only, in the
// order they were stored.
TEST_F(RoomTableTest, EachRoomGetsItsOwnRelatedRowsWhenTheyAreStoredInterleaved) {
  std::vector<int32_t> aa;
  // aa[i] becomes the AA of room 301 + i, and the index pairs further down rely on that order.
  for (int32_t number : {301, 302, 303, 304}) {
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->ROOM_NAME = number;
    room->IS_RENTED = true;
    room->Slot(1).KEY = 1000 + number;
    ASSERT_GT(module->Save_Room(room.get()), 0);
    aa.push_back(room->AA);
  }
  // Outputs: room 303's first, then the others', one output kind per room and output.
  for (const auto& [room, output] : std::vector<std::pair<int, int>>{{2, 4}, {0, 1}, {1, 9}, {0, 3}, {2, 1}})
    exec(QStringLiteral("insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND) values (?, ?, ?)"),
         {aa[static_cast<size_t>(room)], output, 10 * (room + 1) + output});
  exec(QStringLiteral("insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND) values (9999, 1, 5)"));
  // Room 303 holds room 304 as a family member; rows of a parent and a member that are gone.
  exec(QStringLiteral("insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)"), {aa[2], 9998});
  exec(QStringLiteral("insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)"), {9999, aa[0]});
  // Stored after the two stray rows, so skipping those must not end the reading early.
  exec(QStringLiteral("insert into FAMROOMS (PARENT_AA, ROOM_AA) values (?, ?)"), {aa[2], aa[3]});
  // A guest in each of the first two rooms, their keys interleaved.
  exec(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (?, ?, ?)"), {71, "Alpha", aa[0]});
  exec(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (?, ?, ?)"), {72, "Beta", aa[1]});
  // The keys of guests 72 and 71 alternate, and guest 99 does not exist, so key 8 must reach
  // nobody.
  for (const auto& [guest, key] : std::vector<std::pair<int, int>>{{72, 5}, {71, 3}, {72, 4}, {71, 1}, {99, 8}})
    exec(QStringLiteral("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, 0)"), {guest, key});
  reload();

  // The kinds follow 10 * (room index + 1) + output: room 303 has index 2, so its output 4 is kind
  // 34. A row given to the wrong room would show in the tens.
  struct Expected {
    std::vector<std::pair<int, int>> outputs;  // (output, kind)
  } expected[] = {{{{1, 11}, {3, 13}}}, {{{9, 29}}}, {{{4, 34}, {1, 31}}}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TRoom* room = Get_Room_By_AA(aa[i]);
    ASSERT_NE(room, nullptr);
    int configured = 0;
    // Counts the outputs in use, so an extra one taken from another room or from the row of 9999
    // is noticed too.
    for (const TIO_Channel& io : room->IO) configured += io.IO_KIND != 0;
    EXPECT_EQ(configured, static_cast<int>(expected[i].outputs.size()));
    for (const auto& [output, kind] : expected[i].outputs) EXPECT_EQ(room->IO[output - 1].IO_KIND, kind) << output;
  }
  TRoom* parent = Get_Room_By_AA(aa[2]);
  ASSERT_NE(parent->FAMILY_MEMBERS, nullptr);
  EXPECT_EQ(*parent->FAMILY_MEMBERS, (QList<TRoom*>{Get_Room_By_AA(aa[3])}));
  EXPECT_EQ(Get_Room_By_AA(aa[3])->FAMILY_PARENT, parent);
  // Room 301 is named as a member of parent 9999, which is gone, so it must end up without a
  // family.
  EXPECT_EQ(Get_Room_By_AA(aa[0])->FAMILY_PARENT, nullptr);
  EXPECT_EQ(Get_Room_By_AA(aa[0])->FAMILY_MEMBERS, nullptr);
  // Stored order, not sorted: guest 71 had 3 before 1 and guest 72 had 5 before 4, so a load that
  // sorted the keys upwards would fail.
  const std::pair<int, QList<int32_t>> guests[] = {{71, {3, 1}}, {72, {5, 4}}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const TRoom* room = Get_Room_By_AA(aa[i]);
    ASSERT_NE(room->PMS_GUESTS, nullptr);
    ASSERT_EQ(room->PMS_GUESTS->Guests.size(), 1u);
    const TPMS_Guest& guest = *room->PMS_GUESTS->Guests.front();
    EXPECT_EQ(guest.PMS_AA, guests[i].first);
    ASSERT_NE(guest.KEYS, nullptr);
    EXPECT_EQ(*guest.KEYS, guests[i].second);
  }
}

TEST_F(RoomTableTest, TheLoadBringsBackOutputsInternetAccountsAndRecipients) {
  std::unique_ptr<TRoom> room = savedRoom(201);
  room->IO[2].IO_KIND = 5;
  room->IO[2].IO_KEY_DELAY = 12;
  // Output 3 is IO[2]. The room's own save is not repeated, so the values loaded below come from
  // this output row.
  module->Save_Room_IOs(room.get(), 3);
  module->QFind(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (?, ?, ?)"),
                {room->AA, QStringLiteral("room201"), QStringLiteral("pw201")});
  module->QFind(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) "
                               "values (1, 'Desk', 'desk@hotel.test', 4, 1)"));
  const int32_t aa = room->AA;
  reload();
  // A new record; the one saved above is still held by the test and is not compared directly.
  TRoom* loaded = Get_Room_By_AA(aa);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->IO[2].IO_KIND, 5);
  EXPECT_EQ(loaded->IO[2].IO_KEY_DELAY, 12);
  EXPECT_EQ(loaded->NET_USERNAME, QStringLiteral("room201"));
  EXPECT_EQ(loaded->NET_PASSWORD, QStringLiteral("pw201"));
  EXPECT_EQ(Email_Rcpt_List.Count(), 1);
}

TEST_F(RoomTableTest, NothingIsWrittenWhileDisconnected) {
  std::unique_ptr<TRoom> room(New_Room_Rec());
  // The flag that says the database is connected; both the save and the load have to respect it.
  DB_INIT = false;
  EXPECT_EQ(module->Save_Room(room.get()), -1);
  // The AA stays at -1, so the record is not taken for a stored one.
  EXPECT_EQ(room->AA, -1);
  // Reports failure instead of an empty but successful load.
  EXPECT_FALSE(module->Load_Rooms());
  EXPECT_EQ(Rooms_List.Count(), 0);
}

}  // namespace
}  // namespace zento::test
