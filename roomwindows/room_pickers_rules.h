#pragma once
// The rules of the room window's two pickers over plain facts of each room, shared by the
// station's pickers and the workstation's: the copy-to picker (modes 1..4 apply one
// setting of the edited room to the ticked rooms; modes 5 and 7 return the ticked rooms:
// extra rooms that share one key, the members of a family) and the suite twin picker.
// Which rooms are listed and how a pair of suite rooms becomes one item, the order of the
// items, the tick limits, the count label, the captions, how an item is drawn and when a
// chosen twin is refused. QtCore only; no station model.

#include <QList>
#include <QString>

#include <cstdint>

namespace zento {

// What the pickers know of one record of the list of all rooms and devices.
struct TPicker_Room {
  int32_t AA = 0;
  int32_t Number = 0;           // ROOM_NAME
  QString Title;
  int Kind = 0;                 // XPORT_TYPE; 0 a guest room
  int32_t Twin_AA = 0;          // the suite twin it is linked with, 0 none
  bool Is_Virtual = false;      // a family room
  bool Is_Rented = false;
  bool Pms_Enabled = false;
  bool Need_Clean = false;
  int32_t Family_Parent_AA = 0; // the family it belongs to, 0 none
  bool Family_Leader = false;   // a family room with members
  bool Rented_Family_Leader = false;
  bool Parent_Rented = false;   // its family room is a rented family leader
  bool Staff_Key = false;       // a staff member owns one of its keys
  bool Free_Key_Slot = false;   // a key slot without a key, the reserved slot aside
  bool Shares_Keys = false;     // one of its key slots has a share list
  int Pms_Guests = 0;           // PMS guests staying in it
};

// ===== order

// The sort key of a room number: its decimal text, cut to its first half (length div 2)
// when longer than 4 characters, padded on the left with "0" to 4 characters.
QString Room_Sort_Key(int32_t number);
// Keys compared without regard to case; on equal keys the longer number text first.
bool Room_Sorts_Before(int32_t a, int32_t b);

// ===== the copy-to picker

enum TCopy_To_Mode : int {
  Copy_Facilities = 1,
  Copy_Floor = 2,
  Copy_PMS_Flag = 3,
  Copy_Temp_Offset = 4,
  Choose_Extra_Rooms = 5,
  Choose_Family_Rooms = 7,
};
// Modes 1..4 apply a setting ("Apply"); 5..7 return the ticked rooms ("Select").
bool Copy_To_Applies(int mode);

// One listed item: a room, or in modes 3 and 5 a pair of suite rooms carrying the first
// of them met in the list.
struct TCopy_To_Item {
  TPicker_Room Room;
  QString Text;                 // the title, or "title + twin's title"
  bool operator==(const TCopy_To_Item& other) const { return Room.AA == other.Room.AA && Text == other.Text; }
};

struct TCopy_To_Request {
  int Mode = Copy_Facilities;
  bool Prot_Sync = false;       // PROT_SYNC: a family takes only rooms of the source's PMS flag
  // Mode 5: the AAs of the rooms that share the source's key already.
  QList<int32_t> Share_List;
};

// The items of the picker, sorted, from the records in list order.
QList<TCopy_To_Item> Copy_To_Items(const QList<TPicker_Room>& rooms, const TPicker_Room& source,
                                   const TCopy_To_Request& request);

// The most rooms that may be ticked (a tick beyond undoes itself): 22 extra rooms, 2
// family members; 0 no limit.
int Copy_To_Tick_Limit(int mode);
// Sel_Count_Label: "ticked / listed", after a change preceded by the to-word and a blank.
QString Copy_To_Count_Text(int ticked, int listed, bool changed, int language);

struct TCopy_To_Captions {
  QString All_Rooms, Invert_Selected, Save, Close;
};
TCopy_To_Captions Copy_To_Captions(int mode, int language);

// ===== the suite twin picker

// The rooms that may become the edited room's suite twin, sorted: guest rooms other than
// it without a twin, not a family room, in no family, without a staff member's key; with
// PROT_SYNC only those of its PMS flag; without allow_pms_guests none rented with a PMS
// guest.
QList<TPicker_Room> Twin_Candidates(const QList<TPicker_Room>& rooms, const TPicker_Room& edited,
                                    bool allow_pms_guests, bool prot_sync);
// The row the picker starts on: the current twin's when listed, else the first; -1 empty.
int Twin_Start_Row(const QList<TPicker_Room>& candidates, int32_t current_twin_aa);
// A chosen room whose keys are shared with extra rooms is refused with this text (the
// same in every language).
bool Twin_Choice_Refused(const TPicker_Room& chosen);
QString Twin_Shared_Keys_Text();
// Label1 and Label2.
QString Twin_No_Staff_Text();
// "Select" in the language.
QString Picker_Select_Caption(int language);

// ===== drawing of an item (both pickers)

struct TPicker_Item_Facts {
  bool Is_Virtual = false, Pms_Enabled = false, Staff_Key = false, Is_Rented = false, Is_Twin = false;
};
enum class TPicker_Mark { None, Pms, Staff_Key, Rented, Twin };
struct TPicker_Item_Look {
  bool Yellow = false;          // a family room: yellow, 57825 when selected
  bool Pms_Column = false;      // the first mark's column is kept (PROT_SYNC)
  TPicker_Mark Pms_Mark = TPicker_Mark::None;
  TPicker_Mark Key_Mark = TPicker_Mark::None;   // staff key, else rented
  TPicker_Mark Twin_Mark = TPicker_Mark::None;  // the copy-to picker only
};
TPicker_Item_Look Picker_Item_Look(const TPicker_Item_Facts& facts, bool prot_sync, bool copy_to);
// The background colours (TColor) of a family room's item.
constexpr int32_t Picker_Family_Colour = 0x00FFFF;           // clYellow
constexpr int32_t Picker_Family_Selected_Colour = 57825;

}  // namespace zento
