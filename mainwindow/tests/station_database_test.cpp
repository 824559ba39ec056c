// The station's database start and end in this process: the data folder argument, the
// database server check of a server installation, and a start on a copy of the template
// database whose SQL thread still writes its queue at the end.
#include <gtest/gtest.h>

#include "core/outputs/auto_links.h"
#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/outputs/io_names.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "database/data_module.h"
#include "database/db_thread.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "mainwindow/station_database.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/temp_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace zento {
namespace {

// Keeps the folders of the core model and puts them back afterwards.
class StationDatabaseTest : public CoreAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Both folders are process-wide globals, so they are saved before anything here overwrites
    // them.
    saved_program_ = Program_Folder;
    saved_data_ = Data_Folder;
    Set_Language(LANG_ENGLISH);
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("program")));
    // The trailing slash is part of the value: file names are appended directly, as in
    // Program_Folder + "data.fdb".
    Program_Folder = path("program") + QLatin1Char('/');
    Data_Folder = Program_Folder;
  }
  void TearDown() override {
    Program_Folder = saved_program_;
    Data_Folder = saved_data_;
    // Also covers a test that an ASSERT ended early, so the next one does not find the database
    // marked as ready.
    DB_INIT = false;
  }
  // Gives no trailing slash, so a folder value built from it adds one; the names must be plain
  // Latin-1.
  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
  testkit::ScopedFakeMessageBox window_;
  QString saved_program_;
  QString saved_data_;
};

