// The interface database on a fresh embedded engine: made with its domains, brought up to
// date by its steps (once, and from a middle version), its interfaces stored and loaded,
// and a queue table per interface with its generator, key and trigger.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>

#include "database/fb/fb_result_set.h"
#include "database/ifc_dm1.h"
#include "testkit/fakes/fake_message_box.h"

namespace zento {
namespace {

// The box as the fake records it: its parts joined by bars. One such entry is expected per
// upgrading connect, however many steps ran, both for a fresh file and for one put back to version
// 4.
const QString Upgraded = QStringLiteral("ΑΝΑΒΑΘΜΙΣΗ|Η Extra Βάση δεδομένων αναβαθμίστηκε στην έκδοση 6|64");

// Gives each test its own temporary directory and so its own database file. Within a test the file
// outlives a module, so a second Open meets what the first one left. The setup's callback points
// back into the fixture, so a module must be gone before the fixture is; the tests keep theirs as
// locals.
class IfcDm1Test : public ::testing::Test {
 protected:
  // Built anew on each call but with the same path within a test, which is what lets a second
  // module reach the file of the first, and lets a test change its copy without touching later
  // opens.
  Tifc_dm1::TSetup Db_Setup() {
    Tifc_dm1::TSetup setup;
    setup.Database = QDir(dir.path()).filePath(QStringLiteral("IFC_DB.fdb"));
    setup.Forced_Writes = false;
    // Reads the flag when it is called, not when the setup is made, so a test can change the
    // answer while the module is open.
    setup.Main_Connected = [this] { return main_connected.load(); };
    return setup;
  }
  // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; the module
  // is handed back even when the connect failed. Tests that connect twice put the first module in
  // its own block, so it is destroyed before the second opens.
  std::unique_ptr<Tifc_dm1> Open() {
    auto module = std::make_unique<Tifc_dm1>(Db_Setup());
    EXPECT_TRUE(module->Connect_Or_Create());
    return module;
  }
  // Names of user objects of a kind in the system tables.
  QStringList Names(Tifc_dm1& module, const QString& sql) {
    QStringList names;
    // A transaction of its own, read-only and read-committed, sees what the module has committed,
    // so a name found here is really in the file.
    FbTransaction transaction(module.DB_IFC(), FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(module.DB_IFC());
    EXPECT_TRUE(transaction.start());
    EXPECT_TRUE(statement.prepare(transaction, sql));
    // Declared last, so the cursor goes before the statement and the transaction it depends on.
    // Firebird pads system names with blanks to a fixed length; without the trim below, the
    // comparisons with exact lists would fail.
    auto cursor = statement.openCursor(transaction);
    while (cursor && cursor->next()) names << cursor->row().value(0).toString().trimmed();
    return names;
  }

  // Declared first and so destroyed last among the members; its destructor removes the directory
  // with the database file.
  QTemporaryDir dir;
  std::atomic<bool> main_connected{true};
  // Collects the boxes of the whole test. Clear it before a second open, or the first open's
  // upgrade message is still in the list that is compared.
  testkit::ScopedFakeMessageBox boxes;
};

// Makes a complete record from its number, so that a loaded row can be told by its values: number
// 1 gets port 5001. A rate of 0 is passed on as it is, which the storing test uses to see what a
// load makes of it.
fc_cl_data_rec Client(int32_t aa, bool active, int per_tick) {
  fc_cl_data_rec rec;
  rec.AA = aa;
  rec.NAME = QStringLiteral("Interface ") + QString::number(aa);
  rec.IP = QStringLiteral("127.0.0.1");
  rec.PORT = uint16_t(5000 + aa);
  rec.IS_ACTIVE = active;
  rec.DR_REC_PER_SEC = per_tick;
  rec.RE_EXEC = QStringLiteral("/bin/echo |RN| |A9|");
  rec.DONT_ReDO = false;
  return rec;
}

TEST_F(IfcDm1Test, FreshDatabaseReachesVersionSixOnceWithItsDomains) {
  {
    auto module = Open();
    EXPECT_TRUE(QFile::exists(Db_Setup().Database));
    EXPECT_EQ(module->Get_Int_Var(QStringLiteral("DB_VER"), 0), 6);
    EXPECT_EQ(boxes.fake.messages(), QStringList{Upgraded});
    // Firebird makes a hidden domain, named from RDB$, for a column declared without one, and does
    // not flag it as a system object. The name condition keeps those out of the list.
    const QStringList domains =
        Names(*module, QStringLiteral("select rdb$field_name from rdb$fields where rdb$system_flag = 0 and "
                                      "rdb$field_name not starting 'RDB$' order by rdb$field_name"));
    // Looks for each name instead of comparing the whole list, so a domain added later does not
    // break the test; removing or renaming one does.
    for (const char* name : {"D_BIGINT", "D_INT", "D_INT2", "D_SMALLINT", "D_FLOAT", "D_BIN", "D_MEMO", "D_HMERA",
                             "D_DATETIME", "D_TIME", "D_VCHAR8", "D_VCHAR16", "D_VCHAR20", "D_VCHAR30", "D_VCHAR40",
                             "D_VCHAR50", "D_VCHAR80", "D_GUID", "FIB$BOOLEAN"})
      EXPECT_TRUE(domains.contains(QLatin1String(name))) << name;
    // Step 3 removed the generator, step 4 added the column.
    EXPECT_TRUE(Names(*module, QStringLiteral("select rdb$generator_name from rdb$generators where "
                                              "rdb$generator_name = 'FC_CLIENTS_AA_GEN'"))
                    .isEmpty());
    // The column is created as DONT_ReDO without quotes, and Firebird stores such names in upper
    // case, so the system table must be asked for DONT_REDO.
    EXPECT_EQ(Names(*module, QStringLiteral("select rdb$field_name from rdb$relation_fields where "
                                            "rdb$relation_name = 'FC_CLIENTS' and rdb$field_name = 'DONT_REDO'")),
              QStringList{QStringLiteral("DONT_REDO")});
  }
  boxes.fake.clear();
  auto again = Open();
  EXPECT_TRUE(boxes.fake.messages().isEmpty());
  EXPECT_EQ(again->Get_Int_Var(QStringLiteral("DB_VER"), 0), 6);
}

// A step is numbered by the version it starts from: step 4 leads to version 5 and step 5 to
// version 6. A file at 4 therefore runs two steps and still shows one box.
TEST_F(IfcDm1Test, DatabaseAtVersionFourRunsStepsFourAndFiveOnly) {
  {
    auto module = Open();
    // Back to version 4 without DONT_ReDO: step 4 must run again, step 0 must not (its
    // domain is there and would fail).
    ASSERT_TRUE(module->Exec_Statement(QStringLiteral("ALTER TABLE FC_CLIENTS DROP DONT_ReDO"), false));
    // Written in lower case while the other calls say DB_VER. The steps run at the next connect
    // only if both spellings reach the same variable.
    ASSERT_TRUE(module->Set_Int_Var(QStringLiteral("db_ver"), 4));
    // Stored while the column is missing, so step 4 adds DONT_ReDO to a table that already has a
    // row, and step 5 has something to fill.
    module->Exec_SQL(QStringLiteral("insert into FC_CLIENTS (AA, NAME, IP, PORT) values (1, 'a', 'b', 2)"));
  }
  boxes.fake.clear();
  auto module = Open();
  EXPECT_EQ(boxes.fake.messages(), QStringList{Upgraded});
  EXPECT_EQ(module->Get_Int_Var(QStringLiteral("DB_VER"), 0), 6);
  std::vector<fc_cl_data_rec> clients;
  ASSERT_TRUE(module->Load_FC_Clients(clients));
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_TRUE(clients[0].DONT_ReDO);  // step 5 filled the old row
}

// A failed step stops the upgrade but not the connect: Open still expects success. The version
// stays at 4, the last one reached, so a later connect begins with the same step and not with the
// one after it.
TEST_F(IfcDm1Test, FailedStepIsReportedOnceAndRetriedNextConnect) {
  {
    auto module = Open();
    ASSERT_TRUE(module->Set_Int_Var(QStringLiteral("DB_VER"), 4));  // DONT_ReDO exists: step 4 fails
  }
  boxes.fake.clear();
  auto module = Open();
  EXPECT_EQ(boxes.fake.messages(),
            QStringList{QStringLiteral("ΛΑΘΟΣ|Απέτυχε η προσπάθεια αναβάθμισης της βάσης στην έκδοση 5|64")});
  EXPECT_EQ(module->Get_Int_Var(QStringLiteral("DB_VER"), 0), 4);
}

TEST_F(IfcDm1Test, ANewFileWhoseDomainsFailIsRefusedRemovedAndMadeAgainNextTime) {
  // The last domain clashes with one made before it: the database refuses it.
  Tifc_dm1::TSetup setup = Db_Setup();
  // Appended behind the standard domains, so the failure comes late, when the file exists and the
  // earlier domains are in it. That is the case where something has to be removed.
  setup.Domains.emplace_back(QStringLiteral("D_INT"), QStringLiteral("INTEGER"));
  {
    // Built directly because Open expects the connect to succeed.
    Tifc_dm1 module(setup);
    EXPECT_FALSE(module.Connect_Or_Create());
    EXPECT_FALSE(module.Connected());
    const QStringList boxes_shown = boxes.fake.messages();
    ASSERT_EQ(boxes_shown.size(), 1);
    EXPECT_TRUE(boxes_shown[0].startsWith(QStringLiteral("|Database creation\r"))) << boxes_shown[0].toStdString();
    EXPECT_TRUE(boxes_shown[0].contains(QStringLiteral("D_INT"))) << "the error is shown";
    EXPECT_FALSE(QFile::exists(setup.Database)) << "no half-made file is left";
    std::vector<fc_cl_data_rec> clients;
    EXPECT_FALSE(module.Load_FC_Clients(clients));
  }
  // With its own domains the next open makes the file whole.
  boxes.fake.clear();
  // Db_Setup starts from the standard domains again, without the clash, but names the same path,
  // so this open depends on the earlier removal.
  auto module = Open();
  EXPECT_TRUE(module->Connected());
  EXPECT_EQ(boxes.fake.messages(), QStringList{Upgraded});
}

TEST_F(IfcDm1Test, InterfacesStoredUpdatedLoadedAndDeleted) {
  auto module = Open();
  fc_cl_data_rec first = Client(1, true, 8);
  first.NAME = QStringLiteral("O'Brien's; DROP TABLE FC_CLIENTS");  // stays a value
  ASSERT_TRUE(module->Insert_FC_Client(first, 1));
  ASSERT_TRUE(module->Insert_FC_Client(Client(2, false, 0), 2));
  EXPECT_FALSE(module->Insert_FC_Client(Client(2, true, 1), 2));  // the key is taken
  std::vector<fc_cl_data_rec> clients;
  ASSERT_TRUE(module->Load_FC_Clients(clients));
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_EQ(clients[0].NAME, first.NAME);
  EXPECT_TRUE(clients[0].IS_ACTIVE);
  EXPECT_EQ(clients[0].DR_REC_PER_SEC, 8);
  EXPECT_EQ(clients[0].PORT, 5001);
  EXPECT_EQ(clients[0].RE_EXEC, first.RE_EXEC);
  EXPECT_FALSE(clients[0].DONT_ReDO);
  EXPECT_FALSE(clients[1].IS_ACTIVE);      // an inactive one after an active one
  EXPECT_EQ(clients[1].DR_REC_PER_SEC, 1);  // 0 loads as 1

  fc_cl_data_rec changed = Client(2, true, 3);
  changed.IP = QStringLiteral("10.0.0.9");
  ASSERT_TRUE(module->Update_FC_Client(changed));
  ASSERT_TRUE(module->Delete_FC_Client(1));
  // Loading into the vector that still holds the two earlier records must replace them; appending
  // would give three here.
  ASSERT_TRUE(module->Load_FC_Clients(clients));
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_EQ(clients[0].IP, QStringLiteral("10.0.0.9"));
  EXPECT_EQ(clients[0].DR_REC_PER_SEC, 3);
}

TEST_F(IfcDm1Test, QueueTableWithGeneratorKeyAndTriggerAndItsRows) {
  auto module = Open();
  EXPECT_FALSE(module->Queue_Table_Exists(7));
  ASSERT_TRUE(module->Create_Queue_Table(7));
  EXPECT_TRUE(module->Create_Queue_Table(7));  // there already
  // The names of the generator, key and trigger are built from the table's own: IFC_7 gives
  // IFC_7_AA_GEN, PK_IFC_7 and BI_IFC_7.
  EXPECT_EQ(Names(*module, QStringLiteral("select rdb$generator_name from rdb$generators where "
                                          "rdb$generator_name = 'IFC_7_AA_GEN'")),
            QStringList{QStringLiteral("IFC_7_AA_GEN")});
  EXPECT_EQ(Names(*module, QStringLiteral("select rdb$constraint_name from rdb$relation_constraints where "
                                          "rdb$relation_name = 'IFC_7' and rdb$constraint_type = 'PRIMARY KEY'")),
            QStringList{QStringLiteral("PK_IFC_7")});
  EXPECT_EQ(Names(*module, QStringLiteral("select rdb$trigger_name from rdb$triggers where "
                                          "rdb$relation_name = 'IFC_7'")),
            QStringList{QStringLiteral("BI_IFC_7")});

  TFC_Queue_Row gi;
  gi.REC_ID = 1;
  gi.DB_AA = 12;
  gi.RN = QStringLiteral("101");
  gi.CUST_NAME = QStringLiteral("Παπαδόπουλος '; --");
  gi.PMS_AA = 501;
  gi.GS = true;
  gi.DT_ARRIVED = Encode_Date_Time(2026, 12, 16, 14, 0, 0);
  gi.DA_TI = Encode_Date_Time(2026, 12, 17, 9, 0, 0);
  gi.WS = QStringLiteral("FRONT");
  TFC_Queue_Row gc = gi;
  gc.REC_ID = 2;
  gc.OLD_DB_AA = 11;
  gc.OLD_RN = QStringLiteral("100");
  TFC_Queue_Row go = gi;
  go.REC_ID = 3;
  go.SF = true;
  TFC_Queue_Row re = gi;
  re.REC_ID = 7;
  ASSERT_TRUE(module->Queue_Insert(7, gi));
  ASSERT_TRUE(module->Queue_Insert(7, gc));
  ASSERT_TRUE(module->Queue_Insert(7, go));
  // Of the record kinds tried, 1, 2 and 3 are stored and 7 is refused, although the rest of the
  // row is the same as the first.
  EXPECT_FALSE(module->Queue_Insert(7, re));
  EXPECT_FALSE(module->Queue_Insert(8, gi));  // no table

  std::vector<TFC_Queue_Row> rows;
  // The second argument limits the rows: three are stored, two come back, the oldest first. A
  // limit above the stock, as with 5 below, returns what there is.
  ASSERT_TRUE(module->Read_Queue(7, 2, rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].REC_ID, 1);
  EXPECT_EQ(rows[0].CUST_NAME, gi.CUST_NAME);
  EXPECT_EQ(rows[0].DT_ARRIVED, gi.DT_ARRIVED);
  EXPECT_EQ(rows[0].DT_DEPARTURE, No_Date);
  EXPECT_TRUE(rows[0].GS);
  EXPECT_EQ(rows[1].REC_ID, 2);
  EXPECT_EQ(rows[1].OLD_RN, QStringLiteral("100"));
  // AA is not set by the test; it comes from the table's generator, so it rises in the order of
  // the inserts.
  EXPECT_LT(rows[0].AA, rows[1].AA);

  ASSERT_TRUE(module->Delete_Queued(7, rows[0].AA, false));
  EXPECT_EQ(module->Queue_Count(7), 2);
  ASSERT_TRUE(module->Read_Queue(7, 5, rows));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[1].SF);
  // With false only the named row went, three becoming two. With true, given the last row's AA,
  // one call empties the queue, and the numbering goes back to its start.
  ASSERT_TRUE(module->Delete_Queued(7, rows.back().AA, true));
  EXPECT_EQ(module->Queue_Count(7), 0);
  // The generator starts again.
  ASSERT_TRUE(module->Queue_Insert(7, go));
  ASSERT_TRUE(module->Read_Queue(7, 5, rows));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].AA, 1);

