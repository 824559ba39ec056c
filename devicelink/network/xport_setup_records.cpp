#include "devicelink/network/xport_setup_records.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "core/settings.h"
#include "devicelink/network/module_setup_datagrams.h"
#include "platform/cp1253.h"

namespace zento {

const QString Set_IP_Error_Text = QStringLiteral("Set_IP: Λάθος IP διεύθυνση.");
const QString Set_IP_Error_Caption = QStringLiteral("XPort");

namespace {

constexpr int Serial_Mode = 16;
constexpr int Baud_Code = 17;
constexpr int Remote_Port = 22;
constexpr int Remote_IP = 24;
constexpr int Text_Field = 112;
constexpr int Text_Field_Length = 8;
constexpr uint8_t Max_Baud_Code = 10;

constexpr uint8_t Stop_Bits_Mask = 0xC0;
constexpr uint8_t Parity_Mask = 0x30;
constexpr uint8_t Data_Bits_Mask = 0x0C;

template <size_t N>
QByteArray bytesOf(const std::array<uint8_t, N>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(N));
}

template <size_t N>
bool loadBytes(std::array<uint8_t, N>& bytes, const QByteArray& from) {
  if (from.size() != static_cast<qsizetype>(N)) return false;
  std::copy(from.begin(), from.end(), bytes.begin());
  return true;
}

QString dotted(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
}

void setBits(uint8_t& byte, uint8_t mask, uint8_t value) {
  byte = static_cast<uint8_t>((byte & ~mask) | (value & mask));
}

}  // namespace

// --- record 0

TXport_Setup_record_0::TXport_Setup_record_0() {
  Bytes[7] = 0x41;
  Bytes[Serial_Mode] = 0x4C;
  Bytes[Baud_Code] = Max_Baud_Code;
  Set_Remote_Port(Settings.TCP_PORT.Port);
  Bytes[Remote_IP] = 192;
  Bytes[Remote_IP + 1] = 168;
  Bytes[Remote_IP + 2] = 0;
  Bytes[Remote_IP + 3] = 1;
  Bytes[28] = 0xC5;
  Bytes[34] = 0xC4;
}

QByteArray TXport_Setup_record_0::As_String() const { return bytesOf(Bytes); }
bool TXport_Setup_record_0::Load(const QByteArray& bytes) { return loadBytes(Bytes, bytes); }

uint8_t TXport_Setup_record_0::Get_IP_Byte(int n) const {
  return n >= 1 && n <= 4 ? Bytes[n - 1] : 0;
}

QString TXport_Setup_record_0::IP_Text() const { return dotted(Bytes[0], Bytes[1], Bytes[2], Bytes[3]); }

bool TXport_Setup_record_0::Set_IP(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  for (int i = 0; i < parts.size() && i < 4; ++i) {
    bool ok = false;
    const int value = parts[i].trimmed().toInt(&ok, 10);
    // A number outside 0..255 is no address byte either: storing its low byte would set
    // another address than the one typed.
    if (!ok || value < 0 || value > 255) return false;
    Bytes[i] = static_cast<uint8_t>(value);
  }
  return true;
}

QString TXport_Setup_record_0::Value_IP_Text() const {
  return dotted(static_cast<uint8_t>(Value >> 24), static_cast<uint8_t>(Value >> 16),
                static_cast<uint8_t>(Value >> 8), static_cast<uint8_t>(Value));
}

uint16_t TXport_Setup_record_0::Get_Remote_Port() const {
  return static_cast<uint16_t>(Bytes[Remote_Port] | Bytes[Remote_Port + 1] << 8);
}

void TXport_Setup_record_0::Set_Remote_Port(uint16_t port) {
  Bytes[Remote_Port] = static_cast<uint8_t>(port);
  Bytes[Remote_Port + 1] = static_cast<uint8_t>(port >> 8);
}

void TXport_Setup_record_0::Set_Remote_IP_Byte(int n, uint8_t value) {
  if (n >= 1 && n <= 4) Bytes[Remote_IP + n - 1] = value;
}

QString TXport_Setup_record_0::Remote_IP_Text() const {
  return dotted(Bytes[Remote_IP], Bytes[Remote_IP + 1], Bytes[Remote_IP + 2], Bytes[Remote_IP + 3]);
}

void TXport_Setup_record_0::Set_Record_Byte_12_15(int n, uint8_t value) {
  if (n >= 1 && n <= 4) Bytes[11 + n] = value;
}

void TXport_Setup_record_0::Set_Text_Field(const QString& text) {
  const QByteArray bytes = Cp1253_Encode(QStringView(text).left(Text_Field_Length));
  for (int i = 0; i < Text_Field_Length; ++i)
    Bytes[Text_Field + i] = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
}

int TXport_Setup_record_0::Get_Stop_Bits() const { return Bytes[Serial_Mode] >= 192 ? 2 : 1; }

void TXport_Setup_record_0::Set_Stop_Bits(int n) {
  setBits(Bytes[Serial_Mode], Stop_Bits_Mask, n == 2 ? 0xC0 : 0x40);
}

QString TXport_Setup_record_0::Parity_Text() const {
  switch (Bytes[Serial_Mode] & Parity_Mask) {
    case 0x00: return QStringLiteral("none");
    case 0x10: return QStringLiteral("odd");
    case 0x30: return QStringLiteral("even");
    default: return QStringLiteral("????");
  }
}

