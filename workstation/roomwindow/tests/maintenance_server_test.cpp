// The maintenance page on a Firebird server of the test's own, logged in as the workstation
// logs in there (the outside readers' user): its faults reach REPAIRS, a new unfixed one
// asks the station to mark the room for service, and a day's filter lists that whole day.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "components/date_edit.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "database/db_reader_user.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/repairs_rows.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fb_test_server.h"
#include "testkit/temp_database.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_blabi1_cs.h"
#include "workstation/roomwindow/form_blabi1_cs_logic.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"

using namespace zento;
using namespace zento::ws;

namespace {

// The AA keys of the two rooms SetUp inserts; REPAIRS refers to a room by this key in ROOM_DB_AA.
// The number a guest sees is ROOM_NAME, here 101 for key 40 and 102 for key 41.
constexpr int32_t Room_AA = 40;
constexpr int32_t Other_Room_AA = 41;

// Two connections work on one database: admin_ seeds rows and counts them directly, while dm_ is
// the workstation's own data module, which the page reads and writes through. A test opens the
// form with Open, drives its dialog through When_Dialog_Shows, then compares three things: the
// rows in REPAIRS, the grid, and the requests caught in sent_.
class MaintenanceServerTest : public ::testing::Test {
 protected:
  // The shared globals are reset before the skip check, so a skipped test leaves them fresh too.
  // GoogleTest runs TearDown even after a skip or a failed ASSERT here, so dm_ and form_ may still
  // be null there.
  void SetUp() override {
    testkit::Test_Application();
    Reset_Server_Options();
    Reset_Dm1_Globals();
    Reset_Client_Settings(folder());
    Model_Done(true);
    Model_Init();
    cur_room_data = TCur_Room_Data{};
    if (testkit::FbTestServer::serverBinary().isEmpty())
      GTEST_SKIP() << "the Firebird server (package firebird3.0-server) is not installed";
    QString why;
    ASSERT_TRUE(server_.start(&why)) << why.toStdString();
    const QString file = server_.dataFolder() + QStringLiteral("/data.fdb");
    ASSERT_TRUE(QFile::copy(testkit::TempDatabase::templatePath(), file));
    // QFile::copy carries over the template's permissions, so the owner's write right is set
    // explicitly before the server opens the copy for the inserts below.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The password given here must equal the DbUserPassword written to database.ini below, as dm_
    // logs in with the one from its folder. The result is not asserted because false is the normal
    // outcome on a fresh server.
    Ensure_Db_User(server_.serviceParams(), QStringLiteral("reader-pw-3"));  // false: made just now
    QFile ini(folder() + QStringLiteral("database.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\nDbUserPassword=reader-pw-3\n");
    ini.close();
    ASSERT_TRUE(admin_.attach(server_.connectParams(QStringLiteral("data.fdb")))) << admin_.lastError().message().toStdString();
    ASSERT_TRUE(Admin_Run(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (40, 101, 0)")));
    ASSERT_TRUE(Admin_Run(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (41, 102, 0)")));
    // The station's faults: one of room 101 on 5 March at 10:00, one of the room beside it.
    ASSERT_TRUE(Admin_Run(QStringLiteral("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, PERIGRAFI, IS_FIXED) "
                                         "values (40, '2026-03-05 10:00', 'tap', 0)")));
    ASSERT_TRUE(Admin_Run(QStringLiteral("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, PERIGRAFI, IS_FIXED) "
                                         "values (41, '2026-03-05 11:00', 'lamp', 0)")));
    // Built after database.ini is in place, and connected only after the server address and the
    // database path are set in the two globals below.
    dm_ = std::make_unique<Tdm1>(folder());
    Server_Addr = server_.host();
    DB_Path = file;
    ASSERT_TRUE(dm_->Connect_Database()) << boxes_.fake.messages().join('\n').toStdString();
  }
  void TearDown() override {
    // The form goes first because its fault store was made from the raw pointer dm_.get();
    // destroying dm_ earlier would leave the form with a dangling store.
    form_.reset();
    dm_.reset();
    admin_.detach();
    Model_Done(true);
    Reset_Dm1_Globals();
    Reset_Server_Options();
  }
  // Ends in a slash because file names are appended directly, as in folder() + "database.ini".
  QString folder() const { return program_.path() + QLatin1Char('/'); }
  // Runs one statement in a transaction of its own. The chain stops at the first step that fails
  // and gives false; the commit comes last, and without it dm_'s separate connection would not see
  // the row.
  bool Admin_Run(const QString& sql) {
    FbTransaction transaction(admin_);
    FbStatement statement(admin_);
    return transaction.start() && statement.prepare(transaction, sql) && statement.execute(transaction) &&
           transaction.commit();
  }
  // The room's faults as the database holds them now.
  std::vector<TRepair_Row> Stored(int32_t room_aa) {
    // Only the room is set and the rest of the filter keeps its defaults, so the dates and the
    // unfixed tick chosen on the page have no influence on what is read here.
    TRepairs_Filter all;
    all.Room_AA = room_aa;
    std::vector<TRepair_Row> rows;
    // A failed read is recorded as a test failure, so an empty result cannot pass unnoticed as "no
    // faults left".
    EXPECT_TRUE(dm_->Read_Repairs(all, rows));
    return rows;
  }
  // A failing ASSERT in here returns from Open alone, so each test checks HasFatalFailure()
  // straight after the call before it touches form_.
  void Open(int32_t aa, int32_t number) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    room_ = Apply_Room_Record(image).Room;
    TRoom_CS_Link link;
    // Nothing is sent: the record is kept and reported as accepted, so sent_.size() is the number
    // of requests the form has made since it was opened.
    link.Send_Request = [this](const TReq_Bytes& rec) {
      sent_.push_back(rec);
      return true;
    };
    link.Faults = Dm1_Faults_Store(dm_.get());
    form_ = std::make_unique<TForm_a_room_CS>(link);
    ASSERT_TRUE(form_->Prepare(room_, 7, 0));  // column 7: "Maintenance"
    form_->show();
  }
  // Acts on the fault dialog once it runs modally.
  static void When_Dialog_Shows(std::function<void(TForm_Blabi1_CS&)> act) {
    // Must be called before the dialog is opened, since the opening call blocks until the dialog
    // closes. The zero timer then fires inside the dialog's own event loop. It looks up to 100
    // times with 10 ms between, about a second; if no fault dialog turns up, act is not run.
    QTimer::singleShot(0, [act] {
      for (int i = 0; i < 100; ++i) {
        if (auto* dialog = dynamic_cast<TForm_Blabi1_CS*>(QApplication::activeModalWidget())) {
          act(*dialog);
          return;
        }
        QTest::qWait(10);
      }
    });
  }
  // Adds a fault through the dialog, as the operator fills it.
  void Add_Fault(const QString& text, bool fixed) {
    // The handler is queued first and Fault_Add called last; the other way round the modal dialog
    // would wait with nobody to press Save.
    When_Dialog_Shows([text, fixed](TForm_Blabi1_CS& dialog) {
      dialog.MyDBEdit4->setText(text);
      if (fixed) dialog.MyDBCheckBox1->click();
      QTest::mouseClick(dialog.SaveBtn, Qt::LeftButton);
    });
    form_->Fault_Add();
  }
  // Gives -1 when a step fails or no row comes back, so an expected count of 0 cannot be met by a
  // broken query.
  int64_t Admin_Count(const QString& sql) {
    FbTransaction transaction(admin_);
    FbStatement statement(admin_);
    if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction) ||
        !statement.hasRow())
      return -1;
    return statement.row().value(0).toInt64();
  }

  // Members are destroyed in reverse order, so the connections go before the server and the server
  // before the folder.
  QTemporaryDir program_;
  testkit::FbTestServer server_;
  FbAttachment admin_;
  std::unique_ptr<Tdm1> dm_;
  TRoom* room_ = nullptr;
  std::vector<TReq_Bytes> sent_;
  std::unique_ptr<TForm_a_room_CS> form_;
  // The fakes are in place from construction, before SetUp runs, so a message raised while
  // connecting is caught and can be printed by the ASSERT there.
  testkit::ScopedFakeMessageBox boxes_;
  testkit::ScopedFakeDialogs dialogs_;
};

// The room's stored faults go 1, 2 (door), 4 (bulb and shower), 3 (one deleted), 0 (all deleted),
// while the requests sent stay at the single one that "door" caused.
TEST_F(MaintenanceServerTest, FaultsAreStoredAsTheReaderUserAndOnlyANewUnfixedOneAsksForService) {
  Open(Room_AA, 101);
  if (HasFatalFailure()) return;
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 1) << "the station's fault of the room";

  Add_Fault(QStringLiteral("door"), false);
  ASSERT_EQ(Stored(Room_AA).size(), 2u) << dialogs_.fake.calls().join('\n').toStdString();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], Encode_Service({Room_AA}));
  EXPECT_EQ(form_->Faults_Grid->rowCount(), 2);

