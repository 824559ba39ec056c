/*
 * Builds an events-list line as finished text: the room's label, the event, and the date and time
 * of its making.
 */
#include "core/events/gs_object.h"

#include "core/device_kinds.h"
#include "core/events/language.h"
#include "platform/date_time.h"

namespace zento {

namespace {

QString Two_Digits(int n) { return QString::number(n).rightJustified(2, u'0'); }

}  // namespace

QString GS_Room_Label(int32_t kind, const QString& title, const QString& customer_name) {
  // A room returns here, so its customer name is not used.
  if (kind == XPORT_ROOM) return Lang_Table[LANG_ROOM_WORD] + u' ' + title;
  if (!customer_name.isEmpty()) return customer_name;
  // No blank is added between word and title, and kind is used as an index without a check.
  return Kind_Words[kind] + title;
}

TGS_Object::TGS_Object(const TGS_Room& room, const QString& extra_text, const QString& event_name,
                       int32_t image, int32_t code)
    : DEVICE_KIND(room.DEVICE_KIND),
      ROOM_LABEL(room.LABEL),
      IMAGE(image),
      EVENT_NAME(event_name),
      EXTRA_TEXT(extra_text),
      ROOM_AA(room.AA),
      CODE(code) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  // One clock reading serves both strings, so date and time agree even at midnight.
  Decode_Date_Time(Now(), year, month, day, hour, minute, second, msec);
  DATE_STR = Two_Digits(day) + u'/' + Two_Digits(month) + u'/' + QString::number(year).rightJustified(4, u'0');
  TIME_STR = Two_Digits(hour) + u':' + Two_Digits(minute) + u':' + Two_Digits(second);
}

}  // namespace zento
