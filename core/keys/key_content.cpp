/*
 * Builds the 20-byte key content and converts it between bytes, packet data and five database
 * words. Key_Bytes lays out the part common to Build_Key_Content and Build_Room_Key_Packet, and
 * only the former adds a number and extra bits. Content_Word and Key_Ints_To_Content are the two
 * directions of the database form and must change together. The flag tables likewise serve both
 * directions, from flag word to bytes and back.
 */
#include "core/keys/key_content.h"

#include <array>

#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_template.h"
#include "core/frames/packeto.h"
#include "core/rooms/room.h"
#include "core/settings.h"

namespace zento {

namespace {

using KeyBytes = std::array<uint8_t, Key_Content_Size>;

// Content positions (0-based: index i is D(i + 1)).
constexpr int D1 = 0, D2 = 1, D5 = 4, D6 = 5, D9 = 8, D10 = 9, D11 = 10, D12 = 11, D13 = 12,
              D14 = 13, D15 = 14, D16 = 15, D17 = 16, D18 = 17, D19 = 18, D20 = 19;

// The first byte of each of the five words.
constexpr std::array<uint8_t, 5> Markers{0xB1, 0xB2, 0xB3, 0xB4, 0xB5};

// Flags carried by the bits of D20 (bit 0 first) and of the low nibble of D19.
constexpr std::array<int, 8> D20_Flags{24, 20, 15, 14, 13, 25, 26, 27};
constexpr std::array<int, 4> D19_Flags{28, 29, 30, 16};

// Markers, hotel code, key id, persons and access bytes; the BCD number and extra bits
// are left 0.
KeyBytes Key_Bytes(uint32_t key_id, int32_t flags, uint8_t persons) {
  // The braces zero the array, which D7 and D8 rely on, as do the bytes that Build_Key_Content
  // later ORs into.
  KeyBytes d{};
  d[D1] = Markers[0];
  d[D5] = Markers[1];
  d[D9] = Markers[2];
  d[D13] = Markers[3];
  d[D17] = Markers[4];
  for (int i = 0; i < 3; ++i) d[D2 + i] = Settings.HOTEL[i];
  d[D6] = static_cast<uint8_t>(key_id >> 24);
  d[D10] = static_cast<uint8_t>(key_id >> 16);
  d[D11] = static_cast<uint8_t>(key_id >> 8);
  d[D12] = static_cast<uint8_t>(key_id);
  // 3 persons give 0x30. The cast drops what the shift pushes out, so 18 (0x12) gives 0x20.
  d[D18] = static_cast<uint8_t>(persons << 4);
  d[D19] = FAC_Flags_To_D19(flags);
  d[D20] = FAC_Flags_To_D20(flags);
  return d;
}

// Valid for 0..99, which the caller ensures with % 100: 47 becomes 0x47.
uint8_t Bcd(int value) { return static_cast<uint8_t>((value / 10) << 4 | value % 10); }

uint8_t Byte_At(const QByteArray& content, int i) {
  // Positions past the end read as 0. The cast matters because char may be signed, and a byte from
  // 0x80 up would otherwise widen with its upper bits set.
  return i < content.size() ? static_cast<uint8_t>(content[i]) : 0;
}

// Word w (0..4) of the database form.
int32_t Content_Word(const QByteArray& content, int w) {
  // Must come before the test of the first byte: an empty content also reads as 0 there and would
  // be stored as an erase.
  if (content.isEmpty()) return 0;
  const int first = 4 * w;
  const uint8_t lead = Byte_At(content, first);
  // Word 1 of an erase becomes 0xB2000000.
  if (lead == 0) return static_cast<int32_t>(static_cast<uint32_t>(Markers[w]) << 24);
  return static_cast<int32_t>(static_cast<uint32_t>(lead) << 24 |
                              static_cast<uint32_t>(Byte_At(content, first + 1)) << 16 |
                              static_cast<uint32_t>(Byte_At(content, first + 2)) << 8 |
                              Byte_At(content, first + 3));
}

}  // namespace

QByteArray Build_Key_Content(uint32_t key_id, int32_t flags, int32_t number, uint8_t persons,
                             uint8_t extra) {
  if (key_id == 0) return Empty_Key_Content;
  KeyBytes d = Key_Bytes(key_id, flags, persons);
  if (number != 0) {
    // A negative number has no digits to carry.
    const int n = number > 0 ? number : 0;
    // For 1234 the hundreds digit 2 goes to D14 and 34 goes to D15 as 0x34; the 1 is lost.
    d[D14] |= static_cast<uint8_t>((n / 100) % 10);
    d[D15] = Bcd(n % 100);
  }
  d[D16] |= extra;
  return QByteArray(reinterpret_cast<const char*>(d.data()), Key_Content_Size);
}

void Build_Room_Key_Packet(const TRoom* room, int n, TPacketo& packet) {
  packet.Clear();
  if (!room || !Valid_Slot(n)) return;
  const TKeySlot& slot = room->Slot(n);
  // Key id 0 has no special case here: the packet then carries markers and flags around a zero id,
  // not the erase content that Build_Key_Content would give.
  const KeyBytes d = Key_Bytes(static_cast<uint32_t>(slot.KEY), slot.FAC, room->ATOMA);
  for (int i = 0; i < Key_Content_Size; ++i) packet.Set_Byte(Pos_D1 + i, d[i]);
  // Taken last, because the checksum is worked out from the bytes already in the packet.
  packet.Set_Byte(Pos_W, packet.Checksum());
}

uint32_t Key_Id_Of_Content(const QByteArray& content) {
  if (content.size() <= D12) return 0;
  return static_cast<uint32_t>(Byte_At(content, D6)) << 24 |
         static_cast<uint32_t>(Byte_At(content, D10)) << 16 |
         static_cast<uint32_t>(Byte_At(content, D11)) << 8 | Byte_At(content, D12);
}

int32_t Key_Content_D1D4(const QByteArray& content) { return Content_Word(content, 0); }
int32_t Key_Content_D5D8(const QByteArray& content) { return Content_Word(content, 1); }
int32_t Key_Content_D9D12(const QByteArray& content) { return Content_Word(content, 2); }
int32_t Key_Content_D13D16(const QByteArray& content) { return Content_Word(content, 3); }
int32_t Key_Content_D17D20(const QByteArray& content) { return Content_Word(content, 4); }

QByteArray Key_Ints_To_Content(int32_t d1d4, int32_t d5d8, int32_t d9d12, int32_t d13d16,
                               int32_t d17d20) {
  const std::array<uint32_t, 5> words{
      static_cast<uint32_t>(d1d4), static_cast<uint32_t>(d5d8), static_cast<uint32_t>(d9d12),
      static_cast<uint32_t>(d13d16), static_cast<uint32_t>(d17d20)};
  // Both special forms need all five words to agree. If one word differs, the content is unpacked
  // byte by byte, including any words that hold just their marker.
  bool all_markers = true;
  bool all_zero = true;
  for (int w = 0; w < 5; ++w) {
    all_markers = all_markers && words[w] == static_cast<uint32_t>(Markers[w]) << 24;
    all_zero = all_zero && words[w] == 0;
  }
  if (all_markers) return Empty_Key_Content;
  if (all_zero) return QByteArray();
  QByteArray content(Key_Content_Size, '\0');
  for (int w = 0; w < 5; ++w) {
    // The highest byte comes first: 0xB1010203 becomes B1 01 02 03.
    for (int b = 0; b < 4; ++b)
      content[4 * w + b] = static_cast<char>(words[w] >> (24 - 8 * b));
  }
  return content;
}

// Flags 24 and 15 alone give bits 0 and 2, so 0x05.
uint8_t FAC_Flags_To_D20(int32_t flags) {
  uint8_t d = 0;
  for (int bit = 0; bit < static_cast<int>(D20_Flags.size()); ++bit)
    if (Test_FAC_Flag(flags, D20_Flags[bit])) d |= static_cast<uint8_t>(1u << bit);
  return d;
}

uint8_t FAC_Flags_To_D19(int32_t flags) {
  uint8_t d = 0;
  for (int bit = 0; bit < static_cast<int>(D19_Flags.size()); ++bit)
    if (Test_FAC_Flag(flags, D19_Flags[bit])) d |= static_cast<uint8_t>(1u << bit);
  return d;
}

void Set_Key_Slot_Flags(TRoom* room, int n, uint8_t d19, uint8_t d20) {
  if (!room || !Valid_Slot(n)) return;
  // A reference, so the room's slot changes directly. Each of the twelve flags is written either
  // way: a 0 bit clears a flag that the slot had set.
  int32_t& fac = room->Slot(n).FAC;
  for (int bit = 0; bit < static_cast<int>(D20_Flags.size()); ++bit)
    Set_FAC_Flag(fac, D20_Flags[bit], (d20 >> bit) & 1);
  for (int bit = 0; bit < static_cast<int>(D19_Flags.size()); ++bit)
    Set_FAC_Flag(fac, D19_Flags[bit], (d19 >> bit) & 1);
}

void Set_Key_Slot_Flags_From_Content(TRoom* room, int n, const QByteArray& content) {
  // Keeps the two reads below inside the array, and leaves the slot's flags alone when the content
  // is empty.
  if (content.size() != Key_Content_Size) return;
  Set_Key_Slot_Flags(room, n, static_cast<uint8_t>(content[D19]),
                     static_cast<uint8_t>(content[D20]));
}

int32_t Make_Int32_From_Bytes(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
  return static_cast<int32_t>(static_cast<uint32_t>(b1) << 24 | static_cast<uint32_t>(b2) << 16 |
                              static_cast<uint32_t>(b3) << 8 | b4);
}

QString Bytes_Hex_Text(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size() * 3);
  for (const char c : bytes)
    text += QStringLiteral("%1 ").arg(static_cast<uint8_t>(c), 2, 16, QLatin1Char('0')).toUpper();
  return text;
}

int32_t Next_Allowed_Number(int32_t n) {
  // A negative n starts the search at 1. With 6 taken and 7 free, 5 gives 7. The search does not
  // wrap round to lower numbers, so a result equal to n tells the caller that none was found.
  for (int32_t candidate = n < 0 ? 1 : n + 1; candidate <= Max_Allowed_Number; ++candidate) {
    if (candidate >= 1 && Allowed_Numbers[candidate]) return candidate;
  }
  return n;
}

}  // namespace zento
