#include "mainwindow/wake_up_step_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/settings.h"

namespace zento {

namespace {

constexpr TDateTime Wake_Up_One_Ms = 1.0 / static_cast<double>(MSecs_Per_Day);

int64_t Wake_Up_Wall_Ms(TDateTime value) { return std::llround(value * static_cast<double>(MSecs_Per_Day)); }

int64_t Wake_Up_Left_Secs(const TWake_Up_Rec* call) {
  return static_cast<int64_t>(call->HOURS_LEFT) * 3600 + call->SECS_LEFT;
}

// The occurrence of a daily call's time of day nearest to the moment.
TDateTime Nearest_Daily_Occurrence(TDateTime time_of_day, TDateTime moment) {
  const TDateTime same_day = Combine_Date_Time(Date_Of(moment), Time_Of(time_of_day));
  TDateTime best = same_day;
  for (const TDateTime candidate : {same_day - 1.0, same_day + 1.0})
    if (std::abs(candidate - moment) < std::abs(best - moment)) best = candidate;
  return best;
}

bool Guest_In_Internal_Reader(TRoom* room) { return room->Lock_Live()->INSIDE_KIND == 1; }

}  // namespace

std::optional<TDateTime> TWake_Up_Step::First_Due(TDateTime now) {
  if (Wake_Up_List.isEmpty() || !Wake_Up_List.first()) return std::nullopt;
  const TWake_Up_Rec* first = Wake_Up_List.first();
  if (!first->DAILY) return first->HMERA_ORA;
  // The chained time is the step's own from the tick before (or the last sort's): a
  // second or a lost tick off at most, far less than half a day.
  const TDateTime roughly = now + static_cast<double>(Wake_Up_Left_Secs(first)) / Secs_Per_Day;
  return Nearest_Daily_Occurrence(first->HMERA_ORA, roughly);
}

bool TWake_Up_Step::Clock_Jumped(TDateTime now, int64_t steady_ms) {
  const int64_t wall_ms = Wake_Up_Wall_Ms(now);
  const bool jumped = last_wall_ms_ && std::llabs((wall_ms - *last_wall_ms_) - (steady_ms - last_steady_ms_)) >
                                           Clock_Change_Tolerance_Ms;
  last_wall_ms_ = wall_ms;
  last_steady_ms_ = steady_ms;
  return jumped;
}

void TWake_Up_Step::Wakeup_Step(TDateTime now, int64_t steady_ms) {
  if (Clock_Jumped(now, steady_ms)) {
    if (Calls.Clock_Changed) Calls.Clock_Changed();
    if (!Wake_Up_List.isEmpty()) {
      Sort_After_Clock_Change(now);
      if (Calls.Refresh_Panel) Calls.Refresh_Panel(Wakeup_Refresh_Rebuild);
    }
  }
  const std::optional<TDateTime> due = Update_First_Left(now);
  if (!due) return;
  if (Left_Secs(Wake_Up_List.first()) > 0) {
    if (Calls.Refresh_Panel) Calls.Refresh_Panel(Wakeup_Refresh_Tick);
    return;
  }
  Ring_Due_Calls(now, *due);
  // The next call's time left from the clock, as on every tick.
  Update_First_Left(now);
}

std::optional<TDateTime> TWake_Up_Step::Update_First_Left(TDateTime now) {
  const std::optional<TDateTime> due = First_Due(now);
  if (!due) return std::nullopt;
  TWake_Up_Rec* first = Wake_Up_List.first();
  const int64_t left_ms = Wake_Up_Wall_Ms(*due) - Wake_Up_Wall_Ms(now);
  // Whole seconds rounded up: 0 only once the call's time has come.
  const int64_t left_secs = left_ms <= 0 ? 0 : (left_ms + 999) / 1000;
  first->HOURS_LEFT = static_cast<int32_t>(left_secs / 3600);
  first->SECS_LEFT = static_cast<int32_t>(left_secs % 3600);
  return due;
}

int64_t TWake_Up_Step::Left_Secs(const TWake_Up_Rec* call) { return Wake_Up_Left_Secs(call); }

void TWake_Up_Step::Sort_After_Clock_Change(TDateTime now) {
  Sort_Wake_Up_List(now);
  // One-off calls the clock jumped past are due at once (the sort keeps them behind the
  // calls still to come today).
  std::stable_partition(Wake_Up_List.begin(), Wake_Up_List.end(),
                        [now](const TWake_Up_Rec* call) { return call && !call->DAILY && call->HMERA_ORA <= now; });
  for (TWake_Up_Rec* call : Wake_Up_List) {
    if (!call || call->DAILY || call->HMERA_ORA > now) break;
    call->HOURS_LEFT = 0;
    call->SECS_LEFT = 0;
  }
}

void TWake_Up_Step::Ring_Due_Calls(TDateTime now, TDateTime first_due) {
  bool daily_due = false;
  int position = 0;
  while (position < Wake_Up_List.size()) {
    TWake_Up_Rec* call = Wake_Up_List[position];
    if (!call) {
      ++position;
      continue;
    }
    if (Wake_Up_Left_Secs(call) != 0) break;
    TRoom* room = call->ROOM;
    if (room && room->WAKE_STATE == 0 && Guest_In_Internal_Reader(room)) {
      room->WAKE_STATE = 1;
      if (Calls.Ring) Calls.Ring(room, *call, (Settings.MUTESND & Mute_Wake_Up_Sound) == 0);
    }
    if (call->DAILY) {
      daily_due = true;
      if (Calls.Refresh_Panel) Calls.Refresh_Panel(Wakeup_Refresh_Rebuild);
      ++position;
      continue;
    }
    // A one-off call goes, rung or not.
    Wake_Up_List.removeAt(position);
    if (room && room->WAKE_UP == call) room->WAKE_UP = nullptr;
    delete call;
    if (room && Calls.Save_Room) Calls.Save_Room(room);
    if (Calls.Refresh_Panel) Calls.Refresh_Panel(Wakeup_Refresh_Rang);
  }
  // The daily calls that rang come back tomorrow: sorted from just after their time, so
  // that a call due this very millisecond does not count as still to come today.
  if (daily_due) Sort_Wake_Up_List(std::max(now, first_due + Wake_Up_One_Ms));
}

}  // namespace zento
