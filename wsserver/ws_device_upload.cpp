// A special device's settings uploaded in parts: the header, the linked-room lists of an
// automation controller's outputs and the nine output blocks, gathered per connection and
// applied to the device as its own editor would: number and name, outputs, the links
// to the rooms, output names, then saved and announced.

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "core/events/event_codes.h"
#include "core/events/gegonos.h"
#include "core/language.h"
#include "core/outputs/auto_links.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/outputs/io_rules.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_texts.h"
#include "database/data_module.h"
#include "platform/cp1253.h"
#include "wsserver/request_rights.h"
#include "wsserver/upload_images.h"
#include "wsserver/ws_requests.h"

namespace zento {
namespace ws_device_upload_detail {

constexpr uint32_t Device_Saved_Changes = 0x1001;

double Round2(double value) { return std::round(value * 100.0) / 100.0; }

// The IO number an output's name is kept under (and the output a room-output rule
// names): outputs 1, 2, 3 are IOs 3, 1, 2.
int IO_Number_Of_Output(int n) {
  switch (n) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return n;
  }
}

void Apply_Block(TIO_Channel& io, const TDevice_Output_Block& block, bool automation) {
  io.IO_KIND = block.Kind;
  io.IO_OPEN_AT = block.Open_At;
  io.IO_CLOSE_AT = block.Close_At;
  io.IO_OPEN_MINUTES = block.Open_Minutes;
  io.IO_PREPAY_ACTIVE = block.Flags_Word;
  io.IO_THERMO_KIND = block.Thermo_Kind_Inverted != 0 ? 0 : 1;
  io.IO_THERMO_LIMIT = block.Thermo_Limit;
  io.IO_KEY_KIND = Key_Kind_Of_Bits(block.Key_A, block.Key_B);
  io.IO_KEY_DELAY = block.Key_Delay;
  io.IO_AMEA_FLAG = block.AMEA_Flag;
  if (automation) {
    io.IO_MAG_KIND = Magnet_Kind_Of_Bits(block.Magnet_1, block.Magnet_2);
    io.IO_MULTI_FLAG = block.Multi_Flag;
    io.IO_ASTERISK_FLAG = block.Asterisk;
    io.IO_TIMER_EFFECTIVE = block.Timer_Effective;
    io.IO_PRE_WAIT = block.Pre_Wait_Minutes;
    io.IO_PRE_EXEC = block.Room_Output >= 1 && block.Room_Output <= 3 ? IO_Number_Of_Output(block.Room_Output)
                                                                      : block.Room_Output;
  } else {
    io.IO_STOP_BY_DOOR = block.Stop_By_Door;
    io.IO_STOP_BY_BALKON = block.Stop_By_Balcony;
  }
}

}  // namespace ws_device_upload_detail

void TWs_Requests::Device_Upload_Part(Ttcp_dm_Client& client, const TReq_Bytes& rec) {
  const TUpload_Step step = Add_Device_Part(client.Device_Upload, rec);
  if (step == TUpload_Step::Incomplete) {
    client.Log(QStringLiteral("device settings dropped: a part of the upload is missing"));
    return;
  }
  if (step != TUpload_Step::Complete) return;
  const TDevice_Upload upload = client.Device_Upload;
  client.Device_Upload.Clear();
  const bool automation = upload.Layout == DEVICE_PART_AUTOMATION_OUTPUT;
  const int32_t aa = Decode_Device_Header(upload.Header).Device_AA;
  TRoom* device = Devices_List.Find_By_AA(aa, automation ? XPORT_AUTOMATION : -1);
  if (device == nullptr) return;
  if (!Ttcp_dm::Session_Allows(client, Edit_Right_Of_Kind(device->XPORT_TYPE))) {
    Deny(client, rec, QStringLiteral("the operator may not change the settings of ") + device->TITLE);
    return;
  }
  if (automation) Apply_Automation_Settings(device, upload);
  else Apply_Device_Settings(device, upload);
}

void TWs_Requests::Apply_Automation_Settings(TRoom* controller, const TDevice_Upload& upload) {
  Apply_Device_Upload(controller, upload, true);
}

void TWs_Requests::Apply_Device_Settings(TRoom* device, const TDevice_Upload& upload) {
  Apply_Device_Upload(device, upload, false);
}

