#pragma once
// The main station's side of the write-key wizard's choices (keycards/key_write_choices_logic.h):
// the encoder lists of its two key writers, the rooms and shop devices of its live model
// a key can be written for with the look of their lines, the key-slot pictures and the
// clone marker of a room, the access list with its settings' area names, and the access
// word, persons and key id a job is started with. No widgets.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "keycards/key_write_choices_logic.h"

namespace zento {
struct TRoom;
}

namespace zento::keycards {

class TKey_Writer_Logic;

// ===== the encoder list
using TWizard_Writers = std::array<TKey_Writer_Logic*, 2>;
// The write wizard's lines: each writer with an encoder number above 0, a selector of 0
// or more and a usable encoder; a network encoder with its device's room number, left
// out when its record is gone.
QList<TEncoder_Line> Write_Encoder_Lines(const TWizard_Writers& writers);
// The read wizard's lines: each writer whose encoder is usable, by number and device name.
QList<TEncoder_Line> Read_Encoder_Lines(const TWizard_Writers& writers);
// The record of a network encoder (a device of kind 1 whose AA is the writer's selector);
// none for a local one or a record that is gone.
TRoom* Network_Encoder_Record(const TKey_Writer_Logic& writer);

// ===== the room list
// The records a key of the kind can be written for, in the list's order: the shop devices
// for kind 7; for the other kinds the guest rooms without a staff-owned slot, a twin pair
// once and no member of a rented family room.
QList<TRoom*> Wizard_Room_List(int kind);
// A line's text: the three-digit number and the device kind name for kind 7, else the
// number followed by " + " and the twin's number, or by the family members in brackets.
QString Room_Line_Text(const TRoom* room, int kind);
TRoom_Line_Look Room_Line_Look(const TRoom* room, bool prot_sync);

// ===== the key-slot pictures
// IMG_7x12 pictures of slots 1..7 for a chosen room; an empty slot (2) for none or a
// device.
std::array<int, 7> Slot_Pictures(const TRoom* room);
// The clone marker (IMG_23x15) drawn for the record and kind; -1 cleared and nothing
// drawn (no record or a device).
int Clone_Marker_Picture(const TRoom* room, int kind);

// ===== the facilities/access list
// The items' texts with the settings' area names.
QStringList Access_Item_Texts(int language);

// ===== what a job is started with
struct TJob_Choices {
  bool clone_mode = false;
  bool customer_mode = false;
  bool clone_check = false;  // CloneKey_Check ticked
  int kind = Kind_None;
  const TRoom* room = nullptr;
  int32_t given_access = 0;    // clone mode
  int given_persons = 0;       // clone and customer mode
  uint32_t given_key_id = 0;   // clone mode
  int persons_edit = 2;        // AtomaEdit
  TAccess_Items ticked{};
};
int32_t Job_Access_Word(const TJob_Choices& choices);
int Job_Persons(const TJob_Choices& choices);
uint32_t Job_Copy_Key_Id(const TJob_Choices& choices);

}  // namespace zento::keycards
