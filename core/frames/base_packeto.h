#pragma once
// TBase_Packeto: the 30-byte packet buffer behind every frame a room controller, card
// encoder or room PLC sends or receives (layout and frame in core/frames/wire_frame.h). The room
// packet (TPacketo) and the PLC packet derive from it. A packet is owned by one connection
// thread or encoder job and is never shared.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "core/frames/wire_frame.h"

namespace zento {

class TBase_Packeto {
 public:
  // Create: a new packet is empty.
  TBase_Packeto() { Clear(); }
  virtual ~TBase_Packeto() = default;
  TBase_Packeto(const TBase_Packeto&) = default;
  TBase_Packeto& operator=(const TBase_Packeto&) = default;

  // Empty: byte 0 := 1, bytes 1..29 := 0.
  virtual void Clear();

  // The byte at position 0..29; 0 for a position outside the buffer.
  uint8_t Get_Byte(int pos) const {
    return pos >= 0 && pos < static_cast<int>(Packet_Size) ? Bytes[pos] : 0;
  }
  // Stores a byte and marks the packet as holding data; a position outside the buffer is
  // ignored.
  void Set_Byte(int pos, uint8_t value) {
    if (pos < 0 || pos >= static_cast<int>(Packet_Size)) return;
    Bytes[pos] = value;
    Bytes[Pos_Empty] = 0;
  }

  // The sum of bytes 1..28 modulo 256.
  uint8_t Checksum() const { return packetChecksum(Bytes); }

  // Bytes 1..28 of both packets are equal and the other packet's W byte is this packet's
  // computed checksum.
  bool Same_Packet(const TBase_Packeto& other) const;

  // The 31-byte frame to send: 0xAA, bytes 1..28, the checksum, 0xBB.
  QByteArray Frame_Str() const;
  FrameBytes Frame_Bytes() const { return encodeFrame(Bytes); }

  // Copies this packet's bytes into dest. dest is cleared first, so that a derived
  // packet drops what it had decoded from its former bytes.
  virtual void AssignTo(TBase_Packeto& dest) const;
  void Assign(const TBase_Packeto& source) {
    if (&source != this) source.AssignTo(*this);
  }

  // Loads a received frame: a sound frame clears the packet and fills bytes 1..29 from
  // it; a bad one leaves the packet untouched and says what is wrong.
  FrameCheck loadFrame(const uint8_t* data, std::size_t size);
  FrameCheck loadFrame(const QByteArray& frame) {
    return loadFrame(reinterpret_cast<const uint8_t*>(frame.constData()),
                     static_cast<std::size_t>(frame.size()));
  }

  // Loads a frame that the frame reader has checked already (its start, end and sum are
  // not looked at again): clears the packet and fills bytes 1..29 from it.
  void loadCheckedFrame(const FrameBytes& frame);

  const PacketBytes& Raw_Bytes() const { return Bytes; }

 protected:
  PacketBytes Bytes;
};

}  // namespace zento
