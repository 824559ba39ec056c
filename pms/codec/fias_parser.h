#pragma once
// The receiving half of the FIAS codec: the scanner that cuts record texts out of the
// byte stream from the PMS (STX, text, ETX) and the parser of one record text into a
// FIAS_Rec with every value rule. The texts stay 8-bit (Windows-1253); so do the log
// lines the parser writes, which quote the values as received.
//
// Qt-free on purpose: this takes bytes straight from the wire, and a fuzz target builds
// it on its own (pms/fuzz).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/frames/fias_record.h"

namespace zento {

struct TFias_Parse_Result {
  bool Parsed = false;   // the record survived every rule and is in the FIAS_Rec
  bool LE_Seen = false;  // the text held the LE identifier (also when a field failed)
};

// Parses one record text (the bytes between STX and ETX). `rec` is zeroed first; each
// failure or remark appends its line to `log`.
TFias_Parse_Result Parse_Fias_Text(std::string_view text, FIAS_Rec& rec, std::vector<std::string>& log);

// Bytes from the PMS in, record texts out, in order, however the stream was cut into
// reads. Bytes before an STX are dropped; a record whose ETX has not come yet waits.
class TFias_Record_Scanner {
 public:
  // A record still open after this many bytes is no record: the buffer is emptied.
  static constexpr std::size_t Max_Pending = 64 * 1024;

  void Append(const char* data, std::size_t size);
  // The next whole record's text; false when none is buffered.
  bool Next_Record(std::string& text);
  // Forgets every buffered byte (after an LE).
  void Clear();
  std::size_t Pending() const { return buffer_.size() - head_; }
  // Bytes emptied for want of an ETX since the last call; 0 when none.
  std::size_t Take_Overflow();

 private:
  std::string buffer_;
  std::size_t head_ = 0;
  std::size_t overflow_ = 0;
};

}  // namespace zento
