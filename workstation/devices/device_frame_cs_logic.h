#pragma once
// What the workstation's two device editors share, over plain values: what an editor opens
// with (gathered from the device record and cur_room_data, pages in page order), the first
// page of a grid click, the number check, the hand switch of an output with its wait of 8
// ticks, the Save requests of request 22 and the trace lines. The rules of the pages are
// the station's (devicewindows/device_editor_rules.h); the station applies what is sent.
// Main thread.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "devicewindows/device_editor_rules.h"
#include "wsserver/wire/device_upload_requests.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento::ws {

struct TRoom;

constexpr int Switch_Wait_Ticks = 8;   // of Timer1's 100 ms
constexpr int Automation_Right = 7;    // the automation editor's edit right
constexpr int Special_Right = 5;       // the special device editor's

struct TDevice_Frame_Load {
  TDevice_Editor Editor = TDevice_Editor::Special;
  int32_t AA = 0;
  int Kind = 0;              // XPORT_TYPE
  int Online = 0;            // 0 no connection, 1 silent, 2 connected
  int32_t Number = 0;
  QString Letter;            // "A".."F" or empty
  QString Description;       // at most 30 characters
  double Temp_Ofs = 0;
  QString Info;              // IP_Label
  QString Kind_Name;         // DeviceType_Label
  std::array<TDevice_Page, Device_Output_Slots> Pages{};            // by page
  std::array<bool, Device_Output_Slots> Page_Enabled{};
  std::array<bool, Device_Output_Slots> On{};                       // by page
  std::array<QString, Device_Output_Slots> Names;                   // by page; empty: none stored
  std::array<bool, Device_Output_Slots> Named{};
  std::array<std::vector<int32_t>, Device_Output_Slots> Rooms;      // by output: the linked AAs
  std::array<bool, 4> Alarm_Disables{};
  std::array<bool, 4> Alarm_Red{};   // the ticks "break in" (DISRADAR) and "balkoni door" (DISBALKO)
};

// Reads the device and the current-room record (the rule entries of record 12, the names of
// record 34, the lists of record 36, the offset and firmware of record 11) with the
// server options.
TDevice_Frame_Load Device_Frame_Load_Of(const TRoom& device, TDevice_Editor editor);

// The page the editor opens on for the clicked special-grid column (1..9 OUT1..OUT9, 10
// "Other"); `current` when no rule picks one.
int Device_First_Page(int column, TDevice_Editor editor, int current);

// The candidates of the associated-room lists, sorted by the room lists' key.
struct TAssociated_Room_Item {
  int32_t AA = 0;
  QString Text;
  bool operator==(const TAssociated_Room_Item&) const = default;
};
QList<TAssociated_Room_Item> Associated_Room_Items();

// The number check of Save: another record of the model with this number and letter.
bool Device_Number_Taken(int32_t device_aa, int32_t number, uint8_t letter);

// What Save takes from the window.
struct TDevice_Frame_Save {
  int32_t AA = 0;
  int32_t Number = 0;
  QString Letter;
  QString Description;
  double Temp_Ofs = 0;
  std::array<TDevice_Page, Device_Output_Slots> Pages{};        // by page
  std::array<bool, Device_Output_Slots> On{};                   // by page: the switches
  std::array<QString, Device_Output_Slots> Names;               // by page, as typed
  std::array<std::vector<int32_t>, Device_Output_Slots> Rooms;  // by output: the ticked AAs
  std::array<bool, 4> Alarm_Disables{};
};
// The requests of Save in their order: the header, the linked rooms (automation) and the
// nine outputs.
std::vector<TReq_Bytes> Automation_Save_Requests(const TDevice_Frame_Save& save);
std::vector<TReq_Bytes> Device_Save_Requests(const TDevice_Frame_Save& save);
// The header part (SET_FLAGS: the alarm-disable bits of the automation editor, else 0).
TDevice_Header_Req Device_Header_Of(const TDevice_Frame_Save& save, TDevice_Editor editor);
// The output part of output `output` (1..9): its page's rule, and the name of page `output`.
TDevice_Output_Req Device_Output_Of(const TDevice_Frame_Save& save, int output, TDevice_Editor editor);
// The linked-room parts of every output with ticked rooms, 30 AAs a part, only the first
// with the first-record flag.
std::vector<TReq_Bytes> Linked_Rooms_Requests(int32_t device_aa,
                                              const std::array<std::vector<int32_t>, Device_Output_Slots>& rooms);

// 9/6 for the hand switch of output n: only that output flagged.
TSet_Outputs_Req Switch_Output_Request(int32_t device_aa, int output, bool on);

// The hand-switch wait: idle, then waiting while Timer1 ticks; the answer (1618) or the
// 8th tick ends it.
class TSwitch_Wait {
 public:
  void Start() { waiting_ = true; ticks_ = 0; }
  bool Waiting() const { return waiting_; }
  int Ticks() const { return ticks_; }
  // One tick of Timer1: true when the wait timed out with this tick.
  bool Tick();
  // The answer came (or the wait was cut short).
  void End() { waiting_ = false; }
  // A sync ends a running wait as a time-out: true when one was running.
  bool Time_Out_Now();

 private:
  bool waiting_ = false;
  int ticks_ = 0;
};

// Whether a 1617 / 1618 with this wParam is for the device shown.
inline bool Message_For_Device(uintptr_t wparam, int32_t device_aa) {
  return wparam != 0 && static_cast<int32_t>(static_cast<uint32_t>(wparam)) == device_aa;
}
// The nine switch states of a 1618's lParam (output n = bit n-1), by page.
std::array<bool, Device_Output_Slots> Switch_States_By_Page(uint16_t mask);

// The number check's message of the workstation's editors (its caption is the station's).
QString Device_Number_Exists_Text(int language);

// The closing panel of a network sync (the automation editor's differs from the station's).
QString Device_Sync_Close_Text(TDevice_Editor editor);

// The captions of the switches: "ON" / "OFF".
QString Switch_Caption(bool on);

}  // namespace zento::ws
