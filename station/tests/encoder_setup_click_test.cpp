// A click on either encoder icon of the status bar opens the reception's encoder setup
// beside the USB encoder's icon, for an operator with the right.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/guests/logged_user.h"
#include "core/settings.h"
#include "mainwindow/login_logic.h"
#include "mainwindow/station_desk.h"
#include "station/station_form.h"
#include "testkit/fakes/fake_key_card_windows.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class EncoderSetupClickTest : public testkit::QtAppTest {
 protected:
  void TearDown() override {
    Reset_Settings();
    Reset_Logged_User();
  }
};

TEST_F(EncoderSetupClickTest, EitherIconOpensTheSetupBesideTheUsbIcon) {
  struct Case {
    const char* name;
    bool operators;     // MULTI_USER
    bool admin;         // the logged operator is an administrator
    bool hid_icon;      // the click is on the HID encoder's icon
    Qt::MouseButton button;
    bool opens;
  };
  const Case cases[] = {
      {"no operators, USB icon", false, false, false, Qt::LeftButton, true},
      {"no operators, HID icon", false, false, true, Qt::LeftButton, true},
      {"right button", false, false, false, Qt::RightButton, false},
      {"operator without the right", true, false, true, Qt::LeftButton, false},
      {"administrator", true, true, false, Qt::LeftButton, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.MULTI_USER = c.operators;
    Settings.AUTO_LOG = false;
    Logged_User_AA = 4;
    Logged_User_Admin = c.admin;
    TStation_Form form;
    // Over the station's own key card windows.
    testkit::ScopedFakeKeyCardWindows windows;
    QStringList denied;
    form.Desk().Login().Show_Denied = [&](const QString& text, const QString&) { denied << text; };
    ASSERT_TRUE(testkit::Show_Active(&form));
    windows.fake.clear();
    QTest::mouseClick(c.hid_icon ? form.Hid_Img : form.Quarlen_Img, c.button);
    EXPECT_EQ(windows.fake.calls("Show_Quarlen_Setup").size(), c.opens ? 1 : 0);
    EXPECT_EQ(denied.size(), c.operators && !c.admin ? 1 : 0);
    if (c.opens) {
      EXPECT_EQ(windows.fake.setup_rect,
                QRect(form.Quarlen_Img->mapTo(&form, QPoint(0, 0)), form.Quarlen_Img->size()));
    }
    Reset_Settings();
    Reset_Logged_User();
  }
}

}  // namespace
}  // namespace zento
