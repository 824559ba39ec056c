/*
 * Checks the byte layout of the setup records, the device's address texts and the five-byte GIO
 * answer by setting values through the accessors and reading raw bytes back, or the other way
 * round. Bytes put in with Load bring in contents the setters are not asked for, such as an
 * unknown parity or mode. Pins and address bytes count from 1 and are also tried with an index
 * past the end, which must change nothing. The sizes 120, 126 and 75 are checked too, since the
 * offsets count from the start of the record.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "devicelink/network/xport_device.h"
#include "devicelink/network/xport_setup_records.h"

namespace zento {
namespace {

TEST(XportSetupRecord0Test, DefaultsAreTheModuleDefaults) {
  // The constructor takes the remote port from the global settings, so 1234 has to be in place
  // before r is built. The old value goes back before the first assertion, so a failed ASSERT
  // cannot leave the changed port to later tests.
  const TPort_Setting saved = Settings.TCP_PORT;
  Settings.TCP_PORT.Port = 1234;
  TXport_Setup_record_0 r;
  Settings.TCP_PORT = saved;

  const QByteArray bytes = r.As_String();
  ASSERT_EQ(bytes.size(), 120);
  EXPECT_EQ(r.IP_Text(), "0.0.0.0");
  EXPECT_EQ(r.Get_Byte(7), 0x41);
  EXPECT_EQ(r.Get_Byte(16), 0x4C);
  EXPECT_EQ(r.Get_Stop_Bits(), 1);
  EXPECT_EQ(r.Parity_Text(), "none");
  EXPECT_EQ(r.Get_Data_Bits(), 8);
  EXPECT_EQ(r.Baud_Text(), "230400");
  EXPECT_EQ(r.Get_Remote_Port(), 1234);
  // 1234 is 0x04D2, so 0xD2 sits at byte 22 and 0x04 at byte 23.
  EXPECT_EQ(static_cast<uint8_t>(bytes[22]), 1234 & 0xFF);  // low byte first
  EXPECT_EQ(static_cast<uint8_t>(bytes[23]), 1234 >> 8);
  EXPECT_EQ(r.Remote_IP_Text(), "192.168.0.1");
  EXPECT_EQ(r.Get_Byte(28), 0xC5);
  EXPECT_EQ(r.Get_Byte(34), 0xC4);
  for (int i = 112; i < 120; ++i) EXPECT_EQ(r.Get_Byte(i), 0) << i;
}

TEST(XportSetupRecord0Test, SerialModeBits) {
  TXport_Setup_record_0 r;
  r.Set_Stop_Bits(2);
  // Bits 6 and 7 hold the stop bits: 0x4C has 01 there for one, and 11 for two turns the byte into
  // 0xCC.
  EXPECT_EQ(r.Get_Byte(16), 0xCC);
  EXPECT_EQ(r.Get_Stop_Bits(), 2);
  r.Set_Stop_Bits(1);
  EXPECT_EQ(r.Get_Byte(16), 0x4C);

  struct { int parity; const char* text; } parities[] = {{2, "even"}, {1, "odd"}, {0, "none"}, {7, "none"}};
  for (const auto& c : parities) {
    r.Set_Parity(c.parity);
    EXPECT_EQ(r.Parity_Text(), c.text) << c.parity;
  }
  // 10 in bits 4..5 is no parity the module knows.
  TXport_Setup_record_0 odd;
  // 16 + 1 + 103 bytes make the 120 of a full record and put 0x20 on byte 16, the serial mode.
  odd.Load(QByteArray(16, 0) + QByteArray(1, char(0x20)) + QByteArray(103, 0));
  EXPECT_EQ(odd.Parity_Text(), "????");

  r.Set_Data_Bits(7);
  // Bits 2 and 3 hold the data bits: 11 is eight, and 10, seen as 0x08 under the mask, is seven.
  // The 9 below ends as eight.
  EXPECT_EQ(r.Get_Byte(16) & 0x0C, 0x08);
  EXPECT_EQ(r.Get_Data_Bits(), 7);
  r.Set_Data_Bits(9);
  EXPECT_EQ(r.Get_Data_Bits(), 8);
  EXPECT_EQ(r.Get_Byte(16), 0x4C);  // the other fields untouched
}

TEST(XportSetupRecord0Test, BaudCodes) {
  TXport_Setup_record_0 r;
  // Code 12 is not kept as given: the record ends at 10. Further down, 11 is written straight into
  // byte 17 to get an unknown rate into the record.
  r.Set_Baud_Code(12);
  EXPECT_EQ(r.Get_Baud_Code(), 10);
  EXPECT_EQ(r.Baud_Text(), "230400");
  r.Set_Baud_Code(8);
  EXPECT_EQ(r.Baud_Text(), "115200");
  r.Set_Baud_Code(0);
  EXPECT_EQ(r.Baud_Text(), "38400");
  QByteArray bytes = r.As_String();
  bytes[17] = 11;
  ASSERT_TRUE(r.Load(bytes));
  EXPECT_EQ(r.Baud_Text(), "????");
}

TEST(XportSetupRecord0Test, TextFieldIsPaddedWithZeroBytes) {
  TXport_Setup_record_0 r;
  r.Set_Text_Field("0A-1B-2C");
  EXPECT_EQ(r.As_String().mid(112, 8), QByteArray("0A-1B-2C"));
  // The shorter text replaces a full one, so the six zero bytes show that the old tail "-1B-2C" is
  // cleared.
  r.Set_Text_Field("AB");
  EXPECT_EQ(r.As_String().mid(112, 8), QByteArray("AB") + QByteArray(6, 0));
  r.Set_Text_Field("123456789");  // only the first eight
  EXPECT_EQ(r.As_String().mid(112, 8), QByteArray("12345678"));
  EXPECT_EQ(r.As_String().size(), 120);
}

TEST(XportSetupRecord0Test, SetIpStopsAtABadPart) {
  struct Case {
    const char* text;
    bool ok;
    const char* stored;
  } cases[] = {
      {"10.0.0.5", true, "10.0.0.5"},
      {"192.168.1.x", false, "192.168.1.9"},  // the fourth byte keeps its value
      {"300.1.2.3", false, "9.9.9.9"},        // not an address byte: nothing stored
      {"10..0.5", false, "10.9.9.9"},
      {" 10. 1.2.3 ", true, "10.1.2.3"},
  };
  for (const auto& c : cases) {
    TXport_Setup_record_0 r;
    ASSERT_TRUE(r.Set_IP("9.9.9.9"));
    EXPECT_EQ(r.Set_IP(c.text), c.ok) << c.text;
    EXPECT_EQ(r.IP_Text(), c.stored) << c.text;
  }
}

TEST(XportSetupRecord0Test, AddressFields) {
  TXport_Setup_record_0 r;
  // Value has the first octet in its highest byte: 0xC0, 0xA8, 0x01, 0x05 read as 192.168.1.5. The
  // IP of TXport_Device, tested below, runs the other way.
  r.Value = 0xC0A80105;
  EXPECT_EQ(r.Value_IP_Text(), "192.168.1.5");
  r.Set_Remote_IP_Byte(1, 10);
  r.Set_Remote_IP_Byte(4, 7);
  r.Set_Remote_IP_Byte(5, 99);  // no such byte
  EXPECT_EQ(r.Remote_IP_Text(), "10.168.0.7");
  r.Set_Remote_Port(0x1234);
  EXPECT_EQ(r.Get_Byte(22), 0x34);
  EXPECT_EQ(r.Get_Byte(23), 0x12);
  r.Set_Record_Byte_12_15(1, 0xAA);
  r.Set_Record_Byte_12_15(4, 0xBB);
  EXPECT_EQ(r.Get_Byte(12), 0xAA);
  EXPECT_EQ(r.Get_Byte(15), 0xBB);
  EXPECT_FALSE(r.Load(QByteArray(119, 0)));  // a short record changes nothing
  EXPECT_EQ(r.Get_Byte(12), 0xAA);
}

TEST(XportSetupRecordsTest, RecordOneThreeAndEightDefaults) {
  TXport_Setup_record_1 k1(1), k0(0);
  ASSERT_EQ(k1.As_String().size(), 126);
  EXPECT_EQ(k1.Get_Byte(0), 99);
  EXPECT_EQ(k1.Get_Byte(48), 128);
  EXPECT_EQ(k0.Get_Byte(0), 0);
  EXPECT_EQ(k0.Get_Byte(48), 1);

  TXport_Setup_record_3 r3;
  const QByteArray b3 = r3.As_String();
  ASSERT_EQ(b3.size(), 126);
  // Counting the non-zero bytes catches a stray default at an offset that is not compared by
  // value.
  int nonZero = 0;
  for (char c : b3) nonZero += c != 0;
  EXPECT_EQ(nonZero, 6);
  EXPECT_EQ(r3.Get_Byte(1), 250);
  EXPECT_EQ(r3.Get_Byte(100), 88);
  EXPECT_EQ(r3.Get_Mode_Code(), 0);
  // Byte 77 holds the mode code plus one, with 0 for code 0: 4 is stored as 5 and 1 as 2. Reading
  // takes the low three bits, so 6 matches no mode and gives code 0.
  r3.Set_Mode_Code(4);
  EXPECT_EQ(r3.Get_Byte(77), 5);
  EXPECT_EQ(r3.Get_Mode_Code(), 4);
  QByteArray high = r3.As_String();
  high[77] = char(0xFA);  // low three bits 2: code 1, whatever the other bits
  ASSERT_TRUE(r3.Load(high));
  EXPECT_EQ(r3.Get_Mode_Code(), 1);
  high[77] = 6;
  ASSERT_TRUE(r3.Load(high));
  EXPECT_EQ(r3.Get_Mode_Code(), 0);
  // A mode is written as the whole byte, whatever the other bits held.
  high[77] = char(0xFA);
  ASSERT_TRUE(r3.Load(high));
  r3.Set_Mode_Code(1);
  EXPECT_EQ(r3.Get_Byte(77), 2);
  r3.Set_Mode_Code(0);
  EXPECT_EQ(r3.Get_Byte(77), 0);

  EXPECT_EQ(TXport_Setup_record_8().As_String(), QByteArray(75, 0));
}

TEST(XportSetupRecord7Test, PinCodes) {
  struct Case {
    int pin;
    uint8_t stored;
    int code;
  } cases[] = {{1, 0, 1}, {1, 4, 2}, {1, 5, 3}, {1, 10, 4}, {1, 3, 0},  {2, 2, 1}, {2, 7, 3},
               {2, 0, 0}, {3, 1, 1}, {3, 3, 2}, {3, 9, 4},  {3, 11, 5}, {3, 2, 0}};
  // The pins have different tables for the byte at pin - 1: a stored 0 is code 1 on pin 1, but no
  // known value, hence code 0, on pin 2.
  for (const auto& c : cases) {
    QByteArray bytes(126, 0);
    bytes[c.pin - 1] = static_cast<char>(c.stored);
    TXport_Setup_record_7 r;
    ASSERT_TRUE(r.Load(bytes));
    EXPECT_EQ(r.Get_Pin_Code(c.pin), c.code) << "pin " << c.pin << " byte " << int(c.stored);
  }

  TXport_Setup_record_7 r(1);
  EXPECT_EQ(r.As_String(), QByteArray(126, 0));
  EXPECT_FALSE(r.Is_Room_Pin_Setup());
  r.Set_Pin_Code(1, 3);
  r.Set_Pin_Code(2, 3);
  r.Set_Pin_Code(3, 4);
  r.Set_Pin_Code(2, 4);  // outside pin 2's table: unchanged
  r.Set_Pin_Code(4, 1);  // no pin 4
  // A pin's flag is bit 7 of byte 6 + 2 * pin, which puts pins 1 to 3 on bytes 8, 10 and 12.
  for (int pin = 1; pin <= 3; ++pin) r.Set_Pin_Flag(pin, 1);
  r.Set_Pin_Flag(1, 2);  // changes nothing
  r.Set_Last_Byte(1);
  EXPECT_TRUE(r.Is_Room_Pin_Setup());
  const QByteArray b = r.As_String();
  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(b[1], 7);
  EXPECT_EQ(b[2], 9);
  EXPECT_EQ(static_cast<uint8_t>(b[8]), 0x80);
  EXPECT_EQ(static_cast<uint8_t>(b[10]), 0x80);
  EXPECT_EQ(static_cast<uint8_t>(b[12]), 0x80);
  EXPECT_EQ(b[125], 1);
  r.Set_Pin_Flag(2, 0);
  EXPECT_FALSE(r.Get_Pin_Flag(2));
  EXPECT_TRUE(r.Get_Pin_Flag(3));
}

TEST(XportDeviceTest, AddressTextsAndMac) {
  TXport_Device d;
  EXPECT_EQ(d.Index, -1);
  EXPECT_EQ(d.Firmware, "?.??");
  EXPECT_EQ(d.Record_0.Get_Byte(16), 0x4C);
  d.IP = 0x0501A8C0;  // first octet in the lowest byte
  EXPECT_EQ(d.IP_Text(), "192.168.1.5");
  const uint8_t mac[] = {0x00, 0x20, 0x4A, 0x0B, 0xC1, 0xFF};
  // MAC byte 1 is the leftmost in the text and the highest in the 48 bits of the number.
  for (int n = 1; n <= 6; ++n) d.Set_MAC_Byte(n, mac[n - 1]);
  d.Set_MAC_Byte(7, 1);
  EXPECT_EQ(d.MAC_Text(), "00-20-4A-0B-C1-FF");
  EXPECT_EQ(d.MAC_As_Int64(), 0x00204A0BC1FFull);
  EXPECT_EQ(d.Get_MAC_Byte(3), 0x4A);
}

TEST(XportGioResponseTest, FiveByteAnswer) {
  TXPort_GIO_Response r;
  EXPECT_EQ(r.As_String(), QByteArray(5, 0));
  EXPECT_FALSE(r.Load(QByteArray(1, char(0xFF))));  // a refusal is no answer
  // The outputs are in the second and third byte: 0x81 has bits 0 and 7 set, outputs 1 and 8, and
  // 0x21 has bits 0 and 5, outputs 9 and 14.
  ASSERT_TRUE(r.Load(QByteArray::fromHex("1b81210000")));
  EXPECT_TRUE(r.Output_On(1));
  EXPECT_TRUE(r.Output_On(8));
  EXPECT_FALSE(r.Output_On(2));
  EXPECT_TRUE(r.Output_On(9));
  EXPECT_TRUE(r.Output_On(14));
  EXPECT_FALSE(r.Output_On(15));
}

}  // namespace
}  // namespace zento
