/*
 * Guides an operator through writing a key card: the kind of key, a room, device or staff member,
 * the access items, then the write and its result. Run_Step draws step_ and sets back_step_ and
 * next_step_; Next_Click checks the choices and may redirect next_step_ before moving on. A
 * Prepare entry must run first, since it sets the arrival and clone flags that decide which pages
 * appear. Start_Write hands the choices to the key writer, whose progress and outcome return
 * through handleMessage and Writer_Result. Rooms are held as raw pointers into the shared list, so
 * a deletion message must drop them.
 */
#include "workstation/form_key_write_logic.h"

#include <QSettings>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/language.h"
#include "keycards/key_kinds.h"
#include "keycards/key_write_texts.h"
#include "keycards/services/staff_picker.h"
#include "platform/message_ids.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/services/ws_main_view.h"
#include "workstation/ws_key_display.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

using Write_Lock = std::lock_guard<std::recursive_mutex>;
using keycards::Is_Customer_Kind;
using keycards::Takes_Key_Id;
using keycards::Write_With_Argument;

// Values of key_type_, which also index the radio captions and enables. The customer types are
// reached through Slot_To_Key_Type and Is_Customer_Kind; a type number is not a slot number.
constexpr int Type_Cleaner = 3, Type_Worker = 4, Type_Master = 5, Type_Access = 6, Type_Shop = 7, Type_Net = 8;
// Not a key type: the XPORT_TYPE of the devices a type 7 key is written for, and the index of
// their name in Kind_Names.
constexpr int Write_Shop_Kind = 9;

struct TWrite_Text {
  const char* name;
  TLang_Triple texts;
};

const TWrite_Text Write_Texts[] = {
    {"Intro", keycards::Write_Welcome},
    {"What kind of key", keycards::Write_What_Kind},
    {"Register key to room number", keycards::Write_For_Room},
    {"Register key to device", keycards::Write_For_Device},
    {"Facilities/Access", keycards::Write_Facilities},
    {"Insert key", keycards::Write_Insert_Key},
    {"Waiting answer from ", keycards::Write_Waiting},
    {"does not respond", keycards::Write_No_Response},
    {"Writing key failed", keycards::Write_Failed},
    {"QUARLEN is BUSY", keycards::Write_Busy},
    {"QUARLEN not found or busy",
     {"QUARLEN not found or busy", "Δε βρέθηκε ή χρησιμοποιείται η συσκευή QUARLEN",
      "QUARLEN nicht gefunden oder beschaeftigt"}},
    {"Room deleted",
     {"Room or device is probably\r<b>deleted</b> by ZENTONET",
      "Το δωμάτιο ή η συσκευή μάλλον\r<b>διαγράφηκε</b> από το ZENTONET",
      "Zimmer oder Geraet wurde wahrscheinlich\rvon ZENTONET <b>geloescht</b>"}},
    {"Failed serial",
     {"<font color=\"clRed\">Failed to receive <b>key serial number</b>",
      "<font color=\"clRed\">Απέτυχε η λήψη του <b>αριθμού κλειδιού</b>",
      "<font color=\"clRed\">Die <b>Schluesselnummer</b> kam nicht an"}},
    {"Writing complete", keycards::Write_Complete},
    {"Key data in", keycards::Write_Key_Data},
    {"ERROR WHILE UPDATING", keycards::Write_Room_Error},
    {"ROOM", keycards::Write_Room_Word},
    {"DEVICE", keycards::Write_Device_Word},
    {"not found", keycards::Write_Not_Found},
    {"not alive", keycards::Write_Not_Alive},
    {"room not found", keycards::Write_Room_Not_Found},
    {"not connected", keycards::Write_Room_Offline},
    {"server not responding",
     {"<font color=\"clRed\">The server is <b>not responding", "<font color=\"clRed\">Ο server <b>δεν απαντά",
      "<font color=\"clRed\">Der Server <b>antwortet nicht"}},
    {"Next", keycards::Write_Next},
    {"< Back", keycards::Write_Back},
    {"Repeat", keycards::Write_Repeat},
    {"New", keycards::Write_New},
    {"< Select QUARLEN", keycards::Write_Select_Quarlen},
    {"Close", keycards::Write_Close},
    {"Caption", keycards::Write_Caption},
    {"Clone a key", keycards::Write_Clone_Caption},
    {"Persons", keycards::Write_Persons},
    {"ATTENTION", keycards::Write_Attention},
    {"ERROR", keycards::Write_Error},
    {"You have to select key kind", keycards::Write_Messages[1]},
    {"You have to select a device", keycards::Write_Messages[2]},
    {"You have to select a room number", keycards::Write_Messages[3]},
    {"There is no valid key. Cannot proceed", keycards::Write_Messages[4]},
    // The share message exists in Greek only.
    {"Shared slot", keycards::Write_Messages[5]},
    {"Emergency slot", keycards::Write_Messages[6]},
    {"PMS room", keycards::Write_Messages[7]},
    {"Emergency Key", {"Emergency Key", "Κλειδί ασφαλείας", "Sicherheitsschluessel"}},
    {"Customer Key", {"Customer Key ", "Κλειδί πελάτη", "Gaesteschluessel"}},
    {"Cleaner Key", {"Cleaner Key", "Κλειδί καμαριέρας", "Zimmermaedchen-Schluessel"}},
    {"Maintainer Key", {"Maintainer Key", "Κλειδί συντηρητή", "Techniker-Schluessel"}},
    {"Master Key", {"Master Key", "Master κλειδί", "Master-Schluessel"}},
    {"Automation Access Key",
     {"Automation Access Key", "Κλειδί πρόσβασης αυτοματισμού", "Zugangschluessel Automatismus"}},
    {"Shop employee", {"Shop employee", "Υπάλληλος shop", "Mitarbeiter Shop"}},
    {"Access key via network", {"Access key via network", "Κλειδί πρόσβασης μέσω δικτύου", "Zugangsschluessel ueber Netz"}},
    {"Breakfast", {"Breakfast", "Πρωϊνό", "Fruehstueck"}},
    {"Lunch", {"Lunch", "Γεύμα", "Mittagessen"}},
    {"Dinner", {"Dinner", "Δείπνο", "Abendessen"}},
    {"Main Door", {"Main Door", "Κεντρική Είσοδος", "Haupteingang"}},
};

