#pragma once
// The alarm sounds (their index in message 1597 and in the workstations' sound records,
// and their MUTESND bits): the room reports start them, the operator's acknowledgements
// stop them.

namespace zento {

enum : int {
  SOUND_BALCONY = 0,
  SOUND_BATH = 1,
  SOUND_RADAR = 2,
  SOUND_FIRE = 3,
  SOUND_CLEANER_HELD = 5,     // to the packet debug window: the cleaner's button is held
  SOUND_CLEANER_PRESSED = 6,  // ... was just pressed
};

}  // namespace zento
