#pragma once
// The fields of a PMS key request that name further rooms for the same card: SI lists
// rooms ("12", "12B", separated by ",", "-" or " "), KO names a symbol that the KO
// records map to up to two rooms. The parsers check them and leave only the rooms that
// need a key of their own; on failure they give false and the error text for the PMS
// (at most 40 characters). Main thread.

#include <QString>

#include <cstdint>

namespace zento {

struct TRoom;

constexpr int FIAS_Short_Text_Length = 40;

// Cuts the text at its first "," (else its first "-", else its first " "): the token is
// the part before, the text keeps the part after. Without a separator the token is the
// whole text and the text becomes empty.
void Split_First_Token(QString& text, QString& token);

// A room token, in upper case: a number above 0 with an optional letter "A".."F" at the
// end. False for anything else.
bool Read_Room_Token(const QString& token, int32_t& number, char& letter);

// The SI field of a request for room R (number, letter): every token must name a room
// (kind 0). Tokens that need no key of their own (R itself, a room named before, the
// twin of R or of a named room, a let family room of R or of a named room, a member of
// such a family) are deleted from the text with their separator. On failure the text
// holds the rooms kept before the failing token and the error is
// "SI field - Syntax Error" or "Room <token> not found".
bool Parse_FIAS_SI_Field(const TRoom* room, int32_t number, char letter, QString& error,
                         QString& si);

// The KO field of a request for room R: the rooms of the KO records at position 1 with
// no access index whose symbol is the field's first character, other than R, R's twin,
// R's members while R is a let family room and R's family room while that is let, as
// decimal numbers joined by "," (each once). Errors: "KO no config in ZENTO" (no KO
// records), "KO field - Symbol not found". An empty field succeeds with no rooms.
bool Parse_FIAS_KO_Field(const TRoom* room, int32_t number, char letter, QString& error,
                         QString& rooms, const QString& ko);

// The SI field when the key is written for room (number, letter): the room's own token
// is deleted; every other token must name an existing room (kind 0) with a free key
// slot. Errors: "SI field - Syntax Error", "Room <token> not found",
// "There is no key space in room <title>".
bool Parse_FIAS_SI_Keys(int32_t number, char letter, QString& si, QString& error);

}  // namespace zento
