/*
 * Turns a room-changed mask into readable text: a full mask gets one name, otherwise a table is
 * walked in order and the names of matching entries are joined.
 */
#include "core/rooms/room_change_mask.h"

#include <array>

#include "core/routines/text_routines.h"

namespace zento {

QString Change_Flags_Text(uint32_t mask) {
  if ((mask & GRID1_DRAW_ALL) == GRID1_DRAW_ALL) return QStringLiteral("GRID1_DRAW_ALL");
  struct Named {
    uint32_t bits;
    const char* name;
  };
  static constexpr std::array<Named, 15> names{{
      {CHANGED_NAMES, "NAMES"},
      {CHANGED_DIRTY, "DIRTY"},
      {CHANGED_MAKE_MY_ROOM, "MAKE_MY_ROOM"},
      {CHANGED_IN, "IN"},
      {CHANGED_OUT, "OUT"},
      {CHANGED_BALKONI, "BALKONI"},
      {CHANGED_OUT_OF_ORDER, "OUT_OF_ORDER"},
      {CHANGED_SERVICE, "SERVICE"},
      {CHANGED_MINI_BAR, "MINI_BAR"},
      {CHANGED_BATH_ALARM, "BATH_ALARM"},
      {CHANGED_POWER_DOWN, "POWER_DOWN"},
      {CHANGED_RADAR, "RADAR"},
      {CHANGED_FIRE_ALARM, "FIRE_ALARM"},
      {CHANGED_STATUS, "STATUS"},
      {CHANGED_TEMPER, "TEMPER"},
  }};
  const QString separator = QStringLiteral(" | ");
  QString text;
  // One shared bit is enough for a match, so 0x2003 gives "NAMES | DIRTY | STATUS", 0x2000 being
  // part of CHANGED_STATUS.
  for (const Named& n : names)
    if (mask & n.bits) text = Join_Distinct(text, QLatin1String(n.name), separator);
  return text;
}

}  // namespace zento
