// libFuzzer target of the encoders' frame analyzer: any bytes as a device's stream, under
// an analyzer whose frame length, start and end bytes and checksum rule the first input
// bytes choose (the desk encoders' 31, 0xAA, 0xBB among them), delivered in pieces whose
// size they choose too, either by the owner or from inside the frame callback. Every frame
// given out must be sound, less than a frame may stay behind, and the frames must be those
// a plain scan of the whole stream finds (a start byte with a sound frame is taken,
// anything else costs one byte): how the stream was cut changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "devicelink/encoder/receiver_analyzer.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct TAnalyzer_Setup {
  uint16_t length = 31;
  bool checksum_on = true;
  bool sum_from_start = false;
  uint8_t start = 0xAA;
  uint8_t end = 0xBB;
};

// The checksum rule of a frame at `frame`, as the device protocol defines it.
uint8_t Frame_Sum(const TAnalyzer_Setup& setup, const uint8_t* frame) {
  const std::size_t first = setup.sum_from_start ? 0 : 1;
  if (setup.length < first + 3) return 0;
  unsigned sum = 0;
  for (std::size_t i = first; i + 2 < setup.length; ++i) sum += frame[i];
  return static_cast<uint8_t>(sum);
}

bool Sound_Frame(const TAnalyzer_Setup& setup, const uint8_t* frame) {
  const std::size_t length = setup.length;
  if (frame[0] != setup.start || frame[length - 1] != setup.end) return false;
  return !setup.checksum_on || length < 2 || frame[length - 2] == Frame_Sum(setup, frame);
}

std::vector<std::vector<uint8_t>> Scan(const TAnalyzer_Setup& setup, const uint8_t* data, std::size_t size) {
  std::vector<std::vector<uint8_t>> frames;
  std::size_t i = 0;
  while (i + setup.length <= size) {
    if (Sound_Frame(setup, data + i)) {
      frames.emplace_back(data + i, data + i + setup.length);
      i += setup.length;
    } else {
      ++i;
    }
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  TAnalyzer_Setup setup;
  // Frame lengths 1..48, with 31 more often than the rest.
  setup.length = data[0] < 64 ? 31 : static_cast<uint16_t>(1 + data[0] % 48);
  const uint8_t flags = data[1];
  setup.checksum_on = (flags & 1) == 0;
  setup.sum_from_start = (flags & 2) != 0;
  const bool fed_from_callback = (flags & 4) != 0;
  if ((flags & 8) == 0) {
    setup.start = data[2];
    setup.end = data[3];
  }
  const std::size_t piece = 1 + data[4] % 64;
  data += 5;
  size -= 5;

  TFramedReceiverAnalyzer analyzer(setup.length, setup.checksum_on, setup.end, setup.start);
  analyzer.Sum_From_Start = setup.sum_from_start;
  std::vector<std::vector<uint8_t>> frames;
  std::size_t fed = 0;
  const auto feed_next = [&] {
    const std::size_t n = fed + piece <= size ? piece : size - fed;
    const std::size_t at = fed;
    fed += n;
    analyzer.Add_Bytes(data + at, n);
  };
  analyzer.OnFrame = [&](TReceiverAnalyzer& sender, const std::vector<uint8_t>& frame) {
    Check(&sender == &analyzer);
    Check(frame.size() == setup.length && Sound_Frame(setup, frame.data()));
    frames.push_back(frame);
    // An owner that reads the next piece of the device while it handles a frame.
    if (fed_from_callback && fed < size) feed_next();
  };
  while (fed < size) {
    feed_next();
    Check(analyzer.Queued() < setup.length);
  }
  Check(frames == Scan(setup, data, size));
  return 0;
}
