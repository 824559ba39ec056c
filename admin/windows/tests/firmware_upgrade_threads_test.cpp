// The firmware upgrade of the settings window over real connection threads: up to 50
// controllers take the ".rom" file's image at once, byte for byte; more are refused;
// "To all" leaves out virtual rooms and silent links; the devices that fail are named,
// also one whose link ends without a report; no file is chosen while the threads send.

#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "admin/windows/form_settings.h"
#include "admin/windows/settings_device_pages.h"
#include "admin/windows/tests/linked_devices_fixture.h"
#include "components/my_jv_ht_label.h"
#include "core/frames/room_commands.h"

namespace zento::device_pages_test {
namespace {

using testkit::SimFirmwareDevice;
using testkit::simWaitUntil;

// Intel-HEX records of 16 bytes covering the whole image with a pattern of every byte value.
QByteArray Rom_File_Text(int seed) {
  QByteArray text;
  for (int address = 0; address < Rom_Image_Size; address += 16) {
    QByteArray record;
    record.append(char(16)).append(char(address >> 8)).append(char(address & 0xFF)).append(char(0));
    for (int i = 0; i < 16; ++i) record.append(static_cast<char>((address + i) * 7 + (address + i) / 64 + seed));
    uint8_t sum = 0;
    for (char c : record) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    record.append(static_cast<char>(0x100 - sum));
    text += ':' + record.toHex().toUpper() + '\n';
  }
  return text + ":00000001FF\n";
}

struct Shown {
  QString text;
  QString caption;
};

class FirmwareUpgradeThreadsTest : public LinkedDevicesTest {
 protected:
  void Close_Window() override { form_.reset(); }

