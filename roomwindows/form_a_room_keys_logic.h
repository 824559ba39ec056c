#pragma once
// The station's side of the room window's keys panel: what a key slot of the live room
// shows (its key, access flags, staff owner and the rooms sharing it), the PMS guest the
// balloon shows, and the panel's changes: a key erased in the room, its twin and a let
// family's members, a key shared with extra rooms, and extra rooms released. Each change
// goes straight into the live records (and from there to the database and the
// controllers); none waits for the window's Save. Main thread.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "core/edits/edit_caller.h"
#include "roomwindows/room_keys_rules.h"

namespace zento {

struct TRoom;

struct TKey_Slot_View {
  int32_t Shown_Id = 0;      // Key_Code_Label: the id of a waiting package, else the slot's
  int Picture = 0;           // Key_Slot_Image
  std::array<bool, 12> Access{};  // Key_Access_Flags
  // Extra_Rooms_Grid: the number texts of the share list's rooms, the owner first.
  QStringList Extra_Rows;
  bool Add_Enabled = false;  // the slot holds a key; Label50 follows
  bool Has_Staff_Key = false;  // a slot of the room has a staff owner
  bool Staff_Owner = false;    // this slot has one
  QString Staff_Name;        // its two name fields
  int Staff_Kind = 0;
  bool Staff_Extra = false;
};
TKey_Slot_View Key_Slot_View_Of(const TRoom& room, int n);

struct TSharer_View {
  QString Name, Arrived, Leaving, Counter, Pms_Id;
  std::array<int, 7> Slot_Pictures{-1, -1, -1, -1, -1, -1, -1};  // -1: hidden
};
TSharer_View Sharer_View_Of(const TRoom& room, int index);
int Sharer_Count(const TRoom& room);

// The key of slot n erased in the room, its twin and a let family leader's members.
void Erase_Room_Key(TRoom& room, int n);
// Why the key of slot n cannot be shared (empty: it can).
QString Extra_Room_Key_Refusal(TRoom& room, int n);
// The key shared with the rooms (those that share it already are left).
void Add_Extra_Rooms(TRoom& room, int n, const std::vector<int32_t>& aas);
// The room an extra-rooms row names; none with the row's message (bad name, not found).
TRoom* Extra_Row_Room(const QString& row, QString& why, int language);
// The key of slot n (id key) released in the room of a row; true when this room's slot
// n was the one released (the slot label is shown again).
bool Release_Extra_Room(TRoom& room, int n, int32_t key, TRoom& row_room);

}  // namespace zento
