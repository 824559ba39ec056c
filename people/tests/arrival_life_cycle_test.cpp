// The arrival list's life cycle on the database: PMS guests become customers of their
// arrival day's group, are sent again, change day, and go; what the workstations and the
// groups window are told at each step, in order.

#include "people_fixture.h"

#include "people/arrival_list.h"
#include "people/pms_arrival_custs.h"

namespace zento {
namespace {

using people_test::PeopleFixture;

const TDateTime May10 = Encode_Date(2025, 5, 10);
const TDateTime May11 = Encode_Date(2025, 5, 11);
const TDateTime May12 = Encode_Date(2025, 5, 12);

class ArrivalLifeCycleTest : public PeopleFixture {
 protected:
  void SetUp() override {
    PeopleFixture::SetUp();
    Settings.R_TIME = Encode_Time(14, 0, 0);
    Settings.L_TIME = Encode_Time(11, 30, 0);
  }
  int32_t group_of_day(TDateTime day) {
    return db(QStringLiteral("select AA from ARRIVAL_GROUPS where IS_AUTO_PMS = 1 and HMERA_IN = ?"),
              {FbValue::date(day)})
        .toInt();
  }
  QVariantList customer(int32_t aa) {
    return db(QStringLiteral("select GROUP_AA, ONOMA, HMERA_OUT, ROOM_AA, IS_SHARE, ON_HOLD, KEY1, ATOMA "
                             "from ARRIVAL_CUSTS where AA = ?"),
              {aa})
        .toList();
  }
  int32_t create(int32_t pms_aa, const QString& name, int32_t room, TDateTime arrival, int on_hold = 0,
                 bool notice = false, bool share = false) {
    return Create_PMS_Arrival_Cust(pms_aa, name, room, arrival, arrival + 2, share, on_hold, notice, 0,
                                   QStringLiteral("WS1"));
  }
};

TEST_F(ArrivalLifeCycleTest, DayGroupsComeGoAndKeepTheirIdsForTheirDay) {
  // The first guest of 10/05 makes the day's group, with its times from the settings.
  Settings.MINIMA_SHO = true;
  const int32_t first = create(501, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), 101, May10, 1, true);
  ASSERT_GT(first, 0);
  const int32_t group = group_of_day(May10);
  ASSERT_GT(group, 0);
  const QVariantList g = db(QStringLiteral("select ONOMA, ORA_IN, ORA_OUT, HMERA_OUT from ARRIVAL_GROUPS where AA = ?"),
                            {group})
                             .toList();
  ASSERT_EQ(g.size(), 4);
  EXPECT_EQ(g[0].toString(), QStringLiteral("PMS 10/05/25"));
  EXPECT_NEAR(g[1].toDouble(), Settings.R_TIME, 1e-6);
  EXPECT_NEAR(g[2].toDouble(), Settings.L_TIME, 1e-6);
  EXPECT_EQ(g[3].toDouble(), May12);
  EXPECT_EQ(customer(first)[7].toInt(), 1);
  EXPECT_EQ(take_records(), (QStringList{"8/1", "9/1"}));
  EXPECT_EQ(take_messages(), (QStringList{"1629/1", "1628/1"}));
  ASSERT_EQ(groups_window.records.size(), 2u);
  EXPECT_EQ(groups_window.records[0]->Group.ONOMA, QStringLiteral("PMS 10/05/25"));
  EXPECT_EQ(groups_window.records[0]->Group.IS_AUTO_PMS, 1);
  EXPECT_EQ(groups_window.records[1]->Cust.PMS_AA, 501);
  EXPECT_EQ(groups_window.records[1]->Cust.ON_HOLD, 1);
  EXPECT_EQ(peers.notices, QStringList{QStringLiteral("101 ΠΑΠΑΔΟΠΟΥΛΟΣ 1 %1").arg(May10)});

  // The second guest joins it; a notice asked for without the setting shows nothing, and
  // record 9 carries the notice flag as given.
  Settings.MINIMA_SHO = false;
  const int32_t second = create(502, QStringLiteral("SMITH"), 102, May10 + 0.75, 0, true);
  ASSERT_GT(second, 0);
  EXPECT_EQ(customer(second)[0].toInt(), group);
  EXPECT_EQ(take_records(), QStringList{"9/1"});
  EXPECT_EQ(take_messages(), QStringList{"1628/1"});
  EXPECT_EQ(peers.notices.size(), 1);

  // Both go: the second with his customer's records; the last one takes the group along,
  // whose id is kept for 10/05. The groups window drops the group by itself.
  Delete_Arrival_Cust(second, group, true);
  EXPECT_EQ(take_records(), QStringList{"9/3"});
  EXPECT_EQ(take_messages(), QStringList{"1628/3"});
  Delete_Arrival_Cust(first, group, true);
  EXPECT_EQ(take_records(), (QStringList{"9/3", "8/3"}));
  EXPECT_EQ(take_messages(), QStringList{"1628/3"});
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_GROUPS where AA = ?"), {group}), 0);
  EXPECT_EQ(db(QStringLiteral("select AA from OLD_GROUPS where HMERA_IN = ?"), {FbValue::date(May10)}).toInt(), group);

