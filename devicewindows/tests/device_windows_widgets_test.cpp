// The windows over the session, the terminal list and the PIN pad, driven by clicks and
// keys: what the setup window shows of its rows and counters and what its buttons send,
// the IP dialog's rows and what OK and Cancel keep, the terminal list's buttons by mode
// and the PIN pad's keys.
#include "devicewindows/tests/device_windows_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "devicewindows/form_change_pin.h"
#include "devicewindows/form_select_terminal.h"
#include "devicewindows/form_select_terminal_logic.h"
#include "devicewindows/form_set_ip.h"
#include "devicewindows/form_set_ip_logic.h"
#include "devicewindows/form_xport_data.h"
#include "database/data_module.h"
#include "database/fb/fb_value.h"
#include "platform/message_ids.h"
#include "testkit/template_data_module.h"

namespace zento::device_windows_test {
namespace {

// Builds the real windows and, where a module is involved, feeds hand-made reply datagrams
// straight into the session, then checks what the widgets show and what a recording port was asked
// to send. The fixtures extend Device_Windows_Test: its SetUp runs first because it resets the
// settings and lists they fill, and windows or sessions held by a fixture go before its TearDown
// frees those lists. Work the session posts to itself needs Run_Events before its result can be
// checked. The database fixtures also start a template database, raise DB_INIT and insert table
// rows for the terminals they keep in memory.
constexpr uint64_t Mac_Here = 0x00204A000001ull;
constexpr uint64_t Mac_Other = 0x00204A000002ull;

// The form receives pointers to port_ and addresses_, so both are declared before form_ and
// outlive it.
class Xport_Window : public Device_Windows_Test {
 protected:
  void SetUp() override {
    Device_Windows_Test::SetUp();
    Settings.TCP_PORT.Port = 1200;
    Settings.PC_IP = QStringLiteral("10.99.0.1");
    form_ = std::make_unique<TForm_Xport_data>(nullptr, &port_, &addresses_);
    form_->show();
  }
  // The form goes first, while the global lists and the recorded main window still exist.
  void TearDown() override {
    form_.reset();
    Device_Windows_Test::TearDown();
  }
  void Search_Two() {
    QTest::mouseClick(form_->Search_Devices_Btn, Qt::LeftButton);
    // The posted part of the search has to run before the first reply is handed in.
    Run_Events();
    Reply(Search_Reply(Mac_Here), "10.99.0.5");
    Reply(Search_Reply(Mac_Other), "192.168.1.5");
    Reply(Settings_Reply(Ip("10.99.0.5"), 1200, Ip("10.99.0.9")), "10.99.0.5");
    Reply(Settings_Reply(Ip("192.168.1.5"), 1200, Ip("192.168.1.1")), "192.168.1.5");
  }
  // Hands the bytes to the session as if they had come from that address, without passing the
  // port, so port_.sent holds outgoing datagrams alone.
  void Reply(const QByteArray& bytes, const char* from) {
    form_->Session().Datagram(bytes, Ip(from), Ip("10.99.0.1"));
  }
  // Finds a row by the address in column 2 instead of by position, because sorting moves rows.
  // Gives null when no row shows that address.
  QTreeWidgetItem* Item_Of(const char* last_ip) {
    for (int i = 0; i < form_->X_Tree->topLevelItemCount(); ++i)
      if (form_->X_Tree->topLevelItem(i)->text(2) == QLatin1String(last_ip)) return form_->X_Tree->topLevelItem(i);
    return nullptr;
  }

