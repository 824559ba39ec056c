// The operator, rights, staff, group and customer requests of a workstation, on a copy
// of the template database.

#include "requests_fixture.h"

#include "core/guests/pin_hash.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "platform/date_time.h"

namespace zento {
namespace {

using testkit::SimRecord;
using testkit::SimRequest;
using testkit::SimWorkstation;

// Builds the byte layouts of requests 11, 26 and 27 and reads back what they leave behind. The
// request builders are static and touch no shared state. user_row reads the database and add_staff
// changes the global Staff_List, so those two work on the state of the running test.
class PeopleRequestsTest : public RequestsFixture {
 protected:
  // Fills request 11 by byte offset: sub code at 1, AA at 2, name at 6, password at 17, the two
  // flags at 28 and 29, GS_SHOW at 30. A text of size n is given n + 1 bytes: the name of 10 at 6
  // leaves the password to start at 17, and that one leaves the admin flag at 28.
  static SimRequest operator_request(int sub_code, int32_t aa, const QString& name, const QString& password,
                                     bool admin = false, bool erased = false, int32_t gs_show = 0) {
    SimRequest r(11);
    r.u8(1, sub_code).i32(2, aa).str(6, 10, name).str(17, 10, password).u8(28, admin ? 1 : 0).u8(29, erased ? 1 : 0);
    r.i32(30, gs_show);
    return r;
  }
  // The column order is what the tests index by: 0 name, 1 stored password, 2 admin, 3 erased, 4
  // GS_SHOW. A column added anywhere but at the end shifts those indexes, and the size check of 5
  // has to follow.
  QVariantList user_row(int32_t aa) {
    return db(QStringLiteral("select USERNAME, PSWD, IS_ADMIN, IS_ERASED, GS_SHOW from USERS where AA = ?"), {aa})
        .toList();
  }
  // The records 19 after `from` as "sub_code:aa".
  static QStringList operator_answers(const SimWorkstation& ws, int from) {
    // `from` is a record count taken before a request, which makes it the index of the first
    // record that came later. Records of other types are skipped, so a push of another kind does
    // not disturb the comparison, while the order of the records 19 is kept.
    QStringList out;
    for (int i = from; i < ws.records().size(); ++i)
      if (ws.records()[i].type == 19)
        out << QStringLiteral("%1:%2").arg(ws.records()[i].integer(QStringLiteral("sub_code")))
                   .arg(ws.records()[i].integer(QStringLiteral("aa")));
    return out;
  }
  // The four dates sit apart in request 26: arrival and departure days at 6 and 14, their hours at
  // 58 and 66, after the name that starts at 22. The flag at 74 follows the last of them directly,
  // 66 + 8.
  static SimRequest group_request(int action, int32_t aa, const QString& name, TDateTime in, TDateTime out,
                                  TDateTime ora_in = 0, TDateTime ora_out = 0, bool auto_pms = false) {
    SimRequest r(26);
    r.u8(1, action).i32(2, aa).str(22, 35, name).u8(74, auto_pms ? 1 : 0);
    QByteArray dates(32, 0);
    const double values[4] = {in, out, ora_in, ora_out};
    const int offsets[4] = {6, 14, 58, 66};
    for (int i = 0; i < 4; ++i) {
      // The double is copied bit for bit into an integer and written lowest byte first, whatever
      // the byte order of the machine. For an hour of 0.5 the bits are 0x3FE0000000000000, so the
      // field gets six zero bytes, then E0 and 3F.
      uint64_t bits = 0;
      std::memcpy(&bits, &values[i], 8);
      for (int b = 0; b < 8; ++b) r.u8(offsets[i] + b, static_cast<int>((bits >> (8 * b)) & 0xFF));
    }
    return r;
  }
  // Request 27 carries its two dates next to each other, at 10 and 18, between the group and the
  // name. The trailing fields default to 0, so a case names just the values it is about.
  static SimRequest cust_request(int action, int32_t aa, int32_t group, const QString& name, TDateTime in,
                                 TDateTime out, int atoma = 0, int32_t room = 0, int32_t pms = 0) {
    SimRequest r(27);
    r.u8(1, action).i32(2, aa).i32(6, group).str(26, 30, name).i32(57, atoma).i32(61, room).i32(100, pms);
    const double values[2] = {in, out};
    const int offsets[2] = {10, 18};
    for (int i = 0; i < 2; ++i) {
      uint64_t bits = 0;
      std::memcpy(&bits, &values[i], 8);
      for (int b = 0; b < 8; ++b) r.u8(offsets[i] + b, static_cast<int>((bits >> (8 * b)) & 0xFF));
    }
    // A marker in a byte that no argument fills. The customer test looks for it at the same offset
    // in the answer, to see that the bytes of the request come back to the asker.
    r.u8(120, 0x5A);
    return r;
  }
  // Puts a member into the global list with no database statement of its own. The returned pointer
  // is the record in the list, so a test can go on to set KIND or NET_ROOMS through it, and must
  // not delete it. NET_ROOMS is left as New_Staff_Rec made it.
  TStaffRec* add_staff(int32_t aa) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    staff->SURNAME = QStringLiteral("Staff %1").arg(aa);
    Staff_List.Add(staff);
    return staff;
  }
};

TEST_F(PeopleRequestsTest, OperatorsAreAddedChangedAndErasedWithTheirPasswordsOnlyHashed) {
  auto desk = ready_workstation();
  auto other = ready_workstation();
  // No operator yet: the list is one last part with no entry, then the state.
  int before = desk->records().size();
  desk->sendRequest(operator_request(0, 0, {}, {}));
  ASSERT_TRUE(ask(*desk, SimRequest(11).u8(1, 5), 19).has_value());
  // The answers keep the order of the requests: sub code 2 is the list, 5 the state.
  EXPECT_EQ(operator_answers(*desk, before), (QStringList{"2:0", "5:0"}));

  // One add request with what the asker gets and whether the second workstation is told. The cases
  // run in order on one database, and the second depends on the first having taken the name
  // O'Hara.
  struct Case {
    SimRequest request;
    QString asker;   // "sub_code:aa"; aa -2: the new operator's
    bool others;     // the other workstation hears of it
  };
  // An addition that works is answered with 66, a name already in use with 4 and an AA of 0. The
  // refused one goes to the asker alone.
  const QList<Case> cases = {
      {operator_request(6, 0, QStringLiteral("O'Hara"), QStringLiteral("pw1")), "66:-2", true},
      {operator_request(6, 0, QStringLiteral("O'Hara"), QStringLiteral("pw2")), "4:0", false},
      {operator_request(6, 0, QStringLiteral("maria"), QStringLiteral("pw3")), "66:-2", true},
  };
  // Collects the AAs the server hands out, O'Hara at 0 and maria at 1. The rest of the test
  // addresses both operators through it, which is why its size is asserted before it is indexed.
  QList<int32_t> made;
  for (const Case& c : cases) {
    before = desk->records().size();
    const int others_before = other->records().size();
    const auto answer = ask(*desk, c.request, 19);
    ASSERT_TRUE(answer.has_value());
    QString want = c.asker;
    // The AA of a new operator is not known beforehand, so -2 stands in the table as a
    // placeholder. It is replaced by the AA of the answer, after a check that this is above 0.
    if (want.endsWith(QStringLiteral(":-2"))) {
      EXPECT_GT(answer->integer(QStringLiteral("aa")), 0);
      made << answer->integer(QStringLiteral("aa"));
      want = QStringLiteral("66:%1").arg(made.last());
    }
    // Exactly one record 19 may arrive: the asker must not get the notice for the others on top of
    // its own answer.
    EXPECT_EQ(operator_answers(*desk, before), QStringList{want});
    EXPECT_TRUE(answer->text(QStringLiteral("password")).isEmpty());
    // The other workstation is given time before its records are counted. Without it the expected
    // zero of the refused case could pass simply because a wrong notice had not arrived yet.
    settle(*other);
    EXPECT_EQ(operator_answers(*other, others_before).size(), c.others ? 1 : 0) << want.toStdString();
  }
  ASSERT_EQ(made.size(), 2);
  const QVariantList hara = user_row(made[0]);
  ASSERT_EQ(hara.size(), 5);
  EXPECT_EQ(hara[0].toString(), QStringLiteral("O'Hara"));
  const QString stored = hara[1].toString();
  EXPECT_TRUE(Is_Secret_Hash(stored));
  // The refused second request for O'Hara carried pw2, so a match with pw1 also shows that it did
  // not replace the stored password.
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("pw1"), stored));

  // The list carries no password.
  before = desk->records().size();
  desk->sendRequest(operator_request(0, 0, {}, {}));
  ASSERT_TRUE(desk->waitForRecord(19, 5000, before).has_value());
  const SimRecord list = *desk->waitForRecord(19, 5000, before);
  EXPECT_EQ(list.integer(QStringLiteral("count")), 2);
  EXPECT_EQ(list.text(QStringLiteral("user.1")), QStringLiteral("O'Hara"));
  EXPECT_TRUE(list.text(QStringLiteral("password.1")).isEmpty());
  // Searches the raw bytes of the record, not the decoded fields, so a hash that slipped into an
  // unused or undecoded part of the record would be found as well.
  EXPECT_FALSE(list.bytes.contains(stored.toLatin1()));

  // A change with an empty password keeps the stored hash; a taken name changes nothing.
  ASSERT_TRUE(ask(*desk, operator_request(7, made[0], QStringLiteral("Hara"), QString(), false, false, 9), 19));
  // A change is answered with 77, as an addition is with 66. The request sends no password but a
  // new name and a GS_SHOW of 9, so the row has to show both new values next to the old hash.
  EXPECT_EQ(desk->records().last().integer(QStringLiteral("sub_code")), 77);
  EXPECT_EQ(user_row(made[0])[0].toString(), QStringLiteral("Hara"));
  EXPECT_EQ(user_row(made[0])[1].toString(), stored);
  EXPECT_EQ(user_row(made[0])[4].toInt(), 9);
  // The name maria belongs to made[1]. The refusal carries an AA of 0 and not the one of the
  // operator to be changed, and the row still holds Hara from the change before.
  const auto taken = ask(*desk, operator_request(7, made[0], QStringLiteral("maria"), QStringLiteral("x")), 19);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->integer(QStringLiteral("sub_code")), 4);
  EXPECT_EQ(taken->integer(QStringLiteral("aa")), 0);
  EXPECT_EQ(user_row(made[0])[0].toString(), QStringLiteral("Hara"));
  // A new password is stored as its hash.
  ASSERT_TRUE(ask(*desk, operator_request(7, made[0], QStringLiteral("Hara"), QStringLiteral("new1")), 19));
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("new1"), user_row(made[0])[1].toString()));

  // Erasing reaches every workstation.
  const int others_before = other->records().size();
  // Erasing keeps the row and sets IS_ERASED, which is why the row can still be read by its AA
  // afterwards. The answer keeps sub code 8 and has its erased flag set.
  const auto erased = ask(*desk, operator_request(8, made[1], {}, {}), 19);
  ASSERT_TRUE(erased.has_value());
  EXPECT_EQ(erased->integer(QStringLiteral("sub_code")), 8);
  EXPECT_EQ(erased->integer(QStringLiteral("erased")), 1);
  ASSERT_TRUE(other->waitForRecord(19, 5000, others_before).has_value());
  EXPECT_EQ(user_row(made[1])[3].toInt(), 1);
}

