// What the answers of a controller store, on a copy of the template database through a
// real SQL thread: a confirmed key write, a refused one, cleared keys, the clean state
// and the saved identity, with their events in NEW_LOG.

#include "devicelink/tests/client_thread_fixture.h"

#include <QDir>
#include <QFile>

#include "core/events/gegonos.h"
#include "core/frames/room_commands.h"
#include "database/data_module.h"
#include "database/db_thread.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/temp_database.h"
#include "testkit/template_module.h"

namespace zento::thread_test {
namespace {

// The tests feed controller answers to the connection thread, whose saves only pile up in the SQL
// thread's queue. Fields of room_ can be checked at once, stored columns only after Run_Sql.
class DbTest : public ThreadTest {
 protected:
  void SetUp() override {
    ThreadTest::SetUp();
    QString why;
    const QString data = folder_.path() + QStringLiteral("/data/");
    ASSERT_TRUE(testkit::Place_Template_Copy(copy_, data, &why)) << why.toStdString();
    module_ = std::make_unique<Tdm1>(testkit::Template_Module_Setup(Program_Folder, data));
    ASSERT_EQ(module_->Start_Result(), TDb_Start_Result::Connected);
    room_->AA = -1;
    // Every query finds the row by room_->AA, so the room must be stored before a test body runs.
    ASSERT_GT(module_->Save_Room(room_.get()), 0);
    sql_ = Make_DB_Thread(*module_);
    // The global is a plain pointer to what sql_ owns, and must be cleared before sql_ goes.
    DB_Thread = sql_.get();
  }

  void TearDown() override {
    // Users go before what they use: first the global pointer, then the SQL thread that works on
    // module_, and module_ last of these.
    DB_Thread = nullptr;
    sql_.reset();
    thread_.reset();
    module_.reset();
    ThreadTest::TearDown();
  }

  // Runs what the thread queued.
  void Run_Sql() {
    sql_->start();
    // Stop comes straight after start, so the tests count on the thread finishing its queue before
    // it ends.
    sql_->Stop();
    ASSERT_TRUE(sql_->wait(20000));
    // The finished thread takes no more work, so a test calls Run_Sql once, after its last answer
    // or save.
    DB_Thread = nullptr;
  }
  // A column name cannot be a bound parameter, so it is joined into the text; the room number is
  // bound.
  QVariant Stored(const QString& column) {
    return module_->QFind(QStringLiteral("select ") + column + QStringLiteral(" from ROOMS where AA=?"), {room_->AA});
  }
  // The room's NEW_LOG rows of that event with those texts.
  int Log_Rows(int code, const QString& data0, const QString& data1) {
    return module_
        ->QFind(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA=? and GEGONOS=? and DATA0=? and DATA1=?"),
                {room_->AA, code, data0, data1})
        .toInt();
  }
  // Counts events of any kind, which shows that nothing was logged beyond the expected rows.
  int Log_Rows() {
    return module_->QFind(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA=?"), {room_->AA}).toInt();
  }
  // Writes at once, past the queue, so a value set here is in the row before any queued save runs.
  void Exec(const QString& sql, const FbParams& params) { ASSERT_TRUE(module_->Exec_In_Trans(sql, params)) << sql.toStdString(); }

  testkit::TempDatabase copy_;
  testkit::ScopedFakeMessageBox message_boxes_;
  std::unique_ptr<Tdm1> module_;
  std::unique_ptr<TDB_Thread> sql_;
};

TEST_F(DbTest, AConfirmedKeyWriteStoresTheKey) {
  // The start values differ from the expected ones, so the 4711 and the 0 read later can only come
  // from the queued save.
  Exec(QStringLiteral("update ROOMS set K3_D1D4=?, KEY3=? where AA=?"), {0x11223344, 99, room_->AA});
  room_->Slot(3).FAC = 0x1000;
  room_->KEY_JOB = 1;
  // Position 0 on the wire is slot 3. The key waits there as PACKAGE until an answer with the same
  // content confirms it.
  thread_->SEND_WRITE_KEY(1, 0, Key_Packet(4711));
  ASSERT_TRUE(Passes(1));
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 0, Key_Content(4711)));

  const TKeySlot& slot = room_->Slot(3);
  EXPECT_EQ(slot.KEY, 4711);
  EXPECT_TRUE(slot.PACKAGE.isEmpty());
  EXPECT_TRUE(slot.SENT_PACKAGE.isEmpty());
  ASSERT_EQ(key_writer_->of(WM_XPORT_ANSWER).size(), 1);
  EXPECT_EQ(key_writer_->of(WM_XPORT_ANSWER)[0].wParam, 1u);
  ASSERT_EQ(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS).size(), 1);
  EXPECT_EQ(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS)[0].wParam, 1u);
  EXPECT_EQ(Logs_With(QStringLiteral("γράφτηκε το κλειδί με ID=4711 στη θέση 3")), 1);

  Run_Sql();
  EXPECT_EQ(Stored(QStringLiteral("KEY3")).toInt(), 4711);
  EXPECT_EQ(Stored(QStringLiteral("K3_D1D4")).toInt(), 0);
  EXPECT_EQ(Stored(QStringLiteral("PKG3_LOCAL")).toInt(), 0);
  EXPECT_EQ(Stored(QStringLiteral("FAC3")).toInt(), slot.FAC);
  EXPECT_NE(slot.FAC, 0x1000);  // the access flags came from D19 and D20
}

