#include <gtest/gtest.h>

#include "core/guests/pms_guests.h"
#include "keycards/fias_key_creation.h"
#include "keycards/pms_keys.h"
#include "keycards/tests/key_writer_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/fakes/message_recorder.h"

namespace zento::keycards {
namespace {

// The 231-byte KR record as the FIAS link parses it.
FIAS_Rec Key_Request(int32_t guest, int32_t room, char type, const char* keys, TDateTime arrival = 0) {
  FIAS_Rec rec{};
  rec[fias_offset::Kind] = 4;
  Fias_Set_Int32(rec, fias_offset::G_Number, guest);
  Fias_Set_Int32(rec, fias_offset::Room_Number, room);
  Fias_Set_Double(rec, fias_offset::Arrival, arrival);
  Fias_Set_String(rec, fias_offset::Guest_Name, 40, "Papadopoulos");
  Fias_Set_String(rec, fias_offset::First_Name, 20, "Nikos");
  Fias_Set_String(rec, fias_offset::Key_Coder, 8, "1");
  Fias_Set_String(rec, fias_offset::Key_Count, 2, keys);
  rec[fias_offset::Key_Type] = static_cast<uint8_t>(type);
  return rec;
}

class FiasKeyRequestTest : public KeyWriterFixture {
 protected:
  void SetUp() override {
    KeyWriterFixture::SetUp();
    room = Add_Room(7, 101);
    other = Add_Room(8, 102);
    room->IS_VIRTUAL = other->IS_VIRTUAL = true;
    room->IS_RENTED = true;
    Give_Guest(room, 4711, {});
  }
  static void Give_Guest(TRoom* r, int32_t pms_aa, const QList<int32_t>& keys) {
    r->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    TPMS_Guest_Ptr guest = New_PMS_Guest(pms_aa, QStringLiteral("Guest"), r->AA, 0, 0, 0);
    guest->KEYS = std::make_unique<QList<int32_t>>(keys);
    r->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
  // The request through the writer, as the service starts it: the code, the job.
  int Request(const FIAS_Rec& rec, TKey_Writer_Logic::TFias_Job& job) {
    if (!writer.Reserve_For_Fias(rec)) return KR_Busy;
    return Fias_Key_Creation(&writer, writer.Fias_Record_To_Edit(), job);
  }

  TRoom* room = nullptr;
  TRoom* other = nullptr;
  testkit::ScopedFakeArrivalList arrivals;
  testkit::ScopedFakeWorkstationPush workstations;
};

// The refusals: each answered to the PMS by the writer, which is free again at once.
TEST_F(FiasKeyRequestTest, Refusals) {
  for (int slot = 3; slot <= 7; ++slot) room->Slot(slot).KEY = 100 + slot;
  struct Case {
    const char* name;
    FIAS_Rec rec;
    int encoder;
    int code;
  };
  const TDateTime yesterday = Date() - 1;
  const Case cases[] = {
      {"key type X", Key_Request(4711, 101, 'X', "1"), 0, KR_Bad_Key_Type},
      {"encoder offline", Key_Request(4711, 101, 'N', "1"), -2, KR_Encoder_Offline},
      {"guest lives in another room", Key_Request(4711, 102, 'N', "1"), 0, KR_Guest_Elsewhere},
      {"three keys, two free slots", Key_Request(4711, 101, 'D', "3"), 0, KR_No_Free_Slots},
      {"new arrival entry in the past", Key_Request(9000, 102, 'N', "1", yesterday), 0, KR_Arrival_In_Past},
      {"no arrival entry could be made", Key_Request(9000, 102, 'N', "1", Date() + 2), 0, KR_No_Arrival_Entry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.encoder_check = c.encoder;
    port.fias_codes.clear();
    TKey_Writer_Logic::TFias_Job job;
    EXPECT_EQ(Request(c.rec, job), c.code);
    EXPECT_EQ(port.fias_codes, QList<int>{c.code});
    EXPECT_FALSE(writer.Is_Busy());
  }
  // Nothing was deleted or written on the way.
  EXPECT_TRUE(data_module.fake.calls("Delete_PMS_Guest_Keys").isEmpty());
  EXPECT_EQ(room->Slot(3).KEY, 103);
  // The arrival entry asked for carries the guest's name and the request's room.
  EXPECT_EQ(arrivals.fake.calls("Create_PMS_Arrival_Cust").size(), 1);
  EXPECT_TRUE(arrivals.fake.calls("Create_PMS_Arrival_Cust")[0].startsWith("Create_PMS_Arrival_Cust(9000, Papadopoulos Nikos, 8"))
      << arrivals.fake.calls("Create_PMS_Arrival_Cust")[0].toStdString();

  // Without a writer the PMS is answered directly.
  testkit::ScopedFakePmsInterfaces pms;
  FIAS_Rec rec = Key_Request(4711, 101, 'X', "1");
  TKey_Writer_Logic::TFias_Job job;
  EXPECT_EQ(Fias_Key_Creation(nullptr, rec, job), KR_Bad_Key_Type);
  EXPECT_EQ(pms.fake.calls("FIAS_Send_Key_Answer").size(), 1);
}

// A new key: the slots the guest's present keys hold count as free; they are erased from
// the room and its twin, his PMS_KEYS rows deleted, and the first free slot taken.
TEST_F(FiasKeyRequestTest, NewKeyReplacesTheGuestsKeys) {
  TRoom* twin = other;
  room->TWIN = twin;
  twin->TWIN = room;
  twin->PMS_GUESTS = room->PMS_GUESTS;
  Give_Guest(room, 4711, {501, 502});
  twin->PMS_GUESTS = room->PMS_GUESTS;
  room->Slot(1).KEY = 501;
  room->Slot(2).KEY = 502;
  twin->Slot(1).KEY = 501;
  for (int slot = 3; slot <= 7; ++slot) room->Slot(slot).KEY = 100 + slot;
  TKey_Writer_Logic::TFias_Job job;
  ASSERT_EQ(Request(Key_Request(4711, 101, 'N', "2"), job), KR_Accepted);
  EXPECT_EQ(job.kind, 0);
  EXPECT_EQ(job.room_aa, 7);
  EXPECT_EQ(job.keys, 2);
  EXPECT_FALSE(job.arrival);
  EXPECT_EQ(room->Slot(1).KEY, 0);
  EXPECT_EQ(room->Slot(2).KEY, 0);
  EXPECT_EQ(twin->Slot(1).KEY, 0);
  EXPECT_EQ(room->Slot(3).KEY, 103);
  EXPECT_TRUE(room->PMS_GUESTS->Guests[0]->KEYS->isEmpty());
  EXPECT_EQ(data_module.fake.calls("Delete_PMS_Guest_Keys"), QStringList{"Delete_PMS_Guest_Keys(4711)"});
  EXPECT_TRUE(writer.Is_Busy());
  EXPECT_TRUE(port.fias_codes.isEmpty());
  // Three keys would not fit even so: refused before anything is erased.
  writer.Report(KR_All_Written);
  room->Slot(1).KEY = 601;
  room->PMS_GUESTS->Guests[0]->KEYS->append(601);
  EXPECT_EQ(Request(Key_Request(4711, 101, 'N', "4"), job), KR_No_Free_Slots);
  EXPECT_EQ(room->Slot(1).KEY, 601);
}

// A guest not yet in his room: keys of his arrival entry.
TEST_F(FiasKeyRequestTest, ArrivalEntryKeys) {
  data_module.fake.arrival_aa = 33;
  data_module.fake.arrival_room_aa = 8;
  data_module.fake.arrival_keys = {501, 0, 503, 0, 0, 0, 0};
  struct Case {
    const char* name;
    char type;
    const char* keys;
    int code;
    int kind;
  };
  const Case cases[] = {
      {"duplicate takes the first empty key", 'D', "1", KR_Accepted, 1},
      {"duplicate without enough empty keys", 'D', "6", KR_No_Free_Slots, -1},
      {"new key with more than seven keys", 'N', "8", KR_No_Free_Slots, 0},
      {"new key erases the entry's keys", 'N', "3", KR_Accepted, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TKey_Writer_Logic::TFias_Job job;
    EXPECT_EQ(Request(Key_Request(9000, 0, c.type, c.keys), job), c.code);
    if (c.code != KR_Accepted) continue;
    EXPECT_TRUE(job.arrival);
    EXPECT_EQ(job.arrival_aa, 33);
    EXPECT_EQ(job.kind, c.kind);
    EXPECT_EQ(job.room_number, 102);
    EXPECT_EQ(job.room_aa, 8);
    writer.Report(KR_All_Written);
  }
  EXPECT_EQ(data_module.fake.calls("Clear_Arrival_Cust_Keys"), QStringList{"Clear_Arrival_Cust_Keys(9000)"});
  EXPECT_EQ(arrivals.fake.calls("Notify_Arrival_Cust_Changed"), QStringList{"Notify_Arrival_Cust_Changed(33, 0, 0, 0)"});
  data_module.fake.arrival_keys = {1, 2, 3, 4, 5, 6, 7};
  TKey_Writer_Logic::TFias_Job job;
  EXPECT_EQ(Request(Key_Request(9000, 0, 'D', "0"), job), KR_Lost_Between_Keys);
}

// An arrival key written and confirmed: its entry's key columns, and the next key.
TEST_F(FiasKeyRequestTest, ArrivalKeyIsStoredAtTheConfirmation) {
  data_module.fake.arrival_aa = 33;
  TKey_Writer_Logic::TFias_Job job;
  ASSERT_EQ(Request(Key_Request(9000, 0, 'N', "2"), job), KR_Accepted);
  writer.Set_Fias_Job(job, 0x0123);
  port.first_empty_arrival_kind = 1;
  writer.Begin_Next_Key();
  Tick(2);
  Echo();
  Confirm();
  EXPECT_EQ(port.calls("Save_Arrival_Key"), (QStringList{"Save_Arrival_Key(33, 1, 65541)"}));
  EXPECT_EQ(writer.State(), STATE_WAIT_NEXT_KEY);
  EXPECT_EQ(writer.Kind(), 1);
  Tick(6);
  Tick(2);
  Echo();
  Confirm();
  EXPECT_EQ(port.calls("Save_Arrival_Key"),
            (QStringList{"Save_Arrival_Key(33, 1, 65541)", "Save_Arrival_Key(33, 2, 65542)"}));
  EXPECT_EQ(port.fias_ka, (QList<uint32_t>{65542}));
  EXPECT_EQ(port.fias_codes, (QList<int>{13, 15, 14, 13, 15, 14, 12}));
}

// Erasing a guest's keys: where he lives with his room's twin and his PMS_KEYS rows, or in
// the arrival list; a room without guests only when the PMS link leaves it to the station.
TEST_F(FiasKeyRequestTest, DeletingAGuestsKeys) {
  // The open packet debug window hears of every room whose keys were looked at.
  testkit::ScopedFakeWindowHandles handles;
  testkit::MessageRecorder debug_window;
  handles.fake.packet_debug_window = debug_window.handle();
  Give_Guest(room, 4711, {501});
  room->Slot(2).KEY = 501;
  room->Slot(4).KEY = 777;
  EXPECT_TRUE(Delete_Pms_Customer_Keys(4711));
  EXPECT_EQ(room->Slot(2).KEY, 0);
  EXPECT_EQ(room->Slot(4).KEY, 777);
  EXPECT_EQ(data_module.fake.calls("Delete_PMS_Guest_Keys"), QStringList{"Delete_PMS_Guest_Keys(4711)"});
  EXPECT_EQ(workstations.fake.calls("Send_PMS_Guest_Rec").size(), 1);

  data_module.fake.arrival_aa = 33;
  EXPECT_TRUE(Delete_Pms_Customer_Keys(9000));
  EXPECT_EQ(data_module.fake.calls("Clear_Arrival_Cust_Keys"), QStringList{"Clear_Arrival_Cust_Keys(9000)"});

  TRoom* empty = Add_Room(9, 103);
  empty->Slot(1).KEY = 1;
  empty->Slot(Reserved_Key_Slot).KEY = 6;
  Settings.PROT_SYNC = true;
  Settings.PMS_CLSMAN = false;
  EXPECT_EQ(Delete_Pms_Customer_Keys_In_Room(empty, 0), Keys_Refused);
  EXPECT_EQ(empty->Slot(1).KEY, 1);
  Settings.PMS_CLSMAN = true;
  EXPECT_EQ(Delete_Pms_Customer_Keys_In_Room(empty, 0), Room_Keys_Erased);
  EXPECT_EQ(empty->Slot(1).KEY, 0);
  EXPECT_EQ(empty->Slot(Reserved_Key_Slot).KEY, 6);
  EXPECT_EQ(Delete_Pms_Customer_Keys_In_Room(room, 5555), Keys_Refused);
  EXPECT_EQ(Delete_Pms_Customer_Keys_In_Room(nullptr, 4711), Keys_Refused);
  QList<uintptr_t> shown;
  for (const auto& m : debug_window.of(WM_DEBUG_PACKET)) {
    EXPECT_EQ(reinterpret_cast<TRoom*>(m.lParam)->AA, static_cast<int32_t>(m.wParam));
    shown << m.wParam;
  }
  EXPECT_EQ(shown, (QList<uintptr_t>{7, 9, 9, 7}));
}

}  // namespace
}  // namespace zento::keycards
