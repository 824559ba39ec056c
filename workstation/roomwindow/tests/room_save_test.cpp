// What Save sends for a room: the image's eleven parts as the station assembles them,
// the bytes of the fields the window fills, and the copies of the automation settings.

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/cp1253.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs_logic.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_room.h"
#include "wsserver/wire/upload_images.h"

using namespace zento;
using namespace zento::ws;

namespace {

// Checks the bytes that Save produces, without building a window. A test adds a room to the model,
// may put stored records into cur_room_data, derives the window's values from them, edits some,
// and turns the result into requests; these are then read byte by byte or put together again with
// the upload and list decoders. The model, Server_Options and cur_room_data are globals that the
// fixture resets. Dates count whole days with the time as a fraction of a day, and this fixed day
// keeps the results independent of the clock.
constexpr TDateTime Today = 46000;  // a day at midnight

class RoomSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Server_Options();
    // 14:00 as a fraction of a day; L_TIME is 11:00 in the same way.
    Server_Options.R_TIME = 14.0 / 24;
    Server_Options.L_TIME = 11.0 / 24;
    Model_Done(true);
    Model_Init();
    // Values reads this global, so outputs left by an earlier test would show up in the next
    // room's image.
    cur_room_data = TCur_Room_Data{};
  }
  void TearDown() override {
    cur_room_data = TCur_Room_Data{};
    Model_Done(true);
  }
  static TRoom* Add(int32_t aa, int32_t number, uint8_t letter = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.RLETTER = letter;
    return Apply_Room_Record(image).Room;
  }
  // Record 12 of output n as the dispatcher keeps it.
  static void Put_Output(int n, const TSrv_Output& output) {
    // The record is encoded first and then cut down, so the stored bytes have the layout that
    // really arrives.
    TSrv_Output_Settings settings;
    settings.Output = static_cast<uint8_t>(n);
    settings.Record = output;
    settings.Purpose = 1;
    const TSrv_Rec rec = Encode_Srv_Output_Settings(settings);
    // Outputs count from 1 and the array from 0, so n must be at least 1.
    auto& record = cur_room_data.IO_Records[static_cast<std::size_t>(n - 1)];
    // The first two bytes of the encoded record are not part of the stored copy.
    std::copy_n(rec.Bytes().begin() + 2, record.size(), record.begin());
  }
  // The values a window would start with for this room, from the options and the output records as
  // they are at the moment of the call. A test must set those before calling.
  TRoom_CS_Values Values(const TRoom& room) const {
    return Room_CS_Values_Of(room, cur_room_data, Room_CS_Editor_Options(Server_Options, {}), Server_Options, Today);
  }
  // Takes the values through the image to the requests. PROT_SYNC is read here again, so it has to
  // be the same as when the values were made.
  std::vector<TReq_Bytes> Save(const TRoom& room, const TRoom_CS_Values& values,
                               const std::vector<int32_t>& copies = {}) const {
    return Room_CS_Save_Requests(Room_CS_Image_Of(room, values, Server_Options.PROT_SYNC, Today), copies);
  }
};

