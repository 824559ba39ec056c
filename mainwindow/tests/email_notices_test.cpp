// The e-mail notices against a real SMTP server (testkit/smtp_test_server.py on
// python3-aiosmtpd, on a free loopback port): which events become which mails, what the
// mail looks like, STARTTLS with AUTH LOGIN, and what happens to a mail the server refuses.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QRegularExpression>

#include "core/events/event_codes.h"
#include "core/events/event_names.h"
#include "core/notices/email_event_queue.h"
#include "core/notices/email_notices.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/email_message_logic.h"
#include "mainwindow/email_notices_logic.h"
#include "mainwindow/smtp_client.h"
#include "platform/cp1253.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_email_settings_window.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/sim_smtp_server.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Follows an event from the queue to the mail that a test SMTP server receives, and checks the
// text of a message on its own. BuildEmailQueue turns the waiting events into mails on Emails_List
// and the client sends them one after another while the test runs the event loop. The outcome is
// read from three places: the server's records, the WM_SMTP_STATE messages caught by the recorder
// and the lines of the fake debug log. The server has to be started before anything is sent,
// because its port goes into the settings.
const QString Account = QStringLiteral("desk@hotel.test");
const QString Secret = QStringLiteral("s3cr3t-pw");

// The body of a quoted-printable message text, as bytes.
QByteArray Qp_Decode(const QByteArray& text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An "=" counts as an escape only with two characters after it; nearer to the end it is copied
    // as it is. "=C4" becomes the one byte 0xC4, and "=" before a line end is a soft break, which
    // vanishes together with that line end.
    if (text[i] == '=' && i + 2 < text.size()) {
      if (text[i + 1] == '\r' && text[i + 2] == '\n') {
        i += 2;
        continue;
      }
      out += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One message as the server recorded it. Headers and Body split the raw text at its first blank
// line; Body then undoes the quoted-printable, decodes the bytes as Windows-1253 and trims the
// ends, so tests can compare readable Greek text.
struct TMail {
  QJsonObject record;
  QString Data() const { return record.value(QStringLiteral("data")).toString(); }
  QString Headers() const { return Data().section(QStringLiteral("\r\n\r\n"), 0, 0); }
  QString Body() const {
    return Cp1253_Decode(Qp_Decode(Data().section(QStringLiteral("\r\n\r\n"), 1).toLatin1())).trimmed();
  }
  QStringList Commands() const {
    QStringList out;
    for (const QJsonValue& v : record.value(QStringLiteral("commands")).toArray()) out << v.toString();
    return out;
  }
  QStringList Recipients() const {
    QStringList out;
    for (const QJsonValue& v : record.value(QStringLiteral("rcpt_tos")).toArray()) out << v.toString();
    return out;
  }
};

class EmailNoticesTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // Settings is global and nearly every field below is changed, so the whole of it is copied
    // here and put back in TearDown.
    saved_ = Settings;
    Reset_Global_Lists();
    Add_Room(101, QStringLiteral("101"));
    Add_Room(102, QStringLiteral("102"));
    Settings.EMAIL_HAS = true;
    Settings.SMTP_SRV = QStringLiteral("127.0.0.1");
    Settings.SMTP_USER = Account;
    Settings.SMTP_PSWD = Secret;
    Settings.SMTP_SEND = QStringLiteral("Hotel-Name");
    Settings.SMTP_REPLY.clear();
    Settings.SMTP_RECIP = QStringLiteral("recip@hotel.test");
    Settings.SMTP_SSL = false;
    // Makes the recorder the settings window, so that the states sent to that window can be read
    // by Smtp_States.
    settings_window_open.fake.window = settings_window.handle();
    notices.Log_Email = [] { return true; };
  }
  void TearDown() override {
    Clear_Email_List();
    Free_Global_Lists();
    Settings = saved_;
  }

  static void Add_Room(int32_t aa, const QString& title) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->TITLE = title;
    Rooms_List.Add(room);
  }
  static void Add_Group(int32_t id, const QString& address, uint32_t mask, bool enabled = true) {
    Email_Rcpt_Obj_Cmd cmd(EMAIL_RCPT_ADD, id);
    cmd.SetAddress(address);
    cmd.GS_SHOW = static_cast<int32_t>(mask);
    cmd.ENABLED = enabled;
    ASSERT_TRUE(Apply_Email_Rcpt_Cmd(&cmd));
  }
  // The bit of an event's group in a recipient's mask. The mask 0x3FFFFFFF used in the tests has
  // bits 0 to 29 set.
  static uint32_t Bit(int code) { return 1u << Event_Group_Of(code); }

  void Start_Server(const testkit::SimSmtpServer::Options& options = {}) {
    // ASSERT_TRUE leaves only this helper when the server fails to start; the test itself goes on
    // with the old port.
    ASSERT_TRUE(server.start(options)) << server.error().toStdString();
    Settings.SMTP_PORT = QString::number(server.port());
  }

  // Runs the loop until the client is idle and nothing is waiting any more.
  bool Settle() {
    // The client works from the event loop, so waiting means running the loop, for 30 seconds at
    // most. Both conditions are needed: the client can be idle while mails still wait for the next
    // pass, which is where Wait_Idle already returns.
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (client.Idle() && Emails_List.IsEmpty()) return true;
    }
    return false;
  }
  // Runs until the client finished its session.
  bool Wait_Idle() {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (client.Idle()) return true;
    }
    return false;
  }

  QList<TMail> Mails() const {
    QList<TMail> out;
    for (const QJsonObject& record : server.messages()) out << TMail{record};
    return out;
  }
  QList<uintptr_t> Smtp_States() {
    QList<uintptr_t> out;
    for (const testkit::ReceivedMessage& m : settings_window.of(WM_SMTP_STATE)) out << m.wParam;
    return out;
  }

  testkit::SimSmtpServer server;
  testkit::MessageRecorder settings_window;
  testkit::ScopedFakeEmailSettingsWindow settings_window_open;
  testkit::ScopedFakeDebugLog log;
  // Declared before the notices, which are built on it: members are created in this order and
  // destroyed in reverse, so the client outlives them.
  TSmtp_Client client;
  TEmail_Notices notices{client};
  TSettings saved_;
};

