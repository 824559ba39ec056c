// The staff member editor: what it shows for a new member and for one it edits, its
// number check with the duplicate message, and its closing by message 1638.

#include <gtest/gtest.h>

#include "components/custom_num_edit.h"
#include "components/my_check_box.h"
#include "components/my_combo_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/windows/form_ypallilos.h"
#include "people/windows/form_ypallilos_logic.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

const std::array<QString, 5> Names{QStringLiteral("ACCESS1"), QStringLiteral("ACCESS2"), QStringLiteral("ACCESS3"),
                                   QStringLiteral("ACCESS4"), QStringLiteral("SHOP")};

TEST(YpallilosLogicTest, ANewMemberAndAMemberEdited) {
  const TYpallilos_View fresh = Ypallilos_View(std::nullopt, true, 2, 12, QStringLiteral("Main Door"), Names);
  EXPECT_FALSE(fresh.Editing);
  EXPECT_EQ(fresh.Number, 12);
  EXPECT_TRUE(fresh.Number_Enabled);
  EXPECT_TRUE(fresh.Kind_Visible);
  EXPECT_EQ(fresh.Kind_Index, 1);
  EXPECT_FALSE(fresh.Supervisor_Visible);  // a maintainer
  EXPECT_TRUE(Ypallilos_View(std::nullopt, false, 1, 1, {}, Names).Supervisor_Visible);

  TYpallilos_Member member{5, QStringLiteral("DOE"), QStringLiteral("JANE"), 1, 1, 0x4455, 0};
  for (int flag : {13, 24, 25, 26, 28}) Set_FAC_Flag(member.PROSBASI, flag, true);
  const TYpallilos_View edited = Ypallilos_View(member, true, 3, 99, QStringLiteral("Main Door"), Names);
  EXPECT_TRUE(edited.Editing);
  EXPECT_EQ(edited.Number, 5);
  EXPECT_FALSE(edited.Number_Enabled);  // his network key keeps his number
  EXPECT_FALSE(edited.Kind_Visible);
  EXPECT_TRUE(edited.Supervisor_Visible);
  EXPECT_TRUE(edited.Supervisor_Checked);
  EXPECT_EQ(edited.Facility_Pictures, (QList<int>{8, 7}));  // air condition before dinner
  EXPECT_EQ(edited.Access.Html, QStringLiteral("Main Door,ACCESS1,ACCESS3"));
  member.KEY1 = 0;
  EXPECT_TRUE(Ypallilos_View(member, false, 0, 0, {}, Names).Number_Enabled);

  EXPECT_EQ(Ypallilos_Clean_Name(QStringLiteral("  o'brien  "), 35), QStringLiteral("O'BRIEN"));
  EXPECT_EQ(Ypallilos_Clean_Name(QString(40, QLatin1Char('a')), 25).size(), 25);
  EXPECT_EQ(Kind_Of_Index(0), 1);
  EXPECT_EQ(Kind_Of_Index(2), 3);
  EXPECT_TRUE(Ypallilos_Closes_On_Sync(5, true, 5));
  EXPECT_FALSE(Ypallilos_Closes_On_Sync(6, true, 5));
  EXPECT_FALSE(Ypallilos_Closes_On_Sync(5, false, 5));  // a new member is nobody's yet
}

TEST(YpallilosLogicTest, TheNumberCheck) {
  const TYpallilos_Check lost = Ypallilos_Check(false, std::nullopt, 0);
  EXPECT_FALSE(lost.Ok);
  EXPECT_EQ(lost.Message, QStringLiteral("Database connection lost.\rPlease try later."));
  EXPECT_EQ(lost.Caption, QStringLiteral("DATABASE ERROR"));
  EXPECT_TRUE(Ypallilos_Check(true, std::nullopt, 0).Ok);
  const TYpallilos_Check taken =
      Ypallilos_Check(true, TYpallilos_Member{7, QStringLiteral("DOE"), QStringLiteral("JOHN"), 2, 0, 0, 0}, 0);
  EXPECT_FALSE(taken.Ok);
  EXPECT_EQ(taken.Caption, QStringLiteral("ERROR"));
  EXPECT_EQ(taken.Message, QStringLiteral("The employee code, should be unique among other employees.\rThis code "
                                          "belongs to employee: DOE JOHN (maintainer)"));
}

class YpallilosTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    DB_INIT = true;
  }
  void TearDown() override {
    DB_INIT = false;
    Reset_Global_Lists();
    Reset_Settings();
  }
  TStaffRec* add_member(int32_t aa, uint8_t kind = 1, int32_t key = 0) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = aa;
    staff->SURNAME = QStringLiteral("SURNAME%1").arg(aa);
    staff->NAME = QStringLiteral("NAME");
    staff->KIND = kind;
    staff->KEY1 = key;
    Staff_List.Add(staff);
    Allowed_Numbers[static_cast<std::size_t>(aa)] = false;
    return staff;
  }
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(YpallilosTest, WithEveryNumberUsedEveryNewMemberIsRefused) {
  for (int32_t aa = 1; aa <= 999; ++aa) add_member(aa, aa % 2 ? 1 : 2);
  TForm_ypallilos form(nullptr, nullptr, true, 1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Staff member data"));
  EXPECT_TRUE(form.Kind_Box->isVisibleTo(&form));
  EXPECT_EQ(form.Kind_Box->count(), 3);
  EXPECT_EQ(form.Kind_Box->itemText(2), QStringLiteral("Other"));
  for (int number : {1, 500, 999}) {
    form.Code_Edit->SetAsInteger(number);
    form.Surname_Edit->SetText(QStringLiteral("new"));
    form.SaveBtnClick();
    EXPECT_EQ(form.Created(), nullptr);
    EXPECT_EQ(form.result(), 0);
  }
  // Enter in the name field saves too; Esc closes unsaved.
  ASSERT_TRUE(testkit::Show_Active(&form));
  form.Name_Edit->setFocus();
  QTest::keyClick(form.Name_Edit, Qt::Key_Return);
  const QStringList messages = dialogs.fake.messages();
  ASSERT_EQ(messages.size(), 4);
  QTest::keyClick(form.Name_Edit, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("ERROR|The employee code, should be unique among other "
                                                    "employees.\rThis code belongs to employee: SURNAME500 NAME "
                                                    "(maintainer)")))
      << messages[1].toStdString();
  EXPECT_EQ(Staff_List.Count(), 999);
}

TEST_F(YpallilosTest, AMemberWithAKeyKeepsHisNumberAndANoticeOfHimClosesTheEditor) {
  TStaffRec* staff = add_member(5, 1, 0x7788);
  Set_FAC_Flag(staff->PROSBASI, 24, true);
  Set_FAC_Flag(staff->PROSBASI, 25, true);
  TForm_ypallilos form(nullptr, staff, true, 1);
  EXPECT_FALSE(form.Code_Edit->isEnabled());
  EXPECT_EQ(form.Code_Edit->focusPolicy(), Qt::NoFocus);
  EXPECT_FALSE(form.Kind_Box->isVisibleTo(&form));
  EXPECT_TRUE(form.Supervisor_Check->isVisibleTo(&form));
  EXPECT_EQ(form.Facility_Imgs.size(), 1);
  EXPECT_TRUE(form.Access_Names_Label->isVisibleTo(&form));
  EXPECT_EQ(form.Access_Names_Label->text(), QStringLiteral("Main Door"));

  // Without facilities and access the two rows go and the window is shorter.
  TStaffRec* plain = add_member(6, 3);
  TForm_ypallilos plain_form(nullptr, plain, false, 0);
  EXPECT_FALSE(plain_form.Facilities_Label->isVisibleTo(&plain_form));
  EXPECT_FALSE(plain_form.Access_Names_Label->isVisibleTo(&plain_form));
  EXPECT_FALSE(plain_form.Supervisor_Check->isVisibleTo(&plain_form));
  EXPECT_LT(plain_form.height(), form.height());

  // Shown, it takes 1638: another member's number leaves it open, his closes it unsaved.
  form.show();
  EXPECT_EQ(Staff_Editor_Handle(), form.handle());
  SendMessage(form.handle(), WM_STAFF_SYNC, 6, 0);
  EXPECT_TRUE(form.isVisible());
  SendMessage(form.handle(), WM_STAFF_SYNC, 5, 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(Staff_Editor_Handle(), No_Window);
}

}  // namespace
}  // namespace zento
