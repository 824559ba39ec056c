// The loop pass of a connection thread (every 15 ms): the answer wait and its time-outs,
// the next queued command, the idle push of pending key packages, and the no-data check
// on every 101st pass. A thread with nothing to do does not wake for the passes between:
// it waits until the next one that has work (msUntilWork) and counts the passes that went
// by, so that ten thousand idle connections cost no processor time.
//
// No command is sent twice: a command waits for its kind's time-out, or for the plain
// 330 ms after it was sent once its answer came (the answer handlers set the wait kind
// to 0); only a pending key package goes again, by the idle push, until the controller
// confirms it.

#include "core/routines/date_routines.h"
#include "core/events/event_codes.h"
#include "core/frames/packeto.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/services/key_writer.h"
#include "core/services/main_window_flags.h"
#include "core/link_settings.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/services/packet_debug_window.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/ifc_door_result.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"

#include <algorithm>

namespace zento {

namespace {

constexpr uint32_t No_Data_Check_Passes = 101;

// The frame that pushes a pending package into slot n: command 100, the slot's position,
// the 20 key bytes. Empty unless the package holds exactly 20 bytes and n is 1..7.
QByteArray Package_Frame(int n, const QByteArray& package) {
  if (!Valid_Slot(n) || package.size() != 20) return {};
  TPacketo packet;
  packet.Set_Byte(Pos_X, CMD_WRITE_KEY);
  packet.Set_Byte(Pos_Y, Slot_Position_Codes[n - 1]);
  for (int i = 0; i < 20; ++i) packet.Set_Byte(Pos_D1 + i, static_cast<uint8_t>(package[i]));
  return packet.Frame_Str();
}

}  // namespace

bool TClientThread::Impl::loopPass() {
  serviceQueue();
  return countPasses(1);
}

void TClientThread::Impl::serviceQueue() {
  TRoom* r = room.load();
  const uint8_t kind = wait_kind.load();
  if (kind == WAIT_PLAIN) answer_timeout = Plain_Time_Out;
  if (waiting && Ticks_Since(send_tick) > static_cast<uint32_t>(answer_timeout)) {
    waiting = false;
    runTimeoutHandler(kind);
  }

  if (!waiting && r) {
    const std::optional<TCommandsRec> next = commands.Take_First();
    if (next)
      sendCommand(r, *next);
    else if (r->HAS_PACKAGES.Hint() && Link_Settings()->CONTR_YES)
      idlePush(r);
  }
}

bool TClientThread::Impl::countPasses(uint32_t n) {
  pass_count += n;
  if (pass_count < No_Data_Check_Passes) return true;
  pass_count = 0;
  TRoom* r = room.load();
  if (!r || Main_Window_Flags().Network_Setup_Phase()) return true;
  if (r->XPORT_TYPE == XPORT_QUARLEN || r->XPORT_TYPE == -1 || self.Is_Upgrading()) return true;
  if (!checkNoData(r)) return true;
  self.Log(r->TITLE + QStringLiteral(": ") + QString::number(No_Data_Timeout_Ms / 1000) +
           QStringLiteral(" sec timeout (no data => dead chip)"));
  return !Link_Settings()->CONTR_YES;
}

int TClientThread::Impl::msUntilWork(uint32_t counted_at) const {
  const uint32_t pass_ms = static_cast<uint32_t>(Loop_Interval_Ms);
  // The pass of the next no-data check.
  const uint32_t check_at = (No_Data_Check_Passes - pass_count) * pass_ms;
  const uint32_t since_counted = Ticks_Since(counted_at);
  uint32_t until = check_at > since_counted ? check_at - since_counted : 0;
  if (waiting) {
    // The first pass after the time-out has passed (strictly more).
    const uint32_t timeout = static_cast<uint32_t>(answer_timeout) + 1;
    const uint32_t since_send = Ticks_Since(send_tick);
    until = std::min(until, timeout > since_send ? timeout - since_send : 0);
  } else if (TRoom* r = room.load()) {
    if (commands.Count() > 0 || (r->HAS_PACKAGES.Hint() && Link_Settings()->CONTR_YES)) until = 0;
  }
  return static_cast<int>(until);
}

void TClientThread::Impl::sendCommand(TRoom* r, const TCommandsRec& command) {
  waiting = true;
  if (Main_Window_Flags().Debug_Panel_Shown()) {
    const uint8_t x = command.PACKET.size() > Pos_X ? static_cast<uint8_t>(command.PACKET[Pos_X]) : 0;
    if (x == CMD_WRITE_KEY) {
      const int position = static_cast<uint8_t>(command.PACKET[Pos_Y]);
      self.Log(QStringLiteral("    Sending key[%1]: %2").arg(Key_Position_To_Slot(position))
                   .arg(Key_Id_Text(command.PACKET.mid(Pos_D1, 20))) + roomSuffix(r));
    } else {
      const bool carries_key = x >= CMD_READ_QUARLEN && x <= CMD_OK_WRITE_FROM_QUARLEN;
      self.Log(QStringLiteral("    Sending command ") + Room_Command_Name(x) + roomSuffix(r));
      self.Log(QStringLiteral("    sending bytes: ") +
               (carries_key ? Masked_Frame_Text(command.PACKET) : command.Hex_Text()) + roomSuffix(r));
    }
  }
  wait_kind = command.WAIT_KIND;
  answer_timeout = command.TIME_OUT;
  send_tick = Get_Tick_Count();
  send(command.PACKET);
}

void TClientThread::Impl::idlePush(TRoom* r) {
  int slot = 0;
  QByteArray package;
  self.Synchronize([&] {
    if (room.load() != r) return;
    if (r->SAVED_ID) {
      for (int n = 1; n <= Key_Slot_Count && slot == 0; ++n) {
        if (!r->Slot(n).PACKAGE.isEmpty()) {
          slot = n;
          package = r->Slot(n).PACKAGE;
        }
      }
    }
    // Nothing can go (no package, or the identity not saved): sleep until a package or
    // the identity save raises the hint again.
    if (slot == 0) r->HAS_PACKAGES.Clear_Hint();
  });
  if (slot == 0) return;
  self.Log(QStringLiteral("          Sending pckt[%1]: %2").arg(slot).arg(Key_Id_Text(package)) + roomSuffix(r));
  const QByteArray frame = Package_Frame(slot, package);
  if (frame.isEmpty()) return;
  waiting = true;
  wait_kind = WAIT_KEY_PUSH;
  answer_timeout = Key_Time_Out;
  send_tick = Get_Tick_Count();
  send(frame);
}

void TClientThread::Impl::runTimeoutHandler(uint8_t kind) {
  if (kind == WAIT_UPGRADE)
    upgradeFailed(false);
  else if (kind == WAIT_CLEAR_KEYS)
    clearKeyTimeout();
  else if (Is_Key_Answer_Kind(kind))
    writeKeyTimeout(kind);
}

void TClientThread::Impl::clearKeyTimeout() {
  TRoom* r = room.load();
  if (r) {
    self.Synchronize([&] {
      if (room.load() != r || !r->CLEAR_KEYS_PENDING) return;
      self.Save_Gegonos(r->AA, EV_KEY_ERASE_ERROR, 0, QString(), QString());
      r->CLEAR_KEYS_PENDING = false;
    });
    if (r->AA > 0)
      PostMessage(Window_Handles().Settings_Window(), WM_XPORT_ANSWER, 0, r->AA);
  }
  self.Log(QStringLiteral("**** Clear_Key_Timeout *****"));
}

void TClientThread::Impl::notifyKeyResult(TRoom* r, uint8_t kind, bool done) {
  if (kind != WAIT_KEY && (kind < WAIT_KEY_JOB_FIRST || kind > WAIT_KEY_JOB_LAST)) return;
  const WindowHandle settings = Window_Handles().Settings_Window();
  const uintptr_t result = done ? 1 : 0;
  if (kind == WAIT_KEY && r->XPORT_TYPE >= XPORT_AUTOMATION && r->XPORT_TYPE <= XPORT_SHOP)
    PostMessage(settings, WM_XPORT_ANSWER, result, r->AA);
  if (settings != No_Window && Is_Position_Kind(kind)) {
    PostMessage(settings, WM_XPORT_ANSWER, result, r->AA);
  } else if (r->KEY_JOB >= 1 && r->KEY_JOB <= 9) {
    for (WindowHandle writer : Key_Writers().Busy_Key_Writers_Numbered(r->KEY_JOB))
      PostMessage(writer, WM_XPORT_ANSWER, result, r->AA);
    r->KEY_JOB = -1;
  }
}

void TClientThread::Impl::writeKeyTimeout(uint8_t kind) {
  TRoom* r = room.load();
  if (!r || r->AA <= 0) return;
  self.Synchronize([&] {
    if (room.load() != r) return;
    if (const int n = Wait_Kind_Slot(kind)) {
      // The package sent is not pushed again unless it changed meanwhile.
      TKeySlot& slot = r->Slot(n);
      if (slot.SENT_PACKAGE == slot.PACKAGE) {
        slot.SENT_PACKAGE.clear();
        slot.PACKAGE.clear();
      }
    }
    notifyKeyResult(r, kind, false);
    if (r->HAS_PACKAGES) {
      self.Save_Gegonos(r->AA, EV_KEY_UPDATE_ERROR, 0, QString(), QString());
      r->HAS_PACKAGES = false;
    }
    if (!Is_Position_Kind(kind)) Post_Main(WM_ROOM_KEY_RESULT_TO_CLIENTS, 0, r->AA);
  });
  self.Log(QStringLiteral("**** Write_Key_Timeout *****"));
}

bool TClientThread::Impl::upgradeFailed(bool repeated) {
  TRoom* r = room.load();
  const int32_t offset = upgrade_idx.load();
  self.Log((repeated ? QStringLiteral("**** ERROR while upgading (2 times same packet). Upgrade_Idx = %1 *****")
                     : QStringLiteral("**** TIMEOUT while upgading. Upgrade_Idx = %1 *****"))
               .arg(offset) +
           QStringLiteral(" - ") + (r ? r->TITLE : QString()));
  upgrade_idx = 0;
  repeat_idx = 0;
  // The upgrade is over: the room takes commands again.
  wait_kind = WAIT_PLAIN;
  PostMessage(Window_Handles().Settings_Window(), WM_UPGRADE_PROGRESS, 0, r ? r->AA : 0);
  if (r) {
    self.Save_Gegonos(r->AA, EV_UPGRADE_FAILED, 0, QString(), QString());
    if (!repeated) Post_Main(WM_ROOM_CHANGED, Room_Message_Param(r), CHANGED_NAMES);
  }
  return repeated;
}

bool TClientThread::Impl::checkNoData(TRoom* r) {
  // A thread held up (the main thread busy with a whole hotel's reports) finds the
  // controller's data waiting in the socket: that is no silence.
  const bool timed_out = Ticks_Since(last_data_tick.load()) > No_Data_Timeout_Ms && !socketHasInput();
  int32_t door_client = 0;
  {
    auto live = r->Lock_Live();
    if (live->OPEN_DOOR_WAIT > 0) --live->OPEN_DOOR_WAIT;
    if (live->PMS_OPEN_DOOR_WAIT > 0 && --live->PMS_OPEN_DOOR_WAIT == 0 && live->PMS_OPEN_DOOR_CLIENT != 0) {
      door_client = live->PMS_OPEN_DOOR_CLIENT;
      live->PMS_OPEN_DOOR_CLIENT = 0;
    }
  }
  if (door_client != 0) Post_Ifc_Door_Result(door_client, r->AA, -1);
  if (!timed_out) return false;

  const bool controllers_on = Link_Settings()->CONTR_YES;
  // Reported once, when it stops answering.
  if (moveState(TLink_State::Answering, TLink_State::Silent)) {
    Post_Main(WM_CHIP_STATE, Room_Message_Param(r), 1);
    Post_Main(WM_ROOM_CHANGED, Room_Message_Param(r), CHANGED_NAMES);
    if (Debug_Window_Shows(r->AA))
      PostMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_TCP_TIME, static_cast<uintptr_t>(r->AA),
                  static_cast<intptr_t>(last_data_tick.load()));
    if (controllers_on) self.Save_Gegonos(r->AA, EV_NO_RESPONSE, 0, QString(), QString());
  }
  return controllers_on;
}

}  // namespace zento
