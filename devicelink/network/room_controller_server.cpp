#include "devicelink/network/room_controller_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <exception>

#include "core/routines/file_version.h"
#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/settings.h"
#include "core/routines/winsock_error_text.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/network/module_link.h"
#include "devicelink/services/station_window.h"
#include "devicelink/network/station_socket_errors.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/open_file_limit.h"
#include "platform/socket_errors.h"
#include "platform/thread_handover.h"

namespace zento {

namespace {

// The special devices' cells and the rooms' connection and clean cells (or every cell of
// a room when the grid shows the outputs).
constexpr uint32_t Device_Connection_Mask = 0x3FFF;
constexpr uint32_t Room_Connection_Mask = CHANGED_NAMES | CHANGED_DIRTY;

uint32_t Room_Connection_Change_Mask() {
  return Settings.MON_IO || Settings.NORMAL_IO ? GRID1_DRAW_ALL : Room_Connection_Mask;
}

// The peer's IPv4 address (first octet in the high byte) of a connected descriptor.
bool Peer_IPv4(intptr_t handle, uint32_t& ip) {
  sockaddr_storage address{};
  socklen_t size = sizeof(address);
  if (::getpeername(static_cast<int>(handle), reinterpret_cast<sockaddr*>(&address), &size) != 0) return false;
  if (address.ss_family == AF_INET) {
    ip = ntohl(reinterpret_cast<const sockaddr_in*>(&address)->sin_addr.s_addr);
    return true;
  }
  if (address.ss_family == AF_INET6) {
    const QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
    bool ipv4 = false;
    ip = peer.toIPv4Address(&ipv4);
    return ipv4;
  }
  return false;
}

void Close_Handle(intptr_t handle) {
  if (handle >= 0) ::close(static_cast<int>(handle));
}

}  // namespace

// The listening socket: hands every accepted descriptor to the server.
class TRoom_Controller_Server::Listener : public QTcpServer {
 public:
  Listener(TRoom_Controller_Server* server) : QTcpServer(server), server_(server) {}

 protected:
  void incomingConnection(qintptr handle) override {
    try {
      server_->Session_Available(handle);
    } catch (const std::exception& error) {
      server_->Background_Exception(QString::fromLocal8Bit(error.what()));
    } catch (...) {
      server_->Background_Exception(QStringLiteral("unknown exception"));
    }
  }

