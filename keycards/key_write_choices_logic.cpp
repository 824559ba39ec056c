#include "keycards/key_write_choices_logic.h"

#include <algorithm>

#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/language.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"
#include "core/settings.h"
#include "keycards/key_writer_logic.h"

namespace zento::keycards {

namespace {

constexpr int Choices_Encoder_Kind = 1;  // device kind of a network card encoder

// IMG_7x12: an empty slot; IMG_23x15: the clone markers.
constexpr int Choices_Empty_Slot_Picture = 2;
constexpr int Clone_Marker_Held = 0, Clone_Marker_Emergency = 1, Clone_Marker_None = 2, Clone_Marker_Not_Owned = 3;

// The key flag (FACn numbering) of each access item.
constexpr std::array<int, Access_Item_Count> Choices_Item_Key_Flags{24, 20, 15, 14, 13, 25, 26, 27, 28, 29, 30, 16};

constexpr int Choices_Item_Air_Condition = 0, Choices_Item_Breakfast = 2, Choices_Item_Lunch = 3, Choices_Item_Dinner = 4, Choices_Item_Main_Door = 5,
              Choices_Item_Shop = 10;

const TLang_Triple Choices_Access_Texts{"Access", "Πρόσβαση", "Zugang"};
const TLang_Triple Choices_Breakfast_Texts{"Breakfast", "Πρωϊνό", "Fruehstueck"};
const TLang_Triple Choices_Lunch_Texts{"Lunch", "Γεύμα", "Mittagessen"};
const TLang_Triple Choices_Dinner_Texts{"Dinner", "Δείπνο", "Abendessen"};
const TLang_Triple Choices_Main_Door_Texts{"Main Door", "Κεντρική Είσοδος", "Haupteingang"};
const TLang_Triple Choices_Automation_Texts{"automation access", "πρόσβαση αυτοματισμού", "Zugang Automatismus"};

bool Choices_Writer_Usable(TKey_Writer_Logic* writer) { return writer && writer->Check_Encoder() == 0; }

}  // namespace

// ===== rights

TKey_Rights Key_Rights_Of(const std::function<bool(int right)>& allowed) {
  TKey_Rights rights;
  if (!allowed) return rights;
  rights.customer_1_2 = allowed(Right_Customer_Keys_1_2);
  rights.staff = allowed(Right_Staff_Keys);
  rights.all_but_master = allowed(Right_All_But_Master);
  rights.master = allowed(Right_Master_Keys);
  return rights;
}

TKind_Enables Kind_Enables(const TKey_Rights& rights, bool cloning, bool clone_enab) {
  TKind_Enables enables;
  const int reserved_kind = Key_Slot_To_Type(Reserved_Key_Slot);
  for (int slot = 1; slot <= Key_Slot_Count; ++slot) {
    const int kind = Key_Slot_To_Type(slot);
    enables.radio[kind] = rights.all_but_master || ((rights.staff || rights.customer_1_2) && kind != reserved_kind);
  }
  const bool staff = (rights.all_but_master || rights.staff) && !cloning;
  enables.radio[Kind_Cleaner] = staff;
  enables.radio[Kind_Maintainer] = staff;
  enables.radio[Kind_Programming] = rights.master && !cloning;
  for (int kind : {Kind_Automation, Kind_Shop, Kind_Network}) enables.radio[kind] = rights.all_but_master && !cloning;
  enables.clone_check = rights.all_but_master && clone_enab;
  return enables;
}

int Remembered_Kind_Allowed(int kind, const TKey_Rights& rights) {
  if (rights.all_but_master) return kind;
  if (rights.staff) return kind >= 3 && kind <= 7 ? 0 : kind;
  if (rights.customer_1_2)
    return (kind >= 3 && kind <= 8) || kind == Key_Slot_To_Type(Reserved_Key_Slot) ? 0 : kind;
  return kind;
}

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

int Staff_Filter_Of_Kind(int kind) {
  switch (kind) {
    case Kind_Cleaner: return 1;
    case Kind_Maintainer: return 2;
    case Kind_Network: return 3;
    default: return 0;
  }
}

int Copy_Slot_Of_Kind(int kind) {
  const int slot = Key_Type_To_Slot(kind);
  return slot < 1 ? 1 : slot;
}

// ===== the encoder list

TRoom* Network_Encoder_Record(const TKey_Writer_Logic& writer) {
  const TEncoder_Config& encoder = writer.Encoder();
  if (!encoder.Network()) return nullptr;
  return Devices_List.Find_By_AA(encoder.selector, Choices_Encoder_Kind);
}

QList<TEncoder_Line> Write_Encoder_Lines(const TWizard_Writers& writers) {
  QList<TEncoder_Line> lines;
  for (int i = 0; i < static_cast<int>(writers.size()); ++i) {
    TKey_Writer_Logic* writer = writers[i];
    if (!writer) continue;
    const TEncoder_Config& encoder = writer->Encoder();
    if (encoder.number <= 0 || encoder.selector < 0 || !Choices_Writer_Usable(writer)) continue;
    QString text = QString::number(encoder.number) + QStringLiteral(". ") + writer->Device_Name();
    if (encoder.selector > 0) {
      const TRoom* device = Network_Encoder_Record(*writer);
      if (!device) continue;
      text += QLatin1Char(' ') + Get_Room_Number_Str(device);
    }
    lines << TEncoder_Line{text, i};
  }
  return lines;
}

QList<TEncoder_Line> Read_Encoder_Lines(const TWizard_Writers& writers) {
  QList<TEncoder_Line> lines;
  for (int i = 0; i < static_cast<int>(writers.size()); ++i) {
    TKey_Writer_Logic* writer = writers[i];
    if (!Choices_Writer_Usable(writer)) continue;
    lines << TEncoder_Line{QString::number(writer->Encoder().number) + QStringLiteral(". ") + writer->Device_Name(), i};
  }
  return lines;
}

int Encoder_Selection(int count, int remembered, int current) {
  if (count <= 0) return -1;
  if (remembered >= 0 && remembered < count) return remembered;
  if (current >= 0 && current < count) return current;
  return 0;
}

// ===== the room list

QList<TRoom*> Wizard_Room_List(int kind) {
  QList<TRoom*> list;
  const QList<TRoom*>& rooms = Rooms_List.RawList();
  if (rooms.isEmpty()) return list;
  if (kind == Kind_Shop) {
    for (TRoom* room : rooms)
      if (room->XPORT_TYPE == XPORT_SHOP) list << room;
  } else {
    for (TRoom* room : rooms) {
      if (room->XPORT_TYPE != XPORT_ROOM || !Room_Has_No_Staff_Key(room)) continue;
      if (Is_Twin_Room(room)) {
        const bool twin_listed = std::any_of(list.begin(), list.end(),
                                             [&](const TRoom* r) { return r->AA == room->TWIN_AA; });
        if (!twin_listed) list << room;
      } else if (room->FAMILY_PARENT) {
        if (!room->FAMILY_PARENT->IS_RENTED) list << room;
      } else {
        list << room;
      }
    }
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const TRoom* a, const TRoom* b) { return Compare_Rooms_By_Title(a, b) < 0; });
  return list;
}

