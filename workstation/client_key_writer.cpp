/*
 * Connects the key writing logic to messages, a timer, the encoder links and the owner's window.
 * Incoming messages are unpacked in handleMessage and passed to logic_, as is each timer tick. The
 * logic answers through its port: Set_Timer drives the QTimer, and the other calls go to the
 * functions set by the owner. An unset function is skipped, or reads as false where an answer is
 * expected, so without Link_Connected_Fn the link counts as down.
 */
#include "workstation/client_key_writer.h"

#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "platform/message_ids.h"
#include "workstation/ws_encoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

// The packet a message carries lives only during the call: the writer keeps a copy.
TPacketo Packet_Copy(uintptr_t wParam) {
  // A zero wParam gives a default-constructed packet, so the logic still gets its call.
  TPacketo copy;
  if (wParam != 0) reinterpret_cast<const TPacketo*>(wParam)->AssignTo(copy);
  return copy;
}

}  // namespace

TClient_key_writer::TClient_key_writer(TWs_Encoders* encoders, QObject* parent)
    : QObject(parent), MessageReceiver(this), encoders_(encoders), logic_(*this) {
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, [this] { logic_.Timer_Event(); });
}

TClient_key_writer::~TClient_key_writer() {
  releaseHandle();
  // logic_ is declared after timer_ and therefore destroyed before it; a tick must not reach it
  // then.
  timer_.stop();
}

void TClient_key_writer::Session_Closed() {
  // Each kind of job has its own way to end. The wizards' releases take the caller's handle, so
  // the logic's current one is passed back to it.
  switch (logic_.Caller_Kind()) {
    case keycards::Caller_Write_Wizard: logic_.Release_Write(logic_.Caller()); break;
    case keycards::Caller_Read_Wizard: logic_.Release_Read(logic_.Caller()); break;
    case keycards::Caller_Fias: logic_.Cancel_Server_Job(); break;
    default: break;
  }
}

bool TClient_key_writer::Caller_Is_Read_Wizard() const {
  return logic_.Is_Busy() && logic_.Caller_Kind() == keycards::Caller_Read_Wizard;
}

int TClient_key_writer::Check_Encoder_Link() {
  // -1 means that no encoders were given, -2 that neither link is usable, 0 that one is.
  // Send_To_Encoder sends only on 0, which also protects it from a null encoders_.
  if (!encoders_) return -1;
  if (encoders_->Hid_Present() || encoders_->Usb_Open()) return 0;
  // The USB thread is always there once the encoders are made.
  return -2;
}

void TClient_key_writer::Send_To_Encoder(const TPacketo& packet) {
  if (Check_Encoder_Link() != 0) return;
  // The HID link first.
  if (encoders_->Hid_Present())
    encoders_->Hid().Write_Bytes(packet.Frame_Str());
  else
    encoders_->Usb().send_packet(packet);
}

intptr_t TClient_key_writer::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_QUARLEN_ANSWER: logic_.Encoder_Echo(Packet_Copy(wParam)); return 0;
    case WM_QUARLEN_OK: logic_.Encoder_Confirmation(Packet_Copy(wParam)); return 0;
    case WM_XPORT_ANSWER: logic_.Xport_Answer(wParam, lParam); return 0;
    case WM_CARD_SERIAL: logic_.Card_Serial(static_cast<uint32_t>(wParam)); return 0;
    case WM_STAFF_ANSWER: {
      if (wParam == 0) return 0;
      const TSrv_Staff_Key_Result result = Decode_Srv_Staff_Key_Result(*reinterpret_cast<const TSrv_Rec*>(wParam));
      logic_.Staff_Answer(result.Done, result.Staff_AA);
      return 0;
    }
    case WM_CONTROLLER_ONLINE:
      // Narrowed to 32 bits first, so that a negative id survives the unsigned wParam: 0xFFFFFFFF
      // becomes -1.
      logic_.Controller_Online(static_cast<int32_t>(static_cast<uint32_t>(wParam)), static_cast<int>(lParam));
      return 0;
    default: return MessageReceiver::handleMessage(msg, wParam, lParam);
  }
}

bool TClient_key_writer::Link_Connected() { return Link_Connected_Fn && Link_Connected_Fn(); }

bool TClient_key_writer::Send_Request(const TReq_Bytes& request) { return Send_Request_Fn && Send_Request_Fn(request); }

void TClient_key_writer::Set_Timer(bool on, int interval_ms) {
  // Zero or less keeps the interval last set, which is 10 ms at the start.
  if (interval_ms > 0) timer_.setInterval(interval_ms);
  if (on == timer_.isActive()) {
    // A running timer that changes its interval starts its tick over.
    if (on) timer_.start();
    return;
  }
  if (Debug_On())
    Debug(on ? QStringLiteral("<b>key_writer</b>: timer ENABLED") : QStringLiteral("<b>key_writer</b>: timer <u>Disabled"));
  if (on)
    timer_.start();
  else
    timer_.stop();
}

void TClient_key_writer::Show_Busy(bool busy) {
  if (Busy_Changed) Busy_Changed(busy);
}

void TClient_key_writer::Show_Next_Key_Msg(int i, int n) {
  if (Show_Write_Key_Msg_Fn) Show_Write_Key_Msg_Fn(i, n);
}

void TClient_key_writer::Hide_Next_Key_Msg() {
  if (Hide_Write_Key_Msg_Fn) Hide_Write_Key_Msg_Fn();
}

void TClient_key_writer::Show_Key_Card(const TPacketo& key) {
  if (Show_Key_Card_Fn) Show_Key_Card_Fn(key);
}

bool TClient_key_writer::Debug_On() const { return Debug_On_Fn && Debug_On_Fn(); }

void TClient_key_writer::Debug(const QString& line) {
  if (Debug_Fn) Debug_Fn(line);
}

}  // namespace zento::ws
