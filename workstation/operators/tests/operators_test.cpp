// The workstation's operator windows: the list's rows from records 19 (parts, changes of
// other desks, an update of an unknown operator), the copies kept while busy, who may
// open, erase or give rights to which row; the editor's request 11 read back by the
// station's decoder (no password unless typed, none on an erase) and its answers; the
// rights tree from records 20 and its save in requests 13 of 19 entries. The windows run
// offscreen with the records the dispatcher hands them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/cur_user.h"
#include "workstation/operators/form_a_user.h"
#include "workstation/operators/form_user_rights.h"
#include "workstation/operators/form_users_cs.h"
#include "workstation/operators/operators_logic.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {
namespace {

// Plain defaults let a test spell out just what it is about: Entry(7, "maria", false, true) is an
// erased operator who is not an administrator.
TOperator_Entry_Of<QString> Entry(int32_t aa, const char* name, bool admin = false, bool erased = false, int32_t gs = 0) {
  TOperator_Entry_Of<QString> e;
  e.AA = aa;
  e.USERNAME = QString::fromLatin1(name);
  e.IS_ADMIN = admin;
  e.IS_ERASED = erased;
  e.GS_SHOW = gs;
  return e;
}
// A `count` of 0 means the number of entries. A count of its own is for the state record, which
// has no entries and carries its 1 or 2 there.
TSrv_Operators Rec(uint8_t sub_code, std::vector<TOperator_Entry_Of<QString>> entries, uint8_t count = 0) {
  TSrv_Operators rec;
  rec.Sub_Code = sub_code;
  // The size is read before the move on the next line, after which `entries` can no longer be
  // relied on.
  rec.Count = count ? count : static_cast<uint8_t>(entries.size());
  rec.Entries = std::move(entries);
  return rec;
}
// Keeps the table's row order, so a comparison with the result checks the sorting as well as the
// contents.
QStringList Names(const TUsers_Table& table) {
  QStringList names;
  for (const TUser_Row& row : table.Rows()) names << row.USERNAME;
  return names;
}

// Apply gets true as its second argument for the parts of the list and false for changes that come
// on their own. Each returned step tells the window what to do next.
TEST(WsOperatorsLogicTest, TheListComesInPartsSortedByNameAndFollowsOtherDesks) {
  TUsers_Table table;
  // Five operators: four in the first part, one in the last.
  TUsers_Step step = table.Apply(Rec(OPERATORS_FIRST, {Entry(5, "zoe"), Entry(1, "admin", true), Entry(-2, "auto"),
                                                       Entry(-3, "Bot")}),
                                 true);
  // A first part neither ends the list nor asks for the state; both wait for the last part.
  EXPECT_FALSE(step.List_Done);
  EXPECT_FALSE(step.Ask_State);
  step = table.Apply(Rec(OPERATORS_LAST, {Entry(7, "maria")}), true);
  EXPECT_TRUE(step.List_Done);
  EXPECT_TRUE(step.Ask_State);
  // Sorted without regard to case: "Bot" stands between "auto" and "maria", where a plain
  // comparison would put the capital first.
  EXPECT_EQ(Names(table), (QStringList{"admin", "auto", "Bot", "maria", "zoe"}));
  // An erase from another desk marks the row; an update of an unknown operator does nothing.
  step = table.Apply(Rec(OPERATOR_ERASED, {Entry(7, "maria", false, true)}), false);
  // An erase may change the state, so it is asked for again. The row stays in the table, at index
  // 3 of the sorted names above.
  EXPECT_TRUE(step.Ask_State);
  EXPECT_TRUE(table.Rows()[3].IS_ERASED);
  EXPECT_FALSE(table.Apply(Rec(OPERATOR_CHANGED, {Entry(99, "ghost")}), false).Ask_State);
  // Still five: the erased row was kept and the unknown operator 99 was not added.
  EXPECT_EQ(table.Rows().size(), 5u);
  // An add elsewhere is appended unsorted.
  table.Apply(Rec(OPERATOR_ADDED, {Entry(8, "anna")}), false);
  // Sorting would have put "anna" right after "admin"; being last shows that the row was appended.
  EXPECT_EQ(Names(table).last(), QStringLiteral("anna"));
  // The state: 2 shows the warning.
  EXPECT_EQ(table.Apply(Rec(OPERATORS_STATE, {}, 2), false).No_Admin_Panel, std::optional<bool>(true));
  // Compared with a filled optional, so a step that says nothing about the panel would fail here:
  // a count of 1 must give an explicit false.
  EXPECT_EQ(table.Apply(Rec(OPERATORS_STATE, {}, 1), false).No_Admin_Panel, std::optional<bool>(false));
  // A new first part empties the list.
  table.Apply(Rec(OPERATORS_FIRST, {Entry(1, "admin", true)}), true);
  EXPECT_EQ(Names(table), QStringList{"admin"});
}

// Of several records for one operator the last one wins, whatever its sub code.
TEST(WsOperatorsLogicTest, CopiesKeptWhileBusyAreTheNewestPerOperator) {
  std::vector<TSrv_Operators> pending;
  Keep_Pending(pending, Rec(OPERATOR_CHANGED, {Entry(5, "zoe")}));
  Keep_Pending(pending, Rec(OPERATOR_ADDED, {Entry(9, "new")}));
  Keep_Pending(pending, Rec(OPERATOR_ERASED, {Entry(5, "zoe", false, true)}));
  // Three records for two operators leave two.
  ASSERT_EQ(pending.size(), 2u);
  // The erase of operator 5 replaces the earlier change in place, so it keeps position 0 and
  // operator 9 stays second.
  EXPECT_EQ(pending[0].Sub_Code, OPERATOR_ERASED);
  EXPECT_EQ(pending[1].Entries.front().AA, 9);
}

// The edit check takes the row, the asker's own number, whether the asker is an administrator and
// whether he holds the right over others. The erase check takes the row, the asker's number and
// the right.
TEST(WsOperatorsLogicTest, WhoMayOpenEraseAndGiveRights) {
  const TUser_Row admin{1, "admin", true, false, 0}, self{5, "zoe", false, false, 0}, other{7, "maria", false, false, 0},
      automatic{-2, "auto", false, false, 0};
  using E = TUser_Edit_Check;
  // The right over other operators does not reach an administrator's row.
  EXPECT_EQ(User_Edit_Check(admin, 5, false, true), E::Not_Admins);
  // One's own row opens without the right.
  EXPECT_EQ(User_Edit_Check(self, 5, false, false), E::Open);
  EXPECT_EQ(User_Edit_Check(other, 5, false, false), E::Not_Others);
  EXPECT_EQ(User_Edit_Check(other, 5, false, true), E::Open);
  EXPECT_EQ(User_Edit_Check(admin, 1, true, false), E::Open);
  using X = TUser_Erase_Check;
  // The row's kind decides here, even though the asker holds the right.
  EXPECT_EQ(User_Erase_Check(automatic, 1, true), X::Auto_Created);
  EXPECT_EQ(User_Erase_Check(other, 1, false), X::No_Right);
  // Holding the right does not let an operator erase himself.
  EXPECT_EQ(User_Erase_Check(self, 5, true), X::Self);
  // An asker number of 0 means that nobody is logged on, which refuses the erase even with the
  // right.
  EXPECT_EQ(User_Erase_Check(other, 0, true), X::Nobody);
  EXPECT_EQ(User_Erase_Check(other, 5, true), X::Ask);
  EXPECT_EQ(User_Rights_Check(automatic), TUser_Rights_Check::Auto_Created);
  // Administrators and automatic operators each have an answer of their own; the tree opens just
  // for ordinary rows.
  EXPECT_EQ(User_Rights_Check(admin), TUser_Rights_Check::Administrator);
  EXPECT_EQ(User_Rights_Check(other), TUser_Rights_Check::Open);
}

// Byte 1 of each request is its sub code. The builders' output goes through the station's decoder,
// so both ends are checked against each other.
TEST(WsOperatorsLogicTest, RequestsElevenCarryAPasswordOnlyWhenTyped) {
  EXPECT_EQ(Users_List_Request()[1], 0);
  EXPECT_EQ(Users_State_Request()[1], 5);
  const TReq_Bytes fresh = A_User_Request({false, 33, QStringLiteral("maria"), QStringLiteral("x1"), false, false, 3});
  EXPECT_EQ(fresh[1], OPERATOR_ADD);
  // The 33 passed in is not sent for a new operator: the decoded number is 0.
  EXPECT_EQ(Decode_Operator(fresh), (TOperator_Req{0, "maria", "x1", false, false, 3}));
  const TReq_Bytes edit = A_User_Request({true, 33, QStringLiteral("Maria 2"), QString(), false, false, 0});
  EXPECT_EQ(edit[1], OPERATOR_CHANGE);
  EXPECT_EQ(edit[17], 0);  // no password typed: empty
  // "Maria 2" comes back as "maria": the capital is lowered, and the space and the digit are
  // dropped.
  EXPECT_EQ(Decode_Operator(edit), (TOperator_Req{33, "maria", "", false, false, 0}));
  const TReq_Bytes erase = User_Erase_Request({33, "maria", false, false, 5});
  EXPECT_EQ(erase[1], OPERATOR_DELETE);
  // An erase carries the row's name and its event mask 5 along with the number.
  EXPECT_EQ(Decode_Operator(erase), (TOperator_Req{33, "maria", "", false, false, 5}));
  // With true the first argument counts, with false the third. Either way just the low 28 bits
  // remain: 0xF0000005 becomes 5.
  EXPECT_EQ(A_User_Events_Mask(0xFFFFFFFFu, true, 0), 0x0FFFFFFFu);
  EXPECT_EQ(A_User_Events_Mask(0, false, 0xF0000005u), 5u);
}

// A refusal tells its reason through the entry's number: 0 for a name already taken, -1 for a
// failed save.
TEST(WsOperatorsLogicTest, TheEditorReadsTheStationsAnswer) {
  const TA_User_Answer ok = A_User_Answer(Rec(OPERATOR_ADDED_FOR_ASKER, {Entry(66, "maria")}), false, 0);
  EXPECT_TRUE(ok.Accepted);
  // The new operator's number is the one in the answer.
  EXPECT_EQ(ok.Row.AA, 66);
  EXPECT_EQ(A_User_Answer(Rec(OPERATOR_REFUSED, {Entry(0, "maria")}), false, 0).Message,
            QStringLiteral("The username already exists"));
  // The hint about another user is added when the second argument is true, as for an edit; a new
  // operator gets the short text below.
  EXPECT_EQ(A_User_Answer(Rec(OPERATOR_REFUSED, {Entry(-1, "maria")}), true, 0).Message,
            QStringLiteral("Unknown error while saving data\r(perhaps another user is editing the same record)"));
  EXPECT_EQ(A_User_Answer(Rec(OPERATOR_REFUSED, {Entry(-1, "maria")}), false, 0).Message,
            QStringLiteral("Unknown error while saving data"));
}

// Kind 0 marks a window, a top node of the tree. `last` marks the final row of the answer.
TRights_Row Window_Row(int32_t user, int32_t window, const char* name, bool last = false) {
  TRights_Row row;
  row.User_AA = user;
  row.Kind = 0;
  row.Window_AA = window;
  row.Name = QString::fromLatin1(name);
  row.Last_Row = last;
  return row;
}
// Starts from a window row and turns it into kind 1. Window_AA still names the window it belongs
// to, while Name becomes the function's own.
TRights_Row Function_Row(int32_t user, int32_t window, int32_t aa, int32_t command, bool allowed, const char* name = "f") {
  TRights_Row row = Window_Row(user, window, name);
  row.Kind = 1;
  row.Command_AA = aa;
  row.COMMAND_ID = command;
  row.ALLOWED = allowed;
  return row;
}

TEST(WsOperatorsLogicTest, TheRightsTreeAndItsSaveInRequestsOf19) {
  std::vector<TRights_Window> tree;
  // Rows of an operator other than the last argument are left out, which is reported as window -1.
  EXPECT_EQ(Apply_Rights_Row(tree, Window_Row(9, 1, "other operator's"), 5).Window, -1);
  EXPECT_TRUE(Apply_Rights_Row(tree, Window_Row(5, 1, "Rooms"), 5).New_Node);
  EXPECT_TRUE(Apply_Rights_Row(tree, Function_Row(5, 1, 100, 26, true), 5).New_Node);
  EXPECT_EQ(Apply_Rights_Row(tree, Function_Row(5, 2, 200, 3, true), 5).Function, -2);  // its window never came
  const TRights_Touch again = Apply_Rights_Row(tree, Function_Row(5, 1, 100, 26, false, "renamed"), 5);
  // The same function sent twice updates its node: the name changes and no second node appears.
  EXPECT_FALSE(again.New_Node);
  ASSERT_EQ(tree.size(), 1u);
  ASSERT_EQ(tree[0].Functions.size(), 1u);
  EXPECT_EQ(tree[0].Functions[0].Name, QStringLiteral("renamed"));

  // The second argument is the language: 1 reads back as true in the first flag, while the window
  // test below runs with language 0 and reads false.
  EXPECT_EQ(Decode_Rights(Rights_Request(5, 1)), (TRights_Req{5, true, true}));
  // Makes n functions numbered from 100, with every other one allowed, beginning with the first.
  const auto ticks = [](int n) {
    std::vector<std::pair<int32_t, bool>> v;
    for (int i = 0; i < n; ++i) v.emplace_back(100 + i, i % 2 == 0);
    return v;
  };
  // The number of functions and the entries expected in each request.
  struct Case {
    int functions;
    std::vector<std::size_t> sizes;
  };
  // The edges of the split: 19 just fills one request, 20 spills one entry over, 38 fills two with
  // no empty third, and 0 sends nothing.
  for (const Case& c : {Case{19, {19}}, Case{20, {19, 1}}, Case{38, {19, 19}}, Case{0, {}}}) {
    const std::vector<TReq_Bytes> requests = Rights_Save_Requests(5, ticks(c.functions));
    // An assert, since the loop below indexes c.sizes by request.
    ASSERT_EQ(requests.size(), c.sizes.size()) << c.functions;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      const TSave_Rights_Req request = Decode_Save_Rights(requests[i]);
      EXPECT_EQ(request.User_AA, 5);
      EXPECT_EQ(request.Entries.size(), c.sizes[i]) << c.functions;
      EXPECT_EQ(request.Resend, i + 1 == requests.size()) << c.functions << " part " << i;  // only the last flagged
    }
  }
  // 20: the second request holds one entry and -1 after it; 19: no -1 at all.
  const TReq_Bytes second = Rights_Save_Requests(5, ticks(20))[1];
  // Entries start at byte 6 and take 5 bytes each, so the single entry fills bytes 6 to 10 and the
  // -1 after it bytes 11 to 14.
  EXPECT_EQ(second[11], 0xFF);
  EXPECT_EQ(second[14], 0xFF);
  // 6 + 5 * 18 = 96 is where the nineteenth entry begins; it holds function 118, so nothing is
  // left for a -1.
  EXPECT_NE(Rights_Save_Requests(5, ticks(19))[0][6 + 5 * 18], 0xFF);
}

