// The list of the other FIAS interfaces over the template database and a fresh interface
// database, with live links to a simulated interface: adding takes the smallest free
// number and makes the row, the grid row, the link and its queue table; the editor
// refuses bad values with the focus in their box and closes as cancelled without a
// change; switching a link off and on is seen at the interface; deleting drops the queue
// table with its generator and trigger; the RI report, "RT", the debug keys, and nothing
// but the message with the database lost.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTest>

#include "components/color_logic.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "pms/fc_srv_client_obj.h"
#include "pms/windows/form_fc_client1.h"
#include "pms/windows/form_fc_srv_settings.h"
#include "pms/windows/form_ri_report.h"
#include "pms/windows/tests/pms_windows_fixture.h"
#include "testkit/sim_fias_interface.h"
#include "testkit/sim_wait.h"
#include "testkit/widgets/colour_contrast.h"

namespace zento::pms_windows_test {
namespace {

// Runs the list window against real database rows and a simulated interface that the links can
// connect to. Open_With prepares the rows and opens the links; the other helpers read the same
// state from three sides, the stored row, the list of links and the grid's records, so a test can
// check that they agree after an action.
class FcSrvSettingsWindowTest : public PmsWindowsTest {
 protected:
  void SetUp() override {
    PmsWindowsTest::SetUp();
    Settings.DO_FC = true;
    // Has to listen before Open_With, which stores its port in the rows.
    ASSERT_TRUE(sim_.listen());
  }

