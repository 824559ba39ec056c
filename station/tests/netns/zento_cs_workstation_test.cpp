// The real ZENTO_CS program with its workstation port, inside a network namespace of its
// own: the text phase on its program folder, the link key, the session gate of a hotel
// with operators, the INIT data after the login and a room change from a controller at
// the logged-in workstation only.
#include "station/tests/netns/zento_cs_room_fixture.h"

#include "testkit/sim_module_udp.h"
#include "testkit/sim_room_controller.h"
#include "testkit/sim_workstation.h"

#include <QHostAddress>

namespace zento {
namespace {

using namespace zento::test;
using testkit::SimModuleOptions;
using testkit::SimModuleUdp;
using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimRoomController;
using testkit::SimWorkstation;

// The ROOMS row and, where a test opens one, the simulated module both get this MAC. They must
// stay equal, because it is the value the two have in common. It needs more than 32 bits, so the
// inserts pass it as a qint64.
constexpr uint64_t Ws_Room_Mac = 0x0200000000B3;
const char Ws_Room_Address[] = "127.0.0.9";
// No test here sets this port, so it has to match the one the station opens by itself on the
// template database.
constexpr quint16 Workstation_Port = 4468;
// QByteArray(40, '0') gives forty hex digits, not forty bytes: fromHex turns them into 20 zero
// bytes, and the whole frame is 3 + 20 + 8 = 31 bytes long.
const QByteArray Workstation_Test_Fire_Frame = QByteArray::fromHex("AA6500" + QByteArray(40, '0') + "00000100000066BB");

// Adds a start that counts the station as ready only when its workstation port accepts the link
// key, since the tests talk to that port first.
class ZentoCsWorkstationTest : public ZentoCsRoomFixture {
 protected:
  // Starts the station and waits until a workstation with the key gets through.
  QProcess* Start_Station() {
    // A function that returns a value cannot use ASSERT, so a failed wait is only recorded here
    // and the process is returned anyway.
    QProcess* station = start(arguments_);
    EXPECT_TRUE(processUntil(
        [&] {
          // A station that has ended stops the wait at once instead of using up the timeout. The
          // wait then counts as met, so each caller must still assert that the process is running
          // before it goes on.
          if (station->state() != QProcess::Running) return true;
          // The station writes the key file during its first start, so the key is read anew in
          // each round. Until the file holds 64 hex digits, that is 32 bytes, there is nothing to
          // connect with.
          const QByteArray key = Link_Key();
          if (key.size() != 32) return false;
          // A new probe per round keeps a failed attempt from affecting the next one. It goes out
          // of scope with the round, so the tests begin without it.
          SimWorkstation probe;
          probe.connectTo(Workstation_Port, key);
          return probe.waitForConnected(500);
        },
        Database_Start_Timeout_Ms))
        << station->readAllStandardError().toStdString();
    return station;
  }

};

TEST_F(ZentoCsWorkstationTest, TheTextPhaseOnTheProgramFolderAndOnlyWithTheKey) {
  // Both files must be in the program folder before the station is asked for its list. The second
  // is written in lower case but listed and downloaded as INTERNET.FRF, so the test also covers a
  // name whose case differs on disk.
  QFile program(folder("program") + QStringLiteral("/RerezaDE_zentonet.foo"));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("workstation");
  program.close();
  QFile report(folder("program") + QStringLiteral("/internet.frf"));
  ASSERT_TRUE(report.open(QIODevice::WriteOnly));
  report.write(QByteArray(8192, 'i'));
  report.close();

  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  const QByteArray key = Link_Key();
  // Masks out the two read bits that matter: the key may be readable by its owner, but neither by
  // the group nor by others.
  EXPECT_EQ(QFile(folder("program") + QStringLiteral("/ws_link.key")).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            0);

  SimWorkstation ws;
  ws.connectTo(Workstation_Port, key);
  ASSERT_TRUE(ws.waitForConnected());
  ws.sendLine("GETFILELIST");
  // value_or turns a missing reply into the text "none", so a timeout shows up as a failed
  // comparison and an empty optional is not read.
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("LIST=RerezaDE_zentonet.foo,INTERNET.FRF"));
  ws.sendLine("GETPARAMSLIST");
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("PARAMS=DATABASEPATH"));
  ws.sendLine("DATABASEPATH#GIVE");
  const QByteArray path = ws.waitForLine().value_or("none");
  ASSERT_TRUE(path.startsWith("DATABASEPATH=")) << path.toStdString();
  // "DATABASEPATH=" is 13 characters long, so mid(13) is the bare path. Canonical paths are
  // compared because the station may spell the same file differently, for example through a link
  // or a doubled slash.
  EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(path.mid(13))).canonicalFilePath(),
            QFileInfo(params_.database).canonicalFilePath());
  ws.sendLine("RerezaDE_zentonet.foo#VER");
  // The file holds just the text "workstation", which carries no version, and the answer expected
  // for that is 0.
  EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("VER=0"));
  const auto file = ws.download("INTERNET.FRF");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->data, QByteArray(8192, 'i'));

  // Plain TCP gets no answer and is closed; another key stops at the handshake.
  SimWorkstation plain;
  plain.connectTo(Workstation_Port, QByteArray());
  ASSERT_TRUE(plain.waitForConnected());
  plain.sendLine("GETFILELIST");
  EXPECT_TRUE(plain.waitForDisconnected(10000));
  EXPECT_FALSE(plain.rawBytes().contains("LIST="));
  SimWorkstation stranger;
  // This key has the proper length of 32 bytes and differs only in content, so the refusal cannot
  // come from a length check.
  stranger.connectTo(Workstation_Port, QByteArray(32, 's'));
  EXPECT_FALSE(stranger.waitForConnected());

  // The first workstation is still connected when the signal is sent, so the stop has to close a
  // live link, which the next check confirms.
  expectCleanEndBy(station, SIGTERM);
  EXPECT_TRUE(ws.waitForDisconnected());
}