// Runs the real windows against a staff environment that collects the requests in `sent` and
// answers questions about rights from `allowed`. Nothing answers by itself: a test hands in each
// record through Deliver.
class WsOperatorWindowsTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built.
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    // One test switches server options on; the reset keeps them from reaching the next.
    Reset_Server_Options();
    Ws_Staff_Env = {};
    // Returning true tells the window that the request went out.
    Ws_Staff_Env.Send_Request = [this](const TReq_Bytes& request) {
      sent.push_back(request);
      return true;
    };
    Ws_Staff_Env.Is_Allowed = [this](int right) { return allowed.count(right) > 0; };
    Ws_Staff_Env.Language = [] { return 0; };
    // The asker is operator 5, "zoe" in the lists below, and not an administrator.
    Cur_User_AA = 5;
    Cur_User_Is_Admin = false;
  }
  void TearDown() override {
    // The functions set above hold a pointer to this fixture, so they must go before it does.
    Ws_Staff_Env = {};
    Reset_Cur_User();
  }
  // The window has to be a MessageReceiver too, as the cast goes across from one base to the
  // other. The record is passed by address and is often a temporary of the caller, so it is sent,
  // not posted.
  static void Deliver(QWidget* window, unsigned msg, const TSrv_Rec& rec) {
    SendMessage(dynamic_cast<MessageReceiver*>(window)->handle(), msg, 0, reinterpret_cast<intptr_t>(&rec));
  }

  std::vector<TReq_Bytes> sent;
  std::set<int> allowed{29, 30, 31, 32, 33};
  // Takes the message boxes, which nobody could answer here, and lists each as caption, text and
  // flags with bars between them.
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(WsOperatorWindowsTest, TheListAsksForItsRowsAndSaysCorruptedWithoutThemIn20Ticks) {
  TForm_Users_CS users(nullptr);
  users.Start_List();
  // Opening asks for the list (0) and, separately, for the state (5).
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][1], 0);
  EXPECT_EQ(sent[1][1], 5);
  EXPECT_EQ(users.Label1->text(), QStringLiteral("Waiting for data"));
  // The ticks are called by hand, so the test need not wait for the real timer.
  for (int tick = 0; tick < 20; ++tick) users.Timer1Timer();
  EXPECT_EQ(users.Label1->text(), QStringLiteral("Data corrupted"));
  EXPECT_FALSE(users.EditBtn->isEnabled());
  // A later record enables the buttons again.
  Deliver(&users, WM_SERVER_ANSWER, Encode_Srv_Operators(Rec(OPERATORS_LAST, {Entry(5, "zoe"), Entry(7, "maria")})));
  EXPECT_TRUE(users.EditBtn->isEnabled());
  EXPECT_EQ(users.RxDBGrid1->rowCount(), 2);
  // "zoe" came first in the record; the grid shows the sorted order.
  EXPECT_EQ(users.RxDBGrid1->item(0, 0)->text(), QStringLiteral("maria"));
}