  Recording_Port port_;
  QStringList addresses_{QStringLiteral("10.99.0.1")};
  std::unique_ptr<TForm_Xport_data> form_;
};

TEST_F(Xport_Window, TheSearchFillsTheTreeAndTheCounters) {
  Search_Two();
  ASSERT_EQ(form_->X_Tree->topLevelItemCount(), 2);
  QTreeWidgetItem* here = Item_Of("10.99.0.5");
  QTreeWidgetItem* other = Item_Of("192.168.1.5");
  // Stops the test here if a row is missing, since both pointers are dereferenced below.
  ASSERT_TRUE(here && other);
  EXPECT_EQ(here->text(1), QStringLiteral("00-20-4A-00-00-01"));
  EXPECT_EQ(here->text(5), QStringLiteral("Set"));
  EXPECT_EQ(other->text(5), QStringLiteral("Reset"));
  EXPECT_EQ(other->foreground(2).color(), Xport_Status_Color(XPORT_STATUS_RESET));
  // The search reply carries 0x05 in byte 6 and 0x06 in byte 7; byte 7 is shown first, giving 6.5.
  EXPECT_EQ(here->text(4), QStringLiteral("6.5"));
  EXPECT_EQ(here->text(7), QStringLiteral("gave settings"));
  EXPECT_EQ(form_->Counter_Labels[0]->Caption(), QStringLiteral("Found: <b>2</b>"));
  EXPECT_EQ(form_->Counter_Labels[2]->Caption(), QStringLiteral("Came settings: <b>2</b>"));
  // A right caption is not enough: the label must also have been laid out with some height and be
  // on screen.
  EXPECT_GT(form_->Counter_Labels[0]->height(), 0);
  EXPECT_TRUE(form_->Counter_Labels[0]->isVisible());
  EXPECT_TRUE(form_->Address_Label->Caption().contains(QStringLiteral("10.99.0.1")));
}

// Set device(s) is clicked twice, first with just the Reset row ticked and then with the Set row
// ticked as well.
TEST_F(Xport_Window, ACheckedRowIsWrittenAndOnlyResetRowsGiveTheMessage) {
  Search_Two();
  port_.sent.clear();
  Item_Of("192.168.1.5")->setCheckState(0, Qt::Checked);
  QTest::mouseClick(form_->Set_Com_Selected_Btn, Qt::LeftButton);
  // A write leaves after Send_Pause_Ms, so the test waits 100 ms beyond that. Without the wait the
  // check for no write would pass even if one were still pending.
  Run_Events(TXport_Setup::Send_Pause_Ms + 100);
  EXPECT_TRUE(port_.With_Command(0xFD).isEmpty());
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("|You have to select at least one device")));

  Item_Of("10.99.0.5")->setCheckState(0, Qt::Checked);
  QTest::mouseClick(form_->Set_Com_Selected_Btn, Qt::LeftButton);
  Run_Events(TXport_Setup::Send_Pause_Ms + 100);
  const auto writes = port_.With_Command(0xFD);
  ASSERT_EQ(writes.size(), 1);
  EXPECT_EQ(writes[0].address, Ip("10.99.0.5"));
  EXPECT_EQ(Be32(writes[0].bytes, 4 + 24), Ip("10.99.0.1"));
  // The written counter moves on the module's 0xFB answer, so the answer is supplied before the
  // caption is read.
  Reply(Short_Reply(0xFB), "10.99.0.5");
  EXPECT_EQ(form_->Counter_Labels[4]->Caption(), QStringLiteral("Writen settings: <b>1</b>"));
}

