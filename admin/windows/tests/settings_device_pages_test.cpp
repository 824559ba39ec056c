// The key-code pushes of the settings window against simulated controllers on real
// connection threads: the answers counted from the threads' reports, the devices that
// failed named, Save and Close held back until the last answer, and the codes stored
// only when a device took them. Also the device list's lines.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "admin/rom_image.h"
#include "admin/windows/device_list_logic.h"
#include "admin/windows/form_settings.h"
#include "admin/windows/settings_device_pages.h"
#include "components/my_jv_ht_label.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_wait.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using testkit::SimAnswer;
using testkit::SimRoomController;
using testkit::simWaitUntil;

TEST(DeviceListLineTest, LinesShowNameVersionsAndLinkState) {
  const struct {
    const char* what;
    TDevice_Line_Facts facts;
    const char* line;
  } cases[] = {
      {"a room without a link", {0, "12", "", "ROOM", "", "", false, false, false}, "  12         "},
      {"a room on an XPort", {0, "105", "", "ROOM", "7", "1a", true, false, true}, " 105          (  7) [  1a] xport"},
      {"unknown versions, silent", {0, "3", "", "ROOM", "???", "???", true, true, false}, "   3          (   ) [    ] dead"},
      {"a named device", {4, "1", "Garage", "PARKING", "", "", true, false, false}, "Garage        netport"},
      {"an unnamed device", {4, "2", "", "ENTRY", "", "", false, false, false}, "ENTRY 2      "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Device_List_Line(c.facts), QString::fromLatin1(c.line));
  }
  EXPECT_FALSE(Device_Listed(1, false));   // card encoders
  EXPECT_FALSE(Device_Listed(-1, false));
  EXPECT_FALSE(Device_Listed(0, true));    // virtual rooms
  EXPECT_TRUE(Device_Listed(8, false));
  EXPECT_EQ(Selected_Count_Text(0, 2, 5), QStringLiteral("to 2 / 5"));
}

// Keeps the raw socket descriptors instead of wrapping them in QTcpSocket objects, so that each
// one can be handed to a TClientThread, which runs the station's end of the link.
class Handle_Server : public QTcpServer {
 public:
  QList<qintptr> handles;

 protected:
  void incomingConnection(qintptr handle) override { handles << handle; }
};

// Three controllers linked to the station by their own connection thread; the third
// never answers a key command, so its thread reports a time-out.
class KeyPushThreadsTest : public testkit::QtAppTest {
 protected:
  // Links the controllers strictly one after the other, then makes the window and publishes its
  // handle. Index i stands for the same controller in sims_, rooms_ and threads_, and its room is
  // numbered 301 + i.
  void SetUp() override {
    saved_ = Settings;
    Reset_Settings();
    ASSERT_TRUE(server_.listen(QHostAddress(QHostAddress::LocalHost), 0));
    for (int i = 0; i < 3; ++i) {
      auto sim = std::make_unique<SimRoomController>(QHostAddress(QStringLiteral("127.0.0.%1").arg(21 + i)));
      // Index 2 is room 303, the one the failure list has to name later.
      if (i == 2) sim->setAnswer(100, SimAnswer::Silent);
      sim->connectToStation(QHostAddress(QHostAddress::LocalHost), server_.serverPort());
      // Until the count reaches i + 1, the last handle would still be the previous controller's,
      // and the thread below would be tied to the wrong room.
      ASSERT_TRUE(simWaitUntil([&] { return server_.handles.size() == i + 1; }, 5000));
      ASSERT_TRUE(sim->waitForConnected(5000));
      TRoom* room = New_Room_Rec();
      room->AA = 301 + i;
      room->ROOM_NAME = 301 + i;
      room->TITLE = QString::number(301 + i);
      room->SAVED_ID = true;
      Rooms_List.Add(room);
      rooms_.push_back(room);
      auto* thread = new TClientThread(server_.handles.last());
      thread->Set_Room(room);
      // Room and thread refer to each other before the thread starts, so it has its room from its
      // first step.
      room->THREAD = thread;
      thread->start();
      threads_.push_back(thread);
      sims_.push_back(std::move(sim));
    }
    TSettings_Form_Hooks hooks;
    hooks.Db_Connected = [] { return true; };
    // The save hooks only count their calls and report success, so a test can tell which code a
    // push stored and how often.
    hooks.Save_Hotel_Code = [this] {
      ++hotel_saves;
      return true;
    };
    hooks.Save_Master_Settings = [this] {
      ++master_saves;
      return true;
    };
    form_ = std::make_unique<TForm_Settings>(hooks, 0);
    handles_.fake.settings_window = form_->handle();
    form_->show();
  }
  // Order matters: the window handle is withdrawn first, then each thread is cut from its room and
  // ended. The form goes before the rooms its lists refer to, and the global settings come back
  // last because a push may have written codes into them.
  void TearDown() override {
    handles_.fake.settings_window = No_Window;
    for (size_t i = 0; i < threads_.size(); ++i) {
      rooms_[i]->THREAD = nullptr;
      threads_[i]->Set_Room(nullptr);
      threads_[i]->Kill_Thread();
      threads_[i]->wait(10000);
      delete threads_[i];
    }
    form_.reset();
    for (TRoom* room : rooms_) {
      Rooms_List.Remove(room);
      delete room;
    }
    sims_.clear();
    Settings = saved_;
  }

