// The link to one other FIAS interface against a simulated interface program on loopback:
// connecting once per tick, the handshake, the queue table while the interface is away
// and its replay, the database resync, and the room requests (door, resend, exec).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_list.h"
#include "core/settings.h"
#include "database/ifc_dm1.h"
#include "pms/fc_srv_client_obj.h"
#include "pms/ifc/fc_record.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/sim_fias_interface.h"
#include "testkit/sim_wait.h"

namespace zento {
namespace {

using testkit::SimFiasInterface;

// Tests one link by itself, with its own database object and without the global list. Nothing
// ticks on its own: each test calls Tick or Send_Queued and lets the event loop run through the
// waits, so it decides when the link connects and when a batch goes.
class FcSrvClientObjTest : public ::testing::Test {
 protected:
  // The sockets need the thread's event loop, which the application object brings.
  static void SetUpTestSuite() { testkit::Ensure_Core_Application(); }
  void SetUp() override {
    Reset_Global_Lists();
    // The count of active clients is shared by the whole process, and a test that expects exactly
    // 1 needs it to start from zero.
    Reset_FC_Active_Clients();
    Settings = TSettings{};
    Computer_Name = QStringLiteral("STATION");
    ASSERT_TRUE(sim.listen());
    // Kept apart from the simulator so that it can stop and listen again on the port the link
    // already has.
    sim_port = sim.port();
    Tifc_dm1::TSetup setup;
    setup.Database = QDir(dir.path()).filePath(QStringLiteral("IFC_DB.fdb"));
    setup.Forced_Writes = false;
    setup.Main_Connected = [] { return true; };
    db = std::make_unique<Tifc_dm1>(setup);
    ASSERT_TRUE(db->Connect_Or_Create());
  }
  void TearDown() override {
    // The link reaches the database through a callback that returns db.get(), so it must go before
    // the database does.
    link.reset();
    db.reset();
    Reset_Global_Lists();
  }

  void Make_Link(int per_tick = 1, bool dont_redo = true, const QString& re_exec = {}) {
    fc_cl_data_rec data;
    data.AA = 1;
    data.NAME = QStringLiteral("Kiosk");
    data.IP = QStringLiteral("127.0.0.1");
    data.PORT = sim_port;
    data.DR_REC_PER_SEC = per_tick;
    data.DONT_ReDO = dont_redo;
    data.RE_EXEC = re_exec;
    // Called again for each case of a loop on the same database, so this must also succeed when
    // the table is already there.
    ASSERT_TRUE(db->Create_Queue_Table(1));
    // The new link is built before the assignment destroys the old one. Tests that make a second
    // link reset the first beforehand, so that two are never alive together.
    link = std::make_unique<Tfc_srv_Client_obj>(
        data, Tfc_srv_Client_obj::TContext{[this] { return db.get(); }, QDir(dir.path()).absolutePath() + '/'});
    // Set before the link is switched on, so that its first lines are caught too.
    link->Log = [this](const QString& line) { log << line; };
    link->Set_Active(true);
  }
  void Connect() {
    link->Tick();
    // The simulator may see the connection before the link does, so both ends are waited for
    // before anything is sent.
    ASSERT_TRUE(sim.waitConnected());
    ASSERT_TRUE(testkit::simWaitUntil([this] { return link->State() == 1; }, 5000));
  }
  // LA first: one LA back and READY.
  void Make_Ready() {
    // A failed ASSERT in a helper like this returns only from the helper; the test records the
    // failure but goes on.
    Connect();
    sim.send(SimFiasInterface::la());
    ASSERT_TRUE(testkit::simWaitUntil([this] { return link->State() == 4; }, 5000));
    ASSERT_TRUE(sim.waitReceived(1));
    // Drops the LA of the handshake, so that the tests count from zero.
    sim.clearReceived();
  }
  // Lets the events run a little so that anything sent has arrived.
  void Settle() { testkit::simWaitUntil([] { return false; }, 100); }

