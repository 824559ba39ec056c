/*
 * Steps a select's cursor row by row: next() fetches into one reused message buffer, decodes it
 * into fresh values and keeps them as a row that shares the column names. The end of the data, a
 * failed fetch and a failed decode all go through close(), which ends the cursor and lets go of
 * the statement.
 */
#include "database/fb/fb_result_set.h"

#include "database/fb/fb_client.h"
#include "database/fb/fb_status.h"

namespace zento {

FbResultSet::FbResultSet(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                         Firebird::IResultSet* cursor, FbMessage output,
                         std::shared_ptr<const FbColumnNames> names, QString objectName,
                         std::shared_ptr<int> statementInUse)
    : attachment_(attachment),
      transaction_(transaction),
      cursor_(cursor),
      output_(std::move(output)),
      names_(std::move(names)),
      objectName_(std::move(objectName)),
      statementInUse_(std::move(statementInUse)) {
  attachment_->addRef();
  transaction_->addRef();
}

FbResultSet::~FbResultSet() {
  // Closed while the transaction and attachment references are still held, since the cursor lives
  // in them.
  close();
  transaction_->release();
  attachment_->release();
}

bool FbResultSet::fail(const FbError& error) {
  lastError_ = error;
  FbClient::reportError(error, QStringLiteral("FbResultSet"), objectName_);
  return false;
}

bool FbResultSet::next() {
  lastError_.clear();
  row_ = FbRow();
  if (!cursor_ || atEnd_) {
    atEnd_ = true;
    return false;
  }
  FbStatus status;
  const int result = cursor_->fetchNext(status.get(), output_.buffer());
  if (result == Firebird::IStatus::RESULT_NO_DATA) {
    close();  // frees the statement for its next execution
    return false;
  }
  if (status.failed() || result != Firebird::IStatus::RESULT_OK) {
    // Reported only after close(), which may record a failure of its own: the fetch error is the
    // one lastError() must keep.
    const FbError error = status.error();
    close();
    return fail(error);
  }
  std::vector<FbValue> values;
  FbError error;
  if (!output_.decode(attachment_, transaction_, values, error)) {
    close();
    return fail(error);
  }
  row_ = FbRow(names_, std::move(values));
  return true;
}

bool FbResultSet::close() {
  if (!cursor_) return true;
  FbStatus status;
  cursor_->close(status.get());  // releases the cursor on success
  // A failed close leaves this object's reference standing, so it is released here.
  if (status.failed()) cursor_->release();
  cursor_ = nullptr;
  statementInUse_.reset();
  atEnd_ = true;
  if (status.failed()) return fail(status.error());
  return true;
}

}  // namespace zento
