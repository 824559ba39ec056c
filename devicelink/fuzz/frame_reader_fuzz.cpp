// libFuzzer target of the frame reader: any bytes as a controller's stream, delivered in
// reads whose sizes the first input byte chooses. Every frame given out must be sound,
// fewer than 31 bytes may stay behind, and the frames must be those a plain scan of the
// whole stream finds (a start byte with a sound frame is taken, anything else costs one
// byte): how the stream was cut into reads changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/frames/wire_frame.h"
#include "devicelink/connection/frame_reader.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<FrameBytes> Scan(const uint8_t* data, std::size_t size) {
  std::vector<FrameBytes> frames;
  std::size_t i = 0;
  while (i + Frame_Size <= size) {
    PacketBytes packet{};
    if (data[i] == Frame_Start_Byte && decodeFrame(data + i, Frame_Size, packet) == FrameCheck::Ok) {
      FrameBytes frame;
      for (std::size_t k = 0; k < Frame_Size; ++k) frame[k] = data[i + k];
      frames.push_back(frame);
      i += Frame_Size;
    } else {
      ++i;
    }
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t read_size = 1 + data[0] % 64;
  ++data;
  --size;

  TFrame_Reader reader;
  std::vector<FrameBytes> frames;
  for (std::size_t at = 0; at < size; at += read_size) {
    const std::size_t n = at + read_size <= size ? read_size : size - at;
    reader.Append(data + at, n);
    FrameBytes frame;
    while (reader.Next_Frame(frame)) {
      PacketBytes packet{};
      Check(decodeFrame(frame.data(), frame.size(), packet) == FrameCheck::Ok);
      frames.push_back(frame);
    }
    Check(reader.Pending() < Frame_Size);
  }
  Check(frames == Scan(data, size));
  Check(reader.Dropped() + frames.size() * Frame_Size + reader.Pending() == size);
  return 0;
}
