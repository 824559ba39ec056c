#pragma once
// The settings a workstation uploads in parts: a room's image (request 9, sub-codes 1..3)
// and a special device's (request 22), each kept per connection until its last part
// applies it, and the decoders of their fields. Free of Qt, like the request decoders.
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

#include "core/edits/device_image.h"
#include "core/edits/room_image.h"
#include "wsserver/wire_scan.h"

namespace zento {

enum class TUpload_Step {
  Buffered,    // a part was stored
  Complete,    // output 9 came with every other part: apply the upload
  Incomplete,  // output 9 came, but a part is missing: the upload is dropped
  Ignored,     // no such part, or a part with no upload started
};

constexpr int Upload_Outputs = Room_Edit_Outputs;

// --- the room image (1137 bytes)
constexpr std::size_t Room_Image_Size = 1137;
constexpr std::size_t Room_General_At = 0;
constexpr std::size_t Room_General_Size = 109;
constexpr std::size_t Room_Message_At = 109;
constexpr std::size_t Room_Message_Size = 101;
constexpr std::size_t Room_Output_At = 210;
constexpr std::size_t Room_Output_Size = 103;

struct TRoom_Upload {
  std::array<uint8_t, Room_Image_Size> Image{};
  bool Started = false;
  uint16_t Parts = 0;  // bit 0 the message text, bit n output n
  void Clear() { *this = TRoom_Upload{}; }
};
TUpload_Step Add_Room_Part(TRoom_Upload& upload, const TReq_Bytes& rec);

TRoom_Image Decode_Room_Image(const std::array<uint8_t, Room_Image_Size>& image);

// --- the device image
constexpr std::size_t Device_Header_Size = 52;
constexpr std::size_t Automation_Block_Size = 86;
constexpr std::size_t Device_Block_Size = 72;
constexpr int Linked_Rooms_Per_Part = 30;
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

TDevice_Header Decode_Device_Header(const std::array<uint8_t, Device_Header_Size>& header);

TDevice_Output_Block Decode_Automation_Block(const std::array<uint8_t, Automation_Block_Size>& block);
TDevice_Output_Block Decode_Device_Block(const std::array<uint8_t, Automation_Block_Size>& block);

}  // namespace zento
