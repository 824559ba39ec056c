/*
 * Checks the command line, gets the running program to close, then replaces and starts it, or only
 * starts it. Form_Show fills params_, which the later steps rely on, so it must run before
 * Do_Upgrade or Do_Restart. Both jobs go through Close_Caller, which identifies the caller and
 * sets a watch on its end; the rest happens in callbacks from that watch and from timers. Those
 * callbacks are not cancelled when the work ends: done_ and caller_ended_ make the late ones
 * return without effect. TUpgrader_System does the work on files and processes, and each failure
 * reason travels back in a why string to be logged.
 */
#include "tools/zento_upgrader/upgrader_logic.h"

#include "platform/process_watch.h"
#include "platform/single_instance.h"
#include "platform/write_all.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zento::tools {

namespace upgrader_logic {

// Reads errno as it stands, so it must be called before any other call that could change it, such
// as a close during cleanup.
QString System_Error() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A parameter as the caller wrote it, without a pair of surrounding quotes.
QString Unquoted(QString text) {
  // The length check keeps a lone quote as it is, since it would match both as start and as end.
  // Only one pair goes: "/a b" in quotes becomes /a b.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    text = text.mid(1, text.size() - 2);
  return text;
}

// The caller's contact: the path of its socket. Anything else reads as none (0).
bool Is_Contact(const QString& contact) { return contact.startsWith(QLatin1Char('/')); }

}  // namespace upgrader_logic

using namespace upgrader_logic;

// ===== the log

TUpgrader_Log::TUpgrader_Log(QString path, std::function<QDateTime()> now) : path_(std::move(path)), now_(std::move(now)) {
  // An empty function would throw when called, so the real clock takes its place.
  if (!now_) now_ = [] { return QDateTime::currentDateTime(); };
}

void TUpgrader_Log::Write_Log(const QString& message, bool begin_block) {
  QFile file(path_);
  // Opened for each call and closed on return, so lines already written do not depend on how the
  // run ends.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  QString text;
  if (begin_block)
    text += now_().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char('\n') +
            QStringLiteral("-------------------\n");
  text += message + QLatin1Char('\n');
  file.write(text.toUtf8());
}

QString Upgrader_Log_Path() {
  QString folder = qEnvironmentVariable("ZENTO_PROGRAM_FOLDER");
  if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
  return QDir(QFileInfo(folder).absoluteFilePath()).filePath(QStringLiteral("upgrader.log"));
}

// ===== the system

struct TUpgrader_System::TWatches {
  // Receiver of the timers and end signals below. When it is destroyed with the system, Qt drops
  // the callbacks still pending, so none runs after that.
  QObject Context;
  std::vector<std::unique_ptr<ProcessEndWatch>> Watches;
};

TUpgrader_System::~TUpgrader_System() = default;

bool TUpgrader_System::Ask_To_Close(const QString& contact, const TCaller_Check& check, QString& why) {
  return SingleInstance::askToClose(
      contact, [&](const SingleInstance::Peer& peer, QString* refused) { return check(peer.pid, peer.uid, refused); },
      &why);
}

uint TUpgrader_System::User_Id() { return ::getuid(); }

QString TUpgrader_System::Process_Executable(qint64 pid) { return zento::Process_Executable(pid); }

bool TUpgrader_System::Watch_End(qint64 pid, std::function<void()> ended, QString&) {
  if (!watches_) watches_ = std::make_shared<TWatches>();
  auto watch = std::make_unique<ProcessEndWatch>();
  // A process that can no longer be watched counts as ended. The callback is still queued and not
  // called here, because Close_Caller's check is still running at this point and the close request
  // has not been dealt with.
  if (!watch->watch(pid)) {
    // Gone already: that is the end it waits for.
    QTimer::singleShot(0, &watches_->Context, std::move(ended));
    return true;
  }
  QObject::connect(watch.get(), &ProcessEndWatch::ended, &watches_->Context, std::move(ended));
  // Kept until the system is destroyed; a watch deleted on return would take its signal connection
  // with it.
  watches_->Watches.push_back(std::move(watch));
  return true;
}

void TUpgrader_System::Start_Timer(int ms, std::function<void()> then) {
  if (!watches_) watches_ = std::make_shared<TWatches>();
  QTimer::singleShot(ms, &watches_->Context, std::move(then));
}

bool TUpgrader_System::Replace_Executable(const QString& new_file, const QString& executable, QString& why) {
  return Replace_Executable_File(new_file, executable, why);
}

