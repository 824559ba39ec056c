// The staff list and its rooms, and the rooms' Internet accounts, on the program's own
// schema.

#include "database/tests/template_module_fixture.h"

#include "core/guests/staff.h"

#include <QRegularExpression>

namespace zento::test {
namespace {

// Checks how staff rows and rooms' Internet accounts pass between the tables and the objects in
// memory. Tests put rows in with plain statements or fill a record, call the module, and then
// compare the global Staff_List, the room slots and the tables. Account changes must also reach
// the recorded radius calls, but only after the table has accepted them. DB_INIT decides whether
// the module does anything at all.
class StaffTablesTest : public TemplateModuleTest {
 protected:
  // Writes the row directly, so loading is tested without relying on Save_Staff. The surname
  // follows from the number: 14 becomes S14.
  void addStaffRow(int32_t aa, int32_t key, int32_t room_aa) {
    exec(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, KIND, KEY1, ACCESS_APO, ACCESS_MEXRI, ROOM_DB_AA) "
                        "values (?, ?, 'N', 1, ?, '00:00:00', '23:59:59', ?)"),
         {FbValue(aa), FbValue(QStringLiteral("S%1").arg(aa)), FbValue(key), FbValue(room_aa)});
  }
  QList<int32_t> netKeys(int32_t staff_aa) {
    QList<int32_t> rooms;
    const QVariant found =
        module->QFind(QStringLiteral("select list(ROOM_AA) from (select ROOM_AA from NET_KEYS where STAFF_AA = ? order by ROOM_AA)"),
                      {FbValue(staff_aa)});
    // A person without rooms gives an empty text, and skipping empty parts turns that into an
    // empty list instead of one holding 0.
    for (const QString& part : found.toString().split(u',', Qt::SkipEmptyParts)) rooms << part.toInt();
    return rooms;
  }
  TStaffRec* staffAt(int i) { return Staff_List.RawList().at(i); }
};

TEST_F(StaffTablesTest, LoadLinksKeysToLodgingRoomsAndReadsNetKeys) {
  TRoom* room = addRecord(7);
  room->Slot(2).KEY = 555;
  // Slots 2 and 4 carry the same key on purpose: the first match gets the owner and slot 4 stays
  // without one.
  room->Slot(4).KEY = 555;
  addStaffRow(14, 0, 7);    // no key: lodges nowhere
  addStaffRow(13, 777, 7);  // his key is in no slot of the room
  addStaffRow(12, 555, 7);
  addStaffRow(11, 555, 99);  // a room that is not loaded stays
  exec(QStringLiteral("insert into NET_KEYS (STAFF_AA, ROOM_AA) values (12, 7)"));
  exec(QStringLiteral("insert into NET_KEYS (STAFF_AA, ROOM_AA) values (12, 8)"));
  exec(QStringLiteral("insert into NET_KEYS (STAFF_AA, ROOM_AA) values (14, 7)"));

  module->Load_Staff();

  ASSERT_EQ(Staff_List.Count(), 4);
  // The rows went in from 14 down to 11, so this order shows that the list is sorted by AA.
  EXPECT_EQ(staffAt(0)->AA, 11);
  EXPECT_EQ(staffAt(3)->AA, 14);
  TStaffRec* owner = staffAt(1);
  EXPECT_EQ(owner->ROOM_DB_AA, 7);
  EXPECT_EQ(room->Slot(2).STAFF_OWNER, owner);
  EXPECT_EQ(room->Slot(4).STAFF_OWNER, nullptr);
  ASSERT_TRUE(owner->NET_ROOMS);
  EXPECT_EQ(*owner->NET_ROOMS, QList<int32_t>({7, 8}));
  EXPECT_EQ(staffAt(0)->ROOM_DB_AA, 99);
  // Key 777 fits no slot, so the lodging room becomes 0 in memory. The table still says 7, because
  // loading does not write the correction back.
  EXPECT_EQ(staffAt(2)->ROOM_DB_AA, 0);
  EXPECT_EQ(count(QStringLiteral("select ROOM_DB_AA from STAFF where AA = 13")), 7);
  EXPECT_EQ(staffAt(3)->ROOM_DB_AA, 0);
  // NET_KEYS has a row for 14, but a person without a key gets no rooms list.
  EXPECT_FALSE(staffAt(3)->NET_ROOMS);
  // A number in use is no longer allowed for new staff, while the free 15 still is.
  EXPECT_FALSE(Allowed_Numbers[12]);
  EXPECT_TRUE(Allowed_Numbers[15]);
}

