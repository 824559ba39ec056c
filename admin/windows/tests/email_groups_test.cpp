// The recipient groups list and the group editor on a copy of the template database: the
// limit of three, the live recipient list following every change, the new group's AA and
// mask, a group deleted elsewhere, a group without an address, and the erase right.

#include <gtest/gtest.h>

#include <QTest>

#include "admin/windows/form_an_email.h"
#include "admin/windows/form_emails.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/notices/email_notices.h"
#include "core/rooms/global_lists.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Drives the recipient groups list and its editor against a database made from the template, with
// the message boxes faked. Changes are checked in two places: the EMAILS table and
// Email_Rcpt_List, the global in-memory list which the forms must keep in step. The list form
// opens its editor through the New_Group and Edit_Group hooks, so the tests put their own editor
// there and work it without a modal loop. The data module is started and installed before a form
// is built.
class EmailGroupsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Logged_User();
    Clear_Rcpt_List();
    Set_Language(LANG_ENGLISH);
    QString why;
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
  }
  void TearDown() override {
    // The service slot must not keep a pointer to a module that is about to be destroyed with the
    // fixture.
    Remove<TDataModuleService>(&module.module());
    Clear_Rcpt_List();
    Reset_Settings();
  }
  Tdm1& dm() { return module.module(); }
  void add_group(int32_t aa, const char* name) {
    ASSERT_TRUE(dm().Exec_In_Trans(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) "
                                                  "values (?, ?, 'a@hotel.test', 1, 1)"),
                                   {aa, QString::fromLatin1(name)}));
    // The insert above bypasses the forms, so the live list is told by hand; otherwise the tests
    // would start with table and list apart.
    Email_Rcpt_Obj_Cmd cmd(EMAIL_RCPT_ADD, aa);
    cmd.SetName(QString::fromLatin1(name));
    cmd.SetAddress(QStringLiteral("a@hotel.test"));
    cmd.GS_SHOW = 1;
    Apply_Email_Rcpt_Cmd(&cmd);
  }
  static QStringList live() {
    QStringList out;
    // The guard holds the list's lock until the function returns. One group reads as
    // AA:NAME:GS_SHOW:ENABLED, such as 41:one:1:1.
    TMyThreadList<Email_Rcpt_Obj>::ListGuard guard(Email_Rcpt_List);
    for (const Email_Rcpt_Obj* r : guard.list())
      out << QStringLiteral("%1:%2:%3:%4").arg(r->AA).arg(r->NAME).arg(r->GS_SHOW).arg(r->ENABLED ? 1 : 0);
    return out;
  }
  QVariantList row(int32_t aa) {
    return dm().QFind(QStringLiteral("select NAME, ADDRESS, GS_SHOW, ENABLED from EMAILS where AA = ?"), {aa}, true)
        .toList();
  }
  static void show(QWidget& form) {
    form.show();
    QApplication::processEvents();
  }
  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(EmailGroupsTest, AFourthGroupIsRefusedWithoutOpeningTheEditor) {
  for (int32_t aa : {1, 2, 3}) add_group(aa, "g");
  TForm_Emails form;
  int opened = 0;
  // Counts the call and returns false, as an editor that was cancelled would.
  form.New_Group = [&](QWidget*, const QRect&, int32_t&) { return ++opened, false; };
  show(form);
  QTest::keyClick(&form, Qt::Key_F3);
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|Maximum email groups is 3|64");
}

TEST_F(EmailGroupsTest, ANewGroupTakesItsAAFromTheUsersGeneratorAndJoinsTheLiveList) {
  TForm_Emails list;
  list.New_Group = [](QWidget*, const QRect&, int32_t& new_aa) {
    TForm_an_Email editor;
    if (!editor.Open_New_Group()) return false;
    editor.show();
    QTest::keyClicks(editor.MyDBEdit2, "Front1 Desk");  // digits and blanks refused
    editor.MyDBEdit3->setFocus();
    QTest::keyClicks(editor.MyDBEdit3, "Desk@Hotel.test");
    editor.IsErased_Check->setChecked(true);
    // Item 29 of the list is bit 29 of the mask: 1 shifted left by 29 is 536870912, the GS_SHOW
    // expected below.
    editor.GS_Check_List->SetChecked(29, true);  // "Make my room" only
    editor.SaveBtnClick();
    new_aa = editor.Saved_AA();
    return editor.result() == QDialog::Accepted;
  };
  show(list);
  list.AppendBtnClick();
  // A step of 0 reads the generator without advancing it, so this is the AA the save has just
  // drawn.
  const int32_t aa = dm().QFind(QStringLiteral("select gen_id(USERS_AA_GEN, 0) from RDB$DATABASE"), {}, true).toInt();
  const QVariantList stored = row(aa);
  ASSERT_EQ(stored.size(), 4);
  EXPECT_EQ(stored[0].toString(), "frontdesk");
  EXPECT_EQ(stored[1].toString(), "desk@hotel.test");
  EXPECT_EQ(stored[2].toInt(), 536870912);
  EXPECT_EQ(live(), QStringList{QStringLiteral("%1:frontdesk:536870912:1").arg(aa)});
  EXPECT_EQ(Email_Rcpt_Mask(0), 536870912);
}