TEST_F(WsOperatorWindowsTest, EraseRefusalsAndTheQuestionBeforeTheRequest) {
  TForm_Users_CS users(nullptr);
  users.Start_List();
  Deliver(&users, WM_SERVER_ANSWER,
          Encode_Srv_Operators(Rec(OPERATORS_LAST, {Entry(5, "zoe"), Entry(7, "maria"), Entry(-2, "auto")})));
  EXPECT_EQ(users.Label1->text(), QStringLiteral("List OK"));
  // Drops the two opening requests, so that an empty `sent` below proves that no refusal sent one.
  sent.clear();
  // The three refusals in turn: the asker himself, an automatic operator, and any erase while
  // nobody is logged on.
  users.Select(5);
  users.EraseBtnClick();
  users.Select(-2);
  users.EraseBtnClick();
  Cur_User_AA = 0;
  users.Select(7);
  users.EraseBtnClick();
  EXPECT_EQ(dialogs.fake.messages(), (QStringList{"ERROR|You cannot erase your self !|64",
                                                   "ERROR|This is an auto created user. You cannot delete it !|64",
                                                   "|Erasing Users is not possible right now !|64"}));
  EXPECT_TRUE(sent.empty());
  Cur_User_AA = 5;
  // The answer the question box will give; with it the erase goes out. Operator 7 is still
  // selected from the refused try.
  dialogs.fake.answer(6);
  users.EraseBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Decode_Operator(sent[0]), (TOperator_Req{7, "maria", "", false, false, 0}));
}

