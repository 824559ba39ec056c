/*
 * Turns the kept station records of a device into the values the two device editors show, and the
 * edited values back into the requests of a save. Loading reads the device, cur_room_data and the
 * global options; saving builds a header and one record per output and encodes them in a fixed
 * order. Two numberings run through it, page slot and output number, both counted from 1 and
 * converted by IO_Of_Slot and Slot_Of_IO. The rest serves the open window: the room list and
 * duplicate check under Rooms_List.Lock, the hand-switch request with its tick-counted wait, and
 * message texts.
 */
#include "workstation/devices/device_frame_cs_logic.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include "core/routines/address_routines.h"
#include "people/staff_list_rules.h"
#include "platform/cp1253.h"
#include "workstation/client_settings.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_room.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/upload_parts.h"
#include "wsserver/wire/wire_text.h"

namespace zento::ws {

namespace {

// Expects a zero-based index, so callers subtract 1 from a slot or output first. A negative value
// would wrap to a huge size_t.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

// A rule entry of record 12 as the editors read it.
TDevice_Output_Fields Fields_Of_Entry(const std::array<uint8_t, 144>& entry) {
  TSrv_Output o;
  Get_Fields(std::span<const uint8_t>(entry), 0, Output_Setting_Fields<TSrv_Output>, o);
  TDevice_Output_Fields f;
  f.IO_KIND = o.IO_KIND;
  f.IO_OPEN_AT = o.IO_OPEN_AT;
  f.IO_CLOSE_AT = o.IO_CLOSE_AT;
  f.IO_MAG_KIND = o.IO_MAG_KIND;
  // The cast to uint16_t keeps the 16 bits but drops the sign, so a stored -1 reads as 65535. The
  // other word fields below are treated the same way.
  f.IO_OPEN_MINUTES = static_cast<uint16_t>(o.IO_OPEN_MINUTES);
  f.IO_PREPAY_ACTIVE = o.IO_PREPAY_ACTIVE;
  f.IO_THERMO_KIND = o.IO_THERMO_KIND;
  f.IO_THERMO_LIMIT = static_cast<uint16_t>(o.IO_THERMO_LIMIT);
  f.IO_KEY_KIND = o.IO_KEY_KIND;
  f.IO_ASTERISK_FLAG = o.IO_ASTERISK_FLAG;
  f.IO_KEY_DELAY = static_cast<uint16_t>(o.IO_KEY_DELAY);
  f.IO_TIMER_EFFECTIVE = o.IO_TIMER_EFFECTIVE;
  f.IO_AMEA_FLAG = o.IO_AMEA_FLAG;
  f.IO_PRE_WAIT = o.IO_PRE_WAIT;
  f.IO_MULTI_FLAG = static_cast<uint16_t>(o.IO_MULTI_FLAG);
  f.IO_PRE_EXEC = o.IO_PRE_EXEC;
  f.IO_STOP_BY_DOOR = o.IO_STOP_BY_DOOR;
  f.IO_STOP_BY_BALKON = o.IO_STOP_BY_BALKON;
  return f;
}

// Record 11 as it is kept (from its byte 1 on).
TRoom_Details Cur_Details() {
  TRoom_Details details;
  // The base of -1 makes up for the missing byte 0: a field the table places at offset 1 is read
  // from index 0 of the kept bytes.
  Get_Fields(std::span<const uint8_t>(cur_room_data.Details), -1, Room_Details_Fields, details);
  return details;
}

// Element i becomes bit i, so {true, false, true} gives 1 + 4 = 5. The result has room for eight
// flags; a higher index is lost in the cast.
uint8_t Flags_Of(std::span<const bool> flags) {
  uint8_t bits = 0;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) bits = static_cast<uint8_t>(bits | (1u << i));
  return bits;
}

std::string Wire_Text(const QString& text) { return TWire_Text<QString>::To_Bytes(text); }

}  // namespace

