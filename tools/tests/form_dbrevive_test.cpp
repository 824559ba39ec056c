// The maintenance window offscreen: its choosers, its tabs, what it keeps in
// "dbrevive.ini", and its state while an operation runs.

#include "tools/dbrevive/form_dbrevive.h"

#include "components/ipv4_edit.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_radio_button.h"
#include "components/rx_speed_button.h"
#include "database/zip_archive.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>

namespace zento::tools {
namespace {

// Points the program folder at a temporary one, so "dbrevive.ini" is written there and each test
// starts without saved settings. File choosers and message boxes are answered from a queue in
// dialogs, which must be filled before the click that opens them.
class FormDbrevive : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    setup.Program_Folder = folder.path() + QLatin1Char('/');
  }

  std::unique_ptr<TForm1> Make_Form() {
    auto form = std::make_unique<TForm1>(setup);
    // Shown at once because Qt reports a child widget as visible only while its window is shown,
    // and many checks here rest on isVisible().
    form->show();
    return form;
  }

  QString Write_File(const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir folder;
  TDbrevive_Setup setup;
  testkit::ScopedFakeDialogs dialogs;
};

// One click leads to three choosers: a .txt is refused for its extension, a zip for holding no
// GBK, and the empty name cancels. A refusal asks again instead of giving up, and the edit stays
// empty at the end.
TEST_F(FormDbrevive, TheBackupChooserRefusesAndAsksAgain) {
  auto form = Make_Form();
  const QString notes = Write_File(QStringLiteral("notes.txt"), "x");
  const QString gbk = Write_File(QStringLiteral("a.txt"), "x");
  const QString no_gbk = folder.filePath(QStringLiteral("nogbk.zip"));
  ASSERT_EQ(Zip_Files(no_gbk, {{gbk, QStringLiteral("a.txt")}}, QString()), Zip_Ok);
  // Each refusal's box takes its OK from the same queue.
  dialogs.fake.answer(notes);
  dialogs.fake.answer(1);
  dialogs.fake.answer(no_gbk);
  dialogs.fake.answer(1);
  dialogs.fake.answer(QString());  // cancelled at last
  form->LbSpeedButton2Click();
  EXPECT_EQ(dialogs.fake.argsOf(QStringLiteral("Open_File_Name")).size(), 3);
  const QStringList messages = dialogs.fake.messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("ΛΑΘΟΣ|Το αρχείο πρέπει να έχει επέκταση GBK ή ZIP ή GZ")));
  EXPECT_TRUE(messages[1].startsWith(QString::fromUtf8("ΛΑΘΟΣ|Το αρχείο ZIP δεν περιέχει αντίγραφο ασφαλείας τύπου GBK")));
  EXPECT_TRUE(form->GBK_Edit->Text().isEmpty());
}

TEST_F(FormDbrevive, AZipsCommentShowsInLabel1) {
  auto form = Make_Form();
  const QString data = Write_File(QStringLiteral("DATA.GBK"), "backup bytes");
  const QString plain = folder.filePath(QStringLiteral("plain.zip"));
  const QString commented = folder.filePath(QStringLiteral("commented.zip"));
  ASSERT_EQ(Zip_Files(plain, {{data, QStringLiteral("DATA.GBK")}}, QString()), Zip_Ok);
  ASSERT_EQ(Zip_Files(commented, {{data, QStringLiteral("DATA.GBK")}}, QStringLiteral("ZENTO_NET")), Zip_Ok);
  // The archive without a comment comes first, to show that Label1 stays hidden for it although
  // the file is accepted.
  dialogs.fake.answer(plain);
  form->LbSpeedButton2Click();
  EXPECT_EQ(form->GBK_Edit->Text(), plain);
  EXPECT_FALSE(form->Label1->isVisible());
  dialogs.fake.answer(commented);
  form->LbSpeedButton2Click();
  EXPECT_TRUE(form->Label1->isVisible());
  // Compared by its start only, since the entry's date follows and changes from run to run.
  EXPECT_TRUE(form->Label1->toolTip().startsWith(QString::fromUtf8("Περιέχει: ZENTO_NET DATA.GBK, Date: ")))
      << form->Label1->toolTip().toStdString();
  // The folder of the chosen backup is remembered as Dir2; a chosen database's folder goes to
  // Dir1, as the restart test shows.
  EXPECT_EQ(form->Settings().Dir2, folder.path());
}

TEST_F(FormDbrevive, TabsGiveTheButtonItsAction) {
  auto form = Make_Form();
  form->Tab1->setCurrentIndex(static_cast<int>(TDbrevive_Tab::Backup_Check));
  // On this tab SaveBtn has no handler, while the Restore tab gives it one together with its
  // caption.
  EXPECT_FALSE(form->SaveBtn->OnClick);
  EXPECT_TRUE(form->ZipAfter_Check->isVisible());
  EXPECT_FALSE(form->GBK_Edit->isVisible());
  form->Tab1->setCurrentIndex(static_cast<int>(TDbrevive_Tab::Restore));
  EXPECT_TRUE(form->SaveBtn->OnClick);
  EXPECT_EQ(form->SaveBtn->Caption(), QStringLiteral("Restore"));
  EXPECT_TRUE(form->GBK_Edit->isVisible());
  EXPECT_FALSE(form->ZipAfter_Check->isVisible());
  EXPECT_TRUE(form->windowTitle().startsWith(QString::fromUtf8("Database utilities (FDB) - Έκδοση: ")));
  EXPECT_EQ(form->size(), QSize(619, 447));
}