  // Fixed at once, or for a room already needing service: stored, nothing asked.
  Add_Fault(QStringLiteral("bulb"), true);
  // Set directly on the room the form was prepared with, standing for a station that already
  // reports the need for service; "shower" is unfixed, yet it must not ask again.
  room_->Decoded[DS_NEED_SERVICE] = 1;
  Add_Fault(QStringLiteral("shower"), false);
  EXPECT_EQ(Stored(Room_AA).size(), 4u);
  EXPECT_EQ(sent_.size(), 1u);

  // Deleting one is the database's alone; the other room keeps its fault.
  form_->Faults_Grid->setCurrentCell(0, 0);
  // The reply is handed to the fake before the call, because Fault_Delete runs to its end before
  // the test gets control back. It is given again for the second deletion.
  dialogs_.fake.answer(6);
  form_->Fault_Delete(Qt::NoModifier);
  EXPECT_EQ(Stored(Room_AA).size(), 3u);
  EXPECT_EQ(sent_.size(), 1u);
  dialogs_.fake.answer(6);
  // With Alt held the whole room is cleared, not just the current row: three faults go to none,
  // and room 41 still has its one.
  form_->Fault_Delete(Qt::AltModifier);
  EXPECT_TRUE(Stored(Room_AA).empty());
  EXPECT_EQ(Stored(Other_Room_AA).size(), 1u);
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_EQ(form_->Faults_Grid->rowCount(), 0);
}

