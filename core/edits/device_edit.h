#pragma once
// Apply_Device_Edit: what a special device's editor applies, at the station or uploaded
// by a workstation: the device's number, name, temperature offset and flags, the rules of
// its nine outputs in the layout of its kind, an automation controller's links to the
// rooms its outputs follow, and the outputs' names; then saved and announced, and the
// outputs that follow their rooms recounted.
//
// A workstation's edit needs the edit right of the device's kind. Main thread.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/edits/device_image.h"
#include "core/edits/edit_caller.h"
#include "core/edits/room_image.h"

namespace zento {

struct TRoom;

// What the station's editors decided for the name of one output.
enum class TDevice_Name_Step : uint8_t { Keep, Store, Delete };
struct TDevice_Name_Save {
  TDevice_Name_Step Step = TDevice_Name_Step::Keep;
  QString Name;
};

struct TDevice_Edit {
  // The automation controller's layout (its output blocks and linked rooms); otherwise
  // the layout of any other special device.
  bool Automation = false;
  TDevice_Header Header;  // the device is Header.Device_AA
  std::array<TDevice_Output_Block, Room_Edit_Outputs> Outputs{};
  // Automation: the rooms output n follows (list n-1).
  std::array<std::vector<int32_t>, Room_Edit_Outputs> Linked_Rooms;
  // The station's editors decide each output's name (entry n-1 for output n); without
  // them, as an upload asks, block n's name is kept under output m (1 -> 3, 2 -> 1,
  // 3 -> 2) unless it is empty or "OUT" + m, which deletes it.
  std::optional<std::array<TDevice_Name_Save, Room_Edit_Outputs>> Names;
};

// The mask a saved device is announced with.
constexpr uint32_t Edited_Device_Changes = 0x1001;

TEdit_Result Apply_Device_Edit(const TDevice_Edit& edit, const TEdit_Caller& caller);

// The rooms list n of the device differs from `rooms`: exactly one side empty, or an
// entry of either side missing in the other.
bool Link_List_Changed(const TRoom* device, int n, const std::vector<int32_t>& rooms);

}  // namespace zento
