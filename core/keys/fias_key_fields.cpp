/*
 * Checks the SI and KO fields of a key request against the room list and the KO records, and
 * reduces them to the rooms that need a key. Both SI parsers walk the text with SiTokens, which
 * cuts off a token, lets the parser keep or drop it, and rebuilds the text on the way; the KO
 * parser builds a new list of room numbers instead. The SI text is input and output at once and is
 * rewritten on failure too, so a caller that still needs the original must copy it first.
 */
#include "core/keys/fias_key_fields.h"

#include <QList>
#include <QStringList>

#include "core/rooms/global_lists.h"
#include "core/keys/key_slots.h"
#include "core/keys/ko_data.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"

namespace zento {

namespace {

const QString SI_Syntax_Error = QStringLiteral("SI field - Syntax Error");
const QString KO_Syntax_Error = QStringLiteral("KO field - Syntax Error");
const QString KO_No_Config = QStringLiteral("KO no config in ZENTO");
const QString KO_Symbol_Not_Found = QStringLiteral("KO field - Symbol not found");

QString Short_Text(const QString& text) { return text.left(FIAS_Short_Text_Length); }

QString Room_Not_Found(const QString& token) {
  return Short_Text(QStringLiteral("Room ") + token.toUpper() + QStringLiteral(" not found"));
}

// The separator Split_First_Token cut at, or a null character when there was none.
QChar Split_Token(QString& text, QString& token) {
  // Each separator is searched in the whole text before the next one is tried, so a later comma
  // wins over an earlier hyphen: "12-14,15" gives the token "12-14", which Read_Room_Token
  // refuses.
  for (QChar separator : {QChar(u','), QChar(u'-'), QChar(u' ')}) {
    const qsizetype at = text.indexOf(separator);
    if (at >= 0) {
      token = text.left(at);
      text = text.mid(at + 1);
      return separator;
    }
  }
  token = text;
  text.clear();
  return QChar();
}

// A decimal number of digits only that fits 32 bits; 0 otherwise.
int32_t Integer_Of(const QString& text) {
  if (text.isEmpty()) return 0;
  int64_t value = 0;
  for (QChar ch : text) {
    if (ch < u'0' || ch > u'9') return 0;
    value = value * 10 + (ch.unicode() - u'0');
    // Testing after each digit keeps the 64-bit value from overflowing, however long the text is.
    if (value > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(value);
}

// The walk over the tokens of an SI text that rebuilds the text from the tokens kept:
// a deleted token goes with the separator after it, the last one with the separator
// before it.
class SiTokens {
 public:
  explicit SiTokens(const QString& text) : rest_(text) {}

  // The next token; false when the text is used up.
  bool Next(QString& token) {
    if (rest_.isEmpty()) return false;
    separator_ = Split_Token(rest_, token);
    return true;
  }
  bool Is_Last() const { return rest_.isEmpty(); }

  void Keep(const QString& token) {
    kept_ += token;
    trailing_separator_ = !separator_.isNull();
    if (trailing_separator_) kept_ += separator_;
  }
  void Drop() {
    // Only the last token needs work here, because the separator after any other dropped token was
    // never added. From "12,13,14", dropping 13 leaves "12,14"; dropping 14 must also take back
    // the comma added with 13, leaving "12,13".
    if (Is_Last() && trailing_separator_) {
      kept_.chop(1);
      trailing_separator_ = false;
    }
  }
  // The text kept so far, as it stands at the end of the walk.
  QString Kept() const { return kept_; }
  // The tokens kept before a failure, without the separator that led to the next one.
  QString Kept_Before_Failure() const {
    // For "12,99" with 99 unknown, the text kept is "12," at that moment and "12" is returned.
    return trailing_separator_ ? kept_.chopped(1) : kept_;
  }

 private:
  QString rest_;
  QString kept_;
  QChar separator_;
  bool trailing_separator_ = false;
};

bool Names_Room(int32_t number, char letter, int32_t room_number, char room_letter) {
  return number == room_number && letter == room_letter;
}

bool Is_Let_Family_Room(const TRoom* room) {
  // The last condition lets callers follow FAMILY_MEMBERS without a null check of their own.
  return room && room->IS_VIRTUAL && room->IS_RENTED && room->FAMILY_MEMBERS;
}

// The room needs no key of its own beside R and the rooms listed so far.
bool Is_Redundant_Room(const TRoom* found, const TRoom* room, const QList<const TRoom*>& listed) {
  // The null check keeps a missing twin from matching when room itself is null.
  auto is_r_or_listed = [&](const TRoom* other) {
    return other && (other == room || listed.contains(other));
  };
  if (is_r_or_listed(found)) return true;
  if (Is_Twin_Room(found) && is_r_or_listed(found->TWIN)) return true;
  if (Is_Let_Family_Room(found))
    for (const TRoom* member : *found->FAMILY_MEMBERS)
      if (is_r_or_listed(member)) return true;
  const TRoom* family = found->FAMILY_PARENT;
  if (family && family->IS_RENTED && is_r_or_listed(family)) return true;
  return false;
}

// A room of a KO record that R already covers.
bool Is_Covered_By(const TRoom* found, const TRoom* room) {
  // Without a room nothing counts as covered, so the KO parser lists each room it finds.
  if (!room) return false;
  if (found == room) return true;
  if (Is_Twin_Room(found) && found->TWIN == room) return true;
  // The cast only fits the pointer to the list's element type; the room is compared, not changed.
  if (Is_Let_Family_Room(room) && room->FAMILY_MEMBERS->contains(const_cast<TRoom*>(found))) return true;
  if (room->FAMILY_PARENT == found && found->IS_RENTED) return true;
  return false;
}

}  // namespace

void Split_First_Token(QString& text, QString& token) { Split_Token(text, token); }

bool Read_Room_Token(const QString& token, int32_t& number, char& letter) {
  const QString upper = token.toUpper();
  // Digits alone are tried first, and 0 means "not a plain number". "12B" thus goes on to the
  // letter branch and gives 12 and B, while "0" fails there for want of a letter and "B" fails
  // because no number is left before it.
  number = Integer_Of(upper);
  letter = 0;
  if (number == 0) {
    if (upper.isEmpty()) return false;
    const QChar last = upper.back();
    if (last < u'A' || last > u'F') return false;
    letter = static_cast<char>(last.toLatin1());
    number = Integer_Of(upper.chopped(1));
  }
  return number != 0;
}

bool Parse_FIAS_SI_Field(const TRoom* room, int32_t number, char letter, QString& error,
                         QString& si) {
  // Set in advance, so the syntax failure below can return at once; an unknown room replaces it
  // and success clears it.
  error = SI_Syntax_Error;
  SiTokens tokens(si);
  QList<const TRoom*> listed;
  QString token;
  while (tokens.Next(token)) {
    int32_t token_number = 0;
    char token_letter = 0;
    if (!Read_Room_Token(token, token_number, token_letter)) {
      si = tokens.Kept_Before_Failure();
      return false;
    }
    // R is recognised by number and letter before the lookup, so its own token needs no entry in
    // Rooms_List.
    bool redundant = Names_Room(token_number, token_letter, number, letter);
    if (!redundant) {
      const TRoom* found = Rooms_List.Find_By_Number_Kind(token_number, token_letter, XPORT_ROOM);
      if (!found) {
        error = Room_Not_Found(token);
        si = tokens.Kept_Before_Failure();
        return false;
      }
      redundant = Is_Redundant_Room(found, room, listed);
      // Only kept rooms join the list, which makes the order of the text matter: of two rooms that
      // are each other's twins, the one named first stays and the second is dropped.
      if (!redundant) listed.append(found);
    }
    if (redundant)
      tokens.Drop();
    else
      tokens.Keep(token);
  }
  si = tokens.Kept();
  error.clear();
  return true;
}

bool Parse_FIAS_KO_Field(const TRoom* room, int32_t /*number*/, char /*letter*/, QString& error,
                         QString& rooms, const QString& ko) {
  error = KO_Syntax_Error;
  rooms.clear();
  if (!KO_List || KO_List->isEmpty()) {
    error = KO_No_Config;
    return false;
  }
  // Must come before front(), which needs a text that is not empty.
  if (ko.isEmpty()) {
    error.clear();
    return true;
  }
  const QChar symbol = ko.front().toUpper();
  QStringList numbers;
  bool matched = false;
  for (const TKO_Rec* rec : *KO_List) {
    if (rec->POS_IDX != 1 || rec->ACCESS_IDX != -1 || rec->SYMBOL.toUpper() != symbol) continue;
    // Set before the rooms are looked at, so a symbol whose rooms are missing or already covered
    // succeeds with an empty list instead of giving "Symbol not found".
    matched = true;
    for (int32_t aa : {rec->ROOM1_AA, rec->ROOM2_AA}) {
      if (aa == 0) continue;
      const TRoom* found = Get_Room_By_AA(aa);
      if (!found || Is_Covered_By(found, room)) continue;
      const QString text = QString::number(found->ROOM_NAME);
      if (!numbers.contains(text)) numbers.append(text);
    }
  }
  if (!matched) {
    error = KO_Symbol_Not_Found;
    return false;
  }
  rooms = numbers.join(u',');
  error.clear();
  return true;
}

bool Parse_FIAS_SI_Keys(int32_t number, char letter, QString& si, QString& error) {
  error.clear();
  SiTokens tokens(si);
  QString token;
  while (tokens.Next(token)) {
    int32_t token_number = 0;
    char token_letter = 0;
    if (!Read_Room_Token(token, token_number, token_letter)) {
      error = SI_Syntax_Error;
      si = tokens.Kept_Before_Failure();
      return false;
    }
    if (Names_Room(token_number, token_letter, number, letter)) {
      tokens.Drop();
      continue;
    }
    const TRoom* found = Rooms_List.Find_By_Number_Kind(token_number, token_letter, XPORT_ROOM);
    if (!found) {
      error = Room_Not_Found(token);
      si = tokens.Kept_Before_Failure();
      return false;
    }
    // Slots are counted here, not reserved. Twins, family rooms and repeated tokens are not
    // dropped as in Parse_FIAS_SI_Field, so each of them must pass this test too.
    if (Count_Free_Key_Slots(found) == 0) {
      error = Short_Text(QStringLiteral("There is no key space in room ") + found->TITLE);
      si = tokens.Kept_Before_Failure();
      return false;
    }
    tokens.Keep(token);
  }
  si = tokens.Kept();
  return true;
}

}  // namespace zento
