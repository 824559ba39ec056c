#include "testkit/sim_firmware_device.h"

#include "core/frames/room_commands.h"

namespace zento::testkit {

namespace {
constexpr uint8_t Upgrade_Command = 103;
}

SimFirmwareDevice::SimFirmwareDevice(SimRoomController& controller) : QObject(&controller), controller_(controller) {
  connect(&controller, &SimRoomController::frameReceived, this, &SimFirmwareDevice::onFrame);
  connect(&controller, &SimRoomController::bytesReceived, this, &SimFirmwareDevice::onBytes);
}

void SimFirmwareDevice::onFrame(const SimPacket& packet) {
  if (packet.x != Upgrade_Command || started_) return;
  started_ = true;
  image_.clear();
  pending_.clear();
  blocks_ = 0;
  const auto first = script_.find(0);
  if (first != script_.end() && first->second == Step::Silent) return;
  ask(CMD_UPGRADE_NEEDS_NEXT);
}

void SimFirmwareDevice::ask(uint8_t command) {
  awaiting_ = command != CMD_UPGRADE_END;
  same_ = command == CMD_UPGRADE_NEEDS_SAME;
  if (command == CMD_UPGRADE_END) ended_ = true;
  controller_.sendPacket(SimPacket::command(command, 0));
}

void SimFirmwareDevice::onBytes(const QByteArray& bytes) {
  // The bytes of the read that brought the upgrade command are that frame's own.
  if (!awaiting_) return;
  pending_ += bytes;
  while (awaiting_ && pending_.size() >= Block_Size) {
    const QByteArray block = pending_.left(Block_Size);
    pending_.remove(0, Block_Size);
    if (same_ && !image_.isEmpty())
      image_.replace(image_.size() - Block_Size, Block_Size, block);
    else
      image_ += block;
    if (!same_) ++blocks_;
    awaiting_ = false;
    const auto step = script_.find(blocks_);
    const Step next = step != script_.end() ? step->second : Step::Next;
    if (next == Step::Silent) return;
    if (next == Step::Same) {
      ask(CMD_UPGRADE_NEEDS_SAME);
    } else if (blocks_ * Block_Size >= Image_Size) {
      ask(next == Step::Beyond ? CMD_UPGRADE_NEEDS_NEXT : CMD_UPGRADE_END);
    } else {
      ask(CMD_UPGRADE_NEEDS_NEXT);
    }
  }
}

}  // namespace zento::testkit
