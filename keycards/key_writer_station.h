#pragma once
// What the main station gives the key writers: its local encoders (the USB encoder
// thread, the HID receiver) and the main window's parts a writer reaches (the encoder
// icons, the key writes to virtual rooms, the key card popups, the "Log Usb Quarlen"
// box). The main window fills it at start and empties it before it frees the encoders;
// without it a writer has no local encoder and shows nothing.

#include <functional>

namespace zento {
class TComPort_thread;
class TPacket_Receiver;
class TPacketo;
struct TRoom;
}  // namespace zento

namespace zento::keycards {

struct TKey_Writer_Station {
  TComPort_thread* Usb_Thread = nullptr;
  TPacket_Receiver* Hid_Receiver = nullptr;
  // The busy state of a local writer on the USB or the HID encoder icon.
  std::function<void(bool busy)> Show_Usb_Quarlen_State;
  std::function<void(bool busy)> Show_Hid_Quarlen_State;
  // TForm1.WRITE_TO_DUMMY_Proc: completes a key write for a virtual room.
  std::function<void(TRoom* room, int writer_number, const TPacketo* key, int position)> Write_To_Dummy;
  // The key card popup (next and total 0: no numbers) and the next-key popup.
  std::function<void(const TPacketo& key, int next, int total)> Show_Key_Card;
  std::function<void()> Hide_Next_Key_Msg;
  // The debug panel's "Log Usb Quarlen" box is checked.
  std::function<bool()> Log_Usb_Quarlen;
};

TKey_Writer_Station& Key_Writer_Station();
// Tests: everything empty again.
void Reset_Key_Writer_Station();

}  // namespace zento::keycards
