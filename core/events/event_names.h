#pragma once
// The long (at most 50 characters) and short (at most 30) names of the event codes
// 0..69 in the language in use, shown by the events list and the e-mail notices. Any
// thread may read them (see core/events/language.h).

#include <QString>

#include "core/events/event_codes.h"
#include "core/events/language.h"

namespace zento {

constexpr int Max_Long_Event_Name = 50;
constexpr int Max_Short_Event_Name = 30;

extern TLang_Words<Event_Code_Count> Long_Event_Names;
extern TLang_Words<Event_Code_Count> Short_Event_Names;

// Makes the event names, the kind words and the facility names follow the active
// language (Language_Index). Set_Language calls it.
void Refresh_Event_Names();

}  // namespace zento
