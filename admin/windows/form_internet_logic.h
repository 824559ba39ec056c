#pragma once
// What the Internet access settings window decides, over plain values: the choice it
// opens with from the stored settings, which controls are enabled for a choice, the six
// values a save stores (time-outs typed in minutes, stored in seconds), and its texts.
// The window is form_internet.h.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

enum class TInternet_Mode : uint8_t { No_Access = 0, Free = 1, Volume = 2, Time = 3 };

// What the window shows and edits.
struct TInternet_Choice {
  TInternet_Mode Mode = TInternet_Mode::No_Access;
  bool Megabyte = false;  // else kilobyte
  bool Hour = false;      // else minute
  double Price = 0;
  int Session_Minutes = 0;  // 0..720
  int Idle_Minutes = 0;     // 0..60
};

constexpr int Max_Session_Minutes = 720;
constexpr int Max_Idle_Minutes = 60;

// The stored values (INTER_TYPE, INTER_VUN, INTER_TUN, INTER_POSO, INTER_SESS,
// INTER_IDLE) as the window opens on them: an unknown type is no access.
struct TInternet_Stored {
  int32_t INTER_TYPE = 0;
  int32_t INTER_VUN = 0;
  int32_t INTER_TUN = 0;
  double INTER_POSO = 0;
  uint16_t INTER_SESS = 0;
  uint16_t INTER_IDLE = 0;
  bool operator==(const TInternet_Stored&) const = default;
};
TInternet_Choice Internet_Choice_Of(const TInternet_Stored& stored);
// What a save stores: the minutes (clamped to their ranges) times 60, the price rounded
// to 2 decimals; units and price whatever the mode.
TInternet_Stored Internet_Stored_Of(const TInternet_Choice& choice);

struct TInternet_Enabled {
  bool Volume_Units = false;  // Kb_Radio, MB_Radio
  bool Time_Units = false;    // Minute_Radio, Hour_Radio
  bool Price = false;         // Label2, Ammount_Edit
  bool Timeouts = false;      // both time-out edits and their help labels
};
TInternet_Enabled Internet_Enabled(TInternet_Mode mode);

struct TInternet_Texts {
  QString Caption;
  QString No_Access, Free, Volume, Kilobyte, Megabyte, Time, Minute, Hour, Price;
  QString Save, Close;  // entries 107, 108
  QStringList Session_Help, Idle_Help;  // the help labels, line by line (English in every language)
};
TInternet_Texts Internet_Texts(int language);

}  // namespace zento
