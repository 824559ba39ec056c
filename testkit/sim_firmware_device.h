#pragma once
// The firmware side of a simulated room controller: after the upgrade command (103) it
// asks for the image block by block (191 the next block, 192 the same again, 193 the end)
// and keeps the bytes it received, as a controller loading new firmware does. A script
// makes it misbehave after a given block: ask for the same block again, fall silent, or
// ask beyond the 7168 bytes instead of ending.

#include <QByteArray>
#include <QObject>

#include <map>

#include "testkit/sim_room_controller.h"

namespace zento::testkit {

class SimFirmwareDevice : public QObject {
 public:
  static constexpr int Image_Size = 7168;
  static constexpr int Block_Size = 64;
  enum class Step { Next, Same, Silent, Beyond };

  explicit SimFirmwareDevice(SimRoomController& controller);

  // What the device asks once `blocks` blocks have arrived (0: right after the upgrade
  // command). Unset: the next block, and the end after the last one. Beyond at the last
  // block asks for one more block instead of ending.
  void setStep(int blocks, Step step) { script_[blocks] = step; }

  // The image as received, block by block (a block sent again overwrites its place).
  const QByteArray& received() const { return image_; }
  int blocksReceived() const { return blocks_; }
  bool ended() const { return ended_; }
  bool started() const { return started_; }

 private:
  void onFrame(const SimPacket& packet);
  void onBytes(const QByteArray& bytes);
  void ask(uint8_t command);

  SimRoomController& controller_;
  std::map<int, Step> script_;
  bool started_ = false;
  bool ended_ = false;
  bool awaiting_ = false;  // a request is out and its block not yet complete
  bool same_ = false;      // the request out is for the same block again
  int blocks_ = 0;
  QByteArray pending_;
  QByteArray image_;
};

}  // namespace zento::testkit
