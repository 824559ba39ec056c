/*
 * Compares two rooms, devices or staff records by a chain of keys, where the first key that
 * differs decides. The customer and device orders fall back on Compare_Rooms_By_Title, and that
 * falls back on Compare_Rooms_By_AA, so a change to the title order reaches all of them. The
 * records are only read, and callers pass real records, not null.
 */
#include "core/rooms/sort_orders.h"

#include <QString>

namespace zento {

namespace {

// Compares instead of subtracting: a signed difference could overflow, and an unsigned 1 - 2 would
// come out as a large positive number.
template <class N>
int Sign_Of_Difference(N a, N b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int Compare_No_Case(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

// The zeros let a text comparison follow the numbers up to four digits: 99 gives "0099", before
// "0101". A family room numbered 101102 is cut to "101" and so sorts as "0101".
QString Title_Key(const TRoom* room) {
  QString key = QString::number(room->ROOM_NAME);
  if (room->FAMILY_MEMBERS) key.truncate(key.size() / 2);
  return key.rightJustified(4, QLatin1Char('0'));
}

uint64_t Mac_Of(const TRoom* room) {
  // Widened before the shift, so that the high word lands above bit 31 and is not lost.
  return (static_cast<uint64_t>(room->MAC_High()) << 32) | room->MAC_Low();
}

int Compare_By_Customer(const TRoom* a, const TRoom* b, bool descending) {
  if (a == b) return 0;
  if (a->IS_RENTED != b->IS_RENTED) return a->IS_RENTED ? -1 : 1;
  if (a->IS_RENTED) {
    const int by_name = Compare_No_Case(a->CUSTOMER_NAME, b->CUSTOMER_NAME);
    // Only the name order is turned round; let rooms stay first and ties keep the title order in
    // both directions.
    if (by_name != 0) return descending ? -by_name : by_name;
  }
  return Compare_Rooms_By_Title(a, b);
}

}  // namespace

int Compare_Rooms_By_AA(const TRoom* a, const TRoom* b) { return Sign_Of_Difference(a->AA, b->AA); }

int Compare_Rooms_By_Title(const TRoom* a, const TRoom* b) {
  if (a == b) return 0;
  if (a->FAMILY_PARENT == b) return 1;
  if (b->FAMILY_PARENT == a) return -1;
  const int by_key = Compare_No_Case(Title_Key(a), Title_Key(b));
  if (by_key != 0) return by_key;
  return Compare_Rooms_By_AA(a, b);
}

int Compare_Rooms_By_Customer(const TRoom* a, const TRoom* b) {
  return Compare_By_Customer(a, b, false);
}

int Compare_Rooms_By_Customer_Desc(const TRoom* a, const TRoom* b) {
  return Compare_By_Customer(a, b, true);
}

int Compare_Devices(const TRoom* a, const TRoom* b) {
  if (int c = Sign_Of_Difference(a->IP(), b->IP())) return c;
  if (int c = Compare_Rooms_By_Title(a, b)) return c;
  if (int c = Sign_Of_Difference(Mac_Of(a), Mac_Of(b))) return c;
  return Compare_Rooms_By_AA(a, b);
}

int Compare_Staff_By_Name(const TStaffRec* a, const TStaffRec* b) {
  if (int c = Compare_No_Case(a->SURNAME, b->SURNAME)) return c;
  if (int c = Compare_No_Case(a->NAME, b->NAME)) return c;
  return Sign_Of_Difference(a->AA, b->AA);
}

int Compare_Staff_By_AA(const TStaffRec* a, const TStaffRec* b) {
  if (int c = Sign_Of_Difference(a->AA, b->AA)) return c;
  return Compare_No_Case(a->SURNAME, b->SURNAME);
}

}  // namespace zento
