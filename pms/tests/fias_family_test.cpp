// Guest records of the PMS for the rooms of family rooms: a guest checked in to another
// member of the family he lives in has both members let together, a guest leaving a
// family room or named with a family member moves to the member's family room, a guest
// who cannot move keeps his old room; and a room the PMS makes up joins the room grid.

#include "core/guests/pms_guests.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "pms/fias_pms_records.h"
#include "pms/tests/fias_link_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/fakes/message_recorder.h"

namespace zento {
namespace {

// Each test works on real global room lists and the real parser, while the data module, arrival
// list, workstation push and main window are fakes that record their calls. Tests therefore check
// both the state of the rooms and the calls made on the way.
class FiasFamilyTest : public FiasLinkFixture {
 protected:
  void SetUp() override {
    FiasLinkFixture::SetUp();
    // The lists must be fresh before Build_Rooms adds to them. The business date set below is the
    // "today" of the tests: guests made by Let stay from 14 to 17 March and so are in the house on
    // the 15th.
    Reset_Global_Lists();
    Settings.PROT_SYNC = true;
    Settings.FIAS_DATE = Encode_Date(2024, 3, 15);
    Make_Link();
    Build_Rooms();
    // Debug packets go to this recorder, which lets a test count them.
    Debug_Sharing_Window = sharing_window_.handle();
  }
  // Family room 900 with members 901 and 902; family room 950 with member 951.
  void Build_Rooms() {
    family_ = Add_Room(10, 900);
    a_ = Add_Room(11, 901);
    b_ = Add_Room(12, 902);
    other_family_ = Add_Room(20, 950);
    c_ = Add_Room(21, 951);
    Make_Family(family_, {a_, b_});
    Make_Family(other_family_, {c_});
  }
  // A case of a table starts from the same rooms and nothing recorded.
  void SetUp_Case() {
    // The old rooms are freed and built again, so the room pointers of the fixture change here. A
    // pointer taken before this call must not be used after it.
    Free_Global_Lists();
    Reset_Global_Lists();
    Build_Rooms();
    for (testkit::CallRecorder* fake : std::initializer_list<testkit::CallRecorder*>{
             &data_.fake, &arrivals_.fake, &push_.fake, &main_window_.fake, &debug_.fake})
      fake->clear();
    // The waiting guests are data given to the fake, not recorded calls, so they are emptied on
    // their own.
    arrivals_.fake.pms_customers.clear();
  }
  void TearDown() override {
    // The window is detached before the lists are freed and the base fixture is torn down, the
    // reverse of the order in SetUp.
    Debug_Sharing_Window = No_Window;
    Free_Global_Lists();
    FiasLinkFixture::TearDown();
  }