// Every case logs in as anna, AA 7, with its own set of rights. The operators she acts on are
// herself, boss, who is an administrator, and nick, who is neither.
TEST_F(PeopleRequestsTest, AnOperatorsRightsDecideWhatHeMayDoToOperators) {
  Settings.MULTI_USER = true;
  exec(QStringLiteral("insert into USERS (AA, USERNAME, IS_ADMIN, IS_ERASED) values (7, 'anna', 0, 0)"));
  exec(QStringLiteral("insert into USERS (AA, USERNAME, IS_ADMIN, IS_ERASED) values (8, 'boss', 1, 0)"));
  exec(QStringLiteral("insert into USERS (AA, USERNAME, IS_ADMIN, IS_ERASED) values (9, 'nick', 0, 0)"));
  // A refusal is a record 41 with a text and has no sub code to compare, so the 0 given in those
  // cases is not looked at.
  struct Case {
    std::vector<int32_t> rights;
    SimRequest request;
    int answer;  // the record type
    int sub_code;
  };
  // Right 29 opens the list, 31 adds, 30 changes and 32 erases. Beyond these, anna may change her
  // own entry with no right at all, but no right lets her create an administrator, make herself
  // one, change or erase boss, or erase herself. The cases share the database: nick is erased in
  // the last one because the changes to him come earlier.
  const QList<Case> cases = {
      {{}, operator_request(0, 0, {}, {}), 41, 0},
      {{29}, operator_request(0, 0, {}, {}), 19, 2},
      {{31}, operator_request(6, 0, QStringLiteral("new"), QStringLiteral("p")), 19, 66},
      {{31}, operator_request(6, 0, QStringLiteral("adm"), QStringLiteral("p"), true), 41, 0},
      {{}, operator_request(7, 7, QStringLiteral("anna"), QString(), false, false, 3), 19, 77},
      {{}, operator_request(7, 9, QStringLiteral("nick"), QString()), 41, 0},
      {{30}, operator_request(7, 9, QStringLiteral("nick"), QString()), 19, 77},
      {{30}, operator_request(7, 7, QStringLiteral("anna"), QString(), true), 41, 0},
      {{30}, operator_request(7, 8, QStringLiteral("boss"), QString()), 41, 0},
      {{32}, operator_request(8, 7, {}, {}), 41, 0},
      {{32}, operator_request(8, 8, {}, {}), 41, 0},
      {{32}, operator_request(8, 9, {}, {}), 19, 8},
  };
  for (const Case& c : cases) {
    // The rights are set before the login, since a session takes them when it logs in. Each case
    // therefore opens a new workstation instead of reusing the last.
    station.commands = c.rights;
    auto ws = ready_workstation(QStringLiteral("anna"));
    settle(*ws);  // the rights that follow the login
    // Counted only after the records of the login have come in, so that the record at this index
    // is the answer to the request.
    const int before = ws->records().size();
    ws->sendRequest(c.request);
    ASSERT_TRUE(ws->waitFor([&] { return ws->records().size() > before; })) << c.answer;
    const SimRecord& got = ws->records()[before];
    EXPECT_EQ(got.type, c.answer) << c.request.bytes().toHex().left(4).toStdString();
    if (c.answer == 19) {
      EXPECT_EQ(got.integer(QStringLiteral("sub_code")), c.sub_code);
    } else {
      EXPECT_EQ(got.text(QStringLiteral("text")), QStringLiteral("Access denied."));
    }
  }
  // A refusal must also leave the database alone: boss and anna are not erased, anna is no
  // administrator and adm was never inserted. Only nick, whose erasing was allowed, carries the
  // mark.
  EXPECT_EQ(user_row(8)[3].toInt(), 0);
  EXPECT_EQ(user_row(7)[3].toInt(), 0);
  EXPECT_EQ(user_row(7)[2].toInt(), 0);
  EXPECT_EQ(user_row(9)[3].toInt(), 1);
  EXPECT_EQ(db(QStringLiteral("select count(*) from USERS where USERNAME = 'adm'")).toInt(), 0);
}

