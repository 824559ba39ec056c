// The operator rights window: the tree it builds, who may tick what, the copy, and what a
// save writes into USER_ALLOW on a copy of the template database (rows read back).

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "components/my_jv_ht_label.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "people/windows/form_user_rights.h"
#include "people/windows/form_user_rights_logic.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

TEST(UserRightsLogic, TreeOrderGrantsAndWindowBoxes) {
  const QList<TRights_Window_In> windows{{1, "Room"}, {2, "Empty"}, {3, QString(60, QLatin1Char('w'))}};
  // The first number is the row's AA, the second its window and the fourth the command id.
  // Commands are sorted by that id, so the input order 41, 1, 2 comes out as 1, 2, 41.
  const QList<TRights_Command_In> commands{
      {10, 1, "Erase keys", 41, false}, {11, 1, "Access", 1, true}, {12, 1, "Edit", 2, false}, {13, 3, "X", 9, true}};
  TRights_Granter granter;
  granter.Multi_User = true;
  // Command 2 is left out on purpose: it is the one in window 1 that this granter cannot give.
  granter.Held_Commands = {1, 41};
  TRights_Tree tree = Build_Rights_Tree(windows, commands, granter);
  ASSERT_EQ(tree.size(), 2);  // the window without commands is left out
  EXPECT_EQ(tree[1].Name.size(), 50);
  ASSERT_EQ(tree[0].Commands.size(), 3);
  EXPECT_EQ(tree[0].Commands[0].Command_Id, 1);
  EXPECT_EQ(tree[0].Commands[2].Command_Id, 41);
  EXPECT_TRUE(tree[0].Commands[0].Grantable);
  EXPECT_FALSE(tree[0].Commands[1].Grantable);
  // Of window 1's three commands only command 1 is ticked, hence Partly. Window 3's single command
  // is ticked, hence Checked, although the granter does not hold command 9: the box shows the
  // ticks, not the right to change them.
  EXPECT_EQ(Window_Check(tree[0]), TRights_Check::Partly);
  EXPECT_EQ(Window_Check(tree[1]), TRights_Check::Checked);

  // Ticking the window ticks only what the granter holds.
  Set_Window_Ticks(tree[0], true);
  EXPECT_TRUE(tree[0].Commands[2].Ticked);
  EXPECT_FALSE(tree[0].Commands[1].Ticked);
  Set_Command_Tick(tree[0].Commands[1], true);
  EXPECT_FALSE(tree[0].Commands[1].Ticked);
  // Changes are measured against the ticks the tree was built with. Command 1 was ticked already
  // and command 2 refused its tick, so only command 41 remains, reported by its row AA 10 and not
  // by its command id.
  const QList<TRights_Change> changes = Rights_Changes(tree);
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0].Energeia_AA, 10);
  EXPECT_TRUE(changes[0].Allowed);

  // An administrator, or anyone with MULTI_USER off, may tick everything.
  TRights_Granter admin;
  admin.Multi_User = true;
  admin.Is_Admin = true;
  EXPECT_TRUE(admin.May_Grant(2));
  // A granter left at its defaults has multi-user off, so he may grant command 2 without holding
  // it.
  EXPECT_TRUE(TRights_Granter{}.May_Grant(2));
}

TEST(UserRightsLogic, CopyTakesOnlyTheRowsTheOtherHas) {
  TRights_Tree tree = Build_Rights_Tree({{1, "W"}}, {{10, 1, "a", 1, true}, {11, 1, "b", 2, false}, {12, 1, "c", 3, true}},
                                        TRights_Granter{});
  Apply_Rights_Copy(tree, {{10, false}, {11, true}});
  EXPECT_FALSE(tree[0].Commands[0].Ticked);
  EXPECT_TRUE(tree[0].Commands[1].Ticked);
  EXPECT_TRUE(tree[0].Commands[2].Ticked);  // no row there: kept
  // The copy itself counts as a change: 10 went from ticked to unticked and 11 the other way,
  // while 12 kept its tick and is not reported.
  EXPECT_EQ(Rights_Changes(tree).size(), 2);
}

