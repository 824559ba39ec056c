// A stand-in for the workstation program in the upgrader's tests: it takes the
// workstation's single-instance lock and listens on its contact, appends a line
// "started <pid> <version> <contact>" to the file ZENTO_STANDIN_REPORT names, and ends on
// the close request with a line "closing" (with --never-close it stays, as a program
// that hangs would). A second start while one runs writes "refused" and ends.
#include <QCoreApplication>
#include <QFile>

#include "core/routines/file_version.h"
#include "platform/single_instance.h"

namespace {

void Report(const QString& line) {
  QFile file(qEnvironmentVariable("ZENTO_STANDIN_REPORT"));
  if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const bool never_close = QCoreApplication::arguments().contains(QStringLiteral("--never-close"));
  // The workstation program's own key (workstation/main.cpp).
  zento::SingleInstance instance(QStringLiteral("RerezaDE_zentonet-{8E3B4A52-6C1F-4D2B-9B7E-2F5C1A0D9E41}"));
  if (instance.acquire() != zento::SingleInstance::Outcome::First) {
    Report(QStringLiteral("refused"));
    return 3;
  }
  if (!instance.listen()) {
    Report(QStringLiteral("no contact: ") + instance.errorText());
    return 4;
  }
  QObject::connect(&instance, &zento::SingleInstance::closeRequested, &app, [&] {
    if (never_close) return;
    Report(QStringLiteral("closing"));
    QCoreApplication::quit();
  });
  Report(QStringLiteral("started %1 %2 %3")
             .arg(QCoreApplication::applicationPid())
             .arg(zento::Version_Str(), instance.serverPath()));
  return QCoreApplication::exec();
}
