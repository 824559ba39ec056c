// The start of the main station (the ZENTO_CS program) on a database of 10,000 rooms with
// all their rows (bench/bench_hotel.h): the time from the program's start until its
// controller server takes a connection on TCP 1200, the program's peak resident memory
// meanwhile and the processor time it took. Each iteration starts the program, waits for
// the server, and ends the program with SIGTERM (the end is not measured).
//
// The program runs as the tests run it: its own runtime, temp, home, lock and program
// folders (the program folder an embedded installation: the engine's root folder of the
// build linked into it), the data folder given as its argument, the offscreen platform.
// It opens the fixed controller and module ports and broadcasts its MAC query: run it
// inside a network namespace of its own (scripts/netns, which scripts/bench does).

#include "bench/bench_database.h"
#include "bench/bench_hotel.h"

#include "core/rooms/global_lists.h"
#include "database/data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_radius_notices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace zento {
namespace {

constexpr int Room_Count = 10000;
constexpr uint16_t Server_Port = 1200;
constexpr int Start_Limit_Ms = 120000;
constexpr int End_Limit_Ms = 30000;

// The controller server takes a connection on the loopback address.
bool Server_Listens() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(Server_Port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// A program's peak resident memory and processor time so far, from /proc (0 once gone).
struct Process_Use {
  double peak_mb = 0;
  double cpu_seconds = 0;
};

Process_Use Use_Of(qint64 pid) {
  Process_Use use;
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) use.peak_mb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (stat.open(QIODevice::ReadOnly)) {
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis: utime and stime are the 12th
    // and 13th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 12)
      use.cpu_seconds = (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return use;
}

struct Installation {
  QTemporaryDir root;
  QString program;
  QProcessEnvironment environment;
  QString error;

  QString Folder(const char* name) const { return root.filePath(QString::fromLatin1(name)); }

  bool Make() {
    const QString bin = QCoreApplication::applicationDirPath();
    program = bin + QStringLiteral("/ZENTO_CS");
    if (!QFileInfo(program).isExecutable()) return Fail(QStringLiteral("no ZENTO_CS beside the benchmark"));
    for (const char* name : {"runtime", "tmp", "home", "program", "locks", "data"})
      if (!QDir(root.path()).mkpath(QString::fromLatin1(name))) return Fail(QStringLiteral("no folders"));
    QFile::setPermissions(Folder("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!QFile::link(bin + QStringLiteral("/firebird"), Folder("program") + QStringLiteral("/firebird")))
      return Fail(QStringLiteral("cannot link the engine's root folder"));
    if (!Make_Database()) return false;
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Folder("runtime"));
    environment.insert(QStringLiteral("TMPDIR"), Folder("tmp"));
    environment.insert(QStringLiteral("HOME"), Folder("home"));
    environment.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), Folder("program"));
    environment.insert(QStringLiteral("ZENTO_LOCK_FOLDER"), Folder("locks"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return true;
  }

  // Made and brought to the current version by the program's own data module, then
  // filled: the program's start finds a database at its version.
  bool Make_Database() {
    testkit::ScopedFakeMessageBox boxes;
    testkit::ScopedFakeDebugLog debug_log;
    testkit::ScopedFakeMainWindowFlags flags;
    testkit::ScopedFakeRadiusNotices radius;
    Tdm1::TSetup setup = Tdm1::Default_Setup();
    setup.Program_Folder = Folder("program") + QLatin1Char('/');
    setup.Data_Folder = Folder("data") + QLatin1Char('/');
    setup.Embedded = true;
    setup.Forced_Writes = false;
    {
      Tdm1 maker(setup);
      if (!DB_INIT) return Fail(QStringLiteral("the database was not made"));
    }
    Reset_Global_Lists();
    FbConnectParams params;
    params.database = setup.Data_Folder + QStringLiteral("data.fdb");
    QString fill_error;
    if (!bench::Fill_Hotel_Rooms(params, Room_Count, fill_error)) return Fail(fill_error);
    return true;
  }

  bool Fail(const QString& text) {
    error = text;
    return false;
  }
};

void BM_Station_Start(benchmark::State& state) {
  if (Server_Listens()) {
    state.SkipWithError("TCP 1200 is taken already");
    return;
  }
  Installation installation;
  if (!installation.Make()) {
    state.SkipWithError(installation.error.toStdString().c_str());
    return;
  }
  double peak_mb = 0;
  double cpu_seconds = 0;
  int starts = 0;
  for (auto _ : state) {
    QProcess process;
    process.setProcessEnvironment(installation.environment);
    process.setProgram(installation.program);
    process.setArguments({installation.Folder("data")});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(installation.Folder("tmp") + QStringLiteral("/stderr.log"));
    QElapsedTimer clock;
    clock.start();
    process.start();
    process.waitForStarted(Start_Limit_Ms);
    bool listening = false;
    Process_Use use;
    while (clock.elapsed() < Start_Limit_Ms && process.state() != QProcess::NotRunning) {
      if (process.state() == QProcess::Running) use = Use_Of(process.processId());
      if (Server_Listens()) {
        listening = true;
        break;
      }
      QThread::usleep(2000);
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (process.state() == QProcess::Running) use = Use_Of(process.processId());
    state.SetIterationTime(seconds);
    process.terminate();
    if (!process.waitForFinished(End_Limit_Ms)) {
      process.kill();
      process.waitForFinished(End_Limit_Ms);
    }
    if (!listening) {
      const std::string text = "the server did not listen; the program's errors: " +
                               (installation.Folder("tmp") + QStringLiteral("/stderr.log")).toStdString();
      state.SkipWithError(text.c_str());
      installation.root.setAutoRemove(false);
      return;
    }
    peak_mb = std::max(peak_mb, use.peak_mb);
    cpu_seconds += use.cpu_seconds;
    ++starts;
  }
  state.counters["rooms"] = Room_Count;
  state.counters["peak_MB"] = peak_mb;
  state.counters["cpu_s"] = starts > 0 ? cpu_seconds / starts : 0;
}

BENCHMARK(BM_Station_Start)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  if (qEnvironmentVariable("ZENTO_IN_NETNS") != QStringLiteral("1")) {
    std::fprintf(stderr, "station_start_bench starts a station on the fixed module ports: run it as "
                         "scripts/netns %s\n", argv[0]);
    return 1;
  }
  return zento::bench::Run_Database_Benchmarks(argc, argv);
}