  // The interface database with rows of these numbers (the first switched on, to the
  // simulated interface), then opened with their links.
  void Open_With(std::initializer_list<int32_t> numbers) {
    {
      // This connection ends with the inner block, so the rows are stored and the database is
      // released before Open_IFC_DB makes the links from them.
      Tifc_dm1 db(Tifc_dm1::Default_Setup());
      ASSERT_TRUE(db.Connect_Or_Create());
      bool first = true;
      for (int32_t aa : numbers) {
        fc_cl_data_rec row;
        row.NAME = QStringLiteral("Kiosk %1").arg(aa);
        row.IP = QStringLiteral("127.0.0.1");
        row.PORT = sim_.port();
        // All rows name the same port, but only the first is on, so a single link tries to reach
        // the simulated interface.
        row.IS_ACTIVE = first;
        first = false;
        ASSERT_TRUE(db.Insert_FC_Client(row, aa));
      }
    }
    Open_IFC_DB();
    ASSERT_TRUE(Ifc_Dm1() && Ifc_Dm1()->Connected());
  }
  int Ifc_Count(const QString& sql, const FbParams& params = {}) { return Ifc_Dm1()->Exec_SQL(sql, params).toInt(); }
  QString Stored_Client(int32_t aa) {
    const QVariant row = Ifc_Dm1()->Exec_SQL(
        QStringLiteral("select NAME, IP, PORT, IS_ACTIVE, DR_REC_PER_SEC, RE_EXEC, DONT_ReDO from FC_CLIENTS where AA = ?"),
        {int(aa)}, true);
    QStringList texts;
    for (const QVariant& v : row.toList()) texts << v.toString();
    return texts.join(QLatin1Char('|'));
  }
  // Keeps the order of the link list, so a new link shows up at the end and not in its numeric
  // place.
  QList<int32_t> Link_Numbers() {
    QList<int32_t> numbers;
    if (FC_Clients())
      for (const auto& link : *FC_Clients()) numbers << link->AA();
    return numbers;
  }
  // Walks the form's own records and leaves their cursor at the end; a test that needs a certain
  // current row has to Locate it afterwards.
  QList<int32_t> Grid_Numbers(TForm_FC_SRV_Settings& form) {
    QList<int32_t> numbers;
    for (form.MEM_IFCs.First(); !form.MEM_IFCs.Eof(); form.MEM_IFCs.Next())
      numbers << form.MEM_IFCs.FieldByName(QStringLiteral("AA"))->AsInteger();
    return numbers;
  }
  // Types through key events so that the box's own key handling takes part. The old text is
  // selected and deleted first, so an empty text leaves the box empty.
  static void Type_Into(QWidget* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // The editor filled as a technician types.
  void Fill(TForm_FC_Client1& editor, const QString& name, const QString& ip, const QString& port,
            const QString& rate) {
    Type_Into(editor.Name_Edit, name);
    Type_Into(editor.IP_Edit, ip);
    Type_Into(editor.Port_Edit, port);
    Type_Into(editor.DR_Rec_Per_Sec_Edit, rate);
  }
  // A link switched on reaches the interface at its next tick and handshakes.
  bool Connected_After_Tick(Tfc_srv_Client_obj* link) {
    // The tick makes the link connect. Both ends are then awaited, the interface's and the link's,
    // because each learns of the connection through its own socket.
    FC_Clients_Tick();
    return sim_.waitConnected() && testkit::simWaitUntil([&] { return link->Socket_Connected(); }, 5000);
  }

  testkit::SimFiasInterface sim_;
};

// With 1 and 3 taken, the new interface must get number 2, although its link and grid row are
// added at the end.
TEST_F(FcSrvSettingsWindowTest, AddTakesTheSmallestFreeNumberAndMakesRowLinkAndQueue) {
  Open_With({1, 3});
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_EQ(Grid_Numbers(form), (QList<int32_t>{1, 3}));
  // The handler is set before the click, since the click does not return until the modal editor
  // has closed.
  modals_.On<TForm_FC_Client1>([&](TForm_FC_Client1& editor) {
    EXPECT_EQ(editor.Values().Dont_Redo, true);  // a new interface's defaults
    EXPECT_EQ(editor.DR_Rec_Per_Sec_Edit->AsInteger(), 1);
    EXPECT_FALSE(editor.Active_Check->Checked());
    Fill(editor, QStringLiteral("Door Panel 2"), QStringLiteral("127.0.0.1"), QString::number(sim_.port()),
         QStringLiteral("4"));
    QTest::mouseClick(editor.Active_Check, Qt::LeftButton);
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  QTest::mouseClick(form.Add_IFC_Btn, Qt::LeftButton);
  // After the port come switched on, four records a second, no command and the "don't redo" mark.
  EXPECT_EQ(Stored_Client(2), QStringLiteral("Door Panel 2|127.0.0.1|%1|1|4||1").arg(sim_.port()));
  EXPECT_EQ(Link_Numbers(), (QList<int32_t>{1, 3, 2}));
  EXPECT_EQ(Grid_Numbers(form), (QList<int32_t>{1, 3, 2}));
  EXPECT_TRUE(Ifc_Dm1()->Queue_Table_Exists(2));
  EXPECT_TRUE(FC_Find_Client(2)->Active());
}

// Open_With stores number 1 and the loop 2 to 255, so no number is left to give.
TEST_F(FcSrvSettingsWindowTest, WithEveryNumberTakenAddSaysSoAndOpensNoEditor) {
  Open_With({1});
  for (int32_t aa = 2; aa <= 255; ++aa) {
    fc_cl_data_rec row;
    row.NAME = QStringLiteral("X");
    row.IP = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(Ifc_Dm1()->Insert_FC_Client(row, aa));
  }
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  QTest::mouseClick(form.Add_IFC_Btn, Qt::LeftButton);
  // A message is recorded as caption, text and flags, joined with bars.
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("ERROR|Cannot Create new IFC record|64")});
  EXPECT_EQ(Ifc_Count(QStringLiteral("select count(*) from FC_CLIENTS")), 255);
}

// Checks the order of the editor's tests as well as their limits. Several cases carry a second bad
// value in a later box: "no name" also has port 1024 and rate 11, yet the focus must land in the
// name.
TEST_F(FcSrvSettingsWindowTest, TheEditorPutsTheFocusIntoTheFirstFailingBox) {
  struct Case {
    const char* what;
    const char* name;
    const char* ip;
    const char* port;
    const char* rate;
    const char* exec;
    const char* focus;  // "" accepted
  };
  // The cases sit on both sides of each limit. Ports 1024 and 65536 are refused, 1025 is accepted,
  // and 65535 passes so that the rate fails next; rates 0 and 11 are refused and 10 is accepted.
  const Case cases[] = {
      {"no name", "", "10.0.0.9", "1024", "11", "", "Name_Edit"},
      {"address 0.0.0.0", "Spa", "0.0.0.0", "1024", "11", "", "IP_Edit"},
      {"half an address", "Spa", "10.0.", "5000", "1", "", "IP_Edit"},
      {"port 1024", "Spa", "10.0.0.9", "1024", "11", "", "Port_Edit"},
      {"port 65536", "Spa", "10.0.0.9", "65536", "1", "", "Port_Edit"},
      {"11 records a second", "Spa", "10.0.0.9", "65535", "11", "", "DR_Rec_Per_Sec_Edit"},
      {"no record a second", "Spa", "10.0.0.9", "1025", "0", "", "DR_Rec_Per_Sec_Edit"},
      {"a program without its path", "Spa", "10.0.0.9", "1025", "10", "true |RN|", "RE_Exec_Edit"},
      {"a file that is no program", "Spa", "10.0.0.9", "1025", "10", "%NOTE% |RN|", "RE_Exec_Edit"},
      {"a program by its full path", "Spa", "10.0.0.9", "1025", "10", "/bin/true |RN| |A9|", ""},
      {"no command", "Spa", "10.0.0.9", "1025", "10", "", ""},
  };
  // A file that is no program.
  const QString note = Program_Folder + QStringLiteral("note.txt");
  // Opening for writing creates an empty file without permission to run, so the path exists but
  // names no program.
  QFile file(note);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, because the count of messages at the end of the loop is per case.
    dialogs_.fake.clear();
    TForm_FC_Client1 form;
    ASSERT_TRUE(testkit::Show_Active(&form));
    Fill(form, QString::fromLatin1(c.name), QString::fromLatin1(c.ip), QString::fromLatin1(c.port),
         QString::fromLatin1(c.rate));
    // The table cannot hold the note's path, which is known only at run time, so its mark is
    // replaced here.
    Type_Into(form.RE_Exec_Edit, QString::fromLatin1(c.exec).replace(QStringLiteral("%NOTE%"), note));
    QTest::mouseClick(form.OkBtn, Qt::LeftButton);
    const bool refused = *c.focus != 0;
    // A refused entry keeps the editor open, an accepted one closes it.
    EXPECT_EQ(form.isVisible(), refused);
    if (refused) {
      ASSERT_TRUE(QApplication::focusWidget());
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
    } else {
      EXPECT_EQ(form.result(), int(QDialog::Accepted));
      // Both accepted cases use port 1025.
      EXPECT_EQ(form.Record().PORT, 1025);
    }
    // Only the refused command says why.
    EXPECT_EQ(Messages().size(), QString::fromLatin1(c.focus) == QLatin1String("RE_Exec_Edit") ? 1 : 0);
  }
}

// Checks that OK without a change counts as a cancel and writes nothing to the database.
TEST_F(FcSrvSettingsWindowTest, EditingWithoutAChangeIsCancelledAndRunsNoUpdate) {
  Open_With({1});
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  // Changed behind the window's back: an update from the window would write it back.
  ASSERT_TRUE(Ifc_Dm1()->Exec_SQL(QStringLiteral("update FC_CLIENTS set NAME = 'Elsewhere' where AA = 1")).isValid());
  bool cancelled = false;
  modals_.On<TForm_FC_Client1>([&](TForm_FC_Client1& editor) {
    EXPECT_EQ(editor.Name_Edit->Text(), QStringLiteral("Kiosk 1"));
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
    // Read inside the handler, while the editor still exists.
    cancelled = editor.result() == QDialog::Rejected;
  });
  QTest::mouseClick(form.Edit_IFC_Btn, Qt::LeftButton);
  EXPECT_TRUE(cancelled);
  // The stored name survives, so no update ran, and the link still has the name it was opened
  // with.
  EXPECT_TRUE(Stored_Client(1).startsWith(QLatin1String("Elsewhere|")));
  EXPECT_EQ(FC_Find_Client(1)->Name(), QStringLiteral("Kiosk 1"));
}

// Follows one link through off and on again. The same pointer is used all the way, so the edits
// must change the existing link and not replace it.
TEST_F(FcSrvSettingsWindowTest, SwitchingOffClosesTheConnectionAndOnConnectsAtTheNextTick) {
  Open_With({1});
  Tfc_srv_Client_obj* link = FC_Find_Client(1);
  // Connected first, so that the closing below has something to close.
  ASSERT_TRUE(Connected_After_Tick(link));
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  // Off, renamed and with another rate, by Enter in the grid.
  modals_.On<TForm_FC_Client1>([&](TForm_FC_Client1& editor) {
    QTest::mouseClick(editor.Active_Check, Qt::LeftButton);
    Type_Into(editor.Name_Edit, QStringLiteral("Lobby"));
    Type_Into(editor.DR_Rec_Per_Sec_Edit, QStringLiteral("7"));
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  form.RxDBGrid1->setFocus();
  Key_At(&form, Qt::Key_Return);
  // No handler left waiting means that the key really opened the editor.
  EXPECT_EQ(modals_.Pending(), 0u);
  // The interface notices the closed socket only as events are processed, hence the wait.
  EXPECT_TRUE(testkit::simWaitUntil([&] { return !sim_.connected(); }, 5000));
  EXPECT_FALSE(link->Active());
  EXPECT_EQ(link->Name(), QStringLiteral("Lobby"));
  EXPECT_EQ(link->Data().DR_REC_PER_SEC, 7);
  // The 0 is the switched-off state and the 7 the new rate.
  EXPECT_TRUE(Stored_Client(1).startsWith(QStringLiteral("Lobby|127.0.0.1|%1|0|7|").arg(sim_.port())));
  EXPECT_FALSE(form.MEM_IFCs.FieldByName(QStringLiteral("Active"))->AsBoolean());
  EXPECT_EQ(form.MEM_IFCs.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Lobby"));
  // On again, by a double click on the row: connected only once the timer ticks.
  modals_.On<TForm_FC_Client1>([&](TForm_FC_Client1& editor) {
    QTest::mouseClick(editor.Active_Check, Qt::LeftButton);
    QTest::mouseClick(editor.OkBtn, Qt::LeftButton);
  });
  // Counted before the link is switched on, to tell a new connection from the earlier one.
  const int accepted = sim_.accepted();
  // One column past the first and the first row under the titles, so the double click lands on a
  // record and not on a title.
  const QRect cell = form.RxDBGrid1->CellRect(form.RxDBGrid1->Indicator_Offset() + 1, form.RxDBGrid1->Title_Offset());
  QTest::mouseDClick(form.RxDBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(modals_.Pending(), 0u);
  EXPECT_TRUE(link->Active());
  // The condition is never true, so this waits the full 200 ms; a connection made before the tick
  // would show in the count below.
  testkit::simWaitUntil([] { return false; }, 200);
  EXPECT_EQ(sim_.accepted(), accepted);
  EXPECT_TRUE(Connected_After_Tick(link));
}

// Answers the question with No and then with Yes: the first must leave both links in place, the
// second must remove the row, the link and all that belongs to its queue.
TEST_F(FcSrvSettingsWindowTest, DeleteAsksInTheLanguageInUseAndDropsTheQueueWithItsGeneratorAndTrigger) {
  Open_With({1, 2});
  // Set before the form is made, so that its title and the question are both in Greek.
  Set_Language(LANG_GREEK);
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  // The delete button works on the current record, so link 2 is made current first.
  form.MEM_IFCs.Locate(QStringLiteral("AA"), 2);
  // The answer is laid ready before the click, which runs the question to its end.
  dialogs_.fake.answer(mrNo);
  QTest::mouseClick(form.Delete_IFC_Btn, Qt::LeftButton);
  EXPECT_EQ(Messages(), QStringList{form.windowTitle() + QStringLiteral("|Να διαγραφεί η τρέχουσα εγγραφή;|292")});
  EXPECT_EQ(Link_Numbers(), (QList<int32_t>{1, 2}));
  dialogs_.fake.answer(mrYes);
  QTest::mouseClick(form.Delete_IFC_Btn, Qt::LeftButton);
  Set_Language(LANG_ENGLISH);
  EXPECT_EQ(Link_Numbers(), QList<int32_t>{1});
  EXPECT_EQ(Grid_Numbers(form), QList<int32_t>{1});
  EXPECT_EQ(Ifc_Count(QStringLiteral("select count(*) from FC_CLIENTS where AA = 2")), 0);
  EXPECT_FALSE(Ifc_Dm1()->Queue_Table_Exists(2));
  // Firebird lists generators and triggers in its system tables. Their names carry the interface's
  // number, so a leftover would stand in the way when number 2 is given out again.
  EXPECT_EQ(Ifc_Count(QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = 'IFC_2_AA_GEN'")), 0);
  EXPECT_EQ(Ifc_Count(QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'BI_IFC_2'")), 0);
  // The neighbour's queue must not go with it.
  EXPECT_TRUE(Ifc_Dm1()->Queue_Table_Exists(1));
}

// Opens the report for two links: the first has no group switched on, the second only GO, set
// directly on its object in place of a received record.
TEST_F(FcSrvSettingsWindowTest, TheFieldReportOfALinkWithoutLrOrFileShowsFourDisabledTitles) {
  Open_With({1, 2});
  FC_Find_Client(2)->RI().Set_Active(TFC_Group::GO, true);
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  struct Shown {
    QStringList enabled;
    int ticked = 0;
  };
  // Makes the link current, opens its report with the button and collects what it shows. The
  // handler may write to the local result because the click returns only after the report has
  // closed.
  auto report = [&](int32_t aa) {
    Shown shown;
    form.MEM_IFCs.Locate(QStringLiteral("AA"), aa);
    modals_.On<TForm_RI_Report>([&](TForm_RI_Report& ri) {
      for (QGroupBox* group : ri.Groups)
        if (group->isEnabled()) shown.enabled << group->title();
      // Counts the ticks in disabled groups too, so a tick left in an inactive group would be
      // noticed.
      for (TMyCheckBox* box : ri.findChildren<TMyCheckBox*>()) shown.ticked += box->Checked();
      EXPECT_EQ(ri.Family_Label->Caption(), QStringLiteral("Family: <b>?" "?</b>"));
      // Escape has to close the report, or the click that opened it would not return.
      Key_At(&ri, Qt::Key_Escape);
    });
    QTest::mouseClick(form.RI_Report_Btn, Qt::LeftButton);
    return shown;
  };
  const Shown none = report(1);
  EXPECT_EQ(none.enabled, QStringList());
  EXPECT_EQ(none.ticked, 0);
  // GO asked for: its default fields RN, DA, TI and SI.
  const Shown go = report(2);
  EXPECT_EQ(go.enabled, QStringList{QStringLiteral("GO")});
  // Four ticks in all, so the three inactive groups add none.
  EXPECT_EQ(go.ticked, 4);
}

// Works without Open_With: the button needs the rooms but no open interface database.
TEST_F(FcSrvSettingsWindowTest, RtWritesTheRoomsFile) {
  TRoom* room = Add_Room(101, QStringLiteral("101"));
  room->OROFOS = 1;
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_EQ(form.RT_Btn->toolTip(), QStringLiteral("create rooms.txt file (need for MQTT)"));
  QTest::mouseClick(form.RT_Btn, Qt::LeftButton);
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("|Rooms.Txt created|64")});
  EXPECT_TRUE(QFile::exists(Program_Folder + QStringLiteral("rooms.txt")));
}

// Walks through both key forms, with Alt and with Ctrl+Shift. The box must appear with the flag,
// go with F12, and change the level only while the flag is on.
TEST_F(FcSrvSettingsWindowTest, TheHiddenKeysShowTheDebugLevelBoxAndItSetsTheLevel) {
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_FALSE(form.Debug_Level_Edit->isVisible());
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  // On a US keyboard Shift+7 types "&" and Shift+1 types "!", so Qt reports those keys instead of
  // the digits.
  const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
  // Alt+7, Alt+1, Alt+1 after a false start.
  for (Press p : {Press{Qt::Key_1, alt}, Press{Qt::Key_7, alt}, Press{Qt::Key_1, alt}, Press{Qt::Key_1, alt}})
    Key_At(&form, p.key, p.modifiers);
  EXPECT_TRUE(FC_Debug);
  EXPECT_TRUE(form.Debug_Level_Edit->isVisible());
  form.Debug_Level_Edit->UpClick();
  // One step up gives 2, and this value must still stand after the flag is switched off below.
  EXPECT_EQ(FC_Debug_Level, 2);
  Key_At(&form, Qt::Key_F12, alt);
  EXPECT_FALSE(FC_Debug);
  EXPECT_FALSE(form.Debug_Level_Edit->isVisible());
  // The box changes nothing while the flag is off.
  form.Debug_Level_Edit->UpClick();
  EXPECT_EQ(FC_Debug_Level, 2);
  // The Ctrl+Shift form, with the codes Shift gives the digits.
  for (Press p : {Press{Qt::Key_Ampersand, ctrl_shift}, Press{Qt::Key_Exclam, ctrl_shift}, Press{Qt::Key_Exclam, ctrl_shift}})
    Key_At(&form, p.key, p.modifiers);
  EXPECT_TRUE(FC_Debug);
  Key_At(&form, Qt::Key_F12, ctrl_shift);
  EXPECT_FALSE(FC_Debug);
}

// Presses the three writing buttons while the database counts as lost. No editor handler is set,
// as none of them may get that far.
TEST_F(FcSrvSettingsWindowTest, WithTheDatabaseLostTheActionsOnlyTellSo) {
  Open_With({1});
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  {
    // The loss lasts as long as this object, so the checks after the block run with the database
    // back.
    TDatabase_Lost lost;
    for (TRxSpeedButton* button : {form.Add_IFC_Btn, form.Edit_IFC_Btn, form.Delete_IFC_Btn})
      QTest::mouseClick(button, Qt::LeftButton);
  }
  // The caption and text are the entries that TPms_Dialog::Database_Ready shows, so each button
  // must have stopped at that check.
  const QString box = Lang_Table[2] + QLatin1Char('|') + Lang_Table[115] + QStringLiteral("|16");
  // One message per button and nothing else.
  EXPECT_EQ(Messages(), (QStringList{box, box, box}));
  EXPECT_EQ(Link_Numbers(), QList<int32_t>{1});
  EXPECT_EQ(Grid_Numbers(form), QList<int32_t>{1});
}

// Open_With is left out, so there is no interface database. The main database is connected, so Add
// passes that check and must then stop without a message.
TEST_F(FcSrvSettingsWindowTest, WithTheInterfaceDatabaseClosedTheListIsEmptyAndAddDoesNothing) {
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_TRUE(form.MEM_IFCs.IsEmpty());
  QTest::mouseClick(form.Add_IFC_Btn, Qt::LeftButton);
  EXPECT_EQ(Messages(), QStringList());
  EXPECT_EQ(Link_Numbers(), QList<int32_t>());
  // Escape closes the window.
  Key_At(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

// The window opens as wide as the columns that fit the screen (the test screen is 800
// pixels wide): every column title it shows is whole, from AA to Active, and the titles
// read clearly on the grey title row.
TEST_F(FcSrvSettingsWindowTest, TheWindowOpensWithWholeReadableColumnTitles) {
  Open_With({1, 2});
  TForm_FC_SRV_Settings form;
  ASSERT_TRUE(testkit::Show_Active(&form));
  TRxDBGrid& grid = *form.RxDBGrid1;
  // Measured on the viewport, the part of the grid in which columns are really drawn.
  const int shown = grid.viewport()->width();
  QStringList whole;
  for (int col = grid.Indicator_Offset(); col < grid.ColCount(); ++col) {
    const QRect title = grid.CellRect(col, 0);
    // Columns that start beyond the right edge are out of view and may be left out; only one that
    // starts in view must also end in view.
    if (!title.isValid() || title.left() >= shown) continue;
    const QString name = grid.Columns().Items(col - grid.Indicator_Offset())->FieldName();
    // QRect::right() is the last pixel inside the title: one of width 100 at 700 ends at 799,
    // which still fits a viewport of 800.
    EXPECT_LT(title.right(), shown) << name.toStdString() << " is cut at the window's edge";
    whole << name;
  }
  // Only the first five names are compared, so further whole columns may follow them.
  EXPECT_EQ(whole.mid(0, 5), (QStringList{"AA", "Name", "IP", "Port", "Active"}));
  EXPECT_GE(testkit::Contrast_Ratio(To_QColor(grid.TitleFontColor()), To_QColor(grid.FixedColor())), 4.5);
}

}  // namespace
}  // namespace zento::pms_windows_test
