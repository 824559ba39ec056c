// Runs inside a network namespace of its own (scripts/netns): start-up stage two opens the
// station's ports. Without a database, on an empty room list: the splash hears the
// loading's progress and goes before the main window shows; without a splash the window
// shows at once; the workstation server's state reaches the debug panel; closing frees
// the key writers' popups and the on-hold notice popup.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>

#include <memory>

#include "admin/windows/form_about.h"
#include "components/my_jv_ht_label.h"
#include "core/routines/text_routines.h"
#include "core/settings.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/room_grids.h"
#include "pms/fias_link_display.h"
#include "station/station_form.h"
#include "testkit/fakes/fake_key_card_windows.h"
#include "testkit/fakes/fake_station_start_windows.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class StationStageTwoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "opens the station's fixed ports: runs only inside scripts/netns";
    testkit::Test_Application();
  }
  // Over the station's own splash: installed after the form.
  void Fake_Splash() { splash_ = std::make_unique<testkit::ScopedFakeSplashWindow>(); }
  void TearDown() override { splash_.reset(); }

  // A window of its own: made once the application is there.
  std::unique_ptr<testkit::ScopedFakeSplashWindow> splash_;
};

TEST_F(StationStageTwoTest, TheSplashFollowsTheLoadingAndGoesBeforeTheWindowShows) {
  TStation_Form form;
  Fake_Splash();
  // Over the station's own key card windows and room notice popup.
  testkit::ScopedFakeKeyCardWindows key_popups_;
  testkit::ScopedFakeOnHoldPopup on_hold_;
  bool visible_at_close = true;
  bool panel_visible_at_close = true;
  splash_->fake.on_close = [&] {
    visible_at_close = form.isVisible();
    panel_visible_at_close = form.Room_Grids().PanelAsCaption1->isVisibleTo(&form);
  };
  form.WMStartupStage2();
  EXPECT_EQ(splash_->fake.calls(),
            QStringList({"Show_Splash_About()", "Progress(8, 1)", "Progress(1, 40)", "Progress(8, 2)",
                         "Progress(1, 20)", "Progress(8, 3)", "Progress(1, 10)", "Progress(8, 4)",
                         "Progress(99, 0)", "Progress(9, 0)", "Close_Splash_About()"}));
  EXPECT_FALSE(visible_at_close) << "the window waits for the splash to go";
  EXPECT_FALSE(panel_visible_at_close) << "the grid's panel stays hidden while it fills";
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Room_Grids().PanelAsCaption1->isVisible());

  // The workstation server opens on its posted 1616 and its state shows on the debug panel.
  const TMyJvHTLabel* clients = form.Panel2->State_Labels[3];
  QDeadlineTimer deadline(5000);
  while (!clients->Caption().contains(u"clBlue") && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(clients->Caption().startsWith(u"Terminals: <b><font color=\"clBlue\">")) << clients->Caption().toStdString();

  // A second 1594 does nothing.
  splash_->fake.clear();
  form.WMStartupStage2();
  EXPECT_TRUE(splash_->fake.calls().isEmpty());

  EXPECT_EQ(key_popups_.fake.count("Free_Key_Card"), 0);
  form.FormClose();
  form.FormClose();
  EXPECT_EQ(key_popups_.fake.calls(), QStringList({"Free_Key_Card()", "Free_Write_Key_Msg()"})) << "once, also when closed twice";
  EXPECT_EQ(on_hold_.fake.calls(), QStringList{"Free_Minima_Wnd()"});
}

TEST_F(StationStageTwoTest, TheAboutBoxTellsTheStartedStationsListenersAndLinks) {
  TStation_Form form;
  Fake_Splash();
  testkit::ScopedFakeKeyCardWindows key_popups_;
  testkit::ScopedFakeOnHoldPopup on_hold_;
  form.WMStartupStage2();
  const TMyJvHTLabel* clients = form.Panel2->State_Labels[3];
  QDeadlineTimer deadline(5000);
  while (!clients->Caption().contains(u"clBlue") && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  ASSERT_TRUE(clients->Caption().contains(u"clBlue")) << "the workstation server listens";

  const bool prot_sync = Settings.PROT_SYNC;
  Settings.PROT_SYNC = true;
  TForm_About about(nullptr, false);
  for (int line : {4, 1, 3, 2}) about.Fill_Line(line);
  const QString fias_text = FIAS_Hint_Text().Text;
  Settings.PROT_SYNC = prot_sync;

  // Each listener: the main window's state label as it stands, then its endpoint.
  const QStringList parts = about.Net_Info->Caption().split(QStringLiteral("<br>"));
  ASSERT_EQ(parts.size(), 4) << about.Net_Info->Caption().toStdString();
  const QString black = QStringLiteral("</b>") + Font_Color_Tag(QStringLiteral("clBlack"));
  for (int label = 0; label < 4; ++label)
    EXPECT_TRUE(parts[label].startsWith(form.Panel2->State_Labels[label]->Caption() + black))
        << label << ": " << parts[label].toStdString();
  EXPECT_TRUE(parts[0].contains(QRegularExpression(QStringLiteral(" TCP [1-9][0-9]*$")))) << parts[0].toStdString();
  EXPECT_TRUE(parts[1].endsWith(u":30718")) << parts[1].toStdString();
  EXPECT_TRUE(parts[1].contains(u" UDP ")) << parts[1].toStdString();
  EXPECT_TRUE(parts[2].endsWith(u":30704")) << parts[2].toStdString();
  EXPECT_TRUE(parts[3].contains(QRegularExpression(QStringLiteral(" TCP [1-9][0-9]*$")))) << parts[3].toStdString();
  EXPECT_TRUE(fias_text.startsWith(u"<b>Fias</b> to ")) << fias_text.toStdString();
  EXPECT_EQ(about.Fias_Info_Label->Caption(), fias_text);
  EXPECT_EQ(about.Quarlen_Info_Label->Caption(), u"<b>Quarlen</b> <u>has to be set</u>") << "no encoder configured";
  form.FormClose();
}

TEST_F(StationStageTwoTest, WithoutASplashTheWindowShowsAtOnce) {
  TStation_Form form;
  Fake_Splash();
  splash_->fake.exists = false;
  form.WMStartupStage2();
  EXPECT_EQ(splash_->fake.calls(), QStringList{"Show_Splash_About()"}) << "no progress and nothing to free";
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace zento
