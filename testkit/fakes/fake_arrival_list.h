/*
 * Stands in for the arrival list without keeping one: arguments are recorded as text, and answers
 * come from fields the test sets beforehand. The two lookups, Find_PMS_Arrival_Cust and
 * Load_Arrival_Cust_Rec, answer from pms_customers and loadable_customers and leave no record. No
 * method writes to those two fields, so creating or deleting a customer does not change what a
 * later lookup finds.
 */
#pragma once
// The arrival list, for tests: requests are recorded (a room shows by its AA, days as
// "yyyy-mm-dd", a snapshot as the key ids of its taken slots).

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/keys/key_moves.h"
#include "core/rooms/room.h"
#include "core/services/arrival_list.h"
#include "platform/date_time.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

// The recorder is a base class, so a test asks the fake itself for calls(); the names come from
// __func__ and are the bare method names.
class FakeArrivalList : public TArrivalListService, public CallRecorder {
 public:
  // The AA the next customer gets (then counts up).
  int32_t next_customer = 1;

  static QString Day(TDateTime day) {
    int y = 0, m = 0, d = 0;
    Decode_Date(day, y, m, d);
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
  }
  // Free slots are skipped, so the slot numbers do not show: keys 12 and 40 in slots 1 and 3 give
  // "[12 40]", and no taken slot gives "[]".
  static QString Keys(const TKeys_Snapshot& snapshot) {
    QStringList keys;
    for (int n = 1; n <= Key_Slot_Count; ++n)
      if (snapshot.Slot(n).TAKEN) keys << QString::number(Snapshot_Key_Id(snapshot, n));
    return QLatin1Char('[') + keys.join(QLatin1Char(' ')) + QLatin1Char(']');
  }

  int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, TDateTime arrival,
                                  TDateTime departure, bool share, int on_hold, bool notice, int32_t ro_aa,
                                  const QString& ws) override {
    record(__func__, pms_aa, name, room_aa, Day(arrival), Day(departure), share, on_hold, notice, ro_aa, ws);
    // Answers the value before counting up, so the first customer gets 1 unless the test sets
    // another start.
    return next_customer++;
  }
  // The answer of Update_Or_Create_PMS_Arrival_Cust and the group it gives back.
  bool update_found = true;
  int32_t update_group = 0;
  bool Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, int32_t cust_aa, const QString& name, TDateTime arrival,
                                         TDateTime departure, int32_t room_aa, int32_t& group_aa,
                                         TDateTime stored_arrival, bool share) override {
    // Recorded before group_aa is overwritten, so the call shows the group the caller passed in.
    record(__func__, pms_aa, cust_aa, name, Day(arrival), Day(departure), room_aa, group_aa, Day(stored_arrival),
           share);
    // When update_found is false the caller's group stays as it was.
    if (update_found) group_aa = update_group;
    return update_found;
  }
  void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, TKeys_Snapshot& snapshot, int32_t cust_aa) override {
    record(__func__, pms_aa, room, Keys(snapshot), cust_aa);
  }

  // The PMS guests in the list, by PMS_AA; the result of a move into a room.
  QMap<int32_t, TPms_Arrival_Cust> pms_customers;
  int move_result = 0;

  bool Find_PMS_Arrival_Cust(int32_t pms_aa, TPms_Arrival_Cust& customer) override {
    // On a miss the caller's customer is left untouched.
    if (!pms_customers.contains(pms_aa)) return false;
    customer = pms_customers.value(pms_aa);
    return true;
  }
  void Set_Arrival_Cust_OnHold(int32_t cust_aa, int value) override { record(__func__, cust_aa, value); }
  void Purge_Old_Arrival_Groups(TDateTime business_date) override { record(__func__, Day(business_date)); }
  // Moves nothing: the room stays as it is, and the caller gets move_result.
  int Move_Arrival_Cust_To_Room(TRoom* room, int32_t cust_aa, int32_t group_aa, int32_t pms_aa, const QString& name,
                                TDateTime arrival, TDateTime departure, bool share, bool ignore_clean) override {
    record(__func__, room, cust_aa, group_aa, pms_aa, name, Day(arrival), Day(departure), share, ignore_clean);
    return move_result;
  }
  void Move_OnHold_Customers(TRoom* room, int departure_code) override { record(__func__, room, departure_code); }
  void Notify_Arrival_Cust_Changed(int32_t id, bool by_pms_aa, bool share_override, bool share_value) override {
    record(__func__, id, by_pms_aa, share_override, share_value);
  }
  void Delete_Arrival_Cust(int32_t cust_aa, int32_t group_aa, bool with_pms_rows) override {
    record(__func__, cust_aa, group_aa, with_pms_rows);
  }
  // The customers Load_Arrival_Cust_Rec finds: a record of their AA, kind 1.
  QList<int32_t> loadable_customers;
  bool Load_Arrival_Cust_Rec(int32_t cust_aa, TArrival_Rec_Ptr& rec, bool allocate) override {
    // Cleared before the lookup, so a miss with allocate leaves rec null; without allocate a miss
    // leaves the caller's record alone.
    if (allocate) rec.reset();
    if (!loadable_customers.contains(cust_aa)) return false;
    if (allocate) rec = std::make_unique<TArrival_Rec>();
    // Reached with null when the customer is known but the caller passed no record and did not ask
    // for one.
    if (!rec) return false;
    *rec = TArrival_Rec{};
    // The record was reset just before, so nothing of a customer loaded into it earlier remains
    // beside these two fields.
    rec->AA = cust_aa;
    rec->Kind = ARRIVAL_KIND_CUSTOMER;
    return true;
  }
};

using ScopedFakeArrivalList = ScopedFake<FakeArrivalList, TArrivalListService>;

}  // namespace zento::testkit