// The arguments are the multi-user setting, the logged-in operator and the edited one. 0 means
// that nobody is logged in, so 0 and 0 are not taken for the same person.
TEST(UserRightsLogic, OwnRightsAreRefusedOnlyWhenLoggedInWithMultiUser) {
  EXPECT_TRUE(Rights_Of_Self_Refused(true, 5, 5));
  EXPECT_FALSE(Rights_Of_Self_Refused(true, 5, 6));
  EXPECT_FALSE(Rights_Of_Self_Refused(false, 5, 5));
  EXPECT_FALSE(Rights_Of_Self_Refused(true, 0, 0));
  EXPECT_EQ(Rights_Texts(1).Own_Rights_Refused, "Δεν μπορείτε να αλλάξετε τα δικά σας δικαιώματα");
  EXPECT_EQ(Rights_Texts(0).Save, "[F9] Save");
  EXPECT_EQ(Rights_Texts(2).Copy_Name, "Vorname");
}

class UserRightsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Logged_User();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    // The last two arguments are the administrator and erased flags. Both operators start as
    // ordinary ones, without any rights rows of their own.
    user = dm().Insert_Operator("anna", "pw", false, false);
    other = dm().Insert_Operator("bob", "pw", false, false);
    ASSERT_GT(user, 0);
    ASSERT_GT(other, 0);
  }
  void TearDown() override {
    // The service slot refers to the module this fixture owns, so it is emptied here, before the
    // module is destroyed with the fixture.
    Remove<TDataModuleService>(&module.module());
    Reset_Logged_User();
    Reset_Settings();
  }
  Tdm1& dm() { return module.module(); }
  // USER_ALLOW refers to a command by its AA in ENERGEIES, while the tests speak of command ids;
  // this turns one into the other.
  int32_t energeia(int command_id) {
    return dm().QFind(QStringLiteral("select AA from ENERGEIES where COMMAND_ID = ?"), {command_id}, true).toInt();
  }
  void allow(int32_t aa, int command_id, bool allowed) {
    ASSERT_TRUE(dm().Save_User_Allow(aa, energeia(command_id), allowed));
  }
  // "command:allowed" of the operator's rows, by command id.
  QStringList rows(int32_t aa) {
    QStringList out;
    // The rows are ordered inside the inner select and then joined with commas, so a whole set of
    // rights can be compared as one list, such as 1:1, 4:0. An operator without rows gives an
    // empty list.
    const QVariant list = dm().QFind(
        QStringLiteral("select list(T) from (select E.COMMAND_ID || ':' || U.ALLOWED as T from USER_ALLOW U "
                       "join ENERGEIES E on E.AA = U.ENERGEIA_AA where U.USER_AA = ? order by E.COMMAND_ID)"),
        {aa}, true);
    for (const QString& item : list.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) out << item;
    return out;
  }
  // The place of a command in the tree: window index, command index.
  static std::pair<int, int> find(const TForm_User_Rights& form, int command_id) {
    const TRights_Tree& tree = form.Tree();
    for (int w = 0; w < tree.size(); ++w)
      for (int c = 0; c < tree[w].Commands.size(); ++c)
        if (tree[w].Commands[c].Command_Id == command_id) return {w, c};
    return {-1, -1};
  }
  static void tick(TForm_User_Rights& form, int command_id, bool on) {
    const auto [w, c] = find(form, command_id);
    ASSERT_GE(w, 0) << command_id;
    form.Tick_Command(w, c, on);
  }
  // The command must be in the tree: the indexes from find are used unchecked, and for an absent
  // command they are -1.
  static const TRights_Command_Node& node(const TForm_User_Rights& form, int command_id) {
    const auto [w, c] = find(form, command_id);
    return form.Tree()[w].Commands[c];
  }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
  int32_t user = 0;
  int32_t other = 0;
};

