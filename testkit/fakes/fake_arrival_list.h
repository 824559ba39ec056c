#pragma once
// The arrival list, for tests: requests are recorded (a room shows by its AA, days as
// "yyyy-mm-dd", a snapshot as the key ids of its taken slots).

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/keys/key_moves.h"
#include "core/rooms/room.h"
#include "core/services/arrival_list.h"
#include "platform/date_time.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeArrivalList : public TArrivalListService, public CallRecorder {
 public:
  // The AA the next customer gets (then counts up).
  int32_t next_customer = 1;

  static QString Day(TDateTime day) {
    int y = 0, m = 0, d = 0;
    Decode_Date(day, y, m, d);
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
  }
  static QString Keys(const TKeys_Snapshot& snapshot) {
    QStringList keys;
    for (int n = 1; n <= Key_Slot_Count; ++n)
      if (snapshot.Slot(n).TAKEN) keys << QString::number(Snapshot_Key_Id(snapshot, n));
    return QLatin1Char('[') + keys.join(QLatin1Char(' ')) + QLatin1Char(']');
  }

  int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, const QString& text,
                                  TRoom* source_room, int flag, bool arrives_today, bool sharer,
                                  TDateTime arrival, TDateTime departure) override {
    record(__func__, pms_aa, name, room_aa, text, source_room, flag, arrives_today, sharer, Day(arrival),
           Day(departure));
    return next_customer++;
  }
  void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, const TKeys_Snapshot& snapshot,
                          int32_t arrival_cust_aa) override {
    record(__func__, pms_aa, room, Keys(snapshot), arrival_cust_aa);
  }
  void Move_OnHold_Customers(TRoom* room, int mode) override { record(__func__, room, mode); }

  // The PMS guests in the list, by PMS_AA; the result of a move into a room.
  QMap<int32_t, TPms_Arrival_Cust> pms_customers;
  int move_result = 0;

  bool Find_PMS_Arrival_Cust(int32_t pms_aa, TPms_Arrival_Cust& customer) override {
    if (!pms_customers.contains(pms_aa)) return false;
    customer = pms_customers.value(pms_aa);
    return true;
  }
  int32_t Update_Or_Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, bool sharer, int32_t room_aa,
                                            TDateTime departure, TDateTime arrival) override {
    record(__func__, pms_aa, name, sharer, room_aa, Day(departure), Day(arrival));
    return next_customer++;
  }
  int Move_Arrival_Cust_To_Room(TRoom* room, int32_t group_aa, int32_t customer_aa, bool force, bool sharer,
                                TDateTime departure, TDateTime arrival, const QString& name,
                                int32_t pms_aa) override {
    record(__func__, room, group_aa, customer_aa, force, sharer, Day(departure), Day(arrival), name, pms_aa);
    return move_result;
  }
  void Set_Arrival_Cust_OnHold(int32_t customer_aa, bool on_hold) override { record(__func__, customer_aa, on_hold); }
  void Purge_Old_Arrival_Groups(TDateTime business_date) override { record(__func__, Day(business_date)); }
  void Notify_Arrival_Cust_Changed(int32_t customer_aa) override { record(__func__, customer_aa); }
  void Delete_Arrival_Cust(int32_t customer_aa, int32_t group_aa, bool with_pms_rows) override {
    record(__func__, customer_aa, group_aa, with_pms_rows);
  }
  // The customers Load_Arrival_Cust_Rec finds: their AA in the record's first four bytes.
  QList<int32_t> loadable_customers;
  bool Load_Arrival_Cust_Rec(int32_t customer_aa, std::array<uint8_t, 126>& record) override {
    record.fill(0);
    if (!loadable_customers.contains(customer_aa)) return false;
    for (int i = 0; i < 4; ++i) record[i] = static_cast<uint8_t>(static_cast<uint32_t>(customer_aa) >> (8 * i));
    return true;
  }
};

using ScopedFakeArrivalList = ScopedFake<FakeArrivalList, TArrivalListService>;

}  // namespace zento::testkit
