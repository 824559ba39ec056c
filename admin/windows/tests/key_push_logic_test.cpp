// The key-code pushes and the upgrade: packets, targets, the debug line and the counting
// of the answers.

#include <gtest/gtest.h>

#include "admin/windows/key_push_logic.h"

namespace zento {
namespace {

const std::array<uint8_t, 3> Hotel{0x12, 0x34, 0x56};
const std::array<uint8_t, 8> Pattern{0x4D, 0x9A, 0x27, 0xE3, 0x5C, 0x81, 0x3F, 0xD6};
const std::array<uint8_t, 8> Master{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};

TEST(KeyPushTest, PacketsOfEachButton) {
  const struct {
    int tag;
    TKey_Data data;
  } cases[] = {
      {Key_Push_Clear, {}},
      {Key_Push_Access, {0xB1, 0x12, 0x34, 0x56, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0, 0xB4, 0, 0, 0, 0xB5, 0, 0, 0}},
      {Key_Push_Maintainer, {0xB1, 0x12, 0x34, 0x56, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0, 0xB4, 0, 0, 0x0E, 0xB5, 0, 0, 0}},
      {Key_Push_Cleaner, {0xB1, 0x12, 0x34, 0x56, 0xB2, 0, 0, 0, 0xB3, 0, 0, 0, 0xB4, 0, 0, 0x0F, 0xB5, 0, 0, 0}},
      {Key_Push_Master, {0x12, 0x12, 0x34, 0x56, 0x4D, 0x9A, 0x27, 0xE3, 0x5C, 0x81, 0x3F, 0xD6, 0xA1, 0xA2, 0xA3, 0xA4,
                         0xA5, 0xA6, 0xA7, 0xA8}},
  };
  for (const auto& c : cases) EXPECT_EQ(Key_Push_Data(c.tag, Hotel, Pattern, Master), c.data) << c.tag;
  // The debug line never carries a code byte.
  const QString line = Key_Push_Log_Line(Key_Push_Master, Key_Push_Data(Key_Push_Master, Hotel, Pattern, Master));
  EXPECT_TRUE(line.startsWith(QStringLiteral("updating keys: Y=5 12 ** ** ** ** ")));
  for (const char* code : {"34", "56", "4D", "D6", "A1", "A8"})
    EXPECT_FALSE(line.contains(QString::fromLatin1(code))) << code;
  // The other pushes show their fixed markers.
  EXPECT_TRUE(Key_Push_Log_Line(Key_Push_Cleaner, Key_Push_Data(Key_Push_Cleaner, Hotel, Pattern, Master))
                  .startsWith(QStringLiteral("updating keys: Y=4 B1 ** ** ** B2 ")));
}

TEST(KeyPushTest, TargetsOfPushesAndUpgrades) {
  const std::vector<TPush_Device> devices{
      {1, 0, false, true, false, true},   // a checked room
      {2, 0, false, true, true, false},   // a silent room
      {3, 3, false, true, false, false},  // a main door
      {4, 1, false, true, false, true},   // an encoder
      {5, 9, false, true, false, false},  // kind 9
      {6, 0, true, true, false, false},   // a virtual room
      {7, 2, false, false, false, true},  // no connection
  };
  EXPECT_EQ(Key_Push_Targets(Key_Push_Access, false, devices), (std::vector<int32_t>{3}));
  EXPECT_EQ(Key_Push_Targets(Key_Push_Access, true, devices), (std::vector<int32_t>{3}));
  EXPECT_EQ(Key_Push_Targets(Key_Push_Cleaner, false, devices), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(Key_Push_Targets(Key_Push_Cleaner, true, devices), (std::vector<int32_t>{1, 2, 3, 5, 6}));
  EXPECT_EQ(Upgrade_Targets(true, devices), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(Upgrade_Targets(false, devices), (std::vector<int32_t>{1}));
  EXPECT_EQ(Upgrade_Count(false, devices), 3);
}

TEST(KeyPushTest, AnswersAreCountedAndSilenceFails) {
  TAnswer_Count count;
  count.Start({1, 2, 3}, false);
  count.Answer(1, true, QStringLiteral("101"));
  count.Answer(1, true, QStringLiteral("101"));  // once per device
  count.Answer(2, true, QStringLiteral("102"));
  EXPECT_FALSE(count.Finished());
  EXPECT_EQ(count.Answer_Text(), QStringLiteral("(updated <b><font color=\"clBlue\">2<font color=\"clBlack\"></b>)"));
  count.Time_Out([](int32_t aa) { return QStringLiteral("room %1").arg(aa); });
  EXPECT_TRUE(count.Finished());
  EXPECT_EQ(count.Answer_Text(), QStringLiteral("(updated <b><font color=\"clBlue\">2<font color=\"clBlack\"></b>) and "
                                                "(failed <b><font color=\"clRed\">1<font color=\"clBlack\"></b>)"));
  EXPECT_EQ(count.Failure_List(), (QStringList{"Devices on which the update failed", "room 3 (no answer)"}));
  EXPECT_FALSE(count.Enable_At_Once());  // some done, some failed: the re-enable timer

  count.Start({7, 8}, true);
  count.Answer(7, false, QStringLiteral("ENC"));
  count.Answer(8, false, QStringLiteral("201"));
  EXPECT_TRUE(count.Finished());
  EXPECT_TRUE(count.Enable_At_Once());
  EXPECT_EQ(count.Failure_List().first(), QStringLiteral("Devices on which the upgrade failed"));
}

TEST(KeyPushTest, AnswersOfDevicesNotAddressedAreNotCounted) {
  // Device 9 was addressed by an earlier push whose answers timed out; its late "done"
  // must neither finish this push nor count as the code having reached a device.
  TAnswer_Count count;
  count.Start({1, 2}, false);
  count.Answer(9, true, QStringLiteral("109"));
  count.Answer(9, false, QStringLiteral("109"));
  EXPECT_EQ(count.Done(), 0);
  EXPECT_EQ(count.Failed(), 0);
  EXPECT_TRUE(count.Failure_List().isEmpty());
  EXPECT_EQ(count.Awaiting(), (std::vector<int32_t>{1, 2}));
  count.Answer(0, false, QString());  // an answer without a device still counts
  count.Answer(2, false, QStringLiteral("102"));
  EXPECT_TRUE(count.Finished());
  EXPECT_EQ(count.Done(), 0);
  EXPECT_EQ(count.Failure_List(), (QStringList{"Devices on which the update failed", "102"}));
}

}  // namespace
}  // namespace zento
