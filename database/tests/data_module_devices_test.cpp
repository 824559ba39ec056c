// Encoders (QUARLEN), the KO map (KO_DATA) and the terminals with their PINs
// (TERMINALS, TERM_PIN) on the program's own schema.

#include "database/tests/template_module_fixture.h"

#include "core/keys/ko_data.h"
#include "core/guests/pin_hash.h"
#include "core/guests/terminals.h"
#include "core/rooms/who_ref.h"

namespace zento::test {
namespace {

// A key writer that records what the encoder table sets up.
struct RecordingWriter : Tdm1::TKey_Writer_Setup {
  // Both setters append to one list of texts, so a test can compare which calls came, with which
  // arguments and in which order, in a single check.
  void Set_Device(int32_t number, int32_t device_aa) override { calls << QStringLiteral("device %1 %2").arg(number).arg(device_aa); }
  void Set_Hid(bool hid) override { calls << QStringLiteral("hid %1").arg(hid); }
  QStringList calls;
};

class DevicesTest : public TemplateModuleTest {
 protected:
  // KO_List is a global that outlives the test. Without this, records loaded by one test would
  // still be there in the next, and the test that expects no list while not connected would fail.
  void TearDown() override {
    Clear_KO_List();
    TemplateModuleTest::TearDown();
  }
  // As a signed 32-bit number this is -1062729211, which is why the tests cast it to int32_t
  // before they bind it to PC_IP or compare it with the column.
  static constexpr uint32_t ip = 0xC0A80A05;  // 192.168.10.5: negative as a signed PC_IP
  QList<TTerminal_Rec*> terminals() { return Terminals_List.RawList(); }
};

// Row 1 has DB_AA 0 and gets both calls. Row 2 has DB_AA 40 and gets no HID call although its
// IS_HID is 1. Row 3 has no writer left to set up, so device 3 appears in neither list.
TEST_F(DevicesTest, TheFirstTwoEncoderRowsSetUpTheKeyWriters) {
  exec(QStringLiteral("insert into QUARLEN (AA, DB_AA, IS_HID) values (1, 0, 1)"));
  exec(QStringLiteral("insert into QUARLEN (AA, DB_AA, IS_HID) values (2, 40, 1)"));  // network: no HID
  exec(QStringLiteral("insert into QUARLEN (AA, DB_AA, IS_HID) values (3, 0, 0)"));
  RecordingWriter first, second;
  module->Key_Writers = {&first, &second};
  module->Load_Quarlen_Table();
  EXPECT_EQ(first.calls, QStringList({"device 1 0", "hid 1"}));
  EXPECT_EQ(second.calls, QStringList({"device 2 40"}));

  RecordingWriter only;
  // A writer's place in the list picks its row: the second writer still gets device 2 and does not
  // move up to row 1 when the first is null.
  module->Key_Writers = {nullptr, &only};  // a missing writer's row is skipped
  module->Load_Quarlen_Table();
  EXPECT_EQ(only.calls, QStringList({"device 2 40"}));
  // The writers are locals of this test, so the module must let go of their addresses before they
  // are destroyed.
  module->Key_Writers = {};
}

// The two rows differ in which column is null: a null ROOM2_AA loads as 0, while a null ACCESS_IDX
// loads as -1, because 0 could not be told from a stored index.
TEST_F(DevicesTest, KoRecordsLoadAndTheirRowsAreWritten) {
  exec(QStringLiteral("insert into KO_DATA (AA, POS_IDX, SYMBOL, ACCESS_IDX, ROOM1_AA, ROOM2_AA) "
                      "values (10, 1, 'Pool', 2, 5, null)"));
  exec(QStringLiteral("insert into KO_DATA (AA, POS_IDX, SYMBOL, ACCESS_IDX, ROOM1_AA, ROOM2_AA) "
                      "values (11, 2, 'G', null, 6, 7)"));
  module->Load_KO_Data();
  ASSERT_TRUE(KO_List);
  ASSERT_EQ(KO_List->size(), 2);
  // The records are told apart by their AA, so the test does not depend on the order in which the
  // load returns the rows.
  const TKO_Rec* pool = KO_List->at(0)->AA == 10 ? KO_List->at(0) : KO_List->at(1);
  const TKO_Rec* gym = pool == KO_List->at(0) ? KO_List->at(1) : KO_List->at(0);
  // The record holds a single character, so the stored 'Pool' comes back as its first letter.
  EXPECT_EQ(pool->SYMBOL, QChar('P'));
  EXPECT_EQ(pool->POS_IDX, 1);
  EXPECT_EQ(pool->ACCESS_IDX, 2);
  EXPECT_EQ(pool->ROOM1_AA, 5);
  EXPECT_EQ(pool->ROOM2_AA, 0);
  EXPECT_EQ(gym->ACCESS_IDX, -1);  // none
  EXPECT_EQ(gym->ROOM2_AA, 7);

  // The arguments after the AA are the two rooms, the position, the symbol and the access index. A
  // room of 0 is written as 0, not as null.
  module->Update_KO_Data_Row(11, 8, 0, 1, QChar('X'), 4);
  EXPECT_EQ(show(module->QFind(QStringLiteral("select ROOM1_AA, ROOM2_AA, POS_IDX, SYMBOL, ACCESS_IDX from KO_DATA where AA = 11"))),
            "[8, 0, 1, 'X', 4]");
  // Only the two room columns of the row are named here, and a 0 replaces the stored 5 in the
  // first one.
  module->Update_KO_Data_Rooms_Row(10, 0, 9);
  EXPECT_EQ(show(module->QFind(QStringLiteral("select ROOM1_AA, ROOM2_AA from KO_DATA where AA = 10"))), "[0, 9]");
  module->Delete_KO_Data_Row(10);
  EXPECT_EQ(count(QStringLiteral("select count(*) from KO_DATA")), 1);
}

// One terminal row is full and one has nulls, and one PIN is stored clear and one already hashed.
// The load must fill the global lists and also rewrite the clear PIN in its table.
TEST_F(DevicesTest, TerminalsAndPinsLoadAndAClearPinIsStoredHashed) {
  exec(QStringLiteral("insert into TERMINALS (PC_IP, XPORT_MAC, ONOMA, QUARLEN_ID) values (?, ?, ?, 2)"),
       {FbValue::int32(static_cast<int32_t>(ip)), FbValue::int64(0x0000A1B2C3D4E5F6LL), QStringLiteral("Reception")});
  exec(QStringLiteral("insert into TERMINALS (PC_IP, XPORT_MAC, ONOMA, QUARLEN_ID) values (16909060, null, null, 0)"));
  const QString hashed = Make_Secret_Hash(QStringLiteral("4321"), 1000);
  exec(QStringLiteral("insert into TERM_PIN (CL_MAC, PIN, PIN_CREATED) values ('aa-bb-cc', '1234', '2024-03-05 10:20:30')"));
  exec(QStringLiteral("insert into TERM_PIN (CL_MAC, PIN, PIN_CREATED) values ('DD-EE', ?, null)"), {hashed});
  Terminals_List.Add(New_Terminal_Rec());  // emptied by the load
  module->Load_Terminals();

  ASSERT_EQ(terminals().size(), 2);
  // In the order of the stored numbers: 192.168.10.5 is negative as a signed PC_IP.
  const TTerminal_Rec* plain = terminals()[1];
  EXPECT_EQ(plain->PC_IP, 16909060u);
  // A null MAC loads as two zero words and a null name as an empty text.
  EXPECT_EQ(plain->XPORT_MAC, (std::array<uint32_t, 2>{0, 0}));
  EXPECT_TRUE(plain->ONOMA.isEmpty());
  const TTerminal_Rec* reception = terminals()[0];
  EXPECT_EQ(reception->PC_IP, ip);
  // The 64-bit column is split with the low word first: 0x0000A1B2C3D4E5F6 gives 0xC3D4E5F6 and
  // then 0xA1B2.
  EXPECT_EQ(reception->XPORT_MAC, (std::array<uint32_t, 2>{0xC3D4E5F6u, 0xA1B2u}));
  EXPECT_EQ(reception->ONOMA, "Reception");
  EXPECT_EQ(reception->QUARLEN_ID, 2);

  ASSERT_EQ(MAC_PIN_List.Count(), 2);
  // The MAC stored as 'aa-bb-cc' is in upper case once loaded. The records are picked by it
  // because their order in the list is not part of what is tested.
  const TMAC_PIN* old = MAC_PIN_List.RawList()[0]->MAC == "AA-BB-CC" ? MAC_PIN_List.RawList()[0] : MAC_PIN_List.RawList()[1];
  const TMAC_PIN* kept = old == MAC_PIN_List.RawList()[0] ? MAC_PIN_List.RawList()[1] : MAC_PIN_List.RawList()[0];
  EXPECT_TRUE(old->Check_PIN(QStringLiteral("1234")));
  EXPECT_FALSE(old->Check_PIN(QStringLiteral("1235")));
  EXPECT_NEAR(old->PIN_CREATED, Encode_Date_Time(2024, 3, 5, 10, 20, 30, 0), 1e-6);
  EXPECT_EQ(kept->PIN_HASH, hashed);
  EXPECT_TRUE(kept->Check_PIN(QStringLiteral("4321")));
  // The table keeps the MAC as it was written, so the row is still found under its lower-case text
  // while its PIN is now a hash that 1234 matches.
  const QString stored = module->QFind(QStringLiteral("select PIN from TERM_PIN where CL_MAC = 'aa-bb-cc'")).toString();
  EXPECT_TRUE(Is_Secret_Hash(stored)) << stored.toStdString();
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("1234"), stored));
  // A PIN that is already a hash stays exactly as it was; hashing it again would make 4321 fail.
  EXPECT_EQ(module->QFind(QStringLiteral("select PIN from TERM_PIN where CL_MAC = 'DD-EE'")).toString(), hashed);
}