TEST_F(ZentoCsWorkstationTest, WithOperatorsOnlyALoggedInWorkstationIsServed) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {109, static_cast<qint64>(Ws_Room_Mac)}, &aa));
  // The operator mode and the operator are stored before the station starts, so it finds them in
  // its database from the beginning.
  ASSERT_TRUE(Set_Int("MULTI_USER", 1));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (5, ?, ?, 0, 0)"),
                  {QStringLiteral("maria"), QStringLiteral("secret")}));

  const SimModuleOptions options = Room_Module_Options(Ws_Room_Address, Ws_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));

  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  const QByteArray key = Link_Key();

  // A workstation that never logs in, from an address of its own.
  SimWorkstation guest;
  // Guest and desk connect from different loopback addresses because the TERMINALS rows are told
  // apart by address at the end. From a shared address the two counts could not differ.
  guest.connectTo(Workstation_Port, key, QStringLiteral("GUEST"), QStringLiteral("127.0.0.1"),
                  QStringLiteral("127.0.0.20"));
  ASSERT_TRUE(guest.waitForConnected());
  guest.sendReady();
  guest.sendHello(QStringLiteral("Lobby"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa"), false,
                  QStringLiteral("lobby"));
  guest.sendRequest(SimRequest(9).u8(1, 1).i32(2, aa));
  auto denied = guest.waitForRecord(41);
  ASSERT_TRUE(denied.has_value());
  EXPECT_EQ(denied->text(QStringLiteral("text")), QStringLiteral("Access denied."));

  SimWorkstation desk;
  desk.connectTo(Workstation_Port, key, QStringLiteral("DESK"), QStringLiteral("127.0.0.1"),
                 QStringLiteral("127.0.0.21"));
  ASSERT_TRUE(desk.waitForConnected());
  desk.sendReady();
  desk.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("bb"), false,
                 QStringLiteral("desk"));
  // The password is one that exists and only the user name is unknown, which gives result 1. A
  // successful login gives 0.
  desk.sendLogin(QStringLiteral("wrong"), QStringLiteral("secret"));
  auto refused = desk.waitForRecord(17);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->integer(QStringLiteral("result")), 1);
  desk.sendLogin(QStringLiteral("maria"), QStringLiteral("secret"));
  // The refusal above is a record 17 too. Starting at the current record count skips it, so only
  // the answer to the second login can match.
  auto accepted = desk.waitForRecord(17, 5000, desk.records().size());
  ASSERT_TRUE(accepted.has_value());
  EXPECT_EQ(accepted->integer(QStringLiteral("result")), 0);
  EXPECT_EQ(accepted->integer(QStringLiteral("aa")), 5);
  // The INIT data follows the login: the room, then record 3 without the codes (no key rights).
  auto room = desk.waitForRecord(1);
  ASSERT_TRUE(room.has_value());
  EXPECT_EQ(room->integer(QStringLiteral("aa")), aa);
  EXPECT_EQ(room->integer(QStringLiteral("number")), 109);
  auto hotel = desk.waitForRecord(3);
  ASSERT_TRUE(hotel.has_value());
  EXPECT_EQ(hotel->integer(QStringLiteral("hotel.1")), 0);
  EXPECT_EQ(hotel->integer(QStringLiteral("master.1")), 0);
  EXPECT_EQ(hotel->integer(QStringLiteral("multi_user")), 1);
  ASSERT_TRUE(desk.waitForRecord(40).has_value());

  // A controller's report reaches the logged-in workstation as a changed room.
  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), 1200);
  ASSERT_TRUE(processUntil([&] { return controller.isConnected(); }, Start_Timeout_Ms));
  // The INIT data already brought a record 1 for this room. Only records from this index on can
  // stem from the controller's report.
  const int before = desk.records().size();
  ASSERT_TRUE(processUntil(
      [&] {
        // A connected socket does not yet mean that the station has taken the controller for the
        // room, so the frame is sent again in each round until the changed room arrives.
        controller.sendRaw(Workstation_Test_Fire_Frame);
        for (int i = before; i < desk.records().size(); ++i)
          if (desk.records()[i].type == 1 && desk.records()[i].integer(QStringLiteral("sub_code")) == 2) return true;
        // A condition that is never true makes this a plain 300 ms pause that still processes
        // events. A sleep would also hold up the simulated peers, which live in this process.
        processUntil([] { return false; }, 300);
        return false;
      },
      Start_Timeout_Ms));
  // Gives a record wrongly sent to the guest time to arrive. The guest must also still be
  // connected, or its empty list would prove nothing.
  processUntil([] { return false; }, 300);
  EXPECT_TRUE(guest.recordsOfType(1).isEmpty());
  EXPECT_TRUE(guest.isConnected());

  expectCleanEndBy(station, SIGTERM);
  // Only the workstation that logged in has a terminal row.
  int rows = -1;
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from TERMINALS where PC_IP = ?"),
                  {static_cast<qint64>(0x7F000015)}, &rows));
  EXPECT_EQ(rows, 1);
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from TERMINALS where PC_IP = ?"),
                  {static_cast<qint64>(0x7F000014)}, &rows));
  EXPECT_EQ(rows, 0);
}

