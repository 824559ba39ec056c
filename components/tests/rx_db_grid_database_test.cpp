// The form grid over the database: a name typed in place into the staff list of a copy of
// the template database is posted by Enter in the last column that may be edited, and
// another attachment reads it from the database.
#include <memory>

#include "components/my_db_grid_inplace_edit.h"
#include "components/rx_db_grid.h"
#include "components/tests/db_grid_test_support.h"
#include "database/fb/fb_attachment.h"
#include "database/query_data_set.h"
#include "database/staff_list.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/temp_database.h"

namespace zento::test {
namespace {

// One staff record goes through the whole path: it is appended through a dataset, its name is
// typed into the grid's in-place editor, Enter posts it, and a second attachment looks it up. The
// grid reaches the dataset through the data source, and the dataset works over the attachment and
// the transaction that SetUp opens. Each of these leans on the one before, so TearDown takes them
// apart from the window back to the transaction.
class RxDBGridDatabaseTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(attachment.attach(db.params()));
    read = std::make_unique<FbTransaction>(attachment, FbTransactionOptions::readOnlyCommitted());
  }
  void TearDown() override {
    // The grid goes with its window, before the dataset it shows; deleting a null pointer does
    // nothing if the test stopped before making one.
    delete window;
    staff.reset();
    // TearDown also runs after a failed ASSERT in SetUp, and then the transaction may not exist
    // yet.
    if (read && read->isActive()) read->commit();
  }
  // An ASSERT cannot stand in a function that returns a value, so a failed opening is recorded and
  // the unopened dataset is still returned.
  std::unique_ptr<TQueryDataSet> Open_Staff(FbAttachment& on, FbTransaction& transaction) {
    auto rows = std::make_unique<TQueryDataSet>(on, transaction, QStringLiteral("staff"));
    Set_Staff_List_Query(*rows);
    EXPECT_TRUE(rows->Open()) << rows->Last_Error_Text().toStdString();
    return rows;
  }

  // Members are destroyed in reverse order: the transaction before its attachment, and that before
  // the database copy.
  testkit::TempDatabase db;
  FbAttachment attachment;
  std::unique_ptr<FbTransaction> read;
  std::unique_ptr<TQueryDataSet> staff;
  TDataSource source;
  QWidget* window = nullptr;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(RxDBGridDatabaseTest, ANameTypedInPlaceIsPostedByEnterAndReadByAnotherAttachment) {
  staff = Open_Staff(attachment, *read);
  // A member without a name yet.
  ASSERT_TRUE(staff->Append());
  staff->FieldByName(QStringLiteral("AA"))->SetAsInteger(7);
  staff->FieldByName(QStringLiteral("SURNAME"))->SetAsString(QStringLiteral("Papadopoulou"));
  staff->FieldByName(QStringLiteral("ACCESS_APO"))->SetValue(FbValue::time(0));
  staff->FieldByName(QStringLiteral("ACCESS_MEXRI"))->SetValue(FbValue::time(0.5));
  ASSERT_TRUE(staff->Post()) << staff->Last_Error_Text().toStdString();
  source.SetDataSet(staff.get());

  window = new QWidget;
  window->resize(500, 300);
  auto* grid = new TRxDBGrid(window);
  grid->setGeometry(0, 0, 500, 300);
  grid->SetDataSource(&source);
  grid->Finish_Loading();
  grid->Columns().RebuildColumns();
  // Deleting from the end keeps the indexes still to be visited valid, and leaves NAME, at index
  // 2, as the last column, where Enter posts.
  for (int i = grid->Columns().Count() - 1; i >= 3; --i) grid->Columns().Delete(i);  // AA, SURNAME, NAME
  ASSERT_TRUE(testkit::Show_Active(window));
  grid->setFocus();
  ASSERT_TRUE(staff->Locate(QStringLiteral("AA"), 7));

  grid->SetSelectedIndex(2);
  ASSERT_EQ(grid->SelectedField()->FieldName(), "NAME");
  QTest::keyClick(grid, Qt::Key_F2);
  ASSERT_TRUE(grid->DB_Editor() && grid->DB_Editor()->isVisible());
  // The keys go to whichever widget has the focus, since the open editor takes them and not the
  // grid.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Eleni"));
  EXPECT_EQ(staff->State(), TDataSetState::dsEdit);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(staff->State(), TDataSetState::dsBrowse) << staff->Last_Error_Text().toStdString();
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_TRUE(dialogs.fake.messages().isEmpty()) << dialogs.fake.messages().join('\n').toStdString();

  FbAttachment other;
  ASSERT_TRUE(other.attach(db.params()));
  FbTransaction other_read(other, FbTransactionOptions::readOnlyCommitted());
  std::unique_ptr<TQueryDataSet> check = Open_Staff(other, other_read);
  ASSERT_TRUE(check->Locate(QStringLiteral("AA"), 7));
  EXPECT_EQ(check->FieldByName(QStringLiteral("NAME"))->AsString(), "Eleni");
  EXPECT_EQ(check->FieldByName(QStringLiteral("SURNAME"))->AsString(), "Papadopoulou");
  // The dataset is released before the commit of the transaction it was opened on.
  check.reset();
  if (other_read.isActive()) other_read.commit();
}

}  // namespace
}  // namespace zento::test
