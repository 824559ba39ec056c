// The data source and the data links between a dataset and its controls: the buffer
// window a grid shows, what a data-aware edit hears, and the grid link's field map.

#include "components/data_source_logic.h"
#include "components/my_grid_data_link_logic.h"
#include "database/mem_data_set.h"

#include <gtest/gtest.h>

namespace zento::test {
namespace {

// Ten records numbered 1 to 10, seen through one source. The dataset is declared before the
// source, so the source is destroyed first and lets go of a dataset that still exists.
class DataSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
    ASSERT_TRUE(rows.Open());
    for (int n = 1; n <= 10; ++n) ASSERT_TRUE(rows.AppendRecord({n, QStringLiteral("name %1").arg(n)}));
    // The tests count their moves from the first record, so the cursor is put there after the
    // appends.
    rows.First();
    source.SetDataSet(&rows);
  }

  TMemDataSet rows;
  TDataSource source;
};

// A grid's side of the link, recording what it is told.
class RecordingGrid : public TMyGridDataLinkTarget {
 public:
  void LinkActive(bool active) override { heard << (active ? "active" : "inactive"); }
  void DataChanged() override { heard << "data"; }
  void Scroll(int distance) override { heard << QStringLiteral("scroll %1").arg(distance); }
  void LayoutChanged() override { heard << "layout"; }
  void RecordChanged(TField* field) override { heard << "record " + (field ? field->FieldName() : "-"); }
  void EditingChanged() override { heard << "editing"; }
  bool FocusControl(TField* field) override {
    heard << "focus " + field->FieldName();
    return true;
  }
  // The link calls this when it wants the pending cell text. A test sets "write" to play the cell
  // editor that stores its text; without it the call is just recorded.
  bool UpdateData() override {
    heard << "update";
    if (write) write();
    return true;
  }
  QStringList heard;
  std::function<void()> write;
};

// A null field in OnDataChange means the whole record may have changed, while a named one means
// just that field. The sequence is: Next gives "data -", Edit gives "state 2" and "data -", the
// assignment "data NAME", and Post "state 1" and "data -".
TEST_F(DataSourceTest, TheSourceTellsStateAndDataChangesAndCanBeSwitchedOff) {
  QStringList heard;
  source.OnStateChange = [&](TDataSource& s) { heard << QStringLiteral("state %1").arg(static_cast<int>(s.State())); };
  source.OnDataChange = [&](TDataSource&, TField* f) { heard << "data " + (f ? f->FieldName() : "-"); };
  rows.Next();
  ASSERT_TRUE(source.Edit());
  rows.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("x"));
  ASSERT_TRUE(rows.Post());
  EXPECT_EQ(heard, QStringList({"data -", "state 2", "data -", "data NAME", "state 1", "data -"}));

  TFieldDataLink link;
  link.SetDataSource(&source);
  EXPECT_TRUE(link.Active());
  source.SetEnabled(false);
  EXPECT_FALSE(link.Active());
  // A disabled source reports dsInactive although its dataset is still open, and it passes on none
  // of the dataset's moves.
  EXPECT_EQ(source.State(), TDataSetState::dsInactive);
  heard.clear();
  rows.Next();
  EXPECT_TRUE(heard.isEmpty());
  source.SetEnabled(true);
  EXPECT_TRUE(link.Active());

  source.AutoEdit = false;
  // With AutoEdit off the source refuses to start an edit, and the dataset stays in browse state.
  EXPECT_FALSE(source.Edit());
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);
}

// The link shows a window of three records. First_Record is the window's start and ActiveRecord
// the place inside it, so their sum is the current record, counted from 0. The window moves no
// further than it must: the third "next" reaches record 3, so the start goes from 0 to 1 and the
// grid hears "scroll 1". "last" reaches record 9, the start becomes 7 and the distance is 6.
TEST_F(DataSourceTest, ALinkBufferFollowsTheCurrentRecordAndSaysHowFarItMoved) {
  RecordingGrid grid;
  TMyGridDataLink link(grid);
  link.SetBufferCount(3);
  link.SetDataSource(&source);
  struct Step {
    const char* move;
    int first, active;
    const char* heard;  // the last notice the grid had
  };
  const Step steps[] = {
      {"next", 0, 1, "scroll 0"}, {"next", 0, 2, "scroll 0"}, {"next", 1, 2, "scroll 1"},
      {"last", 7, 2, "scroll 6"}, {"prior", 7, 1, "scroll 0"}, {"first", 0, 0, "scroll -7"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.move);
    const QString move = QString::fromLatin1(step.move);
    if (move == "next") rows.Next();
    else if (move == "prior") rows.Prior();
    else if (move == "last") rows.Last();
    else rows.First();
    EXPECT_EQ(link.First_Record(), step.first);
    EXPECT_EQ(link.ActiveRecord(), step.active);
    EXPECT_EQ(link.RecordCount(), 3);
    EXPECT_EQ(grid.heard.last(), step.heard);
  }
  // Records that go at the end pull the window back so that it stays full.
  rows.Last();
  ASSERT_TRUE(rows.Delete());
  ASSERT_TRUE(rows.Delete());
  // Eight records are left, so the last full window starts at 8 - 3 = 5. The grid is told of
  // changed data here and not of a scroll.
  EXPECT_EQ(link.First_Record(), 5);
  EXPECT_EQ(link.ActiveRecord(), 2);
  EXPECT_EQ(grid.heard.last(), "data");
  rows.Close();
  EXPECT_EQ(grid.heard.last(), "inactive");
  EXPECT_EQ(link.RecordCount(), 0);
}

