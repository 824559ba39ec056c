#include "core/settings.h"

#include "core/keys/station_packet_keys.h"
#include "core/link_settings.h"

namespace zento {

TSettings Settings;

namespace {

// Every program that keeps these settings reads its room packets with them (and with its
// staff list) from its start: the packets' own library knows no installation.
[[maybe_unused]] const bool Station_Packet_Keys_Given = [] {
  Use_Program_Packet_Keys(&Station_Packet_Keys());
  return true;
}();

}  // namespace

void Reset_Settings() {
  Settings = TSettings{};
  Publish_Link_Settings();
}

void Compute_Clean_State_Tables(TSettings& settings) {
  settings.Cleaner_Clean_Status[0] = settings.P_MASC_YEL ? 5 : 0;
  settings.Cleaner_Clean_Status[1] = settings.P_NETC_GRE ? 0 : 5;
  settings.Clean_Status_Image = {0, 1, -1, -1, 2, 3, 4};
  settings.Clean_Status_Image[0] = settings.P_MASC_YEL ? 3 : 0;
  settings.Clean_Status_Image[4] = settings.P_NETC_GRE ? 0 : 3;
  settings.Clean_Status_Image[6] = settings.P_INS_BLUE ? Inspected_Status_Image : 4;
}

}  // namespace zento