  // AA and room number are always different, so a record that carries one in place of the other
  // fails the comparison.
  static TRoom* Add_Room(int32_t aa, int32_t number, bool rented) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->IS_RENTED = rented;
    room->CUSTOMER_NAME = QStringLiteral("Guest ") + QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  static void Add_Guest(TRoom* room, int32_t pms_aa) {
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    room->PMS_GUESTS->Guests.push_back(New_PMS_Guest(pms_aa, QStringLiteral("P") + QString::number(pms_aa),
                                                     room->AA, 0, 0, 0));
  }
  static FC_Rec Gi(int32_t room_aa) {
    FC_Rec rec{};
    rec[fc_offset::Rec_Id] = FC_GI;
    FC_Set_Int32(rec, fc_offset::DB_AA, room_aa);
    return rec;
  }

  QTemporaryDir dir;
  testkit::ScopedFakeMessageBox boxes;
  SimFiasInterface sim;
  quint16 sim_port = 0;
  std::unique_ptr<Tifc_dm1> db;
  std::unique_ptr<Tfc_srv_Client_obj> link;
  QStringList log;
};

TEST_F(FcSrvClientObjTest, HandshakeScenarios) {
  struct Case {
    const char* name;
    std::vector<int> sends;  // record kinds the interface sends, one after the other
    int las;                 // LAs the station sends in answer
    int state;
  };
  // An LR is answered with an LA and leaves the link in state 3. The interface's LA then makes it
  // 4 without a second answer, so that case expects one LA; in state 4 each LA is answered, hence
  // 2 in the last case.
  const std::vector<Case> cases{
      {"LR, then the interface's LA", {FC_LR, FC_LA}, 1, 4},
      {"LR alone waits for the LA", {FC_LR}, 1, 3},
      {"LA first", {FC_LA}, 1, 4},
      {"LA while READY is a keep-alive", {FC_LA, FC_LA}, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make_Link();
    Connect();
    for (int kind : c.sends) {
      sim.send(kind == FC_LR ? SimFiasInterface::lr({}) : SimFiasInterface::la());
      // Lets the link handle each record before the next is sent, so that the states are passed
      // one by one.
      Settle();
    }
    EXPECT_EQ(sim.receivedOf(FC_LA).size(), c.las);
    EXPECT_EQ(link->State(), c.state);
    EXPECT_EQ(sim.badFrames(), 0);
    if (!sim.receivedOf(FC_LA).isEmpty()) {
      const SimFiasInterface::Record la = sim.receivedOf(FC_LA).first();
      EXPECT_EQ(la.text(10, 16), QStringLiteral("STATION"));
      EXPECT_TRUE(la.flag(27));
    }
    // The link goes first and the simulator's end after it, so that the next case starts with a
    // new connection and an empty list.
    link.reset();
    sim.closePeer();
    sim.clearReceived();
  }
}

TEST_F(FcSrvClientObjTest, LrIsTakenOverAndKeptInTheSelectionFile) {
  Make_Link();
  Connect();
  std::array<bool, 69> flags{};
  flags[0] = true;  // GI active
  flags[2] = true;  // RN
  flags[5] = true;  // A9
  sim.send(SimFiasInterface::lr(flags));
  ASSERT_TRUE(testkit::simWaitUntil([this] { return link->State() == 3; }, 5000));
  EXPECT_TRUE(link->RI().Active(TFC_Group::GI));
  EXPECT_TRUE(link->RI().Field(TFC_Group::GI, "A9"));
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("RI_1.bxm"))));
  link.reset();
  // This link has received no LR when it is asked, so its selection is what the first one left in
  // the folder.
  Make_Link();  // a restart
  EXPECT_TRUE(link->RI().Active(TFC_Group::GI));
  EXPECT_TRUE(link->RI().Field(TFC_Group::GI, "SI"));
}

TEST_F(FcSrvClientObjTest, InterfaceDownIsTriedOncePerTickAndStaysClosed) {
  sim.stop();
  Make_Link();
  EXPECT_EQ(FC_Active_Clients(), 1);
  for (int i = 0; i < 3; ++i) {
    link->Tick();
    Settle();
    // A refused connection brings the state back to 0 within the wait, and the link doesn't try
    // again until the next tick.
    EXPECT_EQ(link->State(), 0);
  }
  ASSERT_TRUE(sim.listen(sim_port));
  link->Tick();
  EXPECT_TRUE(sim.waitConnected());
  // Exactly one connection: the three failed tries leave nothing behind that would connect later.
  EXPECT_EQ(sim.accepted(), 1);
  link->Set_Active(false);
  EXPECT_EQ(FC_Active_Clients(), 0);
}

