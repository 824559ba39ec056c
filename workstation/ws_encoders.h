#pragma once
// The workstation's own desk card encoders, started when the window first shows: the HID
// receiver with its 31-byte frame analyzer and the USB (D2XX) thread, their state for the
// window (icons, key buttons), and the encoder-packet router: while the link to the
// station is up, each packet goes by its command byte to the key-read wizard, the key
// writer or the key-card popup (Route_Encoder_Packet, form1_logic.h). A change of either
// encoder while the link is down tells the busy writer and the open read wizard (1603,
// wParam 3). Main thread; the transports call back on it.

#include <QString>

#include <functional>
#include <memory>

#include "core/frames/packeto.h"
#include "devicelink/encoder/encoder_transport.h"

namespace zento {
class TComPort_thread;
class TPacket_Receiver;
}  // namespace zento

namespace zento::ws {

class TWs_Encoders {
 public:
  static constexpr uint16_t Hid_Vendor = 0x03EB;   // 1003
  static constexpr uint16_t Hid_Product = 0x2402;  // 9218

  // The real transports (libftdi1 and hidapi), or in tests the given ones. Nothing opens
  // before Start.
  TWs_Encoders(std::unique_ptr<TEncoder_Transport> usb_transport = nullptr,
               std::unique_ptr<TEncoder_Transport> hid_transport = nullptr);
  ~TWs_Encoders();
  TWs_Encoders(const TWs_Encoders&) = delete;
  TWs_Encoders& operator=(const TWs_Encoders&) = delete;

  // Starts the USB thread (the HID receiver looks for its device from the event loop).
  void Start();

  bool Usb_Open() const { return usb_open_; }
  bool Hid_Present() const { return hid_present_; }
  TComPort_thread& Usb() { return *usb_; }
  TPacket_Receiver& Hid() { return *hid_; }

  // The window's parts, set by the owner.
  std::function<bool()> Link_Connected;
  // After a change of either encoder: the icons and key buttons (TForm1.Set_Encoder_State).
  std::function<void(bool usb_open, bool hid_present)> Show_State;
  // A card for the key-card popup.
  std::function<void(const TPacketo& card)> Show_Key_Card;
  // "debug usb": the encoders' byte lines go to the debug list.
  std::function<bool()> Debug_Usb;

  // The router, also for tests: where the packet went (TPacket_Target as an int, 0 none).
  int Route(const TPacketo& packet);

 private:
  void Changed();
  void Log_Line(const QString& text);

  std::unique_ptr<TComPort_thread> usb_;
  std::unique_ptr<TPacket_Receiver> hid_;
  bool usb_open_ = false;
  bool hid_present_ = false;
};

}  // namespace zento::ws
