// The control key and the service's port as the senders read them from "radius.ini".

#include "core/notices/radius_control.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace zento {
namespace {

// Each row gets a fresh temporary folder, so no file of an earlier row can be read. The key and
// the port fall back separately: the port rows give no CONTROL_KEY and expect the default key
// beside whatever port results.
TEST(RadiusControlFolder, KeyAndPortOfRadiusIni) {
  const QString fallback_key = QString::fromLatin1(Radius_Control_Key_Default);
  const struct {
    const char* label;
    const char* ini;  // nullptr: no file
    const char* key;  // nullptr: the default key
    // The last port that fits these 16 bits is 65535. The row with 65536 expects the default port,
    // not the 0 that cutting the number to 16 bits would give.
    uint16_t port;
  } rows[] = {
      {"no file", nullptr, nullptr, Radius_Control_Port},
      {"both", "[RADIUS]\nCONTROL_KEY=7303945218664027\nAUTH_PORT=18120\n", "7303945218664027", 18120},
      {"letter case of section and keys", "[radius]\ncontrol_key = 7303945218664027 \nauth_port=1645\n",
       "7303945218664027", 1645},
      {"empty values", "[RADIUS]\nCONTROL_KEY=\nAUTH_PORT=\n", nullptr, Radius_Control_Port},
      {"port not a number", "[RADIUS]\nAUTH_PORT=18a\n", nullptr, Radius_Control_Port},
      {"port 0", "[RADIUS]\nAUTH_PORT=0\n", nullptr, Radius_Control_Port},
      {"port past 65535", "[RADIUS]\nAUTH_PORT=65536\n", nullptr, Radius_Control_Port},
      {"port 65535", "[RADIUS]\nAUTH_PORT=65535\n", nullptr, 65535},
      {"another section", "[OTHER]\nCONTROL_KEY=7303945218664027\nAUTH_PORT=18120\n", nullptr, Radius_Control_Port},
  };
  for (const auto& row : rows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // The file object lives only in this block. Its destructor flushes and closes the file, so the
    // text is on disk before the two readers run.
    if (row.ini) {
      QFile file(folder + QStringLiteral("radius.ini"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(row.ini);
    }
    EXPECT_EQ(Radius_Control_Key_Of_Folder(folder), row.key ? QString::fromLatin1(row.key) : fallback_key) << row.label;
    EXPECT_EQ(Radius_Auth_Port_Of_Folder(folder), row.port) << row.label;
  }
}

TEST(RadiusControlFolder, ReleaseAndTakeBackWithTheInstallationKey) {
  // 38 bytes: the header, the 16 key digits, mode FE (release) or FD (take back) and both
  // time-outs 0.
  const QString key = QStringLiteral("7303945218664027");
  // Two attributes of 6 bytes each: a type (1B, 1C), the length 06 and a four-byte zero.
  const QByteArray tail = QByteArray::fromHex("1B06000000001C0600000000");
  const QByteArray release = Radius_Release_Datagram(key, true);
  ASSERT_EQ(release.size(), 38);
  // The header's last two bytes are the whole length: 4 + 16 + 6 + 12 = 38, which is hex 0026.
  EXPECT_EQ(release, QByteArray::fromHex("FB030026") + key.toLatin1() + QByteArray::fromHex("E006000000FE") + tail);
  EXPECT_EQ(Radius_Release_Datagram(key, false),
            QByteArray::fromHex("FB030026") + key.toLatin1() + QByteArray::fromHex("E006000000FD") + tail);
}

}  // namespace
}  // namespace zento
