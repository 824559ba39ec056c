// The arriving groups window's pictures, PMS id text, occupant balloon and wheel steps.

#include <gtest/gtest.h>

#include <vector>

#include "core/events/language.h"
#include "people/windows/form_groups_logic.h"
#include "platform/date_time.h"

namespace zento {
namespace {

// Checks functions of the arriving groups window that work on plain values, so neither a window
// nor a database is needed. The tests call them with fixed input and compare what comes back. The
// wheel step takes a position and the number of customers in each group and returns the next
// position, where Child -1 stands for the group's own row.
TEST(GroupsPaintRules, PicturesAndPmsId) {
  struct Case {
    bool rented;
    int kind;
    int image;
  };
  // A room that is not rented gives -1, here for kind 1, while the same kind in a rented room
  // gives 32. Kinds -1 and 0 share picture 1.
  for (const Case& c : {Case{false, 1, -1}, Case{true, -1, 1}, Case{true, 0, 1}, Case{true, 1, 32}, Case{true, 2, 31},
                        Case{true, 3, 33}})
    EXPECT_EQ(Groups_Occupant_Image(c.rented, c.kind), c.image) << c.rented << ' ' << c.kind;
  EXPECT_EQ(Groups_Pms_Id_Text(1234567), QStringLiteral("[1,234,567]"));
  EXPECT_EQ(Groups_Pms_Id_Text(42), QStringLiteral("[42]"));
  EXPECT_EQ(Groups_Pms_Id_Text(0), QString());
  EXPECT_EQ(Groups_Key_Image(0x55), 0);
  EXPECT_EQ(Groups_Key_Image(0), 2);
}

TEST(GroupsPaintRules, OccupantBalloon) {
  const TDateTime in = Encode_Date(2026, 12, 18) + Encode_Time(14, 30, 0);
  const TDateTime out = Encode_Date(2026, 12, 24) + Encode_Time(11, 0, 0);
  // The markup is compared character by character, so a moved tag fails here just as a wrong date
  // would.
  EXPECT_EQ(Groups_Occupant_Balloon(0, QStringLiteral("101"), false, QStringLiteral("SMITH"), in, out),
            QStringLiteral("<u>Room:</u> <font color=\"clBlue\"><b>101<font color=\"clBlack\"></b><br>customer "
                           "<b>SMITH<b><br><u>Arrival:</u></br>18/12/2026 14:30<br><u>Departure:</u></br><b>"
                           "<font color=\"clRed\">24/12/2026<font color=\"clBlack\"> <font color=\"clGreen\">11:00</b>"));
  EXPECT_TRUE(Groups_Occupant_Balloon(2, QStringLiteral("101"), true, QString(), in, out).contains(QLatin1String("Personal")));
}

TEST(GroupsPaintRules, WheelSteps) {
  // Groups: 0 with two customers, 1 with none, 2 with one.
  const std::vector<int> counts{2, 0, 1};
  struct Case {
    TGroups_Tree_Pos from;
    bool down;
    TGroups_Tree_Pos to;
  };
  // A step up from a group row depends on that group's own customers. Group 1 has none here, so it
  // lands on the row of group 0; with counts {2, 3} below it has three and lands on the last
  // customer of group 0.
  const Case cases[] = {
      {{0, -1}, true, {0, 0}},   {{0, 0}, true, {0, 1}},    {{0, 1}, true, {1, -1}},   {{1, -1}, true, {2, -1}},
      {{2, -1}, true, {2, 0}},   {{2, 0}, true, {2, 0}},    {{2, -1}, false, {2, -1}}, {{1, -1}, false, {0, -1}},
      {{0, 1}, false, {0, 0}},   {{0, 0}, false, {0, -1}},  {{0, -1}, false, {0, -1}}, {{2, 0}, false, {2, -1}},
  };
  for (const Case& c : cases) {
    const TGroups_Tree_Pos to = Groups_Wheel_Step(c.from, c.down, counts);
    EXPECT_EQ(to, c.to) << c.from.Group << ',' << c.from.Child << (c.down ? " down" : " up") << " -> " << to.Group
                        << ',' << to.Child;
  }
  // Up from a group with customers: the last customer of the previous group.
  EXPECT_EQ(Groups_Wheel_Step({1, -1}, false, {2, 3}), (TGroups_Tree_Pos{0, 1}));
}

}  // namespace
}  // namespace zento
