// The PMS link over the station's own database: a burst of check-ins applied in slices
// leaves the same rows whatever the slice holds, and a statement that fails in the
// middle of a slice loses that guest's row alone.

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "database/data_module.h"
#include "database/fb/fb_statement.h"
#include "pms/pms_link.h"
#include "pms/tests/fias_link_fixture.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_radius_notices.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/template_module.h"

namespace zento {
namespace {

// The main window's part: records wait until the test hands them over at once, as a
// queue of posted messages brings them to a busy main window.
class THolding_Window : public QObject, public MessageReceiver {
 public:
  explicit THolding_Window(TPms_Link& pms) : MessageReceiver(this), pms_(pms) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_FIAS_RECORD) held.append({wParam, lParam});
    if (msg == WM_FIAS_STATE) pms_.On_FIAS_Socket_State(int(wParam), int(lParam));
    return 0;
  }
  void Hand_Over() {
    for (const auto& [w, l] : held) pms_.On_FIAS_Record(w, l);
    held.clear();
  }
  QList<QPair<uintptr_t, intptr_t>> held;

 private:
  TPms_Link& pms_;
};

constexpr int Guests = 12;
constexpr int First_Room = 501;

class PmsLinkDatabaseTest : public FiasLinkFixture {
 protected:
  void SetUp() override {
    FiasLinkFixture::SetUp();
    Reset_Global_Lists();
    const QString data = folder_.path() + QStringLiteral("/data/");
    QString why;
    ASSERT_TRUE(testkit::Place_Template_Copy(copy_, data, &why)) << why.toStdString();
    module_ = std::make_unique<Tdm1>(testkit::Template_Module_Setup(Program_Folder, data));
    ASSERT_EQ(module_->Start_Result(), TDb_Start_Result::Connected);
    Install<TDataModuleService>(module_.get());
    setMainWindowHandle(window_.handle());
    Settings.FIAS_DATE = Encode_Date(2024, 3, 15);
    for (int i = 0; i < Guests; ++i) {
      TRoom* room = New_Room_Rec();
      room->ROOM_NAME = First_Room + i;
      room->PMS_ENABLED = true;
      room->CLEAN_ROOM_STATUS = 6;
      ASSERT_GT(module_->Save_Room(room), 0);
      Rooms_List.Add(room);
    }
  }
  void TearDown() override {
    pms_link_.Free_FIAS_Client();
    window_.Hand_Over();
    setMainWindowHandle(No_Window);
    Install<TDataModuleService>(nullptr);
    module_.reset();
    Free_Global_Lists();
    FiasLinkFixture::TearDown();
  }

