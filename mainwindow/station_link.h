#pragma once
// TStation_Link: the main station's link to the room controllers and their Ethernet
// modules, owned by the main window for the life of the program. It holds the room
// controller server and the module link (devicelink/network/station_sockets.h), gives them the
// window side the main window hands it, keeps the station's list of local addresses
// current (the module link sends nothing without an address besides 127.0.0.1) and
// makes the two services the connection threads and the core model ask of it: the flags
// the threads read of the main window and the core model's link to the connection threads
// (devicelink/network/station_device_link.h). The program's install table installs them
// (station/station_services.h); a link given no table installs them itself, as the
// tests and benchmarks start it.
//
// Start: once the database, the SQL thread and the live model are there (start-up stage
// two). It posts 1591 (open the server) and 1599 (open the output socket); the server's
// listening opens the discovery socket, and that asks every module for its MAC.
//
// Stop: before the SQL thread and the data module go. The program counts as closing
// (connection threads make no more events, rows or lines), the core model's link to the
// threads is removed, the server, W_GPIO and W_UDP close, and every connection thread is
// ended and waited for, at most wait_ms: a thread
// still running after the SQL thread and the data module are gone would queue to them or
// touch a freed room.
//
// The main window's main timer (mainwindow/main_timer.h) drives the output exchange of
// the connected rooms through Sockets() once a second.
//
// Main thread only.

#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

#include "devicelink/network/room_controller_server.h"

namespace zento {

class TIPChangeNotifyThread;
class TStation_Device_Link;
class TStation_Flags;
class TStation_Sockets;
class TStation_Window;

// Fills Local_IP_List with the computer's IPv4 addresses as dotted texts, 127.0.0.1
// among them; empty when the computer has none.
void Refresh_Local_Addresses();

class TStation_Link {
 public:
  // Where the link's services go. Started: the flags and the core model's link to the
  // threads, at Start; Stopping: the core model's link, first thing at Stop (the core
  // model asks nothing more of threads that are about to end); Stopped: the flags, once
  // the threads were told to end (all_ended false: a thread outlived the wait and may
  // still read them, so they stay; the object lives as long as the program).
  struct TService_Table {
    std::function<void(TStation_Flags& flags, TStation_Device_Link& device_link)> Started;
    std::function<void()> Stopping;
    std::function<void(bool all_ended)> Stopped;
  };

  // window: what the server and the module link show (may be null); table: where its
  // services go (empty: installed by the link itself).
  explicit TStation_Link(TStation_Window* window, TService_Table table = {});
  // Stop().
  ~TStation_Link();
  TStation_Link(const TStation_Link&) = delete;
  TStation_Link& operator=(const TStation_Link&) = delete;

  // Start-up stage two; once.
  void Start();
  // The socket messages (1591, 1592, 1593, 1599) posted to the main window go on to the
  // sockets; false for any other message.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);
  // The main window closes: no more events, rows or lines from the link; the address
  // watch ends.
  void Set_Program_Closing();
  // Shutdown (see above); true when no connection thread is left running. Safe to call
  // twice.
  bool Stop(int wait_ms = Kill_All_Threads_Wait_Ms);

  // Null after Stop.
  TStation_Sockets* Sockets() const { return sockets_.get(); }

 private:
  void Stop_Address_Watch();

  std::unique_ptr<TStation_Sockets> sockets_;
  std::unique_ptr<TStation_Device_Link> device_link_;
  TService_Table table_;
  QPointer<TIPChangeNotifyThread> address_watch_;
  bool started_ = false;
};

}  // namespace zento
