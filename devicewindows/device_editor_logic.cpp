/*
 * Moves a device's output settings between the live channels, the editor's pages and the edit that
 * is applied. Device_Editor_Load_Of copies the outputs under their lock, the window works on that
 * copy, and Apply_Device_Editor turns copy and page values into one TDevice_Edit. Two index orders
 * meet here: page data goes by slot, while Kinds_At_Open and the arrays of the edit go by OUT
 * number, reached through IO_Of_Slot. Mixing them up would give one output the settings of
 * another.
 */
#include "devicewindows/device_editor_logic.h"

#include <QSet>

#include <algorithm>
#include <mutex>

#include "core/events/language.h"
#include "core/language.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "devicelink/services/packet_debug_window.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_a_room_outputs_logic.h"
#include "roomwindows/room_pickers_rules.h"

namespace zento {

namespace {

std::size_t Slot_Index(int slot) { return static_cast<std::size_t>(slot - 1); }
// Index into the device's IO array and the arrays of the edit; Slot_Index is for the arrays that
// follow the pages.
std::size_t IO_Index_Of_Slot(int slot) { return static_cast<std::size_t>(IO_Of_Slot(slot) - 1); }

// Translates the fields into the form the edit carries: some kinds become separate bits, and the
// wider numbers are narrowed to 16 or 8 bits.
TDevice_Output_Block Block_Of(const TDevice_Output_Fields& f, TDevice_Editor editor) {
  TDevice_Output_Block b;
  b.Kind = f.IO_KIND;
  b.Open_At = f.IO_OPEN_AT;
  b.Close_At = f.IO_CLOSE_AT;
  // The magnet kind is a two-bit mask: 1 sets the first, 2 the second and 3 both.
  b.Magnet_1 = (f.IO_MAG_KIND & 1) != 0;
  b.Magnet_2 = (f.IO_MAG_KIND & 2) != 0;
  b.Open_Minutes = static_cast<int16_t>(f.IO_OPEN_MINUTES);
  b.Flags_Word = static_cast<int16_t>(f.IO_PREPAY_ACTIVE);
  // The block holds the thermo kind turned round: 0 becomes 1, and other values become 0.
  b.Thermo_Kind_Inverted = f.IO_THERMO_KIND == 0 ? 1 : 0;
  b.Thermo_Limit = static_cast<int16_t>(f.IO_THERMO_LIMIT);
  b.Stop_By_Door = f.IO_STOP_BY_DOOR;
  b.Stop_By_Balcony = f.IO_STOP_BY_BALKON;
  // The key bits: A the internal reader, B the external (3: neither).
  b.Key_A = f.IO_KEY_KIND == 0 || f.IO_KEY_KIND == 2;
  // Kind 2 sets both bits, while 0 sets just A and 1 just B.
  b.Key_B = f.IO_KEY_KIND == 1 || f.IO_KEY_KIND == 2;
  b.Asterisk = f.IO_ASTERISK_FLAG;
  b.AMEA_Flag = f.IO_AMEA_FLAG;
  b.Key_Delay = static_cast<int16_t>(f.IO_KEY_DELAY);
  b.Multi_Flag = static_cast<uint8_t>(f.IO_MULTI_FLAG);
  // The device edit maps the followed output from its OUT number.
  b.Room_Output = static_cast<int16_t>(editor == TDevice_Editor::Automation ? Slot_Of_IO(f.IO_PRE_EXEC) : f.IO_PRE_EXEC);
  b.Timer_Effective = f.IO_TIMER_EFFECTIVE;
  b.Pre_Wait_Minutes = static_cast<int16_t>(f.IO_PRE_WAIT);
  return b;
}

}  // namespace

// Reads the channel field by field without locking; Device_Editor_Load_Of calls it with the
// outputs lock held.
TDevice_Output_Fields Device_Output_Fields_Of(const TIO_Channel& io) {
  TDevice_Output_Fields f;
  f.IO_KIND = io.IO_KIND;
  f.IO_OPEN_AT = io.IO_OPEN_AT;
  f.IO_CLOSE_AT = io.IO_CLOSE_AT;
  f.IO_MAG_KIND = io.IO_MAG_KIND;
  f.IO_OPEN_MINUTES = io.IO_OPEN_MINUTES;
  f.IO_PREPAY_ACTIVE = io.IO_PREPAY_ACTIVE;
  f.IO_THERMO_KIND = io.IO_THERMO_KIND;
  f.IO_THERMO_LIMIT = io.IO_THERMO_LIMIT;
  f.IO_KEY_KIND = io.IO_KEY_KIND;
  f.IO_ASTERISK_FLAG = io.IO_ASTERISK_FLAG;
  f.IO_KEY_DELAY = io.IO_KEY_DELAY;
  f.IO_TIMER_EFFECTIVE = io.IO_TIMER_EFFECTIVE;
  f.IO_AMEA_FLAG = io.IO_AMEA_FLAG;
  f.IO_PRE_WAIT = io.IO_PRE_WAIT;
  f.IO_MULTI_FLAG = io.IO_MULTI_FLAG;
  f.IO_PRE_EXEC = io.IO_PRE_EXEC;
  f.IO_STOP_BY_DOOR = io.IO_STOP_BY_DOOR;
  f.IO_STOP_BY_BALKON = io.IO_STOP_BY_BALKON;
  return f;
}

TDevice_Editor_Load Device_Editor_Load_Of(const TRoom& device, TDevice_Editor editor) {
  TDevice_Editor_Load load;
  load.Editor = editor;
  load.Header.Number = device.ROOM_NAME;
  load.Header.Letter = Letter_Text(static_cast<uint8_t>(device.RLETTER));
  load.Header.Description = device.CUSTOMER_NAME;
  load.Header.Temp_Ofs = device.TEMP_OFS;
  load.Set_Flags = device.SET_FLAGS;
  load.Alarm_Disables = Alarm_Disables_Of_Flags(device.SET_FLAGS);
  load.Info = Device_Info_Text(editor, Chars_Dotted_Text(device.Live_Snapshot().FIRMWARE), IP_To_Str(device.IP()),
                               MAC_To_Str(device.MAC_Low(), device.MAC_High()));
  // Held over the whole loop, so fields, on states and linked rooms of the outputs belong to one
  // moment.
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const std::size_t s = Slot_Index(slot);
    const std::size_t i = IO_Index_Of_Slot(slot);
    const TIO_Channel& io = device.IO[i];
    load.Fields[s] = Device_Output_Fields_Of(io);
    load.Pages[s] = Page_Of_Fields(load.Fields[s], editor);
    load.On[s] = io.IO_ON != 0;
    // Filled by OUT index, unlike the lines around it, because Restore_Device_Kinds writes the
    // array straight back to device.IO.
    load.Kinds_At_Open[i] = io.IO_KIND;
    // Without a stored name Named stays false, which lets the window show the slot caption and the
    // save tell a new name from a changed one.
    if (const TIO_Name_Rec* name = Find_IO_Name(device.AA, IO_Of_Slot(slot))) {
      load.Names[s] = name->NAME;
      load.Named[s] = true;
    }
    // A device without a link table gets empty room lists. The rooms are kept by their AA, not by
    // pointer, so the loaded copy does not depend on them staying in memory.
    if (device.IO_LINKS)
      for (const TRoom* room : (*device.IO_LINKS)[i])
        if (room) load.Rooms[s].push_back(room->AA);
  }
  return load;
}

