#pragma once
// TCommand_Queue: the commands that other threads queue on a room's connection thread,
// oldest first, and the firmware image of the upgrade queued last. Any thread adds; the
// connection thread takes one command at a time and reads the image block by block.
// Every access runs under the queue's one lock.

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "core/frames/room_commands.h"

namespace zento {

class TCommand_Queue {
 public:
  void Add(TCommandsRec command);
  // The upgrade command and its image go in together, so that the command never runs
  // with another image than its own.
  void Add_Upgrade(TCommandsRec command, QByteArray image);
  // The oldest command, taken out; none when the queue is empty.
  std::optional<TCommandsRec> Take_First();
  int Count() const;
  // Up to `size` bytes of the image from the 1-based offset.
  QByteArray Firmware_Block(int32_t offset, int size) const;

 private:
  mutable std::mutex lock_;
  std::deque<TCommandsRec> commands_;
  QByteArray firmware_;
};

}  // namespace zento
