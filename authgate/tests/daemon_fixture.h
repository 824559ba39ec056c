#pragma once
// The daemon on free loopback ports over an embedded test database of its own, with the
// tables and the procedure it uses, a program folder of its own for "radius.ini", and a
// small gateway that sends requests and waits for the answers while the daemon's event
// loop runs.

#include "testkit/radius_schema.h"
#include "authgate/accounting_worker.h"
#include "authgate/radius_daemon.h"
#include "authgate/radius_packet.h"
#include "database/fb/fb_result_set.h"
#include "database/tests/fb_test_support.h"
#include "platform/cp1253.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zento::radius::test {

inline const std::string Secret = "a-secret-longer-than-sixteen";


// Runs the event loop of this thread until `done` holds or the time is up.
inline bool processUntil(const std::function<bool()>& done, int timeout_ms = 5000) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Runs the event loop for a while (to show that nothing happens).
inline void processFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline Bytes bytesOf(const QByteArray& data) { return Bytes(data.begin(), data.end()); }
inline QByteArray toQByteArray(const Bytes& data) {
  return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}
inline std::span<const uint8_t> spanOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A request as a gateway builds it.
struct Request {
  uint8_t code = Code_Access_Request;
  uint8_t identifier = 1;
  Authenticator authenticator{};
  Bytes attributes;

  Request& text(uint8_t type, const std::string& value) {
    appendAttribute(attributes, type, spanOf(value));
    return *this;
  }
  Request& number(uint8_t type, uint32_t value) {
    appendIntAttribute(attributes, type, value);
    return *this;
  }

  static Request access(const std::string& user, const std::string& password, uint8_t id = 1) {
    Request request;
    request.identifier = id;
    for (size_t i = 0; i < request.authenticator.size(); ++i)
      request.authenticator[i] = static_cast<uint8_t>(17 * i + id);
    request.text(Type_User_Name, user);
    const Bytes hidden = hidePassword(password, Secret, request.authenticator);
    appendAttribute(request.attributes, Type_User_Password, hidden);
    return request;
  }

  static Request accounting(const std::string& session, const std::string& user, uint32_t status, uint8_t id = 1) {
    Request request;
    request.code = Code_Accounting_Request;
    request.identifier = id;
    request.text(Type_User_Name, user).number(Type_Acct_Status_Type, status);
    if (!session.empty()) request.text(Type_Acct_Session_Id, session);
    return request;
  }

  // The datagram; an Accounting-Request gets its authenticator from the secret (RFC 2866).
  QByteArray datagram(const std::string& secret = Secret) const {
    const uint16_t length = static_cast<uint16_t>(Header_Size + attributes.size());
    std::string bytes;
    bytes += static_cast<char>(code);
    bytes += static_cast<char>(identifier);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xFF);
    if (code == Code_Accounting_Request) {
      bytes += std::string(Authenticator_Size, '\0');
      bytes += std::string(attributes.begin(), attributes.end());
      const std::string digest = MD5_Str(bytes + secret);
      bytes.replace(4, Authenticator_Size, digest);
    } else {
      bytes += std::string(authenticator.begin(), authenticator.end());
      bytes += std::string(attributes.begin(), attributes.end());
    }
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
};

// The answer of the daemon, decoded.
struct Reply {
  QByteArray bytes;
  uint8_t code() const { return static_cast<uint8_t>(bytes.at(0)); }
  // Attribute type -> 32-bit value of every number attribute of the reply.
  std::map<uint8_t, uint32_t> numbers() const {
    std::map<uint8_t, uint32_t> out;
    for (qsizetype at = 20; at + 2 <= bytes.size();) {
      const uint8_t type = static_cast<uint8_t>(bytes[at]);
      const uint8_t length = static_cast<uint8_t>(bytes[at + 1]);
      if (length < 2 || at + length > bytes.size()) break;
      if (length == 6) {
        uint32_t value = 0;
        for (int i = 2; i < 6; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        out[type] = value;
      }
      at += length;
    }
    return out;
  }
  // The Response Authenticator is right for the request (RFC 2865 section 3).
  bool authenticatorOk(const QByteArray& request, const std::string& secret = Secret) const {
    std::string input(bytes.constData(), 4);
    input += std::string(request.constData() + 4, Authenticator_Size);
    input += std::string(bytes.constData() + 20, static_cast<size_t>(bytes.size() - 20));
    return MD5_Str(input + secret) == std::string(bytes.constData() + 4, Authenticator_Size);
  }
};

// One gateway socket on a loopback address of its own choosing.
class Gateway {
 public:
  explicit Gateway(const QString& address = QStringLiteral("127.0.0.1")) {
    socket_.bind(QHostAddress(address), 0);
  }
  bool isBound() const { return socket_.state() == QAbstractSocket::BoundState; }

