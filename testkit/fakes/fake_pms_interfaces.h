#pragma once
// PMS interfaces that record what the core model asks of them, for tests.

#include <QString>
#include <QStringList>

#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/services/pms_interfaces.h"

namespace zento::testkit {

class FakePmsInterfaces : public TPmsInterfacesService {
 public:
  // One line per call, "Name(arg...)", in call order; a room shows by its AA, a guest by
  // his PMS_AA (0 for none).
  QStringList calls;

  void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) override {
    calls << QStringLiteral("FC_Send_Guest_Move(%1, %2, %3)")
                 .arg(previous_room ? previous_room->AA : 0)
                 .arg(new_room ? new_room->AA : 0)
                 .arg(guest ? guest->PMS_AA : 0);
  }
  void Log_FIAS_PMS(const QString& text) override {
    calls << QStringLiteral("Log_FIAS_PMS(%1)").arg(text);
  }
};

// Installs a FakePmsInterfaces for the lifetime of the object.
class ScopedFakePmsInterfaces {
 public:
  ScopedFakePmsInterfaces() { Set_Pms_Interfaces(&fake); }
  ~ScopedFakePmsInterfaces() { Set_Pms_Interfaces(nullptr); }
  FakePmsInterfaces fake;
};

}  // namespace zento::testkit