TEST_F(MaintenanceServerTest, OneDaysFilterListsThatDaysFaultsAndTheUnfixedTickTheUnfixedOnly) {
  ASSERT_TRUE(Admin_Run(QStringLiteral("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, PERIGRAFI, IS_FIXED) "
                                       "values (40, '2026-03-05 23:30', 'fixed late', 1)")));
  // The first instant after the filtered day. An upper bound that included the following midnight
  // would list this row, while one that stopped at 5 March 00:00 would lose both the 10:00 and the
  // 23:30 faults.
  ASSERT_TRUE(Admin_Run(QStringLiteral("insert into REPAIRS (ROOM_DB_AA, DATE_CREATED, PERIGRAFI, IS_FIXED) "
                                       "values (40, '2026-03-06 00:00', 'next day', 0)")));
  Open(Room_AA, 101);
  if (HasFatalFailure()) return;
  // "tap", "fixed late" and "next day"; the "lamp" of room 41 does not belong here.
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 3);
  form_->Faults_From->SetDate(QDate(2026, 3, 5));
  form_->Faults_To->SetDate(QDate(2026, 3, 5));
  // Setting the two dates is followed by an explicit refresh, and its result is asserted so that a
  // refused date range cannot leave the old rows to be counted.
  ASSERT_TRUE(form_->Refresh_Faults());
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 2);  // 10:00 and 23:30, not the next midnight
  for (const TRepair_Row& row : form_->Fault_Rows) EXPECT_EQ(row.ROOM_DB_AA, Room_AA);
  // No refresh is called after this click: the tick has to reload the list itself. The day's
  // filter still holds, so of the two rows only the unfixed "tap" remains.
  form_->Faults_Unfixed->click();
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 1);
  EXPECT_EQ(form_->Fault_Rows[0].PERIGRAFI, QStringLiteral("tap"));
}

// Covers both ways a fault is saved: "tap" is edited and "door" is added, each with its reported
// date cleared by a click on Label13 before Save.
TEST_F(MaintenanceServerTest, ClearingTheReportedDateStoresNoDateOnAddAndOnEdit) {
  Open(Room_AA, 101);
  if (HasFatalFailure()) return;
  const auto clear_reported_and_save = [](TForm_Blabi1_CS& dialog) {
    QTest::mouseClick(dialog.Label13, Qt::LeftButton);
    QTest::mouseClick(dialog.SaveBtn, Qt::LeftButton);
  };
  // The grid holds a single row at this point, so row 0 is the fault that Fault_Edit will open.
  form_->Faults_Grid->setCurrentCell(0, 2);  // the station's "tap"
  When_Dialog_Shows(clear_reported_and_save);
  form_->Fault_Edit();
  When_Dialog_Shows([&](TForm_Blabi1_CS& dialog) {
    dialog.MyDBEdit4->setText(QStringLiteral("door"));
    clear_reported_and_save(dialog);
  });
  form_->Fault_Add();
  EXPECT_EQ(Admin_Count(QStringLiteral("select count(*) from REPAIRS where ROOM_DB_AA = 40 and DATE_CREATED is null")),
            2);
  // Catches a cleared date stored as some very early real date. In SQL a null compared with < is
  // not true, so the two null rows are not counted here.
  EXPECT_EQ(Admin_Count(QStringLiteral("select count(*) from REPAIRS where DATE_CREATED < '1900-01-01'")), 0);
  const std::vector<TRepair_Row> rows = Stored(Room_AA);
  ASSERT_EQ(rows.size(), 2u);
  for (const TRepair_Row& row : rows) EXPECT_FALSE(row.DATE_CREATED.has_value()) << row.PERIGRAFI.toStdString();
  ASSERT_EQ(form_->Faults_Grid->rowCount(), 2);
  // Column 0 shows the reported date; with none stored it must be blank, not a placeholder date.
  for (int r = 0; r < 2; ++r) EXPECT_EQ(form_->Faults_Grid->item(r, 0)->text(), QString());
}

}  // namespace
