// The demo hotel: what the seeding leaves in a database as the station loads it again, a
// second seeding refused; the scenario's rounds, in which every signal raised is taken
// back, the silence lasts its five steps and the fire alarm comes every other round.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <memory>
#include <set>

#include "core/events/language.h"
#include "core/frames/status_bits.h"
#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/date_time.h"
#include "testkit/demo/demo_hotel.h"
#include "testkit/demo/demo_scenario.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/sim_hotel.h"
#include "testkit/temp_database.h"
#include "testkit/temp_program_folder.h"

namespace zento::testkit::demo {
namespace {

const TDateTime Seed_Time = Encode_Date(2024, 3, 14) + Encode_Time(6, 50, 0);
constexpr double Seed_Minute = 1.0 / 1440;

class DemoHotelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<QCoreApplication>(argc_, argv_);
    Set_Language(LANG_ENGLISH);
    Reset_Settings();
    Reset_Global_Lists();
    // The station loads a one-off call only while it lies ahead.
    Set_Test_Now(Seed_Time);
    QString why;
    ASSERT_TRUE(program_.make(&why)) << why.toStdString();
    ASSERT_TRUE(copy_.copyTemplate(&why)) << why.toStdString();
    Data_Folder = copy_.folder() + QLatin1Char('/');
  }
  void TearDown() override {
    dm_.reset();
    Reset_Global_Lists();
    Reset_Settings();
    DB_INIT = false;
    Reset_Test_Clock();
    app_.reset();
  }
  Tdm1& Open() {
    dm_.reset();
    Tdm1::TSetup setup = Tdm1::Default_Setup();
    setup.Forced_Writes = false;
    dm_ = std::make_unique<Tdm1>(std::move(setup));
    EXPECT_EQ(dm_->Start_Result(), TDb_Start_Result::Connected);
    return *dm_;
  }
  static TRoom* By_Number(int number) {
    for (TRoom* room : Rooms_List.RawList())
      if (room->ROOM_NAME == number) return room;
    return nullptr;
  }

  int argc_ = 1;
  char name_[10] = "demo";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QCoreApplication> app_;
  TempProgramFolder program_;
  TempDatabase copy_;
  ScopedFakeMessageBox boxes_;
  ScopedFakeDebugLog debug_log_;
  std::unique_ptr<Tdm1> dm_;
};

