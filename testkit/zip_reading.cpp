/*
 * Hands the archive's path to a one-off python3 process, whose script prints the summary, and
 * returns what the process wrote; a missing python3 yields a text rather than a failure.
 */
#include "testkit/zip_reading.h"

#include <QProcess>
#include <QStandardPaths>

namespace zento::testkit {

QString Zip_Reading(const QString& archive) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) return QStringLiteral("python3 is not installed");
  QProcess process;
  process.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys, zipfile\n"
                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                        "print(repr(z.comment.decode()) + '|' + ','.join('%s:%d' % (i.filename, "
                                        "i.file_size) for i in z.infolist()) + '|' + str(z.testzip()))\n"),
                         archive});
  if (!process.waitForFinished(30000)) process.kill();
  // A script that fails prints no summary, so its traceback from standard error becomes the
  // result.
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

}  // namespace zento::testkit
