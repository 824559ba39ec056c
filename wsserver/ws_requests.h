#pragma once
// TWs_Requests: what the main station does with a workstation's requests. The workstation
// server makes it with its server (Ttcp_dm) and installs a handler for every request code
// the server does not answer itself: keys through the room controllers, key reports and
// card serials, arriving customers, room queries and commands, moves and deletions, key
// jobs, room and device uploads, operators, rights, staff, groups and customers. Each
// decodes the request, checks it against the operator's rights, applies it (the edits of
// rooms, devices, staff and groups through core/edits, the same routines the station's
// own windows call), answers the asking workstation and tells the others.
//
// Every request is checked first against the rights of the operator logged in on its
// connection (wsserver/request_rights.h); a refused one changes nothing, is logged and is
// answered "Access denied." (a key write: record 6 with result 0).
//
// Implemented by role across ws_requests.cpp (dispatch, rights, the shared steps),
// ws_key_requests.cpp, ws_room_requests.cpp, ws_room_upload.cpp, ws_room_lists.cpp,
// ws_device_upload.cpp, ws_operator_requests.cpp, ws_staff_requests.cpp and
// ws_group_requests.cpp. Main thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/edits/edit_caller.h"
#include "devicelink/outputs/io_state_datagram.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/request_rights.h"
#include "wsserver/tcp_dm.h"

namespace zento {

struct TRoom;
struct TStaffRec;
class TWorkstation_Server;
class TPacketo;

class TWs_Requests {
 public:
  // What the requests take from the main window besides its core services.
  struct TWindow_Side {
    // The wanted states of outputs 1..9 (0 off, 1 on, another value keeps the output)
    // sent to the room's module at once.
    std::function<void(TRoom* room, const TIO_States& states)> Send_IO_States;
    // The clock of the key-write waits, in milliseconds; none: the steady clock.
    std::function<int64_t()> Now_Ms;
  };

  TWs_Requests(Ttcp_dm& server, TWorkstation_Server& pushes, TWindow_Side window);
  // Installs the handlers on the server.
  void Install();

  // A pending key write waits at most this long for its controller's answer.
  static constexpr int64_t Key_Write_Wait_Ms = 60000;

 private:
  // --- dispatch and rights (ws_requests.cpp)
  void Handle(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  bool Allowed(const Ttcp_dm_Client& client, const TReq_Bytes& rec, const TRequest_Rights& rights) const;
  // Refuses: logged, answered, nothing done.
  void Deny(Ttcp_dm_Client& client, const TReq_Bytes& rec, const QString& why);
  // With operators, an administrator; without, every session.
  static bool Session_Is_Admin(const Ttcp_dm_Client& client);
  // The session as the edits see it: a workstation with its operator's rights, its
  // computer name, the pushes and the module link.
  TEdit_Caller Caller_Of(const Ttcp_dm_Client& client) const;

  // --- keys (ws_key_requests.cpp)
  void Write_Key(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Send_Key_To_Room(Ttcp_dm_Client& client, TRoom* room, const TPacketo& packet, int position);
  // Key writes waiting longer than Key_Write_Wait_Ms are answered 0 and forgotten.
  void Expire_Key_Writes(Ttcp_dm_Client& client);
  int64_t Now_Ms() const;
  void Log_Key_Report(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Next_Card_Serial(Ttcp_dm_Client& client);
  void Key_Data(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Arrival_Cust_Key(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Key_Job(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Erase_Extra_Keys(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  // --- rooms (ws_room_requests.cpp)
  void Arrival_Cust_Query(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Room_Query(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Room_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Ask_IO_States(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Room_Key_Changed(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Room_Command(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Move_Customer(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Remove_PMS_Customer(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Delete_Room_Or_Device(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Service_Request(const TReq_Bytes& rec);
  // 29: a room's Internet credentials made or deleted as the station's room window does,
  // answered with the room's details.
  void Net_Credentials_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Stop_Sound(const TReq_Bytes& rec);

  // --- the room upload (ws_room_upload.cpp)
  void Room_Upload_Part(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  // --- lists of rooms: outputs copied, key options, floor, PMS flag, temperature
  // offset, a key shared (ws_room_lists.cpp)
  void Apply_Room_List(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  // --- the device upload (ws_device_upload.cpp)
  void Device_Upload_Part(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  // --- operators and rights (ws_operator_requests.cpp)
  void Operators_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Send_Operators(Ttcp_dm_Client& client);
  void Add_Operator(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Update_Operator(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Delete_Operator(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Send_Rights(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Save_Rights(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  // --- staff (ws_staff_requests.cpp)
  void Save_Staff_Member(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Staff_Action(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Staff_Access_Rooms(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void HANDLE_WRITE_STAFF_KEY(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  // --- groups and customers (ws_group_requests.cpp)
  void Arrival_Group_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);
  void Arrival_Cust_Request(Ttcp_dm_Client& client, const TReq_Bytes& rec);

  Ttcp_dm& server_;
  TWorkstation_Server& pushes_;
  TWindow_Side window_;
};

}  // namespace zento
