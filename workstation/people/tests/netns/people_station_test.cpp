// The arriving groups window and its editors against the real ZENTO_CS inside a network
// namespace of its own (scripts/netns), on a copy of the template database with two rooms:
// a group and a customer made from this desk are stored by the station, come back to this
// desk's tree and reach a second desk as records 8 and 9; a PMS guest moved from the move
// dialog is moved by the station and its record 21 reaches every desk.
#include "workstation/tests/support/ws_station_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <signal.h>

#include "components/date_edit.h"
#include "components/my_edit.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/sim_workstation.h"
#include "workstation/client_settings.h"
#include "workstation/people/form_group_cs.h"
#include "workstation/people/form_groups_cs.h"
#include "workstation/people/form_pelatis_cs.h"
#include "workstation/people/form_select_to_move_cs.h"
#include "workstation/people/models/group_tree_model.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/link_key.h"

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimWorkstation;

constexpr quint16 Workstation_Port = Ws_Station_Port;

// Runs real windows of this desk against a live station. Start_Linked() brings up the station and
// this desk's link, Start_Desk() adds a simulated second desk, and the tests then compare three
// views of the same change: this desk's model, the other desk's records and the database.
class PeopleStationTest : public WsStationFixture {
 public:
  // The windows need a widgets application in place of the station fixture's core one.
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // outlast this function.
    static int argc = 1;
    static char name[] = "workstation_people_netns_tests";
    static char* argv[] = {name, nullptr};
    // When an application already exists, app() stays null and the reset at the end of the suite
    // does nothing.
    if (!QCoreApplication::instance()) app() = std::make_unique<QApplication>(argc, argv);
  }
  // Ends the application while main() is still running and does not leave it to the destruction of
  // statics at exit.
  static void TearDownTestSuite() { app().reset(); }

 protected:
  // A static inside a function is built on first use, and both static suite functions reach the
  // same pointer through it.
  static std::unique_ptr<QApplication>& app() {
    static std::unique_ptr<QApplication> instance;
    return instance;
  }
  // Starts the station and links this workstation; null when either did not come up.
  QProcess* Start_Linked(ws::TServer_Link& link, std::size_t rooms) {
    QProcess* station = Start_Station();
    if (station->state() != QProcess::Running) return nullptr;
    // Being in the record phase is not enough, because the rooms arrive as records after it
    // begins. Waiting for the count as well makes sure the rooms a test inserted are in the model.
    // The list is read under its lock.
    const bool linked = Link_Up(link, QStringLiteral("WSTEST"), [&] {
      std::lock_guard lock(ws::Rooms_List.Lock);
      return link.In_Record_Phase() && ws::Rooms_List.Items.size() >= rooms;
    });
    return linked ? station : nullptr;
  }
  // Returns the first top line with that name, or an invalid index when there is none, so the
  // waiting loops can simply test isValid().
  static QModelIndex Group_Named(const ws::TGroup_Tree_Model& model, const QString& name) {
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.Line(model.index(row, 0)).ONOMA == name) return model.index(row, 0);
    return {};
  }

  // A second desk through the text phase into the record phase.
  void Start_Desk(SimWorkstation& desk) {
    desk.connectTo(Workstation_Port, Station_Key());
    // An ASSERT leaves only the function it stands in. The callers therefore wrap this one in
    // ASSERT_NO_FATAL_FAILURE, without which a test would go on with a desk that never connected.
    ASSERT_TRUE(desk.waitForConnected());
    desk.sendReady();
    desk.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa"), false,
                   QStringLiteral("desk"));
    // The condition never holds, so this is a plain 500 ms of event handling. It gives the desk's
    // first records time to arrive before a test counts them.
    processUntil([] { return false; }, 500);
  }

  testkit::ScopedFakeWsMainView view_;
};

