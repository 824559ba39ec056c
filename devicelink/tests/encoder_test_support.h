#pragma once
// What the encoder tests share: encoder frames with a card's content in them, and a
// recorder of what the links report.

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "core/frames/packeto.h"
#include "core/frames/wire_frame.h"

namespace zento::encoder_test {

// The key content the frames carry: markers, a hotel code of 0x5A 0x6B 0x7C and the
// master-like bytes 0xC1..; key id 0x01020304 (D6, D10..D12).
inline TPacketo cardPacket(uint8_t command, uint8_t parameter = 2) {
  TPacketo p;
  p.Set_Byte(Pos_X, command);
  p.Set_Byte(Pos_Y, parameter);
  const uint8_t d[20] = {0xB1, 0x5A, 0x6B, 0x7C, 0xB2, 0x01, 0xC7, 0xC8, 0xB3, 0x02,
                         0x03, 0x04, 0xB4, 0xC9, 0xCA, 0xCB, 0xB5, 0x20, 0xCC, 0xCD};
  for (int i = 0; i < 20; ++i) p.Set_Byte(Pos_D1 + i, d[i]);
  p.Set_Byte(Pos_Z1, 0x11);
  p.Set_Byte(Pos_T1, 0x22);
  return p;
}

inline QByteArray cardFrame(uint8_t command) { return cardPacket(command).Frame_Str(); }

inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

// The log texts must not show the hotel code or the other key bytes.
inline bool showsKeyContent(const QString& text) {
  for (const char* hex : {"5A", "6B", "7C", "C7", "C8", "C9", "CA", "CB", "CC", "CD"})
    if (text.contains(QLatin1String(hex))) return true;
  return false;
}

// Everything a link reported, in order; main thread.
struct Recorder {
  QStringList logs;
  QStringList sent;
  QStringList received;
  std::vector<bool> connections;
  std::vector<uint8_t> commands;  // of the packets or frames delivered
  std::vector<uint8_t> states;
};

}  // namespace zento::encoder_test
