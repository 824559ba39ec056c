/*
 * Sends Internet settings and room accounts to the RADIUS service. Each notice goes through
 * Sender(), which looks up the key and makes a new sender only when the key has changed; a failed
 * send ends in Log_Failure.
 */
#include "station/adapters/station_radius_notices.h"

#include "core/notices/radius_control.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/debug_log.h"
#include "core/settings.h"

namespace zento {

TStation_Radius_Notices::TStation_Radius_Notices()
    : TStation_Radius_Notices(Program_Folder, Radius_Control_Port) {}

TStation_Radius_Notices::TStation_Radius_Notices(const QString& program_folder, uint16_t port)
    : program_folder_(program_folder), port_(port) {}

TStation_Radius_Notices::~TStation_Radius_Notices() = default;

RadiusControlSender& TStation_Radius_Notices::Sender() {
  const QString key = Radius_Control_Key_Of_Folder(program_folder_, Settings.RAD_CTLKEY);
  // While the key stays the same the sender is reused: three notices with one key make one sender,
  // and a fourth with another key makes the second.
  if (!sender_ || key != sender_key_) {
    sender_ = std::make_unique<RadiusControlSender>(key, port_);
    sender_key_ = key;
  }
  return *sender_;
}

void TStation_Radius_Notices::Log_Failure() {
  // Reads sender_ directly, so Sender() must have run before. Calling Sender() here could replace
  // the sender and lose its error.
  Debug_Line(QStringLiteral("Δεν άνοιξε το W_UDP_RADIUS UDP: ") + sender_->lastError());
}

void TStation_Radius_Notices::Send_Radius_Notice() {
  if (!Sender().sendSettings(static_cast<uint32_t>(Settings.INTER_TYPE), Settings.INTER_SESS, Settings.INTER_IDLE))
    Log_Failure();
}

void TStation_Radius_Notices::Send_Radius_Account_Notice(TRoom* room, bool remove) {
  // Removing needs only the user name, so an account whose password is already empty can still be
  // removed.
  if (!room || room->NET_USERNAME.isEmpty() || (!remove && room->NET_PASSWORD.isEmpty())) return;
  const bool sent = remove ? Sender().sendRemoveAccount(room->NET_USERNAME, room->AA)
                           : Sender().sendAddAccount(room->NET_USERNAME, room->NET_PASSWORD, room->AA);
  if (!sent) Log_Failure();
}

}  // namespace zento
