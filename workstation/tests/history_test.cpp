// The event history on a copy of the template database, opened as the workstation opens
// it (embedded, as the reader user): the panel's filters give the rows isql-fb gives for
// the condition written out by hand; a refused period opens nothing; Delete removes the
// rows shown and nothing else, and nothing without its right.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/temp_database.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/log_panel_logic.h"
#include "workstation/models/log_history_set.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {
namespace {

QString Err(const FbError& error) { return error.message(); }

// Two connections work on the same database copy. admin writes the events and counts what is
// stored, while dm opens the copy as the workstation does and feeds the panel logic through the
// callbacks set in Wire. A change made on one side must be committed before the other can see it.
class HistoryTest : public test::ModelTest {
 protected:
  void SetUp() override {
    test::ModelTest::SetUp();
    Reset_Dm1_Globals();
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    // The embedded engine's root beside the program chooses the plain path.
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("firebird")));
    Reset_Client_Settings(folder());
    Server_Addr = QStringLiteral("127.0.0.1");
    DB_Path = db.path();
    ASSERT_TRUE(admin.attach(db.params())) << Err(admin.lastError()).toStdString();
    // The rows are committed before the data module connects, and their numbers must be known
    // before Wire hands the room list to the panel.
    Make_Rows();
    dm = std::make_unique<Tdm1>(folder());
    // On failure the texts of the message boxes are printed, since that is where the data module
    // reports its reason.
    ASSERT_TRUE(dm->Connect_Database()) << boxes.fake.messages().join('\n').toStdString();
    Wire();
  }
  // The dataset goes first, then its transaction, then the data module that made them, so nothing
  // is released while something above it is still in use. This also runs after a SetUp that
  // stopped halfway, when some of the pointers are still null.
  void TearDown() override {
    q1.reset();
    q1_transaction.reset();
    dm.reset();
    admin.detach();
    Reset_Dm1_Globals();
    test::ModelTest::TearDown();
  }

  QString folder() const { return program.path() + QLatin1Char('/'); }

  // Runs one insert in a transaction of its own and commits it, so the row is visible to the other
  // connections. The statement has to end in "returning AA"; without a returned row the result is
  // 0. The checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
  int32_t Insert(const char* sql, const FbParams& params) {
    FbTransaction transaction(admin);
    EXPECT_TRUE(transaction.start());
    FbStatement statement(admin);
    EXPECT_TRUE(statement.prepare(transaction, QString::fromLatin1(sql))) << Err(statement.lastError()).toStdString();
    EXPECT_TRUE(statement.execute(transaction, params)) << Err(statement.lastError()).toStdString();
    // The number is read before the commit, while the statement's row is still at hand.
    const int32_t aa = statement.hasRow() ? statement.row().value(0).toInt() : 0;
    EXPECT_TRUE(transaction.commit());
    return aa;
  }
  // DATA0 gets the plain text and DATA1 the same text behind a Greek word, so a test can tell
  // which of the two columns was shown.
  int32_t Event(int room_aa, TDateTime when, int code, int staff = 0, const char* text = "") {
    return Insert("insert into NEW_LOG (ROOM_AA, HMERA_ORA, GEGONOS, STAFF_ID, DATA0, DATA1) values (?, ?, ?, ?, ?, ?) "
                  "returning AA",
                  {room_aa, FbValue::timestamp(when), code, staff, QString::fromLatin1(text),
                   QStringLiteral("κείμενο ") + QString::fromLatin1(text)});
  }
  // The hour defaults to noon, so a filter given Day(4) shows whether the panel widens a date to
  // the whole day.
  static TDateTime Day(int day, int hour = 12, int minute = 0, int second = 0, int ms = 0) {
    return Encode_Date_Time(2026, 3, day, hour, minute, second, ms);
  }

  // Two rooms and a device, and events over a week, some at the first and last
  // millisecond of a day.
  void Make_Rows() {
    room_101 = Insert("insert into ROOMS (ROOM_NAME, RLETTER, XPORT_TYPE) values (101, 'A', 0) returning AA", {});
    room_102 = Insert("insert into ROOMS (ROOM_NAME, XPORT_TYPE) values (102, 0) returning AA", {});
    device = Insert("insert into ROOMS (ROOM_NAME, XPORT_TYPE, CUSTOMER_NAME) values (7, 3, 'Garage') returning AA", {});
    // AA rises with the order of these calls, and the tests expect the highest AA first. Codes 13
    // and 31 appear in exactly four rows, and several tests count on that, so one more event with
    // either code would change their numbers.
    Event(room_101, Day(1, 0, 0, 0, 0), 13, 0, "fire at midnight");
    Event(room_101, Day(1, 9), 3);
    Event(room_102, Day(2, 10), 4);
    Event(room_102, Day(3, 11), 15);
    Event(0, Day(3, 8), 11);  // program start, no room
    Event(0, Day(3, 20), 12);
    Event(room_101, Day(3, 21), 11);
    Event(room_102, Day(4, 23, 59, 59, 999), 31, 0, "last millisecond");
    Event(room_102, Day(5, 0, 0, 0, 0), 31, 0, "next day");
    Event(device, Day(5, 7), 13);
    Event(room_101, Day(6, 8), 23, -1);  // master key
    Event(room_102, Day(6, 9), 5, 7);    // cleaner 7
    Event(room_101, Day(6, 10), 6, 7);
    Event(room_101, Day(6, 11), 5, 8);
    Event(room_102, Day(7, 12), 58);
  }

  // The panel's questions answered by the history dataset over the data module.
  void Wire() {
    // Keeps each box as "caption|text" and replies with answer, which a test can change before it
    // clicks.
    logic.Msg_Box = [this](const QString& text, const QString& caption, int flags) {
      shown << caption + QLatin1Char('|') + text;
      ++boxes_shown;
      (void)flags;
      return answer;
    };
    // Each opening builds a new dataset. The old one is dropped before its transaction is
    // replaced, and the count callback is in place before the filter is set and the rows are read.
    // A failure at any step returns false to the panel, but the attempt has been counted in opens.
    logic.Open_Q1 = [this](const TLog_Filter& filter, int column) {
      ++opens;
      q1.reset();
      if (!dm->Make_DataSet(q1, q1_transaction)) return false;
      q1->Count = [this](const TLog_Filter& f) { return dm->Log_History_Count(f); };
      return q1->Set_Filter(filter, column) && dm->Open_DataSet(*q1);
    };
    logic.Close_Q1 = [this] {
      if (q1) q1->Close();
    };
    logic.Q1_Active = [this] { return q1 && q1->Active(); };
    // Before the first opening there is no dataset, and that counts as empty.
    logic.Q1_Empty = [this] { return !q1 || q1->IsEmpty(); };
    logic.Q1_First_AA = [this] { return q1 ? q1->First_AA() : 0; };
    // max_aa is the upper limit of the deletion: events with a higher number stay, even when they
    // match the filter.
    logic.Delete_Events = [this](const TLog_Filter& filter, int32_t max_aa) {
      return dm->Delete_Log_History(filter, max_aa);
    };
    logic.Is_Action_Allowed = [this](int id) { return dm->Is_Action_Allowed(id); };
    logic.Grid_Visible = [] { return true; };
    logic.Language = 1;
    // The list gives the text the operator may type and the room it stands for. The device is left
    // out, so it can appear in the rows but cannot be chosen by name.
    logic.Open_History({{QStringLiteral("101A"), room_101}, {QStringLiteral("102"), room_102}});
  }

  // Walks the dataset from first to last, which moves the current row; a test that cares about the
  // position must set it afterwards. A closed dataset gives an empty list.
  QList<int32_t> Shown_AAs() {
    QList<int32_t> aas;
    if (!q1 || !q1->Active()) return aas;
    for (q1->First(); !q1->Eof(); q1->Next()) aas << q1->FieldByName(QStringLiteral("AA"))->AsInteger();
    return aas;
  }

  // What isql-fb, a client nobody here wrote, returns for the condition as text.
  QList<int32_t> Isql_AAs(const QString& where) {
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("q.sql")));
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // With "set list on" each value is printed on a line of its own behind its column name, which
    // is the form the expression below looks for.
    script.write(("set list on;\nselect AA from NEW_LOG where " + where + " order by AA desc;\n").toUtf8());
    script.close();
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                           QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-i"),
                                           script.fileName(), db.path()});
    EXPECT_TRUE(isql.waitForFinished(30000));
    const QString out = QString::fromUtf8(isql.readAllStandardOutput());
    EXPECT_TRUE(isql.readAllStandardError().isEmpty());
    QList<int32_t> aas;
    static const QRegularExpression line(QStringLiteral("^AA\\s+(\\d+)"), QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(out); match.hasNext();) aas << match.next().captured(1).toInt();
    return aas;
  }

  // Starts a new transaction for each count, so that rows deleted and committed by the data module
  // are no longer included.
  int64_t Stored_Events() {
    FbTransaction transaction(admin, FbTransactionOptions::readOnlyCommitted());
    EXPECT_TRUE(transaction.start());
    FbStatement count(admin);
    EXPECT_TRUE(count.prepare(transaction, QStringLiteral("select count(*) from NEW_LOG")));
    EXPECT_TRUE(count.execute(transaction));
    return count.row().value(0).toInt64();
  }

  testkit::ScopedFakeMessageBox boxes;
  testkit::TempDatabase db;
  QTemporaryDir program;
  FbAttachment admin;
  std::unique_ptr<Tdm1> dm;
  std::unique_ptr<FbTransaction> q1_transaction;
  std::unique_ptr<TLog_History_Set> q1;
  TLog_Panel_Logic logic;
  QStringList shown;
  int boxes_shown = 0;
  int opens = 0;
  // 6 is the Yes button and 7 the No button, so questions are confirmed unless a test says
  // otherwise.
  int answer = 6;
  int32_t room_101 = 0, room_102 = 0, device = 0;
};