QString Room_Line_Text(const TRoom* room, int kind) {
  if (!room) return QString();
  if (kind == Kind_Shop) return Get_Room_Number_Str3(room) + QLatin1Char(' ') + Settings.S_Names[5];
  QString text = Get_Room_Number_Str3(room);
  if (room->TWIN)
    text += QStringLiteral(" + ") + Get_Room_Number_Str3(room->TWIN);
  else if (room->FAMILY_MEMBERS && !room->FAMILY_MEMBERS->isEmpty())
    text += QStringLiteral(" (") + Family_Members_Text(room) + QLatin1Char(')');
  return text;
}

int Room_Selection(int count, int remembered, int current) { return Encoder_Selection(count, remembered, current); }

TRoom_Line_Look Room_Line_Look(const TRoom* room, bool prot_sync) {
  TRoom_Line_Look look;
  look.pms_column = prot_sync;
  if (!room) return look;
  look.pms_picture = prot_sync && room->PMS_ENABLED;
  if (Is_Twin_Room(room))
    look.kind_picture = 10;
  else if (Is_Family_Parent(room))
    look.kind_picture = 50;
  else if (room->FAMILY_PARENT)
    look.kind_picture = 51;
  look.rented = room->IS_RENTED;
  return look;
}

int Room_Line_Text_Left(const TRoom_Line_Look& look) { return 2 + (look.pms_column ? 8 : 0) + 18 + 18; }

// ===== the key-slot pictures

int Kind_Marker_Position(int kind) {
  if (kind == Kind_Shop) return 1;
  const int slot = Key_Type_To_Slot(kind);
  return slot < 1 ? 1 : slot;
}

