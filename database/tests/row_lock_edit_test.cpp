// The row lock of the editor windows: refused at once while another transaction holds the
// row, a save in the lock's own transaction, a new row's AA from the generator.

#include "database/tests/template_module_fixture.h"

#include "database/fb/fb_statement.h"
#include "database/row_lock_edit.h"

namespace zento::test {
namespace {

class RowLockEditTest : public TemplateModuleTest {
 protected:
  void SetUp() override {
    TemplateModuleTest::SetUp();
    ASSERT_TRUE(runScript(module->Database1(),
                          {QStringLiteral("create table T_EDITED (AA integer not null primary key, "
                                          "NAME varchar(20) not null)"),
                           QStringLiteral("insert into T_EDITED (AA, NAME) values (5, 'five')")}));
  }
  std::unique_ptr<TRow_Lock_Edit> editor() {
    return std::make_unique<TRow_Lock_Edit>(*module, QStringLiteral("T_EDITED"), QStringLiteral("Test_Edit_Trans"));
  }
  static TRow_Lock_Edit::TSave naming(const QString& name) {
    const FbParams values{name.isEmpty() ? FbValue::null() : FbValue(name)};
    return {QStringLiteral("update T_EDITED set NAME = ? where AA = ?"), values,
            QStringLiteral("insert into T_EDITED (AA, NAME) values (?, ?)"), values};
  }
  QString nameOf(int32_t aa) {
    return module->QFind(QStringLiteral("select NAME from T_EDITED where AA = ?"), {FbValue(aa)}).toString();
  }
};

TEST_F(RowLockEditTest, ARowAnotherAttachmentHoldsIsRefusedAtOnceAndFreeAfterItsRollback) {
  FbAttachment other;
  FbConnectParams params;
  params.database = module->Database1().databaseName();
  params.forcedWrites = false;
  ASSERT_TRUE(other.attach(params));
  FbTransaction holder(other, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(holder.start());
  FbStatement hold(other);
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update T_EDITED set NAME = NAME where AA = 5")));
  ASSERT_TRUE(hold.execute(holder));

  auto edit = editor();
  EXPECT_EQ(edit->Lock(5), TRow_Lock_Edit::TLock::Held_By_Other);
  EXPECT_TRUE(edit->Last_Error().isLockConflict());
  EXPECT_FALSE(edit->Is_Locked());
  EXPECT_EQ(edit->Save(5, naming(QStringLiteral("changed"))), -1);
  EXPECT_TRUE(edit->Last_Error().isLockConflict());

  holder.rollback();
  EXPECT_EQ(edit->Lock(5), TRow_Lock_Edit::TLock::Locked);
  EXPECT_TRUE(edit->Is_Locked());
  EXPECT_EQ(edit->Lock(5), TRow_Lock_Edit::TLock::Locked) << "locked already";
  EXPECT_EQ(edit->Save(5, naming(QStringLiteral("changed"))), 5);
  EXPECT_FALSE(edit->Is_Locked());
  EXPECT_EQ(nameOf(5), "changed");
}

TEST_F(RowLockEditTest, TwoEditorsOfOneProgramHoldTheRowInTurn) {
  auto first = editor();
  auto second = editor();
  ASSERT_EQ(first->Lock(5), TRow_Lock_Edit::TLock::Locked);
  EXPECT_EQ(second->Lock(5), TRow_Lock_Edit::TLock::Held_By_Other);
  first->Release();
  EXPECT_FALSE(first->Is_Locked());
  EXPECT_EQ(second->Lock(5), TRow_Lock_Edit::TLock::Locked);
  EXPECT_EQ(nameOf(5), "five") << "a release stores nothing";
}

TEST_F(RowLockEditTest, AMissingRowIsAFailureNotAnotherHolder) {
  auto edit = editor();
  EXPECT_EQ(edit->Lock(6), TRow_Lock_Edit::TLock::Failed);
  EXPECT_FALSE(edit->Last_Error().isLockConflict());
  EXPECT_EQ(edit->Save(6, naming(QStringLiteral("six"))), -1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from T_EDITED")), 1) << "an update never inserts";
}

TEST_F(RowLockEditTest, ANewRowTakesTheNextGeneratorValue) {
  const int32_t before = count(QStringLiteral("select gen_id(USERS_AA_GEN, 0) from RDB$DATABASE"));
  auto edit = editor();
  const int32_t aa = edit->Save(0, naming(QStringLiteral("new")));
  EXPECT_EQ(aa, before + 1);
  EXPECT_EQ(nameOf(aa), "new");
  EXPECT_EQ(edit->Save(-1, naming(QStringLiteral("newer"))), before + 2);
}

TEST_F(RowLockEditTest, AStatementTheDatabaseRefusesStoresNothingAndDropsTheLock) {
  auto edit = editor();
  EXPECT_EQ(edit->Save(5, naming(QString())), -1);  // NAME is not null
  EXPECT_TRUE(edit->Last_Error().isSet());
  EXPECT_FALSE(edit->Is_Locked());
  EXPECT_EQ(nameOf(5), "five");
  EXPECT_EQ(editor()->Lock(5), TRow_Lock_Edit::TLock::Locked) << "no transaction of the failed save is left";
  EXPECT_EQ(edit->Save(0, naming(QString())), -1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from T_EDITED")), 1);
}

}  // namespace
}  // namespace zento::test
