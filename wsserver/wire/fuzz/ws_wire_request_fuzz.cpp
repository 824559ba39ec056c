// libFuzzer target of the request layouts: the input is cut into 223-byte requests (the
// last one filled with zeros). Each request is decoded as every request, and what comes
// out is encoded and decoded again: a decoded request never holds more than its fields can
// carry (texts within their widths, lists within the record), and encoding what was decoded
// is stable (decode and encode once more give the same bytes). The requests also feed a
// room upload and a device upload, whose buffers stay bounded and whose completed images
// survive the same round trip through their parts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "wsserver/wire/upload_images.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/upload_parts.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Encoding the decoded request is a fixed point: the bytes decode to what encodes to them.
template <class Decode, class Encode>
void Round_Trip(const TReq_Bytes& rec, Decode decode, Encode encode) {
  const TReq_Bytes once = encode(decode(rec));
  Check(encode(decode(once)) == once);
}

void Check_Requests(const TReq_Bytes& rec) {
  const uint8_t sub = Req_Sub_Code(rec);
  Round_Trip(rec, Decode_Hello, Encode_Hello);
  const THello_Req hello = Decode_Hello(rec);
  Check(hello.Description.size() <= 30 && hello.Version.size() <= 30 && hello.PIN.size() <= 4 &&
        hello.MAC.size() <= 20 && hello.Computer_Name.size() <= 16);
  Round_Trip(rec, Decode_Login, Encode_Login);
  Round_Trip(rec, Decode_Write_Key, Encode_Write_Key);
  Check(Decode_Write_Key_Room(rec) == Decode_Write_Key(rec).Room_AA);
  Round_Trip(rec, Decode_Key_Report, Encode_Key_Report);
  Round_Trip(rec, Decode_Key_Data, Encode_Key_Data);
  Check(Decode_Key_Data(rec).Share_Text.size() <= 40);
  Round_Trip(rec, Decode_Arrival_Check_In, Encode_Arrival_Check_In);
  Round_Trip(rec, Decode_Arrival_Key, Encode_Arrival_Key);
  Check(Arrival_Key_Id(rec) == Arrival_Key_Id(Decode_Arrival_Key(rec)));
  Round_Trip(rec, Decode_Query, Encode_Query);
  Round_Trip(rec, Decode_Set_Outputs, Encode_Set_Outputs);
  Round_Trip(rec, Decode_Room_Command, [sub](const auto& r) { return Encode_Room_Command(sub, r); });
  Round_Trip(rec, Decode_Move, Encode_Move);
  Round_Trip(rec, Decode_Delete_Room, Encode_Delete_Room);
  Round_Trip(rec, Decode_Key_Job, Encode_Key_Job);
  Round_Trip(rec, Decode_Service, Encode_Service);
  Round_Trip(rec, Decode_Stop_Sound, Encode_Stop_Sound);
  Round_Trip(rec, Decode_Erase_Extra_Keys, Encode_Erase_Extra_Keys);

  const TRoom_List_Req list = Decode_Room_List(rec);
  Check(list.Rooms.size() * 4 <= Req_Rec_Size);
  // A list decodes to what it encodes to, count and all.
  Check(Decode_Room_List(Encode_Room_List(sub, list)).Rooms == list.Rooms);
  Round_Trip(rec, Decode_Room_List, [sub](const auto& r) { return Encode_Room_List(sub, r); });

  const TOperator_Req op = Decode_Operator(rec);
  Check(op.User_Name.size() <= 10 && op.Password.size() <= 10);
  Round_Trip(rec, Decode_Operator, [sub](const auto& r) { return Encode_Operator(sub, r); });
  Round_Trip(rec, Decode_Rights, Encode_Rights);
  const TSave_Rights_Req rights = Decode_Save_Rights(rec);
  Check(rights.Entries.size() <= static_cast<std::size_t>(Max_Rights_Entries));
  Check(Decode_Save_Rights(Encode_Save_Rights(rights)).Entries == rights.Entries);
  Round_Trip(rec, Decode_Save_Rights, Encode_Save_Rights);
  Round_Trip(rec, Decode_Staff_Member, Encode_Staff_Member);
  Round_Trip(rec, Decode_Staff_Action, Encode_Staff_Action);
  const TStaff_Access_Req access = Decode_Staff_Access(rec);
  Check(access.Rooms.size() <= static_cast<std::size_t>(Max_Access_Part_Rooms));
  Check(Decode_Staff_Access(Encode_Staff_Access(access)).Rooms == access.Rooms);
  Round_Trip(rec, Decode_Staff_Access, Encode_Staff_Access);
  Round_Trip(rec, Decode_Staff_Key, Encode_Staff_Key);
  Round_Trip(rec, Decode_Arrival_Group, Encode_Arrival_Group);
  Round_Trip(rec, Decode_Arrival_Cust, Encode_Arrival_Cust);
  const TLinked_Rooms_Part linked = Decode_Linked_Rooms_Part(rec);
  Check(linked.Rooms.size() <= static_cast<std::size_t>(Linked_Rooms_Per_Part));
  Check(Decode_Linked_Rooms_Part(Encode_Linked_Rooms_Part(linked)) == linked);
}

