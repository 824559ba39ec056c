/*
 * Builds outgoing FIAS texts as bytes: a record id, then fields made of a two-character tag and
 * its value, each closed by '|'. The text builders add no STX or ETX; Fias_Frame puts these around
 * a finished text as a step of its own. Time, version and switches come in as arguments, and
 * From_Settings is the one place here that reads the global settings.
 */
#include "pms/codec/fias_builder.h"

#include "core/settings.h"

namespace zento {
namespace {

// Pads on the left, so 7 gives 07. A longer number is not cut, hence the year % 100 below.
QByteArray Two_Digits(int value) { return QByteArray::number(value).rightJustified(2, '0'); }

QByteArray Date_Time_Fields(TDateTime now) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  Decode_Date_Time(now, year, month, day, hour, minute, second, msec);
  return "DA" + Two_Digits(year % 100) + Two_Digits(month) + Two_Digits(day) + "|TI" + Two_Digits(hour) +
         Two_Digits(minute) + Two_Digits(second) + "|";
}

QByteArray Id(int kind) {
  // A string_view need not end in a zero byte, so pointer and length are both handed over.
  const std::string_view id = Fias_Record_Id(kind);
  return QByteArray(id.data(), static_cast<qsizetype>(id.size()));
}

QByteArray Field_String(const FIAS_Rec& rec, std::size_t offset, std::size_t length) {
  const std::string value = Fias_Get_String(rec, offset, length);
  return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

// Copies the settings once, so LR texts built from one copy agree even if a setting changes in
// between.
TFias_Field_Switches TFias_Field_Switches::From_Settings() {
  TFias_Field_Switches s;
  s.PMS_GF = Settings.PMS_GF;
  s.PMS_G_PLUS = Settings.PMS_G_PLUS;
  s.PMS_GI_WS = Settings.PMS_GI_WS;
  s.PMS_GO_WS = Settings.PMS_GO_WS;
  s.PMS_GC_WS = Settings.PMS_GC_WS;
  s.PMS_KR_SI = Settings.PMS_KR_SI;
  s.PMS_KR_KO = Settings.PMS_KR_KO;
  s.PMSTRACK3 = Settings.PMSTRACK3;
  s.FIAS_DIRTY = Settings.FIAS_DIRTY;
  s.FIAS_DISTU = Settings.FIAS_DISTU;
  return s;
}

// The text must hold no STX or ETX of its own, since a reader would take them for the frame.
QByteArray Fias_Frame(QByteArrayView text) {
  QByteArray framed;
  framed.reserve(text.size() + 2);
  framed.append(static_cast<char>(Fias_STX)).append(text).append(static_cast<char>(Fias_ETX));
  return framed;
}

QByteArray Fias_Link_Text(Fias_Kind kind, TDateTime now) { return Id(kind) + "|" + Date_Time_Fields(now); }

QByteArray Fias_LD_Text(TDateTime now, const QString& version) {
  return Id(FIAS_LD) + "|" + Date_Time_Fields(now) + "V#Zento " + version.toLatin1() + "|IFDL|";
}

QByteArray Fias_LR_Text(int ri, const TFias_Field_Switches& s) {
  QByteArray fields;
  // Tags run on without separators, and each switch adds its own at the end: GO with PMS_GO_WS
  // asks for G#GSRNSFWS.
  switch (ri) {
    case FIAS_GI:
      fields = "G#GSGNGAGDRNSF";
      if (s.PMS_GF) fields += "GF";
      if (s.PMS_G_PLUS) fields += "G+";
      if (s.PMS_GI_WS) fields += "WS";
      break;
    case FIAS_GO:
      fields = "G#GSRNSF";
      if (s.PMS_GO_WS) fields += "WS";
      break;
    case FIAS_GC:
      fields = "G#GSGNGAGDRNRO";
      if (s.PMS_GF) fields += "GF";
      if (s.PMS_G_PLUS) fields += "G+";
      if (s.PMS_GC_WS) fields += "WS";
      break;
    case FIAS_KR:
      fields = "KCK#KTRNG#GDDTWSGNGA";
      if (s.PMS_GF) fields += "GF";
      if (s.PMS_KR_SI) fields += "SI";
      if (s.PMS_KR_KO) fields += "KO";
      break;
    case FIAS_KA:
      fields = "KCASCTWS";
      if (s.PMSTRACK3) fields += "$3";
      break;
    case FIAS_RE:
      fields = "RNCT";
      if (s.FIAS_DIRTY) fields += "RS";
      if (s.FIAS_DISTU) fields += "DN";
      break;
    case FIAS_NS:
    case FIAS_NE:
      fields = "DATI";
      break;
    case FIAS_KD:
    default:
      break;
  }
  if (fields.isEmpty()) return Id(FIAS_LR);
  return Id(FIAS_LR) + "|RI" + Id(ri) + "|FL" + fields + "|";
}

QByteArray Fias_KA_Status(int status_index) {
  switch (status_index) {
    case 0: return "OK";
    case 1: return "BY";
    case 3: return "RY";
    case 5: return "NM";
    default: return "UR";
  }
}

QByteArray Fias_KA_Text(const FIAS_Rec& request, int status_index, uint32_t key_number, bool track3) {
  namespace off = fias_offset;
  namespace len = fias_length;
  QByteArray text = Id(FIAS_KA) + "|KC" + Field_String(request, off::Key_Coder, len::Key_Coder) + "|AS" +
                    Fias_KA_Status(status_index) + "|";
  // CT is left out when the request held no text, while KC and WS are written even when empty.
  if (const QByteArray clear_text = Field_String(request, off::Text, len::Text); !clear_text.isEmpty())
    text += "CT" + clear_text + "|";
  text += "WS" + Field_String(request, off::Workstation, len::Workstation) + "|G#" +
          QByteArray::number(Fias_Get_Int32(request, off::G_Number)) + "|";
  // Upper-case hex padded to eight digits, enough for any uint32_t: 48879 becomes 0000BEEF.
  if (status_index == 0 && track3) text += "$3" + QByteArray::number(key_number, 16).toUpper().rightJustified(8, '0') + "|";
  return text;
}

QByteArray Fias_Room_Text(int32_t room_number, char letter) {
  QByteArray text = QByteArray::number(room_number);
  // Appending letter 0 would put a zero byte into the record text.
  if (letter != 0 && letter != ' ') text += letter;
  return text;
}

QByteArray Fias_RE_DN_Text(int32_t room_number, char letter, bool on) {
  return Id(FIAS_RE) + "|RN" + Fias_Room_Text(room_number, letter) + "|DN" + (on ? "Y" : "N") + "|";
}

QByteArray Fias_RE_RS_Text(int32_t room_number, char letter, int status) {
  return Id(FIAS_RE) + "|RN" + Fias_Room_Text(room_number, letter) + "|RS" + QByteArray::number(status) + "|";
}

}  // namespace zento
