#pragma once
// The PMS guests of a room: the guests the property management system put into it, each
// with the key ids of the cards made for them. One list is shared by twin rooms and by a
// family's members (TRoom::PMS_GUESTS).

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/date_time.h"

namespace zento {

struct TRoom;

struct TPMS_Guest {
  int32_t PMS_AA = 0;          // the guest's number in the PMS
  QString NAME;                // at most 30 characters
  TDateTime HMERA_RENTED = 0;  // arrival
  TDateTime HMERA_TO_FREE = 0; // departure
  int32_t ROOM_AA = 0;         // the room the guest is in
  int32_t SHARE_GAA = 0;       // the guest's share group in the PMS
  std::unique_ptr<QList<int32_t>> KEYS;  // key ids of the guest's cards, or none
};

struct TPMS_Guest_List {
  std::vector<std::unique_ptr<TPMS_Guest>> Guests;
};

// One of the room's guests holds the key id. False for no room or a key id of 0.
bool Room_Guests_Have_Key(const TRoom* room, int32_t key_id);

}  // namespace zento
