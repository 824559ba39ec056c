#pragma once
// TWorkstation_Link: the main window's side of the workstation server. Made at start-up
// stage two, once the controller link has started: it posts 1616, which opens the
// workstation port, and the program's install table makes its server the core model's
// workstation push service (station/station_services.h). The main window hands it the
// workstation messages. Stop (at shutdown, before the SQL thread and the data module go,
// once the service is out) closes every workstation connection, then the listening socket.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

namespace zento {

class TData_Module_Ws_Station;
class TWorkstation_Server;
class TStation_Sockets;

class TWorkstation_Link {
 public:
  // sockets: the controller link's sockets while they exist (the modules' outputs that
  // the workstations switch).
  explicit TWorkstation_Link(std::function<TStation_Sockets*()> sockets = {});
  ~TWorkstation_Link();
  TWorkstation_Link(const TWorkstation_Link&) = delete;
  TWorkstation_Link& operator=(const TWorkstation_Link&) = delete;

  // The workstation messages (and, for the workstations, the room-changed message 1595);
  // false for any other.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);
  void Stop();

  TWorkstation_Server& Server() const { return *server_; }

 private:
  std::unique_ptr<TData_Module_Ws_Station> station_;
  std::unique_ptr<TWorkstation_Server> server_;
};

}  // namespace zento