TEST_F(RoomSaveTest, AnUnchangedRoomGoesOutInItsOrderAndTheStationAssemblesItsOutputsAsStored) {
  TRoom* room = Add(101, 101);
  TSrv_Output thermostat;
  thermostat.IO_KIND = 3;
  thermostat.IO_KEY_KIND = 1;
  thermostat.IO_THERMO_LIMIT = 215;
  thermostat.IO_PREPAY_ACTIVE = 0x30;
  thermostat.IO_PRE_WAIT = 90;  // seconds: no whole minutes
  thermostat.IO_PRE_EXEC = 600;
  thermostat.IO_OPEN_AT = 6.5 / 24;
  Put_Output(4, thermostat);
  TSrv_Output trap;
  trap.IO_KIND = 7;
  trap.IO_KEY_KIND = 3;
  Put_Output(2, trap);

  // The values go back unedited, so whatever differs from the stored outputs was changed by the
  // conversion itself.
  const std::vector<TReq_Bytes> requests = Save(*room, Values(*room));
  ASSERT_EQ(requests.size(), 11u);
  // Collects the parts in order; its image is decoded only after the last one.
  TRoom_Upload upload;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i][0], REQ_ROOM_UPLOAD);
    const uint8_t sub = i == 0 ? ROOM_PART_GENERAL : i == 1 ? ROOM_PART_MESSAGE : ROOM_PART_OUTPUT;
    EXPECT_EQ(requests[i][1], sub);
    if (i >= 2) {
      // Request 2 is output 1 and request 10 is output 9.
      EXPECT_EQ(requests[i][2], i - 1);  // outputs 1..9 in order
    }
    // The first ten parts are only buffered; the eleventh completes the image.
    EXPECT_EQ(Add_Room_Part(upload, requests[i]), i + 1 < requests.size() ? TUpload_Step::Buffered : TUpload_Step::Complete);
  }
  const TRoom_Image image = Decode_Room_Image(upload.Image);
  EXPECT_EQ(image.ROOM_NAME, 101);
  EXPECT_EQ(image.Room_AA, 101);
  // Output 4, since the array counts from 0.
  const TRoom_Output_Block& four = image.Outputs[3];
  EXPECT_TRUE(four.Kind_Flags[2]);
  // The stored key kind 1 comes back as Key_B alone.
  EXPECT_TRUE(four.Key_B);
  EXPECT_FALSE(four.Key_A);
  EXPECT_EQ(four.Thermo_Limit, 215);
  EXPECT_TRUE(four.Start_Timers);
  EXPECT_EQ(four.Pre_Run_Variant, 0);
  EXPECT_EQ(four.Pre_Wait_Minutes, 1);  // the station keeps its 90 s while the minute stays
  EXPECT_EQ(four.Pre_Exec_Minutes, 10);
  EXPECT_DOUBLE_EQ(four.Open_At, 6.5 / 24);
  // The flag's index is not simply the kind less one: kind 3 above set flag 2, but kind 7 sets
  // flag 5, and the variant goes beside it.
  EXPECT_TRUE(image.Outputs[1].Kind_Flags[5]);
  EXPECT_EQ(image.Outputs[1].Magnetic_Variant, 1);
  // Output 4 opens at 06:30: the double at [15..22] of its part.
  double open_at = 0;
  // Part n sits at index n + 1, so output 4 is requests[5]. The double starts at an odd offset, so
  // it is copied out and not read through a cast pointer.
  std::memcpy(&open_at, &requests[5][15], sizeof open_at);
  EXPECT_DOUBLE_EQ(open_at, 6.5 / 24);
}

TEST_F(RoomSaveTest, TheGeneralPartCarriesTheWindowsFieldsAsTheStationReadsThem) {
  TRoom* room = Add(101, 101);
  struct Case {
    const char* what;
    std::function<void(TRoom_CS_Values&)> edit;
    std::function<void(const TReq_Bytes& general, const TReq_Bytes& output9)> expect;
  } const cases[] = {
      {"the customer is trimmed and goes in Windows-1253",
       [](TRoom_CS_Values& v) { v.Customer = QStringLiteral("  ΠΑΠΑΣ "); },
       [](const TReq_Bytes& g, const TReq_Bytes&) {
         // [11] is the length and the text starts at [12]. Three blanks are trimmed from eight
         // characters, and each Greek letter is one byte in this code page, which gives 5.
         EXPECT_EQ(g[11], 5);
         EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&g[12]), 5), Cp1253_Encode(u"ΠΑΠΑΣ"));
       }},
      {"a small letter is the capital", [](TRoom_CS_Values& v) { v.Letter = QStringLiteral("b"); },
       [](const TReq_Bytes& g, const TReq_Bytes&) { EXPECT_EQ(g[46], 0x42); }},
      {"a letter past F is none", [](TRoom_CS_Values& v) { v.Letter = QStringLiteral("G"); },
       [](const TReq_Bytes& g, const TReq_Bytes&) { EXPECT_EQ(g[46], 0); }},
      {"no letter", [](TRoom_CS_Values& v) { v.Letter.clear(); },
       [](const TReq_Bytes& g, const TReq_Bytes&) { EXPECT_EQ(g[46], 0); }},
      {"three beds", [](TRoom_CS_Values& v) { v.Capacity = 3; },
       [](const TReq_Bytes& g, const TReq_Bytes&) { EXPECT_EQ(g[74], 3); }},
      {"empty dates are today with R_TIME and tomorrow with L_TIME",
       [](TRoom_CS_Values& v) { v.Arrival_Date = v.Departure_Date = 0; },
       [](const TReq_Bytes& g, const TReq_Bytes&) {
         // Only the general part is put into the upload; that is enough to decode the two dates,
         // though the image is not complete.
         const TRoom_Image image = Decode_Room_Image([&] {
           TRoom_Upload upload;
           Add_Room_Part(upload, g);
           return upload.Image;
         }());
         // 46000 plus 14/24; the departure below is 46001 plus 11/24.
         EXPECT_DOUBLE_EQ(image.HMERA_RENTED, Today + 14.0 / 24);
         EXPECT_DOUBLE_EQ(image.HMERA_TO_FREE, Today + 1 + 11.0 / 24);
       }},
      {"without the PMS link the room's own flag, whatever the hidden tick",
       [](TRoom_CS_Values& v) { v.Pms_Tick = true; v.Pms_Tick_Shown = true; },
       [](const TReq_Bytes& g, const TReq_Bytes&) { EXPECT_EQ(g[101], 0); }},
      {"the wake-up message rides on output 9", [](TRoom_CS_Values& v) { v.Wake_Message = QStringLiteral("WAKE UP"); },
       [](const TReq_Bytes&, const TReq_Bytes& o9) {
         // Laid out like the customer: the length at [79], then the text.
         EXPECT_EQ(o9[79], 7);
         EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&o9[80]), 7), QByteArray("WAKE UP"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh values for each case, so one edit does not reach the next.
    TRoom_CS_Values values = Values(*room);
    c.edit(values);
    const std::vector<TReq_Bytes> requests = Save(*room, values);
    ASSERT_EQ(requests.size(), 11u);
    // The first request is the general part and the eleventh is output 9, the two parts that the
    // cases look at.
    c.expect(requests[0], requests[10]);
  }
}

