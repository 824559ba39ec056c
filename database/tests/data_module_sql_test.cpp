// QFind and its result forms, QFind_In_Trans, the Exec series, the factories and the
// dataset helpers.

#include "database/tests/data_module_fixture.h"

#include "core/outputs/io_names.h"
#include "database/query_data_set.h"
#include "database/db_query.h"
#include "database/pfibdataset_rec.h"
#include "database/q_t_rec.h"

#include <thread>

namespace zento::test {
namespace {

// Runs the data module's statement functions against a small rooms table and checks both what they
// return and what they leave in the database. SetUp connects and fills five rows, a test sends
// statements through the module, and names() reads the rooms back on a second connection, where
// uncommitted work does not show. The tests also watch Write_Lock, the global DB_INIT and the
// recorded boxes and logs. Series and shared commits are opened and closed by paired calls.
class DataModuleSqlTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    ASSERT_EQ(start().Start_Result(), TDb_Start_Result::Connected);
    fillRooms(*module);
  }
  // The rooms' names as one text, read through a connection of its own.
  std::string names() {
    // A second connection has its own transaction, so it shows committed rows and not what the
    // module still holds open.
    TDb_Connection reader;
    if (!module->New_Connection(reader) || !reader.Transaction->start()) return "no connection";
    FbStatement select(*reader.Database);
    // LIST joins rows in the order it receives them, so the sorting sits in the inner select and
    // the tests can compare one fixed text.
    select.prepare(*reader.Transaction, QStringLiteral("select list(NAME, ',') from (select NAME from T_ROOMS order by AA)"));
    select.execute(*reader.Transaction);
    return select.row().value(0).toString().toStdString();
  }
  // The thread that holds a recursive mutex can lock it again, so try_lock on the test's own
  // thread would prove nothing. A helper thread tries instead and gives the lock back if it got
  // it.
  bool lockTakenElsewhere(std::recursive_mutex& lock) {
    bool taken = false;
    std::thread other([&] {
      taken = !lock.try_lock();
      if (!taken) lock.unlock();
    });
    other.join();
    return taken;
  }
};

struct QFindCase {
  const char* sql;
  FbParams params;
  bool one_row;
  const char* expected;
};

// The form of the result depends on the rows found. Without one_row, several rows give their count
// (AA > 3 gives 2), a single row gives its value or a list of its columns, and no row gives null.
// With one_row, the five rooms give 1, the first AA, and a missing row gives '' for text and null
// for a number. A null text in a found row also reads as '', as NOTE of room 2 shows.
TEST_F(DataModuleSqlTest, QFindGivesNullAValueTheFirstRowOrTheRowCount) {
  // The cases run in order on one table and build on each other: the update of NOTE meets rooms 4
  // and 5 and gives 2, and the last delete finds rooms 6 and 7 inserted just before it.
  const QFindCase cases[] = {
      {"select count(*) from T_ROOMS", {}, false, "5"},
      {"select AA from T_ROOMS order by AA", {}, false, "5"},
      {"select AA from T_ROOMS order by AA", {}, true, "1"},
      {"select AA, NAME from T_ROOMS where AA > ? order by AA", {3}, false, "2"},
      {"select AA, NAME, NOTE from T_ROOMS where AA = ?", {2}, false, "[2, 'two', '']"},
      {"select AA, NAME, NOTE, cast(null as integer) from T_ROOMS where AA = ?", {1}, false, "[1, 'one', 'first', null]"},
      {"select NOTE from T_ROOMS where AA = ?", {3}, false, "''"},
      {"select NAME from T_ROOMS where AA = ?", {99}, false, "null"},
      {"select NAME from T_ROOMS where AA = ?", {99}, true, "''"},
      {"select AA, NAME from T_ROOMS where AA = ?", {99}, true, "[null, '']"},
      {"SELECT count(*) from T_ROOMS", {}, false, "null"},  // capitals: run as a statement
      {" select count(*) from T_ROOMS", {}, false, "null"},
      {"update T_ROOMS set NOTE = ? where AA > ?", {"x", 3}, false, "2"},
      {"update T_ROOMS set NAME = ? where AA = ? returning AA", {"zwei", 2}, false, "2"},
      {"insert into T_ROOMS (AA, NAME) values (?, ?) returning AA, NAME", {6, "six"}, false, "[6, 'six']"},
      {"insert into T_ROOMS (AA, NAME) values (?, ?)", {7, "seven"}, false, "1"},
      {"delete from T_ROOMS where AA >= ?", {6}, false, "2"},
      {"execute procedure P_TWICE ?", {4}, false, "null"},
  };
  for (const QFindCase& c : cases) {
    // Starting from false shows that QFind sets the flag, which is what tells the null of a
    // successful statement from the null of a failure.
    bool ok = false;
    EXPECT_EQ(show(module->QFind(QString::fromUtf8(c.sql), c.params, c.one_row, true, &ok)), c.expected) << c.sql;
    EXPECT_TRUE(ok) << c.sql;
  }
  EXPECT_EQ(names(), "one,zwei,three,four,five");
  EXPECT_TRUE(boxes.fake.messages().isEmpty());
}

