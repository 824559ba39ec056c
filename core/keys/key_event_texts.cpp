/*
 * Puts together the text of a key-creation event in one of three languages. Key_Event_Text joins
 * the kind's text from Key_Kind_Text, an optional detail and a local or remote suffix, with blanks
 * between them. A further language needs a column in all three tables and a wider range in
 * Language_Index.
 */
#include "core/keys/key_event_texts.h"

#include <array>

namespace zento {
namespace key_event_texts_detail {

// The row is the kind number and the column the language (English, Greek, German), so reordering
// rows changes what existing kind numbers show.
const std::array<std::array<const char*, 3>, 7> Kind_Texts{{
    {"Key", "Δημιουργία κλειδιού", "Schluessel erstellen"},
    {"Shop employee key", "Δημιουργία κλειδιού Υπαλλήλου Shop", "Shop Mitarbeiter Schluessel"},
    {"replica key", "Αντίγραφο κλειδιού", "Schluesselkopie"},
    {"Cleaner Key", "Δημιουργία κλειδιού καθαρίστριας", "Zimmermaedchen-Schluessel erstellen"},
    {"Maintainer Key", "Δημιουργία κλειδιού συντηρητή", "Techniker-Schluessel erstellen"},
    {"Net Key", "Δημιουργία κλειδιού πρόσβασης μέσω δικτύου", "Netzwerk-Schluessel erstellen"},
    {"Master Key", "Δημιουργία κλειδιού Master", "Master-Schluessel erstellen"},
}};
const std::array<const char*, 3> Local_Suffix{"created by QUARLEN", "από QUARLEN", "erstellt von QUARLEN"};
const std::array<const char*, 3> Remote_Suffix{"created by remote QUARLEN", "από απομακρυσμένο QUARLEN",
                                               "erstellt von Remote QUARLEN"};

// An unknown language falls back to English, which also keeps the table index in range.
int Language_Index(int language) { return language >= 0 && language <= 2 ? language : 0; }

}  // namespace key_event_texts_detail

QString Key_Kind_Text(int kind, int language) {
  using namespace key_event_texts_detail;
  // Key_Event_Text still adds its blank and suffix to this empty text.
  if (kind < 0 || kind >= static_cast<int>(Kind_Texts.size())) return {};
  return QString::fromUtf8(Kind_Texts[static_cast<std::size_t>(kind)][Language_Index(language)]);
}

QString Key_Event_Text(int kind, const QString& detail, int language, bool remote) {
  using namespace key_event_texts_detail;
  QString text = Key_Kind_Text(kind, language) + QLatin1Char(' ');
  if (!detail.isEmpty()) text += detail + QLatin1Char(' ');
  return text + QString::fromUtf8((remote ? Remote_Suffix : Local_Suffix)[Language_Index(language)]);
}

}  // namespace zento
