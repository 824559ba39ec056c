// The broadcasts to the other FIAS interfaces, checked by the simulated interface's own
// decoder: which records each guest event gives, their share flags and twin information,
// the room event's field rules, the door result's gate, and forwarding switched off.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "pms/fc_list_handler.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/sim_fias_interface.h"
#include "testkit/sim_wait.h"

namespace zento {
namespace {

using testkit::SimFiasInterface;
using Record = SimFiasInterface::Record;

// LR flag places: group active flags and a few fields.
constexpr std::size_t GI = 0, GO = 16, GC = 27, RE = 43;
// Each place is the group's active flag plus the field's place inside the group: GI_A9 is 0 + 5 =
// 5, GO_RN is 16 + 2 = 18 and GC_RN is 27 + 2 = 29.
constexpr std::size_t GI_RN = GI + 2, GI_A9 = GI + 5, GO_RN = GO + 2, GC_RN = GC + 2;
// RE starts at 43, which gives 50, 49 and 64. All of them stay below the 69 flags that Ready sends
// in an LR.
constexpr std::size_t RE_RS = RE + 7, RE_DN = RE + 6, RE_TEMPERATURE = RE + 21;

// Runs the broadcasts over the real global list of links: one interface with AA 1 is stored in a
// database in a temporary folder and points at the simulator's port on loopback. The tests add
// rooms, call Ready with the wanted selection, and compare what the simulator decoded.
class FcListHandlerTest : public ::testing::Test {
 protected:
  // The sockets need the thread's event loop, which the application object brings.
  static void SetUpTestSuite() { testkit::Ensure_Core_Application(); }
  void SetUp() override {
    Reset_Global_Lists();
    Settings = TSettings{};
    Settings.DO_FC = true;
    Settings.PROT_SYNC = true;
    Computer_Name = QStringLiteral("STATION");
    Program_Folder = QDir(dir.path()).absolutePath() + '/';
    // The simulator must listen before the row is filled, because its port is known only from then
    // on.
    ASSERT_TRUE(sim.listen());
    Tifc_dm1::TSetup setup;
    setup.Database = QDir(dir.path()).filePath(QStringLiteral("IFC_DB.fdb"));
    setup.Forced_Writes = false;
    setup.Main_Connected = [] { return true; };
    fc_cl_data_rec row;
    row.AA = 1;
    row.NAME = QStringLiteral("Kiosk");
    row.IP = QStringLiteral("127.0.0.1");
    row.PORT = sim.port();
    row.IS_ACTIVE = true;
    {
      // The row goes in through a connection of its own, which ends with this block. Open_IFC_DB
      // then opens the same file and finds the interface already stored when it builds its list.
      Tifc_dm1 db(setup);
      ASSERT_TRUE(db.Connect_Or_Create());
      ASSERT_TRUE(db.Insert_FC_Client(row, 1));
    }
    Open_IFC_DB(setup);
    ASSERT_TRUE(FC_Clients());
    ASSERT_EQ(FC_Clients()->size(), 1u);
    // The tests that count queued records rely on this table; without it a count of 0 would prove
    // nothing.
    ASSERT_TRUE(Ifc_Dm1()->Queue_Table_Exists(1));
  }
  void TearDown() override {
    Close_IFC_DB();
    Reset_Global_Lists();
    Settings = TSettings{};
  }
  // Valid only after SetUp has found exactly one client; on an empty list front() would be
  // undefined.
  Tfc_srv_Client_obj& Link() { return *FC_Clients()->front(); }

  // Connects and handshakes with the selection given; nothing received is kept.
  void Ready(std::initializer_list<std::size_t> on, bool keep_received = false) {
    // Flags not named in the list stay false. The index is not checked, so a place above 68 would
    // write past the array.
    std::array<bool, 69> flags{};
    for (std::size_t i : on) flags[i] = true;
    // The tick starts the connection. The state goes to 1 once connected, and the LR and LA below
    // bring it to 4, from where records go out live.
    FC_Clients_Tick();
    ASSERT_TRUE(sim.waitConnected());
    ASSERT_TRUE(testkit::simWaitUntil([this] { return Link().State() == 1; }, 5000));
    sim.send(SimFiasInterface::lr(flags));
    sim.send(SimFiasInterface::la());
    ASSERT_TRUE(testkit::simWaitUntil([this] { return Link().State() == 4; }, 5000));
    FC_Clients_Tick();  // the empty queue: pending goes
    // The station's own LA may still be on its way here. Letting it arrive before the clearing
    // keeps it out of the counts that the tests make.
    Settle();
    if (!keep_received) sim.clearReceived();
  }
  // The condition never holds, so the event loop runs for the whole 150 ms. Tests use it to show
  // that nothing further arrives, which waiting for a count can't do.
  void Settle() { testkit::simWaitUntil([] { return false; }, 150); }