  EXPECT_TRUE(module->Drop_Queue_Table(7));
  EXPECT_FALSE(module->Queue_Table_Exists(7));
  // In Firebird a generator is an object apart from the table and survives a plain drop of it, so
  // it has to be dropped as well. Left behind, it would be in the way when the queue is made
  // again.
  EXPECT_TRUE(Names(*module, QStringLiteral("select rdb$generator_name from rdb$generators where "
                                            "rdb$generator_name = 'IFC_7_AA_GEN'"))
                  .isEmpty());
  EXPECT_TRUE(Names(*module, QStringLiteral("select rdb$trigger_name from rdb$triggers where "
                                            "rdb$trigger_name = 'BI_IFC_7'"))
                  .isEmpty());
  EXPECT_TRUE(module->Drop_Queue_Table(7));  // true when there is nothing to drop
}

// Table names cannot be bound as parameters and have to go into the statement's text. Building
// them from a checked number, with no name at all outside 1 to 255, keeps other text out.
TEST_F(IfcDm1Test, QueueTableNamesOnlyFromInterfaceNumbersOneTo255) {
  EXPECT_EQ(FC_Queue_Table_Name(1), QStringLiteral("IFC_1"));
  EXPECT_EQ(FC_Queue_Table_Name(255), QStringLiteral("IFC_255"));
  EXPECT_FALSE(FC_Queue_Table_Name(0));
  EXPECT_FALSE(FC_Queue_Table_Name(256));
  EXPECT_FALSE(FC_Queue_Table_Name(-3));
  auto module = Open();
  EXPECT_FALSE(module->Create_Queue_Table(0));
  EXPECT_FALSE(module->Create_Queue_Table(1000));
}

