// Access-Requests answered per second: authgate against FreeRADIUS on the same machine,
// under the same load from a small generator of our own. And Accounting-Requests answered
// per second by authgate, on a database with forced writes on and off: an
// Accounting-Response leaves only once its record's batch has committed.
//
// authgate runs from this program's folder with a radius.ini, an embedded database of one
// Internet account and free loopback ports of its own; FreeRADIUS (Debian's freeradius)
// runs as "freeradius -f -d <folder>" with a configuration folder of its own: one client,
// one user in its files module, PAP, the same reply attributes. Both share a secret longer
// than 16 characters.
//
// The generator sends PAP Access-Requests over UDP loopback with a bounded number in
// flight, checks every reply's Response Authenticator and counts only correct
// Access-Accepts as answered. Accounting-Requests are sessions of a start, two interim
// updates and a stop, each request's authenticator signed as a client signs it, and count
// when a correct Accounting-Response comes. Each benchmark iteration is a fixed count of
// requests with a time limit; a request unanswered after a second (accounting: five)
// counts as lost and frees its slot.

#include <benchmark/benchmark.h>

#include "testkit/radius_schema.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <openssl/evp.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace zento {
namespace {

using Clock = std::chrono::steady_clock;

const std::string Secret = "bench-secret-0123456789";
const std::string User = "benchuser";
const std::string Password = "benchpass";
constexpr uint32_t Session_Timeout = 3600;
constexpr uint32_t Idle_Timeout = 600;

constexpr int Requests_Per_Iteration = 50000;
constexpr int Iterations = 3;
constexpr int Generator_Threads = 2;
constexpr int Sockets_Per_Thread = 2;
constexpr int Window_Per_Socket = 32;  // requests in flight on each socket
constexpr int Accounting_Requests_Per_Iteration = 20000;
constexpr auto Request_Timeout = std::chrono::milliseconds(1000);
constexpr auto Accounting_Timeout = std::chrono::milliseconds(5000);
constexpr auto Iteration_Limit = std::chrono::seconds(20);
constexpr auto Start_Limit = std::chrono::seconds(20);

using Digest = std::array<uint8_t, 16>;

// MD5 with the digest fetched once and a context per thread: the generator must cost
// little next to the servers it measures.
class Md5 {
 public:
  Md5() : context_(EVP_MD_CTX_new()) {}
  ~Md5() { EVP_MD_CTX_free(context_); }
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void begin() { EVP_DigestInit_ex(context_, algorithm(), nullptr); }
  void add(const void* bytes, size_t size) { EVP_DigestUpdate(context_, bytes, size); }
  Digest end() {
    Digest digest{};
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &size);
    return digest;
  }

 private:
  static const EVP_MD* algorithm() {
    static EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md5;
  }
  EVP_MD_CTX* context_;
};

// A PAP Access-Request of the bench user (RFC 2865) into `packet`; its size.
size_t accessRequest(Md5& md5, uint8_t id, const Digest& authenticator, uint8_t* packet) {
  size_t at = 0;
  packet[at++] = 1;
  packet[at++] = id;
  at += 2;
  std::memcpy(packet + at, authenticator.data(), 16);
  at += 16;
  packet[at++] = 1;
  packet[at++] = static_cast<uint8_t>(2 + User.size());
  std::memcpy(packet + at, User.data(), User.size());
  at += User.size();
  md5.begin();
  md5.add(Secret.data(), Secret.size());
  md5.add(authenticator.data(), 16);
  const Digest pad = md5.end();
  packet[at++] = 2;
  packet[at++] = 18;
  for (size_t i = 0; i < 16; ++i)
    packet[at++] = static_cast<uint8_t>(pad[i] ^ (i < Password.size() ? Password[i] : 0));
  const uint8_t nas[] = {4, 6, 127, 0, 0, 1, 5, 6, 0, 0, 0, 7};
  std::memcpy(packet + at, nas, sizeof nas);
  at += sizeof nas;
  packet[2] = static_cast<uint8_t>(at >> 8);
  packet[3] = static_cast<uint8_t>(at);
  return at;
}