TEST_F(PeopleRequestsTest, RightsAreListedAndSavedAndTheOperatorsSessionsTakeThemAtOnce) {
  exec(QStringLiteral("insert into USERS (AA, USERNAME, IS_ADMIN, IS_ERASED) values (7, 'anna', 0, 0)"));
  const int windows = db(QStringLiteral("select count(*) from WINDOWS")).toInt();
  const int commands = db(QStringLiteral("select count(*) from ENERGEIES")).toInt();
  // The test needs twenty different commands from the template: nineteen for the full request and
  // one for the short one.
  ASSERT_GE(commands, 20);
  // Firebird counts `rows m to n` from 1, so giving i + 1 twice picks a single row. The order by
  // AA makes the twenty picks distinct and the same on each run.
  const QVariantList ids = [&] {
    QVariantList out;
    for (int i = 0; i < 20; ++i)
      out << db(QStringLiteral("select AA from ENERGEIES order by AA rows ? to ?"), {FbValue(i + 1), FbValue(i + 1)});
    return out;
  }();
  auto admin = ready_workstation();

  // Nineteen entries are stored; a later request ends at an AA of -1.
  SimRequest save(13);
  save.i32(1, 7).u8(5, 0);
  for (int i = 0; i < 19; ++i) save.i32(6 + 5 * i, ids[i].toInt()).u8(10 + 5 * i, i % 2);
  admin->sendRequest(save);
  // The entry after the -1 would allow ids[0], which the first request stored as not allowed. It
  // must stay 0, which shows that reading stops at the mark.
  SimRequest early(13);
  early.i32(1, 7).u8(5, 0).i32(6, ids[19].toInt()).u8(10, 1).i32(11, -1).i32(16, ids[0].toInt()).u8(20, 1);
  admin->sendRequest(early);
  settle(*admin, 300);
  // Nineteen rows come from the first request and one from the second. Allowed are the odd i from
  // 1 to 17, nine of them, and ids[19], which makes ten.
  EXPECT_EQ(db(QStringLiteral("select count(*) from USER_ALLOW where USER_AA = 7")).toInt(), 20);
  EXPECT_EQ(db(QStringLiteral("select count(*) from USER_ALLOW where USER_AA = 7 and ALLOWED = 1")).toInt(), 10);
  EXPECT_EQ(db(QStringLiteral("select ALLOWED from USER_ALLOW where USER_AA = 7 and ENERGEIA_AA = ?"), {FbValue(ids[0].toInt())}).toInt(),
            0);

  // The list: the windows, then every command with the operator's flag, the last marked.
  const int before = admin->records().size();
  admin->sendRequest(SimRequest(12).i32(1, 7).u8(5, 0).u8(6, 1));
  // Each window and each command is a record of its own, so the end of the answer is known by
  // count. The windows come first, which puts the first command at index `windows`.
  ASSERT_TRUE(admin->waitFor([&] { return admin->records().size() - before == windows + commands; }));
  const QList<SimRecord> rows = admin->records().mid(before);
  EXPECT_EQ(rows[0].integer(QStringLiteral("row_kind")), 0);
  EXPECT_EQ(rows[windows].integer(QStringLiteral("row_kind")), 1);
  EXPECT_EQ(rows.last().integer(QStringLiteral("last")), 1);
  EXPECT_EQ(rows[rows.size() - 2].integer(QStringLiteral("last")), 0);
  // Summed over the windows too: the ten stored rights are the whole sum, so no window row may
  // carry the flag.
  int allowed = 0;
  for (const SimRecord& r : rows) allowed += r.integer(QStringLiteral("allowed"));
  EXPECT_EQ(allowed, 10);

  // With the resend flag the operator's sessions get records 18, and hold the rights
  // at once.
  Settings.MULTI_USER = true;
  // anna logs in without rights and is refused for request 8. That refusal is the reference for
  // the end of the test, where the same request from the same session must no longer be refused.
  station.commands = {};
  auto anna = ready_workstation(QStringLiteral("anna"));
  ASSERT_TRUE(ask(*anna, SimRequest(8).i32(1, 999).u8(5, 1), 41).has_value());
  station.commands = {1, 2};
  // The list ends at its first entry, so this request brings no right of its own. What it does is
  // trigger the resend, with the rights now set at the station.
  SimRequest resend(13);
  resend.i32(1, 7).u8(5, 1).i32(6, -1);
  auto boss = ready_workstation(QStringLiteral("admin"));
  const int anna_before = anna->records().size();
  boss->sendRequest(resend);
  ASSERT_TRUE(anna->waitForRecord(18, 5000, anna_before).has_value());
  const int after = anna->records().size();
  anna->sendRequest(SimRequest(8).i32(1, 999).u8(5, 1));
  settle(*anna);
  EXPECT_TRUE(types_after(*anna, after).isEmpty()) << "an unknown room is not answered, and not refused";
}

