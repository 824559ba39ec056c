/*
 * Works out, without widgets, what the room's PMS guests window and the sharing debug window show
 * and how they react to notices. Row_Of gathers the key id and the package's key id of the seven
 * slots, and Guest_Keys_Mask folds them with a guest's keys into one mask, which Guest_Key_Picture
 * later reads slot by slot for drawing. The rest builds texts, the debug line and the debug grid
 * from the room, and decides from room ids whether a notice concerns a window. Nothing here
 * changes a room.
 */
#include "people/windows/form_room_pms_custs_logic.h"

#include <QStringList>

#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/keys/key_content.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"

namespace zento {

namespace {

QString By_Language(int language, const char16_t* en, const char16_t* el, const char16_t* de) {
  switch (language) {
    case 0: return QString::fromUtf16(en);
    case 2: return QString::fromUtf16(de);
    // Language 1 and any number not handled above get the Greek text.
    default: return QString::fromUtf16(el);
  }
}

// Built once and compared by content and length, so a package of zero bytes with another length
// does not count as cleared.
const QByteArray& Cleared_Package() {
  static const QByteArray cleared(20, '\0');
  return cleared;
}

// Gives 0 both for no package and for a cleared one, the value that Guest_Keys_Mask skips.
uint32_t Package_Id(const TKeySlot& slot) {
  return slot.PACKAGE.isEmpty() || slot.PACKAGE == Cleared_Package() ? 0 : Key_Id_Of_Content(slot.PACKAGE);
}

TPms_Cust_Row Row_Of(const TRoom* room, const TPMS_Guest& guest) {
  std::array<int32_t, 7> slot_ids{};
  std::array<uint32_t, 7> package_ids{};
  for (int n = 1; n <= 7; ++n) {
    // Slots are numbered from 1 and the arrays from 0, so slot 7 goes to index 6.
    slot_ids[n - 1] = room->Slot(n).KEY;
    package_ids[n - 1] = Package_Id(room->Slot(n));
  }
  TPms_Cust_Row row;
  row.PMS_AA = guest.PMS_AA;
  row.Name = guest.NAME;
  row.Arrive = guest.HMERA_RENTED;
  row.Leave = guest.HMERA_TO_FREE;
  // A guest without a key list keeps the mask 0 and shows no pictures.
  if (guest.KEYS) row.Keys = Guest_Keys_Mask(slot_ids, package_ids, *guest.KEYS);
  return row;
}

}  // namespace

TRoom_Pms_Custs_Texts Room_Pms_Custs_Texts(int language, const QString& room_number) {
  TRoom_Pms_Custs_Texts texts;
  const TLang_Table& table = Lang_Table_Of(language);
  texts.Customer = table[16];
  texts.Code = QStringLiteral("PMS Code");
  // The German sentence has the number in its middle, so it is filled in through %s; the other
  // languages append it, which is why the German argument below is empty.
  if (language == 2)
    texts.Caption = QStringLiteral("PMS-Gaeste die im Zimmer %s wohnen").replace(QLatin1String("%s"), room_number);
  else
    texts.Caption = By_Language(language, u"PMS customers in room", u"Πελάτες PMS που μένουν στο δωμάτιο", u"") +
                    QLatin1Char(' ') + room_number;
  texts.Arrival = By_Language(language, u"Arrival date", u"Άφιξη", u"Anreise");
  texts.Departure = By_Language(language, u"Departure date", u"Αναχώρηση", u"Abreise");
  texts.Remove = By_Language(language, u"Remove selected", u"Διαγραφή επιλεγμένου", u"Ausgewaehlte entfernen");
  texts.Move = By_Language(language, u"Move Selected", u"Μετακίνηση επιλεγμέν.", u"Ausgewaehlte");
  texts.Remove_Question = By_Language(language, u"Do you want to remove this customer?",
                                      u"Θέλετε να διαγράψετε τον επιλεγμένο πελάτη;", u"Ausgewaehlten Gast entfernen?");
  return texts;
}

int32_t Guest_Keys_Mask(const std::array<int32_t, 7>& slot_ids, const std::array<uint32_t, 7>& package_ids,
                        const QList<int32_t>& guest_keys) {
  int32_t mask = 0;
  // Each key sets at most one bit, at the first slot that matches by key or by package. With slot
  // ids {10, 20} and package ids {20, 0}, key 20 stops at slot 1's package and sets bit 7,
  // although slot 2 holds the key itself. A key listed twice sets the same bit again and changes
  // nothing.
  for (const int32_t key : guest_keys) {
    for (int j = 0; j < 7; ++j) {
      if (slot_ids[j] == key) {
        mask |= 1 << j;
        break;
      }
      // Without the test for 0, a key id of 0 would match a slot that has no package.
      if (package_ids[j] != 0 && package_ids[j] == static_cast<uint32_t>(key)) {
        mask |= 1 << (j + 7);
        break;
      }
    }
  }
  return mask;
}

int Guest_Key_Picture(int32_t mask, int slot) {
  // Keeps the shifts in range: slot 0 would otherwise test slot 7's key bit first and then shift
  // by -1.
  if (slot < 1 || slot > 7) return -1;
  // The package is tested first and wins when both bits are set: mask 129 has bits 0 and 7, and
  // slot 1 gives 5.
  if (mask & (1 << (slot + 6))) return 5;
  if (mask & (1 << (slot - 1))) return 0;
  return -1;
}

std::vector<TPms_Cust_Row> Pms_Cust_Rows(const TRoom* room) {
  std::vector<TPms_Cust_Row> rows;
  if (!room || !room->PMS_GUESTS) return rows;
  for (const TPMS_Guest_Ptr& guest : room->PMS_GUESTS->Guests)
    if (guest) rows.push_back(Row_Of(room, *guest));
  return rows;
}

bool Pms_Cust_Row_Of(const TRoom* room, int32_t pms_aa, TPms_Cust_Row& row) {
  const TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, room);
  // The caller's row is left untouched when the guest is not found.
  if (!guest) return false;
  row = Row_Of(room, *guest);
  return true;
}

