/*
 * Checks the operations on the PMS guests kept in a room: look-ups, adding a key, removal,
 * check-out and the departure text. Rooms and guests are built in memory, while the fixture's
 * fakes record database calls and pushes as text. Several tests set a fake's result first to steer
 * the vacating step, then check both what was recorded and whether the guest is still in the room.
 */
#include <gtest/gtest.h>

#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/settings.h"
#include "core/tests/key_fixture.h"

namespace zento {
namespace {

class PmsGuestsTest : public KeyFixture {
 protected:
  // A let room with guests (PMS_AA, key ids).
  static TRoom* Let_Room(int32_t aa, const QList<QPair<int32_t, QList<int32_t>>>& guests) {
    TRoom* room = Add_Room(aa);
    room->IS_RENTED = true;
    room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    for (const auto& [pms_aa, keys] : guests) {
      // All dates are 0; a test that needs a departure sets HMERA_TO_FREE itself.
      auto guest = New_PMS_Guest(pms_aa, QStringLiteral("Guest %1").arg(pms_aa), aa, 0, 0, 0);
      if (!keys.isEmpty()) guest->KEYS = std::make_unique<QList<int32_t>>(keys);
      room->PMS_GUESTS->Guests.push_back(std::move(guest));
    }
    return room;
  }
  QStringList Db() const { return dm_.fake.calls(); }
  QStringList Pushes() const { return push_.fake.calls(); }
};

TEST_F(PmsGuestsTest, LookUpsOverARoomsGuests) {
  // The 0 among the keys of 501 is an empty entry: it is left out of his count, 2 rather than 3,
  // and looking up key 0 finds no guest.
  TRoom* room = Let_Room(1, {{501, {11, 0, 12}}, {502, {13}}});
  EXPECT_EQ(First_PMS_Guest_AA(room), 501);
  EXPECT_EQ(Find_Room_PMS_Guest(502, room)->PMS_AA, 502);
  EXPECT_EQ(Find_Room_PMS_Guest(503, room), nullptr);
  EXPECT_FALSE(Is_Only_Room_Guest(501, room));
  EXPECT_TRUE(Room_Has_PMS_Guests(room, 2));
  EXPECT_FALSE(Room_Has_PMS_Guests(room, 3));
  EXPECT_EQ(Room_Guest_Of_Key(room, 13)->PMS_AA, 502);
  EXPECT_EQ(Room_Guest_Of_Key(room, 0), nullptr);
  EXPECT_TRUE(Guest_Has_Key(room, 12, 501));
  EXPECT_FALSE(Guest_Has_Key(room, 12, 502));
  EXPECT_EQ(Guest_Key_Count(Find_Room_PMS_Guest(501, room)), 2);
  EXPECT_EQ(Guest_Key_Count(nullptr), 0);
  EXPECT_EQ(First_PMS_Guest_AA(nullptr), 0);
  // A name of 40 characters is cut to 30.
  EXPECT_EQ(New_PMS_Guest(1, QString(40, QLatin1Char('x')), 0, 0, 0, 0)->NAME.size(), 30);
}

TEST_F(PmsGuestsTest, RoomFreeForGuest) {
  TRoom* empty_let = Let_Room(1, {});
  TRoom* occupied = Let_Room(2, {{501, {}}});
  TRoom* free_room = Add_Room(3);
  // No room at all counts as free.
  EXPECT_TRUE(Room_Free_For_Guest(nullptr, false));
  EXPECT_TRUE(Room_Free_For_Guest(free_room, false));
  // The flag decides for a room that is let but has no guests; it does not free a room that has
  // one.
  EXPECT_TRUE(Room_Free_For_Guest(empty_let, true));
  EXPECT_FALSE(Room_Free_For_Guest(empty_let, false));
  EXPECT_FALSE(Room_Free_For_Guest(occupied, true));
}

TEST_F(PmsGuestsTest, FindRoomOfGuestSkipsTwinAndLetFamilyAndAnswersTheParent) {
  TRoom* a = Let_Room(1, {{501, {}}});
  TRoom* twin = Let_Room(2, {});
  Make_Twins(a, twin);
  // Twins share one guest list, so guest 501 can be reached through either room. Leaving out one
  // twin must leave out the other, or the search would find him again next door.
  twin->PMS_GUESTS = a->PMS_GUESTS;
  TRoom* family = Let_Room(3, {});
  family->IS_VIRTUAL = true;
  TRoom* member = Let_Room(4, {{601, {}}});
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member});
  member->FAMILY_PARENT = family;

