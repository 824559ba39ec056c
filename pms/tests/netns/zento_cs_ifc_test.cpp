// The real ZENTO_CS feeding another FIAS interface program, inside a network namespace of
// its own: with DO_FC on it connects to the interface of its FC_CLIENTS row, a check-in
// and a check-out of the PMS reach the interface as GI and GO, and the interface's door
// request opens the door of a connected room through its controller and is answered
// "OK" once the controller reports the door relay.
#include "station/tests/zento_cs_process.h"

#include "database/ifc_dm1.h"
#include "pms/ifc/fc_record.h"
#include "testkit/sim_fias_interface.h"
#include "testkit/sim_module_udp.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_room_controller.h"

#include <QDate>
#include <QHostAddress>

#include <array>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimFiasInterface;
using testkit::SimModuleOptions;
using testkit::SimModuleUdp;
using testkit::SimPacket;
using testkit::SimPms;
using testkit::SimRoomController;

constexpr quint16 Ifc_Test_Pms_Port = 5005;  // the setting's default, at the default 127.0.0.1
constexpr uint64_t Ifc_Room_Mac = 0x0200000000D1;
constexpr char Ifc_Room_Address[] = "127.0.0.31";
constexpr uint8_t Open_Door_Command = 105;
constexpr uint8_t Z4_Door_Relay_Bit = 0x04;

// Indexes among the 69 flags of an LR: each group's active flag, then one per field id.
constexpr std::size_t Lr_GI = 0, Lr_GO = 16, Lr_RE = 43;
constexpr std::size_t Lr_GI_RN = Lr_GI + 2, Lr_GI_GN = Lr_GI + 10, Lr_GO_RN = Lr_GO + 2;

class ZentoCsIfcTest : public ZentoCsOnTemplateFixture {
 protected:
  bool Set_Flag(const char* name) {
    return Run(QStringLiteral("update or insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, 1) matching (VAR_NAME)"),
               {QString::fromLatin1(name)});
  }
  // The interface database beside data.fdb with one active interface at the simulated
  // program's port, made before the station starts.
  void Add_Interface(quint16 port) {
    Tifc_dm1::TSetup setup;
    setup.Database = folder("data") + QStringLiteral("/IFC_DB.fdb");
    setup.Forced_Writes = false;
    setup.Main_Connected = [] { return true; };
    Tifc_dm1 ifc(setup);
    ASSERT_TRUE(ifc.Connect_Or_Create());
    fc_cl_data_rec rec;
    rec.NAME = QStringLiteral("Kiosk");
    rec.IP = QStringLiteral("127.0.0.1");
    rec.PORT = port;
    rec.IS_ACTIVE = true;
    ASSERT_TRUE(ifc.Insert_FC_Client(rec, 1));
    ASSERT_TRUE(ifc.Create_Queue_Table(1));
  }
  static QString Room_Of(const SimFiasInterface::Record& r) { return r.text(int(fc_offset::RN), 8); }
  // "kind room; ..." of every record received, for a failure's message.
  static QString Received_Text(const SimFiasInterface& ifc) {
    QString text;
    for (const SimFiasInterface::Record& r : ifc.received())
      text += QString::number(r.kind()) + QLatin1Char(' ') + Room_Of(r) + QStringLiteral("; ");
    return text;
  }
  static bool Has(const SimFiasInterface& ifc, int kind, const QString& room) {
    for (const SimFiasInterface::Record& r : ifc.receivedOf(kind))
      if (Room_Of(r) == room) return true;
    return false;
  }

  const QDate today_ = QDate::currentDate();
  const QString stay_ = QStringLiteral("|GA") + today_.toString(QStringLiteral("yyMMdd")) + QStringLiteral("|GD") +
                        today_.addDays(1).toString(QStringLiteral("yyMMdd")) + QStringLiteral("|GSN|");
};

