#pragma once
// TForm_SetIP: the IP setup dialog of one module row of the network setup window. It
// shows what the module reported (last and configured address, host, TCP port, serial
// mode, link speed) with comments on what is wrong (form_set_ip_logic.h), takes a new own
// address in S1..S4 for the next write, a host from the terminal list (on a working copy,
// taken over only on OK), and changes the link speed at once through the network setup
// window (1611 out, 1612 back).

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

#include "components/form_base.h"
#include "devicewindows/form_xport_data_logic.h"
#include "platform/messages.h"

class QLabel;
class QLineEdit;
class QKeyEvent;
class QToolButton;

namespace zento {

class TMyJvHTLabel;
class TRxSpeedButton;

class TForm_SetIP : public TDialogBase, public MessageReceiver {
 public:
  TForm_SetIP(QWidget* parent, TXport_Row& row, const QStringList& addresses, const QString& chosen);
  ~TForm_SetIP() override;

  void Host_BtnClick();
  void New_IP_LabelClick();
  void Last_IP_LabelClick();
  // A mode 0..4 of the link speed menu.
  void Choose_Link_Mode(int mode);
  void Btn_OKClick();

  // The working copy's host choice (taken over on OK).
  const TXport_Row& Working_Copy() const { return copy_; }
  bool Boxes_Shown() const;
  std::array<int, 4> Boxes() const;

  TMyJvHTLabel* Label_Name = nullptr;
  TMyJvHTLabel* Label_MAC = nullptr;
  TMyJvHTLabel* Last_IP = nullptr;
  TMyJvHTLabel* Last_IP_Comment = nullptr;
  TMyJvHTLabel* Real_IP = nullptr;
  TMyJvHTLabel* Real_IP_Comment = nullptr;
  TMyJvHTLabel* Host_IP = nullptr;
  TMyJvHTLabel* Host_Error = nullptr;
  TMyJvHTLabel* TCP_Port = nullptr;
  TMyJvHTLabel* Port_Error = nullptr;
  TMyJvHTLabel* Serial_Port = nullptr;
  TMyJvHTLabel* Speed_Label = nullptr;
  QLabel* New_IP_Label = nullptr;
  std::array<QLineEdit*, 4> S{};
  QWidget* New_IP_Boxes = nullptr;  // S1..S4 with their dots
  QToolButton* Host_Btn = nullptr;
  TRxSpeedButton* Btn_OK = nullptr;
  TRxSpeedButton* Btn_Cancel = nullptr;

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Show_Row();
  void Redraw_Host();
  void Redraw_Speed(bool ask);
  void Set_Boxes(const std::array<int, 4>& boxes);
  bool Box_Key(int box, QKeyEvent* key);

  TXport_Row& row_;
  TXport_Row copy_;
  QStringList addresses_;
  QString chosen_;
  bool host_changed_here_ = false;
};

// Edit_Xport_IP: the dialog beside rect of owner for the row; true when it closed with OK
// (the row then holds the typed address and the host choice).
bool Edit_Xport_IP(QWidget* owner, const QRect& rect, TXport_Row& row, const QStringList& addresses,
                   const QString& chosen);

}  // namespace zento