  void Open() {
    ASSERT_TRUE(Wait_Talking());
    ASSERT_TRUE(folder_.isValid());
    TSettings_Form_Hooks hooks;
    hooks.Rom = &rom_;
    hooks.Layouts_Ini = folder_.filePath(QStringLiteral("Layouts.ini"));
    hooks.Message = [this](const QString& text, const QString& caption) { shown_.push_back({text, caption}); };
    hooks.Choose_Rom_File = [this](const QString&) {
      ++choices_;
      return QString();
    };
    form_ = std::make_unique<TForm_Settings>(hooks, 0);
    handles_.fake.settings_window = form_->handle();
    form_->show();
  }
  QString Write_Rom(const char* name, int seed) {
    const QString path = folder_.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Rom_File_Text(seed));
    return path;
  }
  void Load_Rom() {
    Pages().Load_Rom_File(Write_Rom("room.rom", 0));
    ASSERT_TRUE(rom_.Rom_Image_Loaded());
    image_ = rom_.Firmware_Image();
    ASSERT_EQ(image_.size(), Rom_Image_Size);
  }
  TSettings_Device_Pages& Pages() { return *form_->Device_Pages; }
  void Check(int index) {
    Pages().Select_Rooms_Box->item(index)->setCheckState(Qt::Checked);
  }
  bool Wait_Finished(int ms = 60000) {
    return simWaitUntil([&] { return !Pages().Busy(); }, ms);
  }
  QStringList Failures() const {
    return form_->Device_Pages->MyMemo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir folder_;
  std::unique_ptr<TForm_Settings> form_;
  std::vector<Shown> shown_;
  int choices_ = 0;
  QByteArray image_;
};

TEST_F(FirmwareUpgradeThreadsTest, FiftyControllersTakeTheImageAtOnceLeavingOutVirtualAndSilentOnes) {
  for (int i = 0; i < 50; ++i) Add(401 + i);
  // Beside them, with threads of their own: a virtual room and a controller never heard.
  Add(501, {.is_virtual = true});
  Add(502, {.silent = true});
  Open();
  Load_Rom();
  Pages().To_All_Check->setChecked(true);
  Pages().Rooms_Upgrade_BtnClick();
  ASSERT_TRUE(shown_.empty()) << shown_.front().text.toStdString();
  EXPECT_EQ(Pages().Label13->Caption(),
            QStringLiteral("upgrading <font color=\"clGreen\"><b>50</b><font color=\"clBlack\"> devices"));
  EXPECT_FALSE(form_->Btn_Ok->isEnabled());
  EXPECT_FALSE(form_->Btn_Cancel->isEnabled());
  ASSERT_TRUE(Wait_Finished());
  for (int i = 0; i < 50; ++i) {
    const Linked_Device& d = devices_[static_cast<size_t>(i)];
    SCOPED_TRACE(d.room->TITLE.toStdString());
    EXPECT_TRUE(d.firmware->ended());
    EXPECT_EQ(d.firmware->blocksReceived(), 112);
    EXPECT_TRUE(d.firmware->received() == image_);
  }
  for (size_t i : {size_t{50}, size_t{51}}) {
    EXPECT_FALSE(devices_[i].firmware->started()) << devices_[i].room->TITLE.toStdString();
    EXPECT_EQ(devices_[i].sim->receivedCount(CMD_FIRMWARE_UPGRADE), 0);
  }
  EXPECT_EQ(Pages().Upg_Process_Label->Caption(),
            QStringLiteral("(updated <b><font color=\"clBlue\">50<font color=\"clBlack\"></b>)"));
  EXPECT_TRUE(Pages().MyMemo1->isHidden());
  // All done: everything is back at once.
  EXPECT_TRUE(form_->Btn_Ok->isEnabled());
  EXPECT_TRUE(form_->Btn_Cancel->isEnabled());
  EXPECT_TRUE(Pages().Rooms_Upgrade_Btn->isEnabled());
}

TEST_F(FirmwareUpgradeThreadsTest, MoreThanFiftyAreRefusedAndNothingIsSent) {
  // 50 live controllers and one silent: "To all" counts the 50 it would reach; checked
  // lines count whatever their link's state.
  for (int i = 0; i < 51; ++i) Add(401 + i, {.silent = i == 50});
  const struct {
    const char* what;
    bool to_all;
    int live_added;  // more live controllers before the window opens
    bool refused;
  } cases[] = {
      {"51 lines checked, one of them silent", false, 0, true},
      {"to all, 51 live", true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.live_added; ++i) Add(460 + i);
    Open();
    Load_Rom();
    shown_.clear();
    Pages().To_All_Check->setChecked(c.to_all);
    if (!c.to_all)
      for (int i = 0; i < Pages().Select_Rooms_Box->count(); ++i) Check(i);
    Pages().Rooms_Upgrade_BtnClick();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].text,
              QStringLiteral("Too many devices to upgrade at once.\nMax allowed rooms to upgrade concurrently is 50"));
    EXPECT_EQ(shown_[0].caption, QStringLiteral("ATTENTION"));
    EXPECT_FALSE(Pages().Busy());
    EXPECT_TRUE(form_->Btn_Ok->isEnabled());
    EXPECT_TRUE(Pages().Rooms_Upgrade_Btn->isEnabled());
    EXPECT_TRUE(Pages().Label13->isHidden());
    simWaitUntil([] { return false; }, 200);
    for (const Linked_Device& d : devices_) EXPECT_EQ(d.sim->receivedCount(CMD_FIRMWARE_UPGRADE), 0);
    form_.reset();
  }
}

TEST_F(FirmwareUpgradeThreadsTest, ARepeatedBlockAndASilentDeviceFailByName) {
  Add(601);
  Add(602).firmware->setStep(5, SimFirmwareDevice::Step::Same);  // asks block 5 again, and again
  Add(603).firmware->setStep(10, SimFirmwareDevice::Step::Silent);
  Open();
  Load_Rom();
  for (int i = 0; i < 3; ++i) Check(i);
  Pages().Rooms_Upgrade_BtnClick();
  ASSERT_TRUE(Wait_Finished(15000));
  EXPECT_TRUE(devices_[0].firmware->received() == image_);
  EXPECT_FALSE(devices_[1].firmware->ended());
  EXPECT_FALSE(devices_[2].firmware->ended());
  EXPECT_EQ(Pages().Upg_Process_Label->Caption(),
            QStringLiteral("(updated <b><font color=\"clBlue\">1<font color=\"clBlack\"></b>) and "
                           "(failed <b><font color=\"clRed\">2<font color=\"clBlack\"></b>)"));
  const QStringList failures = Failures();
  ASSERT_EQ(failures.size(), 3) << failures.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(failures[0], QStringLiteral("Devices on which the upgrade failed"));
  EXPECT_TRUE(failures.filter(QStringLiteral("602")).size() == 1 && failures.filter(QStringLiteral("603")).size() == 1)
      << failures.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(failures.filter(QStringLiteral("601")).isEmpty());
  EXPECT_FALSE(Pages().MyMemo1->isHidden());
  // Mixed results: Save and Close come back with the re-enable timer.
  EXPECT_FALSE(form_->Btn_Ok->isEnabled());
  EXPECT_TRUE(Pages().GO_FOR_ENABLE_Timer->isActive());
  Pages().GO_FOR_ENABLE_TimerTimer();
  EXPECT_TRUE(form_->Btn_Ok->isEnabled());
}

