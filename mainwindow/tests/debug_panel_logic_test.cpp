// What the debug panel lets into its list, the keys that open it, and the "debug.log"
// queue and its file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "mainwindow/debug_panel_logic.h"
#include "platform/cp1253.h"

namespace zento {
namespace {

// Checks the parts of the debug panel that need no window: the line filter, the Alt key sequence,
// the file names and the queue behind the log file. The filter and the keys run through tables of
// cases, each with a text that is printed when it fails. The filter takes the state of the boxes
// as a plain struct, so a case can try a combination without a widget. Where names and stamps are
// compared, the time of writing is passed in as a fixed value, and files go to a temporary folder.
struct FilterCase {
  const char* what;
  const char* text;
  int32_t source;
  int category;
  TDebug_Boxes boxes;
  int32_t room_filter;
  bool shown;
};

TDebug_Boxes Bytes() {
  TDebug_Boxes boxes;
  boxes.Show_Bytes = true;
  return boxes;
}
// Takes the boxes by value, so the set passed in stays as it was: `bytes` can be the base of
// several cases, and With({}, ...) turns on one box alone.
TDebug_Boxes With(TDebug_Boxes boxes, bool TDebug_Boxes::*box) {
  boxes.*box = true;
  return boxes;
}

TEST(DebugPanelLogicTest, TheBoxesFilterTheLinesAsTheTechnicianChoseThem) {
  const TDebug_Boxes bytes = Bytes();
  const TDebug_Boxes tries = With(bytes, &TDebug_Boxes::Tries_Only);
  // Under Tries_Only a line of category 2 passes in spite of the data and room rules: the xport
  // line comes from room 9 with the filter at 7 and holds AA 01 without Show_Data, yet it is
  // shown. The SQL positions count from 1, so two leading spaces put the word at 3, still hidden,
  // and three put it at 4, where the line passes as ordinary text.
  const FilterCase cases[] = {
      {"an ordinary line", "Room 101 connected", 7, 0, bytes, -1, true},
      {"nothing without Show bytes", "Room 101 connected", 7, 0, {}, -1, false},
      {"category 2 needs Show bytes too", "GPIO retry", 7, 2, {}, -1, false},
      {"workstation traffic needs its own box", "client hello", -1, 5, bytes, -1, false},
      {"workstation traffic with its box", "client hello", -1, 5, With({}, &TDebug_Boxes::Log_Clients_Traffic), -1, true},
      {"tries only drops category 0", "Room 101 connected", 7, 0, tries, -1, false},
      {"tries only keeps category 2", "GPIO retry", 7, 2, tries, -1, true},
      {"tries only keeps a line of another room with data", "xport AA 01 try", 9, 2, tries, 7, true},
      {"data hidden without Show data", "frame AA 01 02", 7, 0, bytes, -1, false},
      {"data shown with Show data", "frame AA 01 02", 7, 0, With(bytes, &TDebug_Boxes::Show_Data), -1, true},
      {"another room is filtered out", "Room 102 connected", 8, 0, bytes, 7, false},
      {"the filtered room passes", "Room 101 connected", 7, 0, bytes, 7, true},
      {"SQL at position 1", "SQL select 3 ms", -1, 0, bytes, -1, false},
      {"SQL at position 3", "  SQL select 3 ms", -1, 0, bytes, -1, false},
      {"SQL at position 4 is not a statement line", "   SQL select", -1, 0, bytes, -1, true},
      {"SQL shown with SQL time", "SQL select 3 ms", -1, 0, With(bytes, &TDebug_Boxes::SQL_Time), -1, true},
  };
  for (const FilterCase& c : cases)
    EXPECT_EQ(Debug_Line_Shown(QString::fromUtf8(c.text), c.source, c.category, c.boxes, c.room_filter), c.shown)
        << c.what;
}

TEST(DebugPanelLogicTest, AltFiveThreeThreeOpensThePanelAndAnyOtherOrderStartsAgain) {
  using R = TDebug_Key_Sequence::TResult;
  struct KeyCase {
    const char* what;
    std::vector<int> digits;
    bool panel_open;
    std::vector<R> results;
  };
  // A wrong key is Ignored and also clears the progress. In 5 5 3 3 the second 5 is that wrong key
  // and does not count as a new first key, so the two 3s after it have no 5 before them and never
  // give Open.
  const KeyCase cases[] = {
      {"5 3 3 opens", {5, 3, 3}, false, {R::Consumed, R::Consumed, R::Open}},
      {"5 3 5 goes back, the last key goes on", {5, 3, 5}, false, {R::Consumed, R::Consumed, R::Ignored}},
      {"5 5 goes back", {5, 5, 3, 3}, false, {R::Consumed, R::Ignored, R::Consumed, R::Consumed}},
      {"3 alone does nothing", {3, 3}, false, {R::Consumed, R::Consumed}},
      {"an open panel is not opened again", {5, 3, 3}, true, {R::Consumed, R::Consumed, R::Consumed}},
      {"after a wrong key the sequence starts anew", {5, 3, 5, 5, 3, 3}, false,
       {R::Consumed, R::Consumed, R::Ignored, R::Consumed, R::Consumed, R::Open}},
  };
  for (const KeyCase& c : cases) {
    // Fresh for each case, because the object carries the progress from one key to the next.
    TDebug_Key_Sequence keys;
    std::vector<R> results;
    for (int digit : c.digits) results.push_back(keys.Alt_Key(digit, c.panel_open));
    EXPECT_EQ(results, c.results) << c.what;
  }
}

TEST(DebugPanelLogicTest, FileNamesAndLinesCarryTheTimeOfWriting) {
  const QDateTime at(QDate(2026, 3, 7), QTime(9, 5, 4));
  // The file name pads month, day and time to two digits, so names sort by time. The line pads
  // only the time: 7 March is written 7/3/2026.
  EXPECT_EQ(Saved_Debug_List_Name(at), u"20260307_090504.txt");
  EXPECT_EQ(Debug_Log_File_Line(at, QStringLiteral("Room 101: Chip born")), u"(7/3/2026 09:05:04) Room 101: Chip born");
}

TEST(DebugPanelLogicTest, TheQueueIsWrittenOwnerOnlyOnlyWhileItsBoxIsChecked) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("debug.log"));
  const QDateTime first(QDate(2026, 1, 2), QTime(10, 0, 0));
  TDebug_Log_Queue queue;
  queue.Add(QStringLiteral("Δωμάτιο 101: Chip born"));
  queue.Add(QStringLiteral("Room 102: 10 sec timeout (no data => dead chip)"));