TEST_F(PeopleRequestsTest, StaffMembersAreSavedWithTheirResults) {
  add_staff(10);
  add_staff(11);
  auto ws = ready_workstation();
  auto other = ready_workstation();
  // One row is one request 17, with what the fake is told to return and what has to come of it.
  // Result 1 is an AA already in use, 2 an unknown member, 3 a failed addition and 5 a failed
  // change. Requests refused by these first two checks never reach the fake, so their call is
  // empty. A failed deletion passes on the result it got, here 5.
  struct Case {
    int action;
    int32_t aa;
    int32_t new_aa;
    bool store_fails;  // the member cannot be stored
    int delete_result;
    int result;
    QString call;
    bool pushed;
  } cases[] = {
      {6, 10, 0, false, 0, 1, "", false},
      {6, 20, 0, true, 0, 3, "Add_Staff_Member(20, Doe, Jane, 2, 1)", false},
      {6, 21, 0, false, 0, 0, "Add_Staff_Member(21, Doe, Jane, 2, 1)", true},
      {7, 99, 98, false, 0, 2, "", false},
      {7, 10, 11, false, 0, 1, "", false},
      {7, 10, 12, false, 0, 0, "Update_Staff_Member(10, 12, Doe, Jane, 2, 1)", true},
      {7, 10, 12, true, 0, 5, "Update_Staff_Member(10, 12, Doe, Jane, 2, 1)", false},
      {8, 99, 0, false, 0, 2, "", false},
      {8, 11, 0, false, 5, 5, "Delete_Staff_Member(11)", false},
      {8, 11, 0, false, 0, 0, "Delete_Staff_Member(11)", true},
  };
  // The fake only records its calls and does not move the member, so 10 is still there when the
  // second change from 10 to 12 is sent. That is why it ends in 5 and not in 2.
  for (const Case& c : cases) {
    staff_members_.fake.clear();
    staff_members_.fake.add_fails = c.store_fails;
    staff_members_.fake.update_fails = c.store_fails;
    staff_members_.fake.delete_result = c.delete_result;
    SimRequest r(17);
    r.u8(1, c.action).i32(2, c.aa).i32(6, c.new_aa).str(10, 35, QStringLiteral("Doe")).str(46, 25, QStringLiteral("Jane"));
    r.u8(72, 2).u8(73, 1);
    const auto answer = ask(*ws, r, 25);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("action")), c.action);
    EXPECT_EQ(answer->integer(QStringLiteral("result")), c.result) << c.action << "/" << c.aa;
    // The answer names the AA that was asked for, also when the member was given a new one: 10 for
    // the change from 10 to 12.
    EXPECT_EQ(answer->integer(QStringLiteral("staff_aa")), c.aa);
    EXPECT_EQ(staff_members_.fake.calls(), c.call.isEmpty() ? QStringList{} : QStringList{c.call}) << c.action;
    // Record 7 goes to the other workstation on success alone. Its records are cleared after each
    // case, so that a push from an earlier one is not counted again.
    settle(*other);
    EXPECT_EQ(!other->recordsOfType(7).isEmpty(), c.pushed) << c.action << "/" << c.aa;
    other->clearRecords();
  }
}

