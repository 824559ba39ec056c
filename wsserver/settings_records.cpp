/*
 * Turns the program's settings into the records a workstation receives: one large record of key
 * and display settings, and a series of name and value pairs. The rights passed to
 * Encode_Hotel_Keys decide which secret codes are filled in; the other settings are copied for
 * every receiver.
 */
#include "wsserver/settings_records.h"

#include <QStringList>

#include "core/keys/fac_flags.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "wsserver/wire/srv_settings.h"

namespace zento {

TSrv_Rec Encode_Hotel_Keys(const TSettings& s, TSecret_Rights rights) {
  TSrv_Hotel_Keys k;
  // Without the right the field keeps its default, so the code does not enter the record. The
  // hotel code and the master codes are granted separately.
  if (rights.Hotel_Code) k.HOTEL = s.HOTEL;
  if (rights.Master_Codes) {
    k.MASTER = s.MASTER;
    k.MKEY_PATT = s.MKEY_PATT;
  }
  k.INTER_TYPE = static_cast<uint8_t>(s.INTER_TYPE);
  k.INTER_VUN = static_cast<uint8_t>(s.INTER_VUN);
  k.INTER_TUN = static_cast<uint8_t>(s.INTER_TUN);
  k.INTER_POSO = s.INTER_POSO;  // held as the charge, stored times 100
  k.INTER_SESS = static_cast<int16_t>(s.INTER_SESS);
  k.INTER_IDLE = static_cast<int16_t>(s.INTER_IDLE);
  k.ZESTO_SHOW = s.ZESTO_SHOW;
  k.ZESTO_ORIO = s.ZESTO_ORIO;
  k.L_TIME = s.L_TIME;
  k.R_TIME = s.R_TIME;
  k.PROT_SYNC = s.PROT_SYNC;
  k.PROT_LOCK = s.PROT_LOCK;
  k.MULTI_USER = s.MULTI_USER;
  k.P_SHOW = s.P_SHOW;
  k.P_M_OVER = s.P_M_OVER;
  k.PU_GSSHOW = s.PU_GSSHOW;
  k.GS_SHOW = static_cast<int32_t>(s.GS_SHOW);
  // This comes from a program constant, not from the settings.
  k.Reserved_Slot = static_cast<uint8_t>(Reserved_Key_Slot);
  k.FIAS_CKEYS = s.FIAS_CKEYS;
  k.CLONE_ENAB = s.CLONE_ENAB;
  k.DELKEYENAB = s.DELKEYENAB;
  k.DATA0_LANG = s.DATA0_LANG;
  k.DATA1_LANG = s.DATA1_LANG;
  k.FIAS_DATE = s.FIAS_DATE;
  k.AUTO_MOVE = s.AUTO_MOVE;
  k.MOD_KIND = s.MOD_KIND;
  k.MINIMA_SHO = s.MINIMA_SHO;
  k.P_INS_BLUE = s.P_INS_BLUE;
  k.P_MASC_YEL = s.P_MASC_YEL;
  k.P_NETC_GRE = s.P_NETC_GRE;
  k.DEF_PROSBA = static_cast<int32_t>(FAC_Flags_From_Bits(s.DEF_PROSBA, 0));
  // MON_IO overrules TEMP_SHOW: with both on, the column is off.
  k.Temperature_Column = s.TEMP_SHOW && !s.MON_IO;
  k.CONTR_YES = s.CONTR_YES;
  k.LOCK_RN = s.LOCK_RN;
  k.DISFIRE = s.DISFIRE;
  k.DISBATH = s.DISBATH;
  k.DISRADAR = s.DISRADAR;
  k.DISBALKO = s.DISBALKO;
  return Encode_Srv_Hotel_Keys(k);
}

QList<TSrv_Rec> Encode_Named_Settings(const TSettings& s) {
  // Names and values are paired by position, so the order must match the two loops below: nine
  // IO_Kind_Names, then five S_Names. Index 9, S1, takes S_Names[1].
  const QStringList names = {QStringLiteral("PHOTA_L"),  QStringLiteral("TV_L"),     QStringLiteral("SPAIR_L"),
                             QStringLiteral("IONAME_4"), QStringLiteral("IONAME_5"), QStringLiteral("IONAME_6"),
                             QStringLiteral("IONAME_7"), QStringLiteral("IONAME_8"), QStringLiteral("IONAME_9"),
                             QStringLiteral("S1"),       QStringLiteral("S2"),       QStringLiteral("S3"),
                             QStringLiteral("S4"),       QStringLiteral("S5")};
  QStringList values;
  // Both name arrays are read from index 1.
  for (int kind = 1; kind <= 9; ++kind) values << s.IO_Kind_Names[kind];
  for (int i = 1; i <= 5; ++i) values << s.S_Names[i];
  QList<TSrv_Rec> records;
  TSrv_Named_Settings record;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const auto half = static_cast<std::size_t>(i % 2);
    record.Settings[half] = TNamed_Setting{1, names[i], values[i]};
    // A record goes out only once its second half is set, so 14 names make 7 records. The count of
    // names must stay even, or the last one is never sent. Reusing the record is harmless, since
    // both halves are overwritten before each encoding.
    if (half == 1) records << Encode_Srv_Named_Settings(record);
  }
  return records;
}

}  // namespace zento
