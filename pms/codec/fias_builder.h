#pragma once
// The sending half of the FIAS codec: the texts of the records the station sends to the
// PMS (without and with their STX/ETX frame). The field lists of the LR records follow
// switches that the caller reads from the settings at the moment it builds them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

#include "core/frames/fias_record.h"
#include "platform/date_time.h"

namespace zento {

// The settings that add optional fields to the LR records and to KA.
struct TFias_Field_Switches {
  bool PMS_GF = false;
  bool PMS_G_PLUS = false;
  bool PMS_GI_WS = false;
  bool PMS_GO_WS = false;
  bool PMS_GC_WS = false;
  bool PMS_KR_SI = false;
  bool PMS_KR_KO = false;
  bool PMSTRACK3 = false;
  bool FIAS_DIRTY = false;
  bool FIAS_DISTU = false;

  // The switches as the settings hold them now.
  static TFias_Field_Switches From_Settings();
};

// STX + text + ETX.
QByteArray Fias_Frame(QByteArrayView text);

// LS, LA, LE or DR with the date and time `now`: "LS|DA240315|TI101500|".
QByteArray Fias_Link_Text(Fias_Kind kind, TDateTime now);
// "LD|DA..|TI..|V#Zento <version>|IFDL|".
QByteArray Fias_LD_Text(TDateTime now, const QString& version);
// The LR naming the fields wanted in record kind `ri`; the bare "LR" for a kind that
// has no list.
QByteArray Fias_LR_Text(int ri, const TFias_Field_Switches& switches);

// The AS value of a KA status index: 0 "OK", 1 "BY", 3 "RY", 5 "NM", any other "UR".
QByteArray Fias_KA_Status(int status_index);
// The KA answering the key request `request` (its KC, WS and G#, and its CT as the
// text); $3 with the key number only for OK with track3 on.
QByteArray Fias_KA_Text(const FIAS_Rec& request, int status_index, uint32_t key_number, bool track3);

// A room with its letter, as the PMS names it ("101A"); letter 0 or ' ' for none.
QByteArray Fias_Room_Text(int32_t room_number, char letter);
// RE with the do-not-disturb state, and RE with the clean status.
QByteArray Fias_RE_DN_Text(int32_t room_number, char letter, bool on);
QByteArray Fias_RE_RS_Text(int32_t room_number, char letter, int status);

}  // namespace zento