enum class Kind { Access, Accounting };

size_t putNumber(uint8_t* at, uint8_t type, uint32_t value) {
  at[0] = type;
  at[1] = 6;
  for (int i = 0; i < 4; ++i) at[2 + i] = static_cast<uint8_t>(value >> (8 * (3 - i)));
  return 6;
}

// Request n of an accounting load (RFC 2866) into `packet`, its Request Authenticator into
// `authenticator`; its size. Every four requests are one session under the prefix: start,
// two interim updates, stop.
size_t accountingRequest(Md5& md5, uint8_t id, uint64_t prefix, int n, Digest& authenticator, uint8_t* packet) {
  const int step = n % 4;
  const uint32_t status = step == 0 ? 1 : step == 3 ? 2 : 3;
  // Appended piece by piece: g++ 12 takes `"B" + std::to_string(...)` for an overflow at -O3.
  std::string session = "B";
  session += std::to_string(prefix);
  session += '-';
  session += std::to_string(n / 4);
  size_t at = 20;
  packet[at++] = 1;
  packet[at++] = static_cast<uint8_t>(2 + User.size());
  std::memcpy(packet + at, User.data(), User.size());
  at += User.size();
  at += putNumber(packet + at, 40, status);
  packet[at++] = 44;
  packet[at++] = static_cast<uint8_t>(2 + session.size());
  std::memcpy(packet + at, session.data(), session.size());
  at += session.size();
  const uint8_t nas[] = {4, 6, 127, 0, 0, 1};
  std::memcpy(packet + at, nas, sizeof nas);
  at += sizeof nas;
  at += putNumber(packet + at, 5, 7);
  at += putNumber(packet + at, 46, static_cast<uint32_t>(step) * 300);
  at += putNumber(packet + at, 42, static_cast<uint32_t>(step) * 100000);
  at += putNumber(packet + at, 43, static_cast<uint32_t>(step) * 10000);
  packet[0] = 4;
  packet[1] = id;
  packet[2] = static_cast<uint8_t>(at >> 8);
  packet[3] = static_cast<uint8_t>(at);
  std::memset(packet + 4, 0, 16);
  md5.begin();
  md5.add(packet, at);
  md5.add(Secret.data(), Secret.size());
  authenticator = md5.end();
  std::memcpy(packet + 4, authenticator.data(), 16);
  return at;
}

// The answer the request expects (an Access-Accept, an Accounting-Response) for the
// request with this authenticator, its Response Authenticator correct for the secret.
bool isGoodAnswer(Md5& md5, Kind kind, const uint8_t* reply, size_t size, const Digest& request_authenticator) {
  if (size < 20 || reply[0] != (kind == Kind::Access ? 2 : 5)) return false;
  const size_t length = size_t(reply[2]) << 8 | reply[3];
  if (length < 20 || length > size) return false;
  md5.begin();
  md5.add(reply, 4);
  md5.add(request_authenticator.data(), 16);
  md5.add(reply + 20, length - 20);
  md5.add(Secret.data(), Secret.size());
  const Digest expected = md5.end();
  return std::memcmp(expected.data(), reply + 4, 16) == 0;
}

struct Round {
  int answered = 0;
  int lost = 0;  // unanswered within the time-out, or a wrong reply
  double seconds = 0;
};

