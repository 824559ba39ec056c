/*
 * Turns a KO record into the five texts of its grid row. KO_Grid_Row takes position and symbol as
 * they are, looks the rooms up by their AA and sends the access index through KO_Access_Text,
 * which deals with none and unknown values and leaves the known kinds to KO_Access_Name. The names
 * are fetched at each call, so they are not kept from an earlier language or setting.
 */
#include "pms/windows/form_ko_data_logic.h"

#include "core/events/language.h"
#include "core/keys/ko_data.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/settings.h"

namespace zento {
namespace {

const TLang_Triple Automation_Access_Words = {"automation access", "πρόσβαση αυτοματισμού",
                                              "Automatisierung Zugang"};
// The language table's entries of the four meal and door kinds 2..5.
constexpr int Meal_And_Door_Entries[] = {13, 14, 15, 99};

}  // namespace

QString KO_Access_Name(int kind) {
  if (kind == 0) return QStringLiteral("Air Condition");
  if (kind == 1) return QStringLiteral("Parking");
  // Kind 4, for example, takes index 2 and so the table's entry 15.
  if (kind >= 2 && kind <= 5) return Lang_Table[Meal_And_Door_Entries[kind - 2]];
  // Kinds 6..10 map to S_Names[1]..S_Names[5].
  if (kind >= 6 && kind <= 10) return Settings.S_Names[std::size_t(kind - 5)];
  if (kind == 11) return Active_Text(Automation_Access_Words);
  return {};
}

QString KO_Access_Text(int32_t access_idx) {
  if (access_idx == -1) return QStringLiteral(" ");
  if (access_idx >= 0 && access_idx < KO_Access_Kind_Count) return KO_Access_Name(access_idx);
  return QString::number(access_idx) + QStringLiteral(" unknown");
}

QString KO_Room_Text(int32_t room_aa) {
  // Zero and negative values mean no room and are not looked up.
  const TRoom* room = room_aa > 0 ? Get_Room_By_AA(room_aa) : nullptr;
  return room ? room->TITLE : QStringLiteral(" ");
}

QStringList KO_Grid_Titles() {
  return {QStringLiteral("Pos"), QStringLiteral("Symbol"), QStringLiteral("Room1"), QStringLiteral("Room2"),
          QStringLiteral("Access")};
}

QStringList KO_Grid_Row(const TKO_Rec& rec) {
  return {QString::number(rec.POS_IDX), rec.SYMBOL.isNull() ? QStringLiteral(" ") : QString(rec.SYMBOL),
          KO_Room_Text(rec.ROOM1_AA), KO_Room_Text(rec.ROOM2_AA), KO_Access_Text(rec.ACCESS_IDX)};
}

}  // namespace zento
