/*
 * Translates between the stored Internet settings and what the window shows, and decides which
 * controls a mode enables and which texts appear. The functions keep no state of their own.
 * Internet_Choice_Of and Internet_Stored_Of are a pair, so a change to a code or unit in one needs
 * the matching change in the other.
 */
#include "admin/windows/form_internet_logic.h"

#include <algorithm>

#include "core/events/language.h"
#include "core/routines/numbers.h"

namespace zento {

TInternet_Choice Internet_Choice_Of(const TInternet_Stored& stored) {
  TInternet_Choice choice;
  switch (stored.INTER_TYPE) {
    case 1: choice.Mode = TInternet_Mode::Free; break;
    case 2: choice.Mode = TInternet_Mode::Volume; break;
    case 3: choice.Mode = TInternet_Mode::Time; break;
    default: choice.Mode = TInternet_Mode::No_Access; break;
  }
  choice.Megabyte = stored.INTER_VUN == 1;
  choice.Hour = stored.INTER_TUN == 1;
  choice.Price = stored.INTER_POSO;
  // Whole minutes only: 90 stored seconds open as 1, and a save then writes 60.
  choice.Session_Minutes = stored.INTER_SESS / 60;
  choice.Idle_Minutes = stored.INTER_IDLE / 60;
  return choice;
}

TInternet_Stored Internet_Stored_Of(const TInternet_Choice& choice) {
  TInternet_Stored stored;
  // The cast works because the enum values equal the case labels above. A stored 7 opens as
  // No_Access and is saved as 0.
  stored.INTER_TYPE = static_cast<int32_t>(choice.Mode);
  stored.INTER_VUN = choice.Megabyte ? 1 : 0;
  stored.INTER_TUN = choice.Hour ? 1 : 0;
  stored.INTER_POSO = Round_2_Decimals(std::max(0.0, choice.Price));
  // Clamping to 720 first keeps the product at 43200 or less, within the 65535 a uint16_t holds.
  // Zero stays zero, which the help texts give as no time-out.
  stored.INTER_SESS = static_cast<uint16_t>(std::clamp(choice.Session_Minutes, 0, Max_Session_Minutes) * 60);
  stored.INTER_IDLE = static_cast<uint16_t>(std::clamp(choice.Idle_Minutes, 0, Max_Idle_Minutes) * 60);
  return stored;
}

// Volume enables its units, the price and the time-outs; Free the time-outs alone; No_Access
// nothing.
TInternet_Enabled Internet_Enabled(TInternet_Mode mode) {
  TInternet_Enabled enabled;
  enabled.Volume_Units = mode == TInternet_Mode::Volume;
  enabled.Time_Units = mode == TInternet_Mode::Time;
  enabled.Price = enabled.Volume_Units || enabled.Time_Units;
  enabled.Timeouts = mode != TInternet_Mode::No_Access;
  return enabled;
}

TInternet_Texts Internet_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  // Languages other than Greek get the English wording, though Save and Close still come from the
  // table of the language asked for.
  const bool greek = language == LANG_GREEK;
  const auto text = [greek](const char* el, const char* en) { return QString::fromUtf8(greek ? el : en); };
  TInternet_Texts t;
  t.Caption = text("Χρέωση internet", "Internet Charge/Access");
  t.No_Access = text("Χωρίς πρόσβαση στο Internet", "No Internet Access");
  t.Free = text("Ελεύθερη πρόσβαση", "Free Internet Access");
  t.Volume = text("Ογκοχρέωση", "Charging Volume");
  t.Kilobyte = text("ανά Kilobyte", "per Kilobyte");
  t.Megabyte = text("ανά Megabyte", "per Megabyte");
  t.Time = text("Χρονοχρέωση", "Charging Time");
  t.Minute = text("ανά λεπτό", "per minute");
  t.Hour = text("ανά ώρα", "per hour");
  t.Price = text("Ποσό ανά μονάδα", "unit price");
  t.Save = table[107];
  t.Close = table[108];
  // The limit is written out in this text, so a change of Max_Session_Minutes must be made here
  // too.
  t.Session_Help = {QStringLiteral("<b>Hard timeout</b> (minutes)"), QStringLiteral("Clients will be disconnected after"),
                    QStringLiteral("this amount of time, regardless of activity."),
                    QStringLiteral("<u>They may log in again immediately</u>, though."),
                    QStringLiteral("Leave this field <b>0</b> for no hard timeout"),
                    QStringLiteral("(max: 720 min = 12 hours)")};
  t.Idle_Help = {QStringLiteral("<b>Idle timeout</b> (minutes)"), QStringLiteral("Clients will be disconnected"),
                 QStringLiteral("after this amount of inactivity."),
                 QStringLiteral("<u>They may log in again immediately</u>, though."),
                 QStringLiteral("Leave this field <b>0</b> for no idle timeout.")};
  return t;
}

}  // namespace zento
