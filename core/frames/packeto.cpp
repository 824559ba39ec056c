#include "core/frames/packeto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>


namespace zento {

namespace {

constexpr int Pos_D6 = Pos_D1 + 5;
constexpr int Pos_D10 = Pos_D1 + 9;
constexpr int Pos_D14 = Pos_D1 + 13;
constexpr int Pos_D15 = Pos_D1 + 14;
constexpr int Pos_D16 = Pos_D1 + 15;
constexpr int Pos_D19 = Pos_D1 + 18;
constexpr int Key_Length = 20;

constexpr uint8_t Slot_Bits = 0x07;       // low 3 bits: guest key slot
constexpr uint8_t Staff_Key_Mark = 0x0D;  // low nibble of D16 on a staff member's key

// The sensor's raw values that are a temperature: 6 .. 349.
constexpr unsigned Min_Temperature_Raw = 6;
constexpr unsigned Max_Temperature_Raw = 350;

// Key kind of the guest key slots by the reader's low 3 bits.
constexpr std::array<uint8_t, 8> Slot_Kinds{0, 1, 2, 12, 3, 9, 10, 11};

// The kinds 1..12 that a reader byte answers (bit n for kind n) once the reader is
// decoded; kind 8 and the balcony contact at the door are tested on the byte itself.
constexpr uint16_t readerKinds(uint8_t reader, bool internal, uint8_t staffKind) {
  uint16_t kinds = 0;
  if (staffKind == 2) kinds |= 1u << 4;  // a maintainer's own key
  if (staffKind == 1) kinds |= 1u << 5;  // a cleaner's own key
  if ((reader & Reader_Key_Bits) == Reader_Key_Bits) return kinds;  // all six bits: no other kind
  if (const uint8_t slot = reader & Slot_Bits; slot != 0) kinds |= 1u << Slot_Kinds[slot];
  const int lastBitKind = internal ? 7 : 6;  // maintainer, cleaner, master (, bit 6 inside)
  for (int kind = 4; kind <= lastBitKind; ++kind)
    if (reader & Key_Kind_Masks[kind]) kinds |= 1u << kind;
  return kinds;
}

// The kinds of every reader byte without a staff key, worked out once for each reader.
using Reader_Kind_Table = std::array<uint16_t, 256>;
constexpr Reader_Kind_Table readerKindTable(bool internal) {
  Reader_Kind_Table table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) table[byte] = readerKinds(uint8_t(byte), internal, 0);
  return table;
}
constexpr Reader_Kind_Table Internal_Reader_Kinds = readerKindTable(true);
constexpr Reader_Kind_Table External_Reader_Kinds = readerKindTable(false);

// floor for values well inside the range of int64_t.
int64_t floorToInt(double y) {
  const auto t = static_cast<int64_t>(y);
  return static_cast<double>(t) > y ? t - 1 : t;
}

int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }
int64_t ceilDiv(int64_t a, int64_t b) { return a / b + (a % b > 0 ? 1 : 0); }

}  // namespace

void TPacketo::Clear() {
  Z2_Decoded = false;
  Z2_Key_Present = false;
  Z2_Staff_Kind = 0;
  Z2_Staff = nullptr;
  Z1_Decoded = false;
  Z1_Key_Present = false;
  Z1_Staff_Kind = 0;
  Z1_Staff = nullptr;
  Temperature_Valid = false;
  Z1_Kinds = 0;
  Z2_Kinds = 0;
  TBase_Packeto::Clear();
}

void TPacketo::AssignTo(TBase_Packeto& dest) const {
  if (&dest == this) return;
  TBase_Packeto::AssignTo(dest);
  if (auto* packet = dynamic_cast<TPacketo*>(&dest)) {
    packet->Z2_Decoded = Z2_Decoded;
    packet->Z2_Key_Present = Z2_Key_Present;
    packet->Z2_Staff_Kind = Z2_Staff_Kind;
    packet->Z2_Staff = Z2_Staff;
    packet->Z1_Decoded = Z1_Decoded;
    packet->Z1_Key_Present = Z1_Key_Present;
    packet->Z1_Staff_Kind = Z1_Staff_Kind;
    packet->Z1_Staff = Z1_Staff;
    packet->Temperature_Valid = Temperature_Valid;
    packet->Z1_Kinds = Z1_Kinds;
    packet->Z2_Kinds = Z2_Kinds;
  }
}

QByteArray TPacketo::Get_Key_Str() const {
  return QByteArray(reinterpret_cast<const char*>(Bytes.data() + Pos_D1), Key_Length);
}

uint32_t TPacketo::getWord(int pos) const {
  return static_cast<uint32_t>(Bytes[pos]) << 24 | static_cast<uint32_t>(Bytes[pos + 1]) << 16 |
         static_cast<uint32_t>(Bytes[pos + 2]) << 8 | Bytes[pos + 3];
}

void TPacketo::setWord(int pos, uint32_t value) {
  for (int i = 0; i < 4; ++i) Set_Byte(pos + i, static_cast<uint8_t>(value >> (24 - 8 * i)));
}

bool TPacketo::Is_Our_Hotel() const {
  const std::optional<Hotel_Code_Bytes> hotel = Keys().Hotel_Code();
  return hotel && std::equal(hotel->begin(), hotel->end(), Bytes.begin() + Pos_D1 + 1);
}

