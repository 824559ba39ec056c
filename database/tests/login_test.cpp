// Operator login, rights and install records on the program's own schema.

#include "database/tests/data_module_fixture.h"

#include "core/guests/logged_user.h"
#include "core/guests/pin_hash.h"
#include "core/settings.h"
#include "database/fb/fb_result_set.h"
#include "testkit/temp_database.h"

#include <map>
#include <set>

namespace zento::test {
namespace {

using Code = Tdm1::TLogin_Code;

// Runs each test on a private copy of the template database. SetUp prepares the file and the
// globals, then the test starts the module on it, more than once where it needs to see what
// survives a restart. Rows are added through the running module, so a start must come before
// addOperator and storedPassword.
class LoginTest : public DataModuleTest {
 protected:
  void SetUp() override {
    DataModuleTest::SetUp();
    // The settings and the logged-in user are globals shared by the whole test program. They are
    // reset before and after each test, so neither an earlier nor a later one sees this one's
    // values.
    Reset_Settings();
    Reset_Logged_User();
    QString why;
    ASSERT_TRUE(current.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(QFile::copy(current.path(), databaseFile()));
    // QFile::copy takes over the permissions of its source. The copy has to be writable whatever
    // the template's file allows.
    QFile::setPermissions(databaseFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  void TearDown() override {
    DataModuleTest::TearDown();
    Reset_Settings();
    Reset_Logged_User();
  }

  // Can be called again within a test; the database file stays, so the new start finds the rows
  // the earlier one stored. The error log is printed when the version is not the expected one,
  // since the reason is found there.
  Tdm1& startWith(const QString& version) {
    Tdm1::TSetup setup = testSetup();
    setup.App_Version = version;
    Tdm1& dm = start(setup);
    EXPECT_EQ(dm.Start_Version(), 175) << readErrorLog().toStdString();
    return dm;
  }
  Tdm1& startCurrent() { return startWith(QStringLiteral("1.2.3.4")); }

  // The password is a database value, not a string, so that a test can store null, an operator
  // without a password, by passing an empty FbValue. Text is stored as given, in clear.
  void addOperator(int aa, const QString& name, const FbValue& password, bool admin = false, bool erased = false,
                   int gs_show = 0) {
    ASSERT_TRUE(module->Exec_In_Trans(
        QStringLiteral("insert into USERS (AA, USERNAME, PSWD, IS_ADMIN, IS_ERASED, GS_SHOW) values (?, ?, ?, ?, ?, ?)"),
        {aa, name, password, admin ? 1 : 0, erased ? 1 : 0, gs_show}));
  }
  // A null password reads as an empty string here, which is how the tests see that nothing has
  // been stored yet.
  QString storedPassword(int aa) { return module->QFind(QStringLiteral("select PSWD from USERS where AA = ?"), {aa}).toString(); }

  testkit::TempDatabase current;
};

TEST_F(LoginTest, TheBuiltInOperatorMustSetAPasswordAtItsFirstLogin) {
  Tdm1& dm = startCurrent();
  dm.Count_Users();
  EXPECT_EQ(Users_Count, 0);

  // While the built-in operator has no password, an empty one does not log in but asks for a new
  // one, and still gives the operator's number, -1, which the password call needs. Anything typed
  // is refused.
  Tdm1::TLogin_Result first = dm.Check_Login(QStringLiteral("admin"), QString());
  EXPECT_EQ(first.Code, Code::New_Password_Needed);
  EXPECT_EQ(first.User_AA, -1);
  EXPECT_TRUE(first.Is_Admin);
  EXPECT_EQ(dm.Check_Login(QStringLiteral("admin"), QStringLiteral("guess")).Code, Code::Refused);

  // An empty password, one longer than the login window takes, or an unknown operator.
  EXPECT_FALSE(dm.Set_Operator_Password(-1, QString()));
  EXPECT_FALSE(dm.Set_Operator_Password(-1, QStringLiteral("elevenchars")));
  EXPECT_FALSE(dm.Set_Operator_Password(77, QStringLiteral("secret")));
  // None of the three refused calls may have written anything, or the first-login state would be
  // lost.
  EXPECT_TRUE(storedPassword(-1).isEmpty());

  // Typed with a capital, but it counts in lower case: the login below refuses Secret1 and accepts
  // secret1, because the check compares what it is given as it stands.
  ASSERT_TRUE(dm.Set_Operator_Password(-1, QStringLiteral("Secret1")));
  EXPECT_TRUE(Is_Secret_Hash(storedPassword(-1)));
  EXPECT_EQ(dm.Check_Login(QStringLiteral("admin"), QString()).Code, Code::Refused);
  EXPECT_EQ(dm.Check_Login(QStringLiteral("admin"), QStringLiteral("Secret1")).Code, Code::Refused);
  const Tdm1::TLogin_Result later = dm.Check_Login(QStringLiteral("admin"), QStringLiteral("secret1"));
  EXPECT_EQ(later.Code, Code::Accepted);
  EXPECT_EQ(later.User_AA, -1);
  EXPECT_TRUE(later.Is_Admin);
}

TEST_F(LoginTest, AnOperatorLogsInByTheFirstTenCharactersAndAClearPasswordBecomesAHash) {
  Tdm1& dm = startCurrent();
  addOperator(5, QStringLiteral("abcdefghij"), QStringLiteral("pw1"), false, false, 0x104);
  addOperator(6, QStringLiteral("gone"), QStringLiteral("pw2"), false, true);
  dm.Count_Users();
  // Two operators were added, one of them erased. The count leaves out the erased one and the
  // built-in one, giving 1.
  EXPECT_EQ(Users_Count, 1);

  // Twelve characters are typed, and the first ten, abcdefghij, find the operator. The answer
  // carries the stored name, not the typed one.
  const Tdm1::TLogin_Result accepted = dm.Check_Login(QStringLiteral("abcdefghijkl"), QStringLiteral("pw1"));
  EXPECT_EQ(accepted.Code, Code::Accepted);
  EXPECT_EQ(accepted.User_AA, 5);
  EXPECT_FALSE(accepted.Is_Admin);
  EXPECT_EQ(accepted.User_Name, QStringLiteral("abcdefghij"));
  EXPECT_EQ(accepted.GS_SHOW, 0x104u);
  // The successful login replaced the clear pw1 with its hash. The next login is checked against
  // that hash and must leave it as it is, not make another one.
  const QString hash = storedPassword(5);
  EXPECT_TRUE(Is_Secret_Hash(hash));
  EXPECT_EQ(dm.Check_Login(QStringLiteral("abcdefghij"), QStringLiteral("pw1")).Code, Code::Accepted);
  EXPECT_EQ(storedPassword(5), hash);

  // Every refusal looks the same: nothing tells a wrong password from an unknown name.
  for (const auto& [name, password] : {std::pair{"abcdefghij", "PW1"}, std::pair{"abcdefghij", ""},
                                       std::pair{"nobody", "pw1"}, std::pair{"gone", "pw2"},
                                       std::pair{"admin", ""}}) {
    // The built-in operator with an empty password is among these: with one ordinary operator
    // counted it gets a plain refusal, not the request for a new password.
    const Tdm1::TLogin_Result refused = dm.Check_Login(QString::fromUtf8(name), QString::fromUtf8(password));
    EXPECT_EQ(refused.Code, Code::Refused) << name << "/" << password;
    EXPECT_EQ(refused.User_AA, 0) << name;
    EXPECT_TRUE(refused.User_Name.isEmpty()) << name;
  }
}

// The check goes by the count taken by Count_Users, not by the table's present rows. Adding maria
// changes nothing until the count is taken again, so an administrator who has just created the
// first operator is not shut out at once.
TEST_F(LoginTest, TheBuiltInOperatorIsRefusedOnceOrdinaryOperatorsExistedAtStart) {
  Tdm1& dm = startCurrent();
  ASSERT_TRUE(dm.Set_Operator_Password(-1, QStringLiteral("root")));
  addOperator(5, QStringLiteral("maria"), FbValue());
  // Counted at this start as none: still the way in.
  EXPECT_EQ(dm.Check_Login(QStringLiteral("admin"), QStringLiteral("root")).Code, Code::Accepted);
  dm.Count_Users();
  EXPECT_EQ(dm.Check_Login(QStringLiteral("admin"), QStringLiteral("root")).Code, Code::Refused);
  // An ordinary operator with no password logs in with the empty one.
  EXPECT_EQ(dm.Check_Login(QStringLiteral("maria"), QString()).Code, Code::Accepted);
}

// The state goes from 1, no ordinary operator, to 2, operators but no administrator among them, to
// 0 once an administrator exists. The built-in operator does not count in it.
TEST_F(LoginTest, UsersStateAndNameCheck) {
  Tdm1& dm = startCurrent();
  EXPECT_EQ(dm.Users_State(), 1);
  EXPECT_FALSE(dm.User_Name_Exists(QStringLiteral("admin"), 0));
  addOperator(5, QStringLiteral("abcdefghij"), FbValue());
  EXPECT_EQ(dm.Users_State(), 2);
  addOperator(6, QStringLiteral("boss"), FbValue(), true);
  EXPECT_EQ(dm.Users_State(), 0);
  addOperator(7, QStringLiteral("admin"), FbValue());
  EXPECT_TRUE(dm.User_Name_Exists(QStringLiteral("abcdefghijkl"), 0));
  // The second argument is the operator being edited, whose own name is no clash: for 6 the name
  // is taken by 5, for 5 itself it is free.
  EXPECT_TRUE(dm.User_Name_Exists(QStringLiteral("abcdefghij"), 6));
  EXPECT_FALSE(dm.User_Name_Exists(QStringLiteral("abcdefghij"), 5));
  EXPECT_TRUE(dm.User_Name_Exists(QStringLiteral("admin"), 0));
  EXPECT_FALSE(dm.User_Name_Exists(QStringLiteral("admin"), 7));
  EXPECT_FALSE(dm.User_Name_Exists(QStringLiteral("nobody"), 0));
}

TEST_F(LoginTest, RightsByCommandNumber) {
  Tdm1& dm = startCurrent();
  // The rights rows point to a command by its row's AA in ENERGEIES, not by the command number, so
  // the numbers used in this test are translated first.
  const auto energeia = [&](int command) {
    return dm.QFind(QStringLiteral("select AA from ENERGEIES where COMMAND_ID = ?"), {command}).toInt();
  };
  addOperator(5, QStringLiteral("maria"), FbValue());
  // Command 7 gets a row that says not allowed. It must come out the same as a command with no
  // row, which is why the operator's expected set is 12 and 34 only.
  for (const auto& [command, allowed] : {std::pair{34, 1}, std::pair{7, 0}, std::pair{12, 1}})
    ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into USER_ALLOW (USER_AA, ENERGEIA_AA, ALLOWED) values (?, ?, ?)"),
                                 {5, energeia(command), allowed}));
  // A row that names no command is left out.
  ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into USER_ALLOW (USER_AA, ENERGEIA_AA, ALLOWED) values (5, 9999, 1)")));

  struct Case {
    const char* who;
    bool multi_user;
    int32_t aa;
    bool admin;
    std::set<int> allowed;  // of the commands 1..41
    bool clean, out_of_order;
  };
  std::set<int> every;
  for (int command = 1; command <= 41; ++command) every.insert(command);
  // Operators 9 and 8 have no rows: the administrator gets every command without them, the
  // ordinary operator none. In single-user mode everything is allowed with nobody logged in.
  for (const Case& c : {Case{"single user", false, 0, false, every, true, true},
                        Case{"nobody logged in", true, 0, false, {}, false, false},
                        Case{"operator", true, 5, false, {12, 34}, true, false},
                        Case{"administrator without rows", true, 9, true, every, true, true},
                        Case{"operator without rows", true, 8, false, {}, false, false}}) {
    Settings.MULTI_USER = c.multi_user;
    Logged_User_AA = c.aa;
    Logged_User_Admin = c.admin;
    // Reads the mode and the logged-in user from the globals, so they must be set before it. Each
    // load has to replace the rights of the case before.
    dm.Load_User_Rights();
    std::set<int> got;
    for (int command = 1; command <= 41; ++command)
      if (dm.Is_Allowed(command)) got.insert(command);
    EXPECT_EQ(got, c.allowed) << c.who;
    EXPECT_EQ(Allow_Clean_Edit, c.clean) << c.who;
    EXPECT_EQ(Allow_Out_Of_Order_Edit, c.out_of_order) << c.who;
  }
  dm.Clear_User_Access();
  EXPECT_TRUE(dm.User_Access().empty());
  // The same rows for any operator, whoever is logged in here (a workstation's login).
  const std::vector<int32_t> ids = dm.Allowed_Command_Ids(5);
  EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()), (std::set<int32_t>{12, 34}));
  EXPECT_TRUE(dm.Allowed_Command_Ids(8).empty());
}

TEST_F(LoginTest, ArrivingGroupsAndTheServersViewOfTheDatabase) {
  Tdm1& dm = startCurrent();
  ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, HMERA_OUT, IS_AUTO_PMS) "
                                              "values (?, ?, ?, ?, ?)"),
                               {7, QStringLiteral("Ομάδα"), FbValue::date(46000), FbValue::date(46003), 1}));
  ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, KEY7, "
                                              "BYTES_KEY7_D17D20, IS_SHARE, ON_HOLD, ROOM_AA) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {70, 7, QStringLiteral("Νίκος"), 2, 777, 0x1234, 1, 1, 12}));
  // Belongs to group 8, so it must be missing when group 7 is read.
  ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA) values (71, 8, 'x')")));
  const std::vector<TArrival_Group_Row> groups = dm.Read_Arrival_Groups();
  ASSERT_EQ(groups.size(), 1u);  // the lost-and-found group 0 stays out
  EXPECT_EQ(groups[0].AA, 7);
  EXPECT_EQ(groups[0].ONOMA, QStringLiteral("Ομάδα"));
  EXPECT_DOUBLE_EQ(groups[0].HMERA_OUT, 46003);
  EXPECT_TRUE(groups[0].IS_AUTO_PMS);
  const std::vector<TArrival_Cust_Row> custs = dm.Read_Arrival_Custs(7);
  ASSERT_EQ(custs.size(), 1u);
  EXPECT_EQ(custs[0].ONOMA, QStringLiteral("Νίκος"));
  // The arrays start at 0, so the column KEY7 arrives at index 6, and so do its bytes.
  EXPECT_EQ(custs[0].KEYS[6], 777);
  EXPECT_EQ(custs[0].BYTES_KEY_D17D20[6], 0x1234);
  EXPECT_TRUE(custs[0].IS_SHARE);
  EXPECT_TRUE(custs[0].ON_HOLD);
  EXPECT_EQ(custs[0].ROOM_AA, 12);

  QString path, version;
  ASSERT_TRUE(dm.Read_Server_Info(path, version));
  // The server may spell the path differently, for example through a link, so both are resolved
  // before they are compared.
  EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(databaseFile()).canonicalFilePath());
  EXPECT_TRUE(version.startsWith(QStringLiteral("0003:"))) << version.toStdString();
  EXPECT_EQ(version.size(), 19);
}