  // AA is the key by which guests and database calls name a room, while ROOM_NAME is the number
  // the PMS sends: number 902 here is AA 12.
  TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->PMS_ENABLED = true;
    room->CLEAN_ROOM_STATUS = 6;
    Rooms_List.Add(room);
    return room;
  }
  // The link is kept on both sides, from member to parent and from parent to its list; both must
  // agree for a room to count as part of the family.
  static void Make_Family(TRoom* family, QList<TRoom*> members) {
    family->IS_VIRTUAL = true;
    for (TRoom* m : members) m->FAMILY_PARENT = family;
    family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(members);
  }
  // The room is let to the guest; rooms given share its guest list.
  static TPMS_Guest* Let(TRoom* room, int32_t g, const QString& name, QList<TRoom*> sharing = {}) {
    // The guest list is a shared pointer: the rooms in sharing get the same list, not a copy,
    // which is how a family room and its members show one guest. The returned pointer is owned by
    // that list and is valid only while the guest exists.
    room->IS_RENTED = true;
    room->CUSTOMER_NAME = name;
    room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    room->PMS_GUESTS->Guests.push_back(
        New_PMS_Guest(g, name, room->AA, 0, Encode_Date(2024, 3, 17), Encode_Date(2024, 3, 14)));
    for (TRoom* r : sharing) {
      r->IS_RENTED = true;
      r->CUSTOMER_NAME = name;
      r->PMS_GUESTS = room->PMS_GUESTS;
    }
    return room->PMS_GUESTS->Guests.front().get();
  }
  // The text goes through the parser first, so a test gives what the PMS would send. The ASSERT
  // leaves only this helper when the parse fails; the calling test goes on and fails at its own
  // checks.
  void Apply(int mode, const QString& text) {
    FIAS_Rec rec{};
    std::vector<std::string> log;
    ASSERT_TRUE(Parse_Fias_Text(text.toStdString(), rec, log).Parsed) << text.toStdString();
    FIAS_CheckIn_Helper(*link_, mode, rec);
  }
  QStringList Check_Ins() const { return data_.fake.calls("Room_Check_In"); }

  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeArrivalList arrivals_;
  testkit::ScopedFakeWorkstationPush push_;
  testkit::ScopedFakeMainWindow main_window_;
  testkit::MessageRecorder sharing_window_;
  TRoom* family_ = nullptr;
  TRoom* a_ = nullptr;
  TRoom* b_ = nullptr;
  TRoom* other_family_ = nullptr;
  TRoom* c_ = nullptr;
};

// The guest lives in 901 and is now checked in to 902. Both hang under 900, so the result is one
// guest in one list shared by 900, 901 and 902, and the guest's own room becomes the family room.
TEST_F(FiasFamilyTest, ACheckInToAnotherMemberLetsBothUnderTheFamily) {
  TPMS_Guest* guest = Let(a_, 55, QStringLiteral("Smith John"));
  Apply(1, QStringLiteral("GI|RN902|G#55|GNSmith|GFJohn|GA240314|GD240317|GSN|"));

  // The guest was neither checked out of 901 nor checked in anew.
  EXPECT_EQ(data_.fake.calls("room_adeiasma_room"), QStringList());
  EXPECT_EQ(Check_Ins(), QStringList());
  EXPECT_EQ(debug_.fake.linesWith("I will connect rooms [901+902]"), 1);
  for (TRoom* room : {family_, a_, b_}) {
    SCOPED_TRACE(room->ROOM_NAME);
    EXPECT_TRUE(room->IS_RENTED);
    EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("Smith John"));
    // Pointers are compared, so equal copies of the list would not pass.
    EXPECT_EQ(room->PMS_GUESTS, family_->PMS_GUESTS);
  }
  ASSERT_TRUE(family_->PMS_GUESTS);
  EXPECT_EQ(family_->PMS_GUESTS->Guests.size(), 1u);
  // Read through the pointer taken before the record came: the same guest object was moved, not
  // replaced by a new one.
  EXPECT_EQ(guest->ROOM_AA, family_->AA);
  EXPECT_EQ(data_.fake.calls("Move_PMS_Guest_To_Room"), QStringList{"Move_PMS_Guest_To_Room(55, 10)"});
  // Three rooms change, the family room and its two members, which matches three saves and three
  // debug packets.
  EXPECT_EQ(data_.fake.calls("Save_Room").size(), 3);
  EXPECT_EQ(push_.fake.calls(), QStringList{"Send_PMS_Guest_Rec(55, 2)"});
  EXPECT_EQ(sharing_window_.count(WM_DEBUG_PACKET), 3);
}

