/*
 * Holds the rules of the move dialog: which room is the source, which rooms are offered and in
 * what order, what Save does next, and what the request carries. Rooms are copied into plain facts
 * under the list's lock, the offer is worked out from those copies, and the live records are then
 * looked up again by AA. Save is decided in two stages, before and after the question, both
 * reading the destination's current state. The functions change no room.
 */
#include "workstation/people/form_select_to_move_cs_logic.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "people/staff_list_rules.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_room.h"

namespace zento::ws {

namespace {

QString Move_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

// Copies what the offer needs so that no room pointer is used once the lock is released. A twin
// counts only when both its AA and its record are there; otherwise the twin fields keep their
// defaults.
TMove_Room_Facts Facts_Of(const TRoom& room) {
  TMove_Room_Facts f;
  f.AA = room.AA;
  f.Xport_Type = room.XPORT_TYPE;
  f.Text = Room_Number_Text(&room);
  f.Is_Rented = room.Is_Rented();
  f.Pms_Enabled = room.State(DS_PMS_ENABLED);
  f.Is_Family_Parent = Room_Is_Family_Master(&room);
  f.Parent_AA = room.Parent_Room ? room.Parent_Room->AA : 0;
  if (room.TWIN_AA != 0 && room.Twin) {
    f.Twin_AA = room.TWIN_AA;
    f.Twin_Text = Room_Number_Text(room.Twin);
  }
  f.Has_Staff_Key = room.State(DS_STAFF_OWNER);
  return f;
}

}  // namespace

TRoom* Move_Source_Room(TRoom* room) {
  // Only a rented parent takes the place of its child room, and only one level up: a child of a
  // free parent, or a room without one, stays the source itself. Null is passed through.
  if (room && room->Parent_Room && room->Parent_Room->Is_Rented()) return room->Parent_Room;
  return room;
}

QList<TMove_Target_Item> Move_Target_Items(const TRoom& source, int32_t pms_aa) {
  std::vector<TMove_Room_Facts> rooms;
  {
    // Held only while the facts are copied; the lookups and the sorting below run without it.
    std::lock_guard lock(Rooms_List.Lock);
    for (const auto& room : Rooms_List.Items)
      if (room) rooms.push_back(Facts_Of(*room));
  }
  TMove_Fill_Facts facts;
  facts.Prot_Sync = Server_Options.PROT_SYNC;
  facts.PMS_AA = pms_aa;
  QList<TMove_Target_Item> items;
  QList<QString> numbers;
  for (const TMove_Room_Item& offered : Move_Room_Items(rooms, Facts_Of(source), facts)) {
    const TRoom* room = Get_Room_By_AA(offered.AA);
    // The room may have left the list since the copy was made, and is then not offered.
    if (!room) continue;
    const TRoom_AA flags(const_cast<TRoom*>(room));
    // The rented flag is reported only when one PMS guest is moved.
    items.append({offered.AA, offered.Text, flags.Twin, flags.Need_Clean, pms_aa != 0 && flags.Rented,
                  flags.Family_Master});
    numbers.append(QString::number(room->ROOM_NAME));
  }
  // Sorts indexes instead of items, because items and numbers run in parallel and must stay
  // matched. If the second of two rooms orders first, order goes from 0, 1 to 1, 0. The stable
  // sort keeps equal numbers in the sequence they were offered.
  QList<int> order(items.size());
  for (int i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare_Room_Order(numbers[a], numbers[b]) < 0; });
  QList<TMove_Target_Item> sorted;
  for (const int i : order) sorted.append(items[i]);
  return sorted;
}

QString Move_Title(const TRoom& source, int32_t pms_aa, int language) {
  QString name = source.CUSTOMER_NAME;
  if (pms_aa != 0) {
    TSharer* sharer = nullptr;
    // If the guest is no longer among the sharers, the title keeps the room's customer name.
    if (Find_Room_Sharer_By_PMS_AA(pms_aa, &source, &sharer) && sharer) name = sharer->NAME;
  }
  const QString room = Room_Number_Text(&source);
  const QString yellow = QStringLiteral("<font color=\"clYellow\">");
  const QString white = QStringLiteral("<font color=\"clWhite\">");
  switch (language) {
    case 0:
      return QStringLiteral("Move customer: ") + yellow + name + QStringLiteral("\rfrom: ") + yellow + room +
             QStringLiteral(" ") + white + QStringLiteral("to one of the below rooms");
    case 2:
      return QStringLiteral("Gast: ") + yellow + name + QStringLiteral(" ") + white + QStringLiteral("von: ") + yellow +
             room + QStringLiteral("\rin eines der folgenden Zimmer umziehen");
    default:
      return QString::fromUtf8("Μεταφορά πελάτη: ") + yellow + name + QString::fromUtf8("\rαπό: ") + yellow + room +
             QStringLiteral(" ") + white + QString::fromUtf8("σε ένα από τα παρακάτω δωμάτια");
  }
}

