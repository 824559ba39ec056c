/*
 * Builds and parses the simulated frames. Both the checksum and the frame builder take their bytes
 * from packetBytes, so they share one field order; simParseFrame reads that order back by fixed
 * offsets and has to change with it. SimFrameReader runs the parser over a growing buffer and
 * finds its place again after damaged input.
 */
#include "testkit/sim_frame.h"

namespace zento::testkit {
namespace {

constexpr char Frame_Start = static_cast<char>(0xAA);
constexpr char Frame_End = static_cast<char>(0xBB);

QByteArray packetBytes(const SimPacket& p) {
  QByteArray bytes;
  bytes.reserve(28);
  bytes.append(static_cast<char>(p.x)).append(static_cast<char>(p.y));
  for (uint8_t b : p.d) bytes.append(static_cast<char>(b));
  for (uint8_t b : {p.z1, p.z2, p.z3, p.z4, p.t1, p.t2}) bytes.append(static_cast<char>(b));
  return bytes;
}

QByteArray frameOf(const SimPacket& packet, uint8_t sum, char end) {
  QByteArray frame;
  frame.reserve(Sim_Frame_Size);
  // The start byte lands at index 0, the packet at 1..28, the sum at 29 and the end byte at 30.
  frame.append(Frame_Start).append(packetBytes(packet)).append(static_cast<char>(sum)).append(end);
  return frame;
}

}  // namespace

uint8_t simChecksum(const SimPacket& packet) {
  unsigned sum = 0;
  for (char b : packetBytes(packet)) sum += static_cast<uint8_t>(b);
  return static_cast<uint8_t>(sum & 0xFF);
}

QByteArray simFrame(const SimPacket& packet) { return frameOf(packet, simChecksum(packet), Frame_End); }

QByteArray simFrameWithBadChecksum(const SimPacket& packet) {
  // The cast wraps, so a sum of 0xFF becomes 0x00 and still differs from the right one.
  return frameOf(packet, static_cast<uint8_t>(simChecksum(packet) + 1), Frame_End);
}

QByteArray simFrameWithBadEnd(const SimPacket& packet) {
  return frameOf(packet, simChecksum(packet), static_cast<char>(0xBC));
}

std::optional<SimPacket> simParseFrame(const QByteArray& frame) {
  if (frame.size() != Sim_Frame_Size || frame[0] != Frame_Start || frame[30] != Frame_End) return std::nullopt;
  const auto at = [&](int i) { return static_cast<uint8_t>(frame[i]); };
  SimPacket p;
  p.x = at(1);
  p.y = at(2);
  for (int i = 0; i < 20; ++i) p.d[static_cast<size_t>(i)] = at(3 + i);
  p.z1 = at(23);
  p.z2 = at(24);
  p.z3 = at(25);
  p.z4 = at(26);
  p.t1 = at(27);
  p.t2 = at(28);
  if (simChecksum(p) != at(29)) return std::nullopt;
  return p;
}

std::optional<SimPacket> SimFrameReader::next() {
  for (;;) {
    const qsizetype start = buffer_.indexOf(Frame_Start);
    if (start < 0) {
      dropped_ += static_cast<int>(buffer_.size());
      buffer_.clear();
      return std::nullopt;
    }
    dropped_ += static_cast<int>(start);
    buffer_.remove(0, start);
    // The start byte stays at the front, so a later append() can complete the frame.
    if (buffer_.size() < Sim_Frame_Size) return std::nullopt;
    if (auto packet = simParseFrame(buffer_.left(Sim_Frame_Size))) {
      buffer_.remove(0, Sim_Frame_Size);
      return packet;
    }
    ++dropped_;
    // Only the start byte goes: 0xAA may also be a data byte, and a sound frame may begin within
    // the 30 bytes behind it.
    buffer_.remove(0, 1);
  }
}

}  // namespace zento::testkit
