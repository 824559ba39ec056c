// The room window's Internet panel on a copy of the template database: the report
// variables and texts, the panel shown by INTER_TYPE and enabled by right 3, the
// credentials made into AUTH_NET with the RADIUS notice, refused without a name, deleted
// with the room's ACCT_NET rows, the print buttons' messages and the sheets printed from
// the shipped templates.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "components/my_label.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/routines/program_folders.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_internet_logic.h"
#include "roomwindows/room_internet_rules.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_radius_notices.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Covers the Internet panel in two layers: first the plain functions over values, then the real
// window over a copied database. In the window tests an account goes from the customer's name into
// the room record, an AUTH_NET row and the two labels, and the delete button takes it back out of
// them. Dialogs, RADIUS notices and printers are fakes that record calls, so a test reads their
// lists to see what the window asked for. The setting, the program folder and the room list are
// global, so the fixture saves or rebuilds them around each test.
TEST(RoomInternetRules, ReportVariablesAndTexts) {
  TInternet_Report_Values values;
  values.Language = 1;
  values.Room_AA = 57;
  values.Room_Number_Text = QStringLiteral("104");
  values.Customer = QStringLiteral("Blue Sky-Tree");
  values.User_Name = QStringLiteral("BLUESKYTR5710412");
  values.Password = QStringLiteral("abcdefghij");
  values.Inter_Type = 2;
  values.Inter_Poso = 0.5;
  // The space belongs to the value even when no letter follows it, so a comparison must include
  // it.
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("ROOM_NAME"), values)->toString(), QStringLiteral("104 "));
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("ROOM_DB_AA"), values)->toInt(), 57);
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("DEF_LANGUAGE"), values)->toInt(), 1);
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("USERNAME"), values)->toString(), values.User_Name);
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("PASSWORD"), values)->toString(), values.Password);
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("CUSTOMER_NAME"), values)->toString(), values.Customer);
  EXPECT_DOUBLE_EQ(Internet_Report_Value(QStringLiteral("INTER_POSO"), values)->toDouble(), 0.5);
  EXPECT_EQ(Internet_Report_Value(QStringLiteral("INTER_TYPE"), values)->toInt(), 2);
  // An unknown variable gives an empty optional rather than a default value, so it can be told
  // apart from a known variable that is blank or 0.
  EXPECT_FALSE(Internet_Report_Value(QStringLiteral("OTHER"), values).has_value());
  // The argument is the language: 0 gives the English text and 2 the German one.
  EXPECT_EQ(Internet_No_Account_Text(0), QStringLiteral("* no Internet *"));
  EXPECT_EQ(Internet_No_Account_Text(2), QStringLiteral("* kein Internet *"));
  EXPECT_EQ(Internet_Missing_Template_Text(QStringLiteral("/p/internet.frf"), 0),
            QStringLiteral("File: /p/internet.frf does not exist. Cannot Print"));
  EXPECT_EQ(Internet_Broken_Template_Text(QStringLiteral("/p/internet.frf"), 0),
            QStringLiteral("Error opening file: /p/internet.frf\rCannot Print"));
  // The folder has no closing slash here and the path gains one. The fixture's folders already end
  // in a slash, and the messages expected there show it once.
  EXPECT_EQ(Internet_Template_Path(QStringLiteral("/p"), Internet_Sheet_Template), QStringLiteral("/p/internet.frf"));
  EXPECT_FALSE(Internet_Panel_Shown(1));
  EXPECT_TRUE(Internet_Panel_Shown(2));
  // The third call repeats these flags with a name and is allowed, so the empty name alone causes
  // this refusal. The second call has the name but clears the first flag, which is enough to
  // refuse as well.
  EXPECT_FALSE(Internet_Print_Allowed(true, true, false, QString()));
  EXPECT_FALSE(Internet_Print_Allowed(false, true, false, QStringLiteral("U")));
  EXPECT_TRUE(Internet_Print_Allowed(true, true, false, QStringLiteral("U")));
}

