#pragma once
// What the schema tests share: a database at the baseline version (to be upgraded step by
// step, with rows put in on the way) or a copy of the template database (the current
// schema), and short readers of values and rows.

#include "database/schema_baseline.h"
#include "database/schema_upgrade.h"
#include "database/fb/fb_result_set.h"
#include "database/tests/fb_test_support.h"
#include "platform/date_time.h"

#include <QStringList>

#include <ostream>

namespace zento::test {

// Row texts (or any list of texts) as the tests compare them: a type of the tests' own,
// so that a failure prints them as text.
struct RowTexts {
  RowTexts(QStringList texts) : lines(std::move(texts)) {}
  RowTexts(std::initializer_list<QString> texts) : lines(texts) {}
  bool operator==(const RowTexts& other) const { return lines == other.lines; }
  QStringList lines;
};

inline void PrintTo(const RowTexts& texts, std::ostream* os) {
  *os << "{";
  for (const QString& line : texts.lines) *os << "\n  \"" << line.toStdString() << "\"";
  *os << " }";
}

class SchemaTest : public FbDatabaseTest {
 protected:
  // A new database with the baseline schema, at version Schema_Version_Baseline.
  void openBaseline() {
    openDatabase();
    FbError error;
    ASSERT_TRUE(createBaselineSchema(attachment, &error)) << text(error);
  }
  // A copy of the template: a database made new and upgraded to the current version.
  void openTemplate() {
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
  }

  SchemaUpgradeResult upgrade(int32_t targetVersion = Schema_Version_Current) {
    SchemaUpgradeOptions options = upgradeOptions;
    options.targetVersion = targetVersion;
    return Upgrade_Schema(attachment, options);
  }
  // Upgrades and insists that the version was reached.
  void upgradeTo(int32_t version) {
    const SchemaUpgradeResult result = upgrade(version);
    ASSERT_TRUE(result.ok()) << "step " << result.failedStep << ": " << text(result.error);
    ASSERT_EQ(result.reachedVersion, version);
  }

  int32_t version() {
    int32_t found = -1;
    FbError error;
    EXPECT_TRUE(readSchemaVersion(attachment, found, &error)) << text(error);
    return found;
  }

  // The first column of the first row (null when there is no row).
  FbValue value(const QString& sql, const FbParams& params = {}) { return firstRow(sql, params).value(0); }
  int intValue(const QString& sql, const FbParams& params = {}) { return value(sql, params).toInt(); }

  // A value as the row texts show it: dates as 2024-03-05, times as 23:59:59.999.
  static QString shown(const FbValue& field) {
    switch (field.kind()) {
      case FbValue::Kind::Null: return QStringLiteral("null");
      case FbValue::Kind::Date: return To_QDate(field.toDateTime()).toString(Qt::ISODate);
      case FbValue::Kind::Time: return To_QTime(field.toDateTime()).toString(QStringLiteral("hh:mm:ss.zzz"));
      case FbValue::Kind::Timestamp:
        return To_QDateTime(field.toDateTime()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
      default: return field.toString().trimmed();
    }
  }

  // The rows of a select as one value to compare.
  RowTexts table(const QString& sql, const FbParams& params = {}) { return rows(sql, params); }

  // Every row of a select, each as its values joined by "|".
  QStringList rows(const QString& sql, const FbParams& params = {}) {
    QStringList lines;
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() || !statement.prepare(transaction, sql)) {
      ADD_FAILURE() << "query failed: " << sql.toStdString() << " " << text(statement.lastError());
      return lines;
    }
    std::unique_ptr<FbResultSet> cursor = statement.openCursor(transaction, params);
    if (!cursor) {
      ADD_FAILURE() << "query failed: " << sql.toStdString() << " " << text(statement.lastError());
      return lines;
    }
    while (cursor->next()) {
      QStringList fields;
      for (const FbValue& field : cursor->row().values()) fields << shown(field);
      lines << fields.join(QLatin1Char('|'));
    }
    EXPECT_FALSE(cursor->lastError().isSet()) << text(cursor->lastError());
    return lines;
  }

  bool tryRun(const QString& sql, const FbParams& params = {}, FbError* error = nullptr) {
    FbTransaction transaction(attachment);
    FbStatement statement(attachment);
    const bool ok = transaction.start() && statement.prepare(transaction, sql) &&
                    statement.execute(transaction, params) && transaction.commit();
    if (!ok && error) *error = statement.lastError().isSet() ? statement.lastError() : transaction.lastError();
    return ok;
  }

  SchemaUpgradeOptions upgradeOptions;
};

}  // namespace zento::test
