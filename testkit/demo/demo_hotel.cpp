/*
 * Plans a small hotel by fixed rules and writes it into an empty database. The plan is computed
 * from the room index alone, so each call gives the same rooms, guests and temperatures, and the
 * simulated controllers can be matched to the stored rooms by index and MAC. Seed_Demo_Hotel
 * stores the rooms first, because the twin links, the family members and the encoder row refer to
 * records by the AA they have once saved. It stops at the first record that can't be stored and
 * gives the reason.
 */
#include "testkit/demo/demo_hotel.h"

#include <QStringList>

#include <memory>

#include "core/keys/fac_flags.h"
#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "database/data_module.h"
#include "testkit/sim_hotel.h"

namespace zento::testkit::demo {

namespace {

// Made-up guests, given to the let rooms in their order.
const QStringList Demo_Guest_Names{
    QStringLiteral("Anna Keller"),     QStringLiteral("Marco Bianchi"),  QStringLiteral("Eleni Georgiou"),
    QStringLiteral("Jan Novak"),       QStringLiteral("Sophie Martin"),  QStringLiteral("Lukas Wagner"),
    QStringLiteral("Maria Costa"),     QStringLiteral("Tom Hughes"),     QStringLiteral("Ingrid Olsen"),
    QStringLiteral("Yusuf Demir"),     QStringLiteral("Chloe Dubois"),   QStringLiteral("Pablo Ruiz"),
    QStringLiteral("Nina Petrova"),    QStringLiteral("Oliver Brown"),   QStringLiteral("Sara Lindqvist"),
    QStringLiteral("Dimitris Pappas"), QStringLiteral("Hana Sato"),      QStringLiteral("Ravi Kumar"),
    QStringLiteral("Emma Fischer"),    QStringLiteral("Leo Moretti"),    QStringLiteral("Kate Murphy"),
    QStringLiteral("Ahmed Haddad"),    QStringLiteral("Julia Nowak"),    QStringLiteral("Peter Jansen"),
};

// Room numbers of the pair and of the two calls (floor * 100 + room on the floor).
constexpr int Demo_Twin_First = 207, Demo_Twin_Second = 208;
constexpr int Demo_Family_First = 109, Demo_Family_Second = 110;

// Turns a room number into its index, ten rooms to a floor: 207 gives (2 - 1) * 10 + 7 - 1 = 16,
// and 110 gives 9. Valid only for 101..110 up to 401..410.
int Demo_Index_Of(int number) { return (number / 100 - 1) * 10 + number % 100 - 1; }

// The same pattern on each floor, except that 306 and 410, which would be vacant, are out of
// order. Demo_Hotel_Rooms overrides the result for the family and twin rooms.
TDemo_State Demo_State_Of(int floor, int on_floor) {
  if ((floor == 3 && on_floor == 6) || (floor == 4 && on_floor == 10)) return TDemo_State::Out_Of_Order;
  switch (on_floor) {
    case 3:
    case 8:
      return TDemo_State::Dirty;
    case 6:
    case 10:
      return TDemo_State::Vacant;
    default:
      return TDemo_State::Rented;
  }
}

void Demo_Set_Mac(TRoom* room, int index) {
  // Set_MAC takes the low 32 bits first, then the rest.
  const uint64_t mac = simRoomMac(index);
  room->Set_MAC(static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32));
}

// Today at that hour, `days` days on.
TDateTime Demo_Day_At(TDateTime now, int days, int hour) {
  // Date_Of drops the time of day, so the hour counts from midnight; negative days lie in the
  // past.
  return Date_Of(now) + days + Encode_Time(static_cast<uint16_t>(hour), 0, 0);
}

}  // namespace

