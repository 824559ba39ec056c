#pragma once
// What the workstation's read-key wizard TForm_key_read decides, without widgets: its
// steps (1 intro, 2 the read command, 3 waiting for the card, 4 the key shown, 21 no
// answer, 31 no valid card, 32 busy), the read command it sends through the key writer
// (which it reserves for the read and releases on every way out of steps 2 and 3), its
// timer (the echo within 8 ticks of 100 ms, the card within 100) and the encoder's frames
// the main window sends to this object's handle (1600 the echo, 1601 the card or 'r',
// 1603 with 3 the abort). The window shows View().

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "core/frames/packeto.h"
#include "keycards/key_summary_logic.h"
#include "platform/messages.h"

namespace zento::ws {

constexpr uint8_t Read_Command = 108;    // 'l'
constexpr uint8_t Refusal_Command = 114; // 'r': no card

struct TWs_Key_Read_View {
  int step = 1;  // Bima_Label
  QString label1, label5;
  QString caption;
  QString access_text;  // Prosbasi_Label before a key is shown
  bool bar = false;
  int bar_max = 8, bar_position = 0;
  bool summary_shown = false;
  keycards::TKey_Summary summary;
  bool next_enabled = true, close_enabled = true;
  QString next_caption, close_caption;
  bool next_focused = true;
};

class TWs_Key_Read_Logic : public QObject, public MessageReceiver {
 public:
  explicit TWs_Key_Read_Logic(QObject* parent = nullptr);
  ~TWs_Key_Read_Logic() override;

  std::function<void()> View_Changed;
  // 1603 with 3: the window closes (Close_Btn enabled and shown first).
  std::function<void()> Close_Window;

  // "Layouts.ini" [QUARLEN] SELECT_BOX_ITEM_INDEX: kept as it stands.
  void Restore(const QString& ini_path);
  void Save(const QString& ini_path) const;

  void Prepare();
  void Shown();
  // FormClose: the timer stops, the writer is released, the handle withdrawn, the INI
  // value written.
  void Closed(const QString& ini_path);

  void Next_Click();
  void Close_Click() { timer_.stop(); }
  void Set_Modal_Result(bool set) { modal_result_ = set; }
  bool Can_Close(bool application_terminating) const;

  // Timer1, every 100 ms while it runs (tests call it themselves).
  void Timer_Tick();
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  const TWs_Key_Read_View& View() const { return view_; }
  int Step() const { return step_; }
  int Fail_Step() const { return fail_step_; }
  int Next_Step() const { return next_step_; }
  bool Timer_Running() const { return timer_.isActive(); }
  const TPacketo& Read_Packet() const { return packet_; }
  int Box_Index() const { return box_index_; }

 private:
  void Run_Step();
  void Fail();
  void Changed() const;
  int Language() const;

  TWs_Key_Read_View view_;
  int fail_step_ = 1, next_step_ = 2, step_ = 1;
  TPacketo packet_;
  int box_index_ = -1;
  QTimer timer_;
  bool modal_result_ = false;
};

QString Ws_Read_Text(const char* name, int language);

}  // namespace zento::ws
