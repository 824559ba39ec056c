// What only the query dataset does: rows fetched as they are needed, the count asked once,
// the statements it makes, and a post against a row another attachment holds.

#include "database/fb/fb_client.h"
#include "database/query_data_set.h"
#include "database/tests/fb_test_support.h"
#include "testkit/temp_database.h"

#include <gtest/gtest.h>

#include <memory>

namespace zento::test {
namespace {

// Opens a dataset over a fresh copy of the template, with one attachment and one long-lived read
// transaction. Rows are prepared and checked in short transactions of their own, so what the
// dataset wrote is judged by what was committed. The members are declared in the order they depend
// on each other and are destroyed in reverse.
class QueryDataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
    ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
    read = std::make_unique<FbTransaction>(attachment, FbTransactionOptions::readOnlyCommitted());
  }
  void TearDown() override {
    // The dataset may still have an open cursor in the read transaction, so it goes first and the
    // commit follows.
    emails.reset();
    if (read->isActive()) read->commit();
  }

  // Commits before it returns; until then neither the read-committed dataset nor another
  // attachment could see the change.
  void run(FbAttachment& on, const QString& sql, const FbParams& params = {}) {
    FbTransaction transaction(on);
    ASSERT_TRUE(transaction.start());
    FbStatement statement(on);
    ASSERT_TRUE(statement.prepare(transaction, sql)) << text(statement.lastError());
    ASSERT_TRUE(statement.execute(transaction, params)) << text(statement.lastError());
    ASSERT_TRUE(transaction.commit());
  }
  void addEmails(int count) {
    // One block runs the loop inside the server, so a thousand rows cost one call. Row i gets the
    // name n followed by i.
    run(attachment,
        QStringLiteral("execute block as declare i integer = 1; begin "
                       "while (i <= %1) do begin "
                       "insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values (:i, 'n' || :i, 'a', 0, 1); "
                       "i = i + 1; end end")
            .arg(count));
  }
  // Reads in a new transaction instead of through the dataset, so it gives the committed value
  // even while the dataset holds typed values of its own.
  QString storedName(int aa) {
    FbTransaction check(attachment, FbTransactionOptions::readOnlyCommitted());
    EXPECT_TRUE(check.start());
    FbStatement statement(attachment);
    EXPECT_TRUE(statement.prepare(check, QStringLiteral("select NAME from EMAILS where AA = ?")));
    EXPECT_TRUE(statement.execute(check, {aa}));
    const QString name = statement.row().value(0).toString();
    check.commit();
    return name;
  }
  TQueryDataSet& open(const QString& sql = QStringLiteral("select AA, NAME, ADDRESS, GS_SHOW, ENABLED from EMAILS "
                                                           "order by AA")) {
    // The name given here is what the error observer receives, by which a report can be traced to
    // its dataset.
    emails = std::make_unique<TQueryDataSet>(attachment, *read, QStringLiteral("dm1.emails"));
    emails->SelectSQL = sql;
    // The table and its key are what the update, insert and delete statements are made from; the
    // select alone would not say which row to write.
    emails->UpdateTable = QStringLiteral("EMAILS");
    emails->KeyField = QStringLiteral("AA");
    EXPECT_TRUE(emails->Open()) << emails->Last_Error_Text().toStdString();
    return *emails;
  }

  testkit::TempDatabase db;
  FbAttachment attachment;
  std::unique_ptr<FbTransaction> read;
  std::unique_ptr<TQueryDataSet> emails;
};

TEST_F(QueryDataSetTest, RowsAreFetchedAsTheyAreNeededAndCountedOnlyWhenAsked) {
  addEmails(1000);
  TQueryDataSet& rows = open();
  EXPECT_LT(rows.Loaded_Record_Count(), 100);
  EXPECT_TRUE(rows.canFetchMore(QModelIndex()));
  // The dataset counts as sequenced only once the last row has been fetched; until then its number
  // of loaded rows is not the number of records.
  EXPECT_FALSE(rows.IsSequenced());
  EXPECT_EQ(rows.RecordCount(), 1000);
  EXPECT_LT(rows.Loaded_Record_Count(), 100);  // the count came from the server
  // Moving to record 500 fetches as far as needed and no further. As the rows are ordered by AA
  // from 1, record 500 has AA 500.
  ASSERT_TRUE(rows.SetRecNo(500));
  EXPECT_EQ(rows.FieldValue(QStringLiteral("AA")).toInt(), 500);
  EXPECT_LT(rows.Loaded_Record_Count(), 1000);
  rows.Last();
  EXPECT_EQ(rows.Loaded_Record_Count(), 1000);
  EXPECT_TRUE(rows.IsSequenced());
  EXPECT_EQ(rows.rowCount(), 1000);
}

