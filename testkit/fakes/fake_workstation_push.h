#pragma once
// A workstation server that records every push, for tests of the core model.

#include <QString>
#include <QStringList>

#include "core/guests/pms_guests.h"
#include "core/services/workstation_push.h"

namespace zento::testkit {

class FakeWorkstationPush : public TWorkstationPushService {
 public:
  // One line per push, "Name(arg, arg...)", in call order; a receiver shows as
  // "address:port" ("0:0" every workstation).
  QStringList calls;

  static QString Receiver(const Who_Ref& who) {
    return QStringLiteral("%1:%2").arg(who.IP).arg(who.PORT);
  }

  void Send_Other_Rooms_Rec(const Who_Ref& receiver, uint8_t sub_code, int member_slot,
                            int32_t member_aa, int owner_slot, int32_t owner_aa,
                            int32_t key_id) override {
    calls << QStringLiteral("Send_Other_Rooms_Rec(%1, %2, %3, %4, %5, %6, %7)")
                 .arg(Receiver(receiver))
                 .arg(sub_code)
                 .arg(member_slot)
                 .arg(member_aa)
                 .arg(owner_slot)
                 .arg(owner_aa)
                 .arg(key_id);
  }

  void Send_PMS_Room_Erase_To_Client(int32_t room_aa, uint8_t mode,
                                     const Who_Ref& receiver) override {
    calls << QStringLiteral("Send_PMS_Room_Erase_To_Client(%1, %2, %3)")
                 .arg(room_aa)
                 .arg(mode)
                 .arg(Receiver(receiver));
  }

  void Send_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code) override {
    calls << QStringLiteral("Send_PMS_Guest_Rec(%1, %2)").arg(guest.PMS_AA).arg(code);
  }
};

// Installs a FakeWorkstationPush for the lifetime of the object.
class ScopedFakeWorkstationPush {
 public:
  ScopedFakeWorkstationPush() { Set_Workstation_Push(&fake); }
  ~ScopedFakeWorkstationPush() { Set_Workstation_Push(nullptr); }
  FakeWorkstationPush fake;
};

}  // namespace zento::testkit
