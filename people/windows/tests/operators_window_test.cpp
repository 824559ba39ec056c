// The operators window and the operator editor: who may edit, erase and give rights, the
// operator block the workstations get (never a password), the queue of workstation
// changes, and on a copy of the template database the editor's saves, its lock, its
// administrator box and the erase.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/query_data_set.h"
#include "people/services/operator_peers.h"
#include "people/windows/form_a_user.h"
#include "people/windows/form_users.h"
#include "people/windows/form_users_logic.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/people_records.h"
#include "wsserver/people_windows.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {
namespace {

TEST(OperatorsLogic, WhoMayEditAndErase) {
  // This call and the fourth differ in the second argument only, so with the first one false that
  // argument alone turns Open into Admin_Refused.
  EXPECT_EQ(Users_Edit_Verdict(false, true, false, true), TUsers_Edit::Admin_Refused);
  EXPECT_EQ(Users_Edit_Verdict(true, true, false, false), TUsers_Edit::Others_Refused);
  EXPECT_EQ(Users_Edit_Verdict(false, false, true, false), TUsers_Edit::Open);  // his own data
  EXPECT_EQ(Users_Edit_Verdict(false, false, false, true), TUsers_Edit::Open);
  // The first argument decides before the numbers are looked at: 3 and 4 give No_Access with false
  // and Ask with true. Equal numbers mean the operator himself, and 0 as the first number gives
  // Not_Now.
  EXPECT_EQ(Users_Erase_Verdict(false, 3, 4), TUsers_Erase::No_Access);
  EXPECT_EQ(Users_Erase_Verdict(true, 3, 3), TUsers_Erase::Self);
  EXPECT_EQ(Users_Erase_Verdict(true, 0, 4), TUsers_Erase::Not_Now);
  EXPECT_EQ(Users_Erase_Verdict(true, 3, 4), TUsers_Erase::Ask);
  EXPECT_EQ(Users_Sync_Action(66, false), TUsers_Sync::Refresh_On_AA);
  EXPECT_EQ(Users_Sync_Action(7, true), TUsers_Sync::Refresh_In_Place);
  EXPECT_EQ(Users_Sync_Action(77, false), TUsers_Sync::Refresh_Keep);
  EXPECT_EQ(Users_Sync_Action(8, true), TUsers_Sync::Refresh_Keep);
  // The flag does not matter for an operation the window does not handle: 4 is ignored even with
  // true.
  EXPECT_EQ(Users_Sync_Action(4, true), TUsers_Sync::Ignore);
  // Administrator box: only a logged-in administrator, for himself only while he is not one.
  EXPECT_FALSE(A_User_Admin_Box_Enabled(false, 0, 5, false));
  // Operator 2 may change the box of administrator 5, but 5 may not change his own, so an
  // administrator cannot take the right away from himself.
  EXPECT_TRUE(A_User_Admin_Box_Enabled(true, 2, 5, true));
  EXPECT_FALSE(A_User_Admin_Box_Enabled(true, 5, 5, true));
  EXPECT_TRUE(A_User_Admin_Box_Enabled(true, 5, 5, false));
  EXPECT_TRUE(A_User_New_Admin_Box_Enabled(false, false));
  EXPECT_FALSE(A_User_New_Admin_Box_Enabled(true, false));
  EXPECT_EQ(Users_Texts(2).Erase, "[F8] Loeschen");
  EXPECT_EQ(A_User_Mode_Label(TA_User_Mode::Locked, 0).Text, "View - Locked");
  EXPECT_EQ(A_User_Mode_Label(TA_User_Mode::Locked, 0).Colour, TA_User_Colour::Green);
}

// Pins the byte positions that both ends of the wire rely on, then reads the block back. The AA
// starts at byte 2, lowest byte first, so 0x01020304 begins with 04 and ends with 01 at byte 5.
// The name is a length byte followed by its characters.
TEST(OperatorsLogic, TheBlockHasTheOperatorAndNoPassword) {
  const TOperator_Block block = Operator_Block({8, 0x01020304, "maria", true, true, 536870912});
  EXPECT_EQ(block[0], 8);
  EXPECT_EQ(block[1], 1);
  EXPECT_EQ(block[2], 0x04);
  EXPECT_EQ(block[5], 0x01);
  EXPECT_EQ(block[6], 5);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&block[7]), 5), "maria");
  // The password's place. "maria" ends at byte 11, well before it, so these zeros are not just the
  // padding of a short name.
  for (int i = 17; i <= 27; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(block[28], 1);
  EXPECT_EQ(block[29], 1);
  const TOperator_Block_Values back = Operator_Block_Read(block);
  EXPECT_EQ(back.AA, 0x01020304);
  EXPECT_EQ(back.USERNAME, "maria");
  EXPECT_EQ(back.GS_SHOW, 536870912);
  // Record 19 as the workstations get it has the password bytes cleared as well.
  const TSrv_Rec rec = Encode_Operator_Block(block, 0);
  // The record has one byte ahead of the block, so bytes 17 to 27 of the block are 18 to 28 here.
  for (int i = 18; i <= 28; ++i) EXPECT_EQ(rec.Bytes()[i], 0) << i;
}

