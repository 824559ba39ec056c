#include "core/rooms/twin_rooms.h"

#include <array>

#include "core/keys/key_content.h"
#include "core/keys/key_slots.h"
#include "core/keys/key_template.h"
#include "core/frames/packeto.h"
#include "core/services/device_link.h"
#include "core/services/main_window.h"
#include "core/settings.h"

namespace zento {

namespace {

// One copy or clear job between a room and its twin or family member.
class T_twin_diadikasia {
 public:
  T_twin_diadikasia(TRoom* source, TRoom* target, bool with_keys, bool clear)
      : source_(source), target_(target), with_keys_(with_keys), clear_(clear) {}

  void Run() {
    if (clear_)
      Clear();
    else
      Copy();
  }

 private:
  void Copy() {
    target_->CUSTOMER_NAME = source_->CUSTOMER_NAME;
    target_->HMERA_RENTED = source_->HMERA_RENTED;
    target_->HMERA_TO_FREE = source_->HMERA_TO_FREE;
    target_->DEPARTURE_PASSED = source_->DEPARTURE_PASSED;
    target_->DEPARTURE_NEAR = source_->DEPARTURE_NEAR;
    target_->PMS_ENABLED = source_->PMS_ENABLED;

    if (with_keys_) {
      Copy_Keys();
      if (target_->NEED_CLEAN != source_->NEED_CLEAN) Match_Clean_State();
    } else if (!target_->IS_RENTED || source_->IS_RENTED) {
      Match_Clean_State();
    } else {
      // The source was vacated: so is the target.
      if (Settings.ADEL_KEY == 1) Erase_Room_Keys(target_, false, false);
      Vacate();
    }

    target_->ATOMA = source_->ATOMA;
    target_->IS_RENTED = source_->IS_RENTED;
  }

  // Each slot in use on either side takes the source's access flags and key.
  void Copy_Keys() {
    for (int n = 1; n <= Key_Slot_Count; ++n) {
      const TKeySlot& from = source_->Slot(n);
      TKeySlot& to = target_->Slot(n);
      if (from.KEY == 0 && to.KEY == 0 && to.PACKAGE.isEmpty()) continue;
      to.FAC = (to.FAC & ~Access_Flags_Mask) | (from.FAC & Access_Flags_Mask);
      to.PKG_LOCAL = from.LOCAL;
      if (from.KEY == 0) {
        // The source has no key there: the target's slot is erased, not written with a
        // key of id 0.
        to.PACKAGE = Empty_Key_Content;
      } else {
        TPacketo packet;
        Build_Room_Key_Packet(source_, n, packet);
        to.PACKAGE = packet.Get_Key_Str();
      }
      target_->HAS_PACKAGES = true;
    }
  }

  // A family room or a room offline takes the clean state; a connected room is told to
  // take it, and its controller's answer sets it.
  void Match_Clean_State() {
    if (target_->IS_VIRTUAL || !target_->THREAD) {
      target_->NEED_CLEAN = source_->NEED_CLEAN;
    } else if (TDeviceLinkService* link = Device_Link()) {
      link->Send_Dirty(target_, source_->NEED_CLEAN ? 1 : 0, DIRTY_BY_AUTOMATIC, 1);
    }
  }

  void Vacate() {
    if (Settings.AFT_VACANT && !target_->IS_VIRTUAL && !target_->NEED_CLEAN && target_->THREAD) {
      if (TDeviceLinkService* link = Device_Link())
        link->Send_Dirty(target_, 1, DIRTY_BY_AUTOMATIC, 1);
    }
    Main_Window().Remove_Wakeup(target_);
    target_->IN_MSG.clear();
  }

  void Clear() {
    const bool was_rented = target_->IS_RENTED;
    target_->CUSTOMER_NAME.clear();
    target_->DEPARTURE_PASSED = false;
    target_->DEPARTURE_NEAR = false;
    Erase_Room_Keys(target_, true, false);
    if (was_rented) Vacate();
    target_->ATOMA = 0;
    target_->IS_RENTED = false;
  }

  TRoom* source_;
  TRoom* target_;
  bool with_keys_;
  bool clear_;
};

}  // namespace

namespace {

// What a copy may change of the target, to tell whether it did.
struct TTwin_Copy_Fields {
  QString CUSTOMER_NAME, IN_MSG;
  TDateTime HMERA_RENTED = 0, HMERA_TO_FREE = 0;
  bool DEPARTURE_PASSED = false, DEPARTURE_NEAR = false, PMS_ENABLED = false, IS_RENTED = false, NEED_CLEAN = false;
  bool HAS_PACKAGES = false;
  uint8_t ATOMA = 0;
  std::array<int32_t, Key_Slot_Count> KEY{}, FAC{};
  std::array<QByteArray, Key_Slot_Count> PACKAGE{};
  bool operator==(const TTwin_Copy_Fields&) const = default;
};

TTwin_Copy_Fields Twin_Copy_Fields_Of(const TRoom& room) {
  TTwin_Copy_Fields f;
  f.CUSTOMER_NAME = room.CUSTOMER_NAME;
  f.IN_MSG = room.IN_MSG;
  f.HMERA_RENTED = room.HMERA_RENTED;
  f.HMERA_TO_FREE = room.HMERA_TO_FREE;
  f.DEPARTURE_PASSED = room.DEPARTURE_PASSED;
  f.DEPARTURE_NEAR = room.DEPARTURE_NEAR;
  f.PMS_ENABLED = room.PMS_ENABLED;
  f.IS_RENTED = room.IS_RENTED;
  f.NEED_CLEAN = room.NEED_CLEAN;
  f.HAS_PACKAGES = room.HAS_PACKAGES;
  f.ATOMA = room.ATOMA;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    f.KEY[static_cast<std::size_t>(n - 1)] = room.Slot(n).KEY;
    f.FAC[static_cast<std::size_t>(n - 1)] = room.Slot(n).FAC;
    f.PACKAGE[static_cast<std::size_t>(n - 1)] = room.Slot(n).PACKAGE;
  }
  return f;
}

}  // namespace

bool Copy_Twin_Room(TRoom* source, TRoom* target, bool with_keys) {
  if (!source || !target) return false;
  const TTwin_Copy_Fields before = Twin_Copy_Fields_Of(*target);
  T_twin_diadikasia(source, target, with_keys, false).Run();
  return !(Twin_Copy_Fields_Of(*target) == before);
}

void Clear_Twin_Room(TRoom* target) {
  if (!target) return;
  T_twin_diadikasia(nullptr, target, false, true).Run();
}

}  // namespace zento
