#include <gtest/gtest.h>

#include "platform/local_addresses.h"

#include <algorithm>

namespace zento {
namespace {

constexpr uint32_t Loopback = 0x7F000001;

const Tip_and_subnet* findAddress(const QList<Tip_and_subnet>& list, uint32_t address) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Tip_and_subnet& a) { return a.address == address; });
  return it == list.end() ? nullptr : &*it;
}

TEST(LocalAddresses, LoopbackOnlyWhenAsked) {
  QList<Tip_and_subnet> with;
  Fill_IP_List(with, true);
  const Tip_and_subnet* loopback = findAddress(with, Loopback);
  ASSERT_NE(loopback, nullptr);
  // First octet in the high bits: 127.0.0.1/8 has the mask 0xFF000000.
  EXPECT_EQ(loopback->mask, 0xFF000000u);
  EXPECT_TRUE(loopback->type & IP_Type_Primary);
  EXPECT_TRUE(std::is_sorted(with.begin(), with.end(),
                             [](const Tip_and_subnet& a, const Tip_and_subnet& b) { return a.address < b.address; }));

  QList<Tip_and_subnet> without;
  without.append(Tip_and_subnet{Loopback, 0, 0});  // a refill replaces what was there
  Fill_IP_List(without, false);
  EXPECT_EQ(findAddress(without, Loopback), nullptr);
  EXPECT_EQ(without.size(), with.size() - 1);
  EXPECT_EQ(findAddress(IP_List(), Loopback), nullptr);
}

TEST(LocalAddresses, FreeEmptiesTheOwnList) {
  Fill_IP_List(IP_List(), true);
  EXPECT_FALSE(IP_List().isEmpty());
  Free_IP_List_Items(true);
  EXPECT_TRUE(IP_List().isEmpty());
}

}  // namespace
}  // namespace zento
