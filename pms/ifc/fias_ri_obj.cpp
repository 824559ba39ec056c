/*
 * Keeps the record and field selection of one interface as a flat array of flags and moves it to
 * and from its file. A layout table gives each group a run of that array, and lookups, defaults,
 * writer and reader all go through it, so the table fixes both the array order and the attribute
 * names. Loading runs the text through a small XML reader into a list of elements, resets the
 * object to its defaults and then lays the attributes over them. Saving builds the whole text and
 * swaps it in through a temporary file. Summary is derived from the four active flags and is
 * recomputed wherever those change.
 */
#include "pms/ifc/fias_ri_obj.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace zento {
namespace {

constexpr std::string_view GI_Ids[] = {"G#", "RN", "GS", "G+", "A9", "DA", "TI", "GA",
                                       "GD", "GN", "GF", "SF", "WS", "R#", "SI"};
constexpr std::string_view GO_Ids[] = {"G#", "RN", "GS", "A9", "DA", "TI", "SF", "WS", "R#", "SI"};
constexpr std::string_view GC_Ids[] = {"G#", "RN", "RO", "GS", "G+", "A8", "A9", "DA",
                                       "TI", "GA", "GD", "GN", "GF", "WS", "SI"};
constexpr std::string_view RE_Ids[] = {"RN",  "A9",  "CT",  "D#",   "DO",   "DN",          "RS",
                                       "R#",  "IO1", "IO2", "IO3",  "IO4",  "IO5",         "IO6",
                                       "IO7", "IO8", "IO9", "IO10", "IO11", "IO12",        "TEMPERATURE",
                                       "PHOTA", "AIRC", "WS", "G#"};

// Each row holds element name, active attribute, index of the active flag, and the fields that
// follow it. The runs must join without gaps: GI has 15 fields and fills 0 to 15, GO starts at 16
// with 10, GC at 27 with 15, RE at 43 with 25, ending at 68. Adding or moving an id shifts every
// flag after it, and with them the meaning of the bytes Take_Over_LR copies. Rows stand in the
// order of TFC_Group, whose value is the row index.
const TFC_Group_Layout Layouts[FC_Group_Count] = {
    {"GI", "GI_ACTIVE", 0, GI_Ids, std::size(GI_Ids)},
    {"GO", "GO_ACTIVE", 16, GO_Ids, std::size(GO_Ids)},
    {"GC", "GC_ACTIVE", 27, GC_Ids, std::size(GC_Ids)},
    {"RE", "RE_ACTIVE", 43, RE_Ids, std::size(RE_Ids)},
};
// Checks the end of the last run against the array size; the starts of the other rows are not
// covered and must be kept right by hand.
static_assert(43 + 1 + std::size(RE_Ids) == RI_Flag_Count);

// The active flag sits at First, hence the extra 1: RO is entry 2 of GC, so its flag is 27 + 1 + 2
// = 30. Ids are compared exactly, including case.
std::optional<std::size_t> Field_Index(TFC_Group group, std::string_view id) {
  const TFC_Group_Layout& layout = FC_Group_Layout(group);
  for (std::size_t i = 0; i < layout.Id_Count; ++i)
    if (layout.Ids[i] == id) return layout.First + 1 + i;
  return std::nullopt;
}

// --- the flat XML of the file

struct TAttribute {
  std::string Name;
  std::string Value;
};
struct TElement {
  std::string Name;
  std::vector<TAttribute> Attributes;
};

// Writes one code point as one to four UTF-8 bytes, six bits in each continuation byte. For 0x3A9
// the top part is 0xE and the low six bits 0x29, which gives CE A9.
void Append_Utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// An attribute value with its entities resolved; nullopt for an entity XML does not know.
std::optional<std::string> Unescape(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    const std::size_t end = raw.find(';', i);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view entity = raw.substr(i + 1, end - i - 1);
    if (entity == "amp") out += '&';
    else if (entity == "lt") out += '<';
    else if (entity == "gt") out += '>';
    else if (entity == "quot") out += '"';
    else if (entity == "apos") out += '\'';
    else if (entity.size() >= 2 && entity[0] == '#') {
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string_view digits = entity.substr(hex ? 2 : 1);
      // Eight digits at most keep the sum within 32 bits, in hex as in decimal, so the range check
      // below sees the true number.
      if (digits.empty() || digits.size() > 8) return std::nullopt;
      uint32_t code = 0;
      for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        code = code * (hex ? 16 : 10) + uint32_t(digit);
      }
      if (code == 0 || code > 0x10FFFF) return std::nullopt;
      Append_Utf8(out, code);
    } else {
      return std::nullopt;
    }
    // Goes on behind the semicolon, so resolved text is never scanned again: "&amp;lt;" becomes
    // "&lt;" and not "<".
    i = end;
  }
  return out;
}

