// A module's answer on the output socket, taken into the room whose module sent it.

#include <QStringList>

#include <array>
#include <memory>
#include <mutex>

#include "core/routines/address_routines.h"
#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/services/main_window_flags.h"
#include "core/link_settings.h"
#include "database/data_module.h"
#include "devicelink/outputs/gpio_exchange.h"
#include "devicelink/outputs/io_gpio_log.h"
#include "devicelink/outputs/io_outputs.h"
#include "devicelink/network/xport_setup_records.h"
#include "devicelink/services/window_handles.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

namespace {

constexpr int Logged_Outputs = 3;
constexpr uintptr_t Room_Outputs_Mask = 0x10000;
constexpr uintptr_t Device_Outputs_Mask = 0x1000;

// The texts of the output events, by language (English, Greek, German).
const std::array<QString, Language_Count>& Switch_Texts(bool on) {
  static const std::array<QString, Language_Count> On{QStringLiteral("ON"), QStringLiteral("Ανοιχτό"),
                                                      QStringLiteral("Geoeffnet")};
  static const std::array<QString, Language_Count> Off{QStringLiteral("OFF"), QStringLiteral("Κλειστό"),
                                                       QStringLiteral("Geschlossen")};
  return on ? On : Off;
}

bool Output_Logged(int n) {
  const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
  switch (n) {
    case 1: return settings->IO1_SAVE_L;
    case 2: return settings->IO2_SAVE_L;
    case 3: return settings->IO3_SAVE_L;
    default: return false;
  }
}

// Two upper-case hex digits and a blank for each byte, so 0x1B 0x05 gives "1B 05 ". The cast to
// uint8_t keeps bytes from 0x80 up from being formatted as negative numbers where char is signed.
QString Bytes_Text(const QByteArray& bytes) {
  QStringList parts;
  for (char c : bytes) parts << QStringLiteral("%1 ").arg(static_cast<uint8_t>(c), 2, 16, QLatin1Char('0')).toUpper();
  return parts.join(QString());
}

void Log_Answer(const TRoom& room, const QByteArray& bytes) {
  const TMainWindowFlagsService& flags = Main_Window_Flags();
  if (!flags.Debug_Panel_Shown() || !flags.Gpio_Pong_Checked()) return;
  Gpio_Debug_Line(room.AA, Gpio_Answer_Category,
                  QStringLiteral("%1: GPIO <- (%2): %3            [time %4]")
                      .arg(room.TITLE, IP_Int_To_Str(room.IP()), Bytes_Text(bytes), Gpio_Time_Text()));
}

// The codes of neighbouring outputs lie two apart: output 3 going on is EV_OUTPUT1_ON + 4. The
// formula fits outputs 1..3 only, so n must not exceed Logged_Outputs.
void Save_Output_Event(const TRoom& room, int n, bool on) {
  if (!dm1) return;
  const auto& texts = Switch_Texts(on);
  // Outputs 1..3 have an on and an off code each, output by output.
  const uint8_t code = static_cast<uint8_t>((on ? EV_OUTPUT1_ON : EV_OUTPUT1_OFF) + 2 * (n - 1));
  const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
  dm1->Save_Gegonos(room.AA, code, texts[Effective_Language(settings->DATA0_LANG)],
                    texts[Effective_Language(settings->DATA1_LANG)], 0);
}

// The module reported its outputs: IO_ON follows, with the events, saves and notices of
// what changed.
void Take_Output_States(TRoom* room, const TXPort_GIO_Response& answer) {
  std::array<bool, IO_Count> reported{};
  bool any_change = false;
  for (int n = 1; n <= IO_Count; ++n) {
    // With byte 1 = 0x05 outputs 1 and 3 are reported on; output 9 comes from bit 0 of byte 2.
    reported[n - 1] = answer.Output_On(n);
    any_change = any_change || reported[n - 1] != room->IO[n - 1].IO_ON;
  }
  // An answer that only confirms the known states ends here, so the run states stay as they are
  // and nothing is saved or posted.
  if (!any_change) return;

  // Has to come before the locked block, which overwrites IO_ON: after it no output would differ
  // and no event would be saved.
  for (int n = 1; n <= Logged_Outputs; ++n)
    if (Output_Logged(n) && reported[n - 1] != room->IO[n - 1].IO_ON) Save_Output_Event(*room, n, reported[n - 1]);

  // Filled under the locks and used after them, so the database saves run without holding either
  // lock.
  std::array<bool, IO_Count> manual_changed{};
  bool any_manual_changed = false;
  {
    // The outputs lock first, then the room's live lock, the same order as in Build_IO_States;
    // taking them the other way round could deadlock.
    std::lock_guard<std::recursive_mutex> outputs(Outputs_Lock());
    auto live = room->Lock_Live();
    for (int n = 1; n <= IO_Count; ++n) {
      TIO_Channel& io = room->IO[n - 1];
      // Compared before IO_ON is overwritten two lines down, otherwise no manual change would be
      // seen.
      manual_changed[n - 1] = io.IO_KIND == 0 && io.IO_ON != reported[n - 1];
      any_manual_changed = any_manual_changed || manual_changed[n - 1];
      io.IO_ON = reported[n - 1];
      TIO_Run& run = live->IO_RUN[n - 1];
      // A thermostat that takes over from another kind decides at once.
      if (io.IO_KIND != IO_KIND_THERMOSTAT) {
        // Done for every output of another kind, changed or not, once one output of the room
        // differs.
        run.Clear_Thermo_Marks();
        run.SWITCH_NOW = true;
      }
      switch (io.IO_KIND) {
        case 2: case 5: case 6: case 7: case 8: break;  // their runs go on
        // Other kinds, manual ones included, lose their run state here while IO_ON keeps the
        // reported value; Manual_State sets a manual output's run state again from that value at
        // the next evaluation.
        default: run.IO_RUN_STATE = IO_STATE_OFF; break;
      }
    }
  }
  // Manual outputs keep their state across restarts.
  if (dm1)
    for (int n = 1; n <= IO_Count; ++n)
      if (manual_changed[n - 1]) dm1->Save_Room_IO_On(room, n);

  // Card encoders and records of type -1 get no WM_ROOM_CHANGED.
  if (room->XPORT_TYPE == XPORT_ROOM)
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), Room_Outputs_Mask);
  else if (room->XPORT_TYPE != XPORT_QUARLEN && room->XPORT_TYPE != -1)
    PostMessage(mainWindowHandle(), WM_ROOM_CHANGED, Room_Message_Param(room), Device_Outputs_Mask);
  // Posted once, however many manual outputs changed.
  if (any_manual_changed) PostMessage(mainWindowHandle(), WM_IO_STATES_TO_CLIENTS, 0, room->AA);
}

}  // namespace