// Every record names member 902, but the room used is its parent 900, whose AA is 10. The first
// guest is checked in there; the other two are still waiting, so only their entry in the arrival
// list is written.
TEST_F(FiasFamilyTest, GuestsMoveToTheFamilyRoomOfTheMemberTheyAreNamedWith) {
  struct Case {
    const char* what;
    // Run after SetUp_Case, and reads the fixture's room pointers at that moment, so it sees the
    // rooms built for its own case.
    std::function<void()> arrange;
    int mode;
    QString record;
    QString check_in;  // "" none
    QString line;
  };
  const std::vector<Case> cases = {
      {"a guest leaving a family room for a member of another family",
       [&] { Let(other_family_, 55, QStringLiteral("Smith John"), {c_}); }, 3,
       "GC|RN902|G#55|GNSmith|GFJohn|GA240314|GD240317|",
       "Room_Check_In(10, 55, Smith John, 0, 0, 0)", "I will move to Parent Family Room [900]"},
      {"a waiting guest whose list room is the member's family room",
       [&] { arrivals_.fake.pms_customers.insert(55, {7, 3, Encode_Date(2024, 3, 16), false, 10, QStringLiteral("Smith John"), Encode_Date(2024, 3, 18)}); },
       3, "GC|RN902|G#55|", "", "[GC] New room number (Parent) = same as old"},
      {"a waiting guest listed for another family room",
       [&] { arrivals_.fake.pms_customers.insert(55, {7, 3, Encode_Date(2024, 3, 16), false, 20, QStringLiteral("Smith John"), Encode_Date(2024, 3, 18)}); },
       3, "GC|RN902|G#55|",
       "", "[GC] New room number (Client 902 or 900) <> from old (Parent 950) => I will move him to 900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp_Case();
    c.arrange();
    Apply(c.mode, c.record);
    EXPECT_EQ(Check_Ins(), c.check_in.isEmpty() ? QStringList() : QStringList{c.check_in});
    EXPECT_EQ(debug_.fake.linesWith(c.line), 1);
    // The record has neither name nor dates, so these come from the waiting guest's entry: 16 to
    // 18 March. The room is 10 in both cases, kept in the first and changed from 20 in the second.
    if (c.check_in.isEmpty()) {  // the waiting guest's record names the family room
      EXPECT_EQ(arrivals_.fake.calls("Update_Or_Create_PMS_Arrival_Cust"),
                QStringList{"Update_Or_Create_PMS_Arrival_Cust(55, 7, Smith John, 2024-03-16, 2024-03-18, 10, 3, 2024-03-16, 0)"});
    }
  }
}

// The new room is tried before the old one is given up: when the check-in to 902 fails, the guest
// must not be left without a room or keys.
TEST_F(FiasFamilyTest, AGuestWhoCannotJoinTheOtherMemberKeepsHisOldRoom) {
  TPMS_Guest* guest = Let(a_, 55, QStringLiteral("Smith John"));
  // The key stands both in the room's slot and in the guest's own list, as for a guest who has
  // been given a card.
  a_->Slot(1).KEY = 0x501;
  guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{0x501});
  // 902 is let to a guest who stays beyond today: the check-in fails there.
  Let(b_, 60, QStringLiteral("Brown Ann"))->HMERA_TO_FREE = Encode_Date(2024, 3, 20);
  Apply(1, QStringLiteral("GI|RN902|G#55|GNSmith|GFJohn|GA240314|GD240317|GSN|"));

  // The failed check-in puts him on the arrival list, yet his keys are not saved there and his
  // rows are not deleted, because he still lives in 901.
  EXPECT_EQ(arrivals_.fake.calls("Create_PMS_Arrival_Cust").size(), 1);
  EXPECT_EQ(arrivals_.fake.calls("Save_PMS_Cust_Keys"), QStringList());
  EXPECT_EQ(data_.fake.calls("Delete_PMS_Guest_Rows"), QStringList());
  // The same guest object must still be found in 901, with the key in its slot.
  EXPECT_EQ(Find_Room_PMS_Guest(55, a_), guest);
  EXPECT_EQ(a_->Slot(1).KEY, 0x501);
}

// Neither number exists beforehand, and FIAS_CROOM is on, so the check-in makes the room. The
// numbers are 299 for filter -1 and 303 for filter 3.
TEST_F(FiasFamilyTest, ARoomThePmsMakesUpJoinsTheGridOfItsFloor) {
  Settings.FIAS_CROOM = true;
  for (int floor_filter : {-1, 3}) {
    SCOPED_TRACE(floor_filter);
    SetUp_Case();
    main_window_.fake.floor_filter = floor_filter;
    data_.fake.next_new_room_aa = 100;
    const int32_t number = 300 + floor_filter;
    Apply(1, QStringLiteral("GI|RN%1|G#55|GNSmith|GA240314|GD240317|GSN|").arg(number));
    TRoom* made = Rooms_List.Find_By_Number_Kind(number, 0, XPORT_ROOM);
    ASSERT_NE(made, nullptr);
    // Filter -1 shows all floors and the made room is in the grid list; under filter 3 it stays
    // out, so a number starting with 3 does not by itself put a room there. The grid is rebuilt in
    // both cases.
    EXPECT_EQ(Grid_Rooms_List.IndexOf(made) >= 0, floor_filter == -1);
    EXPECT_EQ(main_window_.fake.calls(), (QStringList{"Rebuild_Room_Grid()", "Refresh_New_Devices_Button()"}));
  }
}

}  // namespace
}  // namespace zento