  TSettings_Device_Pages& Pages() { return *form_->Device_Pages; }
  // Changes one byte of each code, the first of the hotel code and the last of the master code,
  // which lie at d[1] and d[19] of a master packet. The handler is called directly with the
  // button's tag.
  void Push(int tag, int first_hotel_byte) {
    Pages().To_All_Check->setChecked(true);
    Pages().Hotel_Edits[0]->setValue(first_hotel_byte);
    Pages().Master_Edits[7]->setValue(0x77);
    Pages().Rooms_cleaner_key_UpdClick(tag);
  }
  // The silence timer runs while answers are outstanding, so its stopping marks the end of a push,
  // whether the last answer came in or the time ran out. False means it was still running after 15
  // seconds.
  bool Wait_All_Answers() {
    return simWaitUntil([&] { return !Pages().Push_Silence_Timer->isActive(); }, 15000);
  }

  Handle_Server server_;
  testkit::ScopedFakeWindowHandles handles_;
  std::vector<std::unique_ptr<SimRoomController>> sims_;
  std::vector<TRoom*> rooms_;
  std::vector<TClientThread*> threads_;
  std::unique_ptr<TForm_Settings> form_;
  int hotel_saves = 0;
  int master_saves = 0;
  TSettings saved_;
};

TEST_F(KeyPushThreadsTest, TwoAnswerOneStaysSilent) {
  // Kept to show further down that 0x42 was not the setting already; otherwise the check of the
  // stored code would prove nothing.
  const uint8_t before = Settings.HOTEL[0];
  Push(4, 0x42);
  // Both buttons are off as soon as the click handler returns, before the answers are waited for.
  EXPECT_FALSE(form_->Btn_Ok->isEnabled());
  EXPECT_FALSE(form_->Btn_Cancel->isEnabled());
  ASSERT_TRUE(Wait_All_Answers());
  for (int i = 0; i < 3; ++i) {
    const auto sent = sims_[static_cast<size_t>(i)]->lastReceived(100);
    ASSERT_TRUE(sent.has_value()) << i;
    EXPECT_EQ(sent->y, 4);
    EXPECT_EQ(sent->d[1], 0x42);  // D2: the hotel code of the page
  }
  EXPECT_EQ(Pages().Label7->Caption(),
            QStringLiteral("(updated <b><font color=\"clBlue\">2<font color=\"clBlack\"></b>) and "
                           "(failed <b><font color=\"clRed\">1<font color=\"clBlack\"></b>)"));
  EXPECT_FALSE(Pages().MyMemo2->isHidden());
  const QStringList failures = Pages().MyMemo2->toPlainText().split(QLatin1Char('\n'));
  // One heading and one line for each failed device, here only room 303.
  ASSERT_EQ(failures.size(), 2);
  EXPECT_EQ(failures[0], QStringLiteral("Devices on which the update failed"));
  EXPECT_TRUE(failures[1].contains(QStringLiteral("303"))) << failures[1].toStdString();
  // Two devices took the code: it is the setting now.
  EXPECT_EQ(Settings.HOTEL[0], 0x42);
  EXPECT_NE(before, 0x42);
  EXPECT_EQ(hotel_saves, 1);
  // A push with tag 4 carries the hotel code alone, so the master code is not saved although the
  // page's last master byte was changed too.
  EXPECT_EQ(master_saves, 0);
  // Mixed answers bring the buttons back after the re-enable timer.
  EXPECT_TRUE(Pages().GO_FOR_ENABLE_Timer->isActive());
  // Calls the timer's handler directly instead of waiting for it to fire.
  Pages().GO_FOR_ENABLE_TimerTimer();
  EXPECT_TRUE(form_->Btn_Ok->isEnabled());
  EXPECT_TRUE(form_->Btn_Cancel->isEnabled());
  EXPECT_TRUE(form_->Publish());
}

TEST_F(KeyPushThreadsTest, CodesStayWhenNoDeviceTookThem) {
  for (auto& sim : sims_) sim->setAnswer(100, SimAnswer::Silent);
  // Answers the threads do not report in time count as failed after the window's silence.
  Pages().Push_Silence_Timer->setInterval(3000);
  const auto hotel = Settings.HOTEL;
  const auto master = Settings.MASTER;
  // The XOR flips every bit of the byte, so the code sent surely differs from the setting and a
  // wrong store would show.
  Push(5, hotel[0] ^ 0xFF);
  ASSERT_TRUE(Wait_All_Answers());
  const auto sent = sims_[0]->lastReceived(100);
  ASSERT_TRUE(sent.has_value());
  // The master packet starts with 0x12, where the other pushes start with 0xB1.
  EXPECT_EQ(sent->d[0], 0x12);
  EXPECT_EQ(sent->d[19], 0x77);  // D20: the master code of the page
  EXPECT_EQ(Settings.HOTEL, hotel);
  EXPECT_EQ(Settings.MASTER, master);
  // The counters only go up, so a sum of zero means neither hook ran.
  EXPECT_EQ(hotel_saves + master_saves, 0);
  EXPECT_TRUE(Pages().Label7->Caption().contains(QStringLiteral("not stored")));
  // Every answer failed: the buttons are back at once.
  EXPECT_TRUE(form_->Btn_Ok->isEnabled());
}

