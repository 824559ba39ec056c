// The setup port's datagrams as bytes: every request against its byte vector, the reply
// table with its lengths and faulty lengths, the fields a settings reply gives and a
// write sets, the firmware text, the module state rule and the link mode byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicelink/network/module_setup_datagrams.h"

namespace zento {
namespace {

// Runs the datagram functions on plain byte vectors, with no socket involved. Requests are
// compared with expected bytes, some written as text and parsed by Hex, while replies start as the
// zeroed buffers from Reply, where length and byte 3 decide the kind. A request is a four-byte
// head ending in the command, then the record, so record byte n sits at datagram byte n + 4. The
// record tests fill buffers with marker values first, so that a byte wrongly written or wrongly
// left alone shows up.
TSetup_Bytes Hex(const std::string& text) {
  TSetup_Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

TSetup_Bytes Reply(int size, uint8_t kind) {
  TSetup_Bytes bytes(static_cast<std::size_t>(size), 0);
  // A reply of three bytes or fewer has no kind byte; the table's 3-byte case relies on this
  // guard.
  if (size > 3) bytes[3] = kind;
  return bytes;
}

TEST(ModuleSetupRequestsTest, PlainRequestsAreTheHeadAndTheCommand) {
  for (const uint8_t command : {SETUP_SEARCH, SETUP_ASK_SETTINGS, SETUP_ASK_LINK, SETUP_ASK_PINS})
    EXPECT_EQ(Setup_Request(command), (TSetup_Bytes{0, 0, 0, command})) << int(command);
}

TEST(ModuleSetupRequestsTest, RecordRequestsCarryTheirRecordUnchanged) {
  struct Case {
    uint8_t command;
    std::size_t record_size;
    std::size_t total;
  };
  // Each total is the record plus the four-byte head: 120 + 4 for the settings, 126 + 4 for the
  // others.
  const Case cases[] = {{SETUP_WRITE_SETTINGS, 120, 124},
                        {SETUP_LOCK, 126, 130},
                        {SETUP_SET_LINK, 126, 130},
                        {SETUP_WRITE_PINS, 126, 130}};
  for (const Case& c : cases) {
    TSetup_Bytes record(c.record_size);
    // Steps of 7 modulo 256 do not repeat within 126 bytes, so a shifted or swapped byte cannot go
    // unnoticed.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i * 7 + 1);
    const TSetup_Bytes bytes = Setup_Request(c.command, record);
    ASSERT_EQ(bytes.size(), c.total) << int(c.command);
    EXPECT_EQ(TSetup_Bytes(bytes.begin(), bytes.begin() + 4), (TSetup_Bytes{0, 0, 0, c.command}));
    EXPECT_EQ(TSetup_Bytes(bytes.begin() + 4, bytes.end()), record);
    // A record of the wrong size, or a command without a record, gives nothing.
    EXPECT_TRUE(Setup_Request(c.command, TSetup_Bytes(c.record_size - 1)).empty());
  }
  // 120 bytes is a valid size for the settings write, so it is the command that causes the refusal
  // here.
  EXPECT_TRUE(Setup_Request(SETUP_SEARCH, TSetup_Bytes(120)).empty());
}

TEST(ModuleSetupRequestsTest, IpSetupNamesTheModuleByItsLastTwoMacBytes) {
  EXPECT_EQ(IP_Setup_Request({0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, {192, 168, 0, 20}),
            Hex("00 00 00 FC 49 50 2D 53 45 54 55 50 00 00 44 55 C0 A8 00 14"));
}

TEST(ModuleSetupRequestsTest, LockAndUnlockRecords) {
  for (const bool lock : {true, false}) {
    const auto record = Lock_Record(lock);
    const TSetup_Bytes bytes = Setup_Request(SETUP_LOCK, record);
    ASSERT_EQ(bytes.size(), 130u);
    EXPECT_EQ(bytes[3], 0xC1);
    EXPECT_EQ(bytes[4], lock ? 0x63 : 0x00);
    EXPECT_EQ(bytes[4 + 48], lock ? 0x80 : 0x01);
    int others = 0;
    // Counts the nonzero bytes apart from 0 and 48, so a total of 0 proves that the two lock
    // records differ from blank in those places alone.
    for (std::size_t i = 0; i < record.size(); ++i)
      if (i != 0 && i != 48) others += record[i] != 0;
    EXPECT_EQ(others, 0);
  }
}

TEST(ModuleSetupRepliesTest, ClassifiedByByteThreeAndLength) {
  using K = TSetup_Reply_Kind;
  struct Case {
    int size;
    uint8_t kind;
    K expected;
    bool faulty;
  };
  // The rows sit on the length limits. Too short is Dropped and not faulty, while too long keeps
  // its kind and is marked faulty: F7 is good from 30 to 130 bytes and faulty at 131. For B3 the
  // length picks the kind: 130 bytes is a record, 20 an acknowledgement.
  const Case cases[] = {
      {29, 0xF7, K::Dropped, false},      {30, 0xF7, K::Search, false},
      {130, 0xF7, K::Search, false},      {131, 0xF7, K::Search, true},
      {123, 0xF9, K::Dropped, false},     {124, 0xF9, K::Settings, false},
      {125, 0xF9, K::Settings, true},     {130, 0xB3, K::Link_Record, false},
      {130, 0xD3, K::Link_Record, false}, {129, 0xD3, K::Dropped, false},
      {20, 0xB3, K::Link_Ack, false},     {4, 0xB1, K::Lock_Ack, false},
      {4, 0xFB, K::Written, false},       {4, 0xB0, K::Written, false},
      {5, 0xFB, K::Written, true},        {3, 0xFB, K::Dropped, false},
      {130, 0xD7, K::Dropped, false},     {4, 0xB7, K::Dropped, false},
  };
  for (const Case& c : cases) {
    const TSetup_Reply reply = Classify_Setup_Reply(Reply(c.size, c.kind));
    // The size is streamed before std::hex, which stays in force afterwards, so it prints in
    // decimal and the kind in hex.
    EXPECT_EQ(reply.kind, c.expected) << c.size << " bytes of " << std::hex << int(c.kind);
    EXPECT_EQ(reply.faulty, c.faulty) << c.size << " bytes of " << std::hex << int(c.kind);
  }
}

TEST(ModuleSetupRepliesTest, TheMainWindowsSocketTakesItsOwnKinds) {
  using K = TDiscovery_Reply_Kind;
  struct Case {
    int size;
    uint8_t kind;
    uint8_t byte0;
    K expected;
  };
  // B7 and D7, which the setup classifier drops, are taken here, while F9 and FB become Other. A
  // search reply of valid length is also Other when byte 0 is 17 or 18.
  const Case cases[] = {{30, 0xF7, 0, K::Search},      {30, 0xF7, 2, K::Search},     {30, 0xF7, 17, K::Other},
                        {30, 0xF7, 18, K::Other},      {29, 0xF7, 0, K::Other},      {4, 0xB7, 0, K::Pins_Taken},
                        {130, 0xD7, 0, K::Pin_Record}, {129, 0xD7, 0, K::Other},     {124, 0xF9, 0, K::Other},
                        {4, 0xFB, 0, K::Other}};
  for (const Case& c : cases) {
    TSetup_Bytes bytes = Reply(c.size, c.kind);
    bytes[0] = c.byte0;
    EXPECT_EQ(Classify_Discovery_Reply(bytes), c.expected) << c.size << " " << std::hex << int(c.kind);
  }
}

TEST(ModuleSetupRepliesTest, SearchReplyFacts) {
  TSetup_Bytes bytes = Reply(30, 0xF7);
  const uint8_t mac[] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  // The MAC fills bytes 24 to 29, the very end of the shortest search reply accepted.
  for (int i = 0; i < 6; ++i) bytes[24 + i] = mac[i];
  EXPECT_EQ(Search_Reply_MAC(bytes), (std::array<uint8_t, 6>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}));
  struct Firmware {
    uint8_t byte6, byte7;
    const char* text;
  };
  // Byte 7 comes first, in hex without padding, then the first digit of byte 6 in unpadded hex:
  // 0x0A gives "a", and 0xAB also gives "a", not "b".
  for (const Firmware& f : {Firmware{0x05, 0x06, "6.5"}, Firmware{0x0A, 0x06, "6.a"}, Firmware{0x00, 0x00, "0.0"},
                            Firmware{0xAB, 0x1C, "1c.a"}, Firmware{0xFF, 0xFF, "ff.f"}})
    EXPECT_EQ(Module_Firmware_Text(f.byte6, f.byte7), f.text);
}

TEST(ModuleSetupRepliesTest, ModuleStateFromBytesZeroAndOne) {
  struct Case {
    int state;
    uint8_t byte0, byte1;
    int expected;
  };
  // The pairs 0/0, 1/1, 17/1, 2/2 and 18/2 make byte 0 the new state, whatever it was before.
  // Other pairs keep the old state, so 7 with 2/1 stays 7.
  const Case cases[] = {
      {-1, 0, 0, 0},   {5, 0, 0, 0},    {-1, 1, 1, 1},   {-1, 17, 1, 17}, {-1, 2, 2, 2},
      {-1, 18, 2, 18}, {-1, 1, 2, -1},  {7, 2, 1, 7},    {-1, 0, 3, -1},  {3, 4, 4, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Next_Module_State(c.state, c.byte0, c.byte1), c.expected)
        << c.state << " " << int(c.byte0) << " " << int(c.byte1);
}

TEST(ModuleSetupRecordTest, SettingsReplyFillsOnlyTheFieldsItGives) {
  TRecord_0_Bytes record;
  // The copied values run no higher than 123, so 0xEE can only mean an untouched byte.
  record.fill(0xEE);
  TSetup_Bytes reply(124);
  for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i);
  Take_Settings_Reply(record, reply);
  for (int i = 0; i < Setup_Record_0_Size; ++i) {
    // Each reply byte holds its own index, so a copied record byte i must read i + 4: record byte
    // 12 becomes 16.
    const bool given = (i >= 4 && i <= 5) || (i >= 12 && i <= 18) || (i >= 22 && i <= 27) || i >= 112;
    EXPECT_EQ(record[i], given ? i + 4 : 0xEE) << "record byte " << i;
  }
  // The configured own address is kept apart: bytes 0..3 keep the last address.
  EXPECT_EQ(Settings_Reply_Own_Address(reply), 0x04050607u);
  EXPECT_EQ(Record_Own_Address(record), 0xEEEEEEEEu);
  // One byte short gives address 0, although the bytes present would have read as 0x01010101.
  EXPECT_EQ(Settings_Reply_Own_Address(TSetup_Bytes(123, 1)), 0u);
  TRecord_0_Bytes untouched;
  untouched.fill(1);
  Take_Settings_Reply(untouched, TSetup_Bytes(123));
  EXPECT_EQ(untouched[0], 1);
}

TEST(ModuleSetupRecordTest, WriteSetsTheTableFields) {
  struct Case {
    int type;
    uint8_t baud;
  };
  for (const Case& c : {Case{MODULE_TYPE_NOT_QUARLEN, 10}, Case{MODULE_TYPE_QUARLEN, 0}, Case{MODULE_TYPE_NETPORT, 8}}) {
    TRecord_0_Bytes record{};
    record[16] = 0xF3;  // bits 1..0 are kept
    // Nonzero beforehand, so the zeros expected later prove that the write clears these four
    // bytes.
    for (int i = 12; i <= 15; ++i) record[i] = 0x99;
    record[40] = 0x77;
    TModule_Write write;
    write.own_address = 0x0A630005;
    write.tcp_port = 1200;
    write.host = 0x0A630001;
    write.type = c.type;
    write.mac = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    Fill_Write_Record(record, write);
    const TSetup_Bytes bytes = Setup_Request(SETUP_WRITE_SETTINGS, record);
    ASSERT_EQ(bytes.size(), 124u);
    EXPECT_EQ(TSetup_Bytes(bytes.begin() + 4, bytes.begin() + 8), (TSetup_Bytes{10, 99, 0, 5}));
    for (int i = 12; i <= 15; ++i) EXPECT_EQ(record[i], 0);
    // 0xF3 keeps its low two bits, 3, and the rest is replaced by 0x4C, giving 0x4F.
    EXPECT_EQ(record[16], 0x4F);
    EXPECT_EQ(record[17], c.baud);
    // The port is stored low byte first, 1200 being 0x04B0, unlike the addresses, which go high
    // byte first.
    EXPECT_EQ(record[22], 0xB0);
    EXPECT_EQ(record[23], 0x04);
    EXPECT_EQ(TSetup_Bytes(record.begin() + 24, record.begin() + 28), (TSetup_Bytes{10, 99, 0, 1}));
    // The last three MAC bytes as text fill the record's final eight bytes exactly, leaving no
    // room for a terminator.
    EXPECT_EQ(std::string(record.begin() + 112, record.end()), "33-44-55");
    EXPECT_EQ(record[40], 0x77);  // bytes the write does not name stay
  }
}

TEST(ModuleSetupRecordTest, LinkModeReadFromTheLowBitsWrittenAsTheWholeByte) {
  struct Case {
    uint8_t byte77;
    int mode;
  };
  // Only the low three bits count: 0xFA ends in 2 and gives mode 1, 0x0D ends in 5 and gives mode
  // 4. The values 1 and 6 fall back to mode 0.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 4}, Case{6, 0},
                        Case{0xFA, 1}, Case{0x0D, 4}})
    EXPECT_EQ(Link_Mode_Of(c.byte77), c.mode) << int(c.byte77);
  // Indexed by mode, so it needs an entry for each one; raising Link_Mode_Count without extending
  // it would read past the end.
  const uint8_t written[] = {0, 2, 3, 4, 5};
  for (int mode = 0; mode < Link_Mode_Count; ++mode) {
    EXPECT_EQ(Link_Mode_Byte(mode), written[mode]);
    EXPECT_EQ(Link_Mode_Of(Link_Mode_Byte(mode)), mode);
  }
  // A mode outside the range is written as 0, the same byte as mode 0.
  EXPECT_EQ(Link_Mode_Byte(7), 0);
}

}  // namespace
}  // namespace zento
