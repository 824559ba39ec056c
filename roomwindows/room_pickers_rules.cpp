/*
 * Works out which rooms the two pickers list, in what order and with what texts and marks, using
 * just the records and flags passed in; no state is kept between calls. Both list builders filter
 * the records in one pass and then share Sort_By_Number, whose order comes from Room_Sorts_Before.
 * The tick limit, captions, start row and twin refusal are separate small queries about the same
 * pickers.
 */
#include "roomwindows/room_pickers_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/language.h"

namespace zento {

// ===== order

QString Room_Sort_Key(int32_t number) {
  // 12011202 gives "1201", the same key as room 1201; 12345 is cut to "12" and padded to "0012"; 7
  // gives "0007". The padding lets a text comparison follow numeric order for short non-negative
  // numbers.
  QString text = QString::number(number);
  if (text.size() > 4) text = text.left(text.size() / 2);
  return text.rightJustified(4, QLatin1Char('0'));
}

bool Room_Sorts_Before(int32_t a, int32_t b) {
  const int order = QString::compare(Room_Sort_Key(a), Room_Sort_Key(b), Qt::CaseInsensitive);
  if (order != 0) return order < 0;
  // On the shared key "1201", 12011202 comes before 1201. Equal lengths give false both ways,
  // which std::stable_sort needs for a valid ordering.
  return QString::number(a).size() > QString::number(b).size();
}

namespace {

// The sort is stable, so items that tie on both key and length keep the order of the incoming
// list.
template <typename T, typename Number_Of>
void Sort_By_Number(QList<T>& items, Number_Of number_of) {
  std::stable_sort(items.begin(), items.end(),
                   [&number_of](const T& a, const T& b) { return Room_Sorts_Before(number_of(a), number_of(b)); });
}

}  // namespace

// ===== the copy-to picker

bool Copy_To_Applies(int mode) { return mode >= Copy_Facilities && mode <= Copy_Temp_Offset; }

QList<TCopy_To_Item> Copy_To_Items(const QList<TPicker_Room>& rooms, const TPicker_Room& source,
                                   const TCopy_To_Request& request) {
  const int mode = request.Mode;
  const bool pairs = mode == Copy_PMS_Flag || mode == Choose_Extra_Rooms;
  // The pointers refer into rooms, which must not change during the call. A twin missing from the
  // list looks up as null, and its partner is then listed alone.
  QHash<int32_t, const TPicker_Room*> by_aa;
  for (const TPicker_Room& room : rooms) by_aa.insert(room.AA, &room);

  // Mode 5: a room that may take one more key of the source.
  const auto may_share = [&](const TPicker_Room& room) {
    if (!room.Free_Key_Slot || request.Share_List.contains(room.AA)) return false;
    if (room.AA == source.Family_Parent_AA && source.Parent_Rented) return false;
    if (source.Rented_Family_Leader && room.Family_Parent_AA == source.AA) return false;
    // Rooms of the same rented family are left out. The test against 0 matters because two rooms
    // without a family would otherwise count as siblings.
    if (source.Parent_Rented && room.Family_Parent_AA != 0 && room.Family_Parent_AA == source.Family_Parent_AA)
      return false;
    return true;
  };

  QList<TCopy_To_Item> items;
  QSet<int32_t> listed;
  for (const TPicker_Room& room : rooms) {
    if (room.Kind != 0 || room.AA == source.AA) continue;
    if (pairs && source.Twin_AA != 0 && room.AA == source.Twin_AA) continue;
    if (mode == Choose_Family_Rooms) {
      if (request.Prot_Sync && room.Pms_Enabled != source.Pms_Enabled) continue;
      if (room.Is_Virtual || room.Twin_AA != 0) continue;
      // Rooms already in the source's family stay listed; members of another family do not.
      if (room.Family_Parent_AA != 0 && room.Family_Parent_AA != source.AA) continue;
    }
    if (mode == Choose_Extra_Rooms && !may_share(room)) continue;
    TCopy_To_Item item{room, room.Title};
    const TPicker_Room* twin = room.Twin_AA != 0 ? by_aa.value(room.Twin_AA) : nullptr;
    if (pairs && twin) {
      // The first accepted room of a pair carries both titles and the second is skipped. Since
      // listed holds accepted rooms only, a second half still appears if its partner was filtered
      // out.
      if (listed.contains(twin->AA)) continue;
      item.Text = room.Title + QStringLiteral(" + ") + twin->Title;
    }
    listed.insert(room.AA);
    items.append(item);
  }
  Sort_By_Number(items, [](const TCopy_To_Item& item) { return item.Room.Number; });
  return items;
}

int Copy_To_Tick_Limit(int mode) {
  if (mode == Choose_Extra_Rooms) return 22;
  if (mode == Choose_Family_Rooms) return 2;
  return 0;
}

QString Copy_To_Count_Text(int ticked, int listed, bool changed, int language) {
  const QString count = QString::number(ticked) + QStringLiteral(" / ") + QString::number(listed);
  if (!changed) return count;
  return Text_Of_Language({"to", "Σε", "to"}, language) + QLatin1Char(' ') + count;
}

QString Picker_Select_Caption(int language) { return Text_Of_Language({"Select", "Επιλογή", "Auswahl"}, language); }

TCopy_To_Captions Copy_To_Captions(int mode, int language) {
  TCopy_To_Captions captions;
  captions.All_Rooms = Text_Of_Language({"All rooms", "Σε όλα τα δωμάτια", "Alle Zimmer"}, language);
  captions.Invert_Selected =
      Text_Of_Language({"Invert selected", "Ανάστροφη επιλογή", "Umgekehrte Auswahl"}, language);
  // Depends on the mode: 1..4 give "Apply", others the same "Select" text the twin picker uses.
  captions.Save = Copy_To_Applies(mode) ? Text_Of_Language({"Apply", "Εφαρμογή", "Anwendung"}, language)
                                        : Picker_Select_Caption(language);
  captions.Close = Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language);
  return captions;
}

