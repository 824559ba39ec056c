#pragma once
// The departure check of a rented room: near (later today) or passed, and with the
// automatic check-out setting a passed departure checks the room out. Main thread.

namespace zento {

struct TRoom;

// Sets DEPARTURE_NEAR or DEPARTURE_PASSED from the room's departure and the business
// time (the PMS business date with the time of day while the PMS link is on). Nothing
// for no room, a room that is not let, no departure or one already passed. Answers
// whether it set a flag.
bool Check_Room_Departure(TRoom* room);

}  // namespace zento
