/*
 * Runs the desk's two encoder channels, a USB port thread and a HID receiver, and brings both to
 * one router. Each channel turns its input into a TPacketo and hands it to Route, which picks a
 * single receiver from the first byte and the current window and writer state. Connection changes
 * meet in Changed, which reads the two stored flags.
 */
#include "workstation/ws_encoders.h"

#include <QDeadlineTimer>

#include "core/frames/wire_frame.h"
#include "core/services/debug_log.h"
#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/encoder_log_text.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "devicelink/encoder/receiver_analyzer.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "workstation/form1_logic.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

TWs_Encoders::TWs_Encoders(std::unique_ptr<TEncoder_Transport> usb_transport,
                           std::unique_ptr<TEncoder_Transport> hid_transport) {
  usb_ = usb_transport ? std::make_unique<TComPort_thread>(std::move(usb_transport))
                       : std::make_unique<TComPort_thread>(QString());
  usb_->Whole_Packets = true;
  usb_->OnLog = [this](const QString& text) { Log_Line(text); };
  usb_->OnReceived = [this](const QString& hex) { Log_Line(QStringLiteral("<font color=\"clBlue\">USB <-: ") + hex); };
  usb_->OnSent = [this](const QString& hex) { Log_Line(QStringLiteral("<font color=\"clRed\">USB ->: ") + hex); };
  usb_->OnConnected = [this](bool connected) {
    // The flag is stored because Changed reports both channels together, so a USB change also
    // carries the last known HID state.
    usb_open_ = connected;
    Changed();
  };
  usb_->OnPacket = [this](const TPacketo& packet) { Route(packet); };

  hid_ = std::make_unique<TPacket_Receiver>(nullptr, Hid_Vendor, Hid_Product, std::move(hid_transport));
  hid_->Name = QStringLiteral("HID Quarlen");
  auto analyzer = std::make_unique<TFramedReceiverAnalyzer>(Frame_Size, true, Frame_End_Byte, Frame_Start_Byte);
  analyzer->Sum_From_Start = false;
  analyzer->OnFrame = [this](TReceiverAnalyzer&, const std::vector<uint8_t>& frame) {
    TPacketo packet;
    // Index 0 and the last byte of the frame are left out, and the other bytes keep their index in
    // the packet. A 10-byte frame gives high = 9 and fills positions 1 to 8, or fewer when Pos_W
    // is lower.
    const int high = static_cast<int>(frame.size()) - 1;
    for (int i = 1; i < high && i <= Pos_W; ++i) packet.Set_Byte(i, frame[static_cast<std::size_t>(i)]);
    Route(packet);
  };
  hid_->Set_Analyzer(std::move(analyzer));
  hid_->OnLog = [this](TQuarlen_HID&, const QString& text) { Log_Line(QStringLiteral("HID ->: ") + text); };
  // Never a card's key content in the debug list.
  hid_->OnData = [this](TQuarlen_HID&, const QByteArray& bytes) { Log_Line(QStringLiteral("HID <-: ") + Encoder_Log_Hex(bytes)); };
  hid_->OnConnectChange = [this](TQuarlen_HID& sender) {
    hid_present_ = sender.Connected();
    Changed();
  };
}

TWs_Encoders::~TWs_Encoders() {
  // The thread is told to stop and given up to 5000 ms to end before the channels, whose callbacks
  // capture this object, are destroyed.
  usb_->Stop();
  usb_->wait(QDeadlineTimer(5000));
  hid_.reset();
  usb_.reset();
}

void TWs_Encoders::Start() {
  if (!usb_->isRunning()) usb_->start();
}

void TWs_Encoders::Log_Line(const QString& text) {
  // The switch is asked for every line, so turning it on or off acts at once; with no handler set
  // nothing is logged.
  if (Debug_Usb && Debug_Usb()) Debug_Line(text, -1, 0);
}

void TWs_Encoders::Changed() {
  if (Show_State) Show_State(usb_open_, hid_present_);
  if (Link_Connected && Link_Connected()) return;
  // The link is down: the writer and the read wizard learn that the encoder changed.
  TWs_Key_Writer_Service& writer = Ws_Key_Writer();
  // Posted rather than sent: the arguments are plain numbers, so the message can wait in the queue
  // after this call returns.
  if (writer.Is_Busy()) PostMessage(writer.Writer_Handle(), WM_XPORT_ANSWER, 3, 0);
  if (Window_Open(WIN_KEY_READ)) PostMessage(Window_Of(WIN_KEY_READ), WM_XPORT_ANSWER, 3, 0);
}

int TWs_Encoders::Route(const TPacketo& packet) {
  const TWs_Key_Writer_Service& writer = Ws_Key_Writer();
  TRouter_State state;
  state.Link_Connected = Link_Connected && Link_Connected();
  state.Read_Wizard_Open = Window_Open(WIN_KEY_READ);
  state.Writer_Busy = writer.Is_Busy();
  state.Writer_Caller_Is_Read_Wizard = writer.Caller_Is_Read_Wizard();
  const TPacket_Route route = Route_Encoder_Packet(packet.Get_Byte(1), state);
  // wParam is the packet, valid only during the call.
  const auto w = reinterpret_cast<uintptr_t>(&packet);
  // SendMessage is needed here because it returns only after the receiver has handled the message;
  // a posted pointer would outlive the HID callback's local packet.
  switch (route.Target) {
    case TPacket_Target::Read_Wizard: SendMessage(Window_Of(WIN_KEY_READ), route.Message, w, 0); break;
    case TPacket_Target::Writer: SendMessage(writer.Writer_Handle(), route.Message, w, 0); break;
    case TPacket_Target::Key_Card_Popup:
      if (Show_Key_Card) Show_Key_Card(packet);
      break;
    case TPacket_Target::None: break;
  }
  // The result names the chosen target, even when Show_Key_Card is unset and no popup appears.
  return static_cast<int>(route.Target);
}

}  // namespace zento::ws