std::vector<TDemo_Room> Demo_Hotel_Rooms() {
  std::vector<TDemo_Room> rooms;
  int guest = 0;
  for (int index = 0; index < Demo_Rooms; ++index) {
    TDemo_Room room;
    room.Index = index;
    room.Floor = index / 10 + 1;
    const int on_floor = index % 10 + 1;
    room.Number = room.Floor * 100 + on_floor;
    room.State = Demo_State_Of(room.Floor, on_floor);
    // Spreads the rooms over 20.5 to 24.5 in half degrees: index 0 gets 20.5, index 1 gets 24.0,
    // index 5 gets 24.5.
    room.Temperature = 20.5 + (index * 7 % 9) * 0.5;
    // The pattern alone would leave 110 vacant and 208 dirty; both must be let for the family and
    // the twin pair.
    if (room.Number == Demo_Family_First || room.Number == Demo_Family_Second) room.State = TDemo_State::Rented;
    if (room.Number == Demo_Twin_Second) room.State = TDemo_State::Rented;
    if (room.State == TDemo_State::Rented) {
      if (room.Number == Demo_Family_First || room.Number == Demo_Family_Second) {
        room.Guest = Demo_Family_Guest;
        room.Persons = 2;
      } else if (room.Number == Demo_Twin_Second) {
        // Rooms are built in index order, so 207 (index 16) is already in the list when 208 (index
        // 17) copies its guest.
        room.Guest = rooms[static_cast<size_t>(Demo_Index_Of(Demo_Twin_First))].Guest;
        room.Persons = 1;
      } else {
        // 23 rooms draw a name here, so with 24 names no guest appears twice; the remainder only
        // matters if more rooms are let.
        room.Guest = Demo_Guest_Names[guest++ % Demo_Guest_Names.size()];
        room.Persons = 1 + index % 3;
      }
      room.Guest_Inside = on_floor == 1 || on_floor == 2 || on_floor == 4 || on_floor == 9;
    }
    rooms.push_back(room);
  }
  rooms[static_cast<size_t>(Demo_Index_Of(Demo_Twin_First))].Twin = Demo_Index_Of(Demo_Twin_Second);
  rooms[static_cast<size_t>(Demo_Index_Of(Demo_Twin_Second))].Twin = Demo_Index_Of(Demo_Twin_First);
  return rooms;
}

std::vector<int> Demo_Family_Members() { return {Demo_Index_Of(Demo_Family_First), Demo_Index_Of(Demo_Family_Second)}; }

std::vector<TDemo_Wake_Up> Demo_Wake_Ups() {
  return {{Demo_Index_Of(102), 3, QStringLiteral("Taxi to the airport")},
          {Demo_Index_Of(204), 5, QStringLiteral("Breakfast in the room")}};
}

std::vector<TDemo_Device> Demo_Devices() {
  return {{Demo_Access_Point, 901, XPORT_ACCESS1},
          {Demo_Automation, 902, XPORT_AUTOMATION},
          {Demo_Card_Encoder, 903, XPORT_QUARLEN}};
}

