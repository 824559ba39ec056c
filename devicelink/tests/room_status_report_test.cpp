/*
 * Drives DO_MONITOR_ROOM with hand-built status frames and checks what a report causes: events,
 * link calls, posted messages, the room's live state and the returned change mask. A test
 * describes a frame as a Report; Send packs it, moves the frame before it to prev_pckt and runs
 * the handler, so a result depends on the reports sent earlier in the same test. Room, link,
 * recorders and test clock belong to the fixture. Clear between two steps drops the recordings but
 * keeps the room's state and the previous frame.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <utility>

#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/keys/key_content.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "core/guests/staff.h"
#include "devicelink/connection/report_frames.h"
#include "devicelink/status/ifc_door_result.h"
#include "devicelink/status/room_status_report.h"
#include "devicelink/tests/recording_link.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "devicelink/tests/link_fakes.h"
#include "testkit/fakes/message_recorder.h"

namespace zento {
namespace {

constexpr int32_t Room_AA = 7;
constexpr uint32_t Guest_Key = 0x00012345;   // slot 1 of the room
constexpr uint32_t Guest_Key2 = 0x00012346;  // another card of the same slot
constexpr uint32_t Start_Tick = 100000;
constexpr uint8_t Supervisor_Slot = 7;

// Reader bytes.
constexpr uint8_t Slot1 = 0x01;         // a guest key of slot 1 (kind 1, variant 0)
constexpr uint8_t Maintainer = 0x08;
constexpr uint8_t Cleaner_Master = 0x10;
// Fills the low six bits and leaves 0x40 and 0x80 free, so it can share the door reader's byte
// with Balcony and Holder.
constexpr uint8_t Staff_Key_Bits = 0x3F;
constexpr uint8_t Balcony = 0x40;       // door reader: the balcony contact
constexpr uint8_t Holder = 0x80;        // door reader: a key in the holder
// The same bit as Holder; the byte decides what it means, so this one belongs in z1 and Holder in
// z2.
constexpr uint8_t Programming = 0x80;   // internal reader: local programming
// Z3 and Z4.
constexpr uint8_t Fire = 0x01, Door = 0x02, Bath = 0x08, Mini_Bar = 0x10, Service = 0x20;
// These go into z4 and the row above into z3. The values overlap (Fire and Lights are both 0x01),
// so a constant put in the wrong byte silently becomes another input.
constexpr uint8_t Lights = 0x01, Airc = 0x02, Door_Relay = 0x04, Dnd = 0x08, Cleaner_Button = 0x80;

using Posted = testkit::ReceivedMessage;

// The recording link, with the clean state kept in the room as the thread keeps it.
class Link : public linktest::RecordingLink {
 public:
  using RecordingLink::RecordingLink;
  // The call is recorded even when the status stays the same. Only a real change returns true,
  // which the handler needs to see for what follows a change, such as moving waiting guests in.
  bool Set_Clean_Room_Status(uint8_t value) override {
    RecordingLink::Set_Clean_Room_Status(value);
    if (Room()->CLEAN_ROOM_STATUS == value) return false;
    Room()->CLEAN_ROOM_STATUS = value;
    return true;
  }
};

// What is left out is zero, so Send({}) reports an empty room with no key, no input and no relay
// on.
struct Report {
  Report(uint8_t z1_ = 0, uint8_t z2_ = 0, uint8_t z3_ = 0, uint8_t z4_ = 0, QByteArray key_ = {})
      : z1(z1_), z2(z2_), z3(z3_), z4(z4_), key(std::move(key_)) {}
  uint8_t z1, z2, z3, z4;
  QByteArray key;  // D1..D20
};

class RoomStatusTest : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    // With 0 a key is taken as gone in the first report without it; a higher value would hide the
    // removal for some reports.
    Settings.EKS_DEL = 0;
    // Events carry their text twice: English in DATA0 and Greek in DATA1.
    Set_Log_Data_Languages(LANG_ENGLISH, LANG_GREEK);
    Set_Test_Now(Encode_Date(2026, 5, 4) + Encode_Time(10, 0, 0));
    Set_Test_Tick_Count(Start_Tick);
    // The answer to a door request is a record the main window takes over.
    main.copyWParam(WM_IFC_DOOR_RESULT, [this](uintptr_t wParam) {
      // The message carries an owning pointer. The record is copied into door_results and freed
      // when this returns, and the 0 given back holds no address.
      std::unique_ptr<TIfc_Door_Result> record(reinterpret_cast<TIfc_Door_Result*>(wParam));
      door_results.append(*record);
      return uintptr_t{0};
    });
    setMainWindowHandle(main.handle());
    windows.handles.packet_debug_window = debug_window.handle();
    windows.handles.in_rooms_window = in_rooms_window.handle();
    room = New_Room_Rec();
    room->AA = Room_AA;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    room->CUSTOMER_NAME = QStringLiteral("SMITH");
    room->IS_RENTED = true;
    room->Slot(1).KEY = static_cast<int32_t>(Guest_Key);
    Rooms_List.Add(room);
    link = std::make_unique<Link>(room);
    Send({});  // the controller's first report: the connect guards are cleared
    // Drops what the first report caused, so the counts in a test start from nothing.
    Clear();
  }
  void TearDown() override {
    // The link holds a plain pointer to the room, so it goes before the global lists that hold the
    // room.
    link.reset();
    setMainWindowHandle(No_Window);
    Free_Global_Lists();
    Reset_Test_Clock();
    Reset_Settings();
  }

  // One status report, taken as the connection thread takes a frame (the report before
  // kept by the thread's own rule).
  uint32_t Send(const Report& r) {
    TPacketo p;
    p.Set_Byte(Pos_X, 101);
    // A key longer than 20 bytes is cut off; a shorter one leaves the remaining D bytes as the new
    // packet has them.
    for (int i = 0; i < r.key.size() && i < 20; ++i) p.Set_Byte(Pos_D1 + i, static_cast<uint8_t>(r.key[i]));
    p.Set_Byte(Pos_Z1, r.z1);
    p.Set_Byte(Pos_Z2, r.z2);
    p.Set_Byte(Pos_Z3, r.z3);
    p.Set_Byte(Pos_Z4, r.z4);
    const FrameBytes frame = p.Frame_Bytes();
    // Has to come before the handler runs, which then finds this report in pckt and the one before
    // it in prev_pckt.
    Load_Next_Frame(link->pckt, link->prev_pckt, link->prev_flag, frame.data(), frame.size());
    return DO_MONITOR_ROOM(*link, direction);
  }
  // The masks are joined, so a change in any one of the reports shows in the result. The clock
  // does not move between them.
  uint32_t Send_Times(const Report& r, int times) {
    uint32_t mask = 0;
    for (int i = 0; i < times; ++i) mask |= Send(r);
    return mask;
  }
  // Moves the clock only; the handler notices the elapsed time with the next Send.
  void Advance(uint32_t ms) { Set_Test_Tick_Count(tick += ms); }
  // door_results, the PMS calls and the in-rooms recorder are not emptied here, so they add up
  // over a whole test.
  void Clear() {
    link->clear();
    main.clear();
    debug_window.clear();
  }
  // Takes the messages out, so a second call returns only what came since the first.
  QList<Posted> Main_Messages() { return main.take(); }
  TRoomLive Live() const { return room->Live_Snapshot(); }

  static QByteArray Guest(uint32_t id) { return Build_Key_Content(id, 0, 0, 1, 0); }
  // An XOR with a nonzero value changes the byte whatever it held, so the result can never equal
  // the key it was made from.
  static QByteArray Foreign(uint32_t id) {
    QByteArray key = Guest(id);
    key[1] = static_cast<char>(key[1] ^ 0x55);  // another hotel's code
    return key;
  }
  // Uses KEY1 as it is at this moment. Changing the record afterwards leaves the card with the old
  // number, which the closed-door test relies on.
  static QByteArray Staff_Key(const TStaffRec* staff) {
    return Build_Key_Content(static_cast<uint32_t>(staff->KEY1), 0, staff->AA, 0, Staff_Key_Extra);
  }
  // A staff member of this hotel whose key opens room 101 all day.
  TStaffRec* Add_Staff(int32_t aa, uint8_t kind, bool supervisor = false) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    staff->KIND = kind;
    // Distinct numbers give distinct keys: staff member 41 gets 5041. Two members with the same
    // number would share a card.
    staff->KEY1 = 5000 + aa;
    staff->IS_SUPERVISOR = supervisor ? 1 : 0;
    staff->SURNAME = QStringLiteral("PAPADOPOULOU");
    staff->NAME = QStringLiteral("MARIA");
    // The only room the key opens; a test clears the list to forbid it.
    staff->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{Room_AA});
    Staff_List.Add(staff);
    return staff;
  }

  testkit::LinkFakes windows;
  testkit::MessageRecorder main;
  testkit::MessageRecorder debug_window;
  testkit::MessageRecorder in_rooms_window;
  QList<TIfc_Door_Result> door_results;  // what the main window got of WM_IFC_DOOR_RESULT
  TRoom* room = nullptr;
  std::unique_ptr<Link> link;
  // Handed to the handler with each report and set by it: 1 when the air conditioning relay goes
  // on, -1 when it goes off, 0 when it stays as it was.
  int direction = 0;
  uint32_t tick = Start_Tick;
};

TEST_F(RoomStatusTest, AReportThatChangesNothingLeavesTheMainThreadAlone) {
  // Several repeats, because some inputs act only on their second or third report, as the balcony
  // and the radar do.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send({}), 0u);
  // A guest inside with the lights on: the same report again changes nothing either.
  Send({Slot1, Holder, 0, Lights, Guest(Guest_Key)});
  Clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send({Slot1, Holder, 0, Lights, Guest(Guest_Key)}), 0u);
  EXPECT_EQ(link->synchronize_calls, 0);
  EXPECT_TRUE(link->events.empty());
  EXPECT_TRUE(link->calls.isEmpty());
  EXPECT_TRUE(Main_Messages().isEmpty());
  EXPECT_EQ(direction, 0);
}

TEST_F(RoomStatusTest, GuestAtTheClosedDoorCountsOnceTheDoorOpens) {
  Settings.SND_TOUCH = false;
  // With the door relay off the key shows as being outside, but no entrance is recorded yet.
  EXPECT_EQ(Send({0, Slot1, 0, 0, Guest(Guest_Key)}) & CHANGED_OUT, CHANGED_OUT);
  EXPECT_TRUE(link->events.empty());
  EXPECT_EQ(Live().OUTSIDE_KIND, 1);

  // Only the relay bit is new. The entrance is recorded when the relay goes on while the key is
  // still at the reader, and the same report sent again below adds nothing.
  Send({0, Slot1, 0, Door_Relay, Guest(Guest_Key)});
  ASSERT_EQ(link->codes(), std::vector<int>{3});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("customer 1: SMITH"));
  EXPECT_EQ(link->events[0].data1, QStringLiteral("πελάτης 1: SMITH"));
  EXPECT_EQ(link->events[0].shown, QStringLiteral("customer 1: SMITH"));

  Clear();
  Send({0, Slot1, 0, Door_Relay, Guest(Guest_Key)});
  EXPECT_TRUE(link->events.empty());
}

TEST_F(RoomStatusTest, AGuestEnteringACleanRoomTouchesIt) {
  // Together with pms.ready these let the new status go to the PMS as well, which is the second
  // call expected below.
  Settings.PROT_SYNC = Settings.FIAS_DIRTY = true;
  windows.pms.ready = true;
  Send({0, Slot1, 0, Door_Relay, Guest(Guest_Key)});
  EXPECT_EQ(room->CLEAN_ROOM_STATUS, 4);
  EXPECT_EQ(link->calls, (QStringList{"Set_Clean_Room_Status(4)", "Send_Fias_Room_Status(4)"}));
  EXPECT_EQ(link->synchronize_calls, 1);

  Reset_Settings();
  Clear();
  room->NEED_CLEAN = true;
  // The key has to leave first, otherwise the next report would be a repeat and not a new
  // entrance.
  Send({});
  Send({0, Slot1, 0, Door_Relay, Guest(Guest_Key)});
  EXPECT_FALSE(link->calls.contains("Set_Clean_Room_Status(4)"));
}

TEST_F(RoomStatusTest, AKeyOfAnotherHotelIsNamedAtTheDoorOnly) {
  Send({0, Slot1, 0, Door_Relay, Foreign(Guest_Key)});
  ASSERT_EQ(link->codes(), std::vector<int>{3});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("customer 1 - doesn't reside to hotel keys!"));
  EXPECT_EQ(link->events[0].data1, QStringLiteral("πελάτης 1 - δεν ανήκει στο ξενοδοχείο!"));

  Clear();
  // In the holder the same card is named by its slot alone, so the customer's name appears
  // although the hotel code differs.
  Send({Slot1, Holder, 0, 0, Foreign(Guest_Key)});
  ASSERT_EQ(link->codes(), std::vector<int>{35});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("customer 1: SMITH"));
}

TEST_F(RoomStatusTest, GuestKeyInTheHolderAndOut) {
  room->IN_MSG = QStringLiteral("call the desk");
  const uint32_t in = Send({Slot1, Holder, 0, 0, Guest(Guest_Key)});
  // Masking with both bits and comparing with both requires the two together; a plain nonzero test
  // would pass with one of them.
  EXPECT_EQ(in & (CHANGED_NAMES | CHANGED_IN), CHANGED_NAMES | CHANGED_IN);
  ASSERT_EQ(link->codes(), std::vector<int>{35});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("customer 1: SMITH"));
  EXPECT_TRUE(link->calls.contains("Add_To_In_Rooms()"));
  EXPECT_EQ(Live().INSIDE_KIND, 1);
  EXPECT_EQ(Live().INSIDE_KEY, 0);
  EXPECT_EQ(Live().LAST_KEY_ID, static_cast<int32_t>(Guest_Key));
  EXPECT_TRUE(Live().IN_MSG_POPUP);

  Clear();
  Send({0, 0, 0, Lights});  // the lights stay on a moment: the door watch stays armed
  ASSERT_EQ(link->codes(), std::vector<int>{4});
  EXPECT_EQ(link->events[0].data1, QStringLiteral("πελάτης 1: SMITH"));
  EXPECT_TRUE(link->calls.contains("Remove_From_In_Rooms()"));
  EXPECT_EQ(Live().INSIDE_KIND, 0);
  // Guests and staff arm separate watches. A guest leaving must not arm DOOR_WATCH, which belongs
  // to the cleaner's leaving.
  EXPECT_TRUE(Live().GUEST_DOOR_WATCH.ARMED);
  EXPECT_FALSE(Live().DOOR_WATCH.ARMED);
}

TEST_F(RoomStatusTest, AnotherCardOfTheSameSlotEndsTheFirstOnly) {
  // Turns on the log lines that are read below.
  windows.flags.debug_panel = true;
  Send({Slot1, Holder, 0, 0, Guest(Guest_Key)});
  Clear();
  Send({Slot1, Holder, 0, 0, Guest(Guest_Key2)});
  // The exchange gives only the first card's leaving (4); no entrance (35) is recorded for the
  // second card in this report.
  EXPECT_EQ(link->codes(), std::vector<int>{4});
  // The log names the cards by their ids, never by their bytes.
  const QString log = link->logs.join(u'\n');
  EXPECT_TRUE(log.contains("is_dif_type_of_key"));
  EXPECT_TRUE(log.contains(QStringLiteral("key id %1").arg(Guest_Key)));
  EXPECT_TRUE(log.contains(QStringLiteral("key id %1").arg(Guest_Key2)));
  EXPECT_FALSE(log.contains(QStringLiteral("B1 ")));
}

TEST_F(RoomStatusTest, ARemovedKeyIsSeenAfterTwiceEksDelReports) {
  for (uint8_t eks_del : {uint8_t{0}, uint8_t{1}, uint8_t{3}}) {
    SCOPED_TRACE(eks_del);
    Settings.EKS_DEL = eks_del;
    // The round before ended with the key gone, so it is put back before the next value is tried.
    Send({Slot1, Holder, 0, 0, Guest(Guest_Key)});
    Clear();
    // The delay counts reports, not time, since the clock stands still here. With EKS_DEL 3 six
    // empty reports are hidden and the seventh records the leaving; with 0 the first one does.
    const int hidden = 2 * eks_del;
    for (int i = 0; i < hidden; ++i) Send({});
    EXPECT_TRUE(link->events.empty());
    EXPECT_EQ(Live().INSIDE_KIND, 1);
    Send({});
    EXPECT_EQ(link->codes(), std::vector<int>{4});
    EXPECT_EQ(Live().INSIDE_KIND, 0);
  }
}

TEST_F(RoomStatusTest, BalconyIsShownFromTheSecondOpenReport) {
  Send({Slot1, Holder, 0, Lights, Guest(Guest_Key)});
  Clear();
  // Only the balcony bit is looked at, since the report may change other things too.
  EXPECT_EQ(Send({Slot1, Holder | Balcony, 0, Lights, Guest(Guest_Key)}) & CHANGED_BALKONI, 0u);
  EXPECT_FALSE(Live().BALCONY_OPEN);
  EXPECT_EQ(Send({Slot1, Holder | Balcony, 0, Lights, Guest(Guest_Key)}) & CHANGED_BALKONI, CHANGED_BALKONI);
  EXPECT_TRUE(Live().BALCONY_OPEN);
  EXPECT_FALSE(Live().BALCONY_ALARM);
  // Opening takes two reports to be believed, closing only one.
  EXPECT_EQ(Send({Slot1, Holder, 0, Lights, Guest(Guest_Key)}) & CHANGED_BALKONI, CHANGED_BALKONI);
  EXPECT_FALSE(Live().BALCONY_OPEN);
  EXPECT_TRUE(link->events.empty());
}

TEST_F(RoomStatusTest, BalconyOpenedInAnEmptyRoomRaisesItsAlarm) {
  // The room is let, and in a let room DISBALKO would keep the alarm from being raised.
  Settings.DISBALKO = false;
  Send({0, Balcony});
  Send({0, Balcony});
  EXPECT_TRUE(Live().BALCONY_ALARM);
  EXPECT_EQ(link->codes(), std::vector<int>{14});
  // The first number picks the sound: 0 for the balcony, 1 for the bath, 2 for the radar, 3 for
  // fire. Stopping a sound names it by the same number.
  EXPECT_EQ(Main_Messages(), (QList<Posted>{{WM_PLAY_SOUND, 0, 3}}));
  // Somebody comes in: the alarm ends with the reason.
  Clear();
  Send({Slot1, Holder | Balcony, 0, Lights, Guest(Guest_Key)});
  EXPECT_FALSE(Live().BALCONY_ALARM);
  // The order matters: the entrance (35) is recorded first, then the end of the alarm (22) that it
  // caused.
  ASSERT_EQ(link->codes(), (std::vector<int>{35, 22}));
  EXPECT_EQ(link->events[1].data0, QStringLiteral("because of entrance: customer"));
  EXPECT_EQ(Main_Messages(), (QList<Posted>{{WM_STOP_SOUND, 0, 0}}));
}

TEST_F(RoomStatusTest, BalconyLeftOpenIsReportedOnce) {
  // A let room with DISBALKO: no alarm, but the balcony left open is noted.
  Send_Times({0, Balcony}, 3);
  EXPECT_FALSE(Live().BALCONY_ALARM);
  EXPECT_TRUE(Live().BALCONY_WATCH);
  // One millisecond short of the delay nothing is recorded. The three reports above share one
  // tick, so the watch has the same start whichever of them began it.
  Advance(Settings.BAL_DEL_Ms - 1);
  Send({0, Balcony});
  EXPECT_TRUE(link->events.empty());
  // Exactly BAL_DEL_Ms has now passed, and that is enough.
  Advance(1);
  Send({0, Balcony});
  EXPECT_EQ(link->codes(), std::vector<int>{62});
  // However long the balcony then stays open, the same opening is not recorded a second time.
  Advance(Settings.BAL_DEL_Ms * 2);
  Send_Times({0, Balcony}, 2);
  EXPECT_EQ(link->codes(), std::vector<int>{62});
  // Closed and opened again, the watch starts anew.
  Send({});
  Send_Times({0, Balcony}, 3);
  Advance(Settings.BAL_DEL_Ms);
  Send({0, Balcony});
  EXPECT_EQ(link->codes(), (std::vector<int>{62, 62}));
}

TEST_F(RoomStatusTest, DoorLeftOpenAfterTheCleanerLeft) {
  Send({Cleaner_Master, Holder, 0, Lights});
  Send({0, 0, 0, Lights});  // the cleaner leaves: the staff door watch is armed
  Clear();
  Send({0, 0, Door});  // the lights go off with the door open: the watch runs
  // CLE_RAD is in seconds and the clock in milliseconds. Unlike the balcony delay, this one must
  // be exceeded: at exactly CLE_RAD * 1000 nothing happens, one millisecond later the alarm comes.
  Advance(Settings.CLE_RAD * 1000);
  Send({0, 0, Door});
  EXPECT_FALSE(Live().DOOR_LEFT_OPEN);
  Advance(1);
  EXPECT_EQ(Send({0, 0, Door}) & CHANGED_RADAR, CHANGED_RADAR);
  EXPECT_TRUE(Live().DOOR_LEFT_OPEN);
  EXPECT_EQ(link->codes(), std::vector<int>{68});
  EXPECT_TRUE(Main_Messages().isEmpty());  // no sound
  // The door closes, nobody comes: the alarm waits for an acknowledgement or somebody.
  Clear();
  Send({});
  EXPECT_TRUE(Live().DOOR_LEFT_OPEN);
  // Somebody's entrance ends it: first the cleaner's key (35), then the end of the alarm (69).
  Send({Cleaner_Master, Holder});
  EXPECT_FALSE(Live().DOOR_LEFT_OPEN);
  EXPECT_EQ(link->codes(), (std::vector<int>{35, 69}));
}

TEST_F(RoomStatusTest, RadarAlarmFromTheThirdReport) {
  struct Case {
    bool disradar, rented, alarm;
  };
  // DISRADAR suppresses the alarm only while the room is let: the second case stays silent, and
  // the third, with the room not let, raises it.
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.disradar << c.rented);
    Settings.DISRADAR = c.disradar;
    room->IS_RENTED = c.rented;
    Send_Times({0, 0, Door}, 2);
    EXPECT_FALSE(Live().RADAR_ALARM);
    // The door input needs three reports in a row before it counts as a radar alarm.
    Send({0, 0, Door});
    EXPECT_EQ(Live().RADAR_ALARM, c.alarm);
    EXPECT_EQ(link->codes(), c.alarm ? std::vector<int>{25} : std::vector<int>{});
    EXPECT_EQ(Main_Messages(), (c.alarm ? QList<Posted>{{WM_PLAY_SOUND, 2, 3}} : QList<Posted>{}));
    // The lock lives only until the end of this statement, so the handler can work on the live
    // state in the next Send.
    room->Lock_Live()->RADAR_ALARM_CANCELLED = true;  // acknowledged
    Send({});
    EXPECT_FALSE(Live().RADAR_ALARM);
    // Ended with nobody there: no event, but the sound stops.
    EXPECT_EQ(link->codes(), c.alarm ? std::vector<int>{25} : std::vector<int>{});
    EXPECT_EQ(Main_Messages(), (c.alarm ? QList<Posted>{{WM_STOP_SOUND, 2, 0}} : QList<Posted>{}));
    Clear();
  }
}

TEST_F(RoomStatusTest, ARadarInputJustAfterConnectingIsAcknowledgedAtOnce) {
  // The first report in SetUp cleared these guards, so they are set again as for a new connection.
  room->Lock_Live()->FRESH_CONNECT = {true, true};
  // Three such reports can raise the alarm on a settled connection. Here the input is marked as
  // acknowledged instead, without event or sound.
  Send_Times({0, 0, Door}, 3);
  EXPECT_TRUE(Live().DOOR_LEFT_OPEN);
  EXPECT_TRUE(Live().RADAR_ALARM_CANCELLED);
  EXPECT_FALSE(Live().RADAR_ALARM);
  EXPECT_TRUE(link->events.empty());
  EXPECT_TRUE(Main_Messages().isEmpty());
}

TEST_F(RoomStatusTest, BathAndFireAlarmsStayUntilAcknowledged) {
  struct Case {
    uint8_t input;
    int event;
    uintptr_t sound;
    // Pointers to members let both alarms go through the same steps, each with its own pair of
    // flags.
    bool TRoomLive::*alarm;
    bool TRoomLive::*acknowledged;
  };
  for (const Case c : {Case{Bath, 29, 1, &TRoomLive::BATH_ALARM, &TRoomLive::BATH_ALARM_CANCELLED},
                       Case{Fire, 13, 3, &TRoomLive::FIRE_ALARM, &TRoomLive::FIRE_ALARM_CANCELLED}}) {
    SCOPED_TRACE(c.event);
    Send({0, 0, c.input});
    EXPECT_TRUE(Live().*c.alarm);
    EXPECT_EQ(link->codes(), std::vector<int>{c.event});
    EXPECT_EQ(Main_Messages(), (QList<Posted>{{WM_PLAY_SOUND, c.sound, 3}}));
    Send({0, 0, c.input});
    // The input going off is not enough to end the alarm; it also takes the acknowledgement set
    // below.
    Send_Times({}, 2);
    EXPECT_TRUE(Live().*c.alarm);
    // The operator ->* does not go through the guard's own operator->, so the plain pointer is
    // fetched first. The guard still lasts to the end of the statement, so the write happens under
    // the lock.
    room->Lock_Live().operator->()->*c.acknowledged = true;
    Send({});
    EXPECT_FALSE(Live().*c.alarm);
    EXPECT_EQ(link->codes(), std::vector<int>{c.event});
    Clear();
  }
}

TEST_F(RoomStatusTest, MutedSoundsAreNotPlayed) {
  // The mask has its own numbering: bit 0 silences fire, although the fire sound is number 3.
  // Muting affects the sound only, and the event is still recorded.
  Settings.MUTESND = 0x01;  // fire
  Send({0, 0, Fire});
  EXPECT_EQ(link->codes(), std::vector<int>{13});
  EXPECT_TRUE(Main_Messages().isEmpty());
}

TEST_F(RoomStatusTest, ServiceAskedWithACleanerInsideIsStopped) {
  windows.flags.debug_panel = true;
  Send({Cleaner_Master, Holder});
  Clear();
  Send({Cleaner_Master, Holder, Service});
  // With a cleaner already in the room the request is turned off at the controller and not
  // recorded, so NEED_SERVICE stays 0 and no event follows.
  EXPECT_EQ(link->calls, QStringList{"Send_Command2(114, 0)"});
  EXPECT_TRUE(link->logs.join(u'\n').contains("CMD_STOP_NEED_SERVICE"));
  EXPECT_EQ(Live().NEED_SERVICE, 0);
  // While the request stays on, the command is repeated after 2000 ms: not yet at 1999, again one
  // millisecond later.
  Advance(1999);
  Send({Cleaner_Master, Holder, Service});
  EXPECT_EQ(link->calls.size(), 1);
  Advance(1);
  Send({Cleaner_Master, Holder, Service});
  EXPECT_EQ(link->calls.size(), 2);
  EXPECT_TRUE(link->events.empty());
}

TEST_F(RoomStatusTest, ServiceAskedByTheGuestIsRecorded) {
  // Nobody's key is in the holder, so the request counts as the guest's. It is recorded when it
  // appears, not while it lasts.
  EXPECT_EQ(Send({0, 0, Service}) & CHANGED_SERVICE, CHANGED_SERVICE);
  EXPECT_EQ(Live().NEED_SERVICE, 1);
  EXPECT_EQ(link->codes(), std::vector<int>{10});
  EXPECT_EQ(link->calls, QStringList{"Save_Need_Service()"});
  Clear();
  Send({0, 0, Service});
  EXPECT_TRUE(link->events.empty());
}

TEST_F(RoomStatusTest, MiniBarUsedByTheGuestAndCheckedByTheCleaner) {
  Set_FAC_Flag(room->FAC1(), 3, true);
  Send({Slot1, Holder, 0, Lights, Guest(Guest_Key)});
  Clear();
  EXPECT_EQ(Send({Slot1, Holder, Mini_Bar, Lights, Guest(Guest_Key)}) & CHANGED_MINI_BAR, CHANGED_MINI_BAR);
  EXPECT_EQ(link->codes(), std::vector<int>{20});
  EXPECT_TRUE(Live().MINIBAR_ALARM);
  EXPECT_EQ(link->calls, QStringList{"Save_Minibar_Alarm()"});

  // The input has to go off before the cleaner comes, so that her opening the mini bar is a new
  // one.
  Send({Slot1, Holder, 0, Lights, Guest(Guest_Key)});
  Send({Cleaner_Master, Holder, 0, Lights});
  Clear();
  // The same input with a cleaner inside is a check: it records 21 in place of 20 and ends the
  // alarm the guest's use had raised.
  Send({Cleaner_Master, Holder, Mini_Bar, Lights});
  ASSERT_EQ(link->codes(), std::vector<int>{21});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("cleaner"));
  EXPECT_EQ(link->events[0].data1, QStringLiteral("καμαριέρα"));
  EXPECT_FALSE(Live().MINIBAR_ALARM);
}

TEST_F(RoomStatusTest, MiniBarOpenedAtTheDoorJustAfterTheCleanerLeftIsACheck) {
  Set_FAC_Flag(room->FAC1(), 3, true);
  // Set directly in place of an earlier use by a guest, so the check has an alarm to end.
  room->Lock_Live()->MINIBAR_ALARM = true;
  Send({Cleaner_Master, Holder, 0, Lights});
  Send({0, 0, 0, Lights});
  Clear();
  // Nobody's key is in the holder any more, but the clock has not moved since the cleaner left, so
  // the opening is still put down to her.
  Send({0, 0, Door | Mini_Bar});
  EXPECT_EQ(link->codes(), std::vector<int>{21});
  EXPECT_FALSE(Live().MINIBAR_ALARM);
}

// The cleaner's button pressed with a cleaner inside.
TEST_F(RoomStatusTest, CleanersButton) {
  struct Case {
    const char* name;
    bool mst_clean;
    bool dirty;
    int who;  // 0 a master cleaner's key, 1 a network cleaner, 2 a network supervisor, 3 a network cleaner lodging here
    bool p_masc_yel;
    QStringList calls;
    uint8_t status;
  };
  // A dirty room sends SEND_DIRTY and keeps its status: the second number is 3 for a network
  // cleaner and 4 for a master key or supervisor; the third is 1 for a supervisor, and for a
  // master key only with MST_CLEAN. In a clean room a master key sets 0, or 5 with P_MASC_YEL,
  // while MST_CLEAN makes it 6; a network cleaner sets 5 either way. A cleaner lodging in the room
  // causes no call at all.
  const Case cases[] = {
      {"dirty, MST on, master key", true, true, 0, false, {"SEND_DIRTY(0, 4, 1)"}, 6},
      {"dirty, MST off, master key", false, true, 0, false, {"SEND_DIRTY(0, 4, 0)"}, 6},
      {"dirty, MST off, network cleaner", false, true, 1, false, {"SEND_DIRTY(0, 3, 0)"}, 6},
      {"dirty, MST on, network cleaner", true, true, 1, false, {"SEND_DIRTY(0, 3, 0)"}, 6},
      {"dirty, MST on, supervisor", true, true, 2, false, {"SEND_DIRTY(0, 4, 1)"}, 6},
      {"dirty, MST off, supervisor", false, true, 2, false, {"SEND_DIRTY(0, 4, 1)"}, 6},
      {"dirty, lodging cleaner", false, true, 3, false, {}, 6},
      {"clean, MST off, master key", false, false, 0, false, {"Set_Clean_Room_Status(0)", "Send_Fias_Room_Status(0)"}, 0},
      {"clean, MST off, master key, yellow", false, false, 0, true, {"Set_Clean_Room_Status(5)", "Send_Fias_Room_Status(5)"}, 5},
      {"clean, MST off, network cleaner", false, false, 1, false, {"Set_Clean_Room_Status(5)", "Send_Fias_Room_Status(5)"}, 5},
      {"clean, MST on, master key", true, false, 0, false, {"Send_Fias_Room_Status(6)"}, 6},
      {"clean, MST on, network cleaner", true, false, 1, false, {"Set_Clean_Room_Status(5)", "Send_Fias_Room_Status(5)"}, 5},
      {"clean, MST on, lodging cleaner", true, false, 3, false, {}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Settings();
    // The reset above also undid the value from SetUp, and the Send({}) at the end of a round must
    // remove the key at once.
    Settings.EKS_DEL = 0;
    Settings.MST_CLEAN = c.mst_clean;
    Settings.P_MASC_YEL = c.p_masc_yel;
    Settings.PROT_SYNC = Settings.FIAS_DIRTY = true;
    windows.pms.ready = true;
    room->NEED_CLEAN = c.dirty;
    // The starting value, so 6 in the table means unchanged. That is why the master key with
    // MST_CLEAN on only reports 6 to the PMS and does not set it.
    room->CLEAN_ROOM_STATUS = 6;
    Report inside{Cleaner_Master, Holder};
    TStaffRec* staff = nullptr;
    if (c.who > 0) {
      // The row's index gives each staff member a number of its own, such as 24 for the fifth row.
      // This needs c to be a reference into the array, not a copy.
      staff = Add_Staff(20 + static_cast<int>(&c - cases), 1, c.who == 2);
      // Owning a slot of the room is what makes the cleaner a lodger. It is undone at the end of
      // the round, or the next rows would inherit it.
      if (c.who == 3) room->Slot(2).STAFF_OWNER = staff;
      inside = {Staff_Key_Bits, Holder, 0, 0, Staff_Key(staff)};
    }
    Send(inside);
    Clear();
    // The button comes in a report of its own after the key, so the press is the only change and
    // the calls belong to it alone.
    Send({inside.z1, inside.z2, 0, Cleaner_Button, inside.key});
    EXPECT_EQ(link->calls, c.calls);
    EXPECT_EQ(room->CLEAN_ROOM_STATUS, c.status);
    // The sound is posted to the debug window, so it has to be delivered before the recorder is
    // read. It is expected in each row, even where the press makes no call.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(debug_window.received(), (QList<Posted>{{WM_PLAY_SOUND, static_cast<uintptr_t>(Room_AA), 6}}));
    Send({});
    room->Slot(2).STAFF_OWNER = nullptr;
    Clear();
  }
}

TEST_F(RoomStatusTest, CleaningCheckedMovesWaitingGuestsIn) {
  Settings.MST_CLEAN = true;
  Settings.AUTO_MOVE = true;
  // Starting from 0 makes 6 a real change; Link then returns true, which is what the waiting
  // guests and the CHANGED_DIRTY bit depend on.
  room->CLEAN_ROOM_STATUS = 0;
  Send({Cleaner_Master, Holder});
  Clear();
  EXPECT_EQ(Send({Cleaner_Master, Holder, 0, Cleaner_Button}) & CHANGED_DIRTY, CHANGED_DIRTY);
  EXPECT_EQ(link->calls, (QStringList{"Set_Clean_Room_Status(6)", "Move_OnHold_Customers()"}));
}

TEST_F(RoomStatusTest, AirConditionRelayEvents) {
  Send({0, 0, 0, Airc});
  EXPECT_EQ(link->codes(), std::vector<int>{50});
  EXPECT_EQ(direction, 1);
  Send({0, 0, 0, Airc});
  EXPECT_EQ(direction, 0);
  Send({});
  EXPECT_EQ(link->codes(), (std::vector<int>{50, 51}));
  EXPECT_EQ(direction, -1);
}

TEST_F(RoomStatusTest, DoNotDisturbGoesToThePms) {
  Settings.PROT_SYNC = Settings.FIAS_DISTU = true;
  windows.pms.ready = true;
  EXPECT_EQ(Send({0, 0, 0, Dnd}) & CHANGED_DO_NOT_DISTURB, CHANGED_DO_NOT_DISTURB);
  Send({});
  // Both edges are sent, and the room goes out by its ROOM_NAME 101, not by its AA 7.
  EXPECT_EQ(windows.pms.calls(), (QStringList{"Send_RE_DN(101, 1)", "Send_RE_DN(101, 0)"}));
  Settings.FIAS_DISTU = false;
  Send({0, 0, 0, Dnd});
  // The third change is not sent, so the count stays at two.
  EXPECT_EQ(windows.pms.calls().size(), 2);
}

TEST_F(RoomStatusTest, DoorOpenedByTheStation) {
  {
    // The guard ends with this block; it must be released before Send runs the handler on the same
    // live state.
    auto live = room->Lock_Live();
    live->OPEN_DOOR_WAIT = 4;
    live->PMS_OPEN_DOOR_CLIENT = 33;
    live->PMS_OPEN_DOOR_WAIT = 4;
  }
  // Two requests are waiting, the station's own and that of PMS client 33. One opening of the door
  // answers both and clears both.
  Send({0, 0, 0, Door_Relay});
  ASSERT_EQ(link->codes(), std::vector<int>{59});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("Door opened by PC"));
  EXPECT_EQ(link->events[0].data1, QStringLiteral("Ανοιξε η πόρτα από τον ΗΥ"));
  EXPECT_EQ(Live().OPEN_DOOR_WAIT, 0);
  EXPECT_EQ(Live().PMS_OPEN_DOOR_CLIENT, 0);
  // The result is not used; the call lets the posted door result reach the hook from SetUp, which
  // fills door_results.
  Main_Messages();
  ASSERT_EQ(door_results.size(), 1);
  EXPECT_EQ(door_results[0].CLIENT, 33);
  EXPECT_EQ(door_results[0].ROOM_AA, Room_AA);
  EXPECT_EQ(door_results[0].RESULT, 1);
  Send({});
  // No request is waiting any more, so this opening is not put down to the station.
  Send({0, 0, 0, Door_Relay});
  EXPECT_EQ(link->codes(), std::vector<int>{59});
}

// A network staff key at the closed door.
TEST_F(RoomStatusTest, NetworkCleanersKeyOpensTheDoorOnlyWhereAndWhenAllowed) {
  struct Case {
    const char* name;
    bool open;
    // Runs after the card has been built, so it can make the record and the card disagree, or
    // alter the report itself.
    std::function<void(TStaffRec*, Report&)> change;
  };
  const Case cases[] = {
      {"allowed", true, [](TStaffRec*, Report&) {}},
      {"not this room", false, [](TStaffRec* s, Report&) { s->NET_ROOMS->clear(); }},
      {"outside the time window", false,
       [](TStaffRec* s, Report&) {
         // The test clock stands at 10:00, two hours before this window begins.
         s->ACCESS_APO = Encode_Time(12, 0, 0);
         s->ACCESS_MEXRI = Encode_Time(18, 0, 0);
       }},
      {"past the last day", false, [](TStaffRec* s, Report&) { s->ACCESS_VALID_TILL = Date() - 1; }},
      {"do not disturb", false, [](TStaffRec*, Report& r) { r.z4 = Dnd; }},
      {"lodging here", false, [this](TStaffRec* s, Report&) { room->Slot(3).STAFF_OWNER = s; }},
      {"another hotel's card", false, [](TStaffRec*, Report& r) { r.key[1] = static_cast<char>(r.key[1] ^ 0x55); }},
      {"another key number", false, [](TStaffRec* s, Report&) { s->KEY1 += 1; }},
  };
  int aa = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStaffRec* staff = Add_Staff(++aa, 1);
    Report r{0, Staff_Key_Bits, 0, 0, Staff_Key(staff)};
    c.change(staff, r);
    // Do not disturb is reported once without a key, so it is already in force when the card
    // appears.
    if (r.z4) Send({0, 0, 0, r.z4});
    Clear();
    Send(r);
    // Command 105 opens the door. No event goes with it, since the door is still closed in this
    // report.
    EXPECT_EQ(link->calls.contains("Send_Command2(105, 0)"), c.open);
    EXPECT_TRUE(link->events.empty());
    room->Slot(3).STAFF_OWNER = nullptr;
    Send({});
    Clear();
  }
}

TEST_F(RoomStatusTest, StaffAtTheOpenDoorIsNamed) {
  // A network maintainer's own key.
  TStaffRec* maintainer = Add_Staff(41, 2);
  Send({0, Staff_Key_Bits, 0, Door_Relay, Staff_Key(maintainer)});
  ASSERT_EQ(link->codes(), std::vector<int>{7});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("PAPADOPOULOU MARIA"));
  EXPECT_EQ(link->events[0].staff_id, 41);
  EXPECT_EQ(Live().OUTSIDE_STAFF_AA, 41);
  EXPECT_TRUE(link->calls.isEmpty());  // an open door is not opened again
  Clear();
  Send({});
  // A maintainer's master key whose number names a cleaner: named, with the warning.
  Add_Staff(40, 1);
  // The card's staff number only lends its name. The key is not credited to that person, so the
  // event has staff id 0 and OUTSIDE_STAFF_AA stays -1.
  Send({0, Maintainer, 0, Door_Relay, Build_Key_Content(777, 0, 40, 0, 0)});
  ASSERT_EQ(link->codes(), std::vector<int>{7});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("PAPADOPOULOU MARIA ATTENTION: local programming of key"));
  EXPECT_EQ(link->events[0].staff_id, 0);
  EXPECT_EQ(Live().OUTSIDE_STAFF_AA, -1);
  // Without any staff record the warning alone.
  Clear();
  Send({});
  // Staff number 0 belongs to no record, so there is no name to put before the warning.
  Send({0, Maintainer, 0, Door_Relay, Build_Key_Content(777, 0, 0, 0, 0)});
  ASSERT_EQ(link->codes(), std::vector<int>{7});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("ATTENTION: local programming of key"));
}

TEST_F(RoomStatusTest, AGuestKeyProgrammedAtTheDoor) {
  Send({Programming | 0x04});  // kind 3 is stored in slot 1
  EXPECT_TRUE(room->Slot(1).LOCAL);
  // The local key replaces the card known from SetUp, whose number is dropped from the slot.
  EXPECT_EQ(room->Slot(1).KEY, 0);
  EXPECT_EQ(link->calls, QStringList{"Save_Key_Local(1)"});
  ASSERT_EQ(link->codes(), std::vector<int>{44});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("customer 1"));
  EXPECT_EQ(Live().SWITCH_KIND, 1);
  Clear();
  // The programming bit without a key kind ends the state and records nothing.
  Send({Programming});
  EXPECT_EQ(Live().SWITCH_KIND, 0);
  EXPECT_TRUE(link->events.empty());
}

TEST_F(RoomStatusTest, OnlyTheSupervisorsOwnKeyCountsAsTheSupervisors) {
  Add_Staff(50, 1, true);
  // A cleaner's master key that carries the supervisor's number: named after her, but
  // it is not her card.
  const QByteArray key = Build_Key_Content(777, 0, 50, 0, 0);
  // The id 777 is not her KEY1, which is 5050, so only the number on the card points to her.
  Send({Cleaner_Master, Holder, 0, 0, key});
  ASSERT_EQ(link->codes(), std::vector<int>{35});
  EXPECT_EQ(link->events[0].data0, QStringLiteral("PAPADOPOULOU MARIA"));
  EXPECT_EQ(Live().INSIDE_KEY, No_Key_Slot);
  Clear();
  Send({Cleaner_Master, Holder, 0, Cleaner_Button, key});
  EXPECT_EQ(link->calls, QStringList{"Set_Clean_Room_Status(0)"});  // a plain cleaning, not "checked"

  // Her own card does count.
  TStaffRec* supervisor = Add_Staff(51, 1, true);
  // The master key has to leave first, so that her own card is seen as a new entrance.
  Send({});
  Send({Staff_Key_Bits, Holder, 0, 0, Staff_Key(supervisor)});
  EXPECT_EQ(Live().INSIDE_KEY, Supervisor_Slot);
  EXPECT_EQ(Live().INSIDE_STAFF, supervisor);
}

TEST_F(RoomStatusTest, AClosedInRoomsWindowIsNotKept) {
  // SetUp gave a window handle; without one the list calls are left out, while entrance and
  // leaving are still recorded.
  windows.handles.in_rooms_window = No_Window;
  Send({Slot1, Holder, 0, 0, Guest(Guest_Key)});
  Send({});
  EXPECT_FALSE(link->calls.contains("Add_To_In_Rooms()"));
  EXPECT_FALSE(link->calls.contains("Remove_From_In_Rooms()"));
  EXPECT_EQ(link->codes(), (std::vector<int>{35, 4}));
}

}  // namespace
}  // namespace zento
