/*
 * Connects the writing job in logic_ with the station around it. Window messages and timer ticks
 * go into the logic, and the logic calls back through the port methods to reach encoders, room
 * threads, the database and the PMS link. Those partners are looked up at the time of the call and
 * not kept as members, so a part that is absent leads to a skipped action or a failure value.
 */
#include "keycards/key_writer.h"

#include "core/keys/key_content.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/services/arrival_list.h"
#include "core/services/debug_log.h"
#include "core/services/main_window_flags.h"
#include "core/services/pms_interfaces.h"
#include "core/services/workstation_push.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/encoder/comport_thread.h"
#include "devicelink/encoder/quarlen_hid.h"
#include "keycards/fias_key_creation.h"
#include "keycards/key_write_choices_rooms.h"
#include "keycards/key_writer_station.h"
#include "platform/message_ids.h"

namespace zento::keycards {

namespace {

constexpr int XPORT_ENCODER = 1;  // device kind of a network card encoder

}  // namespace

// timer_ is declared before logic_ and so is already built when logic_ receives this object as its
// port. Keep that order in the class.
Tkey_writer::Tkey_writer(int32_t encoder_number, int32_t selector, bool hid, QObject* parent)
    : QObject(parent), MessageReceiver(this), logic_(*this, TEncoder_Config{encoder_number, selector, hid}) {
  // Only a starting value: Set_Timer sets the interval again on each call, and the timer does not
  // run until the logic asks for it.
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, [this] { logic_.Timer_Tick(); });
}

Tkey_writer::~Tkey_writer() {
  // Both sources of calls into logic_, messages and ticks, are shut off here while logic_ still
  // exists. Members are destroyed in reverse order, so logic_ goes before timer_.
  releaseHandle();
  timer_.stop();
}

TRoom* Tkey_writer::Network_Encoder() const { return Network_Encoder_Record(logic_); }

void Tkey_writer::Set_Device(int32_t encoder_number, int32_t device_aa) {
  // The device number may switch the encoder type: a new positive device_aa turns HID off, and
  // Set_Hid(true) puts the selector back to 0. When both are called, the later change decides.
  logic_.Set_Number(encoder_number);
  logic_.Set_Device(device_aa);
}

void Tkey_writer::Set_Hid(bool hid) { logic_.Set_Hid(hid); }

intptr_t Tkey_writer::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // For the two encoder messages wParam is the address of a packet; for WM_XPORT_ANSWER it is a
  // plain done value, and this pointer must not be followed then.
  const auto* packet = reinterpret_cast<const TPacketo*>(wParam);
  switch (msg) {
    case WM_QUARLEN_ANSWER: logic_.On_Quarlen_Answer(packet, lParam); break;
    case WM_QUARLEN_OK: logic_.On_Quarlen_Ok(packet, lParam); break;
    case WM_XPORT_ANSWER: logic_.On_Xport_Answer(wParam, lParam); break;
    default: break;
  }
  return 0;
}

// ---------- the encoder

int Tkey_writer::Check_Encoder(const TEncoder_Config& encoder) {
  // Gives 0 for a ready encoder, -1 when there is none, -2 when it exists without a connection and
  // -3 when the configuration fits no type. The logic negates the value to get its report code, so
  // these numbers can't be changed on their own.
  const TKey_Writer_Station& station = Key_Writer_Station();
  if (encoder.number >= 1 && encoder.selector == 0 && !encoder.hid) {
    if (!station.Usb_Thread) return -1;
    return station.Usb_Thread->Connected() ? 0 : -2;
  }
  if (encoder.hid) {
    if (!station.Hid_Receiver) return -1;
    return station.Hid_Receiver->Connected() ? 0 : -2;
  }
  if (encoder.Network()) {
    // The selector is the AA of a device record, and the kind is part of the search, so a device
    // of another kind with the same AA is not taken for an encoder.
    TRoom* device = Devices_List.Find_By_AA(encoder.selector, XPORT_ENCODER);
    if (!device) return -1;
    return device->THREAD ? 0 : -2;
  }
  return -3;
}

void Tkey_writer::Send_To_Encoder(const TEncoder_Config& encoder, const TPacketo& packet) {
  const TKey_Writer_Station& station = Key_Writer_Station();
  // The result 0 also proves that the thread or receiver used below is not null. There is no
  // return value: a frame that could not be sent is noticed by the logic when the echo does not
  // come.
  if (encoder.Local() && Check_Encoder(encoder) == 0) {
    if (encoder.hid)
      station.Hid_Receiver->Write_Bytes(packet.Frame_Str());
    else
      station.Usb_Thread->send_packet(packet);
    return;
  }
  if (encoder.Network())
    if (TRoom* device = Devices_List.Find_By_AA(encoder.selector, XPORT_ENCODER); device && device->THREAD)
      device->THREAD->Send_Command1(packet);
}

