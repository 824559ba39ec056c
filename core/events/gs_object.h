#pragma once
// One line of the events list: who, when, which event.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace zento {

struct TRoom;

// The room of an events-list line as the line shows it: its kind (XPORT_TYPE), its label
// and its AA. Without a room the kind and AA are -1 and the label "**** ??? ****".
struct TGS_Room {
  TGS_Room() = default;
  TGS_Room(std::nullptr_t) {}
  TGS_Room(int32_t kind, const QString& label, int32_t aa) : DEVICE_KIND(kind), LABEL(label), AA(aa) {}
  // A room record of the main station's live model (core/rooms/room.h): its kind, its
  // label by GS_Room_Label and its AA; null gives no room. Defined with the live model
  // (core/rooms/room_gs_label.cpp), so only a program that links the live model uses it.
  TGS_Room(const TRoom* room);

  int32_t DEVICE_KIND = -1;
  QString LABEL = QStringLiteral("**** ??? ****");
  int32_t AA = -1;
};

// The label of a room or device in the events list: of a room (kind 0) the active
// language's "Room" and its title; of a device its customer name, or else its kind word
// followed by its title.
QString GS_Room_Label(int32_t kind, const QString& title, const QString& customer_name);

class TGS_Object {
 public:
  // The line of an event of the room (or of none) made now: the room's kind, label and
  // AA, the date "dd/mm/yyyy" and time "hh:nn:ss", and the event's name, extra text,
  // image and code.
  TGS_Object(const TGS_Room& room, const QString& extra_text, const QString& event_name,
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
