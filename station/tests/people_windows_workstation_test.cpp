// The guests' windows beside the real workstation server and a simulated workstation on
// loopback: a PMS guest moved by the move-to-room window reaches the workstations as
// record 21 (a failed move sends nothing), a guest removed from the PMS customers window
// as record 21 with the room "to" -1, and the arriving groups window's deletes as records
// 9 and 8.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

#include "components/msg_box_logic.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/routines/program_folders.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/windows/form_groups.h"
#include "people/windows/form_room_pms_custs.h"
#include "people/windows/form_select_to_move_form.h"
#include "people/windows/models/groups_tree_model.h"
#include "platform/messages.h"
#include "station/workstation_link.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/sim_workstation.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/workstation_server.h"

namespace zento {
namespace {

using testkit::SimWorkstation;

class People_Main_Window : public QObject, public MessageReceiver {
 public:
  People_Main_Window() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (link) link->Handle_Message(msg, wParam, lParam);
    return 0;
  }
  TWorkstation_Link* link = nullptr;
};

class PeopleWindowsWorkstationTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    saved_folder = Program_Folder;
    Program_Folder = folder.path() + QLatin1Char('/');
    Allowed_Numbers.fill(true);
    Settings.CLI_PORT.Port = 0;
    Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    link = std::make_unique<TWorkstation_Link>([] { return nullptr; });
    main_window.link = link.get();
    setMainWindowHandle(main_window.handle());
    Install<TWorkstationPushService>(&link->Server());
    link->Server().Open_Terminals_Server();
    ASSERT_NE(link->Server().Server(), nullptr);
    ws.connectTo(link->Server().Server()->Server_Port(), Load_Or_Create_Link_Key(Program_Folder));
    ASSERT_TRUE(ws.waitForConnected());
    ws.sendReady();
    ws.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa-bb"), true,
                 QStringLiteral("desk-1"));
    ws.waitFor([] { return false; }, 300);  // the hello handled
  }
  void TearDown() override {
    ws.disconnectFromStation();
    Remove<TWorkstationPushService>(&link->Server());
    link->Stop();
    main_window.link = nullptr;
    setMainWindowHandle(No_Window);
    link.reset();
    Program_Folder = saved_folder;
    Free_Global_Lists();
    Reset_Settings();
    DB_INIT = false;
  }
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->PMS_ENABLED = true;
    Rooms_List.Add(room);
    return room;
  }
  static void Add_Guest(TRoom* room, int32_t pms_aa) {
    room->IS_RENTED = true;
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    room->PMS_GUESTS->Guests.push_back(New_PMS_Guest(pms_aa, QStringLiteral("G%1").arg(pms_aa), room->AA, 0, 0, 0));
  }
  // The records of a type since `after`.
  QList<testkit::SimRecord> Records(int type, int after) const {
    QList<testkit::SimRecord> out;
    for (int i = after; i < ws.records().size(); ++i)
      if (ws.records()[i].type == type) out << ws.records()[i];
    return out;
  }
  static QByteArray Int32(int32_t value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
  }
  static QByteArray Move_Head(int32_t pms_aa, int32_t from, int32_t to) {
    return QByteArray::fromHex("1500000000") + Int32(pms_aa) + Int32(from) + Int32(to) + QByteArray(1, '\0');
  }
  bool Until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  QTemporaryDir folder;
  QString saved_folder;
  testkit::ScopedFakeDialogs dialogs;
  People_Main_Window main_window;
  std::unique_ptr<TWorkstation_Link> link;
  SimWorkstation ws;
};

TEST_F(PeopleWindowsWorkstationTest, AGuestMovedOrRemovedReachesTheWorkstationsAsRecord21) {
  testkit::ScopedFakeDataModule dm;
  testkit::ScopedFakeDebugLog log;
  testkit::ScopedFakePmsInterfaces pms;
  DB_INIT = true;
  Settings.PROT_SYNC = true;
  TRoom* source = Add_Room(1, 101);
  Add_Guest(source, 501);
  Add_Guest(source, 502);
  Add_Guest(source, 503);
  Add_Room(2, 102);

  // A move that cannot be made (the guest left meanwhile) sends nothing.
  int before = ws.records().size();
  {
    TForm_select_to_move_form form(nullptr, source, 503);
    form.show();
    source->PMS_GUESTS->Guests.pop_back();
    form.SaveBtnClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  {
    TForm_select_to_move_form form(nullptr, source, 501);
    form.show();
    ASSERT_EQ(form.Items().size(), 1u);
    form.SaveBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  ASSERT_TRUE(Until([&] { return !Records(21, before).isEmpty(); }));
  QList<testkit::SimRecord> moved = Records(21, before);
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0].bytes.left(18), Move_Head(501, 1, 2));
  EXPECT_EQ(moved[0].bytes.mid(18), QByteArray(moved[0].bytes.size() - 18, '\0'));

  // The removal of 502 in the PMS customers window: the room "to" is -1.
  before = ws.records().size();
  TForm_Room_pms_custs custs(nullptr, source);
  custs.Fill();
  custs.show();
  custs.Remove_Btn->setEnabled(true);
  dialogs.fake.answer(mrYes);
  custs.Remove_Btn_Click();
  ASSERT_TRUE(Until([&] { return !Records(21, before).isEmpty(); }));
  EXPECT_EQ(Records(21, before)[0].bytes.left(18), Move_Head(502, 1, -1));
}

TEST_F(PeopleWindowsWorkstationTest, TheGroupsWindowsDeletesReachTheWorkstationsAsRecords9And8) {
  testkit::TemplateDataModule module;
  QString why;
  ASSERT_TRUE(module.start(&why)) << why.toStdString();
  Install<TDataModuleService>(&module.module());
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT, IS_AUTO_PMS) "
                     "values (5, 'ABC', '2026-05-10', '14:00', '2026-05-12', '12:00', 0)")));
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) "
                     "values (10, 5, 'SMITH', 2, null, '2026-05-10', '2026-05-12', 0)")));
  {
    TForm_Groups form;
    form.show();
    const int before = ws.records().size();
    form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
    dialogs.fake.answer(mrYes);
    form.Del_Cust_ItemClick();
    ASSERT_TRUE(Until([&] { return !Records(9, before).isEmpty(); }));
    const testkit::SimRecord cust = Records(9, before)[0];
    EXPECT_EQ(cust.integer(QStringLiteral("status")), 3);
    EXPECT_EQ(cust.integer(QStringLiteral("aa")), 10);
    EXPECT_EQ(cust.integer(QStringLiteral("group_aa")), 5);

    form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(5));
    dialogs.fake.answer(mrYes);
    form.Del_Grp_ItemClick();
    ASSERT_TRUE(Until([&] { return !Records(8, before).isEmpty(); }));
    const testkit::SimRecord group = Records(8, before)[0];
    EXPECT_EQ(group.integer(QStringLiteral("status")), 3);
    EXPECT_EQ(group.integer(QStringLiteral("aa")), 5);
    form.close();
  }
  Remove<TDataModuleService>(&module.module());
}

}  // namespace
}  // namespace zento
