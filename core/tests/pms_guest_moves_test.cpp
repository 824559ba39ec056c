/*
 * Drives FIAS_GC_Guest_Move through its outcomes: the guest goes on the arrival list, the move is
 * refused, or he joins a new room that already lists him. Let_Room builds the rooms in memory,
 * while fakes record the database, log, PMS, push and arrival-list calls as text. The tests
 * compare those recordings, in order, and then look at the guests and key slots of both rooms.
 * Recordings pile up, so a test that runs several cases clears them between passes.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/keys/key_slots.h"
#include "core/guests/pms_guest_moves.h"
#include "core/guests/pms_guests.h"
#include "core/settings.h"
#include "core/tests/key_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_pms_interfaces.h"

namespace zento {
namespace {

// Stands in front of the debug log lines of a move that comes from the PMS; a move from elsewhere
// logs without it.
const QString Prefix = QStringLiteral("-1|0|FIAS_Socket: <font color=\"clGreen\">{HLevel}<font color=\"clBlack\">");
const QString Arrival_List_Text = QStringLiteral("<font color=\"clRed\">Arrival List<font color=\"clBlack\">");

class GuestMoveTest : public KeyFixture {
 protected:
  void SetUp() override {
    KeyFixture::SetUp();
    // Checks the debug log box; with it off, a move from the PMS writes none of the lines the
    // tests expect.
    flags_.fake.fias_log = true;
  }
  // A let room whose guests (PMS_AA, key ids) hold the keys in its slots 1, 2, ...
  static TRoom* Let_Room(int32_t aa, const QList<QPair<int32_t, QList<int32_t>>>& guests) {
    TRoom* room = Add_Room(aa);
    room->IS_RENTED = true;
    room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    // Runs on across the guests rather than starting again for each: guests with keys {11, 33} and
    // {22} fill slots 1, 2 and 3.
    int slot = 1;
    for (const auto& [pms_aa, keys] : guests) {
      auto guest = New_PMS_Guest(pms_aa, QStringLiteral("Guest %1").arg(pms_aa), aa, 0,
                                 Encode_Date(2024, 5, 9), Encode_Date(2024, 5, 1) + Encode_Time(14, 0, 0));
      // A guest without keys keeps a null KEYS, not an empty list, so code under test meets both
      // forms.
      if (!keys.isEmpty()) guest->KEYS = std::make_unique<QList<int32_t>>(keys);
      for (int32_t key : keys) room->Slot(slot++).KEY = key;
      room->PMS_GUESTS->Guests.push_back(std::move(guest));
    }
    return room;
  }
  QStringList Logged() const { return log_.fake.lines(); }
  QStringList Db() const { return dm_.fake.calls(); }

  testkit::ScopedFakePmsInterfaces pms_;
  testkit::ScopedFakeArrivalList arrivals_;
};

TEST_F(GuestMoveTest, FromThePmsIntoADirtyRoomTheGuestGoesOnTheArrivalListWithHisKeys) {
  // The other guest's number is 2, the number of keys the moved guest holds: only the
  // moved guest's rows may go.
  TRoom* old_room = Let_Room(1, {{501, {11, 33}}, {2, {22}}});
  TRoom* new_room = Add_Room(2);
  new_room->NEED_CLEAN = true;
  // Together with FIAS_DATE this makes 5 May 2024 the business day, whatever the computer's clock
  // says.
  Settings.PROT_SYNC = true;
  Settings.FIAS_DATE = Encode_Date(2024, 5, 5);

  struct Case {
    TDateTime departure;
    const char* arrival;
    int arrives_today;
  };
  // The date handed to the move is compared with the business day. For 9 May the list keeps the
  // guest's own arrival, 1 May, with the flag 0; for 5 May, the business day, it gets that day as
  // arrival and the flag 1. The departure written is 9 May both times.
  for (const Case& c : {Case{Encode_Date(2024, 5, 9), "2024-05-01", 0}, Case{Encode_Date(2024, 5, 5), "2024-05-05", 1}}) {
    SCOPED_TRACE(c.arrival);
    dm_.fake.clear();
    arrivals_.fake.clear();
    log_.fake.clear();
    // The first pass takes guest 501 out of the old room, so the second has to put him back, at
    // the front and with the same keys and dates.
    if (!Find_Room_PMS_Guest(501, old_room)) {
      auto guest = New_PMS_Guest(501, QStringLiteral("Guest 501"), 1, 0, Encode_Date(2024, 5, 9),
                                 Encode_Date(2024, 5, 1) + Encode_Time(14, 0, 0));
      guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{11, 33});
      old_room->PMS_GUESTS->Guests.insert(old_room->PMS_GUESTS->Guests.begin(), std::move(guest));
    }
    EXPECT_TRUE(FIAS_GC_Guest_Move(501, false, old_room, QStringLiteral("VIP"), c.departure, true, new_room));

    EXPECT_EQ(Db(), (QStringList{"Vacate_Room_For_Moving_Guest(1, 501, 0)", "Delete_PMS_Guest_Rows(501)"}));
    // The fake has already advanced next_customer when this is read, so the customer it just
    // created has the number before it. The keys must be saved under that same number.
    EXPECT_EQ(arrivals_.fake.calls(),
              (QStringList{QStringLiteral("Create_PMS_Arrival_Cust(501, Guest 501, 2, %1, 2024-05-09, 0, %2, 1, 1, VIP)")
                               .arg(QLatin1String(c.arrival))
                               .arg(c.arrives_today),
                           QStringLiteral("Save_PMS_Cust_Keys(501, 2, [11 33], %1)").arg(arrivals_.fake.next_customer - 1)}));
    EXPECT_EQ(Logged(), (QStringList{Prefix + " GC[Guest-Move]: Customer erased from old room (101)",
                                     Prefix + " GC[Guest-Move]: (102) saving to " + Arrival_List_Text +
                                         " because room not ready"}));
    // The other guest stays with his key; the new room gets nothing.
    EXPECT_EQ(First_PMS_Guest_AA(old_room), 2);
    // Slot 3, because the moved guest's two keys took slots 1 and 2.
    EXPECT_EQ(old_room->Slot(3).KEY, 22);
    EXPECT_FALSE(new_room->IS_RENTED);
    for (int n = 1; n <= Key_Slot_Count; ++n) EXPECT_EQ(Get_Key_Id(new_room, n), 0) << n;
  }
}

TEST_F(GuestMoveTest, AMoveNotFromThePmsWithTooFewFreeSlotsAlwaysSaysSo) {
  TRoom* old_room = Let_Room(1, {{501, {11, 33}}});
  TRoom* new_room = Add_Room(2);
  new_room->NEED_CLEAN = true;  // not asked by the PMS: a dirty room would do
  // Leaves slot 1 as the one free slot, too few for the guest's keys.
  for (int n = 2; n <= Key_Slot_Count; ++n) new_room->Slot(n).KEY = 90 + n;
  Settings.ADEL_KEY = 0;
  old_room->Slot(5).KEY = 55;  // made by hand for the room's only guest

  // The false before the new room says the move is not from the PMS. Both messages are still
  // logged, but without the PMS prefix.
  FIAS_GC_Guest_Move(501, false, old_room, QString(), Encode_Date(2030, 1, 1), false, new_room);

  EXPECT_EQ(Logged(), (QStringList{"-1|0|(102) saving to " + Arrival_List_Text +
                                       " because room has not enough empty key slots",
                                   "-1|0|  <font color=\"clRed\">found <b>manually key</b> in "
                                   "old room[101] in pos[5]"}));
  EXPECT_EQ(arrivals_.fake.calls().size(), 2);
  // Key 55 was in a slot but in no guest's KEYS. As 501 is the only guest, it counts as his and
  // goes along with 11 and 33.
  EXPECT_TRUE(arrivals_.fake.calls().last().startsWith(QLatin1String("Save_PMS_Cust_Keys(501, 2, [11 33 55]")));
  EXPECT_TRUE(Db().contains(QStringLiteral("Delete_PMS_Guest_Rows(501)")));
  EXPECT_EQ(Get_Key_Id(old_room, 5), 0);  // the hand-made key left the old room
  EXPECT_EQ(new_room->Slot(1).KEY, 0);
}

TEST_F(GuestMoveTest, AMoveThatCannotBeMadeChangesNothing) {
  TRoom* old_room = Let_Room(1, {{501, {11}}});
  // Key 11 is also shared with a third room; a refused move must leave that sharing in place.
  auto share = Share_Key(old_room, 1, 11, {Add_Room(3)}, 2);
  TRoom* new_room = Let_Room(4, {{601, {}}});  // another rental, with a staff member lodging
  // Makes the attempt to vacate the new room fail, which the last case below depends on.
  dm_.fake.check_out_result = false;

  struct Case {
    int32_t pms_aa;
    TRoom* new_room;
    QString logged;
    QString pms_log;
  };
  const QString not_found = QStringLiteral(" GC[Guest-Move] failed: New Room number not found");
  const Case cases[] = {
      {777, new_room, " GC[Guest-Move] failed at all: customer not found in any room",
       "Log_FIAS_PMS(GC[Guest-Move] failed at all: customer G#777not found in any room)"},
      {501, nullptr, not_found, "Log_FIAS_PMS(" + not_found + ")"},
      {501, new_room,
       " GC[Guest-Move] FAILED: New room 104 is not empty -> it should be forced to empty, but an employee lives in it",
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged.toStdString());
    log_.fake.clear();
    pms_.fake.clear();
    dm_.fake.clear();
    EXPECT_FALSE(FIAS_GC_Guest_Move(c.pms_aa, false, old_room, QString(), 0, true, c.new_room));
    EXPECT_EQ(Logged(), QStringList{Prefix + c.logged});
    // The first two refusals are also written to the PMS log; the occupied room is reported in the
    // debug log alone.
    EXPECT_EQ(pms_.fake.calls(), c.pms_log.isEmpty() ? QStringList() : QStringList{c.pms_log});
    // An unknown guest or a missing new room is refused before the database is touched. The third
    // case gets as far as trying to vacate room 4.
    EXPECT_EQ(Db(), c.new_room && c.pms_aa == 501 ? QStringList{"room_adeiasma(4, 1, 1, 1, 1)"} : QStringList());
    EXPECT_EQ(First_PMS_Guest_AA(old_room), 501);
    // The refusal has to come before any key or guest is taken from the old room, or he would be
    // left in neither.
    EXPECT_EQ(old_room->Slot(1).SHARE_LIST, share);
    EXPECT_EQ(First_PMS_Guest_AA(new_room), 601);
  }

  // The debug log hears of a move only when it comes from the PMS and the box is checked.
  for (auto [box, from_pms] : {std::pair{false, true}, std::pair{true, false}}) {
    flags_.fake.fias_log = box;
    log_.fake.clear();
    FIAS_GC_Guest_Move(777, false, old_room, QString(), 0, from_pms, new_room);
    EXPECT_TRUE(Logged().isEmpty());
  }
}

TEST_F(GuestMoveTest, AGuestTheNewRoomAlreadyListsIsNotCheckedInTwice) {
  // Guest 502 stays behind, which brings the log line about other customers in the old room.
  TRoom* old_room = Let_Room(1, {{501, {11}}, {502, {}}});
  // The new room's record of 501 has no keys yet, so the key can come from nowhere but the old
  // room.
  TRoom* new_room = Let_Room(2, {{501, {}}});
  new_room->CUSTOMER_NAME = QStringLiteral("Smith <VIP>");  // the log shows it as text
  // Turns on the FC_Send_Guest_Move call expected below.
  Settings.DO_FC = true;

  EXPECT_TRUE(FIAS_GC_Guest_Move(501, false, old_room, QString(), 0, true, new_room));

  EXPECT_FALSE(Db().join(u';').contains(QLatin1String("Room_Check_In")));
  EXPECT_EQ(new_room->PMS_GUESTS->Guests.size(), 1u);
  // KEYS was null in this record before the move, so the move must create the list as well as add
  // key 11 to it.
  EXPECT_EQ(*Find_Room_PMS_Guest(501, new_room)->KEYS, QList<int32_t>{11});
  EXPECT_EQ(Get_Key_Id(new_room, 1), 11);
  EXPECT_EQ(pms_.fake.calls(), QStringList{"FC_Send_Guest_Move(1, 2, 501)"});
  EXPECT_EQ(push_.fake.calls(), QStringList{"Send_PMS_Guest_Rec(501, 2)"});
  EXPECT_EQ(Logged(),
            (QStringList{Prefix + " GC[Guest-Move]: Customer erased from old room (101)",
                         Prefix + " GC[Guest-Move]: New room 102 already occupied by the same customer #501",
                         Prefix + " GC[Guest-Move]: But the old room 101 occupied by other customer(s)",
                         Prefix + " GC[Guest-Moved]: Smith &lt;VIP&gt; #501 moved in (102) "}));
}

}  // namespace
}  // namespace zento
