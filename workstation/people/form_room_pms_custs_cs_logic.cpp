/*
 * Turns a room's sharers into the rows and texts of the PMS customers window and decides how that
 * window reacts to messages. Rows come from the room's sharer list, with each sharer's key ids
 * matched against the room's key slots. A change notice arrives as 13 raw bytes, is decoded into a
 * record, and is then judged against the room and its twin. The functions keep no state of their
 * own, so each result reflects the room record at the moment of the call.
 */
#include "workstation/people/form_room_pms_custs_cs_logic.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <algorithm>

#include "platform/date_time.h"
#include "workstation/ws_links.h"
#include "workstation/ws_room.h"

namespace zento::ws {

namespace {

// Any language value other than 0 and 2 falls back to the Greek text.
QString Custs_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

// Reads four bytes with the lowest first, whatever the machine's byte order: 2A 01 00 00 gives
// 298. The caller must keep at + 3 within the 13 bytes.
int32_t Int32_At(const std::array<uint8_t, 13>& block, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | block[at + static_cast<std::size_t>(i)];
  return static_cast<int32_t>(v);
}

}  // namespace

// Slots are matched by key id, not by position in the list: if the ids of slots 1 and 3 are in it,
// the result is 1 + 4 = 5.
int32_t Sharer_Key_Bits(const TRoom* room, const std::vector<int32_t>* keys) {
  if (!room || !keys) return 0;
  int32_t bits = 0;
  for (int slot = 1; slot <= Key_Slots; ++slot) {
    const int32_t id = room->Key_Id[static_cast<std::size_t>(slot - 1)];
    if (std::find(keys->begin(), keys->end(), id) != keys->end()) bits |= int32_t{1} << (slot - 1);
  }
  return bits;
}

// On false the row is left untouched, so the caller must not read it as a fresh one.
bool PMS_Cust_Row_Of(const TRoom& room, int32_t pms_aa, TPMS_Cust_Row& row) {
  TSharer* sharer = nullptr;
  if (!Find_Room_Sharer_By_PMS_AA(pms_aa, &room, &sharer) || !sharer) return false;
  row = {sharer->PMS_AA, sharer->NAME, sharer->Arrival, sharer->Departure, Sharer_Key_Bits(&room, &sharer->Keys)};
  return true;
}

QList<TPMS_Cust_Row> PMS_Cust_Rows(const TRoom& room) {
  QList<TPMS_Cust_Row> rows;
  if (!room.pSharing) return rows;
  // Null entries are skipped, so a row's index need not equal the sharer's index in the room;
  // identify a row by its PMS_AA.
  for (const auto& sharer : *room.pSharing)
    if (sharer)
      rows.append({sharer->PMS_AA, sharer->NAME, sharer->Arrival, sharer->Departure,
                   Sharer_Key_Bits(&room, &sharer->Keys)});
  return rows;
}

QString PMS_Custs_Caption(const TRoom& room, int language) {
  const QString caption = Custs_Text(language, "PMS customers in room", "Πελάτες PMS που μένουν στο δωμάτιο",
                                "PMS-Gaeste die im Zimmer %s wohnen");
  const QString number = Room_Number_Text(&room);
  // A caption with a %s takes the room number in that place, as the German one does; the others
  // get it appended after a space.
  if (caption.contains(QStringLiteral("%s"))) return QString(caption).replace(QStringLiteral("%s"), number);
  return caption + QStringLiteral(" ") + number;
}

QString PMS_Custs_Column_Title(int column, int language) {
  switch (column) {
    case 0: return QStringLiteral("PMS Code");
    case 1: return Custs_Text(language, "customer", "πελάτης", "Gast");
    case 2: return Custs_Text(language, "Arrival date", "Άφιξη", "Anreise");
    case 3: return Custs_Text(language, "Departure date", "Αναχώρηση", "Abreise");
    default: return QStringLiteral(" ");
  }
}

QString PMS_Custs_Remove_Caption(int language) {
  return Custs_Text(language, "Remove selected", "Διαγραφή επιλεγμένου", "Ausgewaehlte entfernen");
}
QString PMS_Custs_Move_Caption(int language) {
  return Custs_Text(language, "Move Selected", "Μεταφορά επιλεγμένου", "Ausgewaehlte");
}
QString PMS_Custs_Remove_Question(int language) {
  return Custs_Text(language, "Do you want to remove this customer?", "Θέλετε να διαγράψετε τον επιλεγμένο πελάτη;",
               "Ausgewaehlten Gast entfernen?");
}

QString PMS_Custs_Date_Text(double date_time) {
  // Zero stands for no date and must give an empty text rather than a converted day.
  if (date_time == 0) return {};
  return To_QDateTime(date_time).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

QString PMS_Custs_Code_Text(int32_t pms_aa) {
  if (pms_aa == 0) return QStringLiteral(" ");
  // The locale is fixed to English so that the separator is a comma on every workstation: 1234567
  // becomes 1,234,567.
  QLocale english(QLocale::English);
  return english.toString(pms_aa);
}

QString PMS_Custs_Debug_Text(const TRoom& room, const std::array<int, 7>& slot_images) {
  QStringList parts;
  for (int slot = 1; slot <= Key_Slots; ++slot) {
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    // Slots whose picture is 5 show p or p_cls, depending on whether KEY is nonzero; the rest show
    // their key id, as in 0,p,731.
    if (slot_images[i] != 5) parts << QString::number(room.Key_Id[i]);
    else parts << (room.KEY[i] != 0 ? QStringLiteral("p") : QStringLiteral("p_cls"));
  }
  return parts.join(QLatin1Char(','));
}

bool PMS_Remove_Request(const TRoom& room, int32_t pms_aa, TMove_Req& request) {
  // The sharer is looked up again here because he may have left the room since the row was drawn.
  if (pms_aa == 0 || !Find_Room_Sharer_By_PMS_AA(pms_aa, &room, nullptr)) return false;
  request = {room.AA, -1, pms_aa};
  return true;
}

TPMS_Cust_Notice PMS_Cust_Notice_Of(const std::array<uint8_t, 13>& block) {
  // The three numbers follow the kind byte without padding, at 1, 5 and 9, and so fill the block
  // exactly up to byte 12.
  return {block[0], Int32_At(block, 1), Int32_At(block, 5), Int32_At(block, 9)};
}

TNotice_Effect PMS_Cust_Notice_Effect(const TRoom& room, const TPMS_Cust_Notice& notice) {
  // Zero never matches, neither as the notice's AA nor as the twin's, so a room without a twin
  // does not claim notices that carry no room.
  const auto ours = [&room](int32_t aa) { return aa != 0 && (aa == room.AA || (room.TWIN_AA != 0 && aa == room.TWIN_AA)); };
  TNotice_Effect effect;
  switch (notice.Kind) {
    case 1:
      if (!ours(notice.Destination_AA)) break;
      effect = {true, TNotice_Row::Refresh};
      break;
    case 2:
      // The source is tested first, so a notice whose source and destination are both ours drops
      // the row. With room 12 and twin 13, source 12 and destination 40 drops, while source 40 and
      // destination 13 refreshes.
      if (ours(notice.Source_AA)) effect = {true, TNotice_Row::Drop};
      else if (ours(notice.Destination_AA)) effect = {true, TNotice_Row::Refresh};
      break;
    case 3:
      if (ours(notice.Source_AA)) effect = {true, TNotice_Row::Drop};
      break;
    default: break;
  }
  // A refreshed row whose sharer the room no longer holds is dropped.
  if (effect.Row == TNotice_Row::Refresh && !Find_Room_Sharer_By_PMS_AA(notice.PMS_AA, &room, nullptr))
    effect.Row = TNotice_Row::Drop;
  return effect;
}

bool PMS_Custs_Close_For(const TRoom& room, int32_t aa) {
  if (aa == 0) return false;
  return aa == room.AA || !room.Twin || aa == room.TWIN_AA;
}

}  // namespace zento::ws