TEST_F(Xport_Window, HeaderClickSortsAndSelectAllChecksEveryRow) {
  Search_Two();
  form_->X_Tree->header()->sectionClicked(2);
  form_->X_Tree->header()->sectionClicked(2);
  EXPECT_EQ(form_->X_Tree->topLevelItem(0)->text(2), QStringLiteral("192.168.1.5"));
  form_->Select_All_Check->click();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(form_->X_Tree->topLevelItem(i)->checkState(0), Qt::Checked);
  // Every row is ticked at this point, so inverting unticks both, and the select-all box must
  // follow instead of staying ticked.
  QTest::mouseClick(form_->Inverse_Btn, Qt::LeftButton);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(form_->X_Tree->topLevelItem(i)->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(form_->Select_All_Check->isChecked());
}

TEST_F(Xport_Window, ClosingStoresTheAddressAndClosesThePort) {
  Search_Two();
  // Emptied so that the address found after closing can only have been stored by the close itself.
  Settings.PC_IP.clear();
  EXPECT_TRUE(port_.Is_Open());
  // While the window is open the global handle names its session; after Escape it must be
  // No_Window again, so that nothing is posted to a closed window.
  EXPECT_EQ(Xport_Data_Window_Handle, form_->Session().handle());
  QTest::keyClick(form_.get(), Qt::Key_Escape);
  EXPECT_FALSE(port_.Is_Open());
  EXPECT_EQ(Settings.PC_IP, QStringLiteral("10.99.0.1"));
  EXPECT_EQ(Xport_Data_Window_Handle, No_Window);
}

// ===== the IP dialog

class Set_IP_Dialog : public Device_Windows_Test {
 protected:
  // Sets up a session without its window, because the dialog needs just a row, the address list
  // and the chosen text.
  void SetUp() override {
    Device_Windows_Test::SetUp();
    Settings.TCP_PORT.Port = 1200;
    Settings.PC_IP = QStringLiteral("10.99.0.1");
    session_ = std::make_unique<TXport_Setup>(port_, QStringList{"10.99.0.1"});
    // The search is started and its posted events run before Module hands in any reply.
    session_->Search_Devices();
    Run_Events();
  }
  // The session holds port_ and its rows, so it goes before the base class tears down the shared
  // state.
  void TearDown() override {
    session_.reset();
    Device_Windows_Test::TearDown();
  }
  // Adds a module that answers from the given address and returns its row, which belongs to the
  // session. The MAC grows with the row count, 00204A000001 for the first and 00204A000002 for a
  // second, so a further call makes a new module. With own left at 0 the configured address equals
  // the sending one.
  TXport_Row& Module(const char* at, bool with_settings, uint32_t own = 0) {
    session_->Datagram(Search_Reply(Mac_Here + session_->Row_Count()), Ip(at), Ip("10.99.0.1"));
    if (with_settings)
      session_->Datagram(Settings_Reply(own ? own : Ip(at), 1200, Ip("10.99.0.1")), Ip(at), Ip("10.99.0.1"));
    return session_->Row(session_->Row_Of_Address(Ip(at)));
  }

  Recording_Port port_;
  std::unique_ptr<TXport_Setup> session_;
};

// The module answered the search but gave no settings, so the configured values are unknown: the
// dialog shows question marks and offers no boxes to edit.
TEST_F(Set_IP_Dialog, ARowWithoutSettingsShowsQuestionMarksAndNoBoxes) {
  TXport_Row& row = Module("10.99.0.5", false);
  TForm_SetIP dialog(nullptr, row, session_->Addresses(), session_->Chosen_Text());
  dialog.show();
  EXPECT_EQ(dialog.Last_IP->Caption(), QStringLiteral("????"));
  EXPECT_EQ(dialog.Host_IP->Caption(), QStringLiteral("????"));
  EXPECT_EQ(dialog.Serial_Port->Caption(), QStringLiteral("????"));
  EXPECT_EQ(dialog.Last_IP_Comment->Caption(), QStringLiteral("no response"));
  EXPECT_FALSE(dialog.Boxes_Shown());
}

TEST_F(Set_IP_Dialog, OkKeepsATypedAddressOnlyWhenItDiffersFromTheConfiguredOne) {
  TXport_Row& row = Module("10.99.0.5", true);
  {
    // The first dialog ends with this block, before a second one is opened on the same row.
    TForm_SetIP dialog(nullptr, row, session_->Addresses(), session_->Chosen_Text());
    dialog.show();
    // The text comes from the settings reply's mode byte 0x4C and baud code 10.
    EXPECT_EQ(dialog.Serial_Port->Caption(), QStringLiteral("<b>230400,8,none,1</b>"));
    // The boxes start with the configured address, so OK without typing finds no difference and
    // leaves Typed_IP empty.
    EXPECT_EQ(dialog.Boxes(), (std::array<int, 4>{10, 99, 0, 5}));
    QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
    EXPECT_TRUE(row.Typed_IP.isEmpty());
  }
  TForm_SetIP dialog(nullptr, row, session_->Addresses(), session_->Chosen_Text());
  dialog.show();
  // Changing the last box alone is enough; OK joins the four boxes, 10, 99, 0 and 77, into the
  // full address.
  dialog.S[3]->setText(QStringLiteral("77"));
  QTest::mouseClick(dialog.Btn_OK, Qt::LeftButton);
  EXPECT_EQ(row.Typed_IP, QStringLiteral("10.99.0.77"));
}

TEST_F(Set_IP_Dialog, AnUnreadLinkIsAskedOnceAndTheAnswerRedrawsTheSpeed) {
  TXport_Row& row = Module("10.99.0.5", true);
  // There is no setup window to publish the handle, so the test does it; the dialog's question
  // about the link then reaches this session.
  Xport_Data_Window_Handle = session_->handle();
  // Names the row that the link question and its answer belong to.
  session_->Link_Row = &row;
  port_.sent.clear();
  {
    TForm_SetIP dialog(nullptr, row, session_->Addresses(), session_->Chosen_Text());
    dialog.show();
    // The question is posted when the dialog is shown, so it is sent once the events run.
    Run_Events();
    EXPECT_EQ(dialog.Speed_Label->Caption(), QStringLiteral("Speed: ????"));
    ASSERT_EQ(port_.With_Command(0xE3).size(), 1);
    // A link record as the module would answer: command 0xD3 in byte 3, then the record from byte
    // 4, whose byte 77 holds the link mode.
    QByteArray record(134, '\0');
    record[3] = static_cast<char>(0xD3);
    record[4 + 77] = 5;  // 100 Mbps, full duplex
    session_->Datagram(record, Ip("10.99.0.5"), Ip("10.99.0.1"));
    Run_Events();
    EXPECT_EQ(dialog.Speed_Label->Caption(), QStringLiteral("Speed: 100 Mbps/full"));
    // Redrawing after the answer must not ask again, so the count of 0xE3 datagrams stays at one.
    EXPECT_EQ(port_.With_Command(0xE3).size(), 1);
    // Choice 1 is written as mode 2 into byte 77 of the 0xC3 record, so the choice's number and
    // the stored mode are not the same.
    dialog.Choose_Link_Mode(1);
    Run_Events();
    const auto sets = port_.With_Command(0xC3);
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(uint8_t(sets[0].bytes[4 + 77]), 2);
  }
  EXPECT_EQ(Set_IP_Window_Handle, No_Window) << "published only while shown";
  // The handle is global and was set by hand, so it is put back before the session it names is
  // destroyed.
  Xport_Data_Window_Handle = No_Window;
}

TEST_F(Set_IP_Dialog, TheBoxesMoveOnWithThreeDigitsAndADot) {
  TXport_Row& row = Module("192.168.0.5", true);
  TForm_SetIP dialog(nullptr, row, session_->Addresses(), session_->Chosen_Text());
  dialog.show();
  // The box starts with 192 from the module's address; it is emptied so that the typed digits
  // alone fill it.
  dialog.S[0]->clear();
  dialog.S[0]->setFocus();
  QTest::keyClicks(dialog.S[0], QStringLiteral("172"));
  EXPECT_EQ(dialog.focusWidget(), dialog.S[1]);
  // Two digits do not fill a box, so the dot is what moves the focus on, and it is not kept in the
  // text.
  QTest::keyClicks(dialog.S[1], QStringLiteral("16."));
  EXPECT_EQ(dialog.focusWidget(), dialog.S[2]);
  EXPECT_EQ(dialog.S[1]->text(), QStringLiteral("16"));
}

// ===== the terminal list

class Terminal_List : public Device_Windows_Test {
 protected:
  // The two terminals differ in what New PIN depends on: pin_ has a known client with a MAC,
  // plain_ has not. Terminals_List holds both records, and the fixture keeps plain pointers to
  // them.
  void SetUp() override {
    Device_Windows_Test::SetUp();
    plain_ = Add_Terminal("10.99.0.20", QStringLiteral("Office"));
    pin_ = Add_Terminal("10.99.0.21", QStringLiteral("Reception 2"));
    pin_->CLIENT_KNOWN = true;
    pin_->CLIENT_MAC = QStringLiteral("52-54-00-12-34-56");
  }
  // The number is a row of the tree, where row 0 is this computer, row 1 is plain_ and row 2 is
  // pin_.
  void Focus(TForm_Select_Terminal& form, int row) {
    form.Tree->setCurrentItem(form.Tree->topLevelItem(row));
  }
  TTerminal_Rec* plain_ = nullptr;
  TTerminal_Rec* pin_ = nullptr;
};

TEST_F(Terminal_List, TheButtonsFollowTheModeAndNewPinOnlyAPinTerminal) {
  {
    // Opened without a module's row, with the third argument true and the last false, the list is
    // for viewing terminals. The second form below turns all three round and gets OK, Delete and
    // the other title.
    TForm_Select_Terminal form(nullptr, nullptr, true, QStringLiteral("10.99.0.1"), false);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Terminals"));
    EXPECT_FALSE(form.Btn_OK->isVisible());
    EXPECT_FALSE(form.Btn_Delete->isVisible());
    // Two terminals and the row for this computer.
    ASSERT_EQ(form.Tree->topLevelItemCount(), 3);
    EXPECT_EQ(form.Tree->topLevelItem(0)->text(2), QStringLiteral("This Computer"));
    EXPECT_EQ(form.Tree->topLevelItem(0)->text(1), QStringLiteral("10.99.0.1"));
    EXPECT_FALSE(form.Btn_New_PIN->isEnabled());
    // This terminal has no known client, so there is nothing to tie a PIN to and the button stays
    // off.
    Focus(form, 1);
    EXPECT_FALSE(form.Btn_New_PIN->isEnabled());
    Focus(form, 2);
    EXPECT_TRUE(form.Btn_New_PIN->isEnabled());
  }
  TXport_Row row;
  TForm_Select_Terminal form(nullptr, &row, false, QStringLiteral("10.99.0.1"), true);
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Host selection"));
  EXPECT_TRUE(form.Btn_OK->isVisible());
  EXPECT_TRUE(form.Btn_Delete->isVisible());
}

// A row whose host is plain_ is moved to this computer, using Return in the tree instead of the OK
// button.
TEST_F(Terminal_List, OkMakesTheFocusedTerminalTheRowsHost) {
  TXport_Row row;
  row.Old_Terminal = plain_->PC_IP;
  row.Terminal = plain_->PC_IP;
  TForm_Select_Terminal form(nullptr, &row, false, QStringLiteral("10.99.0.1"), false);
  form.show();
  EXPECT_EQ(form.Focused_Terminal(), plain_) << "the row's terminal is preselected";
  Focus(form, 0);
  QTest::keyClick(form.Tree, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Zero stands for this computer. It differs from Old_Terminal, which is why the row counts as
  // changed.
  EXPECT_EQ(row.Terminal, 0u);
  EXPECT_TRUE(row.Terminal_Changed);
}

// This fixture starts no database, so Delete must end in one message while the list, the tree and
// the changed flag stay as they were.
TEST_F(Terminal_List, WithTheDatabaseAwayDeleteSaysSoAndChangesNothing) {
  TForm_Select_Terminal form(nullptr, nullptr, false, QStringLiteral("10.99.0.1"), true);
  form.show();
  Focus(form, 1);
  QTest::mouseClick(form.Btn_Delete, Qt::LeftButton);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(Lang_Table_Of(0)[115]));
  EXPECT_EQ(Terminals_List.Count(), 2);
  EXPECT_EQ(form.Tree->topLevelItemCount(), 3);
  EXPECT_FALSE(form.Changed());
}

// ===== the PIN pad

TEST_F(Device_Windows_Test, ThePinPadTakesFourDigitsAndBeepsOtherwise) {
  TForm_Change_Pin pad;
  pad.show();
  // The beep counter is never reset in this test, so the expected values are running totals: 1, 2
  // and then 4.
  QTest::keyClick(&pad, Qt::Key_Backspace);
  EXPECT_EQ(dialogs_.fake.beeps, 1) << "Backspace on an empty pad";
  QTest::keyClicks(&pad, QStringLiteral("123"));
  EXPECT_FALSE(pad.Btn_OK->isEnabled());
  QTest::keyClick(&pad, Qt::Key_Return);
  EXPECT_EQ(dialogs_.fake.beeps, 2) << "Enter before four digits";
  QTest::keyClicks(&pad, QStringLiteral("4"));
  EXPECT_TRUE(pad.Btn_OK->isEnabled());
  // The cells show asterisks, so the digits themselves never appear on the pad.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pad.Cells[std::size_t(i)]->text(), QStringLiteral("*"));
  // Both keys are refused with a beep each, taking the total from 2 to 4, and the PIN read at the
  // end is still 1234.
  QTest::keyClicks(&pad, QStringLiteral("5x"));
  EXPECT_EQ(dialogs_.fake.beeps, 4) << "a fifth digit and a letter";
  QTest::keyClick(&pad, Qt::Key_Return);
  EXPECT_EQ(pad.result(), QDialog::Accepted);
  EXPECT_EQ(pad.PIN(), QStringLiteral("1234"));
}

}  // namespace
}  // namespace zento::device_windows_test

