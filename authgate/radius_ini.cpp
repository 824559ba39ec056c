#include "authgate/radius_ini.h"

#include "core/notices/radius_control_codes.h"
#include "platform/cp1253.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <string>

namespace zento::radius {

namespace {

QString iniDecoded(const std::optional<std::string>& bytes, const QString& fallback) {
  if (!bytes) return fallback;
  return Cp1253_Decode(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

std::string iniEncoded(const QString& text) { return Cp1253_Encode(text).toStdString(); }

// Owner only; in a folder whose group new files inherit (setgid), the group may read too.
QFileDevice::Permissions iniFilePermissions(const QString& file_path) {
  const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  struct stat folder {};
  const QByteArray folder_path = QFile::encodeName(QFileInfo(file_path).absolutePath());
  if (::stat(folder_path.constData(), &folder) == 0 && (folder.st_mode & S_ISGID))
    return owner | QFileDevice::ReadGroup;
  return owner;
}

}  // namespace

const char* const Session_Description =
    "Μέγιστος χρόνος σε δευτερόλεπτα που θα παραμένει συνδεδεμένος ο πελάτης";
const char* const Idle_Description = "Χρόνος αδράνειας σε sec μετά από τον οποίο γίνεται logout";

QString Mode_Description(int32_t mode) {
  switch (mode) {
    case 0:
      return QString::fromUtf8("Χωρίς Internet");
    case 2:
      return QString::fromUtf8("Ογκοχρέωση");
    case 3:
      return QString::fromUtf8("Χρονοχρέωση");
    default:
      return QString::fromUtf8("Δωρεάν Internet");
  }
}

RadiusIni::RadiusIni(QString file_path) : path_(std::move(file_path)) {}

bool RadiusIni::load(QByteArray& bytes) {
  bytes.clear();
  QFile file(path_);
  if (!file.exists()) return true;  // the first write makes it
  if (!file.open(QIODevice::ReadOnly)) {
    error_ = QStringLiteral("%1 cannot be read (%2): its settings are not used and it is not rewritten")
                 .arg(path_, file.errorString());
    return false;
  }
  bytes = file.readAll();
  return true;
}

bool RadiusIni::save(const IniText& text) {
  const std::string bytes = text.text();
  QSaveFile file(path_);
  // A folder the service may not write to still lets it change a file it may write.
  file.setDirectWriteFallback(true);
  // The secret is never readable by others, not even while the new file is written.
  const bool written = file.open(QIODevice::WriteOnly) && file.setPermissions(iniFilePermissions(path_)) &&
                       file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                           static_cast<qint64>(bytes.size()) &&
                       file.commit();
  if (!written) {
    error_ = QStringLiteral("%1 cannot be written: %2").arg(path_, file.errorString());
    file.cancelWriting();
  }
  return written;
}

void RadiusIni::setModeAndTimeouts(IniText& text, const RadiusSettings& settings) {
  text.setValue("INTERNET", "TYPE", std::to_string(settings.mode));
  text.setValue("INTERNET", "DESCRIPTION", iniEncoded(Mode_Description(settings.mode)));
  text.setValue("SESSION", "TIMEOUT", std::to_string(settings.sessionTimeout));
  text.setValue("SESSION", "DESCRIPTION", iniEncoded(QString::fromUtf8(Session_Description)));
  text.setValue("IDLE_TIMEOUT", "SECONDS", std::to_string(settings.idleTimeout));
  text.setValue("IDLE_TIMEOUT", "DESCRIPTION", iniEncoded(QString::fromUtf8(Idle_Description)));
}

void RadiusIni::Read_Ini(RadiusSettings& settings, const QString& program_folder) {
  warnings_.clear();
  error_.clear();
  QByteArray bytes;
  const bool readable = load(bytes);
  IniText text(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  const RadiusIniValues values = Read_Radius_Ini_Values(text, settings.sessionTimeout, settings.idleTimeout);
  for (const std::string& warning : values.warnings)
    warnings_.append(Cp1253_Decode(QByteArrayView(warning.data(), static_cast<qsizetype>(warning.size()))));

  bool changed = false;
  settings.databasePath = iniDecoded(values.databasePath, QString()).trimmed();
  if (settings.databasePath.isEmpty()) {
    settings.databasePath = program_folder + QStringLiteral("data.fdb");
    changed = text.setValue("DATA", "PATH_FILENAME", iniEncoded(settings.databasePath));
  }
  settings.databaseUser = iniDecoded(values.databaseUser, settings.databaseUser);
  settings.databasePassword = iniDecoded(values.databasePassword, settings.databasePassword);
  settings.mode = values.mode;
  settings.sessionTimeout = values.sessionTimeout;
  settings.idleTimeout = values.idleTimeout;
  settings.secret = iniDecoded(values.secret, settings.secret);
  settings.gatewayAddresses.clear();
  for (const QString& address : iniDecoded(values.gateways, QString()).split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!address.trimmed().isEmpty()) settings.gatewayAddresses.append(address.trimmed());
  settings.controlKey = iniDecoded(values.controlKey, QString::fromLatin1(Radius_Control_Key_Default));
  settings.bindAddress = iniDecoded(values.bindAddress, settings.bindAddress);
  settings.authPort = values.authPort;
  settings.acctPort = values.acctPort;
  settings.verbose = values.verbose;

  if (values.writeBack) {
    setModeAndTimeouts(text, settings);
    changed = true;
  }
  if (changed && readable) save(text);
}

void RadiusIni::Write_Ini(RadiusSettings& settings) {
  if (settings.mode < 0 || settings.mode > 3) settings.mode = Default_Mode;
  settings.sessionTimeout = Clamp_Timeout(settings.sessionTimeout, Max_Session_Timeout);
  settings.idleTimeout = Clamp_Timeout(settings.idleTimeout, Max_Idle_Timeout);

  // The file as it stands now: what an administrator changed since the start stays.
  error_.clear();
  QByteArray bytes;
  if (!load(bytes)) return;
  IniText text(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  setModeAndTimeouts(text, settings);
  save(text);
}

}  // namespace zento::radius
