#pragma once
// TPLC_Form_Copy_To: the borderless modal list of rooms that the PLC program on screen is
// sent to. "Apply" queues the write on every checked room's connection; each room is
// marked as its PLC acknowledges (1648, lParam 2, forwarded by the PLC window). The list
// closes only while Close is enabled, also on a network sync (1625). What it decides is
// plc_form_copy_to_logic.h's. Main thread.

#include <QRect>

#include <atomic>

#include "components/form_base.h"
#include "devicelink/connection/plc_packeto.h"
#include "devicewindows/plc_form_copy_to_logic.h"
#include "platform/messages.h"

class QKeyEvent;
class QListWidget;
class QProgressBar;
class QTimer;

namespace zento {

struct TRoom;
class TRxSpeedButton;

// The copy list's handle while it is shown (No_Window otherwise).
extern std::atomic<WindowHandle> PLC_Copy_Window_Handle;

class TPLC_Form_Copy_To : public TDialogBase, public MessageReceiver {
 public:
  TPLC_Form_Copy_To(QWidget* parent, const TRoom* source, const TPLC_Packeto& packet);
  ~TPLC_Form_Copy_To() override;

  void All_BtnClick();
  void None_BtnClick();
  void Invert_BtnClick();
  void Apply_BtnClick();
  void Close_BtnClick();
  void Timer1Timer();

  const TPLC_Copy_Session& Session() const { return session_; }
  // The entries marked as sent and acknowledged as given (what Apply and the
  // acknowledgements do), then drawn.
  void Show_Marks(const QList<int32_t>& sent, const QList<int32_t>& acknowledged);
  void Check(int entry, bool checked);

  QListWidget* Rooms_List_Box = nullptr;
  QProgressBar* Progress_Bar = nullptr;
  TRxSpeedButton* All_Btn = nullptr;
  TRxSpeedButton* None_Btn = nullptr;
  TRxSpeedButton* Invert_Btn = nullptr;
  TRxSpeedButton* Apply_Btn = nullptr;
  TRxSpeedButton* Close_Btn = nullptr;
  QTimer* Timer1 = nullptr;  // the 3000 ms wait for the acknowledgements

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Take_Checks();
  void Show_Session();

  const TRoom* source_ = nullptr;
  TPLC_Packeto packet_;
  TPLC_Copy_Session session_;
};

// PLC_Copy_To: the list beside `rect` of `owner` for the source room's packet; nothing
// without a room.
void PLC_Copy_To(QWidget* owner, const QRect& rect, const TRoom* source, const TPLC_Packeto& packet);

}  // namespace zento
