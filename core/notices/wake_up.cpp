/*
 * Orders the global Wake_Up_List and works out the time left between its calls. Calls are first
 * put into day groups and then compared within their group, with times taken as whole
 * milliseconds. Sorting ends with the recomputation, because each time left counts from the call
 * before it and so depends on the order.
 */
#include "core/notices/wake_up.h"

#include <algorithm>
#include <cmath>

#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"

namespace zento {

namespace {

// Rounding to milliseconds keeps tiny differences between day fractions from making equal times
// unequal.
int64_t MSecs_Of_Day(TDateTime value) {
  return std::llround(Time_Of(value) * static_cast<double>(MSecs_Per_Day));
}

// The time of day in whole seconds, rounded: 23:59:59.999 counts as 86400.
int64_t Rounded_Secs_Of_Day(TDateTime value) {
  return (MSecs_Of_Day(value) + 500) / 1000;
}

int Sign_Of_Difference(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Which run of the list a call belongs to: 0 one-off of an earlier day, 1 today (daily
// calls and one-off calls of today), 2 one-off of a later day.
int Day_Group(const TWake_Up_Rec* call, TDateTime today) {
  if (call->DAILY) return 1;
  const TDateTime day = Date_Of(call->HMERA_ORA);
  return day < today ? 0 : (day == today ? 1 : 2);
}

int Compare_Date_Times(TDateTime a, TDateTime b) {
  if (Date_Of(a) != Date_Of(b)) return Date_Of(a) < Date_Of(b) ? -1 : 1;
  return Sign_Of_Difference(MSecs_Of_Day(a), MSecs_Of_Day(b));
}

}  // namespace

TWake_Up_Rec* New_Wake_Up_Rec() { return new TWake_Up_Rec; }

TWake_Up_Rec* Add_Wake_Up_Call(TRoom* room, TDateTime when, bool daily, const QString& message) {
  TWake_Up_Rec* call = New_Wake_Up_Rec();
  call->ROOM = room;
  call->HMERA_ORA = when;
  call->DAILY = daily;
  call->MSG = message;
  // The room and the list share this one record. Its time left stays 0 until the list is
  // recomputed.
  room->WAKE_UP = call;
  Wake_Up_List.append(call);
  return call;
}

int Compare_Wake_Times(TDateTime a, TDateTime b, TDateTime now) {
  const int64_t ta = MSecs_Of_Day(a);
  const int64_t tb = MSecs_Of_Day(b);
  const int64_t tn = MSecs_Of_Day(now);
  const bool a_to_come = ta >= tn;
  const bool b_to_come = tb >= tn;
  // With now at 10:00, 11:00 comes before 09:00, whose next ring is tomorrow. A time equal to now
  // is still to come.
  if (a_to_come != b_to_come) return a_to_come ? -1 : 1;
  return Sign_Of_Difference(ta, tb);
}

int Compare_Wake_Times(TDateTime a, TDateTime b) { return Compare_Wake_Times(a, b, Now()); }

int Compare_Wake_Ups(const TWake_Up_Rec* a, const TWake_Up_Rec* b, TDateTime now) {
  if (a == b) return 0;
  const TDateTime today = Date_Of(now);
  const int group_a = Day_Group(a, today);
  const int group_b = Day_Group(b, today);
  if (group_a != group_b) return group_a < group_b ? -1 : 1;
  // Only today's group wraps around the present time; the other two go by full date and time.
  if (group_a == 1) return Compare_Wake_Times(a->HMERA_ORA, b->HMERA_ORA, now);
  return Compare_Date_Times(a->HMERA_ORA, b->HMERA_ORA);
}

int Compare_Wake_Ups(const TWake_Up_Rec* a, const TWake_Up_Rec* b) {
  return Compare_Wake_Ups(a, b, Now());
}

void Sort_Wake_Up_List(TDateTime now) {
  if (Wake_Up_List.size() > 1) {
    // One value of now serves the whole sort: were the clock read at each comparison, a time
    // passing meanwhile could make the order contradict itself. Calls that compare equal keep
    // their places.
    std::stable_sort(Wake_Up_List.begin(), Wake_Up_List.end(),
                     [now](const TWake_Up_Rec* a, const TWake_Up_Rec* b) {
                       return Compare_Wake_Ups(a, b, now) < 0;
                     });
  }
  Recompute_Wake_Ups_Left(now);
}

void Sort_Wake_Up_List() { Sort_Wake_Up_List(Now()); }

void Recompute_Wake_Ups_Left(TDateTime now) {
  TDateTime r = now;
  for (TWake_Up_Rec* call : Wake_Up_List) {
    if (!call) continue;
    if (call->DAILY) {
      const bool later_today = MSecs_Of_Day(call->HMERA_ORA) >= MSecs_Of_Day(r);
      const int64_t t = Rounded_Secs_Of_Day(call->HMERA_ORA);
      const int64_t from = Rounded_Secs_Of_Day(r);
      // From 22:00, a daily call at 23:00 has 1 hour left. The next one at 07:00 counts from
      // 23:00: 86400 - 82800 + 25200 = 28800 seconds, 8 hours.
      const int64_t s = later_today ? t - from : Secs_Per_Day - from + t;
      call->HOURS_LEFT = static_cast<int32_t>(s / 3600);
      call->SECS_LEFT = static_cast<int32_t>(s % 3600);
      // the ring this call stands for: later on the reference's day, or the day after
      r = Combine_Date_Time(Date_Of(r) + (later_today ? 0 : 1), Time_Of(call->HMERA_ORA));
    } else if (call->HMERA_ORA >= r) {
      // Part seconds are dropped here, so 1999 ms count as 1 second. An overdue call skips this
      // branch and leaves the reference alone, so the next call counts from the same point.
      const int64_t ms = std::llround((call->HMERA_ORA - r) * static_cast<double>(MSecs_Per_Day));
      const int64_t s = ms / 1000;
      call->HOURS_LEFT = static_cast<int32_t>(s / 3600);
      call->SECS_LEFT = static_cast<int32_t>(s % 3600);
      r = call->HMERA_ORA;
    }
  }
}

}  // namespace zento
