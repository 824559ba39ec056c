#pragma once
// The control datagrams to the RADIUS service that the database layer asks for once it
// stored what the service must hear of. The main station installs the real one while
// its main window exists; tests install testkit/fakes/fake_radius_notices.h. Without one
// installed nothing is sent.

#include "core/services/service_slot.h"

namespace zento {

struct TRoom;

class TRadiusNoticesService {
 public:
  virtual ~TRadiusNoticesService() = default;

  // The settings datagram (no room): after the Internet or the PMS settings were saved.
  // Main thread.
  virtual void Send_Radius_Notice() = 0;
  // The add-account (remove false) or remove-account datagram of the room's Internet
  // account, after its AUTH_NET row was stored or deleted. Main thread.
  virtual void Send_Radius_Account_Notice(TRoom* room, bool remove) = 0;
};

// While nothing can send to the service.
class TNo_Radius_Notices final : public TRadiusNoticesService {
 public:
  void Send_Radius_Notice() override {}
  void Send_Radius_Account_Notice(TRoom*, bool) override {}
};

inline TRadiusNoticesService& Radius_Notices() {
  return Installed_Or<TRadiusNoticesService, TNo_Radius_Notices>();
}

}  // namespace zento
