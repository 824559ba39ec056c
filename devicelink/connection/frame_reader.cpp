#include "devicelink/connection/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace zento {

namespace {

// Consumed bytes are moved out of the buffer only once this many have gathered (or when
// all are consumed, which costs nothing): frames are taken by moving an offset.
constexpr std::size_t Compact_After = 4096;

}  // namespace

void TFrame_Reader::Append(const uint8_t* data, std::size_t size) {
  if (!data || size == 0) return;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ >= Compact_After) {
    compact();
  }
  buffer_.insert(buffer_.end(), data, data + size);
}

bool TFrame_Reader::Next_Frame(FrameBytes& frame) {
  for (;;) {
    // Nothing before a start byte can begin a frame.
    const uint8_t* begin = buffer_.data() + start_;
    const uint8_t* end = buffer_.data() + buffer_.size();
    const uint8_t* found = std::find(begin, end, Frame_Start_Byte);
    const auto skipped = static_cast<std::size_t>(found - begin);
    dropped_ += skipped;
    start_ += skipped;
    if (Pending() < Frame_Size) return false;
    // The one check of this frame: whoever takes it from here loads it as it is.
    if (checkFrame(found, Frame_Size) == FrameCheck::Ok) {
      std::memcpy(frame.data(), found, Frame_Size);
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
