/*
 * Turns a step number and the rooms' starting state into a list of changes with a line of text,
 * and applies such changes to a controller's status. Demo_Step keeps nothing between calls: it
 * sorts the rooms into sets, picks from them by round and derives the changes from n, so the same
 * arguments give the same step. Apply_Demo_Change then carries one change into one status, and
 * Demo_Temperature_Raw converts its degrees for the report. The rooms passed in must keep their
 * starting state, or the picks would shift between a signal and its end.
 */
#include "testkit/demo/demo_scenario.h"

#include <cmath>

#include "core/frames/status_bits.h"

namespace zento::testkit::demo {

namespace {

// Reader values: the guest key of slot 1 and the cleaner's key.
constexpr uint8_t Demo_Guest_Key = 0x01;
constexpr uint8_t Demo_Cleaner_Key = 0x10;

struct TDemo_Room_Sets {
  std::vector<int> guest_out;  // let, the guest away
  std::vector<int> guest_in;   // let, the guest's key in the holder
  std::vector<int> dirty;
  std::vector<int> vacant;
};

// Out-of-order rooms go into no set, so a pick from a filled set cannot land on them; the
// temperature changes of Demo_Step still reach them.
TDemo_Room_Sets Demo_Sets_Of(const std::vector<TDemo_Room>& rooms) {
  TDemo_Room_Sets sets;
  for (const TDemo_Room& room : rooms) {
    switch (room.State) {
      case TDemo_State::Rented:
        (room.Guest_Inside ? sets.guest_in : sets.guest_out).push_back(room.Index);
        break;
      case TDemo_State::Dirty:
        sets.dirty.push_back(room.Index);
        break;
      case TDemo_State::Vacant:
        sets.vacant.push_back(room.Index);
        break;
      case TDemo_State::Out_Of_Order:
        break;
    }
  }
  return sets;
}

// The pick moves on by one room a round and wraps: with 3 rooms, round 2 and offset 2 take entry 4
// % 3 = 1. An empty set gives index 0, so the room vector must hold at least one room.
int Demo_Pick(const std::vector<int>& set, int round, int offset) {
  return set.empty() ? 0 : set[static_cast<size_t>((round + offset) % static_cast<int>(set.size()))];
}

}  // namespace

TDemo_Status Demo_Status_Of(const TDemo_Room& room) {
  TDemo_Status status;
  status.Temperature = room.Temperature;
  if (room.Guest_Inside) {
    status.Z1 = Demo_Guest_Key;
    // The holder bit alone, with no key kind: the same Z2 that Apply_Demo_Change leaves when a key
    // goes into the holder and none is at the door.
    status.Z2 = Reader_Flag_Bit;
  }
  if (room.State == TDemo_State::Out_Of_Order) status.Z3 = Status_Mask(Z3_OUT_OF_ORDER);
  // Lights and air condition are on while somebody is in.
  if (room.Guest_Inside) status.Z4 = Status_Mask(Z4_LIGHTS) | Status_Mask(Z4_AIRC);
  return status;
}

TDemo_Status Demo_Device_Status() {
  TDemo_Status status;
  status.Temperature = 22.0;
  return status;
}

TDemo_Step Demo_Step(int n, const std::vector<TDemo_Room>& rooms) {
  const TDemo_Room_Sets sets = Demo_Sets_Of(rooms);
  const int round = n / Demo_Round_Steps;
  // Set entries are used as positions in rooms, so a room's Index must equal its place in the
  // vector.
  const auto number = [&](int index) { return QString::number(rooms[static_cast<size_t>(index)].Number); };
  TDemo_Step step;
  // The texts end in a preposition because the room number is appended. Temperature changes bypass
  // this, so a step with nothing else has an empty Text.
  auto add = [&](int room, TDemo_Field field, int value, bool on, const QString& text) {
    step.Changes.push_back({room, field, value, on});
    step.Text += (step.Text.isEmpty() ? QString() : QStringLiteral("; ")) + text + QLatin1Char(' ') + number(room);
  };
  // The offsets keep the parts in different rooms when guest_out holds at least five and guest_in
  // at least six. In smaller sets parts may share a room, which works because they change
  // different fields or bits.
  const int guest = Demo_Pick(sets.guest_out, round, 0);
  const int dnd = Demo_Pick(sets.guest_in, round, 0);
  const int cleaner = Demo_Pick(sets.dirty, round, 0);
  const int bath = Demo_Pick(sets.guest_in, round, 3);
  const int quiet = Demo_Pick(sets.vacant, round, 0);
  const int service = Demo_Pick(sets.guest_out, round, 2);
  const int door = Demo_Pick(sets.guest_in, round, 5);
  const int fire = Demo_Pick(sets.vacant, round, 1);
  const int visitor = Demo_Pick(sets.guest_out, round, 4);
  // Steps 4 and 19 have no case and bring just temperatures. A signal and its end fall in one
  // round and so find the same room: n = 40 and n = 45 both have round 2.
  switch (n % Demo_Round_Steps) {
    case 0: add(guest, TDemo_Field::Internal_Reader, Demo_Guest_Key, true, QStringLiteral("guest key in")); break;
    case 1: add(dnd, TDemo_Field::Signal, Z4_DND, true, QStringLiteral("do not disturb in")); break;
    case 2: add(cleaner, TDemo_Field::Internal_Reader, Demo_Cleaner_Key, true, QStringLiteral("cleaner key in")); break;
    case 3: add(bath, TDemo_Field::Alarm_Input, Z3_BATH, true, QStringLiteral("bath alarm in")); break;
    case 5: add(guest, TDemo_Field::Internal_Reader, 0, true, QStringLiteral("guest key out of")); break;
    // Steps 6 to 11 make up the five of Demo_Silent_Steps; moving either case means changing that
    // constant too.
    case 6: add(quiet, TDemo_Field::Silent, 0, true, QStringLiteral("controller silent in")); break;
    case 7: add(service, TDemo_Field::Signal, Z4_MAKE_MY_ROOM, true, QStringLiteral("make my room in")); break;
    case 8: add(door, TDemo_Field::Signal, Z4_DOOR_RELAY, true, QStringLiteral("door opened in")); break;
    case 9: add(door, TDemo_Field::Signal, Z4_DOOR_RELAY, false, QStringLiteral("door closed in")); break;
    case 10: add(cleaner, TDemo_Field::Internal_Reader, 0, true, QStringLiteral("cleaner key out of")); break;
    case 11: add(quiet, TDemo_Field::Silent, 0, false, QStringLiteral("controller back in")); break;
    case 12:
      if (round % 2 == 0) add(fire, TDemo_Field::Alarm_Input, Z3_FIRE, true, QStringLiteral("fire alarm in"));
      break;
    case 13: add(dnd, TDemo_Field::Signal, Z4_DND, false, QStringLiteral("do not disturb off in")); break;
    case 14: add(visitor, TDemo_Field::Door_Reader, Demo_Guest_Key, true, QStringLiteral("guest key at the door of")); break;
    case 15: add(visitor, TDemo_Field::Door_Reader, 0, true, QStringLiteral("key away from the door of")); break;
    case 16:
      if (round % 2 == 0) add(fire, TDemo_Field::Alarm_Input, Z3_FIRE, false, QStringLiteral("fire alarm over in"));
      break;
    case 17: add(service, TDemo_Field::Signal, Z4_MAKE_MY_ROOM, false, QStringLiteral("make my room off in")); break;
    case 18: add(bath, TDemo_Field::Alarm_Input, Z3_BATH, false, QStringLiteral("bath alarm over in")); break;
    default: break;
  }
  // Two rooms a step get a little warmer or cooler: half a degree about their own.
  for (int j = 0; j < 2; ++j) {
    const int room = (n * 7 + j * 13) % Demo_Rooms;
    // Counted from the room's starting temperature, so the offsets do not add up over time. For n
    // = 2, j = 0 it is (2 % 3 - 1) * 0.5 = 0.5: a room of 21.0 gets 21.5, stored as 215.
    const double degrees = rooms[static_cast<size_t>(room)].Temperature + ((n + j) % 3 - 1) * 0.5;
    step.Changes.push_back({room, TDemo_Field::Temperature, static_cast<int>(std::lround(degrees * 10)), true});
  }
  return step;
}

void Apply_Demo_Change(TDemo_Status& status, const TDemo_Change& change) {
  const auto set_bit = [&](uint8_t& byte) {
    // Value is a bit number here, not a mask; the byte's other bits stay as they are.
    const uint8_t mask = Status_Mask(change.Value);
    byte = change.On ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
  };
  switch (change.Field) {
    case TDemo_Field::Internal_Reader:
      // A key in the holder also shows as the holder bit of the door reader.
      status.Z1 = static_cast<uint8_t>(change.Value);
      status.Z2 = change.Value != 0 ? static_cast<uint8_t>(status.Z2 | Reader_Flag_Bit)
                                    : static_cast<uint8_t>(status.Z2 & ~Reader_Flag_Bit);
      break;
    case TDemo_Field::Door_Reader:
      // The holder bit belongs to Internal_Reader and is kept, while the key kind is replaced, so
      // 0 takes the key away. Value must not contain Reader_Flag_Bit.
      status.Z2 = static_cast<uint8_t>((status.Z2 & Reader_Flag_Bit) | change.Value);
      break;
    case TDemo_Field::Alarm_Input: set_bit(status.Z3); break;
    case TDemo_Field::Signal: set_bit(status.Z4); break;
    case TDemo_Field::Temperature: status.Temperature = change.Value / 10.0; break;
    case TDemo_Field::Silent: status.Silent = change.On; break;
  }
}

uint16_t Demo_Temperature_Raw(double degrees) {
  // 21.0 gives 71 * 2.046 = 145.27, so 145, which reads back as about 20.9. Half a degree is 1.023
  // raw, enough to change the number. Below -50 the result would be negative and not fit the
  // unsigned type.
  return static_cast<uint16_t>(std::lround((degrees + 50.0) * 2.046));
}

}  // namespace zento::testkit::demo
