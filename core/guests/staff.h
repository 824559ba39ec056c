#pragma once
// A staff member (a row of STAFF): cleaners, maintainers and other staff who carry keys
// that the room controllers know.

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/date_time.h"

namespace zento {

struct TStaffRec {
  int32_t AA = -1;             // staff number; a key's BCD room number names it
  QString SURNAME;             // at most 35 characters
  QString NAME;                // first name, at most 25 characters
  TDateTime HMERA_CREATED = 0;
  int32_t PROSBASI = 0;        // access level
  uint8_t KIND = 0;            // 1 cleaner, 2 maintainer, 3 other staff
  int32_t KEY1 = 0;            // the member's key number (magic number of the card), 0 none
  std::mutex Lock;             // guards NET_ROOMS (and the record while it is saved)
  std::unique_ptr<QList<int32_t>> NET_ROOMS;  // AAs of the rooms that accept the key (NET_KEYS)
  TDateTime ACCESS_APO = 0;    // daily access window from (time of day)
  TDateTime ACCESS_MEXRI = 0;  // daily access window to (time of day)
  TDateTime ACCESS_VALID_TILL = 0;  // last day of access
  int32_t ROOM_DB_AA = 0;      // rooms the member lodges in, 0 none
  int32_t ROOM_DB_AA2 = 0;
  uint8_t IS_SUPERVISOR = 0;   // a supervisor cleaner's key marks a room inspected
};

// A new staff record: AA -1, access all day (00:00:00.000 to 23:59:59.999) until a year
// from today, every other field zero or empty.
TStaffRec* New_Staff_Rec();
// Frees the record's room list under its lock, then the record. Nothing for none.
void Free_Staff_Rec(TStaffRec* staff);

}  // namespace zento
