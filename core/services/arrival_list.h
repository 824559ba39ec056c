#pragma once
// What the system asks of the arrival list (the guests and groups windows): a PMS guest
// who cannot be placed in the room he moves to waits there as an arrival customer, with
// his keys, and the customers waiting for a room move in once it is ready. The guests
// subsystem installs the real one at start; tests install
// testkit/fakes/fake_arrival_list.h. Without one installed nobody is put on the list and
// nobody waits.

#include <QString>

#include <array>
#include <cstdint>

#include "core/services/service_slot.h"
#include "platform/date_time.h"

namespace zento {

struct TRoom;
struct TKeys_Snapshot;

class TArrivalListService {
 public:
  virtual ~TArrivalListService() = default;

  // --- PMS guests of a room (main thread)
  // Makes an arrival customer (an ARRIVAL_CUSTS row) of the PMS guest for the room
  // room_aa: name, the PMS text, the room the guest came from, whether he arrives today
  // and is a sharer, and the arrival and departure days; flag is the list's own (a guest
  // move passes 1). Answers the customer's AA, or 0 when none could be made.
  virtual int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa,
                                          const QString& text, TRoom* source_room, int flag,
                                          bool arrives_today, bool sharer, TDateTime arrival,
                                          TDateTime departure) = 0;
  // Stores the snapshot's keys with the arrival customer (their database form) and ends
  // their sharing with other rooms.
  virtual void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, const TKeys_Snapshot& snapshot,
                                  int32_t arrival_cust_aa) = 0;

  // --- guests waiting for a room (main thread): move them into the room; mode 1 or 2
  virtual void Move_OnHold_Customers(TRoom* room, int mode) = 0;

  // --- the PMS's guests in the list (main thread)
  // The arrival customer of a PMS guest; false when the guest is not in the list.
  struct TPms_Arrival_Cust {
    int32_t AA = 0;
    int32_t Group_AA = 0;
    TDateTime Arrival = 0;    // HMERA_IN
    bool On_Hold = false;
    int32_t Room_AA = 0;      // the room he waits for, 0 none
    QString Name;             // ONOMA
    TDateTime Departure = 0;  // HMERA_OUT
  };
  virtual bool Find_PMS_Arrival_Cust(int32_t pms_aa, TPms_Arrival_Cust& customer) = 0;
  // Updates the customer of that PMS guest when he arrives on the same day, else makes
  // him anew (in the room room_aa); answers the customer's AA, 0 when none.
  virtual int32_t Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, bool sharer,
                                                    int32_t room_aa, TDateTime departure, TDateTime arrival) = 0;
  // Checks the arrival customer into the room with his stored keys: 0 done, 1 no room,
  // 2, 7 or 8 the room stays another guest's, 4 the keys do not fit, 5 the room is not
  // ready (the customer is put on hold), 6 the room is not the PMS's.
  virtual int Move_Arrival_Cust_To_Room(TRoom* room, int32_t group_aa, int32_t customer_aa, bool force,
                                        bool sharer, TDateTime departure, TDateTime arrival,
                                        const QString& name, int32_t pms_aa) = 0;
  virtual void Set_Arrival_Cust_OnHold(int32_t customer_aa, bool on_hold) = 0;
  // Deletes the groups that arrived more than 5 days before the business date.
  virtual void Purge_Old_Arrival_Groups(TDateTime business_date) = 0;
  // The keys of the arrival customer (ARRIVAL_CUSTS.AA) changed, a key written or
  // erased: the workstations are sent the entry again.
  virtual void Notify_Arrival_Cust_Changed(int32_t customer_aa) = 0;

  // --- arriving customers changed by a workstation (main thread)
  // Deletes the customer of the group (with its PMS rows when asked) and tells the
  // workstations (their customer record with status 3).
  virtual void Delete_Arrival_Cust(int32_t customer_aa, int32_t group_aa, bool with_pms_rows) = 0;
  // The customer's 126-byte record as the groups window takes it; false when there is
  // no such customer.
  virtual bool Load_Arrival_Cust_Rec(int32_t customer_aa, std::array<uint8_t, 126>& record) = 0;
};

// While no arrival list is there.
class TNo_Arrival_List final : public TArrivalListService {
 public:
  int32_t Create_PMS_Arrival_Cust(int32_t, const QString&, int32_t, const QString&, TRoom*, int, bool, bool,
                                  TDateTime, TDateTime) override {
    return 0;
  }
  void Save_PMS_Cust_Keys(int32_t, TRoom*, const TKeys_Snapshot&, int32_t) override {}
  void Move_OnHold_Customers(TRoom*, int) override {}
  bool Find_PMS_Arrival_Cust(int32_t, TPms_Arrival_Cust&) override { return false; }
  int32_t Update_Or_Create_PMS_Arrival_Cust(int32_t, const QString&, bool, int32_t, TDateTime, TDateTime) override {
    return 0;
  }
  int Move_Arrival_Cust_To_Room(TRoom*, int32_t, int32_t, bool, bool, TDateTime, TDateTime, const QString&,
                                int32_t) override {
    return 1;
  }
  void Set_Arrival_Cust_OnHold(int32_t, bool) override {}
  void Purge_Old_Arrival_Groups(TDateTime) override {}
  void Notify_Arrival_Cust_Changed(int32_t) override {}
  void Delete_Arrival_Cust(int32_t, int32_t, bool) override {}
  bool Load_Arrival_Cust_Rec(int32_t, std::array<uint8_t, 126>&) override { return false; }
};

inline TArrivalListService& Arrival_List() { return Installed_Or<TArrivalListService, TNo_Arrival_List>(); }

}  // namespace zento
