/*
 * Turns plain values into the server records that answer a single request. Most functions fill one
 * wire struct and pass it straight to its encoder, so field order and sizes are settled in the
 * wire headers and not here. The work done here is choosing what may be sent, as with the Internet
 * credentials and unowned key slots, and cutting long lists into records. The functions that
 * return a list give the records in the order they were built, and the flags inside them depend on
 * that order. No state is kept between calls.
 */
#include "wsserver/answer_records.h"

#include <algorithm>
#include <utility>

#include "core/guests/terminals.h"
#include "wsserver/wire/srv_room.h"

namespace zento {

// The address is split over two values: 32 bits from XPORT_MAC[0] and 16 bits from XPORT_MAC[1],
// 48 in all. The casts drop higher bits.
TSrv_Rec Encode_Terminal_MAC(const TTerminal_Rec& terminal) {
  return Encode_Srv_Terminal_MAC(TSrv_Terminal_MAC{static_cast<uint32_t>(terminal.XPORT_MAC[0]),
                                                   static_cast<uint16_t>(terminal.XPORT_MAC[1])});
}

TSrv_Rec Encode_Card_Serial(uint32_t serial) { return Encode_Srv_Card_Serial(TSrv_Card_Serial{serial}); }

TSrv_Rec Encode_Key_Write_Result(int32_t room_aa, uint8_t result) {
  return Encode_Srv_Key_Write_Result(TSrv_Key_Write_Result{room_aa, result});
}

TSrv_Rec Encode_Cust_Check_In(uint8_t result, int32_t cust_aa, int32_t group_aa) {
  return Encode_Srv_Cust_Check_In(TSrv_Cust_Check_In{result, cust_aa, group_aa});
}

TSrv_Rec Encode_Room_Details(const TRoom_Details& d, bool with_credentials, uint8_t purpose) {
  // A copy is edited, so the caller's details keep their user name and password for other
  // sessions.
  TRoom_Details sent = d;
  if (!with_credentials) {
    sent.NET_USERNAME.clear();
    sent.NET_PASSWORD.clear();
  }
  // Replaces any Purpose that came in with the details; the argument decides.
  sent.Purpose = purpose;
  return Encode_Srv_Room_Details(sent);
}

TSrv_Rec Encode_Room_Message(const QString& in_msg, uint8_t purpose) {
  return Encode_Srv_Room_Message(TSrv_Room_Message{in_msg, purpose});
}

TSrv_Rec Encode_Slot_Owners(const std::array<TSlot_Owner, 7>& owners, uint8_t purpose) {
  TSrv_Slot_Owners record;
  for (std::size_t i = 0; i < owners.size(); ++i) {
    const TSlot_Owner& o = owners[i];
    record.Owned[i] = o.Owned;
    // An unowned slot sends only its cleared flag. Name, KIND and Staff_AA stay at the record's
    // defaults even if the caller left values in them.
    if (!o.Owned) continue;
    record.Name[i] = o.Name;
    record.KIND[i] = o.KIND;
    record.Staff_AA[i] = o.Staff_AA;
  }
  record.Purpose = purpose;
  return Encode_Srv_Slot_Owners(record);
}

TSrv_Rec Encode_Rights_Row(const TRights_Row& row) { return Encode_Srv_Rights_Row(row); }

TSrv_Rec Encode_Move_Result(int32_t result, int32_t pms_aa, int32_t source_aa, int32_t destination_aa,
                            const QString& text) {
  return Encode_Srv_Move_Result(TSrv_Move_Result{result, pms_aa, source_aa, destination_aa, text});
}

TSrv_Rec Encode_Delete_Result(int32_t result, const QString& text) {
  return Encode_Srv_Delete_Result(TSrv_Delete_Result{result, text});
}

TSrv_Rec Encode_Staff_Save_Result(uint8_t action, int32_t result, int32_t staff_aa) {
  return Encode_Srv_Staff_Save_Result(TSrv_Staff_Save_Result{action, result, staff_aa});
}

TSrv_Rec Encode_Staff_Action_Result(int32_t result, int32_t staff_aa) {
  return Encode_Srv_Staff_Action_Result(TSrv_Staff_Action_Result{result, staff_aa});
}

// Each record carries a first flag, a last flag and its rooms. 65 rooms give 30, 30 and 5. With 60
// rooms the second full record already has the last flag, and a closing record without rooms
// follows with the flag set too. An empty list gives one record that is both first and last.
QList<TSrv_Rec> Encode_Staff_Net_Key_Rooms(const std::vector<int32_t>& room_aas) {
  constexpr auto per_record = static_cast<std::size_t>(Net_Key_Rooms_Per_Record);
  QList<TSrv_Rec> records;
  const auto part = [&room_aas](std::size_t first, std::size_t n) {
    const auto from = room_aas.begin() + static_cast<std::ptrdiff_t>(first);
    return std::vector<int32_t>(from, from + static_cast<std::ptrdiff_t>(n));
  };
  std::size_t first = 0;
  // The subtraction cannot wrap below zero: first advances by per_record only when at least that
  // many rooms remain.
  for (; room_aas.size() - first >= per_record; first += per_record)
    records << Encode_Srv_Staff_Net_Key_Rooms(
        TSrv_Staff_Net_Key_Rooms{first == 0, first + per_record == room_aas.size(), part(first, per_record)});
  // The closing record: the rest (fewer than 30) and -1 after them.
  records << Encode_Srv_Staff_Net_Key_Rooms(
      TSrv_Staff_Net_Key_Rooms{first == 0, true, part(first, room_aas.size() - first)});
  return records;
}

TSrv_Rec Encode_Staff_Key_Result(bool done, int32_t staff_aa, const QString& error) {
  return Encode_Srv_Staff_Key_Result(TSrv_Staff_Key_Result{done, staff_aa, error});
}

TSrv_Rec Encode_Key_Job(const std::array<uint8_t, 222>& job) { return Encode_Srv_Key_Job(TSrv_Key_Job{job}); }

QList<TSrv_Rec> Encode_Output_Names(int32_t device_aa, const std::array<QString, 10>& names) {
  // The numbers are both the output numbers sent and the indexes into names, so names[0] is never
  // read. The first group starts with 3, and that order is kept in the record.
  static constexpr uint8_t groups[3][Output_Names_Per_Record] = {{3, 1, 2}, {4, 5, 6}, {7, 8, 9}};
  QList<TSrv_Rec> records;
  for (const auto& group : groups) {
    TSrv_Output_Names record;
    record.Device_AA = device_aa;
    for (std::size_t i = 0; i < record.Names.size(); ++i) {
      const QString& name = names[group[i]];
      // The flag is derived from the name itself, so an unnamed output still takes its place in
      // the record.
      record.Names[i] = TOutput_Name_Entry{group[i], !name.isEmpty(), name};
    }
    records << Encode_Srv_Output_Names(record);
  }
  return records;
}

TSrv_Rec Encode_Device_Answer_End(int32_t device_aa, uint8_t purpose) {
  return Encode_Srv_Device_Answer_End(TSrv_Device_Answer_End{device_aa, purpose});
}

// Lists are cut separately, so a record never mixes rooms of two lists: 35 rooms in list 2 give
// records of 30 and 5, both marked 2. lists[0] is not read. When no list has rooms the result is
// empty, without any closing record.
QList<TSrv_Rec> Encode_Linked_Rooms(int32_t device_aa, const std::array<std::vector<int32_t>, 10>& lists) {
  constexpr auto per_record = static_cast<std::size_t>(Linked_Rooms_Per_Record);
  QList<TSrv_Rec> records;
  for (int list = 1; list <= Wire_Outputs; ++list) {
    const std::vector<int32_t>& rooms = lists[static_cast<std::size_t>(list)];
    for (std::size_t first = 0; first < rooms.size(); first += per_record) {
      const std::size_t n = std::min(per_record, rooms.size() - first);
      const auto from = rooms.begin() + static_cast<std::ptrdiff_t>(first);
      std::vector<int32_t> part(from, from + static_cast<std::ptrdiff_t>(n));
      // The first flag comes from records still being empty, so it is set once for the whole
      // answer and not once for each list.
      records << Encode_Srv_Linked_Rooms(TSrv_Linked_Rooms{records.isEmpty(), device_aa, list, std::move(part)});
    }
  }
  return records;
}

TSrv_Rec Encode_Hello_Refused() { return Encode_Srv_Hello_Refused(TSrv_Hello_Refused{}); }

TSrv_Rec Encode_Message_Box(const QString& text) { return Encode_Srv_Message_Box(TSrv_Message_Box{text}); }

}  // namespace zento
