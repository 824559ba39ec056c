#pragma once
// The windows the main window and its grids open, for tests: each records its call (a
// room by its AA) and where it opened, runs the test's While_Open (to look at the station
// while the window is up) and gives the answer the test chose; an editor runs the test's
// change first.

#include <QRect>
#include <QString>

#include <functional>

#include "core/rooms/room.h"
#include "mainwindow/services/admin_windows.h"
#include "mainwindow/services/device_windows.h"
#include "mainwindow/services/people_windows.h"
#include "mainwindow/services/room_windows.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

// What every fake window of the commands shares.
class FakeCommandWindow : public CallRecorder {
 public:
  // Runs inside each window's call.
  std::function<void()> While_Open;
  // The owner and rectangle of the last call that has them.
  QWidget* owner = nullptr;
  QRect rect;
  // What the editors answer (true: saved), and a change they make before answering.
  bool saved = false;
  std::function<void(TRoom* room)> edit;

 protected:
  void opened(QWidget* at_owner, const QRect& at_rect) {
    owner = at_owner;
    rect = at_rect;
    if (While_Open) While_Open();
  }
  bool edited(TRoom* room) {
    if (edit) edit(room);
    return saved;
  }
};

class FakeRoomWindows : public TRoomWindowsService, public FakeCommandWindow {
 public:
  TNew_Rooms_Result result;
  // Runs before the answer: what the window changed (the new-devices list).
  std::function<void()> Before_Close;
  TNew_Rooms_Result Show_New_Rooms(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
    if (Before_Close) Before_Close();
    return result;
  }
  bool Edit_Room(QWidget* at_owner, const QRect& at_rect, TRoom* room, int col, int flag) override {
    record(__func__, room, col, flag);
    opened(at_owner, at_rect);
    return edited(room);
  }
};

class FakeDeviceWindows : public TDeviceWindowsService, public FakeCommandWindow {
 public:
  void Show_Xport_Data(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
  }
  bool deleted = false;  // what the terminal list answers
  bool Select_Terminal(QWidget* at_owner, const QRect& at_rect, bool read_only, const QString& this_computer,
                       bool management) override {
    record(__func__, read_only, this_computer, management);
    opened(at_owner, at_rect);
    return deleted;
  }
  void Show_PLC_Settings(QWidget* at_owner, const QRect& at_rect, TRoom* room) override {
    record(__func__, room);
    opened(at_owner, at_rect);
  }
  bool Edit_Quarlen_Device(QWidget* at_owner, const QRect& at_rect, TRoom* device) override {
    record(__func__, device);
    opened(at_owner, at_rect);
    return edited(device);
  }
  bool Edit_Automaton(QWidget* at_owner, const QRect& at_rect, TRoom* device, int col) override {
    record(__func__, device, col);
    opened(at_owner, at_rect);
    return edited(device);
  }
  bool Edit_Special_Device(QWidget* at_owner, const QRect& at_rect, TRoom* device, int col) override {
    record(__func__, device, col);
    opened(at_owner, at_rect);
    return edited(device);
  }
};

class FakePeopleWindows : public TPeopleWindowsService, public FakeCommandWindow {
 public:
  void Show_All_Staff(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
  }
  void Show_Users_Form() override {
    record(__func__);
    opened(nullptr, {});
  }
  bool Show_Move_To_Room_Form(QWidget* at_owner, const QRect& at_rect, TRoom* room, int32_t pms_aa) override {
    record(__func__, room, pms_aa);
    opened(at_owner, at_rect);
    return moved;
  }
  bool moved = false;  // what Show_Move_To_Room_Form answers
  void Show_Room_PMS_Custs_Form(QWidget* at_owner, const QRect& at_rect, TRoom* room) override {
    record(__func__, room);
    opened(at_owner, at_rect);
  }
  void Show_Sharing_Debug(int32_t room_aa, TRoom*) override {
    record(__func__, room_aa);
    if (While_Open) While_Open();
  }
  void Show_Groups_Form(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
  }
  void Show_Custs_In_Rooms() override {
    record(__func__);
    if (While_Open) While_Open();
  }
};

class FakeAdminWindows : public TAdminWindowsService, public FakeCommandWindow {
 public:
  // The settings dialog's answer; While_Open makes the operator's changes to Settings.
  TSettings_Form_Result settings_result;
  TSettings_Form_Result Show_Settings_Form(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
    return settings_result;
  }
  void Show_Log_Form() override {
    record(__func__);
    opened(nullptr, {});
  }
  void Show_Printouts_Form() override {
    record(__func__);
    opened(nullptr, {});
  }
  void Show_About_Box() override {
    record(__func__);
    opened(nullptr, {});
  }
};

using ScopedFakeRoomWindows = ScopedFake<FakeRoomWindows, TRoomWindowsService>;
using ScopedFakeDeviceWindows = ScopedFake<FakeDeviceWindows, TDeviceWindowsService>;
using ScopedFakePeopleWindows = ScopedFake<FakePeopleWindows, TPeopleWindowsService>;
using ScopedFakeAdminWindows = ScopedFake<FakeAdminWindows, TAdminWindowsService>;

}  // namespace zento::testkit