// Bit n of Checks stands for item n of the category list: Category(1) | Category(6) is 2 + 64 =
// 66.
constexpr uint32_t Category(int item) { return 1u << item; }

// Each case sets the panel, lets it build its own query, and compares the rows and their order
// with those isql-fb returns for the written condition.
TEST_F(HistoryTest, TheRowsShownAreTheRowsOfTheConditionAsText) {
  struct Case {
    const char* name;
    uint32_t checks;
    std::optional<TDateTime> from, until;
    bool room_101;
    int staff_item;
    int32_t staff_id;
    QString where;  // the condition as the history writes it out, with the values in it
  };
  const QString r101 = QString::number(room_101);
  // From and Until count as whole days: Day(1) and Day(4) are both noon, yet the condition runs
  // from 00:00:00.000 to 23:59:59.999. A chosen staff member replaces the categories, so the check
  // on item 17 leaves no trace in the Master case. A room also brings in the program start and
  // stop events that have no room, but only when their category is checked.
  const Case cases[] = {
      {"one category", Category(17), {}, {}, false, Log_Staff_Item_None, 0, QStringLiteral("(GEGONOS=58)")},
      {"several", Category(1) | Category(6), {}, {}, false, Log_Staff_Item_None, 0,
       QStringLiteral("(GEGONOS in (3,4,15))")},
      {"Fire ALARM from the 1st until the 4th", Category(16), Day(1), Day(4), false, Log_Staff_Item_None, 0,
       QStringLiteral("(HMERA_ORA Between '2026-03-01 00:00:00.000' and '2026-03-04 23:59:59.999') and "
                      "(GEGONOS in (13,31))")},
      {"Fire ALARM from the 5th", Category(16), Day(5), {}, false, Log_Staff_Item_None, 0,
       QStringLiteral("(HMERA_ORA >= '2026-03-05 00:00:00.000') and (GEGONOS in (13,31))")},
      {"Fire ALARM until the 4th", Category(16), {}, Day(4), false, Log_Staff_Item_None, 0,
       QStringLiteral("(HMERA_ORA <= '2026-03-04 23:59:59.999') and (GEGONOS in (13,31))")},
      {"program start-stop with a room", Category(26), {}, {}, true, Log_Staff_Item_None, 0,
       QStringLiteral("(GEGONOS in (11,12)) and ( (ROOM_AA=%1) or ((ROOM_AA=0) and (GEGONOS in (11,12))))").arg(r101)},
      {"a room without program start-stop", Category(2) | Category(16), {}, {}, true, Log_Staff_Item_None, 0,
       QStringLiteral("(GEGONOS in (5,6,13,31)) and (ROOM_AA=%1)").arg(r101)},
      {"Master", Category(17), {}, {}, false, Log_Staff_Item_Master, 0, QStringLiteral("(STAFF_ID= -1)")},
      {"a staff member in a room", 0, {}, {}, true, Log_Staff_Item_Cleaners, 7,
       QStringLiteral("(ROOM_AA=%1) and (STAFF_ID=7)").arg(r101)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logic.Checks = c.checks;
    logic.From = c.from;
    logic.Until = c.until;
    // The room is typed with a small letter while the list has "101A", so the lookup must ignore
    // case.
    logic.Room_Text = c.room_101 ? QStringLiteral("101a") : QString();
    logic.Pick_Staff = [&c](int kind) -> std::optional<TLog_Staff_Pick> {
      EXPECT_EQ(kind, 1);
      return TLog_Staff_Pick{c.staff_id, QStringLiteral("Papadopoulou"), QStringLiteral("Maria")};
    };
    // The same panel serves all the cases, so the staff choice of the previous one is cleared
    // before the next is made.
    logic.Staff_Item_Chosen(Log_Staff_Item_None);
    if (c.staff_item != Log_Staff_Item_None) {
      logic.Staff_Item_Chosen(c.staff_item);  // a change shows at once
    } else {
      ASSERT_TRUE(logic.Show());
    }
    const QList<int32_t> expected = Isql_AAs(c.where);
    // Two empty lists would compare as equal and prove nothing, so every condition has to match at
    // least one event.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(Shown_AAs(), expected);
    EXPECT_EQ(q1->RecordCount(), expected.size());
    if (c.staff_id > 0) {
      EXPECT_EQ(logic.Staff_Label, QStringLiteral("Papadopoulou Maria"));
    }
  }
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(HistoryTest, RowsCarryTheirRoomTextEventNameAndTheLanguagesColumn) {
  logic.Checks = Category(16);
  // These tell which language each text column is in; the panel's own language then selects DATA0
  // or DATA1.
  logic.Data0_Lang = 0;
  logic.Data1_Lang = 1;
  logic.Language = 1;  // Greek: DATA1
  ASSERT_TRUE(logic.Show());
  QStringList rows;
  for (q1->First(); !q1->Eof(); q1->Next())
    rows << q1->FieldByName(QStringLiteral("ROOM_NAME"))->AsString() + QLatin1Char('|') +
                q1->FieldByName(QStringLiteral("DATA"))->AsString();
  // The newest event comes first. A device is shown by its customer name and a room by its number
  // and letter. The device's event was stored without a text, so only the Greek word of DATA1 is
  // left.
  EXPECT_EQ(rows, QStringList({QStringLiteral("Garage|κείμενο "), QStringLiteral("102|κείμενο next day"),
                               QStringLiteral("102|κείμενο last millisecond"),
                               QStringLiteral("101A|κείμενο fire at midnight")}));
  // After the loop the fields still hold the last row, the fire of the 1st with code 13.
  EXPECT_EQ(q1->FieldByName(QStringLiteral("GEG_STR"))->AsString(), Log_Event_Text(13));
  logic.Language_Changed(0);  // English: DATA0, reopened
  q1->First();
  // The first row is the device's event again, and its DATA0 is empty.
  EXPECT_EQ(q1->FieldByName(QStringLiteral("DATA"))->AsString(), QString());
  EXPECT_EQ(opens, 2);
}

TEST_F(HistoryTest, FromAfterUntilOpensNothingAndSaysSo) {
  logic.Checks = Category(16);
  logic.From = Day(5);
  logic.Until = Day(4);
  bool focused = false;
  logic.Focus_From = [&focused] { focused = true; };
  EXPECT_FALSE(logic.Show());
  // The period is checked before the query, so the dataset is not even built.
  EXPECT_EQ(opens, 0);
  EXPECT_TRUE(focused);
  EXPECT_EQ(shown, QStringList({QStringLiteral("ΛΑΘΟΣ|Το \"ΑΠΟ\" δεν μπορεί να είναι μεταγενέστερο του \"ΜΕΧΡΙ\"")}));
  // The same day on both sides is a day.
  logic.From = Day(4);
  EXPECT_TRUE(logic.Show());
  // From and Until on the 4th still cover all of that day, which is how the event in its last
  // millisecond is found.
  EXPECT_EQ(Shown_AAs().size(), 1);
  // A room that is not in the list opens nothing either.
  shown.clear();
  logic.Room_Text = QStringLiteral("999");
  EXPECT_FALSE(logic.Show());
  EXPECT_EQ(shown, QStringList({QStringLiteral("ΠΡΟΣΟΧΗ|Δεν υπάρχει το δωμάτιο 999")}));
}

// The deletion uses the filter together with the highest AA among the rows read, so an event
// logged in the meantime survives although its date and code match.
TEST_F(HistoryTest, DeleteRemovesExactlyTheRowsShownAndNotWhatCameLater) {
  logic.Checks = Category(16);
  logic.From = Day(1);
  logic.Until = Day(4);
  ASSERT_TRUE(logic.Show());
  const QList<int32_t> doomed = Shown_AAs();
  // These are the midnight event of the 1st and the last-millisecond event of the 4th; the one at
  // midnight on the 5th is outside the period.
  ASSERT_EQ(doomed.size(), 2);
  const int64_t before = Stored_Events();
  // Logged after the rows were read: matches the filter, was never shown.
  const int32_t later = Event(room_102, Day(2, 13), 31);
  logic.Delete_Click();
  EXPECT_EQ(shown, QStringList({QStringLiteral("ΠΡΟΣΟΧΗ|Να διαγραφούν τα επιλεγμένα γεγονότα;")}));
  // The rows on screen no longer exist, so the dataset is closed until the next Show.
  EXPECT_FALSE(q1->Active());
  // One event was added after the count and two were deleted, so the total is one lower than
  // before.
  EXPECT_EQ(Stored_Events(), before + 1 - doomed.size());
  EXPECT_EQ(Isql_AAs(QStringLiteral("(GEGONOS in (13,31)) and (HMERA_ORA < '2026-03-05 00:00:00')")),
            QList<int32_t>{later});

  // No: nothing deleted.
  ASSERT_TRUE(logic.Show());
  answer = 7;
  logic.Delete_Click();
  EXPECT_EQ(Stored_Events(), before + 1 - doomed.size());
  // Nothing shown: nothing to delete.
  logic.Checks = Category(5);
  ASSERT_TRUE(logic.Show());
  shown.clear();
  logic.Delete_Click();
  // The one box is the error; the question whether to delete is not asked.
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().startsWith(QStringLiteral("ΛΑΘΟΣ|Δεν υπάρχει τίποτα για διαγραφή.")));
}

// With operators in use the right is checked at the moment of the click. Without it the question
// is not asked, no row is lost and the list stays open.
TEST_F(HistoryTest, WithoutRight17NothingIsDeleted) {
  Server_Options.MULTI_USER = true;
  dm->Cur_User = [] { return TCur_User{5, false}; };
  TSrv_Allowed_Commands rights;
  rights.User_AA = 5;
  rights.First = true;
  rights.Command_Ids = {16, 34};
  dm->Load_Rights(Encode_Srv_Allowed_Commands(rights));
  logic.Language = 0;
  logic.Checks = Category(16);
  ASSERT_TRUE(logic.Show());
  const int64_t before = Stored_Events();
  logic.Delete_Click();
  EXPECT_EQ(shown, QStringList({QStringLiteral("ERROR|Access denied.")}));
  EXPECT_EQ(Stored_Events(), before);
  EXPECT_TRUE(q1->Active());

  // A packet with First set begins the list of rights, and one without it continues the list. The
  // data module sees right 17 as soon as this second packet is loaded, so the next click is
  // allowed without reopening the history.
  rights.First = false;
  rights.Command_Ids = {17};
  dm->Load_Rights(Encode_Srv_Allowed_Commands(rights));
  shown.clear();
  logic.Delete_Click();
  EXPECT_EQ(shown, QStringList({QStringLiteral("ATTENTION|Do you realy want to delete the selected events?")}));
  // No period is set here, so all four events with code 13 or 31 are deleted.
  EXPECT_EQ(Stored_Events(), before - 4);
}

// The report needs both open rows and a template in the program folder. When the file is missing
// or Print_Report returns false, the grid is printed instead, so the operator still gets a page.
TEST_F(HistoryTest, PrintWithoutATemplateNamesItAndPrintsTheGrid) {
  int grids = 0;
  QString asked;
  logic.Program_Folder = folder();
  logic.Print_Grid = [&grids] { ++grids; };
  logic.Print_Report = [&asked](const QString& file) {
    asked = file;
    return false;
  };
  logic.Language = 0;
  // With no dataset open the click prints nothing, not even the grid.
  logic.Print_Click();  // nothing open
  EXPECT_EQ(grids, 0);
  logic.Checks = Category(16);
  ASSERT_TRUE(logic.Show());
  shown.clear();
  logic.Print_Click();  // no file: not even tried
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(grids, 1);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains(folder() + QStringLiteral("hmerolo.frf"))) << shown.first().toStdString();
  QFile file(folder() + QStringLiteral("hmerolo.frf"));
  // The content does not matter, because the callback above decides whether the report loads; the
  // panel just has to find the file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();
  logic.Print_Click();  // there, but it does not load
  EXPECT_EQ(asked, folder() + QStringLiteral("hmerolo.frf"));
  EXPECT_EQ(grids, 2);
  logic.Print_Report = [](const QString&) { return true; };
  logic.Print_Click();
  // The report was printed, so the grid must not be printed as well.
  EXPECT_EQ(grids, 2);
}

