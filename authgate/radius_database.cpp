#include "authgate/radius_database.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

#include <QFileInfo>

#include <memory>

namespace zento::radius {

FbConnectParams Radius_Connect_Params(const QString& database_path, bool embedded,
                                      const QString& user, const QString& password) {
  FbConnectParams params;
  params.database = database_path;
  if (!embedded && fbDatabaseHost(database_path).isEmpty())
    params.database = QStringLiteral("localhost:") + database_path;
  if (!user.isEmpty()) params.user = user;
  params.password = password;
  return params;
}

bool Is_Embedded_Installation(const QString& program_folder) {
  return QFileInfo::exists(program_folder + QStringLiteral("firebird/firebird.conf"));
}

namespace {

bool fail(QString* error, const QString& what, const FbError& cause) {
  if (error) *error = what + QStringLiteral(": ") + cause.message();
  return false;
}

// The first VAR_VALUE of a setting, or nothing when the row is missing or null.
bool readSetting(FbAttachment& attachment, FbTransaction& transaction, const QString& name,
                 std::optional<int64_t>& value, QString* error) {
  FbStatement query(attachment, QStringLiteral("Q_INT_VARS"));
  if (!query.prepare(transaction,
                     QStringLiteral("select First 1 VAR_VALUE from INT_VARS where (VAR_NAME=?)")) ||
      !query.execute(transaction, {name}))
    return fail(error, QStringLiteral("INT_VARS ") + name, query.lastError());
  if (query.hasRow() && !query.row().value(0).isNull()) value = query.row().value(0).toInt64();
  return true;
}

}  // namespace

bool Load_Radius_Content(const FbConnectParams& params, RadiusDatabaseContent& content,
                         QString* error) {
  FbAttachment attachment(QStringLiteral("RADIUS_LOAD"));
  if (!attachment.attach(params)) return fail(error, QStringLiteral("connect"), attachment.lastError());
  FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
  if (!transaction.start()) return fail(error, QStringLiteral("transaction"), transaction.lastError());

  RadiusDatabaseContent loaded;
  {
    FbStatement users(attachment, QStringLiteral("Q_AUTH_NET"));
    if (!users.prepare(transaction, QStringLiteral("select AA,USERNAME,PSWD from AUTH_NET")))
      return fail(error, QStringLiteral("AUTH_NET"), users.lastError());
    std::unique_ptr<FbResultSet> rows = users.openCursor(transaction);
    if (!rows) return fail(error, QStringLiteral("AUTH_NET"), users.lastError());
    while (rows->next()) {
      const FbRow& row = rows->row();
      const QString name = row.value(1).toString();
      if (name.isEmpty()) continue;
      loaded.users.add(name, row.value(0).toInt(), row.value(2).toString());
    }
    if (!rows->atEnd()) return fail(error, QStringLiteral("AUTH_NET"), rows->lastError());
  }
  if (!readSetting(attachment, transaction, QStringLiteral("INTER_TYPE"), loaded.mode, error) ||
      !readSetting(attachment, transaction, QStringLiteral("INTER_SESS"), loaded.sessionTimeout, error) ||
      !readSetting(attachment, transaction, QStringLiteral("INTER_IDLE"), loaded.idleTimeout, error))
    return false;
  transaction.commit();
  attachment.detach();
  content = std::move(loaded);
  return true;
}

QString Accounting_Record_Sql() { return QStringLiteral("execute procedure ACCT_UPD_INS(?, ?, ?, ?)"); }

}  // namespace zento::radius
