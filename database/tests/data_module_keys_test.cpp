// The rows of written keys: a PMS guest's key, the key columns of an arrival entry with
// its extra-room rows, and the erasing of an entry's keys.

#include <gtest/gtest.h>

#include "database/tests/template_module_fixture.h"
#include "platform/date_time.h"

namespace zento::test {
namespace {

using DataModuleKeysTest = TemplateModuleTest;

TEST_F(DataModuleKeysTest, PmsKeyRowIsWrittenOnce) {
  module->Save_PMS_Key_Row(4711, 0x80000005u, 0x0123);
  module->Save_PMS_Key_Row(4711, 0x80000005u, 0x0456);
  EXPECT_EQ(count(QStringLiteral("select count(*) from PMS_KEYS where PMS_AA = ?"), {FbValue(4711)}), 1);
  // A key id above 2^31 is kept as its 32-bit word.
  EXPECT_EQ(module->QFind(QStringLiteral("select FAC from PMS_KEYS where KEY1 = ?"),
                          {FbValue(static_cast<int32_t>(0x80000005u))})
                .toInt(),
            0x0456);
}

TEST_F(DataModuleKeysTest, ArrivalEntryKeys) {
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, PMS_AA, ROOM_AA, KEY1, KEY3) values (5, 7, 'Guest', 9000, 8, 501, 0)"));
  exec(QStringLiteral("insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (501, 12)"));
  int32_t aa = 0, room_aa = 0;
  std::array<uint32_t, 7> keys{};
  ASSERT_TRUE(module->Read_Arrival_Cust_Keys(9000, aa, room_aa, keys));
  EXPECT_EQ(aa, 5);
  EXPECT_EQ(room_aa, 8);
  EXPECT_EQ(keys, (std::array<uint32_t, 7>{501, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(module->Read_Arrival_Cust_Keys(9001, aa, room_aa, keys));

  // Slot 1 rewritten: its extra-room row follows the new key id; the words are signed.
  std::array<uint8_t, 20> bytes{};
  for (int i = 0; i < 20; ++i) bytes[i] = static_cast<uint8_t>(0xB1 + i);
  module->Save_Arrival_Cust_Key(5, 1, 777, bytes);
  module->Save_Arrival_Cust_Key(5, 8, 999, bytes);  // no such slot: nothing
  ASSERT_TRUE(module->Read_Arrival_Cust_Keys(9000, aa, room_aa, keys));
  EXPECT_EQ(keys[0], 777u);
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_SI_KEYS where MAGIC_AA = 777")), 1);
  EXPECT_EQ(module->QFind(QStringLiteral("select BYTES_KEY1_D1D4 from ARRIVAL_CUSTS where AA = 5")).toInt(),
            static_cast<int32_t>(0xB1B2B3B4u));
  EXPECT_EQ(module->QFind(QStringLiteral("select BYTES_KEY1_D17D20 from ARRIVAL_CUSTS where AA = 5")).toInt(),
            static_cast<int32_t>(0xC1C2C3C4u));

  module->Clear_Arrival_Cust_Keys(9000);
  ASSERT_TRUE(module->Read_Arrival_Cust_Keys(9000, aa, room_aa, keys));
  EXPECT_EQ(keys, (std::array<uint32_t, 7>{}));
  EXPECT_EQ(count(QStringLiteral("select count(*) from ARRIVAL_SI_KEYS")), 0);
  EXPECT_EQ(module->QFind(QStringLiteral("select BYTES_KEY1_D1D4 from ARRIVAL_CUSTS where AA = 5")).toInt(), 0);
}

// The key card's look-up of a card no room holds: the entry, the slot holding the key id
// and the arrival date.
TEST_F(DataModuleKeysTest, ArrivalEntryOfAKeyId) {
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, PMS_AA, ROOM_AA, KEY1, HMERA_IN) "
                      "values (5, 7, 'First guest', 9000, 8, 601, '2024-03-18')"));
  // KEY5 holds 0x80000602 as its 32-bit word.
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, PMS_AA, KEY2, KEY5, HMERA_IN) "
                      "values (6, 7, 'Second guest', 9001, 0, -2147482110, null)"));
  struct Case {
    uint32_t key;
    const char* name;  // nullptr: none
    int slot;
    int32_t room_aa;
    TDateTime arrival;
  };
  const Case cases[] = {{601, "First guest", 1, 8, Encode_Date(2024, 3, 18)},
                        {0x80000602u, "Second guest", 5, 0, 0},
                        {603, nullptr, 0, 0, 0},
                        {0, nullptr, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::optional<Tdm1::TArrival_Key_Entry> entry = module->Find_Arrival_Key_Entry(c.key);
    ASSERT_EQ(entry.has_value(), c.name != nullptr);
    if (!entry) continue;
    EXPECT_EQ(entry->name, QString::fromLatin1(c.name));
    EXPECT_EQ(entry->slot, c.slot);
    EXPECT_EQ(entry->room_aa, c.room_aa);
    EXPECT_DOUBLE_EQ(entry->arrival, c.arrival);
  }
}

// The encoder rows are rewritten in one transaction: a row that cannot be stored leaves
// the old ones.
TEST_F(DataModuleKeysTest, QuarlenRowsRewrittenTogether) {
  ASSERT_TRUE(module->Save_Quarlen_Rows({{1, 0, true}, {2, 15, false}}));
  EXPECT_EQ(count(QStringLiteral("select count(*) from QUARLEN")), 2);
  EXPECT_EQ(count(QStringLiteral("select IS_HID from QUARLEN where AA = 1")), 1);
  // The same AA twice breaks the table's key: nothing changes.
  EXPECT_FALSE(module->Save_Quarlen_Rows({{3, 0, false}, {3, 0, false}}));
  EXPECT_EQ(count(QStringLiteral("select count(*) from QUARLEN")), 2);
  EXPECT_EQ(count(QStringLiteral("select count(*) from QUARLEN where AA = 3")), 0);
}

}  // namespace
}  // namespace zento::test