// The position is kept by AA and not by record number. Record 3 is rows[2]; after the newer event
// arrives the same row is record 4, and it must still be the current one.
TEST_F(HistoryTest, ReopeningKeepsTheRowOrGoesToTheOneAsked) {
  logic.Checks = Category(16);
  ASSERT_TRUE(logic.Show());
  const QList<int32_t> rows = Shown_AAs();
  ASSERT_EQ(rows.size(), 4);
  q1->SetRecNo(3);
  Event(room_101, Day(8), 13);  // a newer row above
  // -1 asks for no particular row, so the current one is looked up again. The new event has to be
  // among the rows, so reopening must read the table afresh.
  dm->Reopen_Keep_Position(*q1, -1);
  EXPECT_EQ(q1->FieldByName(QStringLiteral("AA"))->AsInteger(), rows[2]);
  EXPECT_EQ(q1->RecordCount(), 5);
  dm->Reopen_Keep_Position(*q1, rows[0]);
  EXPECT_EQ(q1->FieldByName(QStringLiteral("AA"))->AsInteger(), rows[0]);
  dm->Reopen_Keep_Position(*q1, 999999);  // not there: the one that was current
  EXPECT_EQ(q1->FieldByName(QStringLiteral("AA"))->AsInteger(), rows[0]);
}

