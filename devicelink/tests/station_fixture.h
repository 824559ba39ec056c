#pragma once
// What the tests of the room controller server and the module link share: empty lists
// and default settings, recording fakes of the windows, a receiver in place of the main
// window, connections from a loopback address of a room's own, and the server over a
// closed module link.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/module_link.h"
#include "devicelink/network/room_controller_server.h"
#include "platform/date_time.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "devicelink/tests/link_fakes.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_station_window.h"
#include "testkit/fakes/message_recorder.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zento::station_test {

// Takes the descriptors of the connections it accepts, as the station's server gets them.
class Descriptor_Server : public QTcpServer {
 public:
  QList<qintptr> handles;

 protected:
  void incomingConnection(qintptr handle) override { handles << handle; }
};

// A controller's end of a connection from its own address.
inline std::unique_ptr<QTcpSocket> Connect_From(const QString& own_address, quint16 port) {
  auto socket = std::make_unique<QTcpSocket>();
  if (!socket->bind(QHostAddress(own_address), 0)) return nullptr;
  socket->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
  if (!socket->waitForConnected(5000)) return nullptr;
  return socket;
}

// The station's end of a connection from own_address: its socket descriptor, as the
// server's accept gives it (-1 when it could not be made). The controller's end goes to
// `peer`.
inline intptr_t Accepted_From(const QString& own_address, std::unique_ptr<QTcpSocket>& peer) {
  Descriptor_Server server;
  if (!server.listen(QHostAddress(QHostAddress::LocalHost), 0)) return -1;
  peer = Connect_From(own_address, server.serverPort());
  if (!peer || !processUntil([&] { return !server.handles.isEmpty(); }, 5000)) return -1;
  return server.handles.first();
}

// The controller's end saw the station close the connection.
inline bool Closed_By_Station(QTcpSocket& peer, int timeout_ms = 5000) {
  return processUntil([&] { return peer.state() == QAbstractSocket::UnconnectedState; }, timeout_ms);
}

class StationFixture : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    Reset_Test_Clock();
    ASSERT_TRUE(folder_.isValid());
    saved_folder_ = Program_Folder;
    Program_Folder = folder_.path() + QLatin1Char('/');
    Install<TMainWindowService>(&main_);
    main_window_ = std::make_unique<testkit::MessageRecorder>();
    setMainWindowHandle(main_window_->handle());
    windows_.flags.debug_panel = true;
    // A guest-room server port of the system's choosing, on loopback.
    Settings.TCP_PORT.Port = 0;
    Settings.TCP_PORT.Bind_Address = QStringLiteral("127.0.0.1");
  }

  void TearDown() override {
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    main_window_.reset();
    Remove<TMainWindowService>(&main_);
    Program_Folder = saved_folder_;
    Reset_Test_Clock();
    Reset_Settings();
    Local_IP_List.clear();
  }

  // A record of Rooms_List (callers add in ascending AA) with its module's address.
  static TRoom* Add_Room(int32_t aa, const QString& ip, uint64_t mac, int16_t kind = XPORT_ROOM,
                         bool confirmed = false) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->XPORT_TYPE = kind;
    room->ROOM_NAME = 100 + aa;
    room->TITLE = QString::number(room->ROOM_NAME);
    room->Set_IP(QHostAddress(ip).toIPv4Address());
    room->Set_MAC(static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32));
    room->CONNECT_ALLOWED = confirmed;
    Rooms_List.Add(room);
    return room;
  }

  // Main-window messages 1595 for the room, as (mask) in order.
  QList<uint32_t> Room_Changed_Masks(const TRoom* room) {
    QCoreApplication::processEvents();
    QList<uint32_t> masks;
    for (const testkit::ReceivedMessage& m : main_window_->of(1595))
      if (m.wParam == Room_Message_Param(room)) masks << static_cast<uint32_t>(m.lParam);
    return masks;
  }

  // The debug lines logged so far that contain the text.
  int Debug_Lines_With(const QString& text) const {
    return windows_.debug_log.linesWith(text);
  }

  QTemporaryDir folder_;
  QString saved_folder_;
  testkit::LinkFakes windows_;
  testkit::FakeMainWindow main_;
  testkit::FakeStationWindow window_;
  std::unique_ptr<testkit::MessageRecorder> main_window_;
};

// The room controller server without the module sockets: the module link stays closed
// and its requests (1592, 1593) and the server's own (1591) go to a recorder, so that
// nothing here opens the fixed UDP ports.
class ServerFixture : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    target_ = std::make_unique<testkit::MessageRecorder>();
    modules_ = std::make_unique<TModule_Link>(&window_);
    modules_->Set_Message_Target(target_->handle());
    server_ = std::make_unique<TRoom_Controller_Server>(*modules_, &window_);
    server_->Set_Message_Target(target_->handle());
  }
  void TearDown() override {
    server_.reset();
    modules_.reset();
    target_.reset();
    StationFixture::TearDown();
  }

  std::unique_ptr<testkit::MessageRecorder> target_;
  std::unique_ptr<TModule_Link> modules_;
  std::unique_ptr<TRoom_Controller_Server> server_;
};

}  // namespace zento::station_test