  static TRoom* Add_Room(int32_t aa, int32_t number, bool rented) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->IS_RENTED = rented;
    room->CUSTOMER_NAME = QStringLiteral("Tenant ") + QString::number(number);
    // These two times return as the dates in the GC test. Both have an exact binary value, so the
    // comparison there can be for equality.
    room->HMERA_RENTED = 46000.5;
    room->HMERA_TO_FREE = 46003.5;
    Rooms_List.Add(room);
    return room;
  }
  // The link must be set on both rooms, as flag bit, AA and pointer. The |= keeps the other bits
  // of FAC1.
  static void Make_Twins(TRoom* a, TRoom* b) {
    a->FAC1() |= 0x10;
    b->FAC1() |= 0x10;
    a->TWIN_AA = b->AA;
    b->TWIN_AA = a->AA;
    a->TWIN = b;
    b->TWIN = a;
  }
  // The list owns the guest and the caller gets a bare pointer. The list holds smart pointers, so
  // the guest stays where it is when more are added, but it goes with the list.
  static TPMS_Guest* Add_Guest(TRoom* room, int32_t pms_aa) {
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    room->PMS_GUESTS->Guests.push_back(
        New_PMS_Guest(pms_aa, QStringLiteral("Guest ") + QString::number(pms_aa), room->AA, 0, 46010.0, 46001.0));
    return room->PMS_GUESTS->Guests.back().get();
  }

  QTemporaryDir dir;
  testkit::ScopedFakeMessageBox boxes;
  SimFiasInterface sim;
};

TEST_F(FcListHandlerTest, CheckInIntoATwinRoomGivesTwoRecordsEachNamingTheOther) {
  TRoom* a = Add_Room(11, 201, true);
  TRoom* b = Add_Room(12, 202, true);
  Make_Twins(a, b);
  TPMS_Guest* guest = Add_Guest(a, 501);
  // Both rooms hold the same list object, so guest 501 belongs to each of them and still counts as
  // one guest.
  b->PMS_GUESTS = a->PMS_GUESTS;
  Ready({GI, GI_RN, GI_A9});
  FC_Send_Check_In_Cust(a, guest, QStringLiteral("DESK"));
  ASSERT_TRUE(sim.waitReceived(2));
  // waitReceived returns as soon as two records are there; a third one would show only after this
  // further wait.
  Settle();
  const QList<Record> got = sim.received();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].kind(), 1);
  EXPECT_EQ(got[0].int32(27), 11);
  EXPECT_EQ(got[0].text(94, 40), QStringLiteral("12"));  // A9 requested: the twin's AA
  EXPECT_EQ(got[1].int32(27), 12);
  EXPECT_EQ(got[1].text(31, 8), QStringLiteral("202"));
  EXPECT_EQ(got[1].text(94, 40), QStringLiteral("11"));
  for (const Record& r : got) {
    EXPECT_EQ(r.int32(40), 501);
    EXPECT_EQ(r.text(44, 30), QStringLiteral("Guest 501"));
    EXPECT_EQ(r.text(10, 16), QStringLiteral("DESK"));  // the workstation's name
    EXPECT_FALSE(r.flag(75));                            // one guest: not shared
  }
}

