#pragma once
// "radius.ini", the settings file of authgate in its program folder: plain INI text in
// Windows-1253.
//
//   [DATA]          PATH_FILENAME  the database file (empty: the program folder's data.fdb,
//                                  written back); USER, PASSWORD: the database login (the
//                                  embedded engine needs no password)
//   [INTERNET]      TYPE           Internet mode 0..3 (default 1); DESCRIPTION written only
//   [SESSION]       TIMEOUT        session time-out in seconds, 0..43200; DESCRIPTION
//   [IDLE_TIMEOUT]  SECONDS        idle time-out in seconds, 0..900; DESCRIPTION
//   [RADIUS]        SECRET         the secret shared with the gateway, used whole
//                   GATEWAY        addresses the gateway sends from, ","-separated; empty:
//                                  any address
//                   CONTROL_KEY    the 16-character key of the control datagrams
//                   BIND_ADDRESS   local address of both sockets (default 0.0.0.0)
//                   AUTH_PORT, ACCT_PORT  1812 and 1813 unless set
//
// Section and key names are read without regard to letter case. The file holds the shared
// secret, so every write leaves it readable by its owner only.

#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento::radius {

constexpr uint16_t Max_Session_Timeout = 43200;
constexpr uint16_t Max_Idle_Timeout = 900;

struct RadiusSettings {
  QString databasePath;  // PATH_FILENAME as it stands in the file (or as filled in)
  QString databaseUser = QStringLiteral("SYSDBA");
  QString databasePassword;  // never logged
  int32_t mode = 1;
  uint16_t sessionTimeout = 0;
  uint16_t idleTimeout = 0;
  QString secret;  // never logged
  QStringList gatewayAddresses;
  QString controlKey;
  QString bindAddress = QStringLiteral("0.0.0.0");
  uint16_t authPort = 1812;
  uint16_t acctPort = 1813;
};

// The texts the file carries for the operator.
QString Mode_Description(int32_t mode);
extern const char* const Session_Description;
extern const char* const Idle_Description;

// A time-out from outside (file, database, control datagram) as it is kept: clamped to
// 0..limit while it still has its full width, then narrowed.
uint16_t Clamp_Timeout(int64_t seconds, uint16_t limit);

// A QSettings format for INI text in Windows-1253, section and key names upper-cased.
QSettings::Format Cp1253_Ini_Format();

class RadiusIni {
 public:
  explicit RadiusIni(QString file_path);

  const QString& filePath() const { return path_; }

  // Reads every setting into `settings`, applies the rules of the file (default database
  // path, mode outside 0..3 becomes 1, time-outs clamped) and writes back what a rule
  // changed. `program_folder` ends with a separator. The time-outs take the values in
  // `settings` as their defaults.
  void Read_Ini(RadiusSettings& settings, const QString& program_folder);
  // Writes the mode and the time-outs with their descriptions, bringing them inside their
  // ranges first (in `settings` too). Never touches PATH_FILENAME.
  void Write_Ini(RadiusSettings& settings);

  // The status of the last read or write (QSettings::NoError when fine).
  QSettings::Status status() const { return status_; }

 private:
  void finish(QSettings& file);

  QString path_;
  QSettings::Status status_ = QSettings::NoError;
};

}  // namespace zento::radius