TEST_F(PeopleStationTest, AGroupAndItsCustomerMadeHereAreStoredAndReachBothDesks) {
  int room_aa = 0;
  // The rooms are written before the station starts, and Start_Linked() below waits until both
  // have come to this desk. The AA is the database's own choice and is read back for the later
  // checks.
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (101, 0, ?) returning AA"),
                  {static_cast<qint64>(0x020000000101)}, &room_aa));
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (102, 0, ?)"),
                  {static_cast<qint64>(0x020000000102)}));
  view_.fake.allowed = {12, 13, 14};
  ws::TServer_Link link(ws_folder_);
  QProcess* station = Start_Linked(link, 2);
  ASSERT_TRUE(station) << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  SimWorkstation desk;
  ASSERT_NO_FATAL_FAILURE(Start_Desk(desk));

  ws::TArrival_Editor_Links editor_links;
  editor_links.Send_Request = [&link](const TReq_Bytes& r) { return link.Send_Request_Rec(r); };
  editor_links.Show_Message = [](const QString&, const QString&, int) {};
  ws::TGroups_Links links;
  // Window and editors send through the same link, so the requests of both leave from this one
  // desk.
  links.Send_Request = editor_links.Send_Request;
  links.Connected = [&link] { return link.Connected(); };
  links.Is_Action_Allowed = [](int) { return true; };
  links.Editors = editor_links;
  ws::TForm_Groups groups(links);
  groups.show();

  ws::TForm_Group group_editor(editor_links);
  group_editor.Preset_New();
  group_editor.MyDBEdit1->setText(QStringLiteral("TOUR"));
  group_editor.DBDateEdit1->SetDate(QDate::currentDate());
  group_editor.show();
  // Counted just before the save: the desk may already hold records 8 from its start, and only a
  // later one proves that the new group was passed on.
  const int desk_groups = desk.recordsOfType(8).size();
  group_editor.SaveBtnClick();
  // The closed editor and the new line are awaited together, so the test does not depend on which
  // comes first.
  ASSERT_TRUE(processUntil([&] { return !group_editor.isVisible() && Group_Named(*groups.Model(), QStringLiteral("TOUR")).isValid(); },
                           20000))
      << "the station's answer closes the editor and its record 8 adds the line";
  // The group's AA comes back with the record. All checks from here on use it and not the name.
  const int32_t group_aa = groups.Model()->Line(Group_Named(*groups.Model(), QStringLiteral("TOUR"))).AA;
  // Asks the database itself, since the line in the tree shows only what the station sent.
  EXPECT_EQ(Value(QStringLiteral("select ONOMA from ARRIVAL_GROUPS where AA = ?"), {group_aa}).toString(),
            QStringLiteral("TOUR"));
  ASSERT_TRUE(desk.waitFor([&] { return desk.recordsOfType(8).size() > desk_groups; }, 10000));
  EXPECT_EQ(desk.recordsOfType(8).last().integer(QStringLiteral("aa")), group_aa);

  ws::TForm_Pelatis_CS cust_editor(editor_links);
  // A copy of the line, so the values stay the same whatever happens to the tree. Prepare_New
  // takes HMERA_OUT before HMERA_IN.
  const ws::TGroup_Line group = groups.Model()->Line(groups.Model()->Group_Index(group_aa));
  ASSERT_TRUE(cust_editor.Prepare_New(group_aa, group.HMERA_OUT, group.HMERA_IN, group.ONOMA));
  cust_editor.MyDBEdit1->setText(QStringLiteral("SMITH"));
  // The entry may hold more text than the number, hence the search for a part of it; "102" does
  // not contain "101".
  const int room_row = cust_editor.RoomsCombo->findText(QStringLiteral("101"), Qt::MatchContains);
  ASSERT_GE(room_row, 0);
  cust_editor.RoomsCombo->setCurrentIndex(room_row);
  cust_editor.show();
  const int desk_custs = desk.recordsOfType(9).size();
  cust_editor.SaveBtnClick();
  // Group_Index() is asked anew on every round, because a model index must not be kept while
  // records change the tree.
  ASSERT_TRUE(processUntil(
      [&] { return !cust_editor.isVisible() && groups.Model()->Customers(groups.Model()->Group_Index(group_aa)).size() == 1; },
      20000));
  const ws::TGroup_Line cust = groups.Model()->Customers(groups.Model()->Group_Index(group_aa)).first();
  EXPECT_EQ(cust.ONOMA, QStringLiteral("SMITH"));
  EXPECT_EQ(cust.ROOM_AA, room_aa);
  ASSERT_TRUE(desk.waitFor([&] { return desk.recordsOfType(9).size() > desk_custs; }, 10000));
  const testkit::SimRecord seen = desk.recordsOfType(9).last();
  EXPECT_EQ(seen.integer(QStringLiteral("group_aa")), group_aa);
  EXPECT_EQ(seen.integer(QStringLiteral("room_aa")), room_aa);

  desk.disconnectFromStation();
  link.Stop();
  // The station is ended before the last count, so the row found is one that outlives it.
  expectCleanEndBy(station, SIGTERM);
  int count = 0;
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from ARRIVAL_CUSTS where GROUP_AA = ? and ONOMA = 'SMITH' and ROOM_AA = ?"),
                  {group_aa, room_aa}, &count));
  EXPECT_EQ(count, 1);
}