// The field link never stores a text by itself: OnUpdateData is where the control writes it, and
// Post calls that only while the link is marked modified.
TEST_F(DataSourceTest, AFieldLinkEditsWritesOnPostAndShowsTheValueAgainOnReset) {
  TFieldDataLink link;
  QString shown;
  QString typed;
  int updates = 0;
  // Field() is null while the name matches no field of the dataset, so a handler has to check it
  // before use.
  link.OnDataChange = [&] { shown = link.Field() ? link.Field()->DisplayText() : QStringLiteral("(none)"); };
  link.OnUpdateData = [&] {
    ++updates;
    link.Field()->SetAsString(typed);
  };
  link.OnFocusControl = [] { return true; };
  link.SetDataSource(&source);
  link.SetFieldName(QStringLiteral("NAME"));
  EXPECT_EQ(shown, "name 1");

  typed = QStringLiteral("Anna");
  ASSERT_TRUE(link.Modify());  // the control's first change puts the dataset into edit
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  EXPECT_TRUE(link.Modified());
  rows.FieldByName(QStringLiteral("N"))->SetAsInteger(5);  // another field: the typed text stays
  EXPECT_TRUE(link.Modified());
  ASSERT_TRUE(rows.Post());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "Anna");
  EXPECT_FALSE(link.Modified());

  // Reset takes back the modified mark without writing, so the number of updates is still 1 after
  // the Cancel.
  ASSERT_TRUE(link.Modify());
  link.Reset();
  EXPECT_FALSE(link.Modified());
  rows.Cancel();
  EXPECT_EQ(updates, 1);

  rows.Next();
  EXPECT_EQ(shown, "name 2");
  link.SetFieldName(QStringLiteral("NONE"));
  EXPECT_EQ(shown, "(none)");
  link.ReadOnly = true;
  // The link gets a real field again before Modify is tried, so the refusal comes from ReadOnly
  // and not from a missing field.
  link.SetFieldName(QStringLiteral("NAME"));
  EXPECT_FALSE(link.Modify());
}

TEST_F(DataSourceTest, TheGridLinkMapsFieldsAndHandsTheNoticesToTheGrid) {
  RecordingGrid grid;
  TMyGridDataLink link(grid);
  link.SetDataSource(&source);
  EXPECT_EQ(grid.heard, QStringList{"active"});

  // A full map takes fields only; a sparse one keeps an empty entry for a missing name.
  EXPECT_FALSE(link.AddMapping(QStringLiteral("GONE")));
  EXPECT_EQ(link.FieldCount(), 0);
  link.Set_Sparse_Map(true);
  // Names are matched without regard to case: "name" finds the field NAME.
  ASSERT_TRUE(link.AddMapping(QStringLiteral("name")));
  ASSERT_TRUE(link.AddMapping(QStringLiteral("GONE")));
  ASSERT_TRUE(link.AddMapping(QStringLiteral("N")));
  EXPECT_EQ(link.FieldCount(), 3);
  EXPECT_EQ(link.Fields(0)->FieldName(), "NAME");
  EXPECT_EQ(link.Fields(1), nullptr);
  // The third entry of the map is N, which is the dataset's first field and so has index 0 there.
  EXPECT_EQ(link.Mapped_Index(2), 0);

  // The editor's text is written only when the grid marked the link modified.
  grid.heard.clear();
  grid.write = [&] { rows.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("typed")); };
  // This first edit and post run without the modified mark, so the grid isn't asked for its text;
  // the second round differs in Modified_Set alone.
  ASSERT_TRUE(link.Edit());
  ASSERT_TRUE(rows.Post());
  EXPECT_FALSE(grid.heard.contains("update"));
  ASSERT_TRUE(link.Edit());
  link.Modified_Set();
  ASSERT_TRUE(rows.Post());
  EXPECT_EQ(grid.heard.count("update"), 1);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), "typed");

  // Reset: a pending cell edit is dropped first, the record edit on the second Reset.
  ASSERT_TRUE(link.Edit());
  link.Modified_Set();
  link.Reset();
  EXPECT_EQ(rows.State(), TDataSetState::dsEdit);
  EXPECT_FALSE(link.Modified());
  link.Reset();
  EXPECT_EQ(rows.State(), TDataSetState::dsBrowse);

  rows.FocusField(rows.FieldByName(QStringLiteral("N")));
  EXPECT_EQ(grid.heard.last(), "focus N");
}

// The dataset goes first here, the reverse of the fixture's order, so source and link must drop
// their pointers to it. OnActiveChange comes twice: once on connecting and once when the dataset
// ends.
TEST(DataSource, ADataSetThatGoesLeavesItsSourceAndLinksInactive) {
  TDataSource source;
  TFieldDataLink link;
  int active_changes = 0;
  link.OnActiveChange = [&] { ++active_changes; };
  {
    TMemDataSet rows;
    rows.AddField(QStringLiteral("N"), TFieldType::ftInteger);
    ASSERT_TRUE(rows.Open());
    source.SetDataSet(&rows);
    link.SetDataSource(&source);
    link.SetFieldName(QStringLiteral("N"));
    EXPECT_NE(link.Field(), nullptr);
  }
  EXPECT_EQ(source.DataSet(), nullptr);
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.Field(), nullptr);
  EXPECT_EQ(active_changes, 2);
}

}  // namespace
}  // namespace zento::test
