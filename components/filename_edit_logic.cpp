#include "components/filename_edit_logic.h"

#include <QFileInfo>

namespace zento {

bool Valid_File_Name(const QString& name) {
  static const QString forbidden = QStringLiteral("<>\"[]|");
  for (QChar c : name) {
    if (forbidden.contains(c)) return false;
  }
  const qsizetype last_separator = name.lastIndexOf(u'/');
  return !name.mid(last_separator + 1).contains(u'\\');
}

QString Quote_File_Name(const QString& name) {
  if (name.contains(u' ') && !name.startsWith(u'"')) return u'"' + name + u'"';
  return name;
}

QString File_Name_Of_Text(const QString& text) {
  if (!text.isEmpty() && QFileInfo::exists(text)) return text;
  // The first parameter: leading blanks skipped, a quoted stretch keeps its blanks.
  QString name;
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool quoted = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (c.isSpace() && !quoted) {
      break;
    } else {
      name += c;
    }
  }
  return name;
}

QString Invalid_File_Name_Text(const QString& name) {
  return QStringLiteral("Invalid file name - %1").arg(name);
}

}  // namespace zento
