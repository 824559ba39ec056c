/*
 * Turns modules waiting in New_Devices_List into saved records and builds the texts shown while
 * doing so. A save checks that the entry is still listed and numbered, prepares its key slots and
 * type, and inserts it into ROOMS; only then is it logged, added to the live lists, taken out of
 * New_Devices_List and pushed to the workstations. The same TRoom object moves from list to list,
 * so a saved entry must not be freed here. Replacement leaves the copying to Copy_Room_Data_To,
 * and deletion is the one path that frees an entry.
 */
#include "roomwindows/form_new_rooms_logic.h"

#include "core/device_kinds.h"
#include "core/events/event_codes.h"
#include "core/events/language.h"
#include "core/language.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/rooms/room_replacement.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/data_module.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

// Code is overwritten by each later step while the flags only ever get set. Saving a room, then a
// device, then deleting the last entry runs 1, 3, 2 and ends with Code 2 and both flags true.
void TNew_Rooms_Outcome::Room_Saved() {
  Code = 1;
  Rooms_Saved = true;
}

void TNew_Rooms_Outcome::Device_Saved() {
  Code = 3;
  Devices_Saved = true;
}

void TNew_Rooms_Outcome::List_Emptied() { Code = 2; }

namespace {

// The addressing record lives on this stack: the push is sent, not posted.
void Push_New_Record(TRoom* record, uint8_t sub_code, int32_t mask) {
  const TClient_Notice notice{Who_Ref{}, sub_code, mask};
  SendMessage(mainWindowHandle(), WM_ROOM_TO_CLIENTS, reinterpret_cast<uintptr_t>(&notice),
              reinterpret_cast<intptr_t>(record));
}

// Every key slot of a record that never held a key, the reserved one too, left empty.
void Empty_New_Device_Slots(TRoom* entry) {
  // Slots count from 1, so the loop must include Key_Slot_Count itself.
  for (int n = 1; n <= Key_Slot_Count; ++n) {
    TKeySlot& slot = entry->Slot(n);
    slot.KEY = 0;
    slot.SHARE_LIST.reset();
    // An empty slot is not all zeros: OWNER is true although KEY is 0.
    slot.OWNER = true;
    slot.LOCAL = false;
    slot.PACKAGE.clear();
    slot.PKG_LOCAL = false;
    slot.STAFF_OWNER = nullptr;
  }
  entry->HAS_PACKAGES = false;
}

// The insert into ROOMS and, once it gave the record its AA, into the list of all rooms
// and devices at its place by AA.
bool Store_New_Record(TRoom* entry) {
  TDataModuleService* dm = Data_Module();
  // The order of the tests matters: AA is read after Save_Room has run, because the insert is what
  // fills it in. No data module, a negative result and a missing AA all count as not stored, and
  // Rooms_List is then left alone.
  if (!dm || dm->Save_Room(entry) < 0 || entry->AA < 0) return false;
  int index = 0;
  // When the AA is not found, index comes back as the place where it belongs, which keeps the list
  // ordered by AA. A record already there is not inserted twice, and the call still succeeds.
  if (!Rooms_List.Find_Index_By_AA(entry->AA, index)) Rooms_List.Insert(index, entry);
  return true;
}

QString Mac_Text(const TRoom& record) { return MAC_To_Str(record.MAC_Low(), record.MAC_High()); }

// Takes one of the data-language settings, not the window's language, because the text goes into
// the event log.
QString Device_Log_Text(const TRoom& entry, int setting) {
  return QStringLiteral("MAC: ") + Mac_Text(entry) + QStringLiteral(" <") +
         Room_Kind_Title(&entry, Data_Text_Language(setting)) + u'>';
}

// The kind word of a saved device immediately followed by its title.
QString Device_Name(const TRoom& record, int language) {
  return Kind_Words.At(language, record.XPORT_TYPE) + record.TITLE;
}

}  // namespace

