#pragma once
// What stands behind the choices of a write-key wizard, as every program of the
// installation makes them: the key kinds the operator's rights allow, the selection of
// the encoder and room lists, the look of a room line, the twelve items of the
// facilities/access list and the access word they make, the key-slot pictures and the
// clone markers. No widgets and no rooms: the main station's room and encoder lists are
// keycards/key_write_choices_rooms.h, the workstation's over its own model.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

#include "keycards/key_kinds.h"

namespace zento::keycards {

constexpr int Kind_Count = 13;

// The kind radios top to bottom on the kind page (RadioUser1..7, RadioCleaner,
// RadioWorker, RadioMaster, RadioAccess, RadioShop, RadioNetKey), each by its kind.
constexpr std::array<int, Kind_Count> Kind_Radio_Order{0, 1, 2, 9, 10, 11, 12, 3, 4, 5, 6, 7, 8};

// ===== rights
// The key window's rights (ENERGEIES, window 9).
constexpr int Right_Customer_Keys_1_2 = 23;
constexpr int Right_Staff_Keys = 24;
constexpr int Right_All_But_Master = 25;
constexpr int Right_Master_Keys = 36;

struct TKey_Rights {
  bool customer_1_2 = false;    // 23
  bool staff = false;           // 24
  bool all_but_master = false;  // 25
  bool master = false;          // 36
};
TKey_Rights Key_Rights_Of(const std::function<bool(int right)>& allowed);

struct TKind_Enables {
  std::array<bool, Kind_Count> radio{};  // by kind
  bool clone_check = false;
};
// Which kind radios and whether CloneKey_Check may be used; cloning: clone mode or
// CloneKey_Check ticked.
TKind_Enables Kind_Enables(const TKey_Rights& rights, bool cloning, bool clone_enab);
// A remembered kind at the preparation of the wizard: 0 in place of a kind the rights
// exclude, else the kind.
int Remembered_Kind_Allowed(int kind, const TKey_Rights& rights);
// Cloning starts while one of kinds 3..8 is chosen: the kind becomes 0.
int Kind_When_Cloning_Starts(int kind);

// ===== kinds
// Where the kind page leads: 150 the room or device page, 111 the facilities page, 199
// the insert-key page, 0 the staff picker (then the facilities page); -1 no kind.
constexpr int Staff_Picker_Page = 0;
int Page_After_Kind(int kind);
// The staff picker's filter: 1 cleaner keys, 2 maintainer keys, 3 network-access keys;
// 0 for the other kinds.
int Staff_Filter_Of_Kind(int kind);
// The slot of the kind, slot 1 for a kind without one (what a copy is taken from).
int Copy_Slot_Of_Kind(int kind);

// ===== the encoder list
struct TEncoder_Line {
  QString text;
  int writer = 0;  // 0 or 1: the index in the writer table
};
// The line selected when the list is filled: none for an empty list, else the remembered
// index inside the list, else the current line when valid, else line 0.
int Encoder_Selection(int count, int remembered, int current);

// ===== the room list
// The selection once the list is filled: none when empty, else the remembered index
// when inside, else the current when inside, else line 0.
int Room_Selection(int count, int remembered, int current);

// The pictures in front of a line's text, left to right (IMG_7x12 8 when PMS-enabled,
// IMG_16 10 twin / 50 family parent / 51 family member, IMG_16 1 rented).
struct TRoom_Line_Look {
  bool pms_column = false;   // PROT_SYNC on: the text starts 8 pixels further right
  bool pms_picture = false;  // the room is PMS-enabled
  int kind_picture = -1;     // -1 none
  bool rented = false;
};
// Left of a line's text, from the line's left edge (the pictures before it).
int Room_Line_Text_Left(const TRoom_Line_Look& look);

// ===== the key-slot pictures
// The picture (1..7) the marker label stands under for the kind.
int Kind_Marker_Position(int kind);
// The kind of key-slot picture 1..7 (its tag).
int Kind_Of_Slot_Picture(int picture);
// IMG_7x12: an empty slot; IMG_23x15: the clone markers.
constexpr int Empty_Slot_Picture = 2;
constexpr int Clone_Marker_Held = 0, Clone_Marker_Emergency = 1, Clone_Marker_None = 2, Clone_Marker_Not_Owned = 3;
// The marker the written summary draws in clone mode for the given slot.
int Clone_Mode_Marker_Picture(int slot);

// ===== the facilities/access list
constexpr int Access_Item_Count = 12;
using TAccess_Items = std::array<bool, Access_Item_Count>;
// The items' texts in the language (0 English, 1 Greek, 2 German); area_names: the names
// of the access areas 1..4 and the shop (S_Names[1..5]; [0] unused).
QStringList Access_Item_Texts(int language, const std::array<QString, 6>& area_names);
// "Access" of the language.
QString Access_Word(int language);
// The items ticked by default for the kind (DEF_PROSBA for customer kinds).
TAccess_Items Default_Access(int kind, int32_t def_prosba);
// The items enabled for the kind; kind 6 unticks and disables 0, 2, 3, 4, kind 7 ticks
// and disables 10 (the ticks given are changed in place).
TAccess_Items Access_Enables(int kind, TAccess_Items& ticked);
// The 12-bit access word of the ticked items.
int32_t Access_Word_Of(const TAccess_Items& ticked);
// The 12-bit access word of a room slot's facility word FACn.
int32_t Access_Word_Of_Facilities(int32_t fac);

}  // namespace zento::keycards
