#pragma once
// One arriving group or one arriving customer as it travels between the arrival routines
// and the arriving groups window: TArrival_Rec, a common head and the part of its kind.
// Every field starts zero or empty. A record handed to the groups window with message
// 1628 or 1629 (platform/message_ids.h) belongs to the window from then on; a sender that
// finds the window closed frees it itself. The one 1629 that is sent rather than posted
// (a new group before the customer moved into it) is the window's when it answers 1.
// Main thread.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/date_time.h"

namespace zento {

enum : int32_t { ARRIVAL_KIND_GROUP = 0, ARRIVAL_KIND_CUSTOMER = 1 };

// The customer part (kind 1).
struct TArrival_Cust_Part {
  QString ONOMA;                       // at most 30 characters
  int32_t ATOMA = 0;                   // persons
  int32_t ROOM_AA = 0;                 // 0 none
  QString Room_Text;                   // number and letter as shown, at most 9 characters
  uint8_t Room_Rented = 0;             // the room's IS_RENTED, when the groups window filled it
  std::array<int32_t, 7> KEYS{};       // KEY1 .. KEY7: key ids of the prepared keys
  int32_t PMS_AA = 0;                  // 0: entered by hand
  std::array<uint16_t, 7> Key_Words{}; // the low 12 bits of BYTES_KEY1_D17D20 .. BYTES_KEY7_D17D20
  uint8_t IS_SHARE = 0;
  uint8_t ON_HOLD = 0;
};

// The group part (kind 0).
struct TArrival_Group_Part {
  QString ONOMA;          // at most 35 characters
  TDateTime ORA_IN = 0;   // arrival time of day
  TDateTime ORA_OUT = 0;  // departure time of day
  uint8_t IS_AUTO_PMS = 0;
};

struct TArrival_Rec {
  // head
  int32_t AA = 0;        // the customer's or the group's id
  int32_t GROUP_AA = 0;  // a customer's group; 0 in a group record
  int32_t Kind = ARRIVAL_KIND_GROUP;
  TDateTime HMERA_IN = 0;   // a customer's arrival date-time, a group's arrival date
  TDateTime HMERA_OUT = 0;  // departure, likewise
  // the part of the kind
  TArrival_Cust_Part Cust;
  TArrival_Group_Part Group;
};

using TArrival_Rec_Ptr = std::unique_ptr<TArrival_Rec>;

// The lParam of 1628 with wParam 4 (a customer moved to another group): the groups window
// takes the block and the record in it (which may be none).
struct TArrival_Move_Block {
  int32_t Old_Group_AA = 0;
  int32_t New_Group_AA = 0;
  int32_t Cust_AA = 0;
  TArrival_Rec_Ptr Record;
};

// wParam of 1628 (a customer) and 1629 (a group).
enum : uintptr_t {
  ARRIVAL_CUST_ADDED = 1,
  ARRIVAL_CUST_UPDATED = 2,          // the prepared keys unchanged
  ARRIVAL_CUST_UPDATED_KEYS = 21,    // the prepared keys included
  ARRIVAL_CUST_DELETED = 3,          // lParam: the customer's AA
  ARRIVAL_CUST_MOVED = 4,            // lParam: a TArrival_Move_Block
  ARRIVAL_GROUP_ADDED = 1,
  ARRIVAL_GROUP_UPDATED = 2,         // a workstation changed the group
  ARRIVAL_GROUP_DELETED = 3,         // lParam: the group's AA
};

}  // namespace zento
