// The arriving groups window on a copy of the template database: the tree as loaded, the
// customer delete that keeps its group, the group delete with its rows, the refusals of
// an operator without the rights, and a change arriving as message 1628.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>

#include "components/report/report_render_logic.h"
#include "components/report/report_template_logic.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/services/arrival_key_wizard.h"
#include "people/services/arrival_peers.h"
#include "platform/date_time.h"
#include "people/windows/form_groups.h"
#include "people/windows/form_groups_logic.h"
#include "people/windows/form_pelatis.h"
#include "people/windows/models/groups_tree_model.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/people_windows.h"

namespace zento {
namespace {

// Runs the groups window against a temporary database, with faked message boxes and file dialogs.
// The main fixture installs the database service and inserts group 5 with the customer SMITH; a
// test adds its own rows before it makes the form, because the form's tree is filled from the
// tables. Tests then call click handlers or send window messages, and compare the tree, the tables
// and the recorded dialog texts. Further fixtures and stub services cover the printed list, the
// key wizard, the room notice and the reasons for refusing a move.
class GroupsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // Settings is global and some tests switch on MULTI_USER or the PMS flags, so it is reset on
    // both sides of a test.
    Reset_Settings();
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    exec("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT, IS_AUTO_PMS) values "
         "(5, 'ABC', '2026-05-10', '14:00', '2026-05-12', '12:00', 0)");
    exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) values "
         "(10, 5, 'SMITH', 2, null, '2026-05-10', '2026-05-12', 0)");
  }
  void TearDown() override {
    // The service refers to a member of this fixture, which is destroyed after TearDown, so it has
    // to be removed here first.
    Remove<TDataModuleService>(&module.module());
    Reset_Settings();
  }
  void exec(const char* sql) { ASSERT_TRUE(module.module().Exec_In_Trans(QString::fromUtf8(sql))) << sql; }
  int count(const char* sql) { return module.module().QFind(QString::fromUtf8(sql)).toInt(); }
  // Customers are indented by two spaces, so one flat list shows the order of the rows and also
  // who belongs to which group.
  static QStringList names(const TGroups_Tree_Model& model) {
    QStringList out;
    for (int g = 0; g < model.rowCount(); ++g) {
      const QModelIndex group = model.index(g, 0);
      out << model.data(group).toString();
      for (int c = 0; c < model.rowCount(group); ++c) out << QStringLiteral("  ") + model.data(model.index(c, 0, group)).toString();
    }
    return out;
  }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(GroupsWindowTest, DeletingTheLastCustomerKeepsTheGroupAndDeletingTheGroupTakesItsRows) {
  TForm_Groups form;
  form.show();
  EXPECT_EQ(Groups_Window_Handle.load(), form.handle());
  EXPECT_EQ(names(*form.Model()), (QStringList{"ABC", "  SMITH", "LOST AND FOUND"}));
  const QModelIndex smith = form.Model()->Find_Customer(10);
  form.v_mc_tree->setCurrentIndex(smith);
  EXPECT_TRUE(form.Del_Cust_Item->isEnabled());
  EXPECT_FALSE(form.Edit_Grp_Item->isEnabled());
  // Answer 6 lets the next question go through and 7 stops it. It must be queued before the click,
  // because the handler asks and acts within the same call.
  dialogs.fake.answer(6);
  form.Del_Cust_ItemClick();
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|Customer \"SMITH\" will be erased.\rProceed?|292");
  EXPECT_EQ(count("select count(*) from ARRIVAL_CUSTS"), 0);
  // A delete made in the window leaves the emptied group in table and tree, unlike the delete
  // message 1628/3 in the model test, which drops a group together with its last customer.
  EXPECT_EQ(count("select count(*) from ARRIVAL_GROUPS where AA = 5"), 1);
  EXPECT_EQ(names(*form.Model()), (QStringList{"ABC", "LOST AND FOUND"}));

  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(5));
  dialogs.fake.answer(7);  // No: nothing happens
  form.Del_Grp_ItemClick();
  EXPECT_EQ(count("select count(*) from ARRIVAL_GROUPS where AA = 5"), 1);
  dialogs.fake.answer(6);
  form.Del_Grp_ItemClick();
  EXPECT_EQ(count("select count(*) from ARRIVAL_GROUPS where AA = 5"), 0);
  EXPECT_EQ(names(*form.Model()), (QStringList{"LOST AND FOUND"}));
  // The built-in group is not deleted.
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(0));
  form.Del_Grp_ItemClick();
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|This is an auto created Group.\rNo Edit is allowed|16");
  form.close();
  EXPECT_EQ(Groups_Window_Handle.load(), No_Window);
}

