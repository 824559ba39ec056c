#include "authgate/radius_ini.h"

#include "core/notices/radius_control.h"
#include "platform/cp1253.h"

#include <QFile>
#include <QIODevice>
#include <QMap>

#include <algorithm>

namespace zento::radius {

namespace {

bool readCp1253Ini(QIODevice& device, QSettings::SettingsMap& map) {
  const QString text = Cp1253_Decode(device.readAll());
  QString section;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      section = (close > 0 ? line.mid(1, close - 1) : line.mid(1)).trimmed().toString().toUpper();
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    const QString key = line.left(equals).trimmed().toString().toUpper();
    const QString value = line.mid(equals + 1).trimmed().toString();
    map.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, value);
  }
  return true;
}

bool writeCp1253Ini(QIODevice& device, const QSettings::SettingsMap& map) {
  // Keys of one section next to each other, sections in the map's order.
  QMap<QString, QStringList> sections;
  QStringList order;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QStringLiteral("GENERAL") : it.key().left(slash);
    const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
    if (!sections.contains(section)) order.append(section);
    sections[section].append(key + QLatin1Char('=') + it.value().toString());
  }
  QString text;
  for (const QString& section : order) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += QLatin1Char('[') + section + QStringLiteral("]\n");
    for (const QString& line : sections[section]) text += line + QLatin1Char('\n');
  }
  const QByteArray bytes = Cp1253_Encode(text);
  return device.write(bytes) == bytes.size();
}

int64_t readInteger(const QSettings& file, const QString& key, int64_t fallback, bool* usable) {
  bool ok = false;
  const QString text = file.value(key).toString().trimmed();
  const int64_t value = text.toLongLong(&ok);
  *usable = ok;
  return ok ? value : fallback;
}

uint16_t readPort(const QSettings& file, const QString& key, uint16_t fallback) {
  bool ok = false;
  const int value = file.value(key).toString().trimmed().toInt(&ok);
  return ok && value > 0 && value <= 65535 ? static_cast<uint16_t>(value) : fallback;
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

uint16_t Clamp_Timeout(int64_t seconds, uint16_t limit) {
  return static_cast<uint16_t>(std::clamp<int64_t>(seconds, 0, limit));
}

QSettings::Format Cp1253_Ini_Format() {
  static const QSettings::Format format =
      QSettings::registerFormat(QStringLiteral("ini"), readCp1253Ini, writeCp1253Ini);
  return format;
}

RadiusIni::RadiusIni(QString file_path) : path_(std::move(file_path)) {}

void RadiusIni::finish(QSettings& file) {
  file.sync();
  status_ = file.status();
  if (status_ == QSettings::NoError && QFile::exists(path_))
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void RadiusIni::Read_Ini(RadiusSettings& settings, const QString& program_folder) {
  QSettings file(path_, Cp1253_Ini_Format());
  bool write_back = false;

  settings.databasePath = file.value(QStringLiteral("DATA/PATH_FILENAME")).toString().trimmed();
  if (settings.databasePath.isEmpty()) {
    settings.databasePath = program_folder + QStringLiteral("data.fdb");
    file.setValue(QStringLiteral("DATA/PATH_FILENAME"), settings.databasePath);
  }
  settings.databaseUser =
      file.value(QStringLiteral("DATA/USER"), settings.databaseUser).toString().trimmed();
  settings.databasePassword =
      file.value(QStringLiteral("DATA/PASSWORD"), settings.databasePassword).toString();

  bool usable = false;
  const int64_t mode = readInteger(file, QStringLiteral("INTERNET/TYPE"), 1, &usable);
  settings.mode = mode >= 0 && mode <= 3 ? static_cast<int32_t>(mode) : 1;
  if (settings.mode != mode || (!usable && file.contains(QStringLiteral("INTERNET/TYPE"))))
    write_back = true;

  const int64_t session =
      readInteger(file, QStringLiteral("SESSION/TIMEOUT"), settings.sessionTimeout, &usable);
  settings.sessionTimeout = Clamp_Timeout(session, Max_Session_Timeout);
  if (settings.sessionTimeout != session) write_back = true;
  const int64_t idle =
      readInteger(file, QStringLiteral("IDLE_TIMEOUT/SECONDS"), settings.idleTimeout, &usable);
  settings.idleTimeout = Clamp_Timeout(idle, Max_Idle_Timeout);
  if (settings.idleTimeout != idle) write_back = true;

  settings.secret = file.value(QStringLiteral("RADIUS/SECRET"), settings.secret).toString();
  settings.gatewayAddresses.clear();
  for (const QString& address :
       file.value(QStringLiteral("RADIUS/GATEWAY")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!address.trimmed().isEmpty()) settings.gatewayAddresses.append(address.trimmed());
  settings.controlKey = file.value(QStringLiteral("RADIUS/CONTROL_KEY"),
                                   QString::fromLatin1(Radius_Control_Key_Default))
                            .toString()
                            .trimmed();
  settings.bindAddress = file.value(QStringLiteral("RADIUS/BIND_ADDRESS"), settings.bindAddress)
                             .toString()
                             .trimmed();
  settings.authPort = readPort(file, QStringLiteral("RADIUS/AUTH_PORT"), settings.authPort);
  settings.acctPort = readPort(file, QStringLiteral("RADIUS/ACCT_PORT"), settings.acctPort);

  finish(file);
  if (write_back) Write_Ini(settings);
}

void RadiusIni::Write_Ini(RadiusSettings& settings) {
  if (settings.mode < 0 || settings.mode > 3) settings.mode = 1;
  settings.sessionTimeout = Clamp_Timeout(settings.sessionTimeout, Max_Session_Timeout);
  settings.idleTimeout = Clamp_Timeout(settings.idleTimeout, Max_Idle_Timeout);

  QSettings file(path_, Cp1253_Ini_Format());
  file.setValue(QStringLiteral("INTERNET/TYPE"), QString::number(settings.mode));
  file.setValue(QStringLiteral("INTERNET/DESCRIPTION"), Mode_Description(settings.mode));
  file.setValue(QStringLiteral("SESSION/TIMEOUT"), QString::number(settings.sessionTimeout));
  file.setValue(QStringLiteral("SESSION/DESCRIPTION"), QString::fromUtf8(Session_Description));
  file.setValue(QStringLiteral("IDLE_TIMEOUT/SECONDS"), QString::number(settings.idleTimeout));
  file.setValue(QStringLiteral("IDLE_TIMEOUT/DESCRIPTION"), QString::fromUtf8(Idle_Description));
  finish(file);
}

}  // namespace zento::radius
