// The real ZENTO_CS program brings its staff back at start, inside a network namespace of
// its own: a network cleaner of its database shows his key at the closed door of a room
// his key is for, and the room's controller is told to open the door.
#include "station/tests/netns/zento_cs_room_fixture.h"

#include "core/keys/key_content.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "testkit/sim_frame.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"

#include <QHostAddress>

#include <algorithm>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimModuleOptions;
using testkit::SimModuleUdp;
using testkit::SimPacket;
using testkit::SimRoomController;

constexpr uint64_t Staff_Room_Mac = 0x0200000000B3;
const char Staff_Room_Address[] = "127.0.0.9";
constexpr quint16 Staff_Test_Station_Port = 1200;  // the setting's default
constexpr int32_t Cleaner_AA = 21;
constexpr int32_t Cleaner_Key = 4321;
constexpr int Cleaner_Kind = 1;
// The external reader's byte for a staff member's key.
constexpr uint8_t Staff_Key_Reader = 0x3F;

class ZentoCsStaffTest : public ZentoCsRoomFixture {};

TEST_F(ZentoCsStaffTest, ANetworkCleanerOfTheDatabaseOpensTheDoorOfHisRoom) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {109, static_cast<qint64>(Staff_Room_Mac)}, &aa));
  ASSERT_GT(aa, 0);
  ASSERT_TRUE(Run(QStringLiteral("insert into STAFF (AA, SURNAME, NAME, PROSBASI, HMERA_CREATED, KIND, KEY1, "
                                 "ACCESS_APO, ACCESS_MEXRI, ACCESS_VALID_TILL, ROOM_DB_AA, ROOM_DB_AA2, "
                                 "IS_SUPERVISOR) values (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                  {Cleaner_AA, QStringLiteral("Οικονόμου"), QStringLiteral("Ελένη"), FbValue::timestamp(Now()),
                   Cleaner_Kind, Cleaner_Key, FbValue::time(Encode_Time(0, 0, 0)),
                   FbValue::time(Encode_Time(23, 59, 59, 999)), FbValue::date(Date() + 365)}));
  ASSERT_TRUE(Run(QStringLiteral("insert into NET_KEYS (STAFF_AA, ROOM_AA) values (?, ?)"), {Cleaner_AA, aa}));
  // The card carries the hotel code of the settings: the station reads the same one.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(Set_Int(QStringLiteral("HOTEL%1").arg(i + 1), static_cast<int>(Settings.HOTEL[i])));

  const SimModuleOptions options = Room_Module_Options(Staff_Room_Address, Staff_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));

  QProcess* station = start(arguments_);
  ASSERT_TRUE(waitUntilListening(station)) << station->readAllStandardError().toStdString();
  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), Staff_Test_Station_Port);
  // Taken: a connection after the module's reply that the station keeps.
  QByteArray output;
  ASSERT_TRUE(processUntil(
      [&] {
        output += station->readAllStandardError();
        return Controller_Taken(module, controller);
      },
      Start_Timeout_Ms))
      << "the controller was never taken\n"
      << output.toStdString();
  controller.setReconnectInterval(0);

  // A plain report first, then the cleaner's key at the door's reader, the door closed.
  controller.sendStatus();
  SimPacket report = SimPacket::status();
  report.z2 = Staff_Key_Reader;
  const QByteArray key = Build_Key_Content(static_cast<uint32_t>(Cleaner_Key), 0, Cleaner_AA, 0, Staff_Key_Extra);
  ASSERT_EQ(key.size(), static_cast<qsizetype>(report.d.size()));
  std::copy(key.begin(), key.end(), report.d.begin());
  controller.sendPacket(report);
  EXPECT_TRUE(controller.waitForCommand(testkit::Sim_Open_Door, 5000))
      << "the station did not know the cleaner\n"
      << (output + station->readAllStandardError()).toStdString();

  expectCleanEndBy(station, SIGTERM);
}

}  // namespace
}  // namespace zento
