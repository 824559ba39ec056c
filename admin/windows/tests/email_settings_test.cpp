// The e-mail account dialog: the check of its fields, the save (rows read back, the
// password never in clear), and its test mail against a real SMTP server
// (testkit/smtp_test_server.py) with what the server saw, what the dialog showed and
// that the stored settings stayed as they were.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonArray>

#include "admin/windows/form_email_settings.h"
#include "admin/windows/form_email_settings_logic.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/setting_protection.h"
#include "mainwindow/email_notices_logic.h"
#include "mainwindow/services/test_mail.h"
#include "mainwindow/smtp_client.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_email_settings_window.h"
#include "testkit/sim_smtp_server.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Checks the e-mail account dialog from its pure field logic up to a mail that travels through a
// real client. In the test-mail cases the stored account lies in both Settings and the STR_VARS
// table, the dialog is filled with different values, and Test_BtnClick reaches the notices through
// the installed service. The outcome comes back as text in Err_Label, which Wait_End polls while
// running the event loop. Snapshots taken before the dialog is built show whether anything stored
// was touched.
TEST(EmailSettingsLogic, TheCheckOrderAndTheStoredPassword) {
  TSmtp_Fields f{"smtp.test", "25", "user", "", "to@test", "Hotel", "", "", false};
  EXPECT_EQ(First_Missing_Smtp_Field(f, false), TSmtp_Field::Password);
  EXPECT_EQ(First_Missing_Smtp_Field(f, true), TSmtp_Field::None);  // the stored one counts
  f.Sender.clear();
  // With both fields empty the server is reported, which pins the order of the checks.
  f.Server.clear();
  EXPECT_EQ(First_Missing_Smtp_Field(f, true), TSmtp_Field::Server);
  f.Server = "s";
  EXPECT_EQ(First_Missing_Smtp_Field(f, true), TSmtp_Field::Sender);
  EXPECT_EQ(Smtp_Account_Of(f, "kept").Password, "kept");
  f.Password = "typed";
  EXPECT_EQ(Smtp_Account_Of(f, "kept").Password, "typed");
  // 90 characters in, 80 out: an over-long server name is cut, not refused.
  f.Server = QString(90, QLatin1Char('s'));
  EXPECT_EQ(Smtp_Account_Of(f, "").Server.size(), 80);
  EXPECT_EQ(Smtp_State_Label(3).Colour, TSmtp_State_Colour::Green);
  // Wait_End looks for these two end texts letter by letter, so a new wording has to be changed
  // there as well.
  EXPECT_EQ(Smtp_State_Label(1).Text, "Επιτυχής αποστολή");
  EXPECT_EQ(Smtp_State_Label(0).Text, "Αποτυχία");
}

// The main window's side: the test mail through the notices, the window's handle.
class Test_Mail_Through_Notices : public TTestMailService, public TEmailSettingsWindowService {
 public:
  // Keeps only a reference, so the notices must outlive this object.
  explicit Test_Mail_Through_Notices(TEmail_Notices& notices) : notices_(notices) {}
  bool Send_Test_Email(const TSmtp_Account& account) override { return notices_.Send_Test_Email(account); }
  WindowHandle Handle() const override { return Email_Settings_Wnd_Handle(); }

 private:
  TEmail_Notices& notices_;
};

const QString Account = QStringLiteral("desk@hotel.test");
const QString Secret = QStringLiteral("s3cr3t-pw");

