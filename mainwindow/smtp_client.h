#pragma once
// TSmtp_Client: the main station's SMTP client (libcurl), one e-mail at a time on a worker
// thread of its own, so that a slow or silent server never holds up the main thread. What
// the session does is told back on the thread that made the client: the server answered
// (connected), and the end (sent, or the error text).
//
// With TLS on, the session goes over STARTTLS and logs in with AUTH LOGIN; the server's
// certificate is always verified (against the system's authorities, or the file named in
// Ca_File). Without TLS there is neither STARTTLS nor AUTH, and no credentials leave the
// computer. libcurl greets with EHLO in both cases (and falls back to HELO itself).
//
// Session lines reach the debug log only while Log_Session says so: every server line,
// and of each command only its verb, so that neither the account nor the password nor the
// mail itself is ever logged.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace zento {

struct TSmtp_Job {
  QString Host;
  int Port = 25;
  bool Use_Tls = false;
  QString User;      // account (and, with TLS, the login)
  QString Password;  // with TLS only; never logged
  QString Sign_On;   // the name the client greets with
  QString Mail_From;
  QStringList Recipients;
  QByteArray Message;  // the whole message, headers and body, CRLF lines
  QString Ca_File;     // empty: the system's authorities
};

class TSmtp_Client : public QObject {
 public:
  explicit TSmtp_Client(QObject* parent = nullptr);
  // Aborts a session still running and waits for its thread.
  ~TSmtp_Client() override;

  // False while a session runs.
  bool Idle() const { return !busy_; }
  // Starts a session unless one runs (false then).
  bool Start(const TSmtp_Job& job);
  // Ends a running session as soon as libcurl lets it; its end is still reported.
  void Abort();
  // Aborts a running session and waits until its thread has ended; nothing of it is
  // reported any more and the hooks are no longer called.
  void Stop();

  // Main thread: the server greeted.
  std::function<void()> On_Connected;
  // Main thread: the session ended; an empty error text means sent.
  std::function<void(const QString& error)> On_Done;
  // Any thread: whether session lines go to the debug log now.
  std::function<bool()> Log_Session;

 private:
  void Run(const TSmtp_Job& job, const std::shared_ptr<std::atomic<bool>>& alive, const std::function<bool()>& log);
  void Join();

  std::atomic<bool> busy_{false};
  std::atomic<bool> abort_{false};
  std::thread worker_;
  // Answers from the worker are queued to this object; cleared first in the destructor.
  std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace zento
