/*
 * Builds the item texts and captions of the device-kind picker and turns a selected row back into
 * a kind. The item order ties the two together: item n-1 must carry kind n.
 */
#include "roomwindows/form_select_device_logic.h"

#include "core/device_kinds.h"
#include "core/events/language.h"
#include "core/language.h"

namespace zento {

namespace {

// Items 5..9 are short texts of at most 16 characters.
constexpr int Kind_Item_Max_Length = 16;

}  // namespace

QStringList Device_Kind_Items(int language) {
  QStringList items{
      QStringLiteral("1. QUARLEN Reception"),
      Text_Of_Language({"2. Automation", "2. Αυτοματισμός", "2. Automatismus"}, language),
      QStringLiteral("3. Parking"),
      QStringLiteral("4. Hotel ") + Text_Of_Language({"Main Door", "Κεντρική Είσοδος", "Haupteingang"}, language),
  };
  // Continues straight after the four fixed items; a gap or overlap would shift rows against
  // kinds. The cut counts the "5. " prefix too.
  for (int kind = XPORT_ACCESS1; kind <= XPORT_SHOP; ++kind)
    items << (QString::number(kind) + QStringLiteral(". ") + Kind_Words.At(language, kind)).left(Kind_Item_Max_Length);
  return items;
}

TSelect_Device_Captions Select_Device_Captions(int language) {
  TSelect_Device_Captions c;
  c.Title = Text_Of_Language({"DEVICE KINDS", "Επιλογή συσκευής", "GERAET ARTEN"}, language);
  c.Select = Text_Of_Language({"Select", "Επιλογή", "Waehlen Sie"}, language);
  c.Cancel = Text_Of_Language({"Cancel", "Ακυρο", "Cancel"}, language);
  return c;
}

// Row 4 gives kind 5; row -1, a list without a current item, gives 0.
int Device_Kind_Of_Row(int row) { return row >= 0 && row < XPORT_SHOP ? row + 1 : 0; }

}  // namespace zento