// ===== the terminal list over the database

namespace zento::device_windows_test {
namespace {

class Terminal_List_Database : public Device_Windows_Test {
 protected:
  // A failed assertion here ends SetUp, and the test body is then not run. DB_INIT is raised after
  // the database has started.
  void SetUp() override {
    Device_Windows_Test::SetUp();
    QString why;
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
    DB_INIT = true;
    for (const char* address : {"10.99.0.20", "10.99.0.21"})
      ASSERT_TRUE(database_.module().Exec_In_Trans(
          QStringLiteral("insert into TERMINALS (PC_IP, ONOMA, QUARLEN_ID) values (?, 'desk', 0)"),
          {FbValue(static_cast<int32_t>(Ip(address)))}));
    office_ = Add_Terminal("10.99.0.20", QStringLiteral("Office"));
    desk_ = Add_Terminal("10.99.0.21", QStringLiteral("Reception 2"));
    desk_->CLIENT_KNOWN = true;
    desk_->CLIENT_MAC = QStringLiteral("52-54-00-12-34-56");
  }
  // DB_INIT is lowered before the base class rebuilds the lists; the database itself ends later,
  // with the fixture's members.
  void TearDown() override {
    DB_INIT = false;
    Device_Windows_Test::TearDown();
  }
  int Count(const char* sql) { return database_.module().QFind(QString::fromLatin1(sql)).toInt(); }
  // The PIN pad that New PIN opens, answered with these keys.
  static void Answer_Pad(const QString& keys) {
    // Must be called before the click that opens the pad, because that click returns only after
    // the modal pad has closed. The timer fires inside the pad's own event loop and types into the
    // active modal widget; if none is open at that moment, nothing is typed.
    QTimer::singleShot(0, [keys] {
      if (QWidget* pad = QApplication::activeModalWidget()) {
        QTest::keyClicks(pad, keys);
        QTest::keyClick(pad, Qt::Key_Return);
      }
    });
  }