TEST_F(PeopleRequestsTest, StaffActionsAndTheNetworkKeyRoomsInRecordsOfThirty) {
  TStaffRec* thirty = add_staff(10);
  thirty->NET_ROOMS = std::make_unique<QList<int32_t>>();
  for (int i = 0; i < 30; ++i) thirty->NET_ROOMS->append(100 + i);
  TStaffRec* none = add_staff(11);
  TStaffRec* some = add_staff(12);
  some->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{5, 6, 7});
  (void)none;
  auto ws = ready_workstation();

  // Thirty rooms fill a record exactly. It is sent marked as last, and a second one without a
  // room, also marked last, follows it. A member without a list still gets one record, whose first
  // room is -1, so a request is never left unanswered.
  struct Rooms {
    int32_t staff;
    QList<QList<int>> records;  // first, last, first room of each record 27
  } lists[] = {
      {10, {{1, 1, 100}, {0, 1, -1}}},
      {11, {{1, 1, -1}}},
      {12, {{1, 1, 5}}},
  };
  for (const Rooms& l : lists) {
    const int before = ws->records().size();
    ws->sendRequest(SimRequest(18).u8(1, 4).i32(2, l.staff));
    ASSERT_TRUE(ws->waitFor([&] { return ws->records().size() - before == l.records.size(); })) << l.staff;
    // The wait ends as soon as enough records are there. The pause and the second count catch one
    // too many.
    settle(*ws);
    ASSERT_EQ(ws->records().size() - before, l.records.size()) << l.staff;
    for (int i = 0; i < l.records.size(); ++i) {
      const SimRecord& r = ws->records()[before + i];
      EXPECT_EQ(r.type, 27);
      EXPECT_EQ((QList<int>{r.integer(QStringLiteral("first")), r.integer(QStringLiteral("last")),
                            r.integer(QStringLiteral("room.1"))}),
                l.records[i])
          << l.staff << "#" << i;
    }
  }

  // Actions 1 and 5 reach the same call and differ in its last argument, 1 or 2. Action 3 deletes
  // the key, and action 2 calls nothing on the fake but still pushes the member. A lodging that
  // fails gives 4 and an unknown member 2, both without a push.
  struct Action {
    int action;
    int32_t staff;
    bool lodging_ok;
    int result;
    QString call;
    bool pushed;  // record 7 with the member, before the answer
  } actions[] = {
      {1, 10, true, 0, "Set_Staff_Lives_In_Room(10, 3, 4, 1)", true},
      {5, 10, false, 4, "Set_Staff_Lives_In_Room(10, 3, 4, 2)", false},
      {3, 12, true, 0, "DO_DELETE_STAFF_KEY(12)", true},
      {2, 12, true, 0, "", true},
      {1, 99, true, 2, "", false},
  };
  for (const Action& a : actions) {
    staff_members_.fake.clear();
    staff_members_.fake.lodging_result = a.lodging_ok;
    const int before = ws->records().size();
    // The two numbers swap places on the way: the 3 at offset 10 becomes the second argument of
    // the call and the 4 at offset 6 the third.
    const auto answer = ask(*ws, SimRequest(18).u8(1, a.action).i32(2, a.staff).i32(6, 4).i32(10, 3), 26);
    ASSERT_TRUE(answer.has_value());
    // Collected without a pause after the answer, so the pushed record has to be there by the time
    // record 26 has arrived.
    QList<int> pushed;
    for (int i = before; i < ws->records().size(); ++i)
      if (ws->records()[i].type == 7) pushed << ws->records()[i].integer(QStringLiteral("aa"));
    EXPECT_EQ(pushed, a.pushed ? QList<int>{a.staff} : QList<int>{}) << a.action;
    EXPECT_EQ(answer->integer(QStringLiteral("result")), a.result) << a.action;
    EXPECT_EQ(answer->integer(QStringLiteral("staff_aa")), a.staff);
    EXPECT_EQ(staff_members_.fake.calls(), a.call.isEmpty() ? QStringList{} : QStringList{a.call}) << a.action;
  }
}

