#pragma once
// The main station's desk card encoders and key writers: the USB encoder thread, the HID
// receiver with its frame analyzer, the two key writers with their service, and the
// encoder frame dispatch between them. Made after the database is up (the writers take
// their QUARLEN rows then) and freed before it goes; without a device both encoders run
// and wait for one. Main thread.
//
// The window parts it drives (the encoder icons, the key buttons, the "Log Usb Quarlen"
// box) are handlers the main window sets; unset, nothing is shown. The cards go to the
// key card popup of the key cards' windows (mainwindow/services/key_card_windows.h).

#include <QObject>

#include <array>
#include <functional>
#include <memory>

#include "devicelink/encoder/encoder_transport.h"
#include "keycards/key_writers.h"
#include "station/encoder_dispatch.h"

namespace zento {

class TComPort_thread;
class TPacket_Receiver;

class TStation_Encoders {
 public:
  // The real transports (libftdi1 and hidapi), or in tests the given ones. The writers
  // install their service themselves unless the owner's install table does
  // (keycards/key_writers.h).
  TStation_Encoders(std::unique_ptr<TEncoder_Transport> usb_transport = nullptr,
                    std::unique_ptr<TEncoder_Transport> hid_transport = nullptr,
                    keycards::TInstall_Service writers_install = keycards::TInstall_Service::Itself);
  ~TStation_Encoders();
  TStation_Encoders(const TStation_Encoders&) = delete;
  TStation_Encoders& operator=(const TStation_Encoders&) = delete;

  keycards::TKey_Writers& Writers() { return *writers_; }
  // Writers 1 and 2, as the encoder setup takes them.
  std::array<keycards::Tkey_writer*, 2> Writer_Pair() const;
  TEncoder_Dispatch& Dispatch() { return *dispatch_; }
  TComPort_thread& Usb() { return *usb_; }
  TPacket_Receiver& Hid() { return *hid_; }

  // The window's parts.
  std::function<void(int image)> Show_Usb_Image;   // Quarlen_Img
  std::function<void(int image)> Show_Hid_Image;   // Hid_Img
  std::function<void(const TKey_Buttons& buttons)> Show_Key_Buttons;
  std::function<bool()> Log_Usb_Quarlen;

  // TForm1.Update_Key_Buttons.
  void Update_Key_Buttons();

 private:
  void Log_Line(const QString& text);
  void Show_Busy(bool hid, bool busy);

  std::unique_ptr<keycards::TKey_Writers> writers_;
  std::unique_ptr<TEncoder_Dispatch> dispatch_;
  std::unique_ptr<TComPort_thread> usb_;
  std::unique_ptr<TPacket_Receiver> hid_;
  TKey_Buttons buttons_;
};

}  // namespace zento
