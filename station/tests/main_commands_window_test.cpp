// The main window's command buttons and menu items: each opens its window under its right,
// over its place, with the window marked modal while it is open; the new-devices results,
// the event log without a database, the network setup's flag and discovery reopen, the
// operators item with MULTI_USER, the terminal list and the hint panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "components/control_hint_logic.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/form1.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/main_commands_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/station_database.h"
#include "mainwindow/station_desk.h"
#include "station/station_form.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_main_command_windows.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/temp_database.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class MainCommandsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Logged_User();
    Set_Language(LANG_ENGLISH);
  }
  void TearDown() override {
    form_.reset();
    DB_INIT = false;
    Grid_Rooms_List.Clear();
    const QList<TRoom*> devices = Devices_List.RawList();
    Devices_List.Clear();
    for (TRoom* device : devices) Rooms_List.Remove(device);
    qDeleteAll(devices);
    Rooms_List.Clear();
    const QList<TRoom*> found = New_Devices_List.RawList();
    New_Devices_List.Clear();
    qDeleteAll(found);
    owned_.clear();
    Reset_Room_Rows();
    Reset_Settings();
    Reset_Logged_User();
  }

  void Open() {
    form_ = std::make_unique<TStation_Form>();
    // The window installs the real device windows among its adapters: the fake again.
    Install<TDeviceWindowsService>(&device_windows_.fake);
    // The window installed its own room windows; these tests watch the fake's calls.
    Install<TRoomWindowsService>(&room_windows_.fake);
    // The station installs its own staff windows; the test's fake answers instead.
    Install<TPeopleWindowsService>(&people_windows_.fake);
    // And its own administration windows (the event log).
    Install<TAdminWindowsService>(&admin_windows_.fake);
    form_->Desk().Login().Show_Denied = [this](const QString& text, const QString&) { denied_ << text; };
    form_->Room_Grids().Setup_Room_Grid(false);
    ASSERT_TRUE(testkit::Show_Active(form_.get()));
  }
  // With rooms the grid shows rows and its header cells.
  TRoom* Add_Room(int number) {
    auto room = std::unique_ptr<TRoom>(New_Room_Rec());
    room->AA = number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    TRoom* raw = room.get();
    Rooms_List.Add(raw);
    Grid_Rooms_List.Add(raw);
    owned_.push_back(std::move(room));
    return raw;
  }
  QStringList Grid_Titles() const {
    QStringList titles;
    for (const TRoom* room : Grid_Rooms_List.RawList()) titles << room->TITLE;
    return titles;
  }
  std::unique_ptr<TStation_Form> form_;
  QStringList denied_;
  std::vector<std::unique_ptr<TRoom>> owned_;
  testkit::ScopedFakeRoomWindows room_windows_;
  testkit::ScopedFakeDeviceWindows device_windows_;
  testkit::ScopedFakePeopleWindows people_windows_;
  testkit::ScopedFakeAdminWindows admin_windows_;
};

// One command of the window: how it is started, which fake window answers and under
// which name, where it opens.
struct Main_Command_Window_Case {
  const char* name;
  TMain_Command command;
  std::function<void(TForm1&)> run;
  testkit::FakeCommandWindow* (*window)(MainCommandsWindowTest&);
  const char* call;
  // The owner and rectangle it opens at (none: it takes no place).
  std::function<std::pair<QWidget*, QRect>(TForm1&)> place;
};

class MainCommandsTableTest : public MainCommandsWindowTest {
 public:
  testkit::FakeCommandWindow& Room_Windows_Fake() { return room_windows_.fake; }
  testkit::FakeCommandWindow& Device_Windows_Fake() { return device_windows_.fake; }
  testkit::FakeCommandWindow& People_Windows_Fake() { return people_windows_.fake; }
  testkit::FakeCommandWindow& Admin_Windows_Fake() { return admin_windows_.fake; }

