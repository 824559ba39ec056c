/*
 * Turns the raw fields of a room record into what the windows draw, and back where they are
 * edited. A new image is copied into the room first, and its two status words are then split into
 * single bytes through one compile-time table. Room::State and the check-list items read those
 * bytes, not the words, so decoding has to follow each change of the words. The rest are small
 * conversions between packed values and tables, texts, slots or flags, which mostly answer
 * out-of-range input with a neutral value.
 */
#include "workstation/ws_room.h"

#include <cstdlib>

#include "core/frames/room_status_words.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

using status_word::TStatus_Bit;

// Pairs the number of the status word, 1 or 2, with a bit in it.
constexpr TStatus_Bit W1(int bit) { return {1, bit}; }
constexpr TStatus_Bit W2(int bit) { return {2, bit}; }

// Where each decoded byte comes from, in the order of TDecoded_Byte.
constexpr std::array<TStatus_Bit, Decoded_State_Size> Make_Decoded_Sources() {
  using namespace status_word;
  // An entry left unset would silently decode from a default bit, so a new TDecoded_Byte needs its
  // line here.
  std::array<TStatus_Bit, Decoded_State_Size> at{};
  at[DS_EXTERNAL_MARK] = W1(W1_DOOR_RELAY);
  at[DS_AC_SWITCH] = W1(W1_BALCONY_ALARM);
  at[DS_AC_STATE] = W1(W1_BALCONY_OPEN);
  at[DS_BATH_ALARM] = W1(W1_BATH_ALARM);
  at[DS_POWER_DOWN] = W1(W1_POWER_DOWN);
  at[DS_BREAK_IN] = W1(W1_RADAR_ALARM);
  at[DS_FIRE_ALARM] = W1(W1_FIRE_ALARM);
  at[DS_STATUS_IMAGE1] = W1(W1_DND);
  at[DS_STATUS_OVERLAY] = W1(W1_AC_RELAY);
  at[DS_STATUS_IMAGE2] = W1(W1_LIGHTS_RELAY);
  at[DS_OUT_OF_ORDER] = W1(W1_OUT_OF_ORDER);
  at[DS_NEED_SERVICE] = W1(W1_NEED_SERVICE);
  at[DS_IS_RENTED] = W1(W1_IS_RENTED);
  at[DS_NEED_CLEAN] = W1(W1_NEED_CLEAN);
  at[DS_STAFF_OWNER] = W1(W1_STAFF_KEY);
  at[DS_TEMPERATURE_ALERT] = W1(W1_HIGH_TEMPERATURE);
  at[DS_MANY_SHARERS] = W1(W1_SHARED);
  at[DS_DOOR_FORCED] = W1(W1_DOOR_FORCED);
  at[DS_BATH_STEADY] = W1(W1_BATH_CANCELLED);
  at[DS_BREAK_IN_STEADY] = W1(W1_RADAR_CANCELLED);
  at[DS_FIRE_STEADY] = W1(W1_FIRE_CANCELLED);
  at[DS_AC_INACTIVE] = W1(W1_BALCONY_CANCELLED);
  // Slots count from 1 but their bytes from 0: slot 3 as staff lands at DS_SLOT_STAFF + 2.
  for (int slot = 1; slot <= Key_Slots; ++slot) {
    at[DS_SLOT_STAFF + slot - 1] = Slot_Staff_Bit(slot);
    at[DS_SLOT_PACKAGE + slot - 1] = Slot_Package_Bit(slot);
    at[DS_SLOT_LOCAL + slot - 1] = Slot_Local_Bit(slot);
  }
  at[DS_PMS_ENABLED] = W2(W2_PMS_ENABLED);
  at[DS_IS_VIRTUAL] = W2(W2_IS_VIRTUAL);
  for (int bit = 0; bit < Set_Flags_Bits; ++bit) at[DS_SET_FLAGS + bit] = W2(W2_SET_FLAGS + bit);
  at[DS_MAKE_MY_ROOM] = W2(W2_MAKE_MY_ROOM);
  at[DS_INTERNAL_KIND3] = W2(W2_SERVICE_REQUEST);
  at[DS_INTERNAL_KIND2] = W2(W2_DND_BY_CLEANER);
  at[DS_BREAK_IN_SECOND] = W2(W2_DOOR_LEFT_OPEN);
  return at;
}
constexpr auto Decoded_Sources = Make_Decoded_Sources();

