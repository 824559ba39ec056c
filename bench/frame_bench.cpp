// Frames of room controllers: building a frame to send, and checking, loading and
// decoding a received one (key kinds of both readers, room number, unique key number,
// temperature). Frames per second are the items per second. The stream benchmarks run a
// connection thread's whole path, the frame reader cutting reads of 16 frames and the
// packet decoding each, beside a plain copy of the same bytes (its bytes per second
// against the cut's are the ratio of the two).

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <array>
#include <cstring>
#include <vector>

#include "core/frames/packeto.h"
#include "core/settings.h"
#include "devicelink/connection/frame_reader.h"

namespace zento {
namespace {

// Status frames as controllers send them: guest keys of every slot, staff bits, no key,
// temperatures and a firmware version, with the hotel code of the settings.
std::vector<FrameBytes> receivedFrames() {
  std::vector<FrameBytes> frames;
  const uint8_t readers[] = {0x00, 0x01, 0x02, 0x04, 0x05, 0x06, 0x07, 0x03,
                             0x08, 0x10, 0x20, 0x40, 0x80, 0x3F, 0x29, 0xC1};
  for (int i = 0; i < 64; ++i) {
    TPacketo packet;
    packet.Set_Byte(Pos_X, 101);
    packet.Set_Byte(Pos_D1, 0xB1);
    for (int h = 0; h < 3; ++h) packet.Set_Byte(Pos_D1 + 1 + h, Settings.HOTEL[h]);
    packet.Set_Byte(Pos_D1 + 5, uint8_t(i));
    packet.Set_Byte(Pos_D1 + 9, uint8_t(i * 7));
    packet.Set_Byte(Pos_D1 + 13, uint8_t(i % 10));
    packet.Set_Byte(Pos_D1 + 14, uint8_t((i % 10) << 4 | (i % 7)));
    packet.Set_Byte(Pos_Z1, readers[i % 16]);
    packet.Set_Byte(Pos_Z2, readers[(i * 5) % 16]);
    packet.Set_Byte(Pos_Z3, uint8_t(i & 0x81));
    packet.Set_Byte(Pos_Z4, uint8_t(i));
    if (i == 63) {
      packet.Set_Byte(Pos_T1, 0xF1);
      packet.Set_Byte(Pos_T2, 0x23);
    } else {
      packet.Set_Byte(Pos_T2, uint8_t(100 + i));
    }
    frames.push_back(packet.Frame_Bytes());
  }
  return frames;
}

void BM_BuildFrame(benchmark::State& state) {
  TPacketo packet;
  for (int pos = Pos_X; pos < Pos_W; ++pos) packet.Set_Byte(pos, uint8_t(pos * 11));
  for (auto _ : state) {
    packet.Set_Byte(Pos_Y, uint8_t(state.iterations()));
    QByteArray frame = packet.Frame_Str();
    benchmark::DoNotOptimize(frame.constData());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildFrame);

void BM_CheckAndDecodeFrame(benchmark::State& state) {
  const std::vector<FrameBytes> frames = receivedFrames();
  TPacketo packet;
  std::size_t next = 0;
  for (auto _ : state) {
    const FrameBytes& frame = frames[next];
    next = (next + 1) % frames.size();
    if (packet.loadFrame(frame.data(), frame.size()) != FrameCheck::Ok) {
      state.SkipWithError("bad frame");
      break;
    }
    unsigned kinds = 0;
    for (int kind : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}) kinds = kinds << 1 | packet.Z1_Key_Is(kind);
    for (int kind : {1, 4, 5, 6, 7, 8}) kinds = kinds << 1 | packet.Z2_Key_Is(kind);
    double temperature = 0;
    packet.Get_Temperature(temperature, -0.5);
    benchmark::DoNotOptimize(kinds);
    benchmark::DoNotOptimize(packet.Get_Room_Number());
    benchmark::DoNotOptimize(packet.Get_Magic_Number());
    benchmark::DoNotOptimize(temperature);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckAndDecodeFrame);

void BM_RejectBadFrame(benchmark::State& state) {
  std::vector<FrameBytes> frames = receivedFrames();
  for (FrameBytes& frame : frames) frame[Pos_W] ^= 0x01;
  TPacketo packet;
  std::size_t next = 0;
  for (auto _ : state) {
    const FrameBytes& frame = frames[next];
    next = (next + 1) % frames.size();
    benchmark::DoNotOptimize(packet.loadFrame(frame.data(), frame.size()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RejectBadFrame);

constexpr std::size_t Frames_Per_Read = 16;

// The received frames back to back, as reads of a connection bring them.
std::vector<uint8_t> receivedStream() {
  std::vector<uint8_t> stream;
  for (const FrameBytes& frame : receivedFrames()) stream.insert(stream.end(), frame.begin(), frame.end());
  return stream;
}

// What a connection thread asks of each report.
unsigned decodeReport(TPacketo& packet) {
  unsigned kinds = 0;
  for (int kind : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12}) kinds = kinds << 1 | packet.Z1_Key_Is(kind);
  for (int kind : {1, 4, 5, 6, 7, 8}) kinds = kinds << 1 | packet.Z2_Key_Is(kind);
  double temperature = 0;
  packet.Get_Temperature(temperature, -0.5);
  return kinds + static_cast<unsigned>(packet.Get_Room_Number()) + packet.Get_Magic_Number() +
         static_cast<unsigned>(temperature);
}

void BM_CutAndDecodeStream(benchmark::State& state) {
  const std::vector<uint8_t> stream = receivedStream();
  const std::size_t read_size = Frames_Per_Read * Frame_Size;
  TFrame_Reader reader;
  TPacketo packet;
  FrameBytes frame;
  std::size_t at = 0;
  for (auto _ : state) {
    reader.Append(stream.data() + at, read_size);
    at = (at + read_size) % stream.size();
    unsigned sum = 0;
    while (reader.Next_Frame(frame)) {
      packet.loadCheckedFrame(frame);
      sum += decodeReport(packet);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Frames_Per_Read));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(read_size));
}
BENCHMARK(BM_CutAndDecodeStream);

void BM_CopyStream(benchmark::State& state) {
  const std::vector<uint8_t> stream = receivedStream();
  const std::size_t read_size = Frames_Per_Read * Frame_Size;
  std::vector<uint8_t> target(read_size);
  std::size_t at = 0;
  for (auto _ : state) {
    std::memcpy(target.data(), stream.data() + at, read_size);
    at = (at + read_size) % stream.size();
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Frames_Per_Read));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(read_size));
}
BENCHMARK(BM_CopyStream);

}  // namespace
}  // namespace zento

BENCHMARK_MAIN();
