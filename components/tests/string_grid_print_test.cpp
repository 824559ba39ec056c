// Printing and export of the string grid: without the printing module's hooks the three
// "not possible" messages and no print events; with them each operation runs its hook
// between OnBeforePrint and OnAfterPrint, also when the hook does nothing (a cancelled
// file dialog), and hands the reports over as (after, before).
#include <gtest/gtest.h>

#include "components/my_string_grid.h"
#include "components/string_grid_print.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_string_grid_print.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Both print events write into one list, so a test can read the order in which the grid and the
// hooks ran.
class StringGridPrintTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    grid.OnBeforePrint = [this](QObject*) { events << QStringLiteral("before"); };
    grid.OnAfterPrint = [this](QObject*) { events << QStringLiteral("after"); };
  }
  TMyStringGrid grid;
  QStringList events;
};

TEST_F(StringGridPrintTest, WithoutHooksEachOperationSaysItIsNotPossibleAndFiresNoEvent) {
  testkit::ScopedFakeDialogs dialogs;
  // The hooks are global, so they are cleared here rather than relying on what ran before in the
  // same process.
  Reset_StrGrid_Hooks();
  grid.ExportToPdf(false, nullptr, nullptr);
  grid.PrintGrid(false, false, nullptr, nullptr);
  grid.PrintSettings();
  grid.PreparePrint();
  const QStringList messages = dialogs.fake.messages();
  // Four operations but three messages: PreparePrint without its hook stays silent. The size is
  // asserted because the lines below index the list.
  ASSERT_EQ(messages.size(), 3);
  // Only the end of each recorded message is compared, so what stands before the text is left
  // open.
  EXPECT_TRUE(messages[0].endsWith(QStringLiteral("|Δεν είναι δυνατό να γίνει εξαγωγή σε PDF.|64"))) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].endsWith(QStringLiteral("|Δεν είναι δυνατό να γίνει εκτύπωση.|64")));
  EXPECT_TRUE(messages[2].endsWith(QStringLiteral("|Δεν είναι δυνατό να ρυθμίσετε τις εκτυπώσεις.|64")));
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(StringGridPrintTest, WithHooksEachOperationRunsItsHookBetweenTheTwoPrintEvents) {
  testkit::ScopedFakeDialogs dialogs;
  testkit::FakeStringGridPrint hooks;
  // Runs inside each hook call, which places "hook" in the same list as the grid's own events.
  hooks.during = [&] { events << QStringLiteral("hook"); };
  TGridReport before_report;
  TGridReport after_report;
  // The fake records reports by these names; a null report is recorded as "-".
  hooks.name(&before_report, QStringLiteral("before-report"));
  hooks.name(&after_report, QStringLiteral("after-report"));
  grid.ExportToPdf(true, &after_report, &before_report);
  grid.PrintGrid(true, false, &after_report, nullptr);
  grid.PrintSettings();
  EXPECT_EQ(events, QStringList({"before", "hook", "after", "before", "hook", "after", "before", "hook", "after"}));
  // Cleared so that the next check sees PreparePrint alone. The fake's own list of calls is kept
  // and still holds all four operations below.
  events.clear();
  grid.PreparePrint();
  EXPECT_EQ(events, QStringList({"hook"})) << "preparing fires no print event";
  // The report passed first, the one for after the grid, is recorded first. The boolean arguments
  // do not show up in these records.
  EXPECT_EQ(hooks.calls, QStringList({"ExportPdf(grid, after-report, before-report)", "Print(grid, after-report, -)",
                                      "PrintSettings(grid, -, -)", "PreparePrint(grid, -, -)"}));
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
}

TEST_F(StringGridPrintTest, TheHooksAreEmptyAgainOnceTheRecordingHooksGo) {
  { testkit::FakeStringGridPrint hooks; }
  // A hook left behind would still be called by a later test's grid, after the fake that installed
  // it is gone.
  EXPECT_FALSE(StrGrid_ExportPdf_Proc);
  EXPECT_FALSE(StrGrid_Print_Proc);
  EXPECT_FALSE(StrGrid_PrintSettings_Proc);
  EXPECT_FALSE(StrGrid_PreparePrint_Proc);
}

}  // namespace
}  // namespace zento