// cur_room_data must already hold the records of this same device, because the two sources are
// merged here without comparing them.
TDevice_Frame_Load Device_Frame_Load_Of(const TRoom& device, TDevice_Editor editor) {
  TDevice_Frame_Load load;
  load.Editor = editor;
  load.AA = device.AA;
  load.Kind = device.XPORT_TYPE;
  load.Online = device.Link;
  load.Number = device.ROOM_NAME;
  load.Letter = Letter_Text(device.RLETTER);
  load.Description = device.CUSTOMER_NAME.left(30);
  // A kind outside the name table leaves Kind_Name at its default instead of indexing past the
  // end.
  if (device.XPORT_TYPE >= 0 && device.XPORT_TYPE < static_cast<int>(Kind_Names.size()))
    load.Kind_Name = Kind_Names[At(device.XPORT_TYPE)];
  const TRoom_Details details = Cur_Details();
  load.Temp_Ofs = cur_room_data.Has_Data ? details.TEMP_OFS : 0;
  // MAC_High is widened to 64 bits before the shift; shifting a 32-bit value by 32 would be
  // undefined.
  const uint64_t mac = (uint64_t{device.MAC_High} << 32) | device.MAC_Low;
  load.Info = Device_Info_Text(editor, Cur_Room_Version_Text(), IP_Int_To_Str(device.IP), Mac_Parts_To_Str(mac));
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const int io = IO_Of_Slot(slot);
    // The records and the state mask are ordered by output, the pages by slot. Source indexes
    // therefore use io and target indexes use slot; mixing them would show one output's rule on
    // another's page.
    const TDevice_Output_Fields fields = Fields_Of_Entry(cur_room_data.IO_Records[At(io - 1)]);
    load.Pages[At(slot - 1)] = Page_Of_Fields(fields, editor);
    load.Page_Enabled[At(slot - 1)] = Output_Page_Enabled(slot, Server_Options.MOD_KIND, device.IS_XPORT);
    load.On[At(slot - 1)] = (device.IO_On_Mask >> (io - 1)) & 1u;
    load.Named[At(slot - 1)] = cur_room_data.IO_Named[At(io - 1)];
    if (load.Named[At(slot - 1)]) load.Names[At(slot - 1)] = cur_room_data.IO_Names[At(io - 1)];
  }
  if (editor == TDevice_Editor::Automation) {
    // Unlike Pages, Rooms stays in output order, which is the order Linked_Rooms_Requests walks on
    // saving. An output without a list keeps its empty entry.
    for (int io = 1; io <= Device_Output_Slots; ++io)
      if (const auto& list = cur_room_data.IO_Rooms_Lists[At(io - 1)]) load.Rooms[At(io - 1)] = *list;
    // Packs four decoded flags into bits 1 to 4, leaving bit 0 clear. With the first and third set
    // the value is 2 + 8 = 10.
    int32_t set_flags = 0;
    for (int bit = 1; bit <= 4; ++bit)
      if (device.Decoded[At(DS_SET_FLAGS + bit)]) set_flags |= int32_t{1} << bit;
    load.Alarm_Disables = Alarm_Disables_Of_Flags(set_flags);
    load.Alarm_Red = {Server_Options.DISRADAR, Server_Options.DISBALKO};
  }
  return load;
}

// Only collects the grid layout and options; First_Page makes the choice. Out_Columns is filled in
// page order, so a column match there yields a page rather than an output number.
int Device_First_Page(int column, TDevice_Editor editor, int current) {
  TFirst_Page_Facts facts;
  facts.MON_IO = Monitor_IO;
  facts.NORMAL_IO = Normal_IO;
  facts.TEMP_SHOW = Server_Options.Temperature_Column;
  for (int slot = 1; slot <= Device_Output_Slots; ++slot)
    facts.Out_Columns[At(slot - 1)] = Grid_Columns.Special_IO_Col[At(slot - 1)];
  return First_Page(facts, column, editor, current);
}

// Copies what it needs while holding the lock and sorts afterwards, so other users of the list
// don't wait for the sort.
QList<TAssociated_Room_Item> Associated_Room_Items() {
  QList<TAssociated_Room_Item> items;
  QList<QString> numbers;
  {
    std::lock_guard lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items) {
      if (!room || !Associated_Room_Candidate(room->XPORT_TYPE)) continue;
      const QString kind_word = room->XPORT_TYPE >= 0 && room->XPORT_TYPE < static_cast<int>(Kind_Names.size())
                                    ? Kind_Names[At(room->XPORT_TYPE)]
                                    : QString();
      const QString number = Room_Number_Text(room.get());
      items.append({room->AA, Associated_Room_Text(room->XPORT_TYPE, number, room->CUSTOMER_NAME, kind_word)});
      numbers.append(QString::number(room->ROOM_NAME));
    }
  }
  // Items and numbers are parallel lists, so a list of indexes is sorted and both stay aligned.
  // The key is ROOM_NAME without its letter; the stable sort leaves rooms that compare equal in
  // list order.
  QList<int> order(items.size());
  for (int i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare_Room_Order(numbers[a], numbers[b]) < 0; });
  QList<TAssociated_Room_Item> sorted;
  for (const int i : order) sorted.append(items[i]);
  return sorted;
}

