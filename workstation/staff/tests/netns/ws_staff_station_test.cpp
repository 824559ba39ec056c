// The workstation's staff windows against the real ZENTO_CS inside a network namespace
// of its own, on a copy of the template database with two staff members: the list shows
// what the station pushed; deleting a member is request 17/8, which the station carries
// out and answers with record 7 and record 25, ending the wait and removing the row; a new
// member is saved ("Saved"), and changing his code to a taken one is refused with the
// holder's name while the editor stays open.
#include "workstation/tests/support/ws_station_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSpinBox>
#include <QTimeEdit>

#include <functional>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "components/my_string_grid.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/scoped_fake.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/server_link.h"
#include "testkit/sim_workstation.h"
#include "workstation/staff/form_all_staff_cs.h"
#include "workstation/staff/form_select_staff_access_cs.h"
#include "workstation/staff/form_select_staff_lives_cs.h"
#include "workstation/staff/form_ypallilos_cs.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/wire/request_decoders.h"

namespace zento {
namespace {

using namespace zento::test;

class WsStaffStationTest : public WsStationFixture {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void TearDown() override {
    ws::Ws_Staff_Env = {};
    WsStationFixture::TearDown();
  }

  // Starts the station and links the workstation to it; the requests sent are kept.
  void Start_Linked(ws::TServer_Link& link, const std::function<bool()>& model_ready) {
    station_ = Start_Station();
    ASSERT_EQ(station_->state(), QProcess::Running);
    ASSERT_TRUE(Link_Up(link, QStringLiteral("WSSTAFF"), model_ready, 30000)) << Log_Text();
    ws::Ws_Staff_Env.Send_Request = [this, &link](const TReq_Bytes& request) {
      sent_.push_back(request);
      return link.Send_Request_Rec(request);
    };
    ws::Ws_Staff_Env.Is_Allowed = [](int) { return true; };
    ws::Ws_Staff_Env.Show_OSD = [](const QString&, int, ws::TOSD_Colour) {};
    ws::Ws_Staff_Env.Language = [] { return 0; };
  }
  int Rooms_In_Model() {
    std::scoped_lock lock(ws::Rooms_List.Lock);
    return static_cast<int>(ws::Rooms_List.Items.size());
  }
  int Int_Of(const QString& sql, const FbParams& values) {
    int value = -1;
    return Run(sql, values, &value) ? value : -1;
  }

  QProcess* station_ = nullptr;
  std::vector<TReq_Bytes> sent_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(WsStaffStationTest, DeleteAddAndATakenCodeThroughTheStation) {
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI) values (7, 'LEE', 'ANN', 1, '00:00:00', '23:59:59')"), {}));
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI) values (8, 'MARK', 'OS', 2, '00:00:00', '23:59:59')"), {}));
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  ws::TServer_Link link(ws_folder_);
  ASSERT_TRUE(Link_Up(link, QStringLiteral("WSSTAFF"), [&] { return ws::Get_Staff_By_AA(8) != nullptr; }, 30000)) << Log_Text();
  QStringList osd;
  ws::Ws_Staff_Env.Send_Request = [&link](const TReq_Bytes& request) { return link.Send_Request_Rec(request); };
  ws::Ws_Staff_Env.Is_Allowed = [](int) { return true; };
  ws::Ws_Staff_Env.Show_OSD = [&osd](const QString& text, int, ws::TOSD_Colour) { osd << text; };
  ws::Ws_Staff_Env.Language = [] { return 0; };

  ws::TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  list.show();
  ASSERT_EQ(list.Data_Rows(), 2);
  list.Grid1->SetRow(list.Row_Of(7));
  dialogs_.fake.answer(6);
  list.DelYBtnClick();
  EXPECT_TRUE(list.Waiting());
  ASSERT_TRUE(processUntil([&] { return list.Row_Of(7) < 0 && !list.Waiting(); }, 5000));
  EXPECT_EQ(ws::Get_Staff_By_AA(7), nullptr);
  EXPECT_EQ(list.Data_Rows(), 1);