TEST_F(EmailNoticesTest, EachGroupGetsOneMailWithItsEventsInQueueOrder) {
  // The expected split of events depends on these codes being in different groups. If two shared
  // one, a recipient would also get events meant for another.
  ASSERT_NE(Event_Group_Of(EV_BALCONY_ALARM), Event_Group_Of(EV_BATH_BELL_ALARM));
  ASSERT_NE(Event_Group_Of(EV_FIRE_ALARM), Event_Group_Of(EV_BATH_BELL_ALARM));
  Start_Server();
  Add_Group(1, QStringLiteral("one@hotel.test"), Bit(EV_BALCONY_ALARM) | Bit(EV_FIRE_ALARM));
  // Disabled but with a full mask, so only the enabled flag can keep mail from this recipient.
  Add_Group(2, QStringLiteral("off@hotel.test"), 0x3FFFFFFF, false);
  Add_Group(3, QStringLiteral("three@hotel.test, also@hotel.test"), Bit(EV_BATH_BELL_ALARM));
  // Enabled and with a full mask, yet only two mails are expected below: this is the fourth entry,
  // and just the first three are served.
  Add_Group(4, QStringLiteral("fourth@hotel.test"), 0x3FFFFFFF);
  Queue_Email_Event(101, EV_BALCONY_ALARM);
  Queue_Email_Event(102, EV_BATH_BELL_ALARM);
  Queue_Email_Event(102, EV_FIRE_ALARM);
  Queue_Email_Event(101, EV_PROGRAM_START);  // no group of the first three wants it

  notices.BuildEmailQueue();
  // The events leave their queue as soon as the mails are built, before any of them has been sent.
  EXPECT_TRUE(Email_Events_List.IsEmpty());
  ASSERT_TRUE(Settle());
  const QList<TMail> mails = Mails();
  ASSERT_EQ(mails.size(), 2);

  EXPECT_EQ(mails[0].Recipients(), QStringList{"one@hotel.test"});
  // An address field with a comma gives one mail with two recipients, not two mails.
  EXPECT_EQ(mails[1].Recipients(), (QStringList{"three@hotel.test", "also@hotel.test"}));
  EXPECT_EQ(mails[0].record.value(QStringLiteral("mail_from")).toString(), Account);

  const QString headers = mails[0].Headers();
  EXPECT_TRUE(headers.contains(QStringLiteral("From: Hotel-Name <desk@hotel.test>\r\n"))) << headers.toStdString();
  EXPECT_TRUE(headers.contains(QStringLiteral("Subject: Zentonet Message\r\n")));
  EXPECT_TRUE(headers.contains(QStringLiteral("X-Mailer: ZentoNet Mailer V")));
  EXPECT_TRUE(headers.contains(QStringLiteral("charset=\"windows-1253\"")));
  EXPECT_TRUE(headers.contains(QStringLiteral("Content-Transfer-Encoding: quoted-printable")));
  EXPECT_FALSE(headers.contains(QStringLiteral("Reply-To")));
  // The body holds Greek text, so this shows that it was encoded before sending.
  for (const QChar c : mails[0].Data()) ASSERT_LT(c.unicode(), 0x80) << "8-bit text on the wire";

  const QString body = mails[0].Body();
  EXPECT_TRUE(body.startsWith(QStringLiteral("<table border=\"1\"><tr><td>")));
  EXPECT_TRUE(body.endsWith(QStringLiteral("</td></tr></table>")));
  EXPECT_EQ(body.count(QStringLiteral("<tr>")), 2);
  const QRegularExpression row(QStringLiteral(
      "<tr><td>\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d</td><td>Δωμάτιο: <b>(\\d+)</b></td><td>([^<]*)</td></tr>"));
  QStringList rows;
  for (auto it = row.globalMatch(body); it.hasNext();) {
    const auto match = it.next();
    rows << match.captured(1) + QLatin1Char(' ') + match.captured(2);
  }
  // The order is that of the queue. The bath bell event of room 102 was queued between these two
  // and is absent, because only the third recipient's mask has its bit.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("101 ") + Long_Event_Names[EV_BALCONY_ALARM],
                               QStringLiteral("102 ") + Long_Event_Names[EV_FIRE_ALARM]}));
  EXPECT_EQ(mails[1].Body().count(QStringLiteral("<tr>")), 1);

  // Without TLS: no STARTTLS, no AUTH, no credentials (libcurl greets with EHLO itself).
  EXPECT_EQ(mails[0].Commands(), (QStringList{"EHLO", "MAIL", "RCPT", "DATA"}));
  EXPECT_EQ(mails[0].record.value(QStringLiteral("helo")).toString(), QStringLiteral("Hotel-Name"));
  EXPECT_FALSE(mails[0].record.value(QStringLiteral("tls")).toBool());
  // Each mail that goes through reports 3 and then 1, and the second mail starts only after the
  // first has ended. A failed mail ends with 0, as the tests below show.
  EXPECT_EQ(Smtp_States(), (QList<uintptr_t>{3, 1, 3, 1}));
}

