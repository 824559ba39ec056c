#pragma once
// The Greek keyboard on a Latin one, and Greek letters written in Latin ones.
// Input controls whose language is Greek type through the keyboard map; the
// transliteration makes Latin-only texts (key cards, file names) from Greek names.

#include <QChar>
#include <QString>

namespace zento {

// The Greek key on the place of a Latin letter: a -> α, b -> β, c -> ψ, q -> ';' ...
// With `capitals` every Latin letter gives the capital (q gives "Q", w "Σ"), and a
// lower-case Greek letter gives its capital without accent or diaeresis. Anything
// else stays.
QChar Latin_To_Greek_Char(QChar c, bool capitals);
QString Latin_To_Greek_Str(const QString& text, bool capitals);

// One Latin letter for each Greek letter (accented or not): Θ -> U, Ξ -> J, Ψ -> C,
// Ω -> V ... With `capitals` the result is upper case and other characters are
// upper-cased in the ASCII range; without, the case follows the Greek letter and other
// characters stay. The text routine keeps the length: "Θάλασσα" gives "UALASSA".
QChar Greek_To_Latin_Char(QChar c, bool capitals);
QString Greek_To_Latin_Str(const QString& text, bool capitals);

}  // namespace zento
