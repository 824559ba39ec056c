// Makes the template database that tests copy: a new database file (forced writes off)
// with the system's schema at its current version (the baseline script and every
// version step), then the statements of a script of objects that only tests use,
// written beside the target and then renamed over it, so that a test copying the old
// file never sees half a database.
//
//   zento_make_template_db <schema.sql> <template.fdb>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_transaction.h"
#include "database/schema_baseline.h"
#include "database/schema_upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace zento;

namespace {

// Statements of the script: each ends with ';' at the end of a line.
QStringList statementsOf(const QString& script) {
  QStringList statements;
  QString current;
  for (const QString& rawLine : script.split(QLatin1Char('\n'))) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
    current += line + QLatin1Char('\n');
    if (line.endsWith(QLatin1Char(';'))) {
      current.chop(2);  // ";\n"
      statements << current;
      current.clear();
    }
  }
  if (!current.trimmed().isEmpty()) statements << current.trimmed();
  return statements;
}

int failWith(const QString& what, const FbError& error) {
  std::fprintf(stderr, "zento_make_template_db: %s\n%s\n", qPrintable(what), qPrintable(error.message()));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the first database call: the embedded engine's root beside this program.
  FbClient::useRootFolder(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() +
                          QStringLiteral("/firebird"));
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: zento_make_template_db <schema.sql> <template.fdb>\n");
    return 2;
  }
  QFile scriptFile(args[1]);
  if (!scriptFile.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "zento_make_template_db: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  const QStringList statements = statementsOf(QString::fromUtf8(scriptFile.readAll()));

  const QFileInfo target(args[2]);
  QDir().mkpath(target.absolutePath());
  const QString partial = target.absoluteFilePath() + QStringLiteral(".part%1").arg(app.applicationPid());
  QFile::remove(partial);

  {
    FbConnectParams params;
    params.database = partial;
    params.forcedWrites = false;
    FbAttachment attachment;
    if (!attachment.create(params)) return failWith(QStringLiteral("cannot create ") + partial, attachment.lastError());
    FbError error;
    if (!createBaselineSchema(attachment, &error)) {
      attachment.dropDatabase();
      return failWith(QStringLiteral("the baseline schema failed"), error);
    }
    const SchemaUpgradeResult upgrade = Upgrade_Schema(attachment);
    if (upgrade.outcome != SchemaUpgradeOutcome::Upgraded || upgrade.reachedVersion != Schema_Version_Current) {
      attachment.dropDatabase();
      return failWith(QStringLiteral("the upgrade stopped at version %1 (step %2)")
                          .arg(upgrade.reachedVersion)
                          .arg(upgrade.failedStep),
                      upgrade.error);
    }
    FbTransaction transaction(attachment);
    for (const QString& statement : statements) {
      // One transaction a statement: tables made by DDL are usable once committed.
      if (!transaction.start() || !attachment.executeImmediate(transaction, statement) ||
          !transaction.commit()) {
        const FbError error = attachment.lastError().isSet() ? attachment.lastError() : transaction.lastError();
        if (transaction.isActive()) transaction.rollback();
        attachment.dropDatabase();
        return failWith(QStringLiteral("statement failed: ") + statement, error);
      }
    }
    if (!attachment.detach()) return failWith(QStringLiteral("cannot close ") + partial, attachment.lastError());
  }
  if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    std::perror("zento_make_template_db: rename");
    QFile::remove(partial);
    return 1;
  }
  return 0;
}
