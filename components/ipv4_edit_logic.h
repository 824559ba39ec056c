#pragma once
// What the IPv4 address field accepts: up to four dot-separated parts of 0..255 while it
// is typed, and a whole address of four parts when it is read.

#include <QString>

namespace zento {

// The text may stand in the field while it is typed: at most four parts, each of at most
// three digits and at most 255, separated by single dots.
bool IPv4_Text_Acceptable(const QString& text);
// The text is a whole address: four parts of 0..255 (leading zeros allowed).
bool Is_IPv4_Address(const QString& text);
// The whole address with each part as a plain number ("010.001.000.007" -> "10.1.0.7");
// empty when the text is not a whole address.
QString Normal_IPv4_Address(const QString& text);

}  // namespace zento
