#include "authgate/service_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace zento::radius {

namespace {

int runSystemctl(const QStringList& arguments, QString* output) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("systemctl"), arguments);
  if (!process.waitForStarted(5000)) {
    if (output) *output = QStringLiteral("systemctl cannot be started: ") + process.errorString();
    return -1;
  }
  // Starting a unit waits for its start-up; the daemon is quick, the database may not be.
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished(1000);
    if (output) *output = QStringLiteral("systemctl did not finish");
    return -1;
  }
  if (output) *output = QString::fromLocal8Bit(process.readAll()).trimmed();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

QString Authgate_Unit_Text(const QString& program_path, const QString& user) {
  QString text = QStringLiteral(
      "# The RADIUS access service of the guests' Internet access.\n"
      "[Unit]\n"
      "Description=%1\n"
      "After=network.target firebird3.0.service\n"
      "\n"
      "[Service]\n"
      "Type=notify\n"
      "ExecStart=%2\n");
  text = text.arg(QString::fromLatin1(Service_Display_Name), program_path);
  if (!user.isEmpty()) text += QStringLiteral("User=%1\n").arg(user);
  text += QStringLiteral(
      "Restart=on-failure\n"
      "RestartSec=5\n"
      "NoNewPrivileges=yes\n"
      "# No private /tmp: the embedded database engine keeps its lock files there and shares\n"
      "# them with the main station's.\n"
      "\n"
      "[Install]\n"
      "WantedBy=multi-user.target\n");
  return text;
}

TServiceManager::TServiceManager() : TServiceManager(Environment{}) {}

TServiceManager::TServiceManager(Environment environment) : environment_(std::move(environment)) {
  if (!environment_.systemctl) environment_.systemctl = runSystemctl;
}

QString TServiceManager::unitPath() const {
  return QDir(environment_.unitFolder).filePath(QString::fromLatin1(Service_Unit_Name));
}

bool TServiceManager::Connect() {
  if (QFileInfo(environment_.systemdMarker).isDir()) return true;
  last_error_ = QStringLiteral(
      "systemd is not running on this computer: authgate cannot be installed or controlled as a "
      "service here; run it in the foreground instead");
  return false;
}

bool TServiceManager::systemctl(const QStringList& arguments) {
  QString output;
  const int code = environment_.systemctl(arguments, &output);
  if (code == 0) return true;
  last_error_ = QStringLiteral("systemctl %1 failed").arg(arguments.join(QLatin1Char(' ')));
  if (!output.isEmpty()) last_error_ += QStringLiteral(": ") + output;
  return false;
}

bool TServiceManager::Install(const QString& program_path, const QString& user) {
  if (!Connect()) return false;
  QSaveFile unit(unitPath());
  const QByteArray text = Authgate_Unit_Text(program_path, user).toUtf8();
  if (!unit.open(QIODevice::WriteOnly) || unit.write(text) != text.size() || !unit.commit()) {
    last_error_ = QStringLiteral("cannot write %1: %2").arg(unitPath(), unit.errorString());
    return false;
  }
  return systemctl({QStringLiteral("daemon-reload")}) &&
         systemctl({QStringLiteral("enable"), QString::fromLatin1(Service_Unit_Name)});
}

bool TServiceManager::Uninstall() {
  if (!Connect()) return false;
  if (!QFile::exists(unitPath())) {
    last_error_ = QStringLiteral("authgate is not installed as a service (no %1)").arg(unitPath());
    return false;
  }
  if (!Stop_Service()) return false;
  if (!systemctl({QStringLiteral("disable"), QString::fromLatin1(Service_Unit_Name)})) return false;
  if (!QFile::remove(unitPath())) {
    last_error_ = QStringLiteral("cannot remove ") + unitPath();
    return false;
  }
  return systemctl({QStringLiteral("daemon-reload")});
}

bool TServiceManager::Start_Service() {
  return Connect() && systemctl({QStringLiteral("start"), QString::fromLatin1(Service_Unit_Name)});
}

bool TServiceManager::Stop_Service() {
  return Connect() && systemctl({QStringLiteral("stop"), QString::fromLatin1(Service_Unit_Name)});
}

}  // namespace zento::radius
