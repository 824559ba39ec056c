#pragma once
// Controllers and devices on real connection threads for the settings window's device
// pages: each simulated controller connects from its own loopback address (127.0.0.x),
// the station side of the link runs a TClientThread with its room record in the global
// room list, and the window (made by the test) gets the threads' 1603 and 1604 through
// its published handle.

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "admin/rom_image.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/services/debug_log.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/services/settings_window.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/sim_firmware_device.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_wait.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::device_pages_test {

class Handle_Server : public QTcpServer {
 public:
  QList<qintptr> handles;

 protected:
  void incomingConnection(qintptr handle) override { handles << handle; }
};

struct Linked_Device {
  std::unique_ptr<testkit::SimRoomController> sim;
  testkit::SimFirmwareDevice* firmware = nullptr;  // owned by sim
  TRoom* room = nullptr;
  TClientThread* thread = nullptr;  // none: a record without a link
  bool sim_silent = false;
};

struct Device_Options {
  int kind = 0;          // XPORT_TYPE: 0 a room, 2..8 the special devices, 1 an encoder
  bool linked = true;    // has a connection thread
  bool silent = false;   // the controller never says anything (its thread stays silent)
  bool is_virtual = false;
};

class LinkedDevicesTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_ = Settings;
    Reset_Settings();
    devices_.reserve(64);  // the tests keep references to the devices they add
    Install<TSettingsWindowService>(&rom_);
    ASSERT_TRUE(server_.listen(QHostAddress(QHostAddress::LocalHost), 0));
  }
  void TearDown() override {
    handles_.fake.settings_window = No_Window;
    for (Linked_Device& d : devices_) {
      if (!d.thread) continue;
      d.room->THREAD = nullptr;
      d.thread->Set_Room(nullptr);
      d.thread->Kill_Thread();
      waitForThreadEnd(d.thread, QDeadlineTimer(10000));
      delete d.thread;
      d.thread = nullptr;
    }
    Close_Window();
    for (Linked_Device& d : devices_) {
      Rooms_List.Remove(d.room);
      delete d.room;
    }
    devices_.clear();
    Remove<TSettingsWindowService>(&rom_);
    Settings = saved_;
  }

  // The test's window goes before the rooms its lines refer to.
  virtual void Close_Window() {}

  // A record numbered aa (its title the number too), at the end of the room list.
  Linked_Device& Add(int32_t aa, const Device_Options& options = {}) {
    Linked_Device d;
    d.room = New_Room_Rec();
    d.room->AA = aa;
    d.room->ROOM_NAME = aa;
    d.room->TITLE = QString::number(aa);
    d.room->XPORT_TYPE = options.kind;
    d.room->IS_VIRTUAL = options.is_virtual;
    d.room->SAVED_ID = true;
    Rooms_List.Add(d.room);
    if (options.linked) Link(d, options.silent);
    devices_.push_back(std::move(d));
    return devices_.back();
  }

  // Waits until every linked controller that talks has been heard by its thread.
  bool Wait_Talking() {
    return testkit::simWaitUntil(
        [&] {
          for (const Linked_Device& d : devices_)
            if (d.thread && !d.sim_silent && d.thread->No_Data()) return false;
          return true;
        },
        10000);
  }

  TRom_Image_Holder rom_;
  testkit::ScopedFakeWindowHandles handles_;
  std::vector<Linked_Device> devices_;

 private:
  void Link(Linked_Device& d, bool silent) {
    const int n = next_address_++;
    ASSERT_LT(n, 255);
    d.sim = std::make_unique<testkit::SimRoomController>(QHostAddress(QStringLiteral("127.0.0.%1").arg(n)));
    d.sim->setSilent(silent);
    d.sim_silent = silent;
    d.firmware = new testkit::SimFirmwareDevice(*d.sim);
    const qsizetype before = server_.handles.size();
    d.sim->connectToStation(QHostAddress(QHostAddress::LocalHost), server_.serverPort());
    ASSERT_TRUE(testkit::simWaitUntil([&] { return server_.handles.size() > before; }, 5000));
    ASSERT_TRUE(d.sim->waitForConnected(5000));
    d.thread = new TClientThread(server_.handles.last());
    d.thread->Set_Room(d.room);
    // As the station's controller server does: the thread's lines go to the debug log.
    d.thread->FOn_Log = [](const QString& text, int32_t source, int category) { Debug_Line(text, source, category); };
    d.room->THREAD = d.thread;
    d.thread->start();
    // A talking controller reports its state first, as one does when its link comes up.
    if (!silent) d.sim->sendStatus();
  }

  Handle_Server server_;
  int next_address_ = 40;
  TSettings saved_;
};

}  // namespace zento::device_pages_test
