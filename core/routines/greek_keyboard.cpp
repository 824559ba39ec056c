#include "core/routines/greek_keyboard.h"

namespace zento {
namespace {

// Keys a..z on the Greek layout.
constexpr char16_t Lower_Keys[26] = {
    u'α', u'β', u'ψ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ξ', u'κ', u'λ', u'μ',
    u'ν', u'ο', u'π', u';', u'ρ', u'σ', u'τ', u'θ', u'ω', u'ς', u'χ', u'υ', u'ζ',
};
constexpr char16_t Capital_Keys[26] = {
    u'Α', u'Β', u'Ψ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'Ξ', u'Κ', u'Λ', u'Μ',
    u'Ν', u'Ο', u'Π', u'Q', u'Ρ', u'Σ', u'Τ', u'Θ', u'Ω', u'Σ', u'Χ', u'Υ', u'Ζ',
};

// Latin letters for Α..Ω in alphabet order.
constexpr char Latin_Of_Greek[25] = "ABGDEZHUIKLMNJOPRSTYFXCV";

// The place (0..23) of a Greek letter in the alphabet, ignoring case, accent and
// diaeresis; -1 for anything else. `lower` tells the letter's case.
int greekLetterIndex(char16_t c, bool& lower) {
  lower = false;
  switch (c) {
    case u'Ά': return 0;
    case u'Έ': return 4;
    case u'Ή': return 6;
    case u'Ί': case u'Ϊ': return 8;
    case u'Ό': return 14;
    case u'Ύ': case u'Ϋ': return 19;
    case u'Ώ': return 23;
    default: break;
  }
  if (c >= u'Α' && c <= u'Ω' && c != 0x03A2) return c < 0x03A2 ? c - u'Α' : c - u'Α' - 1;
  lower = true;
  switch (c) {
    case u'ά': return 0;
    case u'έ': return 4;
    case u'ή': return 6;
    case u'ί': case u'ϊ': case u'ΐ': return 8;
    case u'ό': return 14;
    case u'ύ': case u'ϋ': case u'ΰ': return 19;
    case u'ώ': return 23;
    case u'ς': return 17;
    default: break;
  }
  if (c >= u'α' && c <= u'ω') return c < u'ς' ? c - u'α' : c - u'α' - 1;
  lower = false;
  return -1;
}

// The capitals Α..Ω by place (U+03A2 is no letter).
char16_t greekCapital(int index) {
  return static_cast<char16_t>(u'Α' + index + (index >= 17 ? 1 : 0));
}

}  // namespace

QChar Latin_To_Greek_Char(QChar c, bool capitals) {
  const char16_t u = c.unicode();
  if (u >= u'A' && u <= u'z') {
    if (u > u'Z' && u < u'a') return c;  // [ \ ] ^ _ `
    const bool upper = u <= u'Z';
    const int index = upper ? u - u'A' : u - u'a';
    return QChar(capitals || upper ? Capital_Keys[index] : Lower_Keys[index]);
  }
  // The lower-case Greek letters ά .. ώ (bytes 220..254 of the Greek code page).
  if (capitals && u >= u'ά' && u <= u'ώ') {
    bool lower = false;
    const int index = greekLetterIndex(u, lower);
    if (index >= 0) return QChar(greekCapital(index));
  }
  return c;
}

QString Latin_To_Greek_Str(const QString& text, bool capitals) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) out[i] = Latin_To_Greek_Char(out[i], capitals);
  return out;
}

QChar Greek_To_Latin_Char(QChar c, bool capitals) {
  bool lower = false;
  const int index = greekLetterIndex(c.unicode(), lower);
  if (index >= 0) {
    const char latin = Latin_Of_Greek[index];
    return QChar(static_cast<char16_t>(lower && !capitals ? latin - 'A' + 'a' : latin));
  }
  if (capitals && c.unicode() >= u'a' && c.unicode() <= u'z')
    return QChar(static_cast<char16_t>(c.unicode() - u'a' + u'A'));
  return c;
}

QString Greek_To_Latin_Str(const QString& text, bool capitals) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) out[i] = Greek_To_Latin_Char(out[i], capitals);
  return out;
}

}  // namespace zento