TEST_F(DbTest, AnAnswerWithAnotherKeyStoresNothingAndThePackageStays) {
  // The package is set directly, without a send; the answer then brings 4712 against the waiting
  // 4711, so it confirms nothing.
  room_->Slot(3).PACKAGE = Key_Content(4711);
  room_->KEY_JOB = 1;
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 0, Key_Content(4712)));
  EXPECT_EQ(room_->Slot(3).PACKAGE, Key_Content(4711));
  EXPECT_EQ(room_->Slot(3).KEY, 0);
  EXPECT_EQ(sql_->queueCount(), 0);
  EXPECT_TRUE(key_writer_->of(WM_XPORT_ANSWER).isEmpty());
  EXPECT_TRUE(main_window_->of(WM_ROOM_KEY_RESULT_TO_CLIENTS).isEmpty());
  EXPECT_EQ(Logs_With(QStringLiteral("** ERROR")), 1);

  // A key the station does not know in a slot without a package: the slot is erased.
  thread_->Data_Arrived(Frame(CMD_WRITE_KEY, 1, Key_Content(5000)));
  // The erase waits as a package of its own in slot 2, which is position 1; an empty PACKAGE would
  // mean that nothing is pending.
  EXPECT_EQ(room_->Slot(2).PACKAGE, QByteArray(20, '\0'));
  EXPECT_EQ(sql_->queueCount(), 0);
}

TEST_F(DbTest, ClearedKeysAndTheirEvent) {
  Settings.LOG_KEYS = true;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    Exec(QStringLiteral("update ROOMS set KEY%1=? where AA=?").arg(n), {100 + n, room_->AA});
    room_->Slot(n).KEY = 100 + n;
  }
  thread_->SEND_CLEAR_KEYS();
  ASSERT_TRUE(Passes(1));
  thread_->Data_Arrived(Frame(CMD_CLEAR_KEYS, 0, QByteArray(20, '\xFF')));
  Run_Sql();
  // The reserved slot keeps its key: it is the 6 missing from the event text below, so KEY6 still
  // reads 106 while the others read 0.
  for (int n = 1; n <= Key_Slot_Count; ++n)
    EXPECT_EQ(Stored(QStringLiteral("KEY%1").arg(n)).toInt(), n == Reserved_Key_Slot ? 100 + n : 0) << n;
  // One event covers the whole clearing, not one for each slot.
  EXPECT_EQ(Log_Rows(), 1);
  EXPECT_EQ(Log_Rows(59, QStringLiteral("Keys 1,2,3,4,5,7 cleared"), QStringLiteral("Διαγράφηκαν τα κλειδιά 1,2,3,4,5,7")), 1);
}

TEST_F(DbTest, CleanAndDirtyAnswers) {
  Settings.AUTO_MOVE = true;
  room_->NEED_CLEAN = true;
  room_->CLEAN_ROOM_STATUS = 1;
  // No pass follows, so the command is never sent here; what counts is the requester and flag it
  // records, from which the answer picks the clean status.
  thread_->SEND_DIRTY(0, 1, 1);  // by the operator's click
  thread_->Data_Arrived(Frame(CMD_DIRTY, 0));
  EXPECT_FALSE(room_->NEED_CLEAN);
  EXPECT_EQ(room_->CLEAN_ROOM_STATUS, 6);
  EXPECT_GT(room_->LAST_CLEANED, 0);
  EXPECT_EQ(windows_.arrivals.calls(), QStringList{QStringLiteral("Move_OnHold_Customers(%1, 2)").arg(room_->AA)});
  // Only bit 0x2 of the change mask is checked; other bits may be set with it.
  EXPECT_EQ(Room_Messages(WM_ROOM_CHANGED).last() & 0x2, 0x2);

  // The same state again changes nothing.
  thread_->Data_Arrived(Frame(CMD_DIRTY, 0));
  EXPECT_EQ(windows_.arrivals.calls().size(), 1);

  // Dirty again, sent by the station at connect (bit 7).
  room_->TWIN_CHECK_OUT = true;
  thread_->Data_Arrived(Frame(CMD_DIRTY, 0x81));
  EXPECT_TRUE(room_->NEED_CLEAN);
  EXPECT_EQ(room_->CLEAN_ROOM_STATUS, 1);
  EXPECT_FALSE(room_->TWIN_CHECK_OUT);

  Run_Sql();
  EXPECT_EQ(Stored(QStringLiteral("NEED_CLEAN")).toInt(), 1);
  EXPECT_EQ(Stored(QStringLiteral("CLEAN_ROOM_STATUS")).toInt(), 1);
  // Becoming dirty again leaves the time of the last cleaning in place.
  EXPECT_GT(Stored(QStringLiteral("LAST_CLEANED")).toDouble(), 0);
  // Three answers gave two events, because the repeated clean state logged none.
  EXPECT_EQ(Log_Rows(), 2);
  EXPECT_EQ(Log_Rows(34, QStringLiteral("command from computer"), QStringLiteral("από τον ΗΥ")), 1);
  EXPECT_EQ(Log_Rows(9, QStringLiteral("command from computer"), QStringLiteral("από τον ΗΥ")), 1);
}

