// The Internet panel's print buttons: the station's guest templates in the report
// preview with the room's account, and the messages of a missing database, template or
// a broken one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <vector>

#include "components/my_edit.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "core/routines/program_folders.h"
#include "roomwindows/room_internet_rules.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

using namespace zento;
using namespace zento::ws;

namespace {

// Fixture for the Internet panel of room 104, whose AA is 101. Message boxes and report previews
// are faked, and the database is a flag with a counter, so a test can tell whether a button asked
// for the connection at all.
class InternetPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Test_Application();
    Reset_Server_Options();
    // The panel is shown for types above 1, so the tests start with a type that has it.
    Server_Options.INTER_TYPE = 2;
    Model_Done(true);
    Model_Init();
    cur_room_data = TCur_Room_Data{};
    // Program_Folder is a global that the tests point to other folders; it is saved here and put
    // back in TearDown.
    saved_folder_ = Program_Folder;
    link_.Send_Request = [](const TReq_Bytes&) { return true; };
    // Counts every question about the connection and answers with database_up_, which a test may
    // change while the window is open.
    link_.Database_Connected = [this] {
      ++connects_;
      return database_up_;
    };
    TSrv_Room image;
    image.AA = 101;
    image.ROOM_NAME = 104;
    room_ = Apply_Room_Record(image).Room;
  }
  void TearDown() override {
    form_.reset();
    Program_Folder = saved_folder_;
    cur_room_data = TCur_Room_Data{};
    Model_Done(true);
  }
  // The account the station answered with, in the room's details.
  static void Give_Account(const QString& user, const QString& password) {
    TRoom_Details details;
    details.NET_USERNAME = user;
    details.NET_PASSWORD = password;
    const TSrv_Rec rec = Encode_Srv_Room_Details(details);
    // The encoded record has one byte in front of the details, so the copy starts at index 1 and
    // takes exactly as many bytes as the details block holds.
    std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Details.size(), cur_room_data.Details.begin());
    cur_room_data.Has_Data = true;
  }
  // Called after the account and the options are set, so that the window opens on them. A failed
  // assertion in here ends just this helper, which is why the tests check HasFatalFailure after
  // it.
  void Open() {
    form_ = std::make_unique<TForm_a_room_CS>(link_);
    ASSERT_TRUE(form_->Prepare(room_, 0, 0));
    form_->show();
  }

  TRoom_CS_Link link_;
  TRoom* room_ = nullptr;
  bool database_up_ = true;
  int connects_ = 0;
  QString saved_folder_;
  std::unique_ptr<TForm_a_room_CS> form_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeReportPrinters printers_;
};

TEST_F(InternetPrintTest, BothSheetsPreviewTheAccountTheStationMade) {
  Program_Folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');  // the shipped templates
  Give_Account(QStringLiteral("SMITH101104"), QStringLiteral("k3x9pq7m2a"));
  Open();
  if (HasFatalFailure()) return;
  form_->Customer_Edit->setText(QStringLiteral("SMITH"));
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("sheet.pdf"));
  for (QPushButton* button : {form_->Net_Print_Btn, form_->Net_Print2_Btn}) {
    SCOPED_TRACE(button->text().toStdString());
    // Emptied for each button, so that the count of one preview below belongs to this click and
    // not to the one before.
    printers_.fake.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(printers_.fake.count(QStringLiteral("Preview_Pages")), 1);
    EXPECT_TRUE(dialogs_.fake.calls().isEmpty()) << dialogs_.fake.calls().join('\n').toStdString();
    QString why;
    // Exports the report that the preview received and reads the user name and the password back
    // from the PDF text. Both passes write to the same file.
    ASSERT_TRUE(Export_Report_Pdf(printers_.fake.last_report, pdf, &why)) << why.toStdString();
    const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
    EXPECT_TRUE(text.contains(QStringLiteral("SMITH101104"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("k3x9pq7m2a"))) << text.toStdString();
  }
  // The right button previews nothing; the context menu's item previews as a click does.
  printers_.fake.clear();
  QTest::mouseClick(form_->Net_Print_Btn, Qt::RightButton);
  EXPECT_TRUE(printers_.fake.calls().isEmpty());
  ASSERT_EQ(form_->Net_Print2_Btn->actions().size(), 1);
  form_->Net_Print2_Btn->actions().first()->trigger();
  EXPECT_EQ(printers_.fake.count(QStringLiteral("Preview_Pages")), 1);
}

TEST_F(InternetPrintTest, ThePanelIsThereOnlyWhereTheHotelHandsOutAccounts) {
  for (const int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    Server_Options.INTER_TYPE = type;
    Open();
    if (HasFatalFailure()) return;
    // Asks whether the panel would show inside the window, whatever the state of the window
    // itself. Types 0 and 1 hide it, 2 and 3 show it.
    EXPECT_EQ(form_->Internet_Panel->isVisibleTo(form_.get()), type > 1);
    form_->Finish();
  }
}

TEST_F(InternetPrintTest, WithoutAnAccountNothingIsAskedOrShown) {
  // The templates are looked for in the same folder as in the preview test, so what keeps the
  // buttons silent is the empty account.
  Program_Folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  Open();
  if (HasFatalFailure()) return;
  QTest::mouseClick(form_->Net_Print_Btn, Qt::LeftButton);
  QTest::mouseClick(form_->Net_Print2_Btn, Qt::LeftButton);
  // The account is checked before the database: the connection is not even asked for.
  EXPECT_EQ(connects_, 0);
  EXPECT_TRUE(dialogs_.fake.calls().isEmpty());
  EXPECT_TRUE(printers_.fake.calls().isEmpty());
}

TEST_F(InternetPrintTest, ALostDatabaseAMissingOrABrokenTemplateShowTheirMessages) {
  QTemporaryDir folder;
  // An empty folder, so at first neither template exists.
  Program_Folder = folder.path() + QLatin1Char('/');
  Give_Account(QStringLiteral("SMITH101104"), QStringLiteral("k3x9pq7m2a"));
  Open();
  if (HasFatalFailure()) return;

  // "print" needs the database, "*" does not.
  database_up_ = false;
  QTest::mouseClick(form_->Net_Print_Btn, Qt::LeftButton);
  // The database comes first: internet.frf is missing too, but the message is about the
  // connection.
  EXPECT_EQ(connects_, 1);
  EXPECT_EQ(dialogs_.fake.calls().last().contains(QStringLiteral("Error connecting to database. Cannot Print")), true)
      << dialogs_.fake.calls().join('\n').toStdString();
  QTest::mouseClick(form_->Net_Print2_Btn, Qt::LeftButton);
  // The count has not moved, so the second button went straight to its own template,
  // internet1.frf, and reported that it is missing.
  EXPECT_EQ(connects_, 1);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(
      QStringLiteral("File: %1internet1.frf does not exist. Cannot Print").arg(Program_Folder)));

  database_up_ = true;
  QFile broken(Program_Folder + QStringLiteral("internet.frf"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The file now exists and the database is up, but the content is no template that can be opened.
  // So the message changes from a missing file to an error on opening, and nothing is previewed.
  broken.write("[Report]\nObjects=3\n");
  broken.close();
  QTest::mouseClick(form_->Net_Print_Btn, Qt::LeftButton);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(
      QStringLiteral("Error opening file: %1internet.frf\rCannot Print").arg(Program_Folder)));
  EXPECT_TRUE(printers_.fake.calls().isEmpty());
}

}  // namespace
