/*
 * Turns an event code into the text and the colours of a log row, keeping no state of its own.
 * Both functions fold the code into 0..127, but the text looks for the output codes before that
 * step.
 */
#include "admin/event_log_rows.h"

#include "core/events/event_names.h"

namespace zento {

QString Log_Event_Text(int code, const std::array<QString, 10>& io_names) {
  switch (code) {
    case 52:
    case 53: return io_names[1];
    case 54:
    case 55: return io_names[2];
    case 56:
    case 57: return io_names[3];
    default: break;
  }
  // In C++ % keeps the sign of a negative code, so 128 is added and the remainder taken again: -3
  // becomes 125. Code 180 folds to 52 here and gets table entry 52, not an output's name.
  return Long_Event_Names[((code % 128) + 128) % 128].left(46);
}

std::optional<TLog_Row_Colours> Log_Row_Colours(int code) {
  const auto colours = [](QRgb background) { return TLog_Row_Colours{QColor(background), QColor(Qt::black)}; };
  switch (((code % 128) + 128) % 128) {
    case 1: return colours(0xC2E6ED);
    case 3: return colours(0xC0EFD6);
    case 5: return colours(0xE1F0BF);
    case 7: return colours(0xEBE1C5);
    case 9: return colours(0xE2CDDD);
    case 10: return colours(0xDBDCD3);
    case 12: return TLog_Row_Colours{QColor(Qt::black), QColor(Qt::white)};
    case 13: return colours(0xF9BFB7);
    case 14: return colours(0xC0B1FE);
    case 15: return colours(0x00FFFF);
    case 27: return colours(0xD1E965);
    case 29:
    case 47: return colours(0x9FFB7B);
    case 35: return colours(0xB1D8C8);
    case 36: return colours(0xC8D8B1);
    case 39: return colours(0xF83831);
    case 40: return colours(0x38F831);
    case 41: return colours(0x3831F8);
    case 45:
    case 46: return colours(0xFFFF80);
    case 49: return colours(0xABACA3);
    default: return std::nullopt;
  }
}

}  // namespace zento
