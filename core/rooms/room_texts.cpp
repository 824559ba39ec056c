/*
 * Formats rooms, devices, addresses, times and key slots as text for display and logs. The
 * functions taking a record mostly fetch its fields and hand them to a plain formatter, and those
 * given an AA look the record up first. Missing records give an empty text or "--" instead of
 * failing. The number formatters accept only the letters A to F and silently drop others.
 */
#include "core/rooms/room_texts.h"

#include <QStringList>

#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/routines/text_routines.h"

namespace zento {

namespace {

bool Is_Room_Letter(QChar c) { return c >= u'A' && c <= u'F'; }
bool Is_Room_Letter(char c) { return c >= 'A' && c <= 'F'; }

constexpr int Name_Field_Length = 30;

}  // namespace

// Zero is blanked only when no letter was added: 0 gives an empty text, 0 with 'A' gives "0A", and
// 12 with 'G' gives "12".
QString Room_Number_Str(int32_t number, char letter) {
  QString text = QString::number(number);
  if (Is_Room_Letter(letter)) text += QChar::fromLatin1(letter);
  if (text == u"0") text.clear();
  return text;
}

QString Get_Room_Number_Str(const TRoom* room) {
  if (!room) return {};
  return Room_Number_Str(room->ROOM_NAME, room->RLETTER);
}

QString Get_Room_Number_Str_By_AA(int32_t aa) { return Get_Room_Number_Str(Get_Room_By_AA(aa)); }

QString Room_Number_Str3(int32_t number, const QString& letter) {
  // "%.3d" pads the digits, so a sign stays in front: -5 gives "-005".
  QString text = QString::asprintf("%.3d", number);
  // Only the first character of the letter text counts: 7 with "B" gives "007B". Longer numbers
  // are not cut, so 1234 stays "1234".
  if (!letter.isEmpty() && Is_Room_Letter(letter.front())) text += letter.front();
  if (text == u"000") text.clear();
  return text;
}

QString Get_Room_Number_Str3(const TRoom* room) {
  if (!room) return {};
  // A zero RLETTER must become an empty string here, not a string holding a null character.
  const QString letter = room->RLETTER ? QString(QChar::fromLatin1(room->RLETTER)) : QString();
  return Room_Number_Str3(room->ROOM_NAME, letter);
}

// The range test comes first, so the conversion to Latin-1 cannot lose anything; 0 means no
// letter.
char Room_Letter_Of_Str(const QString& text) {
  if (text.isEmpty() || !Is_Room_Letter(text.front())) return 0;
  return text.front().toLatin1();
}

QChar First_Char_Of(const QString& text) { return text.isEmpty() ? QChar() : text.front(); }

// Thousands and hundreds, one decimal digit in each half byte: 1234 gives 0x12 here and 0x34 from
// Room_Number_BCD_Lo. Digits above the thousands are lost, so 12345 gives 0x23 and 0x45. A
// negative number gives 0.
uint8_t Room_Number_BCD_Hi(int32_t number) {
  if (number < 0) return 0;
  return static_cast<uint8_t>(((number / 1000) % 10) << 4 | (number / 100) % 10);
}

uint8_t Room_Number_BCD_Lo(int32_t number) {
  if (number < 0) return 0;
  return static_cast<uint8_t>(((number / 10) % 10) << 4 | number % 10);
}

QString Room_Kind_Title(const TRoom* room, int language) {
  if (!room) return {};
  const bool known_language =
      language == LANG_ENGLISH || language == LANG_GREEK || language == LANG_GERMAN;
  QString word;
  switch (room->XPORT_TYPE) {
    case XPORT_ROOM:
    case XPORT_AUTOMATION:
    case XPORT_MAIN_DOOR: {
      const int entry = room->XPORT_TYPE == XPORT_ROOM         ? LANG_ROOM
                        : room->XPORT_TYPE == XPORT_AUTOMATION ? LANG_AUTOMATION
                                                               : LANG_MAIN_DOOR;
      // For another language the word stays empty, and the result is a space followed by the
      // title.
      if (known_language) word = Lang_Table_Of(language)[entry];
      break;
    }
    case XPORT_QUARLEN: word = QStringLiteral("QUARLEN"); break;
    case XPORT_PARKING: word = QStringLiteral("PARKING"); break;
    case XPORT_ACCESS1:
    case XPORT_ACCESS1 + 1:
    case XPORT_ACCESS1 + 2:
    case XPORT_ACCESS4:
      // The kinds from XPORT_ACCESS1 on are numbered from 1, so XPORT_ACCESS1 + 2 reads "ACCESS3".
      // This needs their values to stay consecutive.
      word = QStringLiteral("ACCESS%1").arg(room->XPORT_TYPE - XPORT_ACCESS1 + 1);
      break;
    case XPORT_SHOP: word = QStringLiteral("SHOP"); break;
    // An unknown kind returns at once, without the record's title.
    default:
      switch (language) {
        case LANG_ENGLISH: return QStringLiteral("** UNKNOWN **");
        case LANG_GREEK: return QStringLiteral("** ΑΓΝΩΣΤΟ **");
        case LANG_GERMAN: return QStringLiteral("** Unbekannt **");
        default: return {};
      }
  }
  return word + u' ' + room->TITLE;
}

// The top byte is printed first; a value held in the opposite byte order has to pass through
// Swap_Bytes32 before.
QString IP_To_Str(uint32_t ip) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(ip >> 24)
      .arg((ip >> 16) & 0xFF)
      .arg((ip >> 8) & 0xFF)
      .arg(ip & 0xFF);
}

