/*
 * Checks the slot that holds at most one installed provider for a type, with a neutral stand-by
 * answering while it is empty. A later install replaces an earlier one, and removal works only for
 * the provider that is in place.
 */
#include <gtest/gtest.h>

#include "core/services/service_slot.h"

namespace zento {
namespace {

class TAnswer {
 public:
  virtual ~TAnswer() = default;
  virtual int Answer() const = 0;
};

class TNo_Answer final : public TAnswer {
 public:
  int Answer() const override { return 0; }
};

class TFixed_Answer : public TAnswer {
 public:
  explicit TFixed_Answer(int answer) : answer_(answer) {}
  int Answer() const override { return answer_; }

 private:
  int answer_;
};

// Looks the provider up afresh on each call, so it follows every install and removal.
int Current_Answer() { return Installed_Or<TAnswer, TNo_Answer>().Answer(); }

TEST(ServiceSlot, AProviderAnswersFromItsInstallUntilItIsTakenOutAndNeverAfterAnotherCame) {
  TFixed_Answer first(1), second(2);
  EXPECT_EQ(Installed<TAnswer>(), nullptr);
  EXPECT_EQ(Current_Answer(), 0) << "the neutral answer while none is installed";

  Install<TAnswer>(&first);
  EXPECT_EQ(Current_Answer(), 1);
  Install<TAnswer>(&second);
  Remove<TAnswer>(&first);  // the first one's end leaves the later one in place
  EXPECT_EQ(Current_Answer(), 2);
  Remove<TAnswer>(&second);
  EXPECT_EQ(Installed<TAnswer>(), nullptr);
  Remove<TAnswer>(&second);  // twice is harmless
  EXPECT_EQ(Current_Answer(), 0);

  {
    // The scoped form installs here and removes at the end of the block.
    TService_Install<TAnswer> installed(first);
    EXPECT_EQ(Installed<TAnswer>(), &first);
  }
  EXPECT_EQ(Installed<TAnswer>(), nullptr);
}

}  // namespace
}  // namespace zento