QString Two_Hex(uint8_t value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// Only the wire part is assigned, so the twin, family and sharer links survive. Sub_Code and
// Change_Mask belong to that part and are put back by hand. Decoded still shows the old words
// until Decode_Room_Status runs.
void TRoom::Take_Image(const TSrv_Room& image) {
  const uint8_t sub_code = Sub_Code;
  const int32_t mask = Change_Mask;
  static_cast<TSrv_Room&>(*this) = image;
  Sub_Code = sub_code;
  Change_Mask = mask;
}

std::unique_ptr<TRoom> New_Room() {
  auto room = std::make_unique<TRoom>();
  room->AA = -1;
  room->OROFOS = -1;
  room->ATOMA = 1;
  room->IO_Image_Mask = ~uint64_t{0};
  room->IS_XPORT = true;
  return room;
}

TDecoded_State Decoded_State_Of(uint32_t word1, uint32_t word2) {
  TDecoded_State state{};
  for (std::size_t i = 0; i < state.size(); ++i)
    state[i] = status_word::Test(word1, word2, Decoded_Sources[i]) ? 1 : 0;
  return state;
}

void Decode_Room_Status(TRoom& room) { room.Decoded = Decoded_State_Of(room.Status_Word1, room.Status_Word2); }

// Reads the bit straight from the words, so it also works for a pair that no room holds yet.
bool Slot_Is_Local(uint32_t word1, uint32_t word2, int slot) {
  if (slot < 1 || slot > Key_Slots) return false;
  return status_word::Test(word1, word2, status_word::Slot_Local_Bit(slot));
}

// Entry n takes bit n: mask 5 sets entries 0 and 2. Bits 9..15 are ignored.
void Unpack_IO_Bits(uint16_t mask, std::array<uint8_t, Outputs>& table) {
  for (int n = 0; n < Outputs; ++n) table[n] = (mask >> n) & 1;
}

// The reverse of Unpack_IO_Bits; a nonzero entry of whatever value counts as on.
int Pack_IO_Bits(const std::array<uint8_t, Outputs>& table) {
  int mask = 0;
  for (int n = 0; n < Outputs; ++n)
    if (table[n]) mask |= 1 << n;
  return mask;
}

// Here n counts from 0: for 0x321, n = 1 gives 2. It must stay within 0..15, since a shift by 64
// bits or more is undefined.
int32_t IO_Image_Nibble(uint64_t value, int n) { return static_cast<int32_t>((value >> (4 * n)) & 0x0F); }

void Unpack_IO_Images(std::array<int32_t, Outputs>& table, uint64_t value) {
  for (int n = 0; n < Outputs; ++n) table[n] = IO_Image_Nibble(value, n);
}

// Looks at the first character only and is case-sensitive: "B2" gives 66, "b" gives 0.
uint8_t Room_Letter_Code(const QString& letter) {
  if (letter.isEmpty()) return 0;
  const QChar c = letter.at(0);
  return c >= QLatin1Char('A') && c <= QLatin1Char('F') ? static_cast<uint8_t>(c.unicode()) : 0;
}

QString Room_Letter(uint8_t rletter) {
  return rletter >= 'A' && rletter <= 'F' ? QString(QChar(rletter)) : QString();
}

// Number 0 without a valid letter gives an empty text, but 0 with "A" gives "0A".
QString Number_Letter_Text(int32_t number, const QString& letter) {
  QString text = QString::number(number);
  const uint8_t code = Room_Letter_Code(letter);
  if (code) text += QChar(code);
  return text == QStringLiteral("0") ? QString() : text;
}

// Pads to at least three digits, so 7 with "B" becomes "007B"; longer numbers are not cut.
QString Padded_Number_Letter_Text(int32_t number, const QString& letter) {
  QString text = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
  const uint8_t code = Room_Letter_Code(letter);
  if (code) text += QChar(code);
  return text == QStringLiteral("000") ? QString() : text;
}

QString Room_Number_Text(const TRoom* room) {
  return room ? Number_Letter_Text(room->ROOM_NAME, Room_Letter(room->RLETTER)) : QString();
}

QString Room_Padded_Number_Text(const TRoom* room) {
  return room ? Padded_Number_Letter_Text(room->ROOM_NAME, Room_Letter(room->RLETTER)) : QString();
}

QString Byte_To_Hex(uint8_t value) { return Two_Hex(value); }

// Drops the high nibble and shows zero as empty: 0x1B gives "B", 0x10 gives nothing.
QString Nibble_To_Hex(uint8_t value) {
  value &= 0x0F;
  return value == 0 ? QString() : QString::number(value, 16).toUpper();
}

// Packs the last two decimal digits, one per nibble, ignoring the sign: 1234 gives 0x34.
uint8_t Int_To_BCD(int value) {
  const int last = std::abs(value) % 100;
  return static_cast<uint8_t>(((last / 10) << 4) | (last % 10));
}

// Packs the two digits above those: 1234 gives 0x12, so both bytes together hold four digits.
uint8_t Int_To_BCD_Hundreds(int value) {
  const int digits = (std::abs(value) / 100) % 100;
  return static_cast<uint8_t>(((digits / 10) << 4) | (digits % 10));
}

// Rotates columns 1 to 3 among themselves; others pass through unchanged.
int Map_Sort_Column(int column) {
  switch (column) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return column;
  }
}