TEST_F(FormDbrevive, TheAddressFollowsOnlyItsOwnRadio) {
  auto form = Make_Form();
  form->Tab1->setCurrentIndex(static_cast<int>(TDbrevive_Tab::Settings));
  form->Protocol_TCP_localhost_Radio->click();
  // Typed while the localhost radio is selected, so the server name must not change. The address
  // takes effect once its own radio is clicked.
  form->tcp_addr_Edit->SetText(QStringLiteral("10.1.2.3"));
  EXPECT_EQ(form->Settings().Server_Name, QStringLiteral("localhost"));
  form->Protocol_TCP_addr_Radio->click();
  EXPECT_EQ(form->Settings().Server_Name, QStringLiteral("10.1.2.3"));
  form->Protocol_Local_Radio->click();
  EXPECT_EQ(form->Job().Settings.Protocol, TDbrevive_Protocol::Local);
}

TEST_F(FormDbrevive, ARestartBringsTheSettingsBack) {
  const bool debian_gbak = QFileInfo(QStringLiteral("/usr/bin/gbak")).isExecutable();
  {
    // The block destroys the first window before the second is made, so what the second one shows
    // can have come only through the saved settings.
    auto form = Make_Form();
    form->Protocol_TCP_addr_Radio->click();
    form->tcp_addr_Edit->SetText(QStringLiteral("192.168.5.20"));
    // Not kept: checked at every start.
    form->Validity_Check->setChecked(false);
    form->use_gbak_check->setChecked(true);
    // The file is never created; choosing its path is enough for the folder to be remembered as
    // Dir1.
    const QString database = folder.filePath(QStringLiteral("DATA.FDB"));
    dialogs.fake.answer(database);
    form->LbSpeedButton1Click();
    form->close();
  }
  auto form = Make_Form();
  EXPECT_TRUE(form->Protocol_TCP_addr_Radio->isChecked());
  EXPECT_EQ(form->tcp_addr_Edit->Text(), QStringLiteral("192.168.5.20"));
  EXPECT_EQ(form->Settings().Server_Name, QStringLiteral("192.168.5.20"));
  EXPECT_TRUE(form->Validity_Check->isChecked());
  EXPECT_TRUE(form->use_gbak_check->isChecked());
  EXPECT_EQ(form->Settings().Dir1, folder.path());
  // The path is checked only where gbak is installed, so the test also runs on a machine without
  // it.
  if (debian_gbak) {
    EXPECT_EQ(form->Settings().Gbak_Path, QStringLiteral("/usr/bin/gbak"));
  }
  // No secret in the settings file.
  QFile ini(folder.filePath(QStringLiteral("dbrevive.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray text = ini.readAll();
  EXPECT_FALSE(text.toLower().contains("password")) << text.toStdString();
}

// A lending that holds the operation until the test lets it go.
class THeld_Lending final : public TAuthgate_Lending {
 public:
  // The gate is shared between the test and the lending object, so it stays alive for whichever of
  // them is finished last.
  explicit THeld_Lending(std::shared_ptr<QSemaphore> gate) : gate_(std::move(gate)) {}
  // The semaphore starts with no permits, so the operation blocks here until the test calls
  // release() on the gate.
  void Release() override { gate_->acquire(); }
  void Take_Back() override {}

 private:
  std::shared_ptr<QSemaphore> gate_;
};

TEST_F(FormDbrevive, WhileAnOperationRunsEscapeAndCloseDoNothing) {
  // The file must exist, because a missing database is refused before Release and the operation
  // would never reach the gate. Its content does not matter, as the test looks at the window and
  // not at the result.
  const QString database = Write_File(QStringLiteral("DATA.FDB"), "not a database");
  auto form = Make_Form();
  ASSERT_TRUE(testkit::Show_Active(form.get()));
  auto gate = std::make_shared<QSemaphore>();
  // Set before the click that starts the operation, as is On_Operation_Ended, so neither the gate
  // nor the end can be missed.
  form->Make_Lending = [gate] { return std::make_unique<THeld_Lending>(gate); };
  bool ended = false;
  form->On_Operation_Ended = [&] { ended = true; };
  dialogs.fake.answer(database);
  form->LbSpeedButton1Click();
  form->Tab1->setCurrentIndex(static_cast<int>(TDbrevive_Tab::Backup_Check));
  form->Limbo1Click(Validation_Items()[3]);
  // The click has returned while the operation still waits at the gate, so the checks below see
  // the window in its running state without depending on timing.
  ASSERT_TRUE(form->Running());
  EXPECT_FALSE(form->CloseBtn->isEnabled());
  EXPECT_FALSE(form->SaveBtn->isEnabled());
  QTest::keyClick(form.get(), Qt::Key_Escape);
  form->close();
  EXPECT_TRUE(form->isVisible());
  gate->release();
  // qWaitFor keeps processing events while it waits, which a plain blocking wait would not, and it
  // gives up after 30 seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
  EXPECT_TRUE(form->CloseBtn->isEnabled());
  // The same key that was ignored above now closes the window, so the earlier refusal came from
  // the running operation.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace zento::tools
