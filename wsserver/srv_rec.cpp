/*
 * Fills a server record in place and wraps it for sending. Integers go in low byte first on any
 * host, and a double goes as its 64-bit pattern. No writer checks its offset, so callers keep each
 * field inside the record.
 */
#include "wsserver/srv_rec.h"

#include <bit>
#include <cstring>

#include "platform/cp1253.h"

namespace zento {

QByteArray TSrv_Rec::Frame() const {
  QByteArray frame;
  frame.reserve(Srv_Frame_Size);
  frame.append(static_cast<char>(Frame_Start));
  frame.append(reinterpret_cast<const char*>(bytes_.data()), Srv_Rec_Size);
  frame.append(static_cast<char>(Frame_End));
  return frame;
}

void TSrv_Rec::Put_Int16(int offset, int value) {
  const auto v = static_cast<uint16_t>(value);
  bytes_[offset] = static_cast<uint8_t>(v);
  bytes_[offset + 1] = static_cast<uint8_t>(v >> 8);
}

void TSrv_Rec::Put_Int32(int offset, int64_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

void TSrv_Rec::Put_Int64(int offset, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void TSrv_Rec::Put_Double(int offset, double value) { Put_Int64(offset, std::bit_cast<uint64_t>(value)); }

// The field takes width + 1 bytes: a length byte, then the encoded text cut to width. A shorter
// text leaves the field's remaining bytes as they were.
void TSrv_Rec::Put_Str(int offset, int width, const QString& text) {
  const QByteArray bytes = Cp1253_Encode(text).left(width);
  bytes_[offset] = static_cast<uint8_t>(bytes.size());
  std::memcpy(bytes_.data() + offset + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TSrv_Rec::Put_Raw(int offset, const uint8_t* data, int size) {
  std::memcpy(bytes_.data() + offset, data, static_cast<std::size_t>(size));
}

}  // namespace zento
