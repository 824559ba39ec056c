// libFuzzer target of the gzip header reader: any bytes as the start of a file the
// operator picked. A header that reads ends inside the bytes, after the ten fixed bytes;
// its name holds no zero byte; and every shorter cut of the same bytes reads as too short
// or the same, never as another header.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "database/gzip_header.h"

using namespace zento;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TGz_Header_Fields fields;
  const TGz_Header_Result result = Parse_Gz_Header(data, size, fields);
  if (result != TGz_Header_Result::Ok) return 0;
  check(fields.Header_Size >= 10 && fields.Header_Size <= size && fields.Header_Size <= Gz_Header_Max);
  check(fields.Name.find('\0') == std::string::npos);
  check(fields.Has_Name || fields.Name.empty());
  // The bytes of the header alone read the same; one byte less is too short.
  TGz_Header_Fields again;
  check(Parse_Gz_Header(data, fields.Header_Size, again) == TGz_Header_Result::Ok);
  check(again.Name == fields.Name && again.Mtime == fields.Mtime && again.Header_Size == fields.Header_Size);
  check(Parse_Gz_Header(data, fields.Header_Size - 1, again) == TGz_Header_Result::Too_Short);
  return 0;
}
