// Operator login, the operators' rights and the install records: the data module's side
// of the login window, the rights checks of the guarded commands and the once-per-
// installation records of TIMESTAMP_VARS and STR_VARS.

#include "database/data_module.h"
#include "database/column_values.h"

#include "core/guests/logged_user.h"
#include "core/guests/pin_hash.h"
#include "core/settings.h"
#include "database/fb/fb_result_set.h"
#include "platform/date_time.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUuid>

namespace zento {

namespace {

constexpr int Clean_Edit_Command = 34;
constexpr int Out_Of_Order_Command = 35;
constexpr int Guid_Width = 50;

// Equal texts, in a time that does not depend on where they differ.
bool Same_Secret(const QString& a, const QString& b) {
  const QByteArray da = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
  const QByteArray db = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
  unsigned char diff = 0;
  for (qsizetype i = 0; i < da.size(); ++i) diff |= static_cast<unsigned char>(da[i] ^ db[i]);
  return diff == 0;
}

// A stored form that no password matches in practice, checked for an unknown name so
// that it costs the same time as a known one.
const QString& Decoy_Hash() {
  static const QString decoy = Make_Secret_Hash(QUuid::createUuid().toString());
  return decoy;
}

// The password matches what USERS.PSWD holds: a salted hash, or still the password in
// clear (an empty or null one is the empty text).
bool Password_Matches(const QString& password, const QString& stored) {
  if (Is_Secret_Hash(stored)) return Check_Secret_Hash(password, stored);
  return Same_Secret(password, stored);
}

// A count of one row, or -1 when it could not be read.
int64_t Count_Of(const QVariant& value, bool ok) {
  if (!ok || value.isNull()) return -1;
  bool converted = false;
  const qlonglong count = value.toLongLong(&converted);
  return converted ? count : -1;
}

}  // namespace

void Tdm1::Count_Users() {
  Users_Count = 0;
  bool ok = false;
  const QVariant count = QFind(
      QStringLiteral("select count(AA) as COUNT_123 from USERS where (AA > 0) and (IS_ERASED = 0)"), {}, true,
      true, &ok);
  if (Count_Of(count, ok) >= 0) Users_Count = static_cast<int32_t>(Count_Of(count, ok));
}

Tdm1::TLogin_Result Tdm1::Check_Login(const QString& name, const QString& password) {
  TLogin_Result result;
  const QString login_name = name.left(Login_Text_Width);
  bool ok = false;
  const QVariant found =
      QFind(QStringLiteral("select AA, IS_ADMIN, PSWD, GS_SHOW from USERS where (USERNAME = ?) and (IS_ERASED = 0)"),
            {login_name}, true, true, &ok);
  const QVariantList row = found.toList();
  if (!ok || row.size() < 4 || row[0].isNull()) {
    Check_Secret_Hash(password, Decoy_Hash());
    return result;
  }
  const int32_t aa = row[0].toInt();
  const QString stored = Found_Text(row[2]);
  if (!Password_Matches(password, stored)) return result;
  // The built-in operator is the way in only while no ordinary operator existed at start.
  if (aa <= 0 && Users_Count > 0) return result;

  if (!stored.isEmpty() && !Is_Secret_Hash(stored)) {
    // A password kept in clear by an older version: from now on only its hash is kept.
    const QString hash = Make_Secret_Hash(password);
    if (!hash.isEmpty())
      QFind(QStringLiteral("update USERS set PSWD = ? where AA = ?"), {hash, aa}, false, true);
  }
  result.Code = aa <= 0 && stored.isEmpty() ? TLogin_Code::New_Password_Needed : TLogin_Code::Accepted;
  result.User_AA = aa;
  result.Is_Admin = Found_Int(row[1], 0) == 1;
  result.User_Name = login_name;
  result.GS_SHOW = row[3].isNull() ? 0 : static_cast<uint32_t>(row[3].toLongLong());
  return result;
}

bool Tdm1::Set_Operator_Password(int32_t user_aa, const QString& password) {
  const QString text = password.toLower();
  if (text.isEmpty() || text.size() > Login_Text_Width) return false;
  const QString hash = Make_Secret_Hash(text);
  if (hash.isEmpty()) return false;
  bool ok = false;
  const QVariant rows = QFind(QStringLiteral("update USERS set PSWD = ? where (AA = ?) and (IS_ERASED = 0)"),
                              {hash, user_aa}, false, true, &ok);
  return ok && rows.toLongLong() == 1;
}

int Tdm1::Users_State() {
  bool ok = false;
  const QVariant ordinary = QFind(
      QStringLiteral("select count(AA) as AA from USERS where (AA > 0) and (IS_ERASED = 0) and (IS_ADMIN <> 1)"), {},
      true, false, &ok);
  if (Count_Of(ordinary, ok) <= 0) return 1;
  const QVariant admins = QFind(
      QStringLiteral("select count(AA) as AA from USERS where (AA > 0) and (IS_ERASED = 0) and (IS_ADMIN = 1)"), {},
      true, false, &ok);
  return Count_Of(admins, ok) > 0 ? 0 : 2;
}

bool Tdm1::User_Name_Exists(const QString& name, int32_t ignore_aa) {
  // The built-in operator never counts, so it is left out of the search itself.
  QString sql = QStringLiteral("select first 1 AA from USERS where (USERNAME = ?) and (AA > 0)");
  FbParams params{name.left(Login_Text_Width)};
  if (ignore_aa != 0) {
    sql += QStringLiteral(" and (AA <> ?)");
    params.push_back(ignore_aa);
  }
  bool ok = false;
  const QVariant aa = QFind(sql, params, true, false, &ok);
  return ok && !aa.isNull() && aa.toInt() > 0;
}

void Tdm1::Clear_User_Access() { MEM_USER_ACCESS_DB_.clear(); }

void Tdm1::Load_User_Rights() {
  Clear_User_Access();
  if (!Settings.MULTI_USER || Logged_User_Admin) {
    Allow_Clean_Edit = true;
    Allow_Out_Of_Order_Edit = true;
    return;
  }
  // With operators and nobody logged in, nothing is allowed (Is_Allowed answers the same).
  if (Logged_User_AA != 0)
    for (int32_t id : Allowed_Command_Ids(Logged_User_AA)) MEM_USER_ACCESS_DB_.insert(id);
  Allow_Clean_Edit = Is_Allowed(Clean_Edit_Command);
  Allow_Out_Of_Order_Edit = Is_Allowed(Out_Of_Order_Command);
}

std::vector<int32_t> Tdm1::Allowed_Command_Ids(int32_t user_aa) {
  std::vector<int32_t> ids;
  std::unique_ptr<FbTransaction> transaction;
  if (!New_Trans(transaction) || !transaction->start()) return ids;
  FbStatement select(database1_, QStringLiteral("Allowed_Command_Ids"));
  std::unique_ptr<FbResultSet> cursor;
  if (select.prepare(*transaction,
                     QStringLiteral("select E1.COMMAND_ID from USER_ALLOW U left join ENERGEIES E1 on "
                                    "(E1.AA = U.ENERGEIA_AA) where (U.USER_AA = ?) and (U.ALLOWED = 1)")))
    cursor = select.openCursor(*transaction, {user_aa});
  while (cursor && cursor->next())
    if (!cursor->row().value(0).isNull()) ids.push_back(cursor->row().value(0).toInt());
  cursor.reset();
  transaction->commit();
  return ids;
}

bool Tdm1::Is_Allowed(int command_id) const {
  if (!Settings.MULTI_USER) return true;
  if (Logged_User_AA == 0) return false;
  if (Logged_User_Admin) return true;
  return MEM_USER_ACCESS_DB_.contains(command_id);
}

QString Tdm1::Install_Version_Name(const QString& version) {
  if (version.size() <= Login_Text_Width) return version;
  // Cutting the text would give two versions one name; a digest keeps them apart.
  const QByteArray digest = QCryptographicHash::hash(version.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper();
  return QLatin1Char('#') + QString::fromLatin1(digest.left(Login_Text_Width - 1));
}

void Tdm1::Save_Install_Dates() {
  if (QFileInfo(Database_Name()).fileName().toUpper() == QLatin1String("EMPTY.FDB")) return;
  if (!DB_INIT) return;
  const FbValue now = FbValue::timestamp(Now());
  // The row of the name is made once; a row already there keeps its time.
  const auto record_once = [&](const QString& name) {
    bool success = false;
    const QVariant stamp = QFind_In_Trans(
        QStringLiteral("select first 1 VAR_VALUE from TIMESTAMP_VARS where VAR_NAME = ?"), {name}, true, success);
    if (!success) return false;
    if (!stamp.isNull()) return true;
    return Exec_In_Trans(QStringLiteral("update or insert into TIMESTAMP_VARS (VAR_NAME, VAR_VALUE) values (?, ?) "
                                        "matching (VAR_NAME)"),
                         {name, now}, true);
  };
  Prepare_Exec_In_Trans();
  bool ok = record_once(QStringLiteral("INSTALL"));
  const QString version = setup_.App_Version;
  if (ok && !version.isEmpty()) ok = record_once(Install_Version_Name(version));
  Finalize_Exec_In_Trans(!ok);
}

void Tdm1::Make_Install_GUID() {
  if (!DB_INIT) return;
  const QString name = QStringLiteral("GUID0");
  Prepare_Exec_In_Trans();
  bool ok = false;
  const QVariant stored = QFind_In_Trans(
      QStringLiteral("select first 1 VAR_VALUE from STR_VARS where VAR_NAME = ?"), {name}, true, ok);
  if (ok) {
    const QString text = Found_Text(stored);
    if (text.isEmpty()) {
      Install_GUID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().left(Guid_Width);
      ok = Exec_In_Trans(QStringLiteral("update or insert into STR_VARS (VAR_NAME, VAR_VALUE) values (?, ?) "
                                        "matching (VAR_NAME)"),
                         {name, Install_GUID}, true);
    } else {
      Install_GUID = text.left(Guid_Width);
    }
  }
  Finalize_Exec_In_Trans(!ok);
}

}  // namespace zento
