#pragma once
// The message boxes the database layer shows (start errors, failed statements, the
// schema upgrade's result). The main station installs the real one while its main window
// exists; tests install testkit/fakes/fake_message_box.h. Without one installed no box is
// shown and the answer is 0.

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
};

// While no window can show a box.
class TNo_Message_Box final : public TMessageBoxService {
 public:
  int Show_Message(const QString&, const QString&, int) override { return 0; }
};

inline TMessageBoxService& Message_Box() { return Installed_Or<TMessageBoxService, TNo_Message_Box>(); }

}  // namespace zento
