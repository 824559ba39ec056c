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
//                   VERBOSE        1: every datagram and answer is logged (debug lines)
//
// Section and key names are read without regard to letter case (the rules and the text
// themselves: radius_ini_rules.h, ini_text.h). A write changes only the lines of the
// values it writes and keeps the rest of the file as it stands. The file holds the shared
// secret, so every write leaves it readable by its owner only; in a program folder that
// hands its group down to new files (the setgid bit of an installed package's folder), the
// group may read it too, for the main station's control key.

#include "authgate/radius_ini_rules.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento::radius {

struct RadiusSettings {
  QString databasePath;  // PATH_FILENAME as it stands in the file (or as filled in)
  QString databaseUser = QStringLiteral("SYSDBA");
  QString databasePassword;  // never logged
  int32_t mode = Default_Mode;
  uint16_t sessionTimeout = 0;
  uint16_t idleTimeout = 0;
  QString secret;  // never logged
  QStringList gatewayAddresses;
  QString controlKey;
  QString bindAddress = QStringLiteral("0.0.0.0");
  uint16_t authPort = Default_Auth_Port;
  uint16_t acctPort = Default_Acct_Port;
  bool verbose = false;
};

// The texts the file carries for the operator.
QString Mode_Description(int32_t mode);
extern const char* const Session_Description;
extern const char* const Idle_Description;

class RadiusIni {
 public:
  explicit RadiusIni(QString file_path);

  const QString& filePath() const { return path_; }

  // Reads every setting into `settings`, applies the rules of the file (default database
  // path, mode outside 0..3 becomes 1, time-outs clamped, unreadable numbers ignored) and
  // writes back what a rule changed. `program_folder` ends with a separator. The time-outs
  // take the values in `settings` as their defaults. A file that is there but cannot be
  // read is never written.
  void Read_Ini(RadiusSettings& settings, const QString& program_folder);
  // Writes the mode and the time-outs with their descriptions, bringing them inside their
  // ranges first (in `settings` too). Never touches PATH_FILENAME.
  void Write_Ini(RadiusSettings& settings);

  // What the last read found to warn of: one line for every value it clamped or ignored.
  const QStringList& warnings() const { return warnings_; }
  // Why the last read or write failed; empty when it did not.
  const QString& lastError() const { return error_; }

 private:
  // The file's bytes; false (with error_) when it is there and cannot be read.
  bool load(QByteArray& bytes);
  bool save(const IniText& text);
  static void setModeAndTimeouts(IniText& text, const RadiusSettings& settings);

  QString path_;
  QStringList warnings_;
  QString error_;
};

}  // namespace zento::radius
