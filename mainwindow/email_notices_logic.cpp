/*
 * Gathers logged events into one HTML mail per recipient group and sends the mails one at a time
 * through an SMTP client held by reference. A pass empties the event list into the outgoing list;
 * after that a session that ends well starts the next waiting mail. Queued mails, test mails and
 * mails with files share the one client, so a start is refused while it is busy. sending_queued_
 * and files_done_ remember which kind is running, and the end of the session is handled by them.
 */
#include "mainwindow/email_notices_logic.h"

#include <QDateTime>

#include <array>
#include <memory>

#include "core/notices/email_notices.h"
#include "core/rooms/global_lists.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "mainwindow/email_message_logic.h"
#include "mainwindow/services/email_settings_window.h"
#include "mainwindow/smtp_client.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr int Smtp_Error = 0;
constexpr int Smtp_Sent = 1;
constexpr int Smtp_Connected = 3;

}  // namespace

TEmail_Notices::TEmail_Notices(TSmtp_Client& client) : client_(client) {
  // The hooks capture this object, so they may stay set only as long as it lives; the destructor
  // clears them.
  client_.On_Connected = [this] { On_Connected(); };
  client_.On_Done = [this](const QString& error) { On_Done(error); };
  client_.Log_Session = [this] { return Logging(); };
}

TEmail_Notices::~TEmail_Notices() {
  client_.Stop();
  client_.On_Connected = nullptr;
  client_.On_Done = nullptr;
  client_.Log_Session = nullptr;
}

bool TEmail_Notices::Email_Tick() {
  if (!Settings.EMAIL_HAS) return false;
  // Calls 1 to 6 only count; the 7th sets the counter back to 0 and runs the pass. While EMAIL_HAS
  // is off the counter stands still.
  if (++ticks_ < Email_Pass_Ticks) return false;
  ticks_ = 0;
  BuildEmailQueue();
  return true;
}

void TEmail_Notices::BuildEmailQueue() {
  // While a session runs nothing is taken from the event list, so its events wait for a later
  // pass.
  if (destroying_ || !client_.Idle()) return;
  std::array<std::unique_ptr<Email_Obj>, Email_Rcpt_Mask_Slots> mails;
  {
    TMyThreadList<Email_Gegonos>::ListGuard events(Email_Events_List);
    while (!events.list().isEmpty()) {
      // The event is owned here and freed at the end of its round, also when no group wants it.
      std::unique_ptr<Email_Gegonos> event(Email_Events_List.removeAt(0));
      if (!event) continue;
      const QString row = event->Html_Row();
      TMyThreadList<Email_Rcpt_Obj>::ListGuard recipients(Email_Rcpt_List);
      for (int index = 0; index < recipients.list().size() && index < Email_Rcpt_Mask_Slots; ++index) {
        const Email_Rcpt_Obj* group = recipients.list()[index];
        if (!group || !group->Wants_Event(event->CODE)) continue;
        // A group's position in the recipient list is its slot. With events A, B and C and a group
        // that wants A and C, A makes the mail and C adds its row to it.
        auto& mail = mails[static_cast<size_t>(index)];
        if (!mail)
          mail = std::make_unique<Email_Obj>(row, group->ADDRESS);
        else
          mail->ROWS += row;
      }
    }
  }
  // Both list guards have ended here; the outgoing list takes over each mail.
  for (auto& mail : mails)
    if (mail) Emails_List.Add(mail.release());
  // Also without new events: an e-mail still waiting goes out now.
  SendNextEmail();
}

void TEmail_Notices::SendNextEmail() {
  if (!client_.Idle()) return;
  QString body;
  QString addresses;
  {
    // The texts are copied and the guard ends before Start, because a failed start deletes the
    // entry from this same list.
    const auto guard = Emails_List.readLocked();
    if (guard.list().isEmpty() || !guard.list().first()) return;
    body = guard.list().first()->Html_Table();
    addresses = guard.list().first()->ADDRESSES;
  }
  if (!Start(Settings_Smtp_Account(), body, QString(),
             Email_Addresses(addresses.trimmed().isEmpty() ? Settings.SMTP_RECIP : addresses), true)) {
    // A mail that cannot even start (no server, no recipient) would block the list.
    Delete_Email_Obj(0);
    Tell_Settings_Window(Smtp_Error);
  }
}

const char* const Test_Mail_Body = "This is a test message ...";
const char* const Test_Mail_Subject = "Test from Zentonet";

TSmtp_Account Settings_Smtp_Account() {
  const TSettings& s = Settings;
  return {s.SMTP_SRV, s.SMTP_PORT, s.SMTP_USER, s.SMTP_PSWD, s.SMTP_RECIP, s.SMTP_SEND, s.SMTP_REPLY, s.SMTP_SSL};
}

