/*
 * Steps a connection's output exchange between idle, waiting and back-off, and keeps one exchange
 * per connection thread. Entering idle or waiting stamps the tick that the answer timeout is
 * measured from; back-off leaves that tick alone and spends a try. Nothing here acts when the
 * tries run out: callers read the count and decide.
 */
#include "devicelink/outputs/gpio_exchange.h"

#include <QRandomGenerator>

#include "core/rooms/room.h"
#include "core/routines/date_routines.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/window_handles.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

void Post_Io_Time(int32_t room_aa, uint32_t previous) {
  if (Debug_Window_Shows(room_aa))
    PostMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_IO_TIME, static_cast<uintptr_t>(room_aa),
                static_cast<intptr_t>(previous));
}

}  // namespace

TGpio_Exchange::TGpio_Exchange(int32_t room_aa) : room_aa_(room_aa), last_tick_(Get_Tick_Count()) {}

void TGpio_Exchange::Set_Gpio_State(uint8_t state) {
  if (state == 2) {
    delay_ = QRandomGenerator::global()->bounded(1, 10);
    --tries_;
  } else if (state <= 1) {
    Stamp_Gpio_Tick();
  }
  state_ = state;
}

bool TGpio_Exchange::Gpio_Delay_Done() {
  // A delay of 3 gives false on three calls and true from the fourth on.
  if (delay_ > 0) {
    --delay_;
    return false;
  }
  return true;
}

bool TGpio_Exchange::Gpio_Answer_Timeout() {
  if (Ticks_Since(last_tick_) <= Gpio_Timeout_Ms) return false;
  Post_Io_Time(room_aa_, last_tick_);
  return true;
}

void TGpio_Exchange::Set_Last_Gpio_Tick(uint32_t tick) {
  const uint32_t previous = last_tick_;
  last_tick_ = tick;
  if (previous != tick) Post_Io_Time(room_aa_, previous);
}

void TGpio_Exchange::Stamp_Gpio_Tick() { Set_Last_Gpio_Tick(Get_Tick_Count()); }

TGpio_Exchange* TGpio_Exchanges::Of(const TRoom* room) {
  if (!room || !room->THREAD) return nullptr;
  // try_emplace leaves an exchange that is already there untouched, so its tries and state survive
  // repeated calls.
  return &exchanges_.try_emplace(room->THREAD, room->AA).first->second;
}

}  // namespace zento
