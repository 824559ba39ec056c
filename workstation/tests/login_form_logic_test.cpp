// The login window's decisions: request 10, the wait, the station's answers and the
// operator they set.

#include <gtest/gtest.h>

#include "workstation/cur_user.h"
#include "workstation/login_form_logic.h"
#include "workstation/ws_model.h"

namespace zento::ws {
namespace {

// The block of message 1619 at the offsets the login record gives them.
TLogin_Answer_Block Block(uint8_t result, int32_t aa = 0, bool admin = false, const QByteArray& name = {},
                          uint32_t gs_show = 0) {
  // Byte 0 is the result, 1 to 4 the AA, 5 the admin flag, 6 the name's length, 7 to 16 the name
  // and 17 to 20 gs_show, both numbers with the low byte first. A name may have ten characters at
  // most; the next would fall on gs_show's bytes.
  TLogin_Answer_Block b{};
  b[0] = result;
  for (int i = 0; i < 4; ++i) b[1 + i] = static_cast<uint8_t>(static_cast<uint32_t>(aa) >> (8 * i));
  b[5] = admin ? 1 : 0;
  b[6] = static_cast<uint8_t>(name.size());
  for (int i = 0; i < name.size(); ++i) b[7 + i] = static_cast<uint8_t>(name[i]);
  for (int i = 0; i < 4; ++i) b[17 + i] = static_cast<uint8_t>(gs_show >> (8 * i));
  return b;
}

// The fake send refuses while connected is false and records only accepted requests, so sent holds
// what would have gone out.
class LoginLogic : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Cur_User();
    logic.Send_Request = [this](const TReq_Bytes& request) {
      if (!connected) return false;
      sent.push_back(request);
      return true;
    };
  }
  TLogin_Form_Logic logic;
  bool connected = true;
  std::vector<TReq_Bytes> sent;
};

TEST_F(LoginLogic, TheAnswerBlockReadsAsTheLoginRecord) {
  // 0x01020304 has four different bytes, 04 03 02 01 in the block, so a wrong byte order would
  // show.
  const TLogin_Answer a = Decode_Login_Answer(Block(0, 0x01020304, true, "maria", 0x2AAAAAAA));
  EXPECT_EQ(a.Result, 0);
  EXPECT_EQ(a.AA, 0x01020304);
  EXPECT_TRUE(a.Is_Admin);
  EXPECT_EQ(a.User_Name, QStringLiteral("maria"));
  EXPECT_EQ(a.GS_SHOW, 0x2AAAAAAAu);
}

TEST_F(LoginLogic, OkSendsRequestTenOnceAndOnlyWithAName) {
  EXPECT_EQ(logic.Ok(QString(), QStringLiteral("secret")), TLogin_Form_Logic::TOk::Focus_Name);
  EXPECT_TRUE(sent.empty());
  connected = false;
  EXPECT_EQ(logic.Ok(QStringLiteral("maria"), QStringLiteral("secret")), TLogin_Form_Logic::TOk::Not_Sent);
  EXPECT_FALSE(logic.Waiting());
  // A refused send leaves the window as it was opened, neither waiting nor resized.
  EXPECT_EQ(logic.Height(), TLogin_Form_Logic::Start_Height);
  connected = true;
  EXPECT_EQ(logic.Ok(QStringLiteral("maria"), QStringLiteral("secret")), TLogin_Form_Logic::TOk::Waiting);
  EXPECT_EQ(logic.Height(), 178);
  EXPECT_EQ(logic.Bar_Max(), 50);
  ASSERT_EQ(sent.size(), 1u);
  const TReq_Bytes& r = sent[0];
  EXPECT_EQ(r[0], 10);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&r[1]), 6), QByteArray("\x05maria"));
  // The name's field takes a length byte and ten characters, 1 to 11, so the password's length is
  // at 12 whatever the name's length.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&r[12]), 7), QByteArray("\x06secret"));
  // A second OK while the answer is awaited sends nothing.
  EXPECT_EQ(logic.Ok(QStringLiteral("maria"), QStringLiteral("secret")), TLogin_Form_Logic::TOk::Focus_Name);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(LoginLogic, TextsAreCutToTenAndAnEmptyPasswordGoesAsLengthZero) {
  logic.Ok(QStringLiteral("abcdefghijklm"), QString());
  ASSERT_EQ(sent.size(), 1u);
  // Of 13 letters ten go out: the length byte says 10 and the tenth letter, j, lies at 1 + 10 =
  // 11.
  EXPECT_EQ(sent[0][1], 10);
  EXPECT_EQ(sent[0][11], 'j');
  EXPECT_EQ(sent[0][12], 0);
  for (std::size_t i = 13; i < sent[0].size(); ++i) EXPECT_EQ(sent[0][i], 0) << i;
}

