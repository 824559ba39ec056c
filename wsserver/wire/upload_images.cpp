/*
 * Collects the numbered parts of a room or device upload into a buffer and turns finished buffers
 * into structs, and structs back into requests. A first part clears the buffer and sets Started;
 * later parts are copied to fixed places, and a bit mask records which arrived. Output 9 closes
 * the upload, and its result tells the caller whether the set was whole. The raw bytes stay in the
 * buffer after that, so the decoders can run on Complete. Encoding and decoding share the same
 * field tables, at request base 2 and at the part's place in the image.
 */
#include "wsserver/wire/upload_images.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/wire_fields.h"

namespace zento {

namespace upload_images_detail {

static_assert(Fields_Fit(Room_General_Fields<TRoom_Image>, Room_General_Size) &&
              Fields_Apart(Room_General_Fields<TRoom_Image>));
static_assert(Fields_Fit(Room_Message_Part_Fields<TRoom_Image>, Room_Message_Size));
// Outputs 1 and 9 carry extra fields after the common block, so each pair of tables is checked as
// one layout. The wake-up text ends exactly at the part's end: 77 + 1 length byte + 25 characters
// = 103.
static_assert(
    Fields_Fit(std::tuple_cat(Room_Output_Block_Fields<TRoom_Output_Block>, Room_Output_1_Fields<TRoom_Image>),
               Room_Output_Size) &&
    Fields_Apart(std::tuple_cat(Room_Output_Block_Fields<TRoom_Output_Block>, Room_Output_1_Fields<TRoom_Image>)) &&
    Fields_Fit(Room_Output_9_Fields<TRoom_Image>, Room_Output_Size) &&
    Fields_Apart(std::tuple_cat(Room_Output_Block_Fields<TRoom_Output_Block>, Room_Output_9_Fields<TRoom_Image>)));
static_assert(Fields_Fit(Device_Header_Fields<TDevice_Header>, Device_Header_Size) &&
              Fields_Apart(Device_Header_Fields<TDevice_Header>));
static_assert(Fields_Fit(Automation_Block_Fields<TDevice_Output_Block>, Automation_Block_Size) &&
              Fields_Apart(Automation_Block_Fields<TDevice_Output_Block>));
static_assert(Fields_Fit(Device_Block_Fields<TDevice_Output_Block>, Device_Block_Size) &&
              Fields_Apart(Device_Block_Fields<TDevice_Output_Block>));

// Copies a part (request bytes [2 .. 2 + size)) to the buffer at `at`.
template <std::size_t N>
void Copy_Part(std::array<uint8_t, N>& buffer, std::size_t at, const TReq_Bytes& rec, std::size_t size) {
  // No bounds check here: the caller must make sure that at + size fits the buffer.
  std::copy_n(rec.begin() + Upload_Part_At, size, buffer.begin() + static_cast<std::ptrdiff_t>(at));
}

// Takes an output number of 1..9: output 1 starts at 210, and output 9 at 210 + 103 * 8 = 1034,
// ending at the image size, 1137.
std::size_t Room_Output_Place(int output) {
  return Room_Output_At + Room_Output_Size * static_cast<std::size_t>(output - 1);
}

// The record starts zeroed, so bytes that no field covers go out as 0.
TReq_Bytes Part_Request(uint8_t code, uint8_t sub_code) {
  TReq_Bytes rec{};
  rec[0] = code;
  rec[1] = sub_code;
  return rec;
}

constexpr auto Part_Base = static_cast<std::ptrdiff_t>(Upload_Part_At);

}  // namespace upload_images_detail

using upload_images_detail::Part_Base;

// The message and outputs 1..8 may come in any order after the general part. A repeated part
// overwrites its own place and sets a bit already set.
TUpload_Step Add_Room_Part(TRoom_Upload& upload, const TReq_Bytes& rec) {
  switch (Req_Sub_Code(rec)) {
    case ROOM_PART_GENERAL:
      // Clearing first drops whatever an unfinished upload left, including its part bits.
      upload.Clear();
      upload_images_detail::Copy_Part(upload.Image, Room_General_At, rec, Room_General_Size);
      upload.Started = true;
      return TUpload_Step::Buffered;
    case ROOM_PART_MESSAGE:
      if (!upload.Started) return TUpload_Step::Ignored;
      upload_images_detail::Copy_Part(upload.Image, Room_Message_At, rec, Room_Message_Size);
      upload.Parts |= 1;
      return TUpload_Step::Buffered;
    case ROOM_PART_OUTPUT: {
      const int n = rec[Upload_Part_At + Output_Number_At];
      if (n < 1 || n > Upload_Outputs) return TUpload_Step::Ignored;
      // With no upload started, output 9 still reports Incomplete, because it marks the end of an
      // upload; any other output is just ignored.
      if (!upload.Started) return n == Upload_Outputs ? TUpload_Step::Incomplete : TUpload_Step::Ignored;
      upload_images_detail::Copy_Part(upload.Image, upload_images_detail::Room_Output_Place(n), rec,
                                      Room_Output_Size);
      upload.Parts |= static_cast<uint16_t>(1u << n);
      if (n != Upload_Outputs) return TUpload_Step::Buffered;
      // Bit 0 for the message and bits 1..9 for the outputs make 0x3FF. The general part needs no
      // bit, since Started already proves it came.
      const bool whole = upload.Parts == 0x3FF;
      // Either way this upload is over: a second output 9 needs a new start.
      upload.Started = false;
      upload.Parts = 0;
      return whole ? TUpload_Step::Complete : TUpload_Step::Incomplete;
    }
    default: return TUpload_Step::Ignored;
  }
}

TRoom_Image Decode_Room_Image(const std::array<uint8_t, Room_Image_Size>& image) {
  const std::span<const uint8_t> bytes(image);
  TRoom_Image m;
  Get_Fields(bytes, Room_General_At, Room_General_Fields<TRoom_Image>, m);
  Get_Fields(bytes, Room_Message_At, Room_Message_Part_Fields<TRoom_Image>, m);
  for (int n = 1; n <= Upload_Outputs; ++n) {
    // Each block is read within its own part.
    const auto part = bytes.subspan(upload_images_detail::Room_Output_Place(n), Room_Output_Size);
    // The block goes to the output's own element, while the extras of outputs 1 and 9 go to
    // members of the image itself.
    Get_Fields(part, 0, Room_Output_Block_Fields<TRoom_Output_Block>, m.Outputs[n - 1]);
    if (n == 1) Get_Fields(part, 0, Room_Output_1_Fields<TRoom_Image>, m);
    if (n == Upload_Outputs) Get_Fields(part, 0, Room_Output_9_Fields<TRoom_Image>, m);
  }
  return m;
}

// Keeps the order Add_Room_Part relies on: the general part first, as it empties the buffer, and
// output 9 last, as it closes the upload.
std::vector<TReq_Bytes> Encode_Room_Upload(const TRoom_Image& image) {
  using upload_images_detail::Part_Request;
  std::vector<TReq_Bytes> parts;
  TReq_Bytes general = Part_Request(REQ_ROOM_UPLOAD, ROOM_PART_GENERAL);
  Put_Fields(general, Part_Base, Room_General_Fields<TRoom_Image>, image);
  parts.push_back(general);
  TReq_Bytes message = Part_Request(REQ_ROOM_UPLOAD, ROOM_PART_MESSAGE);
  Put_Fields(message, Part_Base, Room_Message_Part_Fields<TRoom_Image>, image);
  parts.push_back(message);
  for (int n = 1; n <= Upload_Outputs; ++n) {
    TReq_Bytes output = Part_Request(REQ_ROOM_UPLOAD, ROOM_PART_OUTPUT);
    // The tables start at byte 1 of the part, so its number is written by hand.
    output[Upload_Part_At + Output_Number_At] = static_cast<uint8_t>(n);
    Put_Fields(output, Part_Base, Room_Output_Block_Fields<TRoom_Output_Block>, image.Outputs[n - 1]);
    if (n == 1) Put_Fields(output, Part_Base, Room_Output_1_Fields<TRoom_Image>, image);
    if (n == Upload_Outputs) Put_Fields(output, Part_Base, Room_Output_9_Fields<TRoom_Image>, image);
    parts.push_back(output);
  }
  return parts;
}

// Works like Add_Room_Part, with two differences: linked rooms are appended to lists, and the
// output blocks come in one of two layouts that share the same storage.
TUpload_Step Add_Device_Part(TDevice_Upload& upload, const TReq_Bytes& rec) {
  const uint8_t sub_code = Req_Sub_Code(rec);
  switch (sub_code) {
    case DEVICE_PART_HEADER:
      upload.Clear();
      upload_images_detail::Copy_Part(upload.Header, 0, rec, Device_Header_Size);
      upload.Started = true;
      return TUpload_Step::Buffered;
    case DEVICE_PART_LINKED_ROOMS: {
      const TLinked_Rooms_Part part = Decode_Linked_Rooms_Part(rec);
      if (!upload.Started || part.List < 1 || part.List > Upload_Outputs) return TUpload_Step::Ignored;
      auto& list = upload.Lists[static_cast<std::size_t>(part.List - 1)];
      // One part holds at most 30 rooms, so longer lists arrive in several parts and grow in order
      // of arrival. Once a list holds Max_Linked_Rooms, further rooms are dropped, yet the part
      // still counts as Buffered.
      for (const int32_t aa : part.Rooms) {
        if (list.size() >= Max_Linked_Rooms) break;
        list.push_back(aa);
      }
      return TUpload_Step::Buffered;
    }
    case DEVICE_PART_AUTOMATION_OUTPUT:
    case DEVICE_PART_OUTPUT: {
      const int n = rec[Upload_Part_At + Output_Number_At];
      if (n < 1 || n > Upload_Outputs) return TUpload_Step::Ignored;
      if (!upload.Started) return n == Upload_Outputs ? TUpload_Step::Incomplete : TUpload_Step::Ignored;
      // A change of layout restarts the count, so blocks of two layouts never complete together.
      // Outputs 1..8 under sub-code 3 followed by output 9 under sub-code 5 leave only bit 9 set,
      // which is Incomplete.
      if (upload.Layout != sub_code) {
        upload.Layout = sub_code;
        upload.Outputs = 0;
      }
      const std::size_t size = sub_code == DEVICE_PART_OUTPUT ? Device_Block_Size : Automation_Block_Size;
      // A device block fills 72 of the 86 bytes; zeroing first keeps the tail of an earlier,
      // longer block from remaining.
      upload.Blocks[n - 1].fill(0);
      upload_images_detail::Copy_Part(upload.Blocks[n - 1], 0, rec, size);
      upload.Outputs |= static_cast<uint16_t>(1u << n);
      if (n != Upload_Outputs) return TUpload_Step::Buffered;
      // Bits 1..9 make 0x3FE. Linked-room parts have no bit, so an upload completes with or
      // without them.
      const bool whole = upload.Outputs == 0x3FE;
      upload.Started = false;
      upload.Outputs = 0;
      return whole ? TUpload_Step::Complete : TUpload_Step::Incomplete;
    }
    default: return TUpload_Step::Ignored;
  }
}

TDevice_Header Decode_Device_Header(const std::array<uint8_t, Device_Header_Size>& header) {
  TDevice_Header h;
  Get_Fields(std::span<const uint8_t>(header), 0, Device_Header_Fields<TDevice_Header>, h);
  return h;
}

TDevice_Output_Block Decode_Automation_Block(const std::array<uint8_t, Automation_Block_Size>& block) {
  TDevice_Output_Block b;
  Get_Fields(std::span<const uint8_t>(block), 0, Automation_Block_Fields<TDevice_Output_Block>, b);
  return b;
}

// Takes the full 86-byte storage block but reads only its first 72 bytes. The caller picks this or
// Decode_Automation_Block by the upload's Layout, since the bytes themselves do not tell.
TDevice_Output_Block Decode_Device_Block(const std::array<uint8_t, Automation_Block_Size>& block) {
  TDevice_Output_Block b;
  Get_Fields(std::span<const uint8_t>(block).first(Device_Block_Size), 0, Device_Block_Fields<TDevice_Output_Block>, b);
  return b;
}

TReq_Bytes Encode_Device_Header(const TDevice_Header& header) {
  TReq_Bytes rec = upload_images_detail::Part_Request(REQ_DEVICE_UPLOAD, DEVICE_PART_HEADER);
  Put_Fields(rec, Part_Base, Device_Header_Fields<TDevice_Header>, header);
  return rec;
}

// Any sub-code other than DEVICE_PART_OUTPUT is written in the automation layout. The output
// number is not checked, so the caller must pass 1..9.
TReq_Bytes Encode_Device_Block(uint8_t sub_code, int output, const TDevice_Output_Block& block) {
  TReq_Bytes rec = upload_images_detail::Part_Request(REQ_DEVICE_UPLOAD, sub_code);
  rec[Upload_Part_At + Output_Number_At] = static_cast<uint8_t>(output);
  if (sub_code == DEVICE_PART_OUTPUT) Put_Fields(rec, Part_Base, Device_Block_Fields<TDevice_Output_Block>, block);
  else Put_Fields(rec, Part_Base, Automation_Block_Fields<TDevice_Output_Block>, block);
  return rec;
}

}  // namespace zento
