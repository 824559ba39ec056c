#include "core/events/gs_object.h"

#include "core/events/language.h"
#include "core/rooms/room.h"
#include "platform/date_time.h"

namespace zento {

namespace {

QString Room_Label(const TRoom& room) {
  if (room.XPORT_TYPE == XPORT_ROOM) return Lang_Table[LANG_ROOM_WORD] + u' ' + room.TITLE;
  if (!room.CUSTOMER_NAME.isEmpty()) return room.CUSTOMER_NAME;
  return Kind_Words[room.XPORT_TYPE] + room.TITLE;
}

QString Two(int n) { return QString::number(n).rightJustified(2, u'0'); }

}  // namespace

TGS_Object::TGS_Object(const TRoom* room, const QString& extra_text, const QString& event_name,
                       int32_t image, int32_t code)
    : IMAGE(image), EVENT_NAME(event_name), EXTRA_TEXT(extra_text), CODE(code) {
  if (room) {
    DEVICE_KIND = room->XPORT_TYPE;
    ROOM_LABEL = Room_Label(*room);
    ROOM_AA = room->AA;
  } else {
    ROOM_LABEL = QStringLiteral("**** ??? ****");
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Date_Time(Now(), year, month, day, hour, minute, second, msec);
  DATE_STR = Two(day) + u'/' + Two(month) + u'/' + QString::number(year).rightJustified(4, u'0');
  TIME_STR = Two(hour) + u':' + Two(minute) + u':' + Two(second);
}

}  // namespace zento