bool TEmail_Notices::Send_Email(const QString& body, const QString& subject, const QString& recipients) {
  return Start(Settings_Smtp_Account(), body, subject,
               Email_Addresses(recipients.trimmed().isEmpty() ? Settings.SMTP_RECIP : recipients), false);
}

bool TEmail_Notices::Send_Test_Email(const TSmtp_Account& account) {
  if (Start(account, QString::fromLatin1(Test_Mail_Body), QString::fromLatin1(Test_Mail_Subject),
            Email_Addresses(account.Recipient), false))
    return true;
  Tell_Settings_Window(Smtp_Error);
  return false;
}

bool TEmail_Notices::Send_Email_With_Files(const QString& body, const QString& subject, const QStringList& recipients,
                                           const std::vector<TEmail_Attachment>& files,
                                           std::function<void(const QString&)> done) {
  if (!Start(Settings_Smtp_Account(), body, subject, recipients, false, files)) return false;
  // Stored only after the start succeeded, so a refused mail leaves no callback behind for the end
  // of another session.
  files_done_ = std::move(done);
  return true;
}

bool TEmail_Notices::Start(const TSmtp_Account& account, const QString& body, const QString& subject,
                           const QStringList& to, bool queued, const std::vector<TEmail_Attachment>& files) {
  if (!client_.Idle()) return false;
  if (to.isEmpty() || account.Server.trimmed().isEmpty()) {
    if (Logging()) Debug_Line(QStringLiteral("<font color=\"clRed\"><b>Error</b></font>, no server or no recipient"));
    return false;
  }
  TEmail_Message message;
  message.From_Name = account.Sender;
  message.From_Address = account.User;
  message.To = to;
  message.Reply_To = account.Reply_To;
  message.Subject = subject;
  message.Html_Body = body;

  TSmtp_Job job;
  job.Host = account.Server.trimmed();
  bool port_ok = false;
  job.Port = account.Port.trimmed().toInt(&port_ok);
  // A port that is no number or out of range becomes 25: "abc", "0" and "70000" all do, "587"
  // stays.
  if (!port_ok || job.Port <= 0 || job.Port > 65535) job.Port = 25;
  job.Use_Tls = account.Ssl;
  job.User = account.User;
  // Without TLS the job carries no password.
  if (job.Use_Tls) job.Password = account.Password;
  job.Sign_On = account.Sender;
  job.Mail_From = account.User;
  job.Recipients = to;
  job.Message = Email_Message_Bytes(message, files, QDateTime::currentDateTime());
  job.Ca_File = Ca_File;
  if (!client_.Start(job)) return false;
  // Set only once the client took the job; On_Done reads it to know whether the first outgoing
  // mail is the one that ended.
  sending_queued_ = queued;
  return true;
}

void TEmail_Notices::Tell_Settings_Window(int state) const {
  const WindowHandle window = Email_Settings_Window().Handle();
  if (window != No_Window) PostMessage(window, WM_SMTP_STATE, static_cast<uintptr_t>(state), 0);
}

void TEmail_Notices::On_Connected() {
  if (Logging()) Debug_Line(QStringLiteral("Smtp Connected"));
  Tell_Settings_Window(Smtp_Connected);
}

void TEmail_Notices::On_Done(const QString& error) {
  // Both marks are cleared before anything else runs, since SendNextEmail or the callback below
  // may start a session that sets them anew.
  const bool queued = std::exchange(sending_queued_, false);
  if (auto done = std::exchange(files_done_, nullptr)) {
    if (Logging()) Debug_Line(error.isEmpty() ? QStringLiteral("sending email done !") : QStringLiteral("Error=") + error.toHtmlEscaped());
    done(error);
    if (!destroying_) SendNextEmail();
    return;
  }
  if (!error.isEmpty()) {
    if (Logging())
      Debug_Line(QStringLiteral("<font color=\"clRed\"><b>Error=") + error.toHtmlEscaped() +
                 QStringLiteral("</b></font>, stopped sending email"));
    Tell_Settings_Window(Smtp_Error);
    // A failed queued mail is dropped, and the next one is not started here: it waits for the next
    // pass.
    if (queued) Delete_Email_Obj(0);
    return;
  }
  if (Logging()) Debug_Line(QStringLiteral("<b><font color=\"clBlue\">sending email done !"));
  Tell_Settings_Window(Smtp_Sent);
  // The sent mail must leave the list first, because SendNextEmail takes the first entry and would
  // send it again.
  if (queued) Delete_Email_Obj(0);
  if (!destroying_) SendNextEmail();
}

}  // namespace zento