  TPMS_Guest* found = nullptr;
  EXPECT_EQ(Find_Room_Of_PMS_Guest(501, nullptr, &found), a);
  EXPECT_EQ(found->PMS_AA, 501);
  EXPECT_EQ(Find_Room_Of_PMS_Guest(501, a), nullptr);
  EXPECT_EQ(Find_Room_Of_PMS_Guest(501, twin), nullptr);
  // The answer is the parent, while the guest record still names the member room, 4. Leaving out
  // the parent leaves out its members too.
  EXPECT_EQ(Find_Room_Of_PMS_Guest(601, nullptr, &found), family);
  EXPECT_EQ(found->ROOM_AA, 4);
  EXPECT_EQ(Find_Room_Of_PMS_Guest(601, family), nullptr);
  EXPECT_EQ(Find_Room_Of_PMS_Guest(999, nullptr), nullptr);
}

TEST_F(PmsGuestsTest, AddKeyPushesTheGuestAndTellsTheSharingWindow) {
  Let_Room(1, {{501, {}}});
  Open_Sharing_Window();
  EXPECT_TRUE(Add_Key_To_PMS_Guest(501, 77));
  EXPECT_FALSE(Add_Key_To_PMS_Guest(502, 78));
  // Lets queued events run before the recorded notices are read.
  QCoreApplication::processEvents();
  // One push, for 501; the failed call for 502, who is in no room, sends nothing.
  EXPECT_EQ(Pushes(), QStringList{"Send_PMS_Guest_Rec(501, 2)"});
  EXPECT_EQ(Sharing_Notices(), QList<int32_t>{1});
  EXPECT_TRUE(Room_Guests_Have_Key(Rooms_List.RawList().first(), 77));
}

TEST_F(PmsGuestsTest, RemoveGuestOnlyWhenInTheRoom) {
  TRoom* room = Let_Room(1, {{501, {11}}, {502, {}}});
  TRoom* other = Let_Room(2, {{601, {}}});
  // The guest exists but in another room, so the call answers false and deletes no rows.
  EXPECT_FALSE(Remove_Room_PMS_Guest(room, Find_Room_PMS_Guest(601, other)));
  EXPECT_TRUE(Db().isEmpty());
  EXPECT_TRUE(Remove_Room_PMS_Guest(room, Find_Room_PMS_Guest(501, room)));
  EXPECT_EQ(Db(), QStringList{"Delete_PMS_Guest_Rows(501)"});
  // A removal is pushed with 41, where an added key is pushed with 2.
  EXPECT_EQ(Pushes(), QStringList{"Send_PMS_Guest_Rec(501, 41)"});
  EXPECT_EQ(First_PMS_Guest_AA(room), 502);
}

TEST_F(PmsGuestsTest, CheckOutAnswers) {
  TRoom* room = Let_Room(1, {{501, {}}, {502, {}}});
  TRoom* bare = Add_Room(2);
  // The refusals are tested from the outside in: no room, a room without guests, then a guest not
  // among them.
  EXPECT_EQ(PMS_Guest_Check_Out(nullptr, 501, false, 1), CHECK_OUT_NO_ROOM);
  EXPECT_EQ(PMS_Guest_Check_Out(bare, 501, false, 1), CHECK_OUT_NO_GUESTS);
  EXPECT_EQ(PMS_Guest_Check_Out(room, 999, false, 1), CHECK_OUT_NO_SUCH_GUEST);
  EXPECT_TRUE(Db().isEmpty());  // nothing saved for an unknown guest

  // Set before the check-out because the expected calls depend on it. The last argument, 3,
  // reappears in the row saved for the departed guest.
  Settings.STF_CLR = 0;
  EXPECT_EQ(PMS_Guest_Check_Out(room, 501, true, 3), CHECK_OUT_DONE);
  // Without STF_CLR a room where a staff member lodges is not vacated.
  EXPECT_EQ(Db(), (QStringList{"room_adeiasma_room(1, 501, 0, 1)", "Save_Gone_PMS_Guest_Row(501, 3)"}));
  EXPECT_EQ(Find_Room_PMS_Guest(501, room), nullptr);
  EXPECT_EQ(First_PMS_Guest_AA(room), 502);
}

