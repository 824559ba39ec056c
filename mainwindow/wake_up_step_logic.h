#pragma once
// TWake_Up_Step: the main timer's step of the wake-up calls (Wake_Up_List,
// core/notices/wake_up.h), once a tick.
//
// The first call's time left is taken from the wall clock at every tick, not counted
// down by one second a tick: ticks are lost while a tick runs a modal loop, the timer
// runs fast in the debug panel's "Παράνοια" mode, and a timer may fire late. A one-off
// call is due at its date and time, a daily call at its time of day (the occurrence the
// list's chained times point at). The other calls keep their chained times (each counted
// from the call before it), which is what the wake-up panel shows.
//
// A change of the system clock is seen by comparing the wall clock with the steady clock
// between two ticks: the list is sorted again for the new time (a one-off call the clock
// jumped past is due at once) and the main window is told (its day label).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/date_time.h"

namespace zento {

struct TRoom;
struct TWake_Up_Rec;

// 1596 kinds that the step posts.
enum : uintptr_t {
  Wakeup_Refresh_Tick = 1,      // the first call's time left changed
  Wakeup_Refresh_Rebuild = 2,   // the list changed
  Wakeup_Refresh_Rang = 3,      // the first call rang (or fell due) and was removed
  Wakeup_Refresh_New_Day = 5,   // the date changed
};

// Bit of MUTESND: the wake-up sound is muted.
constexpr uint8_t Mute_Wake_Up_Sound = 0x10;

// The wall clock and the steady clock may drift apart by this much between two ticks
// before it counts as a change of the system clock.
constexpr int64_t Clock_Change_Tolerance_Ms = 2000;

struct TWake_Up_Step_Calls {
  // A due call rings in its room (the guest's key is in the internal reader and the room
  // was not ringing): the room's ringing flag is set already; the popup, the event line
  // and, with sound, the wake-up sound follow. The call is still valid during the call.
  std::function<void(TRoom* room, const TWake_Up_Rec& call, bool with_sound)> Ring;
  // Message 1596 with the kind.
  std::function<void(uintptr_t kind)> Refresh_Panel;
  // The system clock was set.
  std::function<void()> Clock_Changed;
  // A one-off call fell due and left the room: the room's row is written.
  std::function<void(TRoom* room)> Save_Room;
};

class TWake_Up_Step {
 public:
  TWake_Up_Step_Calls Calls;

  // One tick: now is the wall clock, steady_ms a steady clock in milliseconds.
  void Wakeup_Step(TDateTime now, int64_t steady_ms);

  // The moment the first call of the list is due, as the step computes it; none for an
  // empty list.
  static std::optional<TDateTime> First_Due(TDateTime now);

 private:
  bool Clock_Jumped(TDateTime now, int64_t steady_ms);
  // The first call's time left from the clock; its due moment, none for an empty list.
  std::optional<TDateTime> Update_First_Left(TDateTime now);
  static int64_t Left_Secs(const TWake_Up_Rec* call);
  void Sort_After_Clock_Change(TDateTime now);
  void Ring_Due_Calls(TDateTime now, TDateTime first_due);

  std::optional<int64_t> last_wall_ms_;
  int64_t last_steady_ms_ = 0;
};

}  // namespace zento