TEST_F(PeopleRequestsTest, AnAccessListInPartsIsTakenOnlyWhenItsLastPartFollowsAStartedList) {
  TStaffRec* staff = add_staff(10);
  ASSERT_TRUE(module_->Save_Staff(staff, true));
  auto ws = ready_workstation();
  // Action 1 opens a list for a member, with three doubles at 6, 14 and 22. The third, 46000, is
  // the one found in ACCESS_VALID_TILL at the end.
  const auto start = [](int32_t aa) {
    SimRequest r(19);
    r.u8(1, 1).i32(2, aa);
    const double days[3] = {0.25, 0.75, 46000};
    for (int i = 0; i < 3; ++i) {
      uint64_t bits = 0;
      std::memcpy(&bits, &days[i], 8);
      for (int b = 0; b < 8; ++b) r.u8(6 + 8 * i + b, static_cast<int>((bits >> (8 * b)) & 0xFF));
    }
    return r;
  };
  // Action 2 brings rooms from offset 4, closed by -1. At most 24 numbers are written, the -1
  // included, so 23 rooms are the most that still leave space for the mark.
  const auto part = [](bool new_list, bool last, QList<int32_t> rooms) {
    SimRequest r(19);
    r.u8(1, 2).u8(2, new_list ? 1 : 0).u8(3, last ? 1 : 0);
    rooms << -1;
    for (int i = 0; i < rooms.size() && i < 24; ++i) r.i32(4 + 4 * i, rooms[i]);
    return r;
  };
  struct Case {
    QList<SimRequest> requests;
    QList<int> answers;  // records 26 results
  };
  // All cases use one session, so their order counts. The first has to run before any start was
  // sent. In the third, the start for the unknown 99 must not leave the list opened for 10 in the
  // case before it usable. Only the last case opens a list, begins it with a part marked new and
  // closes it with a part marked last.
  const QList<Case> cases = {
      {{part(true, true, {1})}, {13}},
      {{start(10), part(false, true, {1})}, {13}},
      {{start(99), part(true, true, {1})}, {13}},
      {{start(10), SimRequest(19).u8(1, 3)}, {13}},
      {{start(10), part(true, false, {1, 2}), part(false, true, {3})}, {10}},
  };
  for (const Case& c : cases) {
    const int before = ws->records().size();
    // The requests go out without waiting in between, because a start or a middle part brings no
    // record 26. The comparison below therefore expects one result for each case.
    for (const SimRequest& r : c.requests) ws->sendRequest(r);
    settle(*ws, 300);
    QList<int> got;
    for (int i = before; i < ws->records().size(); ++i)
      if (ws->records()[i].type == 26) got << ws->records()[i].integer(QStringLiteral("result"));
    EXPECT_EQ(got, c.answers);
  }
  ASSERT_TRUE(staff->NET_ROOMS);
  // Both parts are joined in the order they came, and each room has its own row in NET_KEYS.
  EXPECT_EQ(*staff->NET_ROOMS, (QList<int32_t>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(staff->ACCESS_VALID_TILL, 46000);
  EXPECT_EQ(db(QStringLiteral("select count(*) from NET_KEYS where STAFF_AA = 10")).toInt(), 3);
}

TEST_F(PeopleRequestsTest, AWrittenStaffKeyIsSavedForAKnownMember) {
  add_staff(10)->KIND = 1;
  auto ws = ready_workstation();
  // The unknown member is tried first. It is answered as well, with done 0, the reason and the AA
  // that was asked for.
  struct Case {
    int32_t staff;
    int done;
    QString error;
  } cases[] = {{99, 0, "Staff DB_AA not found"}, {10, 1, ""}};
  for (const Case& c : cases) {
    const auto answer =
        ask(*ws, SimRequest(20).i32(1, 8).i32(5, c.staff).i32(9, 3).i32(13, 4242).str(17, 20, QStringLiteral("K")), 28);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("done")), c.done);
    EXPECT_EQ(answer->integer(QStringLiteral("staff_aa")), c.staff);
    EXPECT_EQ(answer->text(QStringLiteral("error")), c.error);
  }
  // The value sent at offset 13 has to be in the member of the global list, not just confirmed in
  // the answer.
  EXPECT_EQ(Find_Staff(10)->KEY1, 4242);
}

