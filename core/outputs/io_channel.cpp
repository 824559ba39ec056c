/*
 * Provides the one lock shared by the output rules and checks that the channel and condition
 * counts agree.
 */
#include "core/outputs/io_channel.h"

#include "core/rooms/room.h"

namespace zento {

static_assert(IO_Channel_Count == IO_Count);
static_assert(Multi_IO_Inputs == MULTI_HIGH_TEMPERATURE);

std::recursive_mutex& Outputs_Lock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace zento
