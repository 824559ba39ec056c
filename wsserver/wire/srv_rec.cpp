/*
 * Copies the record's bytes between two marker bytes into a new array, leaving the record itself
 * unchanged.
 */
#include "wsserver/wire/srv_rec.h"

namespace zento {

QByteArray TSrv_Rec::Frame() const {
  QByteArray frame;
  frame.reserve(Srv_Frame_Size);
  frame.append(static_cast<char>(Frame_Start));
  frame.append(reinterpret_cast<const char*>(bytes_.data()), Srv_Rec_Size);
  frame.append(static_cast<char>(Frame_End));
  return frame;
}

}  // namespace zento