 private:
  TRoom_Controller_Server* server_;
};

TRoom_Controller_Server::TRoom_Controller_Server(TModule_Link& modules, TStation_Window* window,
                                                 QObject* parent)
    : QObject(parent),
      modules_(modules),
      window_(window),
      shared_(std::make_shared<Shared>()),
      listener_(new Listener(this)) {
  shared_->window = window;
}

TRoom_Controller_Server::~TRoom_Controller_Server() {
  listener_->close();
  window_ = nullptr;
  shared_->window = nullptr;
  if (!threads_.isEmpty()) Kill_All_Threads(Kill_All_Threads_Wait_Ms);
  // A thread still running cannot be freed; it keeps only the shared counters.
  if (!threads_.isEmpty())
    qWarning("Room controller server: %d connection thread(s) did not end in time",
             static_cast<int>(threads_.size()));
}

uint16_t TRoom_Controller_Server::Port() const {
  return listener_->isListening() ? listener_->serverPort() : 0;
}

TPort_Setting TRoom_Controller_Server::Listening_Setting() const {
  TPort_Setting setting = listening_setting_;
  setting.Port = Port();
  return setting;
}

// --- the listening socket

void TRoom_Controller_Server::Open() {
  if (Main_Window_Flags().Program_Closing() || state_ != TSocket_State::Closed) return;
  const TPort_Setting& setting = Settings.TCP_PORT;
  // A listening socket here always reuses its address after a restart; the two address
  // options of the setting have nothing more to choose.
  const QHostAddress address(setting.Bind_Address);
  if (address.isNull()) {
    Listen_Error(socket_error::Address_Not_Available, QString());
    return;
  }
  Raise_Descriptor_Limit();
  // After a start one discovery broadcast confirms every module at once and their
  // controllers all connect within a second: the default queue of 50 would overflow.
  listener_->setListenBacklogSize(Listen_Backlog);
  if (!listener_->listen(address, setting.Port)) {
    Listen_Error(Socket_Error_From_Qt(listener_->serverError()), listener_->errorString());
    return;
  }
  listening_setting_ = setting;
  Set_State(TSocket_State::Listening);
  if (window_) window_->Set_Room_Grids_Enabled(true);
}

void TRoom_Controller_Server::Raise_Descriptor_Limit() {
  // Every connection holds descriptors of its own: as many as the system lets this
  // process have, and a line in the debug log when that is fewer than the rooms need.
  const int rooms = Rooms_List.Count();
  const uint64_t needed = descriptorsForConnections(rooms);
  const OpenFileLimit limit = raiseOpenFileLimit(needed);
  if (limit.known && limit.soft < needed)
    Debug_Line(QStringLiteral("Open-file limit %1 is below the %2 that %3 room controllers need: "
                              "raise the hard limit (LimitNOFILE) of the station")
                   .arg(limit.soft)
                   .arg(needed)
                   .arg(rooms),
               -1, 0);
}

void TRoom_Controller_Server::Close() {
  listener_->close();
  Set_State(TSocket_State::Closed);
}

void TRoom_Controller_Server::Set_State(TSocket_State state) {
  if (state == state_) return;
  state_ = state;
  if (Main_Window_Flags().Program_Closing()) return;
  if (window_) {
    window_->Show_Socket_State(TStation_Socket::TCP_Server,
                               Socket_State_Label(QStringLiteral("TCP"), state, TSocket_State::Listening),
                               QStringLiteral("TCP ") + QString::number(Settings.TCP_PORT.Port));
  }
  if (state == TSocket_State::Listening && !Main_Window_Flags().Network_Setup_Phase() && !modules_.UDP_Connected())
    modules_.Post_Open_UDP();
}

void TRoom_Controller_Server::Listen_Error(int code, const QString& description) {
  modules_.Close_UDP();
  if (code != 0 && window_ && !Main_Window_Flags().Program_Closing()) {
    const QString caption = Station_Socket_Error_Caption(QStringLiteral(" (TCP/IP)"));
    window_->Show_Error_Box(Station_Socket_Error_Text(code, Settings.TCP_PORT.Port, description), caption);
    if (code == socket_error::Address_In_Use) window_->Set_Room_Grids_Enabled(false);
  }
  if (state_ != TSocket_State::Closed) Close();
}

void TRoom_Controller_Server::Background_Exception(const QString& message) {
  const int code = Socket_Error_From_Qt(listener_->serverError());
  const QString error_text = WinSock_Error_Text(code);
  Append_Server_Socket_Error_Log(message, error_text);
  if (window_ && !Main_Window_Flags().Program_Closing())
    window_->Show_Error_Box(message + QLatin1Char('\r') + error_text,
                            Station_Socket_Error_Caption(QStringLiteral(" (TCP/IP)")));
  Close();
  PostMessage(message_target_, WM_OPEN_TCP_SERVER, 0, 0);
}

void Append_Server_Socket_Error_Log(const QString& message, const QString& socket_error_text) {
  QFile file(Program_Folder + QStringLiteral("Errors_ServerSocket.log"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const QString separator = QStringLiteral("==========================");
  const QString block = separator + QStringLiteral("\r\n") + QStringLiteral("Zento net Version: ") +
                        Version_Str_Short() + QStringLiteral("\r\n") + Lang_Table[LANG_ERROR] +
                        QStringLiteral(" (Server TCP/IP)\r") + Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now()) +
                        QStringLiteral("\r-------------------\r") + message + QLatin1Char('\r') + socket_error_text +
                        QLatin1Char('\r') + separator + QLatin1Char('\r');
  file.write(Cp1253_Encode(block));
}

// --- accepting

void TRoom_Controller_Server::Session_Available(intptr_t handle) {
  if (handle < 0) return;
  if (Main_Window_Flags().Program_Closing()) {
    Close_Handle(handle);
    return;
  }
  uint32_t peer = 0;
  if (!Peer_IPv4(handle, peer)) {
    Close_Handle(handle);
    return;
  }
  TRoom* room = Rooms_List.Find_By_IP(peer, Any_Kind);
  // Only a module that confirmed itself by a discovery reply since its last connection.
  if (!room || !room->CONNECT_ALLOWED) {
    Refuse(handle, peer);
    return;
  }
  Bind(room, handle);
}

void TRoom_Controller_Server::Refuse(intptr_t handle, uint32_t peer_ip) {
  Close_Handle(handle);
  if (Main_Window_Flags().Network_Setup_Phase()) return;
  if (modules_.UDP_Connected())
    modules_.Post_Ask_For_MAC_Address(peer_ip);  // not when a query is already waiting
  else
    modules_.Post_Open_UDP();
}

void TRoom_Controller_Server::Bind(TRoom* room, intptr_t handle) {
  auto* thread = new TClientThread(static_cast<qintptr>(handle));
  threads_.insert(thread);
  ++shared_->threads;
  Show_Thread_Count(shared_);

  thread->FOn_Log = [](const QString& text, int32_t source, int category) { Debug_Line(text, source, category); };
  const std::shared_ptr<Shared> shared = shared_;
  thread->FOn_Event = [shared](const TGS_Object& line) {
    if (shared->window) shared->window->Add_Event_Line(line);
  };
  // Runs as the thread ends, on whichever thread frees it; the label follows on the main
  // thread.
  thread->FOn_Destroy = [shared] {
    --shared->threads;
    if (QCoreApplication* app = QCoreApplication::instance())
      Queue_Call(app, [shared] { Show_Thread_Count(shared); });
  };

  if (TClientThread* old = room->THREAD) {
    // The old connection of the room ends without touching the room or the counters.
    if (room->XPORT_TYPE == XPORT_ROOM) Dec_Connected_Rooms();
    room->THREAD = nullptr;
    old->Set_Room(nullptr);
    old->Kill_Thread();
  }

  room->Lock_Live()->FRESH_CONNECT = {true, true};
  thread->Set_Room(room);
  room->THREAD = thread;
  // The next connection of this module needs a new discovery reply.
  room->CONNECT_ALLOWED = false;
  const QPointer<TClientThread> guard(thread);
  connect(thread, &QThread::finished, this, [this, guard] {
    if (!guard) return;
    Taken_Over(guard.data());  // the thread ended before its finished() came
    ClientThreadTerminate(guard);
    Free_Thread(guard);
  });
  connect(thread, &QObject::destroyed, this, [this, thread] { threads_.remove(thread); });

  if (room->XPORT_TYPE == XPORT_ROOM) {
    Post_Room_Changed(room, Room_Connection_Change_Mask());
    Inc_Connected_Rooms();
  } else if (room->XPORT_TYPE != -1) {
    Post_Room_Changed(room, Device_Connection_Mask);
  }
  thread->start();
}

void TRoom_Controller_Server::ClientThreadTerminate(TClientThread* thread) {
  // A thread that still has its room link is counted as the room's connection: every
  // path that detaches a thread earlier counts it off at the same time.
  TRoom* room = thread ? thread->Room() : nullptr;
  if (!room) return;
  thread->Set_Room(nullptr);
  // After the output exchange dropped this thread, a newer connection may hold the room.
  if (room->THREAD == thread) room->THREAD = nullptr;
  if (room->XPORT_TYPE == -1) return;
  if (room->XPORT_TYPE == XPORT_ROOM) {
    Post_Room_Changed(room, Room_Connection_Change_Mask());
    Dec_Connected_Rooms();
    return;
  }
  Post_Room_Changed(room, Device_Connection_Mask);
  // A network card encoder may have gone.
  if (window_ && !Main_Window_Flags().Program_Closing()) window_->Update_Key_Buttons();
}

void TRoom_Controller_Server::Free_Thread(TClientThread* thread) {
  Let_Go(thread);
  thread->deleteLater();
}

void TRoom_Controller_Server::Let_Go(TClientThread* thread) {
  threads_.remove(thread);
  modules_.Forget_Gpio_Exchange(thread);
  Run_After_End(thread);
}

void TRoom_Controller_Server::Run_After_End(TClientThread* thread) {
  const auto found = after_end_.find(thread);
  if (found == after_end_.end()) return;
  const auto waiting = std::move(found.value());
  after_end_.erase(found);
  // Each job waits for every thread it was given; the last one to finish runs it.
  for (const auto& job : waiting) {
    if (job.use_count() == 1 && *job) (*job)();
  }
}

void TRoom_Controller_Server::End_Room_Connection(TRoom* room, std::function<void()> after) {
  QList<TClientThread*> running;
  if (room) {
    TClientThread* current = room->THREAD;
    room->THREAD = nullptr;
    if (current && !threads_.contains(current) && current->Room() == room) {
      // A thread the server did not make: ended all the same.
      if (room->XPORT_TYPE == XPORT_ROOM) Dec_Connected_Rooms();
      current->Set_Room(nullptr);
      current->Kill_Thread();
    }
    // The room's thread, and one the output exchange dropped that is still finishing.
    for (TClientThread* thread : QSet<TClientThread*>(threads_)) {
      if (thread->Room() != room) continue;
      if (room->XPORT_TYPE == XPORT_ROOM) Dec_Connected_Rooms();
      thread->Set_Room(nullptr);
      thread->Kill_Thread();
      // A thread that has finished already but whose end has not been handled yet (its
      // finished() is still queued) is let go here, so that nothing of the record stays
      // with the server once `after` has run.
      if (thread->isFinished())
        Free_Thread(thread);
      else
        running << thread;
    }
  }
  if (running.isEmpty()) {
    if (after) after();
    return;
  }
  const auto job = std::make_shared<std::function<void()>>(std::move(after));
  for (TClientThread* thread : running) after_end_[thread].push_back(job);
}

bool TRoom_Controller_Server::Kill_All_Threads(int wait_ms) {
  for (TRoom* room : Rooms_List.RawList()) {
    TClientThread* thread = room->THREAD;
    if (!thread) continue;
    if (room->XPORT_TYPE == XPORT_ROOM) Dec_Connected_Rooms();
    room->THREAD = nullptr;
    thread->Set_Room(nullptr);
    thread->Kill_Thread();
  }
  if (wait_ms <= 0) return threads_.isEmpty();
  const QDeadlineTimer deadline(wait_ms);
  for (TClientThread* thread : QSet<TClientThread*>(threads_)) {
    if (!thread->isFinished()) waitForThreadEnd(thread, deadline);
  }
  // Free what has ended now: at shutdown the event loop does not run again to do it.
  for (TClientThread* thread : QSet<TClientThread*>(threads_)) {
    if (!Wait_For_Thread(thread, QDeadlineTimer(0))) continue;
    ClientThreadTerminate(thread);
    Let_Go(thread);
    delete thread;
  }
  return threads_.isEmpty();
}

// --- counters

void TRoom_Controller_Server::Show_Thread_Count(const std::shared_ptr<Shared>& shared) {
  if (!shared->window || Main_Window_Flags().Program_Closing()) return;
  shared->window->Show_Thread_Count(QStringLiteral("Threads: <b>%1</b>").arg(shared->threads.load()));
}

void TRoom_Controller_Server::Inc_Connected_Rooms() {
  ++connected_rooms_;
  if (window_ && !Main_Window_Flags().Program_Closing()) window_->Connected_Rooms_Changed(connected_rooms_);
}

void TRoom_Controller_Server::Dec_Connected_Rooms() {
  if (connected_rooms_ > 0) --connected_rooms_;
  if (window_ && !Main_Window_Flags().Program_Closing()) window_->Connected_Rooms_Changed(connected_rooms_);
}

}  // namespace zento