// Number and letter must both match, so 12 A and 12 B can coexist. The device's own AA is skipped,
// otherwise saving it with an unchanged number would count as a duplicate. Takes the list lock
// itself.
bool Device_Number_Taken(int32_t device_aa, int32_t number, uint8_t letter) {
  std::lock_guard lock(Rooms_List.Lock);
  return std::any_of(Rooms_List.Items.begin(), Rooms_List.Items.end(), [&](const auto& room) {
    return room && room->AA != device_aa && room->ROOM_NAME == number && room->RLETTER == letter;
  });
}

TDevice_Header_Req Device_Header_Of(const TDevice_Frame_Save& save, TDevice_Editor editor) {
  TDevice_Header_Req header;
  header.Device_AA = save.AA;
  header.Name = Wire_Text(Stored_Description(save.Description));
  header.ROOM_NAME = save.Number;
  header.RLETTER = Letter_Of_Text(save.Letter);
  header.TEMP_OFS = Stored_Temp_Offset(save.Temp_Ofs);
  // The flags start from 0, so the word carries just the alarm disables chosen in the window, and
  // the special editor sends 0.
  header.SET_FLAGS = editor == TDevice_Editor::Automation ? Flags_With_Alarm_Disables(0, save.Alarm_Disables) : 0;
  return header;
}

// Takes an output number from 1 to Device_Output_Slots and looks up the page showing it. The range
// isn't checked here, so callers must keep to it.
TDevice_Output_Req Device_Output_Of(const TDevice_Frame_Save& save, int output, TDevice_Editor editor) {
  const int slot = Slot_Of_IO(output);
  const TDevice_Page& page = save.Pages[At(slot - 1)];
  TDevice_Output_Req req;
  const bool automation = editor == TDevice_Editor::Automation;
  req.Kind = automation ? Automation_Kind_Of_Radio(page.Radio) : Special_Kind_Of_Radio(page.Radio);
  // The meaning depends on the editor: for the automation controller it says that the manual rule
  // is selected, for a special device it carries the position of the hand switch.
  req.Manual = automation ? page.Radio == Auto_Manual : save.On[At(slot - 1)];
  req.Open_At = page.Open_At;
  req.Close_At = page.Close_At;
  req.Open_Minutes = static_cast<int16_t>(page.Open_Seconds);
  req.Flags_Word = static_cast<int16_t>(page.Prepay_Active);
  // Both fields come from the one Heating choice and must stay opposites: heating sends 1 and
  // false, cooling sends 0 and true.
  req.Thermo_Kind_Inverted = page.Heating ? 1 : 0;
  req.Cooling = !page.Heating;
  // The limit travels in tenths, with further decimals cut off: 22.35 becomes 223. The small
  // addition catches binary rounding; a limit held as 22.29999999999999 would otherwise give 222
  // instead of 223.
  req.Thermo_Limit = static_cast<int16_t>(std::trunc(page.Limit * 10.0 + 1e-9));
  req.Key_A = page.Internal;
  req.Key_B = page.External;
  req.AMEA_Flag = Flags_Of(page.Inputs);
  req.Key_Delay = static_cast<int16_t>(page.Key_Delay);
  // Each branch fills the fields that belong to its own editor; those of the other branch keep the
  // defaults of the request record.
  if (automation) {
    req.Magnet_1 = page.Customer_Exit;
    req.Magnet_2 = page.Magnet_Trap;
    req.Asterisk = page.Asterisk;
    req.Multi_Flag = Flags_Of(page.Alarms);
    req.Room_Output = static_cast<int16_t>(page.Out_Spin);
    req.Timer_Effective = static_cast<uint8_t>(page.Timer_Effective);
    req.Pre_Wait_Minutes = static_cast<int16_t>(page.Pre_Wait);
  } else {
    req.Stop_By_Door = page.Door;
    req.Stop_By_Balcony = page.Ac_Switch;
  }
  // The part of output n carries the name typed on page n.
  req.Name = Wire_Text(save.Names[At(output - 1)].trimmed().left(30));
  return req;
}

