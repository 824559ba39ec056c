#pragma once
// The rules of the staff list and its two sub-windows over plain values, shared with the
// workstation's own staff windows: which members a list or a picker shows, its heading,
// the search by typing, the red validity date, the order of the room lists, the rooms
// and devices a network key may open, the rooms a member may lodge in, and the end of
// the access window. No live model and no data module here.

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

// Staff kinds of a list's filter: 0 every member, 1 cleaners, 2 maintainers, 3 all staff.
enum : int { Staff_Filter_All = 0, Staff_Filter_Cleaners = 1, Staff_Filter_Maintainers = 2, Staff_Filter_Staff = 3 };

// Kind 0 is never listed; a picker lists the members of its filter's kind, or every one
// with filter 3 (and 0).
bool Staff_Row_Shown(uint8_t kind, bool picker, int filter);

// The list's heading: "ALL PERSONNEL" outside a picker; a picker's is "Cleaners",
// "Maintainers" or "Staff" by its filter, "ALL PERSONNEL" for 0. Language 0 English,
// 1 Greek, 2 German.
QString Staff_List_Heading(int filter, bool picker, int language);

// The search by typing: the row's upper-cased "Surname Name" starts with the typed text
// (upper case), with the Greek letters on the same keys of the Latin ones typed, or with
// the Latin transliteration of the Greek ones typed. An empty text matches nothing.
bool Staff_Search_Matches(const QString& surname_name, const QString& typed);

// The valid-till date is past (and shown red) when the present moment is later than it.
constexpr bool Staff_Validity_Past(TDateTime now, TDateTime valid_till) { return now > valid_till; }

// The end of the daily access window from the "to" field: "23:59" means the end of the
// day, 23:59:59.999; any other time is taken with zero seconds.
TDateTime Staff_Access_Until(int hour, int minute);

// The order of the room lists: the room's number text cut to its first half when longer
// than four characters, left-padded with "0" to four, compared without regard to case;
// of equal keys the longer number text first. Negative, 0 or positive.
QString Room_Order_Key(const QString& number_text);
int Compare_Room_Order(const QString& a, const QString& b);

// Devices of kind -1 (unknown) and 1 (card encoders) are never offered to a network key.
constexpr bool Net_Key_Offers_Kind(int16_t xport_type) { return xport_type != -1 && xport_type != 1; }

// The text of a room or device in the lists of rooms and devices: a room (kind 0 or less)
// its title; a device its customer name when it has one, else its kind's name followed
// directly by its title.
QString Room_Device_Item_Text(int16_t xport_type, const QString& title, const QString& customer_name,
                              const QString& kind_name);

// What a room's lodging offer depends on.
struct TLodging_Room_Facts {
  int16_t Xport_Type = 0;
  bool Has_Twin = false;
  bool Is_Virtual = false;        // a family room
  bool Pms_Controlled = false;    // PMS synchronisation on and the room under the PMS
  bool Is_Rented = false;
  bool Has_Staff_Key = false;     // a staff member owns one of its key slots
  bool Has_Free_Owner_Slot = false;  // one of its key slots has no owner
  bool Is_Members_Lodging = false;   // one of the member's two lodging rooms
};
// A plain room, no twin, no family room, not under the PMS, not one of his lodging rooms,
// and either free or let to staff with a slot still without owner.
bool Lodging_Room_Offered(const TLodging_Room_Facts& room);

}  // namespace zento
