/*
 * Builds the records about people: staff, arrivals, PMS guests, extra keys and operators. Rows of
 * the core model are copied field by field into wire structs, which the encoders turn into bytes,
 * so a new column reaches the workstations only when it is copied here as well. Long lists of
 * commands and operators are cut into several records, with flags or sub codes that mark their
 * place. Operator passwords are cleared in every function that sends operator entries.
 */
#include "wsserver/people_records.h"

#include <algorithm>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/services/workstation_push.h"
#include "wsserver/wire/srv_codec.h"

namespace zento {

// The codes of the push interface are the commands of record 16.
static_assert(int{PMS_GUEST_NEW} == int{PMS_GUESTS_ADD} && int{PMS_GUEST_CHANGED} == int{PMS_GUESTS_UPDATE} &&
              int{PMS_GUEST_ERASED} == int{PMS_GUESTS_ONE_ERASED});

// Only the sub code and the AA are filled in; the other fields stay at the record's defaults.
TSrv_Rec Encode_Staff_Deleted(int32_t staff_aa) {
  TSrv_Staff staff;
  staff.Sub_Code = STAFF_DELETED;
  staff.AA = staff_aa;
  return Encode_Srv_Staff(staff);
}

TSrv_Rec Encode_Staff(const TStaffRec& staff, uint8_t sub_code) {
  // A deletion takes the short form, so the names and access times of the deleted member are not
  // sent along with it.
  if (sub_code == STAFF_DELETED) return Encode_Staff_Deleted(staff.AA);
  TSrv_Staff s;
  s.Sub_Code = sub_code;
  s.AA = staff.AA;
  s.SURNAME = staff.SURNAME;
  s.NAME = staff.NAME;
  s.HMERA_CREATED = staff.HMERA_CREATED;
  s.PROSBASI = staff.PROSBASI;
  s.KIND = static_cast<uint8_t>(staff.KIND);
  s.KEY1 = staff.KEY1;
  s.ACCESS_APO = staff.ACCESS_APO;
  s.ACCESS_MEXRI = staff.ACCESS_MEXRI;
  s.ACCESS_VALID_TILL = staff.ACCESS_VALID_TILL;
  s.ROOM_DB_AA = staff.ROOM_DB_AA;
  s.ROOM_DB_AA2 = staff.ROOM_DB_AA2;
  s.IS_SUPERVISOR = static_cast<uint8_t>(staff.IS_SUPERVISOR);
  return Encode_Srv_Staff(s);
}

TSrv_Rec Encode_Arrival_Group(const TArrival_Group_Row& group, uint8_t status) {
  TSrv_Arrival_Group g;
  g.Status = status;
  g.AA = group.AA;
  g.HMERA_IN = group.HMERA_IN;
  g.HMERA_OUT = group.HMERA_OUT;
  g.ONOMA = group.ONOMA;
  g.ORA_IN = group.ORA_IN;
  g.ORA_OUT = group.ORA_OUT;
  g.IS_AUTO_PMS = group.IS_AUTO_PMS;
  return Encode_Srv_Arrival_Group(g);
}

TSrv_Rec Encode_Arrival_Cust(const TArrival_Cust_Row& cust, uint8_t status) {
  TSrv_Arrival_Cust c;
  c.Status = status;
  c.AA = cust.AA;
  c.GROUP_AA = cust.GROUP_AA;
  c.HMERA_IN = cust.HMERA_IN;
  c.HMERA_OUT = cust.HMERA_OUT;
  c.ONOMA = cust.ONOMA;
  c.ATOMA = cust.ATOMA;
  c.ROOM_AA = cust.ROOM_AA;
  c.KEYS = cust.KEYS;
  c.PMS_AA = cust.PMS_AA;
  // Only the low 12 bits of each key code are sent: 0x5123 goes out as 0x123. The result is at
  // most 4095, so it fits the signed 16-bit field without turning negative. The loop follows the
  // record's size, so BYTES_KEY_D17D20 must hold at least as many codes.
  for (std::size_t i = 0; i < c.Key_Codes.size(); ++i)
    c.Key_Codes[i] = static_cast<int16_t>(cust.BYTES_KEY_D17D20[i] & 0x0FFF);
  c.IS_SHARE = cust.IS_SHARE;
  c.ON_HOLD = cust.ON_HOLD;
  c.Room_Number = cust.Room_Text;
  c.Rented = cust.Room_Rented;
  c.Show_Notice = cust.Show_Notice;
  return Encode_Srv_Arrival_Cust(c);
}

// Fills the record's places in order, each used place marked by its leading true. Guests beyond
// the last place are not sent, so a caller with a longer list must spread it over several calls.
// The pointers are followed without a check and must not be null.
TSrv_Rec Encode_PMS_Guests(const std::vector<const TPMS_Guest*>& guests, uint8_t command, uint8_t mode) {
  TSrv_PMS_Guests record;
  for (std::size_t i = 0; i < guests.size() && i < record.Guests.size(); ++i) {
    const TPMS_Guest& g = *guests[i];
    record.Guests[i] = TSrv_PMS_Guest{true, g.NAME, g.HMERA_RENTED, g.HMERA_TO_FREE, g.PMS_AA, g.ROOM_AA};
  }
  record.Command = command;
  record.Mode = mode;
  return Encode_Srv_PMS_Guests(record);
}

// The entry carries just the two numbers that identify the guest and room; its other fields, the
// leading flag included, keep their defaults.
TSrv_Rec Encode_PMS_Guest_Erased(int32_t pms_aa, int32_t room_aa) {
  TSrv_PMS_Guests record;
  record.Guests[0].PMS_AA = pms_aa;
  record.Guests[0].Room_AA = room_aa;
  record.Command = PMS_GUESTS_ONE_ERASED;
  record.Mode = 3;
  return Encode_Srv_PMS_Guests(record);
}

// Names a room and no guest: PMS_AA stays at its default, and the command tells this apart from
// the erasure of one guest.
TSrv_Rec Encode_PMS_Room_Erased(int32_t room_aa, uint8_t mode) {
  TSrv_PMS_Guests record;
  record.Guests[0].Room_AA = room_aa;
  record.Command = PMS_GUESTS_ROOM_ERASED;
  record.Mode = mode;
  return Encode_Srv_PMS_Guests(record);
}

TSrv_Rec Encode_PMS_Guest_Keys(const std::vector<const TPMS_Guest*>& guests, uint8_t mode) {
  TSrv_PMS_Guest_Keys record;
  for (std::size_t i = 0; i < guests.size() && i < record.Guests.size(); ++i) {
    const TPMS_Guest& g = *guests[i];
    TSrv_PMS_Guest_Key_Entry& entry = record.Guests[i];
    entry.PMS_AA = g.PMS_AA;
    entry.Room_AA = g.ROOM_AA;
    // Counts the keys kept, not those read, so the sent keys stand together at the front: 0, 512,
    // -1, 77 becomes 512, 77. Keys past the entry's places are dropped, and a guest without a KEYS
    // list sends none.
    std::size_t n = 0;
    if (g.KEYS != nullptr)
      for (int32_t key : *g.KEYS)
        if (key > 0 && n < entry.Keys.size()) entry.Keys[n++] = key;
  }
  record.Mode = mode;
  return Encode_Srv_PMS_Guest_Keys(record);
}

TSrv_Rec Encode_Clear_PMS_Data() { return Encode_Srv_Clear_PMS_Data(TSrv_Clear_PMS_Data{}); }

// A single change uses the same record as the full list, with one entry; sub_code tells the two
// apart. The slots are narrowed to one byte each.
TSrv_Rec Encode_Extra_Key(uint8_t sub_code, int32_t key_id, int32_t room1_aa, int slot1, int32_t room2_aa,
                          int slot2) {
  const TExtra_Key_Entry change{key_id, room1_aa, static_cast<uint8_t>(slot1), room2_aa, static_cast<uint8_t>(slot2)};
  return Encode_Srv_Extra_Keys(TSrv_Extra_Keys{sub_code, {change}});
}

// All entries go into one record; unlike the operators, the list is not cut here.
TSrv_Rec Encode_Extra_Keys_List(const std::vector<TExtra_Key_Entry>& entries) {
  return Encode_Srv_Extra_Keys(TSrv_Extra_Keys{EXTRA_KEYS_LIST, entries});
}

TSrv_Rec Encode_Login_Result(uint8_t result, int32_t user_aa, bool is_admin, const QString& user_name,
                             uint32_t gs_show) {
  return Encode_Srv_Login_Result(TSrv_Login_Result{result, user_aa, is_admin, user_name, gs_show});
}

// The flag after user_aa is true on the first record only. A user without commands gives no record
// at all, so an empty result tells the workstation nothing.
QList<TSrv_Rec> Encode_Allowed_Commands(int32_t user_aa, const std::vector<int32_t>& command_ids) {
  constexpr auto per_record = static_cast<std::size_t>(Allowed_Commands_Per_Record);
  QList<TSrv_Rec> records;
  for (std::size_t first = 0; first < command_ids.size(); first += per_record) {
    const std::size_t n = std::min(per_record, command_ids.size() - first);
    const auto from = command_ids.begin() + static_cast<std::ptrdiff_t>(first);
    records << Encode_Srv_Allowed_Commands(
        TSrv_Allowed_Commands{user_aa, first == 0, std::vector<int32_t>(from, from + static_cast<std::ptrdiff_t>(n))});
  }
  return records;
}

// Three records go out as OPERATORS_FIRST, OPERATORS_MORE and OPERATORS_LAST.
QList<TSrv_Rec> Encode_Operators_List(const std::vector<TOperator_Entry>& operators) {
  constexpr auto per_record = static_cast<std::size_t>(Operators_Per_Record);
  QList<TSrv_Rec> records;
  for (std::size_t first = 0; first < operators.size(); first += per_record) {
    const std::size_t n = std::min(per_record, operators.size() - first);
    const bool last = first + n >= operators.size();
    TSrv_Operators record;
    // Being last is tested before being first, so a list that fits one record is sent as
    // OPERATORS_LAST alone. A receiver cannot count on seeing OPERATORS_FIRST.
    record.Sub_Code = last ? OPERATORS_LAST : (first == 0 ? OPERATORS_FIRST : OPERATORS_MORE);
    record.Count = static_cast<uint8_t>(n);
    const auto from = operators.begin() + static_cast<std::ptrdiff_t>(first);
    // The entries are copied, so clearing the passwords below leaves the caller's operators
    // unchanged.
    record.Entries.assign(from, from + static_cast<std::ptrdiff_t>(n));
    // The password never leaves the station.
    for (TOperator_Entry& entry : record.Entries) entry.PSWD.clear();
    records << Encode_Srv_Operators(record);
  }
  // No operator yet: the list still ends, with no entry, so that a workstation waiting for
  // it shows an empty list and not a broken one.
  if (records.isEmpty()) {
    TSrv_Operators record;
    record.Sub_Code = OPERATORS_LAST;
    records << Encode_Srv_Operators(record);
  }
  return records;
}

// The state travels in the Count field, and no entries go with it; the sub code tells the receiver
// to read Count as a state.
TSrv_Rec Encode_Users_State(int state) {
  TSrv_Operators record;
  record.Sub_Code = OPERATORS_STATE;
  record.Count = static_cast<uint8_t>(state);
  return Encode_Srv_Operators(record);
}

TSrv_Rec Encode_Operator_Change(uint8_t sub_code, const TOperator_Entry& entry) {
  TSrv_Operators record;
  record.Sub_Code = sub_code;
  record.Count = 1;
  record.Entries.push_back(entry);
  // Clears the copy in the record; the caller's entry keeps its password.
  record.Entries.front().PSWD.clear();
  return Encode_Srv_Operators(record);
}

// Works on raw bytes instead of a filled struct, so whatever the block holds outside the decoded
// entry is kept. The block lands in bytes 1 to 128, behind the record code in byte 0.
TSrv_Rec Encode_Operator_Block(const std::array<uint8_t, 128>& block, int32_t extra) {
  // The block holds one operator in the change layout from the record's byte 1; the rest
  // of it goes out as it is.
  TSrv_Bytes bytes{};
  bytes[0] = SRV_OPERATORS;
  std::copy(block.begin(), block.end(), bytes.begin() + 1);
  TSrv_Rec rec(bytes);
  // The password lies inside the copied bytes, so the entry is decoded, cleared and written back
  // to the same place. Sending rec before this step would send the password.
  auto entry = Get_Srv_Entry<TOperator_Entry>(rec, Operator_Entries_At, Operator_Entry_Size, 0, Operator_Entry_Fields);
  entry.PSWD.clear();
  Put_Srv_Entry(rec, Operator_Entries_At, Operator_Entry_Size, 0, Operator_Entry_Fields, entry);
  TSrv_Operators change;
  // Written after the block is copied, so the block's own bytes cannot replace it. Only the fields
  // listed in Operator_Change_Extra_Fields are put; the defaults in the rest of change do not
  // reach the record.
  change.Extra = extra;
  Put_Fields(rec.Span(), 0, Operator_Change_Extra_Fields, change);
  return rec;
}

}  // namespace zento
