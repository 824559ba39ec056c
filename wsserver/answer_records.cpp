#include "wsserver/answer_records.h"

#include <algorithm>

#include "core/guests/terminals.h"

namespace zento {

TSrv_Rec Encode_Terminal_MAC(const TTerminal_Rec& terminal) {
  TSrv_Rec rec(SRV_TERMINAL_MAC);
  rec.Put_Int32(1, terminal.XPORT_MAC[0]);
  rec.Put_Int16(5, static_cast<int>(terminal.XPORT_MAC[1]));
  return rec;
}

TSrv_Rec Encode_Card_Serial(uint32_t serial) {
  TSrv_Rec rec(SRV_CARD_SERIAL);
  rec.Put_Int32(1, serial);
  return rec;
}

TSrv_Rec Encode_Key_Write_Result(int32_t room_aa, uint8_t result) {
  TSrv_Rec rec(SRV_KEY_WRITE_RESULT);
  rec.Put_Int32(1, room_aa);
  rec.Put_Byte(5, result);
  return rec;
}

TSrv_Rec Encode_Cust_Check_In(uint8_t result, int32_t cust_aa, int32_t group_aa) {
  TSrv_Rec rec(SRV_CUST_CHECK_IN);
  rec.Put_Byte(1, result);
  rec.Put_Int32(2, cust_aa);
  rec.Put_Int32(6, group_aa);
  return rec;
}

TSrv_Rec Encode_Room_Details(const TRoom_Details& d, bool with_credentials, uint8_t purpose) {
  TSrv_Rec rec(SRV_ROOM_DETAILS);
  rec.Put_Str(1, 6, d.Firmware);
  rec.Put_Double(8, d.LAST_SERVICE);
  rec.Put_Double(16, d.LAST_CLEANED);
  if (with_credentials) {
    rec.Put_Str(24, 16, d.NET_USERNAME);
    rec.Put_Str(41, 10, d.NET_PASSWORD);
  }
  rec.Put_Double(52, d.TEMP_OFS);
  rec.Put_Flag(60, d.Wake_Up);
  rec.Put_Flag(61, d.Wake_Daily);
  rec.Put_Double(62, d.Wake_Time);
  rec.Put_Str(70, 25, d.Wake_Message);
  rec.Put_Byte(96, purpose);
  return rec;
}

TSrv_Rec Encode_Room_Message(const QString& in_msg, uint8_t purpose) {
  TSrv_Rec rec(SRV_ROOM_MESSAGE);
  rec.Put_Str(1, 100, in_msg);
  rec.Put_Byte(102, purpose);
  return rec;
}

TSrv_Rec Encode_Slot_Owners(const std::array<TSlot_Owner, 7>& owners, uint8_t purpose) {
  TSrv_Rec rec(SRV_SLOT_OWNERS);
  for (int n = 1; n <= 7; ++n) {
    const TSlot_Owner& o = owners[n - 1];
    rec.Put_Flag(n, o.Owned);
    if (!o.Owned) continue;
    rec.Put_Str(8 + 31 * (n - 1), 30, o.Name);
    rec.Put_Byte(224 + n, o.KIND);
    rec.Put_Int32(228 + 4 * n, o.Staff_AA);
  }
  rec.Put_Byte(260, purpose);
  return rec;
}

TSrv_Rec Encode_Rights_Row(const TRights_Row& row) {
  TSrv_Rec rec(SRV_RIGHTS_ROW);
  rec.Put_Int32(1, row.User_AA);
  rec.Put_Flag(5, row.Last_Row);
  rec.Put_Byte(6, row.Kind);
  rec.Put_Str(7, 50, row.Name);
  rec.Put_Int32(58, row.Window_AA);
  rec.Put_Int32(62, row.Command_AA);
  rec.Put_Int32(66, row.COMMAND_ID);
  rec.Put_Flag(70, row.ALLOWED);
  return rec;
}

TSrv_Rec Encode_Move_Result(int32_t result, int32_t pms_aa, int32_t source_aa, int32_t destination_aa,
                            const QString& text) {
  TSrv_Rec rec(SRV_MOVE_RESULT);
  rec.Put_Int32(1, result);
  rec.Put_Int32(5, pms_aa);
  rec.Put_Int32(9, source_aa);
  rec.Put_Int32(13, destination_aa);
  rec.Put_Str(17, Result_Text_Width, text);
  return rec;
}

TSrv_Rec Encode_Delete_Result(int32_t result, const QString& text) {
  TSrv_Rec rec(SRV_DELETE_RESULT);
  rec.Put_Int32(1, result);
  rec.Put_Str(5, Result_Text_Width, text);
  return rec;
}

TSrv_Rec Encode_Staff_Save_Result(uint8_t action, int32_t result, int32_t staff_aa) {
  TSrv_Rec rec(SRV_STAFF_SAVE_RESULT);
  rec.Put_Byte(1, action);
  rec.Put_Int32(2, result);
  rec.Put_Int32(6, staff_aa);
  return rec;
}

TSrv_Rec Encode_Staff_Action_Result(int32_t result, int32_t staff_aa) {
  TSrv_Rec rec(SRV_STAFF_ACTION_RESULT);
  rec.Put_Int32(1, result);
  rec.Put_Int32(5, staff_aa);
  return rec;
}

QList<TSrv_Rec> Encode_Staff_Net_Key_Rooms(const std::vector<int32_t>& room_aas) {
  constexpr std::size_t per_record = 30;
  QList<TSrv_Rec> records;
  std::size_t first = 0;
  for (; room_aas.size() - first >= per_record; first += per_record) {
    TSrv_Rec rec(SRV_STAFF_NET_KEY_ROOMS);
    rec.Put_Flag(1, first == 0);
    rec.Put_Flag(2, first + per_record == room_aas.size());
    for (std::size_t i = 0; i < per_record; ++i) rec.Put_Int32(3 + 4 * static_cast<int>(i), room_aas[first + i]);
    records << rec;
  }
  TSrv_Rec closing(SRV_STAFF_NET_KEY_ROOMS);
  closing.Put_Flag(1, first == 0);
  closing.Put_Flag(2, true);
  const std::size_t rest = room_aas.size() - first;
  for (std::size_t i = 0; i < rest; ++i) closing.Put_Int32(3 + 4 * static_cast<int>(i), room_aas[first + i]);
  closing.Put_Int32(3 + 4 * static_cast<int>(rest), -1);
  records << closing;
  return records;
}

TSrv_Rec Encode_Staff_Key_Result(bool done, int32_t staff_aa, const QString& error) {
  TSrv_Rec rec(SRV_STAFF_KEY_RESULT);
  rec.Put_Flag(1, done);
  rec.Put_Int32(2, staff_aa);
  rec.Put_Str(6, Result_Text_Width, error);
  return rec;
}

TSrv_Rec Encode_Key_Job(const std::array<uint8_t, 222>& job) {
  TSrv_Rec rec(SRV_KEY_JOB);
  rec.Put_Raw(1, job.data(), static_cast<int>(job.size()));
  return rec;
}

QList<TSrv_Rec> Encode_Output_Names(int32_t device_aa, const std::array<QString, 10>& names) {
  static constexpr int groups[3][3] = {{3, 1, 2}, {4, 5, 6}, {7, 8, 9}};
  QList<TSrv_Rec> records;
  for (const auto& group : groups) {
    TSrv_Rec rec(SRV_OUTPUT_NAMES);
    rec.Put_Int32(1, device_aa);
    for (int i = 0; i < 3; ++i) {
      const int at = 5 + 33 * i;
      const QString& name = names[group[i]];
      rec.Put_Byte(at, group[i]);
      rec.Put_Flag(at + 1, !name.isEmpty());
      if (!name.isEmpty()) rec.Put_Str(at + 2, 30, name);
    }
    records << rec;
  }
  return records;
}

TSrv_Rec Encode_Device_Answer_End(int32_t device_aa, uint8_t purpose) {
  TSrv_Rec rec(SRV_DEVICE_ANSWER_END);
  rec.Put_Int32(1, device_aa);
  rec.Put_Byte(5, purpose);
  return rec;
}

QList<TSrv_Rec> Encode_Linked_Rooms(int32_t device_aa, const std::array<std::vector<int32_t>, 10>& lists) {
  constexpr std::size_t per_record = 30;
  QList<TSrv_Rec> records;
  for (int list = 1; list <= 9; ++list) {
    const std::vector<int32_t>& rooms = lists[list];
    for (std::size_t first = 0; first < rooms.size(); first += per_record) {
      TSrv_Rec rec(SRV_LINKED_ROOMS);
      rec.Put_Flag(1, records.isEmpty());
      rec.Put_Int32(2, device_aa);
      rec.Put_Int32(6, list);
      const std::size_t n = std::min(per_record, rooms.size() - first);
      for (std::size_t i = 0; i < n; ++i) rec.Put_Int32(10 + 4 * static_cast<int>(i), rooms[first + i]);
      records << rec;
    }
  }
  return records;
}

TSrv_Rec Encode_Hello_Refused() {
  TSrv_Rec rec(SRV_HELLO_REFUSED);
  rec.Put_Byte(1, 1);
  return rec;
}

TSrv_Rec Encode_Message_Box(const QString& text) {
  TSrv_Rec rec(SRV_MESSAGE_BOX);
  rec.Put_Str(1, 80, text);
  return rec;
}

}  // namespace zento
