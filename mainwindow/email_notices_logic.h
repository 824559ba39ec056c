#pragma once
// TEmail_Notices: the mailing of chosen events. Events are queued as they are logged
// (core/notices/email_event_queue.h); every seventh main-timer tick (with EMAIL_HAS) one
// pass turns the queued events into at most one e-mail per recipient group (the first
// three groups), each with all of that group's events of the pass in queue order, and
// sends the outgoing e-mails one after the other through the SMTP client. An e-mail
// leaves the outgoing list once sent and also when its session failed (it is not tried
// again); a pass sends the next waiting e-mail also when no new events came.
//
// The e-mail settings window's test button sends its own mail through Send_Email; while
// that window is open (mainwindow/services/email_settings_window.h) it hears the progress
// (1658: 3 connected, 1 sent, 0 error). A test mail never takes a queued e-mail off the
// list.
//
// Main thread only.

#include <QString>

#include <QStringList>

#include <functional>
#include <vector>

#include "mainwindow/email_message_logic.h"

#include "platform/messages.h"

namespace zento {

class TSmtp_Client;

// The account a mail is sent with: the SMTP_* settings, or the e-mail settings window's
// fields for its test mail.
struct TSmtp_Account {
  QString Server;
  QString Port;
  QString User;
  QString Password;
  QString Recipient;  // of a mail without its own recipients (the test mail)
  QString Sender;
  QString Reply_To;
  bool Ssl = false;
};
// The account of the settings (SMTP_SRV, SMTP_PORT, ...).
TSmtp_Account Settings_Smtp_Account();

// The test mail's body and subject.
extern const char* const Test_Mail_Body;
extern const char* const Test_Mail_Subject;

// Main-timer ticks between two passes.
constexpr int Email_Pass_Ticks = 7;

class TEmail_Notices {
 public:
  explicit TEmail_Notices(TSmtp_Client& client);
  // A session still running is ended first: its hooks reach this object.
  ~TEmail_Notices();
  TEmail_Notices(const TEmail_Notices&) = delete;
  TEmail_Notices& operator=(const TEmail_Notices&) = delete;

  // Main timer; true when this tick ran a pass.
  bool Email_Tick();
  // One pass (BuildEmailQueue).
  void BuildEmailQueue();
  // The first outgoing e-mail, when the client is idle.
  void SendNextEmail();
  // One mail with the SMTP settings: an empty subject is "Zentonet Message", empty
  // recipients are SMTP_RECIP. False when it could not start (the client is busy, no
  // server or no recipient).
  bool Send_Email(const QString& body, const QString& subject, const QString& recipients);
  // One mail with files to `recipients` (the statistics page to the support address),
  // outside the queue; `done` hears its end once (an empty error: sent). False when it
  // could not start (the client is busy, no server or no recipient).
  bool Send_Email_With_Files(const QString& body, const QString& subject, const QStringList& recipients,
                             const std::vector<TEmail_Attachment>& files, std::function<void(const QString&)> done);
  // The settings window's test mail with its own account, to the account's recipient;
  // the settings are neither used nor changed. A mail that cannot start (the client is
  // busy, no server or no recipient) is told to the window as an error.
  bool Send_Test_Email(const TSmtp_Account& account);

  // Set at the start of the window's destruction: no more passes.
  void Set_Destroying(bool value) { destroying_ = value; }

  // The "Email" box of the debug panel: the session is logged while it is checked.
  std::function<bool()> Log_Email;
  // An authority file for the server's certificate in place of the system's (tests).
  QString Ca_File;

 private:
  bool Logging() const { return Log_Email && Log_Email(); }
  bool Start(const TSmtp_Account& account, const QString& body, const QString& subject, const QStringList& to,
             bool queued, const std::vector<TEmail_Attachment>& files = {});
  void On_Connected();
  void On_Done(const QString& error);
  void Tell_Settings_Window(int state) const;

  TSmtp_Client& client_;
  int ticks_ = 0;
  bool destroying_ = false;
  // The session running is of the first outgoing e-mail (not a test mail).
  bool sending_queued_ = false;
  // The end of the running mail with files goes here rather than to the settings window.
  std::function<void(const QString&)> files_done_;
};

}  // namespace zento
