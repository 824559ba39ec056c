// The fault record dialog on a copy of the template database: what a new fault stores and
// when it stores nothing, the question on a close with changes, the dates and the null
// description, and a fault that is not there.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>

#include "components/db_date_edit.h"
#include "components/my_db_check_box.h"
#include "components/my_db_edit.h"
#include "database/data_module.h"
#include "database/query_data_set.h"
#include "platform/date_time.h"
#include "roomwindows/form_blabi1.h"
#include "roomwindows/form_blabi1_logic.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Only the whole part of the typed value, the day, is kept and the fraction comes from now: 28
// April becomes 28 April 14:30, also when the value itself carried 03:00.
TEST(FaultDialogLogic, ATypedDayKeepsTheTimeOfDayOfNow) {
  const TDateTime now = Encode_Date(2026, 5, 2) + Encode_Time(14, 30, 0);
  const TDateTime typed = Encode_Date(2026, 4, 28);
  EXPECT_DOUBLE_EQ(Blabi1_Date_With_Time_Of_Day(typed, now), typed + Encode_Time(14, 30, 0));
  // A value that had a time of its own takes now's.
  EXPECT_DOUBLE_EQ(Blabi1_Date_With_Time_Of_Day(typed + Encode_Time(3, 0, 0), now), typed + Encode_Time(14, 30, 0));
}

// An unchanged dialog cancels the edit without a question, a changed one asks, and a dialog that
// is being saved saves. Of the answers, 6 saves, 7 drops the changes and 2 keeps the dialog open.
TEST(FaultDialogLogic, AQuestionOnlyWhenSomethingChangedAndCancelStays) {
  EXPECT_EQ(Blabi1_Close_Action(false, false), TBlabi1_Close::Cancel_Edit);
  EXPECT_EQ(Blabi1_Close_Action(true, false), TBlabi1_Close::Ask);
  EXPECT_EQ(Blabi1_Close_Action(false, true), TBlabi1_Close::Save);
  EXPECT_EQ(Blabi1_Answer_Action(6), TBlabi1_Close::Save);
  EXPECT_EQ(Blabi1_Answer_Action(7), TBlabi1_Close::Cancel_Edit);
  EXPECT_EQ(Blabi1_Answer_Action(2), TBlabi1_Close::Stay);
  EXPECT_EQ(Blabi1_Captions(2, true).Heading, QStringLiteral("Neu"));
  EXPECT_TRUE(Blabi1_Captions(0, true).Heading_Red);
  EXPECT_EQ(Blabi1_Captions(1, false).Heading, QStringLiteral("Επεξεργασία"));
}

// Runs the dialog against a copy of the template database, with message boxes recorded and
// answered by the fake. Results are read back with SQL, not from the form.
class FaultDialogTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    QString why;
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
  }
  int Repairs() { return dm1->QFind(QStringLiteral("select count(*) from REPAIRS")).toInt(); }
  // The tests index this row by the order of the select: 0 the room, 1 created, 2 fixed, 3 the
  // description, 4 the fixed flag. They assert five values first, since a missing fault would not
  // give them.
  QVariantList Repair(int32_t aa) {
    return dm1->QFind(QStringLiteral("select ROOM_DB_AA, DATE_CREATED, DATE_FIXED, PERIGRAFI, IS_FIXED from REPAIRS "
                                     "where AA = ?"),
                      {aa}, true)
        .toList();
  }
  int32_t Generator() {
    // A step of 0 reads the generator without advancing it, and RDB$DATABASE has exactly one row,
    // so this yields one value.
    return dm1->QFind(QStringLiteral("select gen_id(REPAIRS_AA_GEN, 0) from RDB$DATABASE")).toInt();
  }

  testkit::TemplateDataModule database_;
  testkit::ScopedFakeDialogs dialogs_;
};

// An id of 0 opens a new fault, here for room 7. Closed untouched, it goes without a message, ends
// as Rejected and leaves REPAIRS empty.
TEST_F(FaultDialogTest, ANewFaultClosedAtOnceAsksAndStoresNothing) {
  TForm_Blabi1 form;
  ASSERT_TRUE(form.Open_Repair(0, QStringLiteral("ROOM_DB_AA"), 7));
  form.show();
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
  EXPECT_EQ(Repairs(), 0);
}