TEST_F(DemoHotelTest, TheSeededHotelLoadsAsPlannedAndASecondSeedingIsRefused) {
  QString why;
  ASSERT_TRUE(Seed_Demo_Hotel(Open(), Seed_Time, &why)) << why.toStdString();
  Reset_Global_Lists();
  ASSERT_TRUE(Open().Load_Rooms());
  ASSERT_EQ(Rooms_List.Count(), Demo_Rooms + 1 + static_cast<int>(Demo_Devices().size()));

  std::map<int, int> per_floor;
  std::map<TDemo_State, int> per_state;
  std::set<QString> guests;
  for (const TDemo_Room& planned : Demo_Hotel_Rooms()) {
    SCOPED_TRACE(planned.Number);
    TRoom* room = By_Number(planned.Number);
    ASSERT_NE(room, nullptr);
    ++per_floor[room->OROFOS];
    ++per_state[planned.State];
    EXPECT_EQ((uint64_t{room->MAC_High()} << 32) | room->MAC_Low(), simRoomMac(planned.Index));
    EXPECT_EQ(room->IP(), 0u) << "the address is the discovery's to learn";
    EXPECT_EQ(room->IS_RENTED, planned.State == TDemo_State::Rented);
    EXPECT_EQ(room->CUSTOMER_NAME, planned.Guest);
    EXPECT_EQ(room->NEED_CLEAN, planned.State == TDemo_State::Dirty);
    EXPECT_EQ(room->Live_Snapshot().OUT_OF_ORDER, planned.State == TDemo_State::Out_Of_Order);
    if (room->IS_RENTED) {
      guests.insert(room->CUSTOMER_NAME);
      EXPECT_LT(room->HMERA_RENTED, Seed_Time);
      EXPECT_GT(room->HMERA_TO_FREE, Seed_Time);
    }
  }
  EXPECT_EQ(per_floor, (std::map<int, int>{{1, 10}, {2, 10}, {3, 10}, {4, 10}}));
  for (const TDemo_State state :
       {TDemo_State::Vacant, TDemo_State::Rented, TDemo_State::Dirty, TDemo_State::Out_Of_Order})
    EXPECT_GT(per_state[state], 0) << "a state no room is in";
  EXPECT_GT(guests.size(), 10u);

  // The twin pair names each other; the family room holds its two members.
  TRoom* twin = By_Number(207);
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(twin->TWIN, nullptr);
  EXPECT_EQ(twin->TWIN->ROOM_NAME, 208);
  EXPECT_EQ(twin->TWIN->TWIN, twin);
  TRoom* family = By_Number(Demo_Family_Number);
  ASSERT_NE(family, nullptr);
  EXPECT_TRUE(family->IS_VIRTUAL);
  ASSERT_TRUE(family->FAMILY_MEMBERS);
  std::set<int> members;
  for (const TRoom* member : *family->FAMILY_MEMBERS) members.insert(member->ROOM_NAME);
  EXPECT_EQ(members, (std::set<int>{109, 110}));

  // Two one-off calls a few minutes ahead, for rooms whose guest is in.
  ASSERT_EQ(Wake_Up_List.size(), 2);
  std::map<int, TDateTime> calls;
  for (const TWake_Up_Rec* call : Wake_Up_List) {
    EXPECT_FALSE(call->DAILY);
    calls[call->ROOM->ROOM_NAME] = call->HMERA_ORA;
  }
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NEAR(calls[102], Seed_Time + 3 * Seed_Minute, 1.0 / Secs_Per_Day);
  EXPECT_NEAR(calls[204], Seed_Time + 5 * Seed_Minute, 1.0 / Secs_Per_Day);
  for (const TDemo_Wake_Up& call : Demo_Wake_Ups())
    EXPECT_TRUE(Demo_Hotel_Rooms()[static_cast<size_t>(call.Room)].Guest_Inside);

  for (const TDemo_Device& planned : Demo_Devices()) {
    SCOPED_TRACE(planned.Number);
    TRoom* device = By_Number(planned.Number);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->XPORT_TYPE, planned.Kind);
    EXPECT_EQ((uint64_t{device->MAC_High()} << 32) | device->MAC_Low(), simRoomMac(planned.Index));
    EXPECT_TRUE(Devices_List.RawList().contains(device));
  }

  // The network card encoder is encoder A: the first row of the encoder table.
  struct Writer_Setup : Tdm1::TKey_Writer_Setup {
    int32_t number = 0, device_aa = 0;
    void Set_Device(int32_t encoder_number, int32_t aa) override {
      number = encoder_number;
      device_aa = aa;
    }
    void Set_Hid(bool) override {}
  } encoder_a, encoder_b;
  dm_->Key_Writers = {&encoder_a, &encoder_b};
  dm_->Load_Quarlen_Table();
  dm_->Key_Writers = {};
  const TRoom* card_encoder = By_Number(903);
  ASSERT_NE(card_encoder, nullptr);
  EXPECT_EQ(card_encoder->XPORT_TYPE, XPORT_QUARLEN);
  EXPECT_EQ(encoder_a.number, Demo_Card_Encoder_Number);
  EXPECT_EQ(encoder_a.device_aa, card_encoder->AA);
  EXPECT_EQ(encoder_b.number, 0) << "no encoder B";

  // A guest key opens the main door and the hotel's access point, with the air condition.
  Reset_Settings();
  ASSERT_TRUE(dm_->Load_Settings());
  const TRoom* access_point = By_Number(901);
  ASSERT_NE(access_point, nullptr);
  ASSERT_GE(access_point->XPORT_TYPE, XPORT_ACCESS1);
  const int32_t access_point_bit = 1 << (6 + access_point->XPORT_TYPE - XPORT_ACCESS1);
  for (const int32_t bit : {0x001, 0x020, access_point_bit})
    EXPECT_TRUE(Settings.DEF_PROSBA & bit) << "DEF_PROSBA " << Settings.DEF_PROSBA << " lacks " << bit;

  Reset_Global_Lists();
  EXPECT_FALSE(Seed_Demo_Hotel(Open(), Seed_Time, &why));
  EXPECT_TRUE(why.contains(QStringLiteral("44 rooms"))) << why.toStdString();
}

