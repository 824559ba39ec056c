#include <gtest/gtest.h>

#include "core/rooms/global_lists.h"
#include "core/guests/pin_hash.h"
#include "core/guests/terminals.h"

namespace zento {
namespace {

class TerminalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Set_Test_Now(Encode_Date_Time(2024, 5, 17, 9, 30, 0));
  }
  void TearDown() override {
    Clear_Terminal_List();
    Clear_MAC_PIN_List();
    Reset_Test_Clock();
    Free_Global_Lists();
  }

  static TTerminal_Rec* Add_Terminal(uint32_t ip, uint16_t port, uint32_t mac_low = 0,
                                     uint32_t mac_high = 0, int32_t coder = 0) {
    TTerminal_Rec* t = New_Terminal_Rec();
    t->PC_IP = ip;
    t->PORT = port;
    t->XPORT_MAC = {mac_low, mac_high};
    t->QUARLEN_ID = coder;
    Terminals_List.Add(t);
    return t;
  }
  static TMAC_PIN* Add_Pair(const char* mac, const char* pin) {
    auto* pair = new TMAC_PIN(QLatin1String(mac), QLatin1String(pin));
    MAC_PIN_List.Add(pair);
    return pair;
  }
};

constexpr uint32_t Ip1 = 0xC0A80105;  // 192.168.1.5
constexpr uint32_t Ip2 = 0xC0A80106;

TEST_F(TerminalsTest, NewRecordIsZeroed) {
  TTerminal_Rec* t = New_Terminal_Rec();
  EXPECT_EQ(t->PC_IP, 0u);
  EXPECT_EQ(t->PORT, 0);
  EXPECT_EQ(t->XPORT_MAC[0], 0u);
  EXPECT_EQ(t->XPORT_MAC[1], 0u);
  EXPECT_TRUE(t->ONOMA.isEmpty());
  EXPECT_EQ(t->QUARLEN_ID, 0);
  EXPECT_FALSE(t->Has_PIN());
  EXPECT_EQ(t->PIN_CREATED, 0.0);
  EXPECT_FALSE(t->CLIENT_KNOWN);
  EXPECT_TRUE(t->CLIENT_MAC.isEmpty());
  delete t;
}

TEST_F(TerminalsTest, LookUps) {
  TTerminal_Rec* a = Add_Terminal(Ip1, 5000, 0x11223344, 0x5566, 7);
  TTerminal_Rec* b = Add_Terminal(Ip1, 6000, 0x5566, 0x11223344, 8);
  TTerminal_Rec* c = Add_Terminal(Ip2, 0, 0x1, 0x0, 7);

  const struct {
    Who_Ref who;
    TTerminal_Rec* found;
  } by_who[] = {
      {{Ip1, 0}, a},  // port 0: the address alone, the first such terminal
      {{Ip1, 6000}, b},
      {{Ip1, 7000}, nullptr},
      {{Ip2, 0}, c},
      {{Ip2, 5000}, nullptr},
      {{0, 0}, nullptr},
  };
  for (const auto& w : by_who)
    EXPECT_EQ(Find_Terminal(w.who), w.found) << std::hex << w.who.IP << " " << w.who.PORT;

  EXPECT_EQ(Find_Terminal_By_MAC(0x11223344, 0x5566), a);
  EXPECT_EQ(Find_Terminal_By_MAC(0x5566, 0x11223344), b);  // the halves keep their order
  EXPECT_EQ(Find_Terminal_By_MAC(0x11223344, 0), nullptr);

  EXPECT_EQ(Find_Terminal_By_Coder_Id(7), a);  // the first of two
  EXPECT_EQ(Find_Terminal_By_Coder_Id(8), b);
  EXPECT_EQ(Find_Terminal_By_Coder_Id(9), nullptr);
}

