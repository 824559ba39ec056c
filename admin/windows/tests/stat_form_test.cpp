// The statistics window on a real database: the day's file, the log archive and the mail
// to the support address through the station's SMTP client.

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "admin/windows/stat_facts.h"
#include "admin/windows/stat_form.h"
#include "admin/windows/stat_station_hooks.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/database_statistics.h"
#include "mainwindow/email_notices_logic.h"
#include "mainwindow/smtp_client.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/sim_smtp_server.h"
#include "testkit/sim_wait.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "testkit/zip_reading.h"

namespace zento {
namespace {

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed when
// the function returns, so its bytes are on disk before the window reads the folder.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The names `unzip -l` lists, or Python's reading of them without unzip.
QStringList Archive_Names(const QString& archive) {
  QStringList names;
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (!unzip.isEmpty()) {
    QProcess process;
    // -Z1 prints bare names, one to a line, without the header and totals of a normal listing.
    process.start(unzip, {QStringLiteral("-Z1"), archive});
    process.waitForFinished(30000);
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty()) names << line.trimmed();
  } else {
    // The entries stand in the second field between bars, separated by commas, each name ending at
    // its colon: "x|a.log:3,b.log:5" gives a.log and b.log.
    for (const QString& entry : testkit::Zip_Reading(archive).section(QLatin1Char('|'), 1, 1).split(QLatin1Char(',')))
      names << entry.section(QLatin1Char(':'), 0, 0);
  }
  // Sorted so that the expected lists need not follow the order of packing.
  names.sort();
  return names;
}

// Joins the window to real parts through its hooks: facts and log archive come from the template
// database's module, and mail goes through notices and client to the simulated server. The
// window's files land in the module's program folder. Settings is global, so each test works on it
// and TearDown puts the old values back.
class StatFormTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // Must come before the first ASSERT: TearDown runs even when SetUp fails, and would otherwise
    // overwrite Settings with an empty copy.
    saved_ = Settings;
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    folder = module.programFolder();
    hooks.Folder = folder;
    hooks.Gather = [this] { return Gather_Statistics_Facts(&module.module()); };
    hooks.Zip_Logs = [this](QString& archive) { return module.module().Zip_Logs(archive); };
    hooks.Send_Mail = [this](const QString& body, const std::vector<QString>& files,
                             std::function<void(const QString&)> done) {
      return Send_Stats_Mail(notices, body, files, std::move(done));
    };
  }
  void TearDown() override { Settings = saved_; }

  QString Stats_Name() const { return Stats_File_Name(folder, Date()); }
  // Builds the expected name apart from the code under test; on 4 March 2026 it ends in
  // zip_logs040326.zip.
  QString Archive_Name() const {
    return folder + QStringLiteral("zip_logs") + To_QDate(Date()).toString(QStringLiteral("ddMMyy")) +
           QStringLiteral(".zip");
  }

  // The port is known only once the server runs, so the settings are filled in after the start.
  // The two recipient addresses differ on purpose, so that a mail to the wrong one shows up. The
  // server's own certificate is handed to notices as the authority for the TLS connection.
  void Start_Mail_Server() {
    testkit::SimSmtpServer::Options options;
    options.tls = true;
    options.user = QStringLiteral("desk@hotel.test");
    options.password = QStringLiteral("pw");
    ASSERT_TRUE(server.start(options)) << server.error().toStdString();
    Settings.SMTP_SRV = QStringLiteral("127.0.0.1");
    Settings.SMTP_PORT = QString::number(server.port());
    Settings.SMTP_USER = options.user;
    Settings.SMTP_PSWD = options.password;
    Settings.SMTP_SSL = true;
    Settings.SMTP_RECIP = QStringLiteral("events@hotel.test");
    Settings.SMTP_SUPP = QStringLiteral("support@zento.test");
    notices.Ca_File = server.certificateFile();
  }
  // Mails the page and waits for the window's answer.
  QString Mail(TStatForm& form, bool with_logs) {
    form.Logs_Check->setChecked(with_logs);
    // Cleared first, or the loop would take the answer to an earlier mail for this one and return
    // at once. The loop keeps events running while it waits; after 30 seconds without an answer
    // the text is still empty and the caller's comparison fails.
    form.Mail_Label->clear();
    form.EmailBtnClick();
    QDeadlineTimer deadline(30000);
    while (form.Mail_Label->text().isEmpty() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return form.Mail_Label->text();
  }
  // The attachments' file names of a received mail.
  static QStringList Attached(const QJsonObject& mail) {
    QStringList names;
    const QString data = mail.value(QStringLiteral("data")).toString();
    for (qsizetype at = data.indexOf(QStringLiteral("filename=\"")); at >= 0;
         at = data.indexOf(QStringLiteral("filename=\""), at + 1)) {
      // filename=" is 10 characters long, so the name starts 10 after the match and runs to the
      // next quote.
      const qsizetype start = at + 10;
      names << data.mid(start, data.indexOf(QLatin1Char('"'), start) - start);
    }
    return names;
  }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeDebugLog log;
  testkit::SimSmtpServer server;
  // Declared before notices, which is constructed with it; members are built in the order of
  // declaration.
  TSmtp_Client client;
  TEmail_Notices notices{client};
  TStat_Form_Hooks hooks;
  QString folder;
  TSettings saved_;
};

