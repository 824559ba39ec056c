// The event log writers, the operator's room state actions, the daily dirty job and the
// readers of the Internet accounts and the e-mail recipients, on the program's own schema.

#include "database/tests/template_module_fixture.h"

#include "core/notices/email_notices.h"
#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/events/gs_object.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/query_data_set.h"
#include "database/db_thread.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/temp_database.h"

#include <QThread>

#include <chrono>
#include <thread>

namespace zento::test {
namespace {

// Runs the data module's event writers and operator actions against a real database, then compares
// what reached NEW_LOG, ROOMS and the live rooms. The tests read the log back through events() as
// one text per row and compare lists, so an extra event fails as surely as a missing one. Much of
// the state is global: the settings, the database flag, the SQL thread pointer, the room list and
// the clock. DB_INIT set to false plays the lost connection and is put back before the log is
// read. The daily job is judged by the calls a fake device link records.
const QString From_Computer_EN = QStringLiteral("command from computer");
const QString From_Computer_EL = QStringLiteral("από τον ΗΥ");

class EventLogTest : public TemplateModuleTest {
 protected:
  // The log languages are fixed to English for DATA0 and Greek for DATA1, the order in which the
  // expected lines name From_Computer_EN and From_Computer_EL.
  void SetUp() override {
    Reset_Settings();
    Store_Disconnections = false;
    Set_Log_Data_Languages(LANG_ENGLISH, LANG_GREEK);
    TemplateModuleTest::SetUp();
  }
  // DB_Thread goes first: a failed ASSERT leaves a test early, and its local thread object is then
  // already destroyed while the global still points to it.
  void TearDown() override {
    DB_Thread = nullptr;
    TemplateModuleTest::TearDown();
    Reset_Settings();
    Store_Disconnections = false;
    Reset_Test_Clock();
  }

  // Every event stored, oldest first: "room|code|DATA0|DATA1|staff", null as "-".
  QStringList events() {
    QStringList lines;
    std::unique_ptr<TQueryDataSet> rows;
    std::unique_ptr<FbTransaction> transaction;
    // A read that fails returns one marker line instead of an empty list, so a test that expects
    // no events cannot pass because the log was unreadable.
    if (!module->New_DataSet_And_Trans(rows, transaction)) return {QStringLiteral("no dataset")};
    rows->SelectSQL = QStringLiteral(
        "select ROOM_AA, GEGONOS, DATA0, DATA1, STAFF_ID, HMERA_ORA from NEW_LOG order by AA");
    if (!rows->Open()) return {QStringLiteral("no select")};
    for (rows->First(); !rows->Eof(); rows->Next()) {
      QStringList fields;
      for (const char* name : {"ROOM_AA", "GEGONOS", "DATA0", "DATA1", "STAFF_ID"}) {
        const FbValue& value = rows->FieldValue(QLatin1String(name));
        fields << (value.isNull() ? QStringLiteral("-") : value.toString());
      }
      // The time of an event is checked for presence and kept out of the text, so the expected
      // lines need no clock value.
      EXPECT_FALSE(rows->FieldValue(QStringLiteral("HMERA_ORA")).isNull());
      lines << fields.join(u'|');
    }
    rows->Close();
    transaction->commit();
    return lines;
  }

  // A room of Rooms_List with its ROOMS row.
  TRoom* addRoom(int32_t aa, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = 100 + aa;
    room->XPORT_TYPE = kind;
    Rooms_List.Add(room);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so cannot
    // stand in a function that returns a room.
    EXPECT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (?, ?, ?)"),
                                      {aa, room->ROOM_NAME, int(kind)}))
        << readErrorLog().toStdString();
    return room;
  }
  // The constant 1 is selected as a second column so that QFind answers with a list; a single
  // column comes back as a plain value, as the LAST_SERVICE check below uses it. An empty list
  // gives an invalid value here, which show() writes as "null", the same text as for a null
  // column.
  std::string column(int32_t aa, const char* name) {
    return show(module->QFind(QStringLiteral("select %1, 1 from ROOMS where AA = ?").arg(QLatin1String(name)), {aa})
                    .toList()
                    .value(0));
  }
};

