/*
 * Answers the main window's flag queries straight from public atomics, one query per field, with
 * nothing recorded or cached, so a change by the test shows at the next query. At the start every
 * flag is off and the debug filter lets all rooms through. Each field is atomic by itself only: a
 * thread reading while the test changes two flags may see the first change without the second.
 */
#pragma once
// The main window's flags, for tests: plain fields the test sets, read from any thread.

#include <atomic>

#include "core/services/main_window_flags.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeMainWindowFlags : public TMainWindowFlagsService {
 public:
  std::atomic<bool> closing{false};
  std::atomic<bool> network_setup{false};
  std::atomic<bool> debug_mode{false};
  std::atomic<bool> debug_panel{false};
  std::atomic<int32_t> debug_filter_aa{-1};  // -1: every room's lines are shown
  std::atomic<bool> fias_log{false};
  std::atomic<bool> sql_time{false};
  std::atomic<bool> airc_log{false};
  std::atomic<bool> gpio_ping{false};
  std::atomic<bool> gpio_pong{false};
  std::atomic<bool> show_data{false};
  std::atomic<bool> w_udp{false};

  bool Program_Closing() const override { return closing; }
  bool Network_Setup_Phase() const override { return network_setup; }
  bool Debug_Mode() const override { return debug_mode; }
  bool Debug_Panel_Shown() const override { return debug_panel; }
  bool Debug_Filter_Shows(int32_t room_aa) const override {
    // With the filter at 12, room 12 gives true and room 13 false; at -1 the first comparison
    // already gives true, whatever the room.
    return debug_filter_aa == -1 || debug_filter_aa == room_aa;
  }
  bool FIAS_Log_Checked() const override { return fias_log; }
  bool Show_SQL_Time() const override { return sql_time; }
  bool Airc_Log_Checked() const override { return airc_log; }
  bool Gpio_Ping_Checked() const override { return gpio_ping; }
  bool Gpio_Pong_Checked() const override { return gpio_pong; }
  bool Show_Data_Checked() const override { return show_data; }
  bool W_UDP_Checked() const override { return w_udp; }
};

using ScopedFakeMainWindowFlags = ScopedFake<FakeMainWindowFlags, TMainWindowFlagsService>;

}  // namespace zento::testkit
