// Hosts without the link key on the workstation port: connections that never send a
// byte, from one address or from many, must not keep a workstation out, and each one
// that runs out of time counts against its own address.
#include <QElapsedTimer>
#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/open_file_limit.h"
#include "server_fixture.h"
#include "testkit/sim_wait.h"

using namespace zento;
using testkit::SimWorkstation;

namespace {

// TCP connections to the station that never send a byte, each from a local address of
// 127.0.0.0/8 chosen by the test. Connected without waiting, so that the station accepts
// them while they are made.
class IdleConnections {
 public:
  IdleConnections() = default;
  IdleConnections(const IdleConnections&) = delete;
  IdleConnections& operator=(const IdleConnections&) = delete;
  ~IdleConnections() {
    for (int fd : fds_) ::close(fd);
  }

  bool Open(uint32_t from, uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from);
    sockaddr_in station{};
    station.sin_family = AF_INET;
    station.sin_port = htons(port);
    station.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        (::connect(fd, reinterpret_cast<sockaddr*>(&station), sizeof station) != 0 && errno != EINPROGRESS)) {
      ::close(fd);
      return false;
    }
    fds_.push_back(fd);
    return true;
  }

  // The connections the system has made (or seen refused or closed since).
  int Settled() const {
    std::vector<pollfd> polls;
    for (int fd : fds_) polls.push_back(pollfd{fd, POLLOUT, 0});
    ::poll(polls.data(), polls.size(), 0);
    int n = 0;
    for (const pollfd& p : polls)
      if (p.revents != 0) ++n;
    return n;
  }
  int Count() const { return static_cast<int>(fds_.size()); }

 private:
  std::vector<int> fds_;
};

uint32_t Ip_Of(const char* text) { return QHostAddress(QString::fromLatin1(text)).toIPv4Address(); }

class HandshakeTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // The idle connections and the station's ends of them.
    ASSERT_GE(raiseOpenFileLimit(4096).soft, 3000u);
  }

  void start_with(const TWs_Handshake_Limits& limits) {
    server = std::make_unique<Ttcp_dm>(station, key);
    server->Set_Log([this](const QString& text, int, int) { log << text; });
    server->Set_Handshake_Limits(limits);
    ASSERT_TRUE(server->Open_Server(0));
    port = server->Server_Port();
  }

  // Opens the connections, running the station's events meanwhile, until the system has
  // made or refused each.
  bool hold(IdleConnections& idle, const std::vector<uint32_t>& from) {
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (!idle.Open(from[i], port)) return false;
      if (i % 25 == 0) QCoreApplication::processEvents();
    }
    return testkit::simWaitUntil([&] { return idle.Settled() == idle.Count(); }, 30000);
  }

  int logged_count(const QString& part) const {
    int n = 0;
    for (const QString& line : log) n += line.contains(part) ? 1 : 0;
    return n;
  }
};

