#include "devicelink/connection/frame_reader.h"

#include <algorithm>

namespace zento {

void TFrame_Reader::Append(const uint8_t* data, std::size_t size) {
  if (!data || size == 0) return;
  compact();
  buffer_.insert(buffer_.end(), data, data + size);
}

bool TFrame_Reader::Next_Frame(FrameBytes& frame) {
  for (;;) {
    // Nothing before a start byte can begin a frame.
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start_);
    const auto found = std::find(begin, buffer_.end(), Frame_Start_Byte);
    const auto skipped = static_cast<std::size_t>(found - begin);
    dropped_ += skipped;
    start_ += skipped;
    if (Pending() < Frame_Size) {
      compact();
      return false;
    }
    const uint8_t* candidate = buffer_.data() + start_;
    PacketBytes packet{};
    if (decodeFrame(candidate, Frame_Size, packet) == FrameCheck::Ok) {
      std::copy(candidate, candidate + Frame_Size, frame.begin());
      start_ += Frame_Size;
      return true;
    }
    // Not a frame after all: resynchronise one byte further on.
    ++start_;
    ++dropped_;
  }
}

void TFrame_Reader::Clear() {
  buffer_.clear();
  start_ = 0;
}

void TFrame_Reader::compact() {
  if (start_ == 0) return;
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
}

}  // namespace zento
