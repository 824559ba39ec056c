#pragma once
// The main window's flags as the rest of the system reads them, from any thread: the
// program is closing once the main window closes (the connection threads then make no
// more events or log lines), the network setup phase, and the debug panel with its room
// filter and the boxes its owners read. The debug panel writes them as they change; the
// network setup window and the debug mode do not exist yet, so they answer as while no
// main window is there.
//
// The link to the room controllers installs the one object for the life of the program
// (Station_Flags()): a connection thread that outlived the bounded wait at shutdown may
// still read it.

#include <atomic>
#include <cstdint>

#include "core/services/main_window_flags.h"

namespace zento {

class TStation_Flags final : public TNo_Main_Window_Flags {
 public:
  // The debug panel's boxes that other folders read.
  enum TBox : unsigned {
    Box_FIAS_Log = 1u << 0,
    Box_SQL_Time = 1u << 1,
    Box_Airc_Log = 1u << 2,
    Box_Gpio_Ping = 1u << 3,
    Box_Gpio_Pong = 1u << 4,
    Box_Show_Data = 1u << 5,
    Box_W_UDP = 1u << 6,
    Box_Log_Usb = 1u << 7,
    Box_Email = 1u << 8,
    Box_Grid = 1u << 9,
  };

  bool Program_Closing() const override { return closing_.load(); }
  void Set_Program_Closing(bool closing) { closing_.store(closing); }

  bool Network_Setup_Phase() const override { return network_setup_.load(); }
  void Set_Network_Setup_Phase(bool on) { network_setup_.store(on); }

  // A window opened by a command of the main window is modal (nested ones count): the
  // auto-logout stands still meanwhile.
  bool Modal_Window_Open() const { return modal_depth_.load() > 0; }
  void Enter_Modal_Window() { modal_depth_.fetch_add(1); }
  void Leave_Modal_Window() { modal_depth_.fetch_sub(1); }

  bool Debug_Panel_Shown() const override { return panel_shown_.load(); }
  void Set_Debug_Panel_Shown(bool shown) { panel_shown_.store(shown); }
  // -1: every room.
  int32_t Debug_Room_Filter() const { return room_filter_.load(); }
  void Set_Debug_Room_Filter(int32_t aa) { room_filter_.store(aa); }
  bool Debug_Filter_Shows(int32_t room_aa) const override {
    const int32_t filter = room_filter_.load();
    return filter == -1 || filter == room_aa;
  }

  bool Box(TBox box) const { return (boxes_.load() & box) != 0; }
  void Set_Box(TBox box, bool on) {
    if (on)
      boxes_.fetch_or(box);
    else
      boxes_.fetch_and(~static_cast<unsigned>(box));
  }
  bool FIAS_Log_Checked() const override { return Box(Box_FIAS_Log); }
  bool Show_SQL_Time() const override { return Box(Box_SQL_Time); }
  bool Airc_Log_Checked() const override { return Box(Box_Airc_Log); }
  bool Gpio_Ping_Checked() const override { return Box(Box_Gpio_Ping); }
  bool Gpio_Pong_Checked() const override { return Box(Box_Gpio_Pong); }
  bool Show_Data_Checked() const override { return Box(Box_Show_Data); }
  bool W_UDP_Checked() const override { return Box(Box_W_UDP); }

 private:
  std::atomic<bool> closing_{false};
  std::atomic<bool> network_setup_{false};
  std::atomic<int> modal_depth_{0};
  std::atomic<bool> panel_shown_{false};
  std::atomic<int32_t> room_filter_{-1};
  std::atomic<unsigned> boxes_{0};
};

// The station's one object; never freed before the program ends.
TStation_Flags& Station_Flags();

}  // namespace zento