TEST_F(GroupsWindowTest, DeletingAPmsCustomerTakesHisPreparedKeysButNotTheInHouseGuest) {
  // GUEST carries PMS number 701, which links him to the rows in PMS_CUSTS and PMS_KEYS. Deleting
  // the arrival removes the keys prepared under that number, while the guest's own PMS row has to
  // stay.
  exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) values "
       "(12, 5, 'GUEST', 1, null, '2026-05-10', '2026-05-12', 701)");
  exec("insert into PMS_CUSTS (PMS_AA, NAME, ROOM_AA) values (701, 'GUEST', 3)");
  exec("insert into PMS_KEYS (PMS_AA, KEY1, FAC) values (701, 4455, 0)");
  TForm_Groups form;
  form.show();
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(12));
  dialogs.fake.answer(6);
  form.Del_Cust_ItemClick();
  EXPECT_EQ(count("select count(*) from ARRIVAL_CUSTS where AA = 12"), 0);
  EXPECT_EQ(count("select count(*) from PMS_KEYS where PMS_AA = 701"), 0);
  EXPECT_EQ(count("select count(*) from PMS_CUSTS where PMS_AA = 701"), 1);
  EXPECT_FALSE(form.Model()->Find_Customer(12).isValid());
}

TEST_F(GroupsWindowTest, AnOperatorWithoutTheRightsIsRefusedAndNothingChanges) {
  Settings.MULTI_USER = true;  // and nobody logged in
  TForm_Groups form;
  form.show();
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
  // The handlers are called directly, past the enabled state of the menu, so the refusal has to
  // come from the handlers themselves. Seven calls give seven equal messages, and writing a key is
  // refused although this fixture installs no wizard.
  form.Del_Cust_ItemClick();
  form.New_Cust_ItemClick();
  form.Edit_Cust_ItemClick();
  form.WriteKeyClick(1);
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(5));
  form.Del_Grp_ItemClick();
  form.New_Grp_ItemClick();
  form.Edit_Grp_ItemClick();
  EXPECT_EQ(dialogs.fake.messages(), QStringList(7, QStringLiteral("ERROR|Access denied.|16")));
  EXPECT_EQ(count("select count(*) from ARRIVAL_CUSTS"), 1);
  EXPECT_EQ(count("select count(*) from ARRIVAL_GROUPS where AA = 5"), 1);
}

TEST_F(GroupsWindowTest, AChangeMessageReachesTheOpenTree) {
  TForm_Groups form;
  form.show();
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = 11;
  record->GROUP_AA = 5;
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->Cust.ONOMA = QStringLiteral("JONES");
  // The release hands the record to the message, and the receiving side owns it from then on.
  // PostMessage only queues it, so the tree changes when processEvents runs.
  ASSERT_TRUE(PostMessage(form.handle(), WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_ADDED,
                          reinterpret_cast<intptr_t>(record.release())));
  QApplication::processEvents();
  // JONES stands behind SMITH although his name sorts before: an added customer is appended, and
  // the window makes his row the current one.
  EXPECT_EQ(names(*form.Model()), (QStringList{"ABC", "  SMITH", "  JONES", "LOST AND FOUND"}));
  const TArrival_Rec* current = form.Model()->Record(form.v_mc_tree->currentIndex());
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->AA, 11);
}

TEST_F(GroupsWindowTest, AChangeClosesAnOpenEditorFirst) {
  TForm_Groups form;
  form.show();
  TForm_Pelatis editor;
  ASSERT_TRUE(editor.Open_Customer(10, 5));
  editor.show();
  ASSERT_EQ(Cust_Editor_Handle.load(), editor.handle());
  // The message only reports a delete, and lParam is the AA instead of a record. No row was erased
  // in this test, so the tree drops SMITH on the message alone while the table still has him.
  ASSERT_TRUE(PostMessage(form.handle(), WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_DELETED, 10));
  QApplication::processEvents();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_TRUE(dialogs.fake.messages().isEmpty()) << "closed without asking";
  EXPECT_FALSE(form.Model()->Find_Customer(10).isValid());
  EXPECT_EQ(count("select count(*) from ARRIVAL_CUSTS where AA = 10"), 1) << "the editor saved nothing";
}