// Key types 0..2, 9..11 and 12 fill slots 1..3, 4..6 and 7; type 10 gives slot 5. Other types have
// no slot and give -1.
int Key_Type_To_Slot(int key_type) {
  if (key_type >= 0 && key_type <= 2) return key_type + 1;
  if (key_type >= 9 && key_type <= 11) return key_type - 5;
  if (key_type == 12) return 7;
  return -1;
}

// The exact inverse of Key_Type_To_Slot, so the two must change together: slot 5 gives 10 again.
int Slot_To_Key_Type(int slot) {
  if (slot >= 1 && slot <= 3) return slot - 1;
  if (slot >= 4 && slot <= 6) return slot + 5;
  if (slot == 7) return 12;
  return -1;
}

// The variant matters only for kind 3 and the flag only for kind 7.
int Kind_Image_Index(int kind, int variant, bool flag) {
  switch (kind) {
    case 1: return 1;
    case 2: return 3;
    case 3: return variant == 1 ? 6 : 4;
    case 4: return 5;
    case 5: return 7;
    case 6: return 8;
    case 7: return flag ? 3 : 8;
    case 8: return 9;
    default: return 0;
  }
}

int Row_To_Index(int row) { return row - 1; }
int Index_To_Row(int index) { return index + 1; }

// Flags 1..8 are bits 0..7. Flags 9..12 are the four values of the two-bit field at bits 8 and 9,
// so exactly one of them is true: with 0x200 it is flag 11. From 13 on, flag n is bit n - 3.
bool Room_Flag(int32_t word, int n) {
  const auto w = static_cast<uint32_t>(word);
  if (n >= 1 && n <= 8) return (w >> (n - 1)) & 1;
  if (n >= 9 && n <= 12) return static_cast<int>((w >> 8) & 3) == n - 9;
  if (n >= 13 && n <= 30) return (w >> (n - 3)) & 1;
  return false;
}