// The apostrophe needs no entity because RI_Text puts its values in double quotes.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool Is_Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The elements directly under the root, in document order; nullopt when the text is no
// well-formed document of elements and attributes.
class TFlat_Xml_Reader {
 public:
  explicit TFlat_Xml_Reader(std::string_view text) : s_(text) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") s_.remove_prefix(3);
  }

  // Walks the text once, with the stack of open names as its only nesting state. Deeper elements
  // are checked for form but not returned, and a root without children gives an empty list, which
  // is a valid result distinct from nullopt.
  std::optional<std::vector<TElement>> Children_Of_Root() {
    std::vector<TElement> children;
    std::vector<std::string> open;  // names of the elements not yet closed
    bool root_seen = false;
    while (true) {
      // Inside the root this stops at the next '<' or at the end; outside it stops at the first
      // character that is not white space, so stray text there fails the check below.
      Skip_Text(!open.empty());
      if (at_ >= s_.size()) break;
      if (!Starts("<")) return std::nullopt;  // text outside the root
      if (Starts("<?")) {
        if (!Skip_Past("?>")) return std::nullopt;
      } else if (Starts("<!--")) {
        if (!Skip_Past("-->")) return std::nullopt;
      } else if (Starts("<![CDATA[")) {
        if (open.empty() || !Skip_Past("]]>")) return std::nullopt;
      } else if (Starts("<!")) {
        // A declaration such as a DOCTYPE may stand only ahead of the root.
        if (root_seen || !Skip_Past(">")) return std::nullopt;
      } else if (Starts("</")) {
        at_ += 2;
        const std::string name = Name();
        Skip_Spaces();
        if (open.empty() || name != open.back() || !Take('>')) return std::nullopt;
        open.pop_back();
      } else {
        ++at_;
        if (open.empty() && root_seen) return std::nullopt;  // a second root
        TElement element;
        element.Name = Name();
        if (element.Name.empty()) return std::nullopt;
        bool empty_element = false;
        while (true) {
          // White space is required before each attribute but optional before the end of the tag,
          // so a="1"b="2" is refused while a="1"/> passes.
          const bool spaced = Skip_Spaces();
          if (Take('>')) break;
          if (Starts("/>")) {
            at_ += 2;
            empty_element = true;
            break;
          }
          if (!spaced) return std::nullopt;
          TAttribute attribute;
          attribute.Name = Name();
          if (attribute.Name.empty()) return std::nullopt;
          Skip_Spaces();
          if (!Take('=')) return std::nullopt;
          Skip_Spaces();
          if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\'')) return std::nullopt;
          const char quote = s_[at_++];
          const std::size_t end = s_.find(quote, at_);
          if (end == std::string_view::npos) return std::nullopt;
          const std::string_view raw = s_.substr(at_, end - at_);
          // A raw '<' is forbidden in a value. This also catches a missing closing quote when the
          // search ran on into a later tag.
          if (raw.find('<') != std::string_view::npos) return std::nullopt;
          std::optional<std::string> value = Unescape(raw);
          if (!value) return std::nullopt;
          attribute.Value = std::move(*value);
          at_ = end + 1;
          element.Attributes.push_back(std::move(attribute));
        }
        // The depth is tested before this element is pushed: one open name means that its parent
        // is the root.
        if (open.size() == 1) children.push_back(element);
        if (open.empty()) root_seen = true;
        // An element closed by "/>" gets no end tag, so pushing it would leave the stack
        // unbalanced.
        if (!empty_element) open.push_back(element.Name);
      }
    }
    if (!root_seen || !open.empty()) return std::nullopt;
    return children;
  }

 private:
  bool Starts(std::string_view head) const { return s_.substr(at_, head.size()) == head; }
  bool Take(char c) {
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Leaves the position untouched when the end mark is missing.
  bool Skip_Past(std::string_view end) {
    const std::size_t found = s_.find(end, at_);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }
  bool Skip_Spaces() {
    const std::size_t from = at_;
    while (at_ < s_.size() && Is_Space(s_[at_])) ++at_;
    return at_ > from;
  }
  // Character data inside an element is skipped; outside only white space may stand.
  void Skip_Text(bool inside) {
    if (!inside) {
      Skip_Spaces();
      return;
    }
    while (at_ < s_.size() && s_[at_] != '<') ++at_;
  }
  // A name runs to white space, '=', '/', '>' or '<': the file's names hold '#' and '+'.
  std::string Name() {
    // May return an empty name; the callers decide whether that is an error.
    const std::size_t from = at_;
    while (at_ < s_.size()) {
      const char c = s_[at_];
      if (Is_Space(c) || c == '=' || c == '/' || c == '>' || c == '<' || c == '"' || c == '\'') break;
      ++at_;
    }
    return std::string(s_.substr(from, at_ - from));
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

// "true"/"false" in any case, or a whole number (0 false); nullopt for anything else.
std::optional<bool> Flag_Value(std::string_view text) {
  auto lower = [](std::string_view t) {
    std::string out(t);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
  };
  const std::string l = lower(text);
  if (l == "true") return true;
  if (l == "false") return false;
  // Looks at the digits without computing a number, so no length can overflow. "-5" is true, "00"
  // is false, and an empty text or a lone sign is no value.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i == text.size()) return std::nullopt;
  bool nonzero = false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    nonzero = nonzero || text[i] != '0';
  }
  return nonzero;
}

// The first `count` characters of a UTF-8 text; a character holds at most three
// continuation bytes, so broken text is cut all the same.
std::string First_Chars(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    ++at;
    // Bytes of the form 10xxxxxx continue a character and go with its first byte, so the cut never
    // falls inside a valid one.
    for (int k = 0; k < 3 && at < text.size() && (uint8_t(text[at]) & 0xC0) == 0x80; ++k) ++at;
  }
  return std::string(text.substr(0, at));
}

}  // namespace