// Joins a template database, a real SMTP client and the dialog, with message boxes faked. One
// object, peer, answers for two services.
class EmailSettingsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Logged_User();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    Install<TTestMailService>(&peer);
    Install<TEmailSettingsWindowService>(&peer);
  }
  void TearDown() override {
    // The slots are emptied before the members they point at are destroyed.
    Remove<TEmailSettingsWindowService>(&peer);
    Remove<TTestMailService>(&peer);
    Remove<TDataModuleService>(&module.module());
    Reset_Settings();
  }
  QVariant str_var(const char* name) {
    return module.module().QFind(QStringLiteral("select VAR_VALUE from STR_VARS where VAR_NAME = ?"),
                                 {QString::fromLatin1(name)}, true);
  }
  QStringList smtp_rows() {
    QStringList out;
    // SMTP_SSL is not among these rows; the test compares it through Settings. A null value reads
    // as empty text.
    for (const char* name : {"SMTP_SRV", "SMTP_PORT", "SMTP_USER", "SMTP_PSWD", "SMTP_RECIP", "SMTP_SEND", "SMTP_REPLY"})
      out << str_var(name).toString();
    return out;
  }
  void Store_Account(uint16_t port, bool ssl) {
    TSettings& s = Settings;
    s.SMTP_SRV = "127.0.0.1";
    s.SMTP_PORT = QString::number(port);
    s.SMTP_USER = Account;
    s.SMTP_PSWD = Secret;
    s.SMTP_RECIP = "recip@hotel.test";
    s.SMTP_SEND = "Hotel-Name";
    s.SMTP_SSL = ssl;
    ASSERT_TRUE(module.module().Save_SMTP_Settings());
  }
  // Runs the loop until the dialog shows an end state (blue or red).
  QString Wait_End(TForm_email_settings& form) {
    // On time-out the last text seen is returned, so the caller's comparison fails and prints it.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      const QString text = form.Err_Label->text();
      // The client is shared by all cases, so the next one may not start until it is idle, even if
      // the label already shows the end.
      if ((text == "Επιτυχής αποστολή" || text == "Αποτυχία") && client.Idle()) return text;
    }
    return form.Err_Label->text();
  }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
  TSmtp_Client client;
  // Declared after client and before peer because each one refers to the one before; members are
  // destroyed in reverse order.
  TEmail_Notices notices{client};
  Test_Mail_Through_Notices peer{notices};
};