  void send(uint16_t port, const QByteArray& datagram) {
    socket_.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), port);
  }
  // The next answer within the time, while the event loop runs.
  std::optional<Reply> receive(int timeout_ms = 3000) {
    if (!processUntil([&] { return socket_.hasPendingDatagrams(); }, timeout_ms)) return std::nullopt;
    return Reply{socket_.receiveDatagram().data()};
  }
  // Answers that have arrived by now, taken without waiting.
  int drain() {
    int count = 0;
    for (; socket_.hasPendingDatagrams(); ++count) socket_.receiveDatagram();
    return count;
  }
  std::optional<Reply> exchange(uint16_t port, const QByteArray& datagram, int timeout_ms = 3000) {
    send(port, datagram);
    return receive(timeout_ms);
  }

 private:
  QUdpSocket socket_;
};

class DaemonTest : public zento::test::FbDatabaseTest {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "authgate_tests";
      static char* argv[] = {name, nullptr};
      app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
  }
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  void TearDown() override { daemon.reset(); }

  // The database with its tables, one account and, when given, INT_VARS rows.
  void makeDatabase(std::optional<int> inter_type = std::nullopt, std::optional<int> inter_sess = std::nullopt,
                    std::optional<int> inter_idle = std::nullopt) {
    openDatabase(testkit::Radius_Schema());
    run(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (?, ?, ?)"),
        {101, QStringLiteral("Room101"), QStringLiteral("pass101")});
    auto setting = [&](const char* name, std::optional<int> value) {
      if (value) run(QStringLiteral("insert into INT_VARS (VAR_NAME, VAR_VALUE) values (?, ?)"), {name, *value});
    };
    setting("INTER_TYPE", inter_type);
    setting("INTER_SESS", inter_sess);
    setting("INTER_IDLE", inter_idle);
  }

  QString iniPath() const { return folder_.filePath(QStringLiteral("radius.ini")); }
  QString programFolder() const { return folder_.path() + QLatin1Char('/'); }

  // "radius.ini" with the test's database, secret and loopback address, plus `extra` lines.
  void writeIni(int mode, const QString& extra = QString(), int session = 0, int idle = 0) {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString text = QStringLiteral(
                             "[DATA]\nPATH_FILENAME=%1\n[INTERNET]\nTYPE=%2\n[SESSION]\nTIMEOUT=%3\n"
                             "[IDLE_TIMEOUT]\nSECONDS=%4\n[RADIUS]\nSECRET=%5\nBIND_ADDRESS=127.0.0.1\n")
                             .arg(db.path())
                             .arg(mode)
                             .arg(session)
                             .arg(idle)
                             .arg(QString::fromStdString(Secret)) +
                         extra;
    file.write(text.toUtf8());
  }

  // Options with only the program folder set.
  TTcpDaemon::Options folderOptions() const {
    TTcpDaemon::Options options;
    options.programFolder = programFolder();
    return options;
  }

  // Makes and starts the daemon on free ports.
  void startDaemon(bool expect_loaded = true) {
    TTcpDaemon::Options options;
    options.programFolder = programFolder();
    options.embedded = true;
    options.authPort = 0;
    options.acctPort = 0;
    options.retryIntervalMs = retry_ms;
    options.verbose = verbose;
    options.refusalLogIntervalMs = refusal_interval_ms;
    options.makeWorker = [](const FbConnectParams& params, bool paused) {
      return std::make_unique<TAccountingWorker>(params, paused, TAccountingWorker::Timing{20, 200, 100, 5000});
    };
    daemon = std::make_unique<TTcpDaemon>(options);
    daemon->setLogHook([this](LogLevel level, const QString& text) {
      log += text + QLatin1Char('\n');
      levels.push_back(level);
    });
    daemon->setStatusHook([this](int status) { statuses.push_back(status); });
    QString error;
    ASSERT_TRUE(daemon->Start(&error)) << error.toStdString();
    ASSERT_EQ(daemon->isLoaded(), expect_loaded) << log.toStdString();
  }

  uint16_t authPort() const { return daemon->authPort(); }
  uint16_t acctPort() const { return daemon->acctPort(); }

  // (BYTES_IN, BYTES_OUT) of an ACCT_NET row, none when there is none.
  std::optional<std::pair<int64_t, int64_t>> acctRow(const QString& session, int aa) {
    const FbRow row = firstRow(QStringLiteral("select BYTES_IN, BYTES_OUT from ACCT_NET where SESSION = ? and AA = ?"),
                               {session, aa});
    if (row.isEmpty()) return std::nullopt;
    return std::make_pair(row.value(0).toInt64(), row.value(1).toInt64());
  }

  QString iniText() const {
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? Cp1253_Decode(file.readAll()) : QString();
  }

  QTemporaryDir folder_;
  int retry_ms = 200;
  // Every line, the packet dumps too, unless a test asks for the service's default: the
  // tests read them (no password may reach them).
  bool verbose = true;
  int refusal_interval_ms = 60000;
  // The levels of the lines in `log`, in order.
  std::vector<LogLevel> levels;
  std::unique_ptr<TTcpDaemon> daemon;
  QString log;
  std::vector<int> statuses;
  static inline std::unique_ptr<QCoreApplication> app_;
};

}  // namespace zento::radius::test