  testkit::TemplateDataModule database_;
  TTerminal_Rec* office_ = nullptr;
  TTerminal_Rec* desk_ = nullptr;
};

TEST_F(Terminal_List_Database, ANewPinIsStoredAsAHashAndRemovePinDeletesIt) {
  TForm_Select_Terminal form(nullptr, nullptr, false, QStringLiteral("10.99.0.1"), true);
  form.show();
  // Row 2 is desk_, the terminal with a known client.
  form.Tree->setCurrentItem(form.Tree->topLevelItem(2));
  Answer_Pad(QStringLiteral("1234"));
  QTest::mouseClick(form.Btn_New_PIN, Qt::LeftButton);
  ASSERT_EQ(Count("select count(*) from TERM_PIN"), 1);
  const QString stored = database_.module().QFind(QStringLiteral("select PIN from TERM_PIN")).toString();
  // Neither the PIN itself nor a text containing it may reach the table; checking a PIN goes
  // through Check_Terminal_PIN instead.
  EXPECT_NE(stored, QStringLiteral("1234"));
  EXPECT_FALSE(stored.contains(QStringLiteral("1234")));
  EXPECT_TRUE(Check_Terminal_PIN(desk_, QStringLiteral("1234")));
  EXPECT_FALSE(Check_Terminal_PIN(desk_, QStringLiteral("1111")));
  EXPECT_EQ(form.Tree->topLevelItem(2)->text(6), QStringLiteral("****"));

  Answer_Pad(QStringLiteral("5678"));
  QTest::mouseClick(form.Btn_New_PIN, Qt::LeftButton);
  EXPECT_EQ(Count("select count(*) from TERM_PIN"), 1) << "a second PIN replaces the row";
  EXPECT_TRUE(Check_Terminal_PIN(desk_, QStringLiteral("5678")));

  // Removing must clear three places: the table row, the terminal's own state and the asterisks in
  // column 6, which become a single space.
  QTest::mouseClick(form.Btn_Remove_PIN, Qt::LeftButton);
  EXPECT_EQ(Count("select count(*) from TERM_PIN"), 0);
  EXPECT_FALSE(desk_->Has_PIN());
  EXPECT_EQ(form.Tree->topLevelItem(2)->text(6), QStringLiteral(" "));
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
}

TEST_F(Terminal_List_Database, DeleteRemovesTheRowsWithoutAQuestionAndFocusesTheRowAbove) {
  // The timer waits for the first event loop that runs, and that has to be the pad's. Nothing
  // between here and the New PIN click may process events, or the keys are lost.
  Answer_Pad(QStringLiteral("1234"));
  {
    TForm_Select_Terminal form(nullptr, nullptr, false, QStringLiteral("10.99.0.1"), true);
    form.show();
    form.Tree->setCurrentItem(form.Tree->topLevelItem(2));
    QTest::mouseClick(form.Btn_New_PIN, Qt::LeftButton);
    ASSERT_EQ(Count("select count(*) from TERM_PIN"), 1);
    // Deleting desk_ takes its table row, its PIN, its list entry and its entry in MAC_PIN_List.
    // The test does not use desk_ after this point.
    QTest::mouseClick(form.Btn_Delete, Qt::LeftButton);
    EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
    EXPECT_EQ(Count("select count(*) from TERMINALS"), 1);
    EXPECT_EQ(Count("select count(*) from TERM_PIN"), 0);
    EXPECT_EQ(Terminals_List.Count(), 1);
    EXPECT_TRUE(MAC_PIN_List.Count() == 0);
    ASSERT_EQ(form.Tree->topLevelItemCount(), 2);
    // The deleted terminal was in row 2, so the focus moves up to row 1, which is office_.
    EXPECT_EQ(form.Focused_Terminal(), office_);
    EXPECT_TRUE(form.Changed());
  }
  // A statement that fails leaves the list as it was.
  ASSERT_TRUE(database_.module().Exec_In_Trans(QStringLiteral("create exception ZENTO_TEST_REFUSED 'refused'"), {}));
  // The trigger makes the server refuse the next delete. Its exception is created in an earlier
  // transaction because the trigger's body refers to it by name.
  ASSERT_TRUE(database_.module().Exec_In_Trans(
      QStringLiteral("create trigger TERMINALS_NO_DELETE for TERMINALS before delete as begin "
                     "exception ZENTO_TEST_REFUSED; end"),
      {}));
  // A new form starts with Changed() false, so the flag checked below speaks for the refused
  // delete alone.
  TForm_Select_Terminal form(nullptr, nullptr, false, QStringLiteral("10.99.0.1"), true);
  form.show();
  form.Tree->setCurrentItem(form.Tree->topLevelItem(1));
  QTest::mouseClick(form.Btn_Delete, Qt::LeftButton);
  EXPECT_EQ(Terminals_List.Count(), 1);
  EXPECT_EQ(form.Tree->topLevelItemCount(), 2);
  EXPECT_FALSE(form.Changed());
  // No message had been shown before, so this one belongs to the refused delete.
  EXPECT_EQ(dialogs_.fake.messages().size(), 1);
}

}  // namespace
}  // namespace zento::device_windows_test