TEST_F(StaffTablesTest, SaveInsertsUpdatesAndMovesToANewNumber) {
  // The record comes from New_Staff_Rec and must go back through Free_Staff_Rec, so that function
  // is the deleter.
  std::unique_ptr<TStaffRec, void (*)(TStaffRec*)> staff(New_Staff_Rec(), Free_Staff_Rec);
  staff->AA = 12;
  staff->SURNAME = QStringLiteral("Παπαδόπουλος");
  staff->KIND = 2;
  staff->KEY1 = 4321;
  staff->ACCESS_APO = Encode_Time(8, 0, 0);
  staff->ACCESS_MEXRI = Encode_Time(16, 30, 0);
  staff->ACCESS_VALID_TILL = Encode_Date(2027, 3, 31);
  staff->IS_SUPERVISOR = 1;
  staff->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{3, 5});

  // No row yet: inserted although force insert is off.
  ASSERT_TRUE(module->Save_Staff(staff.get(), true));
  EXPECT_GT(staff->HMERA_CREATED, 0);
  EXPECT_EQ(show(module->QFind(QStringLiteral("select SURNAME, KIND, KEY1, ACCESS_MEXRI, ACCESS_VALID_TILL, "
                                              "IS_SUPERVISOR from STAFF where AA = 12"))),
            show(QVariantList{QStringLiteral("Παπαδόπουλος"), 2, 4321, Encode_Time(16, 30, 0),
                              Encode_Date(2027, 3, 31), 1}));
  EXPECT_EQ(netKeys(12), QList<int32_t>({3, 5}));

  // The number changes from 12 to 15: the row and its rooms move.
  staff->AA = 15;
  staff->NET_ROOMS->removeAll(3);
  // The third argument is the number the row is stored under. With it row 12 is changed into 15,
  // so the count stays 1 and the rooms follow, less the removed room 3.
  ASSERT_TRUE(module->Save_Staff(staff.get(), true, 12));
  EXPECT_EQ(count(QStringLiteral("select count(*) from STAFF")), 1);
  EXPECT_EQ(count(QStringLiteral("select KEY1 from STAFF where AA = 15")), 4321);
  EXPECT_TRUE(netKeys(12).isEmpty());
  EXPECT_EQ(netKeys(15), QList<int32_t>({5}));

  // Without rooms the NET_KEYS rows stay as they are.
  staff->NET_ROOMS->clear();
  staff->KEY1 = 99;
  // The second argument decides whether rooms are written. With false, room 5 survives although
  // the list in memory is empty.
  ASSERT_TRUE(module->Save_Staff(staff.get(), false));
  EXPECT_EQ(count(QStringLiteral("select KEY1 from STAFF where AA = 15")), 99);
  EXPECT_EQ(netKeys(15), QList<int32_t>({5}));

  // The core model's save writes the lodging rooms and leaves the rooms list alone.
  staff->ROOM_DB_AA = 8;
  module->Save_Staff_Record(staff.get());
  EXPECT_EQ(count(QStringLiteral("select ROOM_DB_AA from STAFF where AA = 15")), 8);
  EXPECT_EQ(netKeys(15), QList<int32_t>({5}));

  // A forced insert of a number that exists is refused by the table and reported.
  EXPECT_FALSE(module->Save_Staff(staff.get(), false, -1, true));
  staff->AA = 0;
  EXPECT_FALSE(module->Save_Staff(staff.get(), false));
}