TEST_F(EventLogTest, AnEventIsStoredWithItsTextsCutAndAnEmptyTextLeftOut) {
  // 150 Greek letters are stored as 100, so the limit counts characters and not the two bytes each
  // takes in UTF-8. The empty second text becomes null, while room -1 and staff 0 are stored as
  // the numbers they are.
  module->Save_Gegonos(5, 12, QString(150, u'α'), QString(), 7);
  module->Save_Gegonos(-1, 3, QString(), QStringLiteral("vom PC"), 0);
  EXPECT_EQ(events(), (QStringList{QStringLiteral("5|12|%1|-|7").arg(QString(100, u'α')),
                                   QStringLiteral("-1|3|-|vom PC|0")}));
}

// Both writers keep the same codes: every code but 50, 51, 66 and 67, and 64 only while
// the settings window's option for this run is on.
TEST_F(EventLogTest, BothWritersLeaveOutTheCodesTheLogDoesNotKeep) {
  // The code is the second field of an events() line, which is section 1 when counted from 0.
  const auto stored_codes = [this] {
    QStringList codes;
    for (const QString& line : events()) codes << line.section(u'|', 1, 1);
    return codes;
  };
  // Four passes in all, each writer with the option off and on. The expected list is built once
  // per option, so both writers are held to the same one, in ascending order.
  for (const bool option : {false, true}) {
    Store_Disconnections = option;
    QStringList expected;
    for (int code = 1; code <= Max_Event_Code; ++code) {
      const bool kept = code != 50 && code != 51 && code != 66 && code != 67 && (code != 64 || option);
      if (kept) expected << QString::number(code);
    }
    for (const bool as_list : {false, true}) {
      SCOPED_TRACE(std::string(as_list ? "a list" : "one event at a time") +
                   (option ? ", disconnections kept" : ""));
      // Each pass starts from an empty log; otherwise the codes of the pass before would be read
      // back as well.
      ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("delete from NEW_LOG")));
      if (!as_list) {
        for (int code = 1; code <= Max_Event_Code; ++code)
          module->Save_Gegonos(1, static_cast<uint8_t>(code), QStringLiteral("x"), QString(), 0);
      } else {
        auto* list = new TGegonos_List;
        for (int code = 1; code <= Max_Event_Code; ++code)
          *list << new Tgegonos_type{1, static_cast<uint8_t>(code), QStringLiteral("x"), {}, {}, 0};
        // Takes over the list: it frees it and sets the caller's pointer to null, so the list has
        // to come from new and must not be touched afterwards.
        module->Save_Gegonos_List(list);
      }
      EXPECT_EQ(stored_codes(), expected);
    }
  }
}

TEST_F(EventLogTest, NothingIsStoredWithoutTheDatabase) {
  // Just the flag changes, the connection itself stays open. That lets the test read the log
  // afterwards and see that neither writer reached it.
  DB_INIT = false;
  module->Save_Gegonos(1, 12, QStringLiteral("lost"), QString(), 0);
  auto* list = new TGegonos_List;
  *list << new Tgegonos_type{1, 12, QStringLiteral("lost too"), {}, {}, 0};
  module->Save_Gegonos_List(list);
  EXPECT_EQ(list, nullptr) << "the list is freed all the same";
  DB_INIT = true;
  EXPECT_EQ(events(), QStringList{});
}

TEST_F(EventLogTest, AnEventGoesThroughTheSqlThreadWhileItRuns) {
  // The thread is made but not started, so the event stays in its queue and the count of 1 is
  // certain.
  std::unique_ptr<TDB_Thread> thread = Make_DB_Thread(*module);
  DB_Thread = thread.get();
  module->Save_Gegonos(2, 12, QStringLiteral("queued"), QString(), 0);
  EXPECT_EQ(thread->queueCount(), 1);
  EXPECT_EQ(events(), QStringList{});  // nothing written before the thread runs it

  thread->start();
  // Stop comes straight after start, yet the queued event is still expected in the log: a stop
  // must let the thread work off its queue before it ends.
  thread->Stop();
  // Waiting makes sure the insert is finished before the log is read and before the thread object
  // is destroyed. The limit of 20 seconds turns a hanging thread into a failure.
  ASSERT_TRUE(thread->wait(20000));
  DB_Thread = nullptr;
  EXPECT_EQ(events(), QStringList{QStringLiteral("2|12|queued|-|0")});
}

