#pragma once
// The 20-byte key content D1..D20 that cards carry, room controllers store per key slot
// and the frame carries as its data bytes (Dp is packet position p + 2), its form in the
// database as five 32-bit words, and the two access-flag bytes D19 and D20.
//
//   D1      0xB1            D13     0xB4
//   D2..D4  hotel code      D14     low nibble: hundreds digit of the BCD number
//   D5      0xB2            D15     tens and units digits of the BCD number
//   D6      key id 24..31   D16     extra bits: 0x0D on a staff member's key
//   D7..D8  key kind (0 0)  D17     0xB5
//   D9      0xB3            D18     persons in the high nibble
//   D10..12 key id 16..0    D19, D20  access-flag bytes
//
// A content is held as bytes (QByteArray of 20 bytes) and never as text. An empty
// QByteArray is "nothing pending" in a key slot's package, Empty_Key_Content (20 zero
// bytes) asks the controller to erase the slot.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace zento {

class TPacketo;
struct TRoom;

constexpr int Key_Content_Size = 20;
// The extra bits (D16) of a staff member's key.
constexpr uint8_t Staff_Key_Extra = 0x0D;
// The twelve access flags of a facility word that travel on the card.
constexpr int32_t Access_Flags_Mask = 0x0FE23C00;

// A content for the key id with the access flags of the flag word, the BCD number (a
// staff member's AA; 0 none; the thousands digit is not carried), the persons (only the
// low nibble fits) and the extra bits. Key id 0 gives Empty_Key_Content. The hotel code
// is that of the settings.
QByteArray Build_Key_Content(uint32_t key_id, int32_t flags, int32_t number, uint8_t persons,
                             uint8_t extra);

// Fills the packet with the content of the room's key slot n (1..7): the slot's key id
// (not its package's), its access flags and the room's persons; no BCD number. The packet
// is cleared first; nothing else for no room or another n.
void Build_Room_Key_Packet(const TRoom* room, int n, TPacketo& packet);

// D6, D10, D11, D12 from the highest byte down; 0 for a content shorter than 12 bytes.
uint32_t Key_Id_Of_Content(const QByteArray& content);

// The database form: each word is four content bytes, the first one highest. A word whose
// first byte is 0 is stored as its marker (0xB1000000 ... 0xB5000000), so that an erase
// (Empty_Key_Content) is told apart from "nothing pending" (an empty content), which is
// stored as five zeros.
int32_t Key_Content_D1D4(const QByteArray& content);
int32_t Key_Content_D5D8(const QByteArray& content);
int32_t Key_Content_D9D12(const QByteArray& content);
int32_t Key_Content_D13D16(const QByteArray& content);
int32_t Key_Content_D17D20(const QByteArray& content);

// Back from the database form: the five marker words give Empty_Key_Content, five zeros
// the empty content, anything else the 20 bytes.
QByteArray Key_Ints_To_Content(int32_t d1d4, int32_t d5d8, int32_t d9d12, int32_t d13d16,
                               int32_t d17d20);

// The access-flag bytes of a facility word.
//   D20: bit 0 flag 24, 1 flag 20, 2 flag 15, 3 flag 14, 4 flag 13, 5..7 flags 25..27
//   D19: bit 0 flag 28, 1 flag 29, 2 flag 30, 3 flag 16; bits 4..7 are 0
uint8_t FAC_Flags_To_D20(int32_t flags);
uint8_t FAC_Flags_To_D19(int32_t flags);

// The twelve card flags of the room's FACn (n = 1..7) from the two bytes; the other
// flags of the word stay. Nothing for no room or another n.
void Set_Key_Slot_Flags(TRoom* room, int n, uint8_t d19, uint8_t d20);
// The same with D19 and D20 of a content of exactly 20 bytes; nothing for another length.
void Set_Key_Slot_Flags_From_Content(TRoom* room, int n, const QByteArray& content);

// b1 in bits 24..31 down to b4 in bits 0..7 (workstations send key ids as four bytes).
int32_t Make_Int32_From_Bytes(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);

// Every byte as two upper-case hexadecimal digits and a blank. It shows a key's whole
// content: for the technicians' debug windows, never for log files.
QString Bytes_Hex_Text(const QByteArray& bytes);

// The first staff number after n, up to 999, that is still free (Allowed_Numbers); n
// itself when there is none.
int32_t Next_Allowed_Number(int32_t n);

}  // namespace zento