TEST_F(ZentoCsWorkstationTest, AKeyWriteGoesThroughTheRoomsControllerAndItsAnswerComesBack) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {109, static_cast<qint64>(Ws_Room_Mac)}, &aa));
  const SimModuleOptions options = Room_Module_Options(Ws_Room_Address, Ws_Room_Mac);
  SimModuleUdp module(options);
  ASSERT_TRUE(Module_Opened(module));
  // The module is open but no controller has connected yet, which is what makes the room offline
  // for the first write.
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);

  SimWorkstation desk;
  desk.connectTo(Workstation_Port, Link_Key());
  ASSERT_TRUE(desk.waitForConnected());
  desk.sendReady();
  desk.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("bb"), true,
                 QStringLiteral("desk"));
  SimRequest write(2);
  write.i32(1, aa).u8(5, 0).u8(6, 1);
  // Fields 7 to 35 get the rising values 0x30 to 0x4C, so a shifted or swapped byte shows in the
  // key the controller receives.
  for (int i = 0; i < 29; ++i) write.u8(7 + i, 0x30 + i);

  // Offline, the room is refused at once.
  const auto refused = [&] {
    // The count is taken before sending, so the wait accepts only a record 6 that came after this
    // request.
    const int before = desk.records().size();
    desk.sendRequest(write);
    return desk.waitForRecord(6, 5000, before);
  }();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->integer(QStringLiteral("result")), 0);

  SimRoomController controller(options.address);
  controller.setReconnectInterval(300);
  controller.connectToStation(QHostAddress(QHostAddress::LocalHost), 1200);
  ASSERT_TRUE(processUntil([&] { return controller.isConnected(); }, Start_Timeout_Ms));
  // Once the station took the connection for the room, the key goes to its controller:
  // the save-identity command first, then the key with the request's bytes.
  int answered = desk.records().size();
  ASSERT_TRUE(processUntil(
      [&] {
        controller.sendStatus();
        // Rounds before the station has taken the controller can leave refusals behind. Marking
        // the count anew each time leaves `answered` just before the request that got through,
        // where the search for the confirmation starts.
        answered = desk.records().size();
        desk.sendRequest(write);
        return controller.waitForCommand(100, 700);
      },
      Start_Timeout_Ms));
  const auto key = controller.lastReceived(100);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->y, 1);
  // The first key byte is 0x32, the value of field 9: the 20 bytes checked are fields 9 to 28, and
  // 0x30 and 0x31 from fields 7 and 8 are not among them.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(key->d[std::size_t(i)], 0x32 + i) << i;
  // Only the first index of each command is kept, as repeated rounds may send more than one. The
  // check for save_id >= 0 is needed beside the order check, since -1 would also be less than
  // write_key.
  int save_id = -1, write_key = -1;
  for (int i = 0; i < controller.received().size(); ++i) {
    if (controller.received()[i].packet.x == 112 && save_id < 0) save_id = i;
    if (controller.received()[i].packet.x == 100 && write_key < 0) write_key = i;
  }
  EXPECT_GE(save_id, 0);
  EXPECT_LT(save_id, write_key);
  // The controller's echo confirms it: record 6 with 1.
  ASSERT_TRUE(desk.waitFor([&] {
    // Refusals are record 6 as well, with result 0, so the type alone would not show that the key
    // was written.
    for (int i = answered; i < desk.records().size(); ++i)
      if (desk.records()[i].type == 6 && desk.records()[i].integer(QStringLiteral("result")) == 1) return true;
    return false;
  }, 10000));

  expectCleanEndBy(station, SIGTERM);
}

