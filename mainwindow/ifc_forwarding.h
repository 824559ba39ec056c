#pragma once
// TIfc_Forwarding: the main window's part in the forwarding to the other FIAS
// interfaces. With DO_FC on, start-up stage two opens the interfaces, a one-second timer
// steps their links while one is switched on, message 1595 (a room changed) becomes a
// room event for them and message 1661 (a door opened, or its wait ran out, for an
// interface's request) its door result; the shutdown closes them before the data module
// goes. Main thread.

#include <QObject>

#include <cstdint>
#include <memory>

class QTimer;

namespace zento {

class TIfc_Forwarding : public QObject {
 public:
  TIfc_Forwarding();
  ~TIfc_Forwarding() override;

  void Start();
  void Stop();
  bool Started() const { return started_; }
  // Messages 1595 and 1661 (whose record it frees); the others are not its own. Answers
  // whether the message was its own.
  bool Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);

  // The change bits of message 1595 that other interfaces hear of: 1, 2, 4-7 and 9-17.
  static constexpr uint32_t Room_Event_Bits = 0x2 | 0x4 | 0xF0 | 0x3FE00;

 private:
  std::unique_ptr<QTimer> timer_;
  bool started_ = false;
};

}  // namespace zento
