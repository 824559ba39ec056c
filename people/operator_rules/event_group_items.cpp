/*
 * Names the event groups and converts between tick lists and the GS_SHOW mask. Captions of bits 0
 * to 27 are looked up by index in the language table, the last two are held here. Both mask
 * functions use the same bit order as the captions, so item n means the same group throughout.
 */
#include "people/operator_rules/event_group_items.h"

#include <array>

#include "core/events/language.h"
#include "core/language.h"

namespace zento {

namespace {

// The language-table entry of each group's caption, bits 0..27.
constexpr std::array<int, GS_Group_Count_Workstation> Group_Text_Entries{
    35, 36, 37, 38, 39, 40, 55, 56, 45, 46, 57, 61, 47, 52,
    53, 59, 60, 64, 65, 42, 41, 66, 77, 100, 112, 113, 114, 120};

constexpr TLang_Triple Disconnected_Text{"Disconnected", "Αποσυνδέθηκε", "Getrennt"};

}  // namespace

QString GS_Group_Text(int bit, int language) {
  if (bit >= 0 && bit < GS_Group_Count_Workstation) return Lang_Table_Of(language)[Group_Text_Entries[bit]];
  if (bit == 28) return Text_Of_Language(Disconnected_Text, language);
  if (bit == 29) return QStringLiteral("Make my room");
  return {};
}

QList<QString> GS_Group_Texts(int count, int language) {
  QList<QString> out;
  // A count above 30 is cut to the 30 known groups.
  for (int bit = 0; bit < count && bit < GS_Group_Count; ++bit) out.append(GS_Group_Text(bit, language));
  return out;
}

uint32_t GS_Mask_Of_Checks(const QList<bool>& checks, int count) {
  uint32_t mask = 0;
  // The bound of 32 keeps the shift defined, as shifting a 32-bit value by 32 or more is not.
  for (int bit = 0; bit < count && bit < 32 && bit < checks.size(); ++bit) {
    if (checks[bit]) mask |= 1u << bit;
  }
  return mask;
}

QList<bool> GS_Checks_Of_Mask(uint32_t mask, int count) {
  QList<bool> out;
  for (int bit = 0; bit < count && bit < 32; ++bit) out.append(((mask >> bit) & 1u) != 0);
  return out;
}

}  // namespace zento
