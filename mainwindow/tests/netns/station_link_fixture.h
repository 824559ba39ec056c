#pragma once
// The station's link to the room controllers on a database of its own, inside a network
// namespace (scripts/netns): the database started as the program starts it (a copy of
// the template database, the SQL thread, the settings and the live model), then the link
// started as start-up stage two starts it, on the fixed ports (TCP 1200 on loopback, UDP
// 30718 and 30704). A receiver stands in for the main window's handle and records the
// messages it gets; recording fakes stand in for the main window's debug lines and its
// labels.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QTemporaryDir>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/station_sockets.h"
#include "mainwindow/station_database.h"
#include "mainwindow/station_link.h"
#include "platform/date_time.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_station_window.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"
#include "testkit/temp_database.h"

namespace zento::link_test {

constexpr quint16 Station_Port = 1200;

using Message = testkit::ReceivedMessage;

// Stands in for the main window's handle: records what it gets.
class Main_Window_Recorder : public testkit::MessageRecorder {
 public:
  // The messages of that number, about that room when one is given.
  QList<Message> Of(unsigned msg, const TRoom* room = nullptr) {
    QList<Message> out;
    for (const Message& m : of(msg))
      if (!room || m.wParam == Room_Message_Param(room)) out << m;
    return out;
  }
};

class StationLinkFixture : public CoreAppTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1"))
      GTEST_SKIP() << "binds the fixed controller and module ports: runs only inside scripts/netns";
    ASSERT_TRUE(dir_.isValid());
    saved_program_ = Program_Folder;
    saved_data_ = Data_Folder;
    Set_Language(LANG_ENGLISH);
    Reset_Global_Lists();
    Reset_Settings();
    Reset_Test_Clock();
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("program")));
    Program_Folder = dir_.filePath(QStringLiteral("program")) + QLatin1Char('/');
    Data_Folder = Program_Folder;
    // An embedded installation: the engine's root folder of the build.
    ASSERT_TRUE(QFile::link(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/firebird"),
                            Program_Folder + QStringLiteral("firebird")));
    QString why;
    ASSERT_TRUE(copy_.copyTemplate(&why)) << why.toStdString();

    Install<TMainWindowService>(&main_);
    recorder_ = std::make_unique<Main_Window_Recorder>();
    setMainWindowHandle(recorder_->handle());
    // As the main window does before the database starts.
    Refresh_Local_Addresses();
    database_ = std::make_unique<StationDatabase>([] { return true; }, [](int) {});
    ASSERT_TRUE(database_->Start({copy_.folder()})) << database_->Failure_Text().toStdString();
    started_database_ = true;

    // The controller port on loopback; the simulated modules share the module ports.
    Settings.TCP_PORT.Port = Station_Port;
    Settings.TCP_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    Settings.UDP_PORT.Reuse_Addr = true;
    Settings.GPI_PORT.Reuse_Addr = true;
  }

  void TearDown() override {
    if (link_) {
      EXPECT_TRUE(link_->Stop()) << "connection threads still running";
      link_.reset();
    }
    Stop_Database();
    Reset_Global_Lists();
    if (recorder_) {
      setMainWindowHandle(No_Window);
      recorder_.reset();
    }
    Remove<TMainWindowService>(&main_);
    if (started_database_) {
      Program_Folder = saved_program_;
      Data_Folder = saved_data_;
    }
    Reset_Test_Clock();
    Reset_Settings();
  }

  // A room saved to ROOMS with its module's MAC, then the live model loaded again as a
  // start loads it. The room's module address is not stored: it comes from discovery.
  TRoom* Saved_Room(int32_t room_name, uint64_t mac) {
    TRoom* room = New_Room_Rec();
    room->ROOM_NAME = room_name;
    room->Set_MAC(static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32));
    const int32_t aa = dm1->Save_Room(room);
    Rooms_List.Add(room);  // freed with the lists
    if (aa <= 0) return nullptr;
    Free_Global_Lists();
    database_->Load_Model();
    return Get_Room_By_AA(aa);
  }

  // The simulated Ethernet module of a room, open on the module ports (type 1).
  static std::unique_ptr<testkit::SimModuleUdp> Open_Module(const char* address, uint64_t mac) {
    testkit::SimModuleOptions options;
    options.address = QHostAddress(QString::fromLatin1(address));
    options.mac = mac;
    options.module_type = 1;
    auto module = std::make_unique<testkit::SimModuleUdp>(options);
    QString error;
    EXPECT_TRUE(module->open(&error)) << error.toStdString();
    return module;
  }

  // The controller connects from the room's address; the station takes it once the
  // module has answered the MAC query that the refused attempt asked for. Held then: no
  // reconnect would hide a close by the station.
  static void Connect_Controller_Of(TRoom* room, testkit::SimRoomController& controller) {
    controller.setReconnectInterval(200);
    controller.connectToStation(QHostAddress(QHostAddress::LocalHost), Station_Port);
    ASSERT_TRUE(processUntil([&] { return room->THREAD != nullptr; }, 15000)) << "the controller was never taken";
    controller.setReconnectInterval(0);
    ASSERT_TRUE(controller.waitForConnected(5000));
  }

  // Start-up stage two: the server listens and the discovery and output sockets are open.
  void Start_Link() {
    link_ = std::make_unique<TStation_Link>(&window_);
    link_->Start();
    ASSERT_TRUE(processUntil([&] {
      return Server().State() == TSocket_State::Listening && Modules().UDP_Connected() &&
             Modules().Gpio_Connected() && !Modules().Mac_Query_Waiting();
    })) << "the link's sockets did not open";
  }

  // Shutdown as the program does it: the link, then the SQL thread (its queue runs once
  // more) and the data module.
  void Stop_All() {
    if (link_) {
      EXPECT_TRUE(link_->Stop());
      link_.reset();
    }
    Stop_Database();
  }
  void Stop_Database() {
    if (database_) {
      database_->Stop();
      database_.reset();
    }
  }

  // NEW_LOG rows of the room with the event code (read on a connection of its own).
  int Event_Rows(int32_t room_aa, int code) {
    FbAttachment attachment;
    if (!attachment.attach(copy_.params())) {
      ADD_FAILURE() << attachment.lastError().message().toStdString();
      return -1;
    }
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() ||
        !statement.prepare(transaction,
                           QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = ?")) ||
        !statement.execute(transaction, {room_aa, code}) || !statement.hasRow()) {
      ADD_FAILURE() << statement.lastError().message().toStdString();
      return -1;
    }
    const int rows = statement.row().value(0).toInt();
    transaction.commit();
    return rows;
  }

  // Runs the events until the connection threads have handled n more frames than at
  // `base`.
  static bool Handled_Frames(int64_t base, int64_t n, int timeout_ms = 10000) {
    return processUntil([&] { return TClientThread::Frames_Handled() - base >= n; }, timeout_ms);
  }

  TRoom_Controller_Server& Server() { return link_->Sockets()->Server(); }
  TModule_Link& Modules() { return link_->Sockets()->Modules(); }

  QTemporaryDir dir_;
  QString saved_program_;
  QString saved_data_;
  testkit::TempDatabase copy_;
  testkit::ScopedFakeMessageBox message_boxes_;
  testkit::ScopedFakeDebugLog debug_log_;
  testkit::FakeMainWindow main_;
  testkit::FakeStationWindow window_;
  std::unique_ptr<Main_Window_Recorder> recorder_;
  std::unique_ptr<StationDatabase> database_;
  std::unique_ptr<TStation_Link> link_;
  bool started_database_ = false;
};

}  // namespace zento::link_test
