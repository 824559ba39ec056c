#pragma once
// One statement with its values on the program's database while the program is not
// running (to prepare a database or read what the program wrote).

#include <gtest/gtest.h>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_connect_params.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

namespace zento::test {

// first_value: the first column of the statement's row, -1 when it has none.
inline bool Run_Statement(const FbConnectParams& params, const QString& sql, const FbParams& values,
                          int* first_value = nullptr) {
  FbAttachment attachment;
  if (!attachment.attach(params)) {
    ADD_FAILURE() << attachment.lastError().message().toStdString();
    return false;
  }
  FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
  FbStatement statement(attachment);
  if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, values)) {
    ADD_FAILURE() << statement.lastError().message().toStdString();
    return false;
  }
  if (first_value) *first_value = statement.hasRow() ? statement.row().value(0).toInt() : -1;
  return transaction.commit();
}

}  // namespace zento::test
