#pragma once
// What the debug panel decides without widgets: which lines its check boxes let into the
// list, the key sequence that opens it, the names and lines of the files it writes, and
// the queue of "debug.log" lines that worker threads fill and every main-timer tick
// writes.

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

// The check boxes that filter the list.
struct TDebug_Boxes {
  bool Show_Bytes = false;           // "Show bytes": every category but 5
  bool Log_Clients_Traffic = false;  // "Log Clients traffic": category 5
  bool Tries_Only = false;           // "tries only": only categories other than 0
  bool SQL_Time = false;             // "SQL time": lines with "SQL" at position 1..3
  bool Show_Data = false;            // "Show data": lines containing " AA "
};

// The category of workstation traffic; 0 is an ordinary line, every other value one that
// "tries only" keeps.
constexpr int Debug_Category_Clients = 5;
// The list is emptied when it holds more lines than this, before the next one is added.
constexpr int Debug_List_Limit = 500;
// The right that opens the panel (besides being an administrator).
constexpr int Debug_Panel_Command = 8;
// The room filter that shows every room.
constexpr int32_t Debug_Filter_All = -1;

// Whether the panel's list takes the line (the panel being open is the caller's check).
bool Debug_Line_Shown(const QString& text, int32_t source, int category, const TDebug_Boxes& boxes,
                      int32_t room_filter);

// The main window's keys that open the panel: Alt+5, Alt+3, Alt+3.
class TDebug_Key_Sequence {
 public:
  enum class TResult { Ignored, Consumed, Open };
  // An Alt+digit key (5 or 3); Ignored lets the key go on.
  TResult Alt_Key(int digit, bool panel_open);
  int State() const { return state_; }

 private:
  int state_ = 0;
};

// "yyyymmdd_hhnnss.txt": the file a double click on the list saves it to.
QString Saved_Debug_List_Name(const QDateTime& now);
// A "debug.log" line: "(d/m/yyyy hh:mm:ss) " and the queued text.
QString Debug_Log_File_Line(const QDateTime& now, const QString& text);
// Writes the lines in Windows-1253 to a text file that, when made here, is readable and
// writable by its owner only: appended to it, or replacing what it held. False when it
// could not be written.
bool Write_Owner_Only_Lines(const QString& path, const QStringList& lines, bool append);

// The "debug.log" queue: filled from any thread, written on the main thread.
class TDebug_Log_Queue {
 public:
  void Add(const QString& text);
  // With "write debug.log" checked and lines queued: appends them to the file, each with
  // the time of writing, and empties the queue (also when the file could not be opened).
  void Flush(const QString& path, bool write_checked, const QDateTime& now);
  int Count() const;

 private:
  mutable QMutex lock_;  // Debug_Log_Queue_Lock
  QStringList lines_;
};

}  // namespace zento