TEST_F(FcSrvClientObjTest, RecordsWaitInTheQueueAndGoOldestFirstBatchByBatch) {
  struct Case {
    int per_tick;
    int queued;
    std::vector<int> per_batch;
  };
  // The expected batches fit the per-tick value with a floor of five: with 3 per tick, seven rows
  // go as 5 and 2; with 8 per tick, ten go as 8 and 2; with 1 per tick, three fit in one batch.
  for (const Case& c : {Case{1, 3, {3}}, Case{3, 7, {5, 2}}, Case{8, 10, {8, 2}}}) {
    SCOPED_TRACE(c.per_tick);
    Make_Link(c.per_tick);
    for (int i = 1; i <= c.queued; ++i) {
      FC_Rec gi = Gi(i);
      // False means not sent live. The record is not lost, as the queue count below shows.
      EXPECT_FALSE(link->Send_Record(gi, true));
    }
    FC_Rec re{};
    re[fc_offset::Rec_Id] = FC_RE;
    link->Send_Record(re, true);  // dropped, never queued
    EXPECT_EQ(db->Queue_Count(1), c.queued);
    Make_Ready();
    int sent = 0;
    for (int batch : c.per_batch) {
      link->Tick();
      ASSERT_TRUE(sim.waitReceived(sent + batch));
      // Gives a record beyond the batch the time to arrive, so the exact count below also proves
      // that the batch ended there.
      Settle();
      sent += batch;
      EXPECT_EQ(sim.received().size(), sent);
    }
    EXPECT_EQ(db->Queue_Count(1), 0);
    EXPECT_FALSE(link->Pending());
    // The rooms were queued as 1, 2, 3 and so on, so the AA at place 27 shows the order of
    // sending.
    for (int i = 0; i < sim.received().size(); ++i) EXPECT_EQ(sim.received()[i].int32(27), i + 1);
    EXPECT_TRUE(sim.receivedOf(FC_RE).isEmpty());
    // Drained: the generator starts again and live records go out at once.
    FC_Rec gi = Gi(99);
    EXPECT_TRUE(link->Send_Record(gi, true));
    link.reset();
    sim.closePeer();
    sim.clearReceived();
  }
}

TEST_F(FcSrvClientObjTest, RowsStayWhenTheSocketClosesBeforeTheyGo) {
  Make_Link(1);
  for (int i = 1; i <= 3; ++i) {
    FC_Rec gi = Gi(i);
    link->Send_Record(gi, true);
  }
  Make_Ready();
  sim.closePeer();
  ASSERT_TRUE(testkit::simWaitUntil([this] { return !link->Socket_Connected(); }, 5000));
  // Called directly, because a tick on a closed link would start a new connection.
  link->Send_Queued();
  EXPECT_EQ(db->Queue_Count(1), 3);
  // Pending must stay set while rows remain; otherwise a new record would go out live, ahead of
  // older ones.
  EXPECT_TRUE(link->Pending());
}

