#pragma once
// A window side for the database layer that records what it is asked, for tests.

#include <QStringList>

#include <mutex>

#include "core/rooms/room.h"
#include "database/services/db_window.h"

namespace zento::testkit {

class FakeDbWindow : public TDbWindowService {
 public:
  // --- data module
  // "caption|text|flags" for every message box, in call order.
  QStringList messages;
  // "room|category|text" for every debug line, in call order (any thread).
  QStringList Debug_Lines() const {
    std::lock_guard lock(mutex_);
    return debug_lines_;
  }
  bool sql_time = false;

  int Show_Message(const QString& text, const QString& caption, int flags) override {
    messages << QStringLiteral("%1|%2|%3").arg(caption, text).arg(flags);
    return 1;
  }
  void Add_Debug_Line(const QString& text, int room_aa, int category) override {
    std::lock_guard lock(mutex_);
    debug_lines_ << QStringLiteral("%1|%2|%3").arg(room_aa).arg(category).arg(text);
  }
  bool Show_SQL_Time() const override { return sql_time; }
  // --- SQL thread and settings variables
  int radius_notices = 0;
  void Send_Radius_Notice() override { ++radius_notices; }
  // "add|AA|user" or "remove|AA|user" for every account notice, in call order.
  QStringList account_notices;
  void Send_Radius_Account_Notice(TRoom* room, bool remove) override {
    account_notices << QStringLiteral("%1|%2|%3")
                           .arg(remove ? QStringLiteral("remove") : QStringLiteral("add"))
                           .arg(room ? room->AA : 0)
                           .arg(room ? room->NET_USERNAME : QString());
  }
  // --- schema upgrade

 private:
  mutable std::mutex mutex_;
  QStringList debug_lines_;
};

// Installs a FakeDbWindow for the lifetime of the object.
class ScopedFakeDbWindow {
 public:
  ScopedFakeDbWindow() { Set_Db_Window(&fake); }
  ~ScopedFakeDbWindow() { Set_Db_Window(nullptr); }
  FakeDbWindow fake;
};

}  // namespace zento::testkit