// Each text is picked from English, Greek and German, given in that order; '\r' separates the
// lines of a caption.
TNew_Rooms_Captions New_Rooms_Captions(int language) {
  TNew_Rooms_Captions c;
  c.Title = Text_Of_Language({"List of new rooms/devices on lan", "Λίστα νέων δωματίων/συσκευών στο δίκτυο",
                              "Liste der neuen Zimmer/Geraete auf lan"},
                             language);
  c.Name = Text_Of_Language({"Room Name\ror device", "Όνομα δωματίου\rή συσκευής", "Zimmer Name\roder das Geraet"},
                            language);
  c.Refresh = Text_Of_Language({"Refresh List", "Ανανέωση λίστας", "Neu laden Liste"}, language);
  c.Delete = Text_Of_Language({"Delete\rselected", "Διαγραφή επιλεγμένου", "Loeschen\rausgewaehlt"}, language);
  c.Rooms = Text_Of_Language({"Rooms", "Δωμάτια", "Zimmer"}, language);
  c.Save = Text_Of_Language({"Save\rselected", "Αποθήκευση\rεπιλεγμένου", "Speichern Sie\rausgewaehlt"}, language);
  c.Save_All = Text_Of_Language({"Save\rAll", "Αποθήκευση όλων", "Speichern Sie\ralle"}, language);
  c.Replace = Text_Of_Language({"Replace\rselected", "Αντικατάσταση υπάρχοντος", "Ersetzen Sie\rausgewaehlt"},
                               language);
  c.Special = Text_Of_Language({"Special Devices", "Ειδικές συσκευές", "Spezielle Geraete"}, language);
  // Puts each word on its own line: "Special Devices" becomes "Special\rDevices".
  c.Special.replace(u' ', u'\r');
  c.Save_Special = Text_Of_Language({"Save selected\ras\rQUARLEN etc", "Αποθήκευση επιλεγμένου ως QUARLEN κ.λ.π.",
                                     "Als spezielle\rGeraet ausgewaehlt\rSpeichern Sie"},
                                    language);
  c.Close = Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language);
  c.Found = Text_Of_Language({"Found: ", "Βρέθηκαν: ", "Gefunden: "}, language);
  c.Header = {Text_Of_Language({"MAC address", "MAC address", "MAC address"}, language),
              Text_Of_Language({"IP address", "IP address", "IP address"}, language),
              Text_Of_Language({"Room Name", "Ονομα δωματίου", "Zimmername"}, language)};
  return c;
}

QString New_Rooms_Found_Text(int count, int language) {
  // Found already ends in a blank, so a count of 3 gives "Found: 3".
  return New_Rooms_Captions(language).Found + QString::number(count);
}

QStringList New_Device_Row(const TRoom& entry) {
  // An entry counts as named from number 1 up, the same limit the saves use, so a row with a blank
  // third cell is one they refuse as Unnamed.
  return {Mac_Text(entry), IP_To_Str(entry.IP()), entry.ROOM_NAME > 0 ? entry.TITLE : QString()};
}

// A null entry counts as not listed, so callers that test this first may read the entry afterwards
// without a null check of their own.
bool New_Device_Listed(const TRoom* entry) { return entry && New_Devices_List.IndexOf(entry) >= 0; }

// Saved records are asked first, so a number taken in both lists is reported as Saved_Record. The
// entry is left out of the search of its own list: giving it the number it already has is Free.
// Nothing needs leaving out of Rooms_List, as the entry is not in it yet.
TNew_Number_Check Check_New_Device_Number(const TRoom* entry, int32_t number, char letter) {
  if (Rooms_List.Find_By_Number_Except(number, letter, nullptr)) return TNew_Number_Check::Saved_Record;
  if (New_Devices_List.Find_By_Number_Except(number, letter, entry)) return TNew_Number_Check::New_Device;
  return TNew_Number_Check::Free;
}

QString New_Number_Clash_Text(TNew_Number_Check check, int language) {
  switch (check) {
    case TNew_Number_Check::Saved_Record:
      return Text_Of_Language({"The number you gave,\rbelongs to an existing room or device.\rPlease give unique numbers!",
                               "Ο αριθμός που δώσατε,\rυπάρχει σε άλλο δωμάτιο ή συσκευή.\rΔώστε κάποιο άλλο!",
                               "Die Nummer, die Sie gegeben hat,\rgehoert zu einem bestehenden Zimmer oder "
                               "Geraet.\rBitte geben Sie eindeutige Nummern!"},
                              language);
    case TNew_Number_Check::New_Device:
      return Text_Of_Language({"The number you gave, belongs to a room or device of \"New Devices List\".\r"
                               "Please give unique numbers!",
                               "Ο αριθμός που δώσατε υπάρχει σε άλλο δωμάτιο ή συσκευή της λιστας νέων "
                               "συσκευών.\rΔώστε κάποιο άλλο!",
                               "Die Nummer, die Sie gegeben hat,\rgehoert zu einem bestehenden Zimmer oder "
                               "Geraet\rvon \"New Devices List\".\rBitte geben Sie eindeutige Nummern!"},
                              language);
    case TNew_Number_Check::Free: break;
  }
  // Reached for Free, which has no message.
  return {};
}