TEST_F(EmailNoticesTest, APassRunsOnEverySeventhTickOnlyWithNotices) {
  QList<int> passes;
  for (int tick = 1; tick <= 21; ++tick)
    if (notices.Email_Tick()) passes << tick;
  // The count runs on across passes, so one comes at every multiple of seven. With EMAIL_HAS off,
  // 21 ticks give none.
  EXPECT_EQ(passes, (QList<int>{7, 14, 21}));
  Settings.EMAIL_HAS = false;
  for (int tick = 1; tick <= 21; ++tick) EXPECT_FALSE(notices.Email_Tick());
}

TEST_F(EmailNoticesTest, WithTlsTheSessionUsesStartTlsAndAuthLoginAndLogsNoSecret) {
  // The options are, in order, TLS with login, the user, the password and the list of recipients
  // to refuse.
  Start_Server({true, Account, Secret, {}});
  Settings.SMTP_SSL = true;
  Settings.SMTP_REPLY = QStringLiteral("reply@hotel.test");
  // The client accepts the test server's certificate only through this file.
  // AnUntrustedCertificateStopsTheMail leaves it out, and there no mail arrives.
  notices.Ca_File = server.certificateFile();
  ASSERT_TRUE(notices.Send_Email(QStringLiteral("<p>test</p>"), QString(), QString()));
  ASSERT_TRUE(Wait_Idle());
  const QList<TMail> mails = Mails();
  ASSERT_EQ(mails.size(), 1) << log.fake.lines().join(QLatin1Char('\n')).toStdString();
  // EHLO comes twice because the session starts over once STARTTLS has switched to TLS. The login
  // follows the second one, so the name and password travel encrypted.
  EXPECT_EQ(mails[0].Commands(), (QStringList{"EHLO", "STARTTLS", "EHLO", "AUTH LOGIN", "MAIL", "RCPT", "DATA"}));
  EXPECT_TRUE(mails[0].record.value(QStringLiteral("tls")).toBool());
  EXPECT_EQ(mails[0].record.value(QStringLiteral("auth_user")).toString(), Account);
  EXPECT_EQ(mails[0].Recipients(), QStringList{"recip@hotel.test"}) << "no recipients: SMTP_RECIP";
  EXPECT_TRUE(mails[0].Headers().contains(QStringLiteral("Reply-To: reply@hotel.test\r\n")));

  const QString lines = log.fake.lines().join(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("Smtp Command: AUTH")));
  EXPECT_TRUE(lines.contains(QStringLiteral("sending email done !")));
  // AUTH LOGIN sends the name and the password in base64, which anyone can decode, so the encoded
  // forms must stay out of the log just like the plain password.
  for (const QString& secret : {Secret, QString::fromLatin1(Secret.toLatin1().toBase64()),
                                QString::fromLatin1(Account.toLatin1().toBase64())})
    EXPECT_FALSE(lines.contains(secret)) << "logged: " << secret.toStdString();
  EXPECT_FALSE(lines.contains(QStringLiteral("<p>test</p>"))) << "the mail itself is not logged";
}

