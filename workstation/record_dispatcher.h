#pragma once
// The record phase of the link to the main station: the server frames cut from the byte
// stream, and each record applied to the model and told to the windows by their window
// messages (through the slots of ws_windows.h). A message that names a room carries its
// AA, and one that names a record carries a copy, never a pointer into the model.
// Main thread only.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/wire_scan.h"

namespace zento::ws {

class TRecord_Dispatcher {
 public:
  // Sends a request (with its frame) while the link is up; false when it is not.
  std::function<bool(const TReq_Bytes& request)> Send_Request;
  // Connect_Label's text (record 3 clears it).
  std::function<void(const QString& text)> Show_State;
  // Record 24: the Upgrade item is shown.
  std::function<void()> Show_Upgrade_Item;
  // Record 40: the alive counters.
  std::function<void(int32_t connected, int32_t rooms)> Alive_Counters;
  // Record 9: an added or updated customer that asks for the notice window (when the
  // station and this desk allow notices): its room AA, name, on-hold flag and arrival.
  std::function<void(int32_t room_aa, const QString& customer, int on_hold, double arrival)> Show_Notice;

  // Cuts the frames out of an arrival and handles each record; at most one unfinished
  // frame stays.
  void Dispatch_Bytes(const QByteArray& bytes);
  void Dispatch_Record(const TSrv_Rec& rec);
  // A new connection: the byte buffer is emptied.
  void Clear() { scan_.Clear(); }
  std::size_t Pending() const { return scan_.Pending(); }

  // Counts of what arrived, for the debug list and tests.
  int32_t Alive_Connected = 0;
  int32_t Alive_Rooms = 0;
  bool Rights_Arrived = false;

 private:
  void Room_Record(const TSrv_Rec& rec);
  void Hotel_Keys_Record(const TSrv_Rec& rec);
  void Key_Job_Record(const TSrv_Rec& rec);
  void Staff_Record(const TSrv_Rec& rec);
  void Group_Record(const TSrv_Rec& rec);
  void Customer_Record(const TSrv_Rec& rec);
  void Sharers_Record(const TSrv_Rec& rec);
  void Sharer_Keys_Record(const TSrv_Rec& rec);
  void Extra_Keys_Record(const TSrv_Rec& rec);
  void Answer_Key_Job(const TSrv_Rec& rec, uint8_t phase, uint8_t error_code);

  TSrv_Frame_Scan scan_;
};

// Record 33: the server's names of outputs ("PHOTA_L", "TV_L", "SPAIR_L",
// "IONAME_4".."IONAME_9") and of device kinds 5..9 ("S1".."S5"); true when one was set.
bool Apply_Str_Vars_Names(const TSrv_Rec& rec);
// Record 34: the names of outputs of the device shown.
void Set_Cur_IO_Names(const TSrv_Rec& rec);
// The debug text of an operators record: user names, never a password.
QString Operators_Rec_Text(const TSrv_Rec& rec);

}  // namespace zento::ws