class RoomInternetTest : public testkit::QtAppTest {
 protected:
  // The room's AA 57 and number 104 both reappear in the user name, and AA is also the key by
  // which the tests look up its rows. The type is forced to 2 because the panel stays hidden with
  // 1.
  void SetUp() override {
    QString why;
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
    saved_type_ = Settings.INTER_TYPE;
    saved_folder_ = Program_Folder;
    Settings.INTER_TYPE = 2;
    Reset_Global_Lists();
    room_ = New_Room_Rec();
    room_->AA = 57;
    room_->ROOM_NAME = 104;
    room_->TITLE = QStringLiteral("104");
    room_->CUSTOMER_NAME = QStringLiteral("Blue Sky-Tree");
    Rooms_List.Add(room_);
  }
  // The window goes first because it was filled with room_, which sits in the lists freed next.
  // The test does not delete room_ itself.
  void TearDown() override {
    Free_Room_Window();
    Free_Global_Lists();
    Settings.INTER_TYPE = saved_type_;
    Program_Folder = saved_folder_;
  }
  // Preparing comes before filling. Whatever a test wants the window to see on opening, in the
  // settings or in the record, has to be set before this call.
  TForm_a_room& Open() {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room_, false, 1);
    form.show();
    return form;
  }
  int Count(const QString& sql) { return dm1->QFind(sql).toInt(); }

  // Declared first, so it is constructed before the fakes and destroyed after them.
  testkit::TemplateDataModule database_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeRadiusNotices radius_;
  testkit::ScopedFakeReportPrinters printers_;
  TRoom* room_ = nullptr;
  // These hold the global values found by SetUp until TearDown puts them back.
  int saved_type_ = 0;
  QString saved_folder_;
};

TEST_F(RoomInternetTest, ShownByTheSettingWithoutAnAccount) {
  TForm_a_room& form = Open();
  EXPECT_TRUE(form.Internet_Panel->isVisibleTo(&form));
  EXPECT_EQ(form.username_label->text(), QStringLiteral("* no Internet *"));
  // Without an account the password label shows eight asterisks, not an empty text.
  EXPECT_EQ(form.password_Label->text(), QStringLiteral("********"));
  form.Enable_Internet_Panel(false);
  // Taking the right away blocks making an account, while both print buttons stay usable.
  EXPECT_FALSE(form.NewInternet_Btn->isEnabled());
  EXPECT_FALSE(form.username_label->isEnabled());
  EXPECT_TRUE(form.PrintInternet_Btn->isEnabled());
  EXPECT_TRUE(form.PrintInternetBtn2->isEnabled());
  Settings.INTER_TYPE = 1;
  // The window is prepared and filled again after the setting changes, and the panel is checked
  // only then.
  form.Prepare_Room_Editor();
  form.Fill_Room(room_, false, 1);
  EXPECT_FALSE(form.Internet_Panel->isVisibleTo(&form));
}