TEST_F(FaultDialogTest, ASavedNewFaultTakesItsIdFromTheFaultsGeneratorAndAnEmptyDescriptionIsNull) {
  TForm_Blabi1 form;
  ASSERT_TRUE(form.Open_Repair(0, QStringLiteral("ROOM_DB_AA"), 7));
  form.show();
  // Taken before the click, so that the stored fixing time can be compared with it.
  const TDateTime before = Now();
  form.MyDBCheckBox1->click();  // "Restitution?" ticked: fixed now
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Saved_Fixed());
  ASSERT_NE(form.Saved_AA(), 0);
  // The generator stands at the id just used, so the save drew exactly one number from it.
  EXPECT_EQ(form.Saved_AA(), Generator());
  const QVariantList row = Repair(form.Saved_AA());
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row[0].toInt(), 7);
  EXPECT_GE(row[1].toDouble(), std::trunc(before));
  // A day is 1.0, so 1.0 / 24 / 60 allows one minute between the click and the time noted before
  // it.
  EXPECT_NEAR(row[2].toDouble(), before, 1.0 / 24 / 60);
  EXPECT_TRUE(row[3].isNull() || row[3].toString().isEmpty());
  // The row read above may show a null as an empty text, so the null itself is checked in SQL.
  EXPECT_EQ(dm1->QFind(QStringLiteral("select count(*) from REPAIRS where PERIGRAFI is null")).toInt(), 1);
  EXPECT_TRUE(row[4].toBool());
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
}

TEST_F(FaultDialogTest, AClosedChangeIsAskedAboutWithCancelAsTheDefault) {
  TForm_Blabi1 form;
  ASSERT_TRUE(form.Open_Repair(0, QStringLiteral("ROOM_DB_AA"), 7));
  form.show();
  form.MyDBEdit4->setFocus();
  form.MyDBEdit4->SetText(QStringLiteral("βρύση"));
  // Marks the text as typed by the user, since it was set from code.
  form.MyDBEdit4->setModified(true);
  // The answer is set before the close, because the question is asked and answered inside close().
  dialogs_.fake.answer(2);  // Cancel: the dialog stays
  form.close();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  // The fake joins title, text and flags with bars. The title is empty here and the flags add up
  // to 547.
  EXPECT_EQ(dialogs_.fake.messages()[0],
            QStringLiteral("|You've made changes. Would you like to save ?|%1").arg(3 | 32 | 512));
  dialogs_.fake.answer(7);  // No: nothing stored
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Repairs(), 0);
}

// Stores a fault for room 9 first, then opens it by its id alone and changes the day it was
// created. The room, the description and the id have to survive, and the count of 1 shows that the
// row was updated and not added again.
TEST_F(FaultDialogTest, AnEditedFaultKeepsItsRowAndATypedDayGetsTheTimeOfDay) {
  TForm_Blabi1 made;
  ASSERT_TRUE(made.Open_Repair(0, QStringLiteral("ROOM_DB_AA"), 9));
  made.show();
  made.MyDBEdit4->SetText(QStringLiteral("λάμπα"));
  made.MyDBEdit4->setModified(true);
  made.SaveBtnClick();
  const int32_t aa = made.Saved_AA();
  ASSERT_NE(aa, 0);

  TForm_Blabi1 form;
  ASSERT_TRUE(form.Open_Repair(aa));
  form.show();
  const TDateTime day = Encode_Date(2025, 3, 14);
  // A bare date, with a fraction of zero, as a typed day gives.
  form.Data_Set()->FieldByName(QStringLiteral("DATE_CREATED"))->SetAsDateTime(day);
  form.DBDateEdit1->setModified(true);  // as typed
  const TDateTime before = Now();
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Saved_AA(), aa);
  const QVariantList row = Repair(aa);
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row[0].toInt(), 9);
  EXPECT_DOUBLE_EQ(std::trunc(row[1].toDouble()), day);
  // The fraction that the save added is the time of day at the save, to within a minute.
  EXPECT_NEAR(row[1].toDouble() - day, before - std::trunc(before), 1.0 / 24 / 60);
  EXPECT_EQ(row[3].toString(), QStringLiteral("λάμπα"));
  EXPECT_EQ(Repairs(), 1);
}

TEST_F(FaultDialogTest, AFaultThatIsNotThereShowsNothing) {
  // Starts as true so that a write by the failed call would show; an id without a row returns
  // false and leaves it alone.
  bool fixed = true;
  EXPECT_FALSE(Edit_Repair(nullptr, QRect(), 4242, fixed, nullptr, QString()));
  EXPECT_TRUE(fixed);
  TForm_Blabi1 form;
  EXPECT_FALSE(form.Open_Repair(4242));
}

}  // namespace
}  // namespace zento
