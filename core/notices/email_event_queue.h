#pragma once
// Queueing an event for the e-mail recipients who chose its group.

#include <cstdint>

namespace zento {

// With e-mail notices on (Settings.EMAIL_HAS) and a code that belongs to an event group:
// when one of the three recipient mask slots has the group's bit, one Email_Gegonos
// (time now) is added to Email_Events_List. An event is queued once however many
// recipients chose it.
void Queue_Email_Event(int32_t room_aa, int code);

}  // namespace zento
