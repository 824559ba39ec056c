/*
 * Applies the wizard's choices to the live rooms, devices and key writers. The list functions
 * collect what the operator can pick, the text, look and picture functions describe the picked or
 * listed record, and the Job functions turn the final choices into the values a job starts with.
 * Records are passed as plain pointers into the global lists and are not owned here. The Job
 * functions share one precedence: clone mode first, then the clone box, then the operator's own
 * entries.
 */
#include "keycards/key_write_choices_rooms.h"

#include <algorithm>

#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"
#include "core/settings.h"
#include "keycards/key_writer_logic.h"

namespace zento::keycards {

namespace {

constexpr int Choices_Encoder_Kind = 1;  // device kind of a network card encoder

// A missing writer counts as unusable, so callers may pass an empty place of the writer table; a
// result of 0 from Check_Encoder means usable.
bool Choices_Writer_Usable(TKey_Writer_Logic* writer) { return writer && writer->Check_Encoder() == 0; }

}  // namespace

// ===== the encoder list

TRoom* Network_Encoder_Record(const TKey_Writer_Logic& writer) {
  // A null result has two meanings, a local encoder or a record that is gone; Write_Encoder_Lines
  // tells them apart by calling this for selectors above 0.
  const TEncoder_Config& encoder = writer.Encoder();
  if (!encoder.Network()) return nullptr;
  return Devices_List.Find_By_AA(encoder.selector, Choices_Encoder_Kind);
}

QList<TEncoder_Line> Write_Encoder_Lines(const TWizard_Writers& writers) {
  QList<TEncoder_Line> lines;
  for (int i = 0; i < static_cast<int>(writers.size()); ++i) {
    TKey_Writer_Logic* writer = writers[i];
    if (!writer) continue;
    const TEncoder_Config& encoder = writer->Encoder();
    // The number and selector are tested first, so Check_Encoder is not called for a writer that
    // is left out anyway.
    if (encoder.number <= 0 || encoder.selector < 0 || !Choices_Writer_Usable(writer)) continue;
    QString text = QString::number(encoder.number) + QStringLiteral(". ") + writer->Device_Name();
    if (encoder.selector > 0) {
      const TRoom* device = Network_Encoder_Record(*writer);
      if (!device) continue;
      text += QLatin1Char(' ') + Get_Room_Number_Str(device);
    }
    lines << TEncoder_Line{text, i};
  }
  return lines;
}

// Unlike the write list, this one does not test number or selector and adds no room number, so a
// network encoder stays listed even when its device record is gone.
QList<TEncoder_Line> Read_Encoder_Lines(const TWizard_Writers& writers) {
  QList<TEncoder_Line> lines;
  for (int i = 0; i < static_cast<int>(writers.size()); ++i) {
    TKey_Writer_Logic* writer = writers[i];
    if (!Choices_Writer_Usable(writer)) continue;
    lines << TEncoder_Line{QString::number(writer->Encoder().number) + QStringLiteral(". ") + writer->Device_Name(), i};
  }
  return lines;
}

// ===== the room list

QList<TRoom*> Wizard_Room_List(int kind) {
  QList<TRoom*> list;
  const QList<TRoom*>& rooms = Rooms_List.RawList();
  if (rooms.isEmpty()) return list;
  // A shop key is written for a device, so the staff, twin and family rules below do not apply to
  // it.
  if (kind == Kind_Shop) {
    for (TRoom* room : rooms)
      if (room->XPORT_TYPE == XPORT_SHOP) list << room;
  } else {
    for (TRoom* room : rooms) {
      if (room->XPORT_TYPE != XPORT_ROOM || !Room_Has_No_Staff_Key(room)) continue;
      if (Is_Twin_Room(room)) {
        // Whichever room of the pair comes first in the raw list is kept, and the second finds it
        // here by TWIN_AA. The twin test comes before the family test, so a twin room is not
        // checked for a family parent.
        const bool twin_listed = std::any_of(list.begin(), list.end(),
                                             [&](const TRoom* r) { return r->AA == room->TWIN_AA; });
        if (!twin_listed) list << room;
      } else if (room->FAMILY_PARENT) {
        // A member is offered by itself as long as its parent is not rented; the parent has no
        // FAMILY_PARENT of its own to test and goes through the last branch.
        if (!room->FAMILY_PARENT->IS_RENTED) list << room;
      } else {
        list << room;
      }
    }
  }
  // Sorting waits until the list is complete, so the raw order decides which twin is kept; the
  // stable sort leaves rooms with equal titles in that order.
  std::stable_sort(list.begin(), list.end(),
                   [](const TRoom* a, const TRoom* b) { return Compare_Rooms_By_Title(a, b) < 0; });
  return list;
}

QString Room_Line_Text(const TRoom* room, int kind) {
  if (!room) return QString();
  if (kind == Kind_Shop) return Get_Room_Number_Str3(room) + QLatin1Char(' ') + Settings.S_Names[5];
  QString text = Get_Room_Number_Str3(room);
  // A twin takes precedence over family members, in the same order as the pictures of
  // Room_Line_Look.
  if (room->TWIN)
    text += QStringLiteral(" + ") + Get_Room_Number_Str3(room->TWIN);
  else if (room->FAMILY_MEMBERS && !room->FAMILY_MEMBERS->isEmpty())
    text += QStringLiteral(" (") + Family_Members_Text(room) + QLatin1Char(')');
  return text;
}

TRoom_Line_Look Room_Line_Look(const TRoom* room, bool prot_sync) {
  TRoom_Line_Look look;
  // Set before the null test, so that a line without a room still leaves space for the PMS column
  // and its text lines up with the others.
  look.pms_column = prot_sync;
  if (!room) return look;
  look.pms_picture = prot_sync && room->PMS_ENABLED;
  if (Is_Twin_Room(room))
    look.kind_picture = 10;
  else if (Is_Family_Parent(room))
    look.kind_picture = 50;
  else if (room->FAMILY_PARENT)
    look.kind_picture = 51;
  look.rented = room->IS_RENTED;
  return look;
}

// ===== the key-slot pictures

std::array<int, 7> Slot_Pictures(const TRoom* room) {
  // Slots count from 1 and the array from 0, so slot 7 goes to index 6; Key_Slot_Count must not
  // exceed the array's 7 places.
  std::array<int, 7> pictures{};
  for (int slot = 1; slot <= Key_Slot_Count; ++slot) {
    bool held = false;
    pictures[slot - 1] = room && room->XPORT_TYPE == XPORT_ROOM ? Key_Slot_Image(room, slot, held) : Empty_Slot_Picture;
  }
  return pictures;
}

int Clone_Marker_Picture(const TRoom* room, int kind) {
  // -1 means draw nothing, whereas Clone_Marker_None is a picture of its own, used for a room with
  // no key to clone.
  if (!room || room->XPORT_TYPE != XPORT_ROOM) return -1;
  const int slot = Key_Type_To_Slot(kind);
  if (slot < 1) return Clone_Marker_None;
  const TKeySlot& s = room->Slot(slot);
  // An empty or local slot is sorted out before the owner is looked at, so the markers below stand
  // for a slot with a key that is not local.
  if (s.KEY == 0 || s.LOCAL) return Clone_Marker_None;
  // In the reserved slot an owned key counts as held when the room's guests have the same key, and
  // as the emergency key otherwise.
  if (slot == Reserved_Key_Slot) {
    if (!s.OWNER) return Clone_Marker_Not_Owned;
    return Room_Guests_Have_Key(room, s.KEY) ? Clone_Marker_Held : Clone_Marker_Emergency;
  }
  return s.OWNER ? Clone_Marker_Held : Clone_Marker_Not_Owned;
}

// ===== the facilities/access list

QStringList Access_Item_Texts(int language) { return Access_Item_Texts(language, Settings.S_Names); }

// ===== what a job is started with

int32_t Job_Access_Word(const TJob_Choices& choices) {
  // Clone mode takes the given word as it is. With the clone box ticked the word comes from the
  // copied slot, and without a room it is 0; the ticks are not used as a substitute.
  if (choices.clone_mode) return choices.given_access;
  if (choices.clone_check)
    return choices.room ? Access_Word_Of_Facilities(choices.room->Slot(Copy_Slot_Of_Kind(choices.kind)).FAC) : 0;
  return Access_Word_Of(choices.ticked);
}

int Job_Persons(const TJob_Choices& choices) {
  if (choices.clone_mode) return choices.given_persons;
  // With the clone box ticked, a room with ATOMA 3 gives 3 even when the edit says 2. Without a
  // room the box has no effect here and the later rules decide, down to 1 person.
  if (choices.clone_check && choices.room) return choices.room->ATOMA;
  if (choices.customer_mode) return choices.given_persons;
  if (choices.room) return choices.persons_edit;
  return 1;
}

uint32_t Job_Copy_Key_Id(const TJob_Choices& choices) {
  if (choices.clone_mode) return choices.given_key_id;
  // Uses the same slot as Job_Access_Word, so that the copied id and the access word belong to one
  // key. A result of 0 means that there is no key to copy.
  if (choices.clone_check && choices.room)
    return static_cast<uint32_t>(choices.room->Slot(Copy_Slot_Of_Kind(choices.kind)).KEY);
  return 0;
}

}  // namespace zento::keycards