TEST_F(EmailGroupsTest, EditAndEraseReachTheLiveList) {
  add_group(41, "one");
  add_group(42, "two");
  TForm_Emails list;
  list.Edit_Group = [](QWidget*, const QRect&, int32_t aa, const QString&) {
    TForm_an_Email editor;
    if (!editor.Open_Group(aa, QString())) return false;
    editor.show();
    editor.IsErased_Check->setChecked(false);  // not enabled: never mailed
    editor.SaveBtnClick();
    return editor.result() == QDialog::Accepted;
  };
  show(list);
  // Edit and erase act on the data set's current row.
  ASSERT_TRUE(list.Data_Set()->Locate(QStringLiteral("AA"), 42));
  list.EditBtnClick();
  EXPECT_EQ(live(), (QStringList{"41:one:1:1", "42:two:1:0"}));
  // The second group still has GS_SHOW 1, but a disabled group's mask counts as 0.
  EXPECT_EQ(Email_Rcpt_Mask(1), 0);
  ASSERT_TRUE(list.Data_Set()->Locate(QStringLiteral("AA"), 41));
  // The reply must be waiting before the click, since the question is asked inside it.
  dialogs.fake.answer(6);
  list.EraseBtnClick();
  EXPECT_EQ(dm().QFind(QStringLiteral("select count(*) from EMAILS where AA = 41"), {}, true).toInt(), 0);
  EXPECT_EQ(live(), QStringList{"42:two:1:0"});
}

TEST_F(EmailGroupsTest, AGroupDeletedElsewhereIsNotErasedAgain) {
  add_group(41, "one");
  add_group(42, "two");
  TForm_Emails list;
  show(list);
  ASSERT_TRUE(list.Data_Set()->Locate(QStringLiteral("AA"), 41));
  // Goes round the form, whose data set still stands on row 41.
  ASSERT_TRUE(dm().Exec_In_Trans(QStringLiteral("delete from EMAILS where AA = 41")));
  list.EraseBtnClick();
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0],
            "ATTENTION|The email group seems to be erased (maybe by another user on network ?)|64");
  EXPECT_EQ(live(), (QStringList{"41:one:1:1", "42:two:1:1"}));  // the live list was not told
  // The neighbouring row must survive: an erase that fell on the next row instead would show here.
  EXPECT_EQ(row(42)[0].toString(), "two");
}

TEST_F(EmailGroupsTest, AGroupWithoutAddressShowsTheDatabasesErrorAndStaysOpen) {
  TForm_an_Email editor;
  ASSERT_TRUE(editor.Open_New_Group());
  editor.show();
  QTest::keyClicks(editor.MyDBEdit2, "nomail");
  editor.SaveBtnClick();
  EXPECT_NE(editor.result(), QDialog::Accepted);
  EXPECT_TRUE(editor.isVisible());
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  // The refusal is recognised by the column name in the database's text; the count below shows
  // that no half-saved row is left.
  EXPECT_TRUE(dialogs.fake.messages()[0].contains("ADDRESS")) << dialogs.fake.messages()[0].toStdString();
  EXPECT_EQ(dm().QFind(QStringLiteral("select count(*) from EMAILS"), {}, true).toInt(), 0);
}

TEST_F(EmailGroupsTest, AnOperatorWithTheAddRightButNotTheEraseRightCannotErase) {
  const int32_t user = dm().Insert_Operator("olga", "pw", false, false);
  for (int command : {39, 38}) {
    // Rights are stored against the AA of the ENERGEIES row, so the command number is looked up
    // first.
    const QVariant aa = dm().QFind(QStringLiteral("select AA from ENERGEIES where COMMAND_ID = ?"), {command}, true);
    ASSERT_FALSE(aa.isNull()) << command;
    ASSERT_TRUE(dm().Save_User_Allow(user, aa.toInt(), true));
  }
  Settings.MULTI_USER = true;
  Logged_User_AA = user;
  // Takes no user, so the login must already be set; the form comes after it to find the rights
  // loaded.
  dm().Load_User_Rights();
  TForm_Emails list;
  EXPECT_TRUE(list.AppendBtn->isEnabled());
  EXPECT_FALSE(list.EraseBtn->isEnabled());
}

}  // namespace
}  // namespace zento
