#pragma once
// An event (gegonos): something that happened to a room or device, on its way to the
// event log, the events list and the e-mail notices.

#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

constexpr int Max_Event_Data_Length = 100;  // the part of DATA0 and DATA1 the log keeps

struct Tgegonos_type {
  int32_t ROOM_AA = 0;    // AA of the room or device
  uint8_t CODE = 0;       // event code 1..69
  QString DATA0;          // first text, in the first log-data language
  QString EXTRA_TEXT;     // shown in the events list after the event's name
  QString DATA1;          // second text, in the second log-data language
  int32_t STAFF_ID = 0;   // staff member concerned, 0 none
};

using TGegonos_List = QList<Tgegonos_type*>;

// A new event with these values; its e-mail notice is queued (Queue_Email_Event). The
// caller owns the record and hands it to an event writer.
Tgegonos_type* New_Gegonos(int32_t room_aa, uint8_t code, const QString& data0,
                           const QString& extra_text, const QString& data1, int32_t staff_id);

// Frees every record of the list and the list itself, and clears the reference.
// Nothing for no list.
void Free_Gegonos_List(TGegonos_List*& list);

}  // namespace zento
