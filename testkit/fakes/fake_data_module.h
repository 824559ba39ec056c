#pragma once
// A data module that records every call, for tests of the core model.

#include <QHash>
#include <QList>
#include <QStringList>

#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/guests/staff.h"
#include "core/services/data_module.h"

namespace zento::testkit {

class FakeDataModule : public TDataModuleService {
 public:
  // One line per call, "Name(arg, arg...)", in call order.
  QStringList calls;

  // A room shows in a call by its AA (0 for none).
  static int32_t aaOf(const TRoom* room) { return room ? room->AA : 0; }
  // The room's guest of that PMS_AA, out of its list into `taken` (left alone without one).
  static void takeGuest(TRoom* room, int32_t pms_aa, std::unique_ptr<TPMS_Guest>& taken) {
    auto& guests = room->PMS_GUESTS->Guests;
    for (auto it = guests.begin(); it != guests.end(); ++it) {
      if (*it && (*it)->PMS_AA == pms_aa) {
        taken = std::move(*it);
        guests.erase(it);
        return;
      }
    }
  }

  // --- key slots and shared keys
  void DB_ROOM_SAVE_KEYS(TRoom* room, int slot) override {
    calls << QStringLiteral("DB_ROOM_SAVE_KEYS(%1, %2)").arg(aaOf(room)).arg(slot);
  }
  void Delete_Extra_Key(int32_t key_id, int32_t member_aa, int owner_slot, int32_t owner_aa,
                        bool notify, int member_slot) override {
    calls << QStringLiteral("Delete_Extra_Key(%1, %2, %3, %4, %5, %6)")
                 .arg(key_id)
                 .arg(member_aa)
                 .arg(owner_slot)
                 .arg(owner_aa)
                 .arg(notify ? 1 : 0)
                 .arg(member_slot);
  }
  void Set_Extra_Key_Master(int32_t key_id, int32_t member_aa, int32_t new_owner_aa) override {
    calls << QStringLiteral("Set_Extra_Key_Master(%1, %2, %3)")
                 .arg(key_id)
                 .arg(member_aa)
                 .arg(new_owner_aa);
  }
  void Move_Extra_Key(int32_t key_id, int32_t old_member_aa, int32_t new_member_aa,
                      int old_slot, int new_slot) override {
    calls << QStringLiteral("Move_Extra_Key(%1, %2, %3, %4, %5)")
                 .arg(key_id)
                 .arg(old_member_aa)
                 .arg(new_member_aa)
                 .arg(old_slot)
                 .arg(new_slot);
  }

  // --- twin and family rooms
  // What room_adeiasma answers.
  bool check_out_result = true;

  int32_t Save_Room(TRoom* room) override {
    calls << QStringLiteral("Save_Room(%1)").arg(aaOf(room));
    return room ? room->AA : -1;
  }
  void Save_Family_Member(int32_t parent_aa, int32_t member_aa) override {
    calls << QStringLiteral("Save_Family_Member(%1, %2)").arg(parent_aa).arg(member_aa);
  }
  void Delete_Family_Member(int32_t parent_aa, int32_t member_aa) override {
    calls << QStringLiteral("Delete_Family_Member(%1, %2)").arg(parent_aa).arg(member_aa);
  }
  void Move_PMS_Guests_To_Room(int32_t from_room_aa, int32_t to_room_aa) override {
    calls << QStringLiteral("Move_PMS_Guests_To_Room(%1, %2)").arg(from_room_aa).arg(to_room_aa);
  }
  void Delete_PMS_Guest_Keys(int32_t pms_aa) override {
    calls << QStringLiteral("Delete_PMS_Guest_Keys(%1)").arg(pms_aa);
  }
  bool room_adeiasma(TRoom* room, bool refuse_with_staff, bool delete_rows, bool mark_dirty,
                     bool forward) override {
    calls << QStringLiteral("room_adeiasma(%1, %2, %3, %4, %5)")
                 .arg(aaOf(room))
                 .arg(refuse_with_staff ? 1 : 0)
                 .arg(delete_rows ? 1 : 0)
                 .arg(mark_dirty ? 1 : 0)
                 .arg(forward ? 1 : 0);
    return check_out_result;
  }

