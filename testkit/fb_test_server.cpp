/*
 * Runs a private Firebird server for tests on a loopback port, with its configuration, security
 * database, locks and data all under one temporary folder. start() picks the port and password,
 * writes the configuration, creates the SYSDBA account through the embedded engine, then launches
 * the process and waits until the port answers. The connection and service parameters are built
 * from that port and password, so they are of use only after start(). Failures come back as false,
 * with the reason in why unless it is null.
 */
#include "testkit/fb_test_server.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_status.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace zento::testkit {

namespace {

// Applies separately to launching the process and to waiting for its port, so start() can spend
// about 40 seconds on the two waits.
constexpr int Start_Timeout_Ms = 20000;
constexpr int Stop_Timeout_Ms = 10000;

// Look-alike characters (l, o, I, O, 0, 1) are left out. Only letters and digits may be used,
// because the password is placed between quotes in an SQL statement.
QString randomPassword() {
  static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  QString password;
  // sizeof counts the closing NUL, so the 56 characters give 57; minus 1, bounded() yields an
  // index from 0 to 55.
  for (int i = 0; i < 16; ++i)
    password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
  return password;
}

// Listening on port 0 lets the system choose a free port. The probe closes on return, which it
// must do before the server can bind the same port. 0 means that no port was found.
quint16 freeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// The root folder of this build's embedded engine, whose plugins and character sets the
// server shares.
QString buildRoot() { return qEnvironmentVariable("FIREBIRD"); }

}  // namespace

FbTestServer::FbTestServer() = default;

// The server has to end before the members, its temporary folder among them, are destroyed.
FbTestServer::~FbTestServer() { stop(); }

QString FbTestServer::serverBinary() {
  const QString binary = QStringLiteral("/usr/sbin/firebird");
  return QFileInfo(binary).isExecutable() ? binary : QString();
}

QString FbTestServer::host() const { return QStringLiteral("127.0.0.1/%1").arg(port_); }

QString FbTestServer::dataFolder() const { return dir_.filePath(QStringLiteral("data")); }

FbConnectParams FbTestServer::connectParams(const QString& fileName) const {
  FbConnectParams params;
  params.database = host() + QLatin1Char(':') + dataFolder() + QLatin1Char('/') + fileName;
  params.password = password_;
  params.forcedWrites = false;
  return params;
}

FbServiceParams FbTestServer::serviceParams() const {
  FbServiceParams params;
  params.server = host();
  params.password = password_;
  return params;
}

// Builds the root folder the server will see as its own. Plugins and messages are linked from the
// build's root, while the configuration files are written fresh. port_ must be set already, as it
// goes into firebird.conf.
bool FbTestServer::writeConfiguration(QString* why) {
  const QDir root(dir_.filePath(QStringLiteral("root")));
  const QString source = buildRoot();
  if (source.isEmpty() || !QFileInfo::exists(source + QStringLiteral("/firebird.conf"))) {
    if (why) *why = QStringLiteral("FIREBIRD does not name the build's Firebird root folder");
    return false;
  }
  QDir().mkpath(root.filePath(QStringLiteral("intl")));
  QDir().mkpath(dir_.filePath(QStringLiteral("lock")));
  QDir().mkpath(dir_.filePath(QStringLiteral("tmp")));
  QDir().mkpath(dataFolder());
  for (const char* item : {"plugins", "plugins.conf", "firebird.msg"}) {
    const QString name = QString::fromLatin1(item);
    // The canonical path resolves links and relative parts first, so the new link does not depend
    // on the folder it is placed in.
    if (!QFile::link(QFileInfo(source + QLatin1Char('/') + name).canonicalFilePath(), root.filePath(name))) {
      if (why) *why = QStringLiteral("cannot link ") + name;
      return false;
    }
  }
  const QDir intl(source + QStringLiteral("/intl"));
  for (const QString& name : intl.entryList(QDir::Files))
    QFile::copy(intl.filePath(name), root.filePath(QStringLiteral("intl/") + name));

  QFile conf(root.filePath(QStringLiteral("firebird.conf")));
  if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (why) *why = QStringLiteral("cannot write ") + conf.fileName();
    return false;
  }
  // The loopback address keeps the server unreachable from other machines. SecurityDatabase must
  // name the same file that makeSecurityDatabase creates, or the SYSDBA login with password_
  // fails.
  const QString text = QStringLiteral(
                           "ServerMode = Super\n"
                           "RemoteBindAddress = 127.0.0.1\n"
                           "RemoteServicePort = %1\n"
                           "SecurityDatabase = %2\n"
                           "UdfAccess = None\n")
                           .arg(port_)
                           .arg(dir_.filePath(QStringLiteral("security3.fdb")));
  conf.write(text.toUtf8());
  // Opening with Truncate and writing nothing leaves an empty file, so no database aliases are
  // defined.
  QFile databases(root.filePath(QStringLiteral("databases.conf")));
  databases.open(QIODevice::WriteOnly | QIODevice::Truncate);
  return true;
}