// The device's own AA is left out of the search, so keeping its number and letter is no clash. A
// missing data service counts as not connected.
TDevice_Save_Check Check_Device_Save(const TRoom& device, const TDevice_Header_Values& header, int language) {
  TDataModuleService* data = Data_Module();
  const bool connected = data != nullptr && data->Database_Ready();
  const bool taken = Rooms_List.Find_By_Number_Except_AA(header.Number, static_cast<char>(Letter_Of_Text(header.Letter)),
                                                         device.AA) != nullptr;
  return Device_Save_Check(connected, taken, language, Msg_Info_Icon);
}

// Only builds the edit; the device is not changed here.
TDevice_Edit Device_Edit_Of(const TRoom& device, const TDevice_Editor_Load& load, const TDevice_Editor_Save& save) {
  const bool automation = load.Editor == TDevice_Editor::Automation;
  TDevice_Edit edit;
  edit.Automation = automation;
  edit.Header.Device_AA = device.AA;
  edit.Header.Name = Cp1253_Encode(Stored_Description(save.Header.Description)).toStdString();
  edit.Header.ROOM_NAME = save.Header.Number;
  edit.Header.RLETTER = Letter_Of_Text(save.Header.Letter);
  edit.Header.TEMP_OFS = Stored_Temp_Offset(save.Header.Temp_Ofs);
  // The alarm disables are merged into the device's flags as they are now, not into
  // load.Set_Flags, so a flag changed since opening is not overwritten with its old value. The
  // other editor passes the flags on as they are.
  edit.Header.SET_FLAGS = automation ? Flags_With_Alarm_Disables(device.SET_FLAGS, save.Alarm_Disables) : device.SET_FLAGS;
  std::array<TDevice_Name_Save, Room_Edit_Outputs> names{};
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const std::size_t s = Slot_Index(slot);
    const std::size_t i = IO_Index_Of_Slot(slot);
    // The fields read at opening go in next to the page values, so the result rests on both.
    const TDevice_Output_Fields fields = Fields_Of_Page(save.Pages[s], load.Fields[s], load.Editor);
    edit.Outputs[i] = Block_Of(fields, load.Editor);
    // Linked rooms are filled in for the automation editor only.
    if (automation) edit.Linked_Rooms[i] = save.Rooms[s];
    // The step depends on whether a name was stored at opening and on the text now; Keep is the
    // result for everything that is neither Store nor Delete.
    const TName_Save step = Output_Name_Save(load.Named[s], save.Names[s], slot);
    names[i].Step = step == TName_Save::Store    ? TDevice_Name_Step::Store
                    : step == TName_Save::Delete ? TDevice_Name_Step::Delete
                                                 : TDevice_Name_Step::Keep;
    names[i].Name = save.Names[s].trimmed();
  }
  edit.Names = names;
  return edit;
}

