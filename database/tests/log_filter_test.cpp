// The event log's filter: the condition with its placeholders and the bound values, for
// the live view and an archive.

#include <gtest/gtest.h>

#include "database/log_filter.h"

namespace zento {
namespace {

// Each case compares the text and the bound values together. The values must stand in the order of
// the question marks, because that position is the only link between them.
TEST(LogFilterTest, TheConditionAndItsValues) {
  const TDateTime may1 = Encode_Date(2026, 5, 1);
  const TDateTime may3 = Encode_Date(2026, 5, 3) + Encode_Time(14, 0, 0);  // the time is not used
  // Starts from an untouched value, applies one case's change and builds the filter, so no case
  // inherits a setting from the one before.
  const auto with = [](auto change) {
    TLog_Filter_Value value;
    change(value);
    return Build_Log_Filter(value);
  };
  struct Case {
    const char* what;
    TLog_Filter filter;
    bool ok;
    const char* where;
    FbParams params;
  };
  const Case cases[] = {
      {"nothing chosen", with([](TLog_Filter_Value&) {}), false, "", {}},
      {"categories 1 and 6", with([](TLog_Filter_Value& v) { v.Codes = {3, 4, 15}; }), true, "(GEGONOS in (?,?,?))",
       {FbValue::int32(3), FbValue::int32(4), FbValue::int32(15)}},
      {"one code", with([](TLog_Filter_Value& v) { v.Codes = {58}; }), true, "(GEGONOS=?)", {FbValue::int32(58)}},
      {"room 101 with program start and stop",
       with([](TLog_Filter_Value& v) {
         // The four codes and the room make five bound values. The 11 and 12 in the second part
         // are fixed text, letting program start and stop through although they carry room 0.
         v.Codes = {3, 4, 11, 12};
         v.Program_Start_Stop = true;
         v.Room_AA = 101;
       }),
       true, "(GEGONOS in (?,?,?,?)) and ( (ROOM_AA=?) or ((ROOM_AA=0) and (GEGONOS in (11,12))) )",
       {FbValue::int32(3), FbValue::int32(4), FbValue::int32(11), FbValue::int32(12), FbValue::int32(101)}},
      {"the same for an employee: no categories, no room-0 events",
       with([](TLog_Filter_Value& v) {
         // An employee filter replaces the category conditions: the four codes and the start/stop
         // part vanish, and only the room and the employee are bound.
         v.Codes = {3, 4, 11, 12};
         v.Program_Start_Stop = true;
         v.Room_AA = 101;
         v.Staff_Filter = 7;
       }),
       true, "(ROOM_AA=?) and (STAFF_ID=?)", {FbValue::int32(101), FbValue::int32(7)}},
      {"the master keys", with([](TLog_Filter_Value& v) {
         v.Codes = {3};
         v.Staff_Filter = Log_Staff_Master;
       }),
       true, "(STAFF_ID= -1)", {}},
      {"from only", with([&](TLog_Filter_Value& v) {
         // The day is kept and the 14:00 dropped, so the bound value is midnight at the start of
         // May 3 and the morning's events are included.
         v.Codes = {1};
         v.From = may3;
       }),
       true, "(HMERA_ORA >= ?) and (GEGONOS=?)",
       {FbValue::timestamp(Encode_Date(2026, 5, 3)), FbValue::int32(1)}},
      {"until only: the day's last millisecond", with([&](TLog_Filter_Value& v) {
         v.Codes = {1};
         v.Until = may3;
       }),
       true, "(HMERA_ORA <= ?) and (GEGONOS=?)",
       {FbValue::timestamp(Encode_Date(2026, 5, 3) + Encode_Time(23, 59, 59, 999)), FbValue::int32(1)}},
      {"from after until", with([&](TLog_Filter_Value& v) {
         v.Codes = {1};
         v.From = may3;
         v.Until = may1;
       }),
       false, "", {}},
      {"an archive's period and employee", with([&](TLog_Filter_Value& v) {
         // An archive is asked through HMERA, which takes plain dates, so the last day needs no
         // closing time. The employee condition appears only when the archive is said to have that
         // column.
         v.Staff_Filter = 9;
         v.From = may1;
         v.Until = may3;
         v.Archive = true;
         v.Archive_Has_Staff_Id = true;
       }),
       true, "(HMERA between ? and ?) and (STAFF_ID=?)",
       {FbValue::date(may1), FbValue::date(Encode_Date(2026, 5, 3)), FbValue::int32(9)}},
      {"an old archive has no employee column", with([&](TLog_Filter_Value& v) {
         v.Staff_Filter = 9;
         v.From = may1;
         v.Until = may3;
         v.Archive = true;
       }),
       true, "(HMERA between ? and ?)", {FbValue::date(may1), FbValue::date(Encode_Date(2026, 5, 3))}},
      {"an employee, nothing else", with([](TLog_Filter_Value& v) { v.Staff_Filter = 4; }), true, "(STAFF_ID=?)",
       {FbValue::int32(4)}},
  };
  // The filters were built while the table was initialised; this loop only compares them, and the
  // trace names the case that failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.filter.Ok, c.ok);
    EXPECT_EQ(c.filter.Where, QString::fromLatin1(c.where));
    EXPECT_EQ(c.filter.Params, c.params);
  }
  TLog_Filter_Value refused;
  refused.Codes = {1};
  refused.From = may3;
  refused.Until = may1;
  EXPECT_TRUE(Build_Log_Filter(refused).From_After_Until);
  // The same day in both is one day, not a refusal.
  refused.Until = Encode_Date(2026, 5, 3);
  // From is still May 3 at 14:00 and Until is May 3 at midnight. Compared as they stand, From
  // would be later; compared by day they are equal and accepted.
  EXPECT_TRUE(Build_Log_Filter(refused).Ok);
}

TEST(LogFilterTest, ThePeriodAloneForTheExport) {
  const TDateTime day = Encode_Date(2026, 3, 1);
  const TLog_Filter none = Build_Log_Period(std::nullopt, std::nullopt);
  EXPECT_TRUE(none.Ok);
  // With no limits the period is a condition that is true for every row, so it can still be put
  // after a where. The full filter, in contrast, refuses when nothing is chosen.
  EXPECT_EQ(none.Where, QStringLiteral("(0=0)"));
  EXPECT_TRUE(none.Params.empty());
  // One day in both places covers that whole day, from 00:00 to 23:59:59.999.
  const TLog_Filter both = Build_Log_Period(day, day);
  EXPECT_EQ(both.Where, QStringLiteral("(HMERA_ORA between ? and ?)"));
  ASSERT_EQ(both.Params.size(), 2u);
  EXPECT_EQ(both.Params[0], FbValue::timestamp(day));
  EXPECT_EQ(both.Params[1], FbValue::timestamp(day + Encode_Time(23, 59, 59, 999)));
  EXPECT_EQ(Build_Log_Period(std::nullopt, day).Where, QStringLiteral("(HMERA_ORA <= ?)"));
  EXPECT_EQ(Build_Log_Period(day, std::nullopt).Where, QStringLiteral("(HMERA_ORA >= ?)"));
  // A TDateTime counts in days, so adding 1 makes From the day after Until.
  const TLog_Filter refused = Build_Log_Period(day + 1, day);
  EXPECT_FALSE(refused.Ok);
  EXPECT_TRUE(refused.From_After_Until);
}

}  // namespace
}  // namespace zento