void Tkey_writer::Show_Busy(const TEncoder_Config& encoder, bool busy) {
  const TKey_Writer_Station& station = Key_Writer_Station();
  // Every encoder that is not HID ends up at the USB display, network ones too; the logic
  // therefore calls this for local encoders only.
  const auto& show = encoder.hid ? station.Show_Hid_Quarlen_State : station.Show_Usb_Quarlen_State;
  if (show) show(busy);
}

void Tkey_writer::Set_Timer(bool on, int interval_ms) {
  // Interval first, then start: starting a running QTimer begins its period anew, so the first
  // tick comes a full interval after this call.
  timer_.setInterval(interval_ms);
  if (on)
    timer_.start();
  else
    timer_.stop();
}

// ---------- the room controllers

bool Tkey_writer::Room_Connected(const TRoom* room) const { return room->THREAD != nullptr; }

void Tkey_writer::Send_Save_Id(TRoom* room) {
  // The connection can be gone since the logic asked Room_Connected, so it is tested again; the
  // command is then dropped and the logic's tick limit ends the wait.
  if (room->THREAD) room->THREAD->SEND_SAVE_ID();
}

void Tkey_writer::Send_Write_Key(TRoom* room, int writer_number, int position, const TPacketo& key) {
  if (room->THREAD) room->THREAD->SEND_WRITE_KEY(writer_number, position, key);
}

void Tkey_writer::Write_To_Dummy(TRoom* room, int writer_number, const TPacketo& key, int position) {
  // The hook gets the address of the caller's packet, which for a twin or family room is a local
  // variable. It must copy what it needs after the call.
  if (const auto& write = Key_Writer_Station().Write_To_Dummy) write(room, writer_number, &key, position);
}

// ---------- stored places

uint32_t Tkey_writer::Next_Card_Serial() {
  TDataModuleService* dm = Data_Module();
  // 0 stands for no serial: Build_Key then gives up before a frame is sent.
  return dm ? dm->Next_Card_Serial() : 0;
}

bool Tkey_writer::Save_Written_Staff_Key(TStaffRec* staff, int kind, const QString& key_text, uint32_t key_id,
                                         int32_t flags) {
  TWorkstationPushService* server = Workstation_Push();
  // Without a workstation server the result is false, the same as a failed save.
  return server && server->Save_Written_Staff_Key(staff, kind, key_text, static_cast<int32_t>(key_id), flags);
}

void Tkey_writer::Save_Arrival_Key(int32_t arrival_aa, int slot, uint32_t key_id, const KeyContent20& bytes) {
  // The key is stored before the notification, so that a listener reading the arrival again can
  // find it. The notification goes out even without a data module.
  if (TDataModuleService* dm = Data_Module()) dm->Save_Arrival_Cust_Key(arrival_aa, slot, key_id, bytes);
  Arrival_List().Notify_Arrival_Cust_Changed(arrival_aa, false, false, false);
}

void Tkey_writer::Save_Pms_Key_Row(int32_t guest, uint32_t key_id, int32_t access_mask) {
  if (TDataModuleService* dm = Data_Module()) dm->Save_PMS_Key_Row(guest, key_id, access_mask);
}

int Tkey_writer::First_Empty_Arrival_Key_Kind(int32_t guest) {
  int32_t aa = 0, room_aa = 0;
  std::array<uint32_t, 7> keys{};
  TDataModuleService* dm = Data_Module();
  // Only the seven key ids matter here; the other two outputs are needed just for the call.
  // Kind_None stands both for a failed read and for having no database.
  if (!dm || !dm->Read_Arrival_Cust_Keys(guest, aa, room_aa, keys)) return Kind_None;
  return First_Empty_Key_Kind(keys);
}

// ---------- the PMS link and the popups

void Tkey_writer::Fias_Key_Answer(int code, const FIAS_Rec& request) { Pms_Interfaces().FIAS_Send_Key_Answer(code, request); }

void Tkey_writer::Fias_Send_KA(const FIAS_Rec& request, uint32_t key_id) { Pms_Interfaces().FIAS_Send_KA(request, key_id); }

void Tkey_writer::Show_Key_Card(const TPacketo& key, int next, int total) {
  if (const auto& show = Key_Writer_Station().Show_Key_Card) show(key, next, total);
}

void Tkey_writer::Hide_Next_Key_Msg() {
  if (const auto& hide = Key_Writer_Station().Hide_Next_Key_Msg) hide();
}

bool Tkey_writer::Log_Encoder_On() const {
  const auto& checked = Key_Writer_Station().Log_Usb_Quarlen;
  // The panel is tested first and an unset hook counts as off, so the hook is not called while the
  // debug panel is hidden.
  return Main_Window_Flags().Debug_Panel_Shown() && checked && checked();
}

void Tkey_writer::Log(const QString& text) { Debug_Line(text); }

}  // namespace zento::keycards
