#pragma once
// A data module of its own for a test: program and data folders in a temporary folder,
// embedded, forced writes off, recording fakes of what it shows and tells above it, and a
// small schema of its own that a new "data.fdb" gets (settings table with DB_VER, a rooms
// table, a procedure).

#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_transaction.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_radius_notices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace zento::test {

// Runs each statement in a committed transaction of its own; false at the first failure.
inline bool runScript(FbAttachment& attachment, const QStringList& script) {
  for (const QString& sql : script) {
    FbTransaction transaction(attachment);
    if (!transaction.start() || !attachment.executeImmediate(transaction, sql) || !transaction.commit())
      return false;
  }
  return true;
}

// Values as a test reads them: null, 5, 'text', [2, 'two', null].
inline std::string show(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return "null";
  if (value.typeId() == QMetaType::QVariantList) {
    QStringList parts;
    for (const QVariant& item : value.toList()) parts << QString::fromStdString(show(item));
    return ("[" + parts.join(QStringLiteral(", ")) + "]").toStdString();
  }
  if (value.typeId() == QMetaType::QString) return ("'" + value.toString() + "'").toStdString();
  return value.toString().toStdString();
}

class DataModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("program"));
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    DB_INIT = false;
    Set_Language(LANG_ENGLISH);
  }
  void TearDown() override {
    module.reset();
    DB_INIT = false;
  }

  QString programFolder() const { return dir.filePath(QStringLiteral("program")) + QLatin1Char('/'); }
  QString dataFolder() const { return dir.filePath(QStringLiteral("data")) + QLatin1Char('/'); }
  QString databaseFile() const { return dataFolder() + QStringLiteral("data.fdb"); }
  QString errorLog() const { return programFolder() + QStringLiteral("db_errors.log"); }
  QString readErrorLog() const {
    QFile file(errorLog());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // The statements a new database of these tests gets.
  static QStringList testSchema(int db_ver) {
    return {
        QStringLiteral("create table INT_VARS (VAR_NAME varchar(10) not null primary key, VAR_VALUE integer)"),
        QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) values ('DB_VER', %1)").arg(db_ver),
        QStringLiteral("create table T_ROOMS (AA integer not null primary key, NAME varchar(30), NOTE varchar(20))"),
        QStringLiteral("create procedure P_TWICE (X integer) returns (A integer, B varchar(10)) as "
                       "begin A = :X * 2; B = 'b'; end"),
        QStringLiteral("create table IO_NAMES (ROOM_DB_AA integer, IO_IDX integer, NAME varchar(30))"),
    };
  }

  Tdm1::TSetup testSetup(int db_ver = 30) {
    Tdm1::TSetup setup;
    setup.Program_Folder = programFolder();
    setup.Data_Folder = dataFolder();
    setup.Embedded = true;
    setup.Forced_Writes = false;
    setup.App_Title = QStringLiteral("ZENTO_CS");
    setup.App_Version = QStringLiteral("1.2.3.4");
    setup.Create_Schema = [this, db_ver](FbAttachment& attachment) {
      ++schemas_made;
      return runScript(attachment, testSchema(db_ver));
    };
    setup.Upgrade_Schema = [this](Tdm1&) {
      ++upgrades_run;
      return upgrade_result;
    };
    return setup;
  }

  Tdm1& start(Tdm1::TSetup setup) {
    module.reset();
    module = std::make_unique<Tdm1>(std::move(setup));
    return *module;
  }
  Tdm1& start() { return start(testSetup()); }

  // Fills T_ROOMS with the rooms 1..5 ("one".."five"); NOTE only for room 1.
  void fillRooms(Tdm1& dm) {
    const QStringList names{"one", "two", "three", "four", "five"};
    for (int aa = 1; aa <= 5; ++aa)
      ASSERT_TRUE(dm.Exec_In_Trans(QStringLiteral("insert into T_ROOMS (AA, NAME, NOTE) values (?, ?, ?)"),
                                   {aa, names[aa - 1], aa == 1 ? FbValue("first") : FbValue()}));
  }

  QTemporaryDir dir;
  // What the module shows and tells above it.
  testkit::ScopedFakeMessageBox boxes;
  testkit::ScopedFakeDebugLog debug_log;
  testkit::ScopedFakeMainWindowFlags flags;
  testkit::ScopedFakeRadiusNotices radius;
  std::unique_ptr<Tdm1> module;
  int schemas_made = 0;
  int upgrades_run = 0;
  bool upgrade_result = true;
};

}  // namespace zento::test
