// Restores through the services interface on the embedded engine: a whole backup with the
// requested page size, and a backup cut short, which the service itself does not report.

#include "database/tests/fb_test_support.h"

#include "database/fb/fb_service.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zento {
namespace {

using test::text;

class FbRestoreServiceTest : public test::FbDatabaseTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(openDatabase({QStringLiteral("create table T_RESTORED (N integer)")}));
    for (int i = 0; i < 200; ++i) run(QStringLiteral("insert into T_RESTORED (N) values (?)"), {FbValue(i)});
    attachment.detach();
    ASSERT_TRUE(out.isValid());
    ASSERT_TRUE(service.attach(FbServiceParams())) << text(service.lastError());
    backup = out.filePath(QStringLiteral("full.gbk"));
    ASSERT_TRUE(service.backup(db.path(), backup, {})) << text(service.lastError());
  }

  int64_t rowsOf(const QString& file, int& page_size) {
    FbConnectParams params = db.params();
    params.database = file;
    FbAttachment other;
    EXPECT_TRUE(other.attach(params)) << text(other.lastError());
    FbTransaction transaction(other, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(other);
    EXPECT_TRUE(transaction.start());
    EXPECT_TRUE(statement.prepare(transaction, QStringLiteral(
                                                   "select (select count(*) from T_RESTORED), mon$page_size "
                                                   "from mon$database")))
        << text(statement.lastError());
    EXPECT_TRUE(statement.execute(transaction, {})) << text(statement.lastError());
    const FbRow row = statement.row();
    page_size = row.value(1).toInt();
    transaction.commit();
    other.detach();
    return row.value(0).toInt64();
  }

  QTemporaryDir out;
  FbService service;
  QString backup;
};

TEST_F(FbRestoreServiceTest, RestoresIntoANewFileWithThePageSizeAsked) {
  const QString target = out.filePath(QStringLiteral("new.fdb"));
  FbRestoreOptions options;
  options.pageSize = 8192;
  options.pageBuffers = 512;
  options.validity = false;
  QStringList lines;
  ASSERT_TRUE(service.restore(backup, target, options, [&](const QString& line) { lines << line; }))
      << text(service.lastError());
  EXPECT_GT(lines.size(), 5);
  int page_size = 0;
  EXPECT_EQ(rowsOf(target, page_size), 200);
  EXPECT_EQ(page_size, 8192);
  // Create, not replace: a file already there is refused and kept.
  const qint64 size = QFileInfo(target).size();
  EXPECT_FALSE(service.restore(backup, target, options, {}));
  EXPECT_EQ(QFileInfo(target).size(), size);
  // Replace overwrites it.
  options.replace = true;
  EXPECT_TRUE(service.restore(backup, target, options, {})) << text(service.lastError());
}

TEST_F(FbRestoreServiceTest, ABackupCutShortIsAFailedRestore) {
  QFile full(backup);
  ASSERT_TRUE(full.open(QIODevice::ReadOnly));
  const QByteArray bytes = full.readAll();
  const QString cut = out.filePath(QStringLiteral("cut.gbk"));
  {
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.left(bytes.size() * 2 / 3));
  }
  EXPECT_FALSE(service.restore(cut, out.filePath(QStringLiteral("cut.fdb")), FbRestoreOptions(), {}));
  EXPECT_TRUE(service.lastError().isSet());
  // The manager serves the next action.
  EXPECT_TRUE(service.restore(backup, out.filePath(QStringLiteral("after.fdb")), FbRestoreOptions(), {}))
      << text(service.lastError());
}

}  // namespace
}  // namespace zento
