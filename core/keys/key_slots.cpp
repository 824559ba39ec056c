/*
 * Keeps a room's seven slots in step with what their controller should hold. The queries go
 * through Get_Key_Id, so that written and waiting keys are judged alike. Erasing has two stages:
 * Release_Shared_Key deals with the sharing, then Set_Erase_Package overwrites the slot itself.
 * Erase_Room_Key_Slot adds the key writers, the database and a sharing notice to these, and
 * carries flags from one room's call to the next.
 */
#include "core/keys/key_slots.h"

#include "core/keys/key_content.h"
#include "core/keys/key_shares.h"
#include "core/keys/key_template.h"
#include "core/rooms/room_notices.h"
#include "core/services/data_module.h"
#include "core/services/device_link.h"
#include "core/services/key_writer.h"
#include "core/services/main_window.h"
#include "core/services/main_window_flags.h"
#include "core/guests/staff.h"

namespace zento {

namespace {

void Clear_Slot_Keys(TKeySlot& slot) {
  slot.KEY = 0;
  slot.LOCAL = false;
  slot.PACKAGE.clear();
  slot.PKG_LOCAL = false;
}

void Show_Debug_Info(bool verbose, const QString& text) {
  if (verbose && Main_Window_Flags().Debug_Mode()) Main_Window().Show_Debug_Info(text);
}

}  // namespace

int32_t Get_Key_Id(const TRoom* room, int n) {
  if (!room || !Valid_Slot(n)) return 0;
  const TKeySlot& slot = room->Slot(n);
  // KEY wins over a waiting package: with KEY 25 and a package for key 40 the answer is 25.
  if (slot.KEY != 0) return slot.KEY;
  return static_cast<int32_t>(Key_Id_Of_Content(slot.PACKAGE));
}

int Count_Free_Key_Slots(const TRoom* room) {
  if (!room) return 0;
  int free_slots = 0;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    // A local key can stand with key id 0, so the id alone would count its slot as free.
    if (Get_Key_Id(room, n) == 0 && !room->Slot(n).LOCAL) ++free_slots;
  }
  return free_slots;
}

int Find_Key_Slot(const TRoom* room, int32_t key_id, bool shared_only) {
  if (!room || key_id == 0) return 0;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    // The lowest slot wins when a key stands in several; with shared_only, a key in slots 2 and 5
    // that has a share list just in 5 gives 5.
    if (Get_Key_Id(room, n) == key_id && (!shared_only || room->Slot(n).SHARE_LIST)) return n;
  }
  return 0;
}

void Clear_Key_Packages(TRoom* room, bool all) {
  if (!room) return;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (n != Reserved_Key_Slot || all) Clear_Slot_Keys(room->Slot(n));
  }
  // The loop has emptied the other packages, so without all the flag depends on the reserved slot
  // alone; dropping it while that package waits would leave the package unsent.
  if (all || room->Slot(Reserved_Key_Slot).PACKAGE.isEmpty()) room->HAS_PACKAGES = false;
}

void Set_Erase_Package(TRoom* room, int n) {
  if (!room || !Valid_Slot(n)) return;
  TKeySlot& slot = room->Slot(n);
  slot.KEY = 0;
  slot.LOCAL = false;
  slot.PACKAGE = room->IS_VIRTUAL ? QByteArray() : Empty_Key_Content;
  slot.PKG_LOCAL = false;
  room->HAS_PACKAGES = true;
}

void Erase_Key_Slot(TRoom* room, int n, bool also_leave_shares) {
  if (!room || !Valid_Slot(n)) return;
  const TKeySlot& slot = room->Slot(n);
  // Both flags are copied first, because slot refers to the live record and the release below
  // works on that same slot.
  const bool local = slot.LOCAL;
  const bool own_key = !local && slot.OWNER;
  if (!local) Release_Shared_Key(room, n, !also_leave_shares);
  // A key held from another room's share is not erased here; what becomes of it is left to the
  // release above.
  if (local || own_key) Set_Erase_Package(room, n);
}

