// What every frame of a room or special device says besides its command: the firmware
// version or the temperature (T1, T2), the high-temperature notice, and the marks of the
// thermostat outputs that the output rules switch by.

#include <memory>
#include <mutex>

#include "core/outputs/io_channel.h"
#include "core/outputs/io_rules.h"
#include "core/rooms/room_change_mask.h"
#include "core/link_settings.h"
#include "devicelink/connection/client_thread_impl.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

constexpr int Max_Temperature_Text = 6;
// Thermostat marks are set half a degree (in tenths) away from a limit.
constexpr double Mark_Distance = 5;

void Mark(TThermo_Mark& mark, uint32_t now) {
  if (mark.SET) return;
  mark.SET = true;
  mark.TICK = now;
}

}  // namespace

uint32_t TClientThread::Impl::temperatureAndVersion(TRoom* r) {
  if (pckt.T_Is_Version()) {
    const QString version = pckt.Get_Version_Str();
    r->Lock_Live()->FIRMWARE = version;
    return 0;
  }
  const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
  // TEMP_OFS is set by the room window only, like a setting.
  double offset = r->TEMP_OFS;
  if (settings->THER_INTE && r->Lock_Live()->INSIDE_KIND != 0) offset -= 2.0;
  double temperature = 0;
  const bool valid = pckt.Get_Temperature(temperature, offset);
  const QString text =
      valid ? Format_Float(QStringLiteral("#,##0.0;;0.0"), temperature).left(Max_Temperature_Text) : QStringLiteral("NC");
  bool changed = false;
  {
    auto live = r->Lock_Live();
    if (valid) live->TEMPERATURE = temperature;
    changed = live->TEMPERATURE_TEXT != text;
    live->TEMPERATURE_TEXT = text;
  }
  if (!settings->TEMP_SHOW || !changed) return 0;
  return r->XPORT_TYPE == XPORT_ROOM ? CHANGED_TEMPER : CHANGED_AIRC_RELAY;
}

uint32_t TClientThread::Impl::thermostat(TRoom* r, int outputs, uint32_t temperature_bit) {
  double temperature = 0;
  bool high = false;
  QString text;
  {
    auto live = r->Lock_Live();
    if (live->TEMPERATURE_TEXT == QStringLiteral("NC")) {
      for (TIO_Run& run : live->IO_RUN) run.Clear_Thermo_Marks();
      return 0;
    }
    temperature = live->TEMPERATURE;
    high = live->HIGH_TEMPERATURE;
    text = live->TEMPERATURE_TEXT;
  }
  const std::shared_ptr<const TLink_Settings> settings = Link_Settings();
  uint32_t mask = 0;
  if (pckt.Temperature_Valid && settings->ZESTO_SHOW) {
    if (!high && temperature >= settings->ZESTO_ORIO) {
      r->Lock_Live()->HIGH_TEMPERATURE = true;
      if (settings->TEMP_SHOW) {
        mask |= temperature_bit;
        self.Save_Gegonos(r->AA, EV_HIGH_TEMPERATURE, 0, text, text);
      }
      Linked_Multi_IO_Input_On(r, MULTI_HIGH_TEMPERATURE);
    } else if (high && temperature < settings->ZESTO_ORIO) {
      r->Lock_Live()->HIGH_TEMPERATURE = false;
      if (settings->TEMP_SHOW) mask |= temperature_bit;
      Linked_Multi_IO_Input_Off(r, MULTI_HIGH_TEMPERATURE);
    }
  }

  const double tenths = temperature * 10;
  const uint32_t now = Get_Tick_Count();
  std::lock_guard outputs_lock(Outputs_Lock());
  for (int i = 0; i < outputs && i < IO_Count; ++i) {
    const TIO_Channel& io = r->IO[i];
    if (io.IO_KIND != IO_KIND_THERMOSTAT) continue;
    struct Limit {
      int index;
      int16_t value;
    };
    const std::array<Limit, 2> limits =
        io.IO_THERMO_OLD_STYLE
            ? std::array<Limit, 2>{Limit{THERMO_LIMIT_OLD, io.IO_THERMO_LIMIT}, Limit{-1, 0}}
            : std::array<Limit, 2>{Limit{THERMO_LIMIT_1, io.IO_THERMO_LIMIT1}, Limit{THERMO_LIMIT_2, io.IO_THERMO_LIMIT2}};
    auto live = r->Lock_Live();
    TIO_Run& run = live->IO_RUN[i];
    for (const Limit& limit : limits) {
      if (limit.index < 0) continue;
      // Within half a degree of the limit nothing changes.
      if (limit.value - Mark_Distance >= tenths)
        Mark(run.BELOW_MARK[limit.index], now);
      else if (limit.value + Mark_Distance <= tenths)
        Mark(run.ABOVE_MARK[limit.index], now);
    }
  }
  return mask;
}

}  // namespace zento