TEST_F(LoginTest, InstallDatesAreRecordedOncePerInstallationAndVersion) {
  // The rows beside those the template database holds already.
  std::set<QString> before;
  const auto rows = [&] {
    std::map<QString, double> stored;
    std::unique_ptr<FbTransaction> transaction;
    EXPECT_TRUE(module->New_Trans(transaction) && transaction->start());
    FbStatement select(module->Database1());
    EXPECT_TRUE(select.prepare(*transaction, QStringLiteral("select VAR_NAME, VAR_VALUE from TIMESTAMP_VARS")));
    auto cursor = select.openCursor(*transaction);
    while (cursor && cursor->next())
      stored[cursor->row().value(0).toString().trimmed()] = cursor->row().value(1).toDateTime();
    // The cursor must be closed before the transaction it reads in is committed.
    cursor.reset();
    transaction->commit();
    for (const QString& name : before) stored.erase(name);
    return stored;
  };
  startCurrent();
  for (const auto& row : rows()) before.insert(row.first);
  // If the template held this name, the helper would hide the row the test is waiting for.
  EXPECT_FALSE(before.contains(QStringLiteral("INSTALL")));
  module->Save_Install_Dates();
  const auto first = rows();
  ASSERT_EQ(first.size(), 2u);
  ASSERT_TRUE(first.contains(QStringLiteral("INSTALL")));
  ASSERT_TRUE(first.contains(QStringLiteral("1.2.3.4")));

  startCurrent().Save_Install_Dates();
  // Compares the stored times as well as the names, so a second save that rewrote the first dates
  // would fail here.
  EXPECT_EQ(rows(), first);

  // A new version adds its row; versions too long for a name get a short one each.
  const QString long1 = QStringLiteral("10.20.300.4000");
  const QString long2 = QStringLiteral("10.20.300.4001");
  for (const QString& version : {QStringLiteral("1.2.3.5"), long1, long2}) startWith(version).Save_Install_Dates();
  const auto later = rows();
  // The two rows from before and one for each of the three versions; the installation's own row is
  // not added again.
  EXPECT_EQ(later.size(), 5u);
  EXPECT_EQ(later.at(QStringLiteral("INSTALL")), first.at(QStringLiteral("INSTALL")));
  EXPECT_TRUE(later.contains(QStringLiteral("1.2.3.5")));
  const QString name1 = Tdm1::Install_Version_Name(long1);
  EXPECT_LE(name1.size(), 10);
  EXPECT_NE(name1, Tdm1::Install_Version_Name(long2));
  EXPECT_TRUE(later.contains(name1));
  EXPECT_TRUE(later.contains(Tdm1::Install_Version_Name(long2)));
  EXPECT_TRUE(readErrorLog().isEmpty()) << readErrorLog().toStdString();
}

TEST_F(LoginTest, TheInstallIdentifierIsMadeOnceAndKept) {
  startCurrent().Make_Install_GUID();
  const QString guid = Install_GUID;
  // 32 digits and four hyphens make 36; the braces that Qt puts around an identifier would make it
  // 38.
  EXPECT_EQ(guid.size(), 36);
  EXPECT_FALSE(guid.contains(u'{'));
  EXPECT_EQ(module->Get_Str_Var(QStringLiteral("GUID0"), QString()), guid);
  // Emptied so that the same value after the restart can only have come from the database.
  Install_GUID.clear();
  startCurrent().Make_Install_GUID();
  EXPECT_EQ(Install_GUID, guid);
}

}  // namespace
}  // namespace zento::test
