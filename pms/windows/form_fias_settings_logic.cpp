/*
 * Ties the controls of the FIAS settings window to the global Settings and to their stored names
 * through one table. Its entries hold pointers to members of TSettings, so reading, saving and the
 * default hint work without naming single settings. The window reads with Fias_Setting_Current,
 * asks for hints and restart marks by index, and hands an array in the same order back to
 * Fias_Setting_Save.
 */
#include "pms/windows/form_fias_settings_logic.h"

#include "core/settings.h"
#include "database/data_module.h"

namespace zento {
namespace {

using S = TSettings;

// In each entry exactly one of Flag and Number is set, and the null one tells the kind of control.
// The position is the index in the value arrays. The window looks up some check boxes by their
// Control name, so renaming one of those means changing it there too.
const std::array<TFias_Setting_Control, Fias_Setting_Count> Fias_Setting_Table = {{
    {"LogFias_Check", "Log incoming FIAS cmds", "LOG_FIAS", &S::LOG_FIAS, nullptr},
    {"Erase_NonPmsKeys_by_PMS_CheckIn_Check", "Erase manually created keys when PMS Checks-In", "PMS_CLSMAN",
     &S::PMS_CLSMAN, nullptr},
    {"FIAS_TOUCHED_Check", "Send TOUCHED", "SND_TOUCH", &S::SND_TOUCH, nullptr},
    {"Send_LA_to_LA_Check", "Send LA when Receive LA (after Ready)", "PMSLALA", &S::PMSLALA, nullptr},
    {"Save_LA_Check", "Save LA packets to Log File", "PMSLOG_LA", &S::PMSLOG_LA, nullptr},
    {"Display_LA_Check", "Display LA packets to debug window", "PMSSHOW_LA", &S::PMSSHOW_LA, nullptr},
    {"KA_EACH_KEY_Check", "Send KA for each key when creating multiple", "PMSKAEACH", &S::PMSKAEACH, nullptr},
    {"Track3_Check", "Track3 in Key Answer ($3)", "PMSTRACK3", &S::PMSTRACK3, nullptr},
    {"Gone_Profiles_Never_Show_Check", "Gone Customers (G#Codes) never shows after GO", "PMSGONE", &S::PMSGONE,
     nullptr},
    {"FIAS_Need_KO_Field", "KO Field in Key Request (KO)", "PMS_KR_KO", &S::PMS_KR_KO, nullptr},
    {"CHECK_BEFORE_KR_IF_CUST_MOVED", "Before KR, behave as GC", "PMS_KRASGC", &S::PMS_KRASGC, nullptr},
    {"Fias_Timeout_Edit", "Fias Alive Timeout (ms)", "FIAS_TIMEO", nullptr, &S::FIAS_TIMEO},
    {"Fias_Greeting_Timeout_Edit", "Fias Greeting Timeout (ms)", "FIAS_TIMEG", nullptr, &S::FIAS_TIMEG},
    {"Fias_Packet_Timeout_Edit", "Fias Packet Timeout (ms)", "FIAS_TIMEP", nullptr, &S::FIAS_TIMEP},
    {"SET_FIAS_NEED_G_PROFILE_Field_Check", "Customer Profile Field in GI, GC (G+)", "PMS_G+", &S::PMS_G_PLUS,
     nullptr},
    {"SET_FIAS_NEED_GF_Field_Check", "Guest First Name  in GI, GC, KR (GF)", "PMS_GF", &S::PMS_GF, nullptr},
    {"FIAS_Need_SI_Field", "SI Field in Key Request (SI)", "PMS_KR_SI", &S::PMS_KR_SI, nullptr},
    {"FIAS_GI_NEED_WS_Field", "WS Field in Check In (GI)", "PMS_GI_WS", &S::PMS_GI_WS, nullptr},
    {"FIAS_GO_NEED_WS_Field", "WS Field in Check Out (GO)", "PMS_GO_WS", &S::PMS_GO_WS, nullptr},
    {"FIAS_GC_NEED_WS_Field", "WS Field in Customer Change (GC)", "PMS_GC_WS", &S::PMS_GC_WS, nullptr},
}};

}  // namespace

const std::array<TFias_Setting_Control, Fias_Setting_Count>& Fias_Setting_Controls() { return Fias_Setting_Table; }

TFias_Setting_Values Fias_Setting_Current() {
  TFias_Setting_Values values{};
  for (int i = 0; i < Fias_Setting_Count; ++i) {
    const TFias_Setting_Control& c = Fias_Setting_Table[std::size_t(i)];
    // Flags come out as 1 or 0 and numbers unchanged, so both kinds fit one int32_t array.
    values[std::size_t(i)] = c.Flag ? int32_t(Settings.*c.Flag) : Settings.*c.Number;
  }
  return values;
}

void Fias_Setting_Save(const TFias_Setting_Values& values) {
  for (int i = 0; i < Fias_Setting_Count; ++i) {
    const TFias_Setting_Control& c = Fias_Setting_Table[std::size_t(i)];
    // A nonzero flag value is brought to 1 so that the stored number and the global agree: 5
    // stores 1 and sets true, while a time-out of 5000 stays 5000.
    const int32_t value = c.Flag ? int32_t(values[std::size_t(i)] != 0) : values[std::size_t(i)];
    if (c.Flag)
      Settings.*c.Flag = value != 0;
    else
      Settings.*c.Number = value;
    // With no data module the globals still change, but nothing is stored by name.
    if (dm1) dm1->Set_Int_Var(QString::fromLatin1(c.Setting), value);
  }
}

bool Fias_Setting_Needs_Restart(int index) {
  // The field lists of the link's LR records and the KA's track 3.
  static const char* const restart[] = {"PMSTRACK3", "PMS_KR_KO", "PMS_G+",    "PMS_GF",
                                        "PMS_KR_SI", "PMS_GI_WS", "PMS_GO_WS", "PMS_GC_WS"};
  if (index < 0 || index >= Fias_Setting_Count) return false;
  // Compares by setting name, not by position, so reordering the table does not move the marks; a
  // setting renamed in the table has to be renamed in this list as well.
  for (const char* setting : restart)
    if (qstrcmp(setting, Fias_Setting_Table[std::size_t(index)].Setting) == 0) return true;
  return false;
}

QString Fias_Setting_Hint(int index) {
  if (index < 0 || index >= Fias_Setting_Count) return {};
  const TFias_Setting_Control& c = Fias_Setting_Table[std::size_t(index)];
  // A freshly made TSettings supplies the default, so the hint stays the same after the global has
  // been changed.
  if (c.Number) return QStringLiteral("Default %1 ms").arg(TSettings{}.*c.Number);
  if (Fias_Setting_Needs_Restart(index))
    return QStringLiteral("any change needs restart of FIAS\r\nconnection (uncheck+save, check+save)");
  return {};
}

}  // namespace zento
