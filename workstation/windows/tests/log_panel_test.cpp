// The event-history panel in the main window, offscreen: BOOK_BTN opens it on the shared
// database (the template copy) or, when the database cannot be reached, the server panel;
// its children show, print and delete as the panel's logic decides; closing it ends the
// connection.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTest>

#include "components/lb_speed_button.h"
#include "components/report/report_layout_logic.h"
#include "components/rx_check_list_box.h"
#include "components/rx_db_grid.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/fakes/fake_rx_db_grid_hooks.h"
#include "testkit/fakes/fake_ws_staff_picker.h"
#include "testkit/temp_database.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/log_panel.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

// Fixture with a fresh copy of the template database holding three added events, and a program
// folder of its own. The globals of the database connection are reset before and after each test,
// as a test may leave them set.
class LogPanelTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Server_Options();
    Reset_Dm1_Globals();
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    // The presence of this subfolder decides how the database is opened. The test of the
    // unreachable database removes it to get server mode.
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("firebird")));
    // The rows are written over a separate connection, which commits and detaches before a panel
    // opens. The panel's own connection therefore finds them already stored.
    FbAttachment admin;
    ASSERT_TRUE(admin.attach(db.params()));
    FbTransaction transaction(admin);
    ASSERT_TRUE(transaction.start());
    FbStatement insert(admin);
    ASSERT_TRUE(insert.prepare(transaction, QStringLiteral("insert into NEW_LOG (ROOM_AA, GEGONOS, DATA0, DATA1) "
                                                           "values (0, ?, ?, ?)")));
    // One of these events is the fire alarm; the other two fall under program start-stop, which
    // "All events" leaves out.
    for (int code : {13, 11, 12}) ASSERT_TRUE(insert.execute(transaction, {code, QStringLiteral("d0"), QStringLiteral("d1")}));
    ASSERT_TRUE(transaction.commit());
    admin.detach();
  }
  void TearDown() override { Reset_Dm1_Globals(); }
  QString Folder() const { return program.path() + QLatin1Char('/'); }
  // The pages of the main window lie in one stacked layout, reached through the parent of
  // Grids_Panel. The test compares the page on top with the one it expects.
  static QWidget* Current(TForm1& form) {
    return qobject_cast<QStackedLayout*>(form.Grids_Panel->parentWidget()->layout())->currentWidget();
  }

  testkit::TempDatabase db;
  QTemporaryDir program;
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeMessageBox boxes;
};

TEST_F(LogPanelTest, BookButtonOpensTheHistoryAndCloseEndsTheConnection) {
  TForm1 form(Folder());
  Server_Addr = QStringLiteral("127.0.0.1");
  // The address and the path have to be set before the click, which is what opens the database.
  DB_Path = db.path();
  form.BOOK_BTN->click();
  TLog_Panel& panel = *form.History_Panel;
  ASSERT_EQ(Current(form), form.Log_Panel);
  EXPECT_TRUE(DB_Connected);
  EXPECT_EQ(panel.Types_List->count(), 28);
  EXPECT_EQ(panel.Empl_Combo->count(), 4);
  EXPECT_TRUE(panel.Empl_Combo->itemIcon(0).isNull());
  EXPECT_FALSE(panel.Empl_Combo->itemIcon(2).isNull());

  // "All events" checks every category but program start-stop, and keeps it.
  panel.CheckBox1->click();
  EXPECT_TRUE(panel.Types_List->Checked(16));
  EXPECT_FALSE(panel.Types_List->Checked(26));
  // Log_Checks keeps one bit for each category, numbered like the list: bit 26 for item 26 stays
  // clear, bit 16 for item 16 is set.
  EXPECT_EQ(Log_Checks & (1 << 26), 0);
  EXPECT_NE(Log_Checks & (1 << 16), 0);
  // Runs the search. Q1 holds its result from here until the history is closed.
  panel.LbSpeedButton2->click();
  ASSERT_NE(panel.Q1(), nullptr);
  EXPECT_EQ(panel.Q1()->RecordCount(), 1);  // the fire alarm; no program start-stop
  EXPECT_FALSE(panel.Label3->text().isEmpty());

  // Print: no template here, so the message names it and the grid prints itself.
  testkit::FakeRxDBGridHooks hooks;
  // Prepares the answer to the message about the missing template, so that the click below does
  // not wait for a user.
  dialogs.fake.answer(1);
  panel.LbSpeedButton1->click();
  EXPECT_TRUE(dialogs.fake.messages().join('\n').contains(QStringLiteral("hmerolo.frf")));
  EXPECT_EQ(hooks.calls, QStringList({QStringLiteral("Print(R_Grid1, true, false, -, -)")}));

  // With the station's template in the program folder the report prints Q1's rows.
  ASSERT_TRUE(QFile::copy(qEnvironmentVariable("ZENTO_SOURCE_DIR") + QStringLiteral("/components/report/templates/hmerolo.frf"),
                          Folder() + QStringLiteral("hmerolo.frf")));
  testkit::ScopedFakeReportPrinters printers;
  // Drops the earlier message, so that an empty list below proves the second print raised none.
  dialogs.fake.clear();
  panel.LbSpeedButton1->click();
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
  // The count stays at the one grid print from before; this time the report goes to the fake
  // printers as a preview.
  EXPECT_EQ(hooks.calls.size(), 1);  // no second grid print
  ASSERT_EQ(printers.fake.calls(), QStringList{QStringLiteral("Preview_Pages(1, 0)")});
  QStringList printed;
  // Gathers the lines of the first page's items, so the event is found wherever the template
  // places it.
  for (const TPreparedItem& item : printers.fake.last_report.Pages.at(0).Items) printed += item.Lines;
  EXPECT_TRUE(printed.contains(QStringLiteral("fire ALARM"))) << printed.join('\n').toStdString();
  // Printing walks through the rows of Q1, so the test makes sure that the grid stands on its
  // first row again afterwards.
  EXPECT_EQ(panel.Q1()->RecNo(), 1);  // the grid's row again

  // Closing ends the connection, brings the grids back and frees the query. The panel object
  // itself stays, which is why it can still be asked for Q1.
  panel.LOG_Close_Btn->click();
  EXPECT_FALSE(DB_Connected);
  EXPECT_EQ(Current(form), form.Grids_Panel);
  EXPECT_EQ(panel.Q1(), nullptr);
}

