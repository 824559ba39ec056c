#include "wsserver/request_decoders.h"

#include <algorithm>
#include <cstring>

namespace zento {

uint8_t Req_Byte(const TReq_Bytes& rec, std::size_t offset) { return offset < rec.size() ? rec[offset] : 0; }

int16_t Req_Int16(const TReq_Bytes& rec, std::size_t offset) {
  return static_cast<int16_t>(Req_Byte(rec, offset) | (Req_Byte(rec, offset + 1) << 8));
}

int32_t Req_Int32(const TReq_Bytes& rec, std::size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | Req_Byte(rec, offset + i);
  return static_cast<int32_t>(value);
}

double Req_Double(const TReq_Bytes& rec, std::size_t offset) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | Req_Byte(rec, offset + i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Req_Str(const TReq_Bytes& rec, std::size_t offset, std::size_t width) {
  if (offset >= rec.size()) return {};
  const std::size_t room = std::min(width, rec.size() - offset - 1);
  const std::size_t length = std::min<std::size_t>(rec[offset], room);
  return std::string(reinterpret_cast<const char*>(rec.data() + offset + 1), length);
}

THello_Req Decode_Hello(const TReq_Bytes& rec) {
  THello_Req hello;
  hello.Description = Req_Str(rec, 1, 30);
  hello.Version = Req_Str(rec, 32, 30);
  hello.PIN_Check = rec[63] != 0;
  hello.PIN = Req_Str(rec, 64, 4);
  hello.MAC = Req_Str(rec, 69, 20);
  hello.No_INIT = rec[90] != 0;
  hello.Computer_Name = Req_Str(rec, 91, 16);
  return hello;
}

TLogin_Req Decode_Login(const TReq_Bytes& rec) { return TLogin_Req{Req_Str(rec, 1, 10), Req_Str(rec, 12, 10)}; }

int32_t Decode_Write_Key_Room(const TReq_Bytes& rec) { return Req_Int32(rec, 1); }

std::vector<int32_t> Req_AA_List(const TReq_Bytes& rec, std::size_t offset, int count) {
  std::vector<int32_t> aas;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = offset + 4 * static_cast<std::size_t>(i);
    if (at + 4 > rec.size()) break;
    aas.push_back(Req_Int32(rec, at));
  }
  return aas;
}

TWrite_Key_Req Decode_Write_Key(const TReq_Bytes& rec) {
  TWrite_Key_Req r;
  r.Room_AA = Req_Int32(rec, 1);
  r.Key_Type = rec[5];
  r.Position = rec[6];
  for (int i = 0; i < Key_Packet_Bytes; ++i) r.Packet[i] = rec[7 + i];
  return r;
}

TKey_Report_Req Decode_Key_Report(const TReq_Bytes& rec) {
  return TKey_Report_Req{Req_Int32(rec, 1), rec[5], rec[6], rec[7]};
}

TKey_Data_Req Decode_Key_Data(const TReq_Bytes& rec) {
  TKey_Data_Req r;
  r.Room_AA = Req_Int32(rec, 1);
  r.Key_Type = rec[5];
  r.Access_Bits = Req_Int32(rec, 6);
  r.Key_Id = Req_Int32(rec, 10);
  r.PMS_AA = Req_Int32(rec, 14);
  r.Share_Text = Req_Str(rec, 18, 40);
  return r;
}

TArrival_Check_In_Req Decode_Arrival_Check_In(const TReq_Bytes& rec) {
  return TArrival_Check_In_Req{Req_Int32(rec, 1), rec[5] != 0};
}

TArrival_Key_Req Decode_Arrival_Key(const TReq_Bytes& rec) {
  TArrival_Key_Req r;
  r.Cust_AA = Req_Int32(rec, 1);
  r.Key_Number = rec[5];
  for (int i = 0; i < 5; ++i) r.Words[i] = Req_Int32(rec, 6 + 4 * static_cast<std::size_t>(i));
  r.Room_AA = Req_Int32(rec, 26);
  r.Share_Text = Req_Str(rec, 30, 40);
  return r;
}

std::array<uint8_t, 20> Arrival_Key_Bytes(const TArrival_Key_Req& request) {
  std::array<uint8_t, 20> bytes{};
  for (int w = 0; w < 5; ++w) {
    const auto word = static_cast<uint32_t>(request.Words[w]);
    for (int b = 0; b < 4; ++b) bytes[4 * w + b] = static_cast<uint8_t>(word >> (24 - 8 * b));
  }
  return bytes;
}

int32_t Arrival_Key_Id(const TReq_Bytes& rec) {
  const uint32_t id = (uint32_t{rec[12]} << 24) | (uint32_t{rec[16]} << 16) | (uint32_t{rec[15]} << 8) | rec[14];
  return static_cast<int32_t>(id);
}

TQuery_Req Decode_Query(const TReq_Bytes& rec) { return TQuery_Req{Req_Int32(rec, 1), rec[5], rec[6]}; }

TSet_Outputs_Req Decode_Set_Outputs(const TReq_Bytes& rec) {
  TSet_Outputs_Req r;
  r.Room_AA = Req_Int32(rec, 2);
  for (int i = 1; i <= 9; ++i) {
    r.Flags[i - 1] = rec[5 + i] != 0;
    r.States[i - 1] = Req_Int32(rec, 11 + 4 * static_cast<std::size_t>(i));
  }
  return r;
}

TRoom_Command_Req Decode_Room_Command(const TReq_Bytes& rec) {
  return TRoom_Command_Req{Req_Int32(rec, 2), rec[6], rec[7], rec[11]};
}

TMove_Req Decode_Move(const TReq_Bytes& rec) { return TMove_Req{Req_Int32(rec, 1), Req_Int32(rec, 5), Req_Int32(rec, 9)}; }

TStop_Sound_Req Decode_Stop_Sound(const TReq_Bytes& rec) {
  return TStop_Sound_Req{rec[1] == 0, rec[2] == 1, Req_Int32(rec, 3)};
}

TErase_Extra_Keys_Req Decode_Erase_Extra_Keys(const TReq_Bytes& rec) {
  return TErase_Extra_Keys_Req{rec[1], Req_Int32(rec, 3), rec[7], Req_Int32(rec, 8)};
}

TRoom_List_Req Decode_Room_List(const TReq_Bytes& rec) {
  TRoom_List_Req r;
  switch (rec[1]) {
    case ROOMS_COPY_OUTPUTS:
      r.Room_AA = Req_Int32(rec, 2);
      r.Rooms = Req_AA_List(rec, 7, rec[6]);
      break;
    case ROOMS_KEY_OPTIONS:
    case ROOMS_FLOOR:
      r.Value = Req_Int32(rec, 2);
      r.Rooms = Req_AA_List(rec, 7, rec[6]);
      break;
    case ROOMS_PMS_ENABLED:
      r.Value = rec[2];
      r.Rooms = Req_AA_List(rec, 4, rec[3]);
      break;
    case ROOMS_TEMP_OFFSET:
      r.Real = Req_Double(rec, 2);
      r.Rooms = Req_AA_List(rec, 11, rec[10]);
      break;
    case ROOM_SHARE_KEY:
      r.Room_AA = Req_Int32(rec, 2);
      r.Value = rec[6];
      r.Rooms = Req_AA_List(rec, 8, rec[7]);
      break;
    default: break;
  }
  return r;
}

TOperator_Req Decode_Operator(const TReq_Bytes& rec) {
  TOperator_Req r;
  r.AA = Req_Int32(rec, 2);
  r.User_Name = Req_Str(rec, 6, 10);
  r.Password = Req_Str(rec, 17, 10);
  r.Is_Admin = rec[28] != 0;
  r.Is_Erased = rec[29] != 0;
  r.GS_SHOW = Req_Int32(rec, 30);
  return r;
}

TRights_Req Decode_Rights(const TReq_Bytes& rec) { return TRights_Req{Req_Int32(rec, 1), rec[5] == 1, rec[6] != 0}; }

TSave_Rights_Req Decode_Save_Rights(const TReq_Bytes& rec) {
  TSave_Rights_Req r;
  r.User_AA = Req_Int32(rec, 1);
  r.Resend = rec[5] != 0;
  for (int i = 0; i < Max_Rights_Entries; ++i) {
    const std::size_t at = 6 + 5 * static_cast<std::size_t>(i);
    const int32_t aa = Req_Int32(rec, at);
    if (aa == -1) break;
    r.Entries.emplace_back(aa, rec[at + 4] != 0);
  }
  return r;
}

TStaff_Member_Req Decode_Staff_Member(const TReq_Bytes& rec) {
  TStaff_Member_Req r;
  r.Action = rec[1];
  r.AA = Req_Int32(rec, 2);
  r.New_AA = Req_Int32(rec, 6);
  r.Surname = Req_Str(rec, 10, 35);
  r.Name = Req_Str(rec, 46, 25);
  r.Kind = rec[72];
  r.Supervisor = rec[73];
  return r;
}

TStaff_Action_Req Decode_Staff_Action(const TReq_Bytes& rec) {
  return TStaff_Action_Req{rec[1], Req_Int32(rec, 2), Req_Int32(rec, 6), Req_Int32(rec, 10)};
}

TStaff_Access_Req Decode_Staff_Access(const TReq_Bytes& rec) {
  TStaff_Access_Req r;
  r.Kind = rec[1];
  if (r.Kind == 1) {
    r.Staff_AA = Req_Int32(rec, 2);
    r.Access_Apo = Req_Double(rec, 6);
    r.Access_Mexri = Req_Double(rec, 14);
    r.Access_Valid_Till = Req_Double(rec, 22);
  } else if (r.Kind == 2) {
    r.New_List = rec[2] != 0;
    r.Last_Part = rec[3] != 0;
    for (const int32_t aa : Req_AA_List(rec, 4, Max_Access_Part_Rooms)) {
      if (aa == -1) break;
      r.Rooms.push_back(aa);
    }
  }
  return r;
}

TStaff_Key_Req Decode_Staff_Key(const TReq_Bytes& rec) {
  return TStaff_Key_Req{Req_Int32(rec, 1), Req_Int32(rec, 5), Req_Int32(rec, 9), Req_Int32(rec, 13),
                        Req_Str(rec, 17, 20)};
}

TArrival_Group_Req Decode_Arrival_Group(const TReq_Bytes& rec) {
  TArrival_Group_Req r;
  r.Action = rec[1];
  r.AA = Req_Int32(rec, 2);
  r.HMERA_IN = Req_Double(rec, 6);
  r.HMERA_OUT = Req_Double(rec, 14);
  r.ONOMA = Req_Str(rec, 22, 35);
  r.ORA_IN = Req_Double(rec, 58);
  r.ORA_OUT = Req_Double(rec, 66);
  r.IS_AUTO_PMS = rec[74] != 0;
  return r;
}

TArrival_Cust_Req Decode_Arrival_Cust(const TReq_Bytes& rec) {
  TArrival_Cust_Req r;
  r.Action = rec[1];
  r.AA = Req_Int32(rec, 2);
  r.GROUP_AA = Req_Int32(rec, 6);
  r.HMERA_IN = Req_Double(rec, 10);
  r.HMERA_OUT = Req_Double(rec, 18);
  r.ONOMA = Req_Str(rec, 26, 30);
  r.ATOMA = Req_Int32(rec, 57);
  r.ROOM_AA = Req_Int32(rec, 61);
  r.PMS_AA = Req_Int32(rec, 100);
  return r;
}

}  // namespace zento
