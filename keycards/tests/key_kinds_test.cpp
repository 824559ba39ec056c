// The numbers every key writer of the installation shares: the position code a room
// controller maps back to the key slot, and the result codes' names of the logs.

#include <gtest/gtest.h>

#include "keycards/key_kinds.h"

namespace zento::keycards {
namespace {

TEST(KeyKindsTest, PositionCodeOfEveryKind) {
  struct Case {
    int kind;
    int code;
  };
  // Customer keys of slots 1..3 count down from 2, slots 4..7 go on from 6; the shop
  // employee key takes slot 1's code; staff, master and access keys have no slot.
  const Case cases[] = {{0, 2},  {1, 1},  {2, 0},  {9, 6},  {10, 7}, {11, 8}, {12, 9},
                        {7, 2},  {3, -1}, {4, -1}, {5, -1}, {6, -1}, {8, -1}, {-1, -1}, {13, -1}};
  for (const Case& c : cases) EXPECT_EQ(Kind_Position_Code(c.kind), c.code) << "kind " << c.kind;
}

TEST(KeyKindsTest, ResultTextsOfTheLogs) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "0 - NO_ERROR"},
      {5, "5 - ROOM_NOT_ALIVE"},
      {12, "12 - END"},
      {17, "17 - UKNOWN_KEY_TYPE"},
      {23, "23 - CLIENT_ASKED_ROOM_ALIVE"},
      {26, "26 - CLIENT_WAITING_ANSWER"},
      {27, "27 - EXTRA_ROOM_ENVOLVED"},
      {28, "28 - unhandled error code"},
      {-1, "-1 - unhandled error code"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyWriterErrorText(c.code).toStdString(), c.text);
  for (int code = 0; code <= 27; ++code) EXPECT_NE(Key_Result_Name(code), nullptr) << code;
  EXPECT_EQ(Key_Result_Name(28), nullptr);
}

}  // namespace
}  // namespace zento::keycards