  {
    // Shown, the editor takes the answers the list passes on.
    ws::TForm_ypallilos_CS editor(nullptr, 0);
    editor.show();
    editor.AAEdit->setValue(12);
    editor.SurnameEdit->setText(QStringLiteral("NEW"));
    editor.OkBtnClick();
    ASSERT_TRUE(processUntil([&] { return editor.result() == QDialog::Accepted; }, 5000)) << osd.join(',').toStdString();
    EXPECT_EQ(osd, QStringList{"Saved"});
  }
  ASSERT_TRUE(processUntil([&] { return ws::Get_Staff_By_AA(12) != nullptr; }, 5000));
  {
    ws::TForm_ypallilos_CS editor(nullptr, 12);
    editor.show();
    editor.AAEdit->setValue(8);
    editor.OkBtnClick();
    ASSERT_TRUE(processUntil([&] { return !editor.Waiting(); }, 5000));
    EXPECT_EQ(dialogs_.fake.messages().last(),
              QStringLiteral("ERROR|The employee code, should be unique among other employees.\rThis code belongs to "
                             "employee: MARK OS (maintainer)|64"));
    EXPECT_EQ(editor.result(), 0);
  }
  link.Stop();
  expectCleanEndBy(station, SIGTERM);
}

// Fifty rooms, a member with a network key. The access dialog with
// the first 48 lines ticked sends 19/1 and three parts of 19/2 (24, 24, then only the end
// mark with the last flag); the station stores exactly those 48 rooms and "until 23:59" as
// the day's last millisecond. Lodging him in room 120 is request 18/1; the station stores
// it and pushes the member, so this desk's list knows his room; moving him on to room 130
// names 120 as the room he leaves.
TEST_F(WsStaffStationTest, AccessOfFortyEightRoomsAndTheLivesInChoiceAreStored) {
  QList<int> room_aa;
  for (int number = 101; number <= 150; ++number) {
    int aa = 0;
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE) values (?, 0) returning AA"), {number}, &aa));
    room_aa << aa;
  }
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, KEY1, ACCESS_APO, ACCESS_MEXRI) "
                                 "values (7, 'LEE', 'ANN', 1, 1, '00:00:00', '12:00:00')"),
                  {}));
  ws::TServer_Link link(ws_folder_);
  Start_Linked(link, [&] { return ws::Get_Staff_By_AA(7) != nullptr && Rooms_In_Model() == 50; });
  if (HasFatalFailure()) return;

  QSet<int> ticked;
  {
    ws::TForm_select_staff_access_CS access(nullptr, 7);
    access.Fill();
    access.show();
    ASSERT_EQ(access.Select_Rooms_Box->count(), 50);
    for (int i = 0; i < 48; ++i) {
      access.Select_Rooms_Box->item(i)->setCheckState(Qt::Checked);
      ticked << access.Select_Rooms_Box->item(i)->data(Qt::UserRole).toInt();
    }
    access.MexriEdit1->setTime(QTime(23, 59));
    sent_.clear();
    access.SaveBtnClick();
    ASSERT_TRUE(processUntil([&] { return access.result() == QDialog::Accepted; }, 10000));
  }
  ASSERT_EQ(sent_.size(), 4u);
  std::vector<TStaff_Access_Req> parts;
  for (const TReq_Bytes& request : sent_) parts.push_back(Decode_Staff_Access(request));
  EXPECT_EQ(parts[0].Kind, 1);
  EXPECT_EQ(parts[0].Staff_AA, 7);
  const std::vector<std::tuple<bool, bool, std::size_t>> shapes{{true, false, 24}, {false, false, 24}, {false, true, 0}};
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const auto& [first, last, rooms] = shapes[i];
    EXPECT_EQ(parts[i + 1].Kind, 2) << i;
    EXPECT_EQ(parts[i + 1].New_List, first) << i;
    EXPECT_EQ(parts[i + 1].Last_Part, last) << i;
    EXPECT_EQ(parts[i + 1].Rooms.size(), rooms) << i;
  }
  const QString stored_rooms = QStringLiteral("select count(*) from NET_KEYS where STAFF_AA = 7");
  ASSERT_TRUE(processUntil([&] { return Int_Of(stored_rooms, {}) == 48; }, 5000)) << Int_Of(stored_rooms, {});
  for (int aa : room_aa)
    EXPECT_EQ(Int_Of(QStringLiteral("select count(*) from NET_KEYS where STAFF_AA = 7 and ROOM_AA = ?"), {aa}),
              ticked.contains(aa) ? 1 : 0)
        << aa;
  EXPECT_EQ(Int_Of(QStringLiteral("select datediff(millisecond from time '00:00:00' to ACCESS_MEXRI) from STAFF "
                                  "where AA = 7"),
                   {}),
            86399999);

  // (to, then the room he is in) for each move.
  for (const auto& [moved_to, present] : {std::pair{room_aa[19], 0}, std::pair{room_aa[29], room_aa[19]}}) {
    {
      ws::TForm_select_staff_lives_CS lives(nullptr, 7, 1);
      lives.Fill();
      lives.show();
      EXPECT_EQ(lives.Present_AA(), present);
      QListWidgetItem* choice = nullptr;
      for (int i = 0; i < lives.Select_Rooms_Box->count(); ++i)
        if (lives.Select_Rooms_Box->item(i)->data(Qt::UserRole).toInt() == moved_to) choice = lives.Select_Rooms_Box->item(i);
      ASSERT_NE(choice, nullptr);
      lives.Select_Rooms_Box->setCurrentItem(choice);
      sent_.clear();
      lives.SaveBtnClick();
      ASSERT_TRUE(processUntil([&] { return lives.result() == QDialog::Accepted; }, 10000));
    }
    ASSERT_EQ(sent_.size(), 1u);
    const TStaff_Action_Req move = Decode_Staff_Action(sent_[0]);
    EXPECT_EQ(move.Action, 1);
    EXPECT_EQ(move.Staff_AA, 7);
    EXPECT_EQ(move.Room_AA, moved_to);
    EXPECT_EQ(move.Previous_Room_AA, present);
    EXPECT_TRUE(processUntil(
        [&] { return Int_Of(QStringLiteral("select ROOM_DB_AA from STAFF where AA = 7"), {}) == moved_to; }, 5000));
    EXPECT_TRUE(processUntil([&] {
      std::scoped_lock lock(ws::Staff_List.Lock);
      return ws::Get_Staff_By_AA(7)->ROOM_DB_AA == moved_to;
    }, 5000));
  }
  link.Stop();
  expectCleanEndBy(station_, SIGTERM);
}