TEST_F(RoomInternetTest, MadeIntoAuthNetAndDeletedWithTheSessions) {
  TForm_a_room& form = Open();
  form.NewInternet_BtnClick();
  // The name is built from "Blue Sky-Tree" in capitals without the space and hyphen, cut to nine
  // letters (BLUESKYTR), then AA 57, room number 104 and two more digits. The last two vary, so a
  // pattern is matched instead of a fixed text.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^BLUESKYTR57104[0-9]{2}$")).match(room_->NET_USERNAME).hasMatch());
  EXPECT_EQ(form.username_label->text(), room_->NET_USERNAME);
  EXPECT_EQ(form.password_Label->text(), room_->NET_PASSWORD);
  EXPECT_EQ(dm1->QFind(QStringLiteral("select USERNAME from AUTH_NET where AA = 57")).toString(), room_->NET_USERNAME);
  EXPECT_EQ(dm1->QFind(QStringLiteral("select PSWD from AUTH_NET where AA = 57")).toString(), room_->NET_PASSWORD);
  // Comparing the whole list also proves that no second notice went out.
  EXPECT_EQ(radius_.fake.calls(), QStringList({QStringLiteral("Send_Radius_Account_Notice(add, 57, %1)").arg(room_->NET_USERNAME)}));
  // A second press keeps the account.
  const QString name = room_->NET_USERNAME;
  form.NewInternet_BtnClick();
  EXPECT_EQ(room_->NET_USERNAME, name);
  // Counted over the whole table, so an extra row under another AA would show too.
  EXPECT_EQ(Count(QStringLiteral("select count(*) from AUTH_NET")), 1);

  // One session for this room and one for room 58: the second shows that the delete is limited to
  // the room's own AA.
  dm1->QFind(QStringLiteral("insert into ACCT_NET (SESSION, AA) values ('s1', 57)"), {}, false, false);
  dm1->QFind(QStringLiteral("insert into ACCT_NET (SESSION, AA) values ('s2', 58)"), {}, false, false);
  form.DelInternet_BtnClick();
  EXPECT_EQ(Count(QStringLiteral("select count(*) from AUTH_NET")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) from ACCT_NET where AA = 57")), 0);
  EXPECT_EQ(Count(QStringLiteral("select count(*) from ACCT_NET where AA = 58")), 1);
  EXPECT_TRUE(room_->NET_USERNAME.isEmpty());
  EXPECT_EQ(form.username_label->text(), QStringLiteral("* no Internet *"));
  // One notice from making the account and one from deleting it.
  EXPECT_EQ(radius_.fake.calls().size(), 2);
  // Without an account the delete only resets the labels.
  form.DelInternet_BtnClick();
  EXPECT_EQ(radius_.fake.calls().size(), 2);
}

TEST_F(RoomInternetTest, AnAccountTheDatabaseDidNotStoreIsNotKept) {
  // A row of the room that the database keeps: the insert is refused.
  dm1->QFind(QStringLiteral("insert into AUTH_NET (AA, USERNAME, PSWD) values (57, 'OLD', 'old')"), {}, false, false);
  // The record itself has no user name, so the window sees a room without an account and goes on
  // to the insert that fails.
  TForm_a_room& form = Open();
  form.NewInternet_BtnClick();
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("Database connection lost.\rPlease try later.")))
      << dialogs_.fake.messages()[0].toStdString();
  // The record must be emptied again after the failure. Printing goes by these fields, so a name
  // left here would be printed for an account the database does not have.
  EXPECT_TRUE(room_->NET_USERNAME.isEmpty());
  EXPECT_TRUE(room_->NET_PASSWORD.isEmpty());
  EXPECT_EQ(form.username_label->text(), QStringLiteral("* no Internet *"));
  EXPECT_TRUE(radius_.fake.calls().isEmpty()) << "the service hears of nothing";
  // The earlier row is neither overwritten nor removed by the failed attempt.
  EXPECT_EQ(dm1->QFind(QStringLiteral("select USERNAME from AUTH_NET where AA = 57")).toString(), QStringLiteral("OLD"));
}

TEST_F(RoomInternetTest, ANameOfPunctuationIsRefused) {
  TForm_a_room& form = Open();
  // The record was set up with a usable name, so the refusal shows that the text in the edit
  // counts. Once punctuation is dropped, nothing is left of it to build a user name from.
  form.CustomerEdit->setText(QStringLiteral("-- . --"));
  form.NewInternet_BtnClick();
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("There should be a customer name (rented room)")));
  EXPECT_TRUE(room_->NET_USERNAME.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("select count(*) from AUTH_NET")), 0);
}

