/*
 * Turns the byte stream from the PMS into checked records. TFias_Record_Scanner buffers the reads
 * and cuts out the texts; Parse_Fias_Text splits a text at '|', takes the record id, looks up each
 * field's tag in Field_Rules and lets Apply_Field store the value at its offset in the FIAS_Rec. A
 * refused value ends the parse with a log line and Parsed still false, and the record then holds
 * only part of the fields. The two halves do not call each other: the caller appends a read, then
 * takes and parses records until Next_Record returns false.
 */
#include "pms/codec/fias_parser.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace zento {
namespace {

namespace off = fias_offset;
namespace len = fias_length;

// One bit per kind, so kind values must stay below 32 for the shift to be defined.
constexpr uint32_t Kind_Bit(Fias_Kind kind) { return 1u << kind; }
template <typename... Kinds>
constexpr uint32_t Kinds_Mask(Kinds... kinds) {
  return (Kind_Bit(kinds) | ...);
}

enum class Field { G_Number, RN, GD, SF, GS, CT, GN, GF, GA, WS, KC, RO, G_Plus, DA, TI, K_Number, AS, KT, DT, DN, SI, KO, Sent_Only };

// Ties a tag to its case in Apply_Field and to the record kinds it may come in. A mask of 0 means
// no kind at all.
struct TField_Rule {
  std::string_view tag;
  Field field;
  uint32_t accepted;  // bit per record kind
};

constexpr uint32_t Link_And_Sync = Kinds_Mask(FIAS_LS, FIAS_LA, FIAS_LE, FIAS_DR, FIAS_DS, FIAS_DE, FIAS_NS, FIAS_NE);

// The array size must follow the list: too small does not compile, and too large leaves rules with
// an empty tag at the end.
constexpr std::array<TField_Rule, 28> Field_Rules{{
    {"G#", Field::G_Number, Kinds_Mask(FIAS_GI, FIAS_GO, FIAS_GC, FIAS_KR, FIAS_KD)},
    {"RN", Field::RN, Kinds_Mask(FIAS_GI, FIAS_GO, FIAS_GC, FIAS_KR, FIAS_KD, FIAS_RE)},
    {"GD", Field::GD, Kinds_Mask(FIAS_GI, FIAS_GO, FIAS_GC, FIAS_KR)},
    {"SF", Field::SF, Kinds_Mask(FIAS_GI, FIAS_GO)},
    {"GS", Field::GS, Kinds_Mask(FIAS_GI, FIAS_GO, FIAS_GC, FIAS_KR)},
    {"CT", Field::CT, Kinds_Mask(FIAS_KA, FIAS_RE)},
    {"GN", Field::GN, Kinds_Mask(FIAS_GI, FIAS_GC, FIAS_KR)},
    {"GF", Field::GF, Kinds_Mask(FIAS_GI, FIAS_GC, FIAS_KR)},
    {"GA", Field::GA, Kinds_Mask(FIAS_GI, FIAS_GC, FIAS_KR)},
    {"WS", Field::WS, Kinds_Mask(FIAS_GI, FIAS_GO, FIAS_GC, FIAS_KR, FIAS_KA, FIAS_KD)},
    {"KC", Field::KC, Kinds_Mask(FIAS_KR, FIAS_KA, FIAS_KD)},
    {"RO", Field::RO, Kinds_Mask(FIAS_GC)},
    {"G+", Field::G_Plus, Kinds_Mask(FIAS_GI, FIAS_GC)},
    {"DA", Field::DA, Link_And_Sync},
    {"TI", Field::TI, Link_And_Sync},
    {"K#", Field::K_Number, Kinds_Mask(FIAS_KR)},
    {"AS", Field::AS, Kinds_Mask(FIAS_KA)},
    {"KT", Field::KT, Kinds_Mask(FIAS_KR)},
    {"DT", Field::DT, Kinds_Mask(FIAS_KR)},
    {"DN", Field::DN, Kinds_Mask(FIAS_RE)},
    {"SI", Field::SI, Kinds_Mask(FIAS_KR, FIAS_KD)},
    {"KO", Field::KO, Kinds_Mask(FIAS_KR)},
    // Fields the station only sends: known, so a record that carries one is refused.
    {"RS", Field::Sent_Only, 0},
    {"FL", Field::Sent_Only, 0},
    {"RI", Field::Sent_Only, 0},
    {"V#", Field::Sent_Only, 0},
    {"IF", Field::Sent_Only, 0},
    {"$3", Field::Sent_Only, 0},
}};

// The identifiers the PMS may send (LD and LR are the station's own).
constexpr uint32_t Accepted_Ids =
    Kinds_Mask(FIAS_GI, FIAS_GO, FIAS_GC, FIAS_KR, FIAS_KA, FIAS_KD, FIAS_LS, FIAS_LA, FIAS_LE, FIAS_DR, FIAS_DS,
               FIAS_DE, FIAS_RE, FIAS_NS, FIAS_NE);

// Compares the whole token, so GI is an id, while GI with anything after it goes on to the field
// lookup.
int Identifier_Kind(std::string_view token) {
  for (int kind = 1; kind <= Fias_Kind_Count; ++kind)
    if ((Accepted_Ids & (1u << kind)) && token == Fias_Record_Id(kind)) return kind;
  return FIAS_NONE;
}

const TField_Rule* Find_Rule(std::string_view tag) {
  for (const TField_Rule& rule : Field_Rules)
    if (rule.tag == tag) return &rule;
  return nullptr;
}

// A decimal integer with an optional sign that fits 32 bits; nothing for any other text.
std::optional<int32_t> To_Int(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  // from_chars takes a minus but no plus, so the plus is dropped here. The next line then has to
  // refuse "+-5", whose rest alone would read as -5.
  if (digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || (digits.size() < text.size() && digits.front() == '-')) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars skips no blanks and reports overflow, and the end check refuses trailing text, so "
  // 5", "12a" and "3000000000" all give nothing.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Bad text and text that spells the fallback give the same result, so the fallback signals a
// failure only where it is no valid value.
int32_t To_Int_Def(std::string_view text, int32_t fallback) { return To_Int(text).value_or(fallback); }

// Appended piece by piece: g++ 12 takes `"(" + std::string(...)` for an overflow at -O3.
std::string In_Parens(std::string_view value) {
  std::string text;
  text.reserve(value.size() + 2);
  text += '(';
  text += value;
  text += ')';
  return text;
}

// A room number with an optional trailing letter; `not_a_number` is what a text that is
// no number reads as, and a result equal to it is a failure.
bool Parse_Room(std::string_view value, int32_t not_a_number, int32_t& number, uint8_t& letter) {
  number = To_Int_Def(value, not_a_number);
  letter = 0;
  if (number != not_a_number) return true;
  // Taking back() of an empty view is undefined, so an empty value has to leave here.
  if (value.empty()) return false;
  // "101A" fails as a whole and is read again as 101 with letter 'A'. A lone "A" leaves no digits
  // and fails.
  number = To_Int_Def(value.substr(0, value.size() - 1), not_a_number);
  letter = static_cast<uint8_t>(value.back());
  return number != not_a_number;
}

// GA and GD: yymmdd, yy below 71 in this century.
bool Parse_Guest_Date(std::string_view tag, std::string_view value, double& out, std::vector<std::string>& log) {
  const std::string name(tag);
  if (value.size() != 6) {
    log.push_back(name + " field error - field should have length=6 " + In_Parens(value));
    return false;
  }
  // The year stays optional because 00 is a good year (2000); for month and day 0 is out of range
  // and can stand for bad text.
  const std::optional<int32_t> yy = To_Int(value.substr(0, 2));
  const int32_t month = To_Int_Def(value.substr(2, 2), 0);
  const int32_t day = To_Int_Def(value.substr(4, 2), 0);
  if (!yy || month < 1 || day < 1) {
    log.push_back(name + " field error " + In_Parens(value));
    return false;
  }
  // 70 gives 2070 and 71 gives 1971.
  const int year = *yy < 71 ? 2000 + *yy : 1900 + *yy;
  // Month and day have only their lower limit tested above, so 240230 gets its verdict from this
  // call.
  if (!Fias_Encode_Date(year, month, day, out)) {
    log.push_back(name + " field error - invalid date " + In_Parens(value));
    return false;
  }
  return true;
}

// Unlike GA and GD, the year is 2000 + yy throughout and 00 is refused: 990101 is a day in 2099
// here but in 1999 as a guest date.
bool Parse_Link_Date(std::string_view value, double& out, std::vector<std::string>& log) {
  if (value.size() != 6) {
    log.push_back("DA field error - field should have length=6 " + In_Parens(value));
    return false;
  }
  const int32_t yy = To_Int_Def(value.substr(0, 2), 0);
  const int32_t month = To_Int_Def(value.substr(2, 2), 0);
  const int32_t day = To_Int_Def(value.substr(4, 2), 0);
  if (yy < 1 || month < 1 || day < 1) {
    log.push_back("DA field error " + In_Parens(value));
    return false;
  }
  if (!Fias_Encode_Date(2000 + yy, month, day, out)) {
    log.push_back("DA field error - invalid date " + In_Parens(value));
    return false;
  }
  return true;
}

bool Parse_Link_Time(std::string_view value, double& out, std::vector<std::string>& log) {
  if (value.size() != 6) {
    log.push_back("TI field error - field should have length=6 " + In_Parens(value));
    return false;
  }
  // 0 is in range for all three parts, so a part that is no number counts as 0 and passes the
  // check below.
  const int32_t hour = To_Int_Def(value.substr(0, 2), 0);
  const int32_t minute = To_Int_Def(value.substr(2, 2), 0);
  const int32_t second = To_Int_Def(value.substr(4, 2), 0);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    log.push_back("TI field error " + In_Parens(value));
    return false;
  }
  if (!Fias_Encode_Time(hour, minute, second, out)) {
    log.push_back("TI field error - invalid time " + In_Parens(value));
    return false;
  }
  return true;
}

// DT: hh:nn; a value of another length goes on as 12:00.
bool Parse_Departure_Time(std::string_view value, double& out, std::vector<std::string>& log) {
  if (value.size() != 5) {
    log.push_back("DT field error - field should have length=5 " + In_Parens(value));
    log.emplace_back("DT - using 12:00");
    return Fias_Encode_Time(12, 0, 0, out);
  }
  const int32_t hour = To_Int_Def(value.substr(0, 2), 0);
  // Starts at 3 to step over the separator at position 2, which is not looked at: 14:30 gives 14
  // and 30.
  const int32_t minute = To_Int_Def(value.substr(3, 2), 0);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    log.push_back("DT field error " + In_Parens(value));
    return false;
  }
  if (!Fias_Encode_Time(hour, minute, 0, out)) {
    log.push_back("DT field error - invalid departure time " + In_Parens(value));
    return false;
  }
  return true;
}

