#pragma once
// A fixture for the edit layer (core/edits): empty global lists and default settings,
// recording fakes of the services the edits call, a receiver in place of the main window,
// and the callers the edits know: the station's own window and a workstation whose
// operator holds a given set of rights.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QSet>

#include <memory>

#include "core/edits/edit_caller.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "core/tests/key_fixture.h"  // failures show texts as text (its PrintTo)
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_staff_members.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/fakes/message_recorder.h"

namespace zento {

class EditsFixture : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    main_window_ = std::make_unique<testkit::MessageRecorder>();
    setMainWindowHandle(main_window_->handle());
  }

  void TearDown() override {
    // Connections the test ended let go of their records before the lists are freed.
    link_.fake.Release_Rooms();
    for (TRoom* room : Rooms_List.RawList()) room->THREAD = nullptr;
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    main_window_.reset();
    Reset_Settings();
  }

  // A record appended to Rooms_List (callers add them in ascending AA); a special device
  // joins Devices_List too.
  static TRoom* Add_Room(int32_t aa, int32_t number = 0, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number ? number : 100 + aa;
    room->XPORT_TYPE = kind;
    room->TITLE = QString::number(room->ROOM_NAME);
    Rooms_List.Add(room);
    if (kind != XPORT_ROOM) Devices_List.Add(room);
    return room;
  }

  static void Connect(TRoom* room) { room->THREAD = testkit::FakeDeviceLink::Fake_Thread(); }

  // The station's own window: every right.
  static TEdit_Caller Station() { return TEdit_Caller{}; }
  // A workstation whose operator holds exactly these rights.
  static TEdit_Caller Workstation(QSet<int> rights) {
    TEdit_Caller caller;
    caller.Workstation = true;
    caller.Holds = [rights](int right) { return rights.contains(right); };
    caller.Computer_Name = QStringLiteral("DESK-2");
    return caller;
  }

  // The messages of that number the main window got so far (posted ones delivered).
  QList<testkit::ReceivedMessage> Main_Messages(unsigned msg) {
    QCoreApplication::processEvents();
    return main_window_->of(msg);
  }
  // The room-changed messages so far as "AA:mask" (mask in hex), then forgotten.
  QStringList Take_Room_Changes() {
    QCoreApplication::processEvents();
    QStringList out;
    for (const testkit::ReceivedMessage& m : main_window_->take())
      if (m.msg == 1595)
        out << QStringLiteral("%1:%2")
                   .arg(static_cast<int32_t>(m.wParam))  // the room's AA
                   .arg(static_cast<qulonglong>(m.lParam), 0, 16);
    return out;
  }
  void Forget_Messages() {
    QCoreApplication::processEvents();
    main_window_->clear();
  }
  testkit::MessageRecorder& Main_Window_Receiver() { return *main_window_; }

  void Clear_Calls() {
    data_.fake.clear();
    window_.fake.clear();
    link_.fake.clear();
    pms_.fake.clear();
    push_.fake.clear();
    staff_.fake.clear();
    arrivals_.fake.clear();
  }

  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeMainWindow window_;
  testkit::ScopedFakeDeviceLink link_;
  testkit::ScopedFakePmsInterfaces pms_;
  testkit::ScopedFakeWorkstationPush push_;
  testkit::ScopedFakeStaffMembers staff_;
  testkit::ScopedFakeArrivalList arrivals_;
  testkit::ScopedFakeDebugLog log_;
  testkit::ScopedFakeKeyWriter writer_;

 private:
  std::unique_ptr<testkit::MessageRecorder> main_window_;
};

}  // namespace zento