// Cuts each output's list into parts of at most Linked_Rooms_Per_Part ids. One id more than that
// gives two parts, the second holding a single room; an empty list adds none.
std::vector<TReq_Bytes> Linked_Rooms_Requests(int32_t device_aa,
                                              const std::array<std::vector<int32_t>, Device_Output_Slots>& rooms) {
  std::vector<TReq_Bytes> requests;
  for (int io = 1; io <= Device_Output_Slots; ++io) {
    const std::vector<int32_t>& list = rooms[At(io - 1)];
    for (std::size_t from = 0; from < list.size(); from += Linked_Rooms_Per_Part) {
      TLinked_Rooms_Part part;
      // Must be read before the push_back below. It is true once per save, on the first part of
      // the first non-empty list, not once per output.
      part.First = requests.empty();
      part.Device_AA = device_aa;
      part.List = io;
      const std::size_t to = std::min(list.size(), from + Linked_Rooms_Per_Part);
      part.Rooms.assign(list.begin() + static_cast<std::ptrdiff_t>(from), list.begin() + static_cast<std::ptrdiff_t>(to));
      requests.push_back(Encode_Linked_Rooms_Part(part));
    }
  }
  return requests;
}

// The order is header, linked rooms, then the outputs by number. With no linked rooms that makes 1
// + Device_Output_Slots requests.
std::vector<TReq_Bytes> Automation_Save_Requests(const TDevice_Frame_Save& save) {
  std::vector<TReq_Bytes> requests{Encode_Device_Header_Req(Device_Header_Of(save, TDevice_Editor::Automation))};
  for (const TReq_Bytes& part : Linked_Rooms_Requests(save.AA, save.Rooms)) requests.push_back(part);
  for (int io = 1; io <= Device_Output_Slots; ++io)
    requests.push_back(Encode_Automation_Output_Req(io, Device_Output_Of(save, io, TDevice_Editor::Automation)));
  return requests;
}

std::vector<TReq_Bytes> Device_Save_Requests(const TDevice_Frame_Save& save) {
  std::vector<TReq_Bytes> requests{Encode_Device_Header_Req(Device_Header_Of(save, TDevice_Editor::Special))};
  for (int io = 1; io <= Device_Output_Slots; ++io)
    requests.push_back(Encode_Device_Output_Req(io, Device_Output_Of(save, io, TDevice_Editor::Special)));
  return requests;
}

TSet_Outputs_Req Switch_Output_Request(int32_t device_aa, int output, bool on) {
  TSet_Outputs_Req req;
  req.Room_AA = device_aa;
  // -1 marks an output as not addressed. Switching output 3 on sets just Flags[2] and States[2] =
  // 1; a number out of range leaves a request that addresses nothing.
  req.States.fill(-1);
  if (output >= 1 && output <= Device_Output_Slots) {
    req.Flags[At(output - 1)] = true;
    req.States[At(output - 1)] = on ? 1 : 0;
  }
  return req;
}

// Returns true exactly on the tick that reaches Switch_Wait_Ticks. Clearing waiting_ there makes
// later ticks return false, so a timeout is reported once per wait.
bool TSwitch_Wait::Tick() {
  if (!waiting_) return false;
  if (++ticks_ < Switch_Wait_Ticks) return false;
  waiting_ = false;
  return true;
}

// Leaves the same state as a wait that ran its full count, and returns false when none is running,
// so the caller can't end a wait twice.
bool TSwitch_Wait::Time_Out_Now() {
  if (!waiting_) return false;
  ticks_ = Switch_Wait_Ticks;
  waiting_ = false;
  return true;
}

// Bit n-1 of the mask belongs to output n, while the result is in page order. Mask 4 therefore
// turns on the page that shows output 3, wherever that page stands.
std::array<bool, Device_Output_Slots> Switch_States_By_Page(uint16_t mask) {
  std::array<bool, Device_Output_Slots> on{};
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) on[At(slot - 1)] = (mask >> (IO_Of_Slot(slot) - 1)) & 1u;
  return on;
}

// Language 0 is English and 2 German; every other value, including unknown ones, falls to Greek.
QString Device_Number_Exists_Text(int language) {
  switch (language) {
    case 0: return QStringLiteral("The device number already exists.\rPlease give unique numbers.");
    case 2: return QStringLiteral("Nummer existiert bereits!");
    default:
      return QString::fromUtf8("Ο αριθμός συσκευής που δώσατε ήδη υπάρχει.\rΔώστε κάποιο άλλο.");
  }
}

// The automation text is fixed and doesn't follow the language setting; the special editor takes
// its text from Sync_Close_Text.
QString Device_Sync_Close_Text(TDevice_Editor editor) {
  return editor == TDevice_Editor::Automation ? QStringLiteral("CLOSING AUTOMATION WINDOW\r\nSYNC IN PROGRESS ...")
                                              : Sync_Close_Text(editor);
}

QString Switch_Caption(bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); }

}  // namespace zento::ws
