// The datasets of the windows: one table of behaviours run over a memory dataset and a
// query dataset on a copy of the template database (the e-mail recipients table), where
// the two must agree; then what only the query dataset does.

#include "database/fb/fb_client.h"
#include "database/mem_data_set.h"
#include "database/query_data_set.h"
#include "database/tests/fb_test_support.h"
#include "testkit/temp_database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace zento::test {
namespace {

// Runs the same tests over two implementations of TDataSet. SetUp builds the kind named by the
// test parameter, fills it with the records Anna, bob and Carol under the keys 1 to 3, and stops
// on the first; the tests then work through ds() without knowing which kind they have, apart from
// one that also looks into the database. Many of them call Refresh after a change, so that what
// they check has been read again and is not just what the dataset held. Listeners attached by a
// test record or refuse the notices that the dataset sends on the way.
enum class Kind { Memory, Query };

// The order by AA makes record numbers and keys agree. The columns stand in the same order as the
// fields of the memory dataset, because the table model test addresses them by index.
const QString Select_Emails = QStringLiteral("select AA, NAME, ADDRESS, GS_SHOW, ENABLED from EMAILS order by AA");

// Every notice a dataset sends, as text: "scrolled 1", "record NAME", "changed".
class NoticeRecorder : public TDataSetListener {
 public:
  // Turning notices into words lets a test compare a whole sequence at once. The field may be null
  // for a changed record, which is written as "-"; the distance is kept for scrolling alone.
  void Data_Event(TDataEvent event, TField* field, int distance) override {
    switch (event) {
      case TDataEvent::ActiveChanged: heard << QStringLiteral("active"); break;
      case TDataEvent::DataSetChanged: heard << QStringLiteral("changed"); break;
      case TDataEvent::RecordChanged:
        heard << QStringLiteral("record ") + (field ? field->FieldName() : QStringLiteral("-"));
        break;
      case TDataEvent::DataSetScrolled: heard << QStringLiteral("scrolled %1").arg(distance); break;
      case TDataEvent::LayoutChanged: heard << QStringLiteral("layout"); break;
      case TDataEvent::EditingChanged: heard << QStringLiteral("editing"); break;
      case TDataEvent::UpdateData: heard << QStringLiteral("update"); break;
      case TDataEvent::FocusControl: heard << QStringLiteral("focus"); break;
    }
  }
  void Data_Set_Gone(TDataSet&) override { heard << QStringLiteral("gone"); }
  QStringList heard;
};

class DataSetTableTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (GetParam() == Kind::Query) {
      QString why;
      // The test works on a copy, so the records it adds, changes and deletes never reach the
      // template.
      ASSERT_TRUE(db.copyTemplate(&why)) << why.toStdString();
      ASSERT_TRUE(attachment.attach(db.params())) << text(attachment.lastError());
      run(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values "
                         "(1, 'Anna', 'anna@hotel.gr', 1, 1)"));
      // The one record with a lower-case name, GS_SHOW 0 and ENABLED off; the Locate cases rely on
      // these differences.
      run(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values "
                         "(2, 'bob', 'bob@hotel.gr', 0, 0)"));
      run(QStringLiteral("insert into EMAILS (AA, NAME, ADDRESS, GS_SHOW, ENABLED) values "
                         "(3, 'Carol', 'carol@hotel.gr', 1, 1)"));
      // New keys start well above the three fixed ones, in step with next_aa for the memory
      // dataset.
      run(QStringLiteral("alter sequence EMAILS_AA_GEN restart with 10"));
      // This transaction can only read, so what the dataset posts has to be written through
      // another one and committed before a refresh can see it.
      read = std::make_unique<FbTransaction>(attachment, FbTransactionOptions::readOnlyCommitted());
      auto query = std::make_unique<TQueryDataSet>(attachment, *read, QStringLiteral("emails"));
      query->SelectSQL = Select_Emails;
      query->UpdateTable = QStringLiteral("EMAILS");
      query->KeyField = QStringLiteral("AA");
      // The column stores 1 and 0 as numbers. Listing it here makes the field a boolean, as it is
      // in the memory dataset.
      query->Boolean_Fields = QStringList{QStringLiteral("ENABLED")};
      data_set = std::move(query);
    } else {
      auto memory = std::make_unique<TMemDataSet>();
      memory->AddField(QStringLiteral("AA"), TFieldType::ftInteger);
      memory->AddField(QStringLiteral("NAME"), TFieldType::ftString, 50);
      memory->AddField(QStringLiteral("ADDRESS"), TFieldType::ftString, 100);
      memory->AddField(QStringLiteral("GS_SHOW"), TFieldType::ftInteger);
      memory->AddField(QStringLiteral("ENABLED"), TFieldType::ftBoolean);
      ASSERT_TRUE(memory->Open());
      ASSERT_TRUE(memory->AppendRecord({1, "Anna", "anna@hotel.gr", 1, FbValue::boolean(true)}));
      ASSERT_TRUE(memory->AppendRecord({2, "bob", "bob@hotel.gr", 0, FbValue::boolean(false)}));
      ASSERT_TRUE(memory->AppendRecord({3, "Carol", "carol@hotel.gr", 1, FbValue::boolean(true)}));
      // A memory table numbers its new records itself, as the trigger does in the database.
      memory->OnNewRecord = [this](TDataSet& rows) { rows.FieldByName(QStringLiteral("AA"))->SetAsInteger(next_aa++); };
      data_set = std::move(memory);
    }
    // The memory dataset is open already at this point, so Open must also succeed on an open
    // dataset.
    ASSERT_TRUE(ds().Open()) << ds().Last_Error_Text().toStdString();
    // Appending left the memory dataset on Carol; the tests expect to begin on Anna.
    ds().First();
  }

  // The query dataset was built on the read transaction and the attachment, so it goes first. With
  // a memory dataset there is no transaction, hence the null check.
  void TearDown() override {
    data_set.reset();
    if (read && read->isActive()) read->commit();
  }

  // Each statement gets a transaction of its own, committed at the end so that the dataset's read
  // transaction sees the result. A failed ASSERT leaves just this helper: the test is marked as
  // failed, but the caller goes on.
  void run(const QString& sql, const FbParams& params = {}) {
    FbTransaction transaction(attachment);
    ASSERT_TRUE(transaction.start());
    FbStatement statement(attachment);
    ASSERT_TRUE(statement.prepare(transaction, sql)) << text(statement.lastError());
    ASSERT_TRUE(statement.execute(transaction, params)) << text(statement.lastError());
    ASSERT_TRUE(transaction.commit());
  }

  TDataSet& ds() { return *data_set; }
  QString name() { return ds().FieldByName(QStringLiteral("NAME"))->AsString(); }
  int aa() { return ds().FieldByName(QStringLiteral("AA"))->AsInteger(); }
  // The names of all records, in order, as the dataset holds them.
  QString names() {
    // The walk moves the dataset and leaves it on the last record with Eof set, so a test that
    // needs its position must call this last or move again.
    QStringList all;
    for (ds().First(); !ds().Eof(); ds().Next()) all << name();
    return all.join(QLatin1Char(','));
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // dataset goes before its transaction, the transaction before the attachment, and the attachment
  // before the database copy.
  testkit::TempDatabase db;
  FbAttachment attachment;
  std::unique_ptr<FbTransaction> read;
  std::unique_ptr<TDataSet> data_set;
  int next_aa = 10;
};

