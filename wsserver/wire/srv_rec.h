#pragma once
// The server record (261 bytes, byte 0 its type) that the main station sends to the
// workstations. Its fields are written and read only through the field tables of the
// record types (srv_*.h in this folder).

#include <QByteArray>

#include <array>
#include <cstdint>
#include <span>

#include "wsserver/wire/srv_types.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

class TSrv_Rec {
 public:
  explicit TSrv_Rec(uint8_t type) { bytes_[0] = type; }
  explicit TSrv_Rec(const TSrv_Bytes& bytes) : bytes_(bytes) {}

  uint8_t Type() const { return bytes_[0]; }
  const TSrv_Bytes& Bytes() const { return bytes_; }
  std::span<uint8_t> Span() { return bytes_; }
  std::span<const uint8_t> Span() const { return bytes_; }
  // The whole frame: start byte, the record, end byte.
  QByteArray Frame() const;

 private:
  TSrv_Bytes bytes_{};
};

}  // namespace zento
