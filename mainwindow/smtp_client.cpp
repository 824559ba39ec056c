#include "mainwindow/smtp_client.h"

#include <QMetaObject>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

#include "core/services/debug_log.h"

namespace zento {

namespace {

constexpr long Session_Timeout_Seconds = 15;

struct TSession {
  QByteArray message;
  qsizetype sent = 0;
  std::atomic<bool>* abort = nullptr;
  std::function<bool()> log;
  std::function<void()> greeted;
  bool connected = false;
};

size_t Read_Message(char* buffer, size_t size, size_t count, void* data) {
  auto* session = static_cast<TSession*>(data);
  const qsizetype room = static_cast<qsizetype>(size * count);
  const qsizetype left = session->message.size() - session->sent;
  const qsizetype n = std::min(room, left);
  if (n > 0) memcpy(buffer, session->message.constData() + session->sent, static_cast<size_t>(n));
  session->sent += n;
  return static_cast<size_t>(n);
}

int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TSession*>(data)->abort->load() ? 1 : 0;
}

// The verb of a client command ("AUTH", "MAIL", "RCPT"...); the rest may hold the
// account, the password or an address. A line that is no command (the answers of an
// AUTH exchange) shows as such, never with its text.
QString Verb_Of(const QByteArray& line) {
  static const QList<QByteArray> verbs{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT",
                                       "DATA", "QUIT", "RSET", "NOOP", "VRFY"};
  const QByteArray verb = line.left(line.indexOf(' ')).toUpper();
  return verbs.contains(verb) ? QString::fromLatin1(verb) : QStringLiteral("(login data)");
}

int Debug_Hook(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  auto* session = static_cast<TSession*>(user);
  if (type == CURLINFO_HEADER_IN && !session->connected) {
    session->connected = true;
    session->greeted();
  }
  if (!session->log || !session->log()) return 0;
  const QByteArray bytes(data, static_cast<qsizetype>(size));
  for (const QByteArray& line : bytes.split('\n')) {
    const QByteArray text = line.trimmed();
    if (text.isEmpty()) continue;
    if (type == CURLINFO_HEADER_IN)
      Debug_Line(QStringLiteral("Smtp Response: ") + QString::fromLatin1(text));
    else if (type == CURLINFO_HEADER_OUT)
      Debug_Line(QStringLiteral("Smtp Command: ") + Verb_Of(text));
  }
  return 0;
}

void Global_Init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TSmtp_Client::TSmtp_Client(QObject* parent)
    : QObject(parent), alive_(std::make_shared<std::atomic<bool>>(true)) {
  Global_Init();
}

TSmtp_Client::~TSmtp_Client() { Stop(); }

void TSmtp_Client::Stop() {
  alive_->store(false);
  Abort();
  Join();
  // A new session may start again afterwards, with reports of its own.
  alive_ = std::make_shared<std::atomic<bool>>(true);
  busy_ = false;
}

void TSmtp_Client::Join() {
  if (worker_.joinable()) worker_.join();
}

void TSmtp_Client::Abort() { abort_ = true; }

bool TSmtp_Client::Start(const TSmtp_Job& job) {
  if (busy_) return false;
  Join();
  busy_ = true;
  abort_ = false;
  // What the worker needs of this object is taken here, on the main thread.
  worker_ = std::thread([this, job, alive = alive_, log = Log_Session] { Run(job, alive, log); });
  return true;
}

void TSmtp_Client::Run(const TSmtp_Job& job, const std::shared_ptr<std::atomic<bool>>& alive,
                       const std::function<bool()>& log) {
  // What goes back to the main thread, queued to this object (Qt drops it with the
  // object) and only while no Stop came in between.
  auto to_main = [this, alive](std::function<void()> step) {
    if (!alive->load()) return;
    QMetaObject::invokeMethod(
        this, [alive, step = std::move(step)] {
          if (alive->load()) step();
        },
        Qt::QueuedConnection);
  };

  TSession session;
  session.message = job.Message;
  session.abort = &abort_;
  session.log = log;
  session.greeted = [&] { to_main([this] { if (On_Connected) On_Connected(); }); };

  QString error;
  CURL* curl = curl_easy_init();
  curl_slist* recipients = nullptr;
  if (!curl) {
    error = QStringLiteral("the mail library could not start");
  } else {
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(job.Host);
    url.setPort(job.Port);
    // The path names the domain the client greets with.
    url.setPath(QLatin1Char('/') + (job.Sign_On.isEmpty() ? QStringLiteral("localhost") : job.Sign_On));
    const QByteArray url_text = url.toEncoded();
    const QByteArray from = ('<' + job.Mail_From + '>').toUtf8();
    const QByteArray user = job.User.toUtf8();
    const QByteArray password = job.Password.toUtf8();
    const QByteArray ca_file = job.Ca_File.toLocal8Bit();
    for (const QString& to : job.Recipients) recipients = curl_slist_append(recipients, ('<' + to + '>').toUtf8().constData());

    curl_easy_setopt(curl, CURLOPT_URL, url_text.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, Read_Message);
    curl_easy_setopt(curl, CURLOPT_READDATA, &session);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, Session_Timeout_Seconds);
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &session);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Debug_Hook);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &session);
    if (job.Use_Tls) {
      curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!ca_file.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file.constData());
      curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
      curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    } else {
      curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
    }
    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) error = QString::fromLatin1(curl_easy_strerror(result));
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
  }
  // Busy ends on the main thread right before the answer, so that a pass in between
  // never starts the same mail again and the handler may start the next one.
  if (!alive->load()) return;
  to_main([this, error] {
    busy_ = false;
    if (On_Done) On_Done(error);
  });
}

}  // namespace zento