// [101] is the room's PMS flag: the tick decides only where the tick is the PMS link's.
TEST_F(RoomSaveTest, ThePmsFlagIsTheRoomsOwnUnlessThePmsLinkShowsTheTick) {
  TRoom* room = Add(101, 101);
  struct Case {
    bool prot_sync;
    bool room_flag;
    bool tick;
    uint8_t sent;
  } const cases[] = {
      {false, true, false, 1}, {false, false, true, 0}, {true, true, false, 0}, {true, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PROT_SYNC " << c.prot_sync << " room " << c.room_flag << " tick " << c.tick);
    // Set before the values are made, as both they and the save depend on it. With the link off
    // and the room's flag on, an unticked box still sends 1; with the link on, the same pair sends
    // 0.
    Server_Options.PROT_SYNC = c.prot_sync;
    room->Decoded[DS_PMS_ENABLED] = c.room_flag ? 1 : 0;
    TRoom_CS_Values values = Values(*room);
    values.Pms_Tick = c.tick;
    // The tick counts as shown exactly when the link is on, as the window would have it.
    values.Pms_Tick_Shown = c.prot_sync;
    EXPECT_EQ(Save(*room, values)[0][101], c.sent);
  }
}

TEST_F(RoomSaveTest, OutputOnesPartNamesTheRoomAndItsTwinOrNone) {
  TRoom* room = Add(101, 101);
  Add(102, 102);
  TRoom_CS_Values values = Values(*room);
  // Saves anew at each call and holds the values by reference, so every edit below is seen.
  const auto output1 = [&] { return Save(*room, values)[2]; };
  EXPECT_EQ(Req_Int32(output1(), 79), 101);
  // Having no twin is 0 in the values but -1 in the request, in the four bytes right after the
  // room's own AA.
  EXPECT_EQ(Req_Int32(output1(), 83), -1);  // FF FF FF FF
  values.Facilities[Twin_Flag - 1] = true;
  values.Twin_AA = 102;
  EXPECT_EQ(Req_Int32(output1(), 83), 102);
  values.Facilities[Twin_Flag - 1] = false;  // unticked, the kept twin still travels
  EXPECT_EQ(Req_Int32(output1(), 83), 102);
  values.Twin_AA = 0;
  EXPECT_EQ(Req_Int32(output1(), 83), -1);
}

TEST_F(RoomSaveTest, TheAutomationSettingsGoToTheRoomsInRequestsOfTwentyTwo) {
  struct Case {
    int rooms;
    std::vector<int> counts;
  } const cases[] = {{0, {}}, {1, {1}}, {22, {22}}, {23, {22, 1}}, {50, {22, 22, 6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rooms);
    std::vector<int32_t> rooms;
    // These rooms are not in the model: the requests are built from the list of AAs alone.
    for (int i = 0; i < c.rooms; ++i) rooms.push_back(200 + i);
    const std::vector<TReq_Bytes> requests = Copy_Automation_Requests(101, rooms);
    // An empty list gives no request, and 23 rooms give a second one for the single room left
    // over.
    ASSERT_EQ(requests.size(), c.counts.size());
    std::vector<int32_t> sent;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i][1], ROOMS_COPY_OUTPUTS);
      // [6] holds the number of rooms in this request, not the total.
      EXPECT_EQ(requests[i][6], c.counts[i]);
      const TRoom_List_Req decoded = Decode_Room_List(requests[i]);
      EXPECT_EQ(decoded.Room_AA, 101);
      sent.insert(sent.end(), decoded.Rooms.begin(), decoded.Rooms.end());
    }
    // The lists joined together must equal the input, so no room is lost, doubled or moved at the
    // border between two requests.
    EXPECT_EQ(sent, rooms);
  }
}