  queue.Flush(path, false, first);
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(queue.Count(), 2) << "an unchecked box keeps what is queued";

  queue.Flush(path, true, first);
  EXPECT_EQ(queue.Count(), 0);
  queue.Add(QStringLiteral("Room 103: Chip born"));
  // The stamp is the time of the flush, not of Add: the first two lines share 10:00:00, and the
  // third, flushed 61 seconds later, gets 10:01:01 and is appended below them.
  queue.Flush(path, true, first.addSecs(61));

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(Cp1253_Decode(file.readAll()),
            u"(2/1/2026 10:00:00) Δωμάτιο 101: Chip born\n"
            u"(2/1/2026 10:00:00) Room 102: 10 sec timeout (no data => dead chip)\n"
            u"(2/1/2026 10:01:01) Room 103: Chip born\n");
  // The owner's rights are outside the mask; reading and writing must be off for the group and for
  // others.
  EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                             QFileDevice::WriteOther),
            QFileDevice::Permissions());
}

TEST(DebugPanelLogicTest, AFileThatCannotBeOpenedDropsTheQueuedLines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TDebug_Log_Queue queue;
  queue.Add(QStringLiteral("Room 101: Chip born"));
  // The folder "missing" is never created, so the file cannot be opened. The lines go all the
  // same, so the queue does not pile up while the path stays out of reach.
  queue.Flush(dir.filePath(QStringLiteral("missing/debug.log")), true, QDateTime::currentDateTime());
  EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace zento
