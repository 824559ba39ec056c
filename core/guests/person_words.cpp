/*
 * Picks display words by person kind and by key slot position, partly from the language tables and
 * partly from literals held here. An unknown language is checked before a table is touched.
 */
#include "core/guests/person_words.h"

#include "core/events/language.h"

namespace zento {

namespace {

bool Known_Language(int language) { return language >= 0 && language < Language_Count; }

}  // namespace

QString Person_Kind_Word(int kind, int language) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
      if (!Known_Language(language)) return {};
      // Kinds 1 to 3 rely on three consecutive table entries starting at LANG_CUSTOMER: kind 3
      // reads LANG_CUSTOMER + 2.
      return Lang_Table_Of(language)[LANG_CUSTOMER + kind - 1];
    case 4:
      return QStringLiteral("master");
    case 5:
      if (language == LANG_ENGLISH) return QStringLiteral("staff");
      if (language == LANG_GREEK) return QStringLiteral("υπάλληλος");
      if (language == LANG_GERMAN) return QStringLiteral("Personal");
      return {};
    default:
      return {};
  }
}

QString Key_Slot_Label(int position, int language) {
  if (position >= 0 && position <= 6) {
    // Positions count from 0 but labels from 1. An unknown language leaves the word empty, so
    // position 2 gives " 3".
    const QString customer =
        Known_Language(language) ? Lang_Table_Of(language)[LANG_CUSTOMER] : QString();
    return customer + u' ' + QString::number(position + 1);
  }
  if (position == 7) return QStringLiteral(" *");
  return QStringLiteral(" ");
}

}  // namespace zento
