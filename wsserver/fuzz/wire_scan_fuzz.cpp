// libFuzzer target of the workstation stream readers: any bytes as a workstation's text
// phase and then its binary phase, delivered in reads whose sizes the first input byte
// chooses. Lines never exceed the limit, at most one unfinished frame stays buffered, the
// frames are those a plain scan of the whole stream finds, and every frame decodes: as
// each request, and as a part of the room and device uploads, whose buffers stay bounded.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/upload_images.h"
#include "wsserver/wire/wire_scan.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every decoder of the request; texts and lists stay within the record.
void Decode_All(const TReq_Bytes& rec, TRoom_Upload& room, TDevice_Upload& device) {
  (void)Decode_Write_Key(rec);
  (void)Decode_Key_Report(rec);
  (void)Decode_Key_Data(rec);
  (void)Decode_Arrival_Check_In(rec);
  (void)Decode_Arrival_Key(rec);
  (void)Decode_Query(rec);
  (void)Decode_Set_Outputs(rec);
  (void)Decode_Room_Command(rec);
  (void)Decode_Move(rec);
  (void)Decode_Stop_Sound(rec);
  (void)Decode_Erase_Extra_Keys(rec);
  Check(Decode_Room_List(rec).Rooms.size() * 4 <= Req_Rec_Size);
  const TOperator_Req op = Decode_Operator(rec);
  Check(op.User_Name.size() <= 10 && op.Password.size() <= 10);
  (void)Decode_Rights(rec);
  Check(Decode_Save_Rights(rec).Entries.size() * 5 <= Req_Rec_Size);
  (void)Decode_Staff_Member(rec);
  (void)Decode_Staff_Action(rec);
  Check(Decode_Staff_Access(rec).Rooms.size() <= static_cast<std::size_t>(Max_Access_Part_Rooms));
  (void)Decode_Staff_Key(rec);
  (void)Decode_Arrival_Group(rec);
  (void)Decode_Arrival_Cust(rec);
  if (rec[0] == REQ_ROOM_UPLOAD && Add_Room_Part(room, rec) == TUpload_Step::Complete) {
    const TRoom_Image image = Decode_Room_Image(room.Image);
    Check(image.CUSTOMER_NAME.size() <= 30 && image.Message.size() <= 100 && image.Wake_Message.size() <= 25);
  }
  if (rec[0] == REQ_DEVICE_UPLOAD) {
    const TUpload_Step step = Add_Device_Part(device, rec);
    for (const auto& list : device.Lists) Check(list.size() <= Max_Linked_Rooms);
    if (step == TUpload_Step::Complete) {
      Check(Decode_Device_Header(device.Header).Name.size() <= 30);
      for (const auto& block : device.Blocks) {
        Check(Decode_Automation_Block(block).Name.size() <= 30);
        Check(Decode_Device_Block(block).Name.size() <= 30);
      }
    }
  }
}

std::vector<TReq_Bytes> Scan(const uint8_t* data, std::size_t size) {
  std::vector<TReq_Bytes> frames;
  std::size_t i = 0;
  while (i + Req_Frame_Size <= size) {
    if (data[i] == Frame_Start && data[i + Req_Frame_Size - 1] == Frame_End) {
      TReq_Bytes rec;
      for (std::size_t k = 0; k < Req_Rec_Size; ++k) rec[k] = data[i + 1 + k];
      frames.push_back(rec);
      i += Req_Frame_Size;
    } else {
      ++i;
    }
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t read_size = 1 + data[0] % 255;
  const std::size_t text_size = data[1];  // how much of the stream is the text phase
  data += 2;
  size -= 2;
  const std::size_t split = text_size < size ? text_size : size;

  TLine_Splitter lines;
  std::string line;
  for (std::size_t at = 0; at < split; at += read_size) {
    const std::size_t n = at + read_size <= split ? read_size : split - at;
    lines.Append(data + at, n);
    TLine_Splitter::Result result;
    while ((result = lines.Next_Line(line)) == TLine_Splitter::Result::Line) {
      Check(line.size() <= Max_Line_Length);
      Check(line.find('\n') == std::string::npos);
    }
    if (result == TLine_Splitter::Result::Overflow) Check(lines.Pending() == 0);
    else Check(lines.Pending() <= Max_Line_Length + 1);
  }

  TFrame_Scan scan;
  TRoom_Upload room;
  TDevice_Upload device;
  std::vector<TReq_Bytes> frames;
  for (std::size_t at = split; at < size; at += read_size) {
    const std::size_t n = at + read_size <= size ? read_size : size - at;
    scan.Append(data + at, n);
    TReq_Bytes rec;
    while (scan.Next_Request(rec)) {
      frames.push_back(rec);
      const THello_Req hello = Decode_Hello(rec);
      Check(hello.Description.size() <= 30 && hello.Computer_Name.size() <= 16 && hello.PIN.size() <= 4);
      const TLogin_Req login = Decode_Login(rec);
      Check(login.User_Name.size() <= 10 && login.Password.size() <= 10);
      (void)Decode_Write_Key_Room(rec);
      Decode_All(rec, room, device);
    }
    Check(scan.Pending() < Req_Frame_Size);
  }
  Check(frames == Scan(data + split, size - split));
  Check(scan.Dropped() + frames.size() * Req_Frame_Size + scan.Pending() == size - split);
  return 0;
}
