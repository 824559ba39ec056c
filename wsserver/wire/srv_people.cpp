/*
 * Turns the people records into bytes and back, using the tables of srv_people_layout.h and the
 * calls of srv_codec.h. Encoders start a record from its leading fields and add further tables or
 * entries as the sub-code or status asks; decoders read the leading fields first, since these can
 * decide what the other bytes mean. The static_asserts stop the build when a checked layout
 * overlaps or overruns. The echo functions work differently: they copy a span of request bytes and
 * set status and AA on top. No state is kept between calls.
 */
#include "wsserver/wire/srv_people.h"

#include <algorithm>

#include "wsserver/wire/srv_codec.h"
#include "wsserver/wire/wire_lists.h"

namespace zento {

// Head and body are checked as one table because they land in the same record; checked apart, an
// overlap between the two would go unseen.
static_assert(Srv_Layout_Sound(std::tuple_cat(Staff_Head_Fields, Staff_Fields)));
static_assert(Srv_Layout_Sound(std::tuple_cat(Arrival_Status_Fields<TSrv_Arrival_Group>,
                                              Arrival_Group_Fields<TSrv_Arrival_Group>)));
static_assert(Srv_Layout_Sound(std::tuple_cat(Arrival_Status_Fields<TSrv_Arrival_Cust>, Arrival_Cust_Record_Fields,
                                                Arrival_Cust_Fields<TSrv_Arrival_Cust>)));
// The limit is the offset of the command byte, not the record size: 1 + 4 * 56 = 225, so the
// entries fill 1..224. A fifth guest would fail here.
static_assert(Entries_Sound(PMS_Guest_Entry_Fields, PMS_Guest_Entries_At, PMS_Guest_Entry_Size,
                            PMS_Guests_Per_Record, 225) &&
              Srv_Layout_Sound(PMS_Guests_Fields));
// The same kind of limit: 1 + 5 * 40 = 201, where the mode byte sits.
static_assert(Entries_Sound(PMS_Guest_Key_Entry_Fields, PMS_Guest_Key_Entries_At, PMS_Guest_Key_Entry_Size,
                            PMS_Guest_Keys_Per_Record, 201));
static_assert(Entries_Sound(Extra_Key_Entry_Fields, Extra_Key_Entries_At, Extra_Key_Entry_Size,
                            Extra_Keys_Per_Record));
static_assert(Srv_Layout_Sound(Login_Result_Fields));
// The ids lie outside Allowed_Commands_Fields, so their end needs its own check.
static_assert(Allowed_Command_Ids.End() <= Srv_Rec_Size);
// The second condition keeps the first entry clear of Extra at 129, since a change writes both.
static_assert(Entries_Sound(Operator_Entry_Fields, Operator_Entries_At, Operator_Entry_Size, Operators_Per_Record) &&
              Operator_Entries_At + Operator_Entry_Size <= 129);

// --- 7

TSrv_Rec Encode_Srv_Staff(const TSrv_Staff& staff) {
  TSrv_Rec rec = Srv_Encode(SRV_STAFF, Staff_Head_Fields, staff);
  // A deletion stops after the head, so the person's names and access data do not travel even if
  // the caller left them in staff.
  if (staff.Sub_Code != STAFF_DELETED) Put_Fields(rec.Span(), 0, Staff_Fields, staff);
  return rec;
}

TSrv_Staff Decode_Srv_Staff(const TSrv_Rec& rec) {
  TSrv_Staff staff = Srv_Decode<TSrv_Staff>(rec, Staff_Head_Fields);
  // Depends on the Sub_Code read just above. After a deletion the other members keep their
  // defaults.
  if (staff.Sub_Code != STAFF_DELETED) Get_Fields(rec.Span(), 0, Staff_Fields, staff);
  return staff;
}

// --- 8, 9

TSrv_Rec Encode_Srv_Arrival_Group(const TSrv_Arrival_Group& group) {
  TSrv_Rec rec = Srv_Encode(SRV_ARRIVAL_GROUP, Arrival_Status_Fields<TSrv_Arrival_Group>, group);
  // Status 3 writes the AA alone; any other value, the failures 31 and 32 included, writes the
  // whole group.
  if (group.Status == GROUP_DELETED) Put_Fields(rec.Span(), 0, Arrival_AA_Fields<TSrv_Arrival_Group>, group);
  else Put_Fields(rec.Span(), 0, Arrival_Group_Fields<TSrv_Arrival_Group>, group);
  return rec;
}

TSrv_Arrival_Group Decode_Srv_Arrival_Group(const TSrv_Rec& rec) {
  TSrv_Arrival_Group group = Srv_Decode<TSrv_Arrival_Group>(rec, Arrival_Status_Fields<TSrv_Arrival_Group>);
  // The full table is read for a deletion too, although the encoder wrote just status and AA then;
  // callers should use nothing else from such a group.
  Get_Fields(rec.Span(), 0, Arrival_Group_Fields<TSrv_Arrival_Group>, group);
  return group;
}

TSrv_Rec Encode_Srv_Arrival_Cust(const TSrv_Arrival_Cust& cust) {
  TSrv_Rec rec = Srv_Encode(SRV_ARRIVAL_CUST, Arrival_Status_Fields<TSrv_Arrival_Cust>, cust);
  if (cust.Status == GROUP_DELETED) {
    // A deleted customer is sent with its GROUP_AA as well as its AA, and the return skips the two
    // full tables.
    Put_Fields(rec.Span(), 0, Arrival_Cust_Id_Fields, cust);
    return rec;
  }
  // A full customer needs both tables: this one has the room number, keys and flags of this
  // record, the next one the customer's other fields.
  Put_Fields(rec.Span(), 0, Arrival_Cust_Record_Fields, cust);
  Put_Fields(rec.Span(), 0, Arrival_Cust_Fields<TSrv_Arrival_Cust>, cust);
  return rec;
}

TSrv_Arrival_Cust Decode_Srv_Arrival_Cust(const TSrv_Rec& rec) {
  TSrv_Arrival_Cust cust = Srv_Decode<TSrv_Arrival_Cust>(rec, Arrival_Status_Fields<TSrv_Arrival_Cust>);
  Get_Fields(rec.Span(), 0, Arrival_Cust_Record_Fields, cust);
  Get_Fields(rec.Span(), 0, Arrival_Cust_Fields<TSrv_Arrival_Cust>, cust);
  return cust;
}

namespace {

// The request's bytes first..last, then the record's status and AA.
template <class Person>
TSrv_Rec Echo_Span(uint8_t type, const TReq_Bytes& request, std::size_t first, std::size_t last, uint8_t status,
                   int32_t aa) {
  // Zeroed first, so places outside the copied span go out as 0.
  TSrv_Bytes bytes{};
  bytes[0] = type;
  // Bytes keep their offsets, so the request and the record must lay out this span alike. last is
  // inclusive, hence the + 1: a span 2..5 copies 4 bytes. Precondition: first <= last, and both
  // lie inside the request and the record.
  std::copy(request.begin() + static_cast<std::ptrdiff_t>(first),
            request.begin() + static_cast<std::ptrdiff_t>(last) + 1,
            bytes.begin() + static_cast<std::ptrdiff_t>(first));
  TSrv_Rec rec(bytes);
  Person head;
  head.Status = status;
  head.AA = aa;
  // Written after the copy, so the given status and AA win over what the copy left at those
  // places. head just carries these two values to the tables.
  Put_Fields(rec.Span(), 0, Arrival_Status_Fields<Person>, head);
  Put_Fields(rec.Span(), 0, Arrival_AA_Fields<Person>, head);
  return rec;
}

}  // namespace

// The group is not decoded on the way, so its texts and dates return byte for byte as they
// arrived.
TSrv_Rec Echo_Arrival_Group(const TReq_Bytes& request, uint8_t status, int32_t aa) {
  return Echo_Span<TSrv_Arrival_Group>(SRV_ARRIVAL_GROUP, request, Arrival_Group_First, Arrival_Group_Last, status,
                                       aa);
}

TSrv_Rec Echo_Arrival_Cust(const TReq_Bytes& request, uint8_t status, int32_t aa) {
  return Echo_Span<TSrv_Arrival_Cust>(SRV_ARRIVAL_CUST, request, Arrival_Cust_First, Arrival_Cust_Last, status, aa);
}

// --- 16, 30, 31

TSrv_Rec Encode_Srv_PMS_Guests(const TSrv_PMS_Guests& guests) {
  TSrv_Rec rec = Srv_Encode(SRV_PMS_GUESTS, PMS_Guests_Fields, guests);
  // Writes all four places, filled or not; Present tells them apart. Guest i goes to 1 + 56 * i,
  // so the third starts at 113.
  for (std::size_t i = 0; i < guests.Guests.size(); ++i)
    Put_Srv_Entry(rec, PMS_Guest_Entries_At, PMS_Guest_Entry_Size, i, PMS_Guest_Entry_Fields, guests.Guests[i]);
  return rec;
}

TSrv_PMS_Guests Decode_Srv_PMS_Guests(const TSrv_Rec& rec) {
  TSrv_PMS_Guests guests = Srv_Decode<TSrv_PMS_Guests>(rec, PMS_Guests_Fields);
  for (std::size_t i = 0; i < guests.Guests.size(); ++i)
    guests.Guests[i] =
        Get_Srv_Entry<TSrv_PMS_Guest>(rec, PMS_Guest_Entries_At, PMS_Guest_Entry_Size, i, PMS_Guest_Entry_Fields);
  return guests;
}

TSrv_Rec Encode_Srv_PMS_Guest_Keys(const TSrv_PMS_Guest_Keys& keys) {
  TSrv_Rec rec = Srv_Encode(SRV_PMS_GUEST_KEYS, PMS_Guest_Keys_Fields, keys);
  // Unused places are written too and are known by PMS_AA 0. The fifth entry starts at 1 + 4 * 40
  // = 161.
  for (std::size_t i = 0; i < keys.Guests.size(); ++i)
    Put_Srv_Entry(rec, PMS_Guest_Key_Entries_At, PMS_Guest_Key_Entry_Size, i, PMS_Guest_Key_Entry_Fields,
                  keys.Guests[i]);
  return rec;
}

TSrv_PMS_Guest_Keys Decode_Srv_PMS_Guest_Keys(const TSrv_Rec& rec) {
  TSrv_PMS_Guest_Keys keys = Srv_Decode<TSrv_PMS_Guest_Keys>(rec, PMS_Guest_Keys_Fields);
  for (std::size_t i = 0; i < keys.Guests.size(); ++i)
    keys.Guests[i] = Get_Srv_Entry<TSrv_PMS_Guest_Key_Entry>(rec, PMS_Guest_Key_Entries_At, PMS_Guest_Key_Entry_Size,
                                                             i, PMS_Guest_Key_Entry_Fields);
  return keys;
}

TSrv_Rec Encode_Srv_Clear_PMS_Data(const TSrv_Clear_PMS_Data& clear) {
  return Srv_Encode(SRV_CLEAR_PMS_DATA, Clear_PMS_Data_Fields, clear);
}

// --- 32

TSrv_Rec Encode_Srv_Extra_Keys(const TSrv_Extra_Keys& keys) {
  TSrv_Rec rec = Srv_Encode(SRV_EXTRA_KEYS, Extra_Keys_Fields, keys);
  // Entries past 14 are dropped without notice, so the caller must split a longer list. The
  // fourteenth starts at 2 + 13 * 14 = 184 and ends at 197.
  const std::size_t n = std::min<std::size_t>(keys.Entries.size(), Extra_Keys_Per_Record);
  for (std::size_t i = 0; i < n; ++i)
    Put_Srv_Entry(rec, Extra_Key_Entries_At, Extra_Key_Entry_Size, i, Extra_Key_Entry_Fields, keys.Entries[i]);
  return rec;
}

TSrv_Extra_Keys Decode_Srv_Extra_Keys(const TSrv_Rec& rec) {
  TSrv_Extra_Keys keys = Srv_Decode<TSrv_Extra_Keys>(rec, Extra_Keys_Fields);
  // A change is the first entry; the list ends at its first empty entry.
  const int n = keys.Sub_Code == EXTRA_KEYS_LIST ? Extra_Keys_Per_Record : 1;
  for (int i = 0; i < n; ++i) {
    const auto entry = Get_Srv_Entry<TExtra_Key_Entry>(rec, Extra_Key_Entries_At, Extra_Key_Entry_Size,
                                                       static_cast<std::size_t>(i), Extra_Key_Entry_Fields);
    // The record has no count, so key id 0 ends a list, and an entry with id 0 in the middle hides
    // those behind it. A change skips this test and yields exactly one entry.
    if (keys.Sub_Code == EXTRA_KEYS_LIST && entry.Key_Id == 0) break;
    keys.Entries.push_back(entry);
  }
  return keys;
}

// --- 17, 18, 19

TSrv_Rec Encode_Srv_Login_Result(const TSrv_Login_Result& login) {
  // A refusal carries its result only.
  TSrv_Login_Result refusal;
  // For example, Result 2 given with AA 7 and Is_Admin set goes out with AA 0 and the flag off.
  refusal.Result = login.Result;
  return Srv_Encode(SRV_LOGIN_RESULT, Login_Result_Fields, login.Result == 0 ? login : refusal);
}

TSrv_Login_Result Decode_Srv_Login_Result(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Login_Result>(rec, Login_Result_Fields);
}

// One call makes one record. For 60 ids the caller builds three, with 25, 25 and 10, and sets
// First on the first alone; setting it again would make the receiver drop the ids it already has.
TSrv_Rec Encode_Srv_Allowed_Commands(const TSrv_Allowed_Commands& commands) {
  return Srv_Encode(SRV_ALLOWED_COMMANDS, Allowed_Commands_Fields, commands, &TSrv_Allowed_Commands::Command_Ids,
                    Allowed_Command_Ids);
}

TSrv_Allowed_Commands Decode_Srv_Allowed_Commands(const TSrv_Rec& rec) {
  return Srv_Decode<TSrv_Allowed_Commands>(rec, Allowed_Commands_Fields, &TSrv_Allowed_Commands::Command_Ids,
                                           Allowed_Command_Ids);
}

// The sub-code picks one of three shapes: 5 is a bare state, 0..2 are lists, and the others, 4
// included, take the form of a change.
TSrv_Rec Encode_Srv_Operators(const TSrv_Operators& operators) {
  TSrv_Rec rec = Srv_Encode(SRV_OPERATORS, Operators_Fields, operators);
  if (operators.Sub_Code == OPERATORS_STATE) return rec;
  if (Operators_Is_List(operators.Sub_Code)) {
    // Count was already written as the caller set it and is not derived from Entries. The decoder
    // goes by it: with Count 2 and three entries, the third is sent but not read.
    const std::size_t n = std::min<std::size_t>(operators.Entries.size(), Operators_Per_Record);
    for (std::size_t i = 0; i < n; ++i)
      Put_Srv_Entry(rec, Operator_Entries_At, Operator_Entry_Size, i, Operator_Entry_Fields, operators.Entries[i]);
    return rec;
  }
  if (!operators.Entries.empty()) {
    TOperator_Entry entry = operators.Entries.front();
    const uint8_t sub = operators.Sub_Code;
    // The entry is a copy, so clearing GS_SHOW leaves the caller's value alone. With sub-code 6 or
    // 66, for example, a GS_SHOW of 5 goes out as 0.
    if (sub != OPERATOR_CHANGED && sub != OPERATOR_ERASED && sub != OPERATOR_CHANGED_FOR_ASKER) entry.GS_SHOW = 0;
    Put_Srv_Entry(rec, Operator_Entries_At, Operator_Entry_Size, 0, Operator_Entry_Fields, entry);
  }
  // A list must have returned before this point, or Extra would overwrite part of its fourth
  // entry.
  Put_Fields(rec.Span(), 0, Operator_Change_Extra_Fields, operators);
  return rec;
}

TSrv_Operators Decode_Srv_Operators(const TSrv_Rec& rec) {
  TSrv_Operators operators = Srv_Decode<TSrv_Operators>(rec, Operators_Fields);
  if (operators.Sub_Code == OPERATORS_STATE) return operators;
  const bool list = Operators_Is_List(operators.Sub_Code);
  // The cap keeps the reads inside the record whatever the count byte says: a Count of 200 still
  // reads 4 entries. A change reads one and ignores Count.
  const std::size_t n = list ? std::min<std::size_t>(operators.Count, Operators_Per_Record) : 1;
  for (std::size_t i = 0; i < n; ++i)
    operators.Entries.push_back(
        Get_Srv_Entry<TOperator_Entry>(rec, Operator_Entries_At, Operator_Entry_Size, i, Operator_Entry_Fields));
  if (!list) Get_Fields(rec.Span(), 0, Operator_Change_Extra_Fields, operators);
  return operators;
}

}  // namespace zento
