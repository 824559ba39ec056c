// The departure check: near, passed, and the automatic check-out of a passed departure.

#include <gtest/gtest.h>

#include "core/rooms/room_departure.h"
#include "core/guests/staff.h"
#include "core/tests/key_fixture.h"
#include "platform/date_time.h"

namespace zento {
namespace {

// Freezes the clock at 10 May 2026, 10:00, so that the departures in the tables lie a known time
// before or after now. The clock is set after the base set-up and put back before the base
// tear-down.
class RoomDeparture : public KeyFixture {
 protected:
  void SetUp() override {
    KeyFixture::SetUp();
    Set_Test_Now(At(10, 10, 0));  // 10 May, 10:00
  }
  void TearDown() override {
    Reset_Test_Clock();
    KeyFixture::TearDown();
  }
  static TDateTime At(int day, int hour, int minute) {
    return Encode_Date_Time(2026, 5, day, hour, minute, 0, 0);
  }
};

TEST_F(RoomDeparture, NearPassedOrNothing) {
  struct Case {
    const char* name;
    bool pms_link;
    TDateTime departure;
    bool changed, near, passed;
  };
  // Without the link, near means less than an hour ahead: 10:59 is near, 11:00 is not. A departure
  // exactly at the present minute counts as passed.
  const Case cases[] = {
      {"no departure", false, 0, false, false, false},
      {"later today within the hour", false, At(10, 10, 59), true, true, false},
      {"later today, an hour or more ahead", false, At(10, 11, 0), false, false, false},
      {"tomorrow", false, At(11, 9, 0), false, false, false},
      {"reached", false, At(10, 10, 0), true, false, true},
      {"yesterday", false, At(9, 18, 0), true, false, true},
      // business date 9 May: now is 9 May 10:00
      {"business day: later that day", true, At(9, 22, 0), true, true, false},
      {"business day: the next day is not near", true, At(10, 9, 0), false, false, false},
      {"business day: reached", true, At(9, 9, 0), true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the link on, the business date replaces the calendar day but the time of day stays.
    // Near then means later on that same day: 22:00 on 9 May is near though 12 hours ahead.
    Settings.PROT_SYNC = c.pms_link;
    // Set for the rows without the link as well. The row "yesterday" passes only if this date is
    // ignored there, as 18:00 on 9 May would still lie ahead.
    Settings.FIAS_DATE = At(9, 0, 0);
    TRoom room;
    room.IS_RENTED = true;
    room.HMERA_TO_FREE = c.departure;
    EXPECT_EQ(Check_Room_Departure(&room), c.changed);
    EXPECT_EQ(room.DEPARTURE_NEAR, c.near);
    EXPECT_EQ(room.DEPARTURE_PASSED, c.passed);
  }
  EXPECT_TRUE(dm_.fake.calls().isEmpty()) << "no check-out without the setting";
}

TEST_F(RoomDeparture, RoomNotLetOrAlreadyPassedIsLeftAlone) {
  TRoom vacant;
  vacant.HMERA_TO_FREE = At(9, 9, 0);
  EXPECT_FALSE(Check_Room_Departure(&vacant));
  EXPECT_FALSE(vacant.DEPARTURE_PASSED);

  TRoom passed;
  passed.IS_RENTED = true;
  passed.HMERA_TO_FREE = At(9, 9, 0);
  passed.DEPARTURE_PASSED = true;
  // Normally a passed departure is no longer near. Setting both shows that the check leaves an
  // already passed room untouched.
  passed.DEPARTURE_NEAR = true;
  EXPECT_FALSE(Check_Room_Departure(&passed));
  EXPECT_TRUE(passed.DEPARTURE_NEAR);
  EXPECT_FALSE(Check_Room_Departure(nullptr));
}

TEST_F(RoomDeparture, PassedDepartureChecksOutWithTheSetting) {
  Settings.ERASE_ACT = true;
  TRoom* room = Add_Room(3);
  room->IS_RENTED = true;
  room->HMERA_TO_FREE = At(10, 9, 0);
  // Starts as near, so the check has to clear the flag and not merely leave it unset.
  room->DEPARTURE_NEAR = true;
  EXPECT_TRUE(Check_Room_Departure(room));
  EXPECT_FALSE(room->DEPARTURE_NEAR);
  EXPECT_EQ(dm_.fake.calls(), QStringList({"room_adeiasma(3, 1, 1, 1, 1)"}));
}

TEST_F(RoomDeparture, NoCheckOutWhereStaffLodgeOrWithThePmsLink) {
  Settings.ERASE_ACT = true;
  TStaffRec staff;
  TRoom* lodging = Add_Room(3);
  lodging->IS_RENTED = true;
  lodging->HMERA_TO_FREE = At(10, 9, 0);
  // One staff-owned key slot is enough to hold back the check-out; the departure is still marked
  // as passed.
  lodging->Slot(2).STAFF_OWNER = &staff;
  EXPECT_TRUE(Check_Room_Departure(lodging));
  EXPECT_TRUE(lodging->DEPARTURE_PASSED);
  // The staff record is a local of this test, so the slot drops its pointer before the record
  // goes.
  lodging->Slot(2).STAFF_OWNER = nullptr;

  Settings.PROT_SYNC = true;
  // Business date and calendar day agree here, so 9:00 has passed either way and only the link can
  // hold back the check-out.
  Settings.FIAS_DATE = At(10, 0, 0);
  TRoom* pms_room = Add_Room(4);
  pms_room->IS_RENTED = true;
  pms_room->HMERA_TO_FREE = At(10, 9, 0);
  EXPECT_TRUE(Check_Room_Departure(pms_room));
  EXPECT_TRUE(pms_room->DEPARTURE_PASSED);
  // Stands for both rooms: neither the lodging nor the linked one may have reached the database
  // fake.
  EXPECT_TRUE(dm_.fake.calls().isEmpty());
}

}  // namespace
}  // namespace zento
