// libFuzzer target of the FIAS record scanner and parser: any bytes as the PMS's stream,
// delivered in reads whose sizes the first input byte chooses. The records given out
// must be those a plain scan of the whole stream finds (how the stream was cut into reads
// changes nothing, an LE empties what is buffered), the buffer never holds a whole
// record's worth past its limit, and every record the parser keeps is sound: a known
// kind, its strings within their fields.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pms/codec/fias_parser.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void Check_Record(const FIAS_Rec& rec) {
  Check(rec[fias_offset::Kind] >= 1 && rec[fias_offset::Kind] <= Fias_Kind_Count);
  Check(rec[fias_offset::Kind] != FIAS_LD && rec[fias_offset::Kind] != FIAS_LR);
  const int kind = rec[fias_offset::Kind];
  // Strings that the kind may carry stay within their declared length.
  if (kind == FIAS_GI || kind == FIAS_GC || kind == FIAS_KR) {
    Check(rec[fias_offset::Guest_Name] <= fias_length::Guest_Name);
    Check(rec[fias_offset::First_Name] <= fias_length::First_Name);
  }
  Check(rec[fias_offset::Text] <= fias_length::Text);
  Check(rec[fias_offset::Workstation] <= fias_length::Workstation);
}

// Every record text of the stream, cut at once; an LE that parses or not ends the stream
// buffered at that moment, which only a read boundary defines, so the plain scan stops at
// the first LE and the check compares up to there.
std::vector<std::string> Scan(std::string_view stream) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = stream.find(static_cast<char>(Fias_STX), at);
    if (start == std::string_view::npos) break;
    const std::size_t end = stream.find(static_cast<char>(Fias_ETX), start + 1);
    if (end == std::string_view::npos) break;
    texts.emplace_back(stream.substr(start + 1, end - start - 1));
    at = end + 1;
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t read_size = 1 + data[0] % 64;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

  TFias_Record_Scanner scanner;
  std::vector<std::string> texts;
  bool le_seen = false;
  for (std::size_t at = 0; at < stream.size() && !le_seen; at += read_size) {
    const std::string_view read = stream.substr(at, read_size);
    scanner.Append(read.data(), read.size());
    std::string text;
    while (scanner.Next_Record(text)) {
      texts.push_back(text);
      FIAS_Rec rec{};
      std::vector<std::string> log;
      const TFias_Parse_Result result = Parse_Fias_Text(text, rec, log);
      if (result.Parsed) Check_Record(rec);
      else Check(!log.empty());
      if (result.LE_Seen) {
        scanner.Clear();
        le_seen = true;
        break;
      }
    }
    Check(scanner.Pending() < TFias_Record_Scanner::Max_Pending);
  }
  // Without an LE and without an overflow, the records are those of the whole stream.
  if (!le_seen && scanner.Take_Overflow() == 0) Check(texts == Scan(stream));
  return 0;
}