TEST_F(WsOperatorWindowsTest, RecordsArrivingWhileTheEditorIsOpenAreAppliedAfterIt) {
  TForm_Users_CS users(nullptr);
  users.Start_List();
  Deliver(&users, WM_SERVER_ANSWER, Encode_Srv_Operators(Rec(OPERATORS_LAST, {Entry(5, "zoe"), Entry(7, "maria")})));
  users.Select(7);
  std::size_t kept = 0;
  // EditBtnClick blocks in the editor's own event loop, so this must be queued beforehand; it runs
  // once that loop turns.
  QTimer::singleShot(0, &users, [&] {
    Deliver(&users, WM_SERVER_ANSWER, Encode_Srv_Operators(Rec(OPERATOR_CHANGED, {Entry(5, "zoe", false, true)})));
    Deliver(&users, WM_SERVER_ANSWER, Encode_Srv_Operators(Rec(OPERATOR_ADDED, {Entry(9, "anna")})));
    kept = users.Pending().size();
    // Row 1 is "zoe" after sorting; her erased mark waits in Pending while the editor is up.
    EXPECT_FALSE(users.Table().Rows()[1].IS_ERASED);
    // Without this the editor would stay open and EditBtnClick would not return.
    if (QWidget* editor = QApplication::activeModalWidget()) static_cast<QDialog*>(editor)->reject();
  });
  users.EditBtnClick();
  EXPECT_EQ(kept, 2u);
  EXPECT_TRUE(users.Pending().empty());
  EXPECT_EQ(users.Table().Rows().size(), 3u);
  // Looked up by number, since the added row may have changed the positions.
  EXPECT_TRUE(users.Table().Rows()[users.Table().Row_Of(5)].IS_ERASED);
}

