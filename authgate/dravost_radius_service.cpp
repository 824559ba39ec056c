#include "authgate/dravost_radius_service.h"

#include "authgate/systemd_notify.h"

#include <algorithm>

namespace zento::radius {

namespace {

constexpr int Status_Not_Loaded = 16;

// "-install" and "/INSTALL" alike; empty when the argument is no such word.
QString switchWord(const QString& argument) {
  if (argument.size() < 2 || (argument[0] != QLatin1Char('-') && argument[0] != QLatin1Char('/'))) return QString();
  if (argument.startsWith(QStringLiteral("--"))) return QString();
  return argument.mid(1).toUpper();
}

}  // namespace

ServiceCommandLine Parse_Command_Line(const QStringList& arguments) {
  ServiceCommandLine line;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QStringLiteral("--auth-port") || argument == QStringLiteral("--acct-port")) {
      bool ok = false;
      const int port = i + 1 < arguments.size() ? arguments[i + 1].toInt(&ok) : -1;
      if (!ok || port < 0 || port > 65535) {
        line.error = argument + QStringLiteral(" needs a port number (0 to 65535)");
        return line;
      }
      (argument == QStringLiteral("--auth-port") ? line.authPort : line.acctPort) = static_cast<uint16_t>(port);
      ++i;
      continue;
    }
    if (argument == QStringLiteral("--verbose")) {
      line.verbose = true;
      continue;
    }
    const QString word = switchWord(argument);
    if (word == QStringLiteral("INSTALL"))
      line.install = true;
    else if (word == QStringLiteral("UNINSTALL"))
      line.uninstall = true;
    else if (word == QStringLiteral("START"))
      line.start = true;
    else if (word == QStringLiteral("SILENT"))
      line.silent = true;
    else {
      line.error = QStringLiteral("unknown argument: ") + argument;
      return line;
    }
  }
  if (line.install && line.uninstall) line.error = QStringLiteral("INSTALL and UNINSTALL exclude each other");
  return line;
}

int Status_Icon_Index(int status) {
  const int mode = status & 0x0F;
  return std::min(mode, 2) + ((status & Status_Not_Loaded) ? 3 : 0);
}

QString Status_Hint(int status) {
  const int mode = status & 0x0F;
  const char* words = mode == 0 ? "No Internet" : mode == 1 ? "Free Internet" : "Pay Internet";
  return QString::fromLatin1(Application_Title) + QLatin1Char('\r') + QString::fromLatin1(words);
}

TDravost_Radius_Service::TDravost_Radius_Service(TTcpDaemon::Options options, QObject* parent)
    : QObject(parent), daemon_(std::make_unique<TTcpDaemon>(std::move(options))) {
  daemon_->setStatusHook([this](int status) { Show_Status(status); });
}

TDravost_Radius_Service::~TDravost_Radius_Service() = default;

bool TDravost_Radius_Service::ServiceStart(QString* error) { return daemon_->Start(error); }

void TDravost_Radius_Service::ServiceStop() { daemon_->Stop(); }

void TDravost_Radius_Service::Show_Status(int status) {
  const int index = Status_Icon_Index(status);
  const QString hint = Status_Hint(status);
  if (index == icon_index_ && hint == hint_) return;
  icon_index_ = index;
  hint_ = hint;
  QString line = hint_;
  line.replace(QLatin1Char('\r'), QStringLiteral(" - "));
  if (status & Status_Not_Loaded) line += QStringLiteral(" (database not read yet)");
  Systemd_Notify("STATUS=" + line.toUtf8());
  if (status_line_) status_line_(line);
}

}  // namespace zento::radius
