#pragma once
// Twin rooms (connecting rooms let together) and the members of a let family room take
// the rental state of the room they are let with. Main thread.
//
// The rental state: guest name, arrival, departure, the two departure warnings, the PMS
// flag, persons and the rented flag; with keys also the access flags and key packages of
// the seven slots, so that the target's controller opens for the same cards.

#include "core/rooms/room.h"

namespace zento {

// Copies the rental state of source into target (see twin_rooms.cpp); true when that
// changed the target (its tenant, dates, flags, persons, note or keys), false also unless
// both rooms are given.
bool Copy_Twin_Room(TRoom* source, TRoom* target, bool with_keys);

// Clears the rental state that target had from its twin or family room: name, departure
// warnings, every key slot (the reserved one too), persons and the rented flag; a target
// that was let is made dirty (setting AFT_VACANT) and loses its wake-up call and message.
void Clear_Twin_Room(TRoom* target);

}  // namespace zento