  static std::vector<Main_Command_Window_Case> Cases() {
    const auto header_cell = [](TForm1& form) {
      TLive_Grid* grid = form.Room_Grids().Grid1;
      return std::pair<QWidget*, QRect>(grid, grid->Cell_Rect_In_Widget(1, 0));
    };
    const auto nowhere = [](TForm1&) { return std::pair<QWidget*, QRect>(nullptr, QRect()); };
    return {
        {"new devices", TMain_Command::New_Rooms, [](TForm1& f) { QTest::mouseClick(f.BTN_NEW_ROOMS, Qt::LeftButton); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).Room_Windows_Fake(); },
         "Show_New_Rooms",
         [](TForm1& f) {
           QWidget* bar = f.Room_Grids().BtnContainer;
           return std::pair<QWidget*, QRect>(bar, bar->rect());
         }},
        {"event log", TMain_Command::Book, [](TForm1& f) { QTest::mouseClick(f.BOOK_BTN, Qt::LeftButton); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).Admin_Windows_Fake(); },
         "Show_Log_Form", nowhere},
        {"network setup", TMain_Command::Network_Setup, [](TForm1& f) { QTest::mouseClick(f.XSET_Btn, Qt::LeftButton); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).Device_Windows_Fake(); },
         "Show_Xport_Data", header_cell},
        {"printouts", TMain_Command::Printouts, [](TForm1& f) { QTest::mouseClick(f.Print_Btn, Qt::LeftButton); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).Admin_Windows_Fake(); },
         "Show_Printouts_Form", nowhere},
        {"staff list", TMain_Command::Staff_List, [](TForm1& f) { f.Staff_List_Item->trigger(); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).People_Windows_Fake(); },
         "Show_All_Staff", header_cell},
        {"operators", TMain_Command::Users, [](TForm1& f) { f.Users_TBXItem->trigger(); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).People_Windows_Fake(); },
         "Show_Users_Form", nowhere},
        {"about", TMain_Command::About, [](TForm1& f) { f.AboutItem->trigger(); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).Admin_Windows_Fake(); },
         "Show_About_Box", nowhere},
        {"terminals", TMain_Command::Terminals,
         [](TForm1& f) { QTest::mouseClick(f.Terminals_Img, Qt::LeftButton); },
         [](MainCommandsWindowTest& t) { return &static_cast<MainCommandsTableTest&>(t).Device_Windows_Fake(); },
         "Select_Terminal",
         [](TForm1& f) {
           return std::pair<QWidget*, QRect>(&f, QRect(f.Terminals_Img->mapTo(&f, QPoint(0, 0)), f.Terminals_Img->size()));
         }},
    };
  }
};

TEST_F(MainCommandsTableTest, EachCommandOpensItsWindowModallyWhereItBelongs) {
  for (int number : {102, 101, 103}) Add_Room(number);
  New_Devices_List.Add(New_Room_Rec());  // the new-devices button is enabled
  DB_INIT = true;
  Settings.PC_IP = QStringLiteral("192.168.7.20");
  Open();
  ASSERT_GT(form_->Room_Grids().Grid1->RowCount(), 1);
  for (const Main_Command_Window_Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    testkit::FakeCommandWindow& window = *c.window(*this);
    window.clear();
    bool modal_while_open = false;
    window.While_Open = [&] { modal_while_open = Station_Flags().Modal_Window_Open(); };
    c.run(*form_);
    EXPECT_EQ(window.count(QString::fromLatin1(c.call)), 1);
    EXPECT_EQ(modal_while_open, Main_Command_Is_Modal(c.command));
    EXPECT_FALSE(Station_Flags().Modal_Window_Open());
    const auto [owner, rect] = c.place(*form_);
    if (owner) {
      EXPECT_EQ(window.owner, owner);
      EXPECT_EQ(window.rect, rect);
      EXPECT_FALSE(rect.isEmpty());
    }
    window.While_Open = {};
  }
  // The terminal list: only to look at, the station's own address for this computer, no
  // management.
  EXPECT_EQ(device_windows_.fake.argsOf(QStringLiteral("Select_Terminal")).value(0),
            (QStringList{QStringLiteral("1"), QStringLiteral("192.168.7.20"), QStringLiteral("0")}));
  EXPECT_TRUE(denied_.isEmpty());
}

TEST_F(MainCommandsTableTest, ARefusedRightOpensNothing) {
  Add_Room(101);
  New_Devices_List.Add(New_Room_Rec());
  DB_INIT = true;
  Settings.MULTI_USER = true;
  Settings.AUTO_LOG = false;
  Logged_User_AA = 4;
  Logged_User_Admin = false;
  Open();
  int guarded = 0;
  for (const Main_Command_Window_Case& c : Cases()) {
    if (!Main_Command_Right(c.command)) continue;
    SCOPED_TRACE(c.name);
    ++guarded;
    testkit::FakeCommandWindow& window = *c.window(*this);
    window.clear();
    denied_.clear();
    c.run(*form_);
    EXPECT_EQ(window.count(QString::fromLatin1(c.call)), 0);
    EXPECT_EQ(denied_.size(), 1);
    EXPECT_FALSE(Station_Flags().Modal_Window_Open());
    EXPECT_FALSE(Station_Flags().Network_Setup_Phase());
  }
  EXPECT_EQ(guarded, 5);
}

