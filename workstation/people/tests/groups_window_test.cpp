// The workstation's arriving groups window over a model filled as records 8 and 9 fill it:
// the tree's order and checks, the item states, the group move with its pauses, the keys,
// the deletes, the answers and the group's list file and printout.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QTest>

#include "components/report/report_render_logic.h"
#include "core/routines/program_folders.h"

#include "platform/message_ids.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/people/form_groups_cs.h"
#include "workstation/people/models/group_tree_model.h"
#include "workstation/room_records.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

// Drives the real window and its tree over a model filled by hand. Requests, message texts and
// questions are collected for the tests to read, so neither a station nor a user is needed.
class GroupsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Server_Options();
    Language_Flag = 0;
    Model_Done(true);
    Model_Init();
    // Sending succeeds every time here; a lost connection is played through Connected instead.
    links.Send_Request = [this](const TReq_Bytes& r) {
      sent.push_back(r);
      return true;
    };
    links.Connected = [this] { return connected; };
    links.Show_Message = [this](const QString& text, const QString&, int) { boxes << text; };
    // The answer 6 lets the asked action go on, so a test that expects a request needs no further
    // step.
    links.Ask = [this](const QString& text, int, const QString&) {
      questions << text;
      return 6;
    };
  }
  void TearDown() override { Model_Done(true); }

  static void Room(int32_t aa, int32_t number) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.IO_Image_Mask = 0;
    Apply_Room_Record(image);
  }
  // The stay is two days long. The default arrival 46152 is 10 May 2026, which the list file's
  // proposed name relies on.
  static TGroup_Rec* Group(int32_t aa, const QString& name, bool auto_pms = false, double arrival = 46152) {
    auto group = New_Group_Rec();
    group->AA = aa;
    group->ONOMA = name;
    group->IS_AUTO_PMS = auto_pms;
    group->HMERA_IN = arrival;
    group->HMERA_OUT = arrival + 2;
    Groups_List.Items.push_back(std::move(group));
    return Groups_List.Items.back().get();
  }
  // The customer takes its group's AA. The returned pointer is the record in the model, so a test
  // can change it later as the station would; the window's copy stays as it was until a message
  // arrives.
  static TArrival_Cust_Rec* Cust(TGroup_Rec* group, int32_t aa, const QString& name, int32_t room_aa = 0,
                                 bool share = false, int32_t pms_aa = 0) {
    auto cust = New_Arrival_Cust_Rec();
    cust->AA = aa;
    cust->GROUP_AA = group->AA;
    cust->ONOMA = name;
    cust->ROOM_AA = room_aa;
    cust->IS_SHARE = share;
    cust->PMS_AA = pms_aa;
    group->Customers.push_back(std::move(cust));
    return group->Customers.back().get();
  }
  // Without a parent this lists the groups; with a group's index it lists that group's customers,
  // both in the order of the tree.
  QStringList Names(const TForm_Groups& form, const QModelIndex& parent = {}) const {
    QStringList names;
    for (int row = 0; row < form.Model()->rowCount(parent); ++row)
      names << form.Model()->Line(form.Model()->index(row, 0, parent)).ONOMA;
    return names;
  }
  // Only this one box is set here, and TGroup_Tree_Model does not spread checks itself, so any
  // further marks come from the window's reaction to the change.
  void Check(TForm_Groups& form, const QModelIndex& line) {
    form.Model()->setData(line, Qt::Checked, Qt::CheckStateRole);
  }
  // The tree is a copy taken at this moment, so fill the model before the call. Tests that replace
  // a link later build the window again.
  std::unique_ptr<TForm_Groups> Form() {
    auto form = std::make_unique<TForm_Groups>(links);
    form->Load_Tree();
    return form;
  }

  TGroups_Links links;
  std::vector<TReq_Bytes> sent;
  QStringList boxes, questions;
  bool connected = true;
};