TEST_F(PeopleRequestsTest, GroupsAreCheckedWrittenAndTold) {
  auto ws = ready_workstation();
  auto other = ready_workstation();
  const TDateTime day = 45400;
  struct Case {
    SimRequest request;
    int asker;   // status, 0 none
    int others;  // status, 0 none
  };
  // Refused in turn: a departure before the arrival, a missing name, hours that run backwards on a
  // single day (0.6 is 14:24 and 0.4 is 09:36), an arrival of 0, and a change without an AA.
  const QList<Case> bad = {
      {group_request(1, 0, QStringLiteral("Late"), day + 2, day + 1), 32, 0},
      {group_request(1, 0, QString(), day, day + 1), 32, 0},
      {group_request(1, 0, QStringLiteral("Hours"), day, day, 0.6, 0.4), 32, 0},
      {group_request(1, 0, QStringLiteral("Zero"), 0, day), 32, 0},
      {group_request(2, 0, QStringLiteral("No AA"), day, day + 1), 32, 0},
  };
  for (const Case& c : bad) {
    const auto answer = ask(*ws, c.request, 8);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("status")), c.asker);
  }
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_GROUPS where AA > 0")).toInt(), 0);

  // The same backward order of hours, 0.5 to 0.4, is accepted here because the departure is three
  // days later. The asker gets 10 plus the action as status, the others the action itself: 11 and
  // 1 here, 12 and 2 for the change.
  const auto added = ask(*ws, group_request(1, 0, QStringLiteral("Tour"), day, day + 3, 0.5, 0.4), 8);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->integer(QStringLiteral("status")), 11);
  const int32_t aa = added->integer(QStringLiteral("aa"));
  EXPECT_GT(aa, 0);
  const auto told = other->waitForRecord(8);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->integer(QStringLiteral("status")), 1);
  EXPECT_EQ(told->integer(QStringLiteral("aa")), aa);
  EXPECT_EQ(db(QStringLiteral("select ONOMA from ARRIVAL_GROUPS where AA = ?"), {aa}).toString(), QStringLiteral("Tour"));

  int others_before = other->records().size();
  const auto changed = ask(*ws, group_request(2, aa, QStringLiteral("Tour 2"), day, day + 4), 8);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->integer(QStringLiteral("status")), 12);
  ASSERT_TRUE(other->waitForRecord(8, 5000, others_before).has_value());
  EXPECT_EQ(other->records().last().integer(QStringLiteral("status")), 2);
  EXPECT_EQ(db(QStringLiteral("select ONOMA from ARRIVAL_GROUPS where AA = ?"), {aa}).toString(),
            QStringLiteral("Tour 2"));

  // A deletion that fails on the way is rolled back as a whole and told to nobody.
  exec(QStringLiteral("update ARRIVAL_GROUPS set IS_AUTO_PMS = 1 where AA = ?"), {aa});
  exec(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA) values (60, ?, 'Guest')"), {aa});
  exec(QStringLiteral("insert into OLD_GROUPS (HMERA_IN, AA) values (?, 1)"), {FbValue::date(day)});
  // This count is kept through the next two attempts. As neither may send anything to the other
  // workstation, the deletion that works has to be the first record after it.
  others_before = other->records().size();
  ws->sendRequest(group_request(3, aa, QStringLiteral("Tour 2"), day, day + 4));
  settle(*ws, 300);
  // The customer is there to show the rollback: it must still be in the group, and the group
  // itself must remain. The failure shows up as one message box.
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_CUSTS where GROUP_AA = ?"), {aa}).toInt(), 1);
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_GROUPS where AA = ?"), {aa}).toInt(), 1);
  EXPECT_TRUE(types_after(*other, others_before).isEmpty());
  EXPECT_EQ(message_boxes_.fake.messages().size(), 1);
  // A PMS group is kept while the PMS keeps the groups.
  exec(QStringLiteral("delete from OLD_GROUPS"));
  Settings.PROT_SYNC = Settings.PROT_LOCK = true;
  ws->sendRequest(group_request(3, aa, QStringLiteral("Tour 2"), day, day + 4));
  settle(*ws, 300);
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_GROUPS where AA = ?"), {aa}).toInt(), 1);
  EXPECT_TRUE(types_after(*other, others_before).isEmpty());
  // Otherwise it goes with its customers, and every workstation hears of it.
  Settings.PROT_LOCK = false;
  ws->sendRequest(group_request(3, aa, QStringLiteral("Tour 2"), day, day + 4));
  ASSERT_TRUE(other->waitForRecord(8, 5000, others_before).has_value());
  EXPECT_EQ(other->records().last().integer(QStringLiteral("status")), 3);
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_GROUPS where AA = ?"), {aa}).toInt(), 0);
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_CUSTS where GROUP_AA = ?"), {aa}).toInt(), 0);
  // A completed deletion leaves the AA of the group in OLD_GROUPS. The row put there by hand for
  // the same arrival day is what made the first attempt fail, so it had to be removed before this
  // one.
  EXPECT_EQ(db(QStringLiteral("select AA from OLD_GROUPS")).toInt(), aa);
}