// Choosing a staff kind opens the picker. A pick stores the member's number in Staff_Mode, hides
// the categories and shows the rows at once; a cancelled picker puts back both the item and the
// number that were there before.
TEST_F(HistoryTest, TheStaffChoiceFollowsThePickerAndTheLabel) {
  int picks = 0;
  logic.Pick_Staff = [&picks](int kind) -> std::optional<TLog_Staff_Pick> {
    ++picks;
    if (kind == 2) return std::nullopt;  // cancelled
    return TLog_Staff_Pick{8, QStringLiteral("Nikolaou"), QStringLiteral("Eleni")};
  };
  logic.Staff_Item_Chosen(Log_Staff_Item_Cleaners);
  EXPECT_EQ(logic.Staff_Mode, 8);
  EXPECT_FALSE(logic.Categories_Shown());
  // Cleaner 8 has a single event, on the 6th at 11:00.
  EXPECT_EQ(Shown_AAs().size(), 1);
  logic.Staff_Item_Chosen(Log_Staff_Item_Engineers);  // cancelled: back to the cleaner
  EXPECT_EQ(logic.Staff_Mode, 8);
  EXPECT_EQ(logic.Staff_Item, Log_Staff_Item_Cleaners);
  // A click on the label clears the staff choice without opening the picker, so the number of
  // picks stays at 2.
  logic.Staff_Label_Click();
  EXPECT_EQ(logic.Staff_Mode, Log_Staff_None);
  EXPECT_TRUE(logic.Categories_Shown());
  EXPECT_EQ(picks, 2);
}

}  // namespace
}  // namespace zento::ws
