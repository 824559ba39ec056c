#pragma once
// A room's settings as the room window holds them (the station's window, or a
// workstation's, which uploads them as an image in parts): the tenant, number, floor,
// dates, key flags, wake-up call, family and suite twin, and one block a output with the
// rule as the output sheet shows it (kind flags, key-kind bits, times in minutes).
// Apply_Room_Edit (core/edits/room_edit.h) applies them. Free of Qt: texts are the
// Windows-1253 bytes they arrive as. The upload's part layouts
// (wsserver/wire/upload_parts.h) name these members.

#include <array>
#include <cstdint>
#include <string>

namespace zento {

constexpr int Room_Edit_Outputs = 9;

// One output of the room.
struct TRoom_Output_Block {
  bool Key_A = false, Key_B = false;  // the internal and external key checks
  std::array<bool, 6> Kind_Flags{};   // the rule radios, in kind order 1..6
  int32_t Magnetic_Variant = 0;       // with the input radio: 0 kind 6, otherwise 7
  double Open_At = 0, Close_At = 0;
  int16_t Open_Minutes = 0;
  int16_t Thermo_Limit = 0;
  uint8_t Thermo_Kind_Inverted = 0;
  int16_t Flags_Word = 0;
  int16_t Key_Delay = 0;
  uint8_t Timer_Effective = 0, Thermo_Effective = 0;
  bool Stop_By_Door = false, Stop_By_Balcony = false;
  int32_t Pre_Wait_Minutes = 0, Pre_Exec_Minutes = 0;
  // The station's window: the stored seconds of a wait or run spin the operator did not
  // move (minutes would drop the rest); -1: from the minutes. Not on the wire.
  int32_t Pre_Wait_Seconds = -1, Pre_Exec_Seconds = -1;
  double Pre_Open_At = 0, Pre_Close_At = 0;
  bool Start_Timers = false;          // the time control is on
  uint8_t Pre_Run_Variant = 0;        // 0 limited to the interval, otherwise all day
  uint8_t Thermo_Only_Rented = 0;
  bool Thermo_Old_Style = false;
  int16_t Thermo_Limit1 = 0, Thermo_Limit2 = 0;
  bool Follow_Me_IO9 = false;
  bool Multi_Kind = false;            // the alarm-inputs radio
  uint8_t Multi_Flag = 0;
};

struct TRoom_Image {
  bool ZESTO_SHOW = false;
  double ZESTO_ORIO = 0;
  std::string CUSTOMER_NAME;  // string[30], Windows-1253
  int32_t ROOM_NAME = 0;
  uint8_t RLETTER = 0;
  int16_t OROFOS = 0;
  double HMERA_RENTED = 0, HMERA_TO_FREE = 0;
  double TEMP_OFS = 0;
  bool Wheelchair = false;         // key flag 21
  uint8_t Key_Type = 0;            // 2, 3, 4 -> key flag 10, 11, 12; other -> 9
  std::array<bool, 8> Key_Flags{};  // key flags 1..8 (index 0 is flag 1)
  bool Wake_Up = false, Wake_Daily = false;
  double Wake_Date = 0, Wake_Time = 0;
  bool PMS_ENABLED = false, IS_VIRTUAL = false;
  std::array<int32_t, 2> Family_Members{};
  std::string Message;             // string[100]
  std::array<TRoom_Output_Block, Room_Edit_Outputs> Outputs{};
  int32_t Room_AA = 0;             // the room edited
  int32_t Twin_AA = 0;             // the wanted suite twin, <= 0 none
  std::string Wake_Message;        // string[25]
};

// IO_KEY_KIND of the key bits A and B: both 2, only B 1, neither 3, only A 0.
uint8_t Key_Kind_Of_Bits(bool a, bool b);
// IO_MAG_KIND of the two magnet bits: 1 first, 2 second, 3 both, 0 none.
uint8_t Magnet_Kind_Of_Bits(bool first, bool second);

}  // namespace zento
