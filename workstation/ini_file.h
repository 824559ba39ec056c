#pragma once
// An INI file read and written as its lines: values are the text after "=" as it stands
// (no list splitting, no quoting), section and key names match in any case, and a save
// keeps every other line of the file where it was, appending new keys at the end of their
// section (a new section at the end of the file) in the order they are set. The settings
// file of the workstation is one: the form storage keeps its own sections in it.

#include <QString>
#include <QStringList>

#include <optional>

namespace zento::ws {

class TIni_File {
 public:
  // Reads the file; a missing or unreadable file reads as empty.
  explicit TIni_File(QString path);

  bool Exists() const { return exists_; }
  std::optional<QString> Value(const QString& section, const QString& key) const;
  void Set_Value(const QString& section, const QString& key, const QString& value);
  void Remove(const QString& section, const QString& key);
  // Writes the file whole (a temporary file renamed over it); false on an error.
  bool Save() const;

 private:
  // The line of key in section, or -1; *section_end is the line after its section's
  // last line (-1 when the section is missing).
  int Find(const QString& section, const QString& key, int* section_end = nullptr) const;

  QString path_;
  QStringList lines_;
  bool exists_ = false;
};

}  // namespace zento::ws
