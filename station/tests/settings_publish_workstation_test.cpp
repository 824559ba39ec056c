// "Save" of the settings window beside the real workstation server and a simulated
// workstation logged in on loopback, on a copy of the template database: the window's one
// 1621 and one 1647 reach the workstation as one hotel-keys record with the codes the
// window left, and the named settings once each.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <set>

#include "admin/windows/form_settings.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/routines/program_folders.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "station/workstation_link.h"
#include "testkit/sim_workstation.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/settings_records.h"
#include "wsserver/wire/srv_types.h"
#include "wsserver/workstation_server.h"

namespace zento {
namespace {

using testkit::SimRecord;
using testkit::SimWorkstation;

// The main window as the workstation link hears it: every message goes to the link, and
// the settings messages are counted on the way.
class Publish_Counting_Main_Window : public QObject, public MessageReceiver {
 public:
  Publish_Counting_Main_Window() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_HOTEL_KEYS_TO_CLIENTS) ++hotel_keys;
    if (msg == WM_STR_VARS_TO_CLIENT) ++str_vars;
    if (link) link->Handle_Message(msg, wParam, lParam);
    return 0;
  }
  TWorkstation_Link* link = nullptr;
  int hotel_keys = 0;
  int str_vars = 0;
};

class SettingsPublishWorkstationTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module_.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module_.module());
    saved_folder_ = Program_Folder;
    Program_Folder = folder_.path() + QLatin1Char('/');
    // With operators on, the codes go only to a session whose operator may see them.
    Settings.MULTI_USER = true;
    ASSERT_TRUE(module_.module().Exec_In_Trans(
        QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (6, ?, ?, 1, 0)"),
        {QStringLiteral("boss"), QStringLiteral("chief")}));
    Settings.CLI_PORT.Port = 0;
    Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    link_ = std::make_unique<TWorkstation_Link>([] { return nullptr; });
    main_window_.link = link_.get();
    setMainWindowHandle(main_window_.handle());
    Install<TWorkstationPushService>(&link_->Server());
    link_->Server().Open_Terminals_Server();
    ASSERT_NE(link_->Server().Server(), nullptr);
    ws_.connectTo(link_->Server().Server()->Server_Port(), Load_Or_Create_Link_Key(Program_Folder), QStringLiteral("BOSS"),
                  QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.31"));
    ASSERT_TRUE(ws_.waitForConnected());
    ws_.sendReady();
    ws_.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa-bb"), true,
                  QStringLiteral("desk-1"));
    ws_.sendLogin(QStringLiteral("boss"), QStringLiteral("chief"));
    const auto login = ws_.waitForRecord(SRV_LOGIN_RESULT);
    ASSERT_TRUE(login.has_value());
    ASSERT_EQ(login->integer(QStringLiteral("result")), 0);
    ws_.waitFor([] { return false; }, 300);  // what the login sends is in
  }
  void TearDown() override {
    form_.reset();
    ws_.disconnectFromStation();
    Remove<TWorkstationPushService>(&link_->Server());
    link_->Stop();
    main_window_.link = nullptr;
    setMainWindowHandle(No_Window);
    link_.reset();
    Remove<TDataModuleService>(&module_.module());
    Program_Folder = saved_folder_;
    Reset_Global_Lists();
    Reset_Settings();
  }

  QList<SimRecord> Records_Since(int after, int type) const {
    QList<SimRecord> out;
    for (int i = after; i < ws_.records().size(); ++i)
      if (ws_.records()[i].type == type) out << ws_.records()[i];
    return out;
  }

  testkit::TemplateDataModule module_;
  QTemporaryDir folder_;
  QString saved_folder_;
  Publish_Counting_Main_Window main_window_;
  std::unique_ptr<TWorkstation_Link> link_;
  SimWorkstation ws_;
  std::unique_ptr<TForm_Settings> form_;
};

TEST_F(SettingsPublishWorkstationTest, SaveReachesTheWorkstationAsEachRecordOnce) {
  TSettings_Form_Hooks hooks;
  hooks.Db_Connected = [] { return true; };
  Settings.HOTEL = {0x21, 0x32, 0x43};
  form_ = std::make_unique<TForm_Settings>(hooks, 0);
  form_->show();
  const int before = static_cast<int>(ws_.records().size());
  form_->Btn_Ok->click();
  ASSERT_TRUE(form_->Accepted());
  const int named = static_cast<int>(Encode_Named_Settings(Settings).size());
  ASSERT_GT(named, 0);
  ASSERT_TRUE(ws_.waitFor(
      [&] { return !Records_Since(before, SRV_HOTEL_KEYS).isEmpty() && Records_Since(before, SRV_NAMED_SETTINGS).size() >= named; },
      5000));
  ws_.waitFor([] { return false; }, 500);  // room for a second copy that must not come
  EXPECT_EQ(main_window_.hotel_keys, 1);
  EXPECT_EQ(main_window_.str_vars, 1);
  const QList<SimRecord> keys = Records_Since(before, SRV_HOTEL_KEYS);
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys[0].integer(QStringLiteral("hotel.1")), 0x21);
  EXPECT_EQ(keys[0].integer(QStringLiteral("hotel.3")), 0x43);
  const QList<SimRecord> names = Records_Since(before, SRV_NAMED_SETTINGS);
  EXPECT_EQ(names.size(), named);
  std::set<QByteArray> distinct;
  for (const SimRecord& r : names) distinct.insert(r.bytes);
  EXPECT_EQ(static_cast<int>(distinct.size()), named) << "a named-settings record came twice";
  // Closing again publishes nothing more.
  form_.reset();
  ws_.waitFor([] { return false; }, 300);
  EXPECT_EQ(Records_Since(before, SRV_HOTEL_KEYS).size(), 1);
}

}  // namespace
}  // namespace zento