TEST_F(PmsGuestsTest, CheckOutThatCannotVacateKeepsTheGuestAndSaysSo) {
  TRoom* room = Let_Room(1, {{501, {}}});
  // The vacating step comes first; when it fails, no departed-guest row is saved, nothing is
  // pushed and the record stays.
  dm_.fake.vacate_guest_result = false;
  EXPECT_EQ(PMS_Guest_Check_Out(room, 501, false, 1), CHECK_OUT_FAILED);
  EXPECT_EQ(Db(), QStringList{"room_adeiasma_room(1, 501, 0, 0)"});
  EXPECT_NE(Find_Room_PMS_Guest(501, room), nullptr);
  EXPECT_TRUE(Pushes().isEmpty());
}

TEST_F(PmsGuestsTest, CheckOutWhoseVacateLeavesTheRecordRemovesIt) {
  TRoom* room = Let_Room(1, {{501, {}}});
  // Vacating succeeds but leaves the guest's record in the room, so the check-out must remove it
  // itself, with the rows deleted last.
  dm_.fake.vacate_takes_guest = false;
  EXPECT_EQ(PMS_Guest_Check_Out(room, 501, false, 2), CHECK_OUT_DONE);
  EXPECT_EQ(Db().last(), "Delete_PMS_Guest_Rows(501)");
  EXPECT_EQ(First_PMS_Guest_AA(room), 0);
}

TEST_F(PmsGuestsTest, GoneGuestOnlyWhileKept) {
  dm_.fake.gone_guests = {501};
  Settings.PMSGONE = true;
  EXPECT_TRUE(Is_Gone_PMS_Guest(501));
  EXPECT_FALSE(Is_Gone_PMS_Guest(502));
  // With PMSGONE off the answer is no, even though 501 is still among the departed guests.
  Settings.PMSGONE = false;
  EXPECT_FALSE(Is_Gone_PMS_Guest(501));
}

TEST_F(PmsGuestsTest, DepartureTextListsGuestsLeavingByTheBusinessDay) {
  Settings.PROT_SYNC = true;
  Settings.FIAS_DATE = Encode_Date(2024, 5, 10);
  TRoom* room = Let_Room(1, {{501, {}}, {502, {}}, {503, {}}});
  room->PMS_ENABLED = true;
  auto& guests = room->PMS_GUESTS->Guests;
  guests[0]->HMERA_TO_FREE = Encode_Date_Time(2024, 5, 10, 11, 30, 0, 0);
  // One day after the business day, so 502 is left out. Guest 503, due a day before it, is overdue
  // and still listed.
  guests[1]->HMERA_TO_FREE = Encode_Date_Time(2024, 5, 11, 11, 0, 0, 0);
  guests[2]->HMERA_TO_FREE = Encode_Date_Time(2024, 5, 9, 9, 5, 0, 0);
  const QString word = Lang_Table.Table()[16];
  // Entries keep the list's order and are joined by a carriage return. An overdue guest shows just
  // the time, without the date.
  EXPECT_EQ(Room_Departure_Text(room), word + ": Guest 501,  11:30\r" + word + ": Guest 503,  09:05");

  // With the PMS off for the room, its own customer name and departure date are used, and the
  // guests still in the list are passed over.
  room->PMS_ENABLED = false;
  room->CUSTOMER_NAME = QStringLiteral("Tenant");
  room->HMERA_TO_FREE = Encode_Date_Time(2024, 5, 11, 12, 0, 0, 0);
  EXPECT_EQ(Room_Departure_Text(room), QString());
  room->HMERA_TO_FREE = Encode_Date_Time(2024, 5, 10, 12, 0, 0, 0);
  EXPECT_EQ(Room_Departure_Text(room), word + ": Tenant,  12:00");
  // A room that is not let has no departure text, even with a date due.
  room->IS_RENTED = false;
  EXPECT_EQ(Room_Departure_Text(room), QString());
}

}  // namespace
}  // namespace zento
