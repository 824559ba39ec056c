#include <gtest/gtest.h>

#include "core/business_date.h"
#include "core/settings.h"

namespace zento {
namespace {

class BusinessDate : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Settings();
    Set_Test_Now(Encode_Date_Time(2024, 3, 10, 18, 45, 0));
  }
  void TearDown() override {
    Reset_Test_Clock();
    Reset_Settings();
  }
};

TEST_F(BusinessDate, WithoutThePmsLinkIsTodayAtMidnight) {
  Settings.FIAS_DATE = Encode_Date_Time(2024, 1, 5, 9, 0, 0);
  EXPECT_EQ(Business_Date(), Encode_Date(2024, 3, 10));
}

TEST_F(BusinessDate, WithThePmsLinkIsTheDayOfThePmsDate) {
  Settings.PROT_SYNC = true;
  Settings.FIAS_DATE = Encode_Date_Time(2024, 1, 5, 9, 30, 0);
  EXPECT_EQ(Business_Date(), Encode_Date(2024, 1, 5));
  Settings.FIAS_DATE = Encode_Date(2024, 1, 6);
  EXPECT_EQ(Business_Date(), Encode_Date(2024, 1, 6));
}

TEST_F(BusinessDate, WithThePmsLinkIsTodayUntilThePmsSendsADate) {
  Settings.PROT_SYNC = true;
  Settings.FIAS_DATE = 0;
  EXPECT_EQ(Business_Date(), Encode_Date(2024, 3, 10));
}

}  // namespace
}  // namespace zento
