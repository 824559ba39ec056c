#pragma once
// The service module of authgate: makes the RADIUS daemon, starts and stops it with the
// service, and shows the Internet mode. A system service has no desktop, so the mode is
// shown where a service's state is read on Linux: the status line systemd keeps for the
// unit ("systemctl status authgate") and one line on standard error (the journal) at every
// change. The picture of the mode is still worked out (icon index 0..5, as a tray icon
// would show it) so that both say the same.
//
// The program's command-line words: INSTALL registers the systemd unit and enables it
// (with START it starts it at once), UNINSTALL stops and removes it, SILENT leaves out the
// confirmations; each after "-" or "/", in any letter case. Without them the program runs
// as the service itself.

#include "authgate/radius_daemon.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zento::radius {

inline constexpr char Application_Title[] = "Radius Service";

struct ServiceCommandLine {
  bool install = false;
  bool uninstall = false;
  bool start = false;   // only together with install
  bool silent = false;
  // Port overrides for tests and benchmarks: --auth-port N, --acct-port N (0: a free one).
  std::optional<uint16_t> authPort;
  std::optional<uint16_t> acctPort;
  // --verbose: every datagram and answer is logged (debug lines), as VERBOSE=1 in
  // radius.ini asks.
  bool verbose = false;
  QString error;  // set when the command line cannot be used
};

// `arguments` without the program's own name.
ServiceCommandLine Parse_Command_Line(const QStringList& arguments);

// From the daemon's status (bit 4: not loaded; low four bits: the mode): the picture
// (0 no Internet, 1 free, 2 charged; 3 to 5 the same with the database not read yet) and
// the hint, the application title and the mode's words on two lines.
int Status_Icon_Index(int status);
QString Status_Hint(int status);

class TDravost_Radius_Service : public QObject {
  Q_OBJECT

 public:
  // Makes the daemon (which reads "radius.ini") with this module's status hook.
  explicit TDravost_Radius_Service(TTcpDaemon::Options options, QObject* parent = nullptr);
  ~TDravost_Radius_Service() override;

  // The daemon's Start; false when it failed (a port taken, no secret): the service then
  // reports that it did not start.
  bool ServiceStart(QString* error);
  void ServiceStop();

  // The status hook.
  void Show_Status(int status);
  int iconIndex() const { return icon_index_; }
  const QString& hint() const { return hint_; }

  // Where a change of the shown status is told (one line); none by default.
  void setStatusLine(std::function<void(const QString&)> line) { status_line_ = std::move(line); }

  TTcpDaemon& daemon() { return *daemon_; }

 private:
  std::unique_ptr<TTcpDaemon> daemon_;
  int icon_index_ = 0;
  QString hint_ = QStringLiteral("authgate");
  std::function<void(const QString&)> status_line_;
};

}  // namespace zento::radius
