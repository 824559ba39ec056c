// The main window shows the PMS link as the link sees it: the icon beside the login
// picture (hidden without PROT_SYNC; the active picture for a tick after a blink, then the
// normal one while ready and the inactive one otherwise) with the address and business
// date in its hint, and the socket label of the debug panel, against the simulated PMS.
#include <gtest/gtest.h>

#include <QLabel>

#include "components/my_jv_ht_label.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/form1.h"
#include "mainwindow/pms_status.h"
#include "pms/fias_client_type.h"
#include "pms/pms_link.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_wait.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class PmsStatusTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Set_Test_Tick_Count(tick_);
    ASSERT_TRUE(pms_.listen());
    Settings.FIAS_PORT = pms_.port();
    Settings.FIAS_IP = {127, 0, 0, 1};
    form_ = std::make_unique<TForm1>();
  }
  void TearDown() override {
    form_.reset();
    Reset_Test_Clock();
    Reset_Settings();
  }
  // One main-timer tick of the link, a second later on the test clock.
  void Tick() {
    tick_ += 1000;
    Set_Test_Tick_Count(tick_);
    link_.FIAS_Tick();
  }
  int State() const { return link_.Client() ? link_.Client()->State() : -1; }
  bool Icon_Shown() const { return form_->FIAS_Img->isVisibleTo(form_.get()); }
  TPms_Picture Picture() const { return form_->Pms_Status().Shown_Picture(); }
  QString Icon_Picture_Name() const { return form_->FIAS_Img->property("Bitmap").toString(); }
  TMyJvHTLabel& Client_Label() const { return *form_->Panel2->State_Labels[TPms_Status::Fias_Client_Label]; }

  uint32_t tick_ = 5000;
  testkit::SimPms pms_;
  TPms_Link link_;
  TService_Install<TPmsInterfacesService> installed_{link_};
  std::unique_ptr<TForm1> form_;
};

TEST_F(PmsStatusTest, TheIconAndTheSocketLabelFollowTheLinkFromConnectingToReadyAndLost) {
  Settings.PROT_SYNC = true;
  Settings.PMS_CLSMAN = true;
  EXPECT_FALSE(Icon_Shown());
  form_->Start_PMS_Link();
  ASSERT_TRUE(Icon_Shown());
  const QString address = QStringLiteral("127.0.0.1 : %1").arg(pms_.port());
  EXPECT_EQ(form_->FIAS_Img->toolTip(),
            address + QStringLiteral("\nPMS Date:   /  /\n-----------\n"
                                     "Manually keys (except key 6) in empty rooms will be erased"));
  // Not ready yet: the first tick's count-down shows the inactive picture.
  Tick();
  EXPECT_EQ(Picture(), TPms_Picture::PMS_INACTIVE_IMG);
  EXPECT_EQ(Icon_Picture_Name(), QStringLiteral("PMS_INACTIVE_IMG"));
  EXPECT_FALSE(form_->FIAS_Img->pixmap().isNull());

  // Connected: the label turns blue with the address and port in its hint.
  for (int i = 0; i < 6 && State() != FIAS_STATE_wait_to_connect; ++i) Tick();
  ASSERT_TRUE(testkit::simWaitUntil([&] { return Client_Label().Caption().contains(QStringLiteral("Connected")); }, 5000));
  EXPECT_EQ(Client_Label().Caption(), QStringLiteral("Fias Client: <b><font color=\"clBlue\">Connected"));
  EXPECT_EQ(Client_Label().toolTip(), QStringLiteral("TCP 127.0.0.1:%1 ($%2)")
                                          .arg(pms_.port())
                                          .arg(QStringLiteral("%1").arg(pms_.port(), 4, 16, QLatin1Char('0')).toUpper()));

  // The PMS's LA makes the link ready: active until the next tick, then normal.
  Tick();
  ASSERT_TRUE(testkit::simWaitUntil([&] { return link_.Pms_Link_Ready(); }, 5000));
  EXPECT_EQ(Picture(), TPms_Picture::PMS_ACTIVE_IMG);
  Tick();
  EXPECT_EQ(Picture(), TPms_Picture::PMS_IMG);
  Tick();
  EXPECT_EQ(Picture(), TPms_Picture::PMS_IMG);

  // A record blinks until the next tick; the night audit's business date reaches the hint.
  pms_.sendRecord(QStringLiteral("NE|DA261217|TI031500|"));
  ASSERT_TRUE(testkit::simWaitUntil([&] { return Picture() == TPms_Picture::PMS_ACTIVE_IMG; }, 5000));
  EXPECT_TRUE(form_->FIAS_Img->toolTip().startsWith(address + QStringLiteral("\nPMS Date:  Thursday 17/12/2026\n")))
      << form_->FIAS_Img->toolTip().toStdString();
  Tick();
  EXPECT_EQ(Picture(), TPms_Picture::PMS_IMG);

  // The PMS goes away: the label turns red and the next tick shows the link not ready.
  pms_.closeClient();
  ASSERT_TRUE(testkit::simWaitUntil([&] { return Client_Label().Caption().contains(QStringLiteral("clRed")); }, 5000));
  Tick();
  EXPECT_FALSE(link_.Pms_Link_Ready());
  EXPECT_EQ(Picture(), TPms_Picture::PMS_INACTIVE_IMG);

  // Switched off in the settings: the link is freed and the icon goes.
  Settings.PROT_SYNC = false;
  form_->Stop_PMS_Link();
  EXPECT_FALSE(Icon_Shown());
  EXPECT_EQ(Picture(), TPms_Picture::None);
}

TEST_F(PmsStatusTest, WithoutPmsSyncTheIconStaysHiddenAndNoLinkIsMade) {
  Settings.PROT_SYNC = false;
  form_->Start_PMS_Link();
  Tick();
  EXPECT_EQ(link_.Client(), nullptr);
  EXPECT_FALSE(Icon_Shown());
  EXPECT_EQ(pms_.connections(), 0);
}

TEST_F(PmsStatusTest, TheHintShowsTheBusinessDateAndLeavesOutTheManualKeysLineWithoutPmsClsman) {
  Settings.PROT_SYNC = true;
  Settings.PMS_CLSMAN = false;
  Settings.FIAS_DATE = Encode_Date(2026, 12, 17);
  form_->Start_PMS_Link();
  EXPECT_EQ(form_->FIAS_Img->toolTip(),
            QStringLiteral("127.0.0.1 : %1\nPMS Date:  Thursday 17/12/2026").arg(pms_.port()));
}

}  // namespace
}  // namespace zento
