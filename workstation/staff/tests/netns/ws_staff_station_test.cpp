// The workstation's staff windows against the real ZENTO_CS inside a network namespace
// of its own, on a copy of the template database with two staff members: the list shows
// what the station pushed; deleting a member is request 17/8, which the station carries
// out and answers with record 7 and record 25, ending the wait and removing the row; a new
// member is saved ("Saved"), and changing his code to a taken one is refused with the
// holder's name while the editor stays open.
#include "station/tests/zento_cs_process.h"

#include <QDir>
#include <QFile>
#include <QSpinBox>

#include "components/my_string_grid.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/scoped_fake.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/server_link.h"
#include "workstation/staff/form_all_staff_cs.h"
#include "workstation/staff/form_ypallilos_cs.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/link_key.h"

namespace zento {
namespace {

using namespace zento::test;

class WsStaffStationTest : public ZentoCsOnTemplateFixture {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    ZentoCsOnTemplateFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ws_folder_ = folder("ws");
    ASSERT_TRUE(QDir().mkpath(ws_folder_));
    ws::Reset_Client_Settings(ws_folder_);
    ws::Server_Addr = QStringLiteral("127.0.0.1");
    ws::Server_Port = 4468;
    ws::Client_TLS = true;
    ws::Reset_Server_Options();
    ws::Model_Done(true);
    ws::Model_Init();
  }
  void TearDown() override {
    ws::Ws_Staff_Env = {};
    ws::Model_Done(true);
    ZentoCsOnTemplateFixture::TearDown();
  }
  QByteArray Station_Key() {
    QFile file(folder("program") + QStringLiteral("/ws_link.key"));
    return file.open(QIODevice::ReadOnly) ? Parse_Link_Key_Text(file.readAll()) : QByteArray();
  }

  QString ws_folder_;
  testkit::ScopedFakeDebugLog log_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(WsStaffStationTest, DeleteAddAndATakenCodeThroughTheStation) {
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI) values (7, 'LEE', 'ANN', 1, '00:00:00', '23:59:59')"), {}));
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, ACCESS_APO, ACCESS_MEXRI) values (8, 'MARK', 'OS', 2, '00:00:00', '23:59:59')"), {}));
  QProcess* station = start(arguments_);
  ASSERT_TRUE(processUntil([&] { return station->state() != QProcess::Running || Station_Key().size() == Link_Key_Size; },
                           Database_Start_Timeout_Ms));
  processUntil([] { return false; }, 1500);
  ASSERT_EQ(station->state(), QProcess::Running);
  ASSERT_TRUE(Save_Link_Key(ws_folder_, Station_Key()));

  ws::TServer_Link link(ws_folder_);
  link.Computer_Name = QStringLiteral("WSSTAFF");
  link.Start();
  ASSERT_TRUE(processUntil([&] { return ws::Session_Ready && ws::Get_Staff_By_AA(8) != nullptr; }, 30000))
      << log_.fake.lines().join(QLatin1Char('\n')).toStdString();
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

}  // namespace
}  // namespace zento
