// The edits of the staff list and of the arrival list: their result codes, the rights of
// each action, and the checks of a group's or customer's data before anything is
// written.

#include <gtest/gtest.h>

#include <QSet>

#include "core/edits/group_edits.h"
#include "core/edits/staff_edits.h"
#include "core/guests/staff.h"
#include "core/tests/edits_fixture.h"

namespace zento {
namespace {

// Checks the edits of staff members and of expected groups and customers, with the staff list, the
// arrival list and the data module replaced by fakes that note each call as text. The helpers
// build an edit that is valid as it stands, and a case then spoils or varies a detail, so a
// different answer can be traced to that detail. Results are compared together with the noted
// calls, because a rejected edit must also write nothing. Rights are tested apart from the data:
// the other tests call as the station or hold the rights they need.
class PeopleEditsTest : public EditsFixture {
 protected:
  // The record goes into the global staff list, where the edits look members up by number; the
  // returned pointer lets a test read it afterwards.
  static TStaffRec* Add_Staff(int32_t aa) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    Staff_List.Add(staff);
    return staff;
  }

  static TStaff_Member_Edit Member(TStaff_Member_Action action, int32_t aa, int32_t new_aa = 0) {
    TStaff_Member_Edit edit;
    edit.Action = action;
    edit.AA = aa;
    // A new number of 0 means the member keeps his own, so a plain change sends the same number
    // twice, as in Update_Staff_Member(40, 40, ...).
    edit.New_AA = new_aa ? new_aa : aa;
    edit.Surname = QStringLiteral("Papas");
    edit.Name = QStringLiteral("Nikos");
    edit.Kind = 2;
    return edit;
  }

  // A group of 1..3 March (days 45352..45354) from 14:00 to 11:00.
  static TArrival_Group_Edit Group(TArrival_Action action, int32_t aa = 0) {
    TArrival_Group_Edit edit;
    edit.Action = action;
    edit.AA = aa;
    edit.ONOMA = QStringLiteral("Tour");
    edit.HMERA_IN = 45352;
    edit.HMERA_OUT = 45354;
    // Hours are fractions of a day, so 14:00 is 14 / 24, about 0.583, and is kept apart from the
    // day number.
    edit.ORA_IN = 14.0 / 24;
    edit.ORA_OUT = 11.0 / 24;
    return edit;
  }

