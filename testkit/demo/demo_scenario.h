#pragma once
// What happens in the demo hotel, one step every few seconds: guest and cleaner keys go
// into readers and come out, do-not-disturb and make-my-room go on and off, a door opens,
// a bath alarm is raised, every other round a fire alarm, temperatures move within half a
// degree of each room's own, and one controller falls silent for five steps. A round is Demo_Round_Steps steps; each round
// takes other rooms. Every signal a round raises, the same round takes back.
//
// The status each controller reports is kept here: Demo_Status_Of gives the status of a
// room at the start, Apply_Demo_Change one change to it.

#include <QString>

#include <cstdint>
#include <vector>

#include "testkit/demo/demo_hotel.h"

namespace zento::testkit::demo {

constexpr int Demo_Round_Steps = 20;
// The silence lasts this many steps (15 s at the default pace).
constexpr int Demo_Silent_Steps = 5;
constexpr int Demo_Step_Ms = 3000;

// What a controller reports: the two readers, the alarm inputs, the outputs and signals,
// the temperature in degrees.
struct TDemo_Status {
  uint8_t Z1 = 0;
  uint8_t Z2 = 0;
  uint8_t Z3 = 0;
  uint8_t Z4 = 0;
  double Temperature = 21.0;
  bool Silent = false;

  friend bool operator==(const TDemo_Status&, const TDemo_Status&) = default;
};

enum class TDemo_Field {
  Internal_Reader,  // Z1 := Value, the holder bit of Z2 on while a key is in
  Door_Reader,      // Z2's key kind := Value
  Alarm_Input,      // Z3 input Value on (On) or off
  Signal,           // Z4 signal Value on (On) or off
  Temperature,      // Value tenths of a degree
  Silent,           // no reports or answers while On
};

struct TDemo_Change {
  int Room = 0;  // the controller's index
  TDemo_Field Field = TDemo_Field::Temperature;
  int Value = 0;
  bool On = true;
};

struct TDemo_Step {
  std::vector<TDemo_Change> Changes;
  QString Text;  // what happened, for the demo's output
};

// The report of a room or device at the start.
TDemo_Status Demo_Status_Of(const TDemo_Room& room);
TDemo_Status Demo_Device_Status();

// Step n (0, 1, ...) of the scenario over the rooms of Demo_Hotel_Rooms.
TDemo_Step Demo_Step(int n, const std::vector<TDemo_Room>& rooms);

void Apply_Demo_Change(TDemo_Status& status, const TDemo_Change& change);

// The raw temperature value of the report (the station reads v / 2.046 - 50).
uint16_t Demo_Temperature_Raw(double degrees);

}  // namespace zento::testkit::demo
