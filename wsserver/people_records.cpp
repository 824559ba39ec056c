#include "wsserver/people_records.h"

#include <algorithm>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"

namespace zento {

TSrv_Rec Encode_Staff_Deleted(int32_t staff_aa) {
  TSrv_Rec rec(SRV_STAFF);
  rec.Put_Byte(1, STAFF_DELETED);
  rec.Put_Int32(2, staff_aa);
  return rec;
}

TSrv_Rec Encode_Staff(const TStaffRec& staff, uint8_t sub_code) {
  if (sub_code == STAFF_DELETED) return Encode_Staff_Deleted(staff.AA);
  TSrv_Rec rec(SRV_STAFF);
  rec.Put_Byte(1, sub_code);
  rec.Put_Int32(2, staff.AA);
  rec.Put_Str(6, 35, staff.SURNAME);
  rec.Put_Str(42, 25, staff.NAME);
  rec.Put_Double(68, staff.HMERA_CREATED);
  rec.Put_Int32(76, staff.PROSBASI);
  rec.Put_Byte(80, staff.KIND);
  rec.Put_Int32(81, staff.KEY1);
  rec.Put_Double(85, staff.ACCESS_APO);
  rec.Put_Double(93, staff.ACCESS_MEXRI);
  rec.Put_Double(101, staff.ACCESS_VALID_TILL);
  rec.Put_Int32(109, staff.ROOM_DB_AA);
  rec.Put_Int32(113, staff.ROOM_DB_AA2);
  rec.Put_Byte(117, staff.IS_SUPERVISOR);
  return rec;
}

TSrv_Rec Encode_Arrival_Group(const TArrival_Group_Row& group, uint8_t status) {
  TSrv_Rec rec(SRV_ARRIVAL_GROUP);
  rec.Put_Byte(1, status);
  rec.Put_Int32(2, group.AA);
  if (status == GROUP_DELETED) return rec;
  rec.Put_Double(6, group.HMERA_IN);
  rec.Put_Double(14, group.HMERA_OUT);
  rec.Put_Str(22, 35, group.ONOMA);
  rec.Put_Double(58, group.ORA_IN);
  rec.Put_Double(66, group.ORA_OUT);
  rec.Put_Flag(74, group.IS_AUTO_PMS);
  return rec;
}

TSrv_Rec Encode_Arrival_Cust(const TArrival_Cust_Row& cust, uint8_t status) {
  TSrv_Rec rec(SRV_ARRIVAL_CUST);
  rec.Put_Byte(1, status);
  rec.Put_Int32(2, cust.AA);
  rec.Put_Int32(6, cust.GROUP_AA);
  rec.Put_Double(10, cust.HMERA_IN);
  rec.Put_Double(18, cust.HMERA_OUT);
  rec.Put_Str(26, 30, cust.ONOMA);
  rec.Put_Int32(57, cust.ATOMA);
  rec.Put_Int32(61, cust.ROOM_AA);
  for (int i = 0; i < 7; ++i) rec.Put_Int32(72 + 4 * i, cust.KEYS[i]);
  rec.Put_Int32(100, cust.PMS_AA);
  for (int i = 0; i < 7; ++i) rec.Put_Int16(104 + 2 * i, cust.BYTES_KEY_D17D20[i] & 0x0FFF);
  rec.Put_Flag(118, cust.IS_SHARE);
  rec.Put_Flag(119, cust.ON_HOLD);
  return rec;
}

TSrv_Rec Encode_PMS_Guests(const std::vector<const TPMS_Guest*>& guests, uint8_t command, uint8_t mode) {
  TSrv_Rec rec(SRV_PMS_GUESTS);
  for (std::size_t i = 0; i < guests.size() && i < 4; ++i) {
    const TPMS_Guest& g = *guests[i];
    const int at = 1 + 56 * static_cast<int>(i);
    rec.Put_Byte(at, 1);
    rec.Put_Str(at + 1, 30, g.NAME);
    rec.Put_Double(at + 32, g.HMERA_RENTED);
    rec.Put_Double(at + 40, g.HMERA_TO_FREE);
    rec.Put_Int32(at + 48, g.PMS_AA);
    rec.Put_Int32(at + 52, g.ROOM_AA);
  }
  rec.Put_Byte(225, command);
  rec.Put_Byte(226, mode);
  return rec;
}

TSrv_Rec Encode_PMS_Guest_Erased(int32_t pms_aa, int32_t room_aa) {
  TSrv_Rec rec(SRV_PMS_GUESTS);
  rec.Put_Int32(49, pms_aa);
  rec.Put_Int32(53, room_aa);
  rec.Put_Byte(225, 41);
  rec.Put_Byte(226, 3);
  return rec;
}

TSrv_Rec Encode_PMS_Room_Erased(int32_t room_aa, uint8_t mode) {
  TSrv_Rec rec(SRV_PMS_GUESTS);
  rec.Put_Int32(53, room_aa);
  rec.Put_Byte(225, 4);
  rec.Put_Byte(226, mode);
  return rec;
}

TSrv_Rec Encode_PMS_Guest_Keys(const std::vector<const TPMS_Guest*>& guests, uint8_t mode) {
  TSrv_Rec rec(SRV_PMS_GUEST_KEYS);
  for (std::size_t i = 0; i < guests.size() && i < 5; ++i) {
    const TPMS_Guest& g = *guests[i];
    const int at = 1 + 40 * static_cast<int>(i);
    rec.Put_Int32(at, g.PMS_AA);
    rec.Put_Int32(at + 4, g.ROOM_AA);
    int n = 0;
    if (g.KEYS != nullptr)
      for (int32_t key : *g.KEYS)
        if (key > 0 && n < 8) rec.Put_Int32(at + 8 + 4 * n++, key);
  }
  rec.Put_Byte(201, mode);
  return rec;
}

TSrv_Rec Encode_Clear_PMS_Data() {
  TSrv_Rec rec(SRV_CLEAR_PMS_DATA);
  rec.Put_Byte(1, 1);
  return rec;
}

TSrv_Rec Encode_Extra_Key(uint8_t sub_code, int32_t key_id, int32_t room1_aa, int slot1, int32_t room2_aa,
                          int slot2) {
  TSrv_Rec rec(SRV_EXTRA_KEYS);
  rec.Put_Byte(1, sub_code);
  rec.Put_Int32(2, key_id);
  rec.Put_Int32(6, room1_aa);
  rec.Put_Byte(10, slot1);
  rec.Put_Int32(11, room2_aa);
  rec.Put_Byte(15, slot2);
  return rec;
}

TSrv_Rec Encode_Extra_Keys_List(const std::vector<TExtra_Key_Entry>& entries) {
  TSrv_Rec rec(SRV_EXTRA_KEYS);
  rec.Put_Byte(1, 5);
  for (std::size_t i = 0; i < entries.size() && i < Extra_Keys_Per_Record; ++i) {
    const TExtra_Key_Entry& e = entries[i];
    const int at = 2 + 14 * static_cast<int>(i);
    rec.Put_Int32(at, e.Key_Id);
    rec.Put_Int32(at + 4, e.Room_AA);
    rec.Put_Byte(at + 8, e.Room_Slot);
    rec.Put_Int32(at + 9, e.Owner_AA);
    rec.Put_Byte(at + 13, e.Owner_Slot);
  }
  return rec;
}

TSrv_Rec Encode_Login_Result(uint8_t result, int32_t user_aa, bool is_admin, const QString& user_name,
                             uint32_t gs_show) {
  TSrv_Rec rec(SRV_LOGIN_RESULT);
  rec.Put_Byte(1, result);
  if (result != 0) return rec;
  rec.Put_Int32(2, user_aa);
  rec.Put_Flag(6, is_admin);
  rec.Put_Str(7, 10, user_name);
  rec.Put_Int32(18, gs_show);
  return rec;
}

QList<TSrv_Rec> Encode_Allowed_Commands(int32_t user_aa, const std::vector<int32_t>& command_ids) {
  constexpr std::size_t per_record = 25;
  QList<TSrv_Rec> records;
  for (std::size_t first = 0; first < command_ids.size(); first += per_record) {
    TSrv_Rec rec(SRV_ALLOWED_COMMANDS);
    rec.Put_Int32(1, user_aa);
    rec.Put_Flag(5, first == 0);
    const std::size_t n = std::min(per_record, command_ids.size() - first);
    for (std::size_t i = 0; i < n; ++i) rec.Put_Int32(6 + 4 * static_cast<int>(i), command_ids[first + i]);
    if (n < per_record) rec.Put_Int32(6 + 4 * static_cast<int>(n), -1);
    records << rec;
  }
  return records;
}

namespace {

void Put_Operator_Entry(TSrv_Rec& rec, int at, const TOperator_Entry& op) {
  rec.Put_Int32(at, op.AA);
  rec.Put_Str(at + 4, 10, op.USERNAME);
  // at + 15: the password field stays zero
  rec.Put_Flag(at + 26, op.IS_ADMIN);
  rec.Put_Flag(at + 27, op.IS_ERASED);
  rec.Put_Int32(at + 28, op.GS_SHOW);
}

}  // namespace

QList<TSrv_Rec> Encode_Operators_List(const std::vector<TOperator_Entry>& operators) {
  QList<TSrv_Rec> records;
  for (std::size_t first = 0; first < operators.size(); first += Operators_Per_Record) {
    const std::size_t n = std::min<std::size_t>(Operators_Per_Record, operators.size() - first);
    const bool last = first + n >= operators.size();
    TSrv_Rec rec(SRV_OPERATORS);
    rec.Put_Byte(1, last ? 2 : (first == 0 ? 0 : 1));
    rec.Put_Byte(2, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) Put_Operator_Entry(rec, 3 + 32 * static_cast<int>(i), operators[first + i]);
    records << rec;
  }
  return records;
}

TSrv_Rec Encode_Users_State(int state) {
  TSrv_Rec rec(SRV_OPERATORS);
  rec.Put_Byte(1, 5);
  rec.Put_Byte(2, state);
  return rec;
}

TSrv_Rec Encode_Operator_Change(uint8_t sub_code, const TOperator_Entry& entry) {
  TSrv_Rec rec(SRV_OPERATORS);
  rec.Put_Byte(1, sub_code);
  rec.Put_Byte(2, 1);
  rec.Put_Int32(3, entry.AA);
  rec.Put_Str(7, 10, entry.USERNAME);
  // 18: the password field stays zero
  rec.Put_Flag(29, entry.IS_ADMIN);
  rec.Put_Flag(30, entry.IS_ERASED);
  if (sub_code == 7 || sub_code == 8 || sub_code == 77) rec.Put_Int32(31, entry.GS_SHOW);
  return rec;
}

TSrv_Rec Encode_Operator_Block(const std::array<uint8_t, 128>& block, int32_t extra) {
  TSrv_Rec rec(SRV_OPERATORS);
  rec.Put_Raw(1, block.data(), static_cast<int>(block.size()));
  // The block holds one operator in the change layout: its password field at [18].
  for (int i = 18; i < 29; ++i) rec.Put_Byte(i, 0);
  rec.Put_Int32(129, extra);
  return rec;
}

}  // namespace zento
