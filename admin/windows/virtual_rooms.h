#pragma once
// "Create virtual rooms": rooms without a controller, each saved for its new number (AA),
// then given the MAC 0x1000:AA, saved again and put into the room lists. The first save
// that fails stops the creation; the rooms made before it stay.

#include <QString>

#include <cstdint>
#include <functional>

namespace zento {

struct TRoom;

struct TVirtual_Rooms_Result {
  int Created = 0;
  int Failed_At = 0;  // the number (1..n) of the room whose save failed; 0 none
};

// save: stores the record and answers its new AA, or -1 (Tdm1::Save_Room).
TVirtual_Rooms_Result Create_Virtual_Rooms(int count, const std::function<int32_t(TRoom*)>& save, int floor_filter);
// "Error while creating room #" + i, or "Created %d new Virtual rooms." and "(They need
// room name)"; empty when nothing was asked.
QString Virtual_Rooms_Message(int count, const TVirtual_Rooms_Result& result);

}  // namespace zento