TEST_F(KeyPushThreadsTest, AMasterPushOneDeviceTookStoresBothCodes) {
  // The two answering controllers take it, the third stays silent: enough to store the
  // hotel and the master code of the page.
  const auto hotel = Settings.HOTEL;
  // Flipping some bits makes the new byte differ from the old one whatever that was; the cast is
  // needed because XOR yields an int.
  const uint8_t new_hotel = static_cast<uint8_t>(hotel[0] ^ 0x3C);
  Push(5, new_hotel);
  ASSERT_TRUE(Wait_All_Answers());
  const auto sent = sims_[0]->lastReceived(100);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->y, 5);
  EXPECT_EQ(Settings.HOTEL[0], new_hotel);
  EXPECT_EQ(Settings.MASTER[7], 0x77);
  EXPECT_EQ(hotel_saves, 1);
  EXPECT_EQ(master_saves, 1);
  EXPECT_FALSE(Pages().Label7->Caption().contains(QStringLiteral("not stored")));
}

TEST_F(KeyPushThreadsTest, NoControllersSendsNothing) {
  // Switched off after the links are up, so the setting alone holds the push back; TearDown
  // restores it.
  Settings.CONTR_YES = false;
  Push(3, 0x10);
  EXPECT_EQ(Pages().Label5->Caption(), QStringLiteral("Error: No Controllers selected"));
  EXPECT_TRUE(form_->Btn_Ok->isEnabled());
  // The condition never holds, so this waits the full 300 ms and gives a frame sent by mistake
  // time to arrive.
  simWaitUntil([] { return false; }, 300);
  for (auto& sim : sims_) EXPECT_EQ(sim->receivedCount(100), 0);
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

class RomFileTest : public testkit::QtAppTest {};

TEST_F(RomFileTest, TheFileLabelTellsWhatWasReadAndTheButtonFollows) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* what;
    const char* text;
    bool loaded;
    const char* mark;  // the red addition to the label, none when empty
  } cases[] = {
      {"a good file", ":0100000041BE\n:00000001FF\n", true, ""},
      {"a lower-case digit", ":0100000041be\n:00000001FF\n", false, "Is not a valid rom file"},
      {"no end record", ":0100000041BE\n", true, "no end-of-file record"},
  };
  // Declared before the form, so it is destroyed after it: the form's hooks hold a plain pointer
  // to it.
  TRom_Image_Holder rom;
  TSettings_Form_Hooks hooks;
  hooks.Rom = &rom;
  hooks.Layouts_Ini = folder.filePath(QStringLiteral("Layouts.ini"));
  TForm_Settings form(hooks, 0);
  TSettings_Device_Pages& pages = *form.Device_Pages;
  EXPECT_FALSE(pages.Rooms_Upgrade_Btn->isEnabled());
  EXPECT_EQ(pages.File_Label->Caption(), QStringLiteral("Click to select rom file"));
  // One form goes through all rows, so their order counts: the bad second file must unload the
  // good first one and switch the button off, and the third must switch it on again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = folder.filePath(QStringLiteral("room.rom"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.text);
    file.close();
    pages.Load_Rom_File(name);
    EXPECT_EQ(pages.Rooms_Upgrade_Btn->isEnabled(), c.loaded);
    EXPECT_EQ(rom.Rom_Image_Loaded(), c.loaded);
    const QString caption = pages.File_Label->Caption();
    EXPECT_TRUE(caption.contains(QStringLiteral("<b>room.rom</b>"))) << caption.toStdString();
    if (*c.mark) {
      EXPECT_TRUE(caption.endsWith(QStringLiteral("<font color=\"clRed\">") + QString::fromLatin1(c.mark)))
          << caption.toStdString();
    } else {
      EXPECT_FALSE(caption.contains(QStringLiteral("clRed")));
    }
    // The data byte 41 is the letter A; 01 and 41 add up to 42, which gives the checksum BE.
    if (c.loaded) {
      EXPECT_EQ(rom.Firmware_Image().at(0), 'A');
    }
  }
  // Loading a file also remembers its folder, under the form's name in the layouts file.
  const QSettings ini(hooks.Layouts_Ini, QSettings::IniFormat);
  EXPECT_EQ(ini.value(QStringLiteral("TForm_Settings/ROM_FOLDER")).toString(), QDir(folder.path()).absolutePath());
}

}  // namespace
}  // namespace zento