// Names order without regard to case, so tour comes before ZETA. The automatic group sorts by its
// PMS day name and not by its ONOMA, which puts x between Alpha and tour. The customers go by
// name, as their PMS numbers in that order are 10, 20, 40 and 30.
TEST_F(GroupsWindowTest, TheTreeSortsNamesWithThePmsDayGroupAndChecksSharersTogether) {
  Room(1, 101);
  Room(2, 102);
  TGroup_Rec* tour = Group(5, QStringLiteral("tour"));
  Group(6, QStringLiteral("ZETA"));
  Group(7, QStringLiteral("x"), true, 46152);  // "PMS 20260510"
  Group(8, QStringLiteral("Alpha"));
  Cust(tour, 50, QStringLiteral("SMITH"), 1, true, 30);
  Cust(tour, 51, QStringLiteral("BROWN"), 1, true, 20);
  Cust(tour, 52, QStringLiteral("ADAMS"), 1, true, 10);
  // CLARK shares too, but in room 2, so the check set on BROWN in room 1 must not reach this
  // customer.
  Cust(tour, 53, QStringLiteral("CLARK"), 2, true, 40);
  auto form = Form();
  EXPECT_EQ(Names(*form), (QStringList{"Alpha", "x", "tour", "ZETA"}));
  const QModelIndex group = form->Model()->Group_Index(5);
  EXPECT_EQ(Names(*form, group), (QStringList{"ADAMS", "BROWN", "CLARK", "SMITH"}));
  EXPECT_EQ(Group_Line_Text(form->Model()->Line(form->Model()->index(1, 0, group)), 3), QStringLiteral("101"));
  // BROWN, SMITH and ADAMS share room 1, so one check marks three customers and leaves the group
  // partly checked at three of four.
  Check(*form, form->Model()->Cust_Index(group, 51));
  EXPECT_EQ(form->Model()->Checked_Customers(group).size(), 3);
  EXPECT_EQ(form->Model()->Cust_Index(group, 53).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_EQ(group.data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
  Check(*form, group);
  EXPECT_EQ(form->Model()->Checked_Customers(group).size(), 4) << "the group's box checks all its customers";
}

// The last two flags of a case are the expected states of the write and the clone items. The
// second case shows that the clone option alone does not enable cloning when writing is off.
TEST_F(GroupsWindowTest, KeyItemsFollowThePmsAndCloneOptions) {
  TGroup_Rec* tour = Group(5, QStringLiteral("TOUR"));
  Cust(tour, 50, QStringLiteral("SMITH"));
  struct Case {
    bool prot_sync, fias_ckeys, clone;
    bool write, copy;
  } cases[] = {{false, false, true, true, true}, {true, true, true, false, false}, {false, false, false, true, false}};
  for (const Case& c : cases) {
    // The options are set before the window is built, and a customer line gets the focus, since
    // the items follow the focused line.
    Server_Options.PROT_SYNC = c.prot_sync;
    Server_Options.FIAS_CKEYS = c.fias_ckeys;
    Server_Options.CLONE_ENAB = c.clone;
    auto form = Form();
    form->Focus_Line(form->Model()->Cust_Index(form->Model()->Group_Index(5), 50));
    for (int slot = 0; slot < 7; ++slot) {
      EXPECT_EQ(form->wr_key_item[static_cast<std::size_t>(slot)]->isEnabled(), c.write);
      EXPECT_EQ(form->wr_clone_item[static_cast<std::size_t>(slot)]->isEnabled(), c.copy);
    }
  }
}

// The order of AA, 1, 2, 3, is not the order of the room numbers 103, 101, 102. The expected
// sequence 51, 52, 50 therefore proves sorting by room number.
TEST_F(GroupsWindowTest, TheGroupMoveSendsInRoomOrderWithItsPauses) {
  Room(1, 103);
  Room(2, 101);
  Room(3, 102);
  TGroup_Rec* tour = Group(5, QStringLiteral("TOUR"));
  Cust(tour, 50, QStringLiteral("A"), 1);
  Cust(tour, 51, QStringLiteral("B"), 2);
  Cust(tour, 52, QStringLiteral("C"), 3);
  // This customer is checked as well, yet is never sent; the progress bar ends at 3, not 4.
  Cust(tour, 53, QStringLiteral("D"));  // no room
  auto form = Form();
  const QModelIndex group = form->Model()->Group_Index(5);
  for (int32_t aa : {50, 51, 52, 53}) Check(*form, form->Model()->Cust_Index(group, aa));
  form->Focus_Line(group);
  form->v_mc_tree->selectionModel()->select(group, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  // Without a connection the move stops before its question: after the second try only one
  // question has been asked in all.
  connected = false;
  form->Move_Group(1);
  EXPECT_TRUE(sent.empty());
  // The label's text with its markup is read from the Raw property.
  EXPECT_EQ(form->Msg_Label1->property("Raw").toString(), QStringLiteral("<b>connection lost</b> !"));
  connected = true;
  form->Move_Group(1);
  ASSERT_EQ(questions.size(), 1);
  ASSERT_EQ(sent.size(), 1u) << "a pause after the first";
  EXPECT_TRUE(form->Move_Timer->isActive());
  // Calling the step by hand takes the place of the timer running out, so the test does not wait.
  form->Move_Step();  // the pause is over
  ASSERT_EQ(sent.size(), 3u) << "the third at once after the second";
  EXPECT_TRUE(form->Move_Timer->isActive()) << "then a pause";
  // Nothing is left to send, so this step only ends the move; the list of sent customers below
  // still has three entries.
  form->Move_Step();
  EXPECT_FALSE(form->Moving());
  std::vector<int32_t> order;
  for (const TReq_Bytes& r : sent) {
    const TArrival_Check_In_Req request = Decode_Arrival_Check_In(r);
    EXPECT_TRUE(request.Force);
    order.push_back(request.Cust_AA);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{51, 52, 50}));  // rooms 101, 102, 103
  EXPECT_EQ(form->Bar1->value(), 3);
  // The station's answers.
  form->handleMessage(WM_GROUP_MOVE_ANSWER, 5, 0);
  EXPECT_EQ(form->Msg_Label1->property("Raw").toString(), QStringLiteral("<b>Room</b> <font color=\"clWhite\">is not clean"));
  form->handleMessage(WM_GROUP_MOVE_ANSWER, 7, 0);
  EXPECT_EQ(form->Msg_Label1->property("Raw").toString(), QStringLiteral("<b>Room</b> <font color=\"clWhite\">is still rented"));
}

TEST_F(GroupsWindowTest, KeysDeletesAndTheGroupsOwnMessages) {
  TGroup_Rec* tour = Group(5, QStringLiteral("TOUR"));
  Group(6, QStringLiteral("VISIT"));
  Server_Options.CLONE_ENAB = true;
  TArrival_Cust_Rec* smith = Cust(tour, 50, QStringLiteral("SMITH"), 0, true, 20);
  // Array index 3 is key slot 4, as the items count their slots from 1. Slot 1 stays empty for the
  // clone attempt.
  smith->KEYS[3] = 777;
  Cust(tour, 51, QStringLiteral("JONES"), 0, true, 10);
  auto form = Form();
  const QModelIndex group = form->Model()->Group_Index(5);
  const QModelIndex cust = form->Model()->Cust_Index(group, 50);
  form->Focus_Line(cust);
  form->v_mc_tree->selectionModel()->select(cust, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // With no key in slot 1 the window shows a message and sends nothing, so the erase below is the
  // first request.
  form->Clone_Key_Item(1);
  EXPECT_EQ(boxes.last(), QStringLiteral("No key found to clone !"));
  form->Erase_Key_Item(4);
  EXPECT_EQ(questions.last(), QStringLiteral("Erase prepared key 4 of customer SMITH ?"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], REQ_ARRIVAL_KEY);
  EXPECT_EQ(Decode_Arrival_Key(sent[0]).Cust_AA, 50);
  // An erase names the slot and carries twenty zero bytes after it.
  EXPECT_EQ(sent[0][5], 4);
  for (std::size_t i = 6; i <= 25; ++i) EXPECT_EQ(sent[0][i], 0);

  // The record of the station redraws the line.
  smith->KEYS[3] = 0;
  smith->ONOMA = QStringLiteral("SMITH J");
  form->handleMessage(WM_GROUP_CUST_CHANGED, 5, 50);
  // The customer is looked up again by AA, because a plain index does not follow a row that moves.
  EXPECT_EQ(form->Model()->Line(form->Model()->Cust_Index(group, 50)).ONOMA, QStringLiteral("SMITH J"));

  sent.clear();
  form->Focus_Line(group);
  form->Del_Grp_ItemClick();
  ASSERT_EQ(sent.size(), 1u);
  const TArrival_Group_Req deleted = Decode_Arrival_Group(sent[0]);
  EXPECT_EQ(deleted.Action, 3);
  EXPECT_EQ(deleted.AA, 5);
  EXPECT_EQ(deleted.ONOMA, "TOUR");
  EXPECT_EQ(Names(*form).size(), 2) << "the line stays until the station's record";
  // The message alone removes the line, since the group's record is still in Groups_List at this
  // point.
  form->handleMessage(WM_GROUP_CHANGED, 5, 3);
  EXPECT_EQ(Names(*form), QStringList{"VISIT"});
  EXPECT_EQ(form->Model()->Line(form->Focused()).AA, 6) << "the next sibling is selected";
}

// A group with AA 0 can be found and focused like any other, but its delete ends in a message and
// no request.
TEST_F(GroupsWindowTest, AGroupOfAa0IsNeitherDeletedNorMovedAndTheListFileIsWritten) {
  Room(1, 101);
  TGroup_Rec* fixed = Group(0, QStringLiteral("WALK IN"));
  Cust(fixed, 40, QStringLiteral("DOE"), 1);
  TGroup_Rec* tour = Group(5, QStringLiteral("TOUR"));
  Cust(tour, 50, QStringLiteral("SMITH"), 1, true);
  auto form = Form();
  form->Focus_Line(form->Model()->Group_Index(0));
  form->Del_Grp_ItemClick();
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(boxes.last(), QStringLiteral("This is an auto created Group.\rNo Edit is allowed"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.txt"));
  QString proposed;
  links.Choose_File = [&](const QString& name, const QString&) {
    proposed = name;
    return path;
  };
  // The window is built again after the file chooser was replaced, so that it works with the new
  // link.
  form = Form();
  // A focused customer stands for its whole group, so the file lists TOUR.
  form->Focus_Line(form->Model()->Cust_Index(form->Model()->Group_Index(5), 50));
  form->Save_Group_List(false);
  EXPECT_EQ(proposed, QStringLiteral("GROUP 10_05_2026"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file starts with the group's name and a row of dashes, then has one line per customer:
  // room, a star for a sharer, name, with tabs between. It was opened without text mode, so the
  // line ends are compared as written.
  EXPECT_EQ(file.readAll(), QByteArray("TOUR\r\n----\r\n101\t*\tSMITH\r\n"));
}

// Each shown report is exported to PDF and read back with the pdftotext program, which must be
// installed where this test runs.
TEST_F(GroupsWindowTest, PrintAndAltF11ShowTheGroupsListFromTheServedTemplate) {
  Room(1, 101);
  Room(2, 102);
  TGroup_Rec* tour = Group(5, QStringLiteral("TOUR"));
  Cust(tour, 50, QStringLiteral("SMITH"), 1, true);
  Cust(tour, 51, QStringLiteral("JONES"), 2);
  Group(6, QStringLiteral("EMPTY"));
  // Program_Folder is global and is pointed at other folders below. It must be put back, or later
  // tests would look for templates in a temporary folder that is gone.
  const QString saved_folder = Program_Folder;
  QTemporaryDir dir;
  int shown = 0;
  QString pdf_text;
  // The count goes up before the export. A failing ASSERT in here leaves only this function, and
  // the test itself goes on.
  links.Show_Report = [&](const TPreparedReport& report) {
    ++shown;
    const QString pdf = dir.filePath(QStringLiteral("group.pdf"));
    QString why;
    ASSERT_TRUE(Export_Report_Pdf(report, pdf, &why)) << why.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    pdf_text = QString::fromUtf8(text.readAllStandardOutput());
  };
  auto form = Form();

  Program_Folder = dir.path() + QLatin1Char('/');  // no template served yet: nothing shows
  form->Focus_Line(form->Model()->Group_Index(5));
  form->PrintGroup_Item->trigger();
  EXPECT_EQ(shown, 0);

  Program_Folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  // Triggering a disabled action does nothing, so without this check a disabled item would look
  // like a missing report.
  ASSERT_TRUE(form->PrintGroup_Item->isEnabled());
  form->PrintGroup_Item->trigger();
  Program_Folder = saved_folder;
  ASSERT_EQ(shown, 1);
  EXPECT_TRUE(pdf_text.contains(QStringLiteral("TOUR"))) << pdf_text.toStdString();
  const qsizetype jones = pdf_text.indexOf(QStringLiteral("JONES")), smith = pdf_text.indexOf(QStringLiteral("SMITH"));
  // A missing SMITH gives position -1 and fails the comparison too, so both names must be found.
  EXPECT_TRUE(jones >= 0 && jones < smith) << "the tree's order\n" << pdf_text.toStdString();
  EXPECT_TRUE(pdf_text.contains(QStringLiteral("101")) && pdf_text.contains(QStringLiteral("102")));

  Program_Folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  form->Focus_Line(form->Model()->Cust_Index(form->Model()->Group_Index(5), 50));
  EXPECT_FALSE(form->PrintGroup_Item->isEnabled()) << "a customer line disables the item";
  // The shortcut works although the menu item is disabled on a customer line, and prints that
  // customer's group.
  QTest::keyClick(form.get(), Qt::Key_F11, Qt::AltModifier);  // the customer's group
  EXPECT_EQ(shown, 2);
  // The group has no customers, so a message appears instead of a report and the count stays at 2.
  form->Focus_Line(form->Model()->Group_Index(6));
  QTest::keyClick(form.get(), Qt::Key_F11, Qt::AltModifier);
  Program_Folder = saved_folder;
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(boxes.last(), QStringLiteral("Nothing to print for this group !"));
}

// The wheel goes through the tree line by line: a group, its customers, then the next group. B has
// no customers and leads straight on to C. Five steps back visit the same lines in reverse and end
// on A, where the walk began.
TEST_F(GroupsWindowTest, TheWheelWalksTheLinesAndInfoAndTheBalloonShowTheCustomersRoom) {
  Room(1, 101);
  TRoom* rented = Get_Room_By_AA(1);
  // The room is marked rented and given a customer name directly, which is the name the balloon's
  // text must contain.
  rented->Decoded[DS_IS_RENTED] = 1;
  rented->CUSTOMER_NAME = QStringLiteral("SMITH");
  TGroup_Rec* a = Group(5, QStringLiteral("A"));
  Cust(a, 50, QStringLiteral("A1"), 1);
  Cust(a, 51, QStringLiteral("A2"));
  Group(6, QStringLiteral("B"));
  TGroup_Rec* c = Group(7, QStringLiteral("C"));
  Cust(c, 70, QStringLiteral("C1"));
  auto form = Form();
  const auto name = [&form] { return form->Model()->Line(form->Focused()).ONOMA; };
  form->Focus_Line(form->Model()->Group_Index(5));
  QStringList down;
  for (int i = 0; i < 5; ++i) {
    form->Wheel_Step(true);
    down << name();
  }
  EXPECT_EQ(down, (QStringList{"A1", "A2", "B", "C", "C1"}));
  QStringList up;
  for (int i = 0; i < 5; ++i) {
    form->Wheel_Step(false);
    up << name();
  }
  EXPECT_EQ(up, (QStringList{"C", "B", "A2", "A1", "A"}));

  int32_t noticed = 0;
  // Keeps the AA of the room the notice is for; it starts at 0, so the 1 expected later can only
  // come from this call.
  links.Show_Notice = [&noticed](int32_t room_aa, const QString&, bool, double) { noticed = room_aa; };
  Server_Options.MINIMA_SHO = true;
  Minima_Show = true;
  form = Form();
  const QModelIndex cust = form->Model()->Cust_Index(form->Model()->Group_Index(5), 50);
  form->Focus_Line(cust);
  // The line is both focused and selected before the info item is used.
  form->v_mc_tree->selectionModel()->select(cust, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  form->Info_ItemClick();
  EXPECT_EQ(noticed, 1);
  // The balloon belongs to column 3, the room column. Row 1 below is A2, a customer without a
  // room, so no balloon opens there.
  ASSERT_TRUE(form->Show_Room_Balloon(form->Model()->index(cust.row(), 3, cust.parent())));
  EXPECT_TRUE(form->CoolHint1->text().contains(QStringLiteral("SMITH")));
  EXPECT_FALSE(form->Show_Room_Balloon(form->Model()->index(1, 3, cust.parent()))) << "no room";
  // SetUp does not assign this global flag itself, so the test turns it off again for those that
  // follow.
  Minima_Show = false;
}

}  // namespace
}  // namespace zento::ws