// ===== the suite twin picker

QList<TPicker_Room> Twin_Candidates(const QList<TPicker_Room>& rooms, const TPicker_Room& edited,
                                    bool allow_pms_guests, bool prot_sync) {
  QList<TPicker_Room> candidates;
  for (const TPicker_Room& room : rooms) {
    if (room.Kind != 0 || room.AA == edited.AA || room.Twin_AA != 0 || room.Is_Virtual) continue;
    if (room.Family_Leader || room.Family_Parent_AA != 0 || room.Staff_Key) continue;
    if (prot_sync && room.Pms_Enabled != edited.Pms_Enabled) continue;
    // A rented room without PMS guests remains a candidate even when PMS guests are not allowed.
    if (!allow_pms_guests && room.Is_Rented && room.Pms_Guests > 0) continue;
    candidates.append(room);
  }
  Sort_By_Number(candidates, [](const TPicker_Room& room) { return room.Number; });
  return candidates;
}

// With no current twin (0) the loop matches nothing and the first row is taken.
int Twin_Start_Row(const QList<TPicker_Room>& candidates, int32_t current_twin_aa) {
  if (candidates.isEmpty()) return -1;
  for (int i = 0; i < candidates.size(); ++i)
    if (current_twin_aa != 0 && candidates[i].AA == current_twin_aa) return i;
  return 0;
}

// Twin_Candidates does not filter on shared keys, so a listed room can still be refused once
// chosen.
bool Twin_Choice_Refused(const TPicker_Room& chosen) { return chosen.Shares_Keys; }

QString Twin_Shared_Keys_Text() { return QStringLiteral("Στο δωμάτιο αυτό υπάρχουν κλειδιά\rκαι σε extra_rooms."); }

QString Twin_No_Staff_Text() { return QStringLiteral("no staff rooms"); }

// ===== drawing

TPicker_Item_Look Picker_Item_Look(const TPicker_Item_Facts& facts, bool prot_sync, bool copy_to) {
  TPicker_Item_Look look;
  look.Yellow = facts.Is_Virtual;
  look.Pms_Column = prot_sync;
  if (prot_sync && facts.Pms_Enabled) look.Pms_Mark = TPicker_Mark::Pms;
  // A staff key takes precedence: a room that is also rented shows just the staff key, as both
  // marks use one column.
  if (facts.Staff_Key) look.Key_Mark = TPicker_Mark::Staff_Key;
  else if (facts.Is_Rented) look.Key_Mark = TPicker_Mark::Rented;
  if (copy_to && facts.Is_Twin) look.Twin_Mark = TPicker_Mark::Twin;
  return look;
}

}  // namespace zento