TEST_F(FcListHandlerTest, TwinInformationByRoomNumberWhenOnlyRnIsAsked) {
  TRoom* a = Add_Room(11, 201, true);
  TRoom* b = Add_Room(12, 202, true);
  Make_Twins(a, b);
  Ready({GI, GI_RN});
  // With no guest given, the record carries guest id 0 and the room's CUSTOMER_NAME. As A9 is not
  // selected, the twin is named by its ROOM_NAME (202 for room 201) instead of its AA.
  FC_Send_Check_In_Cust(a, nullptr, QString());
  ASSERT_TRUE(sim.waitReceived(2));
  EXPECT_EQ(sim.received()[0].text(94, 40), QStringLiteral("202"));
  EXPECT_EQ(sim.received()[1].text(94, 40), QStringLiteral("201"));
  EXPECT_EQ(sim.received()[0].int32(40), 0);  // no guest: the tenant
  EXPECT_EQ(sim.received()[0].text(44, 30), QStringLiteral("Tenant 201"));
}

TEST_F(FcListHandlerTest, CheckOutOfARoomWithThreeGuestsGivesThreeRecords) {
  TRoom* room = Add_Room(11, 201, true);
  for (int32_t id : {501, 502, 503}) Add_Guest(room, id);
  Ready({GO, GO_RN});
  FC_Send_Check_Out_Room(room);
  ASSERT_TRUE(sim.waitReceived(3));
  Settle();
  const QList<Record> got = sim.received();
  ASSERT_EQ(got.size(), 3);
  const int32_t ids[] = {501, 502, 503};
  // On check-out the share flag tells whether guests remain after this one: two after 501, one
  // after 502, none after 503, so the last record has it false.
  const bool shared[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].kind(), 3);
    EXPECT_EQ(got[i].int32(40), ids[i]);
    EXPECT_EQ(got[i].flag(44), shared[i]) << i;
    // The check-out call takes no workstation, so the records carry Computer_Name.
    EXPECT_EQ(got[i].text(10, 16), QStringLiteral("STATION"));
  }
}

TEST_F(FcListHandlerTest, GuestMoveWithoutAGuestTakesTheNewRoomsTenant) {
  TRoom* old_room = Add_Room(11, 201, false);
  TRoom* new_room = Add_Room(12, 202, true);
  Ready({GC, GC_RN});
  FC_Send_Guest_Move(old_room, new_room, nullptr);
  ASSERT_TRUE(sim.waitReceived(1));
  const Record gc = sim.received()[0];
  EXPECT_EQ(gc.kind(), 2);
  // The record is keyed by the room moved into (AA 12), while the old room follows as AA 11 and
  // number 201. Name and dates come from the new room, since the old one is no longer rented.
  EXPECT_EQ(gc.int32(27), 12);
  EXPECT_EQ(gc.int32(41), 11);
  EXPECT_EQ(gc.text(45, 8), QStringLiteral("201"));
  EXPECT_EQ(gc.int32(55), 0);
  EXPECT_EQ(gc.text(59, 30), QStringLiteral("Tenant 202"));
  EXPECT_EQ(gc.real(90), 46000.5);
  EXPECT_EQ(gc.real(98), 46003.5);
}

TEST_F(FcListHandlerTest, NothingReachesALinkThatDidNotAskOrWhileForwardingIsOff) {
  TRoom* room = Add_Room(11, 201, true);
  Add_Guest(room, 501);
  // GO is selected and GI is not, so the two gates are tested apart: the check-in stops at the
  // selection, while the check-outs would pass it and stop only at DO_FC.
  Ready({GO});
  FC_Send_Check_In_Room(room);  // GI not asked for
  Settings.DO_FC = false;
  FC_Send_Check_Out_Room(room);
  FC_Send_Check_Out_Cust(room, 501, false);
  Settle();
  EXPECT_TRUE(sim.received().isEmpty());
  // Records held back by either gate are dropped, not queued for a later replay.
  EXPECT_EQ(Ifc_Dm1()->Queue_Count(1), 0);
}

