/*
 * Creates event records, queuing the e-mail notice of each at once, and frees whole lists of them.
 */
#include "core/events/gegonos.h"

#include "core/notices/email_event_queue.h"

namespace zento {

Tgegonos_type* New_Gegonos(int32_t room_aa, uint8_t code, const QString& data0,
                           const QString& extra_text, const QString& data1, int32_t staff_id) {
  auto* event = new Tgegonos_type{room_aa, code, data0, extra_text, data1, staff_id};
  Queue_Email_Event(room_aa, code);
  return event;
}

void Free_Gegonos_List(TGegonos_List*& list) {
  if (!list) return;
  // The list holds plain pointers, so deleting it alone would leak the records.
  qDeleteAll(*list);
  delete list;
  list = nullptr;
}

}  // namespace zento
