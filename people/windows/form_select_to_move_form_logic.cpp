/*
 * Makes the decisions of the move-to-room window: texts, source room, offered rooms, key marks,
 * row look and the step "Save" takes. Rooms are first reduced to plain facts, which
 * Move_Room_Items filters; the rooms it returns are then looked up again and sorted by title.
 * Nothing here changes a room or moves anyone. The functions taking a source room accept null and
 * then give an empty result, and the window acts on what they return.
 */
#include "people/windows/form_select_to_move_form_logic.h"

#include <algorithm>

#include "components/markup_logic.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"
#include "core/routines/text_routines.h"
#include "people/move_room_rules.h"

namespace zento {

std::atomic<WindowHandle> Move_Room_Wnd_Handle{No_Window};

namespace {

// Only 0 and 2 are told apart; 1 and any unknown language get the Greek text.
QString By_Language(int language, const char16_t* en, const char16_t* el, const char16_t* de) {
  switch (language) {
    case 0: return QString::fromUtf16(en);
    case 2: return QString::fromUtf16(de);
    default: return QString::fromUtf16(el);
  }
}

// Takes a snapshot of one room for the rules; room must not be null. Without a family parent
// Parent_AA is 0, and without a twin the twin fields keep their defaults.
TMove_Room_Facts Facts_Of(const TRoom* room) {
  TMove_Room_Facts facts;
  facts.AA = room->AA;
  facts.Xport_Type = room->XPORT_TYPE;
  facts.Text = Get_Room_Number_Str(room);
  facts.Is_Rented = room->IS_RENTED;
  facts.Pms_Enabled = room->PMS_ENABLED;
  facts.Is_Family_Parent = Is_Family_Parent(room);
  facts.Parent_AA = room->FAMILY_PARENT ? room->FAMILY_PARENT->AA : 0;
  if (const TRoom* twin = Twin_Of(room)) {
    facts.Twin_AA = twin->AA;
    facts.Twin_Text = Get_Room_Number_Str(twin);
  }
  facts.Has_Staff_Key = !Room_Has_No_Staff_Key(room);
  return facts;
}

}  // namespace

TMove_Form_Texts Move_Form_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  TMove_Form_Texts texts;
  texts.Save = table[107];
  texts.Close = table[108];
  switch (language) {
    case 0:
      texts.Caption = QStringLiteral("Move to other room");
      texts.NowIn = QStringLiteral("room keys:");
      break;
    case 2:
      texts.Caption = QStringLiteral("Umzug");
      texts.NowIn = QStringLiteral("Zimmerschluessel:");
      break;
    default:
      texts.Caption = QStringLiteral("Μεταφορά σε άλλο δωμάτιο");
      texts.NowIn = QStringLiteral("Κλειδιά δωματίου:");
      break;
  }
  return texts;
}

// Each colour tag holds until the next one, so the name and number come out yellow and the closing
// words white. Unlike By_Language, an unknown language gives an empty text here, not Greek.
QString Move_Form_Heading(int language, const QString& name, const QString& number) {
  const QString y = Font_Color_Tag(QStringLiteral("clYellow"));
  const QString b = Font_Color_Tag(QStringLiteral("clBlack"));
  const QString w = Font_Color_Tag(QStringLiteral("clWhite"));
  switch (language) {
    case 0:
      return QStringLiteral("Move customer: ") + y + name + b + QStringLiteral("<br>from: ") + y + number +
             QStringLiteral(" ") + w + QStringLiteral("to one of the below rooms");
    case 1:
      return QStringLiteral("Μεταφορά πελάτη: ") + y + name + b + QStringLiteral("<br>από: ") + y + number +
             QStringLiteral(" ") + w + QStringLiteral("σε ένα από τα παρακάτω δωμάτια");
    case 2:
      return QStringLiteral("Gast: ") + y + name + QStringLiteral(" ") + w + QStringLiteral("von: ") + y + number +
             QStringLiteral("<br>in eines der folgenden Zimmer umziehen");
    default: return QString();
  }
}

QString Move_Staff_Text(int language) {
  return Markup_Plain_Text(By_Language(
      language, u"room <font color=\"clWhite\">occupied<font color=\"clBlack\"> by <b>staff member</b>",
      u"Στο δωμάτιο <font color=\"clWhite\">μένει<font color=\"clBlack\"> <b>υπάλληλος</b>",
      u"Zimmer von <b>Mitarbeiter</b> <font color=\"clWhite\">belegt"));
}

QString Move_PMS_In_Room_Text() { return QStringLiteral("PMS customer found in room."); }

QString Move_Not_PMS_Room_Text(int language) {
  return Markup_Plain_Text(By_Language(language, u"<b>Room</b> <font color=\"clWhite\">is not controlled by PMS-System",
                                       u"Το <b>δωμάτιο</b> <font color=\"clWhite\">δεν ελέγχεται από PMS-System",
                                       u"<b>Das Zimmer</b> <font color=\"clWhite\">ist nicht von PMS-System kontrolliert"));
}

QString Move_Not_Empty_Text(int language) {
  return By_Language(language, u"The selected room is not empty.\rPlease select another one.",
                     u"Το δωμάτιο που επιλέξατε δεν είναι άδειο.\rΕπιλέξτε κάποιο άλλο",
                     u"Das ausgewaehlte Zimmer ist nicht frei.\rEin anderes auswaehlen.");
}