TEST_P(DataSetTableTest, OpensOnTheFirstRecordAndMovesAsAsked) {
  EXPECT_EQ(ds().State(), TDataSetState::dsBrowse);
  EXPECT_EQ(ds().RecordCount(), 3);
  EXPECT_FALSE(ds().IsEmpty());
  EXPECT_EQ(ds().FieldCount(), 5);
  // The name is given in lower case on purpose: fields are found regardless of case.
  EXPECT_EQ(ds().FieldByName(QStringLiteral("enabled"))->DataType(), TFieldType::ftBoolean);

  struct Step {
    const char* move;
    int rec_no;
    bool bof, eof;
  };
  // Each step starts where the one before it ended. Reaching record 3 with "next" does not set
  // Eof; the next attempt to go further does, and the record stays 3. Likewise "by-5" from record
  // 3 stops at 1 and sets Bof, while going to record 1 by its number sets neither flag.
  const Step steps[] = {
      {"first", 1, true, false}, {"prior", 1, true, false},  {"next", 2, false, false},
      {"next", 3, false, false}, {"next", 3, false, true},    {"prior", 2, false, false},
      {"last", 3, false, true},  {"by-5", 1, true, false},    {"by+1", 2, false, false},
      {"by+9", 3, false, true},  {"recno1", 1, false, false},
  };
  for (const Step& step : steps) {
    const QString move = QString::fromLatin1(step.move);
    if (move == "first") ds().First();
    else if (move == "last") ds().Last();
    else if (move == "next") ds().Next();
    else if (move == "prior") ds().Prior();
    else if (move.startsWith("by")) ds().MoveBy(move.mid(2).toInt());
    else ASSERT_TRUE(ds().SetRecNo(1));
    SCOPED_TRACE(step.move);
    EXPECT_EQ(ds().RecNo(), step.rec_no);
    EXPECT_EQ(ds().Bof(), step.bof);
    EXPECT_EQ(ds().Eof(), step.eof);
    EXPECT_EQ(aa(), step.rec_no);
  }
  EXPECT_EQ(names(), "Anna,bob,Carol");
}