TEST_F(RoomSaveTest, SaveRefusesANumberTakenByAnotherRoomOrDeviceAndAPastWakeUpCall) {
  TRoom* room = Add(101, 101);
  Add(500, 7, 'B');  // a room or a special device: both are in the list
  const TDateTime now = Today + 10.0 / 24;
  TRoom_CS_Values values = Values(*room);
  // The room's own number is in the list too and must not count against it.
  EXPECT_EQ(Check_Room_CS(*room, values, now, 0).Check, TRoom_Check::Passed);
  values.Number = 7;
  // Small b is matched with the stored B, so number and letter are compared after the letter is
  // made a capital.
  values.Letter = QStringLiteral("b");
  const TRoom_Check_Result duplicate = Check_Room_CS(*room, values, now, 0);
  EXPECT_EQ(duplicate.Check, TRoom_Check::Duplicate);
  EXPECT_EQ(duplicate.Text, QStringLiteral("This room number already exists.\rPlease give unique numbers."));
  // Without the letter, 7 and 7B are different rooms.
  values.Letter.clear();
  EXPECT_EQ(Check_Room_CS(*room, values, now, 0).Check, TRoom_Check::Passed);
  values.Wake_Up = true;
  values.Wake_Date = Today;
  // 09:59 against a now of 10:00 on the same day.
  values.Wake_Time = 10.0 / 24 - 1.0 / 1440;  // a minute ago
  EXPECT_EQ(Check_Room_CS(*room, values, now, 0).Check, TRoom_Check::Past_Wake_Up);
  // A daily call rings again the next day, so a time already past today is accepted.
  values.Wake_Daily = true;
  EXPECT_EQ(Check_Room_CS(*room, values, now, 0).Check, TRoom_Check::Passed);
}

TEST_F(RoomSaveTest, TheRoomsDetailsFillTheWakeUpCallTheOffsetAndTheLabels) {
  TRoom* room = Add(101, 101);
  TRoom_Details details;
  details.Firmware = QStringLiteral("4.2");
  details.TEMP_OFS = -1.25;
  details.Wake_Up = true;
  // One stored value is split into a day and a time: 46001 and about 0.27, which is 06:30.
  details.Wake_Time = Today + 1 + 6.5 / 24;
  details.Wake_Message = QStringLiteral("WAKE UP");
  details.NET_USERNAME = QStringLiteral("u101");
  const TSrv_Rec rec = Encode_Srv_Room_Details(details);
  // The first byte of the encoded record is left out of the stored copy.
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Details.size(), cur_room_data.Details.begin());
  // Set by hand along with the bytes, since copying them does not mark the details as present.
  cur_room_data.Has_Data = true;
  const TRoom_CS_Values values = Values(*room);
  EXPECT_DOUBLE_EQ(values.Temp_Offset, -1.25);
  EXPECT_TRUE(values.Wake_Up);
  EXPECT_DOUBLE_EQ(values.Wake_Date, Today + 1);
  // A double near 46001 keeps fewer digits after the point than 6.5 / 24 alone, so the time is
  // compared with a tolerance.
  EXPECT_NEAR(values.Wake_Time, 6.5 / 24, 1e-9);
  EXPECT_EQ(values.Wake_Message, QStringLiteral("WAKE UP"));
  EXPECT_EQ(Cur_Room_Details(cur_room_data).Net_User, QStringLiteral("u101"));
  // A date of 0 means none and leaves only the separators.
  EXPECT_EQ(Room_CS_Date_Label(QStringLiteral("Last clean:"), 0), QStringLiteral("Last clean:  /  /"));
}

}  // namespace