// Operator 5 is queued twice with operator 9 in between. The later block takes the place of the
// earlier one and keeps its turn, so "c" comes out first and "b" second. Take also empties the
// queue.
TEST(OperatorsLogic, TheQueueKeepsTheLaterBlockOfAnOperator) {
  TUsers_Sync_Queue queue;
  queue.Add(Operator_Block({7, 5, "a", false, false, 0}));
  queue.Add(Operator_Block({6, 9, "b", false, false, 0}));
  queue.Add(Operator_Block({7, 5, "c", false, false, 0}));
  const QList<TOperator_Block> blocks = queue.Take();
  ASSERT_EQ(blocks.size(), 2);
  EXPECT_EQ(Operator_Block_Read(blocks[0]).USERNAME, "c");
  EXPECT_EQ(Operator_Block_Read(blocks[1]).AA, 9);
  EXPECT_EQ(queue.Size(), 0);
}

// Stands in for the link to the workstations and records what would be sent. It keeps copies of
// the blocks, so they can be examined after the window's call has returned.
class FakeOperatorPeers : public TOperatorPeersService {
 public:
  void Send_User_Rec_To_All(const std::array<uint8_t, 128>& block, int32_t extra) override {
    blocks.push_back(block);
    extras.push_back(extra);
  }
  bool Workstation_Server_Exists() const override { return true; }
  void Send_User_Energeies(int32_t user_aa) override { rights_sent.push_back(user_aa); }
  std::vector<std::array<uint8_t, 128>> blocks;
  std::vector<int32_t> extras;
  std::vector<int32_t> rights_sent;
};

// These tests run the real windows on a real database copy; only the dialogs and the workstation
// link are fakes. Each test starts with two operators, anna without administrator rights and bob
// with them, and with nobody logged in.
class OperatorsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Logged_User();
    Set_Language(LANG_ENGLISH);
    Init_Event_Images();
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    // The windows find the database and the peers through these service slots, so both are
    // installed before a test creates a window. TearDown empties the slots while the objects
    // behind them still exist.
    Install<TDataModuleService>(&module.module());
    Install<TOperatorPeersService>(&peers);
    anna = dm().Insert_Operator("anna", "first", false, false);
    bob = dm().Insert_Operator("bob", "pw", true, false);
    ASSERT_GT(anna, 0);
  }
  void TearDown() override {
    Remove<TOperatorPeersService>(&peers);
    Remove<TDataModuleService>(&module.module());
    Reset_Logged_User();
    Reset_Settings();
    // A saved event mask changes which events have an image, and that state is global. It is
    // rebuilt after the settings are reset so that the next test starts with the usual images.
    Init_Event_Images();
  }
  Tdm1& dm() { return module.module(); }
  // Reads the stored row directly, not through a form, in the order name, password as stored,
  // administrator, erased, event mask. The tests pick the columns by these positions.
  QVariantList user(int32_t aa) {
    return dm().QFind(QStringLiteral("select USERNAME, PSWD, IS_ADMIN, IS_ERASED, GS_SHOW from USERS where AA = ?"),
                      {aa}, true).toList();
  }
  // Focus needs an active window, so the form is activated and the pending events are handled
  // before a test sets focus and types.
  static void show(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
  }
  // The erase and edit buttons act on the row the data set stands on, so a test moves there first.
  void locate(TForm_Users& form, int32_t aa) { ASSERT_TRUE(form.Data_Set()->Locate(QStringLiteral("AA"), aa)); }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
  FakeOperatorPeers peers;
  int32_t anna = 0;
  int32_t bob = 0;
};

