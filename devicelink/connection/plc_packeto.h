#pragma once
// TPLC_Packeto: the packet of a room PLC's settings, read (command 220) and written
// (command 221) through the room's connection thread in the ordinary 31-byte frame.
//
// Buffer positions: 1 the command; 2..5 the kinds of inputs 1..8, a nibble each (input 1
// the high nibble of 2, input 2 its low nibble, ... input 8 the low nibble of 5); 6 bit
// n-1: input n works; 7..14 the first output mask of inputs 1..8; 15..22 the second output
// mask; 23 output 1 follows output n (bit n-1, one of 2..8, 0 none); 24..26 the times D1,
// D2, D3 in units of 15 s; 27 and 28 the input and output states of a read answer.
// Positions 6 and 23..28 are read and written with Get_Byte / Set_Byte.

#include <cstdint>

#include "core/frames/base_packeto.h"

namespace zento {

// Input kinds of a PLC input (a kind above 12 counts as none).
enum : uint8_t {
  PLC_INPUT_NONE = 0,
  PLC_INPUT_SWITCH = 1,
  PLC_INPUT_PUSH_ON_OFF = 2,
  PLC_INPUT_PUSH_ON = 3,
  PLC_INPUT_PUSH_OFF = 4,
  PLC_INPUT_DIMMING_ON = 5,
  PLC_INPUT_DIMMING_OFF = 6,
  PLC_INPUT_SHUTTER_ON = 7,
  PLC_INPUT_SHUTTER_OFF = 8,
  PLC_INPUT_TIMER = 9,
  PLC_INPUT_FROM_AUTOMATION = 10,
  PLC_INPUT_PUSH_ON_OFF_DOUBLE = 11,  // input 1 only
  PLC_INPUT_DIMMING_ON_OFF = 12,      // input 1 only
};

constexpr int PLC_Inputs = 8;
constexpr int PLC_Delay_Unit_Secs = 15;

class TPLC_Packeto : public TBase_Packeto {
 public:
  TPLC_Packeto() = default;

  // The kind nibble of input n (1..8); 0 for any other n.
  uint8_t Get_Input_Kind(int input) const;
  // Stores the low four bits of kind as input n's nibble; nothing for another n.
  void Set_Input_Kind(int input, uint8_t kind);
  // The first and second output masks of input n; 0 / nothing outside 1..8.
  uint8_t Get_Input_Map1(int input) const;
  void Set_Input_Map1(int input, uint8_t mask);
  uint8_t Get_Input_Map2(int input) const;
  void Set_Input_Map2(int input, uint8_t mask);
  // Time D1..D3 in seconds (the stored units of 15 s); 0 for another index.
  int Get_Delay_Secs(int index) const;
};

}  // namespace zento
