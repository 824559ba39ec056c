#pragma once
// The event codes 1..69: for each, its events-list image, its event group (a bit of the
// GS_SHOW masks of the installation, the operators and the e-mail recipients) and
// whether it is kept in the event log.
//
// Threads: Event_Image_Table is written on the main thread (at start, at login, when
// the settings are loaded or saved) and read by every thread; its entries are atomic.

#include <array>
#include <atomic>
#include <cstdint>

namespace zento {

constexpr int Max_Event_Code = 69;
constexpr int Event_Code_Count = Max_Event_Code + 1;  // codes 0..69
constexpr int GS_SHOW_Bit_Count = 30;

// Codes named by the rules below.
enum : uint8_t {
  EV_AIRCOND_OPENED = 50,
  EV_AIRCOND_CLOSED = 51,
  EV_DISCONNECTED = 64,
  EV_BUTTON_PRESSED = 66,
  EV_BUTTON_CANCELED = 67,
};

// The GS_SHOW bit 0..29 of each code's group, -1 for a code in no group. Fixed.
extern const std::array<int32_t, Event_Code_Count> Event_Group_Table;

// The image of each code's line in the events list, -1 when the code is not shown.
extern std::array<std::atomic<int32_t>, Event_Code_Count> Event_Image_Table;

// The group bit of a code; -1 for a code in no group or outside 0..69.
int32_t Event_Group_Of(int code);
// The events-list image of a code; -1 for a hidden code or one outside 0..69.
int32_t Event_Image_Of(int code);

// The images every code has at start (before any GS_SHOW mask is applied).
void Init_Event_Images();

// For every code with a group: its group's image when the group's bit is set in mask,
// else -1 (hidden). Codes in no group keep their images.
void Apply_GS_SHOW(uint32_t mask);

// The run-time choice of the settings window to keep disconnections (code 64) in the
// event log: off at every start and never stored.
extern std::atomic<bool> Store_Disconnections;

// Whether an event of this code is inserted into the event log: every code 1..69 except
// 50, 51 (air condition on and off), 66 and 67 (button pressed and cancelled), and 64
// only while Store_Disconnections is on.
bool Event_Is_Stored(int code);

}  // namespace zento
