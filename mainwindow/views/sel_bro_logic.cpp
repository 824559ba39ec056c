/*
 * Supplies the dialog's texts and packs its two selections into one number, which the last two
 * functions take apart again. The order of Groups and States matters, since the item indexes
 * become the group number and the clean flag.
 */
#include "mainwindow/views/sel_bro_logic.h"

namespace zento {

TSel_Bro_Texts Sel_Bro_Texts(int language) {
  if (language == 0) {
    return {QStringLiteral(" Set"),
            QStringLiteral(" the following rooms:"),
            {QStringLiteral("1. Rented rooms"), QStringLiteral("2. not Rented"), QStringLiteral("3. All")},
            {QStringLiteral("dirty"), QStringLiteral("clean")},
            QStringLiteral("Select"),
            QStringLiteral("Cancel")};
  }
  if (language == 2) {
    return {QStringLiteral("Zimmerstatus"),
            QStringLiteral("folgende Zimmer:"),
            {QStringLiteral("1. Belegt"), QStringLiteral("2. Frei"), QStringLiteral("3. ALLE")},
            {QStringLiteral("Schmutzig"), QStringLiteral("Sauber")},
            QStringLiteral("Auswahl"),
            QStringLiteral("Abbruch")};
  }
  return {QStringLiteral("Να γίνουν"),
          QStringLiteral("τα εξής δωμάτια:"),
          {QStringLiteral("1. Νοικιασμένα"), QStringLiteral("2. Ανοίκιαστα"), QStringLiteral("3. ΟΛΑ")},
          {QStringLiteral("βρώμικα"), QStringLiteral("καθαρά")},
          QStringLiteral("Επιλογή"),
          QStringLiteral("Ακυρο")};
}

// Second group with the second state: 1 + 1 + 256 = 258, which splits back into group 2 and
// parameter 128.
int Sel_Bro_Result(int group_index, int state_index) {
  return group_index + 1 + (state_index == 1 ? Sel_Bro_Clean : 0);
}

// Test for Sel_Bro_Cancelled first: -1 has the 256 bit set and would read as clean.
uint8_t Sel_Bro_Dirty_Parameter(int result) { return (result & Sel_Bro_Clean) ? 128 : 129; }

int Sel_Bro_Group(int result) { return result % 256; }

}  // namespace zento