bool Seed_Demo_Hotel(Tdm1& dm, TDateTime now, QString* why) {
  auto fail = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  // The lists are emptied first so that the count covers only the database's rooms, and again
  // before either check so that no loaded room stays behind, whatever the outcome.
  Reset_Global_Lists();
  const bool read = dm.Load_Rooms();
  const int present = Rooms_List.Count();
  Reset_Global_Lists();
  if (!read) return fail(QStringLiteral("the rooms of the database could not be read"));
  if (present > 0) return fail(QStringLiteral("the database holds %1 rooms already").arg(present));

  // The records live only while they are written.
  std::vector<std::unique_ptr<TRoom>> made;
  // Takes ownership before saving, so a record is freed even when its save fails. The records stay
  // alive until the function returns, because later steps read their AA.
  const auto store = [&](TRoom* room) {
    made.emplace_back(room);
    return dm.Save_Room(room) > 0;
  };

  const std::vector<TDemo_Room> plan = Demo_Hotel_Rooms();
  std::vector<TRoom*> rooms;
  for (const TDemo_Room& planned : plan) {
    TRoom* room = New_Room_Rec();
    room->ROOM_NAME = planned.Number;
    room->OROFOS = static_cast<int16_t>(planned.Floor);
    Demo_Set_Mac(room, planned.Index);
    room->TEMP_OFS = 0;
    switch (planned.State) {
      case TDemo_State::Rented:
        room->IS_RENTED = true;
        room->CUSTOMER_NAME = planned.Guest;
        room->ATOMA = static_cast<uint8_t>(planned.Persons);
        // The stay always spans today: index 16 came 1 + 16 % 3 = 2 days ago at 14:00 and leaves
        // in 1 + 16 % 4 = 1 day at 11:00.
        room->HMERA_RENTED = Demo_Day_At(now, -(1 + planned.Index % 3), 14);
        room->HMERA_TO_FREE = Demo_Day_At(now, 1 + planned.Index % 4, 11);
        break;
      case TDemo_State::Dirty:
        room->NEED_CLEAN = true;
        room->CLEAN_ROOM_STATUS = 1;
        break;
      case TDemo_State::Out_Of_Order:
        room->Lock_Live()->OUT_OF_ORDER = true;
        break;
      case TDemo_State::Vacant:
        break;
    }
    if (planned.Twin >= 0) Set_FAC_Flag(room->Slot(1).FAC, Twin_Room_Flag, true);
    for (const TDemo_Wake_Up& call : Demo_Wake_Ups()) {
      if (call.Room != planned.Index) continue;
      room->WAKE_UP = New_Wake_Up_Rec();
      room->WAKE_UP->ROOM = room;
      // Times count in days, so minutes are divided by 1440.
      room->WAKE_UP->HMERA_ORA = now + call.Minutes_Ahead / 1440.0;
      room->WAKE_UP->MSG = call.Message;
    }
    const bool stored = store(room);
    // The call is needed only while the room is saved. It is freed before the result is checked,
    // so the failure path doesn't leak it, and the pointer is cleared so that the room keeps no
    // dangling one.
    delete room->WAKE_UP;
    room->WAKE_UP = nullptr;
    if (!stored) return fail(QStringLiteral("room %1 could not be stored").arg(planned.Number));
    rooms.push_back(room);
  }
  // The twins name each other once both have their AA.
  for (const TDemo_Room& planned : plan) {
    // A second save of both rooms: in the first pass 207 was stored before 208 had an AA to point
    // to.
    if (planned.Twin < 0) continue;
    TRoom* room = rooms[static_cast<size_t>(planned.Index)];
    room->TWIN_AA = rooms[static_cast<size_t>(planned.Twin)]->AA;
    if (dm.Save_Room(room) <= 0) return fail(QStringLiteral("twin room %1 could not be stored").arg(planned.Number));
  }

  TRoom* family = New_Room_Rec();
  family->ROOM_NAME = Demo_Family_Number;
  family->OROFOS = 1;
  family->IS_VIRTUAL = true;
  family->IS_RENTED = true;
  family->CUSTOMER_NAME = Demo_Family_Guest;
  // Two persons in each of the two member rooms.
  family->ATOMA = 4;
  family->HMERA_RENTED = Demo_Day_At(now, -2, 14);
  family->HMERA_TO_FREE = Demo_Day_At(now, 3, 11);
  if (!store(family)) return fail(QStringLiteral("the family room could not be stored"));
  for (const int member : Demo_Family_Members()) dm.Save_Family_Member(family->AA, rooms[static_cast<size_t>(member)]->AA);

  if (!dm.Set_Int_Var(QStringLiteral("DEF_PROSBA"), Demo_Guest_Access))
    return fail(QStringLiteral("the guest keys' default access could not be set"));

  for (const TDemo_Device& planned : Demo_Devices()) {
    TRoom* device = New_Room_Rec();
    device->ROOM_NAME = planned.Number;
    device->XPORT_TYPE = planned.Kind;
    device->OROFOS = 0;
    Demo_Set_Mac(device, planned.Index);
    if (!store(device)) return fail(QStringLiteral("device %1 could not be stored").arg(planned.Number));
    // The network card encoder is encoder A of the reception.
    if (planned.Index == Demo_Card_Encoder &&
        !dm.Save_Quarlen_Rows({{Demo_Card_Encoder_Number, device->AA, false}}))
      return fail(QStringLiteral("the card encoder could not be set up"));
  }
  return true;
}

}  // namespace zento::testkit::demo