TEST_F(WsOperatorWindowsTest, TheEditorOpensWithoutAPasswordAndClosesOnlyOnAnAcceptedSave) {
  // Both options are on, so the editor offers the list of events; the next test has them off.
  Server_Options.MULTI_USER = true;
  Server_Options.PU_GSSHOW = true;
  TForm_a_user editor(nullptr, true, TUser_Row{7, "maria", false, false, 0x5});
  EXPECT_TRUE(editor.MyDBEdit3->text().isEmpty());
  EXPECT_FALSE(editor.IsAdmin_Check->isEnabled());  // not an administrator himself
  // Save stays hidden until something is changed.
  EXPECT_FALSE(editor.SaveBtn->isVisibleTo(&editor));
  EXPECT_EQ(editor.GS_Check_List->count(), 28);
  // The mask 0x5 has bits 0 and 2 set, which tick items 0 and 2.
  EXPECT_EQ(editor.GS_Check_List->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(editor.GS_Check_List->item(2)->checkState(), Qt::Checked);
  // Typed capitals become lower case, other characters are dropped.
  editor.MyDBEdit2->setText(QString());
  // Sent as key presses, so the field's filter for typed characters takes part.
  QTest::keyClicks(editor.MyDBEdit2, QStringLiteral("Mar1a"));
  EXPECT_EQ(editor.MyDBEdit2->text(), QStringLiteral("mara"));
  EXPECT_TRUE(editor.SaveBtn->isVisibleTo(&editor));
  editor.SaveBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  // The untouched ticks still give the mask 5, and the password stays empty because none was
  // typed.
  EXPECT_EQ(Decode_Operator(sent[0]), (TOperator_Req{7, "mara", "", false, false, 5}));
  Deliver(&editor, WM_SERVER_ANSWER, Encode_Srv_Operators(Rec(OPERATOR_REFUSED, {Entry(0, "mara")})));
  EXPECT_EQ(dialogs.fake.messages(), QStringList{"|The username already exists|16"});
  // A refusal shows its reason and leaves the editor open for another try.
  EXPECT_EQ(editor.result(), 0);
  Deliver(&editor, WM_SERVER_ANSWER, Encode_Srv_Operators(Rec(OPERATOR_CHANGED_FOR_ASKER, {Entry(7, "mara")})));
  EXPECT_EQ(editor.result(), QDialog::Accepted);
  EXPECT_EQ(editor.Row().USERNAME, QStringLiteral("mara"));
}

TEST_F(WsOperatorWindowsTest, AnEmptyNameIsRefusedAndUnchangedClosingSendsNothing) {
  TForm_a_user fresh(nullptr, false, TUser_Row{});
  EXPECT_FALSE(fresh.GS_Check_List->isVisibleTo(&fresh));  // MULTI_USER off
  fresh.SaveBtnClick();
  EXPECT_EQ(dialogs.fake.messages(), QStringList{"|\"username\" should not be empty|16"});
  EXPECT_TRUE(sent.empty());
  TForm_a_user untouched(nullptr, true, TUser_Row{7, "maria", false, false, 0});
  untouched.open();
  // Closes it the way Esc does, through QDialog's reject.
  static_cast<QDialog&>(untouched).reject();
  EXPECT_EQ(untouched.result(), QDialog::Rejected);
  EXPECT_TRUE(sent.empty());
}

TEST_F(WsOperatorWindowsTest, TheRightsTreeFromRecords20AndItsSave) {
  TForm_User_Rights rights(nullptr, 5);
  rights.Ask();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Decode_Rights(sent[0]), (TRights_Req{5, false, true}));
  Deliver(&rights, WM_RIGHTS_ANSWER, Encode_Srv_Rights_Row(Window_Row(5, 1, "Rooms")));
  Deliver(&rights, WM_RIGHTS_ANSWER, Encode_Srv_Rights_Row(Function_Row(5, 1, 100, 26, true, "Delete rooms")));
  Deliver(&rights, WM_RIGHTS_ANSWER, Encode_Srv_Rights_Row(Function_Row(5, 1, 101, 3, false, "Edit")));
  // Window 4 is never sent, so this function finds no node and the tree ends with two windows.
  Deliver(&rights, WM_RIGHTS_ANSWER, Encode_Srv_Rights_Row(Function_Row(5, 4, 400, 3, true, "orphan")));
  TRights_Row last = Window_Row(5, 2, "Staff", true);
  Deliver(&rights, WM_RIGHTS_ANSWER, Encode_Srv_Rights_Row(last));
  ASSERT_EQ(rights.vTree->topLevelItemCount(), 2);
  QTreeWidgetItem* rooms = rights.vTree->topLevelItem(0);
  ASSERT_EQ(rooms->childCount(), 2);
  // One of its two functions is allowed, so the window shows the half tick.
  EXPECT_EQ(rooms->checkState(0), Qt::PartiallyChecked);
  EXPECT_EQ(rooms->child(0)->foreground(0).color(), QColor(Qt::red));  // a deleting right
  rights.vTree->setCurrentItem(rooms->child(0));
  EXPECT_EQ(rights.Legend_Label->text(), QStringLiteral("<b>Rooms -> Delete rooms</b><br>Delete rooms"));
  rooms->setCheckState(0, Qt::Checked);  // the window ticks its functions
  // Leaves just the save in `sent`.
  sent.clear();
  rights.SaveBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  const TSave_Rights_Req saved = Decode_Save_Rights(sent[0]);
  EXPECT_TRUE(saved.Resend);
  // Functions alone are sent, not the window's own tick. 101 came as refused and is now allowed
  // through its window.
  EXPECT_EQ(saved.Entries, (std::vector<std::pair<int32_t, bool>>{{100, true}, {101, true}}));
  // Save closes the window at once; no answer was delivered.
  EXPECT_EQ(rights.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace zento::ws