// One field's value into the record; false drops the record.
bool Apply_Field(Field field, std::string_view value, FIAS_Rec& rec, std::vector<std::string>& log) {
  double when = 0;
  switch (field) {
    case Field::G_Number:
      // Text that is no number is stored as 0 and the record goes on, where a bad room number
      // would drop it.
      Fias_Set_Int32(rec, off::G_Number, To_Int_Def(value, 0));
      return true;
    case Field::G_Plus:
      Fias_Set_Int32(rec, off::Profile, To_Int_Def(value, 0));
      return true;
    case Field::RN: {
      int32_t number = 0;
      uint8_t letter = 0;
      // With 0 as the failure value, room 0 is refused too.
      if (!Parse_Room(value, 0, number, letter)) {
        log.push_back("Error parsing field Room_Number (" + std::string(value) +
                      " should be integer and optionaly a letter)");
        return false;
      }
      Fias_Set_Int32(rec, off::Room_Number, number);
      rec[off::Room_Letter] = letter;
      return true;
    }
    case Field::RO: {
      int32_t number = 0;
      uint8_t letter = 0;
      // With -1 as the failure value, 0 is accepted here, unlike in RN.
      if (!Parse_Room(value, -1, number, letter)) {
        log.push_back("Error parsing field Old_Room_Number (" + std::string(value) +
                      " should be integer and optionaly a letter)");
        return false;
      }
      Fias_Set_Int32(rec, off::Old_Room, number);
      rec[off::Old_Letter] = letter;
      return true;
    }
    case Field::GS:
      if (value.size() != 1) {
        log.push_back("GS field error - field should have length=1 " + In_Parens(value));
        return false;
      }
      rec[off::Share] = value == "Y" ? 1 : 0;
      return true;
    case Field::GA:
      if (!Parse_Guest_Date("GA", value, when, log)) return false;
      Fias_Set_Double(rec, off::Arrival, when);
      return true;
    case Field::GD:
      if (!Parse_Guest_Date("GD", value, when, log)) return false;
      Fias_Set_Double(rec, off::Departure, when);
      return true;
    case Field::DA:
      if (!Parse_Link_Date(value, when, log)) return false;
      Fias_Set_Double(rec, off::Date, when);
      return true;
    case Field::TI:
      if (!Parse_Link_Time(value, when, log)) return false;
      Fias_Set_Double(rec, off::Time, when);
      return true;
    case Field::DT:
      if (!Parse_Departure_Time(value, when, log)) return false;
      Fias_Set_Double(rec, off::Dep_Time, when);
      return true;
    case Field::SF:
      // The presence of SF is what counts; its value is not read.
      rec[off::SF_Flag] = 1;
      return true;
    case Field::KT:
      rec[off::Key_Type] = value.empty() ? 0 : static_cast<uint8_t>(value.front());
      return true;
    case Field::DN:
      rec[off::DND] = value.empty() ? 0 : static_cast<uint8_t>(value.front());
      return true;
    case Field::CT: Fias_Set_String(rec, off::Text, len::Text, value); return true;
    case Field::GN: Fias_Set_String(rec, off::Guest_Name, len::Guest_Name, value); return true;
    case Field::GF: Fias_Set_String(rec, off::First_Name, len::First_Name, value); return true;
    case Field::WS: Fias_Set_String(rec, off::Workstation, len::Workstation, value); return true;
    case Field::KC: Fias_Set_String(rec, off::Key_Coder, len::Key_Coder, value); return true;
    case Field::K_Number: Fias_Set_String(rec, off::Key_Count, len::Key_Count, value); return true;
    case Field::AS: Fias_Set_String(rec, off::Status, len::Status, value); return true;
    case Field::SI: Fias_Set_String(rec, off::Extra_Rooms, len::Extra_Rooms, value); return true;
    case Field::KO: Fias_Set_String(rec, off::Key_Options, len::Key_Options, value); return true;
    // The parser does not get here with such a field, since its mask of 0 has already ended the
    // record. The case keeps the switch complete.
    case Field::Sent_Only: return true;
  }
  return true;
}

}  // namespace

