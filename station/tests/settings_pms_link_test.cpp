// "Connect now", "Disconnect" and "Sync rooms status" of the settings window as the
// station opens it (its configure button, the real dialog and hooks), against the real PMS
// link and a simulated PMS on loopback, on a copy of the template database: the link's
// settings are stored at once, the PMS sees the link, the buttons follow the link's state,
// the resync request reaches the PMS, and the Save that closes the dialog keeps the client
// that "Connect now" made.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "admin/windows/form_settings.h"
#include "core/rooms/global_lists.h"
#include "core/routines/program_folders.h"
#include "core/services/data_module.h"
#include "core/services/pms_interfaces.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/date_time.h"
#include "pms/fias_client_type.h"
#include "pms/pms_link.h"
#include "station/station_form.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_wait.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using testkit::simWaitUntil;

class SettingsPmsLinkTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    QString why;
    ASSERT_TRUE(module_.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module_.module());
    saved_folder_ = Program_Folder;
    Program_Folder = folder_.path() + QLatin1Char('/');
    ASSERT_TRUE(pms_.listen());
    // The link is on but has no client yet and names a port where no PMS listens; the
    // operator types the PMS's port into the dialog before "Connect now".
    Settings.PROT_SYNC = true;
    Settings.FIAS_IP = {127, 0, 0, 1};
    Settings.FIAS_PORT = static_cast<uint16_t>(pms_.port() == 65535 ? 1025 : pms_.port() + 1);
    Settings.FIAS_DATE = Encode_Date_Time(2026, 3, 2, 0, 0, 0);
    Set_Test_Tick_Count(tick_);
    form_ = std::make_unique<TStation_Form>();
    Install<TPmsInterfacesService>(&pms_link_);  // after the window, which installs its own services
    // The main window's timer steps the link once a second; the test's test clock steps faster.
    connect_ticks_.setInterval(20);
    QObject::connect(&connect_ticks_, &QTimer::timeout, [this] {
      tick_ += 1000;
      Set_Test_Tick_Count(tick_);
      pms_link_.FIAS_Tick();
    });
    connect_ticks_.start();
  }
  void TearDown() override {
    connect_ticks_.stop();
    pms_link_.Free_FIAS_Client();
    form_.reset();
    Remove<TPmsInterfacesService>(&pms_link_);
    Remove<TDataModuleService>(&module_.module());
    Program_Folder = saved_folder_;
    Reset_Test_Clock();
    Reset_Global_Lists();
    Reset_Settings();
  }

  int Stored_Int(const char* name) {
    return module_.module()
        .QFind(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?"), {QString::fromLatin1(name)})
        .toInt();
  }
  // Runs the steps inside the open settings dialog, then presses its Save (or Close when a
  // step failed), from the dialog's own event loop.
  void With_Dialog(const std::function<void(TForm_Settings&)>& steps) {
    QTimer::singleShot(0, [&] {
      TForm_Settings* dialog = nullptr;
      simWaitUntil(
          [&] {
            dialog = dynamic_cast<TForm_Settings*>(QApplication::activeModalWidget());
            return dialog != nullptr;
          },
          5000);
      ASSERT_NE(dialog, nullptr) << "the settings dialog did not open";
      const auto close = qScopeGuard([&] {
        if (dialog->isVisible()) dialog->Btn_CancelClick();
      });
      steps(*dialog);
      if (!::testing::Test::HasFatalFailure()) dialog->Btn_OkClick();
    });
    form_->CONFIGURE_BTN->click();
  }
  // Answers Yes to the next question box.
  static void Answer_Yes_Soon() {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        poll->stop();
        poll->deleteLater();
        box->button(QMessageBox::Yes)->click();
      }
    });
    poll->start();
  }
  bool Buttons_Show_Ready(const TForm_Settings& dialog, bool ready) {
    return simWaitUntil(
        [&] {
          return dialog.Disconnect_Btn->isEnabled() == ready && dialog.Sync_Rooms_Btn->isEnabled() == ready &&
                 dialog.Connect_Now_Btn->isEnabled() == !ready;
        },
        5000);
  }

  testkit::TemplateDataModule module_;
  QTemporaryDir folder_;
  QString saved_folder_;
  testkit::SimPms pms_;
  TPms_Link pms_link_;
  std::unique_ptr<TStation_Form> form_;
  QTimer connect_ticks_;
  uint32_t tick_ = 100000;
};

TEST_F(SettingsPmsLinkTest, ConnectNowLinksThePmsAndSaveKeepsItsClient) {
  TFIAS_Client_Type* client_before_save = nullptr;
  int connections_before_save = 0;
  With_Dialog([&](TForm_Settings& dialog) {
    ASSERT_TRUE(dialog.Connect_Now_Btn->isEnabled());
    EXPECT_FALSE(dialog.Disconnect_Btn->isEnabled());
    dialog.Fias_Port_Edit->setValue(pms_.port());
    ASSERT_EQ(dialog.Fias_Port_Edit->value(), pms_.port());
    dialog.Connect_Now_Btn->click();
    // Stored at once, before any Save.
    EXPECT_EQ(Stored_Int("FIAS_PORT"), pms_.port());
    EXPECT_EQ(Stored_Int("PROT_SYNC"), 1);
    ASSERT_TRUE(simWaitUntil([&] { return pms_link_.Pms_Link_Ready(); }, 10000));
    EXPECT_EQ(pms_.connections(), 1);
    ASSERT_TRUE(Buttons_Show_Ready(dialog, true));

    pms_.clearReceived();
    Answer_Yes_Soon();
    dialog.Sync_Rooms_Btn->click();
    EXPECT_TRUE(pms_.waitFor([&] { return pms_.receivedIds().contains(QStringLiteral("DR")); }))
        << pms_.receivedIds().join(QLatin1Char(',')).toStdString();

    dialog.Disconnect_Btn->click();
    EXPECT_TRUE(pms_.waitFor([&] { return !pms_.connected(); }));
    EXPECT_EQ(pms_link_.Client(), nullptr);
    EXPECT_TRUE(Buttons_Show_Ready(dialog, false));

    dialog.Connect_Now_Btn->click();
    ASSERT_TRUE(simWaitUntil([&] { return pms_link_.Pms_Link_Ready(); }, 10000));
    ASSERT_TRUE(Buttons_Show_Ready(dialog, true));
    client_before_save = pms_link_.Client();
    connections_before_save = pms_.connections();
  });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Settings_Wnd_Handle.load(), No_Window);
  simWaitUntil([] { return false; }, 500);  // a second client would connect meanwhile
  EXPECT_EQ(pms_link_.Client(), client_before_save);
  EXPECT_EQ(pms_.connections(), connections_before_save);
  EXPECT_EQ(connections_before_save, 2);
  EXPECT_TRUE(pms_.connected());
  EXPECT_TRUE(pms_link_.Pms_Link_Ready());
  EXPECT_EQ(Settings.FIAS_PORT, pms_.port());
}

}  // namespace
}  // namespace zento
