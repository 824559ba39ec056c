/*
 * Recomputes a family parent's NEED_CLEAN and clean state from its members and passes a change on.
 * The window is told by a posted message; the PMS report and the move of on-hold customers follow
 * only when the state number itself changed.
 */
#include "mainwindow/family_clean_state.h"

#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/services/arrival_list.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "core/routines/text_routines.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

constexpr uint8_t Clean_State_Clean = 6;
constexpr uint8_t Clean_State_Dirty = 1;

// The state of the first member that is not clean; clean when all are.
uint8_t Members_Clean_State(const QList<TRoom*>& members) {
  // The order of the members decides: states 6, 3, 1 give 3. Null members are skipped, and an
  // empty list counts as clean.
  for (const TRoom* member : members)
    if (member && member->CLEAN_ROOM_STATUS != Clean_State_Clean) return member->CLEAN_ROOM_STATUS;
  return Clean_State_Clean;
}

}  // namespace

void Check_Family_Clean_State(TRoom* room) {
  if (!room || !room->FAMILY_PARENT || !room->FAMILY_PARENT->FAMILY_MEMBERS) return;
  TRoom* parent = room->FAMILY_PARENT;
  const QList<TRoom*>& members = *parent->FAMILY_MEMBERS;
  const uint8_t old_state = parent->CLEAN_ROOM_STATUS;
  bool group_dirty = false;
  for (const TRoom* member : members)
    if (member && member->NEED_CLEAN) group_dirty = true;

  // When the flag flips the message is posted even if the state number stays the same, because
  // NEED_CLEAN alone is a change.
  if (group_dirty != parent->NEED_CLEAN) {
    parent->NEED_CLEAN = group_dirty;
    parent->CLEAN_ROOM_STATUS = group_dirty ? Clean_State_Dirty : Members_Clean_State(members);
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(parent), CHANGED_DIRTY);
  } else if (group_dirty) {
    parent->CLEAN_ROOM_STATUS = Members_Clean_State(members);
    if (parent->CLEAN_ROOM_STATUS != old_state)
      PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(parent), CHANGED_DIRTY);
  }
  const uint8_t new_state = parent->CLEAN_ROOM_STATUS;
  // Past this line the state has really changed, so repeated calls with unchanged members neither
  // report nor move anything again.
  if (new_state == old_state) return;

  // An out-of-order parent is not reported.
  if (Settings.PROT_SYNC && Settings.FIAS_DIRTY && Pms_Interfaces().Pms_Link_Ready() && !parent->Live_Snapshot().OUT_OF_ORDER) {
    if (Main_Window_Flags().Debug_Panel_Shown())
      Debug_Line(QStringLiteral("Το parent_room άλλαξε κατάσταση clean/dirty και τώρα θα στείλω σε fias"), parent->AA);
    Pms_Interfaces().Send_RE_RS(parent->ROOM_NAME, parent->RLETTER, new_state);
  }
  // Runs once per change to 6, with or without the report above.
  if ((Settings.PROT_SYNC || Settings.AUTO_MOVE) && new_state == Clean_State_Clean) {
    Debug_Line(Font_Color_Tag(QStringLiteral("clRed")) +
                   QStringLiteral("<b>Move_OnHold_Customers (for Family Room)</b>: [Room=") +
                   parent->TITLE + QLatin1Char(']'),
               parent->AA, 0);
    Arrival_List().Move_OnHold_Customers(parent, parent->IS_VIRTUAL ? 2 : 1);
  }
}

}  // namespace zento
