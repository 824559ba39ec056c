#pragma once
// What the system asks of the arrival list (the guests and groups windows): a PMS guest
// who cannot be placed in the room he moves to waits there as an arrival customer, with
// his keys, and the customers waiting for a room move in once it is ready. The guests
// subsystem installs the real one at start; tests install
// testkit/fakes/fake_arrival_list.h. Without one installed nobody is put on the list and
// nobody waits.

#include <QString>

#include <cstdint>

#include "core/guests/arrival_rec.h"
#include "core/services/service_slot.h"
#include "platform/date_time.h"

namespace zento {

struct TRoom;
struct TKeys_Snapshot;

class TArrivalListService {
 public:
  virtual ~TArrivalListService() = default;

  // --- PMS guests as arrival customers (main thread)
  // A new arrival customer of the PMS guest in the PMS group of his arrival day (made
  // when there is none): the name, the room (0 none) with the share flag and the on-hold
  // value, the arrival and departure, the room he comes from (RO_AA) and the PMS's
  // workstation text (WS), both kept for his check-in. With notice the room notice is
  // shown and the workstations show theirs. Answers the customer's AA, or 0 when no day
  // group could be stored.
  virtual int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, TDateTime arrival,
                                          TDateTime departure, bool share, int on_hold, bool notice, int32_t ro_aa,
                                          const QString& ws) = 0;
  // The arrival customer of the PMS guest is updated, or moved to the group of another
  // arrival day. With cust_aa and group_aa 0 he is looked up by pms_aa; otherwise the
  // given customer, group and stored arrival are taken. False when he has none (the
  // caller then makes one); group_aa then holds his (new) group.
  virtual bool Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, int32_t cust_aa, const QString& name,
                                                 TDateTime arrival, TDateTime departure, int32_t room_aa,
                                                 int32_t& group_aa, TDateTime stored_arrival, bool share) = 0;
  // Stores the snapshot's keys as the prepared keys of the guest's arrival customer
  // (cust_aa, or found by pms_aa for 0) and ends their sharing with other rooms.
  virtual void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, TKeys_Snapshot& snapshot, int32_t cust_aa) = 0;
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
  // ON_HOLD := value when it differs.
  virtual void Set_Arrival_Cust_OnHold(int32_t cust_aa, int value) = 0;
  // Deletes the groups that arrived more than 5 days before the business date.
  virtual void Purge_Old_Arrival_Groups(TDateTime business_date) = 0;

  // --- moves into rooms (main thread)
  // Checks the arrival customer into the room with his prepared keys: 0 done, 1 no room,
  // 2 the rented room could not be emptied, 4 the keys do not fit, 5 the room is not
  // clean and inspected (the customer is put on hold), 6 the room is not the PMS's, 7 a
  // customer entered by hand for a room still rented, 8 another PMS guest still stays.
  virtual int Move_Arrival_Cust_To_Room(TRoom* room, int32_t cust_aa, int32_t group_aa, int32_t pms_aa,
                                        const QString& name, TDateTime arrival, TDateTime departure, bool share,
                                        bool ignore_clean) = 0;
  // The room was reported clean and inspected: guests whose stay is over leave, and the
  // customers waiting for it today move in; the departure code is kept as GONE_HOW of
  // the PMS guests checked out.
  virtual void Move_OnHold_Customers(TRoom* room, int departure_code) = 0;

  // --- the list and the groups window (main thread)
  // The customer (by AA, or by PMS_AA) is sent again to the workstations and the groups
  // window, with the given share mark in place of the stored one when asked.
  virtual void Notify_Arrival_Cust_Changed(int32_t id, bool by_pms_aa, bool share_override, bool share_value) = 0;
  // Deletes the customer (not 0), with its PMS rows when asked, and the group (not 0) when
  // that left it empty; the workstations and the groups window are told.
  virtual void Delete_Arrival_Cust(int32_t cust_aa, int32_t group_aa, bool with_pms_rows) = 0;
  // The customer's record: with allocate a new one (none when the row is missing), else
  // the given one is overwritten. False when there is no such customer.
  virtual bool Load_Arrival_Cust_Rec(int32_t cust_aa, TArrival_Rec_Ptr& record, bool allocate) = 0;
};

// While no arrival list is there.
class TNo_Arrival_List final : public TArrivalListService {
 public:
  int32_t Create_PMS_Arrival_Cust(int32_t, const QString&, int32_t, TDateTime, TDateTime, bool, int, bool, int32_t,
                                  const QString&) override {
    return 0;
  }
  bool Update_Or_Create_PMS_Arrival_Cust(int32_t, int32_t, const QString&, TDateTime, TDateTime, int32_t, int32_t&,
                                         TDateTime, bool) override {
    return false;
  }
  void Save_PMS_Cust_Keys(int32_t, TRoom*, TKeys_Snapshot&, int32_t) override {}
  bool Find_PMS_Arrival_Cust(int32_t, TPms_Arrival_Cust&) override { return false; }
  void Set_Arrival_Cust_OnHold(int32_t, int) override {}
  void Purge_Old_Arrival_Groups(TDateTime) override {}
  int Move_Arrival_Cust_To_Room(TRoom*, int32_t, int32_t, int32_t, const QString&, TDateTime, TDateTime, bool,
                                bool) override {
    return 1;
  }
  void Move_OnHold_Customers(TRoom*, int) override {}
  void Notify_Arrival_Cust_Changed(int32_t, bool, bool, bool) override {}
  void Delete_Arrival_Cust(int32_t, int32_t, bool) override {}
  bool Load_Arrival_Cust_Rec(int32_t, TArrival_Rec_Ptr& record, bool allocate) override {
    if (allocate) record.reset();
    return false;
  }
};

inline TArrivalListService& Arrival_List() { return Installed_Or<TArrivalListService, TNo_Arrival_List>(); }

}  // namespace zento
