#include "wsserver/address_guard.h"

#include <gtest/gtest.h>

using namespace zento;

namespace {

constexpr int64_t Minute = 60 * 1000;

TEST(AddressGuardTest, TenRefusalsWithinTenMinutesBlockForTenMinutes) {
  constexpr uint32_t A = 0x0A000001, B = 0x0A000002;
  struct Step {
    uint32_t address;
    int64_t at_ms;
    int failures;   // noted at that time
    bool blocking;  // the last of them blocks the address
    bool blocked_after;
  };
  const Step steps[] = {
      {A, 0, 9, false, false},
      {B, 0, 9, false, false},
      {A, 9 * Minute, 1, true, true},                 // the tenth within ten minutes
      {B, 10 * Minute, 1, false, false},              // the nine have run out
      {A, 19 * Minute - 1, 0, false, true},
      {A, 19 * Minute, 0, false, false},              // ten minutes after the block
      {A, 19 * Minute, 9, false, false},              // the count began again
  };
  TAddress_Guard guard;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.address << " at " << step.at_ms);
    bool blocking = false;
    for (int i = 0; i < step.failures; ++i) blocking = guard.Note_Failure(step.address, step.at_ms);
    EXPECT_EQ(blocking, step.blocking);
    EXPECT_EQ(guard.Is_Blocked(step.address, step.at_ms), step.blocked_after);
  }
}

TEST(AddressGuardTest, AddressesWhoseRefusalsRanOutAreForgotten) {
  TAddress_Guard guard;
  // A host on many addresses: one refusal each, and ten for one of them.
  for (uint32_t i = 0; i < 50000; ++i) guard.Note_Failure(0x0A000000 + i, 0);
  for (int i = 0; i < 9; ++i) guard.Note_Failure(0x0B000001, 1);
  EXPECT_EQ(guard.Addresses(), 50001);
  // Ten minutes on, what ran out goes; the block of ten minutes ago is still in force.
  guard.Note_Failure(0x0B000001, 2);
  EXPECT_TRUE(guard.Is_Blocked(0x0B000001, TAddress_Guard::Window_Ms));
  for (uint32_t i = 0; i < 20000; ++i) guard.Note_Failure(0x0C000000 + i, TAddress_Guard::Window_Ms);
  EXPECT_LE(guard.Addresses(), 20001);
  EXPECT_TRUE(guard.Is_Blocked(0x0B000001, TAddress_Guard::Window_Ms + 1));
}

}  // namespace