// ok is true before both failing calls, so a false afterwards comes from QFind. One statement
// reads an unknown column, the other inserts the key 1 that already exists.
TEST_F(DataModuleSqlTest, QFindOfAFailingStatementIsNullLoggedAndRolledBack) {
  bool ok = true;
  EXPECT_EQ(show(module->QFind(QStringLiteral("select NOPE from T_ROOMS"), {}, false, false, &ok)), "null");
  EXPECT_FALSE(ok);
  EXPECT_NE(module->Last_Sql_Error().iscCode, 0);
  ok = true;
  module->QFind(QStringLiteral("insert into T_ROOMS (AA, NAME) values (?, ?)"), {1, "again"}, false, false, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(module->Last_Sql_Error().hasCode(fb_code::Unique_Key_Violation));
  const QString log = readErrorLog();
  // The log names the object that failed: T1 for the select, Q1 for the insert.
  EXPECT_TRUE(log.contains(QStringLiteral("Sender.ClassName = FbStatement\r\nSender.Name = T1\r\nOwner.Name = dm1\r\n")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Sender.Name = Q1\r\n")));
  EXPECT_FALSE(log.contains(QStringLiteral("T_ROOMS (AA")));  // never the statement text
  // The shared transaction is usable again.
  EXPECT_EQ(show(module->QFind(QStringLiteral("select count(*) from T_ROOMS"))), "5");
  EXPECT_TRUE(boxes.fake.messages().isEmpty());
}

// Two of the four statements are logged: the first update runs before the switch is on, and the
// select is left out. The text keeps its question marks, so the value b does not appear.
TEST_F(DataModuleSqlTest, ExecutedStatementsReachTheDebugLogWhileSqlTimeIsChecked) {
  module->QFind(QStringLiteral("update T_ROOMS set NOTE = ? where AA = ?"), {"a", 1});
  flags.fake.sql_time = true;
  module->QFind(QStringLiteral("update T_ROOMS set NOTE = ? where AA = ?"), {"b", 1});
  module->QFind(QStringLiteral("select count(*) from T_ROOMS"));
  module->Exec_In_Trans(QStringLiteral("delete from T_ROOMS where AA = ?"), {5});
  EXPECT_EQ(debug_log.fake.lines(), QStringList({"-1|0|update T_ROOMS set NOTE = ? where AA = ?",
                                                    "-1|0|delete from T_ROOMS where AA = ?"}));
}

// success separates an empty answer from a failure: room 9 gives null with true, a refused or
// failing statement null with false. Unlike QFind, this form returns a procedure's outputs, here
// 21 doubled to 42 and a text.
TEST_F(DataModuleSqlTest, QFindInTransRunsSelectsAndProceduresOnly) {
  bool success = false;
  // A null text column stays null here; a procedure gives its outputs.
  EXPECT_EQ(show(module->QFind_In_Trans(QStringLiteral("select AA, NOTE from T_ROOMS where AA = ?"), {2}, false, success)),
            "[2, null]");
  EXPECT_TRUE(success);
  EXPECT_EQ(show(module->QFind_In_Trans(QStringLiteral("execute procedure P_TWICE ?"), {21}, false, success)), "[42, 'b']");
  EXPECT_TRUE(success);
  EXPECT_EQ(show(module->QFind_In_Trans(QStringLiteral("select NAME from T_ROOMS where AA = ?"), {9}, false, success)),
            "null");
  EXPECT_TRUE(success);
  // The kind is read in any case, but the text runs as written: a lower-case literal keeps
  // its case.
  EXPECT_EQ(show(module->QFind_In_Trans(QStringLiteral("Select AA from T_ROOMS where NAME = 'three'"), {}, false, success)),
            "3");
  EXPECT_TRUE(boxes.fake.messages().isEmpty());

  EXPECT_EQ(show(module->QFind_In_Trans(QStringLiteral("delete from T_ROOMS"), {}, false, success)), "null");
  EXPECT_FALSE(success);
  EXPECT_EQ(boxes.fake.messages(),
            QStringList({"ERROR|QFind_In_Trans: only SELECT or EXECUTE PROCEDURE allowed|16"}));
  EXPECT_EQ(show(module->QFind(QStringLiteral("select count(*) from T_ROOMS"))), "5");

  // An error only clears the success flag.
  boxes.fake.clear();
  // A refused kind opens a box but a database error does not, so callers must look at success.
  EXPECT_EQ(show(module->QFind_In_Trans(QStringLiteral("select NOPE from T_ROOMS"), {}, false, success)), "null");
  EXPECT_FALSE(success);
  EXPECT_TRUE(boxes.fake.messages().isEmpty());
}

TEST_F(DataModuleSqlTest, ASeriesCommitsOrRollsBackAsAWhole) {
  // Prepare takes Write_Lock and the series holds it until Finalize. The true after the parameters
  // marks a statement as part of the open series, so it does not commit by itself.
  module->Prepare_Exec_In_Trans();
  EXPECT_TRUE(lockTakenElsewhere(module->Write_Lock));
  int64_t rows = -1;
  EXPECT_TRUE(module->Exec_In_Trans_Rows(QStringLiteral("update T_ROOMS set NOTE = ? where AA < ?"), {"s", 3}, true, rows));
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into T_ROOMS (AA, NAME) values (?, ?)"), {6, "six"}, true));
  EXPECT_EQ(names(), "one,two,three,four,five");  // not committed yet
  // The argument says whether to roll back: false commits, and the lock is released with it.
  module->Finalize_Exec_In_Trans(false);
  EXPECT_FALSE(lockTakenElsewhere(module->Write_Lock));
  EXPECT_EQ(names(), "one,two,three,four,five,six");

  module->Prepare_Exec_In_Trans();
  // The && chain stops at the first failure: room 6 is deleted, key 1 is refused, and the delete
  // of all rooms is not reached. That is why a single box is expected.
  const bool ok = module->Exec_In_Trans(QStringLiteral("delete from T_ROOMS where AA = ?"), {6}, true) &&
                  module->Exec_In_Trans(QStringLiteral("insert into T_ROOMS (AA, NAME) values (?, ?)"), {1, "dup"}, true) &&
                  module->Exec_In_Trans(QStringLiteral("delete from T_ROOMS"), {}, true);
  module->Finalize_Exec_In_Trans(!ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(names(), "one,two,three,four,five,six");  // the delete before the failure is undone
  ASSERT_EQ(boxes.fake.messages().size(), 1);
  EXPECT_TRUE(boxes.fake.messages()[0].startsWith(QStringLiteral("|violation of PRIMARY or UNIQUE KEY")))
      << boxes.fake.messages()[0].toStdString();
  EXPECT_FALSE(lockTakenElsewhere(module->Write_Lock));
}

// A series begun while not connected takes no lock, so its end must not give one back.
TEST_F(DataModuleSqlTest, ASeriesBegunWithoutConnectionLeavesTheLockBalanced) {
  DB_INIT = false;
  module->Prepare_Exec_In_Trans();
  DB_INIT = true;
  module->Prepare_Exec_In_Trans();
  EXPECT_TRUE(module->Exec_In_Trans(QStringLiteral("delete from T_ROOMS where AA = ?"), {5}, true));
  // Two Finalize calls answer two Prepare calls, but the lock was taken once. The second must find
  // nothing to release, since unlocking a mutex the thread does not hold is undefined behaviour.
  module->Finalize_Exec_In_Trans(false);
  module->Finalize_Exec_In_Trans(false);
  EXPECT_FALSE(lockTakenElsewhere(module->Write_Lock));
  EXPECT_EQ(names(), "one,two,three,four");
  DB_INIT = false;
  EXPECT_FALSE(module->Exec_In_Trans(QStringLiteral("delete from T_ROOMS")));
}

TEST_F(DataModuleSqlTest, QueriesOfTheirOwnCommitAsTheyAreMade) {
  {
    // Built with true, the record commits after Exec, so its transaction is idle again and the new
    // name is visible elsewhere.
    TQ_T_rec rec(true);
    ASSERT_TRUE(rec.Is_Ready());
    EXPECT_TRUE(rec.query->Exec(QStringLiteral("update T_ROOMS set NAME = ? where AA = ?"), {"ONE", 1}));
    EXPECT_EQ(rec.query->Rows_Affected(), 1);
    EXPECT_FALSE(rec.transaction->isActive());
    EXPECT_EQ(names(), "ONE,two,three,four,five");
  }
  {
    // Built with false, the transaction stays active after Exec, and the other connection still
    // sees room 2 until Release.
    TQ_T_rec rec(false);
    ASSERT_TRUE(rec.Is_Ready());
    EXPECT_TRUE(rec.query->Exec(QStringLiteral("delete from T_ROOMS where AA = ?"), {2}));
    EXPECT_TRUE(rec.transaction->isActive());
    EXPECT_EQ(names(), "ONE,two,three,four,five");
    rec.Release();  // commits
    EXPECT_FALSE(rec.Is_Ready());
    EXPECT_EQ(names(), "ONE,three,four,five");
  }
  DB_INIT = false;
  TQ_T_rec none(true);
  EXPECT_FALSE(none.Is_Ready());
}

// Statements that share a commit: none is seen elsewhere before the end (or an earlier
// commit of the work), a failing one is undone alone and the others stand, and a series
// of another transaction started meanwhile sees the work and meets none of its locks.
TEST_F(DataModuleSqlTest, StatementsSharingACommitAreSeenTogetherAndAFailureLosesOnlyItself) {
  module->Begin_Shared_Commit();
  EXPECT_TRUE(module->Shared_Commit_Open());
  bool ok = false;
  // ok tells that the statement ran, not that it is committed: names() still shows the old rooms
  // below.
  module->QFind(QStringLiteral("update T_ROOMS set NAME = ? where AA = ?"), {"ONE", 1}, false, false, &ok);
  EXPECT_TRUE(ok);
  module->QFind(QStringLiteral("insert into T_ROOMS (AA, NAME) values (?, ?)"), {6, "six"}, false, false, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(names(), "one,two,three,four,five");  // nothing committed yet
  // A failing statement in the middle: logged, undone alone.
  module->QFind(QStringLiteral("insert into T_ROOMS (AA, NAME) values (?, ?)"), {2, "dup"}, false, false, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(module->Last_Sql_Error().hasCode(fb_code::Unique_Key_Violation));
  EXPECT_TRUE(readErrorLog().contains(QStringLiteral("Sender.Name = Q1\r\n")));
  module->QFind(QStringLiteral("insert into T_ROOMS (AA, NAME) values (?, ?)"), {7, "seven"}, false, false, &ok);
  EXPECT_TRUE(ok);
  // What the series reads is its own work.
  EXPECT_EQ(show(module->QFind(QStringLiteral("select count(*) from T_ROOMS"))), "7");
  EXPECT_EQ(names(), "one,two,three,four,five");
  EXPECT_TRUE(module->End_Shared_Commit());
  EXPECT_FALSE(module->Shared_Commit_Open());
  EXPECT_EQ(names(), "ONE,two,three,four,five,six,seven");

  // Another transaction starting commits what waits first: it sees it and is not locked
  // out of the rows it wrote (its wait is "nowait").
  module->Begin_Shared_Commit();
  module->QFind(QStringLiteral("update T_ROOMS set NOTE = ? where AA = ?"), {"held", 3}, false, false, &ok);
  EXPECT_TRUE(ok);
  // Without the third argument the statement commits in its own transaction. It copies NOTE into
  // NAME, so the name held proves that the waiting update was committed before the row was read.
  EXPECT_TRUE(module->Exec_In_Trans(QStringLiteral("update T_ROOMS set NAME = NOTE where AA = ?"), {3}));
  EXPECT_EQ(names(), "ONE,two,held,four,five,six,seven");
  // A commit asked for on the way (a push leaving) and work after it, kept to the end.
  module->QFind(QStringLiteral("update T_ROOMS set NAME = ? where AA = ?"), {"FOUR", 4}, false, false, &ok);
  // This commits what waits but leaves the shared commit open, so the delete after it is held back
  // again.
  EXPECT_TRUE(module->Commit_Shared_Work());
  EXPECT_EQ(names(), "ONE,two,held,FOUR,five,six,seven");
  module->QFind(QStringLiteral("delete from T_ROOMS where AA > ?"), {5}, false, false, &ok);
  EXPECT_EQ(names(), "ONE,two,held,FOUR,five,six,seven");
  EXPECT_TRUE(module->End_Shared_Commit());
  EXPECT_EQ(names(), "ONE,two,held,FOUR,five");
  EXPECT_TRUE(boxes.fake.messages().isEmpty());

  // Without a shared commit each statement is committed at once, as before.
  module->QFind(QStringLiteral("update T_ROOMS set NAME = ? where AA = ?"), {"Five", 5}, false, false, &ok);
  EXPECT_EQ(names(), "ONE,two,held,FOUR,Five");
}

// Only the thread that began the shared commit holds its statements back.
TEST_F(DataModuleSqlTest, AnotherThreadsStatementsAreCommittedAtOnceDuringASharedCommit) {
  // names() is read before End_Shared_Commit, so uno can only have been committed by the other
  // thread's own statement.
  module->Begin_Shared_Commit();
  std::thread other([&] {
    bool ok = false;
    module->QFind(QStringLiteral("update T_ROOMS set NAME = ? where AA = ?"), {"uno", 1}, false, true, &ok);
    EXPECT_TRUE(ok);
  });
  other.join();
  EXPECT_EQ(names(), "uno,two,three,four,five");
  EXPECT_TRUE(module->End_Shared_Commit());
}

TEST_F(DataModuleSqlTest, RefreshKeepsTheRowOrGoesToTheWantedOne) {
  std::unique_ptr<TQueryDataSet> rooms;
  std::unique_ptr<FbTransaction> transaction;
  ASSERT_TRUE(module->New_DataSet_And_Trans(rooms, transaction));
  rooms->SelectSQL = QStringLiteral("select AA, NAME from T_ROOMS order by AA");
  int opened = 0;
  // Counting the opens shows what a refresh costs: one Open and three refreshes give 4, the one
  // for the missing room 77 included.
  rooms->AfterOpen = [&](TDataSet&) { ++opened; };
  ASSERT_TRUE(rooms->Open());
  EXPECT_EQ(rooms->RecordCount(), 5);
  ASSERT_TRUE(rooms->Locate(QStringLiteral("AA"), 3));

  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("delete from T_ROOMS where AA = ?"), {1}));
  // -1 asks for no particular row, so the dataset returns to room 3 although it now stands second
  // instead of third.
  module->Refresh_DataSet(*rooms, -1);
  EXPECT_EQ(rooms->RecordCount(), 4);  // the commit in between shows the change
  EXPECT_EQ(rooms->FieldValue(QStringLiteral("AA")).toInt(), 3);
  module->Refresh_DataSet(*rooms, 5);
  EXPECT_EQ(rooms->FieldValue(QStringLiteral("AA")).toInt(), 5);
  module->Refresh_DataSet(*rooms, 77);  // not there: back to the row it was on
  EXPECT_EQ(rooms->FieldValue(QStringLiteral("NAME")).toString(), QStringLiteral("five"));
  EXPECT_EQ(opened, 4);
}

TEST_F(DataModuleSqlTest, AWindowsDataSetReadsInItsOwnTransactionAndPostsInAWriteOne) {
  std::unique_ptr<TQueryDataSet> rooms;
  std::unique_ptr<FbTransaction> transaction;
  // The dataset's transaction cannot write, so the Post below has to go through another one.
  ASSERT_TRUE(module->New_DataSet_And_Trans(rooms, transaction, FbTransactionOptions::readOnlyCommitted()));
  EXPECT_TRUE(transaction->options().readOnly);
  rooms->SelectSQL = QStringLiteral("select AA, NAME, NOTE from T_ROOMS order by AA");
  rooms->UpdateTable = QStringLiteral("T_ROOMS");
  rooms->KeyField = QStringLiteral("AA");
  ASSERT_TRUE(rooms->Open()) << rooms->Last_Error_Text().toStdString();
  ASSERT_TRUE(rooms->Edit());
  ASSERT_TRUE(rooms->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("changed")));
  ASSERT_TRUE(rooms->Post()) << rooms->Last_Error_Text().toStdString();
  EXPECT_EQ(names().substr(0, 8), "changed,");
  // A post the database refuses is logged like every statement of the module.
  ASSERT_TRUE(rooms->Edit());
  // Giving room 1 the key of room 2 breaks the primary key. The dataset stays in dsEdit after the
  // refusal, so the edit has to be cancelled or corrected.
  ASSERT_TRUE(rooms->FieldByName(QStringLiteral("AA"))->SetAsInteger(2));
  EXPECT_FALSE(rooms->Post());
  EXPECT_EQ(rooms->State(), TDataSetState::dsEdit);
  EXPECT_TRUE(readErrorLog().contains(QStringLiteral("PRIMARY")) || readErrorLog().contains(QStringLiteral("unique")))
      << readErrorLog().toStdString();
  rooms->Cancel();
  rooms->Close();
  transaction->commit();
}

TEST_F(DataModuleSqlTest, ADataSetRecordLendsTheOpenEventsAndGivesThemBack) {
  std::unique_ptr<TQueryDataSet> rooms;
  std::unique_ptr<FbTransaction> transaction;
  ASSERT_TRUE(module->New_DataSet_And_Trans(rooms, transaction));
  QStringList heard;
  rooms->BeforeOpen = [&](TDataSet&) { heard << "own before"; };
  rooms->AfterOpen = [&](TDataSet&) { heard << "own after"; };
  {
    // Without Save_Events the destructor must leave the handlers alone; putting back empty ones
    // would silence the dataset.
    TpFIBDataSet_rec never_saved(rooms.get());
  }
  EXPECT_TRUE(rooms->BeforeOpen && rooms->AfterOpen);  // nothing saved, nothing replaced
  {
    // Save_Events keeps the dataset's own handlers so that others can take their place and still
    // call them. The destructor puts them back, which also removes the lambda that refers to rec
    // before rec is gone.
    TpFIBDataSet_rec rec(rooms.get());
    rec.Save_Events();
    rooms->BeforeOpen = [&](TDataSet&) {
      heard << "window before";
      rec.Call_Before_Open();
    };
    rooms->AfterOpen = nullptr;
    rec.Call_After_Open();
    rooms->SelectSQL = QStringLiteral("select AA from T_ROOMS");
    ASSERT_TRUE(rooms->Open());
  }
  rooms->Close();  // an open dataset stays as it is on Open
  ASSERT_TRUE(rooms->Open());
  // The first entry comes from the direct Call_After_Open. The Open inside the block adds window
  // before and own before, with AfterOpen empty, and the Open after it runs the restored pair.
  EXPECT_EQ(heard, QStringList({"own after", "window before", "own before", "own before", "own after"}));
}

TEST_F(DataModuleSqlTest, OutputNamesLoadOnlyFromADatabaseThatHasThem) {
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into IO_NAMES (ROOM_DB_AA, IO_IDX, NAME) values (?, ?, ?)"),
                                    {12, 3, "Λάμπα"}));
  Reset_Global_Lists();
  module->Load_IO_Names();  // start version 30
  ASSERT_NE(Find_IO_Name(12, 3), nullptr);
  EXPECT_EQ(Find_IO_Name(12, 3)->NAME, QStringLiteral("Λάμπα"));

  module.reset();
  Reset_Global_Lists();
  Tdm1::TSetup old = testSetup();
  // The hook stores version 25 during this start, and the next start reads that number as its
  // Start_Version.
  old.Upgrade_Schema = [](Tdm1& dm) {
    return dm.Exec_In_Trans(QStringLiteral("update INT_VARS set VAR_VALUE = 25 where VAR_NAME = 'DB_VER'"));
  };
  start(old);
  Tdm1& at_25 = start(testSetup());
  EXPECT_EQ(at_25.Start_Version(), 25);
  // At 30 the name was found and at 25 it is not, so loading depends on the version read at start.
  at_25.Load_IO_Names();
  EXPECT_EQ(Find_IO_Name(12, 3), nullptr);
  Reset_Global_Lists();
}

}  // namespace
}  // namespace zento::test