TEST_F(EmailNoticesTest, AnUntrustedCertificateStopsTheMail) {
  Start_Server({true, Account, Secret, {}});
  Settings.SMTP_SSL = true;
  ASSERT_TRUE(notices.Send_Email(QStringLiteral("<p>test</p>"), QString(), QString()));
  ASSERT_TRUE(Wait_Idle());
  EXPECT_TRUE(Mails().isEmpty());
  EXPECT_EQ(Smtp_States().last(), 0u);
  EXPECT_EQ(log.fake.linesWith(QStringLiteral("stopped sending email")), 1);
}

TEST_F(EmailNoticesTest, ARefusedMailIsDroppedAndTheNextGoesOutAtTheNextPass) {
  Start_Server({false, QString(), QString(), {QStringLiteral("refused@hotel.test")}});
  // Both recipients want the same event, so two mails are built and the refused one is first in
  // line.
  Add_Group(1, QStringLiteral("refused@hotel.test"), Bit(EV_BALCONY_ALARM));
  Add_Group(2, QStringLiteral("two@hotel.test"), Bit(EV_BALCONY_ALARM));
  Queue_Email_Event(101, EV_BALCONY_ALARM);
  notices.BuildEmailQueue();
  // Settle would not do here: after the refusal the second mail stays on the list until the next
  // pass, so the list does not become empty.
  ASSERT_TRUE(Wait_Idle());
  EXPECT_TRUE(Mails().isEmpty());
  EXPECT_EQ(Emails_List.Count(), 1) << "the refused mail is dropped, the other waits";
  EXPECT_EQ(Smtp_States().last(), 0u);

  // No new events: the next pass still sends what waits.
  notices.BuildEmailQueue();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Mails().size(), 1);
  EXPECT_EQ(Mails()[0].Recipients(), QStringList{"two@hotel.test"});
}

TEST_F(EmailNoticesTest, ATestMailNeverTakesAQueuedMailOffTheList) {
  Start_Server();
  Emails_List.Add(new Email_Obj(QStringLiteral("<tr><td>x</td></tr>"), QStringLiteral("queued@hotel.test")));
  // This mail goes straight to the client and not through Emails_List. When it ends, the client
  // must not take the head of the list for the mail just sent, or the queued one would be lost
  // unsent.
  ASSERT_TRUE(notices.Send_Email(QStringLiteral("<p>test</p>"), QStringLiteral("Test"), QStringLiteral("t@hotel.test")));
  ASSERT_TRUE(Wait_Idle());
  EXPECT_EQ(Emails_List.Count(), 0) << "after the test mail the queued one was sent";
  ASSERT_TRUE(Settle());
  ASSERT_EQ(Mails().size(), 2);
  EXPECT_EQ(Mails()[0].Recipients(), QStringList{"t@hotel.test"});
  EXPECT_TRUE(Mails()[0].Headers().contains(QStringLiteral("Subject: Test\r\n")));
  EXPECT_EQ(Mails()[1].Recipients(), QStringList{"queued@hotel.test"});
}

// ----- the message itself

TEST(EmailMessageTest, QuotedPrintableKeepsLinesShortAndEightBitOut) {
  // A space before a line end becomes =20, since trailing spaces may be stripped on the way. A
  // line may have 76 characters with its soft break: 80 times x is cut into 75 and the "=", then
  // the remaining 5.
  struct Case {
    QByteArray in;
    QByteArray out;
  } const cases[] = {
      {"plain text", "plain text"},
      {"a=b", "a=3Db"},
      {"\xC4\xF9", "=C4=F9"},
      {"end \r\nnext", "end=20\r\nnext"},
      {QByteArray(80, 'x'), QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString());
    EXPECT_EQ(Quoted_Printable(c.in), c.out);
  }
}

