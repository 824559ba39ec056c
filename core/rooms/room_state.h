#pragma once
// Questions about a room's state and its key slots, asked by the windows and the
// routines of the main thread. No room answers false, 0 or the "none" value given.

#include <cstdint>
#include <initializer_list>

#include "core/rooms/room.h"

namespace zento {

// The room is linked to its twin: TWIN_AA above 0, TWIN set, the twin flag of FAC1 set
// and the twin's AA equal to TWIN_AA.
bool Is_Twin_Room(const TRoom* room);

// The twin of a twin room (Is_Twin_Room), else none.
TRoom* Twin_Of(const TRoom* room);

// More than one guest room of Rooms_List other than this one is connected.
bool More_Rooms_Online(const TRoom* room);

// Another connected record of Devices_List has one of the kinds.
bool Device_Kind_Online(const TRoom* record, const int16_t* kinds, int count);
bool Device_Kind_Online(const TRoom* record, std::initializer_list<int16_t> kinds);

// The room grid shows the record: with no floor filter (-1) the guest rooms, with one
// the records of any kind on that floor.
bool Room_Passes_Floor_Filter(const TRoom* room, int floor_filter);

// Rooms_List holds a guest room; a special device.
bool Any_Room_Exists();
bool Any_Device_Exists();

// The first slot 1..7 without a key id, skipping the reserved slot unless asked;
// 0 when none.
int First_Free_Key_Slot(const TRoom* room, bool include_reserved);

// The image of key slot 1..7 in the room window's key grid. held: a PMS guest of the
// room holds the slot's key. No room, a slot outside 1..7, or a slot with a key package
// waiting gives 5 (held false).
int Key_Slot_Image(const TRoom* room, int slot, bool& held);

// The key type of the room's FAC1: 9, 10, 11 or 12; 0 for no room.
int Key_Type_Of_Room(const TRoom* room);

}  // namespace zento