TEST_F(EventLogTest, AListIsStoredWholeOrNotAtAll) {
  auto* list = new TGegonos_List;
  *list << new Tgegonos_type{1, 12, QStringLiteral("first"), {}, {}, 3}
        << new Tgegonos_type{1, EV_AIRCOND_OPENED, QStringLiteral("a/c"), {}, {}, 0}
        << new Tgegonos_type{1, EV_BUTTON_PRESSED, QStringLiteral("button"), {}, {}, 0}
        << new Tgegonos_type{2, 13, QString(120, u'x'), {}, QStringLiteral("zwei"), 0};
  // Four events go in and two come out: the ones with EV_AIRCOND_OPENED and EV_BUTTON_PRESSED are
  // dropped without spoiling the rest. The fifth initializer of an event ends up in DATA1, the
  // sixth in STAFF_ID, and the 120 letters are cut to 100 as in the single writer.
  module->Save_Gegonos_List(list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(events(), (QStringList{QStringLiteral("1|12|first|-|3"),
                                   QStringLiteral("2|13|%1|zwei|0").arg(QString(100, u'x'))}));

  // A text the log's character set cannot hold fails its insert: the events before it
  // in the same list are taken back as well.
  list = new TGegonos_List;
  *list << new Tgegonos_type{3, 12, QStringLiteral("kept?"), {}, {}, 0}
        << new Tgegonos_type{3, 12, QStringLiteral("漢字"), {}, {}, 0}
        << new Tgegonos_type{3, 12, QStringLiteral("after"), {}, {}, 0};
  module->Save_Gegonos_List(list);
  EXPECT_EQ(list, nullptr);
  // The 2 are the rows of the first list. Neither "kept?", inserted before the failure, nor
  // "after" has been added to them.
  EXPECT_EQ(events().size(), 2) << events().join(u'\n').toStdString();

  // Without a connection only the freeing happens (the leak checker sees the rest).
  DB_INIT = false;
  list = new TGegonos_List;
  *list << new Tgegonos_type{3, 12, QStringLiteral("offline"), {}, {}, 0};
  module->Save_Gegonos_List(list);
  EXPECT_EQ(list, nullptr);
  DB_INIT = true;
  EXPECT_EQ(events().size(), 2);
}

TEST_F(EventLogTest, OutOfOrderTogglesTheRoomItsRowAndItsEvent) {
  TRoom* room = addRoom(4);
  // Each call flips the present state and returns the line for the operator's list: code 27 when
  // the room goes out of order, 28 when it comes back. Live state, row and log have to agree after
  // each call.
  std::unique_ptr<TGS_Object> line = module->Toggle_Out_Of_Order(room);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->CODE, 27);
  EXPECT_EQ(line->ROOM_AA, 4);
  EXPECT_EQ(line->EVENT_NAME, Short_Event_Names[27]);
  EXPECT_EQ(line->IMAGE, Event_Image_Of(27));
  EXPECT_TRUE(room->Live_Snapshot().OUT_OF_ORDER);
  EXPECT_EQ(column(4, "OUT_OF_ORDER"), "1");

  line = module->Toggle_Out_Of_Order(room);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->CODE, 28);
  EXPECT_FALSE(room->Live_Snapshot().OUT_OF_ORDER);
  EXPECT_EQ(column(4, "OUT_OF_ORDER"), "0");
  EXPECT_EQ(events(), (QStringList{QStringLiteral("4|27|%1|%2|0").arg(From_Computer_EN, From_Computer_EL),
                                   QStringLiteral("4|28|%1|%2|0").arg(From_Computer_EN, From_Computer_EL)}));

  DB_INIT = false;
  // Without the database the toggle returns no line and must leave the live flag alone, or the
  // room on screen and its row would differ from then on.
  EXPECT_FALSE(module->Toggle_Out_Of_Order(room));
  EXPECT_FALSE(room->Live_Snapshot().OUT_OF_ORDER);
  DB_INIT = true;
}