TEST_P(DataSetTableTest, EditPostsOrCancelsAndAMoveOutOfEditPosts) {
  ds().Next();
  ASSERT_TRUE(ds().Edit());
  EXPECT_EQ(ds().State(), TDataSetState::dsEdit);
  ASSERT_TRUE(ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Bobby")));
  EXPECT_TRUE(ds().Modified());
  EXPECT_EQ(name(), "Bobby");
  ds().Cancel();
  EXPECT_EQ(ds().State(), TDataSetState::dsBrowse);
  EXPECT_EQ(name(), "bob");

  ASSERT_TRUE(ds().Edit());
  ASSERT_TRUE(ds().FieldByName(QStringLiteral("NAME"))->SetText(QStringLiteral("Robert")));
  ASSERT_TRUE(ds().FieldByName(QStringLiteral("ENABLED"))->SetAsBoolean(true));
  ds().Next();  // posts on the way
  EXPECT_EQ(ds().State(), TDataSetState::dsBrowse);
  EXPECT_EQ(ds().RecNo(), 3);
  // Reading the records again shows that the move really stored the edit. Locate then finds the
  // record by key, so the test does not depend on where Refresh leaves the dataset.
  ASSERT_TRUE(ds().Refresh());
  ASSERT_TRUE(ds().Locate(QStringLiteral("AA"), 2));
  EXPECT_EQ(name(), "Robert");
  EXPECT_TRUE(ds().FieldByName(QStringLiteral("ENABLED"))->AsBoolean());

  // Writing outside edit state is refused and changes nothing.
  EXPECT_FALSE(ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("nobody")));
  EXPECT_EQ(name(), "Robert");
}

TEST_P(DataSetTableTest, AMoveStaysWhenThePostIsRefused) {
  // A required field that is empty makes the post fail. Next has to post first, so it stays on
  // record 1, still in edit state, with an error that names the field.
  ds().FieldByName(QStringLiteral("ADDRESS"))->Required = true;
  ASSERT_TRUE(ds().Edit());
  ASSERT_TRUE(ds().FieldByName(QStringLiteral("ADDRESS"))->Clear());
  ds().Next();
  EXPECT_EQ(ds().RecNo(), 1);
  EXPECT_EQ(ds().State(), TDataSetState::dsEdit);
  EXPECT_TRUE(ds().Last_Error_Text().contains("ADDRESS")) << ds().Last_Error_Text().toStdString();
}