TEST_F(GroupsWindowTest, RightClicksTheBalloonAndTheWheel) {
  // Rooms_List is global, so it is emptied before and after the test. The room added here has AA
  // 3, which the ROOM_AA of JONES points to below.
  Reset_Global_Lists();
  TRoom* room = New_Room_Rec();
  room->AA = 3;
  room->ROOM_NAME = 101;
  room->TITLE = QStringLiteral("101");
  room->IS_RENTED = true;
  room->CUSTOMER_NAME = QStringLiteral("JONES");
  Rooms_List.Add(room);
  TForm_Groups form;
  // The clicks below are aimed with visualRect, which is of use only once the rows are laid out in
  // a window large enough to show them.
  form.resize(900, 500);
  form.show();
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = 11;
  record->GROUP_AA = 5;
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->Cust.ONOMA = QStringLiteral("JONES");
  record->Cust.ROOM_AA = 3;
  // SendMessage returns after the window has handled the message, so unlike with PostMessage no
  // events have to be processed before the lookup.
  ASSERT_TRUE(SendMessage(form.handle(), WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_ADDED,
                          reinterpret_cast<intptr_t>(record.release())));
  const QModelIndex jones = form.Model()->Find_Customer(11);
  ASSERT_TRUE(jones.isValid());

  // A right click on the Room cell of a let room: the balloon, no popup.
  const QPoint room_cell = form.v_mc_tree->visualRect(jones.siblingAtColumn(Groups_Col_Room)).center();
  form.v_mc_treeGetPopupMenu(room_cell);
  EXPECT_TRUE(form.Balloon_Text().contains(QLatin1String("JONES")));
  EXPECT_TRUE(form.Balloon_Text().contains(QLatin1String("customer")));
  EXPECT_FALSE(form.Move_To_Room_Popupmenu->isVisible());
  // A key hides it; Shift alone leaves it.
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
  QApplication::sendEvent(&form, &shifted);
  EXPECT_FALSE(form.Balloon_Text().isEmpty());
  QTest::keyClick(&form, Qt::Key_A);
  EXPECT_TRUE(form.Balloon_Text().isEmpty());

  // A right click on a group row or on the built-in group's customer opens no popup; an
  // operator without right 15 gets none either, without a message.
  form.v_mc_treeGetPopupMenu(form.v_mc_tree->visualRect(form.Model()->Find_Group(5)).center());
  EXPECT_FALSE(form.Move_To_Room_Popupmenu->isVisible());
  Settings.MULTI_USER = true;
  form.v_mc_treeGetPopupMenu(form.v_mc_tree->visualRect(jones).center());
  EXPECT_FALSE(form.Move_To_Room_Popupmenu->isVisible());
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());

  // The wheel moves the selection: down from SMITH to JONES, down again to the next group.
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
  // One wheel notch is 120, and a negative value turns down. The event goes to the viewport, as
  // that is where Qt delivers the mouse input of a scroll area.
  auto turn = [&](int delta) {
    QWheelEvent wheel(QPointF(10, 10), form.v_mc_tree->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.v_mc_tree->viewport(), &wheel);
  };
  turn(-120);
  EXPECT_EQ(form.Model()->Record(form.v_mc_tree->currentIndex())->AA, 11);
  turn(-120);
  EXPECT_EQ(form.Model()->Record(form.v_mc_tree->currentIndex())->AA, 0) << "the built-in group";
  turn(120);
  EXPECT_EQ(form.Model()->Record(form.v_mc_tree->currentIndex())->AA, 5) << "a row without children: the group above";
  form.close();
  Reset_Global_Lists();
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

class GroupListTest : public testkit::QtAppTest {};

