#pragma once
// The requests a workstation's device editor sends on Save (request 22): the header, the
// rule of each output in the automation controller's layout (sub-code 3) or in the other
// devices' (sub-code 5). The parts' layouts are upload_parts.h's; the editor's parts carry
// two bytes more that the station reads no value from (the manual radio or the output's
// switch position, and "Cooling"), set here so that a part holds every radio and tick of
// its page. The linked rooms (sub-code 4) are Encode_Linked_Rooms_Part. Free of Qt.

#include <cstdint>
#include <string>

#include "wsserver/wire/wire_sizes.h"

namespace zento {

struct TDevice_Header_Req {
  int32_t Device_AA = 0;
  std::string Name;  // string[30], Windows-1253
  int32_t ROOM_NAME = 0;
  uint8_t RLETTER = 0;
  double TEMP_OFS = 0;
  int32_t SET_FLAGS = 0;
  bool operator==(const TDevice_Header_Req&) const = default;
};

// One output's part as an editor fills it; members named as the part tables name them.
struct TDevice_Output_Req {
  uint8_t Kind = 0;             // the kind whose radio is selected; 0 the manual radio
  bool Manual = false;          // automation: the manual radio; other devices: the switch is on
  double Open_At = 0, Close_At = 0;
  bool Magnet_1 = false, Magnet_2 = false;
  int16_t Open_Minutes = 0;
  int16_t Flags_Word = 0;       // the open-time toggle (automation) or the presence toggle
  uint8_t Thermo_Kind_Inverted = 0;  // "Heating"
  bool Cooling = false;
  int16_t Thermo_Limit = 0;
  bool Stop_By_Door = false, Stop_By_Balcony = false;
  bool Key_A = false, Key_B = false;  // "Internal", "External"
  bool Asterisk = false;
  uint8_t AMEA_Flag = 0;        // bits 1 general, 2 fire, 4 break-in, 8 bath
  int16_t Key_Delay = 0;
  uint8_t Multi_Flag = 0;       // bits 0x01..0x20
  int16_t Room_Output = 0;      // the triggering output as the page shows it
  uint8_t Timer_Effective = 0;
  int16_t Pre_Wait_Minutes = 0;
  std::string Name;             // string[30], Windows-1253
  bool operator==(const TDevice_Output_Req&) const = default;
};

TReq_Bytes Encode_Device_Header_Req(const TDevice_Header_Req& header);
// output 1..9 at request byte 2.
TReq_Bytes Encode_Automation_Output_Req(int output, const TDevice_Output_Req& block);
TReq_Bytes Encode_Device_Output_Req(int output, const TDevice_Output_Req& block);
// The editor's values back from a part (the station's decoders read the same tables).
TDevice_Header_Req Decode_Device_Header_Req(const TReq_Bytes& rec);
TDevice_Output_Req Decode_Automation_Output_Req(const TReq_Bytes& rec);
TDevice_Output_Req Decode_Device_Output_Req(const TReq_Bytes& rec);

}  // namespace zento
