/*
 * Keeps the file as a list of text lines, which Set_Value and Remove edit in memory; nothing
 * reaches the disk until Save. Lookups and edits go through Find, which scans the lines afresh
 * each time, so there is no index to keep in step.
 */
#include "workstation/ini_file.h"

#include <QFile>
#include <QSaveFile>

#include <utility>

namespace zento::ws {

namespace {

// The name of a "[name]" line, else nothing.
std::optional<QString> Section_Of(const QString& line) {
  const QString text = line.trimmed();
  // "[ Main ]" gives "Main", and "[]" gives an empty name, which is still a section.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
    return text.mid(1, text.size() - 2).trimmed();
  return std::nullopt;
}

bool Same_Name(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

TIni_File::TIni_File(QString path) : path_(std::move(path)) {
  QFile file(path_);
  // Taken before opening, so a file that is there but can't be read counts as existing, with no
  // lines.
  exists_ = file.exists();
  if (!file.open(QIODevice::ReadOnly)) return;
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines_ = text.split(QLatin1Char('\n'));
  // A final line break leaves an empty last piece. Save writes that break itself, so keeping the
  // piece would add a blank line on every save.
  if (!lines_.isEmpty() && lines_.back().isEmpty()) lines_.removeLast();
}

// Searches only the first section of that name and returns the first matching key, so later
// duplicates are never reached. Lines before the first heading belong to no section.
int TIni_File::Find(const QString& section, const QString& key, int* section_end) const {
  if (section_end) *section_end = -1;
  bool inside = false;
  for (int i = 0; i < lines_.size(); ++i) {
    if (const auto name = Section_Of(lines_[i])) {
      if (inside && section_end) *section_end = i;
      if (inside) return -1;
      inside = Same_Name(*name, section);
      if (inside && section_end) *section_end = i + 1;
      continue;
    }
    if (!inside) continue;
    if (section_end) *section_end = i + 1;
    const qsizetype eq = lines_[i].indexOf(QLatin1Char('='));
    // A line that starts with "=" has no key and is passed over.
    if (eq > 0 && Same_Name(lines_[i].left(eq).trimmed(), key)) return i;
  }
  return -1;
}

std::optional<QString> TIni_File::Value(const QString& section, const QString& key) const {
  const int at = Find(section, key);
  if (at < 0) return std::nullopt;
  // Cuts at the first "=", so "a=b=c" gives "b=c".
  return lines_[at].mid(lines_[at].indexOf(QLatin1Char('=')) + 1).trimmed();
}

void TIni_File::Set_Value(const QString& section, const QString& key, const QString& value) {
  int section_end = -1;
  const int at = Find(section, key, &section_end);
  QString line = key + QLatin1Char('=') + value;
  // A line break in the value would become a separate line at the next reading, perhaps even a
  // heading.
  line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  if (at >= 0) {
    lines_[at] = line;
  } else if (section_end >= 0) {
    // After the section's last key, before the blank lines that end it.
    int insert_at = section_end;
    // With a heading at 0, a key at 1, a blank at 2 and the next heading at 3, section_end is 3
    // and the new key goes in at 2.
    while (insert_at > 0 && lines_[insert_at - 1].trimmed().isEmpty() && !Section_Of(lines_[insert_at - 1]))
      --insert_at;
    lines_.insert(insert_at, line);
  } else {
    // A blank line sets the new section apart, unless the file is empty or already ends with one.
    if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty()) lines_ << QString();
    lines_ << QLatin1Char('[') + section + QLatin1Char(']') << line;
  }
}

void TIni_File::Remove(const QString& section, const QString& key) {
  const int at = Find(section, key);
  if (at >= 0) lines_.removeAt(at);
}

bool TIni_File::Save() const {
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write((lines_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  // A failed write also makes commit return false, and the old file then stays as it was.
  return file.commit();
}

}  // namespace zento::ws