const TFC_Group_Layout& FC_Group_Layout(TFC_Group group) { return Layouts[static_cast<int>(group)]; }

// Leaves all four groups inactive and Summary clear; the fields set here merely say what a group
// would carry once it is activated. The constructor and Read_RI_Text both start from this state.
void Fias_RI_Obj::Set_Defaults() {
  IFC_VENDOR.clear();
  IFC_FAMILY.clear();
  Summary = false;
  Flags.fill(false);
  for (const std::string_view id : {"RN", "DA", "TI", "SI"}) {
    Set_Field(TFC_Group::GI, id, true);
    Set_Field(TFC_Group::GO, id, true);
  }
  for (const std::string_view id : {"RN", "RO", "DA", "TI", "SI"}) Set_Field(TFC_Group::GC, id, true);
  const TFC_Group_Layout& re = FC_Group_Layout(TFC_Group::RE);
  // Every RE field is on by default except CT.
  for (std::size_t i = 0; i < re.Id_Count; ++i) Flags[re.First + 1 + i] = re.Ids[i] != "CT";
}

bool Fias_RI_Obj::Active(TFC_Group group) const { return Flags[FC_Group_Layout(group).First]; }

bool Fias_RI_Obj::Field(TFC_Group group, std::string_view id) const {
  const std::optional<std::size_t> index = Field_Index(group, id);
  return index && Flags[*index];
}

// The way to switch a group: writing into Flags directly would leave Summary stale.
void Fias_RI_Obj::Set_Active(TFC_Group group, bool on) {
  Flags[FC_Group_Layout(group).First] = on;
  Summary = Active(TFC_Group::GI) || Active(TFC_Group::GO) || Active(TFC_Group::GC) || Active(TFC_Group::RE);
}

// An id the group does not have is ignored, and Summary is unaffected because it depends on the
// active flags alone.
void Fias_RI_Obj::Set_Field(TFC_Group group, std::string_view id, bool on) {
  if (const std::optional<std::size_t> index = Field_Index(group, id)) Flags[*index] = on;
}

// The caller must supply RI_Flag_Count readable bytes, starting at the first flag and not at the
// start of the record. Any byte other than zero counts as set.
void Fias_RI_Obj::Take_Over_LR(const uint8_t* flags) {
  for (std::size_t i = 0; i < RI_Flag_Count; ++i) Flags[i] = flags[i] != 0;
  Summary = Active(TFC_Group::GI) || Active(TFC_Group::GO) || Active(TFC_Group::GC) || Active(TFC_Group::RE);
}

std::string Fias_RI_Obj::RI_File_Name(const std::string& folder, int number) {
  // Appended piece by piece: g++ 12 takes `"_" + std::to_string(...)` for an overflow at -O3.
  std::string name = folder + "RI";
  if (number != 0) {
    name += '_';
    name += std::to_string(number);
  }
  name += ".bxm";
  return name;
}