// Works in two steps before any server runs: it creates an empty database, then attaches again
// with that database as its own security database and adds SYSDBA. Both attachments are closed
// before it returns, since the server opens the same file next.
bool FbTestServer::makeSecurityDatabase(QString* why) {
  const QString path = dir_.filePath(QStringLiteral("security3.fdb"));
  {
    FbConnectParams params;
    params.database = path;
    params.forcedWrites = false;
    FbAttachment attachment;
    if (!attachment.create(params) || !attachment.detach()) {
      if (why) *why = QStringLiteral("security database: ") + attachment.lastError().message();
      return false;
    }
  }
  // The user goes into this file only when the connection names it as its own security
  // database; the layer's connections never override configuration, so this set-up
  // speaks to the client directly.
  FbStatus status;
  Firebird::IXpbBuilder* dpb =
      FbClient::util()->getXpbBuilder(status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(status.get(), isc_dpb_user_name, "SYSDBA");
  // Engine12 is the embedded provider, so the file is opened inside this process and no server is
  // needed yet.
  const QByteArray config = (QStringLiteral("Providers = Engine12\nSecurityDatabase = ") + path).toUtf8();
  dpb->insertString(status.get(), isc_dpb_config, config.constData());
  const QByteArray name = path.toUtf8();
  Firebird::IAttachment* attachment = nullptr;
  if (!status.failed())
    attachment = FbClient::provider()->attachDatabase(status.get(), name.constData(),
                                                      dpb->getBufferLength(status.get()),
                                                      dpb->getBuffer(status.get()));
  dpb->dispose();
  bool made = false;
  if (!status.failed() && attachment) {
    Firebird::ITransaction* transaction = attachment->startTransaction(status.get(), 0, nullptr);
    if (!status.failed()) {
      // The password is our own random letters and digits, never outside input.
      const QByteArray sql =
          (QStringLiteral("CREATE USER SYSDBA PASSWORD '%1' USING PLUGIN Srp").arg(password_)).toUtf8();
      // The 3 is the SQL dialect; the four null arguments say that the statement has neither input
      // nor output.
      attachment->execute(status.get(), transaction, static_cast<unsigned>(sql.size()), sql.constData(), 3,
                          nullptr, nullptr, nullptr, nullptr);
      if (!status.failed()) transaction->commit(status.get());
      // The account counts as made only once the commit has succeeded. A successful commit also
      // gives up the transaction interface, so release() is needed only on the failure path.
      made = !status.failed();
      if (!made) transaction->release();
    }
  }
  // The cause is saved here and the detach below gets its own status, so closing the attachment
  // cannot replace the error that is reported.
  const FbError error = status.error();
  if (attachment) {
    FbStatus detachStatus;
    attachment->detach(detachStatus.get());
    if (detachStatus.failed()) attachment->release();
  }
  if (!made && why) *why = QStringLiteral("SYSDBA account: ") + error.message();
  return made;
}

// Tries to connect until the port answers, the process ends or the deadline passes. An early end
// is reported with the server's own output, which holds both output channels because start()
// merges them.
bool FbTestServer::waitUntilListening(QString* why) {
  const QDeadlineTimer deadline(Start_Timeout_Ms);
  while (!deadline.hasExpired()) {
    if (process_->state() == QProcess::NotRunning) {
      if (why)
        *why = QStringLiteral("the server ended at start: ") + QString::fromLocal8Bit(process_->readAll());
      return false;
    }
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port_);
    if (probe.waitForConnected(200)) {
      probe.abort();
      return true;
    }
    // Serves as the pause between attempts, and also lets QProcess notice the end of the process
    // without an event loop, which the state check above relies on.
    process_->waitForFinished(100);
  }
  if (why) *why = QStringLiteral("the server did not listen within %1 ms").arg(Start_Timeout_Ms);
  return false;
}

// A second call while the server runs changes nothing and answers true, so the port and password
// stay valid for open connections.
bool FbTestServer::start(QString* why) {
  if (isRunning()) return true;
  const QString binary = serverBinary();
  if (binary.isEmpty()) {
    if (why) *why = QStringLiteral("the Firebird server (/usr/sbin/firebird, package firebird3.0-server) is not installed");
    return false;
  }
  if (!dir_.isValid()) {
    if (why) *why = QStringLiteral("no temporary folder: ") + dir_.errorString();
    return false;
  }
  port_ = fixed_port_ != 0 ? fixed_port_ : freeLoopbackPort();
  password_ = randomPassword();
  if (port_ == 0) {
    if (why) *why = QStringLiteral("no free port on 127.0.0.1");
    return false;
  }
  // The port goes into the configuration and the password into the SYSDBA account, so both are
  // chosen above. The configuration comes first and also creates the folders.
  if (!writeConfiguration(why) || !makeSecurityDatabase(why)) return false;

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // These variables are set for the child process only. This process keeps its own FIREBIRD, which
  // buildRoot() reads to find the embedded engine.
  environment.insert(QStringLiteral("FIREBIRD"), dir_.filePath(QStringLiteral("root")));
  environment.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
  environment.insert(QStringLiteral("FIREBIRD_TMP"), dir_.filePath(QStringLiteral("tmp")));
  process_ = std::make_unique<QProcess>();
  process_->setProcessEnvironment(environment);
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setWorkingDirectory(dir_.path());
  process_->start(binary, {});
  if (!process_->waitForStarted(Start_Timeout_Ms)) {
    if (why) *why = QStringLiteral("cannot start ") + binary + QStringLiteral(": ") + process_->errorString();
    process_.reset();
    return false;
  }
  if (!waitUntilListening(why)) {
    // A server that is running but never answered is ended at once; for one that has already
    // ended, this only drops the process object.
    kill();
    return false;
  }
  return true;
}

bool FbTestServer::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

// Asks the server to end and gives it 10 seconds to close its databases, then forces it and waits
// up to 10 more. Without a process it does nothing, so repeated calls are fine.
void FbTestServer::stop() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(Stop_Timeout_Ms)) {
      process_->kill();
      process_->waitForFinished(Stop_Timeout_Ms);
    }
  }
  process_.reset();
}

// Ends the server without the polite request of stop(), so it gets no chance to close its
// databases. The files in the temporary folder are left as they are.
void FbTestServer::kill() {
  if (!process_) return;
  if (process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(Stop_Timeout_Ms);
  }
  process_.reset();
}

}  // namespace zento::testkit