// The length picks the branch: five bytes from a known room are an answer, a single byte may be a
// refusal, and the rest is only logged. Five bytes from an unknown address fall through to that
// last branch.
void On_Gpio_Datagram(TGpio_Sender& link, const QByteArray& bytes, uint32_t sender_ip) {
  // Only the module of a room speaks for it: the room is found by the sender's address,
  // and an address of 0 belongs to no module (it is what rooms without one hold).
  TRoom* room = sender_ip != 0 ? Rooms_List.Find_By_IP(sender_ip, Any_Kind) : nullptr;
  const int length = static_cast<int>(bytes.size());

  if (length == TXPort_GIO_Response::Size && room) {
    // Null for a room without a connection thread, which can still answer a datagram sent with
    // without_thread; its states are taken all the same.
    if (TGpio_Exchange* exchange = link.Gpio_Exchange_Of(room)) {
      // Done before the command byte is checked, so five bytes with another command also end the
      // waiting and refill the tries, though their states are not taken.
      exchange->Reset_Gpio_Tries();
      exchange->Set_Gpio_Answered(true);
      exchange->Set_Gpio_State(0);
    }
    // Logged ahead of the command check, so that an answer with another command byte shows in the
    // log too.
    Log_Answer(*room, bytes);
    TXPort_GIO_Response answer;
    answer.Load(bytes);
    if (answer.Get_Byte(0) != Gpio_Command) return;
    Take_Output_States(room, answer);
    // Posted also when no output changed and Take_Output_States returned early.
    PostMessage(Window_Handles().Device_Editor_Window(), WM_GPIO_ANSWER, static_cast<uintptr_t>(room->AA), 0);
    return;
  }

  // The exchange is not touched here, so a refused datagram counts as unanswered and a waiting
  // exchange runs on towards its timeout.
  if (length == 1) {
    if (static_cast<uint8_t>(bytes[0]) == Gpio_Refused && Main_Window_Flags().Debug_Panel_Shown())
      Gpio_Debug_Line(room ? room->AA : -1, Gpio_Answer_Category, QStringLiteral("  GPIO said INVALID_COMMAND"));
    return;
  }
  if (!Main_Window_Flags().Debug_Panel_Shown()) return;
  if (room)
    Gpio_Debug_Line(room->AA, Gpio_Answer_Category,
                    QStringLiteral("%1: GPIO unhandled Len=%2").arg(room->TITLE).arg(length));
  else
    Gpio_Debug_Line(-1, Gpio_Answer_Category,
                    QStringLiteral("  GPIO: room of IP %1 not found (Len=%2)").arg(IP_Int_To_Str(sender_ip)).arg(length));
}

}  // namespace zento
