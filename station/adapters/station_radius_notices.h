#pragma once
// The main station's control datagrams to the RADIUS service, from a port of the
// system's choosing (not the service's own 1812: it listens there on this computer). A
// datagram that cannot be sent leaves a debug line.
//
// The control key is the one the service itself reads: [RADIUS] CONTROL_KEY of
// "radius.ini" in the program folder when the file names one, else the station's setting
// RAD_CTLKEY (STR_VARS, default the built-in key), for a service set up elsewhere. It is
// looked up at every notice, so that a service set up or given another key after the
// station started is reached.

#include <QString>

#include <cstdint>
#include <memory>

#include "core/notices/radius_control.h"
#include "database/services/radius_notices.h"

namespace zento {

class TStation_Radius_Notices final : public TRadiusNoticesService {
 public:
  // The key of the program folder, to the service's port.
  TStation_Radius_Notices();
  // The key of the folder, to the given port on 127.0.0.1 (tests).
  TStation_Radius_Notices(const QString& program_folder, uint16_t port);
  ~TStation_Radius_Notices() override;

  // The Internet settings.
  void Send_Radius_Notice() override;
  // The room's Internet account added or removed; nothing for a room without a user name
  // (or, to add, without a password).
  void Send_Radius_Account_Notice(TRoom* room, bool remove) override;

 private:
  RadiusControlSender& Sender();
  void Log_Failure();

  QString program_folder_;
  uint16_t port_;
  std::unique_ptr<RadiusControlSender> sender_;
  QString sender_key_;  // the key sender_ was made with
};

}  // namespace zento
