/*
 * Decides whether a FIAS key request can be met and fills the job that says where its keys go. A
 * guest in a rented room gets slots of that room, its twin or its family parent; otherwise the
 * keys belong to an arrival entry, which is created when none is found. For a new key the old keys
 * are cleared, for a duplicate they stay. The request record is also written to, since it carries
 * texts back, and each refusal passes through one lambda.
 */
#include "keycards/fias_key_creation.h"

#include <QString>

#include "core/business_date.h"
#include "core/guests/pms_guests.h"
#include "core/keys/fias_key_fields.h"
#include "core/keys/key_slots.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/services/arrival_list.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "core/services/pms_interfaces.h"
#include "keycards/pms_keys.h"
#include "platform/cp1253.h"

namespace zento::keycards {

namespace off = fias_offset;

namespace {

constexpr uint8_t Fias_Guest_Change = 3;
constexpr int Name_Length = 30;

QString Field_Text(const FIAS_Rec& rec, std::size_t offset, std::size_t max_length) {
  const std::string bytes = Fias_Get_String(rec, offset, max_length);
  return Cp1253_Decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void Set_Field_Text(FIAS_Rec& rec, std::size_t offset, std::size_t max_length, const QString& text) {
  const QByteArray bytes = Cp1253_Encode(text);
  Fias_Set_String(rec, offset, max_length, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// K#: the number of keys, 1 when it is not a number.
int Key_Count(const FIAS_Rec& rec) {
  bool ok = false;
  const int keys = Field_Text(rec, off::Key_Count, 2).trimmed().toInt(&ok);
  return ok ? keys : 1;
}

// A null room matches nothing, so TWIN can be passed without a test.
bool Matches(const TRoom* room, int32_t number, char letter) {
  return room && room->ROOM_NAME == number && room->RLETTER == letter;
}

bool Family_Matches(const TRoom* parent, int32_t number, char letter) {
  if (!parent->FAMILY_MEMBERS) return false;
  for (const TRoom* member : *parent->FAMILY_MEMBERS)
    if (Matches(member, number, letter)) return true;
  return false;
}

// The room of the key: the guest's room, its twin, or its rented family (the parent).
TRoom* Key_Target(TRoom* room, int32_t number, char letter) {
  if (Matches(room, number, letter)) return room;
  if (Matches(room->TWIN, number, letter)) return room->TWIN;
  // Family keys are kept on the parent: a guest in member 101 of rented parent 100 who asks for
  // 102 is sent to 100. The else branch covers a guest whose own room is the parent.
  if (TRoom* parent = room->FAMILY_PARENT; parent && parent->IS_RENTED) {
    if (Matches(parent, number, letter) || Family_Matches(parent, number, letter)) return parent;
  } else if (room->IS_RENTED && Is_Family_Parent(room) && Family_Matches(room, number, letter)) {
    return room;
  }
  return nullptr;
}

// The slots free once the guest's present keys are taken out of the room.
int Free_Slots_After_Removal(const TRoom* room, int32_t pms_aa) {
  // Only counts and removes nothing, so a refusal leaves the guest's keys in place. Two empty
  // slots and three holding this guest's keys give 5.
  int free = Count_Free_Key_Slots(room);
  const TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, room);
  if (!guest || !guest->KEYS) return free;
  for (int slot = 1; slot <= Key_Slot_Count; ++slot)
    if (room->Slot(slot).KEY != 0 && guest->KEYS->contains(room->Slot(slot).KEY)) ++free;
  return free;
}

}  // namespace

int Count_Empty_Keys(const std::array<uint32_t, 7>& keys) {
  int n = 0;
  for (uint32_t key : keys) n += key == 0 ? 1 : 0;
  return n;
}

// Slots count from 1 and the array from 0: if only keys[0] is filled, the answer is the kind of
// slot 2.
int First_Empty_Key_Kind(const std::array<uint32_t, 7>& keys) {
  for (int slot = 1; slot <= 7; ++slot)
    if (keys[slot - 1] == 0) return Key_Slot_To_Type(slot);
  return Kind_None;
}

int Fias_Key_Creation(TKey_Writer_Logic* writer, FIAS_Rec& rec, TKey_Writer_Logic::TFias_Job& job) {
  job = {};
  // With a writer, its Report supplies the value returned; without one, the answer goes straight
  // to the interface.
  const auto refuse = [&](int code) {
    if (writer) return writer->Report(code);
    Pms_Interfaces().FIAS_Send_Key_Answer(code, rec);
    return code;
  };
  const uint8_t type = rec[off::Key_Type];
  if (type != Fias_New_Key && type != Fias_Duplicate_Key) return refuse(KR_Bad_Key_Type);
  // Tested before any key is deleted. A non-zero result is negated to form the refusal code.
  if (writer)
    if (const int check = writer->Check_Encoder(); check != 0) return refuse(-check);
  job.keys = Key_Count(rec);
  const int32_t guest = Fias_Get_Int32(rec, off::G_Number);
  const int32_t number = Fias_Get_Int32(rec, off::Room_Number);
  const auto letter = static_cast<char>(rec[off::Room_Letter]);

  // A guest whose room is not rented is handled as an arrival below.
  if (TRoom* room = Find_Room_Of_PMS_Guest(guest, nullptr); room && room->IS_RENTED) {
    TRoom* target = Key_Target(room, number, letter);
    if (!target) return refuse(KR_Guest_Elsewhere);
    job.room_number = number;
    job.letter = letter;
    job.room_aa = target->AA;
    const int online = Check_Room_Online_For_Key(target, target->AA);
    if (online == -2) return refuse(KR_Room_Offline);
    if (online == -1) return refuse(KR_Wrong_Room);
    const bool new_key = type == Fias_New_Key;
    const int free = new_key ? Free_Slots_After_Removal(target, guest) : Count_Free_Key_Slots(target);
    // The test for 0 is not covered by the second one: a K# of 0 would otherwise pass in a full
    // room.
    if (free == 0 || free < job.keys) return refuse(KR_No_Free_Slots);
    QString si = Field_Text(rec, off::Extra_Rooms, 40);
    QString error;
    if (!Parse_FIAS_SI_Keys(target->ROOM_NAME, target->RLETTER, si, error)) {
      // The parser's error text is put into the record before the refusal, so that it is there
      // when the answer is made.
      Set_Field_Text(rec, off::Text, 40, error);
      return refuse(KR_No_Free_Slots);
    }
    Set_Field_Text(rec, off::Extra_Rooms, 40, si);
    // Placed after the checks above, so that those refusals cost the guest no keys, and before the
    // slot search, so that the freed slots can be chosen.
    if (new_key) Delete_Pms_Customer_Keys_In_Room(target, guest);
    job.kind = First_Free_Slot_Key_Kind(target);
    if (job.kind == Kind_None) return refuse(KR_No_Free_Slots);
    return KR_Accepted;
  }

  TDataModuleService* dm = Data_Module();
  int32_t aa = 0, room_aa = 0;
  std::array<uint32_t, 7> keys{};
  bool found = dm && dm->Read_Arrival_Cust_Keys(guest, aa, room_aa, keys);
  if (!found) {
    const TDateTime arrival = Fias_Get_Double(rec, off::Arrival);
    // The date is tested only when an entry has to be created; one already present is used
    // whatever its arrival.
    if (arrival < Business_Date()) return refuse(KR_Arrival_In_Past);
    // Stays 0 when the request names no room or an unknown one; the entry is then created without
    // a room.
    int32_t target_aa = 0;
    if (number > 0) {
      if (TRoom* room = Rooms_List.Find_By_Number_Kind(number, letter, XPORT_ROOM)) {
        job.room_number = number;
        job.letter = letter;
        job.room_aa = target_aa = room->AA;
        Debug_Line(QStringLiteral("Key Creation: [%1] saving to <font color=\"red\">Arrival List</font> because "
                                  "customer not in room yet")
                       .arg(number));
      }
    }
    TRoom* old_room = nullptr;
    if (rec[off::Kind] == Fias_Guest_Change && Fias_Get_Int32(rec, off::Old_Room) > 0)
      old_room = Rooms_List.Find_By_Number_Kind(Fias_Get_Int32(rec, off::Old_Room),
                                                static_cast<char>(rec[off::Old_Letter]), XPORT_ROOM);
    // The joined name is cut to 30 characters: a Guest_Name of 25 leaves room for the blank and 4
    // characters of First_Name.
    const QString name = (Field_Text(rec, off::Guest_Name, 40) + QLatin1Char(' ') + Field_Text(rec, off::First_Name, 20))
                             .left(Name_Length);
    Arrival_List().Create_PMS_Arrival_Cust(guest, name, target_aa, arrival, Fias_Get_Double(rec, off::Departure),
                                           false, 0, false, old_room ? old_room->AA : 0,
                                           Field_Text(rec, off::Workstation, 16));
    // Read again to fetch the new entry's aa, room and keys, and to learn whether it was stored.
    found = dm && dm->Read_Arrival_Cust_Keys(guest, aa, room_aa, keys);
  }
  if (!found) return refuse(KR_No_Arrival_Entry);
  job.arrival = true;
  job.arrival_aa = aa;
  if (type == Fias_Duplicate_Key) {
    // A duplicate joins the keys already there. With slots 1 and 2 taken, five are empty: 5 keys
    // pass and 6 are refused.
    if (Count_Empty_Keys(keys) < job.keys) return refuse(KR_No_Free_Slots);
    job.kind = First_Empty_Key_Kind(keys);
    if (job.kind == Kind_None) return refuse(KR_Lost_Between_Keys);
  } else {
    job.kind = 0;
    // All seven slots are about to be emptied, so only the total counts. The test comes before the
    // clearing, so a refusal keeps the old keys.
    if (job.keys > 7) return refuse(KR_No_Free_Slots);
    // found is true only if dm is set, so dm needs no further test here.
    dm->Clear_Arrival_Cust_Keys(guest);
    Arrival_List().Notify_Arrival_Cust_Changed(aa, false, false, false);
  }
  // A room held by the entry replaces the one taken from the request; if it has none, the job
  // keeps what was set above.
  if (room_aa > 0)
    if (TRoom* room = Rooms_List.Find_By_AA(room_aa, XPORT_ROOM)) {
      job.room_number = room->ROOM_NAME;
      job.letter = room->RLETTER;
      job.room_aa = room->AA;
    }
  return KR_Accepted;
}

}  // namespace zento::keycards
