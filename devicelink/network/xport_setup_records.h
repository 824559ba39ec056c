#pragma once
// The setup records of the Ethernet-serial modules (read and written over UDP 30718) and
// the module's 5-byte output answer. The record bytes are the module's own format and go
// into the datagrams unchanged; these classes only give typed access to them. Load takes
// a record out of a received datagram, As_String gives it back for one.
//
// Record 0 (120 bytes): the module's network and serial channel. Record 1 (126 bytes) and
// records 3 and 8 carry the module defaults that the network setup writes; record 7 (126
// bytes) the configurable pins that a room module must have set up.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace zento {

// What Set_IP's caller shows (information icon) when the text holds a part that is not
// an address byte.
extern const QString Set_IP_Error_Text;     // "Set_IP: Λάθος IP διεύθυνση."
extern const QString Set_IP_Error_Caption;  // "XPort"

class TXport_Setup_record_0 {
 public:
  static constexpr int Size = 120;

  // All bytes and the value zeroed, then the defaults: serial mode 0x4C (8 data bits, no
  // parity, 1 stop bit), baud code 10, remote port the room controllers' TCP port (the
  // TCP_PORT setting), remote host 192.168.0.1 and the fixed bytes 7 (0x41), 28 (0xC5)
  // and 34 (0xC4).
  TXport_Setup_record_0();

  // An IPv4 address, most significant byte first; the setup window's own use.
  uint32_t Value = 0;

  // The 120 record bytes (for a datagram). Load takes exactly 120 bytes; false and
  // nothing changed for another length.
  QByteArray As_String() const;
  bool Load(const QByteArray& bytes);

  uint8_t Get_Byte(int index) const { return index >= 0 && index < Size ? Bytes[index] : 0; }
  // The record's bytes, for the setup datagrams (devicelink/network/module_setup_datagrams.h).
  const std::array<uint8_t, Size>& Record_Bytes() const { return Bytes; }
  std::array<uint8_t, Size>& Record_Bytes() { return Bytes; }

  // The module's own address: bytes 0..3, first octet in byte 0.
  uint8_t Get_IP_Byte(int n) const;  // n 1..4; 0 for another n
  QString IP_Text() const;
  // Splits the text at "." and stores up to four parts into bytes 0..3 in order. A part
  // that is not a decimal number 0..255 stops there: false, the parts before it stay
  // stored and the later bytes keep their values.
  bool Set_IP(const QString& text);

  // Value as dotted text, most significant byte first.
  QString Value_IP_Text() const;

  // The remote TCP port the module connects to: bytes 22..23, low byte first.
  uint16_t Get_Remote_Port() const;
  void Set_Remote_Port(uint16_t port);
  // The remote host it connects to: bytes 24..27, first octet in byte 24.
  void Set_Remote_IP_Byte(int n, uint8_t value);  // n 1..4; nothing for another n
  QString Remote_IP_Text() const;

  // Bytes 12..15, which the setup window clears: n 1..4 is byte 11 + n.
  void Set_Record_Byte_12_15(int n, uint8_t value);

  // The first at most 8 characters (8-bit Greek code page) into bytes 112..119, the rest
  // padded with zero bytes.
  void Set_Text_Field(const QString& text);

  // Serial mode, byte 16: bits 6..7 stop bits (01 one, 11 two), bits 4..5 parity (00 none,
  // 01 odd, 11 even), bits 2..3 data bits (10 seven, 11 eight).
  int Get_Stop_Bits() const;    // 2 when byte 16 >= 192, else 1
  void Set_Stop_Bits(int n);    // 2 gives 11, any other value 01
  QString Parity_Text() const;  // "none", "odd", "even"; "????" for 10
  void Set_Parity(int p);       // 1 odd, 2 even, any other value none
  int Get_Data_Bits() const;    // 7 when bits 2..3 are 10, else 8
  void Set_Data_Bits(int n);    // 7 gives 10, any other value 11

  // Byte 17, the baud code 0..10: the rate's text ("????" for another value); a code
  // above 10 is stored as 10.
  uint8_t Get_Baud_Code() const { return Bytes[17]; }
  QString Baud_Text() const;
  void Set_Baud_Code(uint8_t code);

 private:
  std::array<uint8_t, Size> Bytes{};
};

