/*
 * Holds the rules of the write-key choices as plain functions over kinds, slots, rights and ticks,
 * with no state between calls. A kind decides the enabled radios, the next page, the slot and the
 * default ticks. Default_Access makes the ticks, Access_Enables then corrects them for the kind,
 * and Access_Word_Of packs the result into bits. The position of an item is its identity
 * throughout: flag table, item constants, texts and word bits have to keep the same order.
 */
#include "keycards/key_write_choices_logic.h"

#include <algorithm>

#include "core/keys/fac_flags.h"
#include "core/keys/key_slot_numbers.h"
#include "core/language.h"

namespace zento::keycards {

namespace {

// The key flag (FACn numbering) of each access item.
constexpr std::array<int, Access_Item_Count> Choices_Item_Key_Flags{24, 20, 15, 14, 13, 25, 26, 27, 28, 29, 30, 16};

// Positions in the flag table above and in the list of Access_Item_Texts; moving an item there
// means changing its constant here.
constexpr int Choices_Item_Air_Condition = 0, Choices_Item_Breakfast = 2, Choices_Item_Lunch = 3, Choices_Item_Dinner = 4, Choices_Item_Main_Door = 5,
              Choices_Item_Shop = 10;

const TLang_Triple Choices_Access_Texts{"Access", "Πρόσβαση", "Zugang"};
const TLang_Triple Choices_Breakfast_Texts{"Breakfast", "Πρωϊνό", "Fruehstueck"};
const TLang_Triple Choices_Lunch_Texts{"Lunch", "Γεύμα", "Mittagessen"};
const TLang_Triple Choices_Dinner_Texts{"Dinner", "Δείπνο", "Abendessen"};
const TLang_Triple Choices_Main_Door_Texts{"Main Door", "Κεντρική Είσοδος", "Haupteingang"};
const TLang_Triple Choices_Automation_Texts{"automation access", "πρόσβαση αυτοματισμού", "Zugang Automatismus"};

}  // namespace

// ===== rights

TKey_Rights Key_Rights_Of(const std::function<bool(int right)>& allowed) {
  // All rights start as false, so without a callback nothing is granted.
  TKey_Rights rights;
  if (!allowed) return rights;
  rights.customer_1_2 = allowed(Right_Customer_Keys_1_2);
  rights.staff = allowed(Right_Staff_Keys);
  rights.all_but_master = allowed(Right_All_But_Master);
  rights.master = allowed(Right_Master_Keys);
  return rights;
}

// With the staff right alone and no cloning, the kinds that have a slot are enabled except the
// reserved one, and so are cleaner and maintainer; programming, automation, shop, network and the
// clone box stay off.
TKind_Enables Kind_Enables(const TKey_Rights& rights, bool cloning, bool clone_enab) {
  TKind_Enables enables;
  const int reserved_kind = Key_Slot_To_Type(Reserved_Key_Slot);
  for (int slot = 1; slot <= Key_Slot_Count; ++slot) {
    const int kind = Key_Slot_To_Type(slot);
    // The reserved slot's kind needs all_but_master; the two lesser rights open the other slots.
    enables.radio[kind] = rights.all_but_master || ((rights.staff || rights.customer_1_2) && kind != reserved_kind);
  }
  const bool staff = (rights.all_but_master || rights.staff) && !cloning;
  enables.radio[Kind_Cleaner] = staff;
  enables.radio[Kind_Maintainer] = staff;
  // The master right is asked for by itself, as all_but_master does not include programming keys.
  enables.radio[Kind_Programming] = rights.master && !cloning;
  for (int kind : {Kind_Automation, Kind_Shop, Kind_Network}) enables.radio[kind] = rights.all_but_master && !cloning;
  enables.clone_check = rights.all_but_master && clone_enab;
  return enables;
}

int Remembered_Kind_Allowed(int kind, const TKey_Rights& rights) {
  // The rights are tried from the widest down and the first one held decides; the ones below it
  // are not looked at.
  if (rights.all_but_master) return kind;
  if (rights.staff) return kind >= 3 && kind <= 7 ? 0 : kind;
  if (rights.customer_1_2)
    return (kind >= 3 && kind <= 8) || kind == Key_Slot_To_Type(Reserved_Key_Slot) ? 0 : kind;
  return kind;
}

// Kinds 3 to 8 are the radios below the seven user ones, which Kind_Enables turns off while
// cloning, so a choice among them cannot stay.
int Kind_When_Cloning_Starts(int kind) { return kind >= 3 && kind <= 8 ? 0 : kind; }

// ===== kinds

int Page_After_Kind(int kind) {
  if (Is_Customer_Kind(kind) || kind == Kind_Shop) return 150;
  switch (kind) {
    case Kind_Programming: return 199;
    case Kind_Automation: return 111;
    case Kind_Cleaner:
    case Kind_Maintainer:
    case Kind_Network: return Staff_Picker_Page;
    default: return -1;
  }
}

// The three kinds with a filter are the ones Page_After_Kind sends to the staff picker; a kind
// added to one switch belongs in the other too.
int Staff_Filter_Of_Kind(int kind) {
  switch (kind) {
    case Kind_Cleaner: return 1;
    case Kind_Maintainer: return 2;
    case Kind_Network: return 3;
    default: return 0;
  }
}

// The fallback to slot 1 gives callers a slot number they can pass on to a room without checking
// it.
int Copy_Slot_Of_Kind(int kind) {
  const int slot = Key_Type_To_Slot(kind);
  return slot < 1 ? 1 : slot;
}

// ===== the encoder list

int Encoder_Selection(int count, int remembered, int current) {
  if (count <= 0) return -1;
  if (remembered >= 0 && remembered < count) return remembered;
  if (current >= 0 && current < count) return current;
  return 0;
}

// ===== the room list

int Room_Selection(int count, int remembered, int current) { return Encoder_Selection(count, remembered, current); }

// The two 18-pixel columns are counted whether or not their pictures are drawn, so the texts of a
// list line up: 38 pixels, or 46 with the PMS column.
int Room_Line_Text_Left(const TRoom_Line_Look& look) { return 2 + (look.pms_column ? 8 : 0) + 18 + 18; }

// ===== the key-slot pictures

int Kind_Marker_Position(int kind) {
  if (kind == Kind_Shop) return 1;
  const int slot = Key_Type_To_Slot(kind);
  return slot < 1 ? 1 : slot;
}

int Kind_Of_Slot_Picture(int picture) { return Key_Slot_To_Type(picture); }

// Works from the slot number alone, without looking at a room, unlike Clone_Marker_Picture of the
// room side.
int Clone_Mode_Marker_Picture(int slot) {
  if (!Valid_Slot(slot)) return Clone_Marker_None;
  return slot == Reserved_Key_Slot ? Clone_Marker_Emergency : Clone_Marker_Held;
}

// ===== the facilities/access list

QString Access_Word(int language) { return Text_Of_Language(Choices_Access_Texts, language); }

// The position of a text is its item number, so the shop, area_names[5], has to stay at position
// 10 and the automation text at 11.
QStringList Access_Item_Texts(int language, const std::array<QString, 6>& area_names) {
  const QString access = Access_Word(language) + QLatin1Char(' ');
  return {QStringLiteral("air condition"),
          QStringLiteral("parking"),
          Text_Of_Language(Choices_Breakfast_Texts, language),
          Text_Of_Language(Choices_Lunch_Texts, language),
          Text_Of_Language(Choices_Dinner_Texts, language),
          Text_Of_Language(Choices_Main_Door_Texts, language),
          access + area_names[1],
          access + area_names[2],
          access + area_names[3],
          access + area_names[4],
          access + area_names[5],
          Text_Of_Language(Choices_Automation_Texts, language)};
}

TAccess_Items Default_Access(int kind, int32_t def_prosba) {
  TAccess_Items ticked{};
  // Customer kinds take their ticks from the setting, converted to key flags first so that the
  // same table can be used as for a room slot. Staff kinds get two fixed items, and other kinds
  // start with none.
  if (Is_Customer_Kind(kind)) {
    const int32_t flags = FAC_Flags_From_Bits(def_prosba, 0);
    for (int i = 0; i < Access_Item_Count; ++i) ticked[i] = Test_FAC_Flag(flags, Choices_Item_Key_Flags[i]);
  } else if (Is_Staff_Kind(kind)) {
    ticked[Choices_Item_Main_Door] = ticked[Choices_Item_Air_Condition] = true;
  }
  return ticked;
}

// Has to run after Default_Access, which builds a fresh set, and before Access_Word_Of, so that
// the forced ticks reach the word.
TAccess_Items Access_Enables(int kind, TAccess_Items& ticked) {
  TAccess_Items enabled;
  enabled.fill(true);
  if (kind == Kind_Automation) {
    for (int item : {Choices_Item_Air_Condition, Choices_Item_Breakfast, Choices_Item_Lunch, Choices_Item_Dinner}) {
      ticked[item] = false;
      enabled[item] = false;
    }
  } else if (kind == Kind_Shop) {
    ticked[Choices_Item_Shop] = true;
    enabled[Choices_Item_Shop] = false;
  }
  return enabled;
}

// Item i becomes bit i: air condition (0) and main door (5) ticked give 1 + 32 = 33.
int32_t Access_Word_Of(const TAccess_Items& ticked) {
  int32_t word = 0;
  for (int i = 0; i < Access_Item_Count; ++i)
    if (ticked[i]) word |= 1 << i;
  return word;
}

// Gives the same layout as Access_Word_Of: a facility word with flags 24 and 25 set has items 0
// and 5 and also gives 33.
int32_t Access_Word_Of_Facilities(int32_t fac) {
  int32_t word = 0;
  for (int i = 0; i < Access_Item_Count; ++i)
    if (Test_FAC_Flag(fac, Choices_Item_Key_Flags[i])) word |= 1 << i;
  return word;
}

}  // namespace zento::keycards
