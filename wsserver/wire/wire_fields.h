#pragma once
// The field tables of the workstation records and requests. A layout is written once, as
// a table of fields (name, offset, kind, width) over the members of a plain struct, and
// the same table drives the encoder (struct to bytes) and the decoder (bytes to struct),
// so the station and the workstation read one layout.
//
// Bytes are written and read one by one, little-endian: integers of 1, 2, 4 or 8 bytes,
// doubles as their IEEE bits, texts as string[N] (a length byte, then at most N character
// bytes, zeros after the text). A field is placed at base + offset of a byte span; bytes outside the span are
// neither written nor read (they read as 0), and a text never reaches past the span or
// past its width, whatever its length byte says.
//
// Free of Qt: texts are std::string (the 8-bit bytes as they travel) unless a table's
// member is a QString, whose conversion wire_text.h adds.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zento {

enum class TWire_Kind : uint8_t {
  Byte,    // 8 bits
  Flag,    // a byte 0 or 1; any value other than 0 reads as set
  Flag_One,  // a byte 0 or 1 that reads as set only when it is 1
  Int16,
  Int32,
  Int64,
  Double,  // 8 bytes: a date-time (days since 30 December 1899) or a number
  Text,    // string[Width]: Width + 1 bytes
  Raw,     // Width bytes as they are
};

constexpr std::size_t Wire_Kind_Size(TWire_Kind kind, std::size_t width) {
  switch (kind) {
    case TWire_Kind::Byte:
    case TWire_Kind::Flag:
    case TWire_Kind::Flag_One: return 1;
    case TWire_Kind::Int16: return 2;
    case TWire_Kind::Int32: return 4;
    case TWire_Kind::Int64:
    case TWire_Kind::Double: return 8;
    case TWire_Kind::Text: return width + 1;
    case TWire_Kind::Raw: return width;
  }
  return 0;
}

// The text of a Text field's member type: its bytes on the wire and back. std::string
// carries the bytes as they are; other types specialise it (wire_text.h: QString).
template <class Text>
struct TWire_Text;

template <>
struct TWire_Text<std::string> {
  static std::string To_Bytes(const std::string& text) { return text; }
  static std::string From_Bytes(const char* bytes, std::size_t size) { return std::string(bytes, size); }
};

// One field: member `Value` of Rec at `Offset`. An array member (std::array of Count
// elements) places element i at Offset + i * Step: Stride bytes apart (0: one after the
// other; negative: the last element first).
template <class Rec, class Member>
struct TWire_Field {
  const char* Name;
  std::size_t Offset;
  TWire_Kind Kind;
  std::size_t Width;  // characters of a Text, bytes of a Raw
  std::size_t Count;  // 1 for a plain member
  std::ptrdiff_t Stride;
  Member Rec::*Value;

  constexpr std::size_t Element_Size() const { return Wire_Kind_Size(Kind, Width); }
  constexpr std::ptrdiff_t Step() const {
    return Stride != 0 ? Stride : static_cast<std::ptrdiff_t>(Element_Size());
  }
  constexpr std::ptrdiff_t Element_At(std::size_t i) const {
    return static_cast<std::ptrdiff_t>(Offset) + static_cast<std::ptrdiff_t>(i) * Step();
  }
  // Calls mark(byte) for every byte the field covers.
  template <class Mark>
  constexpr void Cover(Mark&& mark) const {
    for (std::size_t i = 0; i < Count; ++i)
      for (std::size_t b = 0; b < Element_Size(); ++b) mark(Element_At(i) + static_cast<std::ptrdiff_t>(b));
  }
};

// A byte member spread over flag bytes: each (offset, value) pair is one flag byte. As a
// choice, the member is the value of the first set flag in the listed order (0 when none)
// and writing sets the one flag of its value; as bits, each flag is one bit of the member.
enum class TFlag_Group : uint8_t { Choice, Bits };
template <class Rec, class Member, std::size_t N>
struct TWire_Flag_Group {
  const char* Name;
  TFlag_Group Group;
  std::array<std::pair<std::size_t, uint8_t>, N> Flags;
  Member Rec::*Value;

