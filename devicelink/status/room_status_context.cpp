/*
 * Carries one room report from a snapshot of the live fields to the stored result. The steps
 * change the working copy and queue jobs and events; main-thread facts are fetched when a step
 * first asks and then kept for the report. Finish must be called to make any of it take effect: it
 * runs the main jobs, stores the changed fields, runs the later jobs and hands over the events, in
 * that order. Without it the destructor only frees the event list.
 */
#include "devicelink/status/room_status_context.h"

#include <algorithm>

#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/guests/staff.h"
#include "core/services/main_window_flags.h"
#include "devicelink/connection/client_link.h"
#include "platform/date_time.h"

namespace zento {

namespace {

// The live fields a status report of a room writes. Finish stores back those of them
// that the report changed; the others (and these, when unchanged) keep what the main
// thread may have set while the report ran.
#define ROOM_REPORT_LIVE_FIELDS(X)                                                          \
  X(INSIDE_KIND) X(INSIDE_KEY) X(OUTSIDE_KIND) X(OUTSIDE_KEY) X(INSIDE_STAFF_AA)             \
  X(OUTSIDE_STAFF_AA) X(INSIDE_STAFF) X(SWITCH_KIND) X(SWITCH_KEY) X(MINIBAR_INPUT)          \
  X(BALCONY_OPEN) X(BALCONY_ALARM_CANCELLED) X(BALCONY_ALARM) X(NEED_SERVICE)               \
  X(MINIBAR_ALARM) X(MINIBAR_ALARM_RAISED) X(BATH_ALARM) X(BATH_ALARM_CANCELLED)            \
  X(POWER_DOWN) X(RADAR_ALARM) X(RADAR_ALARM_CANCELLED) X(FIRE_ALARM)                       \
  X(FIRE_ALARM_CANCELLED) X(AMEA_ALARM) X(AMEA_ALARM_CANCELLED) X(DND) X(DOOR_RELAY)        \
  X(AC_RELAY) X(LIGHTS_RELAY) X(DND_BY_CLEANER) X(SERVICE_REQUEST) X(DOOR_LEFT_OPEN)        \
  X(BALCONY_LEFT_OPEN) X(AMEA_EMPTY_ROOM) X(OPEN_DOOR_WAIT) X(PMS_OPEN_DOOR_CLIENT)          \
  X(PMS_OPEN_DOOR_WAIT) X(LAST_KEY_ID) X(IN_MSG_POPUP) X(DOOR_WATCH) X(GUEST_DOOR_WATCH)    \
  X(BALCONY_WATCH) X(BALCONY_WATCH_TICK) X(BALCONY_COUNT) X(DOOR_COUNT) X(BALCONY_HISTORY)  \
  X(FRESH_CONNECT) X(EXIT_DELAY_COUNT) X(LAST_Z)

}  // namespace

// Before is the baseline Store_Live compares with and Live starts as its copy, so Before has to
// stay declared ahead of Live in the class.
TRoom_Report::TRoom_Report(TClient_Link& link, TRoom& room)
    : Link(link),
      Room(room),
      Pckt(link.Pckt()),
      Now(Get_Tick_Count()),
      Before(room.Live_Snapshot()),
      Live(Before),
      events_(new TGegonos_List) {}

// After Finish has handed the events over, the pointer is null and the list is no longer this
// object's to free.
TRoom_Report::~TRoom_Report() { Free_Gegonos_List(events_); }

// Refreshes the room facts and rebuilds the staff facts for the members the report already knows
// plus the one asked for, so that later questions about them need no further Synchronize.
void TRoom_Report::Fetch_Facts(const TStaffRec* staff) {
  std::vector<const TStaffRec*> wanted{Pckt.Z1_Staff, Pckt.Z2_Staff, Live.INSIDE_STAFF, staff};
  ++fact_fetches_;
  Link.Synchronize([&] {
    rented_ = Room.IS_RENTED;
    fac1_ = Room.FAC1();
    for (int n = 1; n <= Key_Slot_Count; ++n) {
      slot_local_[n - 1] = Room.Slot(n).LOCAL;
      slot_owner_[n - 1] = Room.Slot(n).STAFF_OWNER;
    }
    // Clearing the list invalidates references returned by earlier Staff_Facts calls; callers copy
    // the value they need at once.
    staff_facts_.clear();
    for (const TStaffRec* each : wanted) {
      if (!each) continue;
      if (std::any_of(staff_facts_.begin(), staff_facts_.end(),
                      [&](const Staff_Fact& f) { return f.staff == each; }))
        continue;
      Staff_Fact fact;
      fact.staff = each;
      // A record the staff window freed since the reader recognised it is not read.
      fact.in_list = Staff_List.IndexOf(each) >= 0;
      if (fact.in_list) {
        fact.kind = each->KIND;
        fact.supervisor = each->IS_SUPERVISOR != 0;
      }
      // Compares pointers only, so it also works for a member that is no longer in the staff list.
      fact.owns_slot = std::find(slot_owner_.begin(), slot_owner_.end(), each) != slot_owner_.end();
      staff_facts_.push_back(fact);
    }
  });
  facts_ = true;
}

const TRoom_Report::Staff_Fact& TRoom_Report::Staff_Facts(const TStaffRec* staff) {
  static const Staff_Fact none;
  if (!staff) return none;
  // The first pass looks among the facts at hand and fetches on a miss; the second finds the entry
  // just added.
  for (int attempt = 0; attempt < 2; ++attempt) {
    for (const Staff_Fact& fact : staff_facts_)
      if (fact.staff == staff) return fact;
    Fetch_Facts(staff);
  }
  return none;  // only when Synchronize did not run (the program is closing)
}

bool TRoom_Report::Is_Rented() {
  if (!facts_) Fetch_Facts(nullptr);
  return rented_;
}

bool TRoom_Report::Fac1_Flag(int flag) {
  if (!facts_) Fetch_Facts(nullptr);
  return Test_FAC_Flag(fac1_, flag);
}

bool TRoom_Report::Slot_Local(int n) {
  if (!Valid_Slot(n)) return false;
  if (!facts_) Fetch_Facts(nullptr);
  return slot_local_[n - 1];
}

bool TRoom_Report::Staff_Owns_Slot(const TStaffRec* staff) { return Staff_Facts(staff).owns_slot; }
uint8_t TRoom_Report::Staff_Kind(const TStaffRec* staff) { return Staff_Facts(staff).kind; }
bool TRoom_Report::Staff_Is_Supervisor(const TStaffRec* staff) { return Staff_Facts(staff).supervisor; }

void TRoom_Report::On_Main(std::function<void()> job) { main_jobs_.push_back(std::move(job)); }
void TRoom_Report::After(std::function<void()> job) { after_jobs_.push_back(std::move(job)); }

// The list owns the event. The returned pointer may be kept by a main job, because Finish gives
// the list away only after those jobs have run.
Tgegonos_type* TRoom_Report::Add_Event(uint8_t code, const QString& data0, const QString& shown,
                                       const QString& data1, int32_t staff_id) {
  Tgegonos_type* event = New_Gegonos(Room.AA, code, data0, shown, data1, staff_id);
  events_->append(event);
  return event;
}

bool TRoom_Report::Debug() const { return Main_Window_Flags().Debug_Panel_Shown(); }

void TRoom_Report::Log(const QString& text) {
  if (Debug()) Link.Log(text);
}

QString TRoom_Report::Label() const { return QStringLiteral("[Room=") + Room.TITLE + u']'; }

void TRoom_Report::Store_Live() {
  // Compared without the lock, as both copies belong to the report; an unchanged report never
  // takes the live lock.
  bool changed = false;
#define ZENTO_FIELD_CHANGED(field) changed = changed || !(Live.field == Before.field);
  ROOM_REPORT_LIVE_FIELDS(ZENTO_FIELD_CHANGED)
#undef ZENTO_FIELD_CHANGED
  if (!changed) return;
  // The test is against the snapshot, not the record: a field the report changed overwrites what
  // was set meanwhile, while an unchanged one is left alone.
  auto live = Room.Lock_Live();
#define ZENTO_STORE_CHANGED(field) \
  if (!(Live.field == Before.field)) live->field = Live.field;
  ROOM_REPORT_LIVE_FIELDS(ZENTO_STORE_CHANGED)
#undef ZENTO_STORE_CHANGED
}

void TRoom_Report::Finish() {
  if (finished_) return;
  finished_ = true;
  if (!main_jobs_.empty()) {
    Link.Synchronize([this] {
      for (const auto& job : main_jobs_) job();
    });
  }
  // Has to come after the main jobs, which still write to the working copy, and before the later
  // jobs, which expect the record to be up to date.
  Store_Live();
  if (Save_Minibar) Link.Save_Minibar_Alarm();
  for (const auto& job : after_jobs_) job();
  // Saved last, when the main jobs have filled in the texts of the events they hold.
  if (!events_->isEmpty()) {
    Link.Save_List_To_Log(events_);  // frees the list
    events_ = nullptr;
  }
}

}  // namespace zento
