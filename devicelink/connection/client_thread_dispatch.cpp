// The data handler of a connection thread: the bytes of one data event are cut into
// frames (devicelink/connection/frame_reader.h), each frame is handled by its command byte and the
// device kind of the connection, and everything they changed is posted to the main window
// as one room-changed mask.

#include "core/keys/key_content.h"
#include "core/events/language.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/services/main_window_flags.h"
#include "core/link_settings.h"
#include "devicelink/connection/client_thread_impl.h"
#include "devicelink/connection/report_frames.h"
#include "devicelink/services/window_handles.h"
#include "devicelink/status/device_status_report.h"
#include "devicelink/status/room_status_report.h"
#include "platform/message_ids.h"

#include <utility>

namespace zento {

namespace {

// One total for all the connection threads, so it is atomic; relaxed order is enough because no
// other data is published through it.
std::atomic<int64_t> frames_handled{0};

QByteArray Frame_Bytes_Of(const FrameBytes& frame) {
  return QByteArray(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
}

// The outputs whose thermostat marks a special device keeps: nine for an automation
// controller on a module that drives nine, else three.
int Device_Outputs(const TRoom* room) {
  // For example, an automation controller with MOD_KIND 2 gets IO_Count outputs, or 3 when its
  // room has PLAIN_MODULE set; any other device kind gets 3 whatever the module.
  if (room->XPORT_TYPE != XPORT_AUTOMATION) return 3;
  const int module_kind = Link_Settings()->MOD_KIND;
  if (module_kind == 1 || (module_kind == 2 && !room->PLAIN_MODULE)) return IO_Count;
  return 3;
}

}  // namespace

void TClientThread::Impl::dataArrived(const QByteArray& bytes) {
  bytesArrived(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  handleFrames();
}

void TClientThread::Impl::bytesArrived(const char* data, std::size_t size) {
  // The tick is set before the size check, so even an empty event restarts the silence that
  // checkNoData measures.
  setLastDataTick(Get_Tick_Count());
  if (size == 0) return;
  TRoom* r = room.load();
  // The move succeeds only from Silent, so the notice goes out once per silence and not with each
  // read. It pairs with checkNoData, which moves the state back and posts the same message with 1.
  if (moveState(TLink_State::Silent, TLink_State::Answering) && r) {
    // The controller is alive (again).
    Post_Main(WM_CHIP_STATE, Room_Message_Param(r), 0);
    arrived_mask |= CHANGED_NAMES;
  }
  // With no room attached the bytes are dropped here, as no device kind could tell how to handle
  // them.
  if (r) reader.Append(reinterpret_cast<const uint8_t*>(data), size);
}

void TClientThread::Impl::handleFrames() {
  TRoom* r = room.load();
  // Takes the bits left by bytesArrived and clears them in one step, so a later call does not post
  // them again.
  uint32_t mask = std::exchange(arrived_mask, 0u);
  if (r) {
    FrameBytes frame;
    // A room detached meanwhile is left alone; its bytes go with the connection.
    while (room.load() == r && reader.Next_Frame(frame)) {
      // Handling a long burst takes time; a fresh tick for each frame keeps that time from
      // counting as silence.
      setLastDataTick(Get_Tick_Count());
      const uint8_t command = frame[Pos_X];
      // PLC frames skip handleFrame, so pckt and prev_pckt keep the last ordinary frames, and no
      // changed bits come from them.
      if (command == CMD_PLC_READ || command == CMD_PLC_WRITE) {
        handlePlcFrame(r, frame);
        frames_handled.fetch_add(1, std::memory_order_relaxed);
        continue;
      }
      // Bits are joined, not counted: ten reports that change the same column still end in one
      // post with one bit.
      mask |= handleFrame(r, frame);
      frames_handled.fetch_add(1, std::memory_order_relaxed);
      SendMessage(Window_Handles().Packet_Debug_Window(), WM_DEBUG_PACKET, static_cast<uintptr_t>(r->AA),
                  reinterpret_cast<intptr_t>(r));
    }
  }
  // The room is compared again because it may have been detached during the loop; its changes are
  // then not posted.
  if (mask != 0 && r && room.load() == r) Post_Main(WM_ROOM_CHANGED, Room_Message_Param(r), static_cast<intptr_t>(mask));
}

int64_t TClientThread::Frames_Handled() { return frames_handled.load(std::memory_order_relaxed); }

void TClientThread::Impl::handlePlcFrame(TRoom* r, const FrameBytes& frame) {
  plc_pckt.loadCheckedFrame(frame);
  if (Main_Window_Flags().Debug_Panel_Shown())
    self.Log(frameLabel(r) + QStringLiteral(" (PLC)    : ") + Bytes_Hex_Text(Frame_Bytes_Of(frame)));
  // The main window and the PLC windows tell a read answer (1) from an acknowledged
  // write (2) by lParam: the copy list counts only the acknowledgements.
  const intptr_t answer = frame[Pos_X] == CMD_PLC_WRITE ? 2 : 1;
  SendMessage(mainWindowHandle(), WM_PLC_ANSWER, static_cast<uintptr_t>(r->AA), answer);
}

uint32_t TClientThread::Impl::handleFrame(TRoom* r, const FrameBytes& frame) {
  // Must come first: the code below reads the command and the status from pckt, not from the
  // frame.
  Load_Next_Frame(pckt, prev_pckt, prev_pckt_flag, frame);

  const uint8_t command = pckt.Get_Byte(Pos_X);
  if (command == CMD_MONITOR) last_status_z3 = pckt.Get_Byte(Pos_Z3);
  // Answered before the device kind is looked at, so it works for a room whose kind is still -1,
  // and it leaves temperatures and marks alone.
  if (command == CMD_SAVE_ID) {
    answerSaveId();
    return 0;
  }
  const int16_t kind = r->XPORT_TYPE;
  uint32_t mask = 0;
  if (kind != XPORT_QUARLEN && kind != -1) mask |= temperatureAndVersion(r);

  if (kind == XPORT_ROOM) {
    // A room controller has its marks read for all IO_Count outputs; the other devices below pass
    // their own output count and another changed bit.
    mask |= thermostat(r, IO_Count, CHANGED_TEMPER);
    switch (command) {
      case CMD_WRITE_KEY: return mask | answerWriteKey(r);
      case CMD_MONITOR: {
        int airc_direction = 0;
        // The direction stays 0 unless the status handler sets it, and 0 means there is no line
        // for the air conditioning log.
        mask |= DO_MONITOR_ROOM(self, airc_direction);
        const TMainWindowFlagsService& flags = Main_Window_Flags();
        if (airc_direction != 0 && flags.Debug_Panel_Shown() && flags.Airc_Log_Checked())
          self.Write_Airc_Log(frameLabel(r) + QStringLiteral(": ") + Masked_Frame_Text(Frame_Bytes_Of(frame)),
                              airc_direction);
        return mask;
      }
      case CMD_CLEAR_KEYS: return mask | answerClearKeys(r);
      case CMD_DIRTY: return mask | answerDirty(r);
      case CMD_MAKE_MY_ROOM: return mask | answerMakeMyRoom(r);
      case CMD_UPGRADE_NEEDS_NEXT:
      case CMD_UPGRADE_NEEDS_SAME:
      case CMD_UPGRADE_END: return mask | answerUpgrade(r);
      default:
        // An unexpected command is only logged; what the temperature and thermostat steps changed
        // before it is still returned and posted.
        self.Log(QStringLiteral("** Ηρθε μη αναμενόμενο πακέτο από ΔΩΜΑΤΙΟ. Γιατί ? **"));
        return mask;
    }
  }
  if (kind == XPORT_QUARLEN) {
    switch (command) {
      case CMD_READ_QUARLEN: encoderFrame(r, WM_QUARLEN_ANSWER, false); break;
      case CMD_OK_READ_FROM_QUARLEN: encoderFrame(r, WM_QUARLEN_OK, false); break;
      case CMD_WRITE_QUARLEN: encoderFrame(r, WM_QUARLEN_ANSWER, true); break;
      case CMD_OK_WRITE_FROM_QUARLEN: encoderFrame(r, WM_QUARLEN_OK, true); break;
      default: self.Log(QStringLiteral("Ηρθε μη αναμενόμενο πακέτο από QUARLEN. Μήπως δεν είναι QUARLEN?"));
    }
    return mask;
  }
  // The range test relies on the device kinds from XPORT_AUTOMATION to XPORT_SHOP having
  // consecutive values.
  if (kind >= XPORT_AUTOMATION && kind <= XPORT_SHOP) {
    mask |= thermostat(r, Device_Outputs(r), CHANGED_AIRC_RELAY);
    switch (command) {
      case CMD_WRITE_KEY: answerWriteKey(r); return mask;  // no room column to repaint
      case CMD_MONITOR: return mask | DO_MONITOR_DEVICE(self);
      case CMD_CLEAR_KEYS: return mask | answerClearKeys(r);
      case CMD_UPGRADE_NEEDS_NEXT:
      case CMD_UPGRADE_NEEDS_SAME:
      case CMD_UPGRADE_END: return mask | answerUpgrade(r);
      default:
        self.Log(QStringLiteral("** Ηρθε μη αναμενόμενο πακέτο για τη συσκευή συσκευή. Γιατί ? **"));
        return mask;
    }
  }
  // Reached by kinds outside the branches above; for -1 the mask is still 0, so nothing is posted
  // for the frame.
  return mask;
}

QString TClientThread::Impl::roomSuffix(TRoom* r) {
  return QStringLiteral(" [Room= ") + (r ? r->TITLE : QString()) + QStringLiteral("]");
}

QString TClientThread::Impl::frameLabel(TRoom* r) {
  if (!r || r->XPORT_TYPE == -1) return QStringLiteral("???");
  if (r->XPORT_TYPE == XPORT_ROOM) return r->TITLE;
  // The kind is used as an index, so the -1 case has to be returned before this line.
  return Kind_Words[r->XPORT_TYPE] + r->TITLE;
}

}  // namespace zento