TEST_F(UserRightsTest, TheTreeHoldsTheCatalogueWithTheOperatorsTicks) {
  allow(user, 16, true);
  TForm_User_Rights form(nullptr, user);
  form.Fill();
  ASSERT_EQ(form.vTree->topLevelItemCount(), 11);
  EXPECT_EQ(form.vTree->topLevelItem(0)->text(0), "Room");
  EXPECT_EQ(form.vTree->topLevelItem(0)->childCount(), 4);
  EXPECT_EQ(form.vTree->topLevelItem(0)->child(3)->text(0), "Erase keys");
  EXPECT_TRUE(node(form, 16).Ticked);
  EXPECT_FALSE(node(form, 17).Ticked);
  EXPECT_EQ(form.vTree->topLevelItem(6)->checkState(0), Qt::PartiallyChecked);
  EXPECT_EQ(form.vTree->topLevelItem(6)->child(1)->foreground(0).color(), QColor(Qt::red));
  EXPECT_NE(form.vTree->topLevelItem(6)->child(0)->foreground(0).color(), QColor(Qt::red));
  EXPECT_TRUE(form.vTree->topLevelItem(0)->font(0).bold());
  // Selecting an item is enough to update the legend. A command shows its window, its name and its
  // description on a second line; a window shows only its name.
  form.vTree->setCurrentItem(form.vTree->topLevelItem(10)->child(3));
  EXPECT_EQ(form.Legend_Label->Caption(), "<b>Users -> Erase data</b>\rDelete records");
  form.vTree->setCurrentItem(form.vTree->topLevelItem(10));
  EXPECT_EQ(form.Legend_Label->Caption(), "<b>Users</b>");
}

TEST_F(UserRightsTest, SavesWriteOnlyTheChangedTicks) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> before;  // rows stored first
    std::vector<std::pair<int, bool>> ticks;   // ticks set in the window
    QStringList after;
  };
  // The second case keeps the stored 4:0 as it was, since only command 1 changed. In the third the
  // tick is set and taken back, which equals the start, so no row is written, not even one saying
  // 0.
  const Case cases[] = {
      {"three ticks without rows", {}, {{1, true}, {4, true}, {29, true}}, {"1:1", "4:1", "29:1"}},
      {"a true row unticked", {{1, true}, {4, false}}, {{1, false}}, {"1:0", "4:0"}},
      {"a command without a row left unticked", {}, {{5, true}, {5, false}}, {}},
  };
  for (const Case& c : cases) {
    // The cases share one database, so the rows of the case before must go first.
    ASSERT_TRUE(dm().Exec_In_Trans(QStringLiteral("delete from USER_ALLOW where USER_AA = ?"), {user}));
    for (const auto& [command, allowed] : c.before) allow(user, command, allowed);
    TForm_User_Rights form(nullptr, user);
    form.Fill();
    for (const auto& [command, on] : c.ticks) tick(form, command, on);
    form.SaveBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted) << c.name;
    EXPECT_EQ(rows(user), c.after) << c.name;
  }
  EXPECT_TRUE(rows(other).isEmpty());
}

