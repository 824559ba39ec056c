#include "wsserver/settings_records.h"

#include <QStringList>

#include "core/keys/fac_flags.h"
#include "core/rooms/room.h"
#include "core/settings.h"

namespace zento {

TSrv_Rec Encode_Hotel_Keys(const TSettings& s, TSecret_Rights rights) {
  TSrv_Rec rec(SRV_HOTEL_KEYS);
  if (rights.Hotel_Code)
    for (int i = 0; i < 3; ++i) rec.Put_Byte(1 + i, s.HOTEL[i]);
  if (rights.Master_Codes)
    for (int i = 0; i < 8; ++i) rec.Put_Byte(4 + i, s.MASTER[i]);
  rec.Put_Byte(12, 1);  // the Internet access features are available
  rec.Put_Byte(13, s.INTER_TYPE);
  rec.Put_Byte(14, s.INTER_VUN);
  rec.Put_Byte(15, s.INTER_TUN);
  rec.Put_Double(16, s.INTER_POSO);  // held as the charge, stored times 100
  rec.Put_Int16(24, s.INTER_SESS);
  rec.Put_Int16(26, s.INTER_IDLE);
  rec.Put_Flag(28, s.ZESTO_SHOW);
  rec.Put_Double(29, s.ZESTO_ORIO);
  rec.Put_Double(37, s.L_TIME);
  rec.Put_Double(45, s.R_TIME);
  rec.Put_Flag(53, s.PROT_SYNC);
  rec.Put_Flag(54, s.PROT_LOCK);
  rec.Put_Flag(55, s.MULTI_USER);
  rec.Put_Flag(56, s.P_SHOW);
  rec.Put_Flag(57, s.P_M_OVER);
  rec.Put_Flag(58, s.PU_GSSHOW);
  rec.Put_Int32(59, s.GS_SHOW);
  rec.Put_Byte(63, Reserved_Key_Slot);
  rec.Put_Flag(64, s.FIAS_CKEYS);
  rec.Put_Flag(65, s.CLONE_ENAB);
  rec.Put_Flag(66, s.DELKEYENAB);
  rec.Put_Byte(67, s.DATA0_LANG);
  rec.Put_Byte(68, s.DATA1_LANG);
  rec.Put_Double(69, s.FIAS_DATE);
  rec.Put_Flag(77, s.AUTO_MOVE);
  rec.Put_Int16(78, s.MOD_KIND);
  rec.Put_Flag(80, s.MINIMA_SHO);
  rec.Put_Flag(81, s.P_INS_BLUE);
  rec.Put_Flag(82, s.P_MASC_YEL);
  rec.Put_Flag(83, s.P_NETC_GRE);
  rec.Put_Int32(84, FAC_Flags_From_Bits(s.DEF_PROSBA, 0));
  rec.Put_Flag(88, s.TEMP_SHOW && !s.MON_IO);
  rec.Put_Flag(89, s.CONTR_YES);
  rec.Put_Flag(90, s.LOCK_RN);
  rec.Put_Flag(91, s.DISFIRE);
  rec.Put_Flag(92, s.DISBATH);
  rec.Put_Flag(93, s.DISRADAR);
  rec.Put_Flag(94, s.DISBALKO);
  return rec;
}

QList<TSrv_Rec> Encode_Named_Settings(const TSettings& s) {
  const QStringList names = {QStringLiteral("PHOTA_L"),  QStringLiteral("TV_L"),     QStringLiteral("SPAIR_L"),
                             QStringLiteral("IONAME_4"), QStringLiteral("IONAME_5"), QStringLiteral("IONAME_6"),
                             QStringLiteral("IONAME_7"), QStringLiteral("IONAME_8"), QStringLiteral("IONAME_9"),
                             QStringLiteral("S1"),       QStringLiteral("S2"),       QStringLiteral("S3"),
                             QStringLiteral("S4"),       QStringLiteral("S5")};
  QStringList values;
  for (int kind = 1; kind <= 9; ++kind) values << s.IO_Kind_Names[kind];
  for (int i = 1; i <= 5; ++i) values << s.S_Names[i];
  QList<TSrv_Rec> records;
  for (int pair = 0; pair < 7; ++pair) {
    TSrv_Rec rec(SRV_NAMED_SETTINGS);
    for (int half = 0; half < 2; ++half) {
      const int i = 2 * pair + half;
      const int at = 1 + 63 * half;
      rec.Put_Byte(at, 1);
      rec.Put_Str(at + 1, 10, names[i]);
      rec.Put_Str(at + 12, 50, values[i]);
    }
    records << rec;
  }
  return records;
}

}  // namespace zento