TFias_Parse_Result Parse_Fias_Text(std::string_view text, FIAS_Rec& rec, std::vector<std::string>& log) {
  rec.fill(0);
  TFias_Parse_Result result;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t bar = text.find('|', at);
    // A last field without a closing bar still counts, as the end of the text stands in for the
    // bar. at then becomes size() + 1, which ends the loop.
    if (bar == std::string_view::npos) bar = text.size();
    const std::string_view token = text.substr(at, bar - at);
    at = bar + 1;
    if (token.empty()) continue;

    // Tested on each token, not just the first: a later id changes the kind that the following
    // fields are checked against, while values already stored stay.
    if (const int kind = Identifier_Kind(token); kind != FIAS_NONE) {
      rec[off::Kind] = static_cast<uint8_t>(kind);
      if (kind == FIAS_LE) result.LE_Seen = true;
    }
    // The zeroed record has no kind yet, so the id must come before the fields; any other first
    // token ends the parse.
    if (rec[off::Kind] == FIAS_NONE) {
      log.push_back("Cannot handle Record ID " + std::string(token));
      return result;
    }
    if (token.size() == 1) continue;
    // The id token itself comes through here too and is skipped for want of a rule, so no accepted
    // id may also be a tag.
    const TField_Rule* rule = Find_Rule(token.substr(0, 2));
    // An unknown tag is passed over without a log line, so new fields from the PMS do not cost the
    // record.
    if (!rule) continue;
    const int kind = rec[off::Kind];
    if (!(rule->accepted & (1u << kind))) {
      log.push_back(std::string(rule->tag) + " field found (not expected in " + std::string(Fias_Record_Id(kind)) +
                    ")");
      // SF in the wrong kind is only remarked on and then applied as usual; any other known tag
      // drops the record.
      if (rule->field != Field::SF) return result;
    }
    // A token of just the tag gives an empty value, as substr(2) at the very end is allowed.
    if (!Apply_Field(rule->field, token.substr(2), rec, log)) return result;
  }
  if (rec[off::Kind] == FIAS_NONE) {
    log.emplace_back("Cannot handle Record ID ");
    return result;
  }
  result.Parsed = true;
  return result;
}

