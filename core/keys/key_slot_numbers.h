#pragma once
// The seven key slots of a room controller and the key types that write them, the one
// numbering every program of the installation uses (the main station's rooms, the
// workstation's, the key cards).

namespace zento {

constexpr int Key_Slot_Count = 7;
// A key slot number: 1..7.
constexpr bool Valid_Slot(int n) { return n >= 1 && n <= Key_Slot_Count; }
// The slot the emergency key takes.
constexpr int Reserved_Key_Slot = 6;

// Key type 0..2 -> slot 1..3, 9..11 -> 4..6, 12 -> 7; any other -1. And back.
constexpr int Key_Type_To_Slot(int key_type) {
  if (key_type >= 0 && key_type <= 2) return key_type + 1;
  if (key_type >= 9 && key_type <= 11) return key_type - 5;
  if (key_type == 12) return 7;
  return -1;
}
constexpr int Key_Slot_To_Type(int slot) {
  if (slot >= 1 && slot <= 3) return slot - 1;
  if (slot >= 4 && slot <= 6) return slot + 5;
  if (slot == 7) return 12;
  return -1;
}

}  // namespace zento
