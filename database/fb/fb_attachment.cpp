/*
 * Holds one Firebird connection and carries the calls that act on the database as a whole: attach,
 * create, drop, ping, information and immediate SQL. Opening builds a parameter block, asks the
 * provider for a handle and keeps it in handle_, whose null value means not attached. Calls that
 * need a connection test it first. Failures pass through fail, which stores the error, reports it
 * and returns false. Kept statements are cleared before the handle is given up or SQL is executed
 * directly.
 */
#include "database/fb/fb_attachment.h"

#include "database/fb/fb_client.h"
#include "database/fb/fb_client_calls.h"
#include "database/fb/fb_status.h"
#include "database/fb/fb_transaction.h"
#include "platform/cp1253.h"
#include "platform/private_files.h"

namespace zento {

namespace {

// The parameter block of an attach or a create. Empty on a builder error (in `error`).
QByteArray connectBlock(const FbConnectParams& params, bool embedded, bool makeNew, FbError& error) {
  const auto fill = [&](Firebird::IXpbBuilder* dpb, FbStatus& status) {
    const auto text = [&](unsigned char tag, const QString& value) {
      const QByteArray bytes = value.toUtf8();
      dpb->insertString(status.get(), tag, bytes.constData());
    };
    // Declares the strings of this block to be UTF-8, which is how text encodes them.
    dpb->insertTag(status.get(), isc_dpb_utf8_filename);
    if (!params.user.isEmpty()) text(isc_dpb_user_name, params.user);
    // The embedded engine does not check a password, so none is passed to it.
    if (!embedded && !params.password.isEmpty()) text(isc_dpb_password, params.password);
    if (!params.role.isEmpty()) text(isc_dpb_sql_role_name, params.role);
    // Texts travel in code page 1253 on this connection, so SQL has to be encoded that way, as
    // executeImmediate does.
    dpb->insertString(status.get(), isc_dpb_lc_ctype, "WIN1253");
    dpb->insertInt(status.get(), isc_dpb_sql_dialect, 3);
    // A plain path must not fall back to a server on this computer when the embedded
    // engine cannot open it (the two must never share a file), nor the reverse.
    dpb->insertString(status.get(), isc_dpb_config,
                      embedded ? "Providers = Engine12" : "Providers = Remote");
    if (makeNew) {
      dpb->insertInt(status.get(), isc_dpb_page_size, params.pageSize);
      dpb->insertInt(status.get(), isc_dpb_force_write, params.forcedWrites ? 1 : 0);
      dpb->insertString(status.get(), isc_dpb_set_db_charset, "WIN1253");
      dpb->insertInt(status.get(), isc_dpb_set_db_sql_dialect, 3);
    }
  };
  return fbParameterBlock(Firebird::IXpbBuilder::DPB, fill, error);
}

}  // namespace

FbAttachment::FbAttachment(const QString& objectName) : objectName_(objectName) {}

FbAttachment::~FbAttachment() { detach(); }

bool FbAttachment::fail(const FbError& error) {
  lastError_ = error;
  FbClient::reportError(error, QStringLiteral("FbAttachment"), objectName_);
  return false;
}

bool FbAttachment::attach(const FbConnectParams& params) { return open(params, false); }

bool FbAttachment::create(const FbConnectParams& params) { return open(params, true); }

bool FbAttachment::open(const FbConnectParams& params, bool makeNew) {
  lastError_.clear();
  if (handle_ && !detach()) return false;
  const bool embedded = params.isEmbedded();
  FbError error;
  const QByteArray dpb = connectBlock(params, embedded, makeNew, error);
  if (dpb.isEmpty()) return fail(error);

  FbStatus status;
  const QByteArray name = params.database.toUtf8();
  const auto* block = reinterpret_cast<const unsigned char*>(dpb.constData());
  const auto length = static_cast<unsigned>(dpb.size());
  Firebird::IAttachment* handle = nullptr;
  {
    FbClient::SignalHandlersKept keep_signals;
    handle = makeNew
                 ? FbClient::provider()->createDatabase(status.get(), name.constData(), length, block)
                 : FbClient::provider()->attachDatabase(status.get(), name.constData(), length, block);
  }
  if (status.failed()) {
    if (handle) handle->release();
    return fail(status.error());
  }
  handle_ = handle;
  // Grows with each successful open, so a number taken under an earlier handle no longer matches.
  ++generation_;
  embedded_ = embedded;
  databaseName_ = params.database;
  // The engine makes a new file readable by the user's group; it holds the guests' secrets.
  // A server's file is the server's to guard.
  QString modeError;
  if (makeNew && embedded && !restrictNewFile(fbDatabasePath(params.database), &modeError)) {
    // fail has to come second: dropDatabase clears lastError_ and would wipe the message
    // otherwise.
    dropDatabase();
    return fail(FbError::local(modeError));
  }
  return true;
}

bool FbAttachment::detach() {
  // Statements belong to the attachment and go before it. Without a handle the call succeeds, so
  // repeated calls and the destructor need no check.
  statements_.clear();
  if (!handle_) return true;
  FbError error;
  return fbDetach(handle_, error) || fail(error);
}

bool FbAttachment::dropDatabase() {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The database is not attached.")));
  statements_.clear();  // a kept statement would keep the file in use
  FbStatus status;
  handle_->dropDatabase(status.get());  // releases the attachment on success
  if (status.failed()) return fail(status.error());
  // The handle is already released, so it is forgotten here and a later detach does not touch it.
  handle_ = nullptr;
  return true;
}

bool FbAttachment::ping() {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The database is not attached.")));
  FbStatus status;
  handle_->ping(status.get());
  if (status.failed()) return fail(status.error());
  return true;
}

namespace {

// The first counted text of an info item's data: a count of texts, then each text as a
// length byte and its bytes.
bool First_Counted_Text(const unsigned char* data, int length, QString& out) {
  // For the bytes 1, 5 and five letters, length is 7 and 2 + 5 fits; with length 6 the text would
  // run past the item and is refused.
  if (length < 2 || data[0] == 0 || 2 + data[1] > length) return false;
  out = QString::fromLocal8Bit(reinterpret_cast<const char*>(data + 2), data[1]);
  return true;
}

}  // namespace

bool FbAttachment::serverInfo(QString& databasePath, QString& versionText) {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The database is not attached.")));
  const unsigned char items[] = {isc_info_db_id, isc_info_firebird_version, isc_info_end};
  unsigned char buffer[1024] = {};
  FbStatus status;
  handle_->getInfo(status.get(), sizeof items, items, sizeof buffer, buffer);
  if (status.failed()) return fail(status.error());
  bool path = false, version = false;
  // An item is a tag byte, a two-byte length with the low byte first, and the data. Length bytes
  // 44 and 1 give 44 + 256 = 300, so at moves on by 303.
  for (int at = 0; at + 3 <= int(sizeof buffer) && buffer[at] != isc_info_end;) {
    const unsigned char item = buffer[at];
    if (item == isc_info_truncated) break;
    const int length = buffer[at + 1] | (buffer[at + 2] << 8);
    const unsigned char* data = buffer + at + 3;
    if (at + 3 + length > int(sizeof buffer)) break;
    if (item == isc_info_db_id) path = First_Counted_Text(data, length, databasePath);
    if (item == isc_info_firebird_version) version = First_Counted_Text(data, length, versionText);
    at += 3 + length;
  }
  // Both items are required, though one output may already be filled when this fails.
  if (!path || !version) return fail(FbError::local(QStringLiteral("The server's database information is unreadable.")));
  return true;
}

bool FbAttachment::executeImmediate(FbTransaction& transaction, const QString& sql) {
  lastError_.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The database is not attached.")));
  if (!transaction.isActive())
    return fail(FbError::local(QStringLiteral("The transaction is not active.")));
  bool fits = true;
  const QByteArray text = Cp1253_Encode(sql, &fits);
  // A character outside code page 1253 stops the call, so that altered SQL is not executed.
  if (!fits) return fail(fbTextDoesNotFitError());
  // Kept statements hold their tables in use, which could block SQL that changes those tables.
  statements_.clear();
  FbStatus status;
  // 3 is the SQL dialect, the same as in the connection block; the null arguments mean no
  // parameters and no result row.
  handle_->execute(status.get(), transaction.handle(), static_cast<unsigned>(text.size()),
                   text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
  if (status.failed()) return fail(status.error());
  return true;
}

}  // namespace zento