// ===== a terminal as a module's host, over the database

namespace zento::device_windows_test {
namespace {

// One module and one terminal, kept both in memory and in the table, to follow a change of host
// through the row, the datagram, the list and the database.
class Terminal_Host : public Device_Windows_Test {
 protected:
  void SetUp() override {
    Device_Windows_Test::SetUp();
    QString why;
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
    DB_INIT = true;
    Settings.TCP_PORT.Port = 1200;
    Settings.PC_IP = QStringLiteral("10.99.0.1");
    // XPORT_MAC starts at 0, meaning that the terminal owns no module yet.
    ASSERT_TRUE(database_.module().Exec_In_Trans(
        QStringLiteral("insert into TERMINALS (PC_IP, XPORT_MAC, ONOMA, QUARLEN_ID) values (?, 0, 'Front desk', 0)"),
        {FbValue(static_cast<int32_t>(Ip("10.99.0.7")))}));
    terminal_ = Add_Terminal("10.99.0.7", QStringLiteral("Front desk"));
    session_ = std::make_unique<TXport_Setup>(port_, QStringList{"10.99.0.1"});
    session_->Search_Devices();
    Run_Events();
    session_->Datagram(Search_Reply(Mac), Ip("10.99.0.5"), Ip("10.99.0.1"));
    session_->Datagram(Settings_Reply(Ip("10.99.0.5"), 1200, Ip("10.99.0.1")), Ip("10.99.0.5"), Ip("10.99.0.1"));
    // The pointer leads into the session's rows, so it may not be used after session_ is reset.
    row_ = &session_->Row(0);
  }
  void TearDown() override {
    session_.reset();
    DB_INIT = false;
    Device_Windows_Test::TearDown();
  }
  // Reads the table instead of the terminal's record, so the tests can tell a stored change from
  // one made in memory alone.
  qint64 Stored_Mac() {
    return database_.module()
        .QFind(QStringLiteral("select XPORT_MAC from TERMINALS where PC_IP = ?"),
               {FbValue(static_cast<int32_t>(Ip("10.99.0.7")))})
        .toLongLong();
  }
  // Set device(s) on the one row; the write datagram it sent.
  QByteArray Write() {
    // Earlier datagrams are dropped so that the count of writes below covers this call alone.
    port_.sent.clear();
    row_->Checked = true;
    session_->Set_Selected_Modules();
    Run_Events(TXport_Setup::Send_Pause_Ms + 100);
    const auto writes = port_.With_Command(0xFD);
    // Gives empty bytes unless exactly one write went out, so the callers' check for 124 bytes
    // also catches none or several.
    return writes.size() == 1 ? writes[0].bytes : QByteArray();
  }