  static TArrival_Cust_Edit Customer(TArrival_Action action, int32_t aa = 0) {
    TArrival_Cust_Edit edit;
    edit.Action = action;
    edit.AA = aa;
    edit.GROUP_AA = 50;
    edit.ONOMA = QStringLiteral("Smith");
    // The customer's dates carry a time on purpose: 45352.6 and 45354.2 have to be stored as the
    // whole days 45352 and 45354.
    edit.HMERA_IN = 45352.6;
    edit.HMERA_OUT = 45354.2;
    return edit;
  }
};

TEST_F(PeopleEditsTest, AStaffMemberIsAddedChangedOrDeletedByHisNumberWithTheCodeTheWindowsShow) {
  Add_Staff(40);
  Add_Staff(41);
  // A number in use is turned down before the staff list is asked, and so is an unknown member. A
  // change that keeps its own number 40 is not a clash, but taking 41 from another member is.
  struct Case {
    const char* name;
    TStaff_Member_Edit edit;
    bool store_fails;
    int32_t code;
    QString call;  // empty: the staff list was not asked
  } const cases[] = {
      {"a new number", Member(TStaff_Member_Action::Add, 42), false, STAFF_EDIT_DONE,
       "Add_Staff_Member(42, Papas, Nikos, 2, 0)"},
      {"a number in use", Member(TStaff_Member_Action::Add, 40), false, STAFF_EDIT_AA_TAKEN, ""},
      {"not stored", Member(TStaff_Member_Action::Add, 43), true, STAFF_EDIT_NOT_ADDED,
       "Add_Staff_Member(43, Papas, Nikos, 2, 0)"},
      {"a change", Member(TStaff_Member_Action::Change, 40), false, STAFF_EDIT_DONE,
       "Update_Staff_Member(40, 40, Papas, Nikos, 2, 0)"},
      {"a new free number", Member(TStaff_Member_Action::Change, 40, 44), false, STAFF_EDIT_DONE,
       "Update_Staff_Member(40, 44, Papas, Nikos, 2, 0)"},
      {"a change not stored", Member(TStaff_Member_Action::Change, 40), true, STAFF_EDIT_NOT_SAVED,
       "Update_Staff_Member(40, 40, Papas, Nikos, 2, 0)"},
      {"another member's number", Member(TStaff_Member_Action::Change, 40, 41), false, STAFF_EDIT_AA_TAKEN, ""},
      {"an unknown member changed", Member(TStaff_Member_Action::Change, 99), false, STAFF_EDIT_UNKNOWN, ""},
      {"an unknown member deleted", Member(TStaff_Member_Action::Delete, 99), false, STAFF_EDIT_UNKNOWN, ""},
      {"a deletion", Member(TStaff_Member_Action::Delete, 41), false, 7, "Delete_Staff_Member(41)"},
  };
  // A deletion returns whatever code the staff list gives, so an arbitrary 7 has to come back
  // unaltered.
  staff_.fake.delete_result = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Calls();
    // One switch fails both adding and updating, since each case uses at most one of them.
    staff_.fake.add_fails = c.store_fails;
    staff_.fake.update_fails = c.store_fails;
    const TStaff_Edit_Result result = Save_Staff_Member(c.edit, Station());
    EXPECT_EQ(result.Code, c.code);
    // Any code other than STAFF_EDIT_DONE counts as Unchanged, also when the staff list was asked
    // and could not store the edit.
    EXPECT_EQ(result.Outcome, c.code == STAFF_EDIT_DONE ? TEdit_Outcome::Applied : TEdit_Outcome::Unchanged);
    EXPECT_EQ(staff_.fake.calls(), c.call.isEmpty() ? QStringList{} : QStringList{c.call});
    if (c.code == STAFF_EDIT_DONE) {
      ASSERT_NE(result.Staff, nullptr);
      // In the case from 40 to 44 the record still has its old number here: giving the new one is
      // left to Update_Staff_Member, and the fake does not do it.
      EXPECT_EQ(result.Staff->AA, c.edit.AA);
    }
  }
}

TEST_F(PeopleEditsTest, EachStaffActionNeedsItsOwnRightAndARefusalAsksTheStaffListNothing) {
  Add_Staff(40);
  // Lodging has no right of its own and goes by the right to change a member, while the network
  // key needs a separate one.
  struct Case {
    const char* name;
    std::function<TStaff_Edit_Result(const TEdit_Caller&)> edit;
    int right;
  } const cases[] = {
      {"add", [](const TEdit_Caller& c) { return Save_Staff_Member(Member(TStaff_Member_Action::Add, 42), c); },
       RIGHT_STAFF_ADD},
      {"change", [](const TEdit_Caller& c) { return Save_Staff_Member(Member(TStaff_Member_Action::Change, 40), c); },
       RIGHT_STAFF_CHANGE},
      {"delete", [](const TEdit_Caller& c) { return Save_Staff_Member(Member(TStaff_Member_Action::Delete, 40), c); },
       RIGHT_STAFF_DELETE},
      {"lodging", [](const TEdit_Caller& c) { return Apply_Staff_Action(TStaff_Action::Lodge, 40, 1, 3, 0, c); },
       RIGHT_STAFF_CHANGE},
      {"network key", [](const TEdit_Caller& c) { return Set_Staff_Access(40, TStaff_Access{}, c); },
       RIGHT_STAFF_NET_KEYS},
  };
  const QSet<int> all{RIGHT_STAFF_ADD, RIGHT_STAFF_CHANGE, RIGHT_STAFF_DELETE, RIGHT_STAFF_NET_KEYS};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Calls();
    // The workstation holds all the rights in the set but the one needed, so a refusal shows that
    // none of the others can stand in for it.
    QSet<int> lacking = all;
    lacking.remove(c.right);
    const TStaff_Edit_Result refused = c.edit(Workstation(lacking));
    EXPECT_EQ(refused.Outcome, TEdit_Outcome::Refused);
    EXPECT_FALSE(refused.Why.isEmpty());
    EXPECT_TRUE(staff_.fake.calls().isEmpty());
    EXPECT_TRUE(data_.fake.calls().isEmpty());
    // With that single right the edit must get past the check. Whatever the fakes then answer does
    // not matter, so the test only rules out Refused.
    EXPECT_NE(c.edit(Workstation({c.right})).Outcome, TEdit_Outcome::Refused);
  }
}

