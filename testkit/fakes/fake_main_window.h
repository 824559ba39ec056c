#pragma once
// A main window that records what the core model asks of it, for tests.

#include <QString>
#include <QStringList>

#include "core/rooms/room.h"
#include "core/services/main_window.h"

namespace zento::testkit {

class FakeMainWindow : public TMainWindowService {
 public:
  // One line per call, "Name(arg...)", in call order; a room is shown by its AA.
  QStringList calls;
  bool debug_mode = false;

  void Remove_Wakeup(TRoom* room) override {
    calls << QStringLiteral("Remove_Wakeup(%1)").arg(room ? room->AA : 0);
    if (room) {
      room->WAKE_UP = nullptr;
      room->WAKE_STATE = 0;
    }
  }
  bool Debug_Mode() const override { return debug_mode; }
  void Show_Debug_Info(const QString& text) override {
    calls << QStringLiteral("Show_Debug_Info(%1)").arg(text);
  }
  int floor_filter = -1;
  int Floor_Filter() const override { return floor_filter; }
  void Room_Disconnected() override { calls << QStringLiteral("Room_Disconnected()"); }
  void Add_Debug_Log(int source, int category, const QString& text) override {
    calls << QStringLiteral("Add_Debug_Log(%1, %2, %3)").arg(source).arg(category).arg(text);
  }
  // The Add_Debug_Log calls among the calls, in order.
  QStringList debugLogCalls() const {
    QStringList lines;
    for (const QString& call : calls)
      if (call.startsWith(QLatin1String("Add_Debug_Log("))) lines << call;
    return lines;
  }
  // The box "Log FIAS".
  bool fias_log = false;
  bool FIAS_Log_Checked() const override { return fias_log; }
};

// Installs a FakeMainWindow for the lifetime of the object.
class ScopedFakeMainWindow {
 public:
  ScopedFakeMainWindow() { Set_Main_Window(&fake); }
  ~ScopedFakeMainWindow() { Set_Main_Window(nullptr); }
  FakeMainWindow fake;
};

}  // namespace zento::testkit
