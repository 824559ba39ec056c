#pragma once
// An SMTP server for tests: testkit/smtp_test_server.py (Debian's python3-aiosmtpd) on a
// free port of 127.0.0.1, in a folder of its own, where each received message is written
// as a JSON record. With TLS it offers STARTTLS on a throw-away certificate for
// 127.0.0.1, made with openssl in that folder (its file is the authority the client is to
// trust); with an account it offers AUTH LOGIN over TLS for that account only.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

namespace zento::testkit {

class SimSmtpServer {
 public:
  struct Options {
    bool tls = false;
    QString user;      // with TLS: the one account AUTH accepts
    QString password;
    QStringList refused;  // recipients refused at RCPT TO
  };

  SimSmtpServer() = default;
  ~SimSmtpServer();
  SimSmtpServer(const SimSmtpServer&) = delete;
  SimSmtpServer& operator=(const SimSmtpServer&) = delete;

  // Makes the certificate (with TLS), starts the server and waits for its port; false
  // with the reason in error().
  bool start(const Options& options);
  uint16_t port() const { return port_; }
  // The certificate the server shows (with TLS).
  QString certificateFile() const;
  const QString& error() const { return error_; }

  // The messages received so far, in order of arrival (mail_from, rcpt_tos, commands,
  // tls, auth_user, helo, data).
  QList<QJsonObject> messages() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  uint16_t port_ = 0;
  QString error_;
};

}  // namespace zento::testkit
