// The commands other parts send to a room controller, special device or network card
// encoder: each builds its frame and appends it to the thread's queue, with its wait kind
// and answer time-out, and returns at once; the loop sends it (client_thread_loop.cpp).
// Main thread, except Send_Command2 and SEND_DIRTY, which the status handlers also call
// on the connection thread.

#include "core/keys/key_content.h"
#include "core/events/language.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/link_settings.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/services/settings_window.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr int LANG_NOT_WHILE_UPGRADING = 28;  // "Data transmission is not possible while upgrading."

// Besides XPORT_ROOM this accepts a numeric range, so a kind numbered between XPORT_AUTOMATION and
// XPORT_SHOP counts as a controller for the PLC and "my room" senders.
bool Is_Controller_Kind(int16_t kind) { return kind == XPORT_ROOM || (kind >= XPORT_AUTOMATION && kind <= XPORT_SHOP); }

// The parameter of CMD_SAVE_ID by device kind; -1 for kinds that get none.
int Save_Id_Parameter(int16_t kind) {
  switch (kind) {
    case XPORT_ROOM: return 255;
    case XPORT_AUTOMATION: return 7;
    case XPORT_PARKING: return 0;
    case XPORT_MAIN_DOOR: return 1;
    case XPORT_SHOP: return 6;
    // The access kinds get their parameter by arithmetic, so it depends on their numeric values:
    // renumbering them changes the byte that is sent.
    default: return kind >= XPORT_ACCESS1 && kind <= XPORT_ACCESS4 ? kind - 3 : -1;
  }
}

QByteArray Command_Frame(uint8_t command, uint8_t parameter) {
  TPacketo packet;
  packet.Set_Byte(Pos_X, command);
  packet.Set_Byte(Pos_Y, parameter);
  return packet.Frame_Str();
}

}  // namespace

// Tests the wait kind in force at this moment, not what is queued. A refusal is logged under the
// given name, and the caller then drops its command instead of keeping it for later.
bool TClientThread::Impl::notUpgrading(const QString& name) {
  if (wait_kind.load() != WAIT_UPGRADE) return true;
  self.Log(name + QStringLiteral(": ") + Lang_Table[LANG_NOT_WHILE_UPGRADING]);
  return false;
}

void TClientThread::Impl::queue(const QByteArray& frame, uint8_t kind, int32_t time_out) {
  // The command goes in before the wake, so a loop that wakes finds it in the queue.
  commands.Add(TCommandsRec(frame, kind, time_out));
  waiter.wake();
}

int TClientThread::Queued_Commands() const {
  return d->commands.Count();
}

void TClientThread::Send_Command1(const TBase_Packeto& packet) {
  // This check and the one in Send_Command2 refuse a command without a connection; the senders
  // that call d->queue directly do not ask for one.
  if (!d->isConnected()) {
    Log(QStringLiteral("Send_Command1: tried to send before creation or connect"));
    return;
  }
  if (!d->notUpgrading(QStringLiteral("Send command"))) return;
  d->queue(packet.Frame_Str(), WAIT_PLAIN, Plain_Time_Out);
}

void TClientThread::Send_Command2(uint8_t command, uint8_t parameter) {
  if (!d->isConnected()) {
    Log(QStringLiteral("Send_Command2: tried to send before creation or connect"));
    return;
  }
  if (!d->notUpgrading(QStringLiteral("Send_Command"))) return;
  d->queue(Command_Frame(command, parameter), WAIT_PLAIN, Plain_Time_Out);
}

void TClientThread::SEND_SAVE_ID() {
  if (!d->notUpgrading(QStringLiteral("SEND_SAVE_ID")) || !Link_Settings()->CONTR_YES) return;
  TRoom* room = Room();
  if (!room) return;
  const int parameter = Save_Id_Parameter(room->XPORT_TYPE);
  // The test must come before the cast: as a uint8_t, -1 would become 255, which is the parameter
  // of XPORT_ROOM.
  if (parameter < 0) return;
  d->queue(Command_Frame(CMD_SAVE_ID, static_cast<uint8_t>(parameter)), WAIT_PLAIN, Plain_Time_Out);
}

void TClientThread::SEND_READ_PLC() {
  if (!d->notUpgrading(QStringLiteral("SEND_READ_PLC"))) return;
  TRoom* room = Room();
  if (!room || !Is_Controller_Kind(room->XPORT_TYPE)) return;
  TPLC_Packeto packet;
  packet.Set_Byte(Pos_X, CMD_PLC_READ);
  d->queue(packet.Frame_Str(), WAIT_PLAIN, Plain_Time_Out);
}

void TClientThread::SEND_WRITE_PLC(const TPLC_Packeto& packet) {
  if (!d->notUpgrading(QStringLiteral("SEND_WRITE_PLC"))) return;
  TRoom* room = Room();
  if (!room || !Is_Controller_Kind(room->XPORT_TYPE)) return;
  TPLC_Packeto frame;
  frame.Assign(packet);
  // Set after Assign, so the write command replaces whatever the caller's packet holds at that
  // position; the caller's packet itself stays unchanged.
  frame.Set_Byte(Pos_X, CMD_PLC_WRITE);
  d->queue(frame.Frame_Str(), WAIT_PLAIN, Plain_Time_Out);
}

