#pragma once
// The texts of the events that the status reports of rooms and devices record: who holds
// a key (a guest's slot, the sharing room, the guest's name), a staff member's key, the
// end of an alarm, in a given language (0 English, 1 Greek, 2 German).
//
// Every event stores two texts, DATA0 and DATA1, in the languages the settings choose
// (DATA0_LANG, DATA1_LANG), and shows a third in the events list, in the language in use.
//
// The room and staff texts read main-thread fields (key slots, guests, names, the staff
// list): call them on the main thread (a connection thread inside Synchronize).

#include "core/language.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace zento {

struct TRoom;
struct TStaffRec;

// The three texts of one event.
struct TEvent_Texts {
  QString DATA0;
  QString DATA1;
  QString SHOWN;
};

// The texts of a text built per language: in DATA0_LANG, DATA1_LANG and the language in
// use.
TEvent_Texts Event_Texts_Of(const std::function<QString(int language)>& build);

// "Key", "Κλειδί", "Schluessel".
QString Key_Word(int language);
// "Door opened by PC", "Ανοιξε η πόρτα από τον ΗΥ", "Tuer geoeffnet von PC".
QString Door_Opened_By_PC_Text(int language);

// The name of who holds the key id in the room: the room's PMS guest that holds the key,
// else the room's customer name; empty when there is neither.
QString Key_Holder_Name(const TRoom* room, int32_t key_id);

// The text of a guest key with slot variant 0..6 read at a reader of the room:
//   * the slot's label ("customer 3"), or, when the room holds the key through another
//     room's share, "Key" and the slot number;
//   * when the slot is programmed at the door or holds another key: the local-programming
//     warning, and for a slot that is not local the key's id "<>" the slot's key id;
//   * for a key of this hotel (with inside, always): the sharing room's title in
//     brackets, and ": " + the holder's name looked up in the room that owns the key;
//   * for a key of another hotel: the "doesn't reside to hotel keys" warning.
QString Customer_Key_Text(const TRoom* room, int variant, uint32_t key_id, bool our_hotel,
                          bool inside, int language);

// The text of a staff member's key: the member's surname and name; the local-programming
// warning after them unless the member's kind is the one the reader showed; the
// "doesn't reside to hotel keys" warning after that for a key of another hotel. Without
// a member the warning alone.
QString Staff_Key_Text(const TStaffRec* staff, bool kind_matches, bool our_hotel, int language);

// The text after an alarm ended because somebody came in: "because of entrance:" and the
// kind word of who is inside, else of who is at the door (presences 0..5).
QString Alarm_End_Text(int inside_presence, int outside_presence, int language);

}  // namespace zento
