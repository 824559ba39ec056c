/*
 * Ties the desk's USB and HID card encoders to the key writers and to the window. Packets from the
 * USB thread and frames cut from the HID byte stream both end in one dispatcher, which works on
 * the two writers. The writers reach the devices through the shared key writer station, which
 * holds plain pointers to objects owned here, so it is filled last and reset first. Connection
 * changes recompute the key buttons, and the busy icons are then drawn from that stored result.
 */
#include "station/station_encoders.h"

#include <QDeadlineTimer>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/services/debug_log.h"
#include "database/data_module.h"
#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "devicelink/network/station_encoder_devices.h"
#include "keycards/key_writer_station.h"
#include "keycards/key_writers.h"
#include "mainwindow/services/key_card_windows.h"

namespace zento {

namespace {
constexpr uint16_t Hid_Vendor = 0x03EB;
constexpr uint16_t Hid_Product = 0x2402;
}  // namespace

// writers_ has to be made before dispatch_, which takes a plain pointer to it. The devices come
// after both, because their handlers call into dispatch_.
TStation_Encoders::TStation_Encoders(std::unique_ptr<TEncoder_Transport> usb_transport,
                                     std::unique_ptr<TEncoder_Transport> hid_transport,
                                     keycards::TInstall_Service writers_install)
    : writers_(std::make_unique<keycards::TKey_Writers>(writers_install)),
      dispatch_(std::make_unique<TEncoder_Dispatch>(writers_.get())) {
  usb_ = usb_transport ? std::make_unique<TComPort_thread>(std::move(usb_transport))
                       : std::make_unique<TComPort_thread>(QString());
  // The USB handlers are set while the thread is still idle; start() is the constructor's last
  // step, so no packet can arrive before its handler is there.
  usb_->Whole_Packets = true;
  usb_->OnLog = [this](const QString& text) { Log_Line(text); };
  usb_->OnSent = [this](const QString& hex) { Log_Line(Usb_Sent_Line(hex)); };
  usb_->OnReceived = [this](const QString& hex) { Log_Line(Usb_Received_Line(hex)); };
  usb_->OnConnected = [this](bool connected) {
    if (Show_Usb_Image) Show_Usb_Image(Usb_Connection_Image(connected));
    Update_Key_Buttons();
  };
  usb_->OnPacket = [this](const TPacketo& packet) {
    dispatch_->DispatchEncoderPacket(packet, TEncoder_Transport_Kind::Usb);
  };

  hid_ = std::make_unique<TPacket_Receiver>(nullptr, Hid_Vendor, Hid_Product, std::move(hid_transport));
  auto analyzer = std::make_unique<TFramedReceiverAnalyzer>(Frame_Size, true, Frame_End_Byte, Frame_Start_Byte);
  analyzer->Sum_From_Start = false;
  // The dispatcher gets the frame with its size less one, the index of the last byte: a frame of
  // 10 bytes goes on with 9.
  analyzer->OnFrame = [this](TReceiverAnalyzer&, const std::vector<uint8_t>& frame) {
    dispatch_->Hid_Frame_Received(QByteArray(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size())),
                                  static_cast<int>(frame.size()) - 1);
  };
  hid_->Set_Analyzer(std::move(analyzer));
  hid_->OnLog = [this](TQuarlen_HID&, const QString& text) { Log_Line(Hid_Text_Line(text)); };
  hid_->OnData = [this](TQuarlen_HID&, const QByteArray& bytes) { Log_Line(Hid_Data_Line(bytes)); };
  hid_->OnConnectChange = [this](TQuarlen_HID& sender) {
    // While hid_.reset() runs, hid_ is already null, so a change reported by the receiver as it is
    // destroyed is ignored here.
    if (&sender != hid_.get()) return;
    if (Show_Hid_Image) Show_Hid_Image(Hid_Connection_Image(sender.Connected()));
    Update_Key_Buttons();
  };

  keycards::TKey_Writer_Station& station = keycards::Key_Writer_Station();
  station.Usb_Thread = usb_.get();
  station.Hid_Receiver = hid_.get();
  station.Show_Usb_Quarlen_State = [this](bool busy) { Show_Busy(false, busy); };
  station.Show_Hid_Quarlen_State = [this](bool busy) { Show_Busy(true, busy); };
  station.Write_To_Dummy = [](TRoom* room, int number, const TPacketo* key, int position) {
    WRITE_TO_DUMMY_Proc(room, number, key, position);
  };
  station.Log_Usb_Quarlen = [this] { return Log_Usb_Quarlen && Log_Usb_Quarlen(); };
  // A card presented or read, and the cards the writers wrote for the PMS, in the key card
  // popup.
  dispatch_->Show_Key_Card = [](const TPacketo& card) { Key_Card_Windows().Show_Key_Card(card, 0, 0); };
  station.Show_Key_Card = [](const TPacketo& card, int i, int n) { Key_Card_Windows().Show_Key_Card(card, i, n); };
  station.Hide_Next_Key_Msg = [] { Key_Card_Windows().Hide_Write_Key_Msg(); };
  // The writers were made after the QUARLEN rows were read at start: they take them now.
  if (dm1) dm1->Load_Quarlen_Table();
  usb_->start();
}

// The station goes first, as it points to both devices and its handlers capture this object. The
// devices follow, then dispatch_, which their handlers use, and last the writers that dispatch_
// points to.
TStation_Encoders::~TStation_Encoders() {
  keycards::Reset_Key_Writer_Station();
  usb_->Stop();
  usb_->wait(QDeadlineTimer(5000));
  hid_.reset();
  usb_.reset();
  dispatch_.reset();
  writers_.reset();
}

std::array<keycards::Tkey_writer*, 2> TStation_Encoders::Writer_Pair() const {
  return {writers_->Writer(1), writers_->Writer(2)};
}

void TStation_Encoders::Log_Line(const QString& text) {
  if (Log_Usb_Quarlen && Log_Usb_Quarlen()) Debug_Line(text, -1, 0);
}

// Uses the buttons_ left by the last Update_Key_Buttons and does not look at the connections
// again.
void TStation_Encoders::Show_Busy(bool hid, bool busy) {
  if (hid) {
    if (Show_Hid_Image) Show_Hid_Image(Hid_Quarlen_Image(buttons_.key_write, busy));
  } else if (Show_Usb_Image) {
    Show_Usb_Image(Usb_Quarlen_Image(buttons_.key_write, busy));
  }
}

// Either device may still be missing, since a connection change can arrive while the constructor
// or destructor runs; a missing one counts as not connected. buttons_ is stored even when no
// handler is set, because Show_Busy reads it.
void TStation_Encoders::Update_Key_Buttons() {
  int index = -1;
  buttons_ = Key_Buttons_Rule(usb_ && usb_->Connected(), hid_ && hid_->Connected(), Find_Online_Tcp_Quarlen(index),
                              Devices_List.Count() > 0);
  if (Show_Key_Buttons) Show_Key_Buttons(buttons_);
}

}  // namespace zento
