#pragma once
// Two helpers of the staff windows' logic: a text in the language of the language byte
// (0 English, 2 German, any other Greek), and a text cut to its wire width in the
// station's code page.

#include <QString>

#include <string>

#include "core/events/language.h"
#include "platform/cp1253.h"

namespace zento::ws {

inline QString Staff_Text(int language, const char* en, const char* el, const char* de) {
  const uint8_t l = Effective_Language(language);
  return QString::fromUtf8(l == LANG_ENGLISH ? en : l == LANG_GERMAN ? de : el);
}

inline std::string Staff_Wire_Text(const QString& text, int width) {
  return Cp1253_Encode(QStringView(text).left(width)).toStdString();
}

}  // namespace zento::ws