QString Pms_Custs_Debug_Line(const TRoom* room) {
  if (!room) return QString();
  QStringList items;
  for (int n = 1; n <= 7; ++n) {
    bool held = false;
    const TKeySlot& slot = room->Slot(n);
    // A slot whose picture is not the package prints its key id, even 0. One with the package
    // picture but an empty package adds nothing, so the line can have fewer than seven items and
    // an item's position is not always its slot.
    if (Key_Slot_Image(room, n, held) != 5)
      items << QString::number(slot.KEY);
    else if (slot.PACKAGE == Cleared_Package())
      items << QStringLiteral("p_cls");
    else if (!slot.PACKAGE.isEmpty())
      items << QStringLiteral("p") + QString::number(Key_Id_Of_Content(slot.PACKAGE));
  }
  return items.join(QLatin1Char(','));
}

TPms_Cust_Notice_Step Pms_Cust_Notice_Step(uint8_t kind, int32_t left_aa, int32_t came_aa, int32_t this_aa,
                                           int32_t twin_aa) {
  // An id of 0 names no room and never matches, even when this window's room has no twin and
  // twin_aa is 0.
  auto ours = [&](int32_t aa) { return aa != 0 && (aa == this_aa || (twin_aa != 0 && aa == twin_aa)); };
  TPms_Cust_Notice_Step step;
  switch (kind) {
    case 1:
      if (ours(came_aa)) step.Close_Move_Window = step.Refresh_Row = true;
      break;
    // For a window on room 12 with twin 13, a move from 13 to 12 sets all three flags, and a move
    // from 12 to 40 sets only the closing and the deletion.
    case 2:
      if (!ours(left_aa) && !ours(came_aa)) break;
      step.Close_Move_Window = true;
      step.Delete_Row = ours(left_aa);
      step.Refresh_Row = ours(came_aa);
      break;
    case 3:
      if (ours(left_aa)) step.Close_Move_Window = step.Delete_Row = true;
      break;
    default: break;
  }
  return step;
}

QString Sharing_Debug_Caption(const TRoom* room) {
  if (!room) return QString();
  QString caption = QStringLiteral("Sharing Debug of room No: ") + Get_Room_Number_Str(room) + QStringLiteral(", pSharing") +
                    (room->PMS_GUESTS ? QStringLiteral("<>") : QStringLiteral("=")) + QStringLiteral("nil") +
                    QStringLiteral(", Family_List");
  // An existing but empty family list reads "=" with nothing after it, unlike "=nil" for a missing
  // one.
  if (room->FAMILY_MEMBERS) {
    QStringList titles;
    for (const TRoom* member : *room->FAMILY_MEMBERS)
      if (member) titles << member->TITLE;
    caption += QLatin1Char('=') + titles.join(QLatin1Char(','));
  } else {
    caption += QStringLiteral("=nil");
  }
  if (room->FAMILY_PARENT) caption += QStringLiteral(", Parent_Room=") + Get_Room_Number_Str(room->FAMILY_PARENT);
  return caption;
}