bool TClientThread::SEND_FIRMWARE_UPGRADE() {
  if (!d->notUpgrading(QStringLiteral("SEND_FIRMWARE_UPGRADE"))) return false;
  const QByteArray image = Settings_Form().Firmware_Image();
  // The controller asks for blocks up to the image's end; a short image would run out.
  if (image.size() != Firmware_Size) {
    Log(QStringLiteral("SEND_FIRMWARE_UPGRADE: no firmware image of %1 bytes").arg(Firmware_Size));
    return false;
  }
  // The progress fields are reset before the command is queued, because the connection thread may
  // take it as soon as Add_Upgrade returns.
  d->upgrade_idx = 0;
  d->repeat_idx = 0;
  d->upgrade_finished = false;
  d->commands.Add_Upgrade(TCommandsRec(Command_Frame(CMD_FIRMWARE_UPGRADE, CMD_FIRMWARE_UPGRADE), WAIT_UPGRADE,
                                       Upgrade_Time_Out),
                          image);
  // Add_Upgrade goes to the command queue directly, past d->queue, so the loop has to be woken
  // here.
  d->waiter.wake();
  TRoom* room = Room();
  if (room && room->XPORT_TYPE != XPORT_QUARLEN && room->XPORT_TYPE != -1)
    Post_Main(WM_ROOM_CHANGED, Room_Message_Param(room), CHANGED_NAMES);
  return true;
}

void TClientThread::SEND_WRITE_KEY(int key_writer, int position, const TPacketo& key) {
  if (!d->notUpgrading(QStringLiteral("SEND_WRITE_KEY")) || !Link_Settings()->CONTR_YES) return;
  // Gives slot 0 for a position without a key slot. Slot 1 waits with WAIT_KEY and slot n from 2
  // up with kind n + 3, so slot 2 gives 5 and slot 7 gives 10; Wait_Kind_Slot turns these back
  // into slots. Positions 3, 4 and 5 have kinds of their own when they map to no slot.
  const int slot = Key_Position_To_Slot(position);
  uint8_t kind = 0;
  if (slot == 1)
    kind = WAIT_KEY;
  else if (slot >= 2)
    kind = static_cast<uint8_t>(slot + 3);
  else if (position == 3)
    kind = WAIT_KEY_POSITION_3;
  else if (position == 4)
    kind = WAIT_KEY_POSITION_4;
  else if (position == 5)
    kind = WAIT_KEY_POSITION_5;
  // No kind was found, so the position is neither a slot's nor 3, 4 or 5. Nothing has been changed
  // or queued yet.
  if (kind == 0) {
    Log(QStringLiteral("SEND_WRITE_KEY: wrong Posi parameter"));
    return;
  }
  TRoom* room = Room();
  if (!room) return;
  const QByteArray content = key.Get_Key_Str();
  TPacketo packet;
  packet.Set_Byte(Pos_X, CMD_WRITE_KEY);
  packet.Set_Byte(Pos_Y, static_cast<uint8_t>(position));
  for (int i = 0; i < Key_Content_Size; ++i) packet.Set_Byte(Pos_D1 + i, static_cast<uint8_t>(content[i]));
  // The record is changed on the main thread and before the frame is queued, so it already
  // describes this key when an answer comes. Room() is compared again inside, since the thread's
  // room may have changed in the meantime.
  Synchronize([&] {
    if (Room() != room) return;
    room->KEY_JOB = key_writer;
    // Positions without a slot record only the key job; there is no package to store for them.
    if (slot == 0) return;
    TKeySlot& s = room->Slot(slot);
    s.PACKAGE = content;
    s.SENT_PACKAGE = content;
    s.PKG_LOCAL = false;
    // Makes the idle push look at the room's packages again, as Set_Saved_Id does.
    room->HAS_PACKAGES.Raise_Hint();
  });
  d->queue(packet.Frame_Str(), kind, Key_Time_Out);
}

void TClientThread::SEND_CLEAR_KEYS() {
  if (!d->notUpgrading(QStringLiteral("SEND_CLEAR_KEYS"))) return;
  TPacketo packet;
  packet.Set_Byte(Pos_X, CMD_CLEAR_KEYS);
  packet.Set_Byte(Pos_Y, 0);
  for (int i = 0; i < Key_Content_Size; ++i) packet.Set_Byte(Pos_D1 + i, 0xFF);
  // The pending mark is set before the frame is queued, so it stands before an answer can arrive.
  // Without a room the mark is skipped, but the frame is still queued.
  if (TRoom* room = Room()) {
    Synchronize([&] {
      if (Room() == room) room->CLEAR_KEYS_PENDING = true;
    });
  }
  d->queue(packet.Frame_Str(), WAIT_CLEAR_KEYS, Clear_Keys_Time_Out);
}

void TClientThread::SEND_MAKE_MY_ROOM() {
  if (!d->notUpgrading(QStringLiteral("SEND_MAKE_MY_ROOM"))) return;
  TRoom* room = Room();
  if (!room || !Is_Controller_Kind(room->XPORT_TYPE)) return;
  // Going through Send_Command2 adds the connection check, which this method does not make itself.
  Send_Command2(CMD_MAKE_MY_ROOM, 0);
}

void TClientThread::SEND_DIRTY(uint8_t parameter, uint8_t requester, uint8_t flag) {
  if (!Link_Settings()->CONTR_YES) return;
  if (TRoom* room = Room()) {
    Synchronize([&] {
      if (Room() != room) return;
      // Requester and flag stay in the record; only the parameter is sent. Move_OnHold_Customers
      // later reads DIRTY_BY and passes 2 for DIRTY_BY_OPERATOR, otherwise 1.
      room->DIRTY_BY = requester;
      room->DIRTY_FLAG = flag;
    });
  }
  Send_Command2(CMD_DIRTY, parameter);
}

}  // namespace zento