TEST_F(LoginLogic, FiveSecondsWithoutAnAnswerEndTheWaitSilently) {
  logic.Ok(QStringLiteral("maria"), QStringLiteral("x"));
  // Fifty ticks make the five seconds, 100 ms each. The first 49 return true and the fiftieth ends
  // the wait.
  for (int tick = 1; tick < 50; ++tick) ASSERT_TRUE(logic.Tick()) << tick;
  EXPECT_EQ(logic.Bar_Position(), 49);
  EXPECT_FALSE(logic.Tick());
  EXPECT_FALSE(logic.Waiting());
  EXPECT_EQ(logic.Height(), TLogin_Form_Logic::Resting_Height);
  EXPECT_EQ(Cur_User_AA, 0);
  // OK may be pressed again.
  EXPECT_EQ(logic.Ok(QStringLiteral("maria"), QStringLiteral("x")), TLogin_Form_Logic::TOk::Waiting);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(LoginLogic, TheAnswersAsATable) {
  using E = TLogin_Form_Logic::TAnswer_Effect;
  struct Case {
    uint8_t result;
    E effect;
    int32_t user;
  } cases[] = {
      {0, E::Close_Ok, 12},
      {1, E::Clear_Both, 0},
      {2, E::Clear_Password, 0},
      {3, E::None, 0},
  };
  for (const Case& c : cases) {
    // Each row starts with no operator and a fresh logic, so the user it leaves comes from its own
    // answer. All rows carry AA 12, but only result 0 may set it.
    Reset_Cur_User();
    TLogin_Form_Logic l;
    l.Send_Request = [](const TReq_Bytes&) { return true; };
    l.Ok(QStringLiteral("maria"), QStringLiteral("x"));
    EXPECT_EQ(l.Answer(Decode_Login_Answer(Block(c.result, 12, false, "maria"))), c.effect) << int(c.result);
    EXPECT_FALSE(l.Waiting());
    EXPECT_EQ(l.Height(), TLogin_Form_Logic::Resting_Height);
    EXPECT_EQ(Cur_User_AA, c.user) << int(c.result);
  }
}

TEST_F(LoginLogic, AnAcceptedLoginSetsTheOperatorAndTheEventsFilterEvenAfterTheWait) {
  logic.Ok(QStringLiteral("maria"), QStringLiteral("x"));
  // Ticks until the wait has ended, so that the answer below comes late.
  while (logic.Tick()) {
  }
  // The table is first built with all bits set and copied; a code counts as hidden if it had an
  // image in the copy and has -1 after the login with gs_show 0.
  Build_Event_Image_Table(0xFFFFFFFFu);
  const auto all_shown = Event_Images;
  // A late answer is the station's answer all the same.
  EXPECT_EQ(logic.Answer(Decode_Login_Answer(Block(0, 9, true, "maria", 0))), TLogin_Form_Logic::TAnswer_Effect::Close_Ok);
  EXPECT_EQ(Cur_User_AA, 9);
  EXPECT_EQ(Cur_User_Name, QStringLiteral("maria"));
  EXPECT_TRUE(Cur_User_Is_Admin);
  int hidden = 0;
  for (std::size_t code = 0; code < Event_Images.size(); ++code)
    if (all_shown[code] >= 0 && Event_Images[code] == -1) ++hidden;
  EXPECT_GT(hidden, 0) << "the operator's GS_SHOW filters the events list";
  // The table is global, so the login's filter is not left on it for later tests.
  Build_Event_Image_Table(0xFFFFFFFFu);
}

TEST_F(LoginLogic, WithoutOperatorsTheMasterNoneIsLoggedInWhoeverWasBefore) {
  Cur_User_AA = 12;
  Cur_User_Name = QStringLiteral("maria");
  Cur_User_Is_Admin = false;
  Login_Without_Operators();
  EXPECT_EQ(Cur_User_AA, -1);
  EXPECT_EQ(Cur_User_Name, QStringLiteral("none"));
  EXPECT_TRUE(Cur_User_Is_Admin);
}

// 0 is English, 2 German, 1 Greek, and 7, which names no language, reads as Greek.
TEST(LoginLabels, ThreeLanguagesAndGreekForAnyOther) {
  EXPECT_EQ(Login_User_Label(0), QStringLiteral("username:"));
  EXPECT_EQ(Login_Password_Label(2), QStringLiteral("Kennwort:"));
  EXPECT_EQ(Login_User_Label(1), QStringLiteral("Όνομα χρήστη:"));
  EXPECT_EQ(Login_Password_Label(7), QStringLiteral("κωδικός:"));
}

}  // namespace
}  // namespace zento::ws