void TFias_Record_Scanner::Append(const char* data, std::size_t size) {
  // Bytes already handed out are removed only once they fill half the buffer, so the rest is not
  // moved down on each read.
  if (head_ > 0 && head_ >= buffer_.size() / 2) {
    buffer_.erase(0, head_);
    head_ = 0;
  }
  buffer_.append(data, size);
}

bool TFias_Record_Scanner::Next_Record(std::string& text) {
  const std::size_t start = buffer_.find(static_cast<char>(Fias_STX), head_);
  if (start == std::string::npos) {
    // Without an STX none of the buffered bytes can belong to a record.
    Clear();
    return false;
  }
  // Giving up the bytes before the STX makes Pending() count the open record alone.
  head_ = start;
  const std::size_t end = buffer_.find(static_cast<char>(Fias_ETX), start + 1);
  if (end == std::string::npos) {
    // The limit is tested only when no ETX was found, so a longer record that is already complete
    // still comes out.
    if (Pending() >= Max_Pending) {
      overflow_ += Pending();
      Clear();
    }
    return false;
  }
  text.assign(buffer_, start + 1, end - start - 1);
  head_ = end + 1;
  if (head_ == buffer_.size()) Clear();
  return true;
}

// Leaves overflow_ alone, so Take_Overflow can still report the bytes after the buffer was
// emptied.
void TFias_Record_Scanner::Clear() {
  buffer_.clear();
  head_ = 0;
}

std::size_t TFias_Record_Scanner::Take_Overflow() {
  const std::size_t bytes = overflow_;
  overflow_ = 0;
  return bytes;
}

}  // namespace zento
