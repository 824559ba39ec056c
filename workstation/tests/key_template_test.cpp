// The hotel's programming key template on both ends: what the workstation builds from
// record 3 equals what the main station builds from its own settings.
#include <gtest/gtest.h>

#include "core/keys/key_template.h"
#include "core/settings.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_debug_log.h"
#include "workstation/record_dispatcher.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_settings.h"

namespace zento::ws::test {
namespace {

class KeyTemplate : public ModelTest {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    ModelTest::SetUp();
  }
  void TearDown() override {
    Reset_Settings();
    Build_Key_Template20();
    ModelTest::TearDown();
  }
  testkit::ScopedFakeDebugLog log;
};

TEST_F(KeyTemplate, RecordThreeGivesTheStationsMasterKeyTemplate) {
  const std::array<uint8_t, 3> hotel{0x12, 0x34, 0x56};
  const std::array<uint8_t, 8> pattern{0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18};
  const std::array<uint8_t, 8> master{0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98};
  Settings.HOTEL = hotel;
  Settings.MKEY_PATT = pattern;
  Settings.MASTER = master;
  Build_Key_Template20();

  TSrv_Hotel_Keys keys;
  keys.HOTEL = hotel;
  keys.MKEY_PATT = pattern;
  keys.MASTER = master;
  TRecord_Dispatcher dispatcher;
  dispatcher.Dispatch_Bytes(Encode_Srv_Hotel_Keys(keys).Frame());

  EXPECT_EQ(Hotel_Key_Template, Master_Key_Template());
  // The debug list shows the hotel code only, never a master or pattern byte.
  EXPECT_EQ(log.fake.lines().filter(QStringLiteral("HOTEL KEYS=")),
            QStringList{QStringLiteral("-1|0|<b>Read</b>: HOTEL KEYS=12 34 56")});
  const QString lines = log.fake.lines().join(QLatin1Char('\n')).toLower();
  for (const QString& secret : {QStringLiteral("a1"), QStringLiteral("b2"), QStringLiteral("e5"), QStringLiteral("98"),
                                QStringLiteral("87"), QStringLiteral("161"), QStringLiteral("152")})
    EXPECT_FALSE(lines.contains(secret)) << secret.toStdString();
}

}  // namespace
}  // namespace zento::ws::test
