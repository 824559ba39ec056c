#include "devicelink/network/socket_state.h"

#include "core/routines/text_routines.h"

namespace zento {

QString Socket_State_Name(TSocket_State state) {
  switch (state) {
    case TSocket_State::Invalid: return QStringLiteral("Invalid");
    case TSocket_State::Opened: return QStringLiteral("Opened");
    case TSocket_State::Bound: return QStringLiteral("Bound");
    case TSocket_State::Connecting: return QStringLiteral("Connecting");
    case TSocket_State::SocksConnected: return QStringLiteral("SocksConnected");
    case TSocket_State::Connected: return QStringLiteral("Connected");
    case TSocket_State::Accepting: return QStringLiteral("Accepting");
    case TSocket_State::Listening: return QStringLiteral("Listening");
    case TSocket_State::Closed: return QStringLiteral("Closed");
  }
  return QStringLiteral("Unknown");
}

QString Socket_State_Label(const QString& name, TSocket_State state, TSocket_State up_state) {
  return name + QStringLiteral(": <b>") +
         Font_Color_Tag(state == up_state ? QStringLiteral("clBlue") : QStringLiteral("clRed")) +
         Socket_State_Name(state);
}

}  // namespace zento
