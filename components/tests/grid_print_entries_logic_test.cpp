// The frame of the form grid's print and export entry points, on a recording grid over
// a memory dataset.

#include "components/grid_print_entries_logic.h"
#include "database/mem_data_set.h"

#include <gtest/gtest.h>

namespace zento::test {
namespace {

// Records what Run_Grid_Print_Entry does to a grid, so that one list comparison proves which steps
// ran, in which order and on which record. The frame under test asks for the dataset, calls the
// before step, the hook and the after step, and then puts the record back. Each step and the
// test's hook write the record number into `heard`. The tests cover a missing hook, a failing
// hook, the entry that skips the frame, and a grid without a dataset.
class RecordingFrame : public TGridPrintFrame {
 public:
  TDataSet* Print_Frame_Data_Set() const override { return data_set; }
  void Print_Frame_Before() override { heard << QStringLiteral("before at %1").arg(Rec()); }
  void Print_Frame_After() override { heard << QStringLiteral("after at %1").arg(Rec()); }
  void Print_Frame_Message(const QString& text) override { heard << QStringLiteral("message ") + text; }
  // Without a dataset the record reads 0, which keeps the log lines usable in that case.
  int Rec() const { return data_set ? data_set->RecNo() : 0; }

  TDataSet* data_set = nullptr;
  QStringList heard;
};

class GridPrintEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
    ASSERT_TRUE(rows.Open());
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(rows.AppendRecord({FbValue(i)}));
    // Record 3 differs from both ends, so a position left at 5 by the hook cannot pass for a
    // restored one.
    ASSERT_TRUE(rows.SetRecNo(3));
    grid.data_set = &rows;
  }
  // A hook that walks the dataset to its end, as a printout does, and answers `result`.
  TGridPrintCall Walking_Hook(bool result) {
    // The hook logs its position before moving, so the entry shows where the frame handed over. It
    // captures the fixture and must not outlive it.
    return [this, result] {
      grid.heard << QStringLiteral("hook at %1").arg(grid.Rec());
      rows.Last();
      return result;
    };
  }

  TMemDataSet rows;
  RecordingFrame grid;
};

TEST_F(GridPrintEntriesTest, WithoutTheHookEachEntryShowsItsMessageAndNothingElse) {
  struct Case {
    TGridPrintEntry entry;
    const char* message;
  } cases[] = {
      {TGridPrintEntry::ExportToPdf, "Δεν είναι δυνατό να γίνει εξαγωγή σε PDF."},
      {TGridPrintEntry::PrintGrid, "Δεν είναι δυνατό να γίνει εκτύπωση."},
      {TGridPrintEntry::PrintSettings, "Δεν είναι δυνατό να ρυθμίσετε τις εκτυπώσεις."},
      {TGridPrintEntry::ExportToHtml, "Δεν είναι δυνατό να γίνει εξαγωγή σε html"},
      {TGridPrintEntry::ExportToXml, "Δεν είναι δυνατό να γίνει εξαγωγή σε xml"},
  };
  for (const Case& c : cases) {
    grid.heard.clear();
    // The empty braces are an empty hook. The message has to be the only entry: neither the before
    // nor the after step may run.
    EXPECT_EQ(Run_Grid_Print_Entry(grid, c.entry, {}), TGridPrintResult::No_Hook);
    EXPECT_EQ(grid.heard, QStringList({QStringLiteral("message ") + QString::fromUtf8(c.message)}));
  }
  grid.heard.clear();
  EXPECT_EQ(Run_Grid_Print_Entry(grid, TGridPrintEntry::PreparePrint, {}), TGridPrintResult::No_Hook);
  EXPECT_TRUE(grid.heard.isEmpty()) << "preparing the print says nothing";
}

TEST_F(GridPrintEntriesTest, TheHookRunsBetweenTheEventsAndTheCurrentRecordComesBack) {
  EXPECT_EQ(Run_Grid_Print_Entry(grid, TGridPrintEntry::ExportToHtml, Walking_Hook(true)), TGridPrintResult::Done);
  // "after at 5" shows that the after step still sees the hook's position; the return to record 3
  // comes only afterwards.
  EXPECT_EQ(grid.heard, QStringList({"before at 3", "hook at 3", "after at 5"}));
  EXPECT_EQ(rows.RecNo(), 3);
}

TEST_F(GridPrintEntriesTest, AFailingHookLeavesOutTheAfterStepsAndSaysSo) {
  EXPECT_EQ(Run_Grid_Print_Entry(grid, TGridPrintEntry::PrintGrid, Walking_Hook(false)),
            TGridPrintResult::Hook_Failed);
  // The failure is told by the result alone: no message is shown and the after step is missing.
  EXPECT_EQ(grid.heard, QStringList({"before at 3", "hook at 3"}));
  EXPECT_EQ(rows.RecNo(), 5) << "the record is not restored";
}

TEST_F(GridPrintEntriesTest, PreparingThePrintCallsOnlyTheHookAndAGridWithoutDatasetGetsTheFrame) {
  EXPECT_EQ(Run_Grid_Print_Entry(grid, TGridPrintEntry::PreparePrint, Walking_Hook(true)), TGridPrintResult::Done);
  EXPECT_EQ(grid.heard, QStringList({"hook at 3"}));
  // This entry bypasses the frame, so the position the hook left, 5, also stays after a success.
  EXPECT_EQ(rows.RecNo(), 5);

  grid.heard.clear();
  grid.data_set = nullptr;
  // The shared hook walks `rows`, which this grid no longer has, so a plain one is used. The
  // before and after steps must still run.
  EXPECT_EQ(Run_Grid_Print_Entry(grid, TGridPrintEntry::ExportToXml,
                                 [&] {
                                   grid.heard << QStringLiteral("hook");
                                   return true;
                                 }),
            TGridPrintResult::Done);
  EXPECT_EQ(grid.heard, QStringList({"before at 0", "hook", "after at 0"}));
}

}  // namespace
}  // namespace zento::test
