#include "wsserver/wire_scan.h"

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
    const std::size_t length = end > 0 && buffer_[end - 1] == '\r' ? end - 1 : end;
    if (length <= Max_Line_Length) {
      line.assign(buffer_, 0, length);
      buffer_.erase(0, end + 1);
      return Result::Line;
    }
  }
  overflow_ = true;
  buffer_.clear();
  return Result::Overflow;
}

std::string TLine_Splitter::Take_Rest() {
  std::string rest;
  rest.swap(buffer_);
  return rest;
}

void TFrame_Scan::Append(const uint8_t* data, std::size_t size) { buffer_.insert(buffer_.end(), data, data + size); }

bool TFrame_Scan::Next_Request(TReq_Bytes& record) {
  for (;;) {
    const auto start = std::find(buffer_.begin(), buffer_.end(), Frame_Start);
    dropped_ += static_cast<std::size_t>(start - buffer_.begin());
    buffer_.erase(buffer_.begin(), start);
    if (buffer_.size() < Req_Frame_Size) return false;
    if (buffer_[Req_Frame_Size - 1] == Frame_End) {
      std::copy_n(buffer_.begin() + 1, Req_Rec_Size, record.begin());
      buffer_.erase(buffer_.begin(), buffer_.begin() + Req_Frame_Size);
      return true;
    }
    buffer_.pop_front();  // a false start
    ++dropped_;
  }
}

}  // namespace zento
