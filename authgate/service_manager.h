#pragma once
// authgate as a system service: the systemd unit "authgate.service" and the install,
// uninstall, start and stop steps the program's command-line words ask for, done through
// systemctl. Where systemd does not run, every step fails with a message that says so.

#include <QString>
#include <QStringList>

#include <functional>

namespace zento::radius {

inline constexpr char Service_Unit_Name[] = "authgate.service";
inline constexpr char Service_Display_Name[] = "Dravost Radius Service";

// The unit for the program at `program_path`. With a `user`, the service runs under that
// account (the one that owns the program folder, the database and its engine's lock
// files); without one, as root.
QString Authgate_Unit_Text(const QString& program_path, const QString& user = QString());

class TServiceManager {
 public:
  struct Environment {
    QString unitFolder = QStringLiteral("/etc/systemd/system");
    // Present only while systemd is the running service manager.
    QString systemdMarker = QStringLiteral("/run/systemd/system");
    // Runs systemctl with the arguments; its exit code, its output in `output`.
    std::function<int(const QStringList& arguments, QString* output)> systemctl;
  };

  TServiceManager();
  explicit TServiceManager(Environment environment);

  // True when systemd runs here; else lastError() says so.
  bool Connect();
  // Writes the unit for `program_path` (running as `user` when given), reloads systemd and
  // enables the unit so that it starts with the computer.
  bool Install(const QString& program_path, const QString& user = QString());
  // Stops a running service first, disables it and removes the unit.
  bool Uninstall();
  bool Start_Service();
  bool Stop_Service();

  const QString& lastError() const { return last_error_; }
  QString unitPath() const;

 private:
  bool systemctl(const QStringList& arguments);

  Environment environment_;
  QString last_error_;
};

}  // namespace zento::radius
