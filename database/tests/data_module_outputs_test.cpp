// Outputs (IOS_SLAVE) and automation relations (AUTO_REL) on the program's own schema.

#include "database/tests/template_module_fixture.h"

#include "core/outputs/auto_links.h"
#include "core/outputs/io_channel.h"
#include "platform/date_time.h"

namespace zento::test {
namespace {

// Saves, loads and deletes the output rows and the controller-to-room relations, and compares
// records with tables in both directions. Several tests write rows straight in SQL, so that the
// load meets rows a save would not write. Outputs count from 1 to 9 in the calls and in IO_IDX but
// from 0 in the IO array, so output n is IO[n - 1]. A relation is held twice in memory, in the
// controller's IO_LINKS and in the room's AUTO_REL; Load_Auto_Rel fills both, and Save_Auto_Rel
// writes one controller's rows back.
class OutputsTest : public TemplateModuleTest {
 protected:
  int outputRows(int32_t aa) {
    return count(QStringLiteral("select count(*) from IOS_SLAVE where ROOM_DB_AA = ?"), {aa});
  }
  // The load runs inside a transaction the caller supplies. Its result is kept until after the
  // commit, so the transaction ends whether or not the load succeeded; one that cannot be opened
  // counts as a failed load.
  bool loadIOs(TRoom* room) {
    std::unique_ptr<FbTransaction> transaction;
    if (!module->New_Trans(transaction)) return false;
    const bool ok = module->Load_Room_IOs(room, *transaction);
    transaction->commit();
    return ok;
  }
  // Goes past the module, so it can store an index such as 0 or 10. The columns not named here are
  // left to the table.
  void putOutput(int32_t aa, int idx, int kind, int on, int timer) {
    exec(QStringLiteral("insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND, IO_ON, IO_TIMER_EFFECTIVE) "
                        "values (?, ?, ?, ?, ?)"),
         {aa, idx, kind, on, timer});
  }
  // The links of the controller's output n, as room AAs.
  static QList<int32_t> linked(const TRoom* controller, int n) {
    // n counts from 1, so it must be at least 1 for the index below. A controller without links
    // gives an empty list.
    QList<int32_t> aas;
    if (controller->IO_LINKS)
      for (const TRoom* room : (*controller->IO_LINKS)[n - 1]) aas << room->AA;
    return aas;
  }
};

TEST_F(OutputsTest, EveryOutputFieldIsSavedAndLoadedBack) {
  TRoom* saved = addRecord(7);
  // Many of the values depend on n, so an output loaded into its neighbour's place would show.
  for (int n = 1; n <= IO_Count; ++n) {
    TIO_Channel& io = saved->IO[n - 1];
    // Output 9 stays unused. The others get each kind from 1 to 8 once: n = 1 gives 2, n = 7 gives
    // 8, n = 8 gives 1.
    io.IO_KIND = n == 9 ? 0 : static_cast<uint8_t>(n % 8 + 1);
    io.IO_ON = n == 9;  // only an unused output keeps its stored state
    // Minutes since midnight as a fraction of a day: for n = 1 it is 361 / 1440, which is 6:01.
    io.IO_OPEN_AT = (6 * 60 + n) / 1440.0;
    io.IO_CLOSE_AT = (22 * 60 + 30) / 1440.0;
    io.IO_OPEN_MINUTES = static_cast<int16_t>(10 + n);
    io.IO_THERMO_LIMIT = static_cast<int16_t>(200 + n);
    io.IO_THERMO_KIND = 2;
    io.IO_PREPAY_ACTIVE = 1;
    io.IO_KEY_KIND = IO_KEY_EITHER;
    io.IO_KEY_DELAY = static_cast<int16_t>(n * 5);
    io.IO_STOP_BY_BALKON = n % 2 == 0;
    io.IO_STOP_BY_DOOR = n % 3 == 0;
    io.IO_PRE_WAIT = 100 + n;
    io.IO_PRE_EXEC = 20 + n;
    io.IO_PRE_OPEN_AT = 1.0 / 24;
    io.IO_PRE_CLOSE_AT = 2.0 / 24;
    io.IO_MAG_KIND = 3;
    io.IO_ASTERISK_FLAG = n % 2 == 1;
    io.IO_AMEA_FLAG = 0x11;
    io.IO_MULTI_FLAG = 0x2A;
    io.IO_TIMER_EFFECTIVE = 2;
    io.IO_THERMO_EFFECTIVE = 1;
    io.IO_THERMO_ONLY_RENTED = 2;  // only while not let: more than a flag
    io.IO_THERMO_OLD_STYLE = false;
    io.IO_THERMO_LIMIT1 = 180;
    io.IO_THERMO_LIMIT2 = 260;
    io.IO_THERMO_FOLLOWME_IO9 = true;
  }
  // Output 0 means all of them, so nine rows are expected.
  module->Save_Room_IOs(saved, 0);
  EXPECT_EQ(outputRows(7), 9);

  // A separate new record, so that a field the load misses cannot pass with the value set above.
  TRoom* loaded = New_Room_Rec();
  std::unique_ptr<TRoom> owner(loaded);
  loaded->AA = 7;
  // Fixed around the load alone, so a tick of 4242 found below must have been taken while loading.
  Set_Test_Tick_Count(4242);
  ASSERT_TRUE(loadIOs(loaded));
  Set_Test_Tick_Count(0);
  for (int n = 1; n <= IO_Count; ++n) {
    SCOPED_TRACE(n);
    const TIO_Channel& a = saved->IO[n - 1];
    const TIO_Channel& b = loaded->IO[n - 1];
    EXPECT_EQ(b.IO_ON, a.IO_ON);
    EXPECT_EQ(b.IO_KIND, a.IO_KIND);
    // Times are compared within a millionth of a day, about 0.09 seconds, rather than exactly.
    EXPECT_NEAR(b.IO_OPEN_AT, a.IO_OPEN_AT, 1e-6);
    EXPECT_NEAR(b.IO_CLOSE_AT, a.IO_CLOSE_AT, 1e-6);
    EXPECT_EQ(b.IO_OPEN_MINUTES, a.IO_OPEN_MINUTES);
    EXPECT_EQ(b.IO_THERMO_LIMIT, a.IO_THERMO_LIMIT);
    EXPECT_EQ(b.IO_THERMO_KIND, a.IO_THERMO_KIND);
    EXPECT_EQ(b.IO_PREPAY_ACTIVE, a.IO_PREPAY_ACTIVE);
    EXPECT_EQ(b.IO_KEY_KIND, a.IO_KEY_KIND);
    EXPECT_EQ(b.IO_KEY_DELAY, a.IO_KEY_DELAY);
    EXPECT_EQ(b.IO_STOP_BY_BALKON, a.IO_STOP_BY_BALKON);
    EXPECT_EQ(b.IO_STOP_BY_DOOR, a.IO_STOP_BY_DOOR);
    EXPECT_EQ(b.IO_PRE_WAIT, a.IO_PRE_WAIT);
    EXPECT_EQ(b.IO_PRE_EXEC, a.IO_PRE_EXEC);
    // Stored in seconds and run in milliseconds: 21 for output 1 becomes 21000.
    EXPECT_EQ(b.PRE_EXEC_MS, a.IO_PRE_EXEC * 1000);
    EXPECT_NEAR(b.IO_PRE_OPEN_AT, a.IO_PRE_OPEN_AT, 1e-6);
    EXPECT_NEAR(b.IO_PRE_CLOSE_AT, a.IO_PRE_CLOSE_AT, 1e-6);
    EXPECT_EQ(b.IO_MAG_KIND, a.IO_MAG_KIND);
    EXPECT_EQ(b.IO_ASTERISK_FLAG, a.IO_ASTERISK_FLAG);
    EXPECT_EQ(b.IO_AMEA_FLAG, a.IO_AMEA_FLAG);
    EXPECT_EQ(b.IO_MULTI_FLAG, a.IO_MULTI_FLAG);
    EXPECT_EQ(b.IO_TIMER_EFFECTIVE, a.IO_TIMER_EFFECTIVE);
    EXPECT_EQ(b.IO_THERMO_EFFECTIVE, a.IO_THERMO_EFFECTIVE);
    EXPECT_EQ(b.IO_THERMO_ONLY_RENTED, a.IO_THERMO_ONLY_RENTED);
    EXPECT_EQ(b.IO_THERMO_OLD_STYLE, a.IO_THERMO_OLD_STYLE);
    EXPECT_EQ(b.IO_THERMO_LIMIT1, a.IO_THERMO_LIMIT1);
    EXPECT_EQ(b.IO_THERMO_LIMIT2, a.IO_THERMO_LIMIT2);
    EXPECT_EQ(b.IO_THERMO_FOLLOWME_IO9, a.IO_THERMO_FOLLOWME_IO9);
    // The running state may be read under its lock; the handle gives it up at the end of each turn
    // of the loop.
    auto live = loaded->Lock_Live();
    EXPECT_EQ(live->IO_RUN[n - 1].RUN_TICK, 4242u);
    EXPECT_EQ(live->IO_RUN[n - 1].PRE_WAIT_TICK, 4242u);
    EXPECT_EQ(live->IO_RUN[n - 1].PRE_WAIT_MS, a.IO_PRE_WAIT * 1000);
  }
}

TEST_F(OutputsTest, SaveWritesTheChosenOutputsOnly) {
  TRoom* room = addRecord(3);
  // 10 and -1 are neither 0 for all nor an output from 1 to 9, so no row may appear.
  module->Save_Room_IOs(room, 10);
  module->Save_Room_IOs(room, -1);
  EXPECT_EQ(outputRows(3), 0);
  module->Save_Room_IOs(room, 4);
  EXPECT_EQ(count(QStringLiteral("select IO_IDX from IOS_SLAVE where ROOM_DB_AA = 3")), 4);
  room->IO[3].IO_KIND = 5;
  module->Save_Room_IOs(room, 4);  // the row is updated, not doubled
  EXPECT_EQ(count(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = 3")), 5);

  TRoom* unsaved = New_Room_Rec();
  std::unique_ptr<TRoom> owner(unsaved);
  // A record that was not saved has no AA to store rows under. The one row counted below is output
  // 4 of room 3.
  module->Save_Room_IOs(unsaved, 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from IOS_SLAVE")), 1);
}

TEST_F(OutputsTest, SwitchStateAloneIsWritten) {
  TRoom* room = addRecord(3);
  room->IO[1].IO_KIND = 4;
  // Puts kind 4 in the table first; the changes that follow are in memory only until the next
  // save.
  module->Save_Room_IOs(room, 0);
  room->IO[1].IO_ON = true;
  room->IO[1].IO_KIND = 6;  // not written by the switch-state save
  module->Save_Room_IO_On(room, 2);
  // Switched on, yet still kind 4: the 6 in the record did not reach the row.
  EXPECT_EQ(show(module->QFind(QStringLiteral("select IO_ON, IO_KIND from IOS_SLAVE where ROOM_DB_AA = 3 and IO_IDX = 2"))),
            "[1, 4]");
  module->Save_Room_IO_On(room, 10);
  EXPECT_EQ(count(QStringLiteral("select count(*) from IOS_SLAVE where IO_ON = 1")), 1);
}

TEST_F(OutputsTest, LoadSkipsStrayRowsAndStartsConfiguredOutputsOff) {
  TRoom* controller = addRecord(2, XPORT_AUTOMATION);
  TRoom* room = addRecord(5);
  // Both records get the same rows, so a difference after the load comes from the controller's
  // XPORT_AUTOMATION.
  for (TRoom* record : {controller, room}) {
    // Index 0 and, on the next line, index 10 lie outside 1 to 9 and must not land in an output.
    putOutput(record->AA, 0, 1, 1, 1);
    putOutput(record->AA, 10, 1, 1, 1);
    putOutput(record->AA, 1, 3, 1, 1);  // thermostat stored on
    putOutput(record->AA, 2, 7, 0, 1);
    putOutput(record->AA, 3, 2, 0, 1);
    putOutput(record->AA, 4, 4, 0, 1);
    putOutput(record->AA, 5, 0, 1, 1);  // unused: the stored state stays
  }
  ASSERT_TRUE(loadIOs(controller));
  ASSERT_TRUE(loadIOs(room));
  const TIO_Channel fresh;
  for (TRoom* record : {controller, room}) {
    SCOPED_TRACE(record->AA);
    // Stored with IO_ON 1, but kind 3 is a configured output, so it starts off; output 5 has kind
    // 0 and keeps its 1.
    EXPECT_FALSE(record->IO[0].IO_ON);
    EXPECT_EQ(record->IO[0].IO_KIND, 3);
    EXPECT_TRUE(record->IO[4].IO_ON);
    EXPECT_EQ(record->IO[5].IO_KIND, fresh.IO_KIND);  // no row: the new record's values
    EXPECT_EQ(record->IO[5].IO_OPEN_MINUTES, fresh.IO_OPEN_MINUTES);
    // Kind 4 keeps its timer on both records, unlike kinds 2 and 7 below.
    EXPECT_EQ(record->IO[3].IO_TIMER_EFFECTIVE, 1);
  }
  // Kinds 2 and 7 of an automation controller do not run by their timer.
  EXPECT_EQ(controller->IO[1].IO_TIMER_EFFECTIVE, 0);
  EXPECT_EQ(controller->IO[2].IO_TIMER_EFFECTIVE, 0);
  // The same kinds in an ordinary room keep the stored 1.
  EXPECT_EQ(room->IO[1].IO_TIMER_EFFECTIVE, 1);
  EXPECT_EQ(room->IO[2].IO_TIMER_EFFECTIVE, 1);
}

TEST_F(OutputsTest, RelationsLoadOnBothSidesAndStrayRowsAreDroppedBySave) {
  TRoom* controller = addRecord(2, XPORT_AUTOMATION);
  TRoom* other = addRecord(4, XPORT_AUTOMATION);
  TRoom* room5 = addRecord(5);
  TRoom* room6 = addRecord(6);
  const QString insert = QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (?, ?, ?)");
  exec(insert, {2, 5, 1});
  exec(insert, {2, 6, 1});
  exec(insert, {2, 5, 9});
  exec(insert, {2, 99, 2});  // the room is gone
  exec(insert, {2, 6, 0});   // no such output
  exec(insert, {4, 6, 3});
  exec(insert, {8, 5, 1});   // not a controller of Devices_List

  module->Load_Auto_Rel();
  // Two rooms may hang on one output, and room 5 also hangs on output 9 of the same controller.
  EXPECT_EQ(linked(controller, 1), QList<int32_t>({5, 6}));
  EXPECT_EQ(linked(controller, 9), QList<int32_t>({5}));
  EXPECT_TRUE(linked(controller, 2).isEmpty());
  EXPECT_EQ(linked(other, 3), QList<int32_t>({6}));
  ASSERT_TRUE(room5->AUTO_REL);
  // Outputs 1 and 9 of controller 2. The row of A_AA 8 adds nothing, as no such controller is
  // loaded.
  ASSERT_EQ(room5->AUTO_REL->size(), 2);
  EXPECT_EQ((*room5->AUTO_REL)[0].DEVICE, controller);
  EXPECT_EQ((*room5->AUTO_REL)[1].WHICH_IO, 9);
  ASSERT_TRUE(room6->AUTO_REL);
  // Output 1 of controller 2 and output 3 of controller 4; the row with WHICH_IO 0 is left out.
  EXPECT_EQ(room6->AUTO_REL->size(), 2);

  // Replaces the controller's rows by the links in memory, so rows the load had skipped disappear
  // from the table here.
  ASSERT_TRUE(module->Save_Auto_Rel(controller));
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTO_REL where A_AA = 2")), 3);
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTO_REL where A_AA = 2 and (ROOM_DB_AA = 99 or WHICH_IO = 0)")), 0);
  // Three rows of controller 2, one of controller 4 and the one of A_AA 8, which a save of
  // controller 2 must not touch.
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTO_REL")), 5);  // the other controllers' rows stay
}

TEST_F(OutputsTest, AFailedRelationSaveKeepsTheStoredRows) {
  TRoom* controller = addRecord(2, XPORT_AUTOMATION);
  TRoom* room5 = addRecord(5);
  TRoom* room6 = addRecord(6);
  exec(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (2, 5, 1)"));
  exec(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (2, 5, 2)"));
  // A row the table refuses, after the delete and a first insert went through.
  ASSERT_TRUE(runScript(module->Database1(),
                        {QStringLiteral("create exception E_REFUSED 'refused'"),
                         QStringLiteral("create trigger T_REFUSE for AUTO_REL before insert as "
                                        "begin if (new.ROOM_DB_AA = 6) then exception E_REFUSED; end")}));
  // The stored rows were not loaded, so these two links are all the save has to write. Output 3
  // goes in, then output 4 hits the trigger because its room is 6.
  Add_IO_Link(controller, 3, room5);
  Add_IO_Link(controller, 4, room6);
  EXPECT_FALSE(module->Save_Auto_Rel(controller));
  // Outputs 1 and 2 are back and 3 is missing: the delete and the first insert were undone
  // together. The inner query sorts, so the joined text has a fixed order.
  EXPECT_EQ(show(module->QFind(QStringLiteral("select list(WHICH_IO) from (select WHICH_IO from AUTO_REL "
                                              "where A_AA = 2 order by WHICH_IO)"))),
            "'1,2'");
}

TEST_F(OutputsTest, RoomDeletionRowsGoAtOnce) {
  exec(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (2, 5, 1)"));
  exec(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (2, 5, 2)"));
  exec(QStringLiteral("insert into AUTO_REL (A_AA, ROOM_DB_AA, WHICH_IO) values (3, 5, 2)"));
  // Controller, room and output together pick the row; the relation of the same room to output 1
  // stays.
  module->Delete_Auto_Rel_Row(2, 5, 2);
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTO_REL")), 2);
  module->Delete_Auto_Rel_Rows(2);
  // Controller 3 has the same room and output as a deleted row, so its survival shows that the
  // controller is part of the condition.
  EXPECT_EQ(show(module->QFind(QStringLiteral("select A_AA, WHICH_IO from AUTO_REL"))), "[3, 2]");
}

}  // namespace
}  // namespace zento::test