TEST_F(FcSrvClientObjTest, ResyncSendsEveryRoomBetweenItsStartAndEnd) {
  Settings.PROT_SYNC = true;
  TRoom* shared = Add_Room(1, 101, true);
  Add_Guest(shared, 501);
  Add_Guest(shared, 502);
  Add_Room(2, 102, false);
  TRoom* device = Add_Room(3, 900, false);
  // A device is no guest room, so the resync must pass it over. The rooms give three records: a GI
  // for each of the two guests and one GO for the vacant room.
  device->XPORT_TYPE = XPORT_PARKING;
  Make_Link(1);
  Connect();
  link->Send_Queued();  // nothing queued: the pending flag goes
  sim.send(SimFiasInterface::dr());
  ASSERT_TRUE(sim.waitReceived(1));
  EXPECT_EQ(link->State(), 4);
  EXPECT_EQ(sim.received()[0].kind(), FC_DR);
  EXPECT_TRUE(sim.received()[0].flag(28));
  // A record made meanwhile waits for the end.
  FC_Rec gi = Gi(77);
  link->Send_Record(gi, true);
  // Together with the tick after the loop this makes five, enough at one record per tick for the
  // three room records, the end mark and the GI that waited. With the start mark that is six.
  for (int i = 0; i < 4; ++i) {
    link->Tick();
    Settle();
  }
  link->Tick();
  ASSERT_TRUE(sim.waitReceived(6));
  const QList<SimFiasInterface::Record>& got = sim.received();
  ASSERT_EQ(got.size(), 6);
  EXPECT_EQ(got[1].kind(), FC_GI);
  EXPECT_EQ(got[1].int32(40), 501);
  EXPECT_FALSE(got[1].flag(75));
  EXPECT_TRUE(got[1].flag(92));  // SF
  EXPECT_EQ(got[2].int32(40), 502);
  // In a resync the share flag is false on the first guest of a room and true on the next one, as
  // the interface has the first by then.
  EXPECT_TRUE(got[2].flag(75));
  EXPECT_EQ(got[3].kind(), FC_GO);
  EXPECT_EQ(got[3].int32(27), 2);
  EXPECT_EQ(got[3].int32(40), 0);
  // Marks a GO that belongs to the resync; the one sent for a resend request has it false and flag
  // 46 true instead.
  EXPECT_TRUE(got[3].flag(45));
  EXPECT_EQ(got[4].kind(), FC_DR);
  EXPECT_TRUE(got[4].flag(29));
  EXPECT_EQ(got[5].kind(), FC_GI);
  EXPECT_EQ(got[5].int32(27), 77);
}

TEST_F(FcSrvClientObjTest, DoorRequestsAnsweredWithoutAController) {
  Add_Room(1, 101, false);
  Make_Link();
  Make_Ready();
  struct Case {
    int32_t db_aa;
    const char* rn;
    const char* answer;
    int32_t answered_aa;
    const char* answered_rn;
  };
  // The room is found by its AA, or by its number when the AA is 0, and the answer then carries
  // both. An unknown room gets back what was asked: AA 55 returns as 55 with an empty number.
  for (const Case& c : {Case{1, "", "Room not online", 1, "101"}, Case{0, "101", "Room not online", 1, "101"},
                        Case{0, "0", "Room not found", 0, "0"}, Case{55, "", "Room not found", 55, ""}}) {
    SCOPED_TRACE(c.answer);
    sim.clearReceived();
    sim.send(SimFiasInterface::re(c.db_aa, QString::fromLatin1(c.rn), true, false, false));
    ASSERT_TRUE(sim.waitReceived(1));
    const SimFiasInterface::Record& answer = sim.received()[0];
    EXPECT_EQ(answer.kind(), FC_RE);
    EXPECT_TRUE(answer.flag(44));
    EXPECT_EQ(answer.text(47, 40), QLatin1String(c.answer));
    EXPECT_EQ(answer.int32(27), c.answered_aa);
    EXPECT_EQ(answer.text(31, 8), QLatin1String(c.answered_rn));
  }
  // Each request is logged, including the two for rooms that were not found.
  EXPECT_EQ(log.filter(QStringLiteral("Kiosk asks to open the door for room")).size(), 4);
}

TEST_F(FcSrvClientObjTest, ResendGivesTheCheckInStateLiveOnly) {
  Add_Room(1, 101, false);
  Make_Link();
  Make_Ready();
  sim.send(SimFiasInterface::re(0, QStringLiteral("101"), false, false, true));
  ASSERT_TRUE(sim.waitReceived(1));
  EXPECT_EQ(sim.received()[0].kind(), FC_GO);
  EXPECT_FALSE(sim.received()[0].flag(45));
  EXPECT_TRUE(sim.received()[0].flag(46));
  sim.clearReceived();
  sim.send(SimFiasInterface::re(0, QStringLiteral("404"), false, false, true));
  Settle();
  // Unlike a door request, a resend for an unknown room gets no answer at all.
  EXPECT_TRUE(sim.received().isEmpty());
}

