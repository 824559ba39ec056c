/*
 * Passes commands from the queueing threads to the connection thread in order of arrival, with one
 * mutex guarding both the deque and the firmware image. Add_Upgrade replaces the image.
 */
#include "devicelink/connection/command_queue.h"

#include <utility>

namespace zento {

void TCommand_Queue::Add(TCommandsRec command) {
  std::lock_guard lock(lock_);
  commands_.push_back(std::move(command));
}

void TCommand_Queue::Add_Upgrade(TCommandsRec command, QByteArray image) {
  std::lock_guard lock(lock_);
  firmware_ = std::move(image);
  commands_.push_back(std::move(command));
}

std::optional<TCommandsRec> TCommand_Queue::Take_First() {
  std::lock_guard lock(lock_);
  if (commands_.empty()) return std::nullopt;
  std::optional<TCommandsRec> first(std::move(commands_.front()));
  commands_.pop_front();
  return first;
}

int TCommand_Queue::Count() const {
  std::lock_guard lock(lock_);
  return static_cast<int>(commands_.size());
}

QByteArray TCommand_Queue::Firmware_Block(int32_t offset, int size) const {
  std::lock_guard lock(lock_);
  // Offset 1 is the first byte, index 0. A block that reaches past the image's end comes back
  // shorter.
  return firmware_.mid(offset - 1, size);
}

}  // namespace zento
