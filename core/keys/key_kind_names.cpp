/*
 * Builds one table of key names, indexed by kind and then by language, and answers lookups from
 * it. The table is filled at start-up, slot names included; later calls rewrite either the slot
 * entries or the whole table in place, and lookups read whatever it holds at that moment.
 */
#include "core/keys/key_kind_names.h"

#include "core/rooms/room.h"
#include "core/rooms/room_state.h"

namespace zento {

namespace key_kind_names {

using TKey_Kind_Table = std::array<TKey_Kind_Name, Key_Kind_Name_Count>;

void Name_Slot_Kinds_Of(TKey_Kind_Table& names) {
  for (int slot = 1; slot <= Key_Slot_Count; ++slot) {
    // The index comes from Key_Slot_To_Type and std::array does not check it here, so each slot's
    // type must lie in 0..13 and must not collide with a fixed entry.
    TKey_Kind_Name& name = names[Key_Slot_To_Type(slot)];
    if (slot == Reserved_Key_Slot) {
      name = {QStringLiteral("Εmergency Key"), QStringLiteral("Κλειδί ασφαλείας"),
              QStringLiteral("Sicherheitsschluessel")};
    } else {
      // Slot 3, for instance, gets the English name "Customer Key 3".
      const QString n = QString::number(slot);
      name = {QStringLiteral("Customer Key ") + n, QStringLiteral("Κλειδί πελάτη") + n,
              QStringLiteral("Gaesteschluessel") + n};
    }
  }
}

TKey_Kind_Table Initial_Key_Kind_Names() {
  std::array<TKey_Kind_Name, Key_Kind_Name_Count> names{};
  names[3] = {QStringLiteral("Cleaner Key"), QStringLiteral("Κλειδί καμαριέρας"),
              QStringLiteral("Zimmermaedchenschluessel")};
  names[4] = {QStringLiteral("Maintainer Key"), QStringLiteral("Κλειδί συντηρητή"),
              QStringLiteral("Technikerschluessel")};
  names[5] = {QStringLiteral("Master Key"), QStringLiteral("Κλειδί master"), QStringLiteral("Masterschluessel")};
  names[6] = {QStringLiteral("Automation Access Key"), QStringLiteral("Κλειδί πρόσβασης αυτοματισμού"),
              QStringLiteral("Automatismus Zugangschluessel")};
  names[7] = {QStringLiteral("Shop employee"), QStringLiteral("Υπάλληλος shop"), QStringLiteral("Mitarbeiter Shop")};
  names[8] = {QStringLiteral("Access key via network"), QStringLiteral("Κλειδί πρόσβασης μέσω δικτύου"),
              QStringLiteral("NETKEY")};
  names[Key_Kind_Device_Entry] = {QStringLiteral("DEVICE"), QStringLiteral("ΣΥΣΚΕΥΗΣ"), QStringLiteral("GERAET")};
  // Run last, so a slot type equal to a fixed index would replace that name.
  Name_Slot_Kinds_Of(names);
  return names;
}

}  // namespace key_kind_names

using key_kind_names::Initial_Key_Kind_Names;
using key_kind_names::Name_Slot_Kinds_Of;

std::array<TKey_Kind_Name, Key_Kind_Name_Count> Key_Kind_Names = Initial_Key_Kind_Names();

QString Key_Kind_Name(int kind, int language) {
  if (kind < 0 || kind >= Key_Kind_Name_Count) return QString();
  // Language 7 or -1 gives column 0, so the index stays within the three names.
  const int l = language == 1 || language == 2 ? language : 0;
  return Key_Kind_Names[kind][l];
}

// Entries of other kinds keep their present text.
void Name_Slot_Key_Kinds() { Name_Slot_Kinds_Of(Key_Kind_Names); }

void Reset_Key_Kind_Names() {
  Key_Kind_Names = Initial_Key_Kind_Names();
}

}  // namespace zento