const QString Write_Quarlen = QStringLiteral("<b>QUARLEN</b>");
const QString Write_Red_Break = QStringLiteral("<br><br><font color=\"clRed\">");


// Room-flag numbers (FAC words) of access bits 0..11.
// Room-flag numbers of access items 0..10 (DEF_PROSBA's numbering).
constexpr std::array<int, 11> Write_Access_Flags{24, 20, 15, 14, 13, 25, 26, 27, 28, 29, 30};

// These two tests choose the route through the wizard: the first group needs a room or device from
// step 150, the second a person from Pick_Staff. Master and access types belong to neither.
bool Write_Room_Key_Type(int type) { return Is_Customer_Kind(type) || type == Type_Shop; }
bool Write_Staff_Type(int type) { return type == Type_Cleaner || type == Type_Worker || type == Type_Net; }
// The slot a key type writes (slot 1 for type 7 and the rest).
int Write_Slot_Of_Type(int type) {
  // A type without a slot gives less than 1; raising it to 1 keeps slot - 1, used as an array
  // index, from going negative.
  const int slot = Key_Type_To_Slot(type);
  return slot < 1 ? 1 : slot;
}

// Slots count from 1 and the state flags run on from DS_SLOT_LOCAL, so slot 2 reads DS_SLOT_LOCAL
// + 1.
bool Write_Slot_Local(const TRoom* room, int slot) { return room->State(DS_SLOT_LOCAL + slot - 1); }
bool Write_Slot_Shared(const TRoom* room, int slot) {
  // A missing share list and an empty one both mean that the slot is not shared.
  const auto& shares = room->Slot_Shares[static_cast<std::size_t>(slot - 1)];
  return shares && !shares->empty();
}

}  // namespace

QString Ws_Write_Text(const char* name, int language) {
  for (const TWrite_Text& t : Write_Texts)
    if (std::strcmp(t.name, name) == 0) return Text_Of_Language(t.texts, language);
  return QString::fromUtf8(name);
}

// ===== rights

TWs_Radio_Enables Ws_Radio_Enables(const TWs_Key_Rights& rights, bool copying, bool clone_enab, int reserved_slot) {
  TWs_Radio_Enables e = keycards::Kind_Enables(rights, copying, clone_enab);
  // Overrides what Kind_Enables said about the slot types. all_but_master opens every slot; staff
  // or customer_1_2 opens the slots other than the reserved one. With reserved_slot 2 and only
  // customer_1_2 held, slot 1 gives true and slot 2 false.
  for (int slot = 1; slot <= Key_Slots; ++slot)
    e.radio[static_cast<std::size_t>(Slot_To_Key_Type(slot))] =
        rights.all_but_master || ((rights.staff || rights.customer_1_2) && slot != reserved_slot);
  return e;
}

// Keeps a remembered type from returning to an operator who may not use it. With customer_1_2
// alone, the reserved slot's type falls back to 0; other cases are left to
// Remembered_Kind_Allowed.
int Ws_Type_After_Rights(int type, const TWs_Key_Rights& rights, int reserved_slot) {
  if (!rights.all_but_master && !rights.staff && rights.customer_1_2 && type == Slot_To_Key_Type(reserved_slot))
    return 0;
  return keycards::Remembered_Kind_Allowed(type, rights);
}

// ===== texts

std::array<QString, Key_Type_Count> Ws_Radio_Captions(int language, int reserved_slot) {
  std::array<QString, Key_Type_Count> c;
  // The slot number directly follows the customer text, so slot 2 reads "Customer Key 2" in
  // English. The reserved slot takes the emergency name without a number.
  for (int slot = 1; slot <= Key_Slots; ++slot)
    c[static_cast<std::size_t>(Slot_To_Key_Type(slot))] =
        slot == reserved_slot ? Ws_Write_Text("Emergency Key", language)
                              : Ws_Write_Text("Customer Key", language) + QString::number(slot);
  c[Type_Cleaner] = Ws_Write_Text("Cleaner Key", language);
  c[Type_Worker] = Ws_Write_Text("Maintainer Key", language);
  c[Type_Master] = Ws_Write_Text("Master Key", language);
  c[Type_Access] = Ws_Write_Text("Automation Access Key", language);
  c[Type_Shop] = Ws_Write_Text("Shop employee", language);
  c[Type_Net] = Ws_Write_Text("Access key via network", language);
  return c;
}

QStringList Ws_Access_Item_Texts(int language) {
  return keycards::Access_Item_Texts(language, {QString(), Kind_Names[5], Kind_Names[6], Kind_Names[7], Kind_Names[8], Kind_Names[9]});
}

// Customer ticks follow def_prosba, but only with a room or an arrival; otherwise they stay clear.
// Item 0 is read from flag 24, item 1 from flag 20, and so on through Write_Access_Flags. Other
// types get the defaults of their kind.
TAccess_Checks Ws_Access_Preset(int type, bool has_room_or_arrival, int32_t def_prosba) {
  if (!Is_Customer_Kind(type)) return keycards::Default_Access(type, 0);
  TAccess_Checks checks{};
  if (has_room_or_arrival)
    for (std::size_t i = 0; i < Write_Access_Flags.size(); ++i) checks[i] = Room_Flag(def_prosba, Write_Access_Flags[i]);
  return checks;
}

// ===== the room list

