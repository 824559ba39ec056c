#pragma once
// The two readers of a workstation's byte stream, free of Qt so that a fuzz target can
// take them alone: the line splitter of the text phase and the frame scan of the binary
// phase. Both take the bytes in bounded pieces and keep at most one unfinished line or
// frame.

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

 private:
  std::string buffer_;
  bool overflow_ = false;
};

// The binary phase: frames are cut from the front; bytes before a start byte, and a
// start byte whose 225th byte is not the end byte, are dropped.
class TFrame_Scan {
 public:
  void Append(const uint8_t* data, std::size_t size);
  // The next whole request record; false when none is complete.
  bool Next_Request(TReq_Bytes& record);
  std::size_t Pending() const { return buffer_.size(); }
  std::size_t Dropped() const { return dropped_; }
  void Clear() { buffer_.clear(); }

 private:
  std::deque<uint8_t> buffer_;
  std::size_t dropped_ = 0;
};

}  // namespace zento
