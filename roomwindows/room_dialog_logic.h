#pragma once
// What every window of the room window's family decides before a writing action: the
// database is connected, else the box it shows.

#include <QString>

namespace zento {

// The main database is connected.
bool Room_Database_Connected();
// "Database connection lost.\rPlease try later." and "DATABASE ERROR", in the language in
// use.
QString Room_Database_Lost_Text();
QString Room_Database_Lost_Caption();

}  // namespace zento