// Save_Terminal returns true only when it adds a row, and hands back the live record through its
// first argument in both cases. The calls build on each other, so their order matters.
TEST_F(DevicesTest, AWorkstationGetsItsRowOnceAndLaterConnectionsUpdateIt) {
  TTerminal_Rec* terminal = nullptr;
  EXPECT_TRUE(module->Save_Terminal(terminal, Make_Who_Ref(ip, 5001), QStringLiteral("PC-1"), QString(), 0, 0));
  ASSERT_NE(terminal, nullptr);
  EXPECT_EQ(terminals(), QList<TTerminal_Rec*>({terminal}));
  EXPECT_EQ(terminal->PORT, 5001);
  EXPECT_EQ(terminal->COMPUTER_NAME, "PC-1");
  // Without a name or a MAC the new row gets an empty text for ONOMA but null for XPORT_MAC.
  EXPECT_EQ(show(module->QFind(QStringLiteral("select PC_IP, XPORT_MAC, ONOMA from TERMINALS"))),
            QStringLiteral("[%1, null, '']").arg(static_cast<int32_t>(ip)).toStdString());

  // The same workstation again: only the port of the live record changes.
  TTerminal_Rec* again = nullptr;
  // The address alone identifies the workstation: another port leads to the same record. As this
  // call brings neither a name nor a MAC, the computer name PC-2 is not taken over.
  EXPECT_FALSE(module->Save_Terminal(again, Make_Who_Ref(ip, 5002), QStringLiteral("PC-2"), QString(), 0, 0));
  EXPECT_EQ(again, terminal);
  EXPECT_EQ(terminal->PORT, 5002);
  EXPECT_EQ(terminal->COMPUTER_NAME, "PC-1");
  EXPECT_EQ(terminals().size(), 1);

  // It names itself: row and record take the name and the MAC.
  const QString long_name = QString(40, QChar('n'));
  // The name of 40 characters is cut to 30 in both the record and the row. This time the computer
  // name changes too.
  EXPECT_FALSE(module->Save_Terminal(again, Make_Who_Ref(ip, 5003), QStringLiteral("PC-3"), long_name, 0x01020304u, 0));
  EXPECT_EQ(terminal->ONOMA, long_name.left(30));
  EXPECT_EQ(terminal->XPORT_MAC, (std::array<uint32_t, 2>{0x01020304u, 0}));
  EXPECT_EQ(terminal->PORT, 5003);
  EXPECT_EQ(terminal->COMPUTER_NAME, "PC-3");
  EXPECT_EQ(show(module->QFind(QStringLiteral("select XPORT_MAC, ONOMA from TERMINALS"))),
            "[16909060, '" + long_name.left(30).toStdString() + "']");
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINALS")), 1);

  // A new workstation with a name and a MAC gets them in its new row.
  TTerminal_Rec* second = nullptr;
  // The two last arguments are the low and the high word of the MAC: 7 and 1 are stored as 1 *
  // 4294967296 + 7 = 4294967303. The address 0x7F000002 fits a signed number, so the query finds
  // it as 2130706434.
  EXPECT_TRUE(module->Save_Terminal(second, Make_Who_Ref(0x7F000002u, 6000), QString(), QStringLiteral("Bar"), 7, 1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->XPORT_MAC, (std::array<uint32_t, 2>{7, 1}));
  EXPECT_EQ(show(module->QFind(QStringLiteral("select XPORT_MAC, ONOMA from TERMINALS where PC_IP = 2130706434"))),
            "[4294967303, 'Bar']");
  EXPECT_EQ(terminals().size(), 2);
}

// Two terminals are stored so that each change to the one at ip can be checked against the other,
// which must keep its row.
TEST_F(DevicesTest, TheTerminalListWritesItsRowsBound) {
  exec(QStringLiteral("insert into TERMINALS (PC_IP, XPORT_MAC, ONOMA) values (?, 77, 'Bar')"),
       {FbValue::int32(static_cast<int32_t>(ip))});
  exec(QStringLiteral("insert into TERMINALS (PC_IP, XPORT_MAC, ONOMA) values (5, 8, 'Spa')"));
  // A client MAC with an apostrophe is a value like any other.
  const QString mac = QStringLiteral("AA-'B");
  const QString hash = Make_Secret_Hash(QStringLiteral("1234"));
  ASSERT_TRUE(module->Save_Term_PIN(mac, hash, 45000.5));
  ASSERT_TRUE(module->Save_Term_PIN(mac, hash, 45001.25));  // a second PIN replaces the row
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERM_PIN")), 1);
  EXPECT_EQ(module->QFind(QStringLiteral("select PIN from TERM_PIN where CL_MAC = ?"), {FbValue::text(mac)}).toString(),
            hash);
  EXPECT_DOUBLE_EQ(module->QFind(QStringLiteral("select PIN_CREATED from TERM_PIN")).toDouble(), 45001.25);

  ASSERT_TRUE(module->Clear_Terminal_Xport_MAC(ip));
  EXPECT_EQ(show(module->QFind(QStringLiteral("select XPORT_MAC, ONOMA from TERMINALS where PC_IP = 5"))), "[8, 'Spa']");
  // A null column also reads as 0 here, so this check accepts either form of a cleared MAC.
  EXPECT_EQ(module->QFind(QStringLiteral("select XPORT_MAC from TERMINALS where PC_IP = ?"),
                          {FbValue::int32(static_cast<int32_t>(ip))})
                .toLongLong(),
            0);

  // One call removes the terminal by its address and the PIN by its MAC; the row of 'Spa' is the
  // one that remains.
  ASSERT_TRUE(module->Delete_Terminal(ip, mac));
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINALS")), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERM_PIN")), 0);
  ASSERT_TRUE(module->Save_Term_PIN(QStringLiteral("CC"), hash, 1));
  ASSERT_TRUE(module->Delete_Term_PIN(QStringLiteral("CC")));
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERM_PIN")), 0);
}

