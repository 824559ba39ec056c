#pragma once
// What every PMS window decides without widgets: whether a writing action may run (the
// database is connected) and the box it shows when not.

#include <QString>

namespace zento {

// The main database is connected.
bool Pms_Database_Connected();
// "Database connection lost.\rPlease try later." and "DATABASE ERROR", in the language in
// use.
QString Database_Lost_Text();
QString Database_Lost_Caption();

}  // namespace zento
