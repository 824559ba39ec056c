/*
 * Turns a setting or the active word table into a language number, then picks that text.
 */
#include "core/language.h"

#include "core/events/language.h"

namespace zento {

int Data_Text_Language(int setting) {
  if (setting == LANG_GREEK || setting == LANG_GERMAN) return setting;
  return LANG_ENGLISH;
}

int Active_Language() {
  // Tables are compared by address, not content.
  const TLang_Table* table = &Lang_Table.Table();
  if (table == &Lang_Table_EL) return LANG_GREEK;
  if (table == &Lang_Table_DE) return LANG_GERMAN;
  return LANG_ENGLISH;
}

QString Text_Of_Language(const TLang_Triple& texts, int language) {
  // The mapping keeps the index in range: 7 reads texts[0].
  return QString::fromUtf8(texts[Data_Text_Language(language)]);
}

QString Active_Text(const TLang_Triple& texts) { return Text_Of_Language(texts, Active_Language()); }

}  // namespace zento
