#pragma once
// What zento_upgrader does for the workstation program: replace its executable with a
// new file and start it again, or only start it again, once the running program has
// closed. The hand-over with the workstation:
//
//   zento_upgrader CONTACT EXECUTABLE NEWFILE|RESTART
//
// CONTACT is the caller's single-instance socket (platform/single_instance.h, its
// serverPath()); EXECUTABLE the program's file; the third the new file, or "RESTART"
// exactly. The upgrader asks the caller to close over that socket (the close request),
// waits for it to end and does its work; every outcome goes to "upgrader.log" beside the
// upgrader, a run's first line starting a block with the date and a line of dashes.
//
// Where the upgrader guards the program and the computer:
// - the caller is whoever listens at CONTACT as the system tells it (SO_PEERCRED): it
//   goes on only when that process is of its own user and runs EXECUTABLE, whose name
//   must be the workstation's;
// - the new file must be a regular file (no link) in the executable's folder, of the
//   user's, not writable by others (the workstation takes it only over its keyed link);
// - it waits at most 10000 ms for the caller to end, and replaces nothing while it runs;
// - the new file is copied to a temporary name in the folder, made 0755, flushed and
//   renamed over the executable in one step: the program is the old one or the new one,
//   never none; on any failure the old program is started again.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zento::tools {

// The name the executable must have.
inline constexpr char Workstation_Program_Name[] = "RerezaDE_zentonet";
inline constexpr char Restart_Word[] = "RESTART";
// How long the caller has to end after the close request.
inline constexpr int Caller_End_Timeout_Ms = 10000;
// A restart starts the program no sooner than this after the close request.
inline constexpr int Restart_Pause_Ms = 3001;

// "upgrader.log", appended; a line that cannot be written is skipped.
class TUpgrader_Log {
 public:
  explicit TUpgrader_Log(QString path, std::function<QDateTime()> now = {});
  // `begin_block`: the date line "dd/mm/yyyy hh:nn:ss" and "-------------------" first.
  void Write_Log(const QString& message, bool begin_block);
  const QString& Path() const { return path_; }

 private:
  QString path_;
  std::function<QDateTime()> now_;
};

// "upgrader.log" in the upgrader's folder (ZENTO_PROGRAM_FOLDER when set: tests).
QString Upgrader_Log_Path();

// What the upgrader does to the computer; the real one by default, tests override parts.
class TUpgrader_System {
 public:
  virtual ~TUpgrader_System();

  // Connects to the contact, hands the listener's process and user to `check`, and sends
  // the close request when it agrees.
  using TCaller_Check = std::function<bool(qint64 pid, uint uid, QString* why)>;
  virtual bool Ask_To_Close(const QString& contact, const TCaller_Check& check, QString& why);
  virtual uint User_Id();
  // The program file the process runs; empty when it cannot be told.
  virtual QString Process_Executable(qint64 pid);
  // Calls `ended` on the event loop once the process has ended; false when it cannot be
  // watched (it has ended already counts as ended).
  virtual bool Watch_End(qint64 pid, std::function<void()> ended, QString& why);
  // Calls `then` on the event loop after `ms`.
  virtual void Start_Timer(int ms, std::function<void()> then);
  virtual bool Replace_Executable(const QString& new_file, const QString& executable, QString& why);
  // Starts the program by its path alone, no arguments, detached.
  virtual bool Start_Program(const QString& executable, QString& why);
  virtual bool File_Exists(const QString& path);

 private:
  struct TWatches;
  std::shared_ptr<TWatches> watches_;
};

// Copies `new_file` over `executable` through a temporary file in its folder (0755,
// flushed, renamed into place); false with the reason, the executable untouched.
bool Replace_Executable_File(const QString& new_file, const QString& executable, QString& why);

// What the window shows.
class TUpgrader_View {
 public:
  virtual ~TUpgrader_View() = default;
  virtual void Show_Command(const QString& text) = 0;  // Label1
  virtual void Show_Action(const QString& text) = 0;   // Label2
  // The work has ended: the window closes and the program with it.
  virtual void Finish() = 0;
};

// The checked command line.
struct TUpgrader_Params {
  QString Contact;
  QString Executable;
  QString New_File;  // empty for a restart
  bool Restart = false;
};

class TUpgrader_Logic {
 public:
  TUpgrader_Logic(QStringList parameters, TUpgrader_System& system, TUpgrader_Log& log, TUpgrader_View& view);

  enum class TStart { Upgrade, Restart, End };
  // The checks of the command line, logged: Upgrade or Restart to be queued on the event
  // loop once the window shows, or End (refused, nothing done).
  TStart Form_Show();
  // Message 1025 and 1026 of the hand-over.
  void Do_Upgrade();
  void Do_Restart();

  const TUpgrader_Params& Params() const { return params_; }
  // "\"new\"\n==>\n\"executable\"".
  static QString Command_Text(const QString& new_file, const QString& executable);

 private:
  bool Close_Caller();
  void Upgrade_Caller_Ended();
  void Upgrade_Timed_Out();
  void Restart_Step();
  void Start_Again(const QString& reason);
  void Finish();

  QStringList parameters_;
  TUpgrader_System& system_;
  TUpgrader_Log& log_;
  TUpgrader_View& view_;
  TUpgrader_Params params_;
  qint64 caller_pid_ = 0;
  bool caller_ended_ = false;
  bool pause_over_ = false;
  bool done_ = false;
};

}  // namespace zento::tools
