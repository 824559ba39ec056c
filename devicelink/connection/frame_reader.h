#pragma once
// Cuts the byte stream of a room controller connection into 31-byte frames
// (core/frames/wire_frame.h). Received bytes are appended; frames are taken from the front:
// bytes before a start byte 0xAA are dropped, a start byte whose frame has a wrong end
// byte or checksum costs that one byte (the search goes on from the next byte), and an
// incomplete frame waits for more bytes. The search goes on after a dropped byte as long
// as a whole frame may still be there, so "frame, stray byte, frame" gives both frames
// at once. Each frame is checked once, here: the packet that takes it does not check it
// again (TBase_Packeto::loadCheckedFrame). Frames are taken by moving an offset; the
// consumed bytes leave the buffer rarely, in one move.
//
// Qt-free: this takes bytes straight from the wire.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/frames/wire_frame.h"

namespace zento {

class TFrame_Reader {
 public:
  void Append(const uint8_t* data, std::size_t size);

  // The next sound frame, taken out of the buffer; false when no whole frame is queued
  // (what is left waits for the next Append).
  bool Next_Frame(FrameBytes& frame);

  // Bytes waiting; bytes dropped so far (garbage and bad frame starts).
  std::size_t Pending() const { return buffer_.size() - start_; }
  std::size_t Dropped() const { return dropped_; }

  void Clear();

 private:
  void compact();

  std::vector<uint8_t> buffer_;
  std::size_t start_ = 0;  // first byte not consumed yet
  std::size_t dropped_ = 0;
};

}  // namespace zento
