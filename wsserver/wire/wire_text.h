#pragma once
// QString members of the field tables: texts travel in Windows-1253 through the codec of
// platform/ (an undefined byte comes back as it went, a character outside the code page
// goes out as '?').

#include <QByteArray>
#include <QString>

#include <string>

#include "platform/cp1253.h"
#include "wsserver/wire/wire_fields.h"

namespace zento {

template <>
struct TWire_Text<QString> {
  static std::string To_Bytes(const QString& text) { return Cp1253_Encode(text).toStdString(); }
  static QString From_Bytes(const char* bytes, std::size_t size) {
    return Cp1253_Decode(QByteArrayView(bytes, static_cast<qsizetype>(size)));
  }
};

}  // namespace zento