TEST_F(FirmwareUpgradeThreadsTest, ADeviceWhoseLinkEndsUnreportedIsTheOneNamed) {
  // The first device finishes; the second's link ends before its thread reports anything,
  // so only the window's silence counts it, and it must name that device, not the first.
  Add(701);
  Add(702).firmware->setStep(0, SimFirmwareDevice::Step::Silent);
  Open();
  Load_Rom();
  Pages().Upgrade_Silence_Timer->setInterval(1500);
  Check(0);
  Check(1);
  Pages().Rooms_Upgrade_BtnClick();
  devices_[1].sim->abortConnection();
  ASSERT_TRUE(Wait_Finished(15000));
  EXPECT_TRUE(devices_[0].firmware->received() == image_);
  const QStringList failures = Failures();
  ASSERT_EQ(failures.size(), 2) << failures.join(QLatin1Char('|')).toStdString();
  // Named by the window's silence, " (no answer)"; on a machine slow enough for the
  // thread's own time-out to come first, by the thread.
  EXPECT_TRUE(failures[1].startsWith(QStringLiteral("702"))) << failures[1].toStdString();
  EXPECT_EQ(Pages().Upg_Process_Label->Caption(),
            QStringLiteral("(updated <b><font color=\"clBlue\">1<font color=\"clBlack\"></b>) and "
                           "(failed <b><font color=\"clRed\">1<font color=\"clBlack\"></b>)"));
}

TEST_F(FirmwareUpgradeThreadsTest, NoFileIsChosenWhileTheThreadsSend) {
  // The upgrade ends once by the thread's own report, once by the window's silence: either
  // way the file can be chosen again.
  const struct {
    const char* what;
    int silence_ms;
  } cases[] = {
      {"ended by the thread", 60000},
      {"ended by the window's silence", 300},
  };
  // One controller a case, each falling silent after 20 blocks to keep its upgrade running.
  for (int aa : {801, 802}) Add(aa).firmware->setStep(20, SimFirmwareDevice::Step::Silent);
  int line = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    Load_Rom();
    choices_ = 0;
    Pages().Upgrade_Silence_Timer->setInterval(c.silence_ms);
    Check(line++);
    Pages().Rooms_Upgrade_BtnClick();
    ASSERT_TRUE(Pages().Busy());
    QPushButton* choose = Pages().Choose_Rom_Btn;
    QPushButton* caption = Pages().Label12;
    ASSERT_EQ(choose, form_->findChild<QPushButton*>(QStringLiteral("Choose_Rom_Btn")));
    ASSERT_EQ(caption, form_->findChild<QPushButton*>(QStringLiteral("Label12")));
    // They look off as well as doing nothing.
    EXPECT_FALSE(choose->isEnabled());
    EXPECT_FALSE(caption->isEnabled());
    for (QPushButton* button : {choose, caption}) button->click();
    Pages().Label12Click();
    EXPECT_EQ(choices_, 0);
    // A file read behind the window's back does not reach the image either.
    Pages().Load_Rom_File(Write_Rom("other.rom", 1));
    EXPECT_TRUE(rom_.Firmware_Image() == image_);
    ASSERT_TRUE(Wait_Finished(15000));
    EXPECT_TRUE(choose->isEnabled());
    EXPECT_TRUE(caption->isEnabled());
    choose->click();
    EXPECT_EQ(choices_, 1);
    caption->click();
    EXPECT_EQ(choices_, 2);
    form_.reset();
  }
}

}  // namespace
}  // namespace zento::device_pages_test
