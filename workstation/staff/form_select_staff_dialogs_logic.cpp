/*
 * Turns plain values into what the two key dialogs show and send, without touching widgets, locks
 * or the shared model. For the access dialog, Access_Lines prepares the rows on the way in and
 * Access_Save_Requests cuts the ticked ones into requests on the way out. For the lives-in dialog,
 * Member_Slot finds which slot to mark and two small builders encode the choice and the clearing.
 * Nothing is remembered between calls.
 */
#include "workstation/staff/form_select_staff_dialogs_logic.h"

#include <algorithm>

#include "people/staff_list_rules.h"
#include "platform/date_time.h"
#include "workstation/staff/staff_texts_logic.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

// The helper binds the language, so each text is given in the order English, Greek, German.
// Comment carries bold tags and needs a label set to rich text.
TStaff_Access_CS_Texts Staff_Access_CS_Texts(int language) {
  const auto t = [language](const char* en, const char* el, const char* de) { return Staff_Text(language, en, el, de); };
  TStaff_Access_CS_Texts texts;
  texts.Title = t("NET KEY Access", "Προσβάσεις δικτυακού κλειδιού", "Zugaenge von NETKEYS");
  texts.From = t("from", "από", "von");
  texts.To = t("to", "μέχρι", "bis");
  texts.Valid_Till = t("valid till", "έγκυρο μέχρι", "gueltig bis");
  texts.Comment = t("<b>COMMENT:</b>Time has no effect on automations",
                    "<b>ΣΗΜΕΙΩΣΗ</b>: στους αυτοματισμούς δεν ελέγχεται η ώρα",
                    "<b>HINWEIS</b>: bei den Automatismen wird dei Uhrzeit nicht kontrolliert");
  texts.All = t("All", "Ολα", "Alle");
  texts.Inverse = t("Inverse selection", "Ανάστροφη επιλογή", "Rueckwertige Auswahl");
  texts.Save = t("Save", "Αποθήκευση", "Speichern");
  texts.Close = t("Close", "Κλείσιμο", "Schliessen");
  return texts;
}

TStaff_Lives_CS_Texts Staff_Lives_CS_Texts(int language) {
  const auto t = [language](const char* en, const char* el, const char* de) { return Staff_Text(language, en, el, de); };
  TStaff_Lives_CS_Texts texts;
  texts.Lives_In = t("Lives In", "Μένει στο", "Wohnt in");
  texts.Opens_Also = t("Opens also", "και ανοίγει", "Oeffnet auch");
  const char* english = "Only simple rooms (not suites), not controlled by PMS,\n"
                        "empty or if there remain employees, there is space for one more key";
  // The English note is passed in the German place too.
  texts.Rooms_Note = t(english,
                       "Εμφανίζονται μόνο τα απλά δωμάτια (όχι οι σουίτες) που δεν ελέγχονται από PMS,\n"
                       "είναι ξενοίκιαστα ή αν μένουν εκεί υπάλληλοι υπάρχει χώρος για ένα κλειδί ακόμα",
                       english);
  texts.Clear = t("Clear", "Καθαρισμός", "Klar");
  texts.Save = t("Save", "Αποθήκευση", "Speichern");
  texts.Close = t("Close", "Κλείσιμο", "Schliessen");
  texts.Select_Room = t("Select a room", "Επιλέξτε ένα δωμάτιο", "Zimmer auswaehlen");
  // Each translation must keep "%s": the lives-in dialog replaces it with the number of the room
  // it asked for.
  texts.No_Space = t("There is no space in room %s", "Δεν υπάρχει χώρος στο δωμάτιο %s", "Es ist kein Platz im Zimmer %s");
  texts.Error = t("ERROR", "ΛΑΘΟΣ", "Fehler");
  return texts;
}

// Rooms of a kind that a key does not open get no line, so they can be neither ticked nor saved.
// The sort is stable, so rooms that compare equal keep the order they came in.
std::vector<TAccess_Line> Access_Lines(const std::vector<TAccess_Room>& rooms, const std::array<QString, 10>& kind_names,
                                       const std::vector<int32_t>& key_rooms) {
  std::vector<TAccess_Line> lines;
  for (const TAccess_Room& room : rooms) {
    if (!Net_Key_Offers_Kind(room.Xport_Type)) continue;
    // The array holds ten names, so a kind outside 0..9 gets an empty name instead of an index
    // past its ends.
    const QString kind_name =
        room.Xport_Type >= 0 && room.Xport_Type < 10 ? kind_names[static_cast<std::size_t>(room.Xport_Type)] : QString();
    TAccess_Line line;
    line.Room = room;
    line.Text = Room_Device_Item_Text(room.Xport_Type, room.Number_Text, room.Customer_Name, kind_name);
    line.Checked = std::find(key_rooms.begin(), key_rooms.end(), room.AA) != key_rooms.end();
    lines.push_back(std::move(line));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const TAccess_Line& a, const TAccess_Line& b) {
    return Compare_Room_Order(a.Room.Number_Text, b.Room.Number_Text) < 0;
  });
  return lines;
}