TEST_F(PeopleStationTest, APmsGuestMovedFromTheMoveDialogIsMovedAndEveryDeskIsTold) {
  int source_aa = 0, destination_aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, IS_RENTED) values (101, 0, ?, 1) "
                                 "returning AA"),
                  {static_cast<qint64>(0x020000000101)}, &source_aa));
  // A PMS guest is offered only PMS rooms, so without PMS_ENABLED room 102 would be missing from
  // the dialog.
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, PMS_ENABLED) values (102, 0, ?, 1) "
                                 "returning AA"),
                  {static_cast<qint64>(0x020000000102)}, &destination_aa));
  // The guest's row needs the source room's AA, so it follows the insert that returns it. It also
  // has to be in place before the station starts.
  ASSERT_TRUE(Run(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (77, 'SMITH', ?)"), {source_aa}));
  view_.fake.allowed = {3, 15, 28};
  ws::TServer_Link link(ws_folder_);
  QProcess* station = Start_Linked(link, 2);
  ASSERT_TRUE(station) << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
  SimWorkstation desk;
  ASSERT_NO_FATAL_FAILURE(Start_Desk(desk));

  ws::TMove_Links links;
  links.Send_Request = [&link](const TReq_Bytes& r) { return link.Send_Request_Rec(r); };
  links.Is_Action_Allowed = [](int) { return true; };
  links.Show_Message = [](const QString&, const QString&, int) {};
  links.Ask = [](const QString&, int, const QString&) { return 6; };
  // The room comes from the model that the link has filled, which works only because
  // Start_Linked() waited for both rooms.
  ws::TForm_select_to_move_form_CS form(ws::Get_Room_By_AA(source_aa), 77, links);
  form.Fill_Target_Rooms();
  // The row is looked for by AA, so the test does not rely on the order of the list. If the room
  // is not offered, `row` stays -1 and the next check stops the test.
  int row = -1;
  for (int i = 0; i < form.Select_Rooms_Box->count(); ++i)
    if (form.Item_AA(i) == destination_aa) row = i;
  ASSERT_GE(row, 0) << "the PMS room is offered";
  form.Select_Rooms_Box->setCurrentRow(row);
  // Taken before the click, so that an earlier record 21 cannot pass for the answer to this move.
  const int before = desk.recordsOfType(21).size();
  form.SaveBtnClick();
  ASSERT_TRUE(desk.waitFor([&] { return desk.recordsOfType(21).size() > before; }, 15000))
      << "the other desk hears of the move";
  const testkit::SimRecord moved = desk.recordsOfType(21).last();
  // When the result is not 0, the text carried by the record is printed with the failure.
  EXPECT_EQ(moved.integer(QStringLiteral("result")), 0) << moved.fields.value(QStringLiteral("text")).toString().toStdString();
  EXPECT_EQ(moved.integer(QStringLiteral("pms_aa")), 77);
  EXPECT_EQ(moved.integer(QStringLiteral("source")), source_aa);
  EXPECT_EQ(moved.integer(QStringLiteral("destination")), destination_aa);
  int in_destination = 0;
  // The desk's record does not prove that the database already shows the move, so the query is
  // repeated for up to 10 seconds until exactly one row for guest 77 stands in the destination.
  EXPECT_TRUE(processUntil(
      [&] {
        return Run(QStringLiteral("select count(*) from PMS_CUSTS where PMS_AA = 77 and ROOM_AA = ?"), {destination_aa},
                   &in_destination) &&
               in_destination == 1;
      },
      10000));

  desk.disconnectFromStation();
  link.Stop();
  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento
