// The two status words of the workstation room record, bit for bit.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/keys/key_content.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_status_words.h"
#include "core/guests/staff.h"
#include "testkit/fakes/fake_device_link.h"

namespace zento {
namespace {

using testkit::FakeDeviceLink;
using testkit::ScopedFakeDeviceLink;

// New_Room_Rec returns a raw pointer; RoomPtr takes it over and frees the record with delete at
// the end of each test or loop round.
struct RoomDeleter {
  void operator()(TRoom* room) const { delete room; }
};
using RoomPtr = std::unique_ptr<TRoom, RoomDeleter>;

// Bit 0 of SET_FLAGS lands in bit 11 of word 2, so a fresh record reads 2048 there, not 0.
constexpr uint32_t Set_Flags_Default = 1u << 11;  // SET_FLAGS starts at 1

// Slots store only the address as STAFF_OWNER, so one static record serves all cases and outlives
// every room that points to it.
TStaffRec* Staff() {
  static TStaffRec staff;
  return &staff;
}

// Replaces the room's guest list with a new one of count guests, whose PMS_AA run from 100
// upwards.
void Add_Guests(TRoom* room, int count) {
  room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  for (int i = 0; i < count; ++i) {
    auto guest = std::make_unique<TPMS_Guest>();
    guest->PMS_AA = 100 + i;
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
}

// One change to a fresh record and the two words it must lead to. word2 leaves out the bit of the
// default SET_FLAGS, which the loop adds.
struct Case {
  const char* name;
  std::function<void(TRoom*)> set;
  uint32_t word1;
  uint32_t word2;
};

// Pins the baseline of the table below: 2048 is 1 << 11, and any other bit set here would disturb
// every later case.
TEST(RoomStatusWords, NewRecordHasOnlyTheDefaultSetFlag) {
  RoomPtr room(New_Room_Rec());
  EXPECT_EQ(Room_Status_Word1(room.get()), 0u);
  EXPECT_EQ(Room_Status_Word2(room.get()), 2048u);
}

// Both words are compared whole, so a case fails on a stray bit as well as on a missing one. The
// seven slots are not laid out in one run: a local key in slot 3 is bit 16 of word 1, in slot 4
// bit 0 of word 2 and in slot 7 bit 17 of word 2.
TEST(RoomStatusWords, EachConditionSetsItsOwnBit) {
  const QByteArray package(20, '\x11');
  // Turns a change to the live part into a change to the room. What Lock_Live returns is a
  // temporary, so it lasts until the field call has finished.
  auto live = [](auto field) {
    return [field](TRoom* r) { field(*r->Lock_Live()); };
  };
  // A staff owner sets the common bit 17 of word 1 plus a bit for its slot, which for slots 5 and
  // 7 lies in word 2. SET_FLAGS 0x3F has six bits set but only five may pass: the sixth would land
  // on bit 16, which belongs to input 0x20 of LAST_Z[3]. 0xDF is every other bit of that input
  // byte, and none of them may show.
  const Case cases[] = {
      {"door relay", live([](TRoomLive& l) { l.DOOR_RELAY = true; }), 1u << 0, 0},
      {"balcony alarm", live([](TRoomLive& l) { l.BALCONY_ALARM = true; }), 1u << 1, 0},
      {"balcony open", live([](TRoomLive& l) { l.BALCONY_OPEN = true; }), 1u << 2, 0},
      {"bath alarm", live([](TRoomLive& l) { l.BATH_ALARM = true; }), 1u << 3, 0},
      {"power down", live([](TRoomLive& l) { l.POWER_DOWN = true; }), 1u << 4, 0},
      {"radar alarm", live([](TRoomLive& l) { l.RADAR_ALARM = true; }), 1u << 5, 0},
      {"fire alarm", live([](TRoomLive& l) { l.FIRE_ALARM = true; }), 1u << 6, 0},
      {"dnd", live([](TRoomLive& l) { l.DND = true; }), 1u << 7, 0},
      {"ac relay", live([](TRoomLive& l) { l.AC_RELAY = true; }), 1u << 8, 0},
      {"lights relay", live([](TRoomLive& l) { l.LIGHTS_RELAY = true; }), 1u << 9, 0},
      {"out of order", live([](TRoomLive& l) { l.OUT_OF_ORDER = true; }), 1u << 10, 0},
      {"need service 1", live([](TRoomLive& l) { l.NEED_SERVICE = 1; }), 1u << 11, 0},
      {"need service 2 is not 1", live([](TRoomLive& l) { l.NEED_SERVICE = 2; }), 0, 0},
      {"rented", [](TRoom* r) { r->IS_RENTED = true; }, 1u << 12, 0},
      {"need clean", [](TRoom* r) { r->NEED_CLEAN = true; }, 1u << 13, 0},
      {"key 1 local", [](TRoom* r) { r->Slot(1).LOCAL = true; }, 1u << 14, 0},
      {"key 3 local", [](TRoom* r) { r->Slot(3).LOCAL = true; }, 1u << 16, 0},
      {"staff owns slot 1", [](TRoom* r) { r->Slot(1).STAFF_OWNER = Staff(); },
       (1u << 17) | (1u << 25), 0},
      {"staff owns slot 3", [](TRoom* r) { r->Slot(3).STAFF_OWNER = Staff(); },
       (1u << 17) | (1u << 27), 0},
      {"staff owns slot 5", [](TRoom* r) { r->Slot(5).STAFF_OWNER = Staff(); }, 1u << 17,
       1u << 4},
      {"staff owns slot 7", [](TRoom* r) { r->Slot(7).STAFF_OWNER = Staff(); }, 1u << 17,
       1u << 19},
      {"high temperature", live([](TRoomLive& l) { l.HIGH_TEMPERATURE = true; }), 1u << 18, 0},
      {"one guest", [](TRoom* r) { Add_Guests(r, 1); }, 0, 0},
      {"two guests", [](TRoom* r) { Add_Guests(r, 2); }, 1u << 19, 0},
      {"bath cancelled", live([](TRoomLive& l) { l.BATH_ALARM_CANCELLED = true; }), 1u << 21, 0},
      {"radar cancelled", live([](TRoomLive& l) { l.RADAR_ALARM_CANCELLED = true; }), 1u << 22,
       0},
      {"fire cancelled", live([](TRoomLive& l) { l.FIRE_ALARM_CANCELLED = true; }), 1u << 23, 0},
      {"balcony cancelled", live([](TRoomLive& l) { l.BALCONY_ALARM_CANCELLED = true; }),
       1u << 24, 0},
      {"package 2", [package](TRoom* r) { r->Slot(2).PACKAGE = package; }, 1u << 29, 0},
      {"key 4 local", [](TRoom* r) { r->Slot(4).LOCAL = true; }, 0, 1u << 0},
      {"key 6 local", [](TRoom* r) { r->Slot(6).LOCAL = true; }, 0, 1u << 2},
      {"package 5", [package](TRoom* r) { r->Slot(5).PACKAGE = package; }, 0, 1u << 7},
      {"package 6", [package](TRoom* r) { r->Slot(6).PACKAGE = package; }, 0, 1u << 8},
      {"pms enabled", [](TRoom* r) { r->PMS_ENABLED = true; }, 0, 1u << 9},
      {"family room", [](TRoom* r) { r->IS_VIRTUAL = true; }, 0, 1u << 10},
      {"set flags bits 0..4 only", [](TRoom* r) { r->SET_FLAGS = 0x3F; }, 0,
       0x1Fu << 11},
      {"set flags 0", [](TRoom* r) { r->SET_FLAGS = 0; }, 0, 0},
      {"make my room", live([](TRoomLive& l) { l.LAST_Z[3] = 0x20; }), 0, 1u << 16},
      {"other z4 inputs", live([](TRoomLive& l) { l.LAST_Z[3] = 0xDF; }), 0, 0},
      {"key 7 local", [](TRoom* r) { r->Slot(7).LOCAL = true; }, 0, 1u << 17},
      {"package 7", [package](TRoom* r) { r->Slot(7).PACKAGE = package; }, 0, 1u << 18},
      {"service request", live([](TRoomLive& l) { l.SERVICE_REQUEST = true; }), 0, 1u << 20},
      {"dnd by cleaner", live([](TRoomLive& l) { l.DND_BY_CLEANER = true; }), 0, 1u << 21},
      {"door left open", live([](TRoomLive& l) { l.DOOR_LEFT_OPEN = true; }), 0, 1u << 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoomPtr room(New_Room_Rec());
    c.set(room.get());
    // The default bit is expected only while SET_FLAGS is still 1. The cases that write 0x3F or 0
    // carry their whole word 2 in the table.
    const uint32_t expected2 = c.word2 | (room->SET_FLAGS == 1 ? Set_Flags_Default : 0);
    EXPECT_EQ(Room_Status_Word1(room.get()), c.word1);
    EXPECT_EQ(Room_Status_Word2(room.get()), expected2);
  }
}

// Conditions that hold together must be joined without disturbing each other, and a package in
// slot 1 goes to word 1 while one in slot 4 goes to word 2.
TEST(RoomStatusWords, TwoGuestsWithPendingKeysInSlotsOneAndFour) {
  RoomPtr room(New_Room_Rec());
  room->IS_RENTED = true;
  Add_Guests(room.get(), 2);
  room->Slot(1).PACKAGE = QByteArray(20, '\x22');
  room->Slot(4).PACKAGE = QByteArray(20, '\x22');
  EXPECT_EQ(Room_Status_Word1(room.get()), (1u << 12) | (1u << 19) | (1u << 28));
  // 64 for the package in slot 4 plus the default 2048 gives 2112.
  EXPECT_EQ(Room_Status_Word2(room.get()), (1u << 6) | Set_Flags_Default);
}

// The forced door is not a field of the record: it is asked of the device link by the room's AA,
// and counts only while the room has a thread.
TEST(RoomStatusWords, ForcedDoorOnlyWhileOnline) {
  ScopedFakeDeviceLink link;
  RoomPtr room(New_Room_Rec());
  room->AA = 7;
  link.fake.door_forced.insert(7);
  EXPECT_EQ(Room_Status_Word1(room.get()), 0u) << "offline";

  // The set still holds AA 7 from before, so the thread alone makes bit 20 appear.
  room->THREAD = FakeDeviceLink::Fake_Thread();
  EXPECT_EQ(Room_Status_Word1(room.get()), 1u << 20);
  link.fake.door_forced.clear();
  EXPECT_EQ(Room_Status_Word1(room.get()), 0u) << "online, no forced door reported";
  // Back to offline before RoomPtr deletes the record, so the deletion meets no thread pointer.
  room->THREAD = nullptr;
}

}  // namespace
}  // namespace zento
