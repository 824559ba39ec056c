// The about box and the start-up splash: the bar over the progress messages, when the
// window may close, and the texts of its information lines.

#include <gtest/gtest.h>

#include <QProgressBar>

#include "admin/windows/form_about.h"
#include "admin/windows/form_about_logic.h"
#include "components/my_jv_ht_label.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "mainwindow/services/splash_window.h"
#include "platform/message_ids.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Each case replays its messages on a fresh progress state and compares only the end result. The
// pairs are the message code and its value.
TEST(AboutLogic, TheBarOverTheProgressMessages) {
  struct Case {
    const char* name;
    std::vector<std::pair<uintptr_t, intptr_t>> messages;
    int position;
    bool busy;
    bool timer;
  };
  // Code 1 moves the bar, 2 sets the span of a stage, 3 its total and 4 the count reached. Half of
  // the stage is 10 + 40 * 2 / 4 = 30, and 10 * 2 / 3 = 6.67 rounds to 7. A count of 9 out of 4 is
  // held at the full span, 20 + 40 = 60, and a total of 0 also gives the full span, 10 + 40 = 50.
  const Case cases[] = {
      {"advance", {{1, 30}}, 30, true, false},
      {"total 0 moves the whole span", {{1, 10}, {2, 40}, {3, 0}, {4, 1}}, 50, true, false},
      {"half of the stage", {{1, 10}, {2, 40}, {3, 4}, {4, 2}}, 30, true, false},
      {"a count at the total", {{2, 40}, {3, 4}, {4, 4}}, 40, true, false},
      {"a count above the total", {{1, 20}, {2, 40}, {3, 4}, {4, 9}}, 60, true, false},
      {"rounded to the nearest", {{2, 10}, {3, 3}, {4, 2}}, 7, true, false},
      {"9 fills, frees and starts the timer", {{1, 5}, {9, 0}}, 100, false, true},
      {"99 fills and frees", {{1, 5}, {99, 0}}, 100, false, false},
      {"an info line moves nothing", {{1, 5}, {8, 1}}, 5, true, false},
  };
  for (const Case& c : cases) {
    TAbout_Progress progress;
    bool timer = false;
    // "|=" keeps a timer request from any message of the case and, unlike "||", still applies the
    // messages that follow it.
    for (const auto& [w, l] : c.messages) timer |= Apply_Splash_Progress(progress, w, l).Start_Timer;
    EXPECT_EQ(progress.Position, c.position) << c.name;
    EXPECT_EQ(progress.Busy, c.busy) << c.name;
    EXPECT_EQ(timer, c.timer) << c.name;
  }
  TAbout_Progress hidden;
  Apply_Splash_Progress(hidden, 1, 5);
  EXPECT_TRUE(hidden.Bar_Visible);
  Apply_Splash_Progress(hidden, 99, 0);
  EXPECT_FALSE(hidden.Bar_Visible);
  TAbout_Progress lines;
  // Code 8 asks for a line to be refreshed: 3 is passed on, while 2 is answered with 0.
  EXPECT_EQ(Apply_Splash_Progress(lines, 8, 3).Refresh_Line, 3);
  EXPECT_EQ(Apply_Splash_Progress(lines, 8, 2).Refresh_Line, 0);
}

TEST(AboutLogic, InformationLines) {
  EXPECT_EQ(About_Version_Line("ZENTO_CS", "1.0.0.0"), "<b><u>ZENTO_CS</u></b> Version: <b>1.0.0.0</b>");
  EXPECT_EQ(About_IP_Line({"10.0.0.5", "192.168.1.2"}), "<b>IP</b>: 10.0.0.5<br>     192.168.1.2");
  TStation_Status status;
  // A default status yields this text; the list of encoders appears once No_Key_Writer_Configured
  // is cleared.
  EXPECT_EQ(About_Encoder_Line(status), "<b>Quarlen</b> <u>has to be set</u>");
  status.No_Key_Writer_Configured = false;
  status.Encoders = {{"Usb Quarlen", 3}, {"Tcp Quarlen", 7}};
  EXPECT_EQ(About_Encoder_Line(status),
            "<b>Quarlen</b> \r<b>         </b>Usb Quarlen (3)\r<b>         </b>Tcp Quarlen (7)");
  // Without the interface the text passed in is ignored.
  EXPECT_EQ(About_Fias_Line(false, "ignored"), "<b>Fias</b>: -");
  EXPECT_EQ(About_Fias_Line(true, "<b>Fias</b>: 10.0.0.9"), "<b>Fias</b>: 10.0.0.9");
  // The first part of each pair opens a bold tag that it does not close; About_Net_Line has to add
  // the closing one.
  status.Room_Controllers = {"TCP: <b>Listening", " TCP 1200"};
  status.Module_Discovery = {"UDP: <b>Open", " UDP 0.0.0.0:30718"};
  status.Module_IO = {"GPIO: <b>Open", " UDP 0.0.0.0:30704"};
  status.Workstations = {"WS: <b>Listening", " TCP 4468"};
  const QString three = About_Net_Line(status);
  // Two breaks mean three lines: the workstation entry is filled in but left out until
  // Workstation_Server_Exists is set, which brings the third break.
  EXPECT_EQ(three.count("<br>"), 2);
  EXPECT_TRUE(three.startsWith("TCP: <b>Listening</b><font color=\"clBlack\"> TCP 1200<br>"));
  status.Workstation_Server_Exists = true;
  EXPECT_EQ(About_Net_Line(status).count("<br>"), 3);
}

