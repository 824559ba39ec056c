#include "database/room_key_columns.h"

namespace zento {

QStringList Key_Word_Columns(const QString& prefix) {
  QStringList names;
  for (const char* ending : {"_D1D4", "_D5D8", "_D9D12", "_D13D16", "_D17D20"})
    names << prefix + QLatin1String(ending);
  return names;
}

QString Slot_Key_Column(int n) { return QStringLiteral("KEY%1").arg(n); }
QString Slot_Key_Local_Column(int n) { return QStringLiteral("KEY%1_LOCAL").arg(n); }
QString Slot_Package_Local_Column(int n) { return QStringLiteral("PKG%1_LOCAL").arg(n); }
QString Slot_Flags_Column(int n) { return QStringLiteral("FAC%1").arg(n); }
QStringList Slot_Package_Columns(int n) { return Key_Word_Columns(QStringLiteral("K%1").arg(n)); }

}  // namespace zento
