#pragma once
// The text of an INI file as its lines, read and changed in place: a value that is written
// replaces its own line and every other line (comments, unknown keys, blank lines, the
// order, the line ends) stays as the file had it, as the Windows profile functions leave
// a file that an administrator wrote by hand.
//
//   [SECTION]      a section; names are matched without regard to ASCII letter case
//   KEY=value      a key of the section above; blanks around key and value are dropped
//   ; or #         a comment line
//
// A key that stands twice in a section (or in two sections of one name) reads as its
// last line, and a write changes that line. Lines before the first section belong to no
// section and are never read.
//
// Qt-free on purpose: the file comes from outside, and the fuzz target (authgate/fuzz/)
// builds this file on its own with clang. Bytes are taken as they are (8-bit text in any
// ASCII-compatible code page).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zento::radius {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view bytes);

  // The value of a key, blanks around it dropped; none when the key is not there.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Writes a value: the key's line when there is one, else a new line at the end of the
  // section (the section is added at the end of the text when missing). False, and nothing
  // changed, when the section or key name is empty or holds a character that would read
  // back otherwise (a line break, '=', ']', a leading '[', ';' or '#', blanks around it),
  // or the value holds a line break.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);

  // The whole text as it is to be written.
  std::string text() const;

 private:
  struct Line {
    std::string raw;  // without its "\n"; a "\r" before it stays part of the line
    bool hasNewline = true;
    // The upper-cased name of the section this line opens, for a section line.
    std::optional<std::string> sectionName;
    std::string keyName;  // upper-cased, for a key line
    std::string section;  // upper-cased section the line stands in ("" before the first)
  };

  static Line classify(std::string raw, const std::string& section);
  // Index of the key's last line, or of the place a new key of the section goes; none
  // when the section is not there.
  std::optional<std::size_t> findKey(const std::string& section, const std::string& key) const;
  std::optional<std::size_t> sectionEnd(const std::string& section) const;
  std::string lineEnd() const;

  std::vector<Line> lines_;
};

// The text with the blanks (space, tab, CR, LF, vertical tab, form feed) at both ends
// dropped.
std::string_view Ini_Trimmed(std::string_view text);
// The text with ASCII letters upper-cased.
std::string Ini_Upper(std::string_view text);

}  // namespace zento::radius