TEST_F(PeopleEditsTest, AStaffMembersLodgingAndNetworkKeyAreHisAndAnUnknownMemberIsSaid) {
  TStaffRec* staff = Add_Staff(40);
  // The staff list reports that it could not lodge him, which the edit turns into the code for no
  // free slot.
  staff_.fake.lodging_result = false;
  TStaff_Edit_Result result = Apply_Staff_Action(TStaff_Action::Lodge, 40, 2, 3, 1, Station());
  EXPECT_EQ(result.Code, STAFF_EDIT_NO_FREE_SLOT);
  // The values arrive in another order than they were given: 2, 3, 1 in the call above become 1,
  // 3, 2 behind the member's number.
  EXPECT_EQ(staff_.fake.calls(), QStringList{"Set_Staff_Lives_In_Room(40, 1, 3, 2)"});
  // An unknown member is noticed before the staff list is asked to delete his key.
  EXPECT_EQ(Apply_Staff_Action(TStaff_Action::Delete_Key, 99, 1, 0, 0, Station()).Code, STAFF_EDIT_UNKNOWN);
  Clear_Calls();
  EXPECT_EQ(Apply_Staff_Action(TStaff_Action::Delete_Key, 40, 1, 0, 0, Station()).Code, STAFF_EDIT_DONE);
  EXPECT_EQ(staff_.fake.calls(), QStringList{"DO_DELETE_STAFF_KEY(40)"});

  TStaff_Access access;
  access.Rooms = {3, 4};
  access.Access_Apo = 0.25;
  access.Access_Mexri = 0.75;
  access.Access_Valid_Till = 45400;
  Clear_Calls();
  EXPECT_EQ(Set_Staff_Access(40, access, Station()).Code, STAFF_EDIT_DONE);
  // The rooms are kept behind a pointer, so it is checked before the next line reads through it.
  ASSERT_NE(staff->NET_ROOMS, nullptr);
  EXPECT_EQ(*staff->NET_ROOMS, (QList<int32_t>{3, 4}));
  EXPECT_EQ(staff->ACCESS_MEXRI, 0.75);
  EXPECT_EQ(staff->ACCESS_VALID_TILL, 45400);
  // One save covers the rooms and the access limits together.
  EXPECT_EQ(data_.fake.calls(), QStringList{"Save_Staff_With_Net_Keys(40)"});
  // An empty list opens no room.
  EXPECT_EQ(Set_Staff_Access(40, TStaff_Access{}, Station()).Code, STAFF_EDIT_DONE);
  // No rooms is stored as a null pointer and not as an empty list, so code reading NET_ROOMS has
  // to allow for null.
  EXPECT_EQ(staff->NET_ROOMS, nullptr);
  EXPECT_EQ(Set_Staff_Access(99, access, Station()).Outcome, TEdit_Outcome::Not_Found);
}