  // A new guest of that day brings the group back under its old id.
  const int32_t third = create(503, QStringLiteral("MULLER"), 0, May10, 1);
  ASSERT_GT(third, 0);
  EXPECT_EQ(group_of_day(May10), group);
  EXPECT_EQ(count(QStringLiteral("select count(*) from OLD_GROUPS")), 0);
  EXPECT_EQ(take_records(), (QStringList{"8/1", "9/1"}));
  EXPECT_EQ(take_messages(), (QStringList{"1629/1", "1628/1"}));
  // Without a room he is never on hold.
  EXPECT_EQ(customer(third)[5].toInt(), 0);
}

TEST_F(ArrivalLifeCycleTest, AGuestSentAgainIsUpdatedInPlaceOrMovesToHisNewDay) {
  const int32_t a = create(601, QStringLiteral("ALPHA"), 201, May10, 0, false, true);
  const int32_t b = create(602, QStringLiteral("BETA"), 201, May10, 0, false, true);
  const int32_t c = create(603, QStringLiteral("GAMMA"), 301, May11);
  const int32_t group10 = group_of_day(May10);
  const int32_t group11 = group_of_day(May11);
  exec(QStringLiteral("update ARRIVAL_CUSTS set KEY1 = 777 where AA = ?"), {a});
  take_records();
  take_messages();

  // The same arrival day (another time of it): name, departure, room and share mark
  // change, the keys stay.
  int32_t group = 0;
  ASSERT_TRUE(Update_Or_Create_PMS_Arrival_Cust(601, 0, QStringLiteral("ALPHA NEW"), May10 + 0.6, May12 + 1, 201,
                                                group, 0, false));
  EXPECT_EQ(group, group10);
  QVariantList row = customer(a);
  EXPECT_EQ(row[1].toString(), QStringLiteral("ALPHA NEW"));
  EXPECT_EQ(row[2].toDouble(), May12 + 1);
  EXPECT_EQ(row[4].toInt(), 0);
  EXPECT_EQ(row[6].toInt(), 777);
  EXPECT_EQ(take_records(), QStringList{"9/2"});
  EXPECT_EQ(take_messages(), QStringList{"1628/21"});
  exec(QStringLiteral("update ARRIVAL_CUSTS set IS_SHARE = 1 where AA = ?"), {a});

  // To 11/05, into the room of the one customer there: the partner left alone in 201
  // loses his share mark, the one in 301 gains it, and so does the guest himself.
  group = 0;
  ASSERT_TRUE(Update_Or_Create_PMS_Arrival_Cust(601, 0, QStringLiteral("ALPHA NEW"), May11, May12, 301, group, 0,
                                                false));
  EXPECT_EQ(group, group11);
  row = customer(a);
  EXPECT_EQ(row[0].toInt(), group11);
  EXPECT_EQ(row[3].toInt(), 301);
  EXPECT_EQ(row[4].toInt(), 1);
  EXPECT_EQ(row[6].toInt(), 777);
  EXPECT_EQ(customer(b)[4].toInt(), 0);
  EXPECT_EQ(customer(c)[4].toInt(), 1);
  EXPECT_EQ(take_records(), (QStringList{"9/2", "9/2", "9/3", "9/1"}));
  EXPECT_EQ(take_messages(), (QStringList{"1628/21", "1628/21", "1628/4"}));
  ASSERT_EQ(groups_window.moves.size(), 1u);
  EXPECT_EQ(groups_window.moves[0]->Old_Group_AA, group10);
  EXPECT_EQ(groups_window.moves[0]->New_Group_AA, group11);
  ASSERT_NE(groups_window.moves[0]->Record, nullptr);
  EXPECT_EQ(groups_window.moves[0]->Record->GROUP_AA, group11);

  // To a day without a group: it is made, sent to the groups window and waited for before
  // the move is posted.
  group = 0;
  ASSERT_TRUE(Update_Or_Create_PMS_Arrival_Cust(602, 0, QStringLiteral("BETA"), May12, May12 + 3, 0, group, 0,
                                                false));
  EXPECT_EQ(group, group_of_day(May12));
  EXPECT_EQ(take_records(), (QStringList{"8/1", "9/3", "9/1"}));
  EXPECT_EQ(take_messages(), (QStringList{"1629/1 (sent)", "1628/4"}));

  // A guest without a customer is not made here.
  group = 0;
  EXPECT_FALSE(Update_Or_Create_PMS_Arrival_Cust(699, 0, QStringLiteral("NOBODY"), May10, May11, 0, group, 0,
                                                 false));
  EXPECT_TRUE(take_records().isEmpty());
}

TEST_F(ArrivalLifeCycleTest, ANotifiedCustomerWithoutNameOrDatesTakesTheDefaults) {
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, HMERA_OUT) values (900, 'TOUR', ?, ?)"),
       {FbValue::date(May10), FbValue::date(May12)});
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, HMERA_OUT) values (901, 'NO DATES', null, "
                      "null)"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, HMERA_IN, HMERA_OUT) values (9000, 900, null, "
                      "null, null)"));
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, HMERA_IN, HMERA_OUT) values (9001, 901, null, "
                      "null, null)"));
  Notify_Arrival_Cust_Changed(9000, false, false, false);
  Notify_Arrival_Cust_Changed(9001, false, true, true);
  EXPECT_EQ(take_records(), (QStringList{"9/2", "9/2"}));
  EXPECT_EQ(take_messages(), (QStringList{"1628/21", "1628/21"}));
  ASSERT_EQ(groups_window.records.size(), 2u);
  const TArrival_Rec& dated = *groups_window.records[0];
  EXPECT_EQ(dated.Cust.ONOMA, QStringLiteral("** Unknown **"));
  EXPECT_EQ(dated.HMERA_IN, May10);
  EXPECT_EQ(dated.HMERA_OUT, May12);
  const TArrival_Rec& undated = *groups_window.records[1];
  EXPECT_EQ(undated.HMERA_IN, Date() + 1);
  EXPECT_EQ(undated.Cust.IS_SHARE, 1);  // the share mark given in place of the stored one

  // Nobody listens: nothing is read or sent.
  Groups_Window_Handle = No_Window;
  peers.workstations = 0;
  Notify_Arrival_Cust_Changed(9000, false, false, false);
  EXPECT_TRUE(take_records().isEmpty());
}