// The six bytes are the lower two of high, then the four of low; the upper half of high is
// ignored.
QString MAC_To_Str(uint32_t low, uint32_t high) {
  return QString::asprintf("%.2X-%.2X-%.2X-%.2X-%.2X-%.2X", (high >> 8) & 0xFF, high & 0xFF,
                           (low >> 24) & 0xFF, (low >> 16) & 0xFF, (low >> 8) & 0xFF,
                           low & 0xFF);
}

QString Byte_To_Hex2(uint8_t b) { return QString::asprintf("%.2X", b); }

QString Nibble_To_Hex_Char(uint8_t n, bool blank_zero) {
  // Masked before the zero test, so 0x10 counts as zero and 0x1A gives "A".
  n &= 0x0F;
  if (n == 0 && blank_zero) return {};
  return QString::asprintf("%X", n);
}

// Reverses the byte order: 0x11223344 becomes 0x44332211, and a second call restores it.
uint32_t Swap_Bytes32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

QString Chars_Dotted_Text(const QString& s) {
  QStringList chars;
  chars.reserve(s.size());
  for (QChar c : s) chars << QString(c);
  return chars.join(u'.');
}

// Hours do not wrap at a day: 3725 gives "01:02:05" and 90000 gives "25:00:00".
QString Seconds_To_HMS_Str(int32_t seconds) {
  return QString::asprintf("%.2d:%.2d:%.2d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

// A value other than 0 or 1 gives a single space, not an empty text.
QString Stimul_State_Text(uint8_t v) {
  if (v == 1) return QStringLiteral("START of stimul");
  if (v == 0) return QStringLiteral("END of stimul");
  return QStringLiteral(" ");
}

QString Rooms_List_Text(const QList<TRoom*>* list) {
  if (!list || list->isEmpty()) return QStringLiteral("--");
  QStringList titles;
  titles.reserve(list->size());
  for (const TRoom* room : *list) titles << (room ? room->TITLE : QStringLiteral("--"));
  return titles.join(QStringLiteral(", "));
}

QString Family_Members_Text(const TRoom* room) {
  return Rooms_List_Text(room ? room->FAMILY_MEMBERS.get() : nullptr);
}

// The share list holds AAs, so each title is looked up now. The room itself stands in brackets, a
// sharer no longer listed shows as "--", and a leading E marks the owner: "E[12],14" for owner 12
// sharing with 14.
QString Key_Slot_Rooms_Text(const TRoom* room, int slot) {
  if (!room || !Valid_Slot(slot)) return {};
  const TKeySlot& key_slot = room->Slot(slot);
  if (!key_slot.SHARE_LIST) return {};
  QStringList titles;
  for (int32_t aa : *key_slot.SHARE_LIST) {
    if (aa == room->AA) {
      titles << u'[' + room->TITLE + u']';
    } else {
      const TRoom* sharer = Get_Room_By_AA(aa);
      titles << (sharer ? sharer->TITLE : QStringLiteral("--"));
    }
  }
  return (key_slot.OWNER ? QStringLiteral("E") : QString()) + titles.join(u',');
}

// Cut after joining, so a long first part can push the second out partly or wholly.
QString Join_Name_30(const QString& a, const QString& b) {
  return Text_To_Name_30(Join_Str(a, b, QStringLiteral(" ")));
}

// The limit counts UTF-16 units, not bytes, so Greek letters count as one each.
QString Text_To_Name_30(const QString& text) { return text.left(Name_Field_Length); }

}  // namespace zento
