#pragma once
// The event history's filter over plain values, shared by the station's event log viewer
// and the workstation's history panel: its 28 event categories with their captions in the
// three languages and their event codes, the category mask the viewers keep in their
// settings, the "All events" box, the filter value the condition is made from
// (database/log_filter.h), its refusal text, and the data column the grid shows for the
// interface language.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "database/log_filter.h"

namespace zento {

constexpr int Log_Category_Count = 28;
// Program start and stop: "All events" leaves its check as it is, and a room filter keeps
// its events beside the room's.
constexpr int Log_Category_Program = 26;

// The event codes of a category (0..27), in order; none outside the table.
QList<int> Log_Category_Codes(int item);
// The caption in the language (0 English, 1 Greek, 2 German); categories 9, 10 and 11
// show the names of outputs 3, 1 and 2 (io_names[1..3]).
QString Log_Category_Caption(int item, int language, const std::array<QString, 10>& io_names);

// Bit n of the mask: category n checked.
constexpr bool Log_Category_Checked(uint32_t mask, int item) {
  return item >= 0 && item < Log_Category_Count && ((mask >> item) & 1u) != 0;
}
// "All events": every category takes the box's state but program start and stop.
uint32_t Log_All_Events_Mask(uint32_t mask, bool checked);

// The filter value of the viewer's state: the codes of the checked categories in item
// order, the employee, the room (0 none), the period.
TLog_Filter_Value Log_Filter_Value(uint32_t mask, int32_t staff_filter, int32_t room_aa,
                                   std::optional<TDateTime> from, std::optional<TDateTime> until, bool archive,
                                   bool archive_has_staff_id);
// '"FROM" should not be greater than "UNTIL"' in the language.
QString Log_From_After_Until_Text(int language);

// The events' text column: 0 DATA0, 1 DATA1, for the interface language with its fallback
// (German for English, English for Greek and German).
int Log_Data_Column(int data0_lang, int data1_lang, int language);

}  // namespace zento
