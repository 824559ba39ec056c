#pragma once
// Wake-up calls: the record, the order of Wake_Up_List and the time left until each
// call. Main thread.
//
// The order: calls that are still to come today (a daily call, or a one-off call of
// today, at or after the time of day now) by time of day; then the calls whose time of
// day has passed (a daily call's next ring is tomorrow) by time of day; one-off calls of
// a later day after all of these, by date and time. One-off calls of an earlier day
// (overdue) come first, by date and time.

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

struct TWake_Up_Rec {
  bool DAILY = false;
  TRoom* ROOM = nullptr;
  TDateTime HMERA_ORA = 0;  // of a daily call only the time of day counts
  QString MSG;              // at most 25 characters
  int32_t HOURS_LEFT = 0;
  int32_t SECS_LEFT = 0;    // the seconds left beyond the whole hours
};

TWake_Up_Rec* New_Wake_Up_Rec();
// A new call of the room (which has none), linked to it and added at the end of
// Wake_Up_List; sorting the list is the caller's.
TWake_Up_Rec* Add_Wake_Up_Call(TRoom* room, TDateTime when, bool daily, const QString& message);

// Over the times of day of a, b and now: a time at or after now comes before one before
// now; two on the same side of now go earlier first; equal times give 0.
int Compare_Wake_Times(TDateTime a, TDateTime b, TDateTime now);
int Compare_Wake_Times(TDateTime a, TDateTime b);

// The order of Wake_Up_List (see the top of this file).
int Compare_Wake_Ups(const TWake_Up_Rec* a, const TWake_Up_Rec* b, TDateTime now);
int Compare_Wake_Ups(const TWake_Up_Rec* a, const TWake_Up_Rec* b);

// Sorts Wake_Up_List (when it holds more than one call), then Recompute_Wake_Ups_Left.
void Sort_Wake_Up_List(TDateTime now);
void Sort_Wake_Up_List();

// The time left of each call of Wake_Up_List, each counted from the call before it (the
// first from now): a daily call from the reference time to its next ring, a one-off
// call from the reference time to its date and time when that is not earlier (an
// earlier one keeps its values). The reference then moves to the call.
void Recompute_Wake_Ups_Left(TDateTime now);

}  // namespace zento