  template <class Mark>
  constexpr void Cover(Mark&& mark) const {
    for (const auto& flag : Flags) mark(static_cast<std::ptrdiff_t>(flag.first));
  }
};

namespace wire_detail {

template <class T>
struct TArray_Of {
  using Element = T;
  static constexpr std::size_t Count = 1;
};
template <class T, std::size_t N>
struct TArray_Of<std::array<T, N>> {
  using Element = T;
  static constexpr std::size_t Count = N;
};

template <class Rec, class Member>
constexpr TWire_Field<Rec, Member> Make(const char* name, std::size_t at, TWire_Kind kind, std::size_t width,
                                        Member Rec::*value, std::ptrdiff_t stride = 0) {
  return {name, at, kind, width, TArray_Of<Member>::Count, stride, value};
}

}  // namespace wire_detail

// --- the fields; on an array member each places all its elements
template <class Rec, class Member>
constexpr auto Byte_Field(const char* name, std::size_t at, Member Rec::*value, std::ptrdiff_t stride = 0) {
  return wire_detail::Make(name, at, TWire_Kind::Byte, 0, value, stride);
}
template <class Rec, class Member>
constexpr auto Flag_Field(const char* name, std::size_t at, Member Rec::*value, std::ptrdiff_t stride = 0) {
  return wire_detail::Make(name, at, TWire_Kind::Flag, 0, value, stride);
}
template <class Rec, class Member>
constexpr auto Flag_One_Field(const char* name, std::size_t at, Member Rec::*value) {
  return wire_detail::Make(name, at, TWire_Kind::Flag_One, 0, value);
}
template <class Rec, class Member>
constexpr auto Int16_Field(const char* name, std::size_t at, Member Rec::*value, std::ptrdiff_t stride = 0) {
  return wire_detail::Make(name, at, TWire_Kind::Int16, 0, value, stride);
}
template <class Rec, class Member>
constexpr auto Int32_Field(const char* name, std::size_t at, Member Rec::*value, std::ptrdiff_t stride = 0) {
  return wire_detail::Make(name, at, TWire_Kind::Int32, 0, value, stride);
}
template <class Rec, class Member>
constexpr auto Int64_Field(const char* name, std::size_t at, Member Rec::*value) {
  return wire_detail::Make(name, at, TWire_Kind::Int64, 0, value);
}
template <class Rec, class Member>
constexpr auto Double_Field(const char* name, std::size_t at, Member Rec::*value, std::ptrdiff_t stride = 0) {
  return wire_detail::Make(name, at, TWire_Kind::Double, 0, value, stride);
}
// string[width]
template <class Rec, class Member>
constexpr auto Text_Field(const char* name, std::size_t at, std::size_t width, Member Rec::*value,
                          std::ptrdiff_t stride = 0) {
  return wire_detail::Make(name, at, TWire_Kind::Text, width, value, stride);
}
// A std::array<uint8_t, N> member as its N bytes.
template <class Rec, std::size_t N>
constexpr auto Raw_Field(const char* name, std::size_t at, std::array<uint8_t, N> Rec::*value) {
  return TWire_Field<Rec, std::array<uint8_t, N>>{name, at, TWire_Kind::Raw, N, 1, 0, value};
}

// A flag group (see TWire_Flag_Group): `flags` are (offset, value) pairs; for bits, the
// value is the bit's mask.
template <class Rec, class Member, std::size_t N>
constexpr auto Choice_Flags(const char* name, const std::pair<std::size_t, uint8_t> (&flags)[N], Member Rec::*value) {
  return TWire_Flag_Group<Rec, Member, N>{name, TFlag_Group::Choice, std::to_array(flags), value};
}
template <class Rec, class Member, std::size_t N>
constexpr auto Bit_Flags(const char* name, const std::pair<std::size_t, uint8_t> (&flags)[N], Member Rec::*value) {
  return TWire_Flag_Group<Rec, Member, N>{name, TFlag_Group::Bits, std::to_array(flags), value};
}

