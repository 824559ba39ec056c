// The device editors' Save against the real ZENTO_CS inside a network namespace of its own
// (scripts/netns), on a copy of the template database with an automation controller and
// 31 rooms, or a parking device: the workstation's link receives the model, the editor
// sends request 22 in its parts, and the station applies the device and stores it.
#include "workstation/tests/support/ws_station_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <signal.h>

#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "workstation/client_settings.h"
#include "workstation/devices/device_frame_cs.h"
#include "workstation/main_requests_logic.h"
#include "workstation/server_link.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/link_key.h"

namespace zento {
namespace {

using namespace zento::test;

// Runs the editor against a live station: rows are inserted before it starts, the link fills the
// workstation's model, Save goes over that link, and the result is checked twice, first as the
// change pushed back into the model and then in the database once the station has ended.
class DeviceEditorStationTest : public WsStationFixture {
 public:
  // The editor needs a widgets application: the suite makes it in place of the station
  // fixture's core application, and removes it at its end.
  static void SetUpTestSuite() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so all three
    // are static rather than locals of this function.
    static int argc = 1;
    static char name[] = "workstation_devices_netns_tests";
    static char* argv[] = {name, nullptr};
    // A process can have only one application object, so an existing one is kept.
    if (!QCoreApplication::instance()) app() = std::make_unique<QApplication>(argc, argv);
  }
  // Destroys the application while the process is still running normally, instead of leaving it to
  // the destruction of static objects.
  static void TearDownTestSuite() { app().reset(); }

 protected:
  static std::unique_ptr<QApplication>& app() {
    static std::unique_ptr<QApplication> instance;
    return instance;
  }
  // Starts the station and links this workstation; null when either did not come up.
  QProcess* Start_Linked(ws::TServer_Link& link, int32_t device_aa, std::size_t rooms) {
    QProcess* station = Start_Station();
    if (station->state() != QProcess::Running) return nullptr;
    // Being linked is not enough: the editor needs the device and its candidate rooms in the
    // model. The wait therefore ends only in the record phase, with the device found and at least
    // `rooms` entries listed, a count that includes the device itself.
    const bool linked = Link_Up(link, QStringLiteral("WSTEST"), [&] {
      ws::TRoom* device = ws::Get_Room_By_AA(device_aa);
      // Held while the list's size is read.
      std::lock_guard lock(ws::Rooms_List.Lock);
      return link.In_Record_Phase() && device && ws::Rooms_List.Items.size() >= rooms;
    });
    return linked ? station : nullptr;
  }