TEST_F(ZentoCsIfcTest, CheckInsCheckOutsAndADoorRequestTravelBetweenThePmsTheStationAndTheInterface) {
  for (const char* flag : {"DO_FC", "PROT_SYNC"}) ASSERT_TRUE(Set_Flag(flag));
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC, PMS_ENABLED) values (?, 0, ?, 1)"),
                  {101, static_cast<qint64>(Ifc_Room_Mac)}));
  const int room_aa = Value(QStringLiteral("select AA from ROOMS where ROOM_NAME = ?"), {101}).toInt();
  SimFiasInterface ifc;
  ASSERT_TRUE(ifc.listen());
  Add_Interface(ifc.port());
  ASSERT_FALSE(HasFatalFailure());

  SimModuleOptions options;
  options.address = QHostAddress(QString::fromLatin1(Ifc_Room_Address));
  options.mac = Ifc_Room_Mac;
  options.module_type = 1;
  SimModuleUdp module(options);
  QString error;
  ASSERT_TRUE(module.open(&error)) << error.toStdString();
  SimPms pms;
  ASSERT_TRUE(pms.listen(QHostAddress::LocalHost, Ifc_Test_Pms_Port));
  QProcess* station = start(arguments_);

  // The station connects by itself; the interface's choice of kinds and fields and its
  // LA make the link ready, which the station's LA answers.
  ASSERT_TRUE(processUntil([&] { return ifc.connected() || station->state() == QProcess::NotRunning; },
                           Database_Start_Timeout_Ms))
      << station->readAllStandardError().toStdString();
  std::array<bool, 69> flags{};
  for (std::size_t i : {Lr_GI, Lr_GI_RN, Lr_GI_GN, Lr_GO, Lr_GO_RN, Lr_RE}) flags[i] = true;
  ifc.send(SimFiasInterface::lr(flags));
  ifc.send(SimFiasInterface::la());
  ASSERT_TRUE(processUntil([&] { return !ifc.receivedOf(FC_LA).isEmpty(); }, 10000));
  ASSERT_TRUE(processUntil([&] { return pms.receivedIds().contains(QStringLiteral("LA")); }, 10000));
  processUntil([] { return false; }, 1500);

  pms.sendRecord(QStringLiteral("NS|DA") + today_.toString(QStringLiteral("yyMMdd")) + QStringLiteral("|TI010000|"));
  pms.sendRecord(QStringLiteral("GI|RN101|G#55|GNSmith|GFJohn") + stay_);
  ASSERT_TRUE(processUntil([&] { return Has(ifc, FC_GI, QStringLiteral("101")); }, 10000))
      << station->readAllStandardError().toStdString();
  for (const SimFiasInterface::Record& gi : ifc.receivedOf(FC_GI)) {
    EXPECT_EQ(gi.int32(int(fc_offset::gi::PMS_AA)), 55);
    EXPECT_EQ(gi.text(int(fc_offset::gi::Cust_Name), 30), QStringLiteral("Smith John"));
  }
  EXPECT_EQ(ifc.badFrames(), 0);

  // The let room's controller comes online; the interface asks to open its door.
  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), 1200);
  ASSERT_TRUE(processUntil([&] { return controller.isConnected(); }, Start_Timeout_Ms));
  controller.sendStatus();
  processUntil([] { return false; }, 1000);
  ifc.clearReceived();
  ifc.send(SimFiasInterface::re(room_aa, QStringLiteral("101"), true, false, false));
  ASSERT_TRUE(controller.waitForCommand(Open_Door_Command, 10000));
  SimPacket opened = SimPacket::status();
  opened.z4 = Z4_Door_Relay_Bit;
  controller.sendPacket(opened);
  ASSERT_TRUE(processUntil(
      [&] {
        for (const SimFiasInterface::Record& r : ifc.receivedOf(FC_RE))
          if (r.flag(int(fc_offset::re::Door))) return true;
        return false;
      },
      10000));
  for (const SimFiasInterface::Record& r : ifc.receivedOf(FC_RE)) {
    if (!r.flag(int(fc_offset::re::Door))) continue;
    EXPECT_EQ(r.text(int(fc_offset::re::Result_Text), 40), QStringLiteral("OK"));
    EXPECT_EQ(r.int32(int(fc_offset::DB_AA)), room_aa);
  }

  pms.sendRecord(QStringLiteral("GO|RN101|G#55|"));
  EXPECT_TRUE(processUntil([&] { return Has(ifc, FC_GO, QStringLiteral("101")); }, 10000))
      << Received_Text(ifc).toStdString();
  expectCleanEndBy(station, SIGTERM);

  EXPECT_EQ(Value(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = ? and DATA0 = ?"),
                  {room_aa, 59, QStringLiteral("door opened by ifc")})
                .toInt(),
            1);
}

}  // namespace
}  // namespace zento
