#pragma once
// TForm_email_settings "Αποστολή ταμείου με email": the SMTP account of the e-mail
// notices with its test mail. Opened only for an administrator while MULTI_USER is on.
// The stored password is never put into its field: an empty field keeps it, and the eye
// shows only what was typed. The test sends the fields' account without touching the
// settings; the progress (1658) shows in Err_Label. What it decides is
// form_email_settings_logic.h. Main thread.

#include <QRect>

#include "admin/windows/form_email_settings_logic.h"
#include "components/form_base.h"
#include "platform/messages.h"

class QKeyEvent;

namespace zento {

class TMyCheckBox;
class TMyEdit;
class TMyLabel;
class TRxSpeedButton;

class TForm_email_settings : public TDialogBase, public MessageReceiver {
 public:
  explicit TForm_email_settings(QWidget* parent = nullptr);
  ~TForm_email_settings() override;

  TSmtp_Fields Fields() const;
  // The check of the fields; false with the focus on the first missing one and the message.
  bool Check_Fields();
  void SaveBtnClick();
  void Test_BtnClick();
  void EyeBtnClick();

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

  TMyEdit* Smtp_Server_Edit = nullptr;
  TMyEdit* smtp_port_Edit = nullptr;
  TMyEdit* recipient_edit = nullptr;
  TMyEdit* username_edit = nullptr;
  TMyEdit* password_edit = nullptr;
  TMyEdit* Sender_Edit = nullptr;
  TMyEdit* Reply_Edit = nullptr;
  TMyEdit* Support_Edit = nullptr;
  TMyCheckBox* SSLTLS_Check = nullptr;
  TMyLabel* Err_Label = nullptr;
  TRxSpeedButton* SaveBtn = nullptr;
  TRxSpeedButton* CloseBtn = nullptr;
  TRxSpeedButton* Test_Btn = nullptr;
  TRxSpeedButton* EyeBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Show_State(const TSmtp_State_Label& label);
};

// The dialog's handle while it is shown, else No_Window.
WindowHandle Email_Settings_Wnd_Handle();

// The dialog below or above rect of owner; with MULTI_USER on only for a logged-in
// administrator ("Access denied." otherwise). True when saved.
bool Show_Email_Settings(QWidget* owner, const QRect& rect);

}  // namespace zento
