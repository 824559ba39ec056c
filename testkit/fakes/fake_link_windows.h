/*
 * Answers the network code's questions about the windows from fields, and turns what it asks of
 * those windows into lines of text in a call list. The questions themselves leave no line there.
 * ScopedFakeLinkWindows registers the fake through Set_Link_Windows and takes it away again, so
 * threads that call it must be done before that object goes.
 */
#pragma once
// The windows above the room controller network, for tests: flags and handles are plain
// fields the test sets; requests are recorded.

#include <QMutex>
#include <QStringList>

#include "core/rooms/room.h"
#include "devicelink/services/link_windows.h"

namespace zento::testkit {

// The atomic flags may be switched while other threads read them. The handles, AAs, lists and
// firmware have no lock, so set them before such threads start.
class FakeLinkWindows : public TLinkWindowsService {
 public:
  std::atomic<bool> closing{false};
  std::atomic<bool> debug_panel{false};
  std::atomic<bool> airc_log{false};
  std::atomic<bool> network_setup{false};
  std::atomic<bool> gpio_ping{false};
  std::atomic<bool> gpio_pong{false};
  int32_t debug_filter_aa = -1;  // -1: every room's lines are shown
  WindowHandle settings_window = No_Window;
  WindowHandle packet_debug_window = No_Window;
  // Independent of the handle above: a test that opens the window for a room sets both.
  int32_t packet_debug_room_aa = -1;
  WindowHandle device_editor_window = No_Window;
  int32_t device_editor_room_aa = -1;
  WindowHandle key_read_window = No_Window;
  WindowHandle in_rooms_window = No_Window;
  // Busy key writers: (encoder number or device AA, handle).
  QList<QPair<int, WindowHandle>> writers_by_number;
  QList<QPair<int32_t, WindowHandle>> writers_by_device;
  QByteArray firmware;
  std::atomic<bool> pms_ready{false};

  bool Program_Closing() const override { return closing; }
  bool Debug_Panel_Shown() const override { return debug_panel; }
  bool Airc_Log_Checked() const override { return airc_log; }
  bool Network_Setup_Phase() const override { return network_setup; }
  bool Gpio_Ping_Checked() const override { return gpio_ping; }
  bool Gpio_Pong_Checked() const override { return gpio_pong; }
  bool Debug_Filter_Shows(int32_t room_aa) const override {
    // With the filter at 7, room 7 passes and room 8 does not; at -1 both pass.
    return debug_filter_aa == -1 || debug_filter_aa == room_aa;
  }
  WindowHandle Settings_Window() const override { return settings_window; }
  WindowHandle Packet_Debug_Window() const override { return packet_debug_window; }
  int32_t Packet_Debug_Room_AA() const override { return packet_debug_room_aa; }
  WindowHandle Device_Editor_Window() const override { return device_editor_window; }
  int32_t Device_Editor_Room_AA() const override { return device_editor_room_aa; }
  WindowHandle Key_Read_Window() const override { return key_read_window; }
  WindowHandle In_Rooms_Window() const override { return in_rooms_window; }
  QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const override {
    QList<WindowHandle> out;
    for (const auto& w : writers_by_number)
      if (w.first == number) out << w.second;
    return out;
  }
  QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const override {
    QList<WindowHandle> out;
    for (const auto& w : writers_by_device)
      if (w.first == device_aa) out << w.second;
    return out;
  }
  QByteArray Firmware_Image() const override { return firmware; }
  bool Pms_Link_Ready() const override { return pms_ready; }

  // Calls, "Name(arg...)", in call order; a room is shown by its AA. Any thread.
  QStringList calls() const {
    // The copy is taken under the lock, so calls recorded later do not change the list a test
    // already holds.
    QMutexLocker lock(&mutex_);
    return calls_;
  }
  int In_Rooms_Add(TRoom* room) override {
    // A null room is written as 0, the same as a room whose AA is 0.
    record(QStringLiteral("In_Rooms_Add(%1)").arg(room ? room->AA : 0));
    // No list of rooms is kept, so adding the same room twice answers 1 both times.
    return 1;
  }
  bool In_Rooms_Remove(TRoom* room) override {
    record(QStringLiteral("In_Rooms_Remove(%1)").arg(room ? room->AA : 0));
    return true;
  }
  void Send_RE_RS(int32_t room_name, int status) override {
    record(QStringLiteral("Send_RE_RS(%1, %2)").arg(room_name).arg(status));
  }
  void Send_RE_DN(int32_t room_name, bool dnd) override {
    // The flag is written as a digit: room_name 101 with dnd true gives "Send_RE_DN(101, 1)".
    record(QStringLiteral("Send_RE_DN(%1, %2)").arg(room_name).arg(dnd ? 1 : 0));
  }
  void Move_OnHold_Customers(TRoom* room, int mode) override {
    record(QStringLiteral("Move_OnHold_Customers(%1, %2)").arg(room ? room->AA : 0).arg(mode));
  }

 private:
  void record(const QString& call) {
    QMutexLocker lock(&mutex_);
    calls_ << call;
  }
  mutable QMutex mutex_;
  QStringList calls_;
};

// Installs a FakeLinkWindows for the lifetime of the object.
class ScopedFakeLinkWindows {
 public:
  ScopedFakeLinkWindows() { Set_Link_Windows(&fake); }
  // Runs before the member fake is destroyed, so the registered pointer is cleared while its
  // target still exists. It sets null rather than an earlier fake, so after a nested scope ends
  // the outer one is no longer installed.
  ~ScopedFakeLinkWindows() { Set_Link_Windows(nullptr); }
  FakeLinkWindows fake;
};

}  // namespace zento::testkit
