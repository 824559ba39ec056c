#pragma once
// The two readers of the workstation link's byte stream, free of Qt so that a fuzz target
// can take them alone: the line splitter of the text phase and the frame scan of the
// binary phase, for either direction (the station reads request frames, the workstation
// server frames). Both take the bytes in bounded pieces and keep at most one unfinished
// line or frame.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "wsserver/wire/wire_sizes.h"

namespace zento {

// The longest text-phase line, without its line end.
constexpr std::size_t Max_Line_Length = 1024;

// The text phase: lines ended by CR LF (a bare LF ends one too). A line longer than
// Max_Line_Length is an overflow: the splitter stops and keeps nothing.
class TLine_Splitter {
 public:
  enum class Result { Line, Need_More, Overflow };

  void Append(const uint8_t* data, std::size_t size);
  // The next whole line without its line end.
  Result Next_Line(std::string& line);
  // The bytes after the last line taken (the start of the binary phase).
  std::string Take_Rest();
  std::size_t Pending() const { return buffer_.size(); }
  void Clear() {
    buffer_.clear();
    overflow_ = false;
  }

 private:
  std::string buffer_;
  bool overflow_ = false;
};

// The binary phase: frames of a start byte, Record_Size record bytes and an end byte are
// cut from the front; bytes before a start byte, and a start byte whose last frame byte
// is not the end byte, are dropped.
template <std::size_t Record_Size>
class TFrame_Scan_Of {
 public:
  static constexpr std::size_t Frame_Size = Record_Size + 2;
  using Record = std::array<uint8_t, Record_Size>;

  void Append(const uint8_t* data, std::size_t size) { buffer_.insert(buffer_.end(), data, data + size); }
  // The next whole record; false when none is complete.
  bool Next_Record(Record& record) {
    for (;;) {
      const auto start = std::find(buffer_.begin(), buffer_.end(), Frame_Start);
      dropped_ += static_cast<std::size_t>(start - buffer_.begin());
      buffer_.erase(buffer_.begin(), start);
      if (buffer_.size() < Frame_Size) return false;
      if (buffer_[Frame_Size - 1] == Frame_End) {
        std::copy_n(buffer_.begin() + 1, Record_Size, record.begin());
        buffer_.erase(buffer_.begin(), buffer_.begin() + Frame_Size);
        return true;
      }
      buffer_.pop_front();  // a false start
      ++dropped_;
    }
  }
  bool Next_Request(Record& record) { return Next_Record(record); }
  std::size_t Pending() const { return buffer_.size(); }
  std::size_t Dropped() const { return dropped_; }
  void Clear() { buffer_.clear(); }

 private:
  std::deque<uint8_t> buffer_;
  std::size_t dropped_ = 0;
};

// The station's reader of request frames, and the workstation's of server frames.
using TFrame_Scan = TFrame_Scan_Of<Req_Rec_Size>;
using TSrv_Frame_Scan = TFrame_Scan_Of<Srv_Rec_Size>;

}  // namespace zento