TEST_F(GroupListTest, ThePrintoutHoldsTheGroupAndItsRowsInTreeOrder) {
  const std::vector<TGroup_List_Row> rows{{QStringLiteral("SMITH"), QStringLiteral("101"), QStringLiteral("*")},
                                          {QStringLiteral("JONES"), QStringLiteral("102"), QStringLiteral(" ")},
                                          {QStringLiteral("BROWN"), QStringLiteral("201A"), QStringLiteral(" ")}};
  TTemplate_Report missing;
  QTemporaryDir empty;
  EXPECT_FALSE(Prepare_Group_List(missing, empty.path(), QStringLiteral("ABC"), rows));

  TTemplate_Report report;
  // The report template is looked for from the directory of the test program, so it has to be
  // deployed there; the empty directory above shows the failure.
  ASSERT_TRUE(Prepare_Group_List(report, QCoreApplication::applicationDirPath(), QStringLiteral("ALPHA TOURS"), rows));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
  QString why;
  ASSERT_TRUE(Export_Report_Pdf(report.Prepared(), pdf, &why)) << why.toStdString();
  QProcess text;
  // The PDF is turned back into text with the external tool pdftotext, which must be installed.
  // The option -layout keeps the words in their place on the page, and the last dash sends the
  // text to standard output. If the tool cannot start, waitForFinished returns false and the test
  // stops.
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("ALPHA TOURS"))) << out.toStdString();
  const qsizetype smith = out.indexOf(QStringLiteral("SMITH")), jones = out.indexOf(QStringLiteral("JONES")),
                  brown = out.indexOf(QStringLiteral("BROWN"));
  // indexOf gives -1 for a missing name. With smith at 0 or more and each position above the one
  // before, this proves both that the three names are printed and in which order.
  EXPECT_TRUE(smith >= 0 && smith < jones && jones < brown) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("201A")));
}

TEST_F(GroupsWindowTest, AGroupListIsSavedAsTheOperatorChoseAndAnEmptyGroupIsRefused) {
  QTemporaryDir dir;
  TForm_Groups form;
  form.show();
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
  const QString path = dir.filePath(QStringLiteral("GROUP 10_05_2026.txt"));
  dialogs.fake.answer(path);
  // The current row is a customer, yet the list is that of his group. The save dialog takes its
  // answer from the path queued above.
  form.PrintGroup_ItemClick(TForm_Groups::TGroup_List_Action::Txt);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The exact bytes count: three dashes under the three letters of ABC, lines ending in CR and LF,
  // and two fields of a single space, each followed by a tab, before the name.
  EXPECT_EQ(file.readAll(), QByteArray("ABC\r\n---\r\n \t \tSMITH\r\n"));
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(0));
  // Group 0 has no customers, so both actions are refused and no answer has to be queued. The
  // message tells saving from printing.
  form.PrintGroup_ItemClick(TForm_Groups::TGroup_List_Action::Csv);
  form.PrintGroup_ItemClick(TForm_Groups::TGroup_List_Action::Print);
  EXPECT_EQ(dialogs.fake.messages(), (QStringList{"ERROR|Nothing to save for this group !|16",
                                                  "ERROR|Nothing to print for this group !|16"}));
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// The key wizard as the window asks for it: the calls recorded, a key id answered.
class Recording_Key_Wizard : public TArrivalKeyWizardService {
 public:
  // Records the call and fills both out parameters even when it reports failure, which it does if
  // answer_id is 0.
  bool Show_Key_Write_Wizard_For_Customer(int32_t room_aa, int persons, int slot, int32_t cust_aa, uint32_t& key_id,
                                          int32_t& key_word) override {
    calls << QStringLiteral("write room %1 persons %2 slot %3 customer %4").arg(room_aa).arg(persons).arg(slot).arg(cust_aa);
    key_id = answer_id;
    key_word = 0x1ABC;
    return answer_id != 0;
  }
  bool Show_Clone_Key_Wizard(int persons, int slot, uint32_t key_id, int32_t key_word) override {
    calls << QStringLiteral("clone persons %1 slot %2 key %3 word %4").arg(persons).arg(slot).arg(key_id).arg(key_word);
    return true;
  }
  QStringList calls;
  uint32_t answer_id = 0x4455;
};

