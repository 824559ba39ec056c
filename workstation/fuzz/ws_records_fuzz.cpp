// libFuzzer target of the workstation's reading of the station's bytes: the first input
// byte sets the size of each read, the rest is the stream. The frame scan keeps at most
// one unfinished frame after a read and accounts for every byte (frames, dropped bytes,
// the pending tail). Every record it cuts is read by every layout the workstation decodes
// (texts as the 8-bit bytes they travel as): a text never holds more than its string[N],
// an id list never more than its capacity, and encoding what was decoded is stable
// (decoding and encoding once more gives the same bytes).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "wsserver/wire/srv_answers_layout.h"
#include "wsserver/wire/srv_people_layout.h"
#include "wsserver/wire/srv_room_layout.h"
#include "wsserver/wire/srv_settings_layout.h"
#include "wsserver/wire/wire_lists.h"
#include "wsserver/wire/wire_scan.h"

using namespace zento;

namespace {

using Str = std::string;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Decodes `rec` by the table, encodes it, and checks that the encoding is a fixed point.
template <class Value, class Table>
Value Round_Trip(const TSrv_Bytes& rec, const Table& table) {
  Value value{};
  Get_Fields(std::span<const uint8_t>(rec), 0, table, value);
  TSrv_Bytes once{};
  Put_Fields(std::span<uint8_t>(once), 0, table, value);
  Value again{};
  Get_Fields(std::span<const uint8_t>(once), 0, table, again);
  TSrv_Bytes twice{};
  Put_Fields(std::span<uint8_t>(twice), 0, table, again);
  Check(once == twice);
  return value;
}

void Check_Ids(const TSrv_Bytes& rec, const TId_List_Place& place) {
  const std::vector<int32_t> ids = Get_Id_List(std::span<const uint8_t>(rec), place.First, place.Capacity);
  Check(ids.size() <= place.Capacity);
  for (const int32_t id : ids) Check(id > 0);
  TSrv_Bytes bytes{};
  Put_Id_List(std::span<uint8_t>(bytes), place.First, place.Capacity, ids, place.Mark_End);
  Check(Get_Id_List(std::span<const uint8_t>(bytes), place.First, place.Capacity) == ids);
}

void Check_Record(const TSrv_Bytes& rec) {
  const auto line = Round_Trip<TSrv_Event_Line_Of<Str>>(rec, Event_Line_Fields_Of<Str>);
  Check(line.Room_Label.size() <= 30 && line.Date.size() <= 10 && line.Time.size() <= 8 &&
        line.Event_Name.size() <= 20 && line.Extra_Text.size() <= 12);

  const auto room = Round_Trip<TSrv_Room_Of<Str>>(rec, std::tuple_cat(Room_Head_Fields_Of<Str>, Room_Image_Fields_Of<Str>));
  Check(room.CUSTOMER_NAME.size() <= 30 && room.Temperature.size() <= 6);
  Round_Trip<TSrv_Output>(rec, std::tuple_cat(Output_Setting_Fields<TSrv_Output>, Output_Run_Fields<TSrv_Output>));
  Round_Trip<TSrv_Output_Settings>(rec, Output_Settings_Fields);
  Round_Trip<TSrv_IO_States>(rec, IO_States_Fields);
  Round_Trip<TSrv_Family_Room>(rec, Family_Room_Fields);
  Round_Trip<TSrv_Alarm_Sound>(rec, Alarm_Sound_Fields);
  Round_Trip<TSrv_Room_Counters>(rec, Room_Counters_Fields);

  Round_Trip<TSrv_Hotel_Keys>(rec, Hotel_Keys_Fields);

  const auto staff = Round_Trip<TSrv_Staff_Of<Str>>(rec, std::tuple_cat(Staff_Head_Fields_Of<Str>, Staff_Fields_Of<Str>));
  Check(staff.SURNAME.size() <= 35 && staff.NAME.size() <= 25);
  const auto login = Round_Trip<TSrv_Login_Result_Of<Str>>(rec, Login_Result_Fields_Of<Str>);
  Check(login.User_Name.size() <= 10);
  Round_Trip<TSrv_Allowed_Commands>(rec, Allowed_Commands_Fields);
  Check_Ids(rec, Allowed_Command_Ids);
  Round_Trip<TSrv_Operators_Of<Str>>(rec, std::tuple_cat(Operators_Fields_Of<Str>, Operator_Change_Extra_Fields_Of<Str>));
  Round_Trip<TSrv_Extra_Keys>(rec, Extra_Keys_Fields);
  Round_Trip<TSrv_Clear_PMS_Data>(rec, Clear_PMS_Data_Fields);

  Round_Trip<TSrv_Terminal_MAC>(rec, Terminal_MAC_Fields);
  Round_Trip<TSrv_Card_Serial>(rec, Card_Serial_Fields);
  Round_Trip<TSrv_Key_Write_Result>(rec, Key_Write_Result_Fields);
  Round_Trip<TSrv_Cust_Check_In>(rec, Cust_Check_In_Fields);
  Round_Trip<TRoom_Details_Of<Str>>(rec, Room_Details_Fields_Of<Str>);
  Round_Trip<TSrv_Room_Message_Of<Str>>(rec, Room_Message_Fields_Of<Str>);
  const auto owners = Round_Trip<TSrv_Slot_Owners_Of<Str>>(rec, Slot_Owners_Fields_Of<Str>);
  for (const Str& name : owners.Name) Check(name.size() <= 30);
  const auto rights = Round_Trip<TRights_Row_Of<Str>>(rec, Rights_Row_Fields_Of<Str>);
  Check(rights.Name.size() <= 50);
  Round_Trip<TSrv_Move_Result_Of<Str>>(rec, Move_Result_Fields_Of<Str>);
  Round_Trip<TSrv_Delete_Result_Of<Str>>(rec, Delete_Result_Fields_Of<Str>);
  Round_Trip<TSrv_New_Version_Of<Str>>(rec, New_Version_Fields_Of<Str>);
  Round_Trip<TSrv_Staff_Save_Result>(rec, Staff_Save_Result_Fields);
  Round_Trip<TSrv_Staff_Action_Result>(rec, Staff_Action_Result_Fields);
  Round_Trip<TSrv_Staff_Net_Key_Rooms>(rec, Staff_Net_Key_Rooms_Fields);
  Check_Ids(rec, Net_Key_Room_AAs);
  Round_Trip<TSrv_Staff_Key_Result_Of<Str>>(rec, Staff_Key_Result_Fields_Of<Str>);
  Round_Trip<TSrv_Key_Job>(rec, Key_Job_Fields);
  Round_Trip<TSrv_Device_Answer_End>(rec, Device_Answer_End_Fields);
  Round_Trip<TSrv_Linked_Rooms>(rec, Linked_Rooms_Fields);
  Check_Ids(rec, Linked_Room_AAs);
  Round_Trip<TSrv_Hello_Refused>(rec, Hello_Refused_Fields);
  Round_Trip<TSrv_Message_Box_Of<Str>>(rec, Message_Box_Fields_Of<Str>);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t read_size = 1 + data[0] % 255;
  ++data;
  --size;

  TSrv_Frame_Scan scan;
  std::size_t frames = 0;
  for (std::size_t at = 0; at < size; at += read_size) {
    const std::size_t n = at + read_size <= size ? read_size : size - at;
    scan.Append(data + at, n);
    TSrv_Bytes rec;
    while (scan.Next_Record(rec)) {
      ++frames;
      Check_Record(rec);
    }
    Check(scan.Pending() < Srv_Frame_Size);
  }
  Check(scan.Dropped() + frames * Srv_Frame_Size + scan.Pending() == size);
  return 0;
}
