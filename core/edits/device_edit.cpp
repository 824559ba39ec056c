#include "core/edits/device_edit.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/edits/room_edit.h"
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
#include "core/rooms/room_texts.h"
#include "core/rooms/room_window_ref.h"
#include "core/services/data_module.h"
#include "platform/cp1253.h"

namespace zento {

namespace {

double Device_Edit_Round2(double value) { return std::round(value * 100.0) / 100.0; }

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

void Apply_Device_Block(TIO_Channel& io, const TDevice_Output_Block& block, bool automation) {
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

}  // namespace

bool Link_List_Changed(const TRoom* device, int n, const std::vector<int32_t>& rooms) {
  std::vector<int32_t> linked;
  if (device->IO_LINKS)
    for (const TRoom* room : (*device->IO_LINKS)[static_cast<std::size_t>(n - 1)])
      if (room != nullptr) linked.push_back(room->AA);
  if (linked.empty() != rooms.empty()) return true;
  const auto all_in = [](const std::vector<int32_t>& from, const std::vector<int32_t>& in) {
    return std::all_of(from.begin(), from.end(),
                       [&in](int32_t aa) { return std::find(in.begin(), in.end(), aa) != in.end(); });
  };
  return !all_in(linked, rooms) || !all_in(rooms, linked);
}

TEdit_Result Apply_Device_Edit(const TDevice_Edit& edit, const TEdit_Caller& caller) {
  const bool automation = edit.Automation;
  TRoom* device = Devices_List.Find_By_AA(edit.Header.Device_AA, automation ? XPORT_AUTOMATION : -1);
  if (device == nullptr) return {};
  if (!caller.May(Edit_Right_Of_Kind(device->XPORT_TYPE)))
    return Refused_Edit(QStringLiteral("the operator may not change the settings of ") + device->TITLE);
  TEdit_Result result;
  TDataModuleService* data = Data_Module();
  if (caller.Workstation) Notify_Room_Window_Of(device);

  // What the outputs were.
  std::array<bool, Room_Edit_Outputs> was_asterisk_key{};
  std::array<bool, Room_Edit_Outputs> was_multi{};
  for (int n = 1; automation && n <= Room_Edit_Outputs; ++n) {
    const TIO_Channel& io = device->IO[static_cast<std::size_t>(n - 1)];
    was_asterisk_key[static_cast<std::size_t>(n - 1)] = io.IO_KIND == IO_KIND_KEY && io.IO_ASTERISK_FLAG;
    was_multi[static_cast<std::size_t>(n - 1)] = io.IO_KIND == IO_KIND_MULTI;
  }

  // Number and name.
  const TDevice_Header& header = edit.Header;
  if (device->ROOM_NAME != header.ROOM_NAME || static_cast<uint8_t>(device->RLETTER) != header.RLETTER) {
    auto* events = new TGegonos_List;
    events->append(New_Gegonos(device->AA, EV_ROOM_RENAMED, Old_Number_Text(*device, Active_Language()), QString(),
                               QString(), 0));
    if (data) data->Save_Gegonos_List(events);
    else Free_Gegonos_List(events);
  }
  device->ROOM_NAME = header.ROOM_NAME;
  device->RLETTER = static_cast<char>(header.RLETTER);
  device->TITLE = Get_Room_Number_Str(device);
  device->CUSTOMER_NAME = Cp1253_Decode(header.Name).left(30);
  device->TEMP_OFS = Device_Edit_Round2(header.TEMP_OFS);
  device->SET_FLAGS = header.SET_FLAGS;

  {
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    for (int n = 1; n <= Room_Edit_Outputs; ++n)
      Apply_Device_Block(device->IO[static_cast<std::size_t>(n - 1)], edit.Outputs[static_cast<std::size_t>(n - 1)],
                         automation);
  }

  // The links to the rooms.
  std::array<bool, Room_Edit_Outputs> list_changed{};
  if (automation) {
    for (int n = 1; n <= Room_Edit_Outputs; ++n)
      list_changed[static_cast<std::size_t>(n - 1)] =
          Link_List_Changed(device, n, edit.Linked_Rooms[static_cast<std::size_t>(n - 1)]);
    Free_IO_Links(device);
    New_IO_Links(device);
    for (int n = 1; n <= Room_Edit_Outputs; ++n)
      for (const int32_t aa : edit.Linked_Rooms[static_cast<std::size_t>(n - 1)])
        if (TRoom* room = Get_Room_By_AA(aa)) Add_IO_Link(device, n, room);
  }

  if (data) {
    data->Save_Room(device);
    data->Save_Room_IOs(device, 0);
    if (automation) data->Save_Auto_Rel(device);
  }

  // Output names: an empty one, or the default "OUTn", is no name.
  for (int n = 1; edit.Names && n <= Room_Edit_Outputs; ++n) {
    const TDevice_Name_Save& save = (*edit.Names)[static_cast<std::size_t>(n - 1)];
    if (save.Step == TDevice_Name_Step::Store) Set_IO_Name(device->AA, n, save.Name, true);
    else if (save.Step == TDevice_Name_Step::Delete) Delete_IO_Name(device->AA, n);
  }
  for (int n = 1; !edit.Names && n <= Room_Edit_Outputs; ++n) {
    const int m = IO_Number_Of_Output(n);
    const QString name = Cp1253_Decode(edit.Outputs[static_cast<std::size_t>(n - 1)].Name).trimmed();
    if (!name.isEmpty() && name != QStringLiteral("OUT") + QString::number(m)) Set_IO_Name(device->AA, m, name, true);
    else Delete_IO_Name(device->AA, m);
  }

  // Outputs that follow their rooms.
  for (int n = 1; automation && n <= Room_Edit_Outputs; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    const TIO_Channel& io = device->IO[i];
    const bool asterisk_key = io.IO_KIND == IO_KIND_KEY && io.IO_ASTERISK_FLAG;
    if (asterisk_key && (!was_asterisk_key[i] || list_changed[i])) Refresh_Device_Key_IO(device, n);
    const bool multi = io.IO_KIND == IO_KIND_MULTI;
    if ((multi && !was_multi[i]) || (was_multi[i] && list_changed[i])) Recount_Device_Multi_IO(device, n);
  }

  Announce(result, device, Edited_Device_Changes);
  result.Outcome = TEdit_Outcome::Applied;
  return result;
}

}  // namespace zento