TEST_F(PeopleEditsTest, AGroupNeedsANameAndDatesInOrderAndTheDaysAndHoursAreStoredApart) {
  // Days are compared first, and the hours count only when both days are equal. Leaving at 45352.9
  // is day 45352, the day of arrival, and 11:00 is before 14:00, so it is bad data; the .9 plays
  // no part.
  struct Case {
    const char* name;
    std::function<void(TArrival_Group_Edit&)> change;
    TArrival_Status status;
  } const cases[] = {
      {"a group", [](TArrival_Group_Edit&) {}, TArrival_Status::Added},
      {"no name", [](TArrival_Group_Edit& g) { g.ONOMA.clear(); }, TArrival_Status::Bad_Data},
      {"no arrival", [](TArrival_Group_Edit& g) { g.HMERA_IN = 0; }, TArrival_Status::Bad_Data},
      {"no departure", [](TArrival_Group_Edit& g) { g.HMERA_OUT = 0; }, TArrival_Status::Bad_Data},
      {"departure first", [](TArrival_Group_Edit& g) { g.HMERA_IN = 45355; }, TArrival_Status::Bad_Data},
      {"one day, leaving before coming", [](TArrival_Group_Edit& g) { g.HMERA_OUT = 45352.9; },
       TArrival_Status::Bad_Data},
      {"one day in order",
       [](TArrival_Group_Edit& g) {
         // The same day as the arrival, but leaving at 18:00 after coming at 14:00, so the order
         // holds.
         g.HMERA_OUT = 45352.5;
         g.ORA_OUT = 18.0 / 24;
       },
       TArrival_Status::Added},
      {"arriving on the departure day after its hour", [](TArrival_Group_Edit& g) { g.HMERA_IN = 45354.9; },
       TArrival_Status::Bad_Data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Calls();
    TArrival_Group_Edit edit = Group(TArrival_Action::Add);
    c.change(edit);
    const TArrival_Edit_Result result = Apply_Group_Edit(edit, Station());
    EXPECT_EQ(result.Status, c.status);
    // Bad data must not reach the data module, so the insert is counted and not just the status
    // read.
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Insert_Arrival_Group")).size(),
              c.status == TArrival_Status::Added ? 1 : 0);
  }
  Clear_Calls();
  TArrival_Group_Edit edit = Group(TArrival_Action::Add);
  edit.HMERA_IN = 45352.7;  // a time within the date is not the date's
  // The reverse of the date: here the whole days are dropped and only the fraction 14 / 24 remains
  // as the hour.
  edit.ORA_IN = 45000 + 14.0 / 24;
  data_.fake.next_arrival_aa = 77;
  const TArrival_Edit_Result added = Apply_Group_Edit(edit, Station());
  EXPECT_EQ(added.AA, 77);
  // Both hours are written as text with the few digits of QString::number, so the tiny rounding
  // left after removing 45000 does not show.
  EXPECT_EQ(data_.fake.calls(QStringLiteral("Insert_Arrival_Group")),
            QStringList{QStringLiteral("Insert_Arrival_Group(Tour, 45352, %1, 45354, %2)")
                            .arg(QString::number(14.0 / 24), QString::number(11.0 / 24))});
  // An insert that returns number 0 has stored nothing, and the edit reports Failed.
  data_.fake.next_arrival_aa = 0;
  EXPECT_EQ(Apply_Group_Edit(edit, Station()).Status, TArrival_Status::Failed);
}

