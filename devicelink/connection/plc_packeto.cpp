/*
 * Reads and changes single PLC settings directly in the packet's byte buffer, so nothing is kept
 * beside the frame. Input kinds share bytes in pairs, while masks and delays have a byte each. An
 * input or index out of range reads as 0 and is ignored on writing.
 */
#include "devicelink/connection/plc_packeto.h"

namespace zento {

namespace {
constexpr int Pos_Input_Kinds = 2;
// Both map bases lie one below their first byte because inputs count from 1: input 1 is at 7 and
// 15.
constexpr int Pos_Map1 = 6;   // + input
constexpr int Pos_Map2 = 14;  // + input
constexpr int Pos_Delays = 23;  // + index

bool validInput(int input) { return input >= 1 && input <= PLC_Inputs; }
// Inputs 5 and 6 both give 2 + 2 = 4; 5 takes the high nibble.
int kindPos(int input) { return Pos_Input_Kinds + (input - 1) / 2; }
bool highNibble(int input) { return (input - 1) % 2 == 0; }
}  // namespace

uint8_t TPLC_Packeto::Get_Input_Kind(int input) const {
  if (!validInput(input)) return 0;
  const uint8_t byte = Get_Byte(kindPos(input));
  return highNibble(input) ? byte >> 4 : byte & 0x0F;
}

void TPLC_Packeto::Set_Input_Kind(int input, uint8_t kind) {
  if (!validInput(input)) return;
  const int pos = kindPos(input);
  // The old byte is read first to keep the neighbour's nibble: 0x35 with kind 9 for input 2
  // becomes 0x39.
  const uint8_t byte = Get_Byte(pos);
  const uint8_t nibble = kind & 0x0F;
  Set_Byte(pos, highNibble(input) ? static_cast<uint8_t>((byte & 0x0F) | (nibble << 4))
                                  : static_cast<uint8_t>((byte & 0xF0) | nibble));
}

uint8_t TPLC_Packeto::Get_Input_Map1(int input) const {
  return validInput(input) ? Get_Byte(Pos_Map1 + input) : 0;
}

void TPLC_Packeto::Set_Input_Map1(int input, uint8_t mask) {
  if (validInput(input)) Set_Byte(Pos_Map1 + input, mask);
}

uint8_t TPLC_Packeto::Get_Input_Map2(int input) const {
  return validInput(input) ? Get_Byte(Pos_Map2 + input) : 0;
}

void TPLC_Packeto::Set_Input_Map2(int input, uint8_t mask) {
  if (validInput(input)) Set_Byte(Pos_Map2 + input, mask);
}

int TPLC_Packeto::Get_Delay_Secs(int index) const {
  if (index < 1 || index > 3) return 0;
  // A stored 4 gives 60 seconds.
  return Get_Byte(Pos_Delays + index) * PLC_Delay_Unit_Secs;
}

}  // namespace zento
