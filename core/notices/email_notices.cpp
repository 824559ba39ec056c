/*
 * Holds the e-mail recipients, the events waiting for them and the finished mails, each in a
 * shared locked list that owns its objects. A recipient command changes the list and then rebuilds
 * the masks, which other threads read as atomics without the lock. A queued event keeps just a
 * room number, a time and a code; its table row is made later, from the room as it is then.
 */
#include "core/notices/email_notices.h"

#include <array>
#include <atomic>

#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

// Read by the threads that queue events, written under the recipient list's lock.
std::array<std::atomic<int32_t>, Email_Rcpt_Mask_Slots> Email_Rcpt_Masks{};

using Rcpt_Guard = TMyThreadList<Email_Rcpt_Obj>::ListGuard;

// Call it with the list's lock held; an unknown id gives null.
Email_Rcpt_Obj* Find_Rcpt(const QList<Email_Rcpt_Obj*>& list, int32_t id) {
  for (Email_Rcpt_Obj* rcpt : list)
    if (rcpt->AA == id) return rcpt;
  return nullptr;
}

}  // namespace

Email_Rcpt_Obj::Email_Rcpt_Obj(int32_t id) : AA(id) {}

// Longer text is cut, not refused.
void Email_Rcpt_Obj::SetName(const QString& text) { NAME = text.left(Email_Rcpt_Name_Length); }

void Email_Rcpt_Obj::SetAddress(const QString& text) {
  ADDRESS = text.left(Email_Rcpt_Address_Length);
}

void Email_Rcpt_Obj::Copy_From_Cmd(const Email_Rcpt_Obj_Cmd* command) {
  if (!command) return;
  AA = command->AA;
  SetName(command->NAME);
  SetAddress(command->ADDRESS);
  GS_SHOW = command->GS_SHOW;
  ENABLED = command->ENABLED;
}

bool Email_Rcpt_Obj::Wants_Event(int code) const {
  const int32_t group = Event_Group_Of(code);
  // The negative group is ruled out before the shift, which would be undefined for it; group 3
  // asks for the bit worth 8.
  return ENABLED && group >= 0 && ((static_cast<uint32_t>(GS_SHOW) >> group) & 1u);
}

int32_t Email_Rcpt_Mask(int slot) {
  if (slot < 0 || slot >= Email_Rcpt_Mask_Slots) return 0;
  return Email_Rcpt_Masks[slot].load(std::memory_order_acquire);
}

void Recompute_Email_Rcpt_Masks() {
  // The slots follow the list's positions: after a delete the recipients behind it move
  // up into the freed slots, and a fourth recipient moves into the third.
  Rcpt_Guard guard(Email_Rcpt_List);
  const QList<Email_Rcpt_Obj*>& list = guard.list();
  for (int slot = 0; slot < Email_Rcpt_Mask_Slots; ++slot) {
    // Positions past the end store 0, and so does a disabled recipient, who still keeps the slot:
    // with one recipient, slots 1 and 2 are 0.
    const Email_Rcpt_Obj* rcpt = slot < list.size() ? list[slot] : nullptr;
    Email_Rcpt_Masks[slot].store(rcpt && rcpt->ENABLED ? rcpt->GS_SHOW : 0,
                                 std::memory_order_release);
  }
}

bool Apply_Email_Rcpt_Cmd(const Email_Rcpt_Obj_Cmd* command) {
  if (!command) return false;
  // Held until the masks are rebuilt, so that no other thread changes the list in between. The
  // rebuild takes the same guard again, so the lock must let its holder in twice.
  Rcpt_Guard guard(Email_Rcpt_List);
  bool applied = false;
  switch (command->CMD) {
    case EMAIL_RCPT_ADD: {
      auto* rcpt = new Email_Rcpt_Obj(command->AA);
      rcpt->Copy_From_Cmd(command);
      Email_Rcpt_List.Add(rcpt);
      applied = true;
      break;
    }
    case EMAIL_RCPT_UPDATE:
      if (Email_Rcpt_Obj* rcpt = Find_Rcpt(guard.list(), command->AA)) {
        rcpt->Copy_From_Cmd(command);
        applied = true;
      }
      break;
    case EMAIL_RCPT_DELETE:
      if (Email_Rcpt_Obj* rcpt = Find_Rcpt(guard.list(), command->AA)) {
        // Taken out before it is freed, so that the list keeps no dead pointer.
        Email_Rcpt_List.Remove(rcpt);
        delete rcpt;
        applied = true;
      }
      break;
    default:
      break;
  }
  if (applied) Recompute_Email_Rcpt_Masks();
  return applied;
}

void Clear_Rcpt_List() {
  Rcpt_Guard guard(Email_Rcpt_List);
  qDeleteAll(guard.list());
  Email_Rcpt_List.Clear();
  Recompute_Email_Rcpt_Masks();
}

Email_Gegonos::Email_Gegonos(int32_t room_aa, uint8_t code)
    : ROOM_AA(room_aa), TIME(Now()), CODE(code) {}

QString Email_Gegonos::Html_Row() const {
  // These events give an empty row, as does a room no longer found, so they add nothing to a
  // table.
  if (ROOM_AA == -1 || CODE == 0) return {};
  const TRoom* room = Get_Room_By_AA(ROOM_AA);
  if (!room) return {};
  // Fixed separators: the mail reads the same whatever the regional settings.
  const QString time = Format_Date_Time(QStringLiteral("dd'/'mm'/'yyyy hh':'nn':'ss"), TIME);
  return QStringLiteral("<tr><td>") + time + QStringLiteral("</td>") +
         QStringLiteral("<td>Δωμάτιο: <b>") + room->TITLE + QStringLiteral("</b></td>") +
         QStringLiteral("<td>") + Long_Event_Names[CODE] + QStringLiteral("</td></tr>");
}

void Clear_Email_Event_List() {
  TMyThreadList<Email_Gegonos>::ListGuard guard(Email_Events_List);
  qDeleteAll(guard.list());
  Email_Events_List.Clear();
}

Email_Obj::Email_Obj(const QString& rows, const QString& addresses)
    : ROWS(rows), ADDRESSES(addresses) {}

QString Email_Obj::Html_Table() const {
  return QStringLiteral("<table border=\"1\">") + ROWS + QStringLiteral("</table>");
}

void Delete_Email_Obj(int index) { delete Emails_List.removeAt(index); }

void Clear_Email_List() {
  // The pointers are copied out and the list emptied under the lock, then the mails are freed
  // after its release, so other threads don't wait for the freeing.
  QList<Email_Obj*> mails;
  {
    const auto guard = Emails_List.writeGuard();
    mails = guard.list();
    Emails_List.Clear();
  }
  qDeleteAll(mails);
}

}  // namespace zento