TEST(EmailMessageTest, NoValueCanAddAHeaderOfItsOwn) {
  TEmail_Message message;
  message.From_Name = QStringLiteral("Hotel\r\nBcc: victim@example.org");
  message.From_Address = QStringLiteral("desk@hotel.test");
  message.To = {QStringLiteral("a@hotel.test\r\nX-Evil: 1")};
  message.Reply_To = QStringLiteral("r@hotel.test\nX-Evil: 2");
  message.Subject = QStringLiteral("Ξενοδοχείο");
  const QByteArray bytes = Email_Message_Bytes(message, QDateTime::currentDateTime());
  // The 2 keeps the line end of the last header. After the split at \n each header must then still
  // end in \r, and the empty piece at the end is skipped.
  const QByteArray headers = bytes.left(bytes.indexOf("\r\n\r\n") + 2);
  for (const QByteArray& line : headers.split('\n')) {
    if (line.isEmpty()) continue;
    EXPECT_TRUE(line.endsWith('\r'));
    EXPECT_FALSE(line.startsWith("Bcc") || line.startsWith("X-Evil")) << line.toStdString();
  }
  // Text beyond ASCII goes out as an encoded word with the Windows-1253 bytes in hex: the first
  // letter, Ξ, is CE.
  EXPECT_TRUE(headers.contains("Subject: =?windows-1253?Q?=CE=E5=ED=EF=E4=EF=F7=E5=DF=EF?=\r\n"));
  // The texts with a break are left out whole, not joined into one line.
  EXPECT_TRUE(headers.contains("From: <desk@hotel.test>\r\n")) << headers.toStdString();
  EXPECT_FALSE(headers.contains("Reply-To")) << headers.toStdString();
  EXPECT_FALSE(headers.contains("victim")) << headers.toStdString();
  // Semicolon, comma and spaces all separate addresses, and the empty pieces between or around
  // them are dropped.
  EXPECT_EQ(Email_Addresses(QStringLiteral(" a@x.test; b@x.test,c@x.test  ")),
            (QStringList{"a@x.test", "b@x.test", "c@x.test"}));
}

TEST(EmailMessageTest, AnAddressOrSenderWithACommaOrABreakNeverReachesAHeader) {
  struct TCase {
    const char* field;
    const char* value;
    const char* header;  // the header line expected, whole
  };
  // The fields differ in what happens to a bad value. A sender name is dropped and the address
  // stays; a bad sender address leaves empty brackets; a bad recipient or reply address
  // disappears; a subject only loses its line break, so the rest stays on one line as harmless
  // text. The reply case looks for the default subject, which is used because none is set.
  const TCase cases[] = {
      {"name", "Hotel, Evil <evil@example.org>", "From: <desk@hotel.test>"},
      {"name", "Hotel\rX-Evil: 1", "From: <desk@hotel.test>"},
      {"address", "desk@hotel.test, evil@example.org", "From: Hotel <>"},
      {"to", "a@hotel.test, evil@example.org", "To: b@hotel.test"},
      {"to", "a@hotel.test\nBcc: evil@example.org", "To: b@hotel.test"},
      {"reply", "r@hotel.test, evil@example.org", "Subject: Zentonet Message"},
      {"subject", "Rooms\r\nBcc: evil@example.org", "Subject: RoomsBcc: evil@example.org"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.value);
    TEmail_Message message;
    message.From_Name = QStringLiteral("Hotel");
    message.From_Address = QStringLiteral("desk@hotel.test");
    message.To = {QStringLiteral("b@hotel.test")};
    const QString value = QString::fromUtf8(c.value);
    const std::string field = c.field;
    if (field == "name") message.From_Name = value;
    if (field == "address") message.From_Address = value;
    // Put in front of the good address, so the case also shows that a bad entry does not take the
    // ones after it along.
    if (field == "to") message.To.prepend(value);
    if (field == "reply") message.Reply_To = value;
    if (field == "subject") message.Subject = value;
    const QByteArray bytes = Email_Message_Bytes(message, QDateTime::currentDateTime());
    const QByteArray headers = bytes.left(bytes.indexOf("\r\n\r\n") + 2);
    EXPECT_TRUE(headers.contains(QByteArray(c.header) + "\r\n")) << headers.toStdString();
    // Holds in every case: the reply address is either not set or the bad one, and then the header
    // is left out altogether.
    EXPECT_FALSE(headers.contains("Reply-To")) << headers.toStdString();
    int lines = 0;
    for (const QByteArray& line : headers.split('\n'))
      if (!line.isEmpty()) {
        ++lines;
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        EXPECT_FALSE(line.startsWith("Bcc") || line.startsWith("X-Evil")) << line.toStdString();
      }
    EXPECT_EQ(lines, 9) << "the nine headers and no more";
    // The subject case is the exception, as its text keeps the address inside the Subject line.
    if (field != "subject") {
      EXPECT_FALSE(headers.contains("evil@")) << headers.toStdString();
    }
  }
}

}  // namespace
}  // namespace zento