// Ids go out unescaped, which holds as long as the tables contain none of the characters Escape
// replaces.
std::string Fias_RI_Obj::RI_Text() const {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RI>\n";
  text += "  <LD IFC_VENDOR=\"";
  text += Escape(IFC_VENDOR);
  text += "\" IFC_FAMILY=\"";
  text += Escape(IFC_FAMILY);
  text += "\"/>\n";
  auto flag = [](bool on) { return on ? "\"true\"" : "\"false\""; };
  for (int g = 0; g < FC_Group_Count; ++g) {
    const TFC_Group_Layout& layout = Layouts[g];
    text += "  <";
    text += layout.Element;
    text += ' ';
    text += layout.Active;
    text += '=';
    text += flag(Flags[layout.First]);
    // The group's last field is not kept in the file.
    for (std::size_t i = 0; i + 1 < layout.Id_Count; ++i) {
      text += ' ';
      text += layout.Ids[i];
      text += '=';
      text += flag(Flags[layout.First + 1 + i]);
    }
    text += "/>\n";
  }
  text += "</RI>\n";
  return text;
}

// Parsing is finished before the first member changes, which is what keeps the object intact on
// malformed text. Unknown elements and attributes are skipped, and when an attribute is repeated
// the later value wins.
bool Fias_RI_Obj::Read_RI_Text(std::string_view text) {
  const std::optional<std::vector<TElement>> children = TFlat_Xml_Reader(text).Children_Of_Root();
  if (!children) return false;
  // Flags the file does not name keep these values, among them the last field of each group: SI
  // stays on in GI, GO and GC, and G# in RE.
  Set_Defaults();
  for (const TElement& element : *children) {
    if (element.Name == "LD") {
      for (const TAttribute& a : element.Attributes) {
        if (a.Name == "IFC_VENDOR") IFC_VENDOR = First_Chars(a.Value, 10);
        else if (a.Name == "IFC_FAMILY") IFC_FAMILY = First_Chars(a.Value, 2);
      }
      continue;
    }
    for (int g = 0; g < FC_Group_Count; ++g) {
      const TFC_Group_Layout& layout = Layouts[g];
      if (element.Name != layout.Element) continue;
      for (const TAttribute& a : element.Attributes) {
        std::optional<std::size_t> index;
        if (a.Name == layout.Active) {
          index = layout.First;
        } else {
          // The bound mirrors the one in RI_Text; both must change together if the last field is
          // ever to be stored.
          for (std::size_t i = 0; i + 1 < layout.Id_Count; ++i)
            if (layout.Ids[i] == a.Name) index = layout.First + 1 + i;
        }
        if (!index) continue;
        const std::optional<bool> value = Flag_Value(a.Value);
        if (!value) return true;  // the summary stays clear
        Flags[*index] = *value;
      }
    }
  }
  Summary = Active(TFC_Group::GI) || Active(TFC_Group::GO) || Active(TFC_Group::GC) || Active(TFC_Group::RE);
  return true;
}

// The text goes to a ".new" file first and takes the real name once it is complete, so a failed
// write leaves the previous file in place.
void Fias_RI_Obj::Save_RI_File(const std::string& folder, int number) const {
  const std::string name = RI_File_Name(folder, number);
  const std::string temporary = name + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << RI_Text();
    // Closing flushes the buffer, so a full disk may show up only now; the stream has to be tested
    // after this and before the rename.
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return;
    }
  }
  if (std::rename(temporary.c_str(), name.c_str()) != 0) std::remove(temporary.c_str());
}

// The result tells whether the file could be opened, not whether its content was usable: malformed
// or oversized text also returns true and leaves the object as it was.
bool Fias_RI_Obj::Load_RI_File(const std::string& folder, int number) {
  std::ifstream in(RI_File_Name(folder, number), std::ios::binary);
  if (!in) return false;
  // Such a file is a few hundred bytes; anything far larger is no selection file.
  constexpr std::size_t Max_Size = 1 << 20;
  std::string text;
  char chunk[4096];
  // The last read usually comes up short and ends the loop, yet its bytes still count, hence
  // gcount. The size test stops a huge file at most one chunk past the limit.
  while (in && text.size() <= Max_Size) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, std::size_t(in.gcount()));
  }
  if (text.size() > Max_Size) return true;
  Read_RI_Text(text);
  return true;
}

}  // namespace zento