class TXport_Setup_record_1 {
 public:
  static constexpr int Size = 126;
  // Kind 1 locks: byte 0 = 99 and byte 48 = 128; any other kind unlocks: byte 0 = 0 and
  // byte 48 = 1 (Lock_Record of module_setup_datagrams.h).
  explicit TXport_Setup_record_1(int kind);
  QByteArray As_String() const;
  uint8_t Get_Byte(int index) const { return index >= 0 && index < Size ? Bytes[index] : 0; }

 private:
  std::array<uint8_t, Size> Bytes{};
};

class TXport_Setup_record_3 {
 public:
  static constexpr int Size = 126;
  // Defaults: byte 0 = 3, 1 = 250, 75 = 13, 76 = 13, 100 = 88, 101 = 2.
  TXport_Setup_record_3();

  uint8_t Lead = 0;  // the byte in front of the record image; not part of a datagram
  // A link record reply filled the record: the module's link mode is known.
  bool Read = false;

  QByteArray As_String() const;
  bool Load(const QByteArray& bytes);  // exactly 126 bytes
  uint8_t Get_Byte(int index) const { return index >= 0 && index < Size ? Bytes[index] : 0; }

  // Byte 77, the link mode: its low three bits 2, 3, 4, 5 are the mode codes 1..4;
  // anything else code 0 (auto negotiation). Setting writes the whole byte: code + 1 for
  // 1..4, 0 for any other code.
  int Get_Mode_Code() const;
  void Set_Mode_Code(int code);

 private:
  std::array<uint8_t, Size> Bytes{};
};

// The configurable pins of a module. The pin setup a room module needs: pin 1 code 3,
// pin 2 code 3, pin 3 code 4, last byte 1 (and, when the station sends it, the three pin
// flags set).
class TXport_Setup_record_7 {
 public:
  static constexpr int Size = 126;
  explicit TXport_Setup_record_7(int kind = 0);  // all zero, whatever the kind

  std::array<uint8_t, 3> Lead{};  // the bytes in front of the record image; not sent

  QByteArray As_String() const;
  bool Load(const QByteArray& bytes);  // exactly 126 bytes
  uint8_t Get_Byte(int index) const { return index >= 0 && index < Size ? Bytes[index] : 0; }

  // The function of pin 1..3 (bytes 0..2) as a code: pin 1 stores 0, 4, 5, 10 for codes
  // 1..4; pin 2 stores 2, 6, 7 for codes 1..3; pin 3 stores 1, 3, 8, 9, 11 for codes 1..5;
  // any other byte, or another pin, reads 0. A code outside the pin's table changes
  // nothing.
  int Get_Pin_Code(int pin) const;
  void Set_Pin_Code(int pin, int code);
  // Bit 7 of byte 8, 10 or 12 for pin 1, 2, 3: 1 sets it, 0 clears it, another value
  // changes nothing.
  bool Get_Pin_Flag(int pin) const;
  void Set_Pin_Flag(int pin, int value);
  // Byte 125.
  uint8_t Get_Last_Byte() const { return Bytes[Size - 1]; }
  void Set_Last_Byte(uint8_t value) { Bytes[Size - 1] = value; }

  // The pins as a room module must have them (pins 3, 3, 4 and last byte 1).
  bool Is_Room_Pin_Setup() const;

 private:
  std::array<uint8_t, Size> Bytes{};
};

class TXport_Setup_record_8 {
 public:
  static constexpr int Size = 75;
  TXport_Setup_record_8() = default;  // all zero

  uint8_t Lead = 0;  // the byte in front of the record image; not sent

  QByteArray As_String() const;
  bool Load(const QByteArray& bytes);  // exactly 75 bytes
  uint8_t Get_Byte(int index) const { return index >= 0 && index < Size ? Bytes[index] : 0; }

 private:
  std::array<uint8_t, Size> Bytes{};
};

// A module's answer to the I/O state datagram: byte 0 the command (0x1B), bytes 1..4 the
// output states (byte 1 bit n-1 = output n of 1..8, byte 2 bits 0..5 = outputs 9..14).
class TXPort_GIO_Response {
 public:
  static constexpr int Size = 5;
  TXPort_GIO_Response() = default;  // five zero bytes

  // Exactly five bytes; false and nothing changed for another length (a one-byte 0xFF is
  // the module refusing the command, not an answer).
  bool Load(const QByteArray& bytes);
  QByteArray As_String() const;
  uint8_t Get_Byte(int index) const { return index >= 0 && index < Size ? Bytes[index] : 0; }
  // Output n (1..14) is on; false for another n.
  bool Output_On(int n) const;

 private:
  std::array<uint8_t, Size> Bytes{};
};

}  // namespace zento