TEST_F(EventLogTest, MaintenanceIsSetAndFinishedOnce) {
  const TDateTime now = Encode_Date_Time(2024, 5, 17, 10, 30, 0, 0);
  // With the clock held still, the LAST_SERVICE that the module takes from it can be compared with
  // now.
  Set_Test_Now(now);
  TRoom* room = addRoom(6);

  std::unique_ptr<TGS_Object> line = module->Set_Need_Service(room);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->CODE, 10);
  EXPECT_FALSE(module->Set_Need_Service(room));  // already needs it: no second event
  EXPECT_EQ(room->Live_Snapshot().NEED_SERVICE, 1);
  EXPECT_EQ(column(6, "NEED_SERVICE"), "1");

  line = module->Stop_Need_Service(room);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->CODE, 49);
  EXPECT_FALSE(module->Stop_Need_Service(room));
  EXPECT_EQ(room->Live_Snapshot().NEED_SERVICE, 0);
  EXPECT_DOUBLE_EQ(room->LAST_SERVICE, now);
  EXPECT_EQ(column(6, "NEED_SERVICE"), "0");
  // The column is a timestamp and less fine than a double, hence the tolerance: 1e-6 of a day is
  // about 0.09 seconds.
  EXPECT_NEAR(module->QFind(QStringLiteral("select LAST_SERVICE from ROOMS where AA = 6")).toDouble(), now, 1e-6);
  EXPECT_EQ(events(), (QStringList{QStringLiteral("6|10|%1|%2|0").arg(From_Computer_EN, From_Computer_EL),
                                   QStringLiteral("6|49|%1|%2|0").arg(From_Computer_EN, From_Computer_EL)}));
}

TEST_F(EventLogTest, AnotherMaintenanceStateIsClearedWithoutEventOrStoredDate) {
  Set_Test_Now(Encode_Date_Time(2024, 5, 17, 10, 30, 0, 0));
  TRoom* room = addRoom(7);
  // State 2 is set both live and in the row, so that the zeros found in both places afterwards
  // show that each was cleared.
  room->Lock_Live()->NEED_SERVICE = 2;
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("update ROOMS set NEED_SERVICE = 2 where AA = 7")));

  EXPECT_FALSE(module->Stop_Need_Service(room));
  EXPECT_EQ(room->Live_Snapshot().NEED_SERVICE, 0);
  // The date is renewed in memory while the column stays null, so for this state the two differ
  // until something else stores the room.
  EXPECT_DOUBLE_EQ(room->LAST_SERVICE, Now());
  EXPECT_EQ(column(7, "NEED_SERVICE"), "0");
  EXPECT_EQ(column(7, "LAST_SERVICE"), "null");
  EXPECT_EQ(events(), QStringList{});
}

TEST_F(EventLogTest, TheDailyJobMarksTheRoomsItShould) {
  Set_Test_Now(Encode_Date_Time(2024, 5, 17, 4, 0, 0, 0));
  // Date() follows the test clock, so it is taken after Set_Test_Now; today is midnight on 17 May.
  const TDateTime today = Date();
  Settings.B_EMPTY = true;
  Settings.B_DAYS = 2;
  testkit::ScopedFakeDeviceLink link;

  struct Case {
    int32_t aa;
    bool rented;
    double cleaned;  // LAST_CLEANED, as days from the start of today
    int16_t kind = XPORT_ROOM;
    bool dirty = false;
    bool family = false;
    bool connected = true;
  };
  // Age is counted in calendar dates. Room 2 was cleaned on 15 May, 2 dates back and not more than
  // B_DAYS. Rooms 3 and 4 were cleaned on 14 May, at 12:00 and 23:00; both are 3 dates back and
  // get marked, whatever the hour.
  const Case cases[] = {
      {1, true, 0},                                   // let: always
      {2, false, -2 + 0.5},                           // vacant two days: not more than B_DAYS
      {3, false, -3 + 0.5},                           // vacant three days: marked
      {4, false, -3 + 23.0 / 24},                     // 29 hours ago, but three dates back
      {5, true, 0, XPORT_AUTOMATION},                 // a device
      {6, true, 0, XPORT_ROOM, true},                 // already dirty
      {7, true, 0, XPORT_ROOM, false, true},          // a family room
      {8, true, 0, XPORT_ROOM, false, false, false},  // not connected
  };
  // These rooms exist in Rooms_List alone, without rows in ROOMS; the job decides from the live
  // fields. A null THREAD is what makes room 8 count as not connected.
  for (const Case& c : cases) {
    TRoom* room = New_Room_Rec();
    room->AA = c.aa;
    room->XPORT_TYPE = c.kind;
    room->IS_RENTED = c.rented;
    room->LAST_CLEANED = today + c.cleaned;
    room->NEED_CLEAN = c.dirty;
    room->IS_VIRTUAL = c.family;
    room->THREAD = c.connected ? testkit::FakeDeviceLink::Fake_Thread() : nullptr;
    Rooms_List.Add(room);
  }
  module->Mark_Rooms_Dirty();
  EXPECT_EQ(link.fake.calls(), (QStringList{"Send_Dirty(1, 1, 2, 1)", "Send_Dirty(3, 1, 2, 1)",
                                          "Send_Dirty(4, 1, 2, 1)"}));

  // Cleared between passes so that each comparison sees the calls of one run. Room 1 is sent again
  // every time although the dirty room 6 is skipped, so the job itself does not set NEED_CLEAN.
  link.fake.clear();
  Settings.B_DAYS = 0;  // any vacant room
  module->Mark_Rooms_Dirty();
  EXPECT_EQ(link.fake.calls(), (QStringList{"Send_Dirty(1, 1, 2, 1)", "Send_Dirty(2, 1, 2, 1)",
                                          "Send_Dirty(3, 1, 2, 1)", "Send_Dirty(4, 1, 2, 1)"}));

  link.fake.clear();
  Settings.B_EMPTY = false;  // let rooms only
  module->Mark_Rooms_Dirty();
  EXPECT_EQ(link.fake.calls(), QStringList{"Send_Dirty(1, 1, 2, 1)"});

  // The rooms stay in the global list after link is gone at the end of this test, so they give up
  // the fake's thread pointer first.
  for (TRoom* room : Rooms_List.RawList()) room->THREAD = nullptr;
}

