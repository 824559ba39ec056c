#pragma once
// The settings a workstation uploads in parts: a room's image (request 9, sub-codes 1..3)
// and a special device's (request 22), each kept per connection until its last part
// applies it, and the decoders of their fields (the layouts of the parts are
// upload_parts.h). Free of Qt, like the request decoders.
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
#include "wsserver/wire/upload_parts.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

enum class TUpload_Step {
  Buffered,    // a part was stored
  Complete,    // output 9 came with every other part: apply the upload
  Incomplete,  // output 9 came, but a part is missing: the upload is dropped
  Ignored,     // no such part, or a part with no upload started
};

// The wire's count of output parts is the room edit's count of outputs.
static_assert(Upload_Outputs == Room_Edit_Outputs);

// --- the room image

struct TRoom_Upload {
  std::array<uint8_t, Room_Image_Size> Image{};
  bool Started = false;
  uint16_t Parts = 0;  // bit 0 the message text, bit n output n
  void Clear() { *this = TRoom_Upload{}; }
};
TUpload_Step Add_Room_Part(TRoom_Upload& upload, const TReq_Bytes& rec);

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

TDevice_Header Decode_Device_Header(const std::array<uint8_t, Device_Header_Size>& header);

TDevice_Output_Block Decode_Automation_Block(const std::array<uint8_t, Automation_Block_Size>& block);
TDevice_Output_Block Decode_Device_Block(const std::array<uint8_t, Automation_Block_Size>& block);
// The requests of a device's header and one output block (sub-code 3 automation or 5).
TReq_Bytes Encode_Device_Header(const TDevice_Header& header);
TReq_Bytes Encode_Device_Block(uint8_t sub_code, int output, const TDevice_Output_Block& block);

}  // namespace zento