QString Move_Keys_Label(int language) { return Move_Text(language, "room keys:", "κλειδιά δωματίου:", "Zimmerschluessel:"); }

QString Move_Not_Empty_Text(int language) {
  return Move_Text(language, "The selected room is not empty.\rPlease select another one.",
               "Το δωμάτιο που επιλέξατε δεν είναι άδειο.\rΕπιλέξτε κάποιο άλλο",
               "Das ausgewaehlte Zimmer ist nicht frei.\rEin anderes auswaehlen.");
}

QString Move_Question(const TRoom& source, const TRoom& destination, int language) {
  // Both numbers are put in by a single arg call, so the text of the first cannot be taken for the
  // second placeholder.
  return Move_Text(language, "Move customer and keys from room: %1 to Room: %2 ?",
               "Μεταφορά πελάτη και κλειδιών από το δωμάτιο: %1 στο δωμάτιο: %2 ;",
               "Gast und Schluessel von Zimmer: %1 in Zimmer %2 umziehen?")
      .arg(Room_Padded_Number_Text(&source), Room_Padded_Number_Text(&destination));
}

QString Move_Error_Caption(int language) { return Move_Text(language, "ERROR", "ΛΑΘΟΣ", "Fehler"); }
QString Move_Save_Caption(int language) { return Move_Text(language, "Save", "Αποθήκευση", "Speichern"); }
QString Move_Close_Caption(int language) { return Move_Text(language, "Close", "Κλείσιμο", "Schliessen"); }

std::array<int, 7> Move_Key_Images(const TRoom& source) {
  std::array<int, 7> images{};
  for (int slot = 1; slot <= 7; ++slot)
    images[static_cast<std::size_t>(slot - 1)] = Room_Key_Slot_Image(&source, slot, nullptr);
  return images;
}

std::array<bool, 7> Move_Marked_Keys(const TRoom& source, int32_t pms_aa) {
  // Without a guest, a sharer list or a match in it, all seven slots stay unmarked.
  if (pms_aa == 0 || !source.pSharing) return {};
  TSharer* sharer = nullptr;
  if (!Find_Room_Sharer_By_PMS_AA(pms_aa, &source, &sharer) || !sharer) return {};
  // Copied into a plain array of seven because Moved_Guest_Key_Slots works on bare ids and not on
  // a room.
  std::array<int32_t, 7> ids{};
  std::copy_n(source.Key_Id.begin(), 7, ids.begin());
  return Moved_Guest_Key_Slots(ids, sharer->Keys);
}

// The order of the tests matters. A PMS guest is sent before the rented test, so he may join an
// occupied room without a question; with pms_aa 0 the same room gives Not_Empty and a free one
// gives Ask.
TMove_Save Move_Save_Step(int32_t destination_aa, int32_t pms_aa) {
  if (destination_aa == 0) return TMove_Save::Close;
  const TRoom* destination = Get_Room_By_AA(destination_aa);
  if (!destination) return TMove_Save::Nothing;
  if (pms_aa != 0) return TMove_Save::Send;
  return destination->Is_Rented() ? TMove_Save::Not_Empty : TMove_Save::Ask;
}

// Repeats the lookup and the rented test, since the question may have stood open for some time;
// only a room that is still free leads to Send.
TMove_Save Move_After_Yes(int32_t destination_aa) {
  const TRoom* destination = Get_Room_By_AA(destination_aa);
  if (!destination) return TMove_Save::Nothing;
  return destination->Is_Rented() ? TMove_Save::Not_Empty : TMove_Save::Send;
}

// A PMS_AA of 0 means the room's customer as a whole, any other value the one guest. The source
// should already have gone through Move_Source_Room, as the dialog's has.
TMove_Req Move_Request(const TRoom& source, int32_t destination_aa, int32_t pms_aa) {
  TMove_Req req;
  req.Source_AA = source.AA;
  req.Destination_AA = destination_aa;
  req.PMS_AA = pms_aa;
  return req;
}

}  // namespace zento::ws