TEST_F(StatFormTest, SaveWritesTheDaysPageAndPacksOnlyTheFoldersOwnLogs) {
  Write(folder + QStringLiteral("station.log"), "one");
  Write(folder + QStringLiteral("db_errors.log"), "two");
  ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sub")));
  Write(folder + QStringLiteral("sub/deep.log"), "three");
  QTemporaryDir outside;
  Write(outside.filePath(QStringLiteral("secret.txt")), "not for the archive");
  // The link's name ends in .log like a real log, so its name alone would let it in. Neither it
  // nor sub/deep.log is in the list expected below.
  ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.txt")), folder + QStringLiteral("linked.log")));

  // Yesterday's leftovers of the day's names, longer than what replaces them.
  const QByteArray stale(256 * 1024, 'x');
  // Writing over these without truncating would leave a tail of x, and the comparison of the saved
  // page would fail.
  Write(Stats_Name(), stale);
  Write(Archive_Name(), stale);

  TStatForm form(hooks);
  form.Build_Page();
  TDatabase_Statistics stats;
  // Reads the page size straight from the same database, so the value shown is checked against a
  // real one.
  ASSERT_TRUE(Read_Database_Statistics(module.module(), stats));
  EXPECT_TRUE(form.Page().contains(QStringLiteral("Database technical data")));
  EXPECT_TRUE(form.Page().contains(QStringLiteral("Page Size</span></td><td><span style=\"font-weight:bold;color:#ff0000\">") +
                                   QString::number(stats.Page_Size) + QStringLiteral("</span>")));
  EXPECT_TRUE(form.Page().contains(QStringLiteral("DB soft version:")));
  for (int round = 0; round < 2; ++round) {  // a second save on the day replaces both files
    SCOPED_TRACE(round);
    form.SaveBtnClick();
    QFile saved(Stats_Name());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), form.Page().toUtf8());
    // The day's page is itself in the archive, so it has to be written before the packing. The
    // second round also shows that the earlier archive is not packed into the new one.
    EXPECT_EQ(Archive_Names(Archive_Name()),
              (QStringList{QStringLiteral("db_errors.log"), QStringLiteral("station.log"),
                           QFileInfo(Stats_Name()).fileName()}));
    // The archive must not be readable by the group or by others.
    EXPECT_EQ(QFile::permissions(Archive_Name()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const QStringList boxes = dialogs.fake.calls(QStringLiteral("Message_Dialog"));
    // The recorded boxes add up over the rounds: one after the first save, two after the second.
    ASSERT_EQ(boxes.size(), round + 1);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("Log files successfully zipped in file"))) << boxes.last().toStdString();
  }
}

TEST_F(StatFormTest, MailGoesToTheSupportAddressWithTheLogsOnlyWhenTicked) {
  Start_Mail_Server();
  Write(folder + QStringLiteral("station.log"), "one");
  TStatForm form(hooks);
  form.Build_Page();
  EXPECT_FALSE(form.Logs_Check->isChecked());

  EXPECT_EQ(Mail(form, false), QStringLiteral("Επιτυχής αποστολή"));
  EXPECT_EQ(Mail(form, true), QStringLiteral("Επιτυχής αποστολή"));
  const QList<QJsonObject> mails = server.messages();
  ASSERT_EQ(mails.size(), 2);
  for (const QJsonObject& mail : mails) {
    // The support address is the sole recipient; the events address from the settings must not
    // appear.
    EXPECT_EQ(mail.value(QStringLiteral("rcpt_tos")).toArray(), QJsonArray{QStringLiteral("support@zento.test")});
    EXPECT_TRUE(mail.value(QStringLiteral("data")).toString().contains(QStringLiteral("Subject: zento_net log")));
    EXPECT_TRUE(mail.value(QStringLiteral("tls")).toBool());
  }
  const QString stats = QFileInfo(Stats_Name()).fileName();
  EXPECT_EQ(Attached(mails[0]), QStringList{stats});
  EXPECT_EQ(Attached(mails[1]), (QStringList{stats, QFileInfo(Archive_Name()).fileName()}));
  // Mailing reports through the label only, even when the logs were zipped for it, whereas saving
  // shows a box.
  EXPECT_TRUE(dialogs.fake.calls(QStringLiteral("Message_Dialog")).isEmpty());
}

TEST_F(StatFormTest, WithoutASupportAddressOrAnAccountNothingIsSent) {
  Start_Mail_Server();
  const struct {
    const char* what;
    QString TSettings::*cleared;
  } cases[] = {
      {"no support address", &TSettings::SMTP_SUPP},
      {"no mail server", &TSettings::SMTP_SRV},
      {"no account user", &TSettings::SMTP_USER},
  };
  const TSettings account = Settings;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores the full account first, so that each case lacks exactly one setting.
    Settings = account;
    // Blanks rather than an empty string: a value of spaces has to count as missing.
    Settings.*c.cleared = QStringLiteral("  ");
    dialogs.fake.clear();
    // Removes the page of the case before; otherwise the check that it exists would prove nothing.
    QFile::remove(Stats_Name());
    TStatForm form(hooks);
    form.Build_Page();
    form.EmailBtnClick();
    const QStringList boxes = dialogs.fake.calls(QStringLiteral("Message_Dialog"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("No mail client account installed."))) << boxes[0].toStdString();
    EXPECT_TRUE(client.Idle());
    EXPECT_TRUE(QFile::exists(Stats_Name()));  // the file is written all the same
  }
  // The condition never holds, so the wait runs its full length.
  testkit::simWaitUntil([] { return false; }, 300);  // time for a mail that should not come
  EXPECT_TRUE(server.messages().isEmpty());
}

}  // namespace
}  // namespace zento
