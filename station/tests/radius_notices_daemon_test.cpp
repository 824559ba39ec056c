// The RADIUS service itself (its daemon in this process, on free loopback ports) hears
// what the main station tells it: accounts come and go in its cache, the settings change
// its mode, with the control key of the program folder's "radius.ini".
#include "authgate/tests/daemon_fixture.h"

#include <QFile>
#include <QScopeGuard>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <memory>

#include "core/notices/radius_control.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "station/adapters/station_radius_notices.h"

namespace zento::radius::test {
namespace {

const QString Own_Key = QStringLiteral("1111222233334444");

class RadiusNoticesDaemonTest : public DaemonTest {
 protected:
  std::unique_ptr<TRoom> Room(int32_t aa, const QString& user, const QString& password) {
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->AA = aa;
    room->NET_USERNAME = user;
    room->NET_PASSWORD = password;
    return room;
  }
};

TEST_F(RadiusNoticesDaemonTest, TheServiceFollowsAccountsAndSettingsUnderTheKeyOfItsFile) {
  makeDatabase();
  writeIni(2, QStringLiteral("CONTROL_KEY=%1\n").arg(Own_Key));
  startDaemon();
  TStation_Radius_Notices notices(programFolder(), authPort());
  const std::unique_ptr<TRoom> room = Room(5, QStringLiteral("ab"), QStringLiteral("cd"));

  notices.Send_Radius_Account_Notice(room.get(), false);
  ASSERT_TRUE(processUntil([&] { return daemon->users().find(QStringLiteral("ab")).has_value(); })) << log.toStdString();
  EXPECT_EQ(daemon->users().find(QStringLiteral("ab"))->AA, 5);
  EXPECT_EQ(daemon->users().find(QStringLiteral("ab"))->password, QStringLiteral("cd"));

  notices.Send_Radius_Account_Notice(room.get(), true);
  ASSERT_TRUE(processUntil([&] { return !daemon->users().find(QStringLiteral("ab")).has_value(); }));

  const TSettings saved = Settings;
  Settings.INTER_TYPE = 3;
  Settings.INTER_SESS = 1800;
  Settings.INTER_IDLE = 120;
  notices.Send_Radius_Notice();
  Settings = saved;
  ASSERT_TRUE(processUntil([&] { return daemon->mode() == 3; })) << log.toStdString();
  EXPECT_EQ(daemon->sessionTimeout(), 1800);
  EXPECT_EQ(daemon->idleTimeout(), 120);
}

TEST_F(RadiusNoticesDaemonTest, NoticesUnderAnotherKeyChangeNothing) {
  // The service has a key of its own; the station's folder has no "radius.ini", so the
  // station sends under the default key and the service ignores it.
  makeDatabase();
  writeIni(2, QStringLiteral("CONTROL_KEY=%1\n").arg(Own_Key));
  startDaemon();
  QTemporaryDir station_folder;
  TStation_Radius_Notices notices(station_folder.path() + QLatin1Char('/'), authPort());
  const std::unique_ptr<TRoom> room = Room(7, QStringLiteral("room7"), QStringLiteral("pw7"));
  notices.Send_Radius_Account_Notice(room.get(), false);
  processFor(300);
  EXPECT_FALSE(daemon->users().find(QStringLiteral("room7")).has_value());
}

TEST_F(RadiusNoticesDaemonTest, AServiceSetUpElsewhereFollowsTheStationsKeySetting) {
  // The service's own folder names its key; the station's has no "radius.ini": the
  // station's setting carries the same key, and the service obeys.
  makeDatabase();
  writeIni(2, QStringLiteral("CONTROL_KEY=%1\n").arg(Own_Key));
  startDaemon();
  QTemporaryDir station_folder;
  const TSettings saved = Settings;
  const auto restore = qScopeGuard([&] { Settings = saved; });
  Settings.RAD_CTLKEY = Own_Key;
  TStation_Radius_Notices notices(station_folder.path() + QLatin1Char('/'), authPort());
  const std::unique_ptr<TRoom> room = Room(8, QStringLiteral("room8"), QStringLiteral("pw8"));
  notices.Send_Radius_Account_Notice(room.get(), false);
  ASSERT_TRUE(processUntil([&] { return daemon->users().find(QStringLiteral("room8")).has_value(); }))
      << log.toStdString();
}

// The authenticator field of the datagrams: the folder's "radius.ini" when it names a key,
// else the setting as it is at each notice.
TEST_F(RadiusNoticesDaemonTest, TheAuthenticatorFollowsTheSettingAtEveryNotice) {
  QUdpSocket service;
  ASSERT_TRUE(service.bind(QHostAddress(QHostAddress::LocalHost), 0));
  QTemporaryDir folder;
  TStation_Radius_Notices notices(folder.path() + QLatin1Char('/'), service.localPort());
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->AA = 5;
  room->NET_USERNAME = QStringLiteral("ab");
  room->NET_PASSWORD = QStringLiteral("cd");
  const TSettings saved = Settings;
  const auto restore = qScopeGuard([&] { Settings = saved; });
  const auto authenticator = [&]() -> QByteArray {
    notices.Send_Radius_Account_Notice(room.get(), false);
    if (!processUntil([&] { return service.hasPendingDatagrams(); })) return "nothing sent";
    return service.receiveDatagram().data().mid(4, Radius_Control_Key_Size);
  };
  const struct {
    const char* setting;
    const char* file;  // nullptr: no "radius.ini"
    QByteArray sent;
  } cases[] = {
      {"7303945218664027", nullptr, "7303945218664027"},
      {"1111222233334444", nullptr, "1111222233334444"},
      {"5555666677778888", nullptr, "5555666677778888"},
      {"5555666677778888", "[RADIUS]\nSECRET=x\n", "5555666677778888"},
      {"5555666677778888", "[RADIUS]\nCONTROL_KEY=9999000099990000\n", "9999000099990000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : c.setting);
    QFile::remove(folder.filePath(QStringLiteral("radius.ini")));
    if (c.file) {
      QFile file(folder.filePath(QStringLiteral("radius.ini")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.file);
    }
    Settings.RAD_CTLKEY = QString::fromLatin1(c.setting);
    EXPECT_EQ(authenticator(), c.sent);
  }
  // A key the datagram cannot carry sends nothing.
  QFile::remove(folder.filePath(QStringLiteral("radius.ini")));
  Settings.RAD_CTLKEY = QStringLiteral("short");
  notices.Send_Radius_Account_Notice(room.get(), false);
  processFor(100);
  EXPECT_FALSE(service.hasPendingDatagrams());
}

// What the files of the program folder give as the key.
TEST(RadiusControlKeyTest, TheKeyComesFromTheRadiusSectionWhenItNamesOne) {
  const QString fallback = QString::fromLatin1(Radius_Control_Key_Default);
  struct Case {
    const char* file;  // nullptr: no file
    QString key;
  } const cases[] = {
      {nullptr, fallback},
      {"[RADIUS]\nSECRET=x\n", fallback},
      {"[RADIUS]\nCONTROL_KEY=\n", fallback},
      {"[RADIUS]\nCONTROL_KEY=1111222233334444\n", Own_Key},
      {"[radius]\ncontrol_key= 1111222233334444 \n", Own_Key},
      {"[OTHER]\nCONTROL_KEY=1111222233334444\n", fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    QTemporaryDir folder;
    if (c.file) {
      QFile file(folder.filePath(QStringLiteral("radius.ini")));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.file);
    }
    EXPECT_EQ(Radius_Control_Key_Of_Folder(folder.path() + QLatin1Char('/')), c.key);
  }
}

// The add notice of room 5 with a two-character name and password, byte for byte.
TEST_F(RadiusNoticesDaemonTest, TheAddNoticeOfATwoCharacterAccountIsThirtyFourBytes) {
  QUdpSocket service;
  ASSERT_TRUE(service.bind(QHostAddress(QHostAddress::LocalHost), 0));
  QTemporaryDir folder;
  TStation_Radius_Notices notices(folder.path() + QLatin1Char('/'), service.localPort());
  std::unique_ptr<TRoom> room(New_Room_Rec());
  room->AA = 5;
  room->NET_USERNAME = QStringLiteral("ab");
  room->NET_PASSWORD = QStringLiteral("cd");
  notices.Send_Radius_Account_Notice(room.get(), false);
  ASSERT_TRUE(processUntil([&] { return service.hasPendingDatagrams(); }));
  const QByteArray expected = QByteArray::fromHex("FB010022") + QByteArray(Radius_Control_Key_Default) +
                              QByteArray::fromHex("01046162" "02046364" "E00600000005");
  EXPECT_EQ(service.receiveDatagram().data().toHex(' '), expected.toHex(' '));
  EXPECT_EQ(expected.size(), 34);
}

}  // namespace
}  // namespace zento::radius::test
