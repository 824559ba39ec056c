#pragma once
// The rooms and wake-up calls of the main station's gallery scenes: kept in the main room
// list and the wake-up list while the scene lives, on the scene's morning (the test clock
// of platform/date_time.h, 14 March 2024, 06:42:10).

#include <QString>

#include <vector>

#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "platform/date_time.h"

namespace zento::gallery {

inline const TDateTime Scene_Day = Encode_Date(2024, 3, 14);
inline const TDateTime Scene_Now = Scene_Day + Encode_Time(6, 42, 10);

class TScene_Rooms {
 public:
  TScene_Rooms() { Set_Test_Now(Scene_Now); }
  ~TScene_Rooms() {
    for (TRoom* room : rooms_) {
      if (room->WAKE_UP) {
        Wake_Up_List.removeAll(room->WAKE_UP);
        delete room->WAKE_UP;
      }
      Rooms_List.Remove(room);
      delete room;
    }
    Reset_Test_Clock();
  }
  TScene_Rooms(const TScene_Rooms&) = delete;
  TScene_Rooms& operator=(const TScene_Rooms&) = delete;

  // A let room with its guest's key in the internal reader.
  TRoom* Room(int number, const QString& guest) {
    TRoom* room = New_Room_Rec();
    room->AA = 9000 + number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->CUSTOMER_NAME = guest;
    room->IS_RENTED = true;
    room->Lock_Live()->INSIDE_KIND = 1;
    Rooms_List.Add(room);
    rooms_.push_back(room);
    return room;
  }
  TWake_Up_Rec* Call(TRoom* room, TDateTime when, bool daily, const QString& message) {
    return Add_Wake_Up_Call(room, when, daily, message);
  }
  // Five calls: three of them today, one daily call already past for today, one tomorrow.
  void Morning_Calls() {
    Call(Room(101, QStringLiteral("Papadopoulos")), Scene_Day + Encode_Time(6, 45, 0), false,
         QStringLiteral("Taxi 07:30"));
    Call(Room(204, QStringLiteral("Meyer")), Encode_Time(7, 0, 0), true, QStringLiteral("Breakfast in room"));
    Call(Room(117, QStringLiteral("Rossi")), Scene_Day + Encode_Time(7, 15, 0), false, QString());
    Call(Room(312, QStringLiteral("Novak")), Encode_Time(6, 30, 0), true, QStringLiteral("Conference 09:00"));
    Call(Room(208, QStringLiteral("Smith")), Scene_Day + 1 + Encode_Time(6, 0, 0), false, QStringLiteral("Airport"));
    Sort_Wake_Up_List(Scene_Now);
  }

 private:
  std::vector<TRoom*> rooms_;
};

// The grey of the main window's work area behind a scene.
inline void Work_Area_Look(QWidget* widget) {
  widget->setObjectName(QStringLiteral("Panel8"));
  widget->setAutoFillBackground(true);
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
  widget->setPalette(pal);
}

}  // namespace zento::gallery
