/*
 * Sets Qt's platform choice in the process environment and words the outcome as one line; the bool
 * from the first call goes into the second as chosen_here.
 */
#include "platform/window_platform.h"

namespace zento {

namespace {

constexpr char Platform_Variable[] = "QT_QPA_PLATFORM";
// Qt tries these in turn and takes the first that starts.
constexpr char Display_Then_None[] = "xcb;offscreen";

}  // namespace

bool chooseWindowPlatform() {
  if (!qEnvironmentVariableIsEmpty(Platform_Variable)) return false;
  qputenv(Platform_Variable, Display_Then_None);
  return true;
}

QString windowPlatformLine(const QString& platform_name, bool chosen_here) {
  if (platform_name != QStringLiteral("offscreen"))
    return QStringLiteral("window platform: %1").arg(platform_name);
  const QString display = qEnvironmentVariable("DISPLAY");
  // An offscreen the user chose is no failed display, so only a choice made here may blame
  // DISPLAY.
  if (chosen_here && !display.isEmpty())
    return QStringLiteral("the display %1 cannot be reached: running offscreen, without windows").arg(display);
  return QStringLiteral("window platform: offscreen, without windows");
}

}  // namespace zento