  // --- outputs and automation links
  void Delete_Auto_Rel_Row(int32_t controller_aa, int32_t room_aa, int which_io) override {
    calls << QStringLiteral("Delete_Auto_Rel_Row(%1, %2, %3)").arg(controller_aa).arg(room_aa).arg(which_io);
  }
  void Delete_Auto_Rel_Rows(int32_t controller_aa) override {
    calls << QStringLiteral("Delete_Auto_Rel_Rows(%1)").arg(controller_aa);
  }
  void Save_IO_Name_Row(int32_t room_aa, int32_t io_idx, const QString& name) override {
    calls << QStringLiteral("Save_IO_Name_Row(%1, %2, %3)").arg(room_aa).arg(io_idx).arg(name);
  }
  void Delete_IO_Name_Row(int32_t room_aa, int32_t io_idx) override {
    calls << QStringLiteral("Delete_IO_Name_Row(%1, %2)").arg(room_aa).arg(io_idx);
  }
  void Insert_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                 const QString& line2) override {
    calls << QStringLiteral("Insert_Auto_Col_Names_Row(%1, %2, %3, %4)")
                 .arg(controller_aa)
                 .arg(column)
                 .arg(line1, line2);
  }
  void Update_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                 const QString& line2) override {
    calls << QStringLiteral("Update_Auto_Col_Names_Row(%1, %2, %3, %4)")
                 .arg(controller_aa)
                 .arg(column)
                 .arg(line1, line2);
  }
  void Delete_Auto_Col_Names_Row(int32_t controller_aa, int column) override {
    calls << QStringLiteral("Delete_Auto_Col_Names_Row(%1, %2)").arg(controller_aa).arg(column);
  }

  // --- extra rooms of a PMS key request
  // ARRIVAL_SI_KEYS as the fake keeps it: key id -> room AAs in insertion order.
  QHash<int32_t, QList<int32_t>> arrival_si_keys;
  // Arrival_SI_Key_Rooms answers false (the query cannot be made).
  bool arrival_query_fails = false;

  void Update_KO_Data_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa, int32_t pos_idx,
                          QChar symbol, int32_t access_idx) override {
    calls << QStringLiteral("Update_KO_Data_Row(%1, %2, %3, %4, %5, %6)")
                 .arg(aa)
                 .arg(room1_aa)
                 .arg(room2_aa)
                 .arg(pos_idx)
                 .arg(symbol.isNull() ? QString() : QString(symbol))
                 .arg(access_idx);
  }
  void Update_KO_Data_Rooms_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa) override {
    calls << QStringLiteral("Update_KO_Data_Rooms_Row(%1, %2, %3)").arg(aa).arg(room1_aa).arg(room2_aa);
  }
  void Delete_KO_Data_Row(int32_t aa) override {
    calls << QStringLiteral("Delete_KO_Data_Row(%1)").arg(aa);
  }
  void Save_Arrival_SI_Key_Row(int32_t key_id, int32_t room_aa) override {
    calls << QStringLiteral("Save_Arrival_SI_Key_Row(%1, %2)").arg(key_id).arg(room_aa);
    arrival_si_keys[key_id].append(room_aa);
  }
  bool Arrival_SI_Key_Rooms(int32_t key_id, QList<int32_t>& room_aas) override {
    calls << QStringLiteral("Arrival_SI_Key_Rooms(%1)").arg(key_id);
    room_aas = arrival_si_keys.value(key_id);
    return !arrival_query_fails;
  }
  void Save_Extra_Key(int32_t key_id, int32_t member_aa, int32_t owner_aa, int member_slot,
                      int owner_slot) override {
    calls << QStringLiteral("Save_Extra_Key(%1, %2, %3, %4, %5)")
                 .arg(key_id)
                 .arg(member_aa)
                 .arg(owner_aa)
                 .arg(member_slot)
                 .arg(owner_slot);
  }
  // --- e-mail notices, terminals and PINs
  // --- PMS guests of a room
  // What room_adeiasma_room answers, and whether it takes the guest's record out of the
  // room's list (when vacating succeeded).
  bool vacate_guest_result = true;
  bool vacate_takes_guest = true;
  // The PMS_AAs that Is_Gone_PMS_Guest_Row finds.
  QList<int32_t> gone_guests;

  bool room_adeiasma_room(TRoom* room, int32_t pms_aa, bool clear_staff, bool flag,
                          std::unique_ptr<TPMS_Guest>& taken) override {
    calls << QStringLiteral("room_adeiasma_room(%1, %2, %3, %4)")
                 .arg(aaOf(room))
                 .arg(pms_aa)
                 .arg(clear_staff ? 1 : 0)
                 .arg(flag ? 1 : 0);
    if (!vacate_guest_result || !vacate_takes_guest || !room || !room->PMS_GUESTS) {
      return vacate_guest_result;
    }
    takeGuest(room, pms_aa, taken);
    return true;
  }
  // As room_adeiasma_room; a record taken out of the list is always handed back.
  bool Vacate_Room_For_Moving_Guest(TRoom* room, int32_t pms_aa, bool clear_staff,
                                    std::unique_ptr<TPMS_Guest>& taken) override {
    calls << QStringLiteral("Vacate_Room_For_Moving_Guest(%1, %2, %3)")
                 .arg(aaOf(room))
                 .arg(pms_aa)
                 .arg(clear_staff ? 1 : 0);
    if (!vacate_guest_result || !room || !room->PMS_GUESTS) return vacate_guest_result;
    takeGuest(room, pms_aa, taken);
    return true;
  }
  // Records the check-in; a PMS guest joins the room's list (made when missing) and the
  // room is let, with the first guest's name.
  void Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival,
                     TDateTime departure, bool standard_times, bool sharing,
                     int32_t share_gaa) override {
    calls << QStringLiteral("Room_Check_In(%1, %2, %3, %4, %5, %6)")
                 .arg(aaOf(room))
                 .arg(pms_aa)
                 .arg(name)
                 .arg(standard_times ? 1 : 0)
                 .arg(sharing ? 1 : 0)
                 .arg(share_gaa);
    if (!room) return;
    const bool first = !room->PMS_GUESTS || room->PMS_GUESTS->Guests.empty();
    if (pms_aa != 0 || sharing) {
      if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
      room->PMS_GUESTS->Guests.push_back(
          New_PMS_Guest(pms_aa, name, room->AA, share_gaa, departure, arrival));
    }
    if (first) room->CUSTOMER_NAME = name;
    room->IS_RENTED = true;
  }
  void Delete_PMS_Guest_Rows(int32_t pms_aa) override {
    calls << QStringLiteral("Delete_PMS_Guest_Rows(%1)").arg(pms_aa);
  }
  void Delete_PMS_Key_Row(int32_t key_id) override {
    calls << QStringLiteral("Delete_PMS_Key_Row(%1)").arg(key_id);
  }
  void Save_Gone_PMS_Guest_Row(const TPMS_Guest& guest, int gone_how) override {
    calls << QStringLiteral("Save_Gone_PMS_Guest_Row(%1, %2)").arg(guest.PMS_AA).arg(gone_how);
  }
  bool Is_Gone_PMS_Guest_Row(int32_t pms_aa) override {
    calls << QStringLiteral("Is_Gone_PMS_Guest_Row(%1)").arg(pms_aa);
    return gone_guests.contains(pms_aa);
  }

  // --- staff lodging rooms and room replacement
  void Save_Gegonos(int32_t room_aa, uint8_t code, const QString& data0, const QString& data1,
                    int32_t staff_id) override {
    calls << QStringLiteral("Save_Gegonos(%1, %2, %3, %4, %5)")
                 .arg(room_aa)
                 .arg(code)
                 .arg(data0, data1)
                 .arg(staff_id);
  }
  void Save_Staff_Record(TStaffRec* staff) override {
    calls << QStringLiteral("Save_Staff_Record(%1)").arg(staff ? staff->AA : 0);
  }
};

// Installs a FakeDataModule for the lifetime of the object.
class ScopedFakeDataModule {
 public:
  ScopedFakeDataModule() { Set_Data_Module(&fake); }
  ~ScopedFakeDataModule() { Set_Data_Module(nullptr); }
  FakeDataModule fake;
};

}  // namespace zento::testkit