TEST_F(PeopleRequestsTest, CustomersAreCheckedWrittenWithTheWorkstationAndTold) {
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, IS_AUTO_PMS) values (50, 'Tour', 0)"));
  exec(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, IS_AUTO_PMS) values (51, 'PMS', 1)"));
  auto ws = ready_workstation();
  auto other = ready_workstation();
  const TDateTime day = 45400;
  struct Case {
    SimRequest request;
    int status;
  };
  // Refused in turn: a group kept by the PMS, a group that does not exist, a missing name, a PMS
  // number on a new customer, a change without an AA, and a departure before the arrival.
  const QList<Case> bad = {
      {cust_request(1, 0, 51, QStringLiteral("Guest"), day, day + 1), 32},
      {cust_request(1, 0, 77, QStringLiteral("Guest"), day, day + 1), 32},
      {cust_request(1, 0, 50, QString(), day, day + 1), 32},
      {cust_request(1, 0, 50, QStringLiteral("Guest"), day, day + 1, 1, 0, 700), 32},
      {cust_request(2, 0, 50, QStringLiteral("Guest"), day, day + 1), 32},
      {cust_request(2, 5, 50, QStringLiteral("Guest"), day + 2, day + 1), 32},
  };
  for (const Case& c : bad) {
    const auto answer = ask(*ws, c.request, 9);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->integer(QStringLiteral("status")), c.status);
  }
  EXPECT_EQ(db(QStringLiteral("select count(*) from ARRIVAL_CUSTS")).toInt(), 0);

  const auto added = ask(*ws, cust_request(1, 0, 50, QStringLiteral("O'Neil"), day, day + 2, 0, 4), 9);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->integer(QStringLiteral("status")), 11);
  EXPECT_EQ(static_cast<uint8_t>(added->bytes[120]), 0x5A);
  const int32_t aa = added->integer(QStringLiteral("aa"));
  // The request gave 0 persons and the row holds 1, so a new customer counts as at least one. The
  // name of the workstation is added by the server, as the request does not carry it.
  const QVariantList row =
      db(QStringLiteral("select ONOMA, ATOMA, ROOM_AA, WS, GROUP_AA from ARRIVAL_CUSTS where AA = ?"), {aa}).toList();
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row[0].toString(), QStringLiteral("O'Neil"));
  EXPECT_EQ(row[1].toInt(), 1);
  EXPECT_EQ(row[2].toInt(), 4);
  EXPECT_EQ(row[3].toString(), QStringLiteral("DESK-1"));
  const auto told = other->waitForRecord(9);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->integer(QStringLiteral("status")), 1);

  // A negative room is stored as 0, while the 2 persons are stored as sent.
  const auto changed = ask(*ws, cust_request(2, aa, 50, QStringLiteral("Neil"), day, day + 3, 2, -3), 9);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->integer(QStringLiteral("status")), 12);
  EXPECT_EQ(db(QStringLiteral("select ROOM_AA from ARRIVAL_CUSTS where AA = ?"), {aa}).toInt(), 0);
  EXPECT_EQ(db(QStringLiteral("select ATOMA from ARRIVAL_CUSTS where AA = ?"), {aa}).toInt(), 2);

  // A deletion goes through with no name and no dates, which an addition would not. It ends in a
  // call on the fake, so the test waits for that call and compares its arguments instead of
  // looking for the row.
  ws->sendRequest(cust_request(3, aa, 50, QString(), 0, 0));
  ASSERT_TRUE(ws->waitFor([&] { return arrivals_.fake.count(QStringLiteral("Delete_Arrival_Cust")) == 1; }));
  EXPECT_EQ(arrivals_.fake.calls(QStringLiteral("Delete_Arrival_Cust")),
            QStringList{QStringLiteral("Delete_Arrival_Cust(%1, 50, 1)").arg(aa)});
}

}  // namespace
}  // namespace zento
