#pragma once
// TStation_Device_Link: the core model's link to the connection threads
// (core/services/device_link.h), answered by the room controller server and the
// thread a room's THREAD points at. The station link installs it once the server is
// there and removes it before the threads are ended at shutdown. Main thread.

#include "core/services/device_link.h"

namespace zento {

class TRoom_Controller_Server;

class TStation_Device_Link final : public TDeviceLinkService {
 public:
  explicit TStation_Device_Link(TRoom_Controller_Server& server) : server_(server) {}

  void Send_Dirty(TRoom* room, uint8_t dirty, uint8_t requester, uint8_t flag) override;
  void Send_Command(TRoom* room, uint8_t command, uint8_t parameter) override;
  void Send_Stop_Need_Service(TRoom* room) override;
  bool Controller_Answers(const TRoom* room) const override;
  bool Last_Status_Shows_Door_Forced(const TRoom* room) const override;
  void End_Room_Connection(TRoom* room, std::function<void()> after) override;

 private:
  TRoom_Controller_Server& server_;
};

}  // namespace zento
