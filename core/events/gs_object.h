#pragma once
// One line of the events list: who, when, which event.

#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;

class TGS_Object {
 public:
  // The line of an event of the room (or of none) made now: the room's kind, label and
  // AA, the date "dd/mm/yyyy" and time "hh:nn:ss", and the event's name, extra text,
  // image and code. The label of a room is the active language's "Room" and its title;
  // of a device its customer name, or else its kind word followed by its title; with
  // no room it is "**** ??? ****" and the kind and AA are -1.
  TGS_Object(const TRoom* room, const QString& extra_text, const QString& event_name,
             int32_t image, int32_t code);
  // CreateCopy: every field of another line.
  TGS_Object(const TGS_Object&) = default;
  TGS_Object& operator=(const TGS_Object&) = default;
  virtual ~TGS_Object() = default;

  int32_t DEVICE_KIND = -1;  // XPORT_TYPE of the room, -1 no room
  QString ROOM_LABEL;
  QString DATE_STR;
  QString TIME_STR;
  int32_t IMAGE = -1;        // events-list image, -1 hidden
  QString EVENT_NAME;
  QString EXTRA_TEXT;
  int32_t ROOM_AA = -1;      // -1 no room
  int32_t CODE = 0;
};

}  // namespace zento
