#pragma once
// The windows the main window's commands open, for tests: each records its call and
// where it opened, runs the test's While_Open (to look at the station while the window
// is up) and gives the answer the test chose.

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

 protected:
  void opened(QWidget* at_owner, const QRect& at_rect) {
    owner = at_owner;
    rect = at_rect;
    if (While_Open) While_Open();
  }
};

class FakeRoomWindows : public TRoomWindowsService, public FakeCommandWindow {
 public:
  int result = New_Rooms_Nothing;
  // Runs before the answer: what the window changed (the new-devices list).
  std::function<void()> Before_Close;
  int Show_New_Rooms(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
    if (Before_Close) Before_Close();
    return result;
  }
};

class FakeDeviceWindows : public TDeviceWindowsService, public FakeCommandWindow {
 public:
  void Show_Xport_Data(QWidget* at_owner, const QRect& at_rect) override {
    record(__func__);
    opened(at_owner, at_rect);
  }
  void Select_Terminal(QWidget* at_owner, const QRect& at_rect, TRoom* module, bool read_only,
                       const QString& caller_text, int mode) override {
    record(__func__, module, read_only, caller_text, mode);
    opened(at_owner, at_rect);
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
