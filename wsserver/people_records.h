#pragma once
// The server records of people: staff (7), arriving groups and customers (8, 9), PMS
// guests and their keys (16, 30), extra keys (32), operators, logins and their commands
// (17, 18, 19).

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "database/arrival_rows.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_rec.h"

namespace zento {

struct TStaffRec;
struct TPMS_Guest;

TSrv_Rec Encode_Staff(const TStaffRec& staff, uint8_t sub_code);
TSrv_Rec Encode_Staff_Deleted(int32_t staff_aa);

// Record 8 with a status (1, 2 to the others and at INIT; 11, 12 to the asker; 31, 32
// failures); status 3 carries the AA only.
TSrv_Rec Encode_Arrival_Group(const TArrival_Group_Row& group, uint8_t status);
TSrv_Rec Encode_Arrival_Cust(const TArrival_Cust_Row& cust, uint8_t status);

// Record 16 with up to four guests, the command [225] and the mode [226].
TSrv_Rec Encode_PMS_Guests(const std::vector<const TPMS_Guest*>& guests, uint8_t command, uint8_t mode);
// Record 16 that erases one guest (41) or every guest of a room (4).
TSrv_Rec Encode_PMS_Guest_Erased(int32_t pms_aa, int32_t room_aa);
TSrv_Rec Encode_PMS_Room_Erased(int32_t room_aa, uint8_t mode);
// Record 30 with the keys of up to five guests (key ids of 0 or less are left out, at
// most eight a guest); [201] the mode.
TSrv_Rec Encode_PMS_Guest_Keys(const std::vector<const TPMS_Guest*>& guests, uint8_t mode);
// Record 31.
TSrv_Rec Encode_Clear_PMS_Data();

// Record 32 of one change (sub-codes 1, 2, 3, 21): the first pair at [6], the second at [11].
TSrv_Rec Encode_Extra_Key(uint8_t sub_code, int32_t key_id, int32_t room1_aa, int slot1, int32_t room2_aa,
                          int slot2);
TSrv_Rec Encode_Extra_Keys_List(const std::vector<TExtra_Key_Entry>& entries);

// Record 17: result 0 accepted (with the operator), 1 refused.
TSrv_Rec Encode_Login_Result(uint8_t result, int32_t user_aa, bool is_admin, const QString& user_name,
                             uint32_t gs_show);
// Records 18 of an operator's allowed command ids, 25 a record; -1 closes a short last one.
QList<TSrv_Rec> Encode_Allowed_Commands(int32_t user_aa, const std::vector<int32_t>& command_ids);

// The operators of record 19 (TOperator_Entry): the password field always goes out
// zero-filled.
// Records 19 of the operators list: sub-code 0 first of several, 1 further, 2 last or only;
// without operators one record 2 with no entry.
QList<TSrv_Rec> Encode_Operators_List(const std::vector<TOperator_Entry>& operators);
// Record 19 sub-code 5 with the users state.
TSrv_Rec Encode_Users_State(int state);
// Record 19 of one operator change (sub-codes 4, 6, 7, 8, 66, 77).
TSrv_Rec Encode_Operator_Change(uint8_t sub_code, const TOperator_Entry& entry);
// Record 19 from the 128-byte operator block of the operators window and an int32 at
// [129]; the password bytes of the block are cleared.
TSrv_Rec Encode_Operator_Block(const std::array<uint8_t, 128>& block, int32_t extra);

}  // namespace zento