// One generator thread's share of the load: `count` requests to 127.0.0.1:`port` over
// Sockets_Per_Thread sockets.
Round sendShare(Kind kind, uint16_t port, int count, Clock::duration limit, uint64_t seed) {
  const Clock::duration timeout = kind == Kind::Access ? Request_Timeout : Accounting_Timeout;
  struct Slot {
    bool busy = false;
    Clock::time_point sent;
    Digest authenticator{};
  };
  struct Link {
    int fd = -1;
    std::array<Slot, 256> pending{};
    int inFlight = 0;
    uint8_t nextId = 0;
  };
  Round round;
  Md5 md5;
  std::vector<Link> links(Sockets_Per_Thread);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(port);
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (Link& link : links) {
    link.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (link.fd < 0 || ::connect(link.fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
      for (Link& open : links)
        if (open.fd >= 0) ::close(open.fd);
      round.lost = count;
      return round;
    }
  }
  std::mt19937_64 random(seed);
  int sent = 0;
  const Clock::time_point start = Clock::now();
  Clock::time_point next_sweep = start + timeout / 4;
  uint8_t buffer[4096];
  while (round.answered + round.lost < count && Clock::now() - start < limit) {
    for (Link& link : links) {
      while (link.inFlight < Window_Per_Socket && sent < count) {
        while (link.pending[link.nextId].busy) ++link.nextId;
        Slot& slot = link.pending[link.nextId];
        uint8_t packet[128];
        size_t size = 0;
        if (kind == Kind::Access) {
          for (size_t i = 0; i < 16; i += 8) {
            const uint64_t r = random();
            std::memcpy(slot.authenticator.data() + i, &r, 8);
          }
          size = accessRequest(md5, link.nextId, slot.authenticator, packet);
        } else {
          size = accountingRequest(md5, link.nextId, seed, sent, slot.authenticator, packet);
        }
        if (::send(link.fd, packet, size, 0) != static_cast<ssize_t>(size)) break;
        slot.busy = true;
        slot.sent = Clock::now();
        ++link.inFlight;
        ++link.nextId;
        ++sent;
      }
    }
    std::array<pollfd, Sockets_Per_Thread> fds{};
    for (int i = 0; i < Sockets_Per_Thread; ++i) fds[i] = {links[i].fd, POLLIN, 0};
    ::poll(fds.data(), fds.size(), 5);
    for (int i = 0; i < Sockets_Per_Thread; ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      Link& link = links[i];
      for (;;) {
        const ssize_t got = ::recv(link.fd, buffer, sizeof buffer, 0);
        if (got < 0) break;
        if (got < 20) continue;
        Slot& slot = link.pending[buffer[1]];
        if (!slot.busy) continue;  // late reply to a request given up
        slot.busy = false;
        --link.inFlight;
        if (isGoodAnswer(md5, kind, buffer, static_cast<size_t>(got), slot.authenticator))
          ++round.answered;
        else
          ++round.lost;
      }
    }
    const Clock::time_point now = Clock::now();
    if (now >= next_sweep) {
      next_sweep = now + timeout / 4;
      for (Link& link : links)
        for (Slot& slot : link.pending)
          if (slot.busy && now - slot.sent > timeout) {
            slot.busy = false;
            --link.inFlight;
            ++round.lost;
          }
    }
  }
  round.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (Link& link : links) ::close(link.fd);
  return round;
}

// The load: `count` requests with at most Generator_Threads x Sockets_Per_Thread x
// Window_Per_Socket in flight.
Round sendLoad(uint16_t port, int count, Clock::duration limit, Kind kind = Kind::Access) {
  static uint64_t seed = 1;
  const int threads = count < Generator_Threads ? 1 : Generator_Threads;
  std::vector<Round> shares(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    const int share = count / threads + (t < count % threads ? 1 : 0);
    workers.emplace_back([&, t, share, s = seed++] { shares[t] = sendShare(kind, port, share, limit, s); });
  }
  Round total;
  for (int t = 0; t < threads; ++t) {
    workers[t].join();
    total.answered += shares[t].answered;
    total.lost += shares[t].lost;
    total.seconds = std::max(total.seconds, shares[t].seconds);
  }
  return total;
}

uint16_t freeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  uint16_t port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

bool writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A server under test: started once, measured, stopped at the end of the run.
class Peer {
 public:
  explicit Peer(QString name) : name_(std::move(name)) {}
  virtual ~Peer() { stop(); }

  const QString& name() const { return name_; }
  const QString& error() const { return error_; }
  bool ready() const { return error_.isEmpty() && port_ != 0; }
  uint16_t port() const { return port_; }

  void start() {
    if (!folder_.isValid()) {
      error_ = QStringLiteral("no temporary folder");
      return;
    }
    port_ = freeUdpPort();
    if (!prepare()) {
      port_ = 0;
      return;
    }
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(folder_.filePath(QStringLiteral("output.log")));
    process_.start();
    if (!process_.waitForStarted(5000)) {
      error_ = name_ + QStringLiteral(" did not start: ") + process_.errorString();
      port_ = 0;
      return;
    }
    // Answering, and warmed up: its threads and caches in place.
    const Clock::time_point until = Clock::now() + Start_Limit;
    while (Clock::now() < until && process_.state() == QProcess::Running) {
      if (sendLoad(port_, 1, std::chrono::milliseconds(300)).answered == 1) {
        sendLoad(port_, 2000, std::chrono::seconds(10));
        return;
      }
      QThread::msleep(100);
    }
    error_ = name_ + QStringLiteral(" does not answer; its output: ") + folder_.filePath(QStringLiteral("output.log"));
    folder_.setAutoRemove(false);
    stop();
    port_ = 0;
  }

  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }

  // The accounting port; 0 for a peer measured on Access-Requests only.
  virtual uint16_t accountingPort() const { return 0; }

 protected:
  // Writes the peer's files and sets up process_; false with error_ set.
  virtual bool prepare() = 0;

  QString name_;
  QString error_;
  QTemporaryDir folder_;
  QProcess process_;
  uint16_t port_ = 0;
};