bool TUpgrader_System::Start_Program(const QString& executable, QString& why) {
  QProcess process;
  process.setProgram(executable);
  // The program starts in its own folder, whatever folder the upgrader was started from.
  process.setWorkingDirectory(QFileInfo(executable).absolutePath());
  process.setStandardInputFile(QProcess::nullDevice());
  if (process.startDetached()) return true;
  why = process.errorString();
  return false;
}

bool TUpgrader_System::File_Exists(const QString& path) { return QFileInfo(path).isFile(); }

bool Replace_Executable_File(const QString& new_file, const QString& executable, QString& why) {
  const QByteArray source_name = QFile::encodeName(new_file);
  // O_NOFOLLOW makes the open fail when the last part of the path is a link. The type and size are
  // then read from the open descriptor, so they belong to the very file that is copied, even if
  // the name is changed meanwhile.
  const int in = ::open(source_name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (in < 0) {
    why = System_Error() + QStringLiteral(": ") + new_file;
    return false;
  }
  struct stat info {};
  if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(in);
    why = QStringLiteral("not a regular file: ") + new_file;
    return false;
  }
  const QFileInfo target(executable);
  // The temporary file lies in the target's folder because rename works only within one file
  // system. For /opt/z/prog the pattern is /opt/z/.prog.XXXXXX; mkostemp writes the real ending
  // into this array, so the later unlink and rename use the name actually created.
  QByteArray temporary =
      QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
  const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (out < 0) {
    // The text is built before the close, which could change errno.
    why = System_Error() + QStringLiteral(": ") + target.absolutePath();
    ::close(in);
    return false;
  }
  // Common way out while both descriptors are open. Its argument is evaluated before the body
  // runs, so a System_Error() in it still reports the call that failed and not the cleanup.
  auto give_up = [&](const QString& text) {
    ::close(in);
    ::close(out);
    ::unlink(temporary.constData());
    why = text;
    return false;
  };
  std::vector<char> buffer(1 << 20);
  off_t copied = 0;
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      // A signal interrupted the read before it delivered data; that is no failure, so it is tried
      // again.
      if (errno == EINTR) continue;
      return give_up(QStringLiteral("the new file could not be read fully (") + System_Error() + QStringLiteral("): ") +
                     new_file);
    }
    if (got == 0) break;
    if (!Write_All(out, buffer.data(), static_cast<std::size_t>(got)))
      return give_up(System_Error() + QStringLiteral(": ") + QFile::decodeName(temporary));
    copied += got;
  }
  // The size was taken before the copy, so a file that shrank or grew meanwhile is refused: 900
  // bytes copied of 1000 must not become the program.
  if (copied != info.st_size)
    return give_up(QStringLiteral("the new file could not be read fully (%1 of %2 bytes): ").arg(copied).arg(info.st_size) +
                   new_file);
  // mkostemp creates the file for its owner only and not executable, hence the mode. The data is
  // flushed before the rename, so that after a crash the program's name does not lead to contents
  // that never reached the disk.
  if (::fchmod(out, 0755) != 0 || ::fsync(out) != 0)
    return give_up(System_Error() + QStringLiteral(": ") + QFile::decodeName(temporary));
  ::close(in);
  // give_up no longer fits here, as it would close both descriptors a second time; from here on
  // the cleanup is only the unlink.
  if (::close(out) != 0) {
    why = System_Error() + QStringLiteral(": ") + QFile::decodeName(temporary);
    ::unlink(temporary.constData());
    return false;
  }
  // The executable is untouched up to this call, which swaps the name in one step; every earlier
  // exit leaves the old program in place.
  if (std::rename(temporary.constData(), QFile::encodeName(executable).constData()) != 0) {
    why = System_Error() + QStringLiteral(": ") + executable;
    ::unlink(temporary.constData());
    return false;
  }
  // The new name itself reaches the disk too.
  const int folder = ::open(QFile::encodeName(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The replacement has already succeeded, so a folder that cannot be opened for flushing does not
  // turn it into a failure.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

// ===== the logic

TUpgrader_Logic::TUpgrader_Logic(QStringList parameters, TUpgrader_System& system, TUpgrader_Log& log,
                                 TUpgrader_View& view)
    : parameters_(std::move(parameters)), system_(system), log_(log), view_(view) {}

QString TUpgrader_Logic::Command_Text(const QString& new_file, const QString& executable) {
  return QLatin1Char('"') + new_file + QStringLiteral("\"\n==>\n\"") + executable + QLatin1Char('"');
}

// The checks run from cheap to specific and stop at the first refusal, which is logged. params_
// may be partly filled after End, so it is complete only when Upgrade or Restart is returned.
TUpgrader_Logic::TStart TUpgrader_Logic::Form_Show() {
  if (!parameters_.isEmpty()) {
    log_.Write_Log(QStringLiteral(" Called params: "), true);
    for (const QString& parameter : parameters_) log_.Write_Log(QStringLiteral("   ") + parameter, false);
  }
  if (parameters_.size() < 3) {
    // Starts a block of its own because, with no parameters at all, nothing has been logged before
    // it and this is the run's first line.
    log_.Write_Log(QStringLiteral("ERROR: Cannot work without 3 parameters"), true);
    return TStart::End;
  }
  params_.Contact = Unquoted(parameters_[0]);
  params_.Executable = Unquoted(parameters_[1]);
  const QString third = Unquoted(parameters_[2]);
  // The match is exact and case-sensitive: restart in small letters is taken as the name of a new
  // file.
  params_.Restart = third == QLatin1String(Restart_Word);
  params_.New_File = params_.Restart ? QString() : third;
  if (!Is_Contact(params_.Contact)) {
    log_.Write_Log(QStringLiteral("ERROR: zero caller handle"), false);
    return TStart::End;
  }
  if (!system_.File_Exists(params_.Executable)) {
    log_.Write_Log(QStringLiteral("ERROR: b_file not found: ") + params_.Executable, false);
    return TStart::End;
  }
  if (!params_.Restart && !system_.File_Exists(params_.New_File)) {
    log_.Write_Log(QStringLiteral("ERROR: c_file not found: ") + params_.New_File, false);
    return TStart::End;
  }
  if (QFileInfo(params_.Executable).fileName() != QLatin1String(Workstation_Program_Name)) {
    log_.Write_Log(QStringLiteral("ERROR: not the workstation program: ") + params_.Executable, false);
    return TStart::End;
  }
  if (!params_.Restart) {
    struct stat info {};
    const QString refused = [&]() -> QString {
      // lstat looks at the link itself, whereas File_Exists above follows it, so a link to a
      // regular file passes there and is refused here. This must stay the first check, since it
      // fills info for the owner and mode checks below.
      if (::lstat(QFile::encodeName(params_.New_File).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return QStringLiteral("the new file is not a regular file: ");
      // Canonical paths are compared, so two spellings of one folder, or a link to it, count as
      // the same.
      if (QFileInfo(params_.New_File).absoluteDir().canonicalPath() !=
          QFileInfo(params_.Executable).absoluteDir().canonicalPath())
        return QStringLiteral("the new file is not in the program's folder: ");
      if (info.st_uid != system_.User_Id()) return QStringLiteral("the new file is not the user's own: ");
      // Looks only at the write bit for others: mode 0664 passes, 0666 is refused.
      if (info.st_mode & S_IWOTH) return QStringLiteral("the new file is writable by others: ");
      return QString();
    }();
    if (!refused.isEmpty()) {
      log_.Write_Log(QStringLiteral("ERROR: ") + refused + params_.New_File, false);
      return TStart::End;
    }
  }
  return params_.Restart ? TStart::Restart : TStart::Upgrade;
}

// True means that the close request was accepted for sending, not that the caller has ended; the
// end arrives later through the watch. The check refers to locals here, so it may be used only
// during Ask_To_Close.
bool TUpgrader_Logic::Close_Caller() {
  const QString executable = QFileInfo(params_.Executable).canonicalFilePath();
  const QString contact = params_.Contact;
  auto check = [&](qint64 pid, uint uid, QString* why) {
    if (uid != system_.User_Id()) {
      *why = QStringLiteral("the program at %1 is another user's").arg(contact);
      return false;
    }
    const QString running = system_.Process_Executable(pid);
    // A process whose file cannot be told gives an empty path and is refused, which also keeps it
    // from matching an executable whose canonical path came out empty.
    if (running.isEmpty() || running != executable) {
      *why = QStringLiteral("the program at %1 runs %2, not %3").arg(contact, running, params_.Executable);
      return false;
    }
    caller_pid_ = pid;
    // Watched before it is asked, so that its end is never missed.
    return system_.Watch_End(
        pid,
        [this] {
          caller_ended_ = true;
          if (params_.Restart)
            Restart_Step();
          else
            Upgrade_Caller_Ended();
        },
        *why);
  };
  QString why;
  if (system_.Ask_To_Close(contact, check, why)) return true;
  log_.Write_Log(QStringLiteral("ERROR: ") + why, false);
  return false;
}

void TUpgrader_Logic::Do_Upgrade() {
  view_.Show_Command(Command_Text(params_.New_File, params_.Executable));
  if (!Close_Caller()) {
    Finish();
    return;
  }
  view_.Show_Action(QString::fromUtf8("Διαγραφή ") + params_.Executable);
  // Runs whether or not the caller ends in time; Upgrade_Timed_Out then finds out from the flags
  // if it still has anything to do.
  system_.Start_Timer(Caller_End_Timeout_Ms, [this] { Upgrade_Timed_Out(); });
}

void TUpgrader_Logic::Upgrade_Caller_Ended() {
  // The watch is set before the close request, so the caller's end can still be reported after a
  // failed request or a timeout has finished the run. Nothing may be replaced or started then.
  if (done_) return;
  view_.Show_Action(QString::fromUtf8("Αντιγραφή ") + params_.New_File);
  QString why;
  if (!system_.Replace_Executable(params_.New_File, params_.Executable, why)) {
    // The caller has already closed, so ending here without a start would leave the user with no
    // running program.
    Start_Again(QStringLiteral("ERROR: not upgraded (") + why + QStringLiteral("): the old program ") +
                params_.Executable + QStringLiteral(" is started again"));
    return;
  }
  view_.Show_Action(QString::fromUtf8("Εκτέλεση ") + params_.Executable);
  log_.Write_Log(QStringLiteral(" Upgraded ") + params_.New_File, false);
  if (!system_.Start_Program(params_.Executable, why))
    log_.Write_Log(QStringLiteral("ERROR: cannot start ") + params_.Executable + QStringLiteral(": ") + why, false);
  Finish();
}

void TUpgrader_Logic::Upgrade_Timed_Out() {
  if (done_ || caller_ended_) return;
  log_.Write_Log(QStringLiteral("ERROR: the program did not close within %1 ms: nothing was replaced")
                     .arg(Caller_End_Timeout_Ms),
                 false);
  Finish();
}

void TUpgrader_Logic::Start_Again(const QString& reason) {
  log_.Write_Log(reason, false);
  view_.Show_Action(QString::fromUtf8("Εκτέλεση ") + params_.Executable);
  QString why;
  if (!system_.Start_Program(params_.Executable, why))
    log_.Write_Log(QStringLiteral("ERROR: cannot start ") + params_.Executable + QStringLiteral(": ") + why, false);
  Finish();
}

void TUpgrader_Logic::Do_Restart() {
  if (!Close_Caller()) {
    Finish();
    return;
  }
  // The two events can come in either order, and Restart_Step starts the program on the later one.
  // A caller that ends after 500 ms is started again at 3001 ms; one that ends after 5000 ms, at
  // once.
  system_.Start_Timer(Restart_Pause_Ms, [this] {
    pause_over_ = true;
    Restart_Step();
  });
  system_.Start_Timer(Caller_End_Timeout_Ms, [this] {
    if (done_ || caller_ended_) return;
    log_.Write_Log(QStringLiteral("ERROR (Restart): the program did not close within %1 ms: nothing was started")
                       .arg(Caller_End_Timeout_Ms),
                   false);
    Finish();
  });
}

void TUpgrader_Logic::Restart_Step() {
  if (done_ || !caller_ended_ || !pause_over_) return;
  // Looked up again, because the check in Form_Show was made before the wait and the file may have
  // gone since.
  if (system_.File_Exists(params_.Executable)) {
    view_.Show_Action(QString::fromUtf8("Εκτέλεση ") + params_.Executable);
    QString why;
    if (system_.Start_Program(params_.Executable, why))
      log_.Write_Log(QStringLiteral(" Restarted ") + params_.Executable, false);
    else
      log_.Write_Log(QStringLiteral("ERROR (Restart): cannot start ") + params_.Executable + QStringLiteral(": ") + why,
                     false);
  } else {
    log_.Write_Log(QStringLiteral("ERROR (Restart): Not found ") + params_.Executable, false);
  }
  Finish();
}

void TUpgrader_Logic::Finish() {
  // Several paths can end the run; the guard tells the view only once.
  if (done_) return;
  done_ = true;
  view_.Finish();
}

}  // namespace zento::tools