QString Access_Count_Text(int checked, int lines, bool filled) {
  return filled ? QStringLiteral("%1 / %2").arg(checked).arg(lines) : QStringLiteral("0 / ??");
}

// With 50 lines all ticked and 24 to a part this gives four requests: the start, a part of 24
// opening the new list, a second 24, and a closing part of 2 flagged last. With nothing ticked the
// start is followed by one empty part that is flagged both new and last.
std::vector<TReq_Bytes> Access_Save_Requests(const TAccess_Save& save) {
  std::vector<TReq_Bytes> requests;
  TStaff_Access_Req start;
  start.Kind = 1;
  start.Staff_AA = save.Staff_AA;
  start.Access_Apo = save.From;
  start.Access_Mexri = Staff_Access_Until(save.To_Hour, save.To_Minute);
  start.Access_Valid_Till = save.Valid_Till;
  requests.push_back(Encode_Staff_Access(start));
  TStaff_Access_Req part;
  part.Kind = 2;
  part.New_List = true;
  const std::size_t count = std::min(save.Line_Rooms.size(), save.Line_Checked.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!save.Line_Checked[i]) continue;
    part.Rooms.push_back(save.Line_Rooms[i]);
    if (static_cast<int>(part.Rooms.size()) < Max_Access_Part_Rooms) continue;
    part.Last_Part = i + 1 == save.Line_Rooms.size();
    requests.push_back(Encode_Staff_Access(part));
    // The same object is reused for the next part: without the clear the ids already sent would go
    // again, and with New_List still set each part would claim to begin the list.
    part.Rooms.clear();
    part.New_List = false;
  }
  part.Last_Part = true;
  requests.push_back(Encode_Staff_Access(part));
  return requests;
}

// An id of 0 is turned away first, since it would match an owner field of zeros. An owner counts
// only if the slot's own byte at index s - 1 is not zero; the first match wins.
int Member_Slot(const std::array<uint8_t, 259>& slot_block, int32_t staff_aa) {
  if (staff_aa == 0) return 0;
  for (int s = 1; s <= 7; ++s) {
    // Record 15 keeps the owner's id of slot s at 228 + 4 s, the block starts at byte 1.
    const std::size_t at = static_cast<std::size_t>(227 + 4 * s);
    uint32_t v = 0;
    // Joins four bytes, lowest first: 57, 5, 0, 0 gives 57 + 5 * 256 = 1337. Widening to unsigned
    // before the shift keeps the top byte out of a signed int's sign bit. For slot 7 the bytes are
    // 255..258, the end of the array.
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(slot_block[at + static_cast<std::size_t>(b)]) << (8 * b);
    if (slot_block[static_cast<std::size_t>(s - 1)] && static_cast<int32_t>(v) == staff_aa) return s;
  }
  return 0;
}

// Any kind but 2 counts as the first room. The present room goes along as the previous one, so the
// request names both the old and the new.
TReq_Bytes Lives_Choose_Request(int kind, int32_t staff_aa, int32_t room_aa, int32_t present_aa) {
  TStaff_Action_Req request;
  request.Action = kind == 2 ? 5 : 1;
  request.Staff_AA = staff_aa;
  request.Room_AA = room_aa;
  request.Previous_Room_AA = present_aa;
  return Encode_Staff_Action(request);
}

// Takes the same kinds as the choice, so clearing the second room sends action 6; the room to
// leave is named only by present_aa.
TReq_Bytes Lives_Clear_Request(int kind, int32_t staff_aa, int32_t present_aa) {
  TStaff_Action_Req request;
  request.Action = kind == 2 ? 6 : 2;
  request.Staff_AA = staff_aa;
  request.Room_AA = 0;
  request.Previous_Room_AA = present_aa;
  return Encode_Staff_Action(request);
}

}  // namespace zento::ws