// A completed room image goes out as its parts and comes back the same.
void Check_Room_Image(const TRoom_Upload& upload) {
  const TRoom_Image image = Decode_Room_Image(upload.Image);
  Check(image.CUSTOMER_NAME.size() <= 30 && image.Message.size() <= 100 && image.Wake_Message.size() <= 25);
  const std::vector<TReq_Bytes> parts = Encode_Room_Upload(image);
  TRoom_Upload again;
  TUpload_Step step = TUpload_Step::Ignored;
  for (const TReq_Bytes& part : parts) step = Add_Room_Part(again, part);
  Check(step == TUpload_Step::Complete);
  Check(Encode_Room_Upload(Decode_Room_Image(again.Image)) == parts);
}

void Check_Device_Image(const TDevice_Upload& upload, uint8_t layout) {
  const TDevice_Header header = Decode_Device_Header(upload.Header);
  Check(header.Name.size() <= 30);
  TDevice_Upload again;
  Check(Add_Device_Part(again, Encode_Device_Header(header)) == TUpload_Step::Buffered);
  Check(Decode_Device_Header(again.Header).Name == header.Name);
  TUpload_Step step = TUpload_Step::Ignored;
  for (int n = 1; n <= Upload_Outputs; ++n) {
    const auto& block = upload.Blocks[static_cast<std::size_t>(n - 1)];
    const TDevice_Output_Block b =
        layout == DEVICE_PART_OUTPUT ? Decode_Device_Block(block) : Decode_Automation_Block(block);
    Check(b.Name.size() <= 30);
    const TReq_Bytes part = Encode_Device_Block(layout, n, b);
    step = Add_Device_Part(again, part);
    const auto& stored = again.Blocks[static_cast<std::size_t>(n - 1)];
    const TDevice_Output_Block c =
        layout == DEVICE_PART_OUTPUT ? Decode_Device_Block(stored) : Decode_Automation_Block(stored);
    Check(Encode_Device_Block(layout, n, c) == part);
  }
  Check(step == TUpload_Step::Complete);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TRoom_Upload room;
  TDevice_Upload device;
  for (std::size_t at = 0; at < size; at += Req_Rec_Size) {
    TReq_Bytes rec{};
    for (std::size_t k = 0; k < Req_Rec_Size && at + k < size; ++k) rec[k] = data[at + k];
    Check_Requests(rec);
    if (Req_Code(rec) == REQ_ROOM_UPLOAD && Add_Room_Part(room, rec) == TUpload_Step::Complete) Check_Room_Image(room);
    if (Req_Code(rec) == REQ_DEVICE_UPLOAD) {
      const TUpload_Step step = Add_Device_Part(device, rec);
      for (const auto& list : device.Lists) Check(list.size() <= Max_Linked_Rooms);
      // Only an output part (sub-code 3 or 5) completes an upload.
      if (step == TUpload_Step::Complete) Check_Device_Image(device, Req_Sub_Code(rec));
    }
  }
  return 0;
}