TEST_F(StationDatabaseTest, OnlyAnExistingFolderAsFirstArgumentBecomesTheDataFolder) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data")));
  // Something that exists but is no folder, so a check for mere existence would wrongly accept it.
  QFile file(path("plain-file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  struct Case {
    QStringList arguments;
    QString expected;
  };
  // A slash already present is not doubled, a second argument is ignored, and a file, a missing
  // path, an empty text and no argument at all leave the program folder in place.
  const std::vector<Case> cases{
      {{path("data")}, path("data") + QLatin1Char('/')},
      {{path("data") + QLatin1Char('/')}, path("data") + QLatin1Char('/')},
      {{path("data"), path("program")}, path("data") + QLatin1Char('/')},
      {{path("plain-file")}, Program_Folder},
      {{path("missing")}, Program_Folder},
      {{QString()}, Program_Folder},
      {{}, Program_Folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    // Reset for each case, otherwise the refused arguments would still find the folder that an
    // earlier case had set.
    Data_Folder = Program_Folder;
    Apply_Data_Folder_Argument(c.arguments);
    EXPECT_EQ(Data_Folder, c.expected);
  }
}

// The program warns of an argument that names no folder: it gets it back, and only then.
TEST_F(StationDatabaseTest, AnArgumentThatIsNoFolderIsHandedBackForTheWarning) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("data")));
  QFile file(path("plain-file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  struct Case {
    QStringList arguments;
    QString refused;
  };
  // In the third case the second argument is a good folder, yet the first is still the one handed
  // back. An empty argument counts as none, and QString compares null and empty as equal.
  const std::vector<Case> cases{
      {{path("data")}, QString()},
      {{path("plain-file")}, path("plain-file")},
      {{path("missing"), path("data")}, path("missing")},
      {{QString()}, QString()},
      {{}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    Data_Folder = Program_Folder;
    EXPECT_EQ(Apply_Data_Folder_Argument(c.arguments), c.refused);
    if (!c.refused.isEmpty()) {
      // A refused argument must leave the data folder as it was, not just be reported.
      EXPECT_EQ(Data_Folder, Program_Folder);
    }
  }
}

TEST_F(StationDatabaseTest, TheServerIsTriedThreeTimesTenSecondsApart) {
  struct Case {
    // Probes are counted from 1, so 0 never matches and the server stays silent through all the
    // tries.
    int answers_at;  // the try that answers, 0 for none
    bool online;
    int probes;
  };
  for (const Case c : {Case{1, true, 1}, Case{3, true, 3}, Case{0, false, 3}}) {
    SCOPED_TRACE(c.answers_at);
    int probes = 0;
    std::vector<int> waits;
    // The probe and the wait are both passed in: the lambda notes the milliseconds instead of
    // sleeping, so three tries take no real time.
    StationDatabase database([&] { return ++probes == c.answers_at; }, [&](int ms) { waits.push_back(ms); });
    EXPECT_EQ(database.Check_Database_Server(), c.online);
    EXPECT_EQ(probes, c.probes);
    // Waits lie only between tries: three probes give two waits, one probe gives none, and there
    // is no wait after the last failure.
    EXPECT_EQ(waits, std::vector<int>(c.probes - 1, StationDatabase::Server_Retry_Ms));
  }
}

TEST_F(StationDatabaseTest, AServerInstallationWhoseServerIsDownDoesNotStart) {
  // No engine root folder in the program folder: the installation works through the server.
  int probes = 0;
  // The comma counts the probe and then answers false, so the server is down on each try.
  StationDatabase database([&] { return ++probes, false; }, [](int) {});
  EXPECT_FALSE(database.Start({}));
  EXPECT_EQ(probes, StationDatabase::Server_Tries);
  // After a failed start neither the object nor the globals may point to a half-built module or
  // thread.
  EXPECT_EQ(database.Data_Module(), nullptr);
  EXPECT_EQ(dm1, nullptr);
  EXPECT_EQ(DB_Thread.load(), nullptr);
  EXPECT_TRUE(database.Failure_Text().contains(QStringLiteral("127.0.0.1:3050")));
  ASSERT_EQ(window_.fake.messages().size(), 1) << window_.fake.messages().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(window_.fake.messages()[0].startsWith(QStringLiteral("ERROR|")));
  // Start got no argument, so the data folder is the program folder; a failed start must not leave
  // a new database file there.
  EXPECT_FALSE(QFile::exists(Program_Folder + QStringLiteral("data.fdb")));
}

TEST_F(StationDatabaseTest, AnEmbeddedStartRunsTheSqlThreadWhoseQueueIsWrittenAtTheEnd) {
  // The linked engine folder in the program folder is what makes this an embedded installation;
  // without it the start would go through the server probe.
  ASSERT_TRUE(QFile::link(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/firebird"),
                          Program_Folder + QStringLiteral("firebird")));
  // Declared outside the block below, so the copied database outlives the station and can be read
  // again afterwards.
  testkit::TempDatabase copy;
  QString why;
  ASSERT_TRUE(copy.copyTemplate(&why)) << why.toStdString();

  int probes = 0;
  {
    StationDatabase database([&] { return ++probes, true; }, [](int) {});
    ASSERT_TRUE(database.Start({copy.folder()}))
        << database.Failure_Text().toStdString() << window_.fake.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(probes, 0) << "an embedded installation needs no server";
    EXPECT_EQ(Data_Folder, copy.folder() + QLatin1Char('/'));
    ASSERT_NE(database.Data_Module(), nullptr);
    // The rest of the program reaches the module through dm1, so it has to be the same object and
    // not a second one.
    EXPECT_EQ(dm1, database.Data_Module());
    EXPECT_TRUE(DB_INIT.load());
    EXPECT_EQ(database.Data_Module()->Start_Version(), Schema_Version_Current);
    // Loading an empty model is no database error.
    EXPECT_FALSE(QFile::exists(Program_Folder + QStringLiteral("db_errors.log")));
    ASSERT_NE(database.SQL_Thread(), nullptr);
    EXPECT_EQ(DB_Thread.load(), database.SQL_Thread());
    EXPECT_TRUE(database.SQL_Thread()->isRunning());
    // No upgrade on a database at the current version: no message at all.
    EXPECT_TRUE(window_.fake.messages().isEmpty()) << window_.fake.messages().join(QLatin1Char('\n')).toStdString();

    // Stop follows at once, so the thread may not have reached this insert yet; the row is saved
    // only if Stop lets the queue run out first.
    dm1->Queue_SQL(QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"),
                   {QStringLiteral("W_QUEUED"), 41});
    database.Stop();
    EXPECT_EQ(database.Data_Module(), nullptr);
    EXPECT_EQ(dm1, nullptr);
    EXPECT_EQ(DB_Thread.load(), nullptr);
    EXPECT_FALSE(DB_INIT.load());
  }

  // A connection of the test's own, opened after the station has gone, so it sees only what was
  // really committed to the file.
  FbAttachment attachment;
  ASSERT_TRUE(attachment.attach(copy.params())) << attachment.lastError().message().toStdString();
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  FbStatement statement(attachment);
  // The transaction has to be started before the statement is prepared and executed in it.
  ASSERT_TRUE(transaction.start());
  ASSERT_TRUE(statement.prepare(transaction, QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = ?")));
  ASSERT_TRUE(statement.execute(transaction, {QStringLiteral("W_QUEUED")}));
  ASSERT_TRUE(statement.hasRow()) << "the queued write was lost at the end";
  EXPECT_EQ(statement.row().value(0).toInt(), 41);
  transaction.commit();
}

TEST_F(StationDatabaseTest, AStartBringsBackTheModelThatWasSaved) {
  ASSERT_TRUE(QFile::link(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/firebird"),
                          Program_Folder + QStringLiteral("firebird")));
  testkit::TempDatabase copy;
  QString why;
  ASSERT_TRUE(copy.copyTemplate(&why)) << why.toStdString();
  // The lists are globals that earlier tests may have filled; the check below that a new database
  // gives no rooms needs them empty.
  Reset_Global_Lists();
  int32_t room_aa = 0, controller_aa = 0;
  {
    StationDatabase database([] { return true; }, [](int) {});
    ASSERT_TRUE(database.Start({copy.folder()})) << database.Failure_Text().toStdString();
    EXPECT_EQ(zento::Data_Module(), database.Data_Module());
    EXPECT_TRUE(Rooms_List.IsEmpty());

    TRoom* room = New_Room_Rec();
    room->ROOM_NAME = 214;
    // Greek letters show that the text survives the way to the database and back, not only its
    // ASCII part.
    room->CUSTOMER_NAME = QStringLiteral("Παπαδόπουλος");
    room->IS_RENTED = true;
    TRoom* controller = New_Room_Rec();
    controller->XPORT_TYPE = XPORT_AUTOMATION;
    controller->ROOM_NAME = 9001;
    // Saving comes first because it returns the AA; the names and captions below are stored under
    // the controller's AA.
    room_aa = dm1->Save_Room(room);
    controller_aa = dm1->Save_Room(controller);
    ASSERT_GT(room_aa, 0);
    ASSERT_GT(controller_aa, 0);
    Rooms_List.Add(room);
    Rooms_List.Add(controller);
    // The controller is put into both lists, as it is a room record and a device at once.
    Devices_List.Add(controller);
    // This sets the relation in memory only; Save_Auto_Rel on the next line is what stores it.
    ASSERT_TRUE(Add_IO_Link(controller, 4, room));
    ASSERT_TRUE(dm1->Save_Auto_Rel(controller));
    Set_IO_Name(controller_aa, 4, QStringLiteral("Fire bell"), true);
    Set_Auto_Col_Names(controller_aa, 4, QStringLiteral("Fire"), true, QStringLiteral("Bell"));
    database.Stop();
    EXPECT_EQ(zento::Data_Module(), nullptr);
  }
  // Empties the model between the two starts, so whatever is found afterwards can only have come
  // from the database.
  Reset_Global_Lists();

  StationDatabase database([] { return true; }, [](int) {});
  ASSERT_TRUE(database.Start({copy.folder()})) << database.Failure_Text().toStdString();
  TRoom* room = Get_Room_By_AA(room_aa);
  ASSERT_NE(room, nullptr) << "the saved room is not in Rooms_List after a start";
  EXPECT_EQ(room->ROOM_NAME, 214);
  EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("Παπαδόπουλος"));
  EXPECT_TRUE(room->IS_RENTED);
  TRoom* controller = Devices_List.Find_By_AA(controller_aa, Any_Kind);
  ASSERT_NE(controller, nullptr);
  // Relations, names and captions found the records they belong to.
  ASSERT_TRUE(controller->IO_LINKS);
  // The links count from 0, so output 4 sits at index 3. Pointers are compared: the link must lead
  // to the very record that Get_Room_By_AA returned, not to a copy.
  EXPECT_EQ((*controller->IO_LINKS)[3], (QList<TRoom*>{room}));
  ASSERT_TRUE(Find_IO_Name(controller_aa, 4));
  EXPECT_EQ(Find_IO_Name(controller_aa, 4)->NAME, QStringLiteral("Fire bell"));
  ASSERT_TRUE(controller->AUTO_COL_NAMES);
  // Unlike IO_LINKS, Column() takes the output number itself, so 4 is passed unshifted.
  EXPECT_EQ(controller->AUTO_COL_NAMES->Column(4).LINE2, QStringLiteral("Bell"));
  database.Stop();
  Reset_Global_Lists();
}

// The staff come back with the rooms: the member owns the slot of his lodging room that
// holds his key, and his network key's rooms are known, so that the room controllers'
// reports find him.
TEST_F(StationDatabaseTest, AStartBringsBackTheStaffWithTheirLodgingSlotsAndNetworkRooms) {
  ASSERT_TRUE(QFile::link(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/firebird"),
                          Program_Folder + QStringLiteral("firebird")));
  testkit::TempDatabase copy;
  QString why;
  ASSERT_TRUE(copy.copyTemplate(&why)) << why.toStdString();
  Reset_Global_Lists();
  constexpr int32_t Member_AA = 12;
  // The key is the only thing that ties the member to the slot: the same number goes into
  // Slot(3).KEY and KEY1.
  constexpr int32_t Member_Key = 4321;
  int32_t lodging_aa = 0, net_aa = 0;
  {
    StationDatabase database([] { return true; }, [](int) {});
    ASSERT_TRUE(database.Start({copy.folder()})) << database.Failure_Text().toStdString();
    TRoom* lodging = New_Room_Rec();
    lodging->ROOM_NAME = 101;
    lodging->Slot(3).KEY = Member_Key;
    TRoom* net_room = New_Room_Rec();
    net_room->ROOM_NAME = 102;
    // The rooms are saved before the member, because ROOM_DB_AA and NET_ROOMS refer to them by the
    // AAs returned here.
    lodging_aa = dm1->Save_Room(lodging);
    net_aa = dm1->Save_Room(net_room);
    ASSERT_GT(lodging_aa, 0);
    ASSERT_GT(net_aa, 0);
    Rooms_List.Add(lodging);
    Rooms_List.Add(net_room);
    // The member never joins Staff_List, so this pointer owns him and frees him through
    // Free_Staff_Rec at the end of the block.
    std::unique_ptr<TStaffRec, void (*)(TStaffRec*)> member(New_Staff_Rec(), Free_Staff_Rec);
    member->AA = Member_AA;
    member->SURNAME = QStringLiteral("Οικονόμου");
    member->KIND = 1;
    member->KEY1 = Member_Key;
    member->ROOM_DB_AA = lodging_aa;
    member->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{net_aa});
    ASSERT_TRUE(dm1->Save_Staff(member.get(), true));
    database.Stop();
  }
  Reset_Global_Lists();

  StationDatabase database([] { return true; }, [](int) {});
  ASSERT_TRUE(database.Start({copy.folder()})) << database.Failure_Text().toStdString();
  // An ASSERT, because first() on the next line must not be called on an empty list.
  ASSERT_EQ(Staff_List.Count(), 1) << "the staff are not in Staff_List after a start";
  TStaffRec* member = Staff_List.RawList().first();
  EXPECT_EQ(member->AA, Member_AA);
  EXPECT_EQ(member->SURNAME, QStringLiteral("Οικονόμου"));
  TRoom* lodging = Get_Room_By_AA(lodging_aa);
  ASSERT_NE(lodging, nullptr);
  // Nothing above set STAFF_OWNER, so the start itself has to find the owner and fill in the
  // pointer.
  EXPECT_EQ(lodging->Slot(3).STAFF_OWNER, member);
  EXPECT_EQ(member->ROOM_DB_AA, lodging_aa);
  ASSERT_TRUE(member->NET_ROOMS);
  EXPECT_EQ(*member->NET_ROOMS, QList<int32_t>{net_aa});
  EXPECT_FALSE(Allowed_Numbers[Member_AA]) << "the member's number is taken";
  // The station stops before the lists are emptied, so the model is not taken away from under a
  // running database.
  database.Stop();
  Reset_Global_Lists();
}

}  // namespace
}  // namespace zento