// A room's settings upload needs right 3 of the operator logged in on the workstation;
// once an administrator's workstation grants it, the same upload lets the room and every
// logged-in workstation hears of it.
TEST_F(ZentoCsWorkstationTest, ARoomUploadAppliesOnlyOnceTheOperatorHoldsTheRight) {
  int aa = 0;
  ASSERT_TRUE(Run(QStringLiteral("insert into ROOMS (ROOM_NAME, XPORT_TYPE, MAC) values (?, 0, ?) returning AA"),
                  {102, static_cast<qint64>(Ws_Room_Mac)}, &aa));
  ASSERT_TRUE(Set_Int("MULTI_USER", 1));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (5, ?, ?, 0, 0)"),
                  {QStringLiteral("maria"), QStringLiteral("secret")}));
  ASSERT_TRUE(Run(QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED) values (6, ?, ?, 1, 0)"),
                  {QStringLiteral("boss"), QStringLiteral("chief")}));
  int right_3 = 0;
  // The grant and the USER_ALLOW row name the right by its AA in ENERGEIES, not by command number
  // 3, so the AA is looked up first.
  ASSERT_TRUE(Run(QStringLiteral("select AA from ENERGEIES where COMMAND_ID = 3"), {}, &right_3));

  // Neither a module nor a controller runs in this test, so the upload has to take effect with the
  // room offline.
  QProcess* station = Start_Station();
  ASSERT_EQ(station->state(), QProcess::Running);
  const QByteArray key = Link_Key();
  const auto logged_in = [&](SimWorkstation& ws, const QString& address, const QString& user,
                             const QString& password) {
    // Each workstation logs in once, so the first record 17 it gets is the answer to this login.
    ws.connectTo(Workstation_Port, key, user.toUpper(), QStringLiteral("127.0.0.1"), address);
    EXPECT_TRUE(ws.waitForConnected());
    ws.sendReady();
    ws.sendHello(user, QStringLiteral("1.0"), false, QString(), user, true, user);
    ws.sendLogin(user, password);
    const auto login = ws.waitForRecord(17);
    EXPECT_TRUE(login.has_value() && login->integer(QStringLiteral("result")) == 0) << user.toStdString();
  };
  SimWorkstation desk, office;
  logged_in(desk, QStringLiteral("127.0.0.21"), QStringLiteral("maria"), QStringLiteral("secret"));
  logged_in(office, QStringLiteral("127.0.0.22"), QStringLiteral("boss"), QStringLiteral("chief"));

  QList<SimRequest> upload;
  upload << SimRequest(9).u8(1, 1).str(11, 30, QStringLiteral("Smith")).i32(42, 102);
  upload << SimRequest(9).u8(1, 2);
  // The upload is eleven requests: one with the customer and 102, one with only its part number,
  // and nine numbered ones of which the first names the room and the others carry 0. Both attempts
  // send them in this order.
  for (int n = 1; n <= 9; ++n) upload << SimRequest(9).u8(1, 3).u8(2, n).i32(79, n == 1 ? aa : 0);
  // The room as a workstation hears of it, let to Smith.
  const auto let_to_smith = [&](SimWorkstation& ws, int from) {
    // The first record from `from` on that fits the room and the mask decides the result, so a
    // caller waiting for a new change must pass an index behind the older records.
    for (int i = from; i < ws.records().size(); ++i)
      if (ws.records()[i].type == 1 && ws.records()[i].integer(QStringLiteral("aa")) == aa &&
          ws.records()[i].integer(QStringLiteral("mask")) == 0x10001)
        return ws.records()[i].text(QStringLiteral("customer")) == QStringLiteral("Smith");
    return false;
  };

  // Without the right: refused, the room as it was.
  int before = desk.records().size();
  for (const SimRequest& part : upload) desk.sendRequest(part);
  const auto denied = desk.waitForRecord(41, 5000, before);
  ASSERT_TRUE(denied.has_value());
  EXPECT_EQ(denied->text(QStringLiteral("text")), QStringLiteral("Access denied."));
  // The refusal may arrive before any room record would, so half a second passes before both
  // workstations are searched from their first record.
  processUntil([] { return false; }, 500);
  EXPECT_FALSE(let_to_smith(desk, 0));
  EXPECT_FALSE(let_to_smith(office, 0));

  // The administrator grants right 3, sent on to the operator's sessions.
  office.sendRequest(SimRequest(13).i32(1, 5).u8(5, 1).i32(6, right_3).u8(10, 1).i32(11, -1));
  // The grant and the upload travel on different connections, so nothing orders them by itself.
  // Waiting until the desk hears of the right keeps the second upload from overtaking the grant.
  ASSERT_TRUE(desk.waitForRecord(18, 5000, before).has_value());

  before = desk.records().size();
  // Each workstation keeps its own record list, so the office needs its own starting index.
  const int office_before = office.records().size();
  for (const SimRequest& part : upload) desk.sendRequest(part);
  EXPECT_TRUE(desk.waitFor([&] { return let_to_smith(desk, before); }, 10000));
  EXPECT_TRUE(office.waitFor([&] { return let_to_smith(office, office_before); }, 10000));
  // One refusal in total means that the eleven parts of the first upload were answered once and
  // that the second upload was not refused at all.
  EXPECT_EQ(desk.recordsOfType(41).size(), 1);

  expectCleanEndBy(station, SIGTERM);
  int value = -1;
  ASSERT_TRUE(Run(QStringLiteral("select ALLOWED from USER_ALLOW where USER_AA = 5 and ENERGEIA_AA = ?"), {right_3},
                  &value));
  EXPECT_EQ(value, 1);
  ASSERT_TRUE(Run(QStringLiteral("select IS_RENTED from ROOMS where AA = ?"), {aa}, &value));
  EXPECT_EQ(value, 1);
  // The eleven requests must leave a single event for the letting, with the customer's name in
  // DATA0.
  ASSERT_TRUE(Run(QStringLiteral("select count(*) from NEW_LOG where ROOM_AA = ? and GEGONOS = 1 and DATA0 = ?"),
                  {aa, QStringLiteral("Smith")}, &value));
  EXPECT_EQ(value, 1);
}

}  // namespace
}  // namespace zento
