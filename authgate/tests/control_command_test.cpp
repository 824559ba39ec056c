// The control datagrams as their senders build them, decoded into what authgate does.
#include "authgate/control_command.h"
#include "core/notices/radius_control.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>

namespace zento::radius::test {
namespace {

// Builds control datagrams, mostly with the senders' own builder functions, parses them as RADIUS
// packets and checks the command that Decode_Control makes of each. The table test covers
// datagrams that are let through, including some that end in no action. The second test covers the
// refusals: a sender that is not local, a key that does not match and a missing value. Hand-made
// datagrams supply attribute sets that are incomplete or malformed.
const QString Control_Key = QStringLiteral("1234567890123456");
// The same 16 characters as Control_Key, in the type Decode_Control takes. Change both together,
// or the table rows end in Bad_Key.
const std::string Control_Key_Field = "1234567890123456";

TradiusAttr parsedControl(const QByteArray& datagram) {
  return TradiusAttr::parse(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(datagram.constData()),
                               static_cast<size_t>(datagram.size())),
      "any-secret");
}

// A datagram of code 251 with the key and the given attribute bytes.
QByteArray handMadeControl(uint8_t identifier, const QByteArray& attributes) {
  QByteArray out;
  // The header takes 20 bytes: code, identifier, two length bytes and the 16-byte key. Ten
  // attribute bytes therefore give a length of 30.
  const int length = 20 + static_cast<int>(attributes.size());
  out.append(static_cast<char>(251)).append(static_cast<char>(identifier));
  // The length goes high byte first, so 30 is sent as 0x00 0x1E.
  out.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
  // The key fills the place of the RADIUS authenticator, so it must be exactly 16 Latin-1
  // characters, or the attributes shift and the length field is wrong.
  out.append(Control_Key.toLatin1()).append(attributes);
  return out;
}

TEST(ControlCommandTest, WhatTheStationAndTheToolSendIsWhatIsDone) {
  struct Case {
    const char* what;
    QByteArray datagram;
    ControlAction action;
    // Compared as raw bytes, so a Greek name is expected in its single-byte form, not in UTF-8.
    std::string user, password;
    int32_t aa;
    // Zero is both a real mode and the value left by other actions, so only the action tells "mode
    // 0" from "release".
    int32_t mode;
    uint16_t session, idle;
  } cases[] = {
      {"add", Radius_Add_Account_Datagram(Control_Key, QStringLiteral("room101"), QStringLiteral("pw1"), 101),
       ControlAction::Add_Account, "room101", "pw1", 101, 0, 0, 0},
      // Greek travels in Windows-1253 and stays as those bytes here.
      {"add greek", Radius_Add_Account_Datagram(Control_Key, QString::fromUtf8("Δωμάτιο"), QStringLiteral("12345678901234"), 7),
       ControlAction::Add_Account, "\xC4\xF9\xEC\xDC\xF4\xE9\xEF", "12345678901234", 7, 0, 0, 0},
      {"remove", Radius_Remove_Account_Datagram(Control_Key, QStringLiteral("room101"), 101), ControlAction::Remove_Account,
       "room101", "", 101, 0, 0, 0},
      {"mode 2", Radius_Settings_Datagram(Control_Key, 2, 3600, 600), ControlAction::Set_Mode, "", "", 0, 2, 3600, 600},
      // Time-outs above the limits are brought to them.
      {"mode 3 clamped", Radius_Settings_Datagram(Control_Key, 3, 50000, 70000), ControlAction::Set_Mode, "", "", 0, 3,
       43200, 900},
      {"mode 0", Radius_Settings_Datagram(Control_Key, 0, 0, 0), ControlAction::Set_Mode, "", "", 0, 0, 0, 0},
      {"release", Radius_Release_Datagram(Control_Key, true), ControlAction::Release, "", "", 0, 0, 0, 0},
      {"take back", Radius_Release_Datagram(Control_Key, false), ControlAction::Take_Back, "", "", 0, 0, 0, 0},
      {"value 7", Radius_Settings_Datagram(Control_Key, 7, 100, 100), ControlAction::Align_Worker, "", "", 0, 0, 0, 0},
      // Accounts that lack what they need, and identifiers nobody sends, do nothing.
      {"add, id 0", Radius_Add_Account_Datagram(Control_Key, QStringLiteral("room101"), QStringLiteral("pw1"), 0),
       ControlAction::Nothing, "room101", "pw1", 0, 0, 0, 0},
      {"add, no password", handMadeControl(1, QByteArray("\x01\x04r1\xE0\x06\x00\x00\x00\x05", 10)),
       ControlAction::Nothing, "r1", "", 5, 0, 0, 0},
      {"add, no id", handMadeControl(1, QByteArray("\x01\x04r1\x02\x04pw", 8)), ControlAction::Nothing, "r1", "pw", 0, 0,
       0, 0},
      {"remove, no name", handMadeControl(2, QByteArray("\xE0\x06\x00\x00\x00\x05", 6)), ControlAction::Nothing, "", "", 5,
       0, 0, 0},
      {"identifier 9", handMadeControl(9, QByteArray("\xE0\x06\x00\x00\x00\x05", 6)), ControlAction::Nothing, "", "", 0, 0,
       0, 0},
  };
  for (const Case& c : cases) {
    // A failed ASSERT ends the whole test, so the rows after it are not run.
    ASSERT_FALSE(c.datagram.isEmpty()) << c.what;
    const TradiusAttr packet = parsedControl(c.datagram);
    ASSERT_TRUE(packet.Is_Valid()) << c.what;
    const TControl_Command command = Decode_Control(packet, true, Control_Key_Field);
    // Refusal and action are separate answers: "add, id 0" is not refused, yet its action is
    // Nothing.
    EXPECT_EQ(command.refusal, ControlRefusal::None) << c.what;
    EXPECT_EQ(command.action, c.action) << c.what;
    EXPECT_EQ(command.userName, c.user) << c.what;
    EXPECT_EQ(command.password, c.password) << c.what;
    EXPECT_EQ(command.roomAa, c.aa) << c.what;
    EXPECT_EQ(command.mode, c.mode) << c.what;
    EXPECT_EQ(command.sessionTimeout, c.session) << c.what;
    EXPECT_EQ(command.idleTimeout, c.idle) << c.what;
    // Only identifier 3 does without the accounts. The row with identifier 9 expects true although
    // it does nothing.
    EXPECT_EQ(command.needsAccounts(), packet.identifier != 3) << c.what;
  }
}

TEST(ControlCommandTest, RefusedFromElsewhereWithoutTheKeyOrWithoutItsValue) {
  const QByteArray settings = Radius_Settings_Datagram(Control_Key, 2, 0, 0);
  EXPECT_EQ(Decode_Control(parsedControl(settings), false, Control_Key_Field).refusal, ControlRefusal::Not_Local);
  EXPECT_EQ(Decode_Control(parsedControl(settings), true, "6543210987654321").refusal, ControlRefusal::Bad_Key);
  // A key of another length never matches, not even its own first bytes.
  EXPECT_EQ(Decode_Control(parsedControl(settings), true, "1234567890").refusal, ControlRefusal::Bad_Key);
  EXPECT_EQ(Decode_Control(parsedControl(settings), true, "").refusal, ControlRefusal::Bad_Key);
  // Without attribute 224 (or with one of another length) a settings datagram says nothing:
  // it must not switch the Internet off.
  for (const QByteArray& attributes : {QByteArray(), QByteArray("\xE0\x05\x00\x00\x02", 5),
                                       QByteArray("\x1B\x06\x00\x00\x0E\x10", 6)}) {
    // Identifier 3, the right key and a local sender leave the value as the only cause. The sets
    // are no attributes, 224 with three value bytes instead of four, and attribute 27 alone
    // holding 3600.
    const TControl_Command command = Decode_Control(parsedControl(handMadeControl(3, attributes)), true, Control_Key_Field);
    EXPECT_EQ(command.refusal, ControlRefusal::No_Value) << attributes.toHex().toStdString();
    EXPECT_EQ(command.action, ControlAction::Nothing);
  }
}

}  // namespace
}  // namespace zento::radius::test
