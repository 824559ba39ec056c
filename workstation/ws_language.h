#pragma once
// The workstation's language: the shared tables of core/events/language.h switched as
// one, and the model's name tables refilled from them. Main thread only.

#include <QString>

namespace zento::ws {

// 0 English, 1 Greek, 2 German; any other value reads as Greek.
void Set_Language(int language);
// Kind names 0, 2 and 4 from the active table.
void Load_Language_Texts();
// The long name of an event code in the language in use.
QString Event_Name(int code);

}  // namespace zento::ws
