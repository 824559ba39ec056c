#pragma once
// The station's side of a simulated hotel: the guest room records that the simulated
// controllers of SimHotel stand for, known by their modules' MACs (their addresses come
// from the discovery replies).

namespace zento::testkit {

// Adds `count` guest rooms to the main room list: room i has AA i + 1, number 1000 + i
// (also its title) and the MAC simRoomMac(i).
void addSimHotelRooms(int count);

}  // namespace zento::testkit