void Name_New_Device(TRoom* entry, int32_t number, char letter) {
  if (!entry) return;
  // Any other letter is dropped, not refused: 12 with 'B' keeps the 'B', while 12 with 'G' or a
  // small 'b' is stored as plain 12.
  const bool known_letter = letter >= 'A' && letter <= 'F';
  auto guard = New_Devices_List.writeGuard();
  entry->ROOM_NAME = number;
  entry->RLETTER = known_letter ? letter : 0;
  // Built from the stored RLETTER, not from the argument, so the title cannot show a letter that
  // was dropped. The guard covers all three fields, so number, letter and title change together
  // for readers that take the lock.
  entry->TITLE = Room_Number_Str(number, entry->RLETTER);
}

QString New_Device_Unnamed_Text(bool device, int language) {
  if (device)
    return Text_Of_Language({"First you should name the special device.",
                             "Πρέπει πρώτα να δώσετε ένα όνομα-αριθμό στην ειδική συσκευή",
                             "Zunaechst sollten Sie den Namen der speziellen Vorrichtung"},
                            language);
  return Text_Of_Language({"First you should give a name to the room.", "Πρέπει πρώτα να δώσετε ένα όνομα στο δωμάτιο.",
                           "Zuerst sollten Sie einen Namen fuer den Zimmer geben"},
                          language);
}

QString New_Rooms_None_Named_Text(int language) {
  return Text_Of_Language({"You didn't set the room names.",
                           "Δεν αποθηκεύτηκε κανένα δωμάτιο, επειδή δεν έχουν οριστεί ονόματα δωματίων.",
                           "Es wurden kein Zimmer gespeichert\rda keine Zimmernamen gesetzt wurden."},
                          language);
}

TNew_Device_Save Save_New_Room(TRoom* entry) {
  if (!New_Device_Listed(entry)) return TNew_Device_Save::Not_Listed;
  if (entry->ROOM_NAME <= 0) return TNew_Device_Save::Unnamed;
  {
    // The guard ends with this block, before the insert and before Remove below, which takes the
    // list's lock itself.
    auto guard = New_Devices_List.writeGuard();
    Empty_New_Device_Slots(entry);
  }
  // On failure the entry is still in New_Devices_List, so the operator can try the save again.
  if (!Store_New_Record(entry)) return TNew_Device_Save::Not_Stored;
  const QString text = QStringLiteral("MAC: ") + Mac_Text(*entry);
  // Both language texts are the same, as a MAC address has nothing to translate.
  if (TDataModuleService* dm = Data_Module()) dm->Save_Gegonos(entry->AA, EV_ROOM_CREATED, text, text, 0);
  // The filter decides only about the grid: a room of a filtered-out floor is saved and in
  // Rooms_List all the same.
  if (Room_Passes_Floor_Filter(entry, Main_Window().Floor_Filter())) Grid_Rooms_List.Add(entry);
  New_Devices_List.Remove(entry);
  // Comes last, so that whoever handles the push finds the record already in its new lists and
  // gone from the old one.
  Push_New_Record(entry, ROOM_PUSH_NEW, 0);
  return TNew_Device_Save::Saved;
}

TNew_Device_Save Save_New_Special(TRoom* entry, int kind) {
  if (!New_Device_Listed(entry)) return TNew_Device_Save::Not_Listed;
  if (entry->ROOM_NAME <= 0) return TNew_Device_Save::Unnamed;
  // Turned down before the entry is touched. A kind of -1, which Select_Device_Kind gives after a
  // cancel, ends here too, with the same answer as an entry that left the list.
  if (kind < XPORT_QUARLEN || kind > XPORT_SHOP) return TNew_Device_Save::Not_Listed;
  // Kept for the way back. With kind XPORT_QUARLEN and SAVED_ID false, the flag is raised below;
  // if the insert then fails, it returns to false along with the type.
  const bool saved_id = entry->SAVED_ID;
  {
    auto guard = New_Devices_List.writeGuard();
    // Set ahead of the insert, so the record is stored with its kind and not as a guest room.
    entry->XPORT_TYPE = static_cast<int16_t>(kind);
  }
  Clear_Device_Keys(entry);
  if (kind == XPORT_QUARLEN) entry->SAVED_ID = true;
  if (!Store_New_Record(entry)) {
    // Still a found module of the list, as discovery knows it.
    auto guard = New_Devices_List.writeGuard();
    entry->XPORT_TYPE = XPORT_ROOM;
    entry->SAVED_ID = saved_id;
    return TNew_Device_Save::Not_Stored;
  }
  if (TDataModuleService* dm = Data_Module())
    dm->Save_Gegonos(entry->AA, EV_NEW_DEVICE, Device_Log_Text(*entry, Settings.DATA0_LANG),
                     Device_Log_Text(*entry, Settings.DATA1_LANG), 0);
  // Special devices have a list of their own and, unlike rooms, are added without asking the floor
  // filter.
  Devices_List.Add(entry);
  New_Devices_List.Remove(entry);
  Push_New_Record(entry, ROOM_PUSH_NEW, 0);
  return TNew_Device_Save::Saved;
}

