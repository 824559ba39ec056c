/*
 * Gathers the incoming bytes in one string and cuts lines off its front, so one Append can yield
 * several lines and Next_Line is repeated while it returns Line.
 */
#include "wsserver/wire/wire_scan.h"

#include <algorithm>

namespace zento {

void TLine_Splitter::Append(const uint8_t* data, std::size_t size) {
  if (overflow_) return;
  buffer_.append(reinterpret_cast<const char*>(data), size);
}

TLine_Splitter::Result TLine_Splitter::Next_Line(std::string& line) {
  if (overflow_) return Result::Overflow;
  const std::size_t end = buffer_.find('\n');
  if (end == std::string::npos) {
    // Unfinished: one carriage return beyond the limit may still be the line end's.
    const bool waits_for_line_end = buffer_.size() == Max_Line_Length + 1 && buffer_.back() == '\r';
    if (buffer_.size() <= Max_Line_Length || waits_for_line_end) return Result::Need_More;
  } else {
    // For "ab" CR LF, end is 3 and length 2; the erase below takes all 4 bytes.
    const std::size_t length = end > 0 && buffer_[end - 1] == '\r' ? end - 1 : end;
    if (length <= Max_Line_Length) {
      line.assign(buffer_, 0, length);
      buffer_.erase(0, end + 1);
      return Result::Line;
    }
  }
  // The flag stays set until Clear: later bytes are ignored and Next_Line keeps answering
  // Overflow.
  overflow_ = true;
  buffer_.clear();
  return Result::Overflow;
}

std::string TLine_Splitter::Take_Rest() {
  std::string rest;
  rest.swap(buffer_);
  return rest;
}

}  // namespace zento
