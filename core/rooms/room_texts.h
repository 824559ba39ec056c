#pragma once
// The small texts made from a room and from the numbers a device reports: room numbers
// (plain, three-digit and as key BCD bytes), kind titles, addresses, hex digits, and the
// room lists shown in the room and sharing windows.

#include <QChar>
#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;

// The decimal number followed by the letter when it is 'A'..'F'; "0" gives "".
QString Room_Number_Str(int32_t number, char letter);
// The room's number text; "" for no room or an AA that names no room.
QString Get_Room_Number_Str(const TRoom* room);
QString Get_Room_Number_Str_By_AA(int32_t aa);

// The number with at least three digits, then the letter text's first character when it
// is 'A'..'F'; "000" gives "".
QString Room_Number_Str3(int32_t number, const QString& letter);
QString Get_Room_Number_Str3(const TRoom* room);

// The text's first character when it is 'A'..'F', else 0.
char Room_Letter_Of_Str(const QString& text);
// The text's first character, 0 for an empty text.
QChar First_Char_Of(const QString& text);

// The BCD bytes of a room number on a key: thousands and hundreds, tens and units.
uint8_t Room_Number_BCD_Hi(int32_t number);
uint8_t Room_Number_BCD_Lo(int32_t number);

// The record's kind word and title ("ROOM 101", "QUARLEN 1"): rooms, automation
// controllers and main doors in the given language (0 English, 1 Greek, 2 German),
// the other devices in their fixed words; an unknown kind gives the unknown text alone.
QString Room_Kind_Title(const TRoom* room, int language);

// "192.168.1.20" of an address whose first octet is in bits 24..31.
QString IP_To_Str(uint32_t ip);
// "00-20-4A-01-02-03": the two bytes of the high word, then the four of the low word.
QString MAC_To_Str(uint32_t low, uint32_t high);
QString Byte_To_Hex2(uint8_t b);
// One upper-case hex digit of n's low four bits; "" for 0 when blank_zero.
QString Nibble_To_Hex_Char(uint8_t n, bool blank_zero);
uint32_t Swap_Bytes32(uint32_t v);
// The characters joined by '.': "123" gives "1.2.3".
QString Chars_Dotted_Text(const QString& s);
// "hh:mm:ss" of a count of seconds (the hours may pass 99).
QString Seconds_To_HMS_Str(int32_t seconds);
QString Stimul_State_Text(uint8_t v);

// The titles of the rooms joined by ", "; "--" for no list, an empty list, or in place
// of a missing item.
QString Rooms_List_Text(const QList<TRoom*>* list);
QString Family_Members_Text(const TRoom* room);
// Who shares key slot 1..7: "E" when the room owns the slot's key, then the titles of
// the share list joined by ',', the room's own title in brackets ("E[101],102");
// "" for a slot that is not shared.
QString Key_Slot_Rooms_Text(const TRoom* room, int slot);

// A name field of at most 30 characters: a and b joined by a blank, or one text, cut.
QString Join_Name_30(const QString& a, const QString& b);
QString Text_To_Name_30(const QString& text);

}  // namespace zento