// Two editors are opened in turn on the same operator. The first changes only the name and must
// leave the stored password as it was; the second changes only the password. Each has its own
// block, so it is gone before the row is read again.
TEST_F(OperatorsWindowTest, TheEditorNeverShowsThePasswordAndAnEmptyOneKeepsIt) {
  const QString stored = user(anna)[1].toString();
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_NE(stored, "first");
  {
    TForm_a_user form;
    ASSERT_TRUE(form.Open_User(anna, QString()));
    EXPECT_TRUE(form.MyDBEdit3->text().isEmpty());
    EXPECT_EQ(form.MyDBEdit3->echoMode(), QLineEdit::Password);
    show(form);
    form.MyDBEdit2->setFocus();
    // Puts the cursor at the end with nothing selected, so the typed letter is added to "anna" and
    // does not replace it.
    form.MyDBEdit2->end(false);
    QTest::keyClicks(form.MyDBEdit2, "X");  // lower-cased
    EXPECT_EQ(form.MyDBEdit2->text(), "annax");
    EXPECT_EQ(form.Mode(), TA_User_Mode::Edit);
    form.SaveBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(user(anna)[0].toString(), "annax");
  EXPECT_EQ(user(anna)[1].toString(), stored);
  {
    TForm_a_user form;
    ASSERT_TRUE(form.Open_User(anna, QString()));
    show(form);
    form.MyDBEdit3->setFocus();
    QTest::keyClicks(form.MyDBEdit3, "new pw");  // the blank is refused
    EXPECT_EQ(form.MyDBEdit3->text(), "newpw");
    form.SaveBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.MyDBEdit3->text().isEmpty());
  }
  const QString changed = user(anna)[1].toString();
  EXPECT_NE(changed, stored);
  EXPECT_FALSE(changed.contains("newpw"));
  // That the stored text changed does not prove the new password works, so a login is tried too,
  // with the name saved by the first editor.
  EXPECT_EQ(dm().Check_Login("annax", "newpw").Code, Tdm1::TLogin_Code::Accepted);
}

TEST_F(OperatorsWindowTest, ANameOfAnotherOperatorIsRefusedButTheOwnIsNot) {
  TForm_a_user form;
  ASSERT_TRUE(form.Open_User(anna, QString()));
  show(form);
  form.MyDBEdit2->setFocus();
  form.MyDBEdit2->selectAll();
  QTest::keyClicks(form.MyDBEdit2, "bob");
  form.SaveBtnClick();
  // The refusal keeps the editor open, and the same form is then corrected and saved.
  EXPECT_TRUE(form.isVisible());
  ASSERT_FALSE(dialogs.fake.messages().isEmpty());
  EXPECT_EQ(dialogs.fake.messages().back(), "|The username already exists|16");
  form.MyDBEdit2->selectAll();
  // The search for a duplicate has to leave out the row being edited; otherwise anna's own record
  // would make her name count as taken.
  QTest::keyClicks(form.MyDBEdit2, "anna");
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(user(anna)[0].toString(), "anna");
}

TEST_F(OperatorsWindowTest, ANewOperatorGetsTheGeneratorsAAAndHisHash) {
  Settings.MULTI_USER = true;
  Settings.PU_GSSHOW = true;
  TForm_a_user form;
  ASSERT_TRUE(form.Open_New_User());
  EXPECT_EQ(form.Mode(), TA_User_Mode::New);
  EXPECT_FALSE(form.IsAdmin_Check->isEnabled());  // MULTI_USER on, nobody logged in
  show(form);
  QTest::keyClicks(form.MyDBEdit2, "carla");
  form.MyDBEdit3->setFocus();
  QTest::keyClicks(form.MyDBEdit3, "pass");
  // Item n of the list is bit n of the mask: item 29 gives 2 to the power 29, the 536870912
  // expected in the row below.
  form.GS_Check_List->SetChecked(29, true);
  form.SaveBtnClick();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  const int32_t aa = form.Saved_AA();
  // A step of 0 reads the generator without advancing it, so this is the last number it gave out
  // and must be the new operator's AA.
  EXPECT_EQ(aa, dm().QFind(QStringLiteral("select gen_id(USERS_AA_GEN, 0) from RDB$DATABASE"), {}, true).toInt());
  const QVariantList row = user(aa);
  EXPECT_EQ(row[0].toString(), "carla");
  EXPECT_NE(row[1].toString(), "pass");
  EXPECT_EQ(row[4].toInt(), 536870912);
}