TEdit_Result Apply_Device_Editor(TRoom& device, const TDevice_Editor_Load& load, const TDevice_Editor_Save& save) {
  const bool automation = load.Editor == TDevice_Editor::Automation;
  // The kinds this editor has no radio for are saved as another; the log says so.
  for (int slot = 1; slot <= Device_Output_Slots; ++slot) {
    const int stored = load.Kinds_At_Open[IO_Index_Of_Slot(slot)];
    const uint8_t saved = automation ? Automation_Kind_Of_Radio(save.Pages[Slot_Index(slot)].Radio)
                                     : Special_Kind_Of_Radio(save.Pages[Slot_Index(slot)].Radio);
    const bool converted = automation ? Automation_Kind_Converted(stored) : Special_Kind_Converted(stored);
    // Logged only when the operator left the radio as it was loaded. With another radio chosen,
    // the new kind is the operator's own change and not a conversion.
    if (converted && load.Pages[Slot_Index(slot)].Radio == save.Pages[Slot_Index(slot)].Radio && saved != stored)
      Debug_Line(QStringLiteral("%1: the rule kind %2 of OUT%3 has no radio in this editor and is saved as %4")
                     .arg(device.TITLE)
                     .arg(stored)
                     .arg(slot)
                     .arg(saved),
                 device.AA, 0);
  }
  const TEdit_Result result = Apply_Device_Edit(Device_Edit_Of(device, load, save), TEdit_Caller{});
  // The debug window is told after a successful edit, and only when it shows this device. The
  // message carries the device's address, not a copy.
  if (result.Applied() && Debug_Window_Shows(device.AA))
    SendMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_IO_GRID, static_cast<uintptr_t>(device.AA),
                reinterpret_cast<intptr_t>(&device));
  return result;
}

// Takes the array in OUT order, as Kinds_At_Open is filled, so no slot mapping is needed. The
// kinds are written under the same lock that guarded the reading.
void Restore_Device_Kinds(TRoom& device, const std::array<uint8_t, Device_Output_Slots>& kinds_at_open) {
  std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
  for (std::size_t i = 0; i < kinds_at_open.size(); ++i) device.IO[i].IO_KIND = kinds_at_open[i];
}

bool Switch_Device_Output(TRoom& device, int slot, bool on) {
  // A slot outside the pages sends nothing, and the false keeps the window from starting an answer
  // wait.
  if (slot < 1 || slot > Device_Output_Slots) return false;
  return Switch_Room_Output(device, IO_Of_Slot(slot), on);
}

// Lists the rooms that may be linked to an output, sorted by number. The number travels beside the
// item for the sort and is dropped afterwards.
QList<TAssociated_Item> Associated_Room_Items(int language) {
  struct TCandidate {
    TAssociated_Item Item;
    int32_t Number = 0;
  };
  QList<TCandidate> candidates;
  for (const TRoom* room : Rooms_List.RawList()) {
    if (!room || !Associated_Room_Candidate(room->XPORT_TYPE)) continue;
    const int kind = room->XPORT_TYPE;
    // A kind outside the word table gives an empty word instead of a read past its end.
    const QString word = kind >= 0 && kind < Kind_Word_Count ? Kind_Words.At(language, kind) : QString();
    candidates.append({{room->AA, Associated_Room_Text(kind, room->TITLE, room->CUSTOMER_NAME, word.trimmed())},
                       room->ROOM_NAME});
  }
  // The sort is stable, so rooms with equal numbers, such as those that differ only by letter,
  // keep their order from Rooms_List.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TCandidate& a, const TCandidate& b) { return Room_Sorts_Before(a.Number, b.Number); });
  QList<TAssociated_Item> items;
  for (const TCandidate& c : candidates) items.append(c.Item);
  return items;
}

}  // namespace zento
