#pragma once
// What the editor of one KO row (form_ko1.h) decides without widgets: the values of a new
// row and of an existing one, the checks of OK in their order, how the values go into the
// record, and the rooms the two room lists offer.

#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

struct TKO_Rec;
struct TRoom;

// What the editor's controls hold.
struct TKO1_Values {
  int32_t Pos = 1;        // 1..20
  QString Symbol;
  int32_t Room1_AA = 0;   // 0: none chosen
  int32_t Room2_AA = 0;
  int32_t Access = -1;    // 0..11; -1: none chosen
  bool operator==(const TKO1_Values&) const = default;
};

constexpr int32_t KO_Min_Pos = 1;
constexpr int32_t KO_Max_Pos = 20;

// A new row: position 1, no symbol, no access, no rooms.
TKO1_Values KO1_New_Values();
// An existing row: its position, symbol, access (none above 11) and rooms.
TKO1_Values KO1_Values_Of(const TKO_Rec& rec);

// The first check of OK that fails, in this order: the same room twice, an empty symbol,
// an access kind together with a room.
enum class TKO1_Refusal { None, Same_Rooms, Empty_Symbol, Access_And_Rooms };
TKO1_Refusal KO1_Check(const TKO1_Values& values);
// "Selected rooms are same.", "Symbol cannot be empty.", "Both Access and Rooms selected.
// \rClear one of them\r(click on title of the components)".
QString KO1_Refusal_Text(TKO1_Refusal refusal);

// The values into the record: the symbol's first character (a blank for none), and no
// rooms when an access kind is chosen.
void KO1_Store(const TKO1_Values& values, TKO_Rec& rec);

// The rooms the room lists offer: every room that is not virtual, in the order of
// Compare_Rooms_By_Title.
QList<TRoom*> KO1_Room_Choices();

}  // namespace zento
