#pragma once
// What the read-key wizard TForm_key_read decides, without widgets: its pages (1 welcome,
// 10 encoder, 2 read command, 3 card data, 4 key shown, 21 no answer, 31 no valid card),
// the read command it sends on the chosen key writer's encoder, reserving the writer for
// the read, its timer (the echo within 8 ticks of 100 ms, the card within 100), and the
// encoder's frames the main window or a network encoder's connection sends to this
// object's handle (1600 the echo, 1601 the card or the no-card answer). The window shows
// View() and hands the operator's choices back.

#include <QObject>

#include <atomic>
#include <QString>
#include <QTimer>

#include "core/frames/packeto.h"
#include "keycards/form_key_write_logic.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_summaries.h"
#include "keycards/key_write_choices_rooms.h"
#include "platform/messages.h"

namespace zento::keycards {

// The read command: 'l'; the encoder answers 'm' with the card, or 'r' without one.
constexpr uint8_t Encoder_Read_Command = 108;
constexpr uint8_t Encoder_No_Card_Answer = 114;

struct TKey_Read_View {
  int page = 1;  // Bima_Label
  QString label1, label5;
  bool select_box = false;
  bool bar = false;
  int bar_max = 8, bar_position = 0;
  bool summary_shown = false;  // Person_Img, Staff_Kind_Img, Paroxes_Img, Prosbasi_Label
  TKey_Summary summary;
  bool back_shown = false;
  QString back_caption;
  bool next_enabled = true;
  QString next_caption;
  bool close_enabled = true;
  QString close_caption;
  QString caption;       // the window's
  QString access_text;   // Prosbasi_Label before a summary
  TWizard_Focus focus = TWizard_Focus::Next;
};

class TKey_Read_Wizard_Logic : public QObject, public MessageReceiver {
 public:
  explicit TKey_Read_Wizard_Logic(QObject* parent = nullptr);
  ~TKey_Read_Wizard_Logic() override;

  TWizard_Writers Writers{};
  // The arrival list's entry of a key id (the read summary's last look-up); the data
  // module's arrival list unless a test gives another.
  TArrival_Lookup Arrival_Lookup;
  std::function<void()> View_Changed;

  // --- "Layouts.ini" [QUARLEN] SELECT_BOX_ITEM_INDEX (shared with the write wizard)
  void Restore(const QString& ini_path);
  void Save(const QString& ini_path) const;

  // Every entry: the texts, page 1.
  void Prepare();
  // FormShow: the handle is published; FormClose: the timer stops, the writer is released,
  // the handle withdrawn and the INI value written.
  void Shown();
  void Closed(const QString& ini_path);

  void Next_Click();
  void Back_Click();
  void Close_Click();  // Close_BtnClick: the timer stops
  void Encoder_Line_Chosen(int index);
  void Set_Modal_Result(bool set) { modal_result_ = set; }
  bool Can_Close(bool application_terminating) const;

  // Timer1Timer, every 100 ms while the timer runs.
  void Timer_Tick();
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  // --- state, for the window and tests
  const TKey_Read_View& View() const { return view_; }
  int Page() const { return page_; }
  int Back_Page() const { return back_page_; }
  int Next_Page() const { return next_page_; }
  bool Timer_Running() const { return timer_.isActive(); }
  int Chosen_Writer() const { return chosen_writer_; }
  int Remembered_Encoder() const { return remembered_encoder_; }
  const QList<TEncoder_Line>& Encoder_Lines() const { return encoder_lines_; }
  int Encoder_Index() const { return encoder_index_; }
  const TPacketo& Request() const { return request_; }

 private:
  void Build_Page();
  void Hide_Page_Controls();
  void Send_Read_Command();
  void Failed_Page(const QString& text);
  void Release_Writer();
  void Stop_Timer() { timer_.stop(); }
  void Start_Timer() { timer_.start(100); }
  void Changed() const;
  TKey_Writer_Logic* Writer() const;
  int Language() const;

  TKey_Read_View view_;
  int page_ = 1, back_page_ = 1, next_page_ = 2;
  int remembered_encoder_ = -1;
  int chosen_writer_ = -1;
  QList<TEncoder_Line> encoder_lines_;
  int encoder_index_ = -1;
  TPacketo request_;
  QTimer timer_;
  bool modal_result_ = false;
};

// The handle the read wizard publishes while it is shown (the key read window of the
// window handles); No_Window otherwise.
extern std::atomic<WindowHandle> Key_Read_Wizard_Window;

}  // namespace zento::keycards