QString Replace_Question_Text(const TRoom& old_record, const TRoom& entry, int language) {
  // The old record decides the wording, since the new entry has no kind of its own before it takes
  // over.
  const bool device = old_record.XPORT_TYPE != XPORT_ROOM;
  QString format;
  QString name;
  if (device) {
    format = Text_Of_Language(
        {"The existing card of device %1 (old) with attributes MAC:[%2] and IP:[%3] is going to be replaced by the "
         "selected (new) MAC:[%4].\rDo you want to continue?",
         "Θα αντικατασταθεί η υπάρχουσα συσκευή %1 (παλιά) με χαρακτηριστικά MAC:[%2] και IP:[%3] με την "
         "επιλεγμένη (νέα) MAC:[%4].\rΝα συνεχίσω;",
         "Die bestehende Karte von Geraet %1 (alt) mit Attributen MAC: [%2] und IP: [%3] wird durch die gewaehlte "
         "(neu) MAC: [%4] ersetzt.\rWollen Sie weitermachen?"},
        language);
    name = Device_Name(old_record, language);
  } else {
    format = Text_Of_Language(
        {"The existing module of room %1 (old) with attributes MAC:[%2] and IP:[%3] is going to be replaced by the "
         "selected (new) MAC:[%4].\rDo you want to continue?",
         "Θα αντικατασταθεί το υπάρχων module του δωματίου %1 (παλιό) με χαρακτηριστικά MAC:[%2] και IP:[%3] με το "
         "επιλεγμένο (νέο) MAC:[%4].\rΝα συνεχίσω;",
         "Das bestehende Modul des Zimmers %1 (alt) mit Attributen MAC: [%2] und IP: [%3] wird durch die gewaehlte "
         "(neu) MAC: [%4] ersetzt.\rWollen Sie weitermachen?"},
        language);
    // The colon joins the text before the marker: title 101 reads "of room : 101 (old)". A room
    // numbered 0 leaves the name blank after the colon.
    name = QStringLiteral(": ") + (old_record.ROOM_NAME != 0 ? old_record.TITLE : QString());
  }
  // One pass over the format: a title or address never takes the place of a marker.
  return format.arg(name, Mac_Text(old_record), IP_To_Str(old_record.IP()), Mac_Text(entry));
}

QString Replace_Caption(int language) {
  return Text_Of_Language({"REPLACEMENT", "ΑΝΤΙΚΑΤΑΣΤΑΣΗ", "ERSATZ"}, language);
}

bool Replace_Saved_Record(TRoom* old_record, TRoom* entry) {
  // Both must still be in their lists, as either may have gone while the question stood on the
  // screen.
  if (!New_Device_Listed(entry) || !old_record || Rooms_List.IndexOf(old_record) < 0) return false;
  // Read now, because the old record no longer exists after Copy_Room_Data_To and must not be
  // touched from then on.
  const bool device = old_record->XPORT_TYPE != XPORT_ROOM;
  Copy_Room_Data_To(old_record, entry);
  // Has to follow the copy, which brings the old record's keys into the entry; clearing earlier
  // would let them come back.
  if (device) Clear_Device_Keys(entry);
  // Sent as a change and not as a new record, since the entry carries on under the old record's
  // AA.
  Push_New_Record(entry, ROOM_PUSH_CHANGED, static_cast<int32_t>(GRID1_DRAW_ALL));
  return true;
}

bool Delete_New_Device(TRoom* entry) {
  // Remove answers below zero for an entry it did not find. Freeing only what this call took out
  // protects an entry saved meanwhile, which Rooms_List now holds.
  if (!entry || New_Devices_List.Remove(entry) < 0) return false;
  delete entry;
  return true;
}

bool Any_Saved_Record(bool rooms) {
  auto access = Rooms_List.readLocked();
  // The comparison serves both questions: with rooms true it looks for type XPORT_ROOM, with false
  // for any other type. The first match ends the search, and an empty list gives false.
  for (const TRoom* record : access.list())
    if ((record->XPORT_TYPE == XPORT_ROOM) == rooms) return true;
  return false;
}

}  // namespace zento