TEST_F(PeopleEditsTest, AGroupOfThePmsIsNotChangedHereAndNotDeletedWhileThePmsKeepsTheGroups) {
  // Group 50 is the hotel's own, 60 came from the PMS, and 70, which is not in the map, is
  // unknown.
  data_.fake.group_auto_pms = {{50, false}, {60, true}};
  // A PMS group can never be changed in these cases, but it can be deleted once sync and lock are
  // off. A deletion that is not allowed or finds no group gives None and not Bad_Data.
  struct Case {
    const char* name;
    TArrival_Action action;
    int32_t aa;
    bool sync_and_lock;
    TArrival_Status status;
    QString write;  // the write asked of the data module, empty: none
  } const cases[] = {
      {"a change", TArrival_Action::Change, 50, false, TArrival_Status::Changed, "Update_Arrival_Group(50"},
      {"a change of a PMS group", TArrival_Action::Change, 60, false, TArrival_Status::Bad_Data, ""},
      {"a change of no group", TArrival_Action::Change, 0, false, TArrival_Status::Bad_Data, ""},
      {"a delete", TArrival_Action::Delete, 50, true, TArrival_Status::Deleted, "Delete_Arrival_Group(50, 0)"},
      {"a PMS group while the PMS keeps them", TArrival_Action::Delete, 60, true, TArrival_Status::None, ""},
      {"a PMS group otherwise, with its day", TArrival_Action::Delete, 60, false, TArrival_Status::Deleted,
       "Delete_Arrival_Group(60, 45352)"},
      {"an unknown group", TArrival_Action::Delete, 70, false, TArrival_Status::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Calls();
    Settings.PROT_SYNC = c.sync_and_lock;
    Settings.PROT_LOCK = c.sync_and_lock;
    TArrival_Group_Edit edit = Group(c.action, c.aa);
    // The time in the date must be dropped in the delete as well: the PMS group is deleted with
    // day 45352, while the hotel's own group goes with 0 in its place.
    edit.HMERA_IN = 45352.3;
    const TArrival_Edit_Result result = Apply_Group_Edit(edit, Station());
    EXPECT_EQ(result.Status, c.status);
    QStringList writes = data_.fake.calls();
    // Looking up where the group came from is allowed in every case, so those reads are taken out
    // and only writes are left to compare.
    writes.removeAll(QStringLiteral("Read_Group_Auto_PMS(%1)").arg(c.aa));
    if (c.write.isEmpty()) {
      EXPECT_EQ(writes, QStringList{});
    } else {
      ASSERT_EQ(writes.size(), 1);
      // Only the beginning is compared, which for the change is the call and its group number.
      EXPECT_TRUE(writes[0].startsWith(c.write)) << writes[0].toStdString();
    }
  }
  Settings.PROT_SYNC = Settings.PROT_LOCK = true;
  // The status None alone would not tell the operator why the group stayed, so a reason must come
  // with it.
  EXPECT_FALSE(Apply_Group_Edit(Group(TArrival_Action::Delete, 60), Station()).Why.isEmpty());
}

TEST_F(PeopleEditsTest, EachArrivalActionNeedsItsGroupRight) {
  data_.fake.group_auto_pms = {{50, false}};
  const struct {
    TArrival_Action action;
    int right;
  } cases[] = {{TArrival_Action::Add, RIGHT_GROUP_ADD},
               {TArrival_Action::Change, RIGHT_GROUP_CHANGE},
               {TArrival_Action::Delete, RIGHT_GROUP_DELETE}};
  // As with the staff, every right but the needed one is given, so adding, changing and deleting
  // cannot stand in for each other.
  const QSet<int> all{RIGHT_GROUP_ADD, RIGHT_GROUP_CHANGE, RIGHT_GROUP_DELETE};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    QSet<int> lacking = all;
    lacking.remove(c.right);
    Clear_Calls();
    EXPECT_EQ(Apply_Group_Edit(Group(c.action, 50), Workstation(lacking)).Outcome, TEdit_Outcome::Refused);
    // Customers go by the same three rights as the groups; there is no separate set for them.
    EXPECT_EQ(Apply_Cust_Edit(Customer(c.action, 60), Workstation(lacking)).Outcome, TEdit_Outcome::Refused);
    // Not even the read of the group's origin happens before the right is checked.
    EXPECT_TRUE(data_.fake.calls().isEmpty());
    EXPECT_TRUE(arrivals_.fake.calls().isEmpty());
    EXPECT_NE(Apply_Group_Edit(Group(c.action, 50), Workstation({c.right})).Outcome, TEdit_Outcome::Refused);
    EXPECT_NE(Apply_Cust_Edit(Customer(c.action, 60), Workstation({c.right})).Outcome, TEdit_Outcome::Refused);
  }
}