TEST_F(UserRightsTest, AFailingStatementRollsTheWholeSaveBack) {
  allow(user, 4, false);
  FbAttachment holder_db;
  FbConnectParams params;
  params.database = dm().Database1().databaseName();
  params.forcedWrites = false;
  ASSERT_TRUE(holder_db.attach(params));
  FbTransaction holder(holder_db, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(holder.start());
  FbStatement hold(holder_db);
  // Setting ALLOWED to itself changes no value, but the uncommitted update holds the row, so a
  // write to it from another transaction fails.
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update USER_ALLOW set ALLOWED = ALLOWED where USER_AA = ?")));
  ASSERT_TRUE(hold.execute(holder, {user}));

  TForm_User_Rights form(nullptr, user);
  form.Fill();
  // Command 1 has no row and would be inserted, while command 4 needs the row that is held. The
  // save must fail on 4 and take the insert of 1 back with it.
  tick(form, 1, true);  // inserted first
  tick(form, 4, true);  // the held row
  form.SaveBtnClick();
  EXPECT_NE(form.result(), QDialog::Accepted);
  // The failed save leaves the ticks in the window as the operator set them.
  EXPECT_TRUE(node(form, 1).Ticked);
  EXPECT_TRUE(node(form, 4).Ticked);
  holder.rollback();
  // A surviving insert would show here as 1:1. The holder is rolled back first, so its own update
  // plays no part in the result.
  EXPECT_EQ(rows(user), QStringList{"4:0"});
}

TEST_F(UserRightsTest, CopyFromAnotherOperatorSetsHisRowsAndWritesNothing) {
  allow(user, 1, true);
  allow(user, 8, true);
  allow(other, 8, false);
  allow(other, 16, true);
  TForm_User_Rights form(nullptr, user);
  form.Fill();
  form.Copy_From(other);
  EXPECT_TRUE(node(form, 1).Ticked);    // no row there: kept
  EXPECT_FALSE(node(form, 8).Ticked);   // his false row
  EXPECT_TRUE(node(form, 16).Ticked);   // his true row
  // The copy changes only the ticks in the tree; the table still has the rows from before it.
  EXPECT_EQ(rows(user), (QStringList{"1:1", "8:1"}));
  form.SaveBtnClick();
  // Row 1 is unchanged, 8 is updated to 0 and 16 is newly inserted.
  EXPECT_EQ(rows(user), (QStringList{"1:1", "8:0", "16:1"}));
}

TEST_F(UserRightsTest, TheCopyListHasOrdinaryOperatorsButNotTheEditedOne) {
  const int32_t admin = dm().Insert_Operator("carl", "pw", true, false);
  const int32_t erased = dm().Insert_Operator("dora", "pw", false, true);
  ASSERT_GT(admin, 0);
  QStringList names;
  for (const Tdm1::TOperator_Row& row : dm().Read_Rights_Copy_List(user))
    names << row.USERNAME + (row.IS_ERASED ? "*" : "");
  // anna is missing as the edited operator and carl as an administrator. dora stays in the list
  // although erased, and the star marks her.
  EXPECT_EQ(names, (QStringList{"bob", "dora*"}));
  // The pick list's own select gives the same rows.
  const QVariant count = dm().QFind(QStringLiteral("select count(*) from (") + Tdm1::Rights_Copy_List_Select(user) +
                                        QStringLiteral(")"),
                                    {}, true);
  EXPECT_EQ(count.toInt(), 2);
  (void)erased;
}

TEST_F(UserRightsTest, OwnRightsAreRefusedWithoutOpeningTheWindow) {
  Settings.MULTI_USER = true;
  Logged_User_AA = user;
  // The logged-in operator and the edited one are the same and MULTI_USER is on, so the call
  // answers false after a single message.
  EXPECT_FALSE(Show_User_Rights_Form(nullptr, QRect(0, 0, 10, 10), user));
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs.fake.messages()[0].contains("You cannot edit your own rights"));
}

TEST_F(UserRightsTest, AnOperatorWithoutAdministrationTicksOnlyWhatHeHolds) {
  Settings.MULTI_USER = true;
  allow(other, 33, true);
  allow(other, 16, true);
  Logged_User_AA = other;
  Logged_User_Admin = false;
  // The order matters: the rows are stored and the logged-in operator is set before his rights are
  // loaded, and the form is filled after that, when it can tell what he may grant.
  dm().Load_User_Rights();
  TForm_User_Rights form(nullptr, user);
  form.Fill();
  tick(form, 16, true);
  tick(form, 17, true);
  EXPECT_TRUE(node(form, 16).Ticked);
  EXPECT_FALSE(node(form, 17).Ticked);
  EXPECT_FALSE(node(form, 17).Grantable);
  const auto [w, c] = find(form, 17);
  // The tick is barred twice: Tick_Command leaves 17 as it was, and its tree item has no box the
  // user could click.
  EXPECT_FALSE(form.vTree->topLevelItem(w)->child(c)->flags() & Qt::ItemIsUserCheckable);
  form.SaveBtnClick();
  EXPECT_EQ(rows(user), QStringList{"16:1"});
}

}  // namespace
}  // namespace zento
