// The backup window with keys and clicks: its texts by language, the choices kept in the
// caller's ini file, START on a copy of the template database, the folder button, and
// the connection closed while the window is shown in local mode.

#include "components/form_backup.h"
#include "components/my_check_box.h"

#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "database/fb/fb_attachment.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/temp_database.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

namespace zento {
namespace {

// Each test has its own program folder, so no stored choice passes from one test to another.
// Folder dialogs are replaced by fakes for the life of the fixture, and the clock is fixed so the
// backup's file name is known.
class FormBackupTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.isValid());
    Set_Test_Now(Encode_Date_Time(2026, 3, 3, 14, 5, 9));
  }
  // Clock and language are shared by the whole process, so both are put back for the tests that
  // follow.
  void TearDown() override {
    Reset_Test_Clock();
    Set_Language(LANG_ENGLISH);
  }

  // The default path need not exist: it serves the tests that only look at texts and stored
  // choices. A test that presses START passes a real copy.
  TBackup_Setup setup(const QString& database = QStringLiteral("/srv/zento/data.fdb")) const {
    TBackup_Setup s;
    s.Ini_File = program.filePath(QStringLiteral("Layouts.ini"));
    s.Database_Name = database;
    s.Program_Folder = program.path() + QLatin1Char('/');
    return s;
  }

  QTemporaryDir program;
  testkit::ScopedFakeDialogs dialogs;
};