// What one benchmark of one peer answered, over its iterations.
struct Tally {
  std::string name;
  Peer* peer = nullptr;
  Kind kind = Kind::Access;
  long long answered = 0;
  long long lost = 0;
  double seconds = 0;

  void add(const Round& round) {
    answered += round.answered;
    lost += round.lost;
    seconds += round.seconds;
  }
  double rate() const { return seconds > 0 ? answered / seconds : 0; }
};

class AuthgatePeer : public Peer {
 public:
  explicit AuthgatePeer(bool forced_writes)
      : Peer(forced_writes ? QStringLiteral("authgate, forced writes") : QStringLiteral("authgate")),
        forced_writes_(forced_writes) {}
  uint16_t accountingPort() const override { return ready() ? acct_port_ : 0; }

 private:
  bool forced_writes_;
  uint16_t acct_port_ = 0;

  bool prepare() override {
    const QString bin = QCoreApplication::applicationDirPath();
    const QString program = bin + QStringLiteral("/authgate");
    if (!QFileInfo(program).isExecutable()) {
      error_ = QStringLiteral("no authgate beside the benchmark: ") + program;
      return false;
    }
    const QString folder = folder_.path() + QLatin1Char('/');
    const QString database = folder + QStringLiteral("data.fdb");
    if (!makeDatabase(database)) return false;
    // The engine's root folder beside the program makes it an embedded installation.
    QFile::link(bin + QStringLiteral("/firebird"), folder + QStringLiteral("firebird"));
    QDir(folder).mkpath(QStringLiteral("run"));
    acct_port_ = freeUdpPort();
    const QByteArray ini = QStringLiteral(
                               "[DATA]\nPATH_FILENAME=%1\n"
                               "[INTERNET]\nTYPE=2\n"
                               "[SESSION]\nTIMEOUT=%2\n"
                               "[IDLE_TIMEOUT]\nSECONDS=%3\n"
                               "[RADIUS]\nSECRET=%4\nBIND_ADDRESS=127.0.0.1\nAUTH_PORT=%5\nACCT_PORT=%6\n")
                               .arg(database)
                               .arg(Session_Timeout)
                               .arg(Idle_Timeout)
                               .arg(QString::fromStdString(Secret))
                               .arg(port_)
                               .arg(acct_port_)
                               .toUtf8();
    if (!writeFile(folder + QStringLiteral("radius.ini"), ini)) {
      error_ = QStringLiteral("cannot write radius.ini");
      return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZENTO_PROGRAM_FOLDER"), folder);
    environment.insert(QStringLiteral("FIREBIRD"), bin + QStringLiteral("/firebird"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("run"));
    environment.insert(QStringLiteral("TMPDIR"), folder_.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process_.setProcessEnvironment(environment);
    process_.setProgram(program);
    process_.setWorkingDirectory(folder_.path());
    return true;
  }

  // The shared database as authgate reads it: one Internet account in AUTH_NET and the
  // charged-by-volume mode with both time-outs in INT_VARS.
  bool makeDatabase(const QString& path) {
    FbConnectParams params;
    params.database = path;
    params.forcedWrites = forced_writes_;
    FbAttachment attachment;
    if (!attachment.create(params)) {
      error_ = QStringLiteral("cannot make the database: ") + attachment.lastError().message();
      return false;
    }
    const QStringList script = testkit::Radius_Schema();
    struct Row {
      QString sql;
      FbParams params;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (?, ?, ?)"),
         {101, QString::fromStdString(User), QString::fromStdString(Password)}},
        {QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"), {"INTER_TYPE", 2}},
        {QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"),
         {"INTER_SESS", static_cast<int>(Session_Timeout)}},
        {QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"),
         {"INTER_IDLE", static_cast<int>(Idle_Timeout)}},
    };
    bool done = true;
    for (const QString& sql : script) {
      FbTransaction transaction(attachment);
      done = done && transaction.start() && attachment.executeImmediate(transaction, sql) && transaction.commit();
    }
    for (const Row& row : rows) {
      FbTransaction transaction(attachment);
      FbStatement statement(attachment);
      done = done && transaction.start() && statement.prepare(transaction, row.sql) &&
             statement.execute(transaction, row.params) && transaction.commit();
    }
    if (!done) error_ = QStringLiteral("cannot fill the database: ") + attachment.lastError().message();
    attachment.detach();
    return done;
  }
};

class FreeRadiusPeer : public Peer {
 public:
  FreeRadiusPeer() : Peer(QStringLiteral("FreeRADIUS")) {}

 private:
  bool prepare() override {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("freeradius"),
                                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (program.isEmpty()) {
      error_ = QStringLiteral("freeradius is not installed (scripts/install-deps)");
      return false;
    }
    const QString folder = folder_.path();
    // Debian's defaults where they do not matter here; requests kept for duplicate
    // detection may not run out under the load.
    const QByteArray conf = QStringLiteral(R"(prefix = /usr
exec_prefix = /usr
sysconfdir = /etc
localstatedir = /var
sbindir = /usr/sbin
raddbdir = %1
confdir = ${raddbdir}
logdir = ${raddbdir}
run_dir = ${raddbdir}
db_dir = ${raddbdir}
libdir = /usr/lib/freeradius
dictdir = /usr/share/freeradius
pidfile = ${run_dir}/radiusd.pid
name = radiusd
max_request_time = 30
cleanup_delay = 5
max_requests = 1048576
hostname_lookups = no
log {
  destination = files
  file = ${logdir}/radius.log
  auth = no
}
security {
  allow_core_dumps = no
  max_attributes = 200
  reject_delay = 0
  status_server = no
}
thread pool {
  start_servers = 5
  max_servers = 32
  min_spare_servers = 3
  max_spare_servers = 10
  max_requests_per_server = 0
}
client bench {
  ipaddr = 127.0.0.1
  secret = %2
  require_message_authenticator = no
}
modules {
  pap {
  }
  files {
    filename = ${confdir}/users
  }
}
server default {
  listen {
    type = auth
    ipaddr = 127.0.0.1
    port = %3
  }
  authorize {
    files
    pap
  }
  authenticate {
    Auth-Type PAP {
      pap
    }
  }
}
)")
                                .arg(folder, QString::fromStdString(Secret))
                                .arg(port_)
                                .toUtf8();
    const QByteArray users = QStringLiteral("%1 Cleartext-Password := \"%2\"\n\tSession-Timeout = %3,\n\tIdle-Timeout = %4\n")
                                 .arg(QString::fromStdString(User), QString::fromStdString(Password))
                                 .arg(Session_Timeout)
                                 .arg(Idle_Timeout)
                                 .toUtf8();
    if (!writeFile(folder + QStringLiteral("/radiusd.conf"), conf) ||
        !writeFile(folder + QStringLiteral("/users"), users)) {
      error_ = QStringLiteral("cannot write the FreeRADIUS configuration");
      return false;
    }
    process_.setProgram(program);
    process_.setArguments({QStringLiteral("-f"), QStringLiteral("-d"), folder});
    process_.setWorkingDirectory(folder);
    return true;
  }
};

std::vector<std::unique_ptr<Peer>>& peers() {
  static std::vector<std::unique_ptr<Peer>> all;
  return all;
}

std::vector<std::unique_ptr<Tally>>& tallies() {
  static std::vector<std::unique_ptr<Tally>> all;
  return all;
}

void BM_Requests(benchmark::State& state, Tally* tally) {
  Peer* peer = tally->peer;
  if (!peer->ready()) {
    state.SkipWithError(peer->error().toStdString().c_str());
    return;
  }
  const bool access = tally->kind == Kind::Access;
  const uint16_t port = access ? peer->port() : peer->accountingPort();
  long long answered = 0, lost = 0;
  for (auto _ : state) {
    const Round round = sendLoad(port, access ? Requests_Per_Iteration : Accounting_Requests_Per_Iteration,
                                 Iteration_Limit, tally->kind);
    tally->add(round);
    answered += round.answered;
    lost += round.lost;
  }
  state.SetItemsProcessed(answered);
  state.counters["answered/s"] = benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kIsRate);
  state.counters["lost"] = static_cast<double>(lost);
}

}  // namespace
}  // namespace zento

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zento::FbClient::useRootFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));

  auto& peers = zento::peers();
  peers.push_back(std::make_unique<zento::AuthgatePeer>(false));
  peers.push_back(std::make_unique<zento::FreeRadiusPeer>());
  peers.push_back(std::make_unique<zento::AuthgatePeer>(true));
  auto& tallies = zento::tallies();
  for (auto& peer : peers) {
    peer->start();
    if (!peer->ready()) std::fprintf(stderr, "%s\n", qPrintable(peer->error()));
    // The forced-writes authgate answers Access-Requests as the other one does: only its
    // accounting is measured.
    const bool forced = peer->name().contains(QStringLiteral("forced"));
    for (const zento::Kind kind : {zento::Kind::Access, zento::Kind::Accounting}) {
      const bool accounting = kind == zento::Kind::Accounting;
      if ((forced && !accounting) || (accounting && peer->name() == QStringLiteral("FreeRADIUS"))) continue;
      auto tally = std::make_unique<zento::Tally>();
      tally->name = peer->name().toStdString() + (accounting ? "/AccountingRequests" : "/AccessRequests");
      tally->peer = peer.get();
      tally->kind = kind;
      benchmark::RegisterBenchmark(tally->name.c_str(), zento::BM_Requests, tally.get())
          ->Iterations(zento::Iterations)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
      tallies.push_back(std::move(tally));
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nRequests answered per second (%d in flight, loopback; Access-Requests PAP):\n",
              zento::Generator_Threads * zento::Sockets_Per_Thread * zento::Window_Per_Socket);
  for (auto& tally : tallies) {
    if (tally->peer->ready())
      std::printf("  %-42s %10.0f /s   lost %lld\n", tally->name.c_str(), tally->rate(), tally->lost);
    else
      std::printf("  %-42s not measured: %s\n", tally->name.c_str(), qPrintable(tally->peer->error()));
  }
  for (auto& peer : peers) peer->stop();
  tallies.clear();
  peers.clear();
  return 0;
}
