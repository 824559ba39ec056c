#pragma once
// The options the main station sends in record 3 (named after the station's settings that
// fill them), with their values before the first record 3 arrives, and the hotel's key
// template built from them. Main thread only.

#include <array>
#include <cstdint>

#include "core/frames/packet_keys.h"
#include "wsserver/wire/srv_settings.h"

namespace zento::ws {

// The events shown before the station says otherwise: bits 8..12, 15..19, 22 and 23.
constexpr uint32_t Initial_GS_SHOW = 0x00CF9F00;
constexpr uint8_t Initial_Reserved_Slot = 3;

struct TServer_Options {
  std::array<uint8_t, 3> HOTEL{};
  std::array<uint8_t, 8> MASTER{};
  std::array<uint8_t, 8> MKEY_PATT{};  // the programming-card pattern
  uint8_t INTER_TYPE = 0;
  uint8_t INTER_VUN = 0;
  uint8_t INTER_TUN = 0;
  double INTER_POSO = 0;
  int16_t INTER_SESS = 0;
  int16_t INTER_IDLE = 0;
  bool ZESTO_SHOW = false;
  double ZESTO_ORIO = 0;
  double L_TIME = 0;
  double R_TIME = 0;
  bool PROT_SYNC = false;
  bool PROT_LOCK = false;
  bool MULTI_USER = false;
  bool P_SHOW = false;
  bool P_M_OVER = false;
  bool PU_GSSHOW = false;
  uint32_t GS_SHOW = Initial_GS_SHOW;
  uint8_t Reserved_Slot = Initial_Reserved_Slot;
  bool FIAS_CKEYS = false;
  bool CLONE_ENAB = false;
  bool DELKEYENAB = false;
  uint8_t DATA0_LANG = 0;
  uint8_t DATA1_LANG = 0;
  double FIAS_DATE = 0;
  bool AUTO_MOVE = false;
  int16_t MOD_KIND = 0;
  bool MINIMA_SHO = false;
  bool P_INS_BLUE = false;
  bool P_MASC_YEL = false;
  bool P_NETC_GRE = false;
  int32_t DEF_PROSBA = 0;
  bool Temperature_Column = true;
  bool CONTR_YES = false;
  bool LOCK_RN = false;
  bool DISFIRE = false;
  bool DISBATH = false;
  bool DISRADAR = false;
  bool DISBALKO = false;
};

extern TServer_Options Server_Options;
// Back to the values before the first record 3 (tests, a new program start).
void Reset_Server_Options();
// Takes every option of a record 3.
void Take_Hotel_Keys(const TSrv_Hotel_Keys& keys);

// The hotel's programming key template: the marker, the hotel code, the pattern and the
// master bytes, by the rule the main station builds its own with.
extern KeyContent20 Hotel_Key_Template;
void Build_Hotel_Key_Template();

}  // namespace zento::ws