std::vector<TRoom*> Ws_Wizard_Room_List(int type) {
  // The result borrows pointers owned by Rooms_List: the caller must hold its lock during the call
  // and drop the pointers when a room is deleted.
  std::vector<TRoom*> list;
  for (auto& owned : Rooms_List.Items) {
    TRoom* room = owned.get();
    if (type == Type_Shop) {
      if (room->XPORT_TYPE == Write_Shop_Kind) list.push_back(room);
      continue;
    }
    if (room->XPORT_TYPE != 0 || room->State(DS_STAFF_OWNER)) continue;
    // Lists a twin pair once. If the room with AA 5 is already in and the room with AA 6 has
    // TWIN_AA 5, the second is skipped; a twin whose partner was not taken gets a line of its own.
    if (Room_Flag(room->FAC[0], Twin_Flag) &&
        std::any_of(list.begin(), list.end(), [room](const TRoom* r) { return r->AA == room->TWIN_AA; }))
      continue;
    list.push_back(room);
  }
  // Sorted after the twins were dropped, so the order of Rooms_List, not the sorted order, decides
  // which of a pair stays. Rooms that compare equal keep their order.
  std::stable_sort(list.begin(), list.end(), [](const TRoom* a, const TRoom* b) { return Compare_Rooms(a, b) < 0; });
  return list;
}

// A twin pair has a single line, so both numbers stand on it; a device shows its kind name
// instead.
QString Ws_Room_Line_Text(const TRoom* room, int type) {
  if (!room) return {};
  QString text = Room_Padded_Number_Text(room);
  if (type == Type_Shop) return text + QLatin1Char(' ') + Kind_Names[Write_Shop_Kind];
  if (room->Twin) text += QStringLiteral(" + ") + Room_Padded_Number_Text(room->Twin);
  return text;
}

TWs_Room_Line_Look Ws_Room_Line_Look(const TRoom* room) {
  TWs_Room_Line_Look look;
  // The indent depends on the server option and not on the room, so it is set before the null
  // test.
  look.pms_indent = Server_Options.PROT_SYNC;
  if (!room) return look;
  look.pms = look.pms_indent && room->State(DS_PMS_ENABLED);
  look.twin = room->TWIN_AA != 0 && room->Twin;
  look.rented = room->Is_Rented();
  return look;
}

// ===== the wizard

TWs_Key_Write_Logic::TWs_Key_Write_Logic(QObject* parent) : QObject(parent), MessageReceiver(this) {
  // Both hooks start out bound to the application's services. Next_Click still tests Pick_Staff,
  // so an empty one keeps the staff types on step 100.
  Is_Allowed = [](int right) { return Ws_Main_View().Is_Action_Allowed(right); };
  Pick_Staff = [](int32_t& staff_id, int filter) {
    return Staff_Picker().Show_All_Staff_Form(nullptr, {}, staff_id, filter);
  };
  access_enabled_.fill(true);
}

TWs_Key_Write_Logic::~TWs_Key_Write_Logic() {
  if (Window_Handles[WIN_KEY_WRITE] == handle()) Window_Handles[WIN_KEY_WRITE] = No_Window;
  releaseHandle();
}

int TWs_Key_Write_Logic::Language() const { return Active_Language(); }

void TWs_Key_Write_Logic::Changed() const {
  if (View_Changed) View_Changed();
}

