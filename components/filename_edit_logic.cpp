/*
 * Checks, quotes and takes apart file names as plain strings, and rewrites filter text for Qt's
 * dialog. The one question put to the disk is whether a file exists, in File_Name_Of_Text.
 */
#include "components/filename_edit_logic.h"

#include <QFileInfo>

namespace zento {

bool Valid_File_Name(const QString& name) {
  static const QString forbidden = QStringLiteral("<>\"[]|");
  for (QChar c : name) {
    if (forbidden.contains(c)) return false;
  }
  // Without a slash the index is -1 and the whole name is searched: a\b is refused, while a\b/c
  // passes.
  const qsizetype last_separator = name.lastIndexOf(u'/');
  return !name.mid(last_separator + 1).contains(u'\\');
}

QString Quote_File_Name(const QString& name) {
  if (name.contains(u' ') && !name.startsWith(u'"')) return u'"' + name + u'"';
  return name;
}

QString File_Name_Of_Text(const QString& text) {
  // An existing file wins, so an unquoted name with blanks is read whole instead of ending at its
  // first blank.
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

namespace zento {

QString Qt_File_Filter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // A last text without a pattern is dropped; "Data|*.csv;*.txt" becomes "Data (*.csv *.txt)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(u' '));
  }
  return out.join(QStringLiteral(";;"));
}

QString Folder_Of_File_Name(const QString& name) {
  const qsizetype last_separator = name.lastIndexOf(u'/');
  if (last_separator < 0) return {};
  return last_separator == 0 ? QStringLiteral("/") : name.left(last_separator);
}

}  // namespace zento
