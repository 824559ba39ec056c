/*
 * Splits INI bytes into lines that keep their raw form, tags each with the section it stands in
 * and the key it holds, and joins them again for writing. The constructor hands the section from
 * one classified line to the next, so lookups go by the tags and look into the raw line only for
 * its '='. A write changes the line that a read would pick, or inserts lines with the tags that
 * classify would give them, so a read after a write needs no new parse.
 */
#include "authgate/ini_text.h"

#include <algorithm>

namespace zento::radius {

namespace {

// The '\r' belongs here because a line of a CRLF file keeps it in raw; trimming is what keeps it
// out of names and values.
constexpr std::string_view Ini_Blanks = " \t\r\n\v\f";

// Expects trimmed text, so an indented ';' still counts as a comment. The empty test comes first
// because front() needs at least one character.
bool iniCommentOrBlank(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

bool iniHasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A section or key name that reads back as itself.
bool iniUsableName(std::string_view name, std::string_view forbidden) {
  // Blanks at the ends would be lost when the text is read again, so such a name would not be
  // found under the spelling that was written.
  if (name.empty() || Ini_Trimmed(name) != name || iniHasLineBreak(name)) return false;
  if (name.find_first_of(forbidden) != std::string_view::npos) return false;
  return true;
}

}  // namespace

// Returns a view into the caller's text, which must outlive it. For " a b\r" first is 1 and last
// is 3, so three characters from 1 remain: "a b".
std::string_view Ini_Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Ini_Blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(Ini_Blanks);
  return text.substr(first, last - first + 1);
}

std::string Ini_Upper(std::string_view text) {
  std::string upper(text);
  // Only a to z change, whatever the locale. Bytes above 0x7F stay as they are, so names with
  // other letters match only in the same case.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

IniText::Line IniText::classify(std::string raw, const std::string& section) {
  Line line;
  line.raw = std::move(raw);
  line.section = section;
  // Taken from line.raw after the move, since the view must point at the string the line keeps.
  const std::string_view trimmed = Ini_Trimmed(line.raw);
  if (iniCommentOrBlank(trimmed)) return line;
  if (trimmed.front() == '[') {
    // Text after the ']' is ignored and a missing ']' takes the rest of the line: "[data] x" and
    // "[data" both open DATA.
    std::string_view name = trimmed.substr(1);
    const std::size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    line.sectionName = Ini_Upper(Ini_Trimmed(name));
    line.section = *line.sectionName;
    return line;
  }
  // A line without '=', or with nothing before it, keeps an empty keyName, which marks it as no
  // key line for findKey and sectionEnd.
  const std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos || equals == 0) return line;
  line.keyName = Ini_Upper(Ini_Trimmed(trimmed.substr(0, equals)));
  return line;
}

// "A=1\nB=2" gives two lines, the second with hasNewline false; a final "\n" adds no empty line.
// That lets text() give back the same bytes.
IniText::IniText(std::string_view bytes) {
  std::string section;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const bool newline = end != std::string_view::npos;
    const std::size_t stop = newline ? end : bytes.size();
    Line line = classify(std::string(bytes.substr(start, stop - start)), section);
    line.hasNewline = newline;
    section = line.section;
    lines_.push_back(std::move(line));
    start = newline ? end + 1 : bytes.size();
  }
}

std::optional<std::size_t> IniText::findKey(const std::string& section, const std::string& key) const {
  // Runs from the end so that the last of several equal keys wins. Testing i before the decrement
  // ends the loop at 0 without wrapping.
  for (std::size_t i = lines_.size(); i-- > 0;) {
    const Line& line = lines_[i];
    if (!line.sectionName && line.section == section && line.keyName == key) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> IniText::sectionEnd(const std::string& section) const {
  // After the last key line of the section's last block, or after its header: comments
  // and blank lines below them usually belong to what follows.
  for (std::size_t i = lines_.size(); i-- > 0;) {
    const Line& line = lines_[i];
    if (line.section != section) continue;
    // The result is the index after the line found, so it is at least 1 and setValue may look at
    // the line before it.
    if (line.sectionName || !line.keyName.empty()) return i + 1;
  }
  return std::nullopt;
}

std::string IniText::lineEnd() const {
  // The first line that has a newline decides for the lines added later; a text without one gets
  // plain "\n".
  for (const Line& line : lines_)
    if (line.hasNewline) return !line.raw.empty() && line.raw.back() == '\r' ? "\r" : "";
  return "";
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
  if (Ini_Trimmed(section).empty()) return std::nullopt;  // lines before the first section
  const std::optional<std::size_t> at = findKey(Ini_Upper(Ini_Trimmed(section)), Ini_Upper(Ini_Trimmed(key)));
  if (!at) return std::nullopt;
  const std::string_view raw = lines_[*at].raw;
  // Cuts at the first '=', so "A=b=c" reads as "b=c".
  return std::string(Ini_Trimmed(raw.substr(raw.find('=') + 1)));
}

bool IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
  if (!iniUsableName(section, "]") || !iniUsableName(key, "=") || iniHasLineBreak(value)) return false;
  // A line starting with one of these would be classified as a header or a comment. front() is
  // valid because an empty key was refused above.
  if (key.front() == '[' || key.front() == ';' || key.front() == '#') return false;
  const std::string section_name = Ini_Upper(section);
  const std::string key_name = Ini_Upper(key);
  const std::string cr = lineEnd();

  if (const std::optional<std::size_t> at = findKey(section_name, key_name)) {
    Line& line = lines_[*at];
    const bool had_cr = !line.raw.empty() && line.raw.back() == '\r';
    // Everything up to the '=' stays as written and a '\r' cut off with the old value is put back:
    // "Type = 1\r" set to 2 becomes "Type =2\r".
    line.raw = line.raw.substr(0, line.raw.find('=') + 1) + std::string(value) + (had_cr ? "\r" : "");
    return true;
  }

  Line entry;
  entry.raw = std::string(key) + '=' + std::string(value) + cr;
  entry.keyName = key_name;
  entry.section = section_name;
  if (const std::optional<std::size_t> end = sectionEnd(section_name)) {
    // The line before may be the last of a text without a final newline; the new key would
    // otherwise run on from it.
    lines_[*end - 1].hasNewline = true;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*end), std::move(entry));
    return true;
  }

  if (!lines_.empty()) {
    lines_.back().hasNewline = true;
    // Sets the new section apart by one blank line, unless the text already ends in one.
    if (!Ini_Trimmed(lines_.back().raw).empty()) {
      Line blank;
      blank.raw = cr;
      blank.section = lines_.back().section;
      lines_.push_back(std::move(blank));
    }
  }
  Line header;
  // The file gets the caller's spelling, while the tags hold the upper-cased name that lookups
  // compare.
  header.raw = '[' + std::string(section) + ']' + cr;
  header.sectionName = section_name;
  header.section = section_name;
  lines_.push_back(std::move(header));
  lines_.push_back(std::move(entry));
  return true;
}

std::string IniText::text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.raw;
    if (line.hasNewline) out += '\n';
  }
  return out;
}

}  // namespace zento::radius
