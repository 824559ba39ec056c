#pragma once
// TRoom_Controller_Server: the station's TCP server for the connections of the room
// controllers and network devices (port TCP_PORT, default 1200).
//
// A connection is taken only from the address of a known room or device whose module
// has confirmed itself by a discovery reply since its last connection (CONNECT_ALLOWED,
// set by the module link). Any other connection is closed at once and its module asked
// for its MAC (or the discovery socket opened first); after the reply it is taken on its
// next attempt. A taken connection gets a new TClientThread bound to its room; an older
// thread of the same room is detached from it first and ended.
//
// Threads: everything here runs on the main thread. A connection thread that ends is
// detached from its room by ClientThreadTerminate (on the main thread, after the thread
// has finished) and freed after that. A thread that is replaced, or ended by
// Kill_All_Threads, is detached first, so its end touches neither the room nor the
// counters; a thread dropped by the output exchange keeps its room link, and its end
// counts the room offline.
//
// Counters: the threads alive (changed from a connection thread's end as well, so kept
// atomic) and the rooms connected (main thread).

#include <QObject>
#include <QSet>
#include <QString>

#include <QHash>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/settings.h"
#include "devicelink/network/socket_state.h"

namespace zento {

class TClientThread;
class TModule_Link;
class TStation_Window;
struct TRoom;

// Connections the kernel may queue before the server takes them (a hotel's controllers).
constexpr int Listen_Backlog = 2048;
// The bounded wait of Kill_All_Threads at shutdown.
constexpr int Kill_All_Threads_Wait_Ms = 5000;

class TRoom_Controller_Server : public QObject {
  Q_OBJECT

 public:
  // modules: the link whose discovery socket confirms the modules; window may be null.
  TRoom_Controller_Server(TModule_Link& modules, TStation_Window* window, QObject* parent = nullptr);
  // Ends and waits for the connection threads that are still running (bounded).
  ~TRoom_Controller_Server() override;

  // Where the server posts 1591 to reopen itself: the station's socket receiver.
  void Set_Message_Target(uintptr_t target) { message_target_ = target; }

  // Message 1591: listens on the TCP_PORT setting (its number, bind address and address
  // options) when the server is closed.
  void Open();
  void Close();
  TSocket_State State() const { return state_; }
  // The port listened on (the one the system chose when the setting is 0); 0 when closed.
  uint16_t Port() const;
  // The TCP_PORT setting the socket listens with (its port the one listened on); port 0
  // while closed. The settings dialog compares it with the setting.
  TPort_Setting Listening_Setting() const;

  // One accepted connection (its socket descriptor): bound to its room, or closed.
  void Session_Available(intptr_t handle);
  // A socket failure the server cannot go on from: appended to "Errors_ServerSocket.log",
  // shown, and the server reopened by 1591.
  void Background_Exception(const QString& message);

  // The end of a connection thread (main thread, after it has finished).
  void ClientThreadTerminate(TClientThread* thread);

  // Ends the connection of a record that is about to go (deleted, or replaced by a new
  // record): every thread of the server still linked to it is detached (a guest room
  // counts offline) and ended. `after` runs once those threads have finished, at once
  // when there are none: the record may be freed only then, since a thread that is
  // still finishing may be using it.
  void End_Room_Connection(TRoom* room, std::function<void()> after = {});

  // Ends every room's connection thread: detaches room and thread and ends the thread;
  // then waits up to wait_ms for every thread of the server to finish (0: no wait) and
  // frees those that have. True when none is left running.
  bool Kill_All_Threads(int wait_ms = Kill_All_Threads_Wait_Ms);

  int Thread_Count() const { return shared_->threads.load(); }
  int Connected_Rooms() const { return connected_rooms_; }
  // Connection threads made by the server that have not been freed yet.
  int Live_Threads() const { return static_cast<int>(threads_.size()); }

  // Counter routines (main thread).
  void Inc_Connected_Rooms();
  void Dec_Connected_Rooms();

 private:
  class Listener;
  // What the connection threads' callbacks may still reach once the server is gone.
  struct Shared {
    std::atomic<int> threads{0};
    TStation_Window* window = nullptr;  // main thread only; null once the server is gone
  };

  void Set_State(TSocket_State state);
  void Listen_Error(int code, const QString& description);
  // Raises the open-file limit for the rooms' connections; logs when it stays short.
  void Raise_Descriptor_Limit();
  void Refuse(intptr_t handle, uint32_t peer_ip);
  void Bind(TRoom* room, intptr_t handle);
  void Post_Room_State(TRoom* room);
  void Free_Thread(TClientThread* thread);
  // A thread that has finished is no longer the server's: its output exchange goes and
  // what waited for its end runs.
  void Let_Go(TClientThread* thread);
  void Run_After_End(TClientThread* thread);
  static void Show_Thread_Count(const std::shared_ptr<Shared>& shared);

  TModule_Link& modules_;
  TStation_Window* window_;
  std::shared_ptr<Shared> shared_;
  Listener* listener_;
  TSocket_State state_ = TSocket_State::Closed;
  TPort_Setting listening_setting_;
  uintptr_t message_target_ = 0;
  int connected_rooms_ = 0;
  QSet<TClientThread*> threads_;
  // What runs once a thread has finished (End_Room_Connection).
  QHash<TClientThread*, std::vector<std::shared_ptr<std::function<void()>>>> after_end_;
};

// Appends the block of a failure of the server to "Errors_ServerSocket.log" in the
// program folder (made when missing); file errors are ignored.
void Append_Server_Socket_Error_Log(const QString& message, const QString& socket_error_text);

}  // namespace zento
