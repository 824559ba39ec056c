/*
 * Builds Greek wording from tables in which a number is its own index, the teens excepted. An
 * amount is rounded to whole cents and split: the euros go to Euro_Words, the cents to Cent_Words,
 * and both hand groups of up to three digits to Under_Thousand. A date takes its day and month
 * from tables and the last three digits of its year from Under_Thousand. No state is kept between
 * calls.
 */
#include "admin/report_functions/greek_words_logic.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace zento {

namespace greek_words_logic {

const std::array<const char*, 10> Units = {"", "ένα", "δύο", "τρία", "τέσσερα", "πέντε", "έξι", "εφτά", "οχτώ", "εννιά"};
const std::array<const char*, 10> Units_Feminine = {"", "μία", "δύο", "τρεις", "τέσσερις", "πέντε", "έξι", "εφτά", "οχτώ", "εννιά"};
const std::array<const char*, 10> Tens = {"", "δέκα", "είκοσι", "τριάντα", "σαράντα", "πενήντα", "εξήντα", "εβδομήντα", "ογδόντα", "ενενήντα"};
// Indexed by the number less ten: 13 is entry 3.
const std::array<const char*, 10> Teens = {"δέκα", "έντεκα", "δώδεκα", "δεκατρία", "δεκατέσσερα", "δεκαπέντε", "δεκαέξι", "δεκαεφτά", "δεκαοχτώ", "δεκαεννιά"};
const std::array<const char*, 10> Teens_Feminine = {"δέκα", "έντεκα", "δώδεκα", "δεκατρείς", "δεκατέσσερις", "δεκαπέντε", "δεκαέξι", "δεκαεφτά", "δεκαοχτώ", "δεκαεννιά"};
// The entry for 1 is the form that stands before further digits; exactly 100 has its own word in
// Under_Thousand.
const std::array<const char*, 10> Hundreds = {"", "εκατόν", "διακόσια", "τριακόσια", "τετρακόσια", "πεντακόσια", "εξακόσια", "εφτακόσια", "οχτακόσια", "εννιακόσια"};
const std::array<const char*, 10> Hundreds_Feminine = {"", "εκατόν", "διακόσιες", "τριακόσιες", "τετρακόσιες", "πεντακόσιες", "εξακόσιες", "εφτακόσιες", "οχτακόσιες", "εννιακόσιες"};
const std::array<const char*, 32> Days = {"", "μία", "δύο", "τρεις", "τέσσερις", "πέντε", "έξι", "εφτά", "οχτώ", "εννιά", "δέκα",
    "έντεκα", "δώδεκα", "δεκατρείς", "δεκατέσσερις", "δεκαπέντε", "δεκαέξι", "δεκαεφτά", "δεκαοχτώ", "δεκαεννιά", "είκοσι",
    "εικοσιμία", "εικοσιδύο", "εικοσιτρείς", "εικοσιτέσσερις", "εικοσιπέντε", "εικοσιέξι", "εικοσιεφτά", "εικοσιοχτώ",
    "εικοσιεννιά", "τριάντα", "τριανταμία"};
const std::array<const char*, 13> Months = {"", "Ιανουαρίου", "Φεβρουαρίου", "Μαρτίου", "Απριλίου", "Μαΐου", "Ιουνίου",
    "Ιουλίου", "Αυγούστου", "Σεπτεμβρίου", "Οκτωβρίου", "Νοεμβρίου", "Δεκεμβρίου"};
const std::array<const char*, 13> Months_Upper = {"", "ΙΑΝΟΥΑΡΙΟΥ", "ΦΕΒΡΟΥΑΡΙΟΥ", "ΜΑΡΤΙΟΥ", "ΑΠΡΙΛΙΟΥ", "ΜΑΪΟΥ", "ΙΟΥΝΙΟΥ",
    "ΙΟΥΛΙΟΥ", "ΑΥΓΟΥΣΤΟΥ", "ΣΕΠΤΕΜΒΡΙΟΥ", "ΟΚΤΩΒΡΙΟΥ", "ΝΟΕΜΒΡΙΟΥ", "ΔΕΚΕΜΒΡΙΟΥ"};
const std::array<const char*, 33> Genitives = {"", "μιας", "δύο", "τριών", "τεσσάρων", "πέντε", "έξι", "επτά", "οχτώ", "εννιά",
    "δέκα", "έντεκα", "δώδεκα", "δεκατριών", "δεκατεσσάρων", "δεκαπέντε", "δεκαέξι", "δεκαεφτά", "δεκαοχτώ", "δεκαννέα",
    "είκοσι", "εικοσιμία", "εικοσιδύο", "εικοσιτριών", "εικοσιτεσσάρων", "εικοσιπέντε", "εικοσιέξι", "εικοσιεπτά",
    "εικοσιοχτώ", "εικοσιεννιά", "τριάντα", "τριάντα και μίας", "τριανταδύο"};

QString W(const char* word) { return QString::fromUtf8(word); }

// 1..999 in words; feminine for the thousands.
QString Under_Thousand(int n, bool feminine) {
  // 100 alone is "εκατό", while 110 goes through the table and gives "εκατόν δέκα".
  if (n == 100) return QStringLiteral("εκατό");
  QStringList words;
  const int hundreds = n / 100;
  const int rest = n % 100;
  if (hundreds > 0) words << W((feminine ? Hundreds_Feminine : Hundreds)[static_cast<std::size_t>(hundreds)]);
  // 10 to 19 are one word, so tens and units are not looked up apart. 213 in the feminine gives
  // "διακόσιες δεκατρείς".
  if (rest >= 10 && rest < 20) {
    words << W((feminine ? Teens_Feminine : Teens)[static_cast<std::size_t>(rest - 10)]);
  } else {
    if (rest >= 20) words << W(Tens[static_cast<std::size_t>(rest / 10)]);
    if (rest % 10 != 0) words << W((feminine ? Units_Feminine : Units)[static_cast<std::size_t>(rest % 10)]);
  }
  return words.join(QLatin1Char(' '));
}

// Expects no negative number; Amount_In_Words passes the absolute value. 2,003,000 splits into 2,
// 3 and 0 and gives "δύο εκατομμύρια τρεις χιλιάδες", the empty group adding nothing.
QString Euro_Words(qint64 euros) {
  if (euros == 0) return QStringLiteral("μηδέν");
  // Three groups of three digits are the limit; beyond it no words are made.
  if (euros > 999999999) return QString();
  QStringList parts;
  const int millions = static_cast<int>(euros / 1000000);
  const int thousands = static_cast<int>(euros / 1000 % 1000);
  const int rest = static_cast<int>(euros % 1000);
  if (millions == 1) parts << QStringLiteral("ένα εκατομμύριο");
  else if (millions > 1) parts << Under_Thousand(millions, false) + QStringLiteral(" εκατομμύρια");
  // One thousand is a word of its own, without a "one" before it; from two on the count takes the
  // feminine forms.
  if (thousands == 1) parts << QStringLiteral("χίλια");
  else if (thousands > 1) parts << Under_Thousand(thousands, true) + QStringLiteral(" χιλιάδες");
  if (rest > 0) parts << Under_Thousand(rest, false);
  const QString words = parts.join(QLatin1Char(' '));
  // 25 gets the leading blank and 10,000 does not. Amount_In_Words looks at this blank when it
  // sets the minus word.
  const bool blank_first = euros < 10000 && euros != 11 && euros != 12 && euros != 100 && euros != 1000;
  return blank_first ? QLatin1Char(' ') + words : words;
}

QString Cent_Words(int cents) {
  // The empty text tells Amount_In_Words to leave out the whole cents part. 5 cents become "μηδέν
  // πέντε".
  if (cents == 0) return QString();
  if (cents < 10) return QStringLiteral("μηδέν ") + W(Units[static_cast<std::size_t>(cents)]);
  return Under_Thousand(cents, false);
}

}  // namespace greek_words_logic

