/*
 * Runs a Python mail server as a child process and learns of its mail through files. start
 * prepares the folder, has openssl make a certificate if TLS is wanted, launches the script and
 * reads its standard output until the port is announced. messages then loads the JSON records from
 * the mails folder. start blocks on bounded waits and needs no running event loop.
 */
#include "testkit/sim_smtp_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace zento::testkit {

namespace {

// CTest names the source folder of the build in ZENTO_SOURCE_DIR.
QString Script_Path() { return qEnvironmentVariable("ZENTO_SOURCE_DIR") + QStringLiteral("/testkit/smtp_test_server.py"); }

// Debian's interpreter: the one the python3-aiosmtpd package is for.
const QString Python = QStringLiteral("/usr/bin/python3");

}  // namespace

SimSmtpServer::~SimSmtpServer() {
  // The child is killed and awaited before the members go, so that it does not write into folder_
  // while that is being removed.
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

QString SimSmtpServer::certificateFile() const { return folder_.filePath(QStringLiteral("cert.pem")); }

bool SimSmtpServer::start(const Options& options) {
  if (!folder_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return false;
  }
  const QString out = folder_.filePath(QStringLiteral("mails"));
  QDir().mkpath(out);
  QStringList args{Script_Path(), QStringLiteral("--out"), out};
  if (options.tls) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), folder_.filePath(QStringLiteral("key.pem")),
                   QStringLiteral("-out"), certificateFile(), QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // waitForFinished is also false when openssl could not be started, so that case ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
      error_ = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAll());
      return false;
    }
    args << QStringLiteral("--cert") << certificateFile() << QStringLiteral("--key")
         << folder_.filePath(QStringLiteral("key.pem"));
  }
  if (!options.user.isEmpty()) args << QStringLiteral("--user") << options.user << QStringLiteral("--password") << options.password;
  for (const QString& refused : options.refused) args << QStringLiteral("--refuse") << refused;

  // Kept apart so that log text on standard error cannot break into the PORT line; it is read only
  // for the error message.
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  process_.start(Python, args);
  if (!process_.waitForStarted(5000)) {
    error_ = QStringLiteral("cannot start ") + Python + QStringLiteral(": ") + process_.errorString();
    return false;
  }
  QDeadlineTimer deadline(15000);
  QByteArray output;
  // Output is gathered until the newline, as "PORT 54" could be the start of "PORT 54321". Short
  // waits of 100 ms let the loop notice the deadline or the child's exit.
  while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
    process_.waitForReadyRead(100);
    output += process_.readAllStandardOutput();
    const qsizetype at = output.indexOf("PORT ");
    const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
    if (end > at) {
      port_ = static_cast<uint16_t>(output.mid(at + 5, end - at - 5).trimmed().toUInt());
      return port_ != 0;
    }
  }
  error_ = QStringLiteral("the SMTP test server did not start: ") + QString::fromLocal8Bit(process_.readAllStandardError());
  return false;
}

QList<QJsonObject> SimSmtpServer::messages() const {
  QDir dir(folder_.filePath(QStringLiteral("mails")));
  QStringList names = dir.entryList({QStringLiteral("mail-*.json")}, QDir::Files);
  // Sorted by number, since by name "mail-10.json" would come before "mail-2.json"; mid(5) and
  // section leave "10" and "2".
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.mid(5).section(QLatin1Char('.'), 0, 0).toInt() < b.mid(5).section(QLatin1Char('.'), 0, 0).toInt();
  });
  QList<QJsonObject> out;
  for (const QString& name : names) {
    QFile file(dir.filePath(name));
    // A file that cannot be opened is left out, while one that does not parse gives an empty
    // object.
    if (file.open(QIODevice::ReadOnly)) out << QJsonDocument::fromJson(file.readAll()).object();
  }
  return out;
}

}  // namespace zento::testkit
