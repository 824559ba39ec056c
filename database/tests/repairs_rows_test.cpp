// The room faults' routines on a copy of the template database: the filter's condition
// (an until date covers its whole day, unfixed only, one room), the count under the same
// filter, insert with its new key, update and the two deletes.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "database/data_module.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/repairs_rows.h"
#include "database/tests/template_module_fixture.h"
#include "platform/date_time.h"

namespace zento::test {
namespace {

class RepairsRowsTest : public TemplateModuleTest {
 protected:
  int32_t Add(int32_t room, std::optional<TDateTime> created, bool fixed, const QString& text = QString()) {
    TRepair_Row row;
    row.ROOM_DB_AA = room;
    row.DATE_CREATED = created;
    row.IS_FIXED = fixed;
    row.PERIGRAFI = text;
    QString why;
    const int32_t aa = Insert_Repair(module->Database1(), tr(), row, why);
    EXPECT_NE(aa, 0) << why.toStdString();
    return aa;
  }
  std::vector<int32_t> Listed(const TRepairs_Filter& filter) {
    std::vector<TRepair_Row> rows;
    QString why;
    EXPECT_TRUE(Read_Repairs(module->Database1(), tr(), filter, rows, why)) << why.toStdString();
    std::vector<int32_t> aas;
    for (const TRepair_Row& row : rows) aas.push_back(row.AA);
    return aas;
  }
  FbTransaction& tr() {
    if (!transaction_) transaction_ = std::make_unique<FbTransaction>(module->Database1());
    return *transaction_;
  }
  void TearDown() override {
    transaction_.reset();
    TemplateModuleTest::TearDown();
  }
  std::unique_ptr<FbTransaction> transaction_;
};

TEST_F(RepairsRowsTest, TheFilterCoversTheUntilDayAndTheUnfixedOnes) {
  const TDateTime march5 = Encode_Date(2024, 3, 5);
  const int32_t morning = Add(1, march5 + Encode_Time(10, 0, 0), false, QStringLiteral("tap drips"));
  const int32_t next_day = Add(1, Encode_Date(2024, 3, 6), false);
  const int32_t fixed = Add(1, Encode_Date(2024, 3, 1), true);
  const int32_t other_room = Add(2, Encode_Date(2024, 3, 2), false);

  TRepairs_Filter filter;
  filter.Room_AA = 1;
  filter.Until = march5;
  EXPECT_EQ(Listed(filter), (std::vector<int32_t>{fixed, morning}));
  filter.Fixed = TRepairs_Fixed::No;
  EXPECT_EQ(Listed(filter), (std::vector<int32_t>{morning}));
  QString why;
  EXPECT_EQ(Count_Repairs(module->Database1(), tr(), filter, why), 1);
  filter.Until.reset();
  filter.From = Encode_Date(2024, 3, 5);
  EXPECT_EQ(Listed(filter), (std::vector<int32_t>{morning, next_day}));
  TRepairs_Filter all;
  all.Order = TRepairs_Order::Print_By_Room;
  EXPECT_EQ(Listed(all), (std::vector<int32_t>{fixed, morning, next_day, other_room}));
  // The values are bound, never written into the text.
  const TRepairs_Where where = Repairs_Where(filter);
  EXPECT_FALSE(where.Where.contains(QStringLiteral("2024")));
  EXPECT_EQ(where.Params.size(), 2u);
}

TEST_F(RepairsRowsTest, UpdateAndTheTwoDeletes) {
  const int32_t first = Add(1, Encode_Date(2024, 3, 1), false);
  const int32_t second = Add(1, Encode_Date(2024, 3, 2), false);
  const int32_t kept = Add(2, Encode_Date(2024, 3, 3), false);
  TRepair_Row row;
  row.AA = first;
  row.ROOM_DB_AA = 1;
  row.DATE_CREATED = Encode_Date(2024, 3, 1);
  row.DATE_FIXED = Encode_Date(2024, 3, 4);
  row.IS_FIXED = true;
  row.PERIGRAFI = QStringLiteral("new lamp");
  QString why;
  ASSERT_TRUE(Update_Repair(module->Database1(), tr(), row, why)) << why.toStdString();
  std::vector<TRepair_Row> rows;
  TRepairs_Filter filter;
  filter.Fixed = TRepairs_Fixed::Yes;
  ASSERT_TRUE(Read_Repairs(module->Database1(), tr(), filter, rows, why));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], row);
  ASSERT_TRUE(Delete_Repair(module->Database1(), tr(), second, why));
  EXPECT_EQ(Listed({}), (std::vector<int32_t>{first, kept}));
  ASSERT_TRUE(Delete_Room_Repairs(module->Database1(), tr(), 1, why));
  EXPECT_EQ(Listed({}), (std::vector<int32_t>{kept}));
}

TEST_F(RepairsRowsTest, AFaultWithoutAReportedDateIsStoredEmptyAndLeftOutOfADateFilter) {
  const int32_t undated = Add(1, std::nullopt, false, QStringLiteral("door"));
  const int32_t dated = Add(1, Encode_Date(2024, 3, 2), false);
  std::vector<TRepair_Row> rows;
  QString why;
  ASSERT_TRUE(Read_Repairs(module->Database1(), tr(), {}, rows, why)) << why.toStdString();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].AA, undated);  // no date sorts first
  EXPECT_FALSE(rows[0].DATE_CREATED.has_value());
  EXPECT_EQ(rows[1].AA, dated);
  // An update may clear a date it had.
  TRepair_Row cleared = rows[1];
  cleared.DATE_CREATED.reset();
  ASSERT_TRUE(Update_Repair(module->Database1(), tr(), cleared, why)) << why.toStdString();
  FbStatement q(module->Database1());
  ASSERT_TRUE(q.prepare(tr(), QStringLiteral("select count(*) from REPAIRS where DATE_CREATED is null")));
  ASSERT_TRUE(q.execute(tr(), {}) && q.hasRow());
  EXPECT_EQ(q.row().value(0).toInt64(), 2);
  TRepairs_Filter from;
  from.From = Encode_Date(2000, 1, 1);
  EXPECT_TRUE(Listed(from).empty());
  EXPECT_EQ(Listed({}).size(), 2u);  // the plain list keeps them
}

}  // namespace
}  // namespace zento::test
