// Sending a room's wanted output states to its module, and the state of the output
// exchange of its connection that follows from it.

#include "devicelink/outputs/io_outputs.h"

#include <algorithm>

#include "core/routines/address_routines.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/main_window_flags.h"
#include "core/link_settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/outputs/gpio_exchange.h"
#include "devicelink/outputs/io_gpio_log.h"

namespace zento {

namespace {

// The station has an address the module can answer to (not only the loopback one).
bool Has_Local_Address() {
  return std::any_of(Local_IP_List.cbegin(), Local_IP_List.cend(),
                     [](const QString& ip) { return ip != QLatin1String("127.0.0.1"); });
}

// The "sent" lines: only with the debug panel shown, its "ping" box ticked and its room
// filter letting this room through.
class TSend_Log {
 public:
  explicit TSend_Log(const TRoom& room) : room_(room) {
    const TMainWindowFlagsService& flags = Main_Window_Flags();
    on_ = flags.Debug_Panel_Shown() && flags.Gpio_Ping_Checked() && flags.Debug_Filter_Shows(room.AA);
    if (on_) prefix_ = room.TITLE + QStringLiteral(": ");
  }
  bool On() const { return on_; }
  void Add_To_Prefix(const QString& text) {
    if (on_) prefix_ += text;
  }
  void Line(const QString& text) const {
    if (on_) Gpio_Debug_Line(room_.AA, Gpio_Sent_Category, prefix_ + text);
  }

 private:
  const TRoom& room_;
  bool on_ = false;
  QString prefix_;
};

// The first output n (1..count) whose wanted state 0 or 1 is not what the module last
// reported; 0 when none.
int First_Difference(const TRoom& room, const TIO_States& states, int count) {
  for (int n = 1; n <= count; ++n) {
    const int32_t wanted = states[n - 1];
    if (wanted != IO_WANT_OFF && wanted != IO_WANT_ON) continue;
    if (room.IO[n - 1].IO_ON != (wanted == IO_WANT_ON)) return n;
  }
  return 0;
}

}  // namespace

void Send_IO_States(TGpio_Sender& sender, TRoom* room, const TIO_States& states,
                    bool ignore_differences, bool without_thread) {
  if (!room || !sender.Gpio_Connected()) return;
  TClientThread* thread = room->THREAD;
  if ((!thread && !without_thread) || room->IP() == 0) return;
  TGpio_Exchange* exchange = sender.Gpio_Exchange_Of(room);
  const int count = IO_Output_Count(room);
  TSend_Log log(*room);

  if (without_thread) {
    log.Add_To_Prefix(QStringLiteral(" (dont need thread) - "));
  } else {
    bool differs = ignore_differences;
    if (ignore_differences) {
      log.Line(QStringLiteral("Δεν ελέγχω παλιές καταστάσεις ΙΟ (ignore_dif)"));
    } else if (const int n = First_Difference(*room, states, count)) {
      differs = true;
      log.Line(QStringLiteral("Βρήκα την πρώτη διαφορά στο ΙΟ %1").arg(n));
    }
    if (differs && Link_Settings()->CONTR_YES && thread->No_Data()) {
      // The controller is silent: back off instead of driving its outputs.
      exchange->Set_Gpio_State(2);
      log.Line(QStringLiteral("ΔΕΝ στέλνω IO_STATES επειδή DEAD_CHIP"));
      log.Line(QStringLiteral("new resend tries = %1").arg(exchange->Gpio_Delay()));
      return;
    }
    if (!differs) {
      exchange->Set_Gpio_State(0);
      return;
    }
  }

  log.Line(QStringLiteral("Στέλνω IO_STATES στο XPort"));
  if (!Has_Local_Address()) {
    log.Line(QStringLiteral(" ** ERROR - There is no computer IP address"));
    return;
  }
  const QByteArray datagram = Encode_IO_States(states, count);
  if (log.On())
    log.Line(QStringLiteral("GPIO -> (%1): %2 [time %3]")
                 .arg(IP_Int_To_Str(room->IP()), IO_States_Datagram_Text(datagram), Gpio_Time_Text()));
  sender.Send_Gpio(room, datagram);
  // Waiting for the answer even when the socket refused the datagram: the exchange then
  // times out and counts a try, so an unreachable module ends its thread.
  if (exchange) exchange->Set_Gpio_State(1);
}

}  // namespace zento