QString TSharing_Debug_Grid::Cell(int col, int row) const {
  // The columns differ in length, as each reaches only to its last written row; a cell outside
  // them reads as empty.
  if (col < 0 || col >= static_cast<int>(Cells.size())) return QString();
  const std::vector<QString>& column = Cells[col];
  return row >= 0 && row < static_cast<int>(column.size()) ? column[row] : QString();
}

TSharing_Debug_Grid Sharing_Debug_Grid(const TRoom* room) {
  TSharing_Debug_Grid grid;
  // Writes one cell and grows the grid as needed. Cells must be resized before the reference to a
  // column is taken, since resizing can move the columns.
  auto set = [&grid](int col, int row, const QString& text) {
    if (col >= grid.Cols) grid.Cols = col + 1;
    if (row >= grid.Rows) grid.Rows = row + 1;
    if (static_cast<int>(grid.Cells.size()) <= col) grid.Cells.resize(col + 1);
    std::vector<QString>& column = grid.Cells[col];
    if (static_cast<int>(column.size()) <= row) column.resize(row + 1);
    column[row] = text;
  };
  set(0, 0, QStringLiteral("PMS_AA ->"));
  set(0, 2, QStringLiteral("Staff ->"));
  set(0, 4, QStringLiteral("Keys"));
  // Without a room the three labels remain in a grid of the default 7 by 12.
  if (!room) return grid;
  // Slot s fills row 4 + s of column 0, rows 5 to 11. Key 42 with a package waiting reads "42
  // p_wri", while a slot with no key and a package for key 77 reads "p_wri 77"; a dash and the
  // text of the slot's rooms follow.
  for (int s = 1; s <= 7; ++s) {
    const TKeySlot& slot = room->Slot(s);
    QString text = slot.KEY != 0 ? QString::number(slot.KEY) : QString();
    if (slot.PACKAGE != Cleared_Package()) {
      if (!slot.PACKAGE.isEmpty())
        text = slot.KEY != 0 ? text + QStringLiteral(" p_wri")
                             : QStringLiteral("p_wri ") + QString::number(Key_Id_Of_Content(slot.PACKAGE));
    } else {
      text = slot.KEY != 0 ? text + QStringLiteral(" p_cls") : QStringLiteral("p_cls");
    }
    set(0, 4 + s, text + QLatin1Char('-') + Key_Slot_Rooms_Text(room, s));
  }
  if (!room->PMS_GUESTS || room->PMS_GUESTS->Guests.empty()) {
    set(1, 1, room->CUSTOMER_NAME);
  } else {
    int col = 1;
    for (const TPMS_Guest_Ptr& guest : room->PMS_GUESTS->Guests) {
      if (!guest) continue;
      set(col, 0, QString::number(guest->PMS_AA));
      set(col, 1, guest->NAME);
      // A guest's keys are listed from row 5 in their own order, not beside the slot that holds
      // them, so each slot with the same key id is named in brackets. An eighth key lands in row
      // 12 and raises Rows to 13.
      int row = 5;
      if (guest->KEYS)
        for (const int32_t key : *guest->KEYS) {
          QString text = QString::number(key);
          for (int j = 1; j <= 7; ++j)
            if (room->Slot(j).KEY == key) text += QStringLiteral(" [") + QString::number(j) + QLatin1Char(']');
          set(col, row++, text);
        }
      // Reached only for guests that exist, so a null entry leaves no empty column.
      ++col;
    }
  }
  // In rows 2 and 3 the column number is the slot, not the guest above it: column 3 shows the
  // owner of slot 3. Column 7 always gets written, so with a room the grid has at least 8 columns.
  for (int s = 1; s <= 7; ++s) {
    const TStaffRec* owner = room->Slot(s).STAFF_OWNER;
    set(s, 2, owner ? QString::number(owner->AA) : QStringLiteral(" nil"));
    set(s, 3, owner ? owner->SURNAME + QLatin1Char(' ') + owner->NAME : QStringLiteral(" nil"));
  }
  return grid;
}

TRoom* Sharing_Debug_Room(int32_t shown_aa, uintptr_t wParam, intptr_t lParam) {
  const int32_t aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
  // With room 12 shown, a notice for 12 returns it whatever lParam is. A notice for 13 returns it
  // only if lParam is not 0 and the twin of 13 is 12.
  if (aa == shown_aa) return Get_Room_By_AA(shown_aa);
  if (lParam == 0) return nullptr;
  TRoom* twin = Twin_Of(Get_Room_By_AA(aa));
  return twin && twin->AA == shown_aa ? twin : nullptr;
}

}  // namespace zento
