#pragma once
// The main station's control datagrams to the RADIUS service, from a port of the
// system's choosing (not the service's own 1812: it listens there on this computer). A
// datagram that cannot be sent leaves a debug line.

#include <memory>

#include "database/services/radius_notices.h"

namespace zento {

class RadiusControlSender;

class TStation_Radius_Notices final : public TRadiusNoticesService {
 public:
  TStation_Radius_Notices();
  ~TStation_Radius_Notices() override;

  // The Internet settings.
  void Send_Radius_Notice() override;
  // The room's Internet account added or removed; nothing for a room without a user name
  // (or, to add, without a password).
  void Send_Radius_Account_Notice(TRoom* room, bool remove) override;

 private:
  RadiusControlSender& Sender();
  void Log_Failure();

  std::unique_ptr<RadiusControlSender> sender_;
};

}  // namespace zento