bool TWs_Requests::Link_List_Changed(const TRoom* device, int n, const std::vector<int32_t>& uploaded) {
  std::vector<int32_t> linked;
  if (device->IO_LINKS)
    for (const TRoom* room : (*device->IO_LINKS)[n - 1])
      if (room != nullptr) linked.push_back(room->AA);
  if (linked.empty() != uploaded.empty()) return true;
  const auto all_in = [](const std::vector<int32_t>& from, const std::vector<int32_t>& in) {
    return std::all_of(from.begin(), from.end(),
                       [&in](int32_t aa) { return std::find(in.begin(), in.end(), aa) != in.end(); });
  };
  return !all_in(linked, uploaded) || !all_in(uploaded, linked);
}

void TWs_Requests::Apply_Device_Upload(TRoom* device, const TDevice_Upload& upload, bool automation) {
  using namespace ws_device_upload_detail;
  // 1. the device
  Tdm1::Notify_Room_Window(device);
  const TDevice_Header header = Decode_Device_Header(upload.Header);
  std::array<TDevice_Output_Block, Upload_Outputs> blocks;
  for (int n = 1; n <= Upload_Outputs; ++n)
    blocks[n - 1] = automation ? Decode_Automation_Block(upload.Blocks[n - 1]) : Decode_Device_Block(upload.Blocks[n - 1]);

  // 2. what the outputs were
  std::array<bool, Upload_Outputs> was_asterisk_key{};
  std::array<bool, Upload_Outputs> was_multi{};
  for (int n = 1; automation && n <= Upload_Outputs; ++n) {
    const TIO_Channel& io = device->IO[n - 1];
    was_asterisk_key[n - 1] = io.IO_KIND == IO_KIND_KEY && io.IO_ASTERISK_FLAG;
    was_multi[n - 1] = io.IO_KIND == IO_KIND_MULTI;
  }

  // 3. number and name
  if (device->ROOM_NAME != header.ROOM_NAME || static_cast<uint8_t>(device->RLETTER) != header.RLETTER) {
    auto* events = new TGegonos_List;
    events->append(New_Gegonos(device->AA, EV_ROOM_RENAMED, Old_Number_Text(*device, Active_Language()), QString(),
                               QString(), 0));
    if (dm1 != nullptr) dm1->Save_Gegonos_List(events);
    else Free_Gegonos_List(events);
  }
  device->ROOM_NAME = header.ROOM_NAME;
  device->RLETTER = static_cast<char>(header.RLETTER);
  device->TITLE = Get_Room_Number_Str(device);
  device->CUSTOMER_NAME = Cp1253_Decode(header.Name).left(30);
  device->TEMP_OFS = Round2(header.TEMP_OFS);
  device->SET_FLAGS = header.SET_FLAGS;

  // 4. outputs
  {
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 1; n <= Upload_Outputs; ++n) Apply_Block(device->IO[n - 1], blocks[n - 1], automation);
  }

  // 5. the links to the rooms
  std::array<bool, Upload_Outputs> list_changed{};
  if (automation) {
    for (int n = 1; n <= Upload_Outputs; ++n) list_changed[n - 1] = Link_List_Changed(device, n, upload.Lists[n - 1]);
    Free_IO_Links(device);
    New_IO_Links(device);
    for (int n = 1; n <= Upload_Outputs; ++n)
      for (const int32_t aa : upload.Lists[n - 1])
        if (TRoom* room = Get_Room_By_AA(aa)) Add_IO_Link(device, n, room);
  }

  // 6. saved
  if (dm1 != nullptr) {
    dm1->Save_Room(device);
    dm1->Save_Room_IOs(device, 0);
    if (automation) dm1->Save_Auto_Rel(device);
  }

  // 7. output names
  for (int n = 1; n <= Upload_Outputs; ++n) {
    const int m = IO_Number_Of_Output(n);
    const QString name = Cp1253_Decode(blocks[n - 1].Name).trimmed();
    if (!name.isEmpty() && name != QStringLiteral("OUT") + QString::number(m)) Set_IO_Name(device->AA, m, name, true);
    else Delete_IO_Name(device->AA, m);
  }

  // 8. outputs that follow their rooms
  for (int n = 1; automation && n <= Upload_Outputs; ++n) {
    const TIO_Channel& io = device->IO[n - 1];
    const bool asterisk_key = io.IO_KIND == IO_KIND_KEY && io.IO_ASTERISK_FLAG;
    if (asterisk_key && (!was_asterisk_key[n - 1] || list_changed[n - 1])) Refresh_Device_Key_IO(device, n);
    const bool multi = io.IO_KIND == IO_KIND_MULTI;
    if ((multi && !was_multi[n - 1]) || (was_multi[n - 1] && list_changed[n - 1])) Recount_Device_Multi_IO(device, n);
  }

  // 9. announced
  Post_Room_Changed(device, Device_Saved_Changes);
}

}  // namespace zento
