/*
 * Builds the long and short event names of a language from the event rows and the text tables.
 * Refresh_Event_Names then switches them to the active language together with the kind words and
 * facility names.
 */
#include "core/events/event_names.h"

#include "core/events/event_code_table.h"

namespace zento {

namespace {

using Names = std::array<QString, Event_Code_Count>;

QString Long_Name(const TEvent_Code_Row& row, int language) {
  // The first own text decides for all languages whether the row's own texts replace its table
  // entry.
  if (row.own[0]) return QString::fromUtf8(row.own[Effective_Language(language)]);
  if (row.entry < 0) return {};
  return Lang_Table_Of(language)[row.entry];
}

Names Make_Long_Names(int language) {
  Names names;
  for (int code = 0; code < Event_Code_Count; ++code)
    names[code] = Long_Name(Event_Code_Rows[code], language).left(Max_Long_Event_Name);
  return names;
}

Names Make_Short_Names(int language) {
  Names names;
  for (int code = 0; code < Event_Code_Count; ++code) {
    const TEvent_Code_Row& row = Event_Code_Rows[code];
    QString name = row.short_entry >= 0 ? Lang_Table_Of(language)[row.short_entry]
                                        : Long_Name(row, language);
    // A short_cut of 12 leaves 12 characters; 0 leaves just the general limit of 30.
    if (row.short_cut > 0) name.truncate(row.short_cut);
    names[code] = name.left(Max_Short_Event_Name);
  }
  return names;
}

}  // namespace

TLang_Words<Event_Code_Count> Long_Event_Names{Make_Long_Names};
TLang_Words<Event_Code_Count> Short_Event_Names{Make_Short_Names};

void Refresh_Event_Names() {
  Long_Event_Names.Select(Language_Index);
  Short_Event_Names.Select(Language_Index);
  Kind_Words.Select(Language_Index);
  Facility_Names.Select(Language_Index);
}

}  // namespace zento
