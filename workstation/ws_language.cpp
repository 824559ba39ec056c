/*
 * Switches the language and then copies the kind names afresh: Load_Language_Texts must follow the
 * switch, since Kind_Names holds copies of Lang_Table's texts.
 */
#include "workstation/ws_language.h"

#include "core/events/event_names.h"
#include "core/events/language.h"
#include "workstation/ws_model.h"

namespace zento::ws {

void Set_Language(int language) {
  zento::Set_Language(language);
  Load_Language_Texts();
}

void Load_Language_Texts() {
  Kind_Names[0] = Lang_Table[LANG_ROOM];
  Kind_Names[2] = Lang_Table[LANG_AUTOMATION];
  Kind_Names[4] = Lang_Table[LANG_MAIN_DOOR];
}

QString Event_Name(int code) { return Long_Event_Names[code]; }

}  // namespace zento::ws