TEST_F(PeopleEditsTest, ACustomerIsAddedOnlyToAStoredGroupOfTheHotelWithHisComputersName) {
  data_.fake.group_auto_pms = {{50, false}, {60, true}};
  data_.fake.next_arrival_aa = 900;
  // An add is turned down when the group is from the PMS (60) or unknown (70), or when the
  // customer himself has a PMS number. The name and the order of the dates are shown on changes.
  struct Case {
    const char* name;
    TArrival_Action action;
    std::function<void(TArrival_Cust_Edit&)> change;
    TArrival_Status status;
    QString write;
  } const cases[] = {
      {"an add", TArrival_Action::Add,
       [](TArrival_Cust_Edit& e) {
         // Values out of range are corrected and not rejected: 0 persons is stored as 1, and room
         // -4 as 0.
         e.ATOMA = 0;
         e.ROOM_AA = -4;
       },
       TArrival_Status::Added, "Insert_Arrival_Cust(50, Smith, 1, 45352, 45354, 0, DESK-2)"},
      {"to a PMS group", TArrival_Action::Add, [](TArrival_Cust_Edit& e) { e.GROUP_AA = 60; }, TArrival_Status::Bad_Data,
       ""},
      {"to no stored group", TArrival_Action::Add, [](TArrival_Cust_Edit& e) { e.GROUP_AA = 70; },
       TArrival_Status::Bad_Data, ""},
      {"a PMS customer", TArrival_Action::Add, [](TArrival_Cust_Edit& e) { e.PMS_AA = 700; }, TArrival_Status::Bad_Data,
       ""},
      {"without a name", TArrival_Action::Change, [](TArrival_Cust_Edit& e) { e.ONOMA.clear(); },
       TArrival_Status::Bad_Data, ""},
      {"a change", TArrival_Action::Change,
       [](TArrival_Cust_Edit& e) {
         // Values in range pass through as they are. Unlike the insert, the update does not carry
         // the computer's name.
         e.ATOMA = 3;
         e.ROOM_AA = 12;
       },
       TArrival_Status::Changed, "Update_Arrival_Cust(61, 50, Smith, 3, 45352, 45354, 12)"},
      {"a change leaving first", TArrival_Action::Change, [](TArrival_Cust_Edit& e) { e.HMERA_OUT = 45351; },
       TArrival_Status::Bad_Data, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear_Calls();
    // A new customer has no number yet and comes with 0; a change names customer 61.
    TArrival_Cust_Edit edit = Customer(c.action, c.action == TArrival_Action::Add ? 0 : 61);
    c.change(edit);
    // Both rights are held throughout, so a status other than the expected one comes from the data
    // and not from a refusal.
    const TArrival_Edit_Result result = Apply_Cust_Edit(edit, Workstation({RIGHT_GROUP_ADD, RIGHT_GROUP_CHANGE}));
    EXPECT_EQ(result.Status, c.status);
    QStringList writes = data_.fake.calls();
    // The lookup of the customer's own group is removed, whichever group the case chose, so a
    // rejected edit must leave an empty list.
    writes.removeAll(QStringLiteral("Read_Group_Auto_PMS(%1)").arg(edit.GROUP_AA));
    EXPECT_EQ(writes, c.write.isEmpty() ? QStringList{} : QStringList{c.write});
  }
  // A delete goes through the arrival list, which tells the workstations.
  Clear_Calls();
  EXPECT_EQ(Apply_Cust_Edit(Customer(TArrival_Action::Delete, 61), Station()).Status, TArrival_Status::Deleted);
  EXPECT_EQ(arrivals_.fake.calls(), QStringList{"Delete_Arrival_Cust(61, 50, 1)"});
  // Number 0 names no stored customer, so there is nothing to delete and the answer is None.
  EXPECT_EQ(Apply_Cust_Edit(Customer(TArrival_Action::Delete, 0), Station()).Status, TArrival_Status::None);
}

}  // namespace
}  // namespace zento