TEST_F(EventLogTest, InternetAccountsAndRecipientsAreReadAtStart) {
  TRoom* room = addRoom(3);
  addRoom(5);
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (3, 'guest303', 'secret12')")));
  // An account whose room does not exist: the reader has to pass over it and still fill room 3.
  ASSERT_TRUE(module->Exec_In_Trans(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (99, 'gone', 'x')")));
  ASSERT_TRUE(module->Exec_In_Trans(
      QStringLiteral("insert into EMAILS (NAME, ADDRESS, GS_SHOW, ENABLED) values (?, ?, ?, ?)"),
      {QStringLiteral("Ρεσεψιόν"), QStringLiteral("desk@hotel.example"), 0x3FFFFFFF, 1}));
  ASSERT_TRUE(module->Exec_In_Trans(
      QStringLiteral("insert into EMAILS (NAME, ADDRESS, GS_SHOW, ENABLED) values (?, ?, ?, ?)"),
      {FbValue(), QStringLiteral("off@hotel.example"), 4, 0}));

  module->Load_Auth_Net();
  EXPECT_EQ(room->NET_USERNAME, u"guest303");
  EXPECT_EQ(room->NET_PASSWORD, u"secret12");
  int index = -1;
  // Room 5 has no account row and keeps an empty name.
  EXPECT_EQ(Find_Room_By_AA_Idx(5, index)->NET_USERNAME, QString());

  module->Load_Email_Recipients();
  {
    // The guard lives in this block alone, so the recipients' list is released before the action
    // below creates its notice.
    TMyThreadList<Email_Rcpt_Obj>::ListGuard guard(Email_Rcpt_List);
    // The disabled recipient is loaded too, with ENABLED false, rather than left out by the
    // reader.
    ASSERT_EQ(guard.list().size(), 2);
    const Email_Rcpt_Obj* first = guard.list()[0];
    EXPECT_EQ(first->NAME, u"Ρεσεψιόν");
    EXPECT_EQ(first->ADDRESS, u"desk@hotel.example");
    EXPECT_EQ(first->GS_SHOW, 0x3FFFFFFF);
    EXPECT_TRUE(first->ENABLED);
    EXPECT_GT(first->AA, 0);
    EXPECT_FALSE(guard.list()[1]->ENABLED);
  }

  // With notices on, an operator's action reaches the recipients' queue.
  Settings.EMAIL_HAS = true;
  ASSERT_TRUE(module->Set_Need_Service(room));
  EXPECT_EQ(Email_Events_List.Count(), 1);
}

}  // namespace
}  // namespace zento::test