// The splash, the address list and the settings are global, so they are reset after each test to
// keep one from affecting the next.
class AboutWindowTest : public testkit::QtAppTest {
 protected:
  void TearDown() override {
    Close_Splash_About();
    Local_IP_List.clear();
    Reset_Settings();
  }
};

// Follows one splash through its life: shown, busy, done, closed. The order matters, because the
// same close() is refused before the last message and accepted after it.
TEST_F(AboutWindowTest, TheSplashClosesOnlyAfterItsLastMessage) {
  const WindowHandle handle = Show_Splash_About();
  ASSERT_NE(handle, No_Window);
  ASSERT_NE(Splash_About, nullptr);
  EXPECT_EQ(About_Window_Handle(), handle);
  EXPECT_EQ(Show_Splash_About(), No_Window);  // one at a time
  TForm_About& splash = *Splash_About;
  SendMessage(handle, WM_SPLASH_PROGRESS, Splash_Advance, 40);
  EXPECT_EQ(splash.Bar1->value(), 40);
  EXPECT_TRUE(splash.Bar1->isVisible());
  // Both ways out, the Escape key and close(), must fail while the splash is busy.
  QTest::keyClick(&splash, Qt::Key_Escape);
  splash.close();
  EXPECT_TRUE(splash.isVisible());
  SendMessage(handle, WM_SPLASH_PROGRESS, Splash_Done, 0);
  EXPECT_EQ(splash.Bar1->value(), 100);
  EXPECT_TRUE(splash.Timer1.isActive());
  // Only the interval is checked; the test closes the window itself and does not wait the two
  // seconds.
  EXPECT_EQ(splash.Timer1.interval(), 2000);
  splash.close();
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(About_Window_Handle(), No_Window);
  Close_Splash_About();
  EXPECT_EQ(Splash_About, nullptr);
}

TEST_F(AboutWindowTest, LinesSitEightPixelsBelowTheLineAbove) {
  Local_IP_List = {"10.0.0.5", "192.168.1.2"};
  TForm_About form(nullptr, false);
  form.Set_Busy(false);
  // Filled out of order on purpose: the positions must come out right whichever line is filled
  // last.
  for (int line : {4, 1, 3, 2}) form.Fill_Line(line);
  EXPECT_EQ(form.IP_Info_Label->Caption(), "<b>IP</b>: 10.0.0.5<br>     192.168.1.2");
  EXPECT_EQ(form.IP_Info_Label->y(), form.version_Label->y() + form.version_Label->height() + 8);
  EXPECT_EQ(form.Quarlen_Info_Label->y(), form.IP_Info_Label->y() + form.IP_Info_Label->height() + 8);
  EXPECT_EQ(form.Fias_Info_Label->Caption(), "<b>Fias</b>: -");
  // The labels form a chain, each placed from the bottom of the one before. IFCs_Info_Label is
  // hidden but still a link in it, so the Fias line is measured from there.
  EXPECT_EQ(form.Fias_Info_Label->y(), form.IFCs_Info_Label->y() + form.IFCs_Info_Label->height() + 8);
  // The form is never shown, so isVisible() would be false for every label; isVisibleTo() tells
  // whether this one was hidden itself.
  EXPECT_FALSE(form.IFCs_Info_Label->isVisibleTo(&form));
  EXPECT_EQ(form.Net_Info->y(), form.Fias_Info_Label->y() + form.Fias_Info_Label->height() + 8);
  EXPECT_EQ(form.Net_Info->Caption().count("<br>"), 2);
}

}  // namespace
}  // namespace zento