TEST_F(QueryDataSetTest, APostMeetingARowAnotherAttachmentHoldsFailsAtOnceAndKeepsTheTypedValues) {
  run(attachment, QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values (1, 'Anna', 'a', 0, 1)"));
  std::vector<QString> reported;
  // The observer is set for the client as a whole and refers to a local list, so it is taken off
  // again before the test ends.
  FbClient::setErrorObserver([&](const FbError& error, const QString&, const QString& object_name) {
    reported.push_back(object_name + QLatin1Char(' ') + QString::number(error.iscCode));
  });

  FbAttachment other;
  ASSERT_TRUE(other.attach(db.params())) << text(other.lastError());
  FbTransaction holder(other);
  ASSERT_TRUE(holder.start());
  FbStatement hold(other);
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update EMAILS set GS_SHOW = 5 where AA = 1")));
  // Executed but not committed: from here until the rollback the other attachment holds the row.
  ASSERT_TRUE(hold.execute(holder));

  TQueryDataSet& rows = open();
  ASSERT_TRUE(rows.Edit());
  ASSERT_TRUE(rows.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Annabel")));
  EXPECT_FALSE(rows.Post());
  // The failed post leaves the dataset in edit with the typed name, so the user can try again
  // without typing it once more.
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "Annabel");
  EXPECT_TRUE(rows.Last_Error().isLockConflict()) << text(rows.Last_Error());
  EXPECT_FALSE(rows.Last_Error_Text().isEmpty());
  ASSERT_FALSE(reported.empty());
  EXPECT_TRUE(reported.front().startsWith("dm1.emails")) << reported.front().toStdString();
  FbClient::setErrorObserver(nullptr);

  holder.rollback();
  // The refused post must have left nothing in the table.
  EXPECT_EQ(storedName(1), "Anna");
  // Once the row is free the same post goes through.
  ASSERT_TRUE(rows.Post()) << rows.Last_Error_Text().toStdString();
  EXPECT_EQ(storedName(1), "Annabel");
}

TEST_F(QueryDataSetTest, AProtectedEditLocksTheRowAtItsStartAndReleasesItAtItsEnd) {
  run(attachment, QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values (1, 'Anna', 'a', 0, 1)"));
  FbAttachment other;
  ASSERT_TRUE(other.attach(db.params())) << text(other.lastError());
  // Returns 0 when the row was written, 1 when another transaction holds it and 2 for any other
  // failure, so that a mistake in the statement is not taken for a lock.
  const auto other_update = [&](const QString& sql) {
    // Without waiting, a held row gives its error at once. Both sides run in this one thread, so a
    // waiting write would block the very code that should release the row.
    FbTransaction write(other, FbTransactionOptions::writeNoWait());
    EXPECT_TRUE(write.start());
    FbStatement statement(other);
    const bool ok = statement.prepare(write, sql) && statement.execute(write);
    // Taken before the commit or rollback, while the statement's error is still that of the
    // update.
    const bool conflict = statement.lastError().isLockConflict();
    if (ok) write.commit(); else write.rollback();
    return ok ? 0 : conflict ? 1 : 2;
  };

  TQueryDataSet& rows = open();
  rows.Protected_Edit = true;
  QString told;
  rows.OnEditError = [&](TDataSet&, const QString& why) { told = why; };
  // Going into edit holds the row: the other attachment's write fails at once.
  ASSERT_TRUE(rows.Edit()) << rows.Last_Error_Text().toStdString();
  EXPECT_EQ(other_update(QStringLiteral("update EMAILS set GS_SHOW = 7 where AA = 1")), 1);
  // A cancel lets it go.
  rows.Cancel();
  EXPECT_EQ(other_update(QStringLiteral("update EMAILS set GS_SHOW = 7 where AA = 1")), 0);
  // A post writes in the transaction that holds the lock and frees the row.
  ASSERT_TRUE(rows.Edit());
  ASSERT_TRUE(rows.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Annabel")));
  ASSERT_TRUE(rows.Post()) << rows.Last_Error_Text().toStdString();
  EXPECT_EQ(storedName(1), "Annabel");
  EXPECT_EQ(other_update(QStringLiteral("update EMAILS set GS_SHOW = 8 where AA = 1")), 0);
  EXPECT_TRUE(told.isEmpty());

  // Held by the other attachment: the edit is refused at once and the dataset browses on.
  FbTransaction holder(other, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(holder.start());
  FbStatement hold(other);
  // Setting the name to itself changes no value but makes Firebird hold the row like any other
  // update.
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update EMAILS set NAME = NAME where AA = 1")));
  ASSERT_TRUE(hold.execute(holder));
  EXPECT_FALSE(rows.Edit());
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
  EXPECT_TRUE(rows.Last_Error().isLockConflict()) << text(rows.Last_Error());
  EXPECT_FALSE(told.isEmpty());
  holder.rollback();
  // Closing while editing rolls the lock back.
  ASSERT_TRUE(rows.Edit());
  rows.Close();
  EXPECT_EQ(other_update(QStringLiteral("update EMAILS set GS_SHOW = 9 where AA = 1")), 0);
}

TEST_F(QueryDataSetTest, PostsWriteOnlyTheChangedColumnsAndReadTheRowBack) {
  run(attachment, QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values (1, 'Anna', 'a', 0, 1)"));
  // A joined column is shown but never written.
  TQueryDataSet& rows = open(QStringLiteral("select e.AA, e.NAME, e.GS_SHOW, e.ENABLED, r.AA as ROOM_AA "
                                            "from EMAILS e left join ROOMS r on r.AA = e.GS_SHOW order by e.AA"));
  // The column comes from ROOMS while the dataset writes to EMAILS, so it must stay out of the
  // statements made below even when its value differs.
  EXPECT_FALSE(rows.FieldByName(QStringLiteral("ROOM_AA"))->Updatable);
  TDataSet::TRecord before;
  before.values = {FbValue::int32(1), FbValue::text("Anna"), FbValue::int32(0), FbValue::int16(1), FbValue()};
  TDataSet::TRecord after = before;
  after.values[1] = FbValue::text("Ann");
  // Two values now differ, the name and the joined room, but only the name may appear in the
  // update. The values stand in the order of the select's columns.
  after.values[4] = FbValue::int32(7);
  EXPECT_EQ(rows.Update_Statement(before, after), "update EMAILS set NAME = :NAME where AA = :OLD_AA");
  EXPECT_EQ(rows.Delete_Statement(), "delete from EMAILS where AA = :OLD_AA");
  EXPECT_EQ(rows.Insert_Statement(after), "insert into EMAILS (AA, NAME, GS_SHOW, ENABLED) values "
                                          "(:AA, :NAME, :GS_SHOW, :ENABLED) returning AA");

  // A table name that is no plain identifier makes no statements and no writable dataset.
  rows.UpdateTable = QStringLiteral("EMAILS; drop table ROOMS");
  // The table name goes into the statement's text, so anything but a plain identifier switches
  // writing off as a whole.
  EXPECT_FALSE(rows.CanModify());
  EXPECT_TRUE(rows.Delete_Statement().isEmpty());
  rows.UpdateTable = QStringLiteral("EMAILS");

  // A post the database refuses keeps the new record as it was typed.
  ASSERT_TRUE(rows.Append());
  rows.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Bob"));
  rows.FieldByName(QStringLiteral("GS_SHOW"))->SetAsInteger(0);
  EXPECT_FALSE(rows.Post());  // ADDRESS may not be null and is not in this select
  EXPECT_EQ(rows.State(), TDataSetState::dsInsert);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "Bob");
  rows.Cancel();
  // The cancelled record leaves the count as well; only the row stored at the start remains.
  EXPECT_EQ(rows.RecordCount(), 1);
}

TEST_F(QueryDataSetTest, NamedParametersBecomePositionalOutsideQuotedText) {
  struct Case {
    const char* sql;
    const char* positional;
    QStringList names;
  };
  // A colon starts a parameter only outside quotes, single or double. In the third case the
  // doubled quote in it's does not end the text, so the :A after it is still text and no name is
  // collected.
  const Case cases[] = {
      {"update T set A = :A where K = :OLD_K", "update T set A = ? where K = ?", {"A", "OLD_K"}},
      {"select ':X', \":Y\" from T where Z = :Z", "select ':X', \":Y\" from T where Z = ?", {"Z"}},
      {"select 'it''s :A' from T", "select 'it''s :A' from T", {}},
      {"select CAST(:N AS INTEGER) from T", "select CAST(? AS INTEGER) from T", {"N"}},
  };
  for (const Case& c : cases) {
    QStringList names;
    EXPECT_EQ(Positional_Parameters(QString::fromUtf8(c.sql), names), QString::fromUtf8(c.positional));
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(QueryDataSetTest, ASelectThatFailsLeavesTheDataSetClosedWithTheReason) {
  emails = std::make_unique<TQueryDataSet>(attachment, *read);
  emails->SelectSQL = QStringLiteral("select NO_SUCH from EMAILS");
  EXPECT_FALSE(emails->Open());
  EXPECT_FALSE(emails->Active());
  EXPECT_TRUE(emails->Last_Error_Text().contains("NO_SUCH")) << emails->Last_Error_Text().toStdString();
  // Editing a closed dataset fails with its own reason, which takes the place of the select's
  // error.
  EXPECT_FALSE(emails->Edit());
  EXPECT_EQ(emails->Last_Error_Text(), TDataSet::Closed_Data_Set_Text());
}

}  // namespace
}  // namespace zento::test