TEST_F(MainCommandsWindowTest, NewDevicesResultsAndTheButtonsHint) {
  struct Case {
    TNew_Rooms_Result result;
    int found_after;  // devices left in the list of new devices when the window closes
    bool sorted;      // the grid's rooms are sorted by title again
    bool device_row;  // the special devices' grid shows the device the window saved
    bool enabled;
    const char* tool_tip;
    const char* status_tip;
  };
  const Case cases[] = {
      {{0, false, false}, 2, false, false, true, "2 new devices", "List of new devices"},
      {{1, true, false}, 1, true, false, true, "1 new device", "List of new devices"},
      {{2, false, false}, 0, false, false, false, "", ""},
      {{3, false, true}, 1, true, true, true, "1 new device", "List of new devices"},
      // A room, or a device, saved before the last entry was deleted.
      {{2, true, false}, 0, true, false, false, "", ""},
      {{2, false, true}, 0, true, true, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result.Code << c.result.Rooms_Saved << c.result.Devices_Saved);
    for (int number : {103, 101, 102}) Add_Room(number);
    New_Devices_List.Add(New_Room_Rec());
    New_Devices_List.Add(New_Room_Rec());
    Open();
    EXPECT_TRUE(form_->BTN_NEW_ROOMS->isEnabled());
    EXPECT_EQ(form_->BTN_NEW_ROOMS->toolTip(), u"2 new devices");
    // The grid's order is another than by title until the window asks for it.
    Grid_Rooms_List.Clear();
    for (TRoom* room : {owned_[0].get(), owned_[1].get(), owned_[2].get()}) Grid_Rooms_List.Add(room);
    room_windows_.fake.result = c.result;
    room_windows_.fake.Before_Close = [&] {
      while (New_Devices_List.Count() > c.found_after) {
        TRoom* found = New_Devices_List.RawList().back();
        New_Devices_List.Remove(found);
        delete found;
      }
      // Two devices: the grid keeps at least one empty row below its header.
      for (int aa : {900, 901}) {
        if (!c.device_row) break;
        TRoom* device = New_Room_Rec();
        device->AA = aa;
        device->XPORT_TYPE = 2;
        Rooms_List.Add(device);
        Devices_List.Add(device);
      }
    };
    form_->Room_Grids().Update_Special_Grid_Rows();
    const int device_rows_before = form_->Room_Grids().Special_Grid->RowCount();
    QTest::mouseClick(form_->BTN_NEW_ROOMS, Qt::LeftButton);
    EXPECT_EQ(Grid_Titles(), c.sorted ? QStringList({"101", "102", "103"}) : QStringList({"103", "101", "102"}));
    EXPECT_EQ(form_->Room_Grids().Special_Grid->RowCount() > device_rows_before, c.device_row);
    EXPECT_EQ(form_->BTN_NEW_ROOMS->isEnabled(), c.enabled);
    EXPECT_EQ(form_->BTN_NEW_ROOMS->toolTip(), QString::fromUtf8(c.tool_tip));
    EXPECT_EQ(form_->BTN_NEW_ROOMS->statusTip(), QString::fromUtf8(c.status_tip));
    TearDown();
    SetUp();
  }
}

TEST_F(MainCommandsWindowTest, EventLogWithTheDatabaseLostShowsTheMessageOnly) {
  DB_INIT = false;
  Open();
  testkit::ScopedFakeMessageBox boxes;  // after the window, which installs its own
  bool modal = false;
  admin_windows_.fake.While_Open = [&] { modal = true; };
  QTest::mouseClick(form_->BOOK_BTN, Qt::LeftButton);
  EXPECT_EQ(admin_windows_.fake.count(QStringLiteral("Show_Log_Form")), 0);
  EXPECT_FALSE(modal);
  EXPECT_EQ(boxes.fake.messages(),
            QStringList{QStringLiteral("DATABASE ERROR|Database connection lost.\rPlease try later.|16")});
}