// A table: the fields of one layout, in any order.
template <class... Fields>
constexpr auto Wire_Table(Fields... fields) {
  return std::tuple<Fields...>(fields...);
}

// --- checks for static_assert: every field inside `size` bytes, no two fields on one byte
template <class Table>
constexpr bool Fields_Fit(const Table& table, std::size_t size) {
  bool fit = true;
  const auto mark = [&](std::ptrdiff_t byte) { fit = fit && byte >= 0 && static_cast<std::size_t>(byte) < size; };
  std::apply([&](const auto&... f) { (f.Cover(mark), ...); }, table);
  return fit;
}

// Tables of layouts up to this size can be checked for overlaps.
constexpr std::size_t Wire_Check_Size = 512;
template <class Table>
constexpr bool Fields_Apart(const Table& table) {
  std::array<bool, Wire_Check_Size> used{};
  bool apart = true;
  const auto mark = [&](std::ptrdiff_t byte) {
    if (byte < 0 || static_cast<std::size_t>(byte) >= Wire_Check_Size) {
      apart = false;
      return;
    }
    apart = apart && !used[static_cast<std::size_t>(byte)];
    used[static_cast<std::size_t>(byte)] = true;
  };
  std::apply([&](const auto&... f) { (f.Cover(mark), ...); }, table);
  return apart;
}

