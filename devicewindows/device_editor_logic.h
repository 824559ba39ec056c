#pragma once
// The station's side of the two device editors: what an editor opens with (the header,
// the nine output pages in page order, the names, the associated rooms, the alarm-disable
// flags), the checks of a save, the save itself through the device edit of core/edits
// (so that an editor and a workstation's upload apply the same way), the hand switch of an
// output and the rule kinds put back on cancel. What the pages decide is
// device_editor_rules.h's. Main thread.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/edits/device_edit.h"
#include "devicewindows/device_editor_rules.h"

namespace zento {

struct TIO_Channel;
struct TRoom;

struct TDevice_Header_Values {
  int32_t Number = 0;
  QString Letter;       // "A".."F" or empty
  QString Description;
  double Temp_Ofs = 0;
};

// What an editor shows at opening; pages, names and room lists in page order (slot 1 is
// output IO3).
struct TDevice_Editor_Load {
  TDevice_Editor Editor = TDevice_Editor::Special;
  TDevice_Header_Values Header;
  QString Info;
  std::array<TDevice_Page, Device_Output_Slots> Pages{};
  std::array<TDevice_Output_Fields, Device_Output_Slots> Fields{};  // the stored rules
  std::array<bool, Device_Output_Slots> On{};                       // IO_ON
  std::array<QString, Device_Output_Slots> Names;                   // stored names, or empty
  std::array<bool, Device_Output_Slots> Named{};
  std::array<std::vector<int32_t>, Device_Output_Slots> Rooms;      // automation: the AAs linked
  std::array<bool, 4> Alarm_Disables{};                             // automation
  std::array<uint8_t, Device_Output_Slots> Kinds_At_Open{};         // by output index
  int32_t Set_Flags = 0;
};

TDevice_Output_Fields Device_Output_Fields_Of(const TIO_Channel& io);
TDevice_Editor_Load Device_Editor_Load_Of(const TRoom& device, TDevice_Editor editor);

// What the operator leaves in the editor on Save.
struct TDevice_Editor_Save {
  TDevice_Header_Values Header;
  std::array<TDevice_Page, Device_Output_Slots> Pages{};
  std::array<QString, Device_Output_Slots> Names;                   // as typed
  std::array<std::vector<int32_t>, Device_Output_Slots> Rooms;      // automation: the AAs checked
  std::array<bool, 4> Alarm_Disables{};
};

// The checks of OK: the database connected, the number and letter unused by any other
// record (information icon).
TDevice_Save_Check Check_Device_Save(const TRoom& device, const TDevice_Header_Values& header, int language);
// The edit an editor's Save applies.
TDevice_Edit Device_Edit_Of(const TRoom& device, const TDevice_Editor_Load& load, const TDevice_Editor_Save& save);
// Save: the kinds the editor converts are logged once per output, the edit applied by
// the device edit (rename event, record, outputs, room lists, names, recounts, 1595), and
// the packet debug window told (1649) when it shows the device.
TEdit_Result Apply_Device_Editor(TRoom& device, const TDevice_Editor_Load& load, const TDevice_Editor_Save& save);

// Cancel: the rule kinds as they were at opening (a hand switch makes an output manual).
void Restore_Device_Kinds(TRoom& device, const std::array<uint8_t, Device_Output_Slots>& kinds_at_open);
// A hand switch of page `slot`: its output's rule becomes manual at once and the module
// is sent that output's state, "keep" for the others. False without a connection.
bool Switch_Device_Output(TRoom& device, int slot, bool on);

// The candidates of the associated-room lists: rooms and special devices other than card
// encoders and automation controllers, sorted by the room lists' sort key.
struct TAssociated_Item {
  int32_t AA = 0;
  QString Text;
};
QList<TAssociated_Item> Associated_Room_Items(int language);

}  // namespace zento