  void Ready() {
    pms_link_.Create_FIAS_Client();
    for (int i = 0; i < 6 && !pms_link_.Pms_Link_Ready(); ++i) {
      tick_ += 1000;
      Set_Test_Tick_Count(tick_);
      pms_link_.FIAS_Tick();
      testkit::simWaitUntil([&] { return pms_link_.Pms_Link_Ready(); }, 1000);
    }
    ASSERT_TRUE(pms_link_.Pms_Link_Ready());
  }
  // Check-ins of guests 1..Guests into the rooms in order, handed to the link at once and
  // applied to the end.
  void Apply_Check_Ins() {
    window_.held.clear();
    for (int i = 0; i < Guests; ++i)
      pms_.sendRecord(QStringLiteral("GI|RN%1|G#%2|GNGuest|GF%2|GA240315|GD240317|GSN|").arg(First_Room + i).arg(i + 1));
    ASSERT_TRUE(testkit::simWaitUntil([&] { return window_.held.size() == Guests; }, 5000));
    window_.Hand_Over();
    for (int turn = 0; turn < 1000 && pms_link_.Waiting_Records() > 0; ++turn) QCoreApplication::processEvents();
    ASSERT_EQ(pms_link_.Waiting_Records(), 0u);
    // The last slice ends, and commits, once the event loop turns.
    for (int turn = 0; turn < 100 && module_->Shared_Commit_Open(); ++turn) QCoreApplication::processEvents();
    EXPECT_FALSE(module_->Shared_Commit_Open()) << "a slice left its work uncommitted";
  }
  // The stored guests and rented rooms, as a connection of its own reads them.
  QStringList Stored_Rows() {
    TDb_Connection reader;
    if (!module_->New_Connection(reader) || !reader.Transaction->start()) return {"no connection"};
    QStringList rows;
    for (const char* sql :
         {"select list(E, ';') from (select PMS_AA || '|' || NAME || '|' || R.ROOM_NAME as E from PMS_CUSTS C "
          "join ROOMS R on R.AA = C.ROOM_AA order by PMS_AA)",
          "select list(E, ';') from (select ROOM_NAME || '|' || IS_RENTED || '|' || coalesce(CUSTOMER_NAME, '') as E "
          "from ROOMS order by ROOM_NAME)"}) {
      FbStatement select(*reader.Database);
      select.prepare(*reader.Transaction, QString::fromUtf8(sql));
      select.execute(*reader.Transaction);
      rows << select.row().value(0).toString().split(u';');
    }
    return rows;
  }
  static QStringList Expected_Rows(int missing_guest) {
    QStringList guests;
    QStringList rooms;
    for (int i = 1; i <= Guests; ++i) {
      const QString name = QStringLiteral("Guest %1").arg(i);
      if (i != missing_guest) guests << QStringLiteral("%1|%2|%3").arg(i).arg(name).arg(First_Room + i - 1);
      rooms << QStringLiteral("%1|1|%2").arg(First_Room + i - 1).arg(name);
    }
    return guests + rooms;
  }

  testkit::ScopedFakeMessageBox boxes_;
  testkit::ScopedFakeRadiusNotices radius_;
  testkit::ScopedFakeWorkstationPush push_;
  testkit::ScopedFakeMainWindow main_window_;
  testkit::ScopedFakeDeviceLink device_link_;
  testkit::ScopedFakeArrivalList arrivals_;
  testkit::TempDatabase copy_;
  std::unique_ptr<Tdm1> module_;
  TPms_Link pms_link_;
  THolding_Window window_{pms_link_};
};

// One record a slice commits each record alone, as every statement was once; a slice
// that holds the whole burst shares one commit. Both leave the same rows.
TEST_F(PmsLinkDatabaseTest, ACheckInBurstOneRecordASliceLeavesEveryGuestsRows) {
  Ready();
  pms_link_.Set_Slice_Ms(0);
  Apply_Check_Ins();
  EXPECT_EQ(Stored_Rows(), Expected_Rows(0));
}

TEST_F(PmsLinkDatabaseTest, ACheckInBurstInOneSliceLeavesTheSameRows) {
  Ready();
  pms_link_.Set_Slice_Ms(60000);
  Apply_Check_Ins();
  EXPECT_EQ(Stored_Rows(), Expected_Rows(0));
}

// Another connection holds guest 5's row locked while the burst is applied in one slice:
// that guest's statement fails, and every other guest's rows are there.
TEST_F(PmsLinkDatabaseTest, AStatementFailingMidSliceLosesNoOtherGuest) {
  Ready();
  pms_link_.Set_Slice_Ms(60000);
  TDb_Connection blocker;
  ASSERT_TRUE(module_->New_Connection(blocker) && blocker.Transaction->start());
  FbStatement hold(*blocker.Database);
  ASSERT_TRUE(hold.prepare(*blocker.Transaction,
                           QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (5, 'held', 0)")) &&
              hold.execute(*blocker.Transaction));
  Apply_Check_Ins();
  blocker.Transaction->rollback();
  EXPECT_EQ(Stored_Rows(), Expected_Rows(5));
  EXPECT_NE(module_->Last_Sql_Error().iscCode, 0);
}

}  // namespace
}  // namespace zento