// Only Greek has its own texts; German stands for the other languages and gets the English ones.
// The window title is the same in all three.
TEST_F(FormBackupTest, EnglishTextsOutsideGreek) {
  const struct {
    int language;
    const char* title;
    const char* start;
    const char* zip;
  } rows[] = {
      {LANG_GREEK, "Αντίγραφα ασφαλείας", "Εναρξη", "Μετά το backup, συμπίεση σε zip αρχείο"},
      {LANG_ENGLISH, "BACKUP", "START", "After backup, compress to a zip file"},
      {LANG_GERMAN, "BACKUP", "START", "After backup, compress to a zip file"},
  };
  for (const auto& row : rows) {
    // The language is set before the form is built, because the form is not told of a later change
    // here.
    Set_Language(row.language);
    TForm_Backup form(setup());
    EXPECT_EQ(form.RxLabel1->Caption(), QString::fromUtf8(row.title));
    EXPECT_EQ(form.SaveBtn->Caption(), QString::fromUtf8(row.start));
    EXPECT_EQ(form.Zip_Check->text(), QString::fromUtf8(row.zip));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Backup"));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  }
}

TEST_F(FormBackupTest, RestoresItsChoiceAndEscapeClosesAndStoresIt) {
  TForm_Backup first(setup());
  // This form is never shown; it only writes the ini file that the next one reads.
  first.Logic().Save_Choice({true, QStringLiteral("/media/usb/hotel"), true, false});

  TForm_Backup form(setup());
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_TRUE(form.Radio1->isChecked());
  EXPECT_FALSE(form.Radio0->isChecked());
  EXPECT_EQ(form.Dir_Edit->Text(), QStringLiteral("/media/usb/hotel"));
  EXPECT_TRUE(form.Zip_Check->isChecked());
  EXPECT_FALSE(form.Erase_Check->isChecked());
  EXPECT_TRUE(form.Server_Label->text().isEmpty());
  // The default folder exists once the window is shown, before any backup and even though the own
  // folder is the stored choice.
  EXPECT_TRUE(QFileInfo(program.filePath(QStringLiteral("backup"))).isDir());

  form.Radio0->setChecked(true);
  form.Erase_Check->setChecked(true);
  // Closing with Escape must also store what was changed, though no button was pressed.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  // A third form reads the file again. The own folder's path is still there although the default
  // folder is now chosen.
  EXPECT_EQ(TForm_Backup(setup()).Logic().Load_Choice(),
            (TBackup_Choice{false, QStringLiteral("/media/usb/hotel"), true, true}));
}

TEST_F(FormBackupTest, TheServerLabelAndTheFolderButton) {
  TForm_Backup form(setup(QStringLiteral("localhost:/srv/zento/data.fdb")));
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_EQ(form.Server_Label->text(), QStringLiteral("localhost"));
  EXPECT_EQ(form.DBFile_Label->text(), QStringLiteral("/srv/zento/data.fdb"));

  // The answer has to be queued before the click, since the dialog is asked for during it.
  dialogs.fake.answer(QStringLiteral("/media/usb/backups"));
  QTest::mouseClick(form.OpenDir_Btn, Qt::LeftButton);
  // value(0) gives an empty string when the dialog was never asked for, so the check fails instead
  // of reading past the end.
  EXPECT_EQ(dialogs.fake.argsOf(QStringLiteral("Folder_Name")).value(0).value(0),
            QStringLiteral("Κατάλογος αποθήκευσης αντιγράφων ασφαλείας"));
  EXPECT_EQ(form.Dir_Edit->Text(), QStringLiteral("/media/usb/backups"));
  // Picking a folder also switches the choice to the own folder; nothing was stored in this test,
  // so it began on the default one.
  EXPECT_TRUE(form.Radio1->isChecked());
  form.Set_Folder_Button_Visible(false);
  EXPECT_FALSE(form.OpenDir_Btn->isVisible());
}

TEST_F(FormBackupTest, StartBacksUpAndTheLogShowsItsLines) {
  testkit::TempDatabase db;
  QString why;
  ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
  TForm_Backup form(setup(db.path()));
  ASSERT_TRUE(testkit::Show_Active(&form));
  // Taken before the click, because the run disables the controls and enables them again; the
  // check box must get back exactly the colours it had.
  const QPalette before = form.Erase_Check->palette();
  QTest::mouseClick(form.SaveBtn, Qt::LeftButton);
  // Fatal because currentItem() below would be null in an empty list.
  ASSERT_GT(form.ListBox1->count(), 20);
  EXPECT_TRUE(form.Erase_Check->isEnabled());
  EXPECT_EQ(form.Erase_Check->palette().color(QPalette::Base).name().toStdString(), before.color(QPalette::Base).name().toStdString());
  EXPECT_EQ(form.Erase_Check->palette().color(QPalette::Window).name().toStdString(), before.color(QPalette::Window).name().toStdString());
  EXPECT_EQ(form.ListBox1->currentItem()->text(), QStringLiteral(" *** END OF BACKUP ***"));
  // The newest line is the current one, which keeps the end of a long log in view.
  EXPECT_EQ(form.ListBox1->currentRow(), form.ListBox1->count() - 1);
  EXPECT_TRUE(form.SaveBtn->isEnabled());
  EXPECT_FALSE(form.ProgressBar1->isVisible());
  EXPECT_TRUE(QFileInfo::exists(program.filePath(QStringLiteral("backup/Day_2026_03_03_14_05_09.gbk"))));
  EXPECT_TRUE(form.Logic().Backup_Made());
}

TEST_F(FormBackupTest, LocalModeClosesTheConnectionWhileShown) {
  testkit::TempDatabase db;
  QString why;
  ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
  // Show_Backup_Form takes no program folder as an argument, so the global one has to point to the
  // temporary folder, and it is cleared at the end for other tests.
  Program_Folder = program.path() + QLatin1Char('/');
  for (bool local : {true, false}) {
    SCOPED_TRACE(local ? "local mode" : "live connection");
    FbAttachment connection;
    ASSERT_TRUE(connection.attach(db.params()));
    bool attached_while_shown = !local;
    // Show_Backup_Form does not return until its window closes, so the look inside is queued
    // first. The timer fires once the window's event loop runs, notes the state of the connection
    // and then closes the window.
    QTimer::singleShot(0, [&] {
      attached_while_shown = connection.isAttached();
      if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) form->reject();
    });
    // START was not pressed, so no backup was made and the result is false.
    EXPECT_FALSE(Show_Backup_Form(program.filePath(QStringLiteral("Layouts.ini")), connection, true, QString(),
                                  QStringLiteral("SYSDBA"), QStringLiteral("ZENTO_NET"), local));
    EXPECT_EQ(attached_while_shown, !local);
    // In local mode the connection has to be opened again before the call returns, as the caller
    // goes on using it; otherwise it was never closed.
    EXPECT_TRUE(connection.isAttached());
  }
  Program_Folder.clear();
}

}  // namespace
}  // namespace zento