TEST_F(EmailSettingsTest, TheTestMailGoesWithTheDialogsAccountAndChangesNothingStored) {
  struct Case {
    const char* name;
    bool server_tls;
    bool server_refuses;  // the server is not there
    bool ssl;
    bool empty_fields;
    bool mailed;
    const char* end;
  };
  // In the second case SSL is asked for but STARTTLS is not offered: the test mail must fail, not
  // fall back to going out in clear.
  const Case cases[] = {
      {"SSL on, STARTTLS offered", true, false, true, false, true, "Επιτυχής αποστολή"},
      {"SSL on, no STARTTLS offered", false, false, true, false, false, "Αποτυχία"},
      {"SSL off", false, false, false, false, true, "Επιτυχής αποστολή"},
      {"server refuses", false, true, false, false, false, "Αποτυχία"},
      {"fields empty", false, false, false, true, false, "Αποτυχία"},
  };
  for (const Case& c : cases) {
    testkit::SimSmtpServer server;
    testkit::SimSmtpServer::Options options;
    options.tls = c.server_tls;
    // Only the TLS server is given a login, which fits the empty auth_user expected without SSL.
    if (c.server_tls) {
      options.user = Account;
      options.password = Secret;
    }
    uint16_t port = 1;  // nothing listens on port 1 of the loopback
    if (!c.server_refuses) {
      ASSERT_TRUE(server.start(options)) << server.error().toStdString();
      port = server.port();
      // Lets the client accept the test server's own certificate; without TLS the path is emptied
      // again, since notices lives through all the cases.
      notices.Ca_File = c.server_tls ? server.certificateFile() : QString();
    }
    // The stored account differs from the dialog's: the test must not use it.
    Store_Account(1, !c.ssl);
    const QStringList rows_before = smtp_rows();
    // Taken after Store_Account, which itself writes both the rows and the globals.
    const TSettings globals_before = Settings;
    TForm_email_settings form;
    form.show();
    form.Smtp_Server_Edit->setText(c.empty_fields ? "" : "127.0.0.1");
    form.smtp_port_Edit->setText(QString::number(port));
    form.recipient_edit->setText(c.empty_fields ? "" : "test@hotel.test");
    form.SSLTLS_Check->setChecked(c.ssl);
    EXPECT_TRUE(form.password_edit->text().isEmpty()) << c.name;  // the stored one stays out
    // With the password field empty, the stored password has to serve for the login the TLS server
    // asks for.
    form.Test_BtnClick();
    EXPECT_EQ(Wait_End(form), QString::fromUtf8(c.end)) << c.name;
    const QList<QJsonObject> mails = server.messages();
    EXPECT_EQ(mails.size(), c.mailed ? 1 : 0) << c.name;
    if (!mails.isEmpty()) {
      const QJsonObject& mail = mails.first();
      // Store_Account saved another recipient, so this proves that the dialog's field was used.
      EXPECT_EQ(mail.value("rcpt_tos").toArray().first().toString(), "test@hotel.test") << c.name;
      EXPECT_TRUE(mail.value("data").toString().contains("Test from Zentonet")) << c.name;
      EXPECT_EQ(mail.value("tls").toBool(), c.ssl) << c.name;
      EXPECT_EQ(mail.value("auth_user").toString(), c.ssl ? Account : QString()) << c.name;
    }
    EXPECT_EQ(smtp_rows(), rows_before) << c.name;
    EXPECT_EQ(Settings.SMTP_PORT, globals_before.SMTP_PORT) << c.name;
    EXPECT_EQ(Settings.SMTP_SSL, globals_before.SMTP_SSL) << c.name;
    EXPECT_EQ(Settings.SMTP_PSWD, globals_before.SMTP_PSWD) << c.name;
    // The result belongs in the label alone, with no message box.
    EXPECT_TRUE(dialogs.fake.messages().isEmpty()) << c.name;
  }
}

TEST_F(EmailSettingsTest, SavingRefusesAnEmptySenderAndAcceptsAnEmptyReplyTo) {
  Store_Account(25, false);
  TForm_email_settings form;
  form.show();
  form.Sender_Edit->setText("");
  form.SaveBtnClick();
  EXPECT_NE(form.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0].toStdString(), "ΛΑΘΟΣ|Πρέπει να συμπληρωθούν τα απαραίτητα στοιχεία !|16");  // the caption makes it an error box
  // Without an active window, as on a machine with no real display, no widget has focus, which is
  // accepted too.
  EXPECT_TRUE(form.Sender_Edit->hasFocus() || QApplication::focusWidget() == nullptr);
  form.Sender_Edit->setText("Hotel-B");
  form.Reply_Edit->setText("");
  form.Support_Edit->setText("help@vendor.test");
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(str_var("SMTP_SEND").toString(), "Hotel-B");
  EXPECT_EQ(str_var("SMTP_SUPP").toString(), "help@vendor.test");
  // The empty password field kept the stored password, which is never stored in clear.
  EXPECT_EQ(Settings.SMTP_PSWD, Secret);
  const QString stored = str_var("SMTP_PSWD").toString();
  EXPECT_NE(stored, Secret);
  EXPECT_FALSE(stored.contains(Secret));
  // Being different is not enough: the stored form must turn back into the same password.
  EXPECT_EQ(Unprotect_Setting_Secret(stored), Secret);
}

TEST_F(EmailSettingsTest, OnlyAnAdministratorOpensItWithMultiUser) {
  Settings.MULTI_USER = true;
  // A logged-in operator, since AA is not 0, but not an administrator.
  Logged_User_AA = 4;
  Logged_User_Admin = false;
  EXPECT_FALSE(Show_Email_Settings(nullptr, QRect(0, 0, 10, 10)));
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|Access denied.|64");
}

}  // namespace
}  // namespace zento
