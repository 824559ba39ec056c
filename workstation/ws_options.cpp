/*
 * Keeps the single set of station options the workstation runs on, together with the hotel key
 * template derived from them. A record 3 overwrites the options field by field, while the template
 * is a separate step that reads the stored HOTEL, MKEY_PATT and MASTER. It must therefore be built
 * after the options are taken, or it stays on the old values.
 */
#include "workstation/ws_options.h"

#include "core/keys/key_template20.h"

namespace zento::ws {

TServer_Options Server_Options;
KeyContent20 Hotel_Key_Template{};

// The template goes back with the options, so it can't keep bytes from an earlier HOTEL or MASTER.
void Reset_Server_Options() {
  Server_Options = TServer_Options{};
  Hotel_Key_Template = KeyContent20{};
}

// Each option is copied by its own line; a field left out here would keep its previous value after
// a record 3.
void Take_Hotel_Keys(const TSrv_Hotel_Keys& keys) {
  TServer_Options& o = Server_Options;
  o.HOTEL = keys.HOTEL;
  o.MASTER = keys.MASTER;
  o.MKEY_PATT = keys.MKEY_PATT;
  o.INTER_TYPE = keys.INTER_TYPE;
  o.INTER_VUN = keys.INTER_VUN;
  o.INTER_TUN = keys.INTER_TUN;
  o.INTER_POSO = keys.INTER_POSO;
  o.INTER_SESS = keys.INTER_SESS;
  o.INTER_IDLE = keys.INTER_IDLE;
  o.ZESTO_SHOW = keys.ZESTO_SHOW;
  o.ZESTO_ORIO = keys.ZESTO_ORIO;
  o.L_TIME = keys.L_TIME;
  o.R_TIME = keys.R_TIME;
  o.PROT_SYNC = keys.PROT_SYNC;
  o.PROT_LOCK = keys.PROT_LOCK;
  o.MULTI_USER = keys.MULTI_USER;
  o.P_SHOW = keys.P_SHOW;
  o.P_M_OVER = keys.P_M_OVER;
  o.PU_GSSHOW = keys.PU_GSSHOW;
  o.GS_SHOW = static_cast<uint32_t>(keys.GS_SHOW);
  o.Reserved_Slot = keys.Reserved_Slot;
  o.FIAS_CKEYS = keys.FIAS_CKEYS;
  o.CLONE_ENAB = keys.CLONE_ENAB;
  o.DELKEYENAB = keys.DELKEYENAB;
  o.DATA0_LANG = keys.DATA0_LANG;
  o.DATA1_LANG = keys.DATA1_LANG;
  o.FIAS_DATE = keys.FIAS_DATE;
  o.AUTO_MOVE = keys.AUTO_MOVE;
  o.MOD_KIND = keys.MOD_KIND;
  o.MINIMA_SHO = keys.MINIMA_SHO;
  o.P_INS_BLUE = keys.P_INS_BLUE;
  o.P_MASC_YEL = keys.P_MASC_YEL;
  o.P_NETC_GRE = keys.P_NETC_GRE;
  o.DEF_PROSBA = keys.DEF_PROSBA;
  o.Temperature_Column = keys.Temperature_Column;
  o.CONTR_YES = keys.CONTR_YES;
  o.LOCK_RN = keys.LOCK_RN;
  o.DISFIRE = keys.DISFIRE;
  o.DISBATH = keys.DISBATH;
  o.DISRADAR = keys.DISRADAR;
  o.DISBALKO = keys.DISBALKO;
}

void Build_Hotel_Key_Template() {
  Hotel_Key_Template = Key_Template20_Of(Server_Options.HOTEL, Server_Options.MKEY_PATT, Server_Options.MASTER);
}

}  // namespace zento::ws