TEST_F(MainCommandsWindowTest, NetworkSetupHoldsTheSetupPhaseThenReopensDiscovery) {
  Open();
  testkit::MessageRecorder main_window;
  setMainWindowHandle(main_window.handle());
  bool phase_while_open = false;
  int posted_while_open = -1;
  device_windows_.fake.While_Open = [&] {
    phase_while_open = Station_Flags().Network_Setup_Phase();
    QCoreApplication::processEvents();
    posted_while_open = main_window.count(WM_OPEN_UDP_DISCOVERY);
  };
  QTest::mouseClick(form_->XSET_Btn, Qt::LeftButton);
  EXPECT_TRUE(phase_while_open);
  EXPECT_EQ(posted_while_open, 0);
  EXPECT_FALSE(Station_Flags().Network_Setup_Phase());
  QCoreApplication::processEvents();
  EXPECT_EQ(main_window.count(WM_OPEN_UDP_DISCOVERY), 1);
  // Without rooms the grid shows no rows: the window opens over the grid's place.
  EXPECT_EQ(device_windows_.fake.owner, form_->Room_Grids().Grid1->parentWidget());
  EXPECT_EQ(device_windows_.fake.rect, form_->Room_Grids().Grid1->geometry());
  setMainWindowHandle(form_->handle());
}

TEST_F(MainCommandsWindowTest, OperatorsItemOnlyWithOperatorsAndTheMenusFont) {
  for (bool operators : {false, true}) {
    SCOPED_TRACE(operators);
    Settings.MULTI_USER = operators;
    Settings.AUTO_LOG = false;
    Open();
    EXPECT_EQ(form_->Users_TBXItem->isVisible(), operators);
    EXPECT_TRUE(form_->Staff_List_Item->isVisible());
    EXPECT_TRUE(form_->AboutItem->isVisible());
    EXPECT_EQ(form_->Room_Grids().TBXPopupMenu1->font().family(), u"Verdana");
    form_.reset();
  }
}

// The item follows the settings the start loads, not those of the moment the window was
// made: the window is made before its database.
TEST_F(MainCommandsWindowTest, TheOperatorsItemFollowsTheSettingsTheStartLoads) {
  const QString saved_program = Program_Folder;
  const QString saved_data = Data_Folder;
  const auto folders_back = qScopeGuard([&] {
    Program_Folder = saved_program;
    Data_Folder = saved_data;
  });
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  // The embedded engine's root beside the program: the installation is embedded.
  ASSERT_TRUE(QFile::link(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/firebird"),
                          program.filePath(QStringLiteral("firebird"))));
  Program_Folder = program.path() + QLatin1Char('/');
  testkit::TempDatabase copy;
  QString why;
  ASSERT_TRUE(copy.copyTemplate(&why)) << why.toStdString();
  Data_Folder = copy.folder() + QLatin1Char('/');
  {
    StationDatabase earlier([] { return true; }, [](int) {});
    ASSERT_TRUE(earlier.Start({})) << earlier.Failure_Text().toStdString();
    Settings.MULTI_USER = true;
    ASSERT_TRUE(dm1->Save_Multi_User());
    earlier.Stop();
  }
  Reset_Settings();

  Open();
  EXPECT_FALSE(form_->Users_TBXItem->isVisible()) << "the built-in settings have no operators";
  StationDatabase database([] { return true; }, [](int) {});
  ASSERT_TRUE(form_->FormCreate(database)) << database.Failure_Text().toStdString();
  ASSERT_TRUE(Settings.MULTI_USER);
  EXPECT_TRUE(form_->Users_TBXItem->isVisible());
  form_->FormDestroy();
  database.Stop();
  form_.reset();
}

TEST_F(MainCommandsWindowTest, TheHintPanelShowsTheLongPartOfAHint) {
  EXPECT_EQ(Short_Hint_Part(QStringLiteral("2 new devices|List of new devices")), u"2 new devices");
  EXPECT_EQ(Long_Hint_Part(QStringLiteral("2 new devices|List of new devices")), u"List of new devices");
  EXPECT_EQ(Long_Hint_Part(QStringLiteral("Printouts")), u"Printouts");
  EXPECT_EQ(Long_Hint_Part(QString()), QString());
  New_Devices_List.Add(New_Room_Rec());
  Open();
  form_->Update_New_Devices_Button();
  QStatusTipEvent tip(form_->BTN_NEW_ROOMS->statusTip());
  QCoreApplication::sendEvent(form_->BTN_NEW_ROOMS, &tip);
  EXPECT_EQ(form_->Hint_Panel->text(), u"List of new devices");
  // A hint with no long part shows whole once the mouse is over its control.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(form_->Room_Grids().BTN_DELETE, &enter);
  EXPECT_EQ(form_->Hint_Panel->text(), u"Delete room");
  // The status bar keeps its panels: no message of its own hides them.
  EXPECT_TRUE(form_->Status_Panel->currentMessage().isEmpty());
  EXPECT_TRUE(form_->Hint_Panel->isVisible());
}

}  // namespace
}  // namespace zento