TEST_F(DbTest, TheCleanStateByWhoCleaned) {
  struct Case {
    uint8_t requester;
    uint8_t flag;
    bool master_clean;
    uint8_t status;
  };
  Settings.P_MASC_YEL = true;  // clean status A is 5, B is 5
  // MST_CLEAN works in opposite ways: requester 3 with flag 1 goes from 6 to 5 when it is set,
  // requester 4 with flag 0 from 5 to 6.
  const std::vector<Case> cases = {
      {1, 0, false, 6}, {2, 1, false, 5}, {3, 1, false, 6}, {3, 0, false, 5},
      {3, 1, true, 5},  {4, 0, false, 5}, {4, 0, true, 6},  {4, 1, false, 6},
  };
  for (const Case& c : cases) {
    // Set anew for each case, since an answer that repeats the present state would leave the
    // status of the case before.
    room_->NEED_CLEAN = true;
    Settings.MST_CLEAN = c.master_clean;
    thread_->SEND_DIRTY(0, c.requester, c.flag);
    thread_->Data_Arrived(Frame(CMD_DIRTY, 0));
    EXPECT_EQ(room_->CLEAN_ROOM_STATUS, c.status)
        << "requester " << int(c.requester) << " flag " << int(c.flag) << " MST_CLEAN " << c.master_clean;
  }
}

TEST_F(DbTest, TheSavedIdentityIsStored) {
  room_->SAVED_ID = false;
  thread_->Data_Arrived(Frame(CMD_SAVE_ID, 0));
  // The field changes with the answer itself; the column follows when the queue runs.
  EXPECT_TRUE(room_->SAVED_ID);
  Run_Sql();
  EXPECT_EQ(Stored(QStringLiteral("SAVED_ID")).toInt(), 1);
}

TEST_F(DbTest, ColumnSavesAndEventListsOfTheStatusHandlers) {
  EXPECT_TRUE(thread_->Set_Clean_Room_Status(3));
  // The result tells whether the status changed, so the same value a second time gives false.
  EXPECT_FALSE(thread_->Set_Clean_Room_Status(3));
  EXPECT_EQ(room_->CLEAN_ROOM_STATUS, 3);
  {
    // The inner block releases the live lock before the savers below, which work on the same
    // fields.
    auto live = room_->Lock_Live();
    live->MINIBAR_ALARM = false;
    live->MINIBAR_ALARM_RAISED = true;
    live->NEED_SERVICE = 2;
  }
  thread_->Save_Minibar_Alarm();
  // Saving the alarm also takes back its raised mark.
  EXPECT_FALSE(room_->Live_Snapshot().MINIBAR_ALARM_RAISED);
  thread_->Save_Need_Service();
  thread_->Save_Key_Local(2);
  thread_->Save_Key_Local(8);  // no slot: nothing
  // Written after Save_Key_Local(2) was queued but before it runs, so the 0 read at the end proves
  // that the save cleared the 55.
  Exec(QStringLiteral("update ROOMS set KEY2=? where AA=?"), {55, room_->AA});
  auto* list = new TGegonos_List;
  // The apostrophe must come back unchanged from NEW_LOG, which shows that event texts cannot
  // break the SQL statement.
  list->append(New_Gegonos(room_->AA, 35, QStringLiteral("a'b"), QStringLiteral("shown"), QString(), 4));
  list->append(New_Gegonos(room_->AA, 66, QStringLiteral("never stored"), QString(), QString(), 0));
  // The call takes over the list and sets the caller's pointer to null, so the test must not
  // delete it. Event 66 is still reported, though only 35 reaches NEW_LOG.
  thread_->Save_List_To_Log(list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(events_, (QList<int>{35, 66}));

  Run_Sql();
  EXPECT_EQ(Stored(QStringLiteral("CLEAN_ROOM_STATUS")).toInt(), 3);
  EXPECT_EQ(Stored(QStringLiteral("MINIBAR_ALARM")).toInt(), 0);
  EXPECT_EQ(Stored(QStringLiteral("NEED_SERVICE")).toInt(), 2);
  EXPECT_EQ(Stored(QStringLiteral("KEY2")).toInt(), 0);  // the key programmed at the door
  EXPECT_EQ(Stored(QStringLiteral("KEY2_LOCAL")).toInt(), 1);
  EXPECT_EQ(Log_Rows(), 1);
  EXPECT_EQ(module_->QFind(QStringLiteral("select DATA0 from NEW_LOG where ROOM_AA=? and STAFF_ID=?"), {room_->AA, 4})
                .toString(),
            QStringLiteral("a'b"));
}

}  // namespace
}  // namespace zento::thread_test