TEST_F(TerminalsTest, ClientMacTakesThePinOfItsPair) {
  TTerminal_Rec* t = Add_Terminal(Ip1, 5000);
  TTerminal_Rec* other = Add_Terminal(Ip2, 5000);
  TMAC_PIN* pair = Add_Pair("00-1A-2B-3C-4D-5E", "4711");
  Add_Pair("00-1A-2B-3C-4D-5F", "9999");

  Set_Terminal_Client_MAC(Ip1, true, QStringLiteral("00-1a-2b-3c-4d-5e"));
  EXPECT_TRUE(t->CLIENT_KNOWN);
  EXPECT_EQ(t->CLIENT_MAC, QStringLiteral("00-1A-2B-3C-4D-5E"));
  EXPECT_EQ(t->PIN_HASH, pair->PIN_HASH);
  EXPECT_EQ(t->PIN_CREATED, pair->PIN_CREATED);
  EXPECT_TRUE(Check_Terminal_PIN(t, QStringLiteral("4711")));
  for (const char* wrong : {"", "4712", "471", "47111", "9999"})
    EXPECT_FALSE(Check_Terminal_PIN(t, QLatin1String(wrong))) << wrong;
  EXPECT_FALSE(other->CLIENT_KNOWN);

  // A MAC without a pair leaves the terminal without a PIN.
  Set_Terminal_Client_MAC(Ip1, true, QStringLiteral("AA-BB-CC-DD-EE-FF"));
  EXPECT_TRUE(t->CLIENT_KNOWN);
  EXPECT_FALSE(t->Has_PIN());
  EXPECT_EQ(t->PIN_CREATED, 0.0);
  EXPECT_FALSE(Check_Terminal_PIN(t, QStringLiteral("4711")));

  Set_Terminal_Client_MAC(Ip1, true, QStringLiteral("00-1A-2B-3C-4D-5E"));
  ASSERT_TRUE(t->Has_PIN());
  Set_Terminal_Client_MAC(Ip1, false, QStringLiteral("00-1A-2B-3C-4D-5E"));
  EXPECT_FALSE(t->CLIENT_KNOWN);
  EXPECT_TRUE(t->CLIENT_MAC.isEmpty());
  EXPECT_FALSE(t->Has_PIN());
  EXPECT_EQ(t->PIN_CREATED, 0.0);

  // A long MAC text is cut to 20 characters; an unknown address changes nothing.
  Set_Terminal_Client_MAC(Ip1, true, QStringLiteral("0123456789abcdefghijKLMNO"));
  EXPECT_EQ(t->CLIENT_MAC, QStringLiteral("0123456789ABCDEFGHIJ"));
  Set_Terminal_Client_MAC(0x01020304, true, QStringLiteral("00-1A-2B-3C-4D-5E"));
  EXPECT_FALSE(other->CLIENT_KNOWN);
  EXPECT_FALSE(Check_Terminal_PIN(nullptr, QStringLiteral("4711")));
}

TEST_F(TerminalsTest, PairKeepsMacAndHashedPin) {
  TMAC_PIN pair(QStringLiteral("0123456789abcdefghijklmno"), QStringLiteral("123456"));
  EXPECT_EQ(pair.MAC, QStringLiteral("0123456789ABCDEFGHIJ"));
  EXPECT_EQ(pair.PIN_CREATED, Now());
  EXPECT_TRUE(Is_Secret_Hash(pair.PIN_HASH));
  EXPECT_TRUE(pair.Check_PIN(QStringLiteral("1234")));  // the first four characters
  EXPECT_FALSE(pair.Check_PIN(QStringLiteral("123456")));
  EXPECT_FALSE(pair.Check_PIN(QString()));

  pair.SetPIN(QString());
  EXPECT_FALSE(pair.Has_PIN());
  EXPECT_FALSE(pair.Check_PIN(QString()));

  // Two pairs of one PIN do not store the same text.
  TMAC_PIN a(QStringLiteral("A"), QStringLiteral("0000")), b(QStringLiteral("B"), QStringLiteral("0000"));
  EXPECT_NE(a.PIN_HASH, b.PIN_HASH);
}

TEST_F(TerminalsTest, StoredPinFromTheTable) {
  TMAC_PIN pair(QStringLiteral("M"), QString());
  const QString stored = Make_Secret_Hash(QStringLiteral("2468"), 1000);
  EXPECT_FALSE(pair.Set_Stored_PIN(stored));  // a hash is kept as it is
  EXPECT_EQ(pair.PIN_HASH, stored);
  EXPECT_TRUE(pair.Check_PIN(QStringLiteral("2468")));

  EXPECT_TRUE(pair.Set_Stored_PIN(QStringLiteral("1357")));  // in clear: hash it, write back
  EXPECT_TRUE(Is_Secret_Hash(pair.PIN_HASH));
  EXPECT_TRUE(pair.Check_PIN(QStringLiteral("1357")));

  EXPECT_FALSE(pair.Set_Stored_PIN(QString()));
  EXPECT_FALSE(pair.Has_PIN());
}

TEST_F(TerminalsTest, RemovePairByMac) {
  Add_Pair("AA-01", "1111");
  TMAC_PIN* second = Add_Pair("AA-02", "2222");
  EXPECT_TRUE(Remove_MAC_PIN(QStringLiteral("aa-01")));
  EXPECT_FALSE(Remove_MAC_PIN(QStringLiteral("aa-01")));
  EXPECT_FALSE(Remove_MAC_PIN(QStringLiteral("AA-03")));
  ASSERT_EQ(MAC_PIN_List.Count(), 1);
  EXPECT_EQ(MAC_PIN_List.RawList().first(), second);
}

}  // namespace
}  // namespace zento