TEST_F(StaffTablesTest, InternetAccountReachesTheServiceOnlyOnceStored) {
  TRoom* room = addRecord(7);
  room->NET_USERNAME = QStringLiteral("GUEST7");
  room->NET_PASSWORD = QStringLiteral("abc234defg");
  ASSERT_TRUE(module->Insert_Auth_Net(room));
  EXPECT_EQ(show(module->QFind(QStringLiteral("select USERNAME, PSWD from AUTH_NET where AA = 7"))),
            show(QVariantList{QStringLiteral("GUEST7"), QStringLiteral("abc234defg")}));

  // The same user name for another room: the table refuses it, the service hears nothing.
  TRoom* other = addRecord(8);
  other->NET_USERNAME = QStringLiteral("GUEST7");
  other->NET_PASSWORD = QStringLiteral("zzzzzzzzzz");
  EXPECT_FALSE(module->Insert_Auth_Net(other));
  // No password: no row and no notice.
  other->NET_USERNAME = QStringLiteral("GUEST8");
  other->NET_PASSWORD.clear();
  EXPECT_FALSE(module->Insert_Auth_Net(other));
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTH_NET")), 1);
  // Three attempts leave one notice: the duplicate name and the empty password both ended without
  // telling the service.
  EXPECT_EQ(radius.fake.calls(), QStringList({"Send_Radius_Account_Notice(add, 7, GUEST7)"}));

  exec(QStringLiteral("insert into ACCT_NET (SESSION, AA) values ('s1', 7)"));
  exec(QStringLiteral("insert into ACCT_NET (SESSION, AA) values ('s2', 8)"));
  // Deleting removes the account and the session rows of room 7, leaves those of room 8, and
  // clears the record. The notice still carries GUEST7, so the name is needed until it is sent.
  ASSERT_TRUE(module->Delete_Auth_Net(room));
  EXPECT_EQ(count(QStringLiteral("select count(*) from AUTH_NET")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ACCT_NET where AA = 7")), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ACCT_NET where AA = 8")), 1);
  EXPECT_EQ(radius.fake.calls(), QStringList({"Send_Radius_Account_Notice(add, 7, GUEST7)",
                                             "Send_Radius_Account_Notice(remove, 7, GUEST7)"}));
  EXPECT_TRUE(room->NET_USERNAME.isEmpty());
  EXPECT_TRUE(room->NET_PASSWORD.isEmpty());
}

TEST_F(StaffTablesTest, NotConnectedWritesAndSendsNothing) {
  TRoom* room = addRecord(7);
  room->NET_USERNAME = QStringLiteral("GUEST7");
  room->NET_PASSWORD = QStringLiteral("abc234defg");
  std::unique_ptr<TStaffRec, void (*)(TStaffRec*)> staff(New_Staff_Rec(), Free_Staff_Rec);
  staff->AA = 3;
  DB_INIT = false;
  EXPECT_FALSE(module->Insert_Auth_Net(room));
  EXPECT_FALSE(module->Delete_Auth_Net(room));
  EXPECT_FALSE(module->Save_Staff(staff.get(), true));
  module->Load_Staff();
  // The connection flag is restored first because the count below has to query the database.
  DB_INIT = true;
  EXPECT_EQ(Staff_List.Count(), 0);
  EXPECT_TRUE(radius.fake.calls().isEmpty());
  EXPECT_EQ(room->NET_USERNAME, QStringLiteral("GUEST7"));
  EXPECT_EQ(count(QStringLiteral("select count(*) from STAFF")), 0);
}

TEST(NetPassword, TenCharactersOfTheAlphabetAndNeverRepeated) {
  // The letters l and q are left out, which leaves 24 letters and 10 digits.
  const QRegularExpression alphabet(QStringLiteral("^[abcdefghijkmnoprstuvwxyz0-9]{10}$"));
  QSet<QString> seen;
  for (int i = 0; i < 50; ++i) {
    const QString password = Tdm1::New_Net_Password();
    EXPECT_TRUE(alphabet.match(password).hasMatch()) << password.toStdString();
    seen.insert(password);
  }
  // Ten places of 34 characters give about 2 * 10^15 passwords, so a repeat among 50 would point
  // to a generator that starts over, not to chance.
  EXPECT_EQ(seen.size(), 50);
}

}  // namespace
}  // namespace zento::test
