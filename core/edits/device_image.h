#pragma once
// A special device's settings as its editor holds them (the station's editor, or a
// workstation's, which uploads them in parts): its number, name, offset and flags, and one
// block a output with the rule in one of two layouts (an automation controller's, or any
// other device's). Apply_Device_Edit (core/edits/device_edit.h) applies them. Free of Qt:
// texts are the Windows-1253 bytes they arrive as. The upload's part layouts
// (wsserver/wire/upload_parts.h) name these members.

#include <cstdint>
#include <string>

namespace zento {

struct TDevice_Header {
  int32_t Device_AA = 0;
  std::string Name;  // string[30]
  int32_t ROOM_NAME = 0;
  uint8_t RLETTER = 0;
  double TEMP_OFS = 0;
  int32_t SET_FLAGS = 0;
};

// One output block of either layout: the kind flags in the order the kinds are taken.
struct TDevice_Output_Block {
  uint8_t Kind = 0;  // the first set kind flag, mapped; 0 none
  double Open_At = 0, Close_At = 0;
  bool Magnet_1 = false, Magnet_2 = false;
  int16_t Open_Minutes = 0;
  int16_t Flags_Word = 0;
  uint8_t Thermo_Kind_Inverted = 0;
  int16_t Thermo_Limit = 0;
  bool Stop_By_Door = false, Stop_By_Balcony = false;
  bool Key_A = false, Key_B = false;
  bool Asterisk = false;
  uint8_t AMEA_Flag = 0;   // bits 1, 2, 4, 8
  int16_t Key_Delay = 0;
  uint8_t Multi_Flag = 0;  // bits 0x01..0x20
  int16_t Room_Output = 0; // automation: the value for the output's pre-execution field
  uint8_t Timer_Effective = 0;
  int16_t Pre_Wait_Minutes = 0;
  std::string Name;        // string[30]
};

}  // namespace zento
