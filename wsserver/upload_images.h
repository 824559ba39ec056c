#pragma once
// The settings a workstation uploads in parts: a room's image (request 9, sub-codes 1..3)
// and a special device's (request 22), each kept per connection until its last part
// applies it, and the decoders of their fields (the layouts of the parts are
// wire/upload_parts.h). Free of Qt, like the request decoders.
//
// An upload starts with its first part (the room's general part, the device's header),
// which empties the buffer; the last part (output 9) completes it only when every other
// part came since that start, so that a lost or reordered part never applies the old
// data of another room.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wsserver/wire/upload_parts.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

enum class TUpload_Step {
  Buffered,    // a part was stored
  Complete,    // output 9 came with every other part: apply the upload
  Incomplete,  // output 9 came, but a part is missing: the upload is dropped
  Ignored,     // no such part, or a part with no upload started
};

// --- the room image

struct TRoom_Upload {
  std::array<uint8_t, Room_Image_Size> Image{};
  bool Started = false;
  uint16_t Parts = 0;  // bit 0 the message text, bit n output n
  void Clear() { *this = TRoom_Upload{}; }
};
TUpload_Step Add_Room_Part(TRoom_Upload& upload, const TReq_Bytes& rec);

// One output block of the room image.
struct TRoom_Output_Block {
  bool Key_A = false, Key_B = false;
  std::array<bool, 6> Kind_Flags{};  // block offsets 3..8
  int32_t Magnetic_Variant = 0;
  double Open_At = 0, Close_At = 0;
  int16_t Open_Minutes = 0;
  int16_t Thermo_Limit = 0;
  uint8_t Thermo_Kind_Inverted = 0;
  int16_t Flags_Word = 0;
  int16_t Key_Delay = 0;
  uint8_t Timer_Effective = 0, Thermo_Effective = 0;
  bool Stop_By_Door = false, Stop_By_Balcony = false;
  int32_t Pre_Wait_Minutes = 0, Pre_Exec_Minutes = 0;
  double Pre_Open_At = 0, Pre_Close_At = 0;
  bool Start_Timers = false;
  uint8_t Pre_Run_Variant = 0;
  uint8_t Thermo_Only_Rented = 0;
  bool Thermo_Old_Style = false;
  int16_t Thermo_Limit1 = 0, Thermo_Limit2 = 0;
  bool Follow_Me_IO9 = false;
  bool Multi_Kind = false;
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
  std::array<TRoom_Output_Block, Upload_Outputs> Outputs{};
  int32_t Room_AA = 0;             // block 1, +77
  int32_t Twin_AA = 0;             // block 1, +81
  std::string Wake_Message;        // block 9, +77, string[25]
};
TRoom_Image Decode_Room_Image(const std::array<uint8_t, Room_Image_Size>& image);
// The eleven requests of the upload of an image, the general part first and output 9 last.
std::vector<TReq_Bytes> Encode_Room_Upload(const TRoom_Image& image);

// --- the device image
// A linked-room list takes no more entries than this, however many parts come.
constexpr std::size_t Max_Linked_Rooms = 10000;

struct TDevice_Upload {
  std::array<uint8_t, Device_Header_Size> Header{};
  std::array<std::vector<int32_t>, Upload_Outputs> Lists;
  std::array<std::array<uint8_t, Automation_Block_Size>, Upload_Outputs> Blocks{};
  bool Started = false;
  uint8_t Layout = 0;    // the sub-code of the output parts: 3 automation, 5 other device
  uint16_t Outputs = 0;  // bit n: output n of that layout
  void Clear() { *this = TDevice_Upload{}; }
};
// Complete only for output 9 of the layout of its sub-code.
TUpload_Step Add_Device_Part(TDevice_Upload& upload, const TReq_Bytes& rec);

struct TDevice_Header {
  int32_t Device_AA = 0;
  std::string Name;  // string[30]
  int32_t ROOM_NAME = 0;
  uint8_t RLETTER = 0;
  double TEMP_OFS = 0;
  int32_t SET_FLAGS = 0;
};
TDevice_Header Decode_Device_Header(const std::array<uint8_t, Device_Header_Size>& header);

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
TDevice_Output_Block Decode_Automation_Block(const std::array<uint8_t, Automation_Block_Size>& block);
TDevice_Output_Block Decode_Device_Block(const std::array<uint8_t, Automation_Block_Size>& block);
// The requests of a device's header and one output block (sub-code 3 automation or 5).
TReq_Bytes Encode_Device_Header(const TDevice_Header& header);
TReq_Bytes Encode_Device_Block(uint8_t sub_code, int output, const TDevice_Output_Block& block);

// IO_KEY_KIND of the key bits A and B: both 2, only B 1, neither 3, only A 0.
uint8_t Key_Kind_Of_Bits(bool a, bool b);
// IO_MAG_KIND of the two magnet bits: 1 first, 2 second, 3 both, 0 none.
uint8_t Magnet_Kind_Of_Bits(bool first, bool second);

}  // namespace zento