// Over two rounds: every reader, alarm and signal raised in a round is back at the
// start's state at its end; the silence and the fire alarm as planned; temperatures stay
// within half a degree of the room's own.
TEST(DemoScenarioTest, EachRoundTakesBackWhatItRaised) {
  const std::vector<TDemo_Room> rooms = Demo_Hotel_Rooms();
  std::vector<TDemo_Status> start;
  for (const TDemo_Room& room : rooms) start.push_back(Demo_Status_Of(room));
  std::vector<TDemo_Status> now = start;
  std::map<TDemo_Field, int> seen;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int fires = 0;
    int silent_from = -1;
    int silent_until = -1;
    for (int n = round * Demo_Round_Steps; n < (round + 1) * Demo_Round_Steps; ++n) {
      const TDemo_Step step = Demo_Step(n, rooms);
      for (const TDemo_Change& change : step.Changes) {
        ASSERT_GE(change.Room, 0);
        ASSERT_LT(change.Room, Demo_Rooms);
        TDemo_Status& status = now[static_cast<size_t>(change.Room)];
        Apply_Demo_Change(status, change);
        ++seen[change.Field];
        if (change.Field == TDemo_Field::Alarm_Input && change.Value == Z3_FIRE && change.On) ++fires;
        if (change.Field == TDemo_Field::Silent) (change.On ? silent_from : silent_until) = n;
        if (change.Field == TDemo_Field::Temperature)
          EXPECT_LE(std::abs(status.Temperature - rooms[static_cast<size_t>(change.Room)].Temperature), 0.51);
        else
          EXPECT_TRUE(step.Text.contains(QString::number(rooms[static_cast<size_t>(change.Room)].Number)))
              << step.Text.toStdString();
      }
    }
    EXPECT_EQ(fires, round % 2 == 0 ? 1 : 0);
    EXPECT_EQ(silent_until - silent_from, Demo_Silent_Steps);
    for (size_t i = 0; i < now.size(); ++i) {
      TDemo_Status back = now[i];
      back.Temperature = start[i].Temperature;
      EXPECT_EQ(back, start[i]) << "room " << rooms[i].Number;
    }
  }
  for (const TDemo_Field field : {TDemo_Field::Internal_Reader, TDemo_Field::Door_Reader, TDemo_Field::Alarm_Input,
                                  TDemo_Field::Signal, TDemo_Field::Temperature, TDemo_Field::Silent})
    EXPECT_GT(seen[field], 0) << "a kind of change the scenario never makes";
}

// The report at the start by the room's state.
TEST(DemoScenarioTest, AReportAtTheStartFollowsTheRoomsState) {
  struct StartCase {
    const char* what;
    TDemo_State state;
    bool guest_inside;
    uint8_t z1;
    uint8_t z2;
    uint8_t z3;
  };
  const StartCase cases[] = {
      {"let, the guest's key in the holder", TDemo_State::Rented, true, 0x01, 0x80, 0},
      {"let, the guest away", TDemo_State::Rented, false, 0, 0, 0},
      {"waiting for the cleaner", TDemo_State::Dirty, false, 0, 0, 0},
      {"out of order", TDemo_State::Out_Of_Order, false, 0, 0, Status_Mask(Z3_OUT_OF_ORDER)},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDemo_Room room;
    room.State = c.state;
    room.Guest_Inside = c.guest_inside;
    room.Temperature = 23.5;
    const TDemo_Status status = Demo_Status_Of(room);
    EXPECT_EQ(status.Z1, c.z1);
    EXPECT_EQ(status.Z2, c.z2);
    EXPECT_EQ(status.Z3, c.z3);
    EXPECT_EQ(status.Z4 != 0, c.guest_inside) << "lights and air condition while somebody is in";
    EXPECT_EQ(status.Temperature, 23.5);
  }
  // The station reads the raw value back as v / 2.046 - 50, rounded up to half a degree.
  for (const double degrees : {18.0, 21.5, 24.0}) EXPECT_NEAR(Demo_Temperature_Raw(degrees) / 2.046 - 50, degrees, 0.5);
}

// A key in the holder shows at the internal reader with the holder bit of the door
// reader, which a key at the door leaves alone: one status, changed in turn.
TEST(DemoScenarioTest, TheHolderBitFollowsTheKeyInTheHolder) {
  struct ReaderCase {
    const char* what;
    TDemo_Field field;
    int value;
    uint8_t z1;
    uint8_t z2;
  };
  const ReaderCase cases[] = {
      {"a guest key into the holder", TDemo_Field::Internal_Reader, 0x01, 0x01, 0x80},
      {"a key at the door as well", TDemo_Field::Door_Reader, 0x01, 0x01, 0x81},
      {"the cleaner's key in the holder instead", TDemo_Field::Internal_Reader, 0x10, 0x10, 0x81},
      {"the holder emptied", TDemo_Field::Internal_Reader, 0, 0, 0x01},
      {"the key away from the door", TDemo_Field::Door_Reader, 0, 0, 0},
  };
  TDemo_Status status;
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Apply_Demo_Change(status, {0, c.field, c.value, true});
    EXPECT_EQ(status.Z1, c.z1);
    EXPECT_EQ(status.Z2, c.z2);
  }
}

}  // namespace
}  // namespace zento::testkit::demo