  // Split into 32-bit halves with the low one first: 0x22334455 and 0x0011. Set_MAC and XPORT_MAC
  // use the same order.
  static constexpr uint64_t Mac = 0x001122334455ull;
  testkit::TemplateDataModule database_;
  Recording_Port port_;
  std::unique_ptr<TXport_Setup> session_;
  TTerminal_Rec* terminal_ = nullptr;
  TXport_Row* row_ = nullptr;
};

TEST_F(Terminal_Host, ATerminalChosenAsHostTakesTheModuleAndGivesItBack) {
  // A new-device entry of the module's MAC goes once a terminal owns the module.
  TRoom* found = New_Room_Rec();
  found->Set_MAC(static_cast<uint32_t>(Mac), static_cast<uint32_t>(Mac >> 32));
  New_Devices_List.Add(found);

  // The choice just marks the row; the datagram, the table and the terminal's MAC are checked
  // after Write has run.
  Apply_Terminal_Choice(*row_, terminal_->PC_IP);
  ASSERT_TRUE(row_->Terminal_Changed);
  const QByteArray to_terminal = Write();
  ASSERT_EQ(to_terminal.size(), 124);
  EXPECT_EQ(Be32(to_terminal, 4 + 24), Ip("10.99.0.7")) << "the terminal is the module's remote host";
  EXPECT_EQ(terminal_->XPORT_MAC[0], static_cast<uint32_t>(Mac));
  EXPECT_EQ(terminal_->XPORT_MAC[1], static_cast<uint32_t>(Mac >> 32));
  EXPECT_NE(Stored_Mac(), 0);
  // Storing the MAC must leave the rest of the terminal's table row alone, here its name.
  EXPECT_EQ(database_.module()
                .QFind(QStringLiteral("select ONOMA from TERMINALS where PC_IP = ?"),
                       {FbValue(static_cast<int32_t>(Ip("10.99.0.7")))})
                .toString(),
            QStringLiteral("Front desk"));
  EXPECT_EQ(main_window_->count(WM_QUARLEN_MAC_TO_CLIENTS), 1);
  EXPECT_EQ(New_Devices_List.Count(), 0);

  // Its settings come again naming the terminal; back to this computer.
  session_->Datagram(Settings_Reply(Ip("10.99.0.5"), 1200, Ip("10.99.0.7")), Ip("10.99.0.5"), Ip("10.99.0.1"));
  // The way back starts from what the module now reports: its settings name the terminal as host,
  // which becomes Old_Terminal, and choosing 0 is then a change.
  ASSERT_EQ(row_->Old_Terminal, terminal_->PC_IP);
  Apply_Terminal_Choice(*row_, 0);
  // Forgets the message of the first write, so the count of 1 at the end belongs to the second.
  main_window_->clear();
  const QByteArray to_computer = Write();
  ASSERT_EQ(to_computer.size(), 124);
  EXPECT_EQ(Be32(to_computer, 4 + 24), Ip("10.99.0.1"));
  EXPECT_EQ(Stored_Mac(), 0);
  EXPECT_EQ(terminal_->XPORT_MAC[0], 0u);
  EXPECT_EQ(main_window_->count(WM_QUARLEN_MAC_TO_CLIENTS), 1);
}

}  // namespace
}  // namespace zento::device_windows_test