void TWs_Key_Write_Logic::Restore(const QString& ini_path) {
  QSettings file(ini_path, QSettings::IniFormat);
  bool ok = false;
  const int type = file.value(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX"), -1).toInt(&ok);
  // The type is used as an array index, so an entry that is missing, not a number or out of range
  // becomes 0. A saved -1, no type chosen, also comes back as 0.
  key_type_ = !ok || type < 0 || type >= Key_Type_Count ? 0 : type;
}

void TWs_Key_Write_Logic::Save(const QString& ini_path) const {
  QSettings file(ini_path, QSettings::IniFormat);
  file.setValue(QStringLiteral("QUARLEN/SELECT_RADIO_ITEM_INDEX"), key_type_);
}

void TWs_Key_Write_Logic::Shown() { Window_Handles[WIN_KEY_WRITE] = handle(); }

void TWs_Key_Write_Logic::Closed(const QString& ini_path) {
  if (Window_Handles[WIN_KEY_WRITE] == handle()) Window_Handles[WIN_KEY_WRITE] = No_Window;
  // These pointers would go stale once the handle is withdrawn, as the deletion message can no
  // longer reach this object through it.
  room_list_.clear();
  room_list_aas_.clear();
  room_lines_.clear();
  room_index_ = -1;
  Save(ini_path);
}

// ===== the entries

void TWs_Key_Write_Logic::Prepare_Common() {
  const int language = Language();
  // Captions and access texts are built once per run, so a language change reaches them only at
  // the next Prepare.
  radio_captions_ = Ws_Radio_Captions(language, Server_Options.Reserved_Slot);
  access_texts_ = Ws_Access_Item_Texts(language);
  // Cleared here, so Prepare_For_Customer has to set it after this call. The clone flags go the
  // other way round: the entries set them before it, because Apply_Rights below reads them.
  arrival_mode_ = false;
  view_.close_caption = Ws_Write_Text("Close", language);
  view_.next_caption = Ws_Write_Text("Next", language);
  modal_result_ = false;
  Apply_Rights();
  view_.next_shown = true;
  view_.focus = TWs_Focus::Next;
  back_step_ = 1;
  next_step_ = 199;
  step_ = 1;
  Run_Step();
  // A row number remembered from an earlier run could stand for a different room in the new list.
  remembered_index_ = -1;
  room_list_.clear();
  room_list_aas_.clear();
  room_lines_.clear();
  room_index_ = -1;
  staff_aa_ = 0;
  Set_Room(nullptr);
}

// Sets the pointer and its AA together, so that handleMessage can recognise a deleted room by
// number without following the pointer.
void TWs_Key_Write_Logic::Set_Room(TRoom* room) {
  room_ = room;
  room_aa_ = room ? room->AA : 0;
}

// Brings the key type, the enabled radios and the copy tick into agreement, in that order: the
// type is corrected, the radios follow from the copy state, a forbidden tick is removed, and last
// the type gives way if copying requires another. A type of -1, none chosen, skips the first
// correction.
void TWs_Key_Write_Logic::Apply_Rights() {
  const TWs_Key_Rights rights = keycards::Key_Rights_Of(Is_Allowed);
  if (key_type_ >= 0) key_type_ = Ws_Type_After_Rights(key_type_, rights, Server_Options.Reserved_Slot);
  enables_ = Ws_Radio_Enables(rights, clone_mode_ || clone_check_, Server_Options.CLONE_ENAB, Server_Options.Reserved_Slot);
  // A copy box that may not be used is unticked.
  if (clone_check_ && !enables_.clone_check) {
    clone_check_ = false;
    // Computed again because the first result assumed the copy tick that has just been removed.
    enables_ = Ws_Radio_Enables(rights, clone_mode_, Server_Options.CLONE_ENAB, Server_Options.Reserved_Slot);
  }
  if ((clone_mode_ || clone_check_) && keycards::Kind_When_Cloning_Starts(key_type_) != key_type_) {
    key_type_ = keycards::Kind_When_Cloning_Starts(key_type_);
    if (view_.radios) view_.focus = TWs_Focus::Kind_Radio;
  }
}

void TWs_Key_Write_Logic::Prepare_Plain() {
  clone_mode_ = false;
  clone_check_ = false;
  Prepare_Common();
  view_.persons_enabled = true;
  Changed();
}

// The caller gives room, persons and slot. They are stored after Prepare_Common, which clears the
// room and the arrival flag. Step 1 is drawn by then, but its Next leads to 10, where
// arrival_mode_ is first looked at.
void TWs_Key_Write_Logic::Prepare_For_Customer(int32_t room_aa, int persons, int slot, int32_t arrival_cust_aa) {
  clone_mode_ = false;
  clone_check_ = false;
  Prepare_Common();
  arrival_mode_ = true;
  given_room_aa_ = room_aa;
  given_persons_ = persons;
  given_slot_ = slot;
  arrival_cust_aa_ = arrival_cust_aa;
  written_magic_ = 0;
  written_access_ = 0;
  view_.persons_enabled = false;
  persons_edit_ = persons;
  // The given slot replaces the remembered type; a slot that maps to no type gives a negative
  // value and changes nothing.
  if (Slot_To_Key_Type(slot) >= 0) key_type_ = Slot_To_Key_Type(slot);
  {
    std::lock_guard<std::recursive_mutex> lock(Model_Lock);
    Set_Room(room_aa > 0 ? Get_Room_By_AA(room_aa) : nullptr);
  }
  Changed();
}

// clone_mode_ lasts for the whole run, while clone_check_ is a tick that Apply_Rights may remove,
// so the rights are applied again once it is set. The type follows last, or Apply_Rights could
// change it.
void TWs_Key_Write_Logic::Prepare_Clone(int persons, int slot, uint32_t magic, uint16_t access) {
  clone_mode_ = true;
  clone_check_ = false;
  Prepare_Common();
  given_persons_ = persons;
  given_slot_ = slot;
  clone_magic_ = magic;
  clone_access_ = access;
  clone_check_ = true;
  Apply_Rights();
  if (Slot_To_Key_Type(slot) >= 0) key_type_ = Slot_To_Key_Type(slot);
  view_.persons_enabled = true;
  Changed();
}

// ===== the operator

void TWs_Key_Write_Logic::Radio_Click(int type) {
  // The range is tested before the array is read. A disabled radio is ignored, so the rights hold
  // even when a click arrives for it.
  if (type < 0 || type >= Key_Type_Count || !enables_.radio[static_cast<std::size_t>(type)]) return;
  key_type_ = type;
  Changed();
}

void TWs_Key_Write_Logic::Clone_Check_Changed(bool checked) {
  // The tick is limited first; Apply_Rights then recomputes the radios and may change the key type
  // to one that can be copied.
  clone_check_ = checked && enables_.clone_check;
  Apply_Rights();
  Changed();
}

void TWs_Key_Write_Logic::Room_Selected(int index) {
  // An index outside the list becomes -1, no selection, which Selection_Changed and
  // Check_Room_Step test for.
  room_index_ = index >= 0 && index < static_cast<int>(room_list_.size()) ? index : -1;
  Selection_Changed();
  Changed();
}

void TWs_Key_Write_Logic::Access_Checked(int item, bool checked) {
  if (item >= 0 && item < Access_Items && access_enabled_[static_cast<std::size_t>(item)])
    access_checks_[static_cast<std::size_t>(item)] = checked;
}

bool TWs_Key_Write_Logic::Can_Close(bool application_terminating) const {
  // Start_Write disables Close, which holds the window open until a result or failure enables it
  // again.
  return application_terminating || (view_.close_shown && view_.close_enabled);
}

int TWs_Key_Write_Logic::Marker_Slot() const {
  return key_type_ == 0 || key_type_ == Type_Shop ? 1 : std::max(1, Key_Type_To_Slot(key_type_));
}

void TWs_Key_Write_Logic::Selection_Changed() {
  std::lock_guard<std::recursive_mutex> lock(Model_Lock);
  const TRoom* room = room_index_ >= 0 ? room_list_[static_cast<std::size_t>(room_index_)] : nullptr;
  // 2 is the neutral picture; it remains when no room is selected and for devices.
  slot_images_.fill(2);
  copy_image_ = 2;
  if (!room || room->XPORT_TYPE != 0) return;
  // A room with no persons recorded gets 2 as the suggested number.
  persons_edit_ = room->ATOMA == 0 ? 2 : room->ATOMA;
  for (int s = 1; s <= Key_Slots; ++s) slot_images_[static_cast<std::size_t>(s - 1)] = Room_Key_Slot_Image(room, s, nullptr);
  const int slot = Write_Slot_Of_Type(key_type_);
  const auto i = static_cast<std::size_t>(slot - 1);
  // No key or a local one gives 2, on the same test by which Check_Room_Step refuses a copy. A
  // slot that is not owned gives 3. An owned one gives 0, except in the reserved slot, where 0
  // needs a sharer's key and 1 is used otherwise. Writer_Result reads the 2 again for its copy
  // marker.
  if (room->KEY[i] == 0 || Write_Slot_Local(room, slot))
    copy_image_ = 2;
  else if (slot == Server_Options.Reserved_Slot)
    copy_image_ = !room->Slot_Owned[i] ? 3 : Room_Has_Sharer_Key(room, room->KEY[i]) ? 0 : 1;
  else if (Is_Customer_Kind(key_type_))
    copy_image_ = room->Slot_Owned[i] ? 0 : 3;
}

void TWs_Key_Write_Logic::Fill_Room_List() {
  // room_list_, room_list_aas_ and room_lines_ run in parallel: entry n of each belongs to the
  // same room, so they are cleared and filled together.
  room_list_.clear();
  room_list_aas_.clear();
  room_lines_.clear();
  room_index_ = -1;
  {
    Write_Lock lock(Rooms_List.Lock);
    if (!Rooms_List.Items.empty()) {
      room_list_ = Ws_Wizard_Room_List(key_type_);
      for (const TRoom* room : room_list_) {
        room_lines_ << Ws_Room_Line_Text(room, key_type_);
        room_list_aas_.push_back(room->AA);
      }
    }
  }
  const int count = static_cast<int>(room_list_.size());
  // Coming back to the step restores the earlier row if it exists. With 5 rooms a remembered 3
  // stays 3 and a remembered 7 becomes 0; an empty list keeps -1.
  if (count > 0) room_index_ = remembered_index_ >= 0 && remembered_index_ < count ? remembered_index_ : 0;
  Selection_Changed();
}

// ===== steps

void TWs_Key_Write_Logic::Hide_Step_Controls() {
  // Run_Step calls this first, so each page switches on only what it needs and inherits none of
  // these parts from the page before.
  view_.bar = view_.radios = view_.room_box = view_.slot_pictures = view_.access_list = view_.persons =
      view_.label3_shown = view_.summary_shown = false;
}

QString TWs_Key_Write_Logic::Key_Caption() const {
  return key_type_ >= 0 && key_type_ < Key_Type_Count ? radio_captions_[static_cast<std::size_t>(key_type_)] : QString();
}

QString TWs_Key_Write_Logic::Room_Text_In_Brackets() const {
  return room_ ? QStringLiteral("(") + Room_Number_Text(room_) + QStringLiteral(") ") : QString();
}

void TWs_Key_Write_Logic::Failed_Step(const QString& red_text, int back, int next) {
  const int language = Language();
  // Appended, so the page text that led to the failure stays above the red line.
  view_.label1 += Write_Red_Break + red_text;
  view_.next_caption = Ws_Write_Text("Repeat", language);
  view_.next_shown = view_.next_enabled = true;
  view_.close_enabled = true;
  view_.focus = TWs_Focus::Next;
  back_step_ = back;
  next_step_ = next;
}

void TWs_Key_Write_Logic::Run_Step() {
  const int language = Language();
  Hide_Step_Controls();
  // 10 is a junction, not a page: arrivals go to the access list, clones to the insert page,
  // others to the choice of kind. It is resolved before view_.step is set, so the view does not
  // receive 10.
  if (step_ == 10) step_ = arrival_mode_ ? 111 : clone_mode_ ? 199 : 100;
  view_.step = step_;
  view_.close_caption = Ws_Write_Text("Close", language);
  view_.next_caption = Ws_Write_Text("Next", language);
  const QString back = Ws_Write_Text("< Back", language);
  const auto heading = [language](const char* name) {
    return QStringLiteral("<b><u>") + Ws_Write_Text(name, language) + QStringLiteral("</u></b>");
  };
  switch (step_) {
    case 1:
      view_.label1 = Ws_Write_Text("Intro", language);
      view_.label2.clear();
      view_.label5.clear();
      view_.back_shown = false;
      view_.close_enabled = view_.next_enabled = view_.next_shown = true;
      view_.focus = TWs_Focus::Next;
      back_step_ = 1;
      next_step_ = 10;
      break;
    case 100:
      view_.label1 = heading("What kind of key");
      view_.label5.clear();
      view_.radios = true;
      view_.back_caption = Ws_Write_Text("< Select QUARLEN", language);
      view_.back_shown = false;
      view_.close_enabled = view_.next_enabled = view_.next_shown = true;
      view_.focus = TWs_Focus::Kind_Radio;
      // A type whose radio the rights disable is not chosen (the restored network key of
      // an operator without right 25).
      if (key_type_ >= 0 && !enables_.radio[static_cast<std::size_t>(key_type_)]) {
        // With -1, Next_Click asks for a kind instead of going on with a forbidden one.
        key_type_ = -1;
        view_.focus = TWs_Focus::Next;
      }
      back_step_ = 10;
      next_step_ = 199;
      break;
    case 150:
      view_.label1 = heading(key_type_ == Type_Shop ? "Register key to device" : "Register key to room number");
      view_.label2 = Key_Caption();
      // The list depends on the key type and on the rooms that exist now, so it is built again on
      // each visit.
      Fill_Room_List();
      view_.room_box = view_.slot_pictures = true;
      if (key_type_ != Type_Shop) {
        view_.persons = true;
        // A copy takes the number of persons from its source, so the field is locked.
        view_.persons_enabled = !(clone_mode_ || clone_check_);
      }
      view_.back_caption = back;
      view_.back_shown = true;
      view_.close_enabled = view_.next_enabled = view_.next_shown = true;
      view_.focus = TWs_Focus::Room_Box;
      back_step_ = 100;
      // Copying a customer key skips the access page, because Start_Write takes the access word
      // from the room's slot.
      next_step_ = clone_check_ && Is_Customer_Kind(key_type_) ? 199 : 111;
      break;
    case 111:
      view_.label2 = Key_Caption();
      view_.label1 = heading("Facilities/Access");
      view_.access_list = true;
      // The ticks start from the preset on each visit, so changes made before going back are not
      // kept. The enables are derived from the ticks and must follow them.
      access_checks_ = Ws_Access_Preset(key_type_, room_ != nullptr || arrival_mode_, Server_Options.DEF_PROSBA);
      access_enabled_ = keycards::Access_Enables(key_type_, access_checks_);
      view_.back_caption = back;
      view_.back_shown = true;
      view_.close_enabled = view_.next_enabled = view_.next_shown = true;
      view_.focus = TWs_Focus::Check_List;
      // Arrivals and clones have no room page to return to, so they go through junction 10, which
      // brings an arrival back here. Room and device keys return to 150, other kinds to 100.
      back_step_ = arrival_mode_ || clone_mode_ ? 10 : Write_Room_Key_Type(key_type_) ? 150 : 100;
      next_step_ = 199;
      break;
    case 199: {
      QString caption = Key_Caption();
      if (Is_Customer_Kind(key_type_) && room_)
        caption += QStringLiteral("\r[") + Room_Number_Text(room_) + QLatin1Char(']');
      else if (key_type_ == Type_Shop && room_)
        caption += QStringLiteral("\r[") + Room_Number_Text(room_) + QStringLiteral("] ") + Kind_Names[Write_Shop_Kind];
      view_.label2 = caption;
      view_.label5 = clone_mode_ ? QString::number(clone_magic_) : QString();
      view_.label1 = Write_With_Argument(Ws_Write_Text("Insert key", language), Write_Quarlen);
      view_.back_caption = back;
      view_.back_shown = !clone_mode_;
      view_.close_enabled = view_.next_enabled = view_.next_shown = true;
      view_.focus = TWs_Focus::Next;
      back_step_ = 10;
      next_step_ = 2;
      break;
    }
    case 2:
      // Set before Start_Write, which replaces next_step_ with 31 if the write cannot begin. The
      // 100 serves after a finished write, when Next begins another key.
      back_step_ = 21;
      next_step_ = 100;
      Start_Write();
      break;
    case 21:
      view_.back_caption = back;
      view_.back_shown = true;
      Failed_Step(Write_With_Argument(Ws_Write_Text("does not respond", language), Write_Quarlen), 100, 199);
      break;
    case 31:
      view_.back_caption = back;
      view_.back_shown = true;
      Failed_Step(Ws_Write_Text("Writing key failed", language), 100, 199);
      break;
    case 44:
      view_.back_shown = false;
      // The chosen room is gone, so the way on is step 150, which reads Rooms_List again.
      Failed_Step(Ws_Write_Text("Room deleted", language), 150, 150);
      break;
    default: break;
  }
  Changed();
}

void TWs_Key_Write_Logic::Start_Write() {
  const int language = Language();
  // Held to the end of the method, because room_ is read while the start record is filled.
  std::lock_guard<std::recursive_mutex> lock(Model_Lock);
  QString caption = Key_Caption();
  if (Is_Customer_Kind(key_type_) && room_)
    caption += QStringLiteral("\r[") + Room_Number_Text(room_) + QLatin1Char(']');
  else if (key_type_ == Type_Shop && room_)
    caption += QStringLiteral("\r[") + Room_Number_Text(room_) + QStringLiteral("] ") + Kind_Names[Write_Shop_Kind];
  view_.label2 = caption;
  view_.label5.clear();
  view_.label1 = Ws_Write_Text("Waiting answer from ", language) + Write_Quarlen;
  view_.close_enabled = view_.next_enabled = false;
  TWs_Key_Writer_Service& writer = Ws_Key_Writer();
  const auto failed = [this](const QString& label1) {
    view_.label1 = label1;
    view_.close_enabled = view_.next_enabled = true;
    view_.bar = false;
    next_step_ = 31;
  };
  // The encoder and then the busy state are checked before the writer is given anything, so these
  // failures leave nothing to undo.
  if (!writer.Exists() || writer.Check_Encoder_Link() != 0) {
    failed(view_.label1 + Write_Red_Break + Ws_Write_Text("QUARLEN not found or busy", language));
    return;
  }
  if (writer.Is_Busy()) {
    failed(view_.label1 + Write_Red_Break + Ws_Write_Text("QUARLEN is BUSY", language));
    return;
  }
  const bool copying = clone_check_;
  const int slot = Write_Slot_Of_Type(key_type_);
  const auto i = static_cast<std::size_t>(slot - 1);
  TWrite_Start start;
  start.caller = handle();
  if (room_) {
    start.room_number = room_->ROOM_NAME;
    start.room_letter = room_->RLETTER;
    start.room_aa = room_->AA;
  }
  start.staff_aa = staff_aa_;
  start.key_type = key_type_;
  // Access, persons and the key copied: the clone entry's, the copied room slot's, or the
  // operator's choices.
  if (clone_mode_) {
    start.access = clone_access_;
    start.persons = given_persons_;
    start.clone_magic = clone_magic_;
  } else if (copying) {
    // Access word and key come from the same slot i. Without a room the values are 0.
    start.access = room_ ? keycards::Access_Word_Of_Facilities(room_->FAC[i]) : 0;
    start.persons = room_ ? room_->ATOMA : 0;
    start.clone_magic = room_ ? static_cast<uint32_t>(room_->KEY[i]) : 0;
  } else {
    start.access = keycards::Access_Word_Of(access_checks_);
    // An arrival uses the caller's number and a key with a room the persons field; a key without a
    // room counts as 1.
    start.persons = arrival_mode_ ? given_persons_ : room_ ? persons_edit_ : 1;
  }
  start.clone = copying || clone_mode_;
  start.arrival = arrival_mode_;
  start.arrival_cust = arrival_cust_aa_;
  // True means only that the write has begun; its outcome comes later through Writer_Result.
  if (!writer.Start_Write(start)) {
    view_.close_enabled = true;
    next_step_ = 31;
    return;
  }
  // A customer key waits for the room's online answer; every other key goes on at once.
  if (!(Is_Customer_Kind(key_type_) && !clone_mode_ && !arrival_mode_ && !copying)) writer.Begin_Next_Key();
}

// ===== Next and Back

void TWs_Key_Write_Logic::Message(const char* text_name) {
  if (!Show_Message) return;
  const int language = Language();
  // Compares the 18 characters of the phrase, so the row name decides the title: "You have to
  // select a device" gets ATTENTION, "Shared slot" gets ERROR. Renaming such a row changes its
  // title.
  const bool attention = std::strncmp(text_name, "You have to select", 18) == 0;
  Show_Message(Ws_Write_Text(text_name, language), Ws_Write_Text(attention ? "ATTENTION" : "ERROR", language));
}

bool TWs_Key_Write_Logic::Check_Room_Step() {
  std::lock_guard<std::recursive_mutex> lock(Model_Lock);
  if (room_index_ < 0 || room_index_ >= static_cast<int>(room_list_.size())) {
    Message(key_type_ == Type_Shop ? "You have to select a device" : "You have to select a room number");
    return false;
  }
  // Stored before the tests below, so after a refusal or a Back the list can open at the same row.
  remembered_index_ = room_index_;
  Set_Room(room_list_[static_cast<std::size_t>(room_index_)]);
  const int slot = Write_Slot_Of_Type(key_type_);
  const auto i = static_cast<std::size_t>(slot - 1);
  const auto refuse = [this](const char* name) {
    Message(name);
    view_.focus = TWs_Focus::Room_Box;
    Changed();
    return false;
  };
  // A copy needs a key in the slot that is not local. It returns before the shared-slot and PMS
  // tests, which apply to new keys only.
  if (clone_check_) {
    if (room_->KEY[i] == 0 || Write_Slot_Local(room_, slot)) return refuse("There is no valid key. Cannot proceed");
    return true;
  }
  const bool pms_keys = Server_Options.PROT_SYNC && Server_Options.FIAS_CKEYS;
  if (Write_Slot_Shared(room_, slot)) return refuse("Shared slot");
  // With both server options on, the reserved slot is refused only when its key is also a
  // sharer's, while another slot is refused as soon as the room is PMS-enabled. With either option
  // off, neither rule applies.
  if (slot == Server_Options.Reserved_Slot) {
    if (pms_keys && Room_Has_Sharer_Key(room_, room_->KEY[i])) return refuse("Emergency slot");
  } else if (pms_keys && room_->State(DS_PMS_ENABLED)) {
    return refuse("PMS room");
  }
  return true;
}

void TWs_Key_Write_Logic::Next_Click() {
  if (modal_result_) return;
  // After a finished write step_ is 100 as well, but next_step_ is then 100 and not 199. Testing
  // both lets Next open the kind page instead of judging the old choice.
  if (step_ == 100 && next_step_ == 199) {
    if (key_type_ < 0) {
      Message("You have to select key kind");
      return;
    }
    if (Write_Staff_Type(key_type_)) {
      const int filter = keycards::Staff_Filter_Of_Kind(key_type_);
      // The picker works on a copy, so a cancelled choice or a number of 0 or less leaves
      // staff_aa_ as it was and the wizard on this page.
      int32_t staff = staff_aa_;
      if (!Pick_Staff || !Pick_Staff(staff, filter) || staff <= 0) return;
      staff_aa_ = staff;
      next_step_ = 111;
    } else if (key_type_ == Type_Master) {
      next_step_ = 199;
    } else if (key_type_ == Type_Access) {
      next_step_ = 111;
    } else {
      next_step_ = 150;
    }
  } else if (step_ == 150 && Write_Room_Key_Type(key_type_) && !clone_mode_) {
    if (!Check_Room_Step()) return;
  }
  // Last check before the insert page, also passed on Repeat after a failed write. A deletion
  // message may have cleared the room since it was chosen. Arrivals and clones are exempt.
  if (next_step_ == 199 && !arrival_mode_ && !clone_mode_) {
    if (Is_Customer_Kind(key_type_) && !room_) {
      Message("You have to select a room number");
      return;
    }
    if (key_type_ == Type_Shop && !room_) {
      Message("You have to select a device");
      return;
    }
  }
  step_ = next_step_;
  Run_Step();
}

void TWs_Key_Write_Logic::Back_Click() {
  if (modal_result_) return;
  step_ = back_step_;
  Run_Step();
}

// ===== messages

intptr_t TWs_Key_Write_Logic::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_WRITER_RESULT: Writer_Result(wParam, static_cast<int>(lParam)); break;
    case WM_WRITER_PROGRESS:
      // 1 starts a new bar at 0 with lParam as its maximum; 2 moves it to lParam.
      if (wParam == 1) {
        view_.bar_position = 0;
        view_.bar_max = static_cast<int>(lParam);
        view_.bar = true;
      } else if (wParam == 2) {
        view_.bar_position = static_cast<int>(lParam);
      }
      Changed();
      break;
    case WM_WRITER_KEY_NUMBER:
      // 16: the new card serial, shown for the kinds that take it as their key id.
      if (wParam == 16 && Takes_Key_Id(key_type_)) {
        // The cast keeps large serials positive: 4000000000 would read as -294967296 if taken as a
        // signed 32-bit number.
        view_.label5 = QString::number(static_cast<uint32_t>(lParam));
        Changed();
      }
      break;
    case WM_WIZARD_ROOM_CHANGED: {
      // The dispatcher posts this before it frees a deleted room: the room and the list
      // are known here by their AAs only.
      const auto aa = static_cast<int32_t>(wParam);
      // With lParam 1 the room stays and only its text may differ; another value means that it
      // goes.
      if (lParam != 1) {
        // On step 150 the list is dropped whichever room goes, since it may hold that pointer.
        // Elsewhere only the chosen room matters, and it is compared by room_aa_.
        if (step_ == 150 || (room_ && room_aa_ == aa)) {
          Set_Room(nullptr);
          // The list points at the room that goes: it is built again on Repeat.
          room_list_.clear();
  room_list_aas_.clear();
          room_lines_.clear();
          room_index_ = -1;
          PostMessage(handle(), WM_WIZARD_ROOM_LOST, 0, 0);
        }
      } else if (step_ == 150) {
        std::lock_guard<std::recursive_mutex> lock(Model_Lock);
        for (std::size_t n = 0; n < room_list_.size(); ++n) {
          // Looks the room up by its stored AA instead of following the list's pointer. A pair
          // shares one line, so a change to the twin rewrites that line too.
          const TRoom* room = Get_Room_By_AA(room_list_aas_[n]);
          if (room && (room->AA == aa || (room->Twin && room->Twin->AA == aa)))
            room_lines_[static_cast<qsizetype>(n)] = Ws_Room_Line_Text(room, key_type_);
        }
        Changed();
      }
      break;
    }
    case WM_WIZARD_ROOM_LOST:
      back_step_ = step_;
      step_ = 44;
      Run_Step();
      break;
    case WM_CLOSE_NOW:
      // The staff list may be open from Pick_Staff, so it is told to close as well.
      if (Window_Open(WIN_STAFF_LIST)) PostMessage(Window_Of(WIN_STAFF_LIST), WM_CLOSE_NOW, 0, 0);
      // Can_Close requires both flags, so they are set and published before Close_Window is
      // called.
      view_.close_shown = view_.close_enabled = true;
      Changed();
      if (Close_Window) Close_Window();
      break;
    default: break;
  }
  return 0;
}