class GroupKeysTest : public GroupsWindowTest {
 protected:
  void SetUp() override {
    GroupsWindowTest::SetUp();
    Install<TArrivalKeyWizardService>(&wizard);
  }
  void TearDown() override {
    Remove<TArrivalKeyWizardService>(&wizard);
    GroupsWindowTest::TearDown();
  }
  Recording_Key_Wizard wizard;
};

TEST_F(GroupKeysTest, WritingCopyingAndErasingAPreparedKey) {
  // The clone call below shows how key 3 is put together: 777 from KEY3 is the key and 5 from
  // BYTES_KEY3_D17D20 is its word. The row in ARRIVAL_SI_KEYS is tied to the key by the same
  // number 777.
  exec("update ARRIVAL_CUSTS set KEY3 = 777, BYTES_KEY3_D1D4 = 1, BYTES_KEY3_D17D20 = 5 where AA = 10");
  exec("insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (777, 4)");
  TForm_Groups form;
  form.show();
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
  form.WriteKeyClick(2);
  EXPECT_EQ(wizard.calls, QStringList{"write room 0 persons 2 slot 2 customer 10"});
  const TArrival_Rec* smith = form.Model()->Record(form.Model()->Find_Customer(10));
  // Slots count from 1 while the array counts from 0, so slot 2 is KEYS[1]. Of the wizard's word
  // 0x1ABC only the low twelve bits, 0xABC, remain in the record.
  EXPECT_EQ(smith->Cust.KEYS[1], 0x4455);
  EXPECT_EQ(smith->Cust.Key_Words[1], 0xABC);
  form.wr_clone_itemClick(3);
  EXPECT_EQ(wizard.calls.back(), "clone persons 2 slot 3 key 777 word 5");
  form.wr_clone_itemClick(4);
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|No key found to clone !|16");

  dialogs.fake.answer(6);
  form.Del_Key_ItemClick(3);
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|Erase prepared key 3 of customer SMITH ?|292");
  // The sum covers the three columns of key 3 at once: 777 + 1 + 5 before, 0 after. The matching
  // row in ARRIVAL_SI_KEYS and the record in the tree must lose the key too.
  EXPECT_EQ(count("select KEY3 + BYTES_KEY3_D1D4 + BYTES_KEY3_D17D20 from ARRIVAL_CUSTS where AA = 10"), 0);
  EXPECT_EQ(count("select count(*) from ARRIVAL_SI_KEYS where MAGIC_AA = 777"), 0);
  EXPECT_EQ(smith->Cust.KEYS[2], 0);
}

TEST_F(GroupKeysTest, APmsSharerWhoIsNotTheLeaderGetsNoWizard) {
  // Both customers share room 3 and have PMS numbers. Number 40 is accepted as the leader and 50
  // is refused, although the refused customer has the lower AA, so the AA does not decide.
  exec("update ARRIVAL_CUSTS set PMS_AA = 50, ROOM_AA = 3, IS_SHARE = 1 where AA = 10");
  exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA, IS_SHARE) values "
       "(11, 5, 'LEADER', 1, 3, '2026-05-10', '2026-05-12', 40, 1)");
  TForm_Groups form;
  form.show();
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
  form.WriteKeyClick(1);
  EXPECT_TRUE(wizard.calls.isEmpty());
  EXPECT_EQ(dialogs.fake.messages().back(),
            "ERROR|Sharing: select the leader customer\r(sort by room to find who is the leader)|16");
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(11));
  form.WriteKeyClick(1);
  EXPECT_EQ(wizard.calls, QStringList{"write room 3 persons 1 slot 1 customer 11"});
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

