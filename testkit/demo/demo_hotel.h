#pragma once
// The demo hotel: forty guest rooms on four floors (101..110 up to 401..410), each known
// by the MAC of its simulated module (simRoomMac of its index; the address comes from the
// discovery reply), a family room made of two of them, an access point and an automation
// controller and a network card encoder. What each room is at the start: vacant, let to a made-up guest (with the
// guest's key in the internal reader or not), waiting for the cleaner or out of order; a
// twin pair; two wake-up calls a few minutes ahead.
//
// Seed_Demo_Hotel writes it into the data module's database through its own routines.

#include <QString>

#include <cstdint>
#include <vector>

#include "platform/date_time.h"

namespace zento {
class Tdm1;
}

namespace zento::testkit::demo {

constexpr int Demo_Rooms = 40;
constexpr int Demo_Floors = 4;
// The simulated controllers: the forty rooms first, then the two special devices, then
// the network card encoder (a controller of device kind 1 carrying a simulated desk
// encoder), which is the reception's encoder A.
constexpr int Demo_Access_Point = Demo_Rooms;
constexpr int Demo_Automation = Demo_Rooms + 1;
constexpr int Demo_Card_Encoder = Demo_Rooms + 2;
constexpr int Demo_Controllers = Demo_Rooms + 3;
constexpr int Demo_Card_Encoder_Number = 1;

enum class TDemo_State { Vacant, Rented, Dirty, Out_Of_Order };

struct TDemo_Room {
  int Index = 0;        // the simulated controller's number (its address and MAC)
  int Number = 0;       // ROOM_NAME
  int Floor = 0;        // OROFOS
  TDemo_State State = TDemo_State::Vacant;
  QString Guest;        // of a let room
  int Persons = 0;
  bool Guest_Inside = false;  // the guest's key is in the internal reader at the start
  int Twin = -1;        // the index of the other room of a twin pair
  double Temperature = 21.0;
};

// The forty rooms in index order.
std::vector<TDemo_Room> Demo_Hotel_Rooms();

// The family room (a virtual room of no controller) and its two members.
constexpr int Demo_Family_Number = 120;
inline const QString Demo_Family_Guest = QStringLiteral("Familie Becker");
std::vector<int> Demo_Family_Members();

// The two wake-up calls: room index and minutes after the seeding.
struct TDemo_Wake_Up {
  int Room = 0;
  int Minutes_Ahead = 0;
  QString Message;
};
std::vector<TDemo_Wake_Up> Demo_Wake_Ups();

// The special devices: the simulated controller's index, number and kind (XPORT_TYPE).
struct TDemo_Device {
  int Index = 0;
  int Number = 0;
  int16_t Kind = 0;
};
std::vector<TDemo_Device> Demo_Devices();

// What a guest key opens unless the operator chooses otherwise (DEF_PROSBA, the access
// word's bits): the air condition (bit 0), the main door (bit 5) and the hotel's access
// point, a device of the first access kind (bit 6).
constexpr int32_t Demo_Guest_Access = 0x001 | 0x020 | 0x040;

// Writes the hotel into the data module's database at `now` (the wake-up calls are
// that many minutes later), with the encoder table's row of the network card encoder and
// the guest keys' default access. Refuses a database that holds rooms already. False with
// the reason when a room could not be stored.
bool Seed_Demo_Hotel(Tdm1& dm, TDateTime now, QString* why);

}  // namespace zento::testkit::demo
