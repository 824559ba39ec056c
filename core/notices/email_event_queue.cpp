/*
 * Filters events by the recipients' published masks before queueing them, without locking the
 * recipient list.
 */
#include "core/notices/email_event_queue.h"

#include "core/notices/email_notices.h"
#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"

namespace zento {

void Queue_Email_Event(int32_t room_aa, int code) {
  if (!Settings.EMAIL_HAS) return;
  const int32_t group = Event_Group_Of(code);
  if (group < 0) return;
  for (int slot = 0; slot < Email_Rcpt_Mask_Slots; ++slot) {
    // Group 3 tests the bit worth 8; unsigned keeps bit 31 usable.
    if ((static_cast<uint32_t>(Email_Rcpt_Mask(slot)) >> group) & 1u) {
      Email_Events_List.Add(new Email_Gegonos(room_aa, static_cast<uint8_t>(code)));
      return;
    }
  }
}

}  // namespace zento
