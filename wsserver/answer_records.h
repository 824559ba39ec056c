#pragma once
// The server records that answer one workstation's request: plain values in, the record's
// bytes out. Texts go out as string[N] in Windows-1253.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

namespace zento {

struct TRoom;
struct TTerminal_Rec;

// Record 2: the MAC of the terminal's card encoder module.
TSrv_Rec Encode_Terminal_MAC(const TTerminal_Rec& terminal);
// Record 4.
TSrv_Rec Encode_Card_Serial(uint32_t serial);
// Record 6: result 1 written, 0 refused or failed, 2 key data stored.
TSrv_Rec Encode_Key_Write_Result(int32_t room_aa, uint8_t result);
// Record 10.
TSrv_Rec Encode_Cust_Check_In(uint8_t result, int32_t cust_aa, int32_t group_aa);

// Record 11: the room's details (TRoom_Details); the Internet user name and password only
// when `with_credentials` (the session holds the right to see them).
TSrv_Rec Encode_Room_Details(const TRoom_Details& details, bool with_credentials, uint8_t purpose);
// Record 13.
TSrv_Rec Encode_Room_Message(const QString& in_msg, uint8_t purpose);

// Record 15: the staff owners of key slots 1..7.
struct TSlot_Owner {
  bool Owned = false;
  QString Name;  // SURNAME + " " + NAME
  uint8_t KIND = 0;
  int32_t Staff_AA = 0;
};
TSrv_Rec Encode_Slot_Owners(const std::array<TSlot_Owner, 7>& owners, uint8_t purpose);

// Record 20: one rights row (TRights_Row).
TSrv_Rec Encode_Rights_Row(const TRights_Row& row);

// Record 21.
TSrv_Rec Encode_Move_Result(int32_t result, int32_t pms_aa, int32_t source_aa, int32_t destination_aa,
                            const QString& text);
// Record 23: result 0 done, -1 not found, 1 failure.
TSrv_Rec Encode_Delete_Result(int32_t result, const QString& text);
// Record 25.
TSrv_Rec Encode_Staff_Save_Result(uint8_t action, int32_t result, int32_t staff_aa);
// Record 26.
TSrv_Rec Encode_Staff_Action_Result(int32_t result, int32_t staff_aa);
// Records 27 of a staff member's network-key rooms: full records of 30 as they fill, then
// always a closing record with the rest and -1 after them.
QList<TSrv_Rec> Encode_Staff_Net_Key_Rooms(const std::vector<int32_t>& room_aas);
// Record 28.
TSrv_Rec Encode_Staff_Key_Result(bool done, int32_t staff_aa, const QString& error);
// Record 29: the 222-byte key job.
TSrv_Rec Encode_Key_Job(const std::array<uint8_t, 222>& job);
// Records 34 of a device's output names: outputs (3, 1, 2), (4, 5, 6), (7, 8, 9); an empty
// name is sent with its flag 0.
QList<TSrv_Rec> Encode_Output_Names(int32_t device_aa, const std::array<QString, 10>& names);
// Record 35.
TSrv_Rec Encode_Device_Answer_End(int32_t device_aa, uint8_t purpose);
// Records 36 of the linked rooms of an automation controller, list (output) 1..9 each,
// 30 rooms a record; lists without rooms are not sent.
QList<TSrv_Rec> Encode_Linked_Rooms(int32_t device_aa, const std::array<std::vector<int32_t>, 10>& lists);
// Record 38.
TSrv_Rec Encode_Hello_Refused();
// Record 41.
TSrv_Rec Encode_Message_Box(const QString& text);

}  // namespace zento
