#pragma once
// The message boxes the database layer shows (start errors, failed statements, the
// schema upgrade's result) and the schema upgrade's wait and progress windows. The main
// station installs the real one while its main window exists; tests install
// testkit/fakes/fake_message_box.h. Without one installed no box or window is shown and
// the answer is 0.

#include <QString>

#include "core/services/service_slot.h"

namespace zento {

// The icon part of a message box's flag word.
enum : int {
  Msg_Icon_Error = 16,
  Msg_Icon_Question = 32,
  Msg_Icon_Warning = 48,
  Msg_Icon_Info = 64,
};

class TMessageBoxService {
 public:
  virtual ~TMessageBoxService() = default;

  // A modal message box with an OK button (flags: the flag word, icon included); main
  // thread. Answers the button chosen.
  virtual int Show_Message(const QString& text, const QString& caption, int flags) = 0;

  // --- schema upgrade (the start of the main station, before its window shows)
  // A step's wait window, shown until Close_Wait.
  virtual void Show_Wait(const QString& text, const QString& caption) = 0;
  virtual void Close_Wait() = 0;
  // A data conversion's progress window over `range` rows: Step_Progress advances it by
  // one row, Close_Progress ends it.
  virtual void Show_Progress(const QString& text, const QString& caption, int range) = 0;
  virtual void Step_Progress() = 0;
  virtual void Close_Progress() = 0;
};

// While no window can show a box.
class TNo_Message_Box final : public TMessageBoxService {
 public:
  int Show_Message(const QString&, const QString&, int) override { return 0; }
  void Show_Wait(const QString&, const QString&) override {}
  void Close_Wait() override {}
  void Show_Progress(const QString&, const QString&, int) override {}
  void Step_Progress() override {}
  void Close_Progress() override {}
};

inline TMessageBoxService& Message_Box() { return Installed_Or<TMessageBoxService, TNo_Message_Box>(); }

}  // namespace zento
