#pragma once
// The main window's encoder frame dispatch: a frame of a desk card encoder routed by its
// command byte to the read wizard, the key writers or the key card popup; the encoder
// icons and the key buttons; the encoders' log lines; and the key writes to virtual
// rooms (rooms without a controller), completed as if a controller had answered.
// Main thread.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

#include "mainwindow/station_pictures.h"
#include "platform/messages.h"

namespace zento {
class TPacketo;
struct TRoom;
namespace keycards {
class TKey_Writers;
}

// Which local encoder a frame came from: a USB frame goes only to the writer of the USB
// encoder, a HID frame only to the writer of the HID encoder.
enum class TEncoder_Transport_Kind { Usb, Hid };

// The image of Quarlen_Img (USB) or Hid_Img when a writer's busy state changes: off while
// the key buttons are disabled, else busy or idle.
int Usb_Quarlen_Image(bool key_write_enabled, bool busy);
int Hid_Quarlen_Image(bool key_write_enabled, bool busy);
// The image when the encoder's connection changes.
inline int Usb_Connection_Image(bool connected) { return connected ? Usb_Img_Idle : Usb_Img_Off; }
inline int Hid_Connection_Image(bool connected) { return connected ? Hid_Img_Idle : Hid_Img_Off; }

struct TKey_Buttons {
  bool key_write = false;  // BTN_KEY_WRITE, and BTN_KEY_READ with it
  bool special = false;    // SPECIAL_BTN, and Special_Btn_Delete with it
};
// The key buttons: an encoder connected on USB, on HID or on the network; the special
// devices' buttons: the special-device list is not empty.
TKey_Buttons Key_Buttons_Rule(bool usb_connected, bool hid_connected, bool network_encoder_online,
                              bool special_devices);

// The encoders' debug lines (category 0, no room); nothing unless "Log Usb Quarlen" is
// checked. The hex texts never show a key's content (Encoder_Log_Hex).
QString Usb_Sent_Line(const QString& hex_text);
QString Usb_Received_Line(const QString& hex_text);
QString Hid_Text_Line(const QString& text);
QString Hid_Data_Line(const QByteArray& bytes);

// The key slot 1..7 of a key job's position code; 0 for an invalid one.
int Key_Index_To_Slot(int key_index);

class TEncoder_Dispatch {
 public:
  explicit TEncoder_Dispatch(keycards::TKey_Writers* writers) : writers_(writers) {}

  // The key card popup for a card presented or read.
  std::function<void(const TPacketo& packet)> Show_Key_Card;

  // DispatchEncoderPacket: routes one packet of a local encoder (all sends synchronous).
  void DispatchEncoderPacket(const TPacketo& packet, TEncoder_Transport_Kind from);
  // The HID analyzer's frame: bytes 1 .. high - 1 into packet positions 1 onward.
  void Hid_Frame_Received(const QByteArray& frame, int high);

 private:
  keycards::TKey_Writers* writers_;
};

// TForm1.WRITE_TO_DUMMY_Proc: a key written (or erased) for the room by key writer
// `writer_number` (1..9), or by a workstation's encoder. A room that is not virtual is
// answered with a time-out. A virtual room stores the slot's key (key id, access flags,
// its key columns) and is answered with success; when nothing can be stored (database
// disconnected, AA 0, an invalid key index) the answer is failure. The answers go to the
// waiting settings window, else to the busy writers of that number, and (virtual rooms)
// to the workstations as 1622.
void WRITE_TO_DUMMY_Proc(TRoom* room, int writer_number, const TPacketo* packet, int key_index);

// TForm1.Set_Virtual_Room_Clean: a virtual room that is not a family parent is set clean
// (its controller would report it otherwise) and repainted.
void Set_Virtual_Room_Clean(TRoom* room);

}  // namespace zento
