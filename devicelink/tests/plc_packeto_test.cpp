/*
 * Checks the setters and getters against the raw bytes of the frame, so that a moved position or
 * swapped nibbles fail even where a setter and its getter still agree.
 */
#include <gtest/gtest.h>

#include "devicelink/connection/plc_packeto.h"

namespace zento {
namespace {

TEST(PlcPacketoTest, InputKindsShareTheirByteByNibbles) {
  TPLC_Packeto p;
  p.Set_Input_Kind(1, 3);
  EXPECT_EQ(p.Get_Byte(2), 0x30);
  // Input 2 takes the low nibble of the byte and must leave input 1's high nibble alone: 0x30
  // becomes 0x35.
  p.Set_Input_Kind(2, 5);
  EXPECT_EQ(p.Get_Byte(2), 0x35);
  p.Set_Input_Kind(8, 0x1C);  // only the low four bits are kept
  EXPECT_EQ(p.Get_Byte(5), 0x0C);
  EXPECT_EQ(p.Get_Input_Kind(1), 3);
  EXPECT_EQ(p.Get_Input_Kind(2), 5);
  EXPECT_EQ(p.Get_Input_Kind(8), 12);
  EXPECT_EQ(p.Get_Input_Kind(9), 0);
  EXPECT_EQ(p.Get_Input_Kind(0), 0);
}

TEST(PlcPacketoTest, MapsAndDelaysSitAtTheirPositions) {
  TPLC_Packeto p;
  p.Set_Input_Map1(1, 0x81);
  p.Set_Input_Map2(8, 0x42);
  p.Set_Input_Map1(9, 0xFF);  // no such input: nothing
  EXPECT_EQ(p.Get_Byte(7), 0x81);
  EXPECT_EQ(p.Get_Byte(22), 0x42);
  EXPECT_EQ(p.Get_Input_Map1(1), 0x81);
  EXPECT_EQ(p.Get_Input_Map2(8), 0x42);
  EXPECT_EQ(p.Get_Input_Map1(9), 0);
  p.Set_Byte(24, 100 / PLC_Delay_Unit_Secs);  // D1 of 100 s is stored as 6
  EXPECT_EQ(p.Get_Byte(24), 6);
  // Whole units only: 100 s divides to 6, which reads back as 90.
  EXPECT_EQ(p.Get_Delay_Secs(1), 90);
  EXPECT_EQ(p.Get_Delay_Secs(4), 0);
}

}  // namespace
}  // namespace zento
