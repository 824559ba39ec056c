// libFuzzer target of the frame receiver of the links to other FIAS interfaces: any bytes
// as the interface's stream, delivered in reads whose sizes the first input byte chooses.
// The records handed on must be those one scan of the whole stream finds (how the stream
// was cut into reads changes nothing), each with a good check sum, and what stays
// buffered is never a whole frame's worth.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pms/ifc/fc_record.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The records of the whole stream: at each place either a good frame or one byte goes.
std::vector<FC_Rec> Scan(const uint8_t* data, std::size_t size) {
  std::vector<FC_Rec> records;
  std::size_t at = 0;
  while (at + FC_Frame_Size <= size) {
    const uint8_t* f = data + at;
    FC_Rec rec{};
    for (std::size_t i = 0; i < FC_Rec_Size; ++i) rec[i] = f[1 + i];
    if (f[0] == FC_STX && f[FC_Frame_Size - 1] == FC_ETX && f[1] == FC_Record_Sum(rec)) {
      records.push_back(rec);
      at += FC_Frame_Size;
    } else {
      ++at;
    }
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t read_size = 1 + data[0] * 5;
  const uint8_t* stream = data + 1;
  const std::size_t length = size - 1;

  TFC_Frame_Buffer buffer;
  std::vector<FC_Rec> got;
  for (std::size_t at = 0; at < length; at += read_size) {
    const std::size_t n = at + read_size <= length ? read_size : length - at;
    buffer.Receive(stream + at, std::ptrdiff_t(n), [](const std::string&) {},
                   [&](FC_Rec_Ptr rec) {
                     Check(rec != nullptr);
                     Check((*rec)[fc_offset::Sum] == FC_Record_Sum(*rec));
                     got.push_back(*rec);
                   });
    Check(buffer.Size() < FC_Frame_Size);
    Check(buffer.Size() == 0 || buffer.Bytes()[0] == FC_STX);
  }
  Check(got == Scan(stream, length));
  return 0;
}
