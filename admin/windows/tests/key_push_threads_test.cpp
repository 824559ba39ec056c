// The key-code pushes of the settings window over real connection threads: the access
// devices' push reaches every linked device of kinds 2..8 whatever the device list and
// "To all" say, and the pushes' debug lines, the window's and the threads', carry no byte
// of the hotel or master code.

#include <QListWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "admin/windows/form_settings.h"
#include "admin/windows/settings_device_pages.h"
#include "admin/windows/tests/linked_devices_fixture.h"
#include "components/my_jv_ht_label.h"
#include "core/frames/room_commands.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"

namespace zento::device_pages_test {
namespace {

using testkit::simWaitUntil;

class KeyPushLinkedTest : public LinkedDevicesTest {
 protected:
  void Close_Window() override { form_.reset(); }

  void Open() {
    ASSERT_TRUE(Wait_Talking());
    TSettings_Form_Hooks hooks;
    hooks.Save_Hotel_Code = [] { return true; };
    hooks.Save_Master_Settings = [] { return true; };
    form_ = std::make_unique<TForm_Settings>(hooks, 0);
    handles_.fake.settings_window = form_->handle();
    form_->show();
  }
  TSettings_Device_Pages& Pages() { return *form_->Device_Pages; }
  bool Wait_Done() {
    return simWaitUntil([&] { return !Pages().Busy(); }, 15000);
  }
  std::set<int32_t> Reached(uint8_t position) const {
    std::set<int32_t> out;
    for (const Linked_Device& d : devices_) {
      if (!d.sim) continue;
      for (const auto& got : d.sim->received())
        if (got.packet.x == CMD_WRITE_KEY && got.packet.y == position) out.insert(d.room->AA);
    }
    return out;
  }

  std::unique_ptr<TForm_Settings> form_;
};

TEST_F(KeyPushLinkedTest, TheAccessPushReachesEveryLinkedDeviceOfKindsTwoToEight) {
  Add(1, {.kind = 0});                      // a room
  for (int kind = 2; kind <= 8; ++kind) Add(10 + kind, {.kind = kind});
  Add(19, {.kind = 9});                     // a shop is no access device
  Add(20, {.kind = 2, .linked = false});    // an automation without a link
  Add(21, {.kind = 5, .silent = true});     // a link that is silent is still a link
  const std::set<int32_t> access = {12, 13, 14, 15, 16, 17, 18, 21};
  const struct {
    const char* what;
    bool to_all;
    bool check_room_only;
  } cases[] = {
      {"only the room's line checked", false, true},
      {"nothing checked", false, false},
      {"to all", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (Linked_Device& d : devices_)
      if (d.sim) d.sim->clearReceived();
    Open();
    Pages().To_All_Check->setChecked(c.to_all);
    if (c.check_room_only) Pages().Select_Rooms_Box->item(0)->setCheckState(Qt::Checked);
    Pages().Push_Buttons[Key_Push_Access]->click();
    EXPECT_EQ(Pages().Label5->Caption(),
              QStringLiteral("Updating <font color=\"clGreen\"><b>8</b><font color=\"clBlack\"> devices"));
    ASSERT_TRUE(simWaitUntil([&] { return Reached(2).size() >= access.size(); }, 10000));
    simWaitUntil([] { return false; }, 300);  // time for a frame that should not come
    EXPECT_EQ(Reached(2), access);
    form_.reset();
  }
}

TEST_F(KeyPushLinkedTest, NoCodeByteReachesTheDebugLog) {
  testkit::ScopedFakeMainWindowFlags flags;
  flags.fake.debug_panel = true;  // the threads log while the debug panel is shown
  flags.fake.debug_mode = true;
  flags.fake.show_data = true;
  Add(1);
  Add(2, {.kind = 3});
  Open();
  testkit::ScopedFakeDebugLog log;
  const std::array<int, 3> hotel = {0x5A, 0x6B, 0x7C};
  const std::array<int, 8> master = {0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98};
  for (size_t i = 0; i < hotel.size(); ++i) Pages().Hotel_Edits[i]->setValue(hotel[i]);
  for (size_t i = 0; i < master.size(); ++i) Pages().Master_Edits[i]->setValue(master[i]);
  Pages().To_All_Check->setChecked(true);
  for (int tag : {Key_Push_Access, Key_Push_Maintainer, Key_Push_Cleaner, Key_Push_Master}) {
    SCOPED_TRACE(tag);
    Pages().Push_Buttons[static_cast<size_t>(tag)]->click();
    ASSERT_TRUE(Wait_Done());
    Pages().GO_FOR_ENABLE_TimerTimer();
  }
  // The codes did reach the devices.
  const auto master_push = devices_[0].sim->lastReceived(CMD_WRITE_KEY);
  ASSERT_TRUE(master_push.has_value());
  EXPECT_EQ(master_push->d[1], 0x5A);
  EXPECT_EQ(master_push->d[19], 0x98);
  const QStringList lines = log.fake.lines();
  ASSERT_EQ(log.fake.linesWith(QStringLiteral("updating keys: Y=")), 4) << lines.join(QLatin1Char('\n')).toStdString();
  std::set<QString> codes;
  for (int b : hotel) codes.insert(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
  for (int b : master) codes.insert(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
  static const QRegularExpression hex_word(QStringLiteral("\\b[0-9A-Fa-f]{2}\\b"));
  for (const QString& line : lines) {
    for (const QRegularExpressionMatch& m : hex_word.globalMatch(line))
      EXPECT_EQ(codes.count(m.captured().toUpper()), 0u) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("5A6B7C"), Qt::CaseInsensitive)) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("9192939495969798"), Qt::CaseInsensitive)) << line.toStdString();
  }
}

}  // namespace
}  // namespace zento::device_pages_test
