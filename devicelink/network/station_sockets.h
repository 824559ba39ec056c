#pragma once
// TStation_Sockets: the main station's sockets towards the room controllers and their
// modules, and the receiver of the window messages that open and use them:
//   1591 WM_OPEN_TCP_SERVER          open the room controller server when it is closed
//   1592 WM_OPEN_UDP_DISCOVERY       open the discovery socket W_UDP
//   1593 WM_UDP_ASK_FOR_MAC_ADDRESS  send the MAC query; wParam the IPv4 address with
//                                    its first octet in the high byte, 0 = every module
//   1599 WM_OPEN_GPIO                open the output socket W_GPIO
// The server and the module link post these to this receiver; the main window forwards
// the same numbers posted to it by other windows (handleMessage). Main thread only.
//
// The main window makes one at start (after the data module, the SQL thread and the
// global lists), posts 1591 and 1599 to it in start-up stage two, runs Gpio_Step for the
// rooms of every main-timer tick, and at shutdown, before the SQL thread stops and the
// data module and the lists go: Close_Sockets(), then Kill_All_Threads() (bounded wait),
// then destroys it.

#include <QObject>

#include <cstdint>

#include "devicelink/network/module_link.h"
#include "devicelink/network/room_controller_server.h"
#include "platform/messages.h"

namespace zento {

class TStation_Window;

class TStation_Sockets : public QObject, public MessageReceiver {
  Q_OBJECT

 public:
  // window may be null (nothing is shown).
  explicit TStation_Sockets(TStation_Window* window, QObject* parent = nullptr);
  ~TStation_Sockets() override;

  TRoom_Controller_Server& Server() { return server_; }
  TModule_Link& Modules() { return modules_; }

  // Whether the message is one of the four above.
  static bool Handles(unsigned msg);
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // The output exchange of one room (main timer).
  void Gpio_Step(TRoom* room) { modules_.Gpio_Step(room); }

  // Shutdown: the server, W_GPIO and W_UDP close, in this order.
  void Close_Sockets();
  // Ends every connection thread and waits for them, at most wait_ms.
  bool Kill_All_Threads(int wait_ms = Kill_All_Threads_Wait_Ms) { return server_.Kill_All_Threads(wait_ms); }

 private:
  TModule_Link modules_;
  TRoom_Controller_Server server_;
};

}  // namespace zento
