#pragma once
// An arrival list that records the customers the core model puts on it, for tests.

#include <QString>
#include <QStringList>

#include "core/keys/key_moves.h"
#include "core/rooms/room.h"
#include "core/services/arrival_list.h"
#include "platform/date_time.h"

namespace zento::testkit {

class FakeArrivalList : public TArrivalListService {
 public:
  // One line per call, "Name(arg...)", in call order; a room shows by its AA, days as
  // "yyyy-mm-dd", a snapshot as the key ids of its taken slots.
  QStringList calls;
  // The AA the next customer gets (then counts up).
  int32_t next_customer = 1;

  static QString Day(TDateTime day) {
    int y = 0, m = 0, d = 0;
    Decode_Date(day, y, m, d);
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
  }

  int32_t Create_PMS_Arrival_Cust(int32_t pms_aa, const QString& name, int32_t room_aa, const QString& text,
                                  TRoom* source_room, int flag, bool arrives_today, bool sharer,
                                  TDateTime arrival, TDateTime departure) override {
    calls << QStringLiteral("Create_PMS_Arrival_Cust(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(pms_aa)
                 .arg(name)
                 .arg(room_aa)
                 .arg(text)
                 .arg(source_room ? source_room->AA : 0)
                 .arg(flag)
                 .arg(arrives_today ? 1 : 0)
                 .arg(sharer ? 1 : 0)
                 .arg(Day(arrival), Day(departure));
    return next_customer++;
  }
  void Save_PMS_Cust_Keys(int32_t pms_aa, TRoom* room, const TKeys_Snapshot& snapshot,
                          int32_t arrival_cust_aa) override {
    QStringList keys;
    for (int n = 1; n <= Key_Slot_Count; ++n)
      if (snapshot.Slot(n).TAKEN) keys << QString::number(Snapshot_Key_Id(snapshot, n));
    calls << QStringLiteral("Save_PMS_Cust_Keys(%1, %2, [%3], %4)")
                 .arg(pms_aa)
                 .arg(room ? room->AA : 0)
                 .arg(keys.join(QLatin1Char(' ')))
                 .arg(arrival_cust_aa);
  }
};

// Installs a FakeArrivalList for the lifetime of the object.
class ScopedFakeArrivalList {
 public:
  ScopedFakeArrivalList() { Set_Arrival_List(&fake); }
  ~ScopedFakeArrivalList() { Set_Arrival_List(nullptr); }
  FakeArrivalList fake;
};

}  // namespace zento::testkit
