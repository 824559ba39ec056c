#pragma once
// TClient_key_writer: the workstation's one key writer, made by the main window at start
// and kept for the whole run. A main-thread object with its own message handle (the
// dispatcher's 1603, 1606, 1623, 1628 and the encoder router's 1600, 1601 arrive there)
// and a QTimer for its states; what it decides is TClient_key_writer_logic's. It is the
// program's key writer service (workstation/services/ws_key_writer.h).

#include <QObject>
#include <QTimer>

#include <functional>

#include "platform/messages.h"
#include "workstation/client_key_writer_logic.h"
#include "workstation/services/ws_key_writer.h"

namespace zento::ws {

class TWs_Encoders;

class TClient_key_writer final : public QObject,
                                 public MessageReceiver,
                                 public TWs_Key_Writer_Service,
                                 private TClient_Key_Writer_Port {
 public:
  // encoders: the desk's encoder links (none: no encoder).
  explicit TClient_key_writer(TWs_Encoders* encoders, QObject* parent = nullptr);
  ~TClient_key_writer() override;

  // The window's parts, set by the owner.
  std::function<bool()> Link_Connected_Fn;
  std::function<bool(const TReq_Bytes& request)> Send_Request_Fn;
  // The encoder icons are redrawn (TForm1.Set_Encoder_State).
  std::function<void(bool busy)> Busy_Changed;
  // The key card popup for a key written for the main station.
  std::function<void(const TPacketo& key)> Show_Key_Card_Fn;
  // The next-key popup.
  std::function<void(int i, int n)> Show_Write_Key_Msg_Fn;
  std::function<void()> Hide_Write_Key_Msg_Fn;
  // "debug usb" and the debug list.
  std::function<bool()> Debug_On_Fn;
  std::function<void(const QString& line)> Debug_Fn;

  TClient_key_writer_logic& Logic() { return logic_; }
  const QTimer& Timer() const { return timer_; }

  // --- the service
  bool Exists() const override { return true; }
  bool Is_Busy() const override { return logic_.Is_Busy(); }
  QString Busy_Job_Tag() const override { return logic_.Job_Tag(); }
  bool Start_Server_Job(const Key_Job_Rec& job) override { return logic_.Start_Server_Job(job); }
  void Cancel_Server_Job() override { logic_.Cancel_Server_Job(); }
  void Take_Online_Status(const Key_Job_Rec& job) override { logic_.Take_Online_Status(job); }
  void Session_Closed() override;
  WindowHandle Writer_Handle() const override { return handle(); }
  void Hide_Key_Popup() override { Hide_Next_Key_Msg(); }
  bool Caller_Is_Read_Wizard() const override;
  int Check_Encoder_Link() override;
  bool Start_Write(const TWrite_Start& start) override { return logic_.Start_Write(start); }
  void Begin_Next_Key() override { logic_.Begin_Next_Key(); }
  bool Reserve_For_Read(WindowHandle caller) override { return logic_.Reserve_For_Read(caller); }
  void Release_Write(WindowHandle caller) override { logic_.Release_Write(caller); }
  void Release_Read(WindowHandle caller) override { logic_.Release_Read(caller); }
  void Send_To_Encoder(const TPacketo& packet) override;
  int State() const override { return logic_.State(); }
  TPacketo Packet() const override { return logic_.Packet(); }
  uint32_t Saved_Magic() const override { return logic_.Saved_Magic(); }
  uint16_t Saved_Access() const override { return static_cast<uint16_t>(logic_.Saved_Access()); }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

 private:
  // --- the logic's port
  bool Link_Connected() override;
  bool Send_Request(const TReq_Bytes& request) override;
  void Set_Timer(bool on, int interval_ms) override;
  void Show_Busy(bool busy) override;
  void Show_Next_Key_Msg(int i, int n) override;
  void Hide_Next_Key_Msg() override;
  void Show_Key_Card(const TPacketo& key) override;
  bool Debug_On() const override;
  void Debug(const QString& line) override;

  TWs_Encoders* encoders_;
  QTimer timer_;
  TClient_key_writer_logic logic_;
};

}  // namespace zento::ws