void Set_Room_Flag(int32_t& word, int n, bool on) {
  auto w = static_cast<uint32_t>(word);
  if (n >= 1 && n <= 8) {
    w &= ~(uint32_t{1} << (n - 1));
    if (on) w |= uint32_t{1} << (n - 1);
  } else if (n >= 9 && n <= 12) {
    // Both bits are cleared first because the four values exclude each other. Turning one off
    // leaves 0, which reads as flag 9.
    w &= ~uint32_t{0x300};
    if (on) {
      if (n == 11 || n == 12) w |= 0x200;
      if (n == 10 || n == 12) w |= 0x100;
    }
  } else if (n >= 13 && n <= 34) {
    w &= ~(uint32_t{1} << (n - 3));
    if (on) w |= uint32_t{1} << (n - 3);
  }
  word = static_cast<int32_t>(w);
}

// Gives the one flag of 9..12 that is true for the room, or 0 without a room.
int Kind_Flag_Of_Room(const TRoom* room) {
  if (!room) return 0;
  return 9 + static_cast<int>((static_cast<uint32_t>(room->FAC[0]) >> 8) & 3);
}

// The range check keeps the shift defined; other bit numbers leave the word as it is.
void Clear_Bit(uint32_t& word, int n) {
  if (n >= 0 && n < 32) word &= ~(uint32_t{1} << n);
}
void Set_Bit(uint32_t& word, int n) {
  if (n >= 0 && n < 32) word |= uint32_t{1} << n;
}
bool Test_Bit(uint32_t word, int n) { return n >= 0 && n < 32 && ((word >> n) & 1); }

std::unique_ptr<TStaff_Rec> New_Staff_Rec() {
  auto staff = std::make_unique<TStaff_Rec>();
  staff->AA = -1;
  return staff;
}

// Assigns through the wire base, which is the type the record arrives in.
void Copy_Staff_Rec(TStaff_Rec& staff, const TSrv_Staff& from) { static_cast<TSrv_Staff&>(staff) = from; }

std::unique_ptr<TArrival_Cust_Rec> New_Arrival_Cust_Rec() {
  auto cust = std::make_unique<TArrival_Cust_Rec>();
  cust->Status = 0;
  return cust;
}

void Copy_Arrival_Cust_Rec(TArrival_Cust_Rec& cust, const TSrv_Arrival_Cust& from) {
  static_cast<TSrv_Arrival_Cust&>(cust) = from;
}

std::unique_ptr<TGroup_Rec> New_Group_Rec() {
  auto group = std::make_unique<TGroup_Rec>();
  group->Status = 0;
  group->ONOMA = QStringLiteral(" ");
  return group;
}

void Copy_Group_Rec(TGroup_Rec& group, const TSrv_Arrival_Group& from) {
  static_cast<TSrv_Arrival_Group&>(group) = from;
}

std::unique_ptr<TWake_Up_Rec> New_Wake_Up_Rec() { return std::make_unique<TWake_Up_Rec>(); }

// Takes a snapshot: later changes of the room don't reach these fields, and the decoded state must
// be current when it is made. A null room leaves the defaults.
TRoom_AA::TRoom_AA(TRoom* room) : Room(room) {
  if (!room) return;
  AA = room->AA;
  ROOM_NAME = room->ROOM_NAME;
  // The flag and TWIN_AA come from the station, while the pointer is the workstation's own link;
  // all three must be there to count as a twin.
  Twin = Room_Flag(room->FAC[0], Twin_Flag) && room->TWIN_AA > 0 && room->Twin;
  Family_Master = room->State(DS_IS_VIRTUAL);
  Need_Clean = room->State(DS_NEED_CLEAN);
  Rented = room->State(DS_IS_RENTED);
  // A room's PMS bit counts only while the station's PROT_SYNC option is on.
  PMS = Server_Options.PROT_SYNC && room->State(DS_PMS_ENABLED);
  Staff_Owner = room->State(DS_STAFF_OWNER);
}

}  // namespace zento::ws