TEST_F(IfcDm1Test, EverythingIsRefusedWhileTheMainDatabaseIsNotConnected) {
  auto module = Open();
  main_connected = false;
  EXPECT_FALSE(module->Exec_Statement(QStringLiteral("create table X (A integer)"), false));
  EXPECT_FALSE(module->Create_Queue_Table(3));
  EXPECT_FALSE(module->Insert_FC_Client(Client(3, true, 1), 3));
  // The version stored is 6; getting the caller's default of -1 shows that the refusal comes
  // before any reading.
  EXPECT_EQ(module->Get_Int_Var(QStringLiteral("DB_VER"), -1), -1);
  EXPECT_FALSE(module->Exec_SQL(QStringLiteral("select 1 from rdb$database")).isValid());
  TIfc_Query_And_Trans query;
  EXPECT_FALSE(module->New_Query_And_Trans(query));
  EXPECT_FALSE(query.Transaction);
  main_connected = true;
  // Asked only after the flag is back, since a refused query could not show whether the table
  // exists. The refused create was dropped, not kept for later.
  EXPECT_FALSE(module->Table_Exists(QStringLiteral("X")));
}

TEST_F(IfcDm1Test, ExecSqlResultRules) {
  auto module = Open();
  ASSERT_TRUE(module->Exec_Statement(QStringLiteral("create table T (A integer, B varchar(5))"), false));
  // A statement without a result set returns its number of affected rows, while one with a
  // returning clause gives the returned value. After these two the table holds (1, 'x') and (2,
  // null), which the results below rest on.
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("insert into T (A, B) values (?, ?)"), {1, QStringLiteral("x")}).toInt(), 1);
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("insert into T (A) values (2) returning A")).toInt(), 2);
  // One row: its value, or its values; a null text is empty.
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("select A from T where A = 1")).toInt(), 1);
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("select A, B from T where A = 2")).toList(),
            (QVariantList{2, QString()}));
  // Several rows: their count; none: null; single-row flag: the first.
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("select A from T")).toInt(), 2);
  EXPECT_TRUE(module->Exec_SQL(QStringLiteral("select A from T where A = 9")).isNull());
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("select A from T order by A desc"), {}, true).toInt(), 2);
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("update T set B = 'y'")).toInt(), 2);
  EXPECT_EQ(module->Exec_SQL(QStringLiteral("delete from T where A = ?"), {2}).toInt(), 1);
  // A failed statement gives an invalid variant, which a caller can tell from the count of 0 or
  // more that a successful change returns.
  EXPECT_FALSE(module->Exec_SQL(QStringLiteral("select nothing from nowhere")).isValid());
}


}  // namespace
}  // namespace zento
