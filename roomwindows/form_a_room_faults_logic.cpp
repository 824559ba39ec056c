/*
 * Runs each delete through one helper that locks the data module, opens a transaction and commits
 * or rolls it back, and passes an unfixed fault on to the main window as a message.
 */
#include "roomwindows/form_a_room_faults_logic.h"

#include <functional>
#include <mutex>

#include "core/rooms/room.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "database/repairs_rows.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/room_faults_rules.h"

namespace zento {

namespace {

// False when the database is not ready, when the write fails or when the commit fails.
bool Write_Faults(const std::function<bool(FbTransaction&, QString&)>& write) {
  if (!dm1 || !DB_INIT) return false;
  // Taken before the transaction is made and released after it is gone, as locals are destroyed in
  // reverse order.
  std::lock_guard<std::recursive_mutex> guard(dm1->Main_Lock);
  FbTransaction transaction(dm1->Database1());
  QString why;
  if (!write(transaction, why)) {
    if (transaction.isActive()) transaction.rollback();
    return false;
  }
  return transaction.commit();
}

}  // namespace

bool Delete_Room_Fault(int32_t repair_aa) {
  return Write_Faults([repair_aa](FbTransaction& tr, QString& why) {
    return Delete_Repair(dm1->Database1(), tr, repair_aa, why);
  });
}

bool Delete_All_Room_Faults(int32_t room_aa) {
  return Write_Faults([room_aa](FbTransaction& tr, QString& why) {
    return Delete_Room_Repairs(dm1->Database1(), tr, room_aa, why);
  });
}

void Mark_Room_Needs_Service(TRoom& room, bool fixed) {
  const bool needs = room.Lock_Live()->NEED_SERVICE != 0;
  // SendMessage returns after the main window has handled the message.
  if (Fault_Marks_Service(fixed, needs))
    SendMessage(mainWindowHandle(), WM_NEED_SERVICE, static_cast<uintptr_t>(room.AA), 0);
}

}  // namespace zento
