#pragma once
// Which window system a window program starts on. Qt ends the program (abort) when the
// platform it is told to use cannot start, as the X display does when DISPLAY is set but
// nothing answers there (a closed session, a stale forward). So unless someone chose a
// platform in QT_QPA_PLATFORM, the program asks Qt for the first of the X display and no
// display at all (offscreen, the program runs on without showing windows) that works.

#include <QString>

namespace zento {

// Before the application object. True when it made the choice (nobody had chosen).
bool chooseWindowPlatform();

// The line that tells which platform the program came up on (Qt's platform name), and
// why when it fell back to none.
QString windowPlatformLine(const QString& platform_name, bool chosen_here);

}  // namespace zento
