#pragma once
// Small pieces the database tests share: a fresh embedded database with an open
// attachment, and printable error texts for assertion messages.

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "testkit/temp_database.h"

#include <gtest/gtest.h>

#include <string>

namespace zento::test {

inline std::string text(const FbError& error) {
  return QStringLiteral("[%1] %2").arg(error.iscCode).arg(error.message()).toStdString();
}

// A new database in a temporary folder, attached; `script` statements run first, each
// committed.
class FbDatabaseTest : public ::testing::Test {
 protected:
  void openDatabase(const QStringList& script = {}) {
    QString why;
    ASSERT_TRUE(db.create(&why)) << why.toStdString();
    ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
    for (const QString& sql : script) run(sql);
  }

  // Runs one statement in its own committed transaction.
  void run(const QString& sql, const FbParams& params = {}) {
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start()) << text(transaction.lastError());
    FbStatement statement(attachment);
    ASSERT_TRUE(statement.prepare(transaction, sql)) << text(statement.lastError());
    ASSERT_TRUE(statement.execute(transaction, params)) << text(statement.lastError());
    ASSERT_TRUE(transaction.commit()) << text(transaction.lastError());
  }

  // The first row of a query, in its own read-only transaction.
  FbRow firstRow(const QString& sql, const FbParams& params = {}) {
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, params)) {
      ADD_FAILURE() << "query failed: " << sql.toStdString() << " " << text(statement.lastError());
      return FbRow();
    }
    transaction.commit();
    return statement.row();
  }

  testkit::TempDatabase db;
  FbAttachment attachment;
};

}  // namespace zento::test