// A control whose pending text is no value of its field: asked for its data, it refuses.
class RefusingControl : public TDataSetListener {
 public:
  // The control keeps a reference to the dataset and takes itself off the listeners when
  // destroyed, so the dataset must outlive it. Here the dataset belongs to the fixture and the
  // control is local to the test.
  explicit RefusingControl(TDataSet& data_set) : data_set_(data_set) { data_set_.Add_Listener(this); }
  ~RefusingControl() override { data_set_.Remove_Listener(this); }
  void Data_Event(TDataEvent event, TField*, int) override {
    // The refusal is given while the dataset is still sending the notice; that is how a listener
    // stops the post which asked for its data.
    if (event == TDataEvent::UpdateData && refusing) data_set_.Refuse_Update_Data(QStringLiteral("'12x' is not a number"));
  }
  void Data_Set_Gone(TDataSet&) override {}
  bool refusing = true;

 private:
  TDataSet& data_set_;
};

TEST_P(DataSetTableTest, AControlRefusingItsPendingTextStopsThePostAndTheMove) {
  RefusingControl control(ds());
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // Post reports the refusal by its result; a move has none that is checked here, so the state,
  // record number and error text after it tell the same.
  const Case cases[] = {
      {"post", [this] { EXPECT_FALSE(ds().Post()); }},
      {"a move", [this] { ds().Next(); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ds().Edit());
    ASSERT_TRUE(ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Annette")));
    c.act();
    EXPECT_EQ(ds().State(), TDataSetState::dsEdit) << c.what;
    EXPECT_EQ(ds().RecNo(), 1) << c.what;
    EXPECT_EQ(name(), "Annette") << c.what << ": the typed values stay";
    EXPECT_EQ(ds().Last_Error_Text(), "'12x' is not a number") << c.what;
    // Cancel restores "Anna" and browse state, so the second case starts like the first.
    ds().Cancel();
  }
  // The same listener now lets its data through, which shows that the refusal alone had stopped
  // the post.
  control.refusing = false;
  ASSERT_TRUE(ds().Edit());
  ASSERT_TRUE(ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Annette")));
  EXPECT_TRUE(ds().Post());
  ASSERT_TRUE(ds().Refresh());
  EXPECT_EQ(names(), "Annette,bob,Carol");
}

TEST_P(DataSetTableTest, InsertAndAppendGetTheirKeyAndCancelRemovesTheNewRecord) {
  ds().Next();
  ASSERT_TRUE(ds().Insert());
  EXPECT_EQ(ds().State(), TDataSetState::dsInsert);
  // Insert puts the new record in front of the current one, so it takes number 2 and pushes bob to
  // 3.
  EXPECT_EQ(ds().RecNo(), 2);
  // OnNewRecord has already set a key in the memory dataset, yet values filled in at the start do
  // not count as a change by the user.
  EXPECT_FALSE(ds().Modified());
  ds().Cancel();
  EXPECT_EQ(ds().RecordCount(), 3);
  EXPECT_EQ(name(), "bob");

  ASSERT_TRUE(ds().Append());
  // Append ignores the current position and goes behind the three existing records.
  EXPECT_EQ(ds().RecNo(), 4);
  ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Dora"));
  ds().FieldByName(QStringLiteral("ADDRESS"))->SetAsString(QStringLiteral("dora@hotel.gr"));
  ds().FieldByName(QStringLiteral("GS_SHOW"))->SetAsInteger(0);
  ds().FieldByName(QStringLiteral("ENABLED"))->SetAsBoolean(true);
  ASSERT_TRUE(ds().Post()) << ds().Last_Error_Text().toStdString();
  EXPECT_GE(aa(), 10);  // the new key came back (the cancelled insert may have used one)
  EXPECT_EQ(ds().RecordCount(), 4);
  ASSERT_TRUE(ds().Refresh());
  EXPECT_EQ(names(), "Anna,bob,Carol,Dora");
}

TEST_P(DataSetTableTest, DeleteRemovesTheRecordAndTheNextOneBecomesCurrent) {
  ds().Next();
  ASSERT_TRUE(ds().Delete()) << ds().Last_Error_Text().toStdString();
  EXPECT_EQ(name(), "Carol");
  EXPECT_EQ(ds().RecordCount(), 2);
  // Carol is already the last record, so this moves nowhere and sets Eof; the delete that follows
  // must still remove her.
  ds().Next();
  ASSERT_TRUE(ds().Delete());
  EXPECT_EQ(name(), "Anna");  // the last one went: the one before it is current
  ASSERT_TRUE(ds().Refresh());
  EXPECT_EQ(names(), "Anna");
}

TEST_P(DataSetTableTest, ABookmarkGoesBackToItsRecordAlsoAfterARefresh) {
  ds().Last();
  const TBookmark carol = ds().GetBookmark();
  ds().First();
  const TBookmark anna = ds().GetBookmark();
  // Bookmarks compare by the order of their records: Anna stands before Carol, so the result is
  // negative.
  EXPECT_LT(ds().CompareBookmarks(anna, carol), 0);
  EXPECT_EQ(ds().CompareBookmarks(carol, carol), 0);
  ASSERT_TRUE(ds().Refresh());
  // The bookmark was taken before the refresh and must still lead to Carol, although the records
  // have been read anew.
  ASSERT_TRUE(ds().GotoBookmark(carol));
  EXPECT_EQ(name(), "Carol");
  EXPECT_TRUE(ds().BookmarkValid(anna));
  ASSERT_TRUE(ds().Delete());
  EXPECT_FALSE(ds().BookmarkValid(carol));
  EXPECT_FALSE(ds().GotoBookmark(carol));
}

TEST_P(DataSetTableTest, LocateFindsByOneOrMoreFieldsWithTheAskedLooseness) {
  struct Case {
    const char* fields;
    QList<FbValue> values;
    bool case_insensitive, partial;
    int found;  // the AA, 0 for none
  };
  // A partial match means that the field begins with the given value: "Car" finds Carol, but
  // "Carolina" is longer than the name and finds nothing. Several fields are split by semicolons
  // and take their values in the same order; Anna has GS_SHOW 1 too, so the name decides for
  // Carol. The text "2" matches the integer key 2, and an unknown field is simply not found.
  const Case cases[] = {
      {"NAME", {"BOB"}, true, false, 2},
      {"NAME", {"BOB"}, false, false, 0},
      {"NAME", {"an"}, true, true, 1},
      {"NAME", {"Car"}, false, true, 3},
      {"NAME", {"car"}, false, true, 0},
      {"NAME", {"Carolina"}, true, true, 0},
      {"AA", {3}, false, false, 3},
      {"AA", {"2"}, false, false, 2},
      {"GS_SHOW;NAME", {1, "carol"}, true, false, 3},
      {"ENABLED", {FbValue::boolean(false)}, false, false, 2},
      {"NO_SUCH", {1}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fields) + " " + c.values.front().toString().toStdString());
    // A search that fails must leave the dataset here, on the record with AA 1. The case of "an"
    // also ends on 1, which is why the result of Locate is checked separately.
    ds().First();
    const bool found = ds().Locate(QString::fromLatin1(c.fields), c.values, {c.case_insensitive, c.partial});
    EXPECT_EQ(found, c.found != 0);
    EXPECT_EQ(aa(), c.found != 0 ? c.found : 1);  // not found: the record stays
  }
  EXPECT_EQ(ds().Lookup(QStringLiteral("AA"), {2}, QStringLiteral("ADDRESS")).toString(), "bob@hotel.gr");
  EXPECT_EQ(aa(), 1);  // a lookup does not move
}

TEST_P(DataSetTableTest, DisabledControlsHearOneDataSetChangedAtTheEnd) {
  NoticeRecorder recorder;
  ds().Add_Listener(&recorder);
  // The calls nest: after two of them the first EnableControls still sends nothing, and the second
  // sends a single "changed" in place of all the notices held back.
  ds().DisableControls();
  ds().DisableControls();
  ds().Next();
  ASSERT_TRUE(ds().Edit());
  ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("B."));
  ASSERT_TRUE(ds().Post());
  ds().Last();
  ds().EnableControls();
  EXPECT_TRUE(recorder.heard.isEmpty()) << recorder.heard.join(' ').toStdString();
  ds().EnableControls();
  EXPECT_EQ(recorder.heard, QStringList{"changed"});

  recorder.heard.clear();
  ds().First();
  ASSERT_TRUE(ds().Edit());
  ds().FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Ann"));
  ds().Next();
  // First goes from record 3 to 1, hence -2. Next posts the edit before it moves, so the notices
  // of the post come ahead of "scrolled 1". A control that relies on this order breaks if the move
  // is announced first.
  EXPECT_EQ(recorder.heard, QStringList({"scrolled -2", "editing", "record -", "record NAME", "update", "update",
                                         "editing", "changed", "scrolled 1"}));
  // The recorder is local, while the dataset lives until TearDown and would go on sending notices
  // to it.
  ds().Remove_Listener(&recorder);
}

TEST_P(DataSetTableTest, TextThatLooksLikeSqlIsStoredAsText) {
  // The quote would end a text literal and the rest would run as a statement if the value were
  // pasted into the SQL.
  const QString name_text = QStringLiteral("O'Neil; drop table ROOMS");
  ASSERT_TRUE(ds().Edit());
  ASSERT_TRUE(ds().FieldByName(QStringLiteral("NAME"))->SetAsString(name_text));
  ASSERT_TRUE(ds().Post()) << ds().Last_Error_Text().toStdString();
  ASSERT_TRUE(ds().Refresh());
  ASSERT_TRUE(ds().Locate(QStringLiteral("NAME"), {name_text}));
  EXPECT_EQ(aa(), 1);
  if (GetParam() == Kind::Query) {
    FbTransaction check(attachment, FbTransactionOptions::readOnlyCommitted());
    ASSERT_TRUE(check.start());
    FbStatement rooms(attachment);
    // Preparing this query succeeds only while the table ROOMS exists.
    EXPECT_TRUE(rooms.prepare(check, QStringLiteral("select count(*) from ROOMS"))) << text(rooms.lastError());
    FbStatement stored(attachment);
    // Reads the column past the dataset, so a conversion undone on reading could not hide a
    // wrongly stored text.
    ASSERT_TRUE(stored.prepare(check, QStringLiteral("select NAME from EMAILS where AA = 1")));
    ASSERT_TRUE(stored.execute(check));
    EXPECT_EQ(stored.row().value(0).toString(), name_text);
    check.commit();
  }
}

TEST_P(DataSetTableTest, TheTableModelShowsDisplayAndEditTexts) {
  ds().FieldByName(QStringLiteral("ENABLED"))->DisplayValues = QStringLiteral("yes;no");
  ds().FieldByName(QStringLiteral("NAME"))->DisplayLabel = QStringLiteral("Name");
  EXPECT_EQ(ds().rowCount(), 3);
  EXPECT_EQ(ds().headerData(1, Qt::Horizontal).toString(), "Name");
  EXPECT_EQ(ds().data(ds().index(1, 1)).toString(), "bob");
  // Row 1 is bob and column 4 is ENABLED, which is false for him, so the second of the two display
  // values appears.
  EXPECT_EQ(ds().data(ds().index(1, 4)).toString(), "no");
  EXPECT_EQ(ds().data(ds().index(2, 4), Qt::EditRole).toString(), "yes");
  // Row 2 is not the current record: writing through the model first moves the dataset there. Rows
  // count from 0 and record numbers from 1, so it becomes record 3.
  ASSERT_TRUE(ds().setData(ds().index(2, 1), QStringLiteral("Caroline")));
  EXPECT_EQ(ds().RecNo(), 3);
  EXPECT_EQ(ds().data(ds().index(2, 1)).toString(), "Caroline");
  EXPECT_EQ(aa(), 3);
}

// The kind becomes the last part of each test's name. A third kind would need its own branch in
// SetUp, which builds a memory dataset for whatever is not Query, and its own name here, since the
// names must differ.
INSTANTIATE_TEST_SUITE_P(BothKinds, DataSetTableTest, ::testing::Values(Kind::Memory, Kind::Query),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "Query"; });

}  // namespace
}  // namespace zento::test
