#pragma once
// A data module that records every call, for tests of the core model.

#include <QStringList>

#include "core/room.h"
#include "core/services/data_module.h"

namespace zento::testkit {

class FakeDataModule : public TDataModuleService {
 public:
  // One line per call, "Name(arg, arg...)", in call order.
  QStringList calls;

  // A room shows in a call by its AA (0 for none).
  static int32_t aaOf(const TRoom* room) { return room ? room->AA : 0; }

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
  // --- extra rooms of a PMS key request
  // --- e-mail notices, terminals and PINs
};

// Installs a FakeDataModule for the lifetime of the object.
class ScopedFakeDataModule {
 public:
  ScopedFakeDataModule() { Set_Data_Module(&fake); }
  ~ScopedFakeDataModule() { Set_Data_Module(nullptr); }
  FakeDataModule fake;
};

}  // namespace zento::testkit