TEST_F(OperatorsWindowTest, WithMultiUserOffTheAdministratorBoxIsOnlyForANewOperator) {
  TForm_a_user existing;
  ASSERT_TRUE(existing.Open_User(anna, QString()));
  EXPECT_FALSE(existing.IsAdmin_Check->isEnabled());
  // Neither form is shown in this test. isVisibleTo tells whether the list would appear with its
  // form, whereas isVisible would be false in any case.
  EXPECT_FALSE(existing.GS_Check_List->isVisibleTo(&existing));
  TForm_a_user fresh;
  ASSERT_TRUE(fresh.Open_New_User());
  EXPECT_TRUE(fresh.IsAdmin_Check->isEnabled());
}

// A second connection holds anna's row in an open transaction. The editor still opens, since
// reading is not blocked, and meets the lock only when the first key press makes it try to edit.
TEST_F(OperatorsWindowTest, ARowAnotherAttachmentHoldsIsShownLockedAtTheFirstChange) {
  FbAttachment other;
  FbConnectParams params;
  params.database = dm().Database1().databaseName();
  params.forcedWrites = false;
  ASSERT_TRUE(other.attach(params));
  FbTransaction holder(other, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(holder.start());
  FbStatement hold(other);
  // Writing the name onto itself is enough to hold the row and leaves its value alone, so "anna"
  // can still be expected at the end.
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update USERS set USERNAME = USERNAME where AA = ?")));
  ASSERT_TRUE(hold.execute(holder, {anna}));

  TForm_a_user form;
  ASSERT_TRUE(form.Open_User(anna, QString()));
  show(form);
  form.MyDBEdit2->setFocus();
  QTest::keyClicks(form.MyDBEdit2, "q");
  EXPECT_EQ(form.Mode(), TA_User_Mode::Locked);
  EXPECT_EQ(form.RxLabel2->Caption(), "View - Locked");
  EXPECT_EQ(form.MyDBEdit2->text(), "anna");  // the change is abandoned
  EXPECT_FALSE(form.SaveBtn->isVisibleTo(&form));
  ASSERT_FALSE(dialogs.fake.messages().isEmpty());
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|This record is locked\rby another user\rTry later|16");
  // Releases the row. Nothing was committed by the holder, and the editor gave up its change, so
  // the name read last is the original one.
  holder.rollback();
  form.CloseBtnClick();
  EXPECT_EQ(user(anna)[0].toString(), "anna");
}

TEST_F(OperatorsWindowTest, OwnMaskChangedWithPerUserEventsAppliesAtOnce) {
  Settings.MULTI_USER = true;
  Settings.PU_GSSHOW = true;
  Logged_User_AA = anna;
  // With every bit set all events are shown, so the missing image of "Customer In" after the save
  // can only come from the new mask.
  Apply_GS_SHOW(0xFFFFFFFFu);
  ASSERT_GE(Event_Image_Of(EV_CUSTOMER_IN), 0);
  TForm_a_user form;
  ASSERT_TRUE(form.Open_User(anna, QString()));
  EXPECT_TRUE(form.GS_Check_List->isVisibleTo(&form));
  show(form);
  // Item 1 alone gives the mask 1 << 1 = 2, the value expected both in the logged-in user's mask
  // and in the row.
  form.GS_Check_List->SetChecked(1, true);  // "Customer Out" only
  EXPECT_TRUE(form.Events_Changed());
  form.SaveBtnClick();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Logged_User_GS_SHOW, 2u);
  // Since anna is the one logged in, the save also changes the running program: an event outside
  // her mask loses its image, -1, without a new login.
  EXPECT_EQ(Event_Image_Of(EV_CUSTOMER_IN), -1);
  EXPECT_GE(Event_Image_Of(EV_CUSTOMER_OUT), 0);
  EXPECT_EQ(user(anna)[4].toInt(), 2);
}