TEST_F(HandshakeTest, AWorkstationConnectsWhileAThousandIdleConnectionsAreHeld) {
  struct Case {
    const char* name;
    int addresses;  // the thousand connections come from this many addresses of 127.2.0.0/16
    const char* refusal;
  };
  const Case cases[] = {
      {"from one address", 1, "refused for 10 minutes after 10 refusals"},
      {"from a thousand addresses", 1000, "ended for a newer one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reset();
    log.clear();
    start();
    std::vector<uint32_t> from;
    for (int i = 0; i < 1000; ++i) from.push_back(Ip_Of("127.2.0.1") + static_cast<uint32_t>(i % c.addresses));
    IdleConnections idle;
    ASSERT_TRUE(hold(idle, from));
    EXPECT_GE(logged_count(QLatin1String(c.refusal)), 1);

    QElapsedTimer took;
    took.start();
    SimWorkstation ws;
    ws.connectTo(port, key);
    ASSERT_TRUE(ws.waitForConnected(2000)) << took.elapsed() << " ms";
    EXPECT_LT(took.elapsed(), 2000);
    ws.sendLine("GETPARAMSLIST");
    EXPECT_EQ(ws.waitForLine().value_or("none"), QByteArray("PARAMS="));
  }
  // Not one refusal was taken for another address than the attacker's.
  EXPECT_EQ(logged_count(QStringLiteral(" 0.0.0.0")), 0);
  EXPECT_EQ(logged_count(QStringLiteral("127.0.0.1 refused")), 0);
}

TEST_F(HandshakeTest, AHandshakeThatRunsOutOfTimeCountsAgainstItsOwnAddress) {
  TWs_Handshake_Limits limits;
  limits.Deadline_Ms = 200;
  start_with(limits);
  const uint32_t attacker = Ip_Of("127.3.0.1");
  const QString timed_out = QStringLiteral("TLS handshake with 127.3.0.1 timed out");

  IdleConnections first;
  ASSERT_TRUE(hold(first, std::vector<uint32_t>(5, attacker)));
  ASSERT_TRUE(testkit::simWaitUntil([&] { return logged_count(timed_out) == 5; }, 5000));
  // Five refusals do not block the address yet: its workstation connects.
  SimWorkstation same_host;
  same_host.connectTo(port, key, QStringLiteral("X"), QStringLiteral("127.0.0.1"), QStringLiteral("127.3.0.1"));
  EXPECT_TRUE(same_host.waitForConnected());
  same_host.disconnectFromStation();

  IdleConnections more;
  ASSERT_TRUE(hold(more, std::vector<uint32_t>(5, attacker)));
  ASSERT_TRUE(testkit::simWaitUntil([&] { return logged(QStringLiteral("127.3.0.1 refused for 10 minutes")); }, 5000));
  EXPECT_EQ(logged_count(timed_out), 10);
  EXPECT_EQ(logged_count(QStringLiteral(" 0.0.0.0")), 0);

  SimWorkstation blocked;
  blocked.connectTo(port, key, QStringLiteral("X"), QStringLiteral("127.0.0.1"), QStringLiteral("127.3.0.1"));
  EXPECT_FALSE(blocked.waitForConnected(2000));
  SimWorkstation other;
  other.connectTo(port, key);
  EXPECT_TRUE(other.waitForConnected());
}

TEST_F(HandshakeTest, TheHandshakesUnderWayAreBoundedPerAddressAndInAll) {
  TWs_Handshake_Limits limits;
  limits.Per_Address = 3;
  limits.Total = 5;
  limits.Deadline_Ms = 60000;
  start_with(limits);
  struct Step {
    const char* from;
    int connections;
    int under_way;        // handshakes under way after the step, in all
    int under_way_first;  // of them, from 127.4.0.1
    const char* logged;   // a line this step writes
  };
  // Three from one address are under way and the fourth is refused; then the bound of
  // all makes the oldest handshakes give way to newer ones.
  const Step steps[] = {
      {"127.4.0.1", 4, 3, 3, "Connection from 127.4.0.1 refused: 3 TLS handshakes of that address are under way"},
      {"127.4.0.2", 2, 5, 3, nullptr},
      {"127.4.0.3", 2, 5, 1, "TLS handshake with 127.4.0.1 ended for a newer one: 5 TLS handshakes were under way"},
  };
  std::vector<std::unique_ptr<IdleConnections>> held;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.from);
    held.push_back(std::make_unique<IdleConnections>());
    ASSERT_TRUE(hold(*held.back(), std::vector<uint32_t>(step.connections, Ip_Of(step.from))));
    EXPECT_TRUE(testkit::simWaitUntil(
        [&] {
          return server->Handshakes_Under_Way() == step.under_way &&
                 server->Handshakes_Under_Way_From(Ip_Of("127.4.0.1")) == step.under_way_first;
        },
        2000))
        << server->Handshakes_Under_Way() << " " << server->Handshakes_Under_Way_From(Ip_Of("127.4.0.1"));
    if (step.logged) {
      EXPECT_TRUE(logged(QLatin1String(step.logged)));
    }
  }
  // The second displacement was within the minute of the first line: no line of its own.
  EXPECT_EQ(logged_count(QStringLiteral("ended for a newer one")), 1);
  SimWorkstation ws;
  ws.connectTo(port, key);
  EXPECT_TRUE(ws.waitForConnected());
  EXPECT_TRUE(testkit::simWaitUntil([&] { return server->Handshakes_Under_Way() == 4; }, 2000));
}

}  // namespace
