// With operators on, the code pushes of the access devices, maintainer, cleaner and master
// and the firmware upgrade are for a logged-in administrator: anyone else is told
// "Access denied." and no frame leaves; without operators everybody may.

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "admin/windows/form_settings.h"
#include "admin/windows/settings_device_pages.h"
#include "admin/windows/tests/linked_devices_fixture.h"
#include "core/frames/room_commands.h"
#include "core/guests/logged_user.h"

namespace zento::device_pages_test {
namespace {

using testkit::simWaitUntil;

// Plays every login state against every push and the upgrade, with a real settings window over
// simulated devices. The fixture collects the window's messages in shown_ and counts frames on the
// receiving side, so a refusal is proved by what the devices got as well as by what the user was
// told. Rights come from three globals, Settings.MULTI_USER, Logged_User_AA and Logged_User_Admin,
// which are set before each window is opened. The two login globals are saved and restored around
// the test.
class DevicePagesRightsTest : public LinkedDevicesTest {
 protected:
  void SetUp() override {
    LinkedDevicesTest::SetUp();
    saved_aa_ = Logged_User_AA;
    saved_admin_ = Logged_User_Admin;
  }
  void TearDown() override {
    LinkedDevicesTest::TearDown();
    Logged_User_AA = saved_aa_;
    Logged_User_Admin = saved_admin_;
  }
  // The window's hooks point at rom_ and capture this, so it must be destroyed while the fixture
  // is still whole.
  void Close_Window() override { form_.reset(); }

  void Open() {
    ASSERT_TRUE(Wait_Talking());
    ASSERT_TRUE(folder_.isValid());
    TSettings_Form_Hooks hooks;
    hooks.Rom = &rom_;
    hooks.Layouts_Ini = folder_.filePath(QStringLiteral("Layouts.ini"));
    hooks.Save_Hotel_Code = [] { return true; };
    hooks.Save_Master_Settings = [] { return true; };
    hooks.Message = [this](const QString& text, const QString&) { shown_ << text; };
    form_ = std::make_unique<TForm_Settings>(hooks, 0);
    handles_.fake.settings_window = form_->handle();
    form_->show();
    const QString rom = folder_.filePath(QStringLiteral("room.rom"));
    QFile file(rom);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One data byte is enough to enable the upgrade button. Its record's bytes add up to 0x100: 01
    // + 41 + BE.
    file.write(":0100000041BE\n:00000001FF\n");
    file.close();
    Pages().Load_Rom_File(rom);
    ASSERT_TRUE(Pages().Rooms_Upgrade_Btn->isEnabled());
  }
  TSettings_Device_Pages& Pages() { return *form_->Device_Pages; }
  int Frames(uint8_t command) const {
    int n = 0;
    for (const Linked_Device& d : devices_) n += d.sim->receivedCount(command);
    return n;
  }

  QTemporaryDir folder_;
  std::unique_ptr<TForm_Settings> form_;
  QStringList shown_;
  int32_t saved_aa_ = 0;
  bool saved_admin_ = false;
};

TEST_F(DevicePagesRightsTest, OnlyAnAdministratorPushesCodesAndUpgradesWithOperatorsOn) {
  Add(1);                  // a room controller
  Add(12, {.kind = 2});    // an access device
  // The flag without a login is refused (AA 0), and with operators off AA 5 passes without the
  // flag.
  const struct {
    const char* who;
    bool multi_user;
    int32_t aa;
    bool admin;
    bool allowed;
  } logins[] = {
      {"nobody logged in", true, 0, false, false},
      {"an operator", true, 5, false, false},
      {"an operator flagged admin but not logged in", true, 0, true, false},
      {"an administrator", true, 1, true, true},
      {"an operator without operators on", false, 5, false, true},
  };
  // Works as a marker only while no Key_Push tag is 0.
  const int upgrade = 0;  // in place of a push tag
  const struct {
    int tag;
    uint8_t command;
  } actions[] = {
      {Key_Push_Access, CMD_WRITE_KEY},
      {Key_Push_Maintainer, CMD_WRITE_KEY},
      {Key_Push_Cleaner, CMD_WRITE_KEY},
      {Key_Push_Master, CMD_WRITE_KEY},
      {upgrade, CMD_FIRMWARE_UPGRADE},
  };
  for (const auto& login : logins) {
    for (const auto& action : actions) {
      SCOPED_TRACE(std::string(login.who) + ", tag " + std::to_string(action.tag));
      Settings.MULTI_USER = login.multi_user;
      Logged_User_AA = login.aa;
      Logged_User_Admin = login.admin;
      // Counts start afresh, so Frames sees this round only.
      for (Linked_Device& d : devices_) d.sim->clearReceived();
      const auto hotel = Settings.HOTEL;
      Open();
      shown_.clear();
      Pages().To_All_Check->setChecked(true);
      // The XOR always changes the value, 0 becoming 0x5A for example, so a refused push that
      // still stored the typed code would show in the comparison with hotel below.
      Pages().Hotel_Edits[0]->setValue(hotel[0] ^ 0x5A);
      if (action.tag == upgrade)
        Pages().Rooms_Upgrade_Btn->click();
      else
        Pages().Push_Buttons[static_cast<size_t>(action.tag)]->click();
      if (login.allowed) {
        EXPECT_FALSE(shown_.contains(QStringLiteral("Access denied."))) << shown_.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(simWaitUntil([&] { return Frames(action.command) > 0; }, 10000));
        // The job has to finish before the form is destroyed at the end of the round.
        EXPECT_TRUE(simWaitUntil([&] { return !Pages().Busy(); }, 30000));
      } else {
        EXPECT_EQ(shown_, QStringList{QStringLiteral("Access denied.")});
        EXPECT_FALSE(Pages().Busy());
        EXPECT_TRUE(form_->Btn_Ok->isEnabled());
        simWaitUntil([] { return false; }, 200);  // time for a frame that should not go
        // All three commands are counted whatever the button was, so a push that starts by
        // clearing keys is caught too.
        EXPECT_EQ(Frames(CMD_WRITE_KEY) + Frames(CMD_CLEAR_KEYS) + Frames(CMD_FIRMWARE_UPGRADE), 0);
        EXPECT_EQ(Settings.HOTEL, hotel);
      }
      form_.reset();
    }
  }
}

}  // namespace
}  // namespace zento::device_pages_test
