// The staff list beside the real workstation server and a simulated workstation on
// loopback, on a copy of the template database: every change made in the list reaches
// the workstation as record 7 (added, changed, deleted), and the workstation's staff
// requests (17 add and delete, 18 a key erased) refill the open list through 1638 and
// close that member's access window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <memory>

#include "components/msg_box_logic.h"
#include "components/my_string_grid.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/global_lists.h"
#include "core/routines/program_folders.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "core/services/staff_members.h"
#include "people/people_services.h"
#include "people/staff_members.h"
#include "people/windows/form_all_staff.h"
#include "people/windows/form_select_staff_access.h"
#include "platform/messages.h"
#include "station/workstation_link.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/sim_workstation.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/workstation_server.h"

namespace zento {
namespace {

using testkit::SimWorkstation;

// The main window as the workstation link hears it: every message goes to the link.
class Forwarding_Main_Window : public QObject, public MessageReceiver {
 public:
  Forwarding_Main_Window() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (link) link->Handle_Message(msg, wParam, lParam);
    return 0;
  }
  TWorkstation_Link* link = nullptr;
};

// The frame of an encoded request.
QByteArray Frame_Of(const TReq_Bytes& rec) {
  QByteArray frame;
  frame.append(char(0xEF));
  frame.append(reinterpret_cast<const char*>(rec.data()), static_cast<qsizetype>(rec.size()));
  frame.append(char(0xFE));
  return frame;
}

class StaffWindowsWorkstationTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    Install<TStaffMembersService>(&staff_members);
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
    Remove<TStaffMembersService>(&staff_members);
    Remove<TDataModuleService>(&module.module());
    Program_Folder = saved_folder;
    Reset_Global_Lists();
    Reset_Settings();
  }
  // Record 7 since `after`, as "sub code:number".
  QStringList Staff_Records(int after) const {
    QStringList out;
    for (int i = after; i < ws.records().size(); ++i)
      if (ws.records()[i].type == 7)
        out << QStringLiteral("%1:%2").arg(ws.records()[i].integer(QStringLiteral("sub_code")))
                   .arg(ws.records()[i].integer(QStringLiteral("aa")));
    return out;
  }
  static QStringList Codes(const TForm_all_staff& form) {
    QStringList out;
    for (int row = 1; row < form.Grid1->RowCount(); ++row)
      if (form.Grid1->Objects(0, row)) out << form.Grid1->Cells(0, row);
    return out;
  }
  void Send_Staff_Request(uint8_t action, int32_t aa, const char* surname) {
    TStaff_Member_Req request;
    request.Action = action;
    request.AA = aa;
    request.New_AA = aa;
    request.Surname = surname;
    request.Name = "N";
    request.Kind = 1;
    ws.sendRaw(Frame_Of(Encode_Staff_Member(request)));
  }
  bool Until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  QTemporaryDir folder;
  QString saved_folder;
  testkit::TemplateDataModule module;
  TPeople_Staff_Members staff_members;
  testkit::ScopedFakeDialogs dialogs;
  Forwarding_Main_Window main_window;
  std::unique_ptr<TWorkstation_Link> link;
  SimWorkstation ws;
};

TEST_F(StaffWindowsWorkstationTest, AWorkstationsAddAndDeleteRefillTheOpenListAndItsDeleteSendsRecord7) {
  ASSERT_NE(Add_Staff_Member(5, QStringLiteral("FIVE"), QStringLiteral("N"), 1, 0), nullptr);
  TForm_all_staff form(nullptr, false, 0, 5);
  form.Fill();
  form.show();
  EXPECT_EQ(Codes(form), QStringList({QStringLiteral("005")}));

  // Request 17 adds member 7: 1638 refills the list.
  int before = ws.records().size();
  Send_Staff_Request(STAFF_ADD, 7, "SEVEN");
  EXPECT_TRUE(Until([&] { return Codes(form).contains(QStringLiteral("007")); })) << Codes(form).join(' ').toStdString();
  EXPECT_TRUE(Until([&] { return Staff_Records(before).contains(QStringLiteral("1:7")); }))
      << Staff_Records(before).join(' ').toStdString();

  // The list's own delete of member 5: record 7 "deleted" reaches the workstation.
  before = ws.records().size();
  form.Grid1->SetRow(form.Row_Of(5));
  dialogs.fake.answer(mrYes);
  form.DeleteBtnClick();
  EXPECT_EQ(Find_Staff(5), nullptr);
  EXPECT_TRUE(Until([&] { return Staff_Records(before).contains(QStringLiteral("4:5")); }))
      << Staff_Records(before).join(' ').toStdString();
  EXPECT_EQ(Codes(form), QStringList({QStringLiteral("007")}));

  // A workstation's delete of member 7: the list drops him.
  before = ws.records().size();
  form.Grid1->SetRow(form.Row_Of(7));
  Send_Staff_Request(STAFF_DELETE, 7, "SEVEN");
  EXPECT_TRUE(Until([&] { return Find_Staff(7) == nullptr; }));
  EXPECT_TRUE(Until([&] { return Codes(form).isEmpty(); })) << Codes(form).join(' ').toStdString();
  EXPECT_TRUE(Until([&] { return Staff_Records(before).contains(QStringLiteral("4:7")); }))
      << Staff_Records(before).join(' ').toStdString();
}

TEST_F(StaffWindowsWorkstationTest, AWorkstationsKeyEraseClosesThatMembersOpenAccessWindow) {
  TStaffRec* staff = Add_Staff_Member(9, QStringLiteral("NINE"), QStringLiteral("N"), 1, 0);
  ASSERT_NE(staff, nullptr);
  staff->KEY1 = 0x909;
  TForm_all_staff list(nullptr, false, 0, 9);
  list.Fill();
  list.show();
  list.Grid1->SetRow(list.Row_Of(9));
  // While his access window is open from the list, the workstation erases his network
  // key (request 18, action 3): its 1638 (77) reaches the busy list, which forwards it to
  // the access window, which closes; the list refills once it is idle again.
  bool safety_closed = false;
  QTimer::singleShot(0, [this] {
    TStaff_Action_Req request;
    request.Action = 3;
    request.Staff_AA = 9;
    ws.sendRaw(Frame_Of(Encode_Staff_Action(request)));
  });
  QTimer::singleShot(8000, [&safety_closed] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      safety_closed = true;
      modal->close();
    }
  });
  list.AccessBtnClick();
  EXPECT_FALSE(safety_closed) << "the access window stayed open";
  EXPECT_EQ(staff->KEY1, 0);
  EXPECT_FALSE(list.Pending());
}

}  // namespace
}  // namespace zento
