/*
 * Sends each new event line two ways: a copy as a posted message, the original into the inherited
 * list.
 */
#include "mainwindow/station_events_list_logic.h"

#include <cstdint>
#include <utility>

#include "core/events/event_codes.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

TStation_Events_List::TStation_Events_List()
    : TEvents_List([] { return static_cast<int>(Settings.MAX_EVE); }, Events_Return_Ticks) {}

void TStation_Events_List::Add_Event_Line(std::unique_ptr<TGS_Object> line) {
  if (!line || Destroying()) return;

  // The workstations hear of every line; the handler of 1615 frees the copy.
  auto* copy = new TGS_Object(*line);
  // Once posted, the copy belongs to the handler; a failed post leaves it here to be freed.
  if (!PostMessage(mainWindowHandle(), WM_EVENT_TO_CLIENTS, 0, reinterpret_cast<intptr_t>(copy))) delete copy;

  if (Event_Image_Of(line->CODE) == -1) return;

  // Read before the move, which leaves line null.
  const int32_t room_aa = line->ROOM_AA;
  Add_Line(std::move(line));
  if (Settings.AUTO_ROW == 1 && On_Show_Room) On_Show_Room(room_aa);
}

}  // namespace zento
