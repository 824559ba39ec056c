/*
 * Converts one part of a linked-room list between request bytes and its struct: a small field
 * table covers the fixed fields, and the room ids follow as a list of up to 30.
 */
#include "wsserver/wire/upload_parts.h"

#include <span>

#include "wsserver/wire/req_codec.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/wire_lists.h"

namespace zento {

namespace {

constexpr auto Linked_Rooms_Part_Fields = Wire_Table(
    Flag_Field("first", 2, &TLinked_Rooms_Part::First),
    Int32_Field("device AA", 3, &TLinked_Rooms_Part::Device_AA),
    Int32_Field("list", 7, &TLinked_Rooms_Part::List));
constexpr std::size_t Linked_Rooms_At = 11;
// The ids end at byte 11 + 4 * 30 = 131, which must lie within the request record.
static_assert(Req_Layout_Sound(Linked_Rooms_Part_Fields) &&
              Linked_Rooms_At + 4 * Linked_Rooms_Per_Part <= Req_Rec_Size);

}  // namespace

TLinked_Rooms_Part Decode_Linked_Rooms_Part(const TReq_Bytes& rec) {
  TLinked_Rooms_Part part = Req_Decode<TLinked_Rooms_Part>(rec, Linked_Rooms_Part_Fields);
  part.Rooms = Get_Id_List(rec, Linked_Rooms_At, Linked_Rooms_Per_Part);
  return part;
}

TReq_Bytes Encode_Linked_Rooms_Part(const TLinked_Rooms_Part& part) {
  TReq_Bytes rec = Req_Encode(REQ_DEVICE_UPLOAD, Linked_Rooms_Part_Fields, part);
  // The field table starts at byte 2, so the sub-code is set separately.
  rec[1] = DEVICE_PART_LINKED_ROOMS;
  Put_Id_List(rec, Linked_Rooms_At, Linked_Rooms_Per_Part, part.Rooms, false);
  return rec;
}

}  // namespace zento