QString Move_Question_Text(int language, const QString& from, const QString& to) {
  QString text = By_Language(language, u"Move customer and keys from room: %s to Room: %s ?",
                             u"Μεταφορά πελάτη και κλειδιών από το δωμάτιο: %s στο δωμάτιο: %s ;",
                             u"Gast und Schluessel von Zimmer: %s in Zimmer %s umziehen?");
  const qsizetype first = text.indexOf(QLatin1String("%s"));
  text.replace(first, 2, from);
  // The second search starts behind the inserted number, so a "%s" inside from is not mistaken for
  // the second place. In English the first place is at 34; with from "101" the search goes on at
  // 37.
  text.replace(text.indexOf(QLatin1String("%s"), first + from.size()), 2, to);
  return text;
}

// A null room passes through as null. The family room replaces its member only while it is let
// itself.
TRoom* Move_Source_Room(TRoom* room) {
  if (room && room->FAMILY_PARENT && room->FAMILY_PARENT->IS_RENTED) return room->FAMILY_PARENT;
  return room;
}

QString Move_Customer_Name(const TRoom* source, int32_t pms_aa) {
  if (!source) return QString();
  if (pms_aa != 0)
    if (const TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, source)) return guest->NAME;
  // Also reached when the PMS guest is not found in the source, so the heading then shows the
  // tenant.
  return source->CUSTOMER_NAME;
}

std::vector<TMove_Target> Move_Targets(TRoom* source, int32_t pms_aa, bool prot_sync) {
  std::vector<TMove_Target> targets;
  if (!source) return targets;
  std::vector<TMove_Room_Facts> rooms;
  // Every room goes in, the source included; leaving rooms out is up to Move_Room_Items.
  for (const TRoom* room : Rooms_List.RawList()) rooms.push_back(Facts_Of(room));
  for (const TMove_Room_Item& item : Move_Room_Items(rooms, Facts_Of(source), TMove_Fill_Facts{prot_sync, pms_aa}))
    targets.push_back(TMove_Target{TRoom_AA(Get_Room_By_AA(item.AA)), item.Text});
  // Stable, so rooms that compare equal stay in the order Move_Room_Items gave them.
  std::stable_sort(targets.begin(), targets.end(), [](const TMove_Target& a, const TMove_Target& b) {
    return Compare_Rooms_By_Title(a.Room.ROOM, b.Room.ROOM) < 0;
  });
  return targets;
}

std::array<bool, 7> Move_Guest_Key_Marks(const TRoom* source, int32_t pms_aa) {
  if (!source || pms_aa == 0) return {};
  const TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, source);
  // A guest may have no key list at all, so the pointer is tested before its contents are copied.
  if (!guest || !guest->KEYS) return {};
  std::array<int32_t, 7> slot_ids{};
  // Slots count from 1 and the array from 0: slot 3 goes to index 2, the same shift the window
  // uses for its key images.
  for (int n = 1; n <= 7; ++n) slot_ids[n - 1] = source->Slot(n).KEY;
  return Moved_Guest_Key_Slots(slot_ids, std::vector<int32_t>(guest->KEYS->begin(), guest->KEYS->end()));
}

TMove_Item_Look Move_Item_Look(const TRoom_AA& room, bool selected, bool moving_guest) {
  TMove_Item_Look look;
  // Only virtual rooms get colours of their own, a darker yellow when selected. For the others
  // both colours stay invalid, and Draw_Item leaves the canvas as it is.
  if (room.IS_VIRTUAL) {
    look.Background = selected ? QColor(0xE1, 0xE1, 0x00) : QColor(Qt::yellow);
    look.Text = Qt::black;
  }
  // Each picture's column is reserved even when the picture is absent, so the texts of all rows
  // line up. The columns start at 0 and 17; the text starts at 31, or at 48 when a guest moves and
  // the rented column at 31 is added.
  int left = 0;
  if (room.IS_TWIN) look.Pictures.push_back({10, left});
  left += 17;
  if (room.NEED_CLEAN) look.Pictures.push_back({41, left});
  left += 14;
  if (moving_guest) {
    if (room.IS_RENTED) look.Pictures.push_back({1, left});
    left += 17;
  }
  look.Text_Left = left;
  return look;
}

// The first test that applies wins, so the order matters: the facts about the rooms mean something
// only after Target_Exists has passed.
TMove_Save Move_Save_Step(const TMove_Save_Facts& facts) {
  if (!facts.Db_Connected) return TMove_Save::Db_Lost;
  if (!facts.Has_Selection) return TMove_Save::Close_Ok;
  if (!facts.Target_Exists) return TMove_Save::Nothing;
  if (facts.Staff_Key) return TMove_Save::Staff_Refused;
  // A whole rental may not move while the source has PMS guests; they have to be moved one by one,
  // each with his PMS_AA.
  if (facts.PMS_AA == 0 && facts.Source_Has_PMS_Guests) return TMove_Save::PMS_In_Source;
  if (facts.PMS_AA != 0 && !facts.Target_Pms_Enabled) return TMove_Save::Not_PMS_Room;
  // Returns before the rented test, so a guest may join a let room. A rented, PMS-enabled target
  // gives Move_Guest for PMS_AA 7, but Not_Empty for PMS_AA 0 when the source has no PMS guests.
  if (facts.PMS_AA != 0) return TMove_Save::Move_Guest;
  if (facts.Target_Rented) return TMove_Save::Not_Empty;
  return TMove_Save::Ask;
}

}  // namespace zento