namespace gw = greek_words_logic;

QString Amount_In_Words(double amount) {
  const bool negative = amount < 0;
  // Rounding comes before the split so that a carry reaches the euros: 1.999 becomes 200 cents,
  // two euros and no cents.
  const qint64 n = static_cast<qint64>(std::nearbyint(std::fabs(amount) * 100));  // an exact half to the even one
  QString words = gw::Euro_Words(n / 100) + QStringLiteral(" ευρώ");
  const QString cents = gw::Cent_Words(static_cast<int>(n % 100));
  if (!cents.isEmpty()) words += QStringLiteral(" και ") + cents + QStringLiteral(" λεπτά");
  // An amount that rounds to nothing, such as -0.004, is written without the minus.
  if (!negative || n == 0) return words;
  // The euro words may bring their own blank, which then separates them from the minus word; a
  // second one would double the gap.
  return words.startsWith(QLatin1Char(' ')) ? QStringLiteral("μείον") + words : QStringLiteral("μείον ") + words;
}

QString Date_In_Words(int year, int month, int day) {
  QStringList words;
  // A day outside the table is left out, and the rest of the date is still written.
  if (day >= 1 && day <= 31) words << gw::W(gw::Days[static_cast<std::size_t>(day)]);
  words << Month_Genitive(month, false);
  if (year / 1000 == 1) words << QStringLiteral("χίλια");
  if (year / 1000 == 2) words << QStringLiteral("δύο χιλιάδες");
  // 2011 adds "έντεκα" after the thousands, while 2000 adds nothing.
  if (year % 1000 > 0) words << gw::Under_Thousand(year % 1000, false);
  return words.join(QLatin1Char(' '));
}

QString Genitive_Numeral(int n) {
  // The table ends at 32. The check has to come before the cast, which would turn a negative
  // number into a huge index.
  if (n < 1 || n > 32) return QString(20, QLatin1Char('.'));
  return gw::W(gw::Genitives[static_cast<std::size_t>(n)]);
}

QString Month_Genitive(int month, bool upper_case) {
  // Guards the lookup in both month tables; the caller gets an empty text for a month they do not
  // have.
  if (month < 1 || month > 12) return QString();
  return gw::W((upper_case ? gw::Months_Upper : gw::Months)[static_cast<std::size_t>(month)]);
}

}  // namespace zento