// Goes over the code twice: the first switch applies in any state, the second sets the final text
// once the writer is idle. Code 5 can pass through both, and the idle text then replaces the first
// one.
void TWs_Key_Write_Logic::Writer_Result(uintptr_t state, int code) {
  const int language = Language();
  const QString room_text = Room_Text_In_Brackets();
  switch (code) {
    case 5:
    case 23:
      view_.bar = false;
      view_.label1 = QStringLiteral("\r\r") + Write_With_Argument(Ws_Write_Text("not connected", language), room_text);
      view_.close_enabled = view_.next_enabled = view_.back_shown = true;
      break;
    case 6:
      view_.bar = false;
      view_.label3 = Write_With_Argument(Ws_Write_Text("ERROR WHILE UPDATING", language),
                                   Ws_Write_Text(key_type_ == Type_Shop ? "DEVICE" : "ROOM", language));
      view_.label3_shown = true;
      view_.next_enabled = true;
      break;
    case 7:
      // Failure codes go through Run_Step, which draws the red page and sets where Back and Repeat
      // lead.
      step_ = 21;
      Run_Step();
      break;
    case 8:
    case 9:
    case 10:
      step_ = 31;
      Run_Step();
      break;
    case 12: {
      // An arrival or a clone writes one key per run, so Next is taken away and Close gets the
      // focus.
      if (arrival_mode_ || clone_mode_) {
        view_.next_enabled = view_.next_shown = false;
        view_.focus = TWs_Focus::Close;
      } else {
        view_.next_shown = view_.next_enabled = true;
        view_.focus = TWs_Focus::Next;
      }
      view_.close_enabled = true;
      view_.bar = false;
      const TWs_Key_Writer_Service& writer = Ws_Key_Writer();
      written_magic_ = writer.Saved_Magic();
      written_access_ = writer.Saved_Access();
      // Set without Run_Step, so the result page stays. next_step_ is still 100 from step 2, and
      // Next therefore opens the kind page for another key.
      step_ = 100;
      break;
    }
    case 13:
      Hide_Step_Controls();
      view_.label1 = Ws_Write_Text("Waiting answer from ", language) + Write_Quarlen;
      view_.close_enabled = view_.next_enabled = false;
      break;
    case 14: {
      std::lock_guard<std::recursive_mutex> lock(Model_Lock);
      TWs_Written_Context context;
      context.arrival_mode = arrival_mode_;
      context.clone_mode = clone_mode_;
      context.slot = given_slot_;
      context.room = room_;
      context.copying = clone_check_;
      // 2 stands for nothing to copy, 1 for the reserved slot and 0 for the others.
      context.copy_marker = copy_image_ == 2 ? 2 : Write_Slot_Of_Type(key_type_) == Server_Options.Reserved_Slot ? 1 : 0;
      view_.summary = Ws_Written_Key_Summary(Ws_Key_Writer().Packet(), context, language);
      // Appends to label1, so it has to come after code 15, which rewrites label1 and hides the
      // summary.
      view_.label1 += view_.summary.markup;
      view_.summary_shown = true;
      break;
    }
    case 15: {
      Hide_Step_Controls();
      view_.label1 = Ws_Write_Text("Writing complete", language);
      if (Debug_Panel_Shown && Debug_Panel_Shown())
        view_.label1 += Write_With_Argument(Ws_Write_Text("Key data in", language), Write_Quarlen) + QStringLiteral("\r");
      view_.close_enabled = true;
      view_.next_caption = Ws_Write_Text("New", language) + QStringLiteral(" >");
      view_.next_enabled = !arrival_mode_ && !clone_mode_;
      view_.focus = view_.next_enabled ? TWs_Focus::Next : TWs_Focus::Close;
      view_.back_caption = QStringLiteral("< ") + Ws_Write_Text("New", language);
      view_.back_shown = false;
      break;
    }
    case 26:
      view_.bar = false;
      view_.label1 = QStringLiteral("\r\r") + Ws_Write_Text("server not responding", language);
      view_.close_enabled = view_.next_enabled = view_.back_shown = true;
      break;
    default: break;
  }
  if (state == keycards::STATE_IDLE) {
    switch (code) {
      case 1: view_.label1 = Ws_Write_Text("not found", language); break;
      case 2:
      case 3: view_.label1 = Ws_Write_Text("not alive", language); break;
      case 4: view_.label1 = Write_With_Argument(Ws_Write_Text("room not found", language), room_text); break;
      case 5: view_.label1 = Write_With_Argument(Ws_Write_Text("not connected", language), room_text); break;
      default: break;
    }
    // An idle writer with a code other than 0 has ended its work, so both buttons return. With 0
    // the view is left as it is.
    if (code != 0) {
      view_.close_enabled = view_.next_enabled = true;
      view_.bar = false;
    }
  }
  Changed();
}

}  // namespace zento::ws
