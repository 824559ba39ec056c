#pragma once
// Key kinds of a key job, the result codes a key writer reports and its states.
//
// Kinds: 0, 1, 2, 9, 10, 11, 12 the customer keys of slots 1..7; 3 cleaner master,
// 4 maintainer master, 5 programming master, 6 automation access, 7 shop employee (slot 1
// of the shop device), 8 network access of a staff member; -1 none.

#include <QString>

#include <cstdint>

namespace zento::keycards {

constexpr int Kind_None = -1;
constexpr int Kind_Cleaner = 3;
constexpr int Kind_Maintainer = 4;
constexpr int Kind_Programming = 5;
constexpr int Kind_Automation = 6;
constexpr int Kind_Shop = 7;
constexpr int Kind_Network = 8;

constexpr bool Is_Customer_Kind(int kind) { return (kind >= 0 && kind <= 2) || (kind >= 9 && kind <= 12); }
constexpr bool Is_Staff_Kind(int kind) {
  return kind == Kind_Cleaner || kind == Kind_Maintainer || kind == Kind_Network;
}
// The key is pushed to room controllers after the card (the room, or the shop device).
constexpr bool Goes_To_Rooms(int kind) { return Is_Customer_Kind(kind) || kind == Kind_Shop; }
// The key takes a new card serial as its key id.
constexpr bool Takes_Key_Id(int kind) {
  return Is_Customer_Kind(kind) || kind == Kind_Shop || kind == Kind_Network;
}

// The position code of a key command for key slot 1..7 (the code the room connection
// thread maps back to the slot); -1 for another slot.
int Slot_Position_Code(int slot);
// The position code of a kind's slot (kind 7: slot 1); -1 for kinds without a slot:
// customer kinds 0 -> 2, 1 -> 1, 2 -> 0, 9..12 -> 6..9, shop 7 -> 2.
int Kind_Position_Code(int kind);

// Result codes (lParam of 1639; the code the PMS is answered with).
enum Key_Result : int {
  KR_Accepted = 0,
  KR_No_Encoder = 1,
  KR_Encoder_Offline = 2,
  KR_Not_Configured = 3,
  KR_Wrong_Room = 4,
  KR_Room_Offline = 5,
  KR_Room_Timeout = 6,
  KR_No_Echo = 7,
  KR_No_Confirmation = 8,
  KR_Lost_Between_Keys = 9,
  KR_Write_Failed = 10,
  KR_Staff_Unknown = 11,
  KR_All_Written = 12,
  KR_Frame_Sent = 13,
  KR_Key_Stored = 14,
  KR_Rooms_Begun = 15,
  KR_Unused_16 = 16,
  KR_Bad_Key_Type = 17,
  KR_No_Free_Slots = 18,
  KR_Guest_Elsewhere = 20,
  KR_No_Arrival_Entry = 22,
  KR_Arrival_In_Past = 25,
  KR_Shared_Slot = 27,
  KR_Busy = 28,
};
// The codes' names, 0..27, as the key writers' logs show them ("NO_ERROR" ..
// "EXTRA_ROOM_ENVOLVED"); nullptr for another code.
const char* Key_Result_Name(int code);
// The code, " - " and its name; " - unhandled error code" after any other number.
QString KeyWriterErrorText(int code);

// Codes 0 and 13..16 leave the job running; every other code ends it.
constexpr bool Ends_Job(int code) { return !(code == 0 || (code >= 13 && code <= 16)); }

enum Key_Writer_State : int {
  STATE_IDLE = 1,
  STATE_SEND_CMD_TO_QUARLEN = 2,
  STATE_ANAMENETAI = 3,
  STATE_SEND_CMD_TO_XPORT = 4,
  STATE_DEN_APOKRINETAI = 21,
  STATE_EGGRAFI_APETYXE = 31,
  STATE_SMALL_DELAY = 297,
  STATE_NO_NEXT_KEY = 298,
  STATE_WAIT_NEXT_KEY = 299,
  STATE_END = 300,
};
// The state's name as the debug log shows it (states 55 and 56 are the workstation's
// own and named there).
const char* State_Name(int state);

// Caller kinds.
constexpr int Caller_None = 0;
constexpr int Caller_Read_Wizard = 1;
constexpr int Caller_Write_Wizard = 2;
constexpr int Caller_Fias = 3;

}  // namespace zento::keycards