TEST_F(ArrivalLifeCycleTest, ThePurgeTakesGroupsOlderThanFiveDaysWithTheirGuestsRows) {
  const int32_t old_guest = create(701, QStringLiteral("OLD"), 0, Encode_Date(2025, 5, 4));
  const int32_t kept_guest = create(702, QStringLiteral("KEPT"), 0, Encode_Date(2025, 5, 5));
  ASSERT_GT(old_guest, 0);
  ASSERT_GT(kept_guest, 0);
  for (int32_t pms : {701, 702}) {
    exec(QStringLiteral("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (?, ?, 0)"), {pms, pms * 10});
    exec(QStringLiteral("insert into PMS_CUSTS (PMS_AA, NAME) values (?, 'X')"), {pms});
  }
  const int groups_before = count(QStringLiteral("select count(*) from ARRIVAL_GROUPS"));
  Purge_Old_Arrival_Groups(May10 + 0.3);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_GROUPS")), groups_before - 1);
  EXPECT_EQ(group_of_day(Encode_Date(2025, 5, 4)), 0);
  EXPECT_GT(group_of_day(Encode_Date(2025, 5, 5)), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_GROUPS where AA = 0")), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = ?"), {old_guest}), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where AA = ?"), {kept_guest}), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_KEYS where PMS_AA = 701")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_CUSTS where PMS_AA = 701")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_KEYS where PMS_AA = 702")), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_CUSTS where PMS_AA = 702")), 1);
}

// A day group the database does not store is told to nobody and keeps its day's old id;
// a guest who should move to it stays where he was.
TEST_F(ArrivalLifeCycleTest, ADayGroupThatIsNotStoredIsNeitherSentNorLosesItsId) {
  const int32_t stays = create(901, QStringLiteral("STAYS"), 0, May11);
  const int32_t group11 = group_of_day(May11);
  ASSERT_GT(stays, 0);
  exec(QStringLiteral("insert into OLD_GROUPS (HMERA_IN, AA) values (?, 77)"), {FbValue::date(May10)});
  exec(QStringLiteral("create exception TEST_NO_GROUP 'no group'"));
  exec(QStringLiteral("create trigger TEST_NO_GROUP_BI for ARRIVAL_GROUPS before insert as begin exception "
                      "TEST_NO_GROUP; end"));
  take_records();
  take_messages();

  EXPECT_EQ(create(902, QStringLiteral("NO GROUP"), 0, May10), 0);
  EXPECT_EQ(db(QStringLiteral("select AA from OLD_GROUPS where HMERA_IN = ?"), {FbValue::date(May10)}).toInt(), 77);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_CUSTS where PMS_AA = 902")), 0);

  int32_t group = 0;
  Update_Or_Create_PMS_Arrival_Cust(901, 0, QStringLiteral("STAYS"), May12, May12 + 1, 0, group, 0, false);
  EXPECT_EQ(group, group11);
  EXPECT_EQ(customer(stays)[0].toInt(), group11);
  EXPECT_TRUE(take_records().isEmpty());
  EXPECT_TRUE(take_messages().isEmpty());
}

}  // namespace
}  // namespace zento
