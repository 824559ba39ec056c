#pragma once
// The PLC of a simulated room controller: a program of its own (packet bytes 2..28, as the
// station's PLC packet lays them on the frame) answered to a read (220); a write (221)
// stored and acknowledged, or left silent. Both are recorded by the controller as any
// command. Installed on a controller with its answer functions; the program lives in the
// caller's SimPlc, read and written on the controller's thread.

#include <array>
#include <cstdint>
#include <optional>

#include "testkit/sim_frame.h"
#include "testkit/sim_room_controller.h"

namespace zento::testkit {

struct SimPlc {
  // Packet bytes 2..28: program[0] is byte 2.
  std::array<uint8_t, 27> program{};
  bool acknowledge_writes = true;
  int writes = 0;

  // A packet byte 2..28 of the program.
  uint8_t byte(int pos) const { return pos >= 2 && pos <= 28 ? program[static_cast<std::size_t>(pos - 2)] : 0; }
  void setByte(int pos, uint8_t value) {
    if (pos >= 2 && pos <= 28) program[static_cast<std::size_t>(pos - 2)] = value;
  }
};

// The packet bytes 2..28 of a frame's packet and back.
inline std::array<uint8_t, 27> simPlcBytes(const SimPacket& p) {
  std::array<uint8_t, 27> b{};
  b[0] = p.y;
  for (std::size_t i = 0; i < 20; ++i) b[i + 1] = p.d[i];
  b[21] = p.z1;
  b[22] = p.z2;
  b[23] = p.z3;
  b[24] = p.z4;
  b[25] = p.t1;
  b[26] = p.t2;
  return b;
}

inline SimPacket simPlcPacket(uint8_t command, const std::array<uint8_t, 27>& b) {
  SimPacket p = SimPacket::command(command, b[0]);
  for (std::size_t i = 0; i < 20; ++i) p.d[i] = b[i + 1];
  p.z1 = b[21];
  p.z2 = b[22];
  p.z3 = b[23];
  p.z4 = b[24];
  p.t1 = b[25];
  p.t2 = b[26];
  return p;
}

// Gives the controller the PLC; `plc` must outlive the controller's answers.
inline void installSimPlc(SimRoomController& controller, SimPlc& plc) {
  controller.setAnswerFunction(Sim_Plc_Read, [&plc](const SimPacket&) -> std::optional<SimPacket> {
    return simPlcPacket(Sim_Plc_Read, plc.program);
  });
  controller.setAnswerFunction(Sim_Plc_Write, [&plc](const SimPacket& command) -> std::optional<SimPacket> {
    if (!plc.acknowledge_writes) return std::nullopt;
    plc.program = simPlcBytes(command);
    ++plc.writes;
    return simPlcPacket(Sim_Plc_Write, plc.program);
  });
}

}  // namespace zento::testkit