TEST_F(FcListHandlerTest, RoomEventFieldRules) {
  struct Case {
    const char* name;
    std::vector<const char*> fields;
    uint32_t mask;
    bool sent;
  };
  // One bit with a selected field is enough. 0x2 | 0x20000 sets bits 1 and 17; RS is not selected
  // for the first, but TEMPERATURE lets the second through, so the event is sent.
  const std::vector<Case> cases{
      {"dirty with RS", {"RS"}, 0x2, true},
      {"dirty without RS", {"DN"}, 0x2, false},
      {"dirty and temperature, only TEMPERATURE asked", {"TEMPERATURE"}, 0x2 | 0x20000, true},
      {"alarm with DN", {"DN"}, 1u << 12, true},
      {"status bit 14 with DN", {"DN"}, 1u << 14, true},
      {"air condition bit 13 with AIRC", {"AIRC"}, 1u << 13, true},
      {"air condition bit 13 with DN only", {"DN"}, 1u << 13, false},
      {"photocell bit 15 with PHOTA", {"PHOTA"}, 1u << 15, true},
      {"output bit 16 with IO7", {"IO7"}, 1u << 16, true},
      {"bit 3 sends nothing", {"RS", "DN", "TEMPERATURE"}, 1u << 3, false},
  };
  for (const Case& c : cases) {
    Fias_RI_Obj ri;
    const TFC_Group_Layout& re = FC_Group_Layout(TFC_Group::RE);
    // Clears every field of the group first, so that only the fields of the case decide, whatever
    // a new selection starts with.
    for (std::size_t i = 0; i < re.Id_Count; ++i) ri.Set_Field(TFC_Group::RE, re.Ids[i], false);
    for (const char* id : c.fields) ri.Set_Field(TFC_Group::RE, id, true);
    EXPECT_EQ(FC_Room_Event_Wanted(ri, c.mask), c.sent) << c.name;
  }
}

TEST_F(FcListHandlerTest, RoomEventGoesAsAnRecordAndIsNeverQueued) {
  TRoom* room = Add_Room(11, 201, true);
  room->Lock_Live()->DND = true;
  room->CLEAN_ROOM_STATUS = 3;
  Ready({RE, RE_RS, RE_DN, RE_TEMPERATURE});
  FC_Send_Room_Event(room, 1u << 12);
  ASSERT_TRUE(sim.waitReceived(1));
  const Record re = sim.received()[0];
  EXPECT_EQ(re.kind(), 7);
  EXPECT_EQ(re.int32(27), 11);
  // The record shows the room's state at sending: DND set through Lock_Live, and below it
  // CLEAN_ROOM_STATUS 3 as a single byte.
  EXPECT_TRUE(re.flag(90));
  EXPECT_EQ(re.bytes[93], 3);
  sim.closePeer();
  // The link learns of the closed socket only while the event loop runs. Without this wait the
  // second event could still go out as a live record and the queue count would prove nothing.
  ASSERT_TRUE(testkit::simWaitUntil([this] { return !Link().Socket_Connected(); }, 5000));
  FC_Send_Room_Event(room, 1u << 12);
  EXPECT_EQ(Ifc_Dm1()->Queue_Count(1), 0);
}

TEST_F(FcListHandlerTest, DoorResultOnlyForThePendingRoomOfThatInterface) {
  Add_Room(11, 201, true);
  Ready({RE});
  // Room 11 exists and RE is selected, so the only thing that holds this result back is that the
  // interface has not asked for a door.
  FC_Send_Door_Open_Result(1, 11, QStringLiteral("OK"));  // nothing pending
  FC_Send_Door_Open_Result(2, 11, QStringLiteral("OK"));  // no such interface
  Settle();
  EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(FcListHandlerTest, QueuedCheckInsReplayedOnceTheInterfaceIsBack) {
  TRoom* room = Add_Room(11, 201, true);
  // No LR has come yet, so the group is switched on by hand; a check-in for a group that is not
  // selected would not be queued.
  Link().RI().Set_Active(TFC_Group::GI, true);
  for (int i = 0; i < 3; ++i) FC_Send_Check_In_Cust(room, nullptr, QString());
  EXPECT_EQ(Ifc_Dm1()->Queue_Count(1), 3);
  // Keeps what was received, because the tick inside Ready may already replay the queue and
  // clearing would throw those records away.
  Ready({GI}, true);
  ASSERT_TRUE(sim.waitReceived(4));  // the LA, then the three
  EXPECT_EQ(sim.receivedOf(1).size(), 3);
  EXPECT_EQ(Ifc_Dm1()->Queue_Count(1), 0);
}

}  // namespace
}  // namespace zento