void TXport_Setup_record_0::Set_Parity(int p) {
  setBits(Bytes[Serial_Mode], Parity_Mask, p == 1 ? 0x10 : p == 2 ? 0x30 : 0x00);
}

int TXport_Setup_record_0::Get_Data_Bits() const {
  return (Bytes[Serial_Mode] & Data_Bits_Mask) == 0x08 ? 7 : 8;
}

void TXport_Setup_record_0::Set_Data_Bits(int n) {
  setBits(Bytes[Serial_Mode], Data_Bits_Mask, n == 7 ? 0x08 : 0x0C);
}

QString TXport_Setup_record_0::Baud_Text() const {
  static const std::array<const char*, Max_Baud_Code + 1> Rates{
      "38400", "19200", "9600", "4800", "2400", "1200", "600", "300", "115200", "57600", "230400"};
  const uint8_t code = Bytes[Baud_Code];
  return code <= Max_Baud_Code ? QString::fromLatin1(Rates[code]) : QStringLiteral("????");
}

void TXport_Setup_record_0::Set_Baud_Code(uint8_t code) {
  Bytes[Baud_Code] = std::min(code, Max_Baud_Code);
}

// --- record 1

TXport_Setup_record_1::TXport_Setup_record_1(int kind) : Bytes(Lock_Record(kind == 1)) {}

QByteArray TXport_Setup_record_1::As_String() const { return bytesOf(Bytes); }

// --- record 3

namespace {
constexpr int Mode_Byte = Link_Mode_Byte_Offset;
}  // namespace

TXport_Setup_record_3::TXport_Setup_record_3() {
  Bytes[0] = 3;
  Bytes[1] = 250;
  Bytes[75] = 13;
  Bytes[76] = 13;
  Bytes[100] = 88;
  Bytes[101] = 2;
}

QByteArray TXport_Setup_record_3::As_String() const { return bytesOf(Bytes); }
bool TXport_Setup_record_3::Load(const QByteArray& bytes) { return loadBytes(Bytes, bytes); }

int TXport_Setup_record_3::Get_Mode_Code() const { return Link_Mode_Of(Bytes[Mode_Byte]); }

void TXport_Setup_record_3::Set_Mode_Code(int code) {
  // The module reads the whole byte: its other bits are cleared.
  Bytes[Mode_Byte] = Link_Mode_Byte(code);
}

// --- record 7

namespace {

// The stored byte of each code 1.. of pins 1, 2, 3.
const std::array<std::vector<uint8_t>, 3> Pin_Tables{
    std::vector<uint8_t>{0, 4, 5, 10}, std::vector<uint8_t>{2, 6, 7},
    std::vector<uint8_t>{1, 3, 8, 9, 11}};

constexpr int Pin_Flag_Byte(int pin) { return 6 + 2 * pin; }  // 8, 10, 12
constexpr uint8_t Pin_Flag_Bit = 0x80;

}  // namespace

TXport_Setup_record_7::TXport_Setup_record_7(int kind) { (void)kind; }

QByteArray TXport_Setup_record_7::As_String() const { return bytesOf(Bytes); }
bool TXport_Setup_record_7::Load(const QByteArray& bytes) { return loadBytes(Bytes, bytes); }

int TXport_Setup_record_7::Get_Pin_Code(int pin) const {
  if (pin < 1 || pin > 3) return 0;
  const auto& table = Pin_Tables[pin - 1];
  const auto it = std::find(table.begin(), table.end(), Bytes[pin - 1]);
  return it == table.end() ? 0 : static_cast<int>(it - table.begin()) + 1;
}

void TXport_Setup_record_7::Set_Pin_Code(int pin, int code) {
  if (pin < 1 || pin > 3) return;
  const auto& table = Pin_Tables[pin - 1];
  if (code < 1 || code > static_cast<int>(table.size())) return;
  Bytes[pin - 1] = table[code - 1];
}

bool TXport_Setup_record_7::Get_Pin_Flag(int pin) const {
  return pin >= 1 && pin <= 3 && (Bytes[Pin_Flag_Byte(pin)] & Pin_Flag_Bit) != 0;
}

void TXport_Setup_record_7::Set_Pin_Flag(int pin, int value) {
  if (pin < 1 || pin > 3 || (value != 0 && value != 1)) return;
  setBits(Bytes[Pin_Flag_Byte(pin)], Pin_Flag_Bit, value == 1 ? Pin_Flag_Bit : 0);
}

bool TXport_Setup_record_7::Is_Room_Pin_Setup() const {
  return Get_Pin_Code(1) == 3 && Get_Pin_Code(2) == 3 && Get_Pin_Code(3) == 4 && Get_Last_Byte() == 1;
}

// --- record 8

QByteArray TXport_Setup_record_8::As_String() const { return bytesOf(Bytes); }
bool TXport_Setup_record_8::Load(const QByteArray& bytes) { return loadBytes(Bytes, bytes); }

// --- output answer

bool TXPort_GIO_Response::Load(const QByteArray& bytes) { return loadBytes(Bytes, bytes); }
QByteArray TXPort_GIO_Response::As_String() const { return bytesOf(Bytes); }

bool TXPort_GIO_Response::Output_On(int n) const {
  if (n >= 1 && n <= 8) return (Bytes[1] >> (n - 1)) & 1;
  if (n >= 9 && n <= 14) return (Bytes[2] >> (n - 9)) & 1;
  return false;
}

}  // namespace zento
