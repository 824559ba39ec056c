#pragma once
// The layouts of the server records of the settings: the hotel code, master codes,
// pattern and options (3) and the names of the string settings (33). Free of Qt: the
// record with texts is a template over its text type (srv_settings.h makes the QString
// form).

#include <array>
#include <cstddef>
#include <cstdint>

#include "wsserver/wire/wire_fields.h"

namespace zento {

// --- 3: named after the settings that fill them; the hotel code, the master codes and the
// pattern are zero for a session whose rights do not need them
struct TSrv_Hotel_Keys {
  std::array<uint8_t, 3> HOTEL{};   // HOTEL1..HOTEL3
  std::array<uint8_t, 8> MASTER{};  // MASTER1..MASTER8
  uint8_t Internet = 1;             // the Internet access features are available
  uint8_t INTER_TYPE = 0;
  uint8_t INTER_VUN = 0;
  uint8_t INTER_TUN = 0;
  double INTER_POSO = 0;            // the charge, the stored value divided by 100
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
  int32_t GS_SHOW = 0;
  uint8_t Reserved_Slot = 0;        // the reserved key slot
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
  int32_t DEF_PROSBA = 0;           // as key-flag bits
  bool Temperature_Column = false;  // TEMP_SHOW and not MON_IO
  bool CONTR_YES = false;
  bool LOCK_RN = false;
  bool DISFIRE = false;
  bool DISBATH = false;
  bool DISRADAR = false;
  bool DISBALKO = false;
  // The programming-card pattern (MKEY_PATT), under the master codes' rule.
  std::array<uint8_t, 8> MKEY_PATT{};
};
inline constexpr auto Hotel_Keys_Fields = Wire_Table(
    Byte_Field("HOTEL1..HOTEL3", 1, &TSrv_Hotel_Keys::HOTEL),
    Byte_Field("MASTER1..MASTER8", 4, &TSrv_Hotel_Keys::MASTER),
    Byte_Field("Internet", 12, &TSrv_Hotel_Keys::Internet),
    Byte_Field("INTER_TYPE", 13, &TSrv_Hotel_Keys::INTER_TYPE),
    Byte_Field("INTER_VUN", 14, &TSrv_Hotel_Keys::INTER_VUN),
    Byte_Field("INTER_TUN", 15, &TSrv_Hotel_Keys::INTER_TUN),
    Double_Field("INTER_POSO", 16, &TSrv_Hotel_Keys::INTER_POSO),
    Int16_Field("INTER_SESS", 24, &TSrv_Hotel_Keys::INTER_SESS),
    Int16_Field("INTER_IDLE", 26, &TSrv_Hotel_Keys::INTER_IDLE),
    Flag_Field("ZESTO_SHOW", 28, &TSrv_Hotel_Keys::ZESTO_SHOW),
    Double_Field("ZESTO_ORIO", 29, &TSrv_Hotel_Keys::ZESTO_ORIO),
    Double_Field("L_TIME", 37, &TSrv_Hotel_Keys::L_TIME),
    Double_Field("R_TIME", 45, &TSrv_Hotel_Keys::R_TIME),
    Flag_Field("PROT_SYNC", 53, &TSrv_Hotel_Keys::PROT_SYNC),
    Flag_Field("PROT_LOCK", 54, &TSrv_Hotel_Keys::PROT_LOCK),
    Flag_Field("MULTI_USER", 55, &TSrv_Hotel_Keys::MULTI_USER),
    Flag_Field("P_SHOW", 56, &TSrv_Hotel_Keys::P_SHOW),
    Flag_Field("P_M_OVER", 57, &TSrv_Hotel_Keys::P_M_OVER),
    Flag_Field("PU_GSSHOW", 58, &TSrv_Hotel_Keys::PU_GSSHOW),
    Int32_Field("GS_SHOW", 59, &TSrv_Hotel_Keys::GS_SHOW),
    Byte_Field("reserved key slot", 63, &TSrv_Hotel_Keys::Reserved_Slot),
    Flag_Field("FIAS_CKEYS", 64, &TSrv_Hotel_Keys::FIAS_CKEYS),
    Flag_Field("CLONE_ENAB", 65, &TSrv_Hotel_Keys::CLONE_ENAB),
    Flag_Field("DELKEYENAB", 66, &TSrv_Hotel_Keys::DELKEYENAB),
    Byte_Field("DATA0_LANG", 67, &TSrv_Hotel_Keys::DATA0_LANG),
    Byte_Field("DATA1_LANG", 68, &TSrv_Hotel_Keys::DATA1_LANG),
    Double_Field("FIAS_DATE", 69, &TSrv_Hotel_Keys::FIAS_DATE),
    Flag_Field("AUTO_MOVE", 77, &TSrv_Hotel_Keys::AUTO_MOVE),
    Int16_Field("MOD_KIND", 78, &TSrv_Hotel_Keys::MOD_KIND),
    Flag_Field("MINIMA_SHO", 80, &TSrv_Hotel_Keys::MINIMA_SHO),
    Flag_Field("P_INS_BLUE", 81, &TSrv_Hotel_Keys::P_INS_BLUE),
    Flag_Field("P_MASC_YEL", 82, &TSrv_Hotel_Keys::P_MASC_YEL),
    Flag_Field("P_NETC_GRE", 83, &TSrv_Hotel_Keys::P_NETC_GRE),
    Int32_Field("DEF_PROSBA", 84, &TSrv_Hotel_Keys::DEF_PROSBA),
    Flag_Field("temperature column", 88, &TSrv_Hotel_Keys::Temperature_Column),
    Flag_Field("CONTR_YES", 89, &TSrv_Hotel_Keys::CONTR_YES),
    Flag_Field("LOCK_RN", 90, &TSrv_Hotel_Keys::LOCK_RN),
    Flag_Field("DISFIRE", 91, &TSrv_Hotel_Keys::DISFIRE),
    Flag_Field("DISBATH", 92, &TSrv_Hotel_Keys::DISBATH),
    Flag_Field("DISRADAR", 93, &TSrv_Hotel_Keys::DISRADAR),
    Flag_Field("DISBALKO", 94, &TSrv_Hotel_Keys::DISBALKO),
    Byte_Field("MKEY_PATT", 95, &TSrv_Hotel_Keys::MKEY_PATT));

// --- 33: two string settings a record
template <class Str>
struct TNamed_Setting_Of {
  uint8_t Present = 1;
  Str Name;   // string[10]
  Str Value;  // string[50]
};
template <class Str>
inline constexpr auto Named_Setting_Entry_Fields_Of = Wire_Table(
    Byte_Field("present", 0, &TNamed_Setting_Of<Str>::Present),
    Text_Field("name", 1, 10, &TNamed_Setting_Of<Str>::Name),
    Text_Field("value", 12, 50, &TNamed_Setting_Of<Str>::Value));
constexpr std::size_t Named_Setting_Entries_At = 1;
constexpr std::size_t Named_Setting_Entry_Size = 63;
template <class Str>
struct TSrv_Named_Settings_Of {
  std::array<TNamed_Setting_Of<Str>, 2> Settings{};
};

}  // namespace zento
