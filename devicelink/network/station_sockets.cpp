#include "devicelink/network/station_sockets.h"

#include "platform/message_ids.h"

namespace zento {

TStation_Sockets::TStation_Sockets(TStation_Window* window, QObject* parent)
    : QObject(parent), MessageReceiver(this), modules_(window, this), server_(modules_, window, this) {
  modules_.Set_Message_Target(handle());
  server_.Set_Message_Target(handle());
}

TStation_Sockets::~TStation_Sockets() {
  // Messages still queued must not reach the parts being destroyed.
  releaseHandle();
}

bool TStation_Sockets::Handles(unsigned msg) {
  return msg == WM_OPEN_TCP_SERVER || msg == WM_OPEN_UDP_DISCOVERY || msg == WM_UDP_ASK_FOR_MAC_ADDRESS ||
         msg == WM_OPEN_GPIO;
}

intptr_t TStation_Sockets::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  switch (msg) {
    case WM_OPEN_TCP_SERVER:
      server_.Open();
      break;
    case WM_OPEN_UDP_DISCOVERY:
      modules_.Open_UDP();
      break;
    case WM_UDP_ASK_FOR_MAC_ADDRESS:
      modules_.Ask_For_MAC_Address(static_cast<uint32_t>(wParam));
      break;
    case WM_OPEN_GPIO:
      modules_.Open_GPIO();
      break;
    default:
      break;
  }
  return 0;
}

void TStation_Sockets::Close_Sockets() {
  server_.Close();
  modules_.Close_GPIO();
  modules_.Close_UDP();
}

}  // namespace zento
