/*
 * Answers, for an event code, its group, its list image and whether it is logged. Both tables are
 * built from Event_Code_Rows at compile time; the group table stays fixed, while Init_Event_Images
 * and Apply_GS_SHOW rewrite the images. Relaxed atomics suffice because each image stands alone.
 */
#include "core/events/event_codes.h"

#include <utility>

#include "core/events/event_code_table.h"

namespace zento {

namespace {

constexpr std::array<int32_t, Event_Code_Count> Make_Group_Table() {
  std::array<int32_t, Event_Code_Count> groups{};
  for (int code = 0; code < Event_Code_Count; ++code) groups[code] = Event_Code_Rows[code].group_bit;
  return groups;
}

// Atomics can't be copied, so the pack expansion constructs each element in place from its row.
template <std::size_t... Code>
constexpr std::array<std::atomic<int32_t>, Event_Code_Count> Make_Image_Table(
    std::index_sequence<Code...>) {
  return {std::atomic<int32_t>(Event_Code_Rows[Code].image)...};
}

bool In_Range(int code) { return code >= 0 && code < Event_Code_Count; }

}  // namespace

constinit const std::array<int32_t, Event_Code_Count> Event_Group_Table = Make_Group_Table();

constinit std::array<std::atomic<int32_t>, Event_Code_Count> Event_Image_Table =
    Make_Image_Table(std::make_index_sequence<Event_Code_Count>());

constinit std::atomic<bool> Store_Disconnections{false};

int32_t Event_Group_Of(int code) { return In_Range(code) ? Event_Group_Table[code] : -1; }

int32_t Event_Image_Of(int code) {
  return In_Range(code) ? Event_Image_Table[code].load(std::memory_order_relaxed) : -1;
}

void Init_Event_Images() {
  for (int code = 0; code < Event_Code_Count; ++code)
    Event_Image_Table[code].store(Event_Code_Rows[code].image, std::memory_order_relaxed);
}

void Apply_GS_SHOW(uint32_t mask) {
  for (int code = 0; code < Event_Code_Count; ++code) {
    const TEvent_Code_Row& row = Event_Code_Rows[code];
    // A group of -1 must be skipped, as shifting by a negative count is undefined.
    if (row.group_bit < 0) continue;
    // Mask 5 has bits 0 and 2 set, so groups 0 and 2 are shown and group 1 is hidden.
    const bool shown = (mask >> row.group_bit) & 1u;
    Event_Image_Table[code].store(shown ? row.group_image : -1, std::memory_order_relaxed);
  }
}

bool Event_Is_Stored(int code) {
  // Code 0 has a table row but is not an event to log.
  if (code < 1 || code > Max_Event_Code) return false;
  switch (code) {
    case EV_AIRCOND_OPENED:
    case EV_AIRCOND_CLOSED:
    case EV_BUTTON_PRESSED:
    case EV_BUTTON_CANCELED:
      return false;
    case EV_DISCONNECTED:
      return Store_Disconnections.load(std::memory_order_relaxed);
    default:
      return true;
  }
}

}  // namespace zento
