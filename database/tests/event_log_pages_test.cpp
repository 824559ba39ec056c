// The event log a page at a time, newest and oldest first, and the delete bounded by the
// highest AA the viewer saw, on the template database.

#include <gtest/gtest.h>

#include <set>

#include "core/settings.h"
#include "database/data_module.h"
#include "database/event_log_pages.h"
#include "testkit/core_application.h"
#include "testkit/template_data_module.h"

namespace zento {
namespace {

class EventLogPagesTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    Reset_Settings();
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    // 1200 events, customer in (3) and out (4) by turns, in room 7 and 8 by turns.
    ASSERT_TRUE(module.module().Exec_In_Trans(
        QStringLiteral("execute block as declare i integer = 0; begin "
                       "while (i < 1200) do begin "
                       "insert into NEW_LOG (ROOM_AA, GEGONOS, DATA0, DATA1, STAFF_ID) "
                       "values (7 + mod(:i, 2), 3 + mod(:i / 2, 2), 'en ' || :i, 'el ' || :i, 0); "
                       "i = i + 1; end end")));
  }
  TLog_Filter filter_of(QList<int> codes) {
    TLog_Filter_Value value;
    value.Codes = std::move(codes);
    return Build_Log_Filter(value);
  }
  int64_t count(int code) {
    return module.module()
        .QFind(QStringLiteral("select count(*) from NEW_LOG where GEGONOS = ?"), {FbValue::int32(code)})
        .toLongLong();
  }

  testkit::TemplateDataModule module;
};

TEST_F(EventLogPagesTest, PagesWalkTheFilterNewestAndOldestFirst) {
  Tdm1& dm = module.module();
  const TLog_Filter both = filter_of({3, 4});
  std::set<int32_t> seen;
  int32_t before = 0;
  QList<int> sizes;
  for (;;) {
    const QList<TLog_Row> page = Read_Log_Page(dm, both, 1, before);
    if (page.isEmpty()) break;
    sizes << static_cast<int>(page.size());
    for (int i = 1; i < page.size(); ++i) ASSERT_LT(page[i].AA, page[i - 1].AA);
    for (const TLog_Row& row : page) EXPECT_TRUE(seen.insert(row.AA).second);
    before = page.last().AA;
  }
  EXPECT_EQ(sizes, (QList<int>{500, 500, 200}));
  EXPECT_EQ(seen.size(), 1200u);
  const QList<TLog_Row> newest = Read_Log_Page(dm, both, 1, 0, 1);
  ASSERT_EQ(newest.size(), 1);
  EXPECT_EQ(newest[0].DATA, QStringLiteral("el 1199"));
  EXPECT_EQ(newest[0].AA, *seen.rbegin());
  const QList<TLog_Row> oldest = Read_Log_Page_Oldest(dm, both, 0, 0, 3);
  ASSERT_EQ(oldest.size(), 3);
  EXPECT_EQ(oldest[0].AA, *seen.begin());
  EXPECT_EQ(oldest[0].DATA, QStringLiteral("en 0"));
  EXPECT_LT(oldest[0].AA, oldest[1].AA);
  // The next page oldest first goes on after the last row it holds.
  const QList<TLog_Row> next = Read_Log_Page_Oldest(dm, both, 0, oldest[2].AA, 2);
  ASSERT_EQ(next.size(), 2);
  EXPECT_GT(next[0].AA, oldest[2].AA);
  EXPECT_EQ(next[0].DATA, QStringLiteral("en 3"));
  // A room and one code: a quarter of them.
  TLog_Filter_Value value;
  value.Codes = {3};
  value.Room_AA = 7;
  const QList<TLog_Row> room = Read_Log_Page(dm, Build_Log_Filter(value), 0, 0);
  EXPECT_EQ(room.size(), 300);
  for (const TLog_Row& row : room) EXPECT_TRUE(row.ROOM_AA == 7 && row.GEGONOS == 3);
  // A failed filter reads nothing.
  EXPECT_TRUE(Read_Log_Page(dm, filter_of({}), 0, 0).isEmpty());
}

TEST_F(EventLogPagesTest, ADeleteTakesWhatTheViewSawAndKeepsWhatCameLater) {
  Tdm1& dm = module.module();
  const TLog_Filter ins = filter_of({3});
  // The view shows its first page only; the rows not fetched yet go too.
  ASSERT_EQ(Read_Log_Page(dm, ins, 0, 0, 20).size(), 20);
  const int32_t seen_max = Log_Max_AA(dm, ins);
  ASSERT_GT(seen_max, 0);
  // Another attachment logs an event of the filter meanwhile.
  ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into NEW_LOG (ROOM_AA, GEGONOS) values (7, 3)")));
  EXPECT_EQ(Delete_Log_Events(dm, ins, seen_max), 600);
  EXPECT_EQ(count(3), 1);
  EXPECT_EQ(count(4), 600);
  EXPECT_EQ(Delete_Log_Events(dm, filter_of({}), seen_max), 0);
}

}  // namespace
}  // namespace zento
