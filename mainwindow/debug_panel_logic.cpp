/*
 * Decides which debug lines reach the list, follows the keys that open the panel, and names,
 * formats and writes the text files. Lines for "debug.log" go from Add into a list under a mutex;
 * Flush stamps them and passes them to Write_Owner_Only_Lines to be appended. The filter and the
 * formatting functions keep no state, while the key sequence keeps one step number between calls.
 */
#include "mainwindow/debug_panel_logic.h"

#include <QFile>
#include <QMutexLocker>

#include "platform/cp1253.h"

namespace zento {

bool Debug_Line_Shown(const QString& text, int32_t source, int category, const TDebug_Boxes& boxes,
                      int32_t room_filter) {
  if (category == Debug_Category_Clients ? !boxes.Log_Clients_Traffic : !boxes.Show_Bytes) return false;
  if (boxes.Tries_Only && category == 0) return false;
  if (!boxes.SQL_Time) {
    // indexOf counts from 0 and gives -1 when nothing is found: "> SQL" (2) is hidden, "run SQL"
    // (4) goes on to the next filters.
    const qsizetype at = text.indexOf(QLatin1String("SQL"));
    if (at >= 0 && at <= 2) return false;
  }
  // A line that "tries only" keeps passes the data and room filters.
  if (!boxes.Tries_Only) {
    if (!boxes.Show_Data && text.contains(QLatin1String(" AA "))) return false;
    if (room_filter != Debug_Filter_All && source != room_filter) return false;
  }
  return true;
}

TDebug_Key_Sequence::TResult TDebug_Key_Sequence::Alt_Key(int digit, bool panel_open) {
  if (digit == 5) {
    if (state_ == 0) {
      state_ = 1;
      return TResult::Consumed;
    }
    // A second Alt+5 cancels the sequence instead of restarting it, so 5, 5, 3, 3 opens nothing.
    state_ = 0;
    return TResult::Ignored;
  }
  if (digit != 3) return TResult::Ignored;
  if (state_ == 1) {
    state_ = 2;
    return TResult::Consumed;
  }
  const bool opens = state_ == 2 && !panel_open;
  state_ = 0;
  return opens ? TResult::Open : TResult::Consumed;
}

QString Saved_Debug_List_Name(const QDateTime& now) {
  return now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".txt");
}

QString Debug_Log_File_Line(const QDateTime& now, const QString& text) {
  return now.toString(QStringLiteral("(d/M/yyyy HH:mm:ss) ")) + text;
}

bool Write_Owner_Only_Lines(const QString& path, const QStringList& lines, bool append) {
  QFile file(path);
  // Made with the owner's rights only: the lines name rooms, guests and devices.
  const QIODevice::OpenMode mode =
      QIODevice::WriteOnly | QIODevice::Text | (append ? QIODevice::Append : QIODevice::Truncate);
  if (!file.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
  bool written = true;
  for (const QString& line : lines) {
    // After one failed write the && skips the remaining lines.
    written = written && file.write(Cp1253_Encode(line) + '\n') >= 0;
  }
  return file.flush() && written;
}

void TDebug_Log_Queue::Add(const QString& text) {
  QMutexLocker locker(&lock_);
  lines_.append(text);
}

void TDebug_Log_Queue::Flush(const QString& path, bool write_checked, const QDateTime& now) {
  if (!write_checked) return;
  // Held until the list is cleared, so a line added by another thread during the write waits and
  // is not cleared unwritten.
  QMutexLocker locker(&lock_);
  if (lines_.isEmpty()) return;
  QStringList stamped;
  stamped.reserve(lines_.size());
  for (const QString& line : lines_) stamped.append(Debug_Log_File_Line(now, line));
  Write_Owner_Only_Lines(path, stamped, true);
  lines_.clear();
}

int TDebug_Log_Queue::Count() const {
  QMutexLocker locker(&lock_);
  return static_cast<int>(lines_.size());
}

}  // namespace zento
