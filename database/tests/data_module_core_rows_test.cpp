// The rows the core model writes through the data module when it changes a family, an
// output's name or a column caption of the automation grid, or keeps the extra rooms of
// an arrival-list key, on the program's own schema: each change reaches its table at
// once and the start-up loaders (or the key's look-up) bring it back.

#include "database/tests/template_module_fixture.h"

#include "core/keys/extra_rooms.h"
#include "core/keys/key_slots.h"
#include "core/rooms/family_rooms.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/rooms/room_list.h"
#include "core/services/data_module.h"

#include <algorithm>

namespace zento::test {
namespace {

class CoreRowsTest : public TemplateModuleTest {
 protected:
  void SetUp() override {
    TemplateModuleTest::SetUp();
    Install<TDataModuleService>(module.get());
  }
  void TearDown() override {
    Install<TDataModuleService>(nullptr);
    TemplateModuleTest::TearDown();
  }
  // A stored record: inserted, so that it has the AA the database gave it.
  TRoom* storedRecord(int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->XPORT_TYPE = kind;
    room->AA = -1;
    EXPECT_GT(module->Save_Room(room), 0);
    Rooms_List.Add(room);
    if (kind != XPORT_ROOM) Devices_List.Add(room);
    return room;
  }
  std::string row(const QString& sql, const FbParams& params) { return show(module->QFind(sql, params, true)); }
};

TEST_F(CoreRowsTest, FamilyMembersAreStoredAsTheFamilyChangesAndLoadBack) {
  TRoom* family = storedRecord();
  TRoom* first = storedRecord();
  TRoom* second = storedRecord();
  TRoom* third = storedRecord();
  const int32_t family_aa = family->AA, second_aa = second->AA, third_aa = third->AA;
  auto members = [&](std::initializer_list<TRoom*> rooms) { return std::make_unique<QList<TRoom*>>(rooms); };
  const QString count_sql = QStringLiteral("select count(*) from FAMROOMS where PARENT_AA = ?");

  Set_Family_Rooms(family, members({first, second}));
  EXPECT_EQ(count(count_sql, {family_aa}), 2);
  // The first member leaves, the third joins; the second stays with its one row.
  Set_Family_Rooms(family, members({second, third}));
  EXPECT_EQ(count(count_sql, {family_aa}), 2);
  EXPECT_EQ(count(QStringLiteral("select count(*) from FAMROOMS where ROOM_AA = ?"), {first->AA}), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from FAMROOMS where ROOM_AA = ?"), {second_aa}), 1);

  Reset_Global_Lists();
  ASSERT_TRUE(module->Load_Rooms());
  TRoom* loaded = Get_Room_By_AA(family_aa);
  ASSERT_TRUE(loaded && loaded->FAMILY_MEMBERS);
  QList<int32_t> aas;
  for (const TRoom* member : *loaded->FAMILY_MEMBERS) {
    aas << member->AA;
    EXPECT_EQ(member->FAMILY_PARENT, loaded);
  }
  std::sort(aas.begin(), aas.end());
  EXPECT_EQ(aas, (QList<int32_t>{second_aa, third_aa}));
}

TEST_F(CoreRowsTest, OutputNamesAreWrittenReplacedAndDeleted) {
  const QString name_sql = QStringLiteral("select NAME from IO_NAMES where ROOM_DB_AA = ? and IO_IDX = ?");
  Set_IO_Name(7, 3, QStringLiteral("Balcony light"), true);
  Set_IO_Name(7, 3, QStringLiteral("Φως μπαλκονιού 'Α'"), true);
  Set_IO_Name(7, 4, QString(), true);
  Set_IO_Name(7, 5, QStringLiteral("Not kept"), false);
  Set_IO_Name(8, 3, QStringLiteral("Fan"), true);
  EXPECT_EQ(row(name_sql, {7, 3}), "'Φως μπαλκονιού 'Α''");
  EXPECT_EQ(count(QStringLiteral("select count(*) from IO_NAMES where ROOM_DB_AA = ? and IO_IDX = ? and NAME is null"),
                  {7, 4}),
            1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from IO_NAMES where ROOM_DB_AA = 7")), 2);

  Delete_IO_Name(8, 3);
  EXPECT_EQ(count(QStringLiteral("select count(*) from IO_NAMES where ROOM_DB_AA = 8")), 0);

  Clear_IO_Names_List();
  module->Load_IO_Names();
  ASSERT_EQ(IO_Names_List.size(), 2);
  ASSERT_TRUE(Find_IO_Name(7, 3));
  EXPECT_EQ(Find_IO_Name(7, 3)->NAME, QStringLiteral("Φως μπαλκονιού 'Α'"));
  ASSERT_TRUE(Find_IO_Name(7, 4));
  EXPECT_TRUE(Find_IO_Name(7, 4)->NAME.isEmpty());
}

TEST_F(CoreRowsTest, ColumnCaptionsAreInsertedUpdatedClearedAndLoadBack) {
  TRoom* controller = addRecord(20, XPORT_AUTOMATION);
  const QString caption_sql =
      QStringLiteral("select coalesce(LINE1, '(null)'), coalesce(LINE2, '(null)') from AUTO_COL_NAMES "
                     "where ROOM_DB_AA = ? and COL_IDX = ?");
  // The first caption makes the table and inserts; the second of a column updates.
  Set_Auto_Col_Names(20, 3, QStringLiteral("Fire alarm"), true, QStringLiteral("Bell"));
  EXPECT_EQ(row(caption_sql, {20, 3}), "['Fire a', 'Bell']");
  Set_Auto_Col_Names(20, 3, QStringLiteral("Smoke"), true, QString());
  EXPECT_EQ(row(caption_sql, {20, 3}), "['Smoke', '(null)']");
  // A column without captions yet gets its row inserted, even with the table there.
  Set_Auto_Col_Names(20, 9, QString(), true, QStringLiteral("Door"));
  EXPECT_EQ(row(caption_sql, {20, 9}), "['(null)', 'Door']");
  Set_Auto_Col_Names(20, 5, QStringLiteral("Pool"), true, QString());
  Set_Auto_Col_Names(20, 5, QString(), true, QString());
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTO_COL_NAMES where ROOM_DB_AA = 20")), 2);

  controller->AUTO_COL_NAMES.reset();
  module->Load_Auto_Col_Names();
  ASSERT_TRUE(controller->AUTO_COL_NAMES);
  EXPECT_EQ(controller->AUTO_COL_NAMES->Column(3).LINE1, QStringLiteral("Smoke"));
  EXPECT_TRUE(controller->AUTO_COL_NAMES->Column(3).LINE2.isEmpty());
  EXPECT_EQ(controller->AUTO_COL_NAMES->Column(9).LINE2, QStringLiteral("Door"));
  EXPECT_TRUE(controller->AUTO_COL_NAMES->Column(5).LINE1.isEmpty());
}

TEST_F(CoreRowsTest, ArrivalKeyRoomsAreKeptOnceEachAndFoundByTheirKey) {
  module->Save_Arrival_SI_Key_Row(4711, 2);
  module->Save_Arrival_SI_Key_Row(4711, 3);
  module->Save_Arrival_SI_Key_Row(4711, 2);  // listed again: still one row
  module->Save_Arrival_SI_Key_Row(815, 2);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_SI_KEYS")), 3) << readErrorLog().toStdString();

  QList<int32_t> rooms{99};
  EXPECT_TRUE(module->Arrival_SI_Key_Rooms(4711, rooms));
  std::sort(rooms.begin(), rooms.end());
  EXPECT_EQ(rooms, (QList<int32_t>{2, 3}));
  EXPECT_TRUE(module->Arrival_SI_Key_Rooms(999, rooms));
  EXPECT_TRUE(rooms.isEmpty());

  DB_INIT = false;
  EXPECT_FALSE(module->Arrival_SI_Key_Rooms(4711, rooms));
  DB_INIT = true;
}

// A key written for a PMS request that names rooms 101 and 102: their rows are kept, and
// once the key is in room 100 it is shared with both, room 100 owning it.
TEST_F(CoreRowsTest, ArrivalKeyRoomsGetTheKeyOnceItIsWritten) {
  TRoom* rooms[3];
  for (int i = 0; i < 3; ++i) {
    rooms[i] = storedRecord();
    rooms[i]->ROOM_NAME = 100 + i;
    rooms[i]->TITLE = QString::number(100 + i);
  }
  Save_Arrival_SI_Keys(rooms[0], 4711, QStringLiteral("101,102"));
  rooms[0]->Slot(1).KEY = 4711;
  Copy_Key_To_SI_Rooms(rooms[0], 1, 4711);

  for (TRoom* member : {rooms[1], rooms[2]}) {
    SCOPED_TRACE(member->TITLE.toStdString());
    const int slot = Find_Key_Slot(member, 4711, true);
    ASSERT_GT(slot, 0);
    EXPECT_FALSE(member->Slot(slot).OWNER);
    EXPECT_EQ(member->Slot(slot).SHARE_LIST, rooms[0]->Slot(1).SHARE_LIST);
  }
  ASSERT_TRUE(rooms[0]->Slot(1).SHARE_LIST);
  EXPECT_EQ(*rooms[0]->Slot(1).SHARE_LIST, (QList<int32_t>{rooms[0]->AA, rooms[1]->AA, rooms[2]->AA}));
}

}  // namespace
}  // namespace zento::test