namespace wire_detail {

inline void Put_Byte(std::span<uint8_t> bytes, std::ptrdiff_t at, uint8_t value) {
  if (at >= 0 && static_cast<std::size_t>(at) < bytes.size()) bytes[static_cast<std::size_t>(at)] = value;
}
inline uint8_t Get_Byte(std::span<const uint8_t> bytes, std::ptrdiff_t at) {
  return at >= 0 && static_cast<std::size_t>(at) < bytes.size() ? bytes[static_cast<std::size_t>(at)] : 0;
}
inline void Put_Bits(std::span<uint8_t> bytes, std::ptrdiff_t at, uint64_t bits, int size) {
  for (int i = 0; i < size; ++i) Put_Byte(bytes, at + i, static_cast<uint8_t>(bits >> (8 * i)));
}
inline uint64_t Get_Bits(std::span<const uint8_t> bytes, std::ptrdiff_t at, int size) {
  uint64_t bits = 0;
  for (int i = size - 1; i >= 0; --i) bits = (bits << 8) | Get_Byte(bytes, at + i);
  return bits;
}

template <class T>
uint64_t Bits_Of(const T& value) {
  if constexpr (std::is_enum_v<T>) return static_cast<uint64_t>(static_cast<std::underlying_type_t<T>>(value));
  else return static_cast<uint64_t>(value);
}

template <class T>
void Put_Value(std::span<uint8_t> bytes, std::ptrdiff_t at, TWire_Kind kind, std::size_t width, const T& value) {
  switch (kind) {
    case TWire_Kind::Byte: Put_Byte(bytes, at, static_cast<uint8_t>(Bits_Of(value))); return;
    case TWire_Kind::Flag:
    case TWire_Kind::Flag_One: Put_Byte(bytes, at, Bits_Of(value) != 0 ? 1 : 0); return;
    case TWire_Kind::Int16: Put_Bits(bytes, at, Bits_Of(value), 2); return;
    case TWire_Kind::Int32: Put_Bits(bytes, at, Bits_Of(value), 4); return;
    case TWire_Kind::Int64: Put_Bits(bytes, at, Bits_Of(value), 8); return;
    case TWire_Kind::Double:
      if constexpr (std::is_arithmetic_v<T>)
        Put_Bits(bytes, at, std::bit_cast<uint64_t>(static_cast<double>(value)), 8);
      return;
    default: (void)width; return;
  }
}

template <class T>
T Get_Value(std::span<const uint8_t> bytes, std::ptrdiff_t at, TWire_Kind kind) {
  const auto as = [](auto raw) {
    if constexpr (std::is_same_v<T, bool>) return raw != 0;
    else return static_cast<T>(raw);
  };
  switch (kind) {
    case TWire_Kind::Byte: return as(Get_Byte(bytes, at));
    case TWire_Kind::Flag: return static_cast<T>(Get_Byte(bytes, at) != 0);
    case TWire_Kind::Flag_One: return static_cast<T>(Get_Byte(bytes, at) == 1);
    case TWire_Kind::Int16: return as(static_cast<int16_t>(Get_Bits(bytes, at, 2)));
    case TWire_Kind::Int32: return as(static_cast<int32_t>(Get_Bits(bytes, at, 4)));
    case TWire_Kind::Int64: return as(Get_Bits(bytes, at, 8));
    case TWire_Kind::Double:
      if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(std::bit_cast<double>(Get_Bits(bytes, at, 8)));
      return T{};
    default: return T{};
  }
}

template <class Text>
void Put_Text(std::span<uint8_t> bytes, std::ptrdiff_t at, std::size_t width, const Text& text) {
  const std::string encoded = TWire_Text<Text>::To_Bytes(text);
  const std::size_t length = encoded.size() < width ? encoded.size() : width;
  Put_Byte(bytes, at, static_cast<uint8_t>(length));
  // The characters past the length are zero, whatever the bytes held before.
  for (std::size_t i = 0; i < width; ++i)
    Put_Byte(bytes, at + 1 + static_cast<std::ptrdiff_t>(i), i < length ? static_cast<uint8_t>(encoded[i]) : 0);
}

template <class Text>
Text Get_Text(std::span<const uint8_t> bytes, std::ptrdiff_t at, std::size_t width) {
  if (at < 0 || static_cast<std::size_t>(at) >= bytes.size()) return Text{};
  const std::size_t room = bytes.size() - static_cast<std::size_t>(at) - 1;
  std::size_t length = Get_Byte(bytes, at);
  if (length > width) length = width;
  if (length > room) length = room;
  return TWire_Text<Text>::From_Bytes(reinterpret_cast<const char*>(bytes.data()) + at + 1, length);
}

template <class Element>
void Put_Element(std::span<uint8_t> bytes, std::ptrdiff_t at, TWire_Kind kind, std::size_t width,
                 const Element& value) {
  if constexpr (std::is_arithmetic_v<Element> || std::is_enum_v<Element>) Put_Value(bytes, at, kind, width, value);
  else Put_Text(bytes, at, width, value);
}

template <class Element>
Element Get_Element(std::span<const uint8_t> bytes, std::ptrdiff_t at, TWire_Kind kind, std::size_t width) {
  if constexpr (std::is_arithmetic_v<Element> || std::is_enum_v<Element>) return Get_Value<Element>(bytes, at, kind);
  else return Get_Text<Element>(bytes, at, width);
}

template <class T>
struct TIs_Byte_Array : std::false_type {};
template <std::size_t N>
struct TIs_Byte_Array<std::array<uint8_t, N>> : std::true_type {};

template <class Rec, class Member>
void Put_Field(std::span<uint8_t> bytes, std::ptrdiff_t base, const TWire_Field<Rec, Member>& f, const Rec& rec) {
  const std::ptrdiff_t at = base + f.Element_At(0);
  const Member& value = rec.*f.Value;
  if constexpr (TIs_Byte_Array<Member>::value) {
    if (f.Kind == TWire_Kind::Raw) {
      for (std::size_t i = 0; i < value.size(); ++i) Put_Byte(bytes, at + static_cast<std::ptrdiff_t>(i), value[i]);
      return;
    }
  }
  if constexpr (!std::is_same_v<typename TArray_Of<Member>::Element, Member>) {
    for (std::size_t i = 0; i < f.Count; ++i) Put_Element(bytes, base + f.Element_At(i), f.Kind, f.Width, value[i]);
  } else {
    Put_Element(bytes, at, f.Kind, f.Width, value);
  }
}

template <class Rec, class Member>
void Get_Field(std::span<const uint8_t> bytes, std::ptrdiff_t base, const TWire_Field<Rec, Member>& f, Rec& rec) {
  const std::ptrdiff_t at = base + f.Element_At(0);
  Member& value = rec.*f.Value;
  if constexpr (TIs_Byte_Array<Member>::value) {
    if (f.Kind == TWire_Kind::Raw) {
      for (std::size_t i = 0; i < value.size(); ++i) value[i] = Get_Byte(bytes, at + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
  using Element = typename TArray_Of<Member>::Element;
  if constexpr (!std::is_same_v<Element, Member>) {
    for (std::size_t i = 0; i < f.Count; ++i)
      value[i] = Get_Element<Element>(bytes, base + f.Element_At(i), f.Kind, f.Width);
  } else {
    value = Get_Element<Member>(bytes, at, f.Kind, f.Width);
  }
}

template <class Rec, class Member, std::size_t N>
void Put_Field(std::span<uint8_t> bytes, std::ptrdiff_t base, const TWire_Flag_Group<Rec, Member, N>& f,
               const Rec& rec) {
  const auto value = static_cast<uint8_t>(Bits_Of(rec.*f.Value));
  for (const auto& [offset, flag] : f.Flags) {
    const bool set = f.Group == TFlag_Group::Bits ? (value & flag) != 0 : value != 0 && value == flag;
    Put_Byte(bytes, base + static_cast<std::ptrdiff_t>(offset), set ? 1 : 0);
  }
}

template <class Rec, class Member, std::size_t N>
void Get_Field(std::span<const uint8_t> bytes, std::ptrdiff_t base, const TWire_Flag_Group<Rec, Member, N>& f,
               Rec& rec) {
  uint8_t value = 0;
  for (const auto& [offset, flag] : f.Flags) {
    if (Get_Byte(bytes, base + static_cast<std::ptrdiff_t>(offset)) == 0) continue;
    if (f.Group == TFlag_Group::Bits) {
      value |= flag;
    } else {
      value = flag;
      break;
    }
  }
  rec.*f.Value = static_cast<Member>(value);
}

}  // namespace wire_detail

// Writes every field of the table from `rec` at base + offset.
template <class Table, class Rec>
void Put_Fields(std::span<uint8_t> bytes, std::ptrdiff_t base, const Table& table, const Rec& rec) {
  std::apply([&](const auto&... f) { (wire_detail::Put_Field(bytes, base, f, rec), ...); }, table);
}

// Reads every field of the table into `rec` from base + offset; other members keep their
// values.
template <class Table, class Rec>
void Get_Fields(std::span<const uint8_t> bytes, std::ptrdiff_t base, const Table& table, Rec& rec) {
  std::apply([&](const auto&... f) { (wire_detail::Get_Field(bytes, base, f, rec), ...); }, table);
}

// Calls visit(name, bytes) for every field, in table order, with the offsets of the bytes
// it covers.
template <class Table, class Visit>
void For_Each_Wire_Field(const Table& table, Visit&& visit) {
  const auto one = [&](const auto& f) {
    std::vector<std::ptrdiff_t> bytes;
    f.Cover([&bytes](std::ptrdiff_t byte) { bytes.push_back(byte); });
    visit(f.Name, bytes);
  };
  std::apply([&](const auto&... f) { (one(f), ...); }, table);
}

}  // namespace zento
