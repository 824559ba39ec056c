/*
 * Builds status packets by hand, passes them to DO_MONITOR_DEVICE and checks the returned change
 * mask, the events and calls kept by a RecordingLink, and the device's live snapshot. Make_Device
 * must run before Send, because it creates the link that holds the packet. Wall clock and tick
 * count are set by the tests, so access windows and delays do not depend on the real time. Tests
 * that loop over cases call TearDown and SetUp themselves, because the rooms, the alarm state and
 * the connect guards would otherwise carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "core/guests/staff.h"
#include "devicelink/status/device_status_report.h"
#include "devicelink/tests/recording_link.h"
#include "platform/date_time.h"

namespace zento {
namespace {

using linktest::RecordingLink;

constexpr int32_t Device_AA = 50;
constexpr int32_t Guest_Key = 0x00001234;

// The bytes of one status report.
struct Report {
  // The four state bytes of the report; the tests set single bits in them, such as 0x04 in z4 for
  // an open door.
  uint8_t z1 = 0, z2 = 0, z3 = 0, z4 = 0;
  int32_t key = 0;        // key id in D6, D10..D12
  uint8_t d7 = 0, d8 = 0;
  int staff_number = -1;  // a staff key of this hotel for that member number
};

class DeviceStatusReportTest : public ::testing::Test {
 protected:
  // Starts each case at 10:00 on 4 May 2026 with empty lists. English goes to the first event text
  // and Greek to the second, which is what the expected data0 and data1 strings rely on.
  void SetUp() override {
    Reset_Global_Lists();
    Settings.DATA0_LANG = LANG_ENGLISH;
    Settings.DATA1_LANG = LANG_GREEK;
    Set_Test_Now(Encode_Date(2026, 5, 4) + Encode_Time(10, 0, 0));
    Set_Test_Tick_Count(100000);
  }
  void TearDown() override {
    // The link goes first, because it was built on a device record that is in the global lists.
    link.reset();
    Free_Global_Lists();
    Reset_Test_Clock();
  }

  // A guest room 101 whose slot 1 holds Guest_Key, and the device.
  TRoom* Make_Device(int16_t kind) {
    TRoom* room = New_Room_Rec();
    room->AA = 10;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    room->CUSTOMER_NAME = QStringLiteral("SMITH");
    room->IS_RENTED = true;
    // This is the entry that lets a reported key be traced to room 101, customer 1; a key in no
    // slot gives the NOT FOUND texts instead.
    room->Slot(1).KEY = Guest_Key;
    Rooms_List.Add(room);
    device = New_Room_Rec();
    device->AA = Device_AA;
    device->XPORT_TYPE = kind;
    device->TITLE = QStringLiteral("D1");
    Rooms_List.Add(device);
    link = std::make_unique<RecordingLink>(device);
    return device;
  }

  // Overwrites the link's packet and runs the monitor on it at once, returning the change mask.
  // State builds up in the device between calls, so the order of reports within a test matters.
  uint32_t Send(const Report& r) {
    TPacketo& p = link->pckt;
    p.Clear();
    p.Set_Byte(Pos_X, 101);
    if (r.key) {
      // The id is split with its high byte in D6 and the rest in D10 to D12: 0x00ABCDEF becomes
      // 00, then AB, CD, EF.
      p.Set_Byte(Pos_D1 + 5, static_cast<uint8_t>(r.key >> 24));
      p.Set_Byte(Pos_D1 + 9, static_cast<uint8_t>(r.key >> 16));
      p.Set_Byte(Pos_D1 + 10, static_cast<uint8_t>(r.key >> 8));
      p.Set_Byte(Pos_D1 + 11, static_cast<uint8_t>(r.key));
    }
    p.Set_Byte(Pos_D1 + 6, r.d7);
    p.Set_Byte(Pos_D1 + 7, r.d8);
    if (r.staff_number >= 0) {
      // A staff key carries the hotel code in D2 to D4 and the member number as hundreds in D14
      // and two packed decimal digits in D15. Number 12 gives 0x00 and 0x12; 345 would give 0x03
      // and 0x45.
      for (int i = 0; i < 3; ++i) p.Set_Byte(Pos_D1 + 1 + i, Settings.HOTEL[i]);
      p.Set_Byte(Pos_D1 + 13, static_cast<uint8_t>(r.staff_number / 100));
      p.Set_Byte(Pos_D1 + 14, static_cast<uint8_t>((r.staff_number / 10 % 10) << 4 | r.staff_number % 10));
      p.Set_Byte(Pos_D1 + 15, 0x0D);
    }
    p.Set_Byte(Pos_Z1, r.z1);
    p.Set_Byte(Pos_Z2, r.z2);
    p.Set_Byte(Pos_Z3, r.z3);
    p.Set_Byte(Pos_Z4, r.z4);
    return DO_MONITOR_DEVICE(*link);
  }

  TRoomLive Live() const { return device->Live_Snapshot(); }

  TRoom* device = nullptr;
  std::unique_ptr<RecordingLink> link;
};

TEST_F(DeviceStatusReportTest, GuestKeyInsideIsAnExitAtParkingAndMainDoorAndKeyInsideAtAShop) {
  struct Case {
    int16_t kind;
    uint8_t z4;  // the shop reports arrivals only with its door open
    int code;
  } cases[] = {{XPORT_PARKING, 0, 4}, {XPORT_MAIN_DOOR, 0, 4}, {XPORT_SHOP, 0x04, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TearDown();
    SetUp();
    Make_Device(c.kind);
    const uint32_t mask = Send({.z1 = 0x01, .z4 = c.z4, .key = Guest_Key});
    EXPECT_TRUE(mask & DEVICE_CHANGED_IN);
    // Asserted rather than expected, because the next line reads the first event.
    ASSERT_EQ(link->codes(), std::vector<int>{c.code});
    const auto& e = link->events[0];
    EXPECT_EQ(e.room_aa, Device_AA);
    EXPECT_EQ(e.data0, "Room 101-customer 1: SMITH");
    EXPECT_EQ(e.data1, "Δωμάτιο 101-πελάτης 1: SMITH");
    EXPECT_EQ(e.shown, "SMITH");
    EXPECT_EQ(Live().INSIDE_KIND, 1);
    // The guest kind stays in the live state, but no key id is kept for the inside reader.
    EXPECT_EQ(Live().INSIDE_KEY, 0);
  }
}

TEST_F(DeviceStatusReportTest, ShopWithItsDoorClosedRecordsNoArrival) {
  Make_Device(XPORT_SHOP);
  Send({.z1 = 0x01, .key = Guest_Key});
  EXPECT_TRUE(link->events.empty());
  // Nothing was worth recording, so the report was handled without a call over to the main thread.
  EXPECT_EQ(link->synchronize_calls, 0);
}

// D7 and D8 decide first: both 0x80 is an access key and both 0xC0 a shop key, each giving event
// 36 although key 77 is in no slot. With those bytes zero the id is looked up among the room
// slots, and event 3 is recorded whether or not a room is found.
TEST_F(DeviceStatusReportTest, AccessShopAndUnknownKeysAtTheDoor) {
  struct Case {
    Report report;
    int code;
    const char *data0, *data1, *shown;
  } cases[] = {
      {{.z2 = 0x01, .key = 77, .d7 = 0x80, .d8 = 0x80}, 36, "Access Key", "Κλειδί πρόσβασης", "Access Key"},
      {{.z2 = 0x01, .key = 77, .d7 = 0xC0, .d8 = 0xC0}, 36, "Shop KEY", "Κλειδί Shop", "Shop KEY"},
      {{.z2 = 0x01, .key = 0x4242}, 3, "customer 1: no room found for this key",
       "πελάτης 1: δεν ανήκει σε κανένα δωμάτιο", "NOT FOUND"},
      {{.z2 = 0x01, .key = Guest_Key}, 3, "Room 101-customer 1: SMITH", "Δωμάτιο 101-πελάτης 1: SMITH", "SMITH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data0);
    TearDown();
    SetUp();
    Make_Device(XPORT_ACCESS1);
    Send(c.report);
    ASSERT_EQ(link->codes(), std::vector<int>{c.code});
    EXPECT_EQ(link->events[0].data0, c.data0);
    EXPECT_EQ(link->events[0].data1, c.data1);
    EXPECT_EQ(link->events[0].shown, c.shown);
    EXPECT_EQ(link->events[0].staff_id, -1);
    EXPECT_EQ(Live().OUTSIDE_KIND, 1);
  }
}

TEST_F(DeviceStatusReportTest, AReportThatChangesNothingStaysOffTheMainThread) {
  Make_Device(XPORT_AUTOMATION);
  Send({.z1 = 0x01, .z4 = 0x01, .key = Guest_Key});
  // The first report did change the state; its records are dropped so that the zeros below speak
  // for the repeats alone.
  link->clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send({.z1 = 0x01, .z4 = 0x01, .key = Guest_Key}), 0u);
  EXPECT_EQ(link->synchronize_calls, 0);
  EXPECT_TRUE(link->events.empty());
}

TEST_F(DeviceStatusReportTest, RadarAlarmFromTheThirdReportUnlessAnAutomationControllerSwitchedItOff) {
  for (int32_t set_flags : {int32_t{0}, int32_t{SET_FLAGS_NO_RADAR}}) {
    SCOPED_TRACE(set_flags);
    TearDown();
    SetUp();
    Make_Device(XPORT_AUTOMATION);
    // Set before the first report, so the whole sequence runs under the same flags.
    device->SET_FLAGS = set_flags;
    Send({});  // the connect guards go with the door closed
    for (int i = 1; i <= 2; ++i) {
      Send({.z3 = 0x02});
      EXPECT_FALSE(Live().RADAR_ALARM) << i;
    }
    // Reports 3 to 5 all carry the radar bit, yet a single event 25 is expected: the alarm is
    // recorded when it starts, not on each report.
    for (int i = 3; i <= 5; ++i) Send({.z3 = 0x02});
    if (set_flags == 0) {
      EXPECT_TRUE(Live().RADAR_ALARM);
      EXPECT_EQ(link->codes(), std::vector<int>{25});
    } else {
      EXPECT_FALSE(Live().RADAR_ALARM);
      EXPECT_TRUE(link->events.empty());
    }
  }
}

// Unlike the test above, no empty report comes first, so the connect guard is still up when the
// third radar report arrives. The alarm is then raised already cancelled, and the guard is used
// up.
TEST_F(DeviceStatusReportTest, RadarAlarmRightAfterConnectingIsAcknowledgedWithoutEvent) {
  Make_Device(XPORT_ACCESS1);
  for (int i = 0; i < 3; ++i) Send({.z3 = 0x02});
  EXPECT_TRUE(Live().RADAR_ALARM);
  EXPECT_TRUE(Live().RADAR_ALARM_CANCELLED);
  EXPECT_FALSE(Live().FRESH_CONNECT[1]);
  EXPECT_TRUE(link->events.empty());
  // The door closes: an acknowledged alarm ends, still without an event.
  EXPECT_TRUE(Send({}) & DEVICE_CHANGED_RADAR);
  EXPECT_FALSE(Live().RADAR_ALARM);
  EXPECT_TRUE(link->events.empty());
}

TEST_F(DeviceStatusReportTest, InputsOutputStopsWhenTheLastSelectedInputGoesOff) {
  constexpr uint8_t Fire = 0x01, Door = 0x02;
  struct Case {
    int32_t pre_wait;
    uint8_t started_state;
    bool both_at_once;
  } cases[] = {{0, IO_STATE_ON, false}, {0, IO_STATE_ON, true}, {10, IO_STATE_PRE_WAIT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pre_wait << " " << c.both_at_once);
    TearDown();
    SetUp();
    Make_Device(XPORT_ACCESS1);
    TIO_Channel& io = device->IO[3];
    io.IO_KIND = 6;
    // The channel's mask does not use the bit values of Z3: 2 | 4 selects the inputs that the
    // reports carry as 0x01 and 0x02.
    io.IO_AMEA_FLAG = 2 | 4;  // fire and door inputs
    io.IO_KEY_DELAY = 5;
    io.IO_PRE_WAIT = c.pre_wait;
    Send({});
    Set_Test_Tick_Count(200000);
    Send({.z3 = Fire | Door});
    TIO_Run run = Live().IO_RUN[3];
    EXPECT_EQ(run.IO_RUN_STATE, c.started_state);
    if (c.pre_wait) {
      // The setting is in seconds and the running value in milliseconds, so 10 becomes 10000,
      // counted from the tick of the report that set the inputs.
      EXPECT_EQ(run.PRE_WAIT_MS, 10000);
      EXPECT_EQ(run.PRE_WAIT_TICK, 200000u);
      // The output is still waiting to start, so there is no switched-on state to follow to its
      // end.
      continue;
    }
    Set_Test_Tick_Count(300000);
    if (!c.both_at_once) {
      Send({.z3 = Door});  // fire goes off first: the door still holds it
      EXPECT_EQ(Live().IO_RUN[3].IO_RUN_STATE, IO_STATE_ON);
    }
    Send({});
    run = Live().IO_RUN[3];
    EXPECT_EQ(run.IO_RUN_STATE, IO_STATE_TIMED);
    // The timed phase counts from the report that cleared the last input, at 300000, and not from
    // the start at 200000.
    EXPECT_EQ(run.RUN_TICK, 300000u);
  }
}

class DeviceStaffKeyTest : public DeviceStatusReportTest {
 protected:
  // The looping and two-part tests call SetUp again through this override, so the staff record is
  // made anew after the lists were emptied.
  void SetUp() override {
    DeviceStatusReportTest::SetUp();
    staff = New_Staff_Rec();
    staff->AA = 12;
    staff->KIND = 1;
    staff->SURNAME = QStringLiteral("PAPADOPOULOU");
    staff->NAME = QStringLiteral("MARIA");
    staff->KEY1 = 0x00ABCDEF;
    staff->ACCESS_APO = Encode_Time(8, 0, 0);
    staff->ACCESS_MEXRI = Encode_Time(16, 0, 0);
    staff->ACCESS_VALID_TILL = Encode_Date(2026, 12, 31);
    // The device must be in this list for the network key to count there; the id matches
    // Device_AA.
    staff->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{Device_AA});
    Staff_List.Add(staff);
  }
  // Key id and member number both match the record above: KEY1 and AA 12.
  Report Cleaner_Key() const { return {.z2 = 0x3F, .key = 0x00ABCDEF, .staff_number = 12}; }
  TStaffRec* staff = nullptr;
};

TEST_F(DeviceStaffKeyTest, NetworkCleanerOpensAnAccessPointOnlyInsideHerWindow) {
  Make_Device(XPORT_ACCESS1);
  Send(Cleaner_Key());
  // The held key alone makes the link send the command; no arrival is recorded yet.
  EXPECT_EQ(link->calls, QStringList{"Send_Command2(105, 0)"});
  EXPECT_TRUE(link->events.empty());  // the event follows when the door opens

  // The door opens with the key held: the arrival, with her name.
  Send({.z2 = 0x3F, .z4 = 0x04, .key = 0x00ABCDEF, .staff_number = 12});
  ASSERT_EQ(link->codes(), std::vector<int>{5});
  EXPECT_EQ(link->events[0].data0, "PAPADOPOULOU MARIA");
  EXPECT_EQ(link->events[0].staff_id, 12);
  EXPECT_EQ(Live().OUTSIDE_STAFF_AA, 12);

  TearDown();
  SetUp();
  // Must follow SetUp, which puts the clock back to 10:00. At 20:00 the key is past the 16:00 end
  // of the window, so neither command nor event may appear.
  Set_Test_Now(Encode_Date(2026, 5, 4) + Encode_Time(20, 0, 0));
  Make_Device(XPORT_ACCESS1);
  Send(Cleaner_Key());
  EXPECT_TRUE(link->calls.isEmpty());
  EXPECT_TRUE(link->events.empty());
}

}  // namespace
}  // namespace zento
