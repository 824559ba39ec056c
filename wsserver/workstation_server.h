#pragma once
// TWorkstation_Server: the workstation server as the rest of the station sees it. The
// program entry makes it at start and installs it as the core model's workstation push
// service; the main window forwards it the workstation messages (1614 .. 1665) and calls
// its routines. It makes the server (Ttcp_dm) on the first 1616 and closes it at shutdown,
// and builds every push from the live model: rooms, events, staff, groups, customers, PMS
// guests, extra keys, settings and counters, and the INIT data of one workstation.
//
// Main thread only.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/services/workstation_push.h"
#include "core/rooms/client_notice.h"
#include "wsserver/tcp_dm.h"

namespace zento {

struct TRoom;
struct TStaffRec;
struct TTerminal_Rec;
class TGS_Object;
class TWs_Station;
class TWs_Requests;
struct TArrival_Group_Row;
struct TArrival_Cust_Row;

class TWorkstation_Server : public QObject, public TWorkstationPushService {
  Q_OBJECT

 public:
  // What the pushes take from the main window.
  struct TWindow_Side {
    // The number of connected room controllers (the connected-room counter).
    std::function<int()> Connected_Rooms;
    // Message 1597 with lParam 2: the alarm sound played at the workstations only.
    std::function<void(int sound_index)> Sound_To_Workstations;
    // The debug log line (text, source, category).
    TWs_Log Log;
    // The application is terminating: no push is made.
    std::function<bool()> Terminating;
    // The wanted states of a room's outputs 1..9 (0 off, 1 on, 2 keep) sent to its module.
    std::function<void(TRoom* room, const std::array<int32_t, 9>& states)> Send_IO_States;
    // The clock of the key-write waits in milliseconds; none: the steady clock.
    std::function<int64_t()> Now_Ms;
  };

  // program_folder: where the link key, the workstation program and the reports lie.
  TWorkstation_Server(TWs_Station& station, QString program_folder, TWindow_Side window);
  ~TWorkstation_Server() override;

  Ttcp_dm* Server() const { return server_.get(); }
  // The database path and server version the text phase offers; given before 1616.
  void Set_Database_Info(const QString& database_path, const QString& server_version);

  // The workstation messages; false for any other message.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);

  // 1616: creates (once) and opens the server on the CLI_PORT number.
  void Open_Terminals_Server();
  // Shutdown: every workstation connection, then the listening socket.
  void Close_Terminals_Server();
  // The one way to reopen the workstation port (its number or options changed): every
  // workstation connection and the listening socket are closed, and the server listens
  // again on the CLI_PORT setting. False when there is no server yet or it cannot listen.
  bool Reopen();
  // 1614: the server-state label's text, and its hint (the CLI_PORT number).
  QString Terminals_Server_State_Text() const;
  QString Terminals_Server_Hint() const;
  // A new link key replaces the file's; the workstations then need it to connect.
  bool Renew_Link_Key();

  // --- the pushes (the message handlers)
  void Push_Event_Line(const TGS_Object& line);
  void Push_Room(const TClient_Notice& notice, const TRoom* room, int32_t room_aa);
  void SEND_ALL_ROOMS_TO_CLIENT(const Who_Ref& who);
  void Push_Terminal_MAC(const TTerminal_Rec& terminal);
  void Push_Hotel_Keys(const Who_Ref& who);
  void Push_Key_Write_Answer(uint8_t result, int32_t room_aa);
  void Push_Staff(const TClient_Notice& notice, const TStaffRec* staff, int32_t staff_aa);
  void Push_All_Staff(const Who_Ref& who);
  void Push_Arrival_Group(const TClient_Notice& notice, const TArrival_Group_Row& group);
  void Push_All_Groups(const Who_Ref& who);
  void Push_Arrival_Cust(const TClient_Notice& notice, const TArrival_Cust_Row& cust);
  void Push_IO_States(int32_t room_aa);
  void SEND_ALL_PMS_DATA(const Who_Ref& who);
  void Push_All_Other_Rooms(const Who_Ref& who);
  void Push_Str_Vars_Names(const Who_Ref& who);
  void Push_Alive_Counters(const Who_Ref& who);
  void Push_Alarm_Sounds(const Who_Ref& who);
  // Record 39 to every ready workstation.
  void Send_Alarm_Sound(bool play, bool reset_count, int sound_index) override;

  // --- the routines other subsystems call
  void Send_PMS_data_TO_CLIENT(const TPMS_Guest& guest, uint8_t command, const Who_Ref& who, uint8_t mode);
  void Send_PMS_Cust_Erase_To_Client(int32_t pms_aa, int32_t room_aa, const Who_Ref& who);
  bool Send_Family_Rec(const TRoom& room, const Who_Ref& who);
  bool Send_Msg_To_Terminal(const QString& computer_name, const QString& text) override;
  void Send_User_Rec_To_All(const std::array<uint8_t, 128>& block, int32_t extra);
  bool Send_Str_Vars_Names(const Who_Ref& who);
  // A key was written for the staff member (a workstation's or a key writer's report):
  // with a network access key (kind 8) or another access level, the member's level, key
  // and access day are stored and pushed; then the key text becomes the pending package
  // of his slot in each room he lodges in (the slot of his old network key, else the
  // first slot without a key), and the room is marked to send its identity again before
  // the package. False for no staff member.
  bool Save_Written_Staff_Key(TStaffRec* staff, int key_kind, const QString& key_text, int32_t key_id,
                              int32_t prosbasi) override;

  // --- TWorkstationPushService
  void Send_Other_Rooms_Rec(const Who_Ref& receiver, uint8_t sub_code, int member_slot, int32_t member_aa,
                            int owner_slot, int32_t owner_aa, int32_t key_id) override;
  void Send_PMS_Room_Erase_To_Client(int32_t room_aa, uint8_t mode, const Who_Ref& receiver) override;
  void Send_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code) override;
  void Send_PMS_Guest_Moved(int32_t pms_aa, int32_t room_aa, int32_t to_room_aa) override;
  bool Send_Key_Job_Rec(const Who_Ref& receiver, const Key_Job_Rec& job) override;

 private:
  // The server exists, is listening and the program is not terminating.
  bool Can_Push() const;
  // Listens on the number and bind address of the CLI_PORT setting.
  bool Open_On_Port_Setting();
  void Log(const QString& text) const;
  QString Who_Text(const Who_Ref& who) const;
  // Queues a bulk push of the INIT data after the ones queued before it.
  void Queue(std::function<void()> step);
  // Bulk pushes refuse the address 0 with their log line; otherwise they log the other.
  bool Bulk_Allowed(const Who_Ref& who, const char* refusal, const QString& start) const;
  // Sends and logs an exception as the pushes do; false when none received it.
  bool Send(const TSrv_Rec& rec, const Who_Ref& who);

  TWs_Station& station_;
  QString program_folder_;
  TWindow_Side window_;
  QString database_path_;
  QString server_version_;
  std::unique_ptr<Ttcp_dm> server_;
  // The handlers of the workstations' requests, made with the server.
  std::unique_ptr<TWs_Requests> requests_;
};

}  // namespace zento
