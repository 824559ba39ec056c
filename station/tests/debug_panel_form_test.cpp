// The debug panel on the main station's window: the keys and the right that open it, and
// the debug lines of any thread that reach it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <thread>

#include "components/my_jvht_list_box.h"
#include "core/guests/logged_user.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/station_desk.h"
#include "station/station_form.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class DebugPanelFormTest : public testkit::QtAppTest {
 protected:
  void TearDown() override {
    Reset_Settings();
    Reset_Logged_User();
  }
  // As a key typed at the window: it reaches the widget that has the focus.
  static void Alt(QWidget* window, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, Qt::AltModifier);
  }
};

TEST_F(DebugPanelFormTest, AltFiveThreeThreeOpensThePanelAndAltFTwelveClosesIt) {
  TStation_Form form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  Alt(&form, Qt::Key_5);
  Alt(&form, Qt::Key_3);
  Alt(&form, Qt::Key_5);
  EXPECT_FALSE(form.Panel2->Is_Open()) << "5, 3, 5 starts the sequence again";
  Alt(&form, Qt::Key_5);
  Alt(&form, Qt::Key_3);
  EXPECT_FALSE(form.Panel2->Paranoia_Check->isVisible());
  Alt(&form, Qt::Key_F11);
  EXPECT_FALSE(form.Panel2->Paranoia_Check->isVisible()) << "only while the panel is open";
  Alt(&form, Qt::Key_3);
  Alt(&form, Qt::Key_5);
  Alt(&form, Qt::Key_3);
  Alt(&form, Qt::Key_3);
  ASSERT_TRUE(form.Panel2->Is_Open());
  EXPECT_TRUE(form.Panel2->isVisible());
  Alt(&form, Qt::Key_F11);
  EXPECT_TRUE(form.Panel2->Paranoia_Check->isVisible());

  // Lines of any thread reach the open panel.
  form.Panel2->Show_Bytes_Check->setChecked(true);
  std::thread worker([] { Debug_Line(QStringLiteral("from a room thread"), 7, 0); });
  worker.join();
  Debug_Line(QStringLiteral("from the main thread"));
  for (int i = 0; i < 100 && form.Panel2->Memo1->Count() < 2; ++i) QTest::qWait(10);
  ASSERT_EQ(form.Panel2->Memo1->Count(), 2);
  EXPECT_EQ(form.Panel2->Memo1->Item(0), u"from the main thread");

  Alt(&form, Qt::Key_F12);
  EXPECT_FALSE(form.Panel2->Is_Open());
  EXPECT_FALSE(form.Panel2->isVisible());
}

TEST_F(DebugPanelFormTest, WithOperatorsThePanelOpensForAnAdministratorOrRightEightOnly) {
  Settings.MULTI_USER = true;
  Settings.AUTO_LOG = false;  // a login set below counts until it is changed
  TStation_Form form;
  // The login window is asked for and cancelled.
  int login_windows = 0;
  form.Desk().Login().Show_Login_Window = [&] {
    ++login_windows;
    return false;
  };
  EXPECT_FALSE(form.Open_Debug_Panel()) << "nobody logged in";
  EXPECT_EQ(login_windows, 1);
  QStringList denied;
  form.Desk().Login().Show_Denied = [&](const QString& text, const QString&) { denied << text; };
  EXPECT_FALSE(form.Panel2->Is_Open());
  Logged_User_AA = 4;
  EXPECT_FALSE(form.Open_Debug_Panel()) << "an operator without the right";
  EXPECT_EQ(denied.size(), 1);
  Logged_User_Admin = true;
  EXPECT_TRUE(form.Open_Debug_Panel());
  EXPECT_TRUE(form.Panel2->Is_Open());
}

}  // namespace
}  // namespace zento
