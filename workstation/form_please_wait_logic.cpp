/*
 * Counts ticks up to a limit and supplies two fixed English texts.
 */
#include "workstation/form_please_wait_logic.h"

namespace zento::ws {

bool TPlease_Wait_Bar::Tick() {
  // Holds at Max, so later ticks still return true until Reset.
  if (position_ < Max) ++position_;
  return position_ >= Max;
}

QString Please_Wait_Text() { return QStringLiteral("Waiting for data"); }
QString Please_Wait_Cancel() { return QStringLiteral("Cancel"); }

}  // namespace zento::ws