TEST_F(OperatorsWindowTest, EraseKeepsTheRowAndTellsTheWorkstations) {
  Settings.MULTI_USER = true;
  Logged_User_AA = bob;
  Logged_User_Admin = true;
  // Set by hand to match the two operators of the fixture; the erase has to bring it down to 1.
  Users_Count = 2;
  dm().Load_User_Rights();
  TForm_Users form;
  show(form);
  locate(form, anna);
  dialogs.fake.answer(6);  // Yes
  form.EraseBtnClick();
  // Erasing only marks the row, which can still be read afterwards.
  EXPECT_EQ(user(anna)[3].toInt(), 1);
  EXPECT_EQ(Users_Count, 1);
  // One erase sends exactly one block: operation 8 with the erased flag set and the password bytes
  // empty.
  ASSERT_EQ(peers.blocks.size(), 1u);
  const TOperator_Block_Values sent = Operator_Block_Read(peers.blocks[0]);
  EXPECT_EQ(sent.Operation, 8);
  EXPECT_EQ(sent.AA, anna);
  EXPECT_TRUE(sent.IS_ERASED);
  EXPECT_EQ(peers.extras[0], 0);
  for (int i = 17; i <= 27; ++i) EXPECT_EQ(peers.blocks[0][i], 0);
  // The window must be free again after the erase, or later workstation changes would go on
  // waiting in the queue.
  EXPECT_FALSE(form.Busy());
}

// Both buttons are refused with a message and no question, so the two messages must be the only
// ones. The row and the peers are checked as well, because a refusal must neither change nor send
// anything.
TEST_F(OperatorsWindowTest, WithMultiUserOffErasingAndEditingAdministratorsAreRefused) {
  TForm_Users form;
  show(form);
  locate(form, anna);
  form.EraseBtnClick();
  locate(form, bob);
  form.EditBtnClick();
  ASSERT_EQ(dialogs.fake.messages().size(), 2);
  EXPECT_EQ(dialogs.fake.messages()[0], "|Erasing Users is not possible right now !|64");
  EXPECT_EQ(dialogs.fake.messages()[1], "|You cannot edit Administrators data|64");
  EXPECT_EQ(user(anna)[3].toInt(), 0);
  EXPECT_TRUE(peers.blocks.empty());
}

TEST_F(OperatorsWindowTest, WorkstationChangesDuringAnEditorWaitAndApplyOnce) {
  TForm_Users form;
  int applied_while_open = -1;
  // Replaces the editor that the edit button would open. The window counts as busy while this
  // runs, which lets the test deliver changes at just that moment.
  form.Edit_User = [&](QWidget*, const QRect&, int32_t, const QString&) {
    for (const char* name : {"zeta", "zora"}) {
      auto notice = std::make_unique<std::array<uint8_t, Srv_Rec_Size - 1>>();
      const TOperator_Block block = Operator_Block({7, anna, name, false, false, 0});
      std::copy(block.begin(), block.end(), notice->begin());
      // The notice travels as a plain pointer inside the message. release() gives it up here, so
      // handleMessage becomes its owner.
      form.handleMessage(WM_USERS_SYNC, 0, reinterpret_cast<intptr_t>(notice.release()));
    }
    // Both changes concern anna, so "zora" replaces "zeta" and one block is waiting. The starting
    // value of -1 would show that the replacement editor was never called.
    applied_while_open = form.Queued();
    return false;
  };
  show(form);
  locate(form, anna);
  ASSERT_EQ(Operators_Window_Handle.load(), form.handle());
  form.EditBtnClick();
  EXPECT_EQ(applied_while_open, 1);
  // The waiting change is taken from the queue once the editor has closed, even though that editor
  // reported nothing saved.
  EXPECT_EQ(form.Queued(), 0);
  EXPECT_FALSE(form.Busy());
}

}  // namespace
}  // namespace zento