TEST_F(LogPanelTest, TheStaffChoiceGoesThroughThePicker) {
  Model_Init();
  {
    auto member = New_Staff_Rec();
    member->AA = 7;
    member->SURNAME = QStringLiteral("Papadopoulou");
    member->NAME = QStringLiteral("Maria");
    // The staff list is changed only under its lock. The block ends before the window is made, so
    // the lock is free again by then.
    const std::lock_guard lock(Staff_List.Lock);
    Staff_List.Items.push_back(std::move(member));
  }
  testkit::ScopedFakeWsStaffPicker picker;
  TForm1 form(Folder());
  Server_Addr = QStringLiteral("127.0.0.1");
  DB_Path = db.path();
  // The visibility checks below mean something only in a window that is shown.
  form.show();
  form.BOOK_BTN->click();
  TLog_Panel& panel = *form.History_Panel;
  // Cancelled: the combo shows the categories' item again.
  panel.Empl_Combo->setCurrentIndex(3);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself. The picker has no pick_id yet and answers as if cancelled, which must bring
  // item 0 back.
  emit panel.Empl_Combo->activated(3);
  EXPECT_EQ(panel.Empl_Combo->currentIndex(), 0);
  EXPECT_TRUE(panel.Types_List->isVisible());
  // A cleaner chosen: her events, the categories hidden.
  picker.fake.pick_id = 7;
  panel.Empl_Combo->setCurrentIndex(2);
  emit panel.Empl_Combo->activated(2);
  EXPECT_EQ(panel.Empl_Label->text(), QStringLiteral("Papadopoulou Maria"));
  EXPECT_FALSE(panel.Types_List->isVisible());
  EXPECT_FALSE(panel.CheckBox1->isVisible());
  // The logic keeps the AA of the person picked, 7, and not the place in the list.
  EXPECT_EQ(panel.Logic().Staff_Mode, 7);
  // One call for the cancelled choice and one for the cleaner.
  EXPECT_EQ(picker.fake.calls().size(), 2);
  // Its label brings the categories back.
  QTest::mouseClick(panel.Empl_Label, Qt::LeftButton);
  EXPECT_EQ(panel.Logic().Staff_Mode, Log_Staff_None);
  EXPECT_TRUE(panel.Types_List->isVisible());
  EXPECT_TRUE(panel.Empl_Label->text().isEmpty());
  // The panel is closed before the model behind its staff names is taken down.
  panel.Close_History();
  Model_Done(true);
}

TEST_F(LogPanelTest, AnUnreachableDatabaseOpensTheServerPanel) {
  TForm1 form(Folder());
  // The window already exists at this point, so the mode is judged when the history is opened and
  // not when the window is built.
  QDir(Folder()).rmdir(QStringLiteral("firebird"));  // server mode
  // In a Firebird address the number after the slash is the port. Nothing is expected to answer on
  // port 1, so the connection fails.
  Server_Addr = QStringLiteral("127.0.0.1/1");
  DB_Path = QStringLiteral("/nowhere/DATA.FDB");
  form.BOOK_BTN->click();
  EXPECT_EQ(Current(form), form.DBServer_Panel);
  ASSERT_EQ(boxes.fake.messages().size(), 1);
  // The address and the path are joined with a colon in the message. Only the beginning is
  // compared; what follows the last carriage return is left open.
  EXPECT_TRUE(boxes.fake.messages().first().startsWith(
      QStringLiteral("DATABASE ERROR|Failed to connect to database.\rFile 127.0.0.1/1:/nowhere/DATA.FDB\r")));
}

TEST_F(LogPanelTest, Message1595ClosesTheHistory) {
  TForm1 form(Folder());
  Server_Addr = QStringLiteral("127.0.0.1");
  DB_Path = db.path();
  form.BOOK_BTN->click();
  ASSERT_EQ(Current(form), form.Log_Panel);
  // Handed straight to the window, without a click on the close button. It must have the same
  // effect: the grids are back and the connection has ended.
  form.handleMessage(WM_EVENT_DB_LOST, 0, 0);
  EXPECT_EQ(Current(form), form.Grids_Panel);
  EXPECT_FALSE(DB_Connected);
}

}  // namespace
}  // namespace zento::ws