TEST_F(DevicesTest, AFailedTerminalDeleteLeavesBothRows) {
  exec(QStringLiteral("insert into TERMINALS (PC_IP, ONOMA) values (5, 'Spa')"));
  exec(QStringLiteral("insert into TERM_PIN (CL_MAC, PIN) values ('CC', 'x')"));
  // These checks are EXPECT and not ASSERT, because an ASSERT that fails leaves the test at once
  // and the global flag would stay off for the tests that follow.
  DB_INIT = false;
  EXPECT_FALSE(module->Delete_Terminal(5, QStringLiteral("CC")));
  EXPECT_FALSE(module->Save_Term_PIN(QStringLiteral("DD"), QStringLiteral("x"), 1));
  EXPECT_FALSE(module->Delete_Term_PIN(QStringLiteral("CC")));
  EXPECT_FALSE(module->Clear_Terminal_Xport_MAC(5));
  DB_INIT = true;
  // The second statement fails: the first is rolled back with it.
  exec(QStringLiteral("create exception ZENTO_TEST_REFUSED 'refused'"));
  exec(QStringLiteral("create trigger TERM_PIN_NO_DELETE for TERM_PIN before delete as begin "
                      "exception ZENTO_TEST_REFUSED; end"));
  // The trigger refuses each delete from TERM_PIN. The terminal's row is still counted afterwards,
  // so both deletes must share one transaction.
  EXPECT_FALSE(module->Delete_Terminal(5, QStringLiteral("CC")));
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINALS")), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERM_PIN")), 1);
}

TEST_F(DevicesTest, NothingIsSavedOrLoadedWhileNotConnected) {
  // With a row waiting in KO_DATA, a list that stays null shows that the load did not run, not
  // that the table was empty.
  exec(QStringLiteral("insert into KO_DATA (AA, POS_IDX, SYMBOL, ROOM1_AA) values (10, 1, 'P', 0)"));
  DB_INIT = false;
  TTerminal_Rec* terminal = nullptr;
  EXPECT_FALSE(module->Save_Terminal(terminal, Make_Who_Ref(ip, 1), QString(), QStringLiteral("x"), 0, 0));
  // A refused save leaves the caller's pointer null, so the pointer must be checked before use.
  EXPECT_EQ(terminal, nullptr);
  module->Load_KO_Data();
  module->Load_Terminals();
  EXPECT_FALSE(KO_List);
  EXPECT_TRUE(terminals().isEmpty());
  DB_INIT = true;
  // Counted only once the flag is back on, to show that the refused save left no row behind.
  EXPECT_EQ(count(QStringLiteral("select count(*) from TERMINALS")), 0);
}

}  // namespace
}  // namespace zento::test