TEST_F(GroupsWindowTest, AGroupMoveLeavesExactlyTheCustomersWhoCouldNotMoveStillChecked) {
  for (int32_t aa : {1, 2, 3}) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = 100 + aa;
    Rooms_List.Add(room);
  }
  exec("update ARRIVAL_CUSTS set ROOM_AA = 3 where AA = 10");
  exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) values "
       "(11, 5, 'JONES', 1, 2, '2026-05-10', '2026-05-12', 0)");
  exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) values "
       "(12, 5, 'BROWN', 1, 1, '2026-05-10', '2026-05-12', 0)");
  TForm_Groups form;
  form.show();
  QStringList moves;
  // Move_Customer is a replaceable function of the form. The stub moves nobody and changes no
  // table; it notes the call and returns a result code, 0 for success and 5 for a room that is not
  // clean, so the form's handling of the result is tested alone.
  form.Move_Customer = [&](TRoom* room, const TArrival_Rec& customer, const TArrival_Rec& group, bool ignore_clean) {
    moves << QStringLiteral("%1 into %2 of %3%4")
                 .arg(customer.Cust.ONOMA)
                 .arg(room->ROOM_NAME)
                 .arg(group.AA)
                 .arg(ignore_clean ? QStringLiteral(" ignoring clean") : QString());
    return customer.AA == 11 ? 5 : 0;  // JONES's room is not clean
  };
  const QModelIndex group = form.Model()->Find_Group(5);
  ASSERT_TRUE(form.Model()->setData(group, Qt::Checked, Qt::CheckStateRole));
  form.v_mc_tree->setCurrentIndex(group);
  dialogs.fake.answer(6);
  form.Move_Grp_ItemClick(false);
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|Checked customers of group ABC\rare going to be moved in rooms.\rProceed?|292");
  EXPECT_EQ(moves, (QStringList{"BROWN into 101 of 5", "JONES into 102 of 5", "SMITH into 103 of 5"}));
  // BROWN and SMITH leave the tree on result 0. JONES stays and stays checked, so a second run
  // takes up just him.
  EXPECT_EQ(names(*form.Model()), (QStringList{"ABC", "  JONES", "LOST AND FOUND"}));
  EXPECT_EQ(form.Model()->Check_State(form.Model()->Find_Customer(11)), Qt::Checked);
  // All moved: the group goes too.
  form.Move_Customer = [](TRoom*, const TArrival_Rec&, const TArrival_Rec&, bool) { return 0; };
  dialogs.fake.answer(6);
  form.Move_Grp_ItemClick(true);
  EXPECT_EQ(names(*form.Model()), (QStringList{"LOST AND FOUND"}));
  // The built-in group's customers are not moved.
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(0));
  form.Move_Grp_ItemClick(true);
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|You are not allowed to move customers of this group|16");
  Reset_Global_Lists();
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// Notes each room notice as text, so that a test can check the room, name, hold mark and arrival
// handed over. The member on decides whether notices are shown on this computer.
class Notice_Peers : public TArrivalPeersService {
 public:
  int Connected_Workstations() const override { return 0; }
  bool Room_Notices_On() const override { return on; }
  void Show_Room_Notice_By_AA(int32_t room_aa, const QString& name, int on_hold, TDateTime arrival) override {
    notices << QStringLiteral("%1 %2 %3 %4").arg(room_aa).arg(name).arg(on_hold).arg(arrival);
  }
  bool on = true;
  QStringList notices;
};

