#pragma once
// The working state of one status report of a room, shared by its state steps and its
// events step. It keeps the main-thread rule of core/rooms/room.h for the whole report:
//   * the live fields are copied once under the live lock; the steps work on the copy
//     (Live) and Finish stores back, under the lock again, only the fields the report
//     changed, so that what the main thread set meanwhile (an acknowledgement, an
//     open-door request) is kept;
//   * the main-thread fields a decision needs are fetched with one Synchronize, the first
//     time one is asked for (a report that needs none makes none);
//   * the work on main-thread fields (event texts, key slots, clean states, the PMS) is
//     queued with On_Main and runs in one Synchronize in Finish;
//   * the output rules, the "In rooms" list, the column saves that read the live fields
//     and the sounds are queued with After and run once the live fields are stored.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/events/gegonos.h"
#include "core/frames/packeto.h"
#include "core/link_settings.h"
#include "core/rooms/room.h"

namespace zento {

class TClient_Link;
struct TStaffRec;

class TRoom_Report {
 public:
  TRoom_Report(TClient_Link& link, TRoom& room);
  ~TRoom_Report();
  TRoom_Report(const TRoom_Report&) = delete;
  TRoom_Report& operator=(const TRoom_Report&) = delete;

  TClient_Link& Link;
  TRoom& Room;
  TPacketo& Pckt;
  const uint32_t Now;        // tick of the report
  const TRoomLive Before;    // the live fields as the report found them
  TRoomLive Live;            // the working copy
  uint32_t Mask = 0;
  int Airc_Direction = 0;

  // The settings as the report began: every step of one report reads the same ones.
  const TLink_Settings& Config() const { return *settings_; }
  // MINIBAR_ALARM changed: Finish saves it once the live fields are stored.
  bool Save_Minibar = false;

  // --- main-thread facts of the room (fetched on first use)
  bool Is_Rented();
  bool Fac1_Flag(int flag);
  bool Slot_Local(int n);  // n 1..7
  // The member owns one of the room's key slots; false for none.
  bool Staff_Owns_Slot(const TStaffRec* staff);
  // Staff kind (1 cleaner, 2 maintainer, 3 other) and supervisor flag of a member still
  // in the staff list; 0 and false otherwise.
  uint8_t Staff_Kind(const TStaffRec* staff);
  bool Staff_Is_Supervisor(const TStaffRec* staff);
  // How many times the facts were fetched (tests and the debug log).
  int Fact_Fetches() const { return fact_fetches_; }

  // --- work queued for Finish
  void On_Main(std::function<void()> job);
  void After(std::function<void()> job);
  bool Has_Main_Work() const { return !main_jobs_.empty(); }

  // A new event appended to the report's list; its texts may be filled in by a main job.
  Tgegonos_type* Add_Event(uint8_t code, const QString& data0 = {}, const QString& shown = {},
                           const QString& data1 = {}, int32_t staff_id = 0);
  const TGegonos_List& Events() const { return *events_; }

  // Debug text is made only while the debug panel is shown.
  bool Debug() const;
  void Log(const QString& text);
  // "[Room=" + title + "]"
  QString Label() const;

  // Runs the main jobs (one Synchronize), stores the changed live fields, runs the later
  // jobs and records the events. Once.
  void Finish();

 private:
  struct Staff_Fact {
    const TStaffRec* staff = nullptr;
    bool in_list = false;
    bool owns_slot = false;
    uint8_t kind = 0;
    bool supervisor = false;
  };
  void Fetch_Facts(const TStaffRec* staff);
  const Staff_Fact& Staff_Facts(const TStaffRec* staff);
  void Store_Live();

  bool facts_ = false;
  bool rented_ = false;
  int32_t fac1_ = 0;
  std::array<bool, Key_Slot_Count> slot_local_{};
  std::array<const TStaffRec*, Key_Slot_Count> slot_owner_{};
  std::vector<Staff_Fact> staff_facts_;
  int fact_fetches_ = 0;

  std::vector<std::function<void()>> main_jobs_;
  std::vector<std::function<void()>> after_jobs_;
  TGegonos_List* events_;
  bool finished_ = false;
  std::shared_ptr<const TLink_Settings> settings_ = Link_Settings();
};

}  // namespace zento