  testkit::ScopedFakeWsMainView view_;
};

TEST_F(DeviceEditorStationTest, AutomationSaveIsAppliedAndStoredByTheStation) {
  int device_aa = 0;
  // The database assigns the AA and returns it, so later queries use device_aa rather than a fixed
  // number.
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, CUSTOMER_NAME) values (?, 2, ?, 'GATE') "
                                 "returning AA"),
                  {50, static_cast<qint64>(0x0200000000A1)}, &device_aa));
  // Numbers 201 to 231 stay clear of the device's 50, and the MACs starting at 0x020000000100
  // clear of its own. The 31 rooms make Save split the list into two parts, which the station has
  // to join again.
  for (int i = 0; i < 31; ++i)
    ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?)"),
                    {201 + i, static_cast<qint64>(0x020000000100 + i)}));
  view_.fake.allowed = {5, 7};
  ws::TServer_Link link(ws_folder_);
  // 31 rooms and the device make 32.
  QProcess* station = Start_Linked(link, device_aa, 32);
  ASSERT_TRUE(station) << Log_Text();

  ws::TDevice_Frame_Links links;
  links.Send_Request = [&link](const TReq_Bytes& r) { return link.Send_Request_Rec(r); };
  links.Is_Action_Allowed = [](int) { return true; };
  links.Show_Message = [](const QString&, const QString&, int) {};
  // Starts from an empty record, so the rules on the pages come from this test's own clicks and
  // the editor's defaults.
  ws::Reset_Cur_Room_Data(0);
  ws::TDevice_Frame_CS editor(TDevice_Editor::Automation, links);
  editor.Open_On(ws::Get_Room_By_AA(device_aa), 0);
  editor.Out[2].Radios[Auto_Valve]->setChecked(true);  // page OUT3: output 2
  editor.List_Button(3, 0);
  // Confirms that all the rooms are offered, so a missing row in AUTO_REL later points at Save or
  // the station, not at the list.
  ASSERT_EQ(editor.Out[2].Rooms_Box->count(), 31);
  editor.IO_Name[0]->setText(QStringLiteral("VALVE"));
  editor.CustomerEdit->setText(QStringLiteral(" GATE 2 "));
  editor.Disable_Boxes[0]->setCurrentIndex(1);
  editor.Ok_BtnClick();

  // The station pushes the changed device back.
  EXPECT_TRUE(processUntil(
      [&] {
        // The inserted name was GATE, so finding GATE 2 here shows that the station applied the
        // change and sent it back, with the outer spaces removed.
        const ws::TRoom* device = ws::Get_Room_By_AA(device_aa);
        return device && device->CUSTOMER_NAME == QStringLiteral("GATE 2");
      },
      20000));
  link.Stop();
  // The database is read only after the station has ended, so the checks below see what it left
  // stored.
  expectCleanEndBy(station, SIGTERM);

  EXPECT_EQ(Value(QStringLiteral("select CUSTOMER_NAME from ROOMS where AA = ?"), {device_aa}).toString(),
            QStringLiteral("GATE 2"));
  int count = 0;
  // WHICH_IO counts outputs, so the rooms ticked on page OUT3 belong under 2. This count and the
  // next one together show that all 31 arrived and none went to another output.
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from AUTO_REL where A_AA = ? and WHICH_IO = 2"), {device_aa}, &count));
  EXPECT_EQ(count, 31);
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from AUTO_REL where A_AA = ? and WHICH_IO <> 2"), {device_aa}, &count));
  EXPECT_EQ(count, 0);
  int kind = -1;
  ASSERT_TRUE(Run(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = 2"), {device_aa}, &kind));
  EXPECT_EQ(kind, 4);
  int flags = 0;
  ASSERT_TRUE(Run(QStringLiteral("select SET_FLAGS from ROOMS where AA = ?"), {device_aa}, &flags));
  // 0x1E masks bits 1 to 4, the four alarm-disable bits, and leaves the rest of the column out of
  // the check; fire is bit 1, value 2.
  EXPECT_EQ(flags & 0x1E, 2) << "the fire bit only of the four";
  // Typed on page OUT1 and sent in output 1's part, the name is stored under output 3, the output
  // that page shows.
  EXPECT_EQ(Value(QStringLiteral("select NAME from IO_NAMES where ROOM_DB_AA = ? and IO_IDX = 3"), {device_aa}).toString(),
            QStringLiteral("VALVE"));
}

TEST_F(DeviceEditorStationTest, ASpecialDevicesStoredKind8OpensAsSwitchAndIsSavedAsKind0) {
  int device_aa = 0;
  // SET_FLAGS starts at 2, so the final check for 0 proves that Save cleared the bit and did not
  // just find it empty.
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, CUSTOMER_NAME, SET_FLAGS) "
                                 "values (?, 5, ?, 'PARK', 2) returning AA"),
                  {60, static_cast<qint64>(0x0200000000B1)}, &device_aa));
  // Writes the rule whether or not a row for this output exists already.
  ASSERT_TRUE(Run(QStringLiteral("update or insert into IOS_SLAVE (ROOM_DB_AA, IO_IDX, IO_KIND) values (?, 3, 8) "
                                 "matching (ROOM_DB_AA, IO_IDX)"),
                  {device_aa}));
  view_.fake.allowed = {5, 7};
  ws::TServer_Link link(ws_folder_);
  QProcess* station = Start_Linked(link, device_aa, 1);
  ASSERT_TRUE(station) << log_.fake.lines().join(QLatin1Char('\n')).toStdString();

  // The main window's opener asks for the device's data first, as a double click does.
  ws::Reset_Cur_Room_Data(0);
  // Set before the request goes out, so the record is already tied to this device when the answer
  // arrives.
  ws::cur_room_data.Room_AA = device_aa;
  ASSERT_TRUE(link.Send_Request_Rec(
      ws::Open_Window_Request(device_aa, ws::Query_Device_Window, ws::Purpose_Device_Window)));
  ASSERT_TRUE(processUntil(
      [&] { return ws::cur_room_data.Has_Data; }, 20000));
  // The condition is never true, so this handles events for the full second. Opening right after
  // Has_Data could load the pages before the rule of output 3 has arrived.
  processUntil([] { return false; }, 1000);  // the outputs' records follow the details

  ws::TDevice_Frame_Links links;
  links.Send_Request = [&link](const TReq_Bytes& r) { return link.Send_Request_Rec(r); };
  links.Is_Action_Allowed = [](int) { return true; };
  links.Show_Message = [](const QString&, const QString&, int) {};
  ws::TDevice_Frame_CS editor(TDevice_Editor::Special, links);
  editor.Open_On(ws::Get_Room_By_AA(device_aa), 0);
  EXPECT_TRUE(editor.Out[0].Radios[0]->isChecked()) << "page OUT1 is output 3, stored as kind 8";
  // The new name gives the wait below something to see in the pushed record; the kind and the
  // flags are checked in the database.
  editor.CustomerEdit->setText(QStringLiteral("PARK 2"));
  editor.Ok_BtnClick();
  EXPECT_TRUE(processUntil(
      [&] {
        const ws::TRoom* device = ws::Get_Room_By_AA(device_aa);
        return device && device->CUSTOMER_NAME == QStringLiteral("PARK 2");
      },
      20000));
  link.Stop();
  expectCleanEndBy(station, SIGTERM);

  // -1 is no valid result here, so a query that fills in nothing cannot pass as kind 0.
  int kind = -1;
  ASSERT_TRUE(Run(QStringLiteral("select IO_KIND from IOS_SLAVE where ROOM_DB_AA = ? and IO_IDX = 3"), {device_aa}, &kind));
  EXPECT_EQ(kind, 0);
  int flags = -1;
  ASSERT_TRUE(Run(QStringLiteral("select SET_FLAGS from ROOMS where AA = ?"), {device_aa}, &flags));
  EXPECT_EQ(flags & 0x1E, 0) << "a special device saves no alarm-disable bits";
}

}  // namespace
}  // namespace zento