TEST_F(FcSrvClientObjTest, ExecCommandIsAProgramWithArgumentsNeverAShellLine) {
  TRoom* room = Add_Room(12, 305, true);
  struct Case {
    const char* re_exec;
    QStringList words;
  };
  // The text is split into words at the blanks and each placeholder is filled once, so a second
  // |RN| stays as it stands. Since no shell reads the words, ; && and $(id) are plain text:
  // "room=|RN|;rm" becomes the one word "room=305;rm".
  const std::vector<Case> cases{
      {"/usr/bin/notify |RN| |A9|", {"/usr/bin/notify", "305", "12"}},
      {"/bin/tool |RN| |RN|", {"/bin/tool", "305", "|RN|"}},
      {"/bin/tool room=|RN|;rm -rf / && x $(id)", {"/bin/tool", "room=305;rm", "-rf", "/", "&&", "x", "$(id)"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tfc_srv_Client_obj::Exec_Command(QString::fromLatin1(c.re_exec), room), c.words) << c.re_exec;
}

TEST_F(FcSrvClientObjTest, ExecRequestStartsTheProgramWithTheRoomAsArguments) {
  Add_Room(12, 305, true);
  const QString out = QDir(dir.path()).filePath(QStringLiteral("args.txt"));
  const QString script = QDir(dir.path()).filePath(QStringLiteral("record.sh"));
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script writes the number of its arguments and then each one on its own line, so the test
    // sees exactly where the words were split.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '%1'\n").arg(out).toUtf8());
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  }
  Make_Link(1, true, script + QStringLiteral(" |RN| |A9|;touch ") + QDir(dir.path()).filePath(QStringLiteral("pwned")));
  Make_Ready();
  sim.send(SimFiasInterface::re(12, {}, false, true, false, QStringLiteral("station")));  // names compare without case
  // The shell creates the file before printf fills it, so its existence alone is not enough to
  // start reading.
  ASSERT_TRUE(testkit::simWaitUntil([&] { return QFile::exists(out) && QFile(out).size() > 0; }, 5000));
  // Leaves time for a touch command to create its file, had the text after the semicolon been run
  // as one.
  testkit::simWaitUntil([] { return false; }, 200);
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Three arguments: 305, then "12;touch" as one word because no blank separates them, then the
  // path.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("3\n305\n12;touch\n") +
                                                   QDir(dir.path()).filePath(QStringLiteral("pwned")) + '\n');
  EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("pwned"))));
  // For another computer: not run here, only shown at that computer's workstation.
  QFile::remove(out);
  testkit::ScopedFakeWorkstationPush workstations;
  sim.send(SimFiasInterface::re(12, {}, false, true, false, QStringLiteral("DESK2")));
  Settle();
  EXPECT_FALSE(QFile::exists(out));
  ASSERT_EQ(workstations.fake.calls().size(), 1);
  // The other workstation gets the same words with the room filled in, joined by blanks, as a
  // message.
  EXPECT_EQ(workstations.fake.calls().front(),
            QStringLiteral("Send_Msg_To_Terminal(DESK2, %1 305 12;touch %2)")
                .arg(script, QDir(dir.path()).filePath(QStringLiteral("pwned"))));
}

TEST_F(FcSrvClientObjTest, SwitchingOffClearsThePendingDoorAndItsResult) {
  Add_Room(1, 101, true);
  Make_Link();
  Make_Ready();
  // The link is ready, so the result is held back only because no door request is pending.
  link->Send_Door_Result(QStringLiteral("OK"));  // none pending
  Settle();
  EXPECT_TRUE(sim.received().isEmpty());
  link->Set_Active(false);
  EXPECT_EQ(link->Pending_Door_Room(), 0);
  // Switching off drops the link from 4 back to 0, so a later start has to go through the
  // handshake again.
  EXPECT_EQ(link->State(), 0);
}

}  // namespace
}  // namespace zento
