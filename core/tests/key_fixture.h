#pragma once
// A fixture for the key, twin and family routines: empty global lists and default
// settings, recording fakes of every service they call, and receivers in place of the
// main window and the key-sharing debug window that record the messages they get.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>

#include <memory>
#include <ostream>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/fakes/message_recorder.h"

// Failures show the recorded calls as text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace zento {

class KeyFixture : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    main_window_ = std::make_unique<testkit::MessageRecorder>();
    sharing_window_ = std::make_unique<testkit::MessageRecorder>();
    setMainWindowHandle(main_window_->handle());
  }

  void TearDown() override {
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    Debug_Sharing_Window = No_Window;
    main_window_.reset();
    sharing_window_.reset();
  }

  // A guest room appended to Rooms_List (callers add rooms in ascending AA).
  static TRoom* Add_Room(int32_t aa, int32_t number = 0) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number ? number : 100 + aa;
    room->TITLE = QString::number(room->ROOM_NAME);
    Rooms_List.Add(room);
    return room;
  }

  // Links two rooms as twins, as the loader does.
  static void Make_Twins(TRoom* a, TRoom* b) {
    a->FAC1() |= 0x10;  // facility flag 5: a twin room
    b->FAC1() |= 0x10;
    a->TWIN_AA = b->AA;
    b->TWIN_AA = a->AA;
    a->TWIN = b;
    b->TWIN = a;
  }

  // The owner's slot n holds key and shares it with the members' slot m, as the loader
  // rebuilds it from EXTRA_KEYS.
  static std::shared_ptr<QList<int32_t>> Share_Key(TRoom* owner, int n, int32_t key,
                                                   const QList<TRoom*>& members, int m) {
    owner->Slot(n).KEY = key;
    owner->Slot(n).OWNER = true;
    auto list = std::make_shared<QList<int32_t>>(QList<int32_t>{owner->AA});
    owner->Slot(n).SHARE_LIST = list;
    for (TRoom* member : members) {
      list->append(member->AA);
      member->Slot(m).KEY = key;
      member->Slot(m).SHARE_LIST = list;
      member->Slot(m).OWNER = false;
    }
    return list;
  }

  // The room-changed messages posted to the main window so far, as the rooms' AAs.
  QList<int32_t> Rooms_Changed() {
    QCoreApplication::processEvents();
    QList<int32_t> aas;
    for (const testkit::ReceivedMessage& m : main_window_->of(1595)) {
      if (m.lParam == 1) aas << static_cast<int32_t>(m.wParam);  // the room's AA
    }
    return aas;
  }

  // Opens the key-sharing debug window; the AAs it was told of.
  void Open_Sharing_Window() { Debug_Sharing_Window = sharing_window_->handle(); }
  QList<int32_t> Sharing_Notices() const {
    QList<int32_t> aas;
    for (const testkit::ReceivedMessage& m : sharing_window_->of(1634)) aas << static_cast<int32_t>(m.wParam);
    return aas;
  }

  testkit::ScopedFakeDataModule dm_;
  testkit::ScopedFakeWorkstationPush push_;
  testkit::ScopedFakeMainWindow window_;
  testkit::ScopedFakeMainWindowFlags flags_;
  testkit::ScopedFakeDebugLog log_;
  testkit::ScopedFakeDeviceLink link_;
  testkit::ScopedFakeKeyWriter writer_;

 private:
  std::unique_ptr<testkit::MessageRecorder> main_window_;
  std::unique_ptr<testkit::MessageRecorder> sharing_window_;
};

}  // namespace zento