TEST_F(GroupsWindowTest, ADoubleClickWhileThePmsKeepsTheCustomersShowsTheNotice) {
  Notice_Peers peers;
  Install<TArrivalPeersService>(&peers);
  exec("update ARRIVAL_CUSTS set ROOM_AA = 3, ON_HOLD = 1 where AA = 10");
  // With both flags on, the edit item is disabled for a customer, and a double click leads to the
  // room notice.
  Settings.PROT_SYNC = Settings.PROT_LOCK = true;
  {
    // The inner block destroys the form before the peers service is removed, so the form is gone
    // before a service it calls.
    TForm_Groups form;
    form.show();
    const QModelIndex smith = form.Model()->Find_Customer(10);
    form.v_mc_tree->setCurrentIndex(smith);
    EXPECT_FALSE(form.Edit_Cust_Item->isEnabled());
    emit form.v_mc_tree->doubleClicked(smith);
    ASSERT_EQ(peers.notices.size(), 1);
    EXPECT_EQ(peers.notices[0], QStringLiteral("3 SMITH 1 %1").arg(Encode_Date(2026, 5, 10)));
    peers.on = false;  // this computer shows no notices: nothing
    emit form.v_mc_tree->doubleClicked(smith);
    EXPECT_EQ(peers.notices.size(), 1);
    EXPECT_TRUE(dialogs.fake.messages().isEmpty());
  }
  Remove<TArrivalPeersService>(&peers);
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

TEST(GroupsMoveLogic, RefusalsOfTheMovePopupAndTheResultTexts) {
  struct Case {
    TSingle_Move_Facts facts;
    const char* expected;
  };
  // The struct is filled by position, so a field moved within TSingle_Move_Facts would shift the
  // meaning of the whole table below.
  const auto facts = [](bool sync, bool pms_room, int32_t pms_aa, bool ignore, bool dirty, int status, int keys,
                        int free_slots) { return TSingle_Move_Facts{sync, pms_room, pms_aa, ignore, dirty, status, keys, free_slots}; };
  // The first two rows are the mismatches between room and customer: a PMS guest for a room
  // outside the PMS, and a customer without PMS number for a PMS room. Both count only while the
  // link is on. A room is refused as not clean if the dirty flag is set or, as with status 3, by
  // its status alone, and the ignore flag lifts both. Three prepared keys need three free slots: 2
  // are refused, 3 are enough.
  const Case cases[] = {
      {facts(true, false, 7, true, false, 6, 0, 7), "Room is not controlled by PMS-System"},
      {facts(true, true, 0, true, false, 6, 0, 7), "Room is controlled by PMS-System"},
      {facts(false, false, 7, true, false, 6, 0, 7), ""},  // without the PMS link either may go
      {facts(true, true, 7, false, true, 6, 0, 7), "Room should be clean"},
      {facts(false, false, 0, false, false, 3, 0, 7), "Room should be clean"},
      {facts(false, false, 0, true, true, 3, 0, 7), ""},
      {facts(false, false, 0, true, false, 6, 3, 2), "Not enough space for the keys"},
      {facts(false, false, 0, true, false, 6, 3, 3), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Without_Markup(Single_Move_Refusal(c.facts, 0)), QString::fromUtf8(c.expected))
        << c.facts.Prepared_Keys << " keys, " << c.facts.Free_Slots << " free";
  // Codes 0 and 3 have no text. Code 5 is the one the group move test returns for JONES, and 7 is
  // the first answer in the popup test below.
  const std::pair<int, const char*> results[] = {
      {0, ""},
      {1, "room not found"},
      {2, "room occupied by staff member"},
      {3, ""},
      {4, "Not enough space for the keys"},
      {5, "Room should be clean"},
      {6, "Room is not controlled by PMS-System"},
      {7, "Room is still rented"},
      {8, "Room is still rented by another customer"},
  };
  for (const auto& [result, text] : results)
    EXPECT_EQ(Without_Markup(Move_Result_Text(result, 0)), QString::fromUtf8(text)) << result;
  EXPECT_EQ(Move_Popup_Title(QStringLiteral("101"), 0), "Move customer to Room: 101");
}

TEST_F(GroupsWindowTest, AMoveFromThePopupTellsWhyItFailedOrTakesTheCustomerOut) {
  TRoom* room = New_Room_Rec();
  room->AA = 3;
  room->ROOM_NAME = 103;
  Rooms_List.Add(room);
  exec("update ARRIVAL_CUSTS set ROOM_AA = 3 where AA = 10");
  TForm_Groups form;
  form.show();
  int answer = 7;
  form.Move_Customer = [&](TRoom*, const TArrival_Rec&, const TArrival_Rec&, bool) { return answer; };
  form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
  form.Move_Customer_To_Room_Click(10, true);
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|Room is still rented|16");
  EXPECT_TRUE(form.Model()->Find_Customer(10).isValid());
  room->NEED_CLEAN = true;  // "if it is clean" refuses before the move is asked
  // The move itself would now succeed, so the customer who stays in the tree proves that the
  // refusal came before Move_Customer was called.
  answer = 0;
  form.Move_Customer_To_Room_Click(10, false);
  EXPECT_EQ(dialogs.fake.messages().back(), "ERROR|Room should be clean|16");
  EXPECT_TRUE(form.Model()->Find_Customer(10).isValid());
  // With true the same room is accepted although it still needs cleaning. The group had no other
  // customer, so it leaves the tree as well.
  form.Move_Customer_To_Room_Click(10, true);
  EXPECT_FALSE(form.Model()->Find_Customer(10).isValid());
  EXPECT_FALSE(form.Model()->Find_Group(5).isValid());
  Reset_Global_Lists();
}

}  // namespace
}  // namespace zento