int Kind_Of_Slot_Picture(int picture) { return Key_Slot_To_Type(picture); }

std::array<int, 7> Slot_Pictures(const TRoom* room) {
  std::array<int, 7> pictures{};
  for (int slot = 1; slot <= Key_Slot_Count; ++slot) {
    bool held = false;
    pictures[slot - 1] = room && room->XPORT_TYPE == XPORT_ROOM ? Key_Slot_Image(room, slot, held) : Choices_Empty_Slot_Picture;
  }
  return pictures;
}

int Clone_Marker_Picture(const TRoom* room, int kind) {
  if (!room || room->XPORT_TYPE != XPORT_ROOM) return -1;
  const int slot = Key_Type_To_Slot(kind);
  if (slot < 1) return Clone_Marker_None;
  const TKeySlot& s = room->Slot(slot);
  if (s.KEY == 0 || s.LOCAL) return Clone_Marker_None;
  if (slot == Reserved_Key_Slot) {
    if (!s.OWNER) return Clone_Marker_Not_Owned;
    return Room_Guests_Have_Key(room, s.KEY) ? Clone_Marker_Held : Clone_Marker_Emergency;
  }
  return s.OWNER ? Clone_Marker_Held : Clone_Marker_Not_Owned;
}

int Clone_Mode_Marker_Picture(int slot) {
  if (!Valid_Slot(slot)) return Clone_Marker_None;
  return slot == Reserved_Key_Slot ? Clone_Marker_Emergency : Clone_Marker_Held;
}

// ===== the facilities/access list

QString Access_Word(int language) { return Text_Of_Language(Choices_Access_Texts, language); }

QStringList Access_Item_Texts(int language) {
  const QString access = Access_Word(language) + QLatin1Char(' ');
  return {QStringLiteral("air condition"),
          QStringLiteral("parking"),
          Text_Of_Language(Choices_Breakfast_Texts, language),
          Text_Of_Language(Choices_Lunch_Texts, language),
          Text_Of_Language(Choices_Dinner_Texts, language),
          Text_Of_Language(Choices_Main_Door_Texts, language),
          access + Settings.S_Names[1],
          access + Settings.S_Names[2],
          access + Settings.S_Names[3],
          access + Settings.S_Names[4],
          access + Settings.S_Names[5],
          Text_Of_Language(Choices_Automation_Texts, language)};
}

TAccess_Items Default_Access(int kind, int32_t def_prosba) {
  TAccess_Items ticked{};
  if (Is_Customer_Kind(kind)) {
    const int32_t flags = FAC_Flags_From_Bits(def_prosba, 0);
    for (int i = 0; i < Access_Item_Count; ++i) ticked[i] = Test_FAC_Flag(flags, Choices_Item_Key_Flags[i]);
  } else if (Is_Staff_Kind(kind)) {
    ticked[Choices_Item_Main_Door] = ticked[Choices_Item_Air_Condition] = true;
  }
  return ticked;
}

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

int32_t Access_Word_Of(const TAccess_Items& ticked) {
  int32_t word = 0;
  for (int i = 0; i < Access_Item_Count; ++i)
    if (ticked[i]) word |= 1 << i;
  return word;
}

int32_t Access_Word_Of_Facilities(int32_t fac) {
  int32_t word = 0;
  for (int i = 0; i < Access_Item_Count; ++i)
    if (Test_FAC_Flag(fac, Choices_Item_Key_Flags[i])) word |= 1 << i;
  return word;
}

// ===== what a job is started with

int32_t Job_Access_Word(const TJob_Choices& choices) {
  if (choices.clone_mode) return choices.given_access;
  if (choices.clone_check)
    return choices.room ? Access_Word_Of_Facilities(choices.room->Slot(Copy_Slot_Of_Kind(choices.kind)).FAC) : 0;
  return Access_Word_Of(choices.ticked);
}

int Job_Persons(const TJob_Choices& choices) {
  if (choices.clone_mode) return choices.given_persons;
  if (choices.clone_check && choices.room) return choices.room->ATOMA;
  if (choices.customer_mode) return choices.given_persons;
  if (choices.room) return choices.persons_edit;
  return 1;
}

uint32_t Job_Copy_Key_Id(const TJob_Choices& choices) {
  if (choices.clone_mode) return choices.given_key_id;
  if (choices.clone_check && choices.room)
    return static_cast<uint32_t>(choices.room->Slot(Copy_Slot_Of_Kind(choices.kind)).KEY);
  return 0;
}

}  // namespace zento::keycards