// A member added and one deleted at another desk reach the list open at this one.
TEST_F(WsStaffStationTest, AChangeAtAnotherDeskReachesTheOpenList) {
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI) values (7, 'LEE', 'ANN', 1, '00:00:00', '23:59:59')"), {}));
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI) values (8, 'MARK', 'OS', 2, '00:00:00', '23:59:59')"), {}));
  ws::TServer_Link link(ws_folder_);
  Start_Linked(link, [] { return ws::Get_Staff_By_AA(8) != nullptr; });
  if (HasFatalFailure()) return;
  ws::TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  list.show();
  ASSERT_EQ(list.Data_Rows(), 2);

  testkit::SimWorkstation desk;
  desk.connectTo(Ws_Station_Port, Station_Key(), QStringLiteral("SECONDDESK"), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.21"));
  ASSERT_TRUE(desk.waitForConnected());
  desk.sendReady();
  desk.sendRequest(testkit::SimRequest(17).u8(1, 6).i32(2, 30).i32(6, 30).str(10, 35, QStringLiteral("NEWMAN")).u8(72, 3));
  ASSERT_TRUE(processUntil([&] { return list.Row_Of(30) >= 0; }, 10000));
  EXPECT_EQ(list.Data_Rows(), 3);
  desk.sendRequest(testkit::SimRequest(17).u8(1, 8).i32(2, 7).i32(6, 7).str(10, 35, QStringLiteral("LEE")).str(46, 25, QStringLiteral("ANN")).u8(72, 1));
  ASSERT_TRUE(processUntil([&] { return list.Row_Of(7) < 0; }, 10000));
  EXPECT_EQ(list.Data_Rows(), 2);
  EXPECT_GE(list.Row_Of(30), 0);
  desk.disconnectFromStation();
  link.Stop();
  expectCleanEndBy(station_, SIGTERM);
}

}  // namespace
}  // namespace zento