TEST_F(RoomInternetTest, PrintWithoutATemplateOrWithABrokenOne) {
  // An empty folder, so neither template exists at first. It is removed when the test ends.
  QTemporaryDir folder;
  Program_Folder = folder.path() + QLatin1Char('/');
  TForm_a_room& form = Open();
  form.Print_Internet(Internet_Sheet_Template, false);  // no account: nothing
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
  // Filling the two fields of the record is enough to get past the account check; no AUTH_NET row
  // is needed.
  room_->NET_USERNAME = QStringLiteral("USER");
  room_->NET_PASSWORD = QStringLiteral("pass");
  form.Print_Internet(Internet_Sheet_Template, false);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].startsWith(QStringLiteral("ATTENTION|"))) << dialogs_.fake.messages()[0].toStdString();
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(
      QStringLiteral("File: %1internet.frf does not exist. Cannot Print").arg(Program_Folder)));

  for (const char* name : {Internet_Sheet_Template, Internet_Pair_Template}) {
    // The file object is destroyed at the end of each pass, which closes the file and writes out
    // its text before the print calls below read it.
    QFile broken(Program_Folder + QLatin1String(name));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[Report]\nObjects=3\n");
  }
  form.Print_Internet(Internet_Pair_Template, false);
  form.Print_Internet(Internet_Pair_Template, true);  // nor opened for editing
  // One message for the missing file and one for each of the two calls on the broken template.
  ASSERT_EQ(dialogs_.fake.messages().size(), 3);
  for (int i : {1, 2}) {
    EXPECT_TRUE(dialogs_.fake.messages()[i].startsWith(QStringLiteral("ATTENTION|")));
    EXPECT_TRUE(dialogs_.fake.messages()[i].contains(
        QStringLiteral("Error opening file: %1internet1.frf\rCannot Print").arg(Program_Folder)))
        << dialogs_.fake.messages()[i].toStdString();
  }
  EXPECT_TRUE(printers_.fake.calls().isEmpty()) << "nothing printed";
}

TEST_F(RoomInternetTest, TheGuestSheetsPrintTheAccount) {
  Program_Folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');  // the shipped templates
  TForm_a_room& form = Open();
  form.NewInternet_BtnClick();
  ASSERT_FALSE(room_->NET_USERNAME.isEmpty());
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("sheet.pdf"));
  for (const char* name : {Internet_Sheet_Template, Internet_Pair_Template}) {
    // Cleared on each pass so that the count of 1 below belongs to this template alone.
    printers_.fake.clear();
    form.Print_Internet(name, false);
    ASSERT_EQ(printers_.fake.calls().size(), 1) << name;
    EXPECT_TRUE(dialogs_.fake.messages().isEmpty()) << dialogs_.fake.messages().join('\n').toStdString();
    QString why;
    // The fake keeps the report it was given. Exporting it to PDF and reading the text back checks
    // what a guest would see on paper, not just the variables.
    ASSERT_TRUE(Export_Report_Pdf(printers_.fake.last_report, pdf, &why)) << why.toStdString();
    // Pages are joined with a form feed, so text from two pages cannot run together into a false
    // match.
    const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
    ASSERT_FALSE(text.isEmpty()) << why.toStdString();
    EXPECT_TRUE(text.contains(room_->NET_USERNAME)) << name << text.toStdString();
    EXPECT_TRUE(text.contains(room_->NET_PASSWORD)) << name;
    // The room is "104 " (number, a space, no letter); the card ends its line there.
    EXPECT_TRUE(text.contains(name == Internet_Sheet_Template ? QStringLiteral("104 ") : QStringLiteral("room 104")))
        << name << text.toStdString();
  }
  // The pair template ran last, so this is its report.
  EXPECT_TRUE(printers_.fake.last_report.Pages.size() == 1);

  // Alt-click opens only that template with the desktop's editor.
  QList<QUrl> opened;
  // Replaces the call that would start an editor, and reports success. It refers to the local
  // list, so it must not run after this test body ends.
  form.Open_Template_File = [&opened](const QUrl& url) {
    opened << url;
    return true;
  };
  form.Print_Internet(Internet_Sheet_Template, true);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(Program_Folder + QStringLiteral("internet.frf")));
  // The 1 is left from the last pass of the loop, where the fake was last cleared.
  EXPECT_EQ(printers_.fake.calls().size(), 1) << "editing prints nothing";
}

}  // namespace
}  // namespace zento