void Erase_Room_Keys(TRoom* room, bool include_reserved, bool force) {
  if (!room) return;
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    if (n == Reserved_Key_Slot) continue;
    if (force || Get_Key_Id(room, n) != 0 || room->Slot(n).LOCAL) Erase_Key_Slot(room, n, force);
  }
  const bool reserved_used =
      Get_Key_Id(room, Reserved_Key_Slot) != 0 || room->Slot(Reserved_Key_Slot).LOCAL;
  if (force || (include_reserved && reserved_used)) Erase_Key_Slot(room, Reserved_Key_Slot, force);
}

void Erase_Room_Key_Slot(TRoom* room, int n, bool verbose, bool& done, bool& owner, bool& shared) {
  if (!room) return;
  if (!Valid_Slot(n)) {
    Show_Debug_Info(verbose, QStringLiteral("Key_Num_Label.Tag=%1 not in 1..7").arg(n));
    return;
  }
  const int32_t key = Get_Key_Id(room, n);
  if (key == 0 && !room->Slot(n).LOCAL) {
    Show_Debug_Info(verbose, QStringLiteral("key[Key_Num_Label.Tag]=%1").arg(room->Slot(n).KEY));
    return;
  }

  bool found_share = false;
  if (key != 0) {
    // The flags are read before the release, and kept once shared is true: a later call for a twin
    // room then follows the first room's ownership instead of its own.
    if (!shared) {
      shared = room->Slot(n).SHARE_LIST != nullptr;
      owner = room->Slot(n).OWNER;
      found_share = shared;
    }
    Release_Shared_Key(room, n, false);
  }

  // Tested before done is set below, so a key erased from several rooms is deleted at the key
  // writers at most once.
  if (!done && key != 0 && (!shared || owner)) {
    Key_Writers().Delete_Pms_Key(room, key);
  }

  if (key == 0 || !shared || owner) {
    // The erase package is a package like any other: HAS_PACKAGES goes up with it, or the
    // connection thread would never send it and the card would keep opening the door.
    Set_Erase_Package(room, n);
    // A live controller confirms the erase of the key whose share this call found, and the
    // confirmation writes the slot; every other erase is saved now.
    const TDeviceLinkService* link = Device_Link();
    const bool confirmed_later = !room->IS_VIRTUAL && room->THREAD && link &&
                                 link->Controller_Answers(room) && key != 0 && found_share;
    if (!confirmed_later) {
      if (TDataModuleService* dm = Data_Module()) dm->DB_ROOM_SAVE_KEYS(room, n);
    }
  }
  done = true;
  if (key != 0 || room->IS_VIRTUAL) Send_Sharing_Notice(room);
}

void Copy_Key_Slot_Data(const TRoom* source, int n, TRoom* target, int m) {
  if (!source || !target || !Valid_Slot(n) || !Valid_Slot(m)) return;
  const TKeySlot& from = source->Slot(n);
  TKeySlot& to = target->Slot(m);
  const bool family = target->IS_VIRTUAL;

  // The package is tried before KEY since it is what the slot is about to hold: a package for key
  // 40 beside KEY 25 copies key 40.
  if (!from.PACKAGE.isEmpty()) {
    if (family) {
      to.KEY = static_cast<int32_t>(Key_Id_Of_Content(from.PACKAGE));
      Set_Key_Slot_Flags_From_Content(target, m, from.PACKAGE);
      to.PACKAGE.clear();
      to.LOCAL = from.PKG_LOCAL;
    } else {
      to.PACKAGE = from.PACKAGE;
    }
    to.PKG_LOCAL = from.PKG_LOCAL;
  } else if (from.KEY != 0) {
    if (family) {
      to.KEY = from.KEY;
      to.PACKAGE.clear();
    } else {
      // A staff key carries its owner's AA and Staff_Key_Extra in the content; for other keys both
      // are 0.
      const TStaffRec* staff = from.STAFF_OWNER;
      to.PACKAGE = Build_Key_Content(static_cast<uint32_t>(from.KEY), from.FAC,
                                     staff ? staff->AA : 0, source->ATOMA,
                                     staff ? Staff_Key_Extra : 0);
    }
    to.PKG_LOCAL = from.PKG_LOCAL;
  } else {
    if (family) {
      to.KEY = 0;
      to.PACKAGE.clear();
    } else {
      to.PACKAGE = Build_Key_Content(0, 0, 0, 1, 0);
    }
    to.LOCAL = false;
    to.PKG_LOCAL = false;
  }
  target->HAS_PACKAGES = true;
}

}  // namespace zento