bool TPacketo::decodeReader(bool internal) {
  const uint8_t reader = Bytes[internal ? Pos_Z1 : Pos_Z2];
  bool& keyPresent = internal ? Z1_Key_Present : Z2_Key_Present;
  (internal ? Z1_Decoded : Z2_Decoded) = true;
  (internal ? Z1_Staff_Kind : Z2_Staff_Kind) = 0;
  (internal ? Z1_Staff : Z2_Staff) = nullptr;
  keyPresent = (reader & Reader_Key_Bits) != 0;
  uint16_t& kinds = internal ? Z1_Kinds : Z2_Kinds;
  kinds = (internal ? Internal_Reader_Kinds : External_Reader_Kinds)[reader];

  // A staff key shows all six key bits, carries this hotel's code and the staff mark;
  // the local-programming flag at the internal reader rules it out.
  if (internal && (reader & Key_Kind_Masks[8]) != 0) return keyPresent;
  if ((reader & Reader_Key_Bits) != Reader_Key_Bits) return keyPresent;
  if ((Bytes[Pos_D16] & 0x0F) != Staff_Key_Mark) return keyPresent;
  if (!Is_Our_Hotel()) return keyPresent;

  // Its BCD number is the member's number, its unique number the member's key number.
  uint8_t kind = 0;
  TStaffRec* staff = Keys().Find_Staff_Key(Get_Room_Number(), Get_Magic_Number(), kind);
  if (staff == nullptr) return keyPresent;
  (internal ? Z1_Staff : Z2_Staff) = staff;
  if (kind >= 1 && kind <= 3) {
    (internal ? Z1_Staff_Kind : Z2_Staff_Kind) = kind;
    keyPresent = true;
    kinds = readerKinds(reader, internal, kind);
  }
  return keyPresent;
}

bool TPacketo::Is_Master_Key_Content() const {
  const std::optional<KeyContent20> master = Keys().Master_Key_Content();
  return master && std::equal(master->begin(), master->end(), Bytes.begin() + Pos_D1);
}

int TPacketo::Get_Room_Number() const {
  return (Bytes[Pos_D14] & 0x0F) * 100 + (Bytes[Pos_D15] >> 4) * 10 + (Bytes[Pos_D15] & 0x0F);
}

uint32_t TPacketo::Get_Magic_Number() const {
  return static_cast<uint32_t>(Bytes[Pos_D6]) << 24 | static_cast<uint32_t>(Bytes[Pos_D10]) << 16 |
         static_cast<uint32_t>(Bytes[Pos_D10 + 1]) << 8 | Bytes[Pos_D10 + 2];
}

uint16_t TPacketo::Get_D19D20() const {
  return static_cast<uint16_t>(Bytes[Pos_D19] << 8 | Bytes[Pos_D19 + 1]);
}

bool TPacketo::Same_Key(const TPacketo& other) const {
  return std::equal(Bytes.begin() + Pos_D1, Bytes.begin() + Pos_D1 + Key_Length,
                    other.Bytes.begin() + Pos_D1);
}

QString TPacketo::Get_Version_Str() const {
  const uint8_t t1 = Bytes[Pos_T1];
  const uint8_t t2 = Bytes[Pos_T2];
  QString text;
  text += QChar(u'0' + (t1 & 0x0F));
  text += QChar(u'0' + (t2 >> 4));
  text += QChar(u'0' + (t2 & 0x0F));
  return text;
}

bool TPacketo::Get_Temperature(double& out, double offset) {
  // Every raw value in range, converted once: v / 2.046 - 50 rounded up to half a degree.
  static const std::array<double, Max_Temperature_Raw> Degrees = [] {
    std::array<double, Max_Temperature_Raw> table{};
    for (unsigned v = 0; v < table.size(); ++v) table[v] = Round_Up_Half(v / 2.046 - 50);
    return table;
  }();
  const unsigned v = static_cast<unsigned>(Bytes[Pos_T1]) * 256 + Bytes[Pos_T2];
  Temperature_Valid = v >= Min_Temperature_Raw && v < Max_Temperature_Raw;
  if (Temperature_Valid) out = Degrees[v] + offset;
  return Temperature_Valid;
}

QString TPacketo::Key_Hex_Str() const {
  static constexpr char Digits[] = "0123456789ABCDEF";
  QString text;
  text.reserve(Key_Length * 3);
  for (int pos = Pos_D1; pos < Pos_D1 + Key_Length; ++pos) {
    text += QLatin1Char(Digits[Bytes[pos] >> 4]);
    text += QLatin1Char(Digits[Bytes[pos] & 0x0F]);
    text += u' ';
  }
  return text;
}

double Round_Up_Half(double x) {
  if (!std::isfinite(x) || std::fabs(x) > 1e12) return x;
  // The value to one decimal, then to whole tenths, each with halves going up; then up to
  // the next multiple of five tenths. Counting in integers keeps negative values moving
  // the same way as positive ones.
  const int64_t hundredths = floorToInt(x * 100.0 + 0.5);
  const int64_t tenths = floorDiv(hundredths + 5, 10);
  const int64_t halves = ceilDiv(tenths, 5);
  return static_cast<double>(halves) * 0.5;
}

}  // namespace zento
